// Where windows are: the screen, window and client rectangles, mapping
// points between windows, the window under a point, SetWindowPos with what
// a change uncovers or carries along, and the rectangle helpers.
#include "host/os/window_tree.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/gdi_state.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_parts.h"

namespace vorn {

namespace user {

// The screen: 1024 x 768 headless, the display's under a back end.
RECT ScreenRect() {
  int width = 1024, height = 768;
  ScreenSizeOverride(&width, &height);
  return {0, 0, width, height};
}

// The far edge of a window that starts at `from` and is `size` wide (a
// negative size is none), clamped so that no extent overflows.
LONG FarEdge(LONG from, long long size) {
  return static_cast<LONG>(std::min<long long>(static_cast<long long>(from) + std::max(0LL, size), INT32_MAX));
}

// The shift that takes `v` to 0, clamped (the far left edge has no opposite).
int Negated(LONG v) { return v == INT32_MIN ? INT32_MAX : -v; }

// Screen places add up the ancestors' places, clamped to the coordinate range.
LONG ClampedSum(long long a, long long b) { return static_cast<LONG>(std::clamp(a + b, -(1LL << 31), (1LL << 31) - 1)); }

POINT ClientOrigin(const Window* w) {
  POINT p{w->client.left, w->client.top};
  for (const Window* up = w->parent ? Find(w->parent) : nullptr; up; up = up->parent ? Find(up->parent) : nullptr) {
    p.x = ClampedSum(p.x, up->client.left);
    p.y = ClampedSum(p.y, up->client.top);
  }
  return p;
}

POINT WindowOrigin(const Window* w) {
  POINT p{w->rect.left, w->rect.top};
  if (const Window* up = w->parent ? Find(w->parent) : nullptr) {
    const POINT o = ClientOrigin(up);
    p.x = ClampedSum(p.x, o.x);
    p.y = ClampedSum(p.y, o.y);
  }
  return p;
}

void ApplyClientFromCalc(HWND hwnd, const RECT& windowRect) {
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = windowRect;
  Send(hwnd, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  std::lock_guard<std::mutex> guard(Lock());
  if (Window* w = Find(hwnd)) {
    w->client = params.rgrc[0];
    if (w->client.right < w->client.left) w->client.right = w->client.left;
    if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
  }
}

}  // namespace user

// ---- geometry

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  if (hwnd == GetDesktopWindow()) {
    *rect = ScreenRect();
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = WindowOrigin(w);
  *rect = {o.x, o.y, FarEdge(o.x, w->rect.right - w->rect.left), FarEdge(o.y, w->rect.bottom - w->rect.top)};
  return kTrue;
}

namespace {
// The window rectangles of the visible windows of `list` (children of one
// parent, or the top level) from `from` to `to`, in that order, onto `out`.
// The parent's visibility and client origin hold for all of them, so they
// are found once. A transparent child (WS_EX_TRANSPARENT: a design overlay
// over its siblings) covers nothing: what lies under it keeps drawing.
template <typename It>
void VisibleRectsOf(const Window* parent, It from, It to, const RECT& meeting, std::vector<RECT>& out) {
  if (!VisibleLocked(parent)) return;
  const POINT o = parent ? ClientOrigin(parent) : POINT{0, 0};
  for (It it = from; it != to; ++it) {
    const Window* w = Find(*it);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (parent && (w->exStyle & WS_EX_TRANSPARENT)) continue;
    POINT p{w->rect.left, w->rect.top};
    if (parent) p = {ClampedSum(p.x, o.x), ClampedSum(p.y, o.y)};
    const RECT r{p.x, p.y, FarEdge(p.x, w->rect.right - w->rect.left), FarEdge(p.y, w->rect.bottom - w->rect.top)};
    if (r.left < meeting.right && meeting.left < r.right && r.top < meeting.bottom && meeting.top < r.bottom &&
        r.left < r.right && r.top < r.bottom)
      out.push_back(r);
  }
}
}  // namespace

void VisibleSiblingRectsAbove(HWND hwnd, const RECT& meeting, std::vector<RECT>& out) {
  out.clear();
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) return;
  const std::vector<HWND>& list = Siblings(w);
  const auto at = std::find(list.begin(), list.end(), hwnd);
  VisibleRectsOf(w->parent ? Find(w->parent) : nullptr, std::make_reverse_iterator(at), list.rend(), meeting, out);
}

void VisibleChildRects(HWND parent, const RECT& meeting, std::vector<RECT>& out) {
  out.clear();
  std::lock_guard<std::mutex> guard(Lock());
  const Window* w = Find(parent);
  if (w) VisibleRectsOf(w, w->children.begin(), w->children.end(), meeting, out);
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  if (hwnd == GetDesktopWindow()) {
    *rect = ScreenRect();
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  *rect = ClientSize(w);
  return kTrue;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return kTrue;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return kTrue;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) ClientToScreen(from, &a);
  if (to && to != GetDesktopWindow()) ClientToScreen(to, &b);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELPARAM(dx, dy);
}

namespace {
HWND ChildAt(HWND hwnd, POINT screen, const std::vector<HWND>& skipped) {
  Window* w = Find(hwnd);
  for (HWND child : w->children) {
    Window* c = Find(child);
    if (!(c->style & WS_VISIBLE)) continue;
    if (std::find(skipped.begin(), skipped.end(), child) != skipped.end()) continue;
    const POINT o = WindowOrigin(c);
    RECT r{o.x, o.y, o.x + c->rect.right - c->rect.left, o.y + c->rect.bottom - c->rect.top};
    // A disabled child takes no mouse input: the point is its parent's.
    if (PtInRect(&r, screen)) return (c->style & WS_DISABLED) ? hwnd : ChildAt(child, screen, skipped);
  }
  return hwnd;
}
}  // namespace

// A window of this thread with WS_EX_TRANSPARENT is asked WM_NCHITTEST;
// where it answers HTTRANSPARENT the point goes to what lies below it.
HWND WindowFromPoint(POINT point) {
  std::vector<HWND> skipped;
  for (;;) {
    HWND found = nullptr;
    bool ask = false;
    {
      std::lock_guard<std::mutex> guard(Lock());
      for (HWND top : user::TopLevel()) {
        Window* w = Find(top);
        if (!(w->style & WS_VISIBLE)) continue;
        RECT r = w->rect;
        if (PtInRect(&r, point)) {
          found = ChildAt(top, point, skipped);
          break;
        }
      }
      if (!found) return nullptr;
      Window* f = Find(found);
      ask = (f->exStyle & WS_EX_TRANSPARENT) && f->parent && f->queue && f->queue->threadId == GetCurrentThreadId();
    }
    if (!ask || SendMessageW(found, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTTRANSPARENT) return found;
    skipped.push_back(found);
  }
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(parent);
  if (!w) return nullptr;
  RECT area = ClientSize(w);
  if (!PtInRect(&area, clientPoint)) return nullptr;
  for (HWND child : w->children) {
    Window* c = Find(child);
    RECT r{c->rect.left, c->rect.top, c->rect.right, c->rect.bottom};
    if (PtInRect(&r, clientPoint)) return child;
  }
  return parent;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (!(flags & SWP_NOSENDCHANGING)) Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool resized = false, shown = false, child = false, redraw = false, cameIntoView = false;
  RECT newRect{};
  RectList copied;           // where the moved child's pixels go, in its top-level surface
  POINT copyFrom{};          // by how far they move
  HWND copyRoot = nullptr;
  std::vector<HWND> sinking;  // siblings the window went below
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (!w) {
      user::ThrowPending();
      return kFalse;
    }
    const RECT old = w->rect;
    newRect = {pos.x, pos.y, FarEdge(pos.x, pos.cx), FarEdge(pos.y, pos.cy)};
    if (old.left == newRect.left && old.top == newRect.top) pos.flags |= SWP_NOMOVE;
    if (old.right - old.left == newRect.right - newRect.left && old.bottom - old.top == newRect.bottom - newRect.top)
      pos.flags |= SWP_NOSIZE;
    resized = !(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED);
    child = w->parent != nullptr;
    Window* parent = child ? Find(w->parent) : nullptr;
    redraw = child && !(pos.flags & SWP_NOREDRAW) && RedrawsChildren(parent);
    const bool wasShowing = child && VisibleLocked(w);
    std::vector<HWND> above;  // the siblings above the window before the change
    if (child) {
      auto& list = Siblings(w);
      above.assign(list.begin(), std::find(list.begin(), list.end(), hwnd));
    }
    // A child moved without a change of size takes its pixels along where
    // they showed before and show now (SWP_NOCOPYBITS asks for a full repaint).
    const long long dx = static_cast<long long>(newRect.left) - old.left,
                    dy = static_cast<long long>(newRect.top) - old.top;
    const bool copyBits = redraw && wasShowing && !resized && !(pos.flags & SWP_NOMOVE) &&
                          !(pos.flags & (SWP_NOCOPYBITS | SWP_HIDEWINDOW)) && std::llabs(dx) < gdi::kMaxSide &&
                          std::llabs(dy) < gdi::kMaxSide;
    if (copyBits) copied = ShowingInRoot(w);
    w->rect = newRect;
    if (!resized) {
      // The client keeps its place inside the frame.
      const LONG left = FarEdge(newRect.left, w->client.left - old.left),
                 top = FarEdge(newRect.top, w->client.top - old.top);
      w->client = {left, top, FarEdge(left, w->client.right - w->client.left),
                   FarEdge(top, w->client.bottom - w->client.top)};
    }
    if (!(pos.flags & SWP_NOZORDER)) {
      if (!w->parent && pos.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (!w->parent && pos.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
      LinkAt(w, pos.hwndInsertAfter);
    }
    if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (redraw) {
      const bool nowShowing = VisibleLocked(w);
      UncoverChange(w, wasShowing, old, nowShowing, newRect);
      bool raised = false;
      if (nowShowing && !(pos.flags & SWP_NOZORDER)) {
        auto& list = Siblings(w);
        const auto at = std::find(list.begin(), list.end(), hwnd);
        for (HWND s : above)
          if (std::find(list.begin(), at, s) == at) raised = true;
        for (auto it = list.begin(); it != at; ++it)
          if (std::find(above.begin(), above.end(), *it) == above.end()) sinking.push_back(*it);
      }
      cameIntoView = nowShowing && (!wasShowing || !(pos.flags & SWP_NOMOVE) || resized || raised);
      if (copyBits && nowShowing) {
        copyFrom = {static_cast<LONG>(dx), static_cast<LONG>(dy)};
        copied.Offset(copyFrom.x, copyFrom.y);
        copied.Intersect(ShowingInRoot(w));
        // The rest of the window, in the parent's client coordinates, is painted.
        const Window* root = w;
        while (root->parent) root = Find(root->parent);
        const POINT o = ClientOrigin(parent);
        RectList inParent = copied;
        inParent.Offset(ClampedSum(root->rect.left, -static_cast<long long>(o.x)),
                        ClampedSum(root->rect.top, -static_cast<long long>(o.y)));
        // A parent that paints over its children will paint its waiting
        // update over the copy too: the child paints that part itself.
        if (!(parent->style & WS_CLIPCHILDREN) && parent->hasUpdate) {
          inParent.SubtractAll(parent->update);
          copied = inParent;
          copied.Offset(ClampedSum(o.x, -static_cast<long long>(root->rect.left)),
                        ClampedSum(o.y, -static_cast<long long>(root->rect.top)));
        }
        RectList rest(newRect);
        rest.SubtractAll(inParent);
        for (const RECT& r : rest.Rects()) RevealLocked(w, r);
        copyRoot = root->handle;
        cameIntoView = false;
      } else {
        copied.Clear();
      }
    }
  }
  if (!copied.Empty()) CopyPixelsAlong(copyRoot, copied, copyFrom);
  if (resized) ApplyClientFromCalc(hwnd, newRect);
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      if (shown || (resized && !(pos.flags & SWP_NOREDRAW))) {
        InvalidateLocked(w, nullptr, true);
        // A top-level window shown again, or painted whole over its
        // children, paints them again too (a resized surface keeps the
        // pixels that still fit, so children it clips keep theirs).
        if (!child && !w->noRedraw && (shown || !(w->style & WS_CLIPCHILDREN))) RevealChildrenLocked(w);
      }
      // A child whose pixels were not taken along paints all of itself
      // where it now shows, and the siblings it went below paint where it
      // lay over them.
      if (cameIntoView) RevealAllLocked(w);
      for (HWND s : sinking)
        if (Window* other = Find(s)) RevealLocked(other, w->rect);
    }
  }
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  bool activate = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    activate = w && !(pos.flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE) &&
               !(w->style & WS_DISABLED) && w->queue == &user::CurrentQueue();
  }
  if (activate) SetActiveWindow(hwnd);
  user::ThrowPending();
  return kTrue;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- rectangles

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  *rect = {left, top, right, bottom};
  return kTrue;
}
BOOL IsRectEmpty(const RECT* rect) { return rect->right <= rect->left || rect->bottom <= rect->top; }
BOOL PtInRect(const RECT* rect, POINT p) {
  return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (IsRectEmpty(a)) {
    *out = *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(out);
}
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) r = {0, 0, 0, 0};
  *out = r;
  return !IsRectEmpty(out);
}
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return kFalse;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return kTrue;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  // Clamped to the coordinate range: a window far out never wraps round.
  rect->left = ClampedSum(rect->left, dx);
  rect->right = ClampedSum(rect->right, dx);
  rect->top = ClampedSum(rect->top, dy);
  rect->bottom = ClampedSum(rect->bottom, dy);
  return kTrue;
}

}  // namespace vorn
