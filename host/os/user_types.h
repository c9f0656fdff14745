// Types and constants of the window layer: window, hook and cursor handles
// (32-bit ids), the message record, the structures that messages point to,
// and the message, style, flag and key numbers the callers rely on (the
// platform's values). The layer's own internal messages keep clear of the
// framework's range 0x360-0x37F, WM_USER and WM_APP.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

// The handle tags are left incomplete: each handle is a pointer type of its own, so passing an
// HMENU where an HWND is wanted does not compile.
struct HWND__;
using HWND = HWND__*;
struct HHOOK__;
using HHOOK = HHOOK__*;
// HICON is an alias of HCURSOR, not a new type, so the compiler cannot tell the two apart and no
// function can be overloaded on them.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
using HICON = HCURSOR;
// Drawing objects (pens, brushes, fonts, bitmaps, regions) share one table.
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HBRUSH = HGDIOBJ;
struct HMENU__;
using HMENU = HMENU__*;
struct HDC__;
using HDC = HDC__*;

// The id is widened as an unsigned number before it becomes a pointer, which leaves the upper half
// of a 64-bit pointer zero. Id 0 gives the null handle.
inline HWND WindowFromId(uint32_t id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

struct POINT {
  LONG x, y;
};
// By the platform's convention right and bottom lie just outside the area, so the width is right -
// left: left 10 and right 30 cover 20 pixels, 10 to 29.
struct RECT {
  LONG left, top, right, bottom;
};
struct SIZE {
  LONG cx, cy;
};

// ThreadQueue keeps these by value in its posted and input queues. A pointer carried in wParam or
// lParam is copied as a number only, so what it points at must live until the message is handled.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// The two names are plain pointers, while WindowClass holds strings of its own. Either may also be
// a number in pointer form (a menu id, a class atom), so test with IS_INTRESOURCE before reading
// text through it.
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};

// Size and position run backwards here (cy, cx, y, x), so an initializer by position must follow
// that order. The style is a signed LONG: with WS_POPUP set it is negative, so cast it to DWORD
// before shifting it or comparing it with the WS_ constants.
struct CREATESTRUCTW {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x, y, cx, cy;
  UINT flags;
};

// WM_NOTIFY: a control tells its parent what happened; lParam points at an
// NMHDR, or at a larger structure that begins with one. The parent's answer
// means what the code says (DefWindowProc answers 0).
inline constexpr UINT WM_NOTIFY = 0x004E;
// The code is unsigned, so the common codes wrap around from zero: NM_CLICK is 0u - 2 =
// 0xFFFFFFFE. A test for code < 0 is never true; compare with the NM_ constants or cast to int
// first.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
// The codes every common control sends (negative, kept in an unsigned code).
inline constexpr UINT NM_FIRST = 0u, NM_OUTOFMEMORY = NM_FIRST - 1, NM_CLICK = NM_FIRST - 2, NM_DBLCLK = NM_FIRST - 3,
                      NM_RETURN = NM_FIRST - 4, NM_RCLICK = NM_FIRST - 5, NM_RDBLCLK = NM_FIRST - 6,
                      NM_SETFOCUS = NM_FIRST - 7, NM_KILLFOCUS = NM_FIRST - 8;

struct MINMAXINFO {
  POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

// The rectangles come first, so lParam read as a RECT* reaches rgrc[0] here too. That lets one
// piece of code serve both forms of WM_NCCALCSIZE, the one with this structure and the one with a
// lone RECT.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore, fIncUpdate;
  BYTE rgbReserved[32];
};

// The members stand in the reverse order of a window procedure's arguments, so filling it by
// position from (hwnd, message, wParam, lParam) would not fit.
struct CWPSTRUCT {
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};

struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
};

// What hItemHandle holds depends on iContextType: with HELPINFO_WINDOW it is the window's handle
// and has to be cast back to HWND.
struct HELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};

inline constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Only bits 16 to 31 are taken; the upper half of a 64-bit value is dropped. The result is
// unsigned, so a signed field needs a cast to int16_t: a wheel distance of -120 comes out as
// 0xFF88 = 65416 until then.
inline constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Each half is masked first, so a negative low part cannot spill into the high one: (-5, 10) gives
// 0x000AFFFB. Going through DWORD keeps a set top bit from being extended into the upper half of a
// 64-bit LPARAM.
inline constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>(static_cast<DWORD>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
// The cast to int16_t brings the sign back, which LOWORD would lose: 0xFFFB becomes -5 and not
// 65531. Coordinates are negative when the mouse is captured and moves left of or above the client
// area.
inline constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
// The shift copies the sign bit of a negative LPARAM downwards, and the mask then removes those
// copies, so just bits 16 to 31 decide the result.
inline constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }

// Window messages.
inline constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
                      WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
                      WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
                      WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUERYENDSESSION = 0x0011, WM_QUIT = 0x0012,
                      WM_ERASEBKGND = 0x0014, WM_SYSCOLORCHANGE = 0x0015, WM_SHOWWINDOW = 0x0018, WM_ACTIVATEAPP = 0x001C,
                      WM_SETCURSOR = 0x0020, WM_MOUSEACTIVATE = 0x0021, WM_GETMINMAXINFO = 0x0024,
                      WM_WINDOWPOSCHANGING = 0x0046, WM_WINDOWPOSCHANGED = 0x0047, WM_HELP = 0x0053,
                      WM_CONTEXTMENU = 0x007B, WM_NCCREATE = 0x0081, WM_NCDESTROY = 0x0082,
                      WM_NCCALCSIZE = 0x0083, WM_NCHITTEST = 0x0084, WM_NCACTIVATE = 0x0086,
                      WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_DEADCHAR = 0x0103,
                      WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106, WM_SYSDEADCHAR = 0x0107,
                      WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113,
                      WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
                      WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
                      WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
                      WM_MBUTTONDBLCLK = 0x0209, WM_PARENTNOTIFY = 0x0210, WM_CAPTURECHANGED = 0x0215,
                      WM_QUERYNEWPALETTE = 0x030F, WM_PALETTECHANGED = 0x0311, WM_USER = 0x0400, WM_APP = 0x8000;
// Painting, the non-client area and scroll bars.
inline constexpr UINT WM_SETREDRAW = 0x000B, WM_NCPAINT = 0x0085, WM_NCMOUSEMOVE = 0x00A0,
                      WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONUP = 0x00A2, WM_NCLBUTTONDBLCLK = 0x00A3,
                      WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115;
inline constexpr UINT WM_KEYFIRST = WM_KEYDOWN, WM_KEYLAST = 0x0109;
// Both ends belong to the range. WM_MOUSEWHEEL, 0x020A, comes right after the last one, so a range
// test does not cover the wheel.
inline constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE, WM_MOUSELAST = WM_MBUTTONDBLCLK;
// The wheel: wParam's high word the signed distance (WHEEL_DELTA a notch),
// its low word the MK_ keys; lParam the screen point.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// A fine-grained wheel may report parts of a notch. A receiver that acts on whole notches has to
// add the distances up: 40 + 40 + 40 makes one.
inline constexpr int WHEEL_DELTA = 120;

// Window styles and extended styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000,
                       WS_MINIMIZE = 0x20000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
                       WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000, WS_MAXIMIZE = 0x01000000,
                       WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_DLGFRAME = 0x00400000,
                       WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_SYSMENU = 0x00080000,
                       WS_THICKFRAME = 0x00040000, WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000,
                       WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000;
// The sum is 0x00CF0000. WS_OVERLAPPED adds nothing, being 0, so no mask can test for it.
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together: compare the masked value with WS_CAPTION
// itself, or a bordered window passes as captioned. The two box bits are also WS_GROUP and
// WS_TABSTOP, so their meaning depends on the kind of window.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001, WS_EX_WINDOWEDGE = 0x00000100,
                       WS_EX_CLIENTEDGE = 0x00000200, WS_EX_STATICEDGE = 0x00020000;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008, WS_EX_TOOLWINDOW = 0x00000080, WS_EX_NOPARENTNOTIFY = 0x4,
                       WS_EX_TRANSPARENT = 0x00000020;
// This is the smallest int, chosen as a value that no real position takes. Test for it before any
// arithmetic, since negating it or subtracting from it overflows.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_OWNDC = 0x0020,
                      CS_CLASSDC = 0x0040, CS_PARENTDC = 0x0080, CS_GLOBALCLASS = 0x4000;

// Window longs (pointer-wide through the ...Ptr calls) and class longs.
inline constexpr int GWLP_WNDPROC = -4, GWLP_HINSTANCE = -6, GWLP_HWNDPARENT = -8, GWLP_ID = -12,
                     GWL_STYLE = -16, GWL_EXSTYLE = -20, GWLP_USERDATA = -21;
// These indexes overlap the window ones: -12 is both GCLP_HCURSOR and GWLP_ID, -16 both
// GCLP_HMODULE and GWL_STYLE, -20 both GCL_CBCLSEXTRA and GWL_EXSTYLE. An index therefore means
// something only together with the call it is passed to, and the compiler catches no mix-up.
inline constexpr int GCL_STYLE = -26, GCLP_WNDPROC = -24, GCLP_HCURSOR = -12, GCLP_HICON = -14, GCLP_HMODULE = -16, GCLP_HICONSM = -34, GCL_CBWNDEXTRA = -18,
                     GCL_CBCLSEXTRA = -20, GCW_ATOM = -32;

// GetWindow, GetAncestor.
inline constexpr UINT GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4,
                      GW_CHILD = 5;
inline constexpr UINT GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3;

// ShowWindow.
inline constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
                     SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_SHOWNA = 8,
                     SW_RESTORE = 9;

// SetWindowPos.
inline constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
                      SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020, SWP_SHOWWINDOW = 0x0040,
                      SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100, SWP_NOOWNERZORDER = 0x0200,
                      SWP_NOSENDCHANGING = 0x0400;
// These are const rather than constexpr because a reinterpret_cast is not allowed in a constant
// expression. HWND_TOP equals the null handle, so null as an insert-after argument asks for the
// top.
inline const HWND HWND_TOP = WindowFromId(0);
// The value is that of a window handle with id 1, so an insert-after argument must be compared
// with it before being looked up as a window.
inline const HWND HWND_BOTTOM = WindowFromId(1);
// The sign is extended over the whole pointer. With 64-bit pointers this differs from
// WindowFromId(0xFFFFFFFF), so the value does not survive a trip through a 32-bit field.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));
// Unlike the four above, this one is given as a parent, to make a message-only window, and not as
// a place in the z-order.
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(static_cast<intptr_t>(-3));

// WM_ACTIVATE, WM_SIZE, WM_SYSCOMMAND, hit tests.
inline constexpr WPARAM WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
// Not the SW_ numbers: minimized is 1 here but SW_SHOWMINIMIZED is 2.
inline constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
// The platform uses the low four bits of a WM_SYSCOMMAND wParam itself, so mask before comparing:
// 0xF012 & 0xFFF0 is SC_MOVE.
inline constexpr WPARAM SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
                        SC_CLOSE = 0xF060, SC_KEYMENU = 0xF100, SC_RESTORE = 0xF120;
// The first two are negative, so a hit code carried in a 16-bit word must be read back signed:
// 0xFFFF is HTTRANSPARENT. The sizing edges and corners are consecutive, HTLEFT to HTBOTTOMRIGHT
// (10 to 17), which allows a range test.
inline constexpr LRESULT HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2,
                         HTSYSMENU = 3, HTGROWBOX = 4, HTMENU = 5, HTHSCROLL = 6, HTVSCROLL = 7, HTMINBUTTON = 8,
                         HTMAXBUTTON = 9, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14,
                         HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17, HTBORDER = 18, HTCLOSE = 20;
// RedrawWindow and ScrollWindowEx.
inline constexpr UINT RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004,
                      RDW_VALIDATE = 0x0008, RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020,
                      RDW_NOCHILDREN = 0x0040, RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100,
                      RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400, RDW_NOFRAME = 0x0800;
// ScrollWindowEx flags, in spite of sharing the prefix with the ShowWindow commands: SW_INVALIDATE
// and SW_SHOWMINIMIZED are both 2.
inline constexpr UINT SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004;
inline constexpr int HELPINFO_WINDOW = 1;

// PeekMessage, GetQueueStatus, MsgWaitForMultipleObjects.
inline constexpr UINT PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002;
inline constexpr UINT QS_KEY = 0x0001, QS_MOUSEMOVE = 0x0002, QS_MOUSEBUTTON = 0x0004, QS_POSTMESSAGE = 0x0008,
                      QS_TIMER = 0x0010, QS_PAINT = 0x0020, QS_SENDMESSAGE = 0x0040, QS_HOTKEY = 0x0080,
                      QS_ALLPOSTMESSAGE = 0x0100;
// QS_INPUT comes to 0x07, QS_ALLEVENTS to 0xBF and QS_ALLINPUT to 0xFF. Sent messages are the only
// difference between the last two, and neither holds QS_ALLPOSTMESSAGE, 0x100.
inline constexpr UINT QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON, QS_INPUT = QS_MOUSE | QS_KEY,
                      QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY,
                      QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;
// PeekMessage's choice of kinds: the QS_ bits in the high word.
inline constexpr UINT PM_QS_INPUT = QS_INPUT << 16, PM_QS_POSTMESSAGE = (QS_POSTMESSAGE | QS_HOTKEY | QS_TIMER) << 16,
                      PM_QS_PAINT = QS_PAINT << 16, PM_QS_SENDMESSAGE = QS_SENDMESSAGE << 16;

// Hooks.
inline constexpr int WH_MSGFILTER = -1, WH_GETMESSAGE = 3, WH_CALLWNDPROC = 4, WH_CBT = 5, WH_SYSMSGFILTER = 6,
                     WH_MOUSE = 7;
// HC_NOREMOVE tells a hook that the message was only looked at and stays queued, so the same
// message can reach the hook again.
inline constexpr int HC_ACTION = 0, HC_NOREMOVE = 3;
// WH_CBT: the new window's handle in wParam; HCBT_CREATEWND comes before the
// window's first message, with lParam a CBT_CREATEWNDW, HCBT_DESTROYWND
// before WM_DESTROY. A nonzero answer refuses the creation or destruction.
inline constexpr int HCBT_CREATEWND = 3, HCBT_DESTROYWND = 4;
// The creation record is reached through a pointer, not copied, so what a hook writes there
// changes the caller's record.
struct CBT_CREATEWNDW {
  CREATESTRUCTW* lpcs;
  HWND hwndInsertAfter;
};

// Mouse key flags in wParam.
inline constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                        MK_MBUTTON = 0x0010;

// Virtual keys.
inline constexpr int VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04, VK_BACK = 0x08,
                     VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
                     VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
                     VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                     VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A,
                     VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F4 = 0x73,
                     VK_F10 = 0x79, VK_F12 = 0x7B, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_LSHIFT = 0xA0,
                     VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4, VK_RMENU = 0xA5;
inline constexpr UINT MAPVK_VK_TO_VSC = 0, MAPVK_VSC_TO_VK = 1, MAPVK_VK_TO_CHAR = 2, MAPVK_VSC_TO_VK_EX = 3;

// System cursors (MAKEINTRESOURCE ids) and message-box types and answers.
inline constexpr unsigned IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
                          IDC_UPARROW = 32516, IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643, IDC_SIZEWE = 32644,
                          IDC_SIZENS = 32645, IDC_SIZEALL = 32646, IDC_NO = 32648, IDC_HAND = 32649,
                          IDC_APPSTARTING = 32650, IDC_HELP = 32651;
// These are fields, not single flags: the low four bits pick the buttons, the next four the icon,
// the next the default button. Mask first, then compare: 0x33 is MB_YESNOCANCEL with
// MB_ICONWARNING, and its icon 0x30 also contains the bits of MB_ICONHAND and MB_ICONQUESTION.
inline constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                      MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20,
                      MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_DEFBUTTON2 = 0x100,
                      MB_DEFBUTTON3 = 0x200;
// No answer is 0, which leaves 0 free to mean that no box was shown.
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400, ERROR_CANNOT_FIND_WND_CLASS = 1407,
                       ERROR_CLASS_ALREADY_EXISTS = 1410, ERROR_CLASS_HAS_WINDOWS = 1412,
                       ERROR_INVALID_HOOK_HANDLE = 1404, ERROR_INVALID_INDEX = 1413,
                       ERROR_WINDOW_OF_OTHER_THREAD = 1408, ERROR_NO_TIMER_RESOURCES = 1436;

}  // namespace vorn
