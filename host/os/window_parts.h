// What the window layer's units share about the tree (window_tree.cpp,
// window_classes.cpp, window_positions.cpp, window_focus.cpp,
// window_painting.cpp, default_window_proc.cpp): lookups that set the last
// error, the sibling lists, coordinates, and the painting of what a change
// uncovers. Every call is made with the window lock held unless it says
// otherwise. Only those units include this.
#pragma once
#include <algorithm>
#include <vector>

#include "host/os/errors.h"
#include "host/os/region.h"
#include "host/os/user_state.h"

namespace vorn::user {

// ---- the tree (window_tree.cpp)

// The window, or null with ERROR_INVALID_WINDOW_HANDLE.
Window* Checked(HWND hwnd);
// The list the window is linked in: its parent's children or the top level.
std::vector<HWND>& Siblings(Window* w);
// Puts the window into its sibling list after `after` (or HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST).
void LinkAt(Window* w, HWND after);
// The window and all its descendants, parents first.
void CollectSubtree(HWND hwnd, std::vector<HWND>& out);
// The top-level window of the window's tree (null for a dead handle).
HWND RootOf(HWND hwnd);
// The window that is active once `leaving` (hidden or destroyed) no longer
// is: its owner when that shows, else the topmost top-level window of the
// same thread that shows, takes input and is neither `leaving` nor owned
// by it; null when there is none.
HWND NextActiveWindow(HWND leaving, HWND owner);

inline bool VisibleLocked(const Window* w) {
  for (; w; w = w->parent ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

inline RECT ClientSize(const Window* w) {
  return {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Extra bytes of a class or window: a value of type T at a byte offset;
// false (ERROR_INVALID_INDEX) past the end.
template <class T>
bool ReadExtra(const std::vector<BYTE>& extra, int index, T* value) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  std::copy_n(extra.data() + index, sizeof(T), reinterpret_cast<BYTE*>(value));
  return true;
}
// Stores `value`, answering the value it replaced (0 past the end).
template <class T>
T SwapExtra(std::vector<BYTE>& extra, int index, T value) {
  T old{};
  if (!ReadExtra(extra, index, &old)) return 0;
  std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof(T), extra.data() + index);
  return old;
}

// ---- classes (window_classes.cpp)

// The class of a name or atom, regardless of case; null for none.
WindowClass* FindClass(LPCWSTR name);

// ---- positions (window_positions.cpp)

RECT ScreenRect();
constexpr int kFrame = 4;  // the sizing frame, by which a maximised window overhangs the screen
LONG FarEdge(LONG from, long long size);
int Negated(LONG v);
LONG ClampedSum(long long a, long long b);
// Where the window's client area and the window start, in screen coordinates.
POINT ClientOrigin(const Window* w);
POINT WindowOrigin(const Window* w);
// Sends WM_NCCALCSIZE for the window rectangle and keeps the client area it
// answers; called without the lock.
void ApplyClientFromCalc(HWND hwnd, const RECT& windowRect);

// ---- painting (window_painting.cpp)

void InvalidateLocked(Window* w, const RECT* rect, bool erase);
void NoteUpdateLeft(Window* w);
void RevealLocked(Window* w, const RECT& area);
void RevealChildrenLocked(Window* w);
void RevealAllLocked(Window* w);
bool RedrawsChildren(const Window* parent);
RectList ShowingInRoot(const Window* w);
void UncoverChange(Window* w, bool wasShowing, const RECT& before, bool nowShowing, const RECT& after);
// Takes the drawing lock itself: called with the window lock released.
void CopyPixelsAlong(HWND root, const RectList& to, POINT by);

}  // namespace vorn::user

// The units of the window layer use these as their own.
namespace vorn {
using user::ApplyClientFromCalc;
using user::Checked;
using user::ClampedSum;
using user::ClientOrigin;
using user::ClientSize;
using user::CollectSubtree;
using user::CopyPixelsAlong;
using user::FarEdge;
using user::Find;
using user::FindClass;
using user::InvalidateLocked;
using user::kFrame;
using user::LinkAt;
using user::Lock;
using user::Negated;
using user::NoteUpdateLeft;
using user::ReadExtra;
using user::RedrawsChildren;
using user::RevealAllLocked;
using user::RevealChildrenLocked;
using user::RevealLocked;
using user::RootOf;
using user::Send;
using user::ScreenRect;
using user::ShowingInRoot;
using user::Siblings;
using user::SwapExtra;
using user::UncoverChange;
using user::VisibleLocked;
using user::Window;
using user::WindowClass;
using user::WindowOrigin;
}  // namespace vorn
