// The non-client area, drawn by the layer itself (in both back ends): the
// frame widths, caption with its buttons, the menu bar's room and the scroll
// bars, laid out once so that AdjustWindowRectEx, WM_NCCALCSIZE,
// WM_NCHITTEST and the drawing agree; the classic system metrics and
// parameters; scroll-bar state; the caret (one per thread, an overlay that
// never touches the window's pixels); the paint calls beyond the window
// tree's (regions, RedrawWindow, ScrollWindowEx).
#pragma once
#include "host/os/gdi_types.h"

namespace vorn {

// System metrics beyond the screen size (system_info.h has GetSystemMetrics).
inline constexpr int SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6,
                     SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11,
                     SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15, SM_CXFULLSCREEN = 16,
                     SM_CYFULLSCREEN = 17, SM_MOUSEPRESENT = 19, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
                     SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31, SM_CXFRAME = 32,
                     SM_CYFRAME = 33, SM_CXMINTRACK = 34, SM_CYMINTRACK = 35, SM_CXDOUBLECLK = 36,
                     SM_CYDOUBLECLK = 37, SM_CMOUSEBUTTONS = 43, SM_CXEDGE = 45, SM_CYEDGE = 46,
                     SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CYSMCAPTION = 51, SM_CXSMSIZE = 52,
                     SM_CYSMSIZE = 53, SM_CXMENUSIZE = 54, SM_CYMENUSIZE = 55, SM_CXMAXTRACK = 59,
                     SM_CYMAXTRACK = 60, SM_CXMAXIMIZED = 61, SM_CYMAXIMIZED = 62, SM_CXMENUCHECK = 71,
                     SM_CYMENUCHECK = 72;

inline constexpr UINT SPI_GETBEEP = 0x0001, SPI_SETBEEP = 0x0002, SPI_GETNONCLIENTMETRICS = 0x0029,
                      SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x1, SPIF_SENDWININICHANGE = 0x2;
// SPI_SETBEEP (param TRUE or FALSE) and SPI_GETBEEP (a BOOL out) are the
// warning beep of this process only, never a setting of the machine: while
// it is off MessageBeep is silent (and not counted).
BOOL SystemParametersInfoW(UINT action, UINT param, void* out, UINT winIni);

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);  // the frame is laid out again
BOOL DrawMenuBar(HWND hwnd);

// Where the parts of a window lie, in window coordinates (0, 0 the window's
// top-left corner); empty rectangles for parts it does not have.
struct NonClientLayout {
  int frame = 0;  // the width of the border on each side
  RECT caption{}, sysMenu{}, minButton{}, maxButton{}, closeButton{}, menuBar{}, vScroll{}, hScroll{}, grip{};
  RECT client{};
  RECT clientEdge{};  // the sunken edge of WS_EX_CLIENTEDGE, around client and bars
};
NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, bool menu, int width, int height);
// The hit-test code of a screen point (the default WM_NCHITTEST).
LRESULT NonClientHitTest(HWND hwnd, POINT screen);
// Draws the frame, caption, buttons, menu bar room and scroll bars (the
// default WM_NCPAINT and WM_NCACTIVATE).
void PaintNonClient(HWND hwnd, bool active);

// Scroll bars (SB_HORZ 0, SB_VERT 1, SB_CTL 2, SB_BOTH 3).
inline constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
// What a bar asks for: the low word of WM_HSCROLL's and WM_VSCROLL's wParam
// (the position in the high word for the thumb's codes).
inline constexpr WORD SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                      SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;
inline constexpr WORD SB_LINELEFT = 0, SB_LINERIGHT = 1, SB_PAGELEFT = 2, SB_PAGERIGHT = 3, SB_LEFT = 6,
                      SB_RIGHT = 7;
inline constexpr UINT SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8,
                      SIF_TRACKPOS = 0x10, SIF_ALL = 0x17;
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// Arrows of a bar turned off (EnableScrollBar, SBM_ENABLE_ARROWS): a bar's
// disabled arrow shows grey and its press does nothing; with both off the
// whole bar is inert and drawn as a disabled one.
inline constexpr UINT ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3;
inline constexpr UINT ESB_DISABLE_LEFT = ESB_DISABLE_LTUP, ESB_DISABLE_UP = ESB_DISABLE_LTUP,
                      ESB_DISABLE_RIGHT = ESB_DISABLE_RTDN, ESB_DISABLE_DOWN = ESB_DISABLE_RTDN;
// Sets the disabled arrows of a window's own bar (SB_HORZ, SB_VERT, SB_BOTH)
// or of a scroll-bar control (SB_CTL); false when they already were so.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
// Whether a press asking for SB_ `code` is refused by the `arrows` turned off.
bool ScrollCodeDisabled(int code, UINT arrows);

// The parts of a scroll bar filling `bar`: the arrow at each end, the track
// between them and the thumb in it, placed by `pos` (the thumb is empty when
// the bar cannot scroll or its track is too short). Drawing, pressing and
// dragging the thumb of every bar go by it.
struct ScrollBarParts {
  bool vertical = true;
  RECT back{}, forward{}, track{}, thumb{};
};
ScrollBarParts LayoutScrollBar(const RECT& bar, bool vertical, int min, int max, int page, int pos);
// What a press at `p` asks for: SB_LINEUP or SB_LINEDOWN on the arrows,
// SB_PAGEUP or SB_PAGEDOWN on the track before or after the thumb,
// SB_THUMBTRACK on the thumb; -1 elsewhere and on a bar that cannot scroll.
int ScrollBarCodeAt(const ScrollBarParts& parts, POINT p);
// The position of a thumb dragged so that it starts `lead` pixels into the track.
int ScrollPosAtThumb(const ScrollBarParts& parts, int min, int max, int page, int lead);
// Draws a bar laid out by LayoutScrollBar, for a window's own bars and the
// "ScrollBar" control alike: the arrows with their triangles (embossed grey
// and no thumb when not `enabled`), the track's dither and the thumb; the
// part whose code `pressed` is (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
// SB_PAGEDOWN; -1 none) shows pressed; the arrows in `disabledArrows` (ESB_
// flags) show grey.
void PaintScrollBar(HDC hdc, const ScrollBarParts& parts, bool enabled, int pressed, UINT disabledArrows = 0);
// The default press on a window's own bar (WM_NCLBUTTONDOWN on HTVSCROLL or
// HTHSCROLL): the window gets WM_VSCROLL or WM_HSCROLL with the code of the
// part pressed, repeated while the button stays down over it, the thumb's
// track positions while it is dragged and SB_THUMBPOSITION where it is let
// go, then SB_ENDSCROLL. The loop takes the mouse from the queue; headless
// it ends as if the button were let go when no input waits.
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen);

inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231, WM_EXITSIZEMOVE = 0x0232, WM_SIZING = 0x0214;
// WM_SIZING's wParam: the edge dragged (lParam the proposed RECT, adjusted in place).
inline constexpr WPARAM WMSZ_LEFT = 1, WMSZ_RIGHT = 2, WMSZ_TOP = 3, WMSZ_TOPLEFT = 4, WMSZ_TOPRIGHT = 5,
                        WMSZ_BOTTOM = 6, WMSZ_BOTTOMLEFT = 7, WMSZ_BOTTOMRIGHT = 8;
// A move (`hit` HTCAPTION) or a size (HTLEFT..HTBOTTOMRIGHT) by the mouse
// from a screen point, as DefWindowProc begins it for SC_MOVE and SC_SIZE:
// handed to the window manager when the display has one that takes it,
// else a loop of the layer's own follows the mouse until the button is let
// go (Esc puts the window back), between WM_ENTERSIZEMOVE and
// WM_EXITSIZEMOVE; headless it ends when no input waits.
void TrackMoveSize(HWND hwnd, LRESULT hit, POINT screen);
// The keyboard's move or size (SC_MOVE or SC_SIZE from the system menu):
// the arrow keys move the window, or the edge the first arrow chose, by 8
// pixels a press; Enter or a click keeps the place, Esc puts the window
// back. The mouse moves what the keys would. Headless it ends (keeping the
// place) when no input waits.
void TrackMoveSizeByKey(HWND hwnd, bool size);

// The caret.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
// Whether the thread's caret was made grey (CreateCaret with bitmap 1).
bool CaretIsGrey();
// On a display the caret blinks: on for the blink time after it shows or
// moves, then off as long, on the host clock (0xFFFFFFFF: it does not blink).
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);
// The thread's caret where it shows (headless always while shown; on a
// display only in the on half of its blink): the window and its client rectangle.
bool VisibleCaret(HWND* hwnd, RECT* rect);

// Update regions, redrawing and scrolling.
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRgn(HWND hwnd, HRGN region);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
// Moves the pixels of a device context (a memory context's bitmap among
// them) by dx, dy: those of `scroll` (null: the clip box), drawn only inside
// `clip` (null: everywhere). What the move uncovers inside the clip goes to
// `update` and its bounding box to `updateRect` (either may be null).
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect);

}  // namespace vorn
