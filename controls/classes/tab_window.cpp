// The tab strip window: its state, layout, keyboard and mouse selection,
// the edge bitmaps and the painting.
#include "controls/classes/tab_window.h"

#include <memory>
#include <string>
#include <vector>

#include "controls/classes/class_registration.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Draws a row of tabs hanging from the top edge of a window and lets the user pick one; the parent
// drives it with list-box messages and hears of a pick through WM_COMMAND. TbWndProc keeps one
// state object per window from WM_CREATE to WM_DESTROY. Adding or deleting tabs runs Layout and
// invalidates, and OnPaint then composes the strip in a memory bitmap. The slanted edges come from
// four cached bitmaps with masks, built at the first paint and again after a change of size, font
// or tab colours. That build also sets the tab height, so clicks find no tab before it.
struct TabPart {
  std::u16string caption;  // a private copy
  int captionWidth = 0;
  int left = 0;
};

// The state of one window, in its first extra word.
struct CTabCCC {
  int clientWidth = 0;
  std::vector<TabPart> items;
  int leftMargin = 5;
  int textMargin = 5;
  // Index of the selected tab, -1 for none. Painting and keys read it through Selected().
  int current = -1;
  // Number of tabs placed by the last Layout; the last of them gets the trailing edge.
  int laidOutCount = 0;
  // Stays the property of whoever sent WM_SETFONT and is not deleted here. Null makes WM_GETFONT
  // ask the parent.
  HFONT font = nullptr;
  int textTop = 2;
  int redraw = 1;
  int focused = 0;
  int edgeWidth = 9;
  int tabHeight = 0;
  bool dirty = true;
  // The colours the cached bitmaps were built with, after CLR_INVALID was resolved.
  COLORREF cachedTabColor = CLR_INVALID;
  COLORREF cachedTextColor = CLR_INVALID;
  // CLR_INVALID in these two means the colour found in the compose DC after the parent has handled
  // WM_CTLCOLORBTN.
  COLORREF textColor = CLR_INVALID;
  COLORREF tabColor = CLR_INVALID;
  // Indexed by the shape 0-3 of DrawShape. A mask is white where the background shows through and
  // black under the shape.
  HBITMAP edgeImages[4] = {};
  HBITMAP edgeMasks[4] = {};

  int Count() const { return static_cast<int>(items.size()); }
  // The current tab when it names one; a deletion may leave it past the end.
  int Selected() const { return current >= 0 && current < Count() ? current : -1; }
  int BodyWidth(const TabPart& tab) const { return tab.captionWidth + 2 * textMargin; }
};

// Counts builds across all tab windows, so a caller can see whether a paint reused the cache.
int edgeBuilds = 0;

CTabCCC* StateOf(HWND hwnd) { return reinterpret_cast<CTabCCC*>(GetWindowLongPtrW(hwnd, 0)); }

HFONT WindowFont(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

// Returns 0 for an empty caption or when neither the window nor its parent has a font. A DC from
// GetDC may not hold the window's font, so it is selected for the measurement and put back before
// the release.
int MeasureCaption(HWND hwnd, const std::u16string& caption) {
  if (caption.empty()) return 0;
  HFONT font = WindowFont(hwnd);
  if (!font) return 0;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

int MeasureTabHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  HFONT font = WindowFont(hwnd);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, u"Tj", 2, &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // The 4 extra pixels are border rows: text starts at row 2, so a 13 pixel font gives 17, with
  // text in rows 2-14 and lines in rows 0, 1, 15 and 16.
  return size.cy + 4;
}

// Sets left to the start of a tab's body; the edge strip before it is shared with the previous
// tab. With the default margins the first body starts at 5 + 9 = 14; a caption 30 wide makes it 40
// wide, so the next starts at 14 + 40 + 9 = 63. Captions are measured again only when asked, which
// a font change needs.
void Layout(HWND hwnd, CTabCCC* s, bool measure) {
  int x = s->leftMargin + s->edgeWidth;
  s->laidOutCount = 0;
  for (TabPart& tab : s->items) {
    tab.left = x;
    if (measure) tab.captionWidth = MeasureCaption(hwnd, tab.caption);
    x += s->BodyWidth(tab) + s->edgeWidth;
    ++s->laidOutCount;
  }
}

void Changed(HWND hwnd, CTabCCC* s, bool measure) {
  Layout(hwnd, s, measure);
  InvalidateRect(hwnd, nullptr, kTrue);
}

// Reports like a list box: notification code in the high word, control id in the low word, window
// in lParam. Keys and clicks call it, LB_SETCURSEL does not.
void NotifyParent(HWND hwnd) {
  const WPARAM id = static_cast<WPARAM>(GetWindowLongW(hwnd, GWLP_ID)) & 0xFFFF;
  SendMessageW(GetParent(hwnd), WM_COMMAND, (static_cast<WPARAM>(LBN_SELCHANGE) << 16) | id,
               reinterpret_cast<LPARAM>(hwnd));
}

void FreeEdgeBitmaps(CTabCCC* s) {
  for (int k = 0; k < 4; ++k) {
    if (s->edgeImages[k]) DeleteObject(s->edgeImages[k]);
    if (s->edgeMasks[k]) DeleteObject(s->edgeMasks[k]);
    // Nulling the handles lets this run again, at the next build or at WM_DESTROY, without
    // deleting a bitmap twice.
    s->edgeImages[k] = s->edgeMasks[k] = nullptr;
  }
}

// ---- edge bitmaps

// The pens and brushes of one build (deleted with it) and a point buffer.
class CEdgeBitmapCreator {
 public:
  CEdgeBitmapCreator(int w, int h, COLORREF tab)
      : w(w), h(h),
        tabPen_(CreatePen(PS_SOLID, 1, tab)), windowPen_(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW))),
        shadowPen_(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))),
        highlightPen_(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT))),
        framePen_(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME))), tabBrush_(CreateSolidBrush(tab)),
        windowBrush_(CreateSolidBrush(GetSysColor(COLOR_WINDOW))) {}
  ~CEdgeBitmapCreator() {
    for (HGDIOBJ o : {tabPen_, windowPen_, shadowPen_, highlightPen_, framePen_, tabBrush_, windowBrush_})
      DeleteObject(o);
  }
  // A copy would delete the same pens and brushes a second time.
  CEdgeBitmapCreator(const CEdgeBitmapCreator&) = delete;
  CEdgeBitmapCreator& operator=(const CEdgeBitmapCreator&) = delete;

  enum Pen { kTab, kWindow, kShadow, kHighlight, kFrame };
  // Points past the fifth are dropped; DrawShape passes at most five. Polyline leaves the last
  // point undrawn, which is why some lists end outside the bitmap: a line to {-1, h - 1} still
  // paints column 0.
  void Line(HDC dc, Pen pen, std::initializer_list<POINT> points) {
    const HPEN pens[] = {tabPen_, windowPen_, shadowPen_, highlightPen_, framePen_};
    count_ = 0;
    for (POINT p : points)
      if (count_ < 5) points_[count_++] = p;
    HGDIOBJ old = SelectObject(dc, pens[pen]);
    Polyline(dc, points_, count_);
    SelectObject(dc, old);
  }
  // Replaces the connected area of the key colour around (x, y). The start point must still have
  // that colour, and an outline must enclose the area, or the fill spills over the whole bitmap.
  void Fill(HDC dc, bool tab, int x, int y, COLORREF key) {
    HGDIOBJ old = SelectObject(dc, tab ? tabBrush_ : windowBrush_);
    ExtFloodFill(dc, x, y, key, FLOODFILLSURFACE);
    SelectObject(dc, old);
  }
  // The lines and fill of shape 0-3 (see the class header for the kinds).
  void DrawShape(HDC dc, int shape, COLORREF key) {
    // Each case outlines the shape in its body colour, fills it from a point inside and then lays
    // the border lines on top. What stays in the key colour becomes transparent. Columns run from
    // 0 to w - 1, so a side at x = w falls outside and the bitmap's border closes the outline
    // there.
    switch (shape) {
      case 0:  // left edge of the selected tab
        Line(dc, kTab, {{3, 0}, {w - 1, h - 1}, {w, h - 1}, {w, 0}, {3, 0}});
        Fill(dc, true, w - 1, (h - 1) / 2, key);
        Line(dc, kShadow, {{0, 0}, {4, 0}});
        Line(dc, kHighlight, {{4, 1}, {w, h}});
        Line(dc, kFrame, {{0, 1}, {3, 1}, {w - 1, h - 1}, {w, h - 1}});
        break;
      case 1:  // left edge of an unselected tab
        Line(dc, kShadow, {{0, 0}, {w + 1, 0}});
        Line(dc, kWindow, {{3, 1}, {w - 1, h - 1}, {w, h - 1}, {w, 1}, {3, 1}});
        Fill(dc, false, w - 1, (h - 1) / 2, key);
        Line(dc, kFrame, {{0, 1}, {w + 1, 1}, {3, 1}, {w - 1, h - 1}, {w, h - 1}});
        break;
      case 2:  // right edge of the selected tab
        Line(dc, kTab, {{w - 3, 1}, {2, h - 1}, {0, h - 1}, {0, 0}, {w + 1, 0}});
        Fill(dc, true, 1, (h - 1) / 2, key);
        Line(dc, kShadow, {{w - 3, 0}, {w + 1, 0}, {w - 3, 1}, {1, h - 1}, {0, h - 3}});
        Line(dc, kFrame, {{w, 1}, {w - 2, 1}, {2, h - 1}, {-1, h - 1}});
        break;
      default:  // 3: right edge of an unselected tab
        Line(dc, kShadow, {{-1, 0}, {w + 1, 0}});
        Line(dc, kWindow, {{w - 3, 1}, {1, h - 1}, {0, h - 1}, {0, 1}, {w - 3, 1}});
        Fill(dc, false, 1, (h - 1) / 2, key);
        Line(dc, kShadow, {{-1, 0}, {w + 1, 0}});
        Line(dc, kFrame, {{0, 1}, {w + 1, 1}, {w - 2, 1}, {2, h - 1}, {-1, h - 1}});
        break;
    }
  }

  const int w, h;

 private:
  HPEN tabPen_, windowPen_, shadowPen_, highlightPen_, framePen_;
  HBRUSH tabBrush_, windowBrush_;
  POINT points_[5] = {};
  int count_ = 0;
};

// Expects compose as the parent left it after WM_CTLCOLORBTN, because unset colours are read from
// it.
void BuildEdgeBitmaps(HWND hwnd, CTabCCC* s, HDC compose, HDC edges) {
  const COLORREF tab = s->tabColor == CLR_INVALID ? GetBkColor(compose) : s->tabColor;
  const COLORREF text = s->textColor == CLR_INVALID ? GetTextColor(compose) : s->textColor;
  // Most paints end here: the bitmaps are kept until something marks them dirty or one of the two
  // resolved colours differs.
  if (!s->dirty && tab == s->cachedTabColor && text == s->cachedTextColor) return;
  FreeEdgeBitmaps(s);
  s->cachedTabColor = tab;
  s->cachedTextColor = text;
  s->tabHeight = MeasureTabHeight(hwnd);
  ++edgeBuilds;
  CEdgeBitmapCreator creator(s->edgeWidth, s->tabHeight, tab);
  const COLORREF key = ChooseEdgeKeyColor(tab, text);
  HDC maskDc = CreateCompatibleDC(compose);
  HGDIOBJ oldEdge = nullptr, oldMask = nullptr;
  for (int shape = 0; shape < 4; ++shape) {
    HBITMAP image = CreateCompatibleBitmap(compose, creator.w, creator.h);
    HGDIOBJ previous = SelectObject(edges, image);
    // Only the first SelectObject returns the DC's own bitmap; later ones return the image of the
    // previous shape.
    if (!oldEdge) oldEdge = previous;
    HBRUSH keyBrush = CreateSolidBrush(key);
    const RECT all{0, 0, creator.w, creator.h};
    FillRect(edges, &all, keyBrush);
    DeleteObject(keyBrush);
    creator.DrawShape(edges, shape, key);
    // The mask: key pixels white, the shape black; then the key pixels of
    // the image become black (destination AND NOT source).
    HBITMAP mask = CreateBitmap(creator.w, creator.h, 1, 1, nullptr);
    previous = SelectObject(maskDc, mask);
    if (!oldMask) oldMask = previous;
    // A copy from colour to monochrome turns pixels of the source DC's background colour white and
    // the others black, so the key colour must be set as background first.
    SetBkColor(edges, key);
    BitBlt(maskDc, 0, 0, creator.w, creator.h, edges, 0, 0, SRCCOPY);
    SetBkColor(edges, RGB(255, 255, 255));
    SetTextColor(edges, RGB(0, 0, 0));
    BitBlt(edges, 0, 0, creator.w, creator.h, maskDc, 0, 0, 0x220326);
    s->edgeImages[shape] = image;
    s->edgeMasks[shape] = mask;
  }
  // Takes the last image and mask out of their DCs, so that they can be selected again for drawing
  // and deleted later.
  SelectObject(edges, oldEdge);
  SelectObject(maskDc, oldMask);
  DeleteDC(maskDc);
  s->dirty = false;
}

void DrawEdge(CTabCCC* s, HDC compose, HDC edges, int kind, int x) {
  // Shapes to draw for each edge kind, in order, with -1 for none. Kinds 4 to 6 stand between two
  // tabs and overlay two shapes; the later one lies in front. Kind 4 draws 3, then 0, and kind 5
  // draws 1, then 2, so the selected tab's edge covers its neighbour's.
  static constexpr int kShapes[7][2] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {3, 0}, {1, 2}, {1, 3}};
  const int h = s->tabHeight;
  // Copying a monochrome mask to a colour DC takes the destination's text colour for black and its
  // background colour for white; with other colours the AND below would tint the result.
  const COLORREF oldText = SetTextColor(compose, RGB(0, 0, 0)), oldBack = SetBkColor(compose, RGB(255, 255, 255));
  for (int shape : kShapes[kind]) {
    if (shape < 0) break;
    HGDIOBJ old = SelectObject(edges, s->edgeMasks[shape]);
    // AND with the mask, then OR with the image. Under the shape the mask is black, so the
    // background drops to 0 and the image colour replaces it; elsewhere white keeps the background
    // and the black image adds nothing.
    BitBlt(compose, x, 0, s->edgeWidth, h, edges, 0, 0, SRCAND);
    SelectObject(edges, s->edgeImages[shape]);
    BitBlt(compose, x, 0, s->edgeWidth, h, edges, 0, 0, SRCPAINT);
    SelectObject(edges, old);
  }
  SetTextColor(compose, oldText);
  SetBkColor(compose, oldBack);
}

void Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1) {
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
}

// ---- messages

void OnPaint(HWND hwnd, CTabCCC* s) {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC edges = CreateCompatibleDC(target), compose = CreateCompatibleDC(target);
  HBITMAP composition = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(compose, composition);
  SetBkMode(compose, TRANSPARENT);
  // The parent may set text and background colours in compose while answering and return a brush.
  // This must come before tabColor and BuildEdgeBitmaps read those colours. The brush is not
  // deleted here.
  HBRUSH background = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(hwnd), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(compose), reinterpret_cast<LPARAM>(hwnd)));
  FillRect(compose, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));

  HBRUSH windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  const COLORREF tabColor = s->tabColor == CLR_INVALID ? GetBkColor(compose) : s->tabColor;
  HBRUSH tabBrush = CreateSolidBrush(tabColor);
  HPEN shadowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN framePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HFONT font = WindowFont(hwnd);
  HGDIOBJ oldFont = font ? SelectObject(compose, font) : nullptr;
  // Sets tabHeight and cachedTextColor, both used below, and must run before the loop changes the
  // DC's colours.
  BuildEdgeBitmaps(hwnd, s, compose, edges);
  const COLORREF text = s->cachedTextColor;

  // The two border lines run the full width first. The selected body is filled from row 0 and
  // wipes them, which opens that tab to the area above; the other tabs draw them again over their
  // fill.
  Line(compose, shadowPen, 0, 0, s->clientWidth, 0);
  Line(compose, framePen, 0, 1, s->clientWidth, 1);
  const int current = s->Selected(), h = s->tabHeight;
  for (int i = 0; i < s->Count(); ++i) {
    const TabPart& tab = s->items[static_cast<size_t>(i)];
    const int x = tab.left, b = s->BodyWidth(tab);
    DrawEdge(s, compose, edges, LeadingEdgeKind(i, current), x - s->edgeWidth);
    const RECT body{x, 0, x + b, h - 1};
    if (i == current) {
      FillRect(compose, &body, tabBrush);
      SetBkColor(compose, tabColor);
      SetTextColor(compose, text);
    } else {
      FillRect(compose, &body, windowBrush);
      SetBkColor(compose, GetSysColor(COLOR_WINDOW));
      SetTextColor(compose, GetSysColor(COLOR_WINDOWTEXT));
    }
    TextOutW(compose, x + s->textMargin, s->textTop, tab.caption.c_str(), static_cast<int>(tab.caption.size()));
    if (s->focused && i == current) {
      const RECT focus{x, 1, x + b, h - 2};
      DrawFocusRect(compose, &focus);
    }
    // The strip between two tabs is drawn as the leading edge of the right one, so only the last
    // tab needs a trailing edge.
    if (i == s->laidOutCount - 1) DrawEdge(s, compose, edges, TrailingEdgeKind(i, current), x + b);
    Line(compose, framePen, x, h - 1, x + b, h - 1);
    if (i == current) {
      Line(compose, shadowPen, x, h - 2, x + b, h - 2);
    } else {
      Line(compose, framePen, x, 1, x + b, 1);
      Line(compose, shadowPen, x, 0, x + b, 0);
    }
  }
  BitBlt(target, 0, 0, client.right, client.bottom, compose, 0, 0, SRCCOPY);

  // Font and bitmap are deselected first, since a bitmap still selected into a DC cannot be
  // deleted.
  if (oldFont) SelectObject(compose, oldFont);
  SelectObject(compose, oldBitmap);
  for (HGDIOBJ o : std::initializer_list<HGDIOBJ>{windowBrush, tabBrush, shadowPen, framePen, composition})
    DeleteObject(o);
  DeleteDC(edges);
  DeleteDC(compose);
  EndPaint(hwnd, &paint);
}

void OnKeyDown(HWND hwnd, CTabCCC* s, WPARAM key) {
  const int count = s->Count(), current = s->Selected();
  int target = current;
  switch (key) {
    case VK_END: target = count - 1; break;
    case VK_HOME: target = 0; break;
    case VK_LEFT:
    case VK_UP: target = current < 0 ? -1 : current - 1; break;
    case VK_RIGHT:
    case VK_DOWN: target = current + 1; break;  // no selection: the first tab
    default: break;
  }
  // No wrap-around: Left on tab 0 gives -1 and Right on the last gives count, and both are
  // refused. In an empty strip End gives -1 and Home 0, which the count test stops. The parent
  // hears only of a real change.
  if (count > 0 && target != current && target >= 0 && target < count) {
    s->current = target;
    InvalidateRect(hwnd, nullptr, kTrue);
    NotifyParent(hwnd);
  }
}

void OnLButtonDown(HWND hwnd, CTabCCC* s, LPARAM point) {
  if (!s->focused) SetFocus(hwnd);
  const int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
  if (s->tabHeight == 0 || y >= s->tabHeight) return;
  for (int i = 0; i < s->Count(); ++i) {
    const TabPart& tab = s->items[static_cast<size_t>(i)];
    // Only bodies count as hits. With bodies at 14-53 and from 63 on, a click at x = 58 lies on
    // the slanted strip and selects nothing.
    if (x >= tab.left && x < tab.left + s->BodyWidth(tab)) {
      s->current = i;  // also when it is current already
      InvalidateRect(hwnd, nullptr, kTrue);
      NotifyParent(hwnd);
      return;
    }
  }
}

LRESULT OnAddString(HWND hwnd, CTabCCC* s, LPARAM text) {
  if (!text) return LB_ERR;
  TabPart tab;
  tab.caption = reinterpret_cast<const char16_t*>(text);
  // Only the new caption needs measuring, so Changed is told to keep the other widths.
  tab.captionWidth = MeasureCaption(hwnd, tab.caption);
  s->items.push_back(std::move(tab));
  Changed(hwnd, s, false);
  return s->Count() - 1;
}

LRESULT OnDeleteString(HWND hwnd, CTabCCC* s, WPARAM index) {
  // The signed cast turns a WPARAM of -1 into a negative index, which the range test refuses.
  const auto k = static_cast<LONG_PTR>(index);
  if (k < 0 || k >= s->Count()) return LB_ERR;
  s->items.erase(s->items.begin() + k);  // the current index stays as it is
  Changed(hwnd, s, false);
  return s->Count();
}

LRESULT TbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CTabCCC* s = StateOf(hwnd);
  // Before WM_CREATE and after WM_DESTROY the extra word is 0, so early messages and the final
  // WM_NCDESTROY get the default handling.
  if (!s && message != WM_CREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new CTabCCC)); return 0;
    case WM_DESTROY:
      FreeEdgeBitmaps(s);
      delete s;
      SetWindowLongPtrW(hwnd, 0, 0);
      return 0;
    case WM_SIZE:
      s->clientWidth = LOWORD(lParam);
      s->dirty = true;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case WM_SETREDRAW: s->redraw = static_cast<int>(wParam); return 0;
    case WM_PAINT:
      if (s->redraw) OnPaint(hwnd, s);  // else the update region stays invalid
      return 0;
    // Claims the background is erased: OnPaint covers the whole client area in one copy, and
    // erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      // Stored before Layout, because the measuring asks for the font through WM_GETFONT. The tab
      // height depends on it too, hence the dirty mark.
      s->font = reinterpret_cast<HFONT>(wParam);
      s->dirty = true;
      Layout(hwnd, s, true);
      if (lParam) InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case WM_GETFONT:
      return s->font ? reinterpret_cast<LRESULT>(s->font) : SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: OnKeyDown(hwnd, s, wParam); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(hwnd, s, lParam); return 0;
    case LB_ADDSTRING: return OnAddString(hwnd, s, lParam);
    case LB_DELETESTRING: return OnDeleteString(hwnd, s, wParam);
    case LB_RESETCONTENT:
      s->items.clear();
      Changed(hwnd, s, false);
      return 0;
    case LB_SETCURSEL:
      if (static_cast<LONG_PTR>(wParam) < 0 || static_cast<LONG_PTR>(wParam) >= s->Count()) return LB_ERR;
      s->current = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case LB_GETCURSEL: return s->current;
    case LB_GETCOUNT:
    case LB_GETSELCOUNT: return s->Count();
    // Measured afresh rather than read from tabHeight, so a parent can size the strip before its
    // first paint.
    case LB_GETITEMHEIGHT: return MeasureTabHeight(hwnd);
    case TB_SETCOLOR:
      // Does not invalidate; the next paint compares the colours and rebuilds the edge bitmaps if
      // they differ.
      if (wParam == 1) s->textColor = static_cast<COLORREF>(lParam);
      if (wParam == 2) s->tabColor = static_cast<COLORREF>(lParam);
      return 0;
    // Swallowed without DefWindowProcW, so WM_GETTEXT and WM_GETTEXTLENGTH report no window text,
    // and the second press of a double click does nothing.
    case WM_ENABLE: case WM_SHOWWINDOW: case WM_CANCELMODE: case WM_GETTEXT: case WM_GETTEXTLENGTH:
    case WM_CHAR: case WM_COMMAND: case WM_TIMER: case WM_MOUSEMOVE: case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
      return 0;
    // List-box messages the strip does not keep: captions cannot be read back.
    case LB_INSERTSTRING: case LB_SETSEL: case LB_GETSEL: case LB_GETTEXT: case LB_GETTEXTLEN:
    case LB_SELECTSTRING: case LB_DIR: case LB_GETTOPINDEX: case LB_FINDSTRING: case LB_GETSELITEMS:
    case LB_SETTABSTOPS: case LB_GETHORIZONTALEXTENT: case LB_SETHORIZONTALEXTENT: case LB_SETCOLUMNWIDTH:
    case LB_SETTOPINDEX: case LB_GETITEMRECT: case LB_GETITEMDATA: case LB_SETITEMDATA: case LB_SELITEMRANGE:
    case LB_SETCARETINDEX: case LB_GETCARETINDEX: case LB_SETITEMHEIGHT: case LB_FINDSTRINGEXACT:
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// Picks the kind for the strip left of a tab from the tab's place and its relation to the current
// one. With three tabs and current = 1 the kinds are 1, 4 and 5, and TrailingEdgeKind(2, 1) gives
// 3.
int LeadingEdgeKind(int tab, int current) {
  if (tab == current) return tab == 0 ? 0 : 4;
  if (tab == 0) return 1;
  return tab == current + 1 && current >= 0 ? 5 : 6;
}

int TrailingEdgeKind(int tab, int current) { return tab == current ? 2 : 3; }

// The key marks transparent pixels while a shape is drawn, so it must differ from the colours the
// shape uses. The first free candidate wins: with a red tab and green unused, the result is green.
// Red is returned when all nine are taken.
COLORREF ChooseEdgeKeyColor(COLORREF tab, COLORREF text) {
  static constexpr COLORREF kCandidates[] = {RGB(255, 0, 0),   RGB(0, 255, 0), RGB(0, 0, 255),
                                             RGB(255, 255, 0), RGB(128, 0, 0), RGB(0, 128, 0),
                                             RGB(0, 0, 128),   RGB(128, 0, 128), RGB(128, 128, 128)};
  static constexpr int kTaken[] = {COLOR_BTNSHADOW, COLOR_BTNFACE,   COLOR_BTNTEXT,    COLOR_BTNHIGHLIGHT,
                                   COLOR_WINDOW,    COLOR_WINDOWTEXT, COLOR_WINDOWFRAME};
  for (COLORREF candidate : kCandidates) {
    bool free = candidate != tab && candidate != text;
    for (int index : kTaken) free = free && GetSysColor(index) != candidate;
    if (free) return candidate;
  }
  return RGB(255, 0, 0);
}

int TabEdgeBitmapBuilds() { return edgeBuilds; }

bool RegisterTabControlClass(HINSTANCE instance) { return RegisterSystemWindowClass(kTabWindowClass, &TbWndProc, instance); }

void UnregisterTabControlClass() {}

}  // namespace vorn
