// The window tree of the headless window layer: classes (styles, extra
// bytes, the class procedure), windows with 32-bit handles numbered under a
// number the process claims (no two live processes show the same handle),
// parent, owner, children in z-order, styles, properties,
// pointer-wide window longs and subclassing, the creation and destruction
// message order, SetWindowPos, show, enable, activation and focus, the
// paint bookkeeping (update rectangles), and DefWindowProc. Messages and
// queues are in message_queue.h, keys and mouse in input.h. The code lies
// in a unit per concern: window_tree.cpp, window_classes.cpp,
// window_positions.cpp, window_focus.cpp, window_painting.cpp and
// default_window_proc.cpp.
#pragma once
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

// Classes: names compare regardless of case; answers the class atom.
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size);
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);

// Creation sends WM_GETMINMAXINFO (windows that are not children),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_SIZE and WM_MOVE; a
// refusal (NCCREATE false, CREATE -1) destroys the window and answers null.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
// WM_DESTROY goes to the window and then its descendants (parent first),
// WM_NCDESTROY to the descendants first; owned windows go before.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// For tests: window handles are made as if the process had this id (the
// number they carry is claimed again), and the table holds at most `windows`
// windows (0: its full 32,765). A full table answers null with
// ERROR_NOT_ENOUGH_MEMORY, said once on standard error.
void UseProcessIdForWindowHandles(int pid);
void LimitWindowTable(uint32_t windows);
// The thread that created the window (0 for none); the process id is ours.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value);  // a name below 0x10000 is an atom
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);
// Every property of the window in the order of their names without case,
// until the callback answers FALSE; the callback's last answer, -1 when the
// window has none. An atom's name comes as MAKEINTATOM.
using PROPENUMPROCW = BOOL (*)(HWND hwnd, LPCWSTR name, HANDLE value);
using PROPENUMPROCEXW = BOOL (*)(HWND hwnd, LPWSTR name, HANDLE value, ULONG_PTR data);
int EnumPropsW(HWND hwnd, PROPENUMPROCW proc);
int EnumPropsExW(HWND hwnd, PROPENUMPROCEXW proc, LPARAM data);

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND hwnd);

// The tree: children and top-level windows in z-order, topmost first.
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a popup
HWND SetParent(HWND child, HWND parent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);  // null: the top of the desktop
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDesktopWindow();
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);

// Geometry: window rectangles in screen coordinates; the client area is
// what WM_NCCALCSIZE left.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// The window rectangles of the visible siblings above a window (nearest
// first), and of a window's visible children (topmost first), those that
// meet `meeting` (screen coordinates): what clips a window's drawing, read
// in one pass where a walk by GetWindow searches the sibling list at every
// step.
void VisibleSiblingRectsAbove(HWND hwnd, const RECT& meeting, std::vector<RECT>& out);
void VisibleChildRects(HWND parent, const RECT& meeting, std::vector<RECT>& out);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The deepest visible, enabled-or-not window under a screen point.
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
// WM_WINDOWPOSCHANGING, the change, WM_WINDOWPOSCHANGED (whose default
// handling sends WM_MOVE and WM_SIZE); SWP_NOACTIVATE keeps activation.
// What a visible child's change uncovers is invalidated, with erase, in its
// parent and the siblings that show there, and what came into view in the
// child (a move without a change of size copies the pixels that showed,
// unless SWP_NOCOPYBITS); SWP_NOREDRAW, or the parent's WM_SETREDRAW off,
// holds all of it back. Hiding, destroying and SetParent uncover alike.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
// A batch of window positions, applied in the order given when it ends
// (EndDeferWindowPos); a failed entry fails the batch, the others applied.
struct HDWP__;
using HDWP = HDWP__*;
HDWP BeginDeferWindowPos(int expected);
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);

// Visibility, enabling, activation, focus (per thread).
BOOL ShowWindow(HWND hwnd, int command);  // answers whether it was visible
BOOL IsWindowVisible(HWND hwnd);          // it and all its parents
BOOL EnableWindow(HWND hwnd, BOOL enable);  // answers whether it was disabled
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// The window's active popup (the active window when the window owns it),
// else the window itself; null for a window that does not exist.
HWND GetLastActivePopup(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Paint bookkeeping: an update region per window (and whether its frame
// waits); WM_PAINT is made for a visible window while it has one. BeginPaint
// sends WM_NCPAINT for a waiting frame and WM_ERASEBKGND only when erasing
// was asked, and answers a context clipped to the update region. Regions,
// RedrawWindow and ScrollWindowEx are in nonclient.h.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
BOOL UpdateWindow(HWND hwnd);
// Holds back every paint of `hwnd` and its children until LockWindowUpdate(0);
// FALSE while another window is locked.
BOOL LockWindowUpdate(HWND hwnd);
// Whether the window's frame is drawn active: the default handling of
// WM_NCACTIVATE keeps what it was told, every non-client paint reads it (an
// MDI child's caption follows its frame although it is never the active window).
bool FrameDrawnActive(HWND hwnd);
// Whether a window of the top-level window's tree waits for its WM_PAINT
// (it shows, has an update area and redraws): a display back end holds
// back presenting what is about to be painted again.
bool TreeWaitsForPaint(HWND topLevel);

// The platform's default handling: WM_CLOSE destroys, F1 gives WM_HELP, a
// right click WM_CONTEXTMENU, Alt and F10 SC_KEYMENU (the bar's menu loop),
// WM_WINDOWPOSCHANGED WM_MOVE and WM_SIZE, WM_PAINT validates.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Rectangles.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);

}  // namespace vorn
