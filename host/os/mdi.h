// The MDI client ("MDIClient", registered with the standard controls): the
// child windows of a frame's work area, numbered from the client's first
// child id in the order they were made, one of them active. WM_MDICREATE,
// WM_MDIDESTROY, WM_MDIACTIVATE (sent to the old and the new child),
// WM_MDIGETACTIVE with the maximized flag, WM_MDIMAXIMIZE and WM_MDIRESTORE
// (a maximized child puts its system-menu icon first in the frame's bar,
// and its minimize, restore and close buttons are drawn at the bar's right
// end), WM_MDINEXT, WM_MDITILE, WM_MDICASCADE, WM_MDIICONARRANGE, and
// WM_MDISETMENU with the window list ("&1 title") in the window menu.
// DefFrameProc, DefMDIChildProc and TranslateMDISysAccel (Ctrl+F4,
// Ctrl+F6) do the frame's and the children's part; DefFrameProc passes the
// frame's WM_NCACTIVATE to the client, which passes it to the active child,
// so that the child's caption is drawn active exactly while its frame is.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT WM_CHILDACTIVATE = 0x0022, WM_MDICREATE = 0x0220, WM_MDIDESTROY = 0x0221,
                      WM_MDIACTIVATE = 0x0222, WM_MDIRESTORE = 0x0223, WM_MDINEXT = 0x0224,
                      WM_MDIMAXIMIZE = 0x0225, WM_MDITILE = 0x0226, WM_MDICASCADE = 0x0227,
                      WM_MDIICONARRANGE = 0x0228, WM_MDIGETACTIVE = 0x0229, WM_MDISETMENU = 0x0230,
                      WM_MDIREFRESHMENU = 0x0234;
inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;
inline constexpr WPARAM MDITILE_VERTICAL = 0x0, MDITILE_HORIZONTAL = 0x1, MDITILE_SKIPDISABLED = 0x2;
inline constexpr WPARAM SC_NEXTWINDOW = 0xF040, SC_PREVWINDOW = 0xF050;

struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu;
  UINT idFirstChild;
};

struct MDICREATESTRUCTW {
  LPCWSTR szClass;
  LPCWSTR szTitle;
  HANDLE hOwner;
  int x, y, cx, cy;
  DWORD style;
  LPARAM lParam;
};

LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// Whether a window is an MDI client (its children are MDI children).
BOOL IsMDIClient(HWND window);
// Ctrl+F4 closes the active child, Ctrl+F6 (Ctrl+Shift+F6) activates the next
// (previous) one; answers whether the key was taken.
BOOL TranslateMDISysAccel(HWND client, const MSG* msg);

// The maximized child whose icon stands first in the frame's bar, or null.
HWND MaximizedMdiChildOf(HWND frame);

// Where a window stands in its parent's client area when neither maximized
// nor minimized (a maximized MDI child: the place it is restored to), and
// how it is shown.
struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);

}  // namespace vorn
