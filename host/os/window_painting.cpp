// The paint bookkeeping: update regions and the waiting frame, what a
// change of a child uncovers in its parent and siblings, the next window to
// paint, BeginPaint and EndPaint, RedrawWindow and scrolling a window.
#include "host/os/window_tree.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/nonclient.h"
#include "host/os/window_parts.h"

namespace vorn {

namespace user {

void InvalidateLocked(Window* w, const RECT* rect, bool erase) {
  RECT area = ClientSize(w);
  if (rect) IntersectRect(&area, &area, rect);
  if (IsRectEmpty(&area) && rect) return;
  // A whole-window invalidation (showing, sizing) takes the frame too.
  if (!rect) w->frameUpdate = true;
  w->update.Add(area);
  w->hasUpdate = !w->update.Empty() || w->frameUpdate;
  if (!w->hasUpdate) return;
  w->eraseUpdate = w->eraseUpdate || erase;
  w->queue->changeBits |= QS_PAINT;
  user::Wake(*w->queue);
}

void NoteUpdateLeft(Window* w) {
  w->hasUpdate = !w->update.Empty() || w->frameUpdate;
  if (!w->hasUpdate) w->eraseUpdate = false;
}

// ---- what a change of a child uncovers
//
// Children draw into their top-level window's one surface, so a child that
// moves, shrinks, hides, goes or sinks in the z-order leaves its pixels
// behind unless the windows that now show there paint again. Rectangles
// here are in the parent's client coordinates; every one is cut to a
// client area before it is shifted, so that extreme positions never
// overflow.

// The frame of `w` waits for WM_NCPAINT.
void MarkFrameLocked(Window* w) {
  w->frameUpdate = true;
  w->hasUpdate = true;
  w->queue->changeBits |= QS_PAINT;
  user::Wake(*w->queue);
}

// `area` of the parent's client area shows `w` again: its frame where the
// area reaches it, its client part with erase, and the same for its
// visible descendants. A window with redrawing off keeps what it has.
void RevealLocked(Window* w, const RECT& area) {
  RECT hit{};
  if (!(w->style & WS_VISIBLE) || w->noRedraw || !IntersectRect(&hit, &area, &w->rect)) return;
  RECT inClient{};
  const bool reachesClient = IntersectRect(&inClient, &hit, &w->client);
  if (!reachesClient || inClient.left != hit.left || inClient.top != hit.top || inClient.right != hit.right ||
      inClient.bottom != hit.bottom)
    MarkFrameLocked(w);
  if (!reachesClient) return;
  OffsetRect(&inClient, Negated(w->client.left), Negated(w->client.top));
  InvalidateLocked(w, &inClient, true);
  for (HWND child : w->children) RevealLocked(Find(child), inClient);
}

// The visible descendants of `w`, all of them.
void RevealChildrenLocked(Window* w) {
  const RECT all = ClientSize(w);
  for (HWND child : w->children) RevealLocked(Find(child), all);
}

// The whole of `w` (frame and client) and its visible descendants.
void RevealAllLocked(Window* w) {
  if (!(w->style & WS_VISIBLE) || w->noRedraw) return;
  InvalidateLocked(w, nullptr, true);
  RevealChildrenLocked(w);
}

// `area` of `parent`'s client area no longer shows the child `except`:
// the parent paints it with erase, and so do the other children there.
void UncoverLocked(Window* parent, const RECT& area, HWND except) {
  RECT inParent{};
  const RECT client = ClientSize(parent);
  if (!IntersectRect(&inParent, &area, &client)) return;
  InvalidateLocked(parent, &inParent, true);
  for (HWND child : parent->children)
    if (child != except) RevealLocked(Find(child), inParent);
}

// Moves the pixels that land in `to` (surface rectangles of the top-level
// window `root`) by `by` from where they were.
void CopyPixelsAlong(HWND root, const RectList& to, POINT by) {
  std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
  gdi::SurfacePtr s = gdi::BackingOf(root);
  if (!s) return;
  s->Flush();
  std::vector<uint32_t> row;
  for (const RECT& wanted : to.Rects()) {
    RECT r{};
    const RECT all{0, 0, s->width, s->height};
    RECT from = wanted;
    OffsetRect(&from, -by.x, -by.y);
    if (!IntersectRect(&r, &wanted, &all) || !IntersectRect(&from, &from, &all)) continue;
    // The source cut to the surface, and the target with it.
    r = {std::max(r.left, from.left + by.x), std::max(r.top, from.top + by.y), std::min(r.right, from.right + by.x),
         std::min(r.bottom, from.bottom + by.y)};
    if (IsRectEmpty(&r)) continue;
    const int width = r.right - r.left;
    // Rows in the order that never reads a row already written.
    const bool down = by.y > 0;
    for (int k = 0; k < r.bottom - r.top; ++k) {
      const int y = down ? r.bottom - 1 - k : r.top + k;
      const uint32_t* source = s->Row(y - by.y) + (r.left - by.x);
      row.assign(source, source + width);
      std::copy(row.begin(), row.end(), s->Row(y) + r.left);
    }
  }
  s->Dirty();
}

// Whether a change to a child of `parent` is to be painted: the parent
// shows and has redrawing on.
bool RedrawsChildren(const Window* parent) { return parent && !parent->noRedraw && VisibleLocked(parent); }

// Where the child `w` shows in its top-level window's surface (surface
// coordinates): its rectangle within every ancestor's client area, less the
// visible siblings above it and above each ancestor.
RectList ShowingInRoot(const Window* w) {
  const Window* root = w;
  while (root->parent) root = Find(root->parent);
  auto inRoot = [&](const Window* parent, RECT r) {
    const POINT o = ClientOrigin(parent);
    OffsetRect(&r, ClampedSum(o.x, -static_cast<long long>(root->rect.left)),
               ClampedSum(o.y, -static_cast<long long>(root->rect.top)));
    return r;
  };
  RectList area(inRoot(Find(w->parent), w->rect));
  for (const Window* level = w; level->parent; level = Find(level->parent)) {
    const Window* parent = Find(level->parent);
    area.IntersectRect(inRoot(parent, ClientSize(parent)));
    for (HWND s : parent->children) {
      if (s == level->handle) break;
      if (const Window* above = Find(s); above->style & WS_VISIBLE) area.Subtract(inRoot(parent, above->rect));
    }
  }
  return area;
}

// What a child showing at `before` (or not showing) and now at `after`
// (or not) uncovered in its parent.
void UncoverChange(Window* w, bool wasShowing, const RECT& before, bool nowShowing, const RECT& after) {
  Window* parent = w->parent ? Find(w->parent) : nullptr;
  if (!wasShowing || !RedrawsChildren(parent)) return;
  const RECT client = ClientSize(parent);
  RECT old{};
  if (!IntersectRect(&old, &before, &client)) return;
  RectList uncovered(old);
  RECT now{};
  if (nowShowing && IntersectRect(&now, &after, &client)) uncovered.Subtract(now);
  for (const RECT& r : uncovered.Rects()) UncoverLocked(parent, r, w->handle);
}

namespace {
// The first window of the subtree that wants painting: a parent before its
// children, and among siblings the lowest first, so that where siblings
// overlap the upper one's paint comes last. An empty queue's every look
// comes here, so nothing is gathered on the way. The walk comes down
// through visible windows only (nothing under a hidden one shows), so a
// window reached shows when its own style says so.
HWND gUpdateLocked = nullptr;  // LockWindowUpdate's window: its tree waits

HWND FindPaintIn(HWND h, ThreadQueue& queue, HWND filter) {
  Window* w = Find(h);
  if (!w || !(w->style & WS_VISIBLE) || h == gUpdateLocked) return nullptr;
  if (w->queue == &queue && w->hasUpdate && !w->noRedraw && (!filter || PassesWindowFilter(filter, h))) return h;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if (HWND found = FindPaintIn(*it, queue, filter)) return found;
  return nullptr;
}
}  // namespace

HWND FindPaintWindow(ThreadQueue& queue, HWND filter) {
  for (HWND top : TopLevel())
    if (const Window* w = Find(top); w && VisibleLocked(w))
      if (HWND found = FindPaintIn(top, queue, filter)) return found;
  return nullptr;
}

}  // namespace user

// ---- paint bookkeeping

namespace {

// `area` of `w`'s client area is to be painted again. A window without
// WS_CLIPCHILDREN paints over its children there, so they (and theirs)
// paint again too, unless `children` is false (RDW_NOCHILDREN).
void InvalidateAreaLocked(Window* w, const RECT& area, bool erase, bool children) {
  InvalidateLocked(w, &area, erase);
  if (!children || (w->style & WS_CLIPCHILDREN)) return;
  RECT inClient{};
  const RECT client = ClientSize(w);
  if (!IntersectRect(&inClient, &area, &client)) return;
  for (HWND child : w->children) RevealLocked(Find(child), inClient);
}

BOOL InvalidateWindowRect(HWND hwnd, const RECT* rect, BOOL erase, bool children) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!hwnd) {
    for (HWND top : user::TopLevel()) InvalidateLocked(Find(top), nullptr, erase);
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (w->noRedraw) return kTrue;
  // Without a rectangle, the client area only: the frame is left as it is.
  InvalidateAreaLocked(w, rect ? *rect : ClientSize(w), erase, children);
  return kTrue;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) { return InvalidateWindowRect(hwnd, rect, erase, true); }

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (!rect) {
    w->update.Clear();
    w->frameUpdate = false;
  } else {
    w->update.Subtract(*rect);
  }
  NoteUpdateLeft(w);
  return kTrue;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (rect) *rect = w->update.Box();
  return w->update.Empty() ? kFalse : kTrue;
}

namespace {

// Runs `f` on the window and the region's rectangles, both locks held.
template <typename F>
BOOL WithRegion(HWND hwnd, HRGN region, F f) {
  std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
  gdi::Object* o = gdi::FindObject(region, OBJ_REGION);
  if (!o) return kFalse;
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  f(w, o->region);
  return kTrue;
}

BOOL InvalidateWindowRgn(HWND hwnd, HRGN region, BOOL erase, bool children) {
  if (!region) return InvalidateWindowRect(hwnd, nullptr, erase, children);
  return WithRegion(hwnd, region, [&](Window* w, const RectList& area) {
    if (w->noRedraw) return;
    for (const RECT& r : area.Rects()) InvalidateAreaLocked(w, r, erase, children);
  });
}

}  // namespace

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) { return InvalidateWindowRgn(hwnd, region, erase, true); }

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  if (!region) return ValidateRect(hwnd, nullptr);
  return WithRegion(hwnd, region, [](Window* w, const RectList& area) {
    w->update.SubtractAll(area);
    NoteUpdateLeft(w);
  });
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
  RectList update;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return ERROR;
    update = w->update;
  }
  std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
  gdi::Object* o = gdi::FindObject(region, OBJ_REGION);
  if (!o) return ERROR;
  o->region = update;
  return update.Kind();
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  RectList update;
  bool erase = false, frame = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w || !paint) return nullptr;
    update = w->update;
    erase = w->eraseUpdate;
    frame = w->frameUpdate;
    w->update.Clear();
    w->hasUpdate = w->eraseUpdate = w->frameUpdate = false;
  }
  if (frame) Send(hwnd, WM_NCPAINT, 1, 0);
  *paint = {};
  paint->rcPaint = update.Box();
  HDC hdc = GetDC(hwnd);
  {
    std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
    if (gdi::DeviceContext* dc = gdi::FindDc(hdc)) {
      // Drawing stays inside the update region.
      dc->paintClip = true;
      dc->paint = update;
      dc->paint.Offset(dc->origin.x, dc->origin.y);
    }
  }
  paint->hdc = hdc;
  // WM_ERASEBKGND only when erasing was asked; fErase tells the window that it was not done.
  if (erase && !update.Empty()) paint->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? kFalse : kTrue;
  user::ThrowPending();
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  return kTrue;
}

// One window at a time: its tree paints nothing while locked (the changes
// gather in the update regions), and unlocking paints all of it again.
BOOL LockWindowUpdate(HWND hwnd) {
  HWND unlocked = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (hwnd) {
      if (user::gUpdateLocked || !Checked(hwnd)) return kFalse;
      user::gUpdateLocked = hwnd;
      return kTrue;
    }
    unlocked = user::gUpdateLocked;
    user::gUpdateLocked = nullptr;
  }
  if (unlocked && IsWindow(unlocked)) RedrawWindow(unlocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return kTrue;
}

BOOL UpdateWindow(HWND hwnd) {
  bool paint;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    paint = w->hasUpdate && !w->noRedraw && VisibleLocked(w);
  }
  if (paint) Send(hwnd, WM_PAINT, 0, 0);
  user::ThrowPending();
  return kTrue;
}

bool TreeWaitsForPaint(HWND topLevel) {
  std::lock_guard<std::mutex> guard(Lock());
  std::vector<HWND> tree;
  CollectSubtree(topLevel, tree);
  for (HWND h : tree)
    if (Window* w = Find(h); w && w->hasUpdate && !w->noRedraw && VisibleLocked(w)) return true;
  return false;
}

bool FrameDrawnActive(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && w->frameActive;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (!hwnd) hwnd = GetDesktopWindow();
  if (!IsWindow(hwnd)) return kFalse;
  std::vector<HWND> windows{hwnd};
  if (flags & RDW_ALLCHILDREN) {
    std::lock_guard<std::mutex> guard(Lock());
    windows.clear();
    CollectSubtree(hwnd, windows);
  }
  for (HWND h : windows) {
    const bool self = h == hwnd;
    if (flags & RDW_INVALIDATE) {
      // Every window of RDW_ALLCHILDREN's list is asked by name; else the
      // children a window paints over come with it unless RDW_NOCHILDREN.
      const bool children = !(flags & (RDW_NOCHILDREN | RDW_ALLCHILDREN));
      const BOOL erase = (flags & RDW_ERASE) ? kTrue : kFalse;
      if (self && region)
        InvalidateWindowRgn(h, region, erase, children);
      else
        InvalidateWindowRect(h, self ? rect : nullptr, erase, children);
      if (flags & RDW_FRAME) {
        std::lock_guard<std::mutex> guard(Lock());
        if (Window* w = Find(h)) {
          w->frameUpdate = true;
          w->hasUpdate = true;
        }
      }
    }
    if (flags & RDW_VALIDATE) {
      if (self && region)
        ValidateRgn(h, region);
      else
        ValidateRect(h, self ? rect : nullptr);
      if (flags & RDW_NOFRAME) {
        std::lock_guard<std::mutex> guard(Lock());
        if (Window* w = Find(h)) {
          w->frameUpdate = false;
          NoteUpdateLeft(w);
        }
      }
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : windows) UpdateWindow(h);
  return kTrue;
}

namespace {

// Moves the pixels of `area` by dx, dy, drawing only inside `limit`; answers
// what the move uncovered inside the limit.
RectList MovePixelsWithin(HDC hdc, int dx, int dy, const RECT& area, const RECT& limit) {
  const int saved = SaveDC(hdc);
  {
    HRGN limitRegion = CreateRectRgnIndirect(&limit);
    ExtSelectClipRgn(hdc, limitRegion, RGN_AND);
    DeleteObject(limitRegion);
  }
  BitBlt(hdc, area.left + dx, area.top + dy, area.right - area.left, area.bottom - area.top, hdc, area.left, area.top,
         SRCCOPY);
  RestoreDC(hdc, saved);
  RectList uncovered(area);
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  uncovered.Subtract(moved);
  uncovered.IntersectRect(limit);
  return uncovered;
}

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* updateRect,
                   UINT flags) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return ERROR;
  RECT area = client;
  if (scroll) IntersectRect(&area, &area, scroll);
  RECT limit = client;
  if (clip) IntersectRect(&limit, &limit, clip);
  // The pixels move inside the window's surface; what they uncover is to be painted.
  HDC hdc = GetDC(hwnd);
  const RectList uncovered = MovePixelsWithin(hdc, dx, dy, area, limit);
  ReleaseDC(hwnd, hdc);
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      // An update region waiting inside the area moves with the pixels.
      RectList inside = w->update;
      inside.IntersectRect(area);
      w->update.Subtract(area);
      inside.Offset(dx, dy);
      inside.IntersectRect(limit);
      w->update.Unite(inside);
      NoteUpdateLeft(w);
    }
  }
  if (flags & SW_INVALIDATE)
    for (const RECT& r : uncovered.Rects()) InvalidateRect(hwnd, &r, (flags & SW_ERASE) ? kTrue : kFalse);
  if (flags & SW_SCROLLCHILDREN)
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT r{};
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  if (updateRect) *updateRect = uncovered.Box();
  if (updateRegion) {
    std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
    if (gdi::Object* o = gdi::FindObject(updateRegion, OBJ_REGION)) o->region = uncovered;
  }
  return uncovered.Kind();
}

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* updateRect) {
  RECT box{};
  if (GetClipBox(hdc, &box) == ERROR) return kFalse;
  RECT area = scroll ? *scroll : box;
  RECT limit = clip ? *clip : box;
  if (clip) IntersectRect(&limit, &limit, &box);
  const RectList uncovered = MovePixelsWithin(hdc, dx, dy, area, limit);
  if (updateRect) *updateRect = uncovered.Box();
  if (updateRegion) {
    std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
    if (gdi::Object* o = gdi::FindObject(updateRegion, OBJ_REGION)) o->region = uncovered;
  }
  return kTrue;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != ERROR;
}

}  // namespace vorn
