// Showing, minimising and maximising, enabling, activation and the
// keyboard focus, per thread.
#include "host/os/window_tree.h"

#include <mutex>

#include "host/os/back_end.h"
#include "host/os/window_parts.h"

namespace vorn {

// ---- show, enable, activation, focus

namespace user {
// Takes the lock itself, so it must be called without it. A visible owner wins at once; otherwise
// the first window in top-level order that belongs to the calling thread, is visible and enabled,
// and is neither leaving, owned by the leaving window nor being destroyed. Null when none fits.
HWND NextActiveWindow(HWND leaving, HWND owner) {
  std::lock_guard<std::mutex> guard(Lock());
  if (Window* o = Find(owner); o && VisibleLocked(o)) return owner;
  ThreadQueue& queue = CurrentQueue();
  for (HWND top : TopLevel()) {
    Window* w = Find(top);
    if (!w || top == leaving || w->owner == leaving || w->queue != &queue || w->destroying) continue;
    if (VisibleLocked(w) && !(w->style & WS_DISABLED)) return top;
  }
  return nullptr;
}
}  // namespace user

// Answers whether the window was visible before the call, not whether the call worked. The lock is
// held only in short blocks, because Send runs window procedures that may call back into functions
// taking the same lock.
BOOL ShowWindow(HWND hwnd, int command) {
  bool wasVisible, child;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    // This is the window's own style bit; IsWindowVisible asks VisibleLocked instead.
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = w->parent != nullptr;
  }
  if (command == SW_HIDE) {
    if (!wasVisible) return kFalse;
    Send(hwnd, WM_SHOWWINDOW, 0, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    bool wasActive;
    HWND owner;
    {
      std::lock_guard<std::mutex> guard(Lock());
      // Looked up afresh, since the messages sent above may have destroyed the window.
      Window* w = Find(hwnd);
      wasActive = w && w->queue->active == hwnd;
      owner = w ? w->owner : nullptr;
    }
    // With no successor this passes null, which also clears the thread's focus.
    if (wasActive) SetActiveWindow(user::NextActiveWindow(hwnd, owner));
    return kTrue;
  }
  bool restorePlace = false;
  RECT normal{};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    const bool maximize = command == SW_SHOWMAXIMIZED,
               minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE,
               restore = command == SW_RESTORE || command == SW_SHOWNORMAL;
    // The place a maximized window leaves is where restoring puts it back.
    if ((maximize || minimize) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) {
      // Saved only when leaving the normal state. Minimising an already maximized window therefore
      // keeps the earlier rectangle instead of overwriting it with the maximized one.
      w->normal = w->rect;
      w->hasNormal = true;
    }
    // Has to be tested before the style bits are cleared below. Children are left out because
    // maximizing does not move them either.
    if (restore && (w->style & WS_MAXIMIZE) && w->hasNormal && !child) {
      restorePlace = true;
      normal = w->normal;
    }
    if (maximize) w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (minimize) w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (restore) w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  }
  // A child never becomes the active window by being shown, and SW_MINIMIZE does not activate what
  // it minimises.
  const bool noActivate = child || command == SW_SHOWNA || command == SW_SHOWNOACTIVATE ||
                          command == SW_SHOWMINNOACTIVE || command == SW_MINIMIZE;
  if (!wasVisible) Send(hwnd, WM_SHOWWINDOW, 1, 0);
  UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW | (noActivate ? SWP_NOACTIVATE : 0);
  int x = 0, y = 0, cx = 0, cy = 0;
  if (command == SW_SHOWMAXIMIZED && !child) {
    // A maximized top-level window fills what the desktop's panels leave.
    const RECT work = WorkArea();
    x = work.left;
    y = work.top;
    cx = work.right - work.left;
    cy = work.bottom - work.top;
  } else if (restorePlace) {
    // Edges become a position and a size: {100, 50, 500, 350} gives x 100, y 50, cx 400, cy 300.
    x = normal.left;
    y = normal.top;
    cx = normal.right - normal.left;
    cy = normal.bottom - normal.top;
  } else {
    // The zeros in x, y, cx and cy are ignored with these flags, so the window keeps its place.
    flags |= SWP_NOMOVE | SWP_NOSIZE;
  }
  SetWindowPos(hwnd, nullptr, x, y, cx, cy, flags);
  return wasVisible ? kTrue : kFalse;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && VisibleLocked(w) ? kTrue : kFalse;
}

// Answers whether the window was disabled before, so enabling a disabled window gives kTrue and
// enabling an enabled one kFalse.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled, loseFocus = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state: for a disabled window and enable 0 both sides are true, and no
    // WM_ENABLE is sent.
    if (wasDisabled == !enable) return wasDisabled ? kTrue : kFalse;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    if (!enable) {
      HWND focus = w->queue->focus;
      // Climbs from the focused window through its parents, so disabling a dialog also takes the
      // focus from an edit box inside it.
      for (Window* f = Find(focus); f; f = f->parent ? Find(f->parent) : nullptr)
        if (f->handle == hwnd) loseFocus = true;
    }
  }
  // Waits until the lock is released, because SetFocus takes it.
  if (loseFocus) SetFocus(nullptr);
  Send(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled ? kTrue : kFalse;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? kTrue : kFalse;
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? kTrue : kFalse; }
BOOL IsZoomed(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? kTrue : kFalse; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    if (hwnd) {
      // A child stands for its top-level window, the only kind stored as active.
      hwnd = RootOf(hwnd);
      if (!hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    old = queue.active;
    if (old == hwnd) return old;
    // Stored before any message goes out, so a handler asking for the active window sees the new
    // one, and one activating the same window again returns early above.
    queue.active = hwnd;
    if (Window* w = Find(hwnd)) LinkAt(w, HWND_TOP);
  }
  // The previous window may be gone by now, and then only the new one is told.
  if (old && IsWindow(old)) {
    Send(old, WM_NCACTIVATE, 0, 0);
    Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd) {
    Send(hwnd, WM_NCACTIVATE, 1, 0);
    Send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  } else {
    // A thread without an active window keeps no focus. SetFocus(nullptr) does not call back here,
    // so the two cannot loop.
    SetFocus(nullptr);
  }
  return old;
}

HWND GetActiveWindow() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }
// Climbs the owner chain of the active window. If dialog D owned by M is active, asking for M
// gives D; if hwnd is not among the owners, it gets itself back.
HWND GetLastActivePopup(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  const HWND active = GetActiveWindow();
  for (HWND owner = active ? GetWindow(active, GW_OWNER) : nullptr; owner; owner = GetWindow(owner, GW_OWNER))
    if (owner == hwnd) return active;
  return hwnd;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return kFalse;
  SetActiveWindow(hwnd);
  return kTrue;
}

HWND SetFocus(HWND hwnd) {
  HWND old, root = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    if (hwnd) {
      Window* w = Checked(hwnd);
      if (!w) return nullptr;
      if (w->queue != &queue) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return nullptr;
      }
      root = RootOf(hwnd);
      // Null root means no activation is needed, which spares the call below.
      if (root == queue.active) root = nullptr;
    }
    old = queue.focus;
  }
  if (root) SetActiveWindow(root);
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    // Read again, since the activation messages may have moved the focus. If a handler already
    // gave it to hwnd, the next line returns without a second WM_SETFOCUS.
    old = queue.focus;
    if (old == hwnd) return old;
    queue.focus = hwnd;
  }
  if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().focus;
}

}  // namespace vorn
