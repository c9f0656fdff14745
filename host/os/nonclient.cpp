// The non-client area: layout, hit tests and drawing of frames, captions,
// caption buttons and scroll bars; scroll-bar state; the caret; system
// parameters; update regions, RedrawWindow and ScrollWindowEx.
#include "host/os/nonclient.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "host/os/back_end.h"
#include "host/os/controls.h"
#include "host/os/errors.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/system_info.h"
#include "host/os/user_state.h"
#include "host/os/window_tree.h"

namespace vorn {

using user::Find;
using user::Window;

namespace {

// Sizes in pixels. A tool window's one button, close, is kToolButton wide and two pixels less
// high.
constexpr int kCaptionButtonWidth = 16, kCaptionButtonHeight = 14, kToolButton = 12;

// The first style that matches wins, so a window with both WS_THICKFRAME and WS_BORDER gets the
// sizing frame's width alone. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window
// without a sizing frame takes the dialog frame's width.
int FrameWidth(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and both must be set. A test for non-zero
// would give a caption to a window that has a plain border.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }
int CaptionHeight(DWORD style, DWORD exStyle) {
  if (!HasCaption(style)) return 0;
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

}  // namespace

// Works from the outside in, relative to the window's top left corner: frame, caption, menu bar,
// sunken edge, scroll bars, and what is left is the client. Hit testing, painting and
// AdjustWindowRectEx all take their geometry from here, so a change moves them together. A part
// the styles do not ask for stays empty, and the users test for that with IsRectEmpty.
NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, bool menu, int width, int height) {
  NonClientLayout l;
  const int f = FrameWidth(style, exStyle);
  l.frame = f;
  int top = f;
  if (const int c = CaptionHeight(style, exStyle)) {
    // The caption's colour fills all but its last row, a line of the frame colour.
    l.caption = {f, f, width - f, f + c - 1};
    const bool tool = exStyle & WS_EX_TOOLWINDOW;
    const int bw = tool ? kToolButton : kCaptionButtonWidth, bh = tool ? kToolButton - 2 : kCaptionButtonHeight;
    // Centres the buttons in the coloured rows: with a caption height of 19 and a button height of
    // 14, (19 - 1 - 14) / 2 puts them 2 pixels below the frame.
    const int by = f + (c - 1 - bh) / 2;
    if (style & WS_SYSMENU) {
      l.closeButton = {width - f - 2 - bw, by, width - f - 2, by + bh};
      if (!tool) l.sysMenu = {f + 1, f + 1, f + 1 + GetSystemMetrics(SM_CXSMICON), f + 1 + GetSystemMetrics(SM_CYSMICON)};
      // Either box style lays out both buttons. They touch each other and stand 2 pixels off the
      // close button: with close starting at x = 100, maximize covers 82 to 98 and minimize 66 to
      // 82.
      if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        l.maxButton = {l.closeButton.left - 2 - bw, by, l.closeButton.left - 2, by + bh};
        l.minButton = {l.maxButton.left - bw, by, l.maxButton.left, by + bh};
      }
    }
    top += c;
  }
  if (menu && !(style & WS_CHILD)) {
    l.menuBar = {f, top, width - f, top + GetSystemMetrics(SM_CYMENU)};
    top += GetSystemMetrics(SM_CYMENU);
  }
  RECT inner{f, top, width - f, height - f};
  // The client edge takes 2 pixels a side and the static edge 1, matching the edges PaintNonClient
  // draws there. With both styles set, the client edge wins.
  if (exStyle & WS_EX_CLIENTEDGE) {
    l.clientEdge = inner;
    inner = {inner.left + 2, inner.top + 2, inner.right - 2, inner.bottom - 2};
  } else if (exStyle & WS_EX_STATICEDGE) {
    l.clientEdge = inner;
    inner = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  }
  RECT client = inner;
  if (style & WS_VSCROLL) client.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // A window smaller than its bars would get a client whose right lies before its left, so it is
  // cut to empty. The bars are measured from the corrected client: with 10 pixels inside and a bar
  // width of 16, the vertical bar becomes 10 wide instead of reaching out over the frame.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  if (style & WS_VSCROLL) l.vScroll = {client.right, inner.top, inner.right, client.bottom};
  if (style & WS_HSCROLL) l.hScroll = {inner.left, client.bottom, client.right, inner.bottom};
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) l.grip = {client.right, client.bottom, inner.right, inner.bottom};
  l.client = client;
  return l;
}

// Scroll bars are masked out, so a caller who wants them must add their size. The borders do not
// depend on the trial size of 1000. With a frame of 4 and a caption of 19 the trial client is (4,
// 23, 996, 996), and a wanted client of (0, 0, 200, 100) becomes (-4, -23, 204, 104).
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return kFalse;
  // The layout of a window as large as the client asked, then grown by the rest.
  const NonClientLayout l = LayoutNonClient(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, menu, 1000, 1000);
  rect->left -= l.client.left;
  rect->top -= l.client.top;
  rect->right += 1000 - l.client.right;
  rect->bottom += 1000 - l.client.bottom;
  return kTrue;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// The menu handle lives in the window's GWLP_ID slot. In a child window that slot holds the
// control's number, which must not be handed out as a menu, so a child answers null.
HMENU GetMenu(HWND hwnd) {
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) return nullptr;
  return reinterpret_cast<HMENU>(GetWindowLongPtrW(hwnd, GWLP_ID));
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return kFalse;
  SetWindowLongPtrW(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
  // Having or lacking a menu moves the top of the client area, so the frame must be worked out
  // again. The other flags keep place, size, order and activation as they are.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return kTrue;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return kFalse;
  PaintNonClient(hwnd, FrameDrawnActive(hwnd));
  return kTrue;
}

namespace {

// A copy of what layout and drawing need, so that both can run without holding the user lock.
// FactsOf leaves `window` empty; each user that needs it fills it with GetWindowRect afterwards.
struct WindowFacts {
  DWORD style = 0, exStyle = 0;
  bool menu = false;
  RECT window{};
  Window::ScrollState scroll[2];
};

// False for an unknown handle, with `out` untouched. The lock is a plain std::mutex that a thread
// cannot take twice, so it is held for the copying alone.
bool FactsOf(HWND hwnd, WindowFacts* out) {
  std::lock_guard<std::mutex> guard(user::Lock());
  Window* w = Find(hwnd);
  if (!w) return false;
  out->style = w->style;
  out->exStyle = w->exStyle;
  // For a window that is not a child, a non-zero id is its menu handle.
  out->menu = !(w->style & WS_CHILD) && w->id != 0;
  out->scroll[0] = w->scroll[0];
  out->scroll[1] = w->scroll[1];
  return true;
}

}  // namespace

// The order of the tests decides. The client comes first, then the small parts, then the caption
// beneath them, then the sizing frame. What is left over, such as a sunken edge or a frame that
// cannot size, answers HTBORDER.
LRESULT NonClientHitTest(HWND hwnd, POINT screen) {
  WindowFacts facts;
  if (!FactsOf(hwnd, &facts)) return HTNOWHERE;
  GetWindowRect(hwnd, &facts.window);
  const RECT& w = facts.window;
  if (!PtInRect(&w, screen)) return HTNOWHERE;
  const NonClientLayout l =
      LayoutNonClient(facts.style, facts.exStyle, facts.menu, w.right - w.left, w.bottom - w.top);
  const POINT p{screen.x - w.left, screen.y - w.top};
  if (PtInRect(&l.client, p)) return HTCLIENT;
  struct Part {
    const RECT* rect;
    LRESULT code;
  };
  // The buttons and the system menu lie inside the caption rectangle, so they must be tried before
  // it or every click on them would answer HTCAPTION. A part that is absent has an empty rectangle
  // and matches no point.
  const Part parts[] = {{&l.closeButton, HTCLOSE}, {&l.maxButton, HTMAXBUTTON}, {&l.minButton, HTMINBUTTON},
                        {&l.sysMenu, HTSYSMENU},   {&l.menuBar, HTMENU},        {&l.vScroll, HTVSCROLL},
                        {&l.hScroll, HTHSCROLL},   {&l.grip, HTGROWBOX}};
  for (const Part& part : parts)
    if (PtInRect(part.rect, p)) return part.code;
  RECT caption = l.caption;
  caption.bottom += 1;  // the line below the caption belongs to it
  if (PtInRect(&caption, p)) return HTCAPTION;
  if (facts.style & WS_THICKFRAME) {
    // A corner reaches a caption's height along both edges, which makes it easier to grab than the
    // few pixels where the edges cross. With a frame of 4 and a corner of 19, the point (10, 2) is
    // HTTOPLEFT, while (30, 2) on a wide window is HTTOP. Corners must therefore be tested before
    // plain edges.
    const int width = w.right - w.left, height = w.bottom - w.top, corner = GetSystemMetrics(SM_CYCAPTION);
    const bool left = p.x < l.frame, right = p.x >= width - l.frame, top = p.y < l.frame, bottom = p.y >= height - l.frame;
    const bool nearLeft = p.x < corner, nearRight = p.x >= width - corner, nearTop = p.y < corner,
               nearBottom = p.y >= height - corner;
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  return HTBORDER;
}

// ---- drawing

namespace {

// Skipping empty rectangles lets callers pass parts the window does not have.
void Fill(HDC hdc, const RECT& r, int sysColor) {
  if (!IsRectEmpty(&r)) FillRect(hdc, &r, GetSysColorBrush(sysColor));
}

// During a drag the thumb is drawn at the tracked position, since the program may leave its own
// position unchanged until the button is let go. A range with nothing in it draws the bar
// disabled.
void ScrollBar(HDC hdc, const RECT& bar, bool vertical, const Window::ScrollState& s) {
  if (IsRectEmpty(&bar)) return;
  const ScrollBarParts parts = LayoutScrollBar(bar, vertical, s.min, s.max, s.page, s.tracking ? s.track : s.pos);
  PaintScrollBar(hdc, parts, s.max > s.min, s.pressed, s.arrows);
}

}  // namespace

// Draws from a copy of the window's state, so the user lock must not be held by the caller:
// FactsOf takes it. Window coordinates are the layout's own, so its rectangles are used without an
// offset.
void PaintNonClient(HWND hwnd, bool active) {
  WindowFacts facts;
  if (!FactsOf(hwnd, &facts)) return;
  GetWindowRect(hwnd, &facts.window);
  const int width = facts.window.right - facts.window.left, height = facts.window.bottom - facts.window.top;
  const NonClientLayout l = LayoutNonClient(facts.style, facts.exStyle, facts.menu, width, height);
  HDC hdc = GetWindowDC(hwnd);
  // RestoreDC at the end takes back the clipping, text colour and background mode changed on the
  // way.
  const int saved = SaveDC(hdc);
  // Nothing of the client area is touched.
  ExcludeClipRect(hdc, l.client.left, l.client.top, l.client.right, l.client.bottom);
  RECT outer{0, 0, width, height};
  if (facts.style & WS_THICKFRAME || (facts.style & WS_DLGFRAME) || (facts.exStyle & WS_EX_DLGMODALFRAME)) {
    RECT inside = outer;
    DrawEdge(hdc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // DrawEdge has shrunk `inside` by the raised edge it drew. The ring between that and the inner
    // side of the frame is filled here: with a frame of 4 and an edge of 2, it is the two pixels
    // from 2 to 4 on each side.
    RECT band = inside;
    RectList ring(band);
    ring.Subtract({l.frame, l.frame, width - l.frame, height - l.frame});
    for (const RECT& piece : ring.Rects()) Fill(hdc, piece, COLOR_ACTIVEBORDER);
  } else if (l.frame) {
    // With the null brush, Rectangle draws the outline alone and leaves the inside as it is.
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Rectangle(hdc, 0, 0, width, height);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
  }
  if (!IsRectEmpty(&l.caption)) {
    Fill(hdc, l.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // This is the last row of the caption's height, which the layout keeps out of the caption
    // rectangle.
    Fill(hdc, {l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1}, COLOR_BTNFACE);
    if (!IsRectEmpty(&l.sysMenu)) {
      // The default small icon: a window with its own caption.
      RECT icon = l.sysMenu;
      InflateRect(&icon, -1, -2);
      Fill(hdc, icon, COLOR_WINDOW);
      FrameRect(hdc, &icon, GetSysColorBrush(COLOR_WINDOWFRAME));
      Fill(hdc, {icon.left + 1, icon.top + 1, icon.right - 1, icon.top + 4}, COLOR_ACTIVECAPTION);
    }
    // A title longer than 255 characters is cut to fit with its terminator.
    char16_t title[256];
    const int n = GetWindowTextW(hwnd, title, 256);
    const bool tool = facts.exStyle & WS_EX_TOOLWINDOW;
    HFONT font = CreateFontW(tool ? -10 : -11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                             VARIABLE_PITCH | FF_SWISS, u"MS Sans Serif");
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text = l.caption;
    text.left = IsRectEmpty(&l.sysMenu) ? l.caption.left + 2 : l.sysMenu.right + 2;
    // The title must end before the leftmost button. Minimize and maximize are laid out together,
    // so minimize is the leftmost when it exists, otherwise close. With no button the text may use
    // the whole caption.
    const RECT* firstButton = !IsRectEmpty(&l.minButton) ? &l.minButton : &l.closeButton;
    if (!IsRectEmpty(firstButton)) text.right = firstButton->left - 2;
    DrawTextW(hdc, title, n, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font must leave the device context before it is deleted, because GDI does not delete an
    // object while it is selected.
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    // The caption's buttons are the shared glyphs; a maximized window's middle one restores.
    const struct {
      RECT rect;
      UINT part;
    } buttons[] = {{l.closeButton, DFCS_CAPTIONCLOSE},
                   {l.maxButton, IsZoomed(hwnd) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX},
                   {l.minButton, DFCS_CAPTIONMIN}};
    for (auto button : buttons)
      if (!IsRectEmpty(&button.rect)) DrawFrameControl(hdc, &button.rect, DFC_CAPTION, button.part);
  }
  Fill(hdc, l.menuBar, COLOR_MENU);
  if (!IsRectEmpty(&l.menuBar)) DrawMenuBarItems(hwnd, hdc, l.menuBar);
  if (!IsRectEmpty(&l.clientEdge)) {
    RECT edge = l.clientEdge;
    DrawEdge(hdc, &edge, (facts.exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
  }
  ScrollBar(hdc, l.vScroll, true, facts.scroll[SB_VERT]);
  ScrollBar(hdc, l.hScroll, false, facts.scroll[SB_HORZ]);
  Fill(hdc, l.grip, COLOR_BTNFACE);
  RestoreDC(hdc, saved);
  ReleaseDC(hwnd, hdc);
}

// ---- scroll bars

namespace {

// SB_HORZ and SB_VERT double as indexes into the scroll array. Null means an unknown window or
// another bar, such as SB_CTL. The pointer leads into the window itself, so the caller must hold
// the user lock for as long as it uses it.
Window::ScrollState* ScrollOf(Window* w, int bar) {
  return w && (bar == SB_HORZ || bar == SB_VERT) ? &w->scroll[bar] : nullptr;
}

// Call this after letting go of the user lock. PaintNonClient takes the lock again through
// FactsOf, and a thread that still held it would block itself.
void Repaint(HWND hwnd) {
  // Only a window that shows draws its bars at once; others wait for their frame paint.
  if (IsWindowVisible(hwnd)) PaintNonClient(hwnd, FrameDrawnActive(hwnd));
}

// The parts of a window's own bar in screen coordinates, and the bar's state.
bool WindowBarParts(HWND hwnd, int bar, ScrollBarParts* parts, Window::ScrollState* state) {
  WindowFacts facts;
  if ((bar != SB_HORZ && bar != SB_VERT) || !FactsOf(hwnd, &facts)) return false;
  GetWindowRect(hwnd, &facts.window);
  const RECT& w = facts.window;
  const NonClientLayout l = LayoutNonClient(facts.style, facts.exStyle, facts.menu, w.right - w.left, w.bottom - w.top);
  RECT r = bar == SB_VERT ? l.vScroll : l.hScroll;
  // The style lacks this bar, or the window is too small to leave any of it.
  if (IsRectEmpty(&r)) return false;
  // Mouse messages carry screen positions in `pt`, so the parts are moved to the screen to be
  // compared with them directly.
  OffsetRect(&r, w.left, w.top);
  *state = facts.scroll[bar];
  *parts = LayoutScrollBar(r, bar == SB_VERT, state->min, state->max, state->page,
                           state->tracking ? state->track : state->pos);
  return true;
}

// Marks a window's bar as dragged (the thumb shows at `track`) or not.
void SetTracking(HWND hwnd, int bar, bool tracking, int track) {
  {
    std::lock_guard<std::mutex> guard(user::Lock());
    Window::ScrollState* s = ScrollOf(Find(hwnd), bar);
    if (!s) return;
    s->tracking = tracking;
    // When the drag ends the tracked position falls back to the real one. The thumb therefore
    // jumps back unless the program has set the new position meanwhile.
    s->track = tracking ? track : s->pos;
  }
  Repaint(hwnd);
}

// Marks the part of a window's bar held down (-1 none), drawn pressed.
void SetPressed(HWND hwnd, int bar, int code) {
  {
    std::lock_guard<std::mutex> guard(user::Lock());
    Window::ScrollState* s = ScrollOf(Find(hwnd), bar);
    // An unchanged part returns before the repaint, which spares a redraw on every mouse move of a
    // held button.
    if (!s || s->pressed == code) return;
    s->pressed = code;
  }
  Repaint(hwnd);
}

constexpr UINT kFirstRepeat = 400, kRepeat = 50;  // ms while an arrow or the track is held
constexpr UINT kNcMouseLast = WM_NCMOUSEMOVE + 9;    // WM_NCMBUTTONDBLCLK

}  // namespace

// Splits a bar into two arrows, the track between them and the thumb. An empty thumb means there
// is nothing to scroll or no room to show it, and ScrollBarCodeAt then ignores the whole bar.
// `pos` may lie outside the range; it is clamped for drawing.
ScrollBarParts LayoutScrollBar(const RECT& bar, bool vertical, int min, int max, int page, int pos) {
  ScrollBarParts p;
  p.vertical = vertical;
  if (IsRectEmpty(&bar)) return p;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  // On a bar shorter than two arrows, each arrow shrinks to half the length and the track becomes
  // empty or one pixel long.
  const int arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
  p.back = p.forward = p.track = bar;
  if (vertical) {
    p.back.bottom = bar.top + arrow;
    p.forward.top = bar.bottom - arrow;
    p.track = {bar.left, p.back.bottom, bar.right, p.forward.top};
  } else {
    p.back.right = bar.left + arrow;
    p.forward.left = bar.right - arrow;
    p.track = {p.back.right, bar.top, p.forward.left, bar.bottom};
  }
  const int room = length - 2 * arrow;
  if (max <= min || room < 8) return p;
  // The thumb: its length from the page (a fixed length without one), its
  // place from the position; counted in 64 bits, since a range may span
  // every 32-bit number.
  const int64_t range = static_cast<int64_t>(max) - min + 1;
  // A bar 200 long with arrows of 16 leaves room 168. For a range of 0 to 99 with page 10, the
  // thumb is 168 * 10 / 100 = 16 pixels. A tiny page still gets 8 pixels, and a page larger than
  // the range is cut to the room on the next line.
  int64_t thumb = page > 0 ? std::max<int64_t>(8, room * static_cast<int64_t>(page) / range)
                           : GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  thumb = std::min<int64_t>(thumb, room);
  // The number of steps from the first position to the last one reachable, at least 1 so that the
  // division holds. In the same example it is 100 - 10 = 90. Position 45 gives offset 152 * 45 /
  // 90 = 76, and position 90 gives 152, which puts the thumb's end exactly against the forward
  // arrow.
  const int64_t span = std::max<int64_t>(1, range - std::max(page, 1));
  const int64_t offset = (room - thumb) * std::clamp<int64_t>(static_cast<int64_t>(pos) - min, 0, span) / span;
  p.thumb = p.track;
  if (vertical) {
    p.thumb.top = p.track.top + static_cast<int>(offset);
    p.thumb.bottom = p.thumb.top + static_cast<int>(thumb);
  } else {
    p.thumb.left = p.track.left + static_cast<int>(offset);
    p.thumb.right = p.thumb.left + static_cast<int>(thumb);
  }
  return p;
}

// Answers -1 outside the bar and for a bar without a thumb, whose arrows are dead too. The
// vertical code names serve horizontal bars as well, since the left and right codes have the same
// values. The thumb must be tested before the track that contains it.
int ScrollBarCodeAt(const ScrollBarParts& parts, POINT p) {
  if (IsRectEmpty(&parts.thumb)) return -1;
  if (PtInRect(&parts.back, p)) return SB_LINEUP;
  if (PtInRect(&parts.forward, p)) return SB_LINEDOWN;
  if (PtInRect(&parts.thumb, p)) return SB_THUMBTRACK;
  if (!PtInRect(&parts.track, p)) return -1;
  const bool before = parts.vertical ? p.y < parts.thumb.top : p.x < parts.thumb.left;
  return before ? SB_PAGEUP : SB_PAGEDOWN;
}

// The reverse of the thumb placing in LayoutScrollBar. `lead` is the distance from the start of
// the track to the thumb's leading edge; outside the free room it gives the first or last
// reachable position.
int ScrollPosAtThumb(const ScrollBarParts& parts, int min, int max, int page, int lead) {
  const bool v = parts.vertical;
  const int room = v ? parts.track.bottom - parts.track.top : parts.track.right - parts.track.left;
  const int thumb = v ? parts.thumb.bottom - parts.thumb.top : parts.thumb.right - parts.thumb.left;
  const int64_t free = room - thumb;
  if (IsRectEmpty(&parts.thumb) || free <= 0 || max <= min) return min;
  const int64_t span = std::max<int64_t>(1, static_cast<int64_t>(max) - min + 1 - std::max(page, 1));
  const int64_t at = std::clamp<int64_t>(lead, 0, free);
  // Adding half the divisor rounds to the nearest position. With a track of 168, a thumb of 16 and
  // 90 steps, a lead of 76 gives (76 * 90 + 76) / 152 = 45.
  return static_cast<int>(min + (at * span + free / 2) / free);
}

namespace {

// The track between the arrows: the classic dither of the highlight and the face colour.
void Track(HDC hdc, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  // CreateBitmap expects each row padded to 16 bits, hence a WORD for a row of eight pixels.
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH dither = CreatePatternBrush(bits);
  // A brush made from a one-bit bitmap takes its two colours from the text and background colours
  // of the device context. They must be set before the fill, and the caller's are put back after
  // it.
  const COLORREF text = SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
  const COLORREF back = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  FillRect(hdc, &r, dither);
  SetTextColor(hdc, text);
  SetBkColor(hdc, back);
  DeleteObject(dither);
  DeleteObject(bits);
}

}  // namespace

// Both flags together disable the whole bar, thumb and track included, so the mask is compared for
// equality. A single flag disables its own arrow and leaves the rest working.
bool ScrollCodeDisabled(int code, UINT arrows) {
  if ((arrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return true;
  return (code == SB_LINEUP && (arrows & ESB_DISABLE_LTUP)) || (code == SB_LINEDOWN && (arrows & ESB_DISABLE_RTDN));
}

// A disabled bar shows grey arrows and a bare track. The thumb is drawn last, over the track.
void PaintScrollBar(HDC hdc, const ScrollBarParts& parts, bool enabled, int pressed, UINT disabledArrows) {
  const bool v = parts.vertical;
  if ((disabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) enabled = false;
  auto arrow = [&](RECT r, UINT part, int code) {
    if (IsRectEmpty(&r)) return;
    UINT state = part;
    if (!enabled || ScrollCodeDisabled(code, disabledArrows)) state |= DFCS_INACTIVE;
    if (enabled && pressed == code) state |= DFCS_PUSHED;
    DrawFrameControl(hdc, &r, DFC_SCROLL, state);
  };
  arrow(parts.back, v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, SB_LINEUP);
  arrow(parts.forward, v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, SB_LINEDOWN);
  Track(hdc, parts.track);
  if (!enabled || IsRectEmpty(&parts.thumb)) return;
  // The part of the track held down shows dark, from the thumb to the arrow.
  if (pressed == SB_PAGEUP || pressed == SB_PAGEDOWN) {
    RECT held = parts.track;
    // The conditional yields the field itself, so one assignment serves both directions. It cuts
    // the track at the thumb's near edge.
    if (pressed == SB_PAGEUP)
      (v ? held.bottom : held.right) = v ? parts.thumb.top : parts.thumb.left;
    else
      (v ? held.top : held.left) = v ? parts.thumb.bottom : parts.thumb.right;
    if (!IsRectEmpty(&held)) FillRect(hdc, &held, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  RECT thumb = parts.thumb;
  DrawFrameControl(hdc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

namespace {
// The next message of a loop that has the mouse. False ends the loop: on
// WM_QUIT (posted again for the loop that ends the run), and headless when
// no input waits, since nothing more will come (the button counts as let
// go); on a display it waits for the person.
bool NextTrackingMessage(MSG* msg) {
  for (;;) {
    if (PeekMessageW(msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg->message != WM_QUIT) return true;
      PostQuitMessage(static_cast<int>(msg->wParam));
      return false;
    }
    if (!DisplayBackEndAttached()) return false;
    WaitMessage();
  }
}

// The smallest size a sizing loop leaves: the window's answer to
// WM_GETMINMAXINFO, the system's smallest tracking size unless it says
// otherwise.
SIZE MinimumTrackSize(HWND hwnd) {
  MINMAXINFO info{};
  // Filled in before the message is sent, so a window that leaves the message alone gets the
  // system's values.
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // At least one pixel, in case the window answers zero or less.
  return SIZE{std::max<LONG>(1, info.ptMinTrackSize.x), std::max<LONG>(1, info.ptMinTrackSize.y)};
}

}  // namespace

// Runs its own message loop from the button press to its release. The hit codes from HTLEFT to
// HTBOTTOMRIGHT are consecutive, so the range test admits the eight edges and corners, and any
// code besides these and HTCAPTION is ignored.
void TrackMoveSize(HWND hwnd, LRESULT hit, POINT screen) {
  if (hit != HTCAPTION && (hit < HTLEFT || hit > HTBOTTOMRIGHT)) return;
  // When the display takes over the drag, nothing below happens: this function then sends no enter
  // or exit message and takes no capture.
  if (DisplayBackEndMoveResize(hwnd, hit, screen)) return;
  RECT start{};
  GetWindowRect(hwnd, &start);
  const bool child = GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD;
  const SIZE least = MinimumTrackSize(hwnd);
  const int minWidth = least.cx, minHeight = least.cy;
  auto place = [&](RECT r) {
    POINT corner{r.left, r.top};
    // SetWindowPos places a child relative to its parent's client area and other windows on the
    // screen.
    if (child) ScreenToClient(GetParent(hwnd), &corner);
    SetWindowPos(hwnd, nullptr, corner.x, corner.y, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  bool cancelled = false;
  MSG msg;
  while (NextTrackingMessage(&msg)) {
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      cancelled = true;
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      // Offsets count from the point of the press and are applied to the starting rectangle, not
      // to the last one. An edge stopped at the smallest size therefore stays put until the
      // pointer comes back to it.
      const int dx = msg.pt.x - screen.x, dy = msg.pt.y - screen.y;
      RECT r = start;
      if (hit == HTCAPTION) {
        OffsetRect(&r, dx, dy);
      } else {
        // The opposite edge stays fixed. With left 100, right 300 and a smallest width of 112, a
        // pull of 150 to the right asks for 250 but stops at 300 - 112 = 188.
        if (left) r.left = std::min<LONG>(start.left + dx, start.right - minWidth);
        if (right) r.right = std::max<LONG>(start.right + dx, start.left + minWidth);
        if (top) r.top = std::min<LONG>(start.top + dy, start.bottom - minHeight);
        if (bottom) r.bottom = std::max<LONG>(start.bottom + dy, start.top + minHeight);
      }
      place(r);
      continue;
    }
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= kNcMouseLast))
      continue;  // the loop has the mouse
    // Everything but the mouse goes on to its window, so painting and timers keep working during
    // the drag.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (cancelled) place(start);
  // A procedure called during the loop may have moved the capture to another window, which must
  // keep it.
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// The keyboard's counterpart of TrackMoveSize. Arrows move the window or the chosen edges, Return
// or a mouse button keeps the result, and Escape puts the first rectangle back.
void TrackMoveSizeByKey(HWND hwnd, bool size) {
  constexpr int kStep = 8;
  RECT start{};
  if (!GetWindowRect(hwnd, &start)) return;
  const bool child = GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD;
  const SIZE least = MinimumTrackSize(hwnd);
  const int minWidth = least.cx, minHeight = least.cy;
  RECT now = start;
  auto place = [&](const RECT& r) {
    POINT corner{r.left, r.top};
    if (child) ScreenToClient(GetParent(hwnd), &corner);
    SetWindowPos(hwnd, nullptr, corner.x, corner.y, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Read back because the window may not end up exactly where it was asked to go. The next step
    // must start from its real place.
    GetWindowRect(hwnd, &now);
  };
  // The edges being sized: -1 the left (top), 1 the right (bottom), 0 none
  // yet; a move takes the whole window.
  int horizontal = 0, vertical = 0;
  // The pointer goes where the keys act: the caption's middle for a move,
  // the window's middle until an edge is chosen, then that edge.
  auto pointer = [&] {
    POINT p{(now.left + now.right) / 2, size ? (now.top + now.bottom) / 2 : now.top + GetSystemMetrics(SM_CYCAPTION) / 2};
    if (horizontal) p.x = horizontal < 0 ? now.left : now.right - 1;
    // Right and bottom lie one past the window's last pixel, hence the - 1.
    if (vertical) p.y = vertical < 0 ? now.top : now.bottom - 1;
    SetCursorPos(p.x, p.y);
    return p;
  };
  // Moves the window or the chosen edges by (dx, dy), no smaller than the
  // smallest track size.
  auto shift = [&](int dx, int dy) {
    RECT r = now;
    if (!size) {
      OffsetRect(&r, dx, dy);
    } else {
      if (horizontal < 0) r.left = std::min<LONG>(r.left + dx, r.right - minWidth);
      if (horizontal > 0) r.right = std::max<LONG>(r.right + dx, r.left + minWidth);
      if (vertical < 0) r.top = std::min<LONG>(r.top + dy, r.bottom - minHeight);
      if (vertical > 0) r.bottom = std::max<LONG>(r.bottom + dy, r.top + minHeight);
    }
    place(r);
  };
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  POINT last = pointer();
  bool cancelled = false;
  MSG msg;
  while (NextTrackingMessage(&msg)) {
    // With Alt held down, keys arrive as WM_SYSKEYDOWN, so both kinds are taken.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      const auto key = static_cast<int>(msg.wParam);
      if (key == VK_ESCAPE) {
        cancelled = true;
        break;
      }
      if (key == VK_RETURN) break;
      const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0, dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
      if (!dx && !dy) continue;
      // Sizing, the first arrow along an axis chooses that axis' edge.
      if (size && dx && !horizontal) {
        // The first arrow picks the edge and moves the pointer there without sizing. Pressing
        // Right twice selects the right edge and then widens the window by 8 pixels; Left would
        // then narrow it at that same edge.
        horizontal = dx;
      } else if (size && dy && !vertical) {
        vertical = dy;
      } else {
        shift(dx * kStep, dy * kStep);
      }
      // Remembers where the pointer was put, so that a mouse move reported for that very place
      // gives a step of zero.
      last = pointer();
      continue;
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN || msg.message == WM_LBUTTONUP ||
        msg.message == WM_NCLBUTTONUP)
      break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      // Sizing with no edge chosen yet ignores the mouse, but `last` still follows it, so the
      // first real step is not a jump.
      if (!size || horizontal || vertical) shift(msg.pt.x - last.x, msg.pt.y - last.y);
      last = msg.pt;
      continue;
    }
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= kNcMouseLast) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;  // the loop has the keyboard and the mouse
    DispatchMessageW(&msg);
  }
  if (cancelled) place(start);
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Follows a press on one of the window's own bars until the button is let go. An arrow or the
// track sends its code at once and then by timer; the thumb sends SB_THUMBTRACK for each new
// position. Presses on dead or disabled parts return before the capture is taken.
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen) {
  ScrollBarParts parts;
  Window::ScrollState state;
  if (!WindowBarParts(hwnd, bar, &parts, &state)) return;
  const int code = ScrollBarCodeAt(parts, screen);
  if (code < 0 || ScrollCodeDisabled(code, state.arrows)) return;
  const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  // The message has 16 bits for the position, so 70000 would arrive as 4464. A program with a
  // longer range reads the full number through GetScrollInfo with SIF_TRACKPOS.
  auto notify = [&](WORD what, int pos) {
    SendMessageW(hwnd, message, static_cast<WPARAM>(MAKELPARAM(what, pos)), 0);
  };
  auto along = [&](POINT p) { return parts.vertical ? p.y : p.x; };
  const bool thumb = code == SB_THUMBTRACK;
  // How far into the thumb the pointer took hold. Keeping this distance stops the thumb from
  // jumping under the pointer: a thumb at 92 pressed at 97 gives 5, and with the pointer at 107
  // its edge belongs at 102.
  const int grab = along(screen) - (parts.vertical ? parts.thumb.top : parts.thumb.left);
  int trackPos = state.pos;
  POINT last = screen;
  UINT_PTR repeat = 0;
  bool firstRepeat = true;
  // Whatever leaves early (a procedure's exception), the bar, the timer
  // and the capture are given back.
  struct Cleanup {
    HWND hwnd;
    int bar;
    bool thumb;
    // A pointer, because the timer's number changes when the short interval replaces the first
    // one.
    UINT_PTR* repeat;
    ~Cleanup() {
      if (*repeat) KillTimer(nullptr, *repeat);
      if (thumb) SetTracking(hwnd, bar, false, 0);
      SetPressed(hwnd, bar, -1);
      if (GetCapture() == hwnd) ReleaseCapture();
    }
  } cleanup{hwnd, bar, thumb, &repeat};
  SetCapture(hwnd);
  if (thumb) {
    SetTracking(hwnd, bar, true, trackPos);
  } else {
    SetPressed(hwnd, bar, code);
    notify(static_cast<WORD>(code), 0);
    // A timer without a window gets a new number, and its WM_TIMER comes with a null window. The
    // loop recognizes it by both.
    repeat = SetTimer(nullptr, 0, kFirstRepeat, nullptr);
  }
  // The repeat timer fires while the loop waits on a display.
  MSG msg;
  while (NextTrackingMessage(&msg)) {
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      last = msg.pt;
      if (!thumb) {
        // The part shows pressed only while the pointer is over it.
        const bool over = WindowBarParts(hwnd, bar, &parts, &state) && ScrollBarCodeAt(parts, last) == code;
        SetPressed(hwnd, bar, over ? code : -1);
        continue;
      }
      // Read afresh on each move, since the program may change the range or the window while it
      // handles a message. If the bar has gone, the drag ends.
      if (!WindowBarParts(hwnd, bar, &parts, &state)) break;
      const int lead = along(msg.pt) - grab - (parts.vertical ? parts.track.top : parts.track.left);
      const int pos = ScrollPosAtThumb(parts, state.min, state.max, state.page, lead);
      if (pos == trackPos) continue;
      trackPos = pos;
      // Stored before the message goes out, so that a handler asking for SIF_TRACKPOS gets this
      // position.
      SetTracking(hwnd, bar, true, pos);
      notify(SB_THUMBTRACK, pos);
      continue;
    }
    if (msg.message == WM_TIMER && !msg.hwnd && repeat && msg.wParam == repeat) {
      // Held over the part pressed, it asks again (a page step stops when the thumb reaches the pointer).
      if (WindowBarParts(hwnd, bar, &parts, &state) && ScrollBarCodeAt(parts, last) == code)
        notify(static_cast<WORD>(code), 0);
      // After the first long wait the timer is replaced by one with the shorter interval.
      if (firstRepeat) {
        KillTimer(nullptr, repeat);
        repeat = SetTimer(nullptr, 0, kRepeat, nullptr);
        firstRepeat = false;
      }
      continue;
    }
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= kNcMouseLast))
      continue;  // the loop has the mouse
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Sent while the bar still counts as dragged. Cleanup runs afterwards, and the thumb then
  // settles on whatever position the program chose. A press on the thumb without movement reports
  // the old position.
  if (thumb) notify(SB_THUMBPOSITION, trackPos);
  notify(SB_ENDSCROLL, 0);
}

// Changes the fields named in the mask and answers the position after clamping, or 0 for null
// info, an unknown window or an unknown bar.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info) return 0;
  // A scroll-bar control keeps its own state.
  if (bar == SB_CTL) return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  int pos;
  {
    std::lock_guard<std::mutex> guard(user::Lock());
    Window::ScrollState* s = ScrollOf(Find(hwnd), bar);
    if (!s) return 0;
    if (info->fMask & SIF_RANGE) {
      s->min = info->nMin;
      s->max = info->nMax;
    }
    // The page comes unsigned and is kept signed, so larger values are cut to the largest int.
    if (info->fMask & SIF_PAGE) s->page = static_cast<int>(std::min<UINT>(info->nPage, 0x7FFFFFFF));
    if (info->fMask & SIF_POS) s->pos = info->nPos;
    // The position stays within the range less the page.
    const int top = std::max(s->min, s->max - std::max(s->page - 1, 0));
    // For a range of 0 to 99 with page 10 the last position is 99 - 9 = 90; without a page it is
    // 99. A page larger than the range leaves `min` alone. The clamp runs on every call, so a new
    // range or page can also move the position.
    s->pos = std::clamp(s->pos, s->min, top);
    // During a drag the tracked position belongs to the mouse, and the program's updates must not
    // pull the thumb away from the pointer.
    if (!s->tracking) s->track = s->pos;
    pos = s->pos;
  }
  if (redraw) Repaint(hwnd);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!info) return kFalse;
  // Sent before the lock is taken, because the control's procedure runs code that may need it.
  // Below, fields outside the mask are left as the caller had them.
  if (bar == SB_CTL) return SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) ? kTrue : kFalse;
  std::lock_guard<std::mutex> guard(user::Lock());
  Window::ScrollState* s = ScrollOf(Find(hwnd), bar);
  if (!s) return kFalse;
  if (info->fMask & SIF_RANGE) {
    info->nMin = s->min;
    info->nMax = s->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(s->page);
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->track;
  return kTrue;
}

// Answers the position before the change, or 0 when there is no such window or bar.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  const int old = GetScrollPos(hwnd, bar);
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
  return SetScrollInfo(hwnd, bar, &info, redraw) >= 0 && IsWindow(hwnd) ? kTrue : kFalse;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &info)) return kFalse;
  // A caller may pass null for the end it does not need.
  if (min) *min = info.nMin;
  if (max) *max = info.nMax;
  return kTrue;
}

// `arrows` replaces the earlier flags rather than adding to them, so 0 enables both arrows again.
// For a window's own bars the answer is true when at least one bar's flags changed.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return kFalse;
  bool changed = false;
  {
    std::lock_guard<std::mutex> guard(user::Lock());
    Window* w = Find(hwnd);
    if (!w) return kFalse;
    for (int b : {SB_HORZ, SB_VERT}) {
      if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
      Window::ScrollState* s = ScrollOf(w, b);
      if (s->arrows == (arrows & ESB_DISABLE_BOTH)) continue;
      s->arrows = arrows & ESB_DISABLE_BOTH;
      changed = true;
    }
  }
  if (changed) Repaint(hwnd);
  return changed ? kTrue : kFalse;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return kFalse;
  const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD wanted = show ? style | bits : style & ~bits;
  // The style bits decide whether the layout has a bar. The frame is worked out again when they
  // change, so repeating a call costs nothing.
  if (wanted != style) {
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return kTrue;
}

// ---- the caret

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!IsWindow(hwnd)) return kFalse;
  // The handle value 1 is the special mark for a grey caret, not a bitmap, and must not reach
  // GetObjectW. A real bitmap's size overrides the width and height given.
  if (bitmap && bitmap != reinterpret_cast<HBITMAP>(1)) {
    BITMAP bm{};
    if (GetObjectW(bitmap, sizeof bm, &bm)) {
      width = bm.bmWidth;
      height = bm.bmHeight;
    }
  }
  std::lock_guard<std::mutex> guard(user::Lock());
  // The caret belongs to the calling thread's queue, which holds one. Creating another overwrites
  // it.
  user::ThreadQueue& q = user::CurrentQueue();
  q.caretWindow = hwnd;
  q.caretSize = {width ? width : GetSystemMetrics(SM_CXBORDER), height ? height : GetSystemMetrics(SM_CYBORDER)};
  q.caretPos = {0, 0};
  q.caretHide = 1;  // a new caret is hidden until ShowCaret
  q.caretGrey = bitmap == reinterpret_cast<HBITMAP>(1);
  q.caretSince = user::NowTick();
  return kTrue;
}

bool CaretIsGrey() {
  std::lock_guard<std::mutex> guard(user::Lock());
  const user::ThreadQueue& q = user::CurrentQueue();
  return q.caretWindow && q.caretGrey;
}

BOOL DestroyCaret() {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  if (!q.caretWindow) return kFalse;
  q.caretWindow = nullptr;
  q.caretHide = 1;
  return kTrue;
}

// Hiding is counted: after CreateCaret one call shows the caret, but after two HideCaret calls it
// takes two. A caret already shown answers false, which keeps the count from going below zero. A
// null window means whichever window has the caret.
BOOL ShowCaret(HWND hwnd) {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  if (!q.caretWindow || (hwnd && hwnd != q.caretWindow) || q.caretHide == 0) return kFalse;
  --q.caretHide;
  q.caretSince = user::NowTick();
  return kTrue;
}

BOOL HideCaret(HWND hwnd) {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  if (!q.caretWindow || (hwnd && hwnd != q.caretWindow)) return kFalse;
  ++q.caretHide;
  return kTrue;
}

BOOL SetCaretPos(int x, int y) {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  if (!q.caretWindow) return kFalse;
  q.caretPos = {x, y};
  // Restarts the blink, so the caret stays visible while it moves.
  q.caretSince = user::NowTick();
  return kTrue;
}

BOOL GetCaretPos(POINT* point) {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  if (!point || !q.caretWindow) return kFalse;
  *point = q.caretPos;
  return kTrue;
}

namespace {
// Atomic because it is read and written without the user lock.
std::atomic<UINT> g_caretBlink{530};
}  // namespace

UINT GetCaretBlinkTime() { return g_caretBlink; }
BOOL SetCaretBlinkTime(UINT milliseconds) {
  // Zero must be refused, since VisibleCaret divides by this value.
  if (milliseconds == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kFalse;
  }
  g_caretBlink = milliseconds;
  return kTrue;
}

// Answers for the calling thread's caret. On false, both outputs are left as they were. A caret
// whose window no longer exists counts as not visible.
bool VisibleCaret(HWND* hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  if (!q.caretWindow || q.caretHide > 0 || !Find(q.caretWindow)) return false;
  // On a display the caret blinks on the host clock, on first for a blink
  // time after it shows or moves; headless pictures always show it.
  const UINT blink = g_caretBlink;
  // Odd blink periods are dark: with 530 ms, the caret shows from 0 to 529, is dark from 530 to
  // 1059 and shows again from 1060. The value 0xFFFFFFFF stops the blinking with the caret on.
  if (DisplayBackEndAttached() && blink != 0xFFFFFFFF && (user::NowTick() - q.caretSince) / blink % 2 == 1) return false;
  *hwnd = q.caretWindow;
  *rect = {q.caretPos.x, q.caretPos.y, q.caretPos.x + q.caretSize.cx, q.caretPos.y + q.caretSize.cy};
  return true;
}

// ---- system parameters

BOOL SystemParametersInfoW(UINT action, UINT param, void* out, UINT) {
  // Handled before the null test, because this action takes its value from `param` and needs no
  // buffer.
  if (action == SPI_SETBEEP) {
    SetWarningBeepOn(param != 0);
    return kTrue;
  }
  if (!out) return kFalse;
  switch (action) {
    case SPI_GETBEEP:
      *static_cast<BOOL*>(out) = WarningBeepOn() ? kTrue : kFalse;
      return kTrue;
    case SPI_GETWORKAREA: {
      // Headless the whole screen; on a display what its panels leave.
      *static_cast<RECT*>(out) = WorkArea();
      return kTrue;
    }
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICSW*>(out);
      // The caller must fill in cbSize first; a structure too small for the fields written below
      // is refused.
      if (m->cbSize < sizeof(NONCLIENTMETRICSW)) return kFalse;
      // Kept aside because the memset wipes it along with everything else.
      const UINT size = m->cbSize;
      std::memset(m, 0, sizeof *m);
      m->cbSize = size;
      m->iBorderWidth = 1;
      m->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
      m->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
      m->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
      m->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
      m->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
      m->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
      m->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
      m->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
      auto face = [](LOGFONTW& f, LONG height, LONG weight) {
        f.lfHeight = height;
        f.lfWeight = weight;
        f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        const std::u16string_view name = u"MS Sans Serif";
        // Copies the letters without a terminator; the zeros left by the memset end the name.
        std::copy(name.begin(), name.end(), f.lfFaceName);
      };
      face(m->lfCaptionFont, -11, FW_BOLD);
      face(m->lfSmCaptionFont, -10, FW_BOLD);
      face(m->lfMenuFont, -11, FW_NORMAL);
      face(m->lfStatusFont, -11, FW_NORMAL);
      face(m->lfMessageFont, -11, FW_NORMAL);
      return kTrue;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return kFalse;
}

}  // namespace vorn
