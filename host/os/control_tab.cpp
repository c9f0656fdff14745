// The tab control "SysTabControl32": items with a text, an image and item
// data, one of them selected, and the display area below them
// (TCM_ADJUSTRECT converts between the window's rectangle and that area).
// One row of tabs, or with TCS_MULTILINE as many rows as the width needs
// (stretched to the full width unless TCS_RAGGEDRIGHT; the row of the
// selected tab moves next to the display area); TCS_BUTTONS draws the items
// as buttons over a display area without a frame; TCS_FIXEDWIDTH gives
// every item the width of the widest, or the width TCM_SETITEMSIZE set
// (which also sets the height of a row; TCM_SETPADDING the room around an
// item's image and label). Choosing another tab with the mouse
// or the keys (arrows, Home, End) asks the parent first (TCN_SELCHANGING
// as WM_NOTIFY; TRUE keeps the selection), then tells it (TCN_SELCHANGE);
// TCM_SETCURSEL selects without asking and answers -1 for an item that is
// not there.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct TabItem {
  std::u16string text;
  int image = -1;
  LPARAM data = 0;
  DWORD state = 0;
};

struct TabState {
  std::vector<TabItem> items;
  int current = -1;
  HIMAGELIST images = nullptr;
  int fixedWidth = 0, fixedHeight = 0;  // TCM_SETITEMSIZE; 0: from the contents
  int padX = 6, padY = 6;               // TCM_SETPADDING
};

constexpr int kMargin = 4, kLift = 2, kImageGap = 3, kButtonGap = 3;

// Where every item lies, computed from the items, the style and the width.
struct TabLayout {
  std::vector<RECT> rects;  // one per item, in the window's client coordinates
  int rows = 1;
  int rowHeight = 0;
  int bottom = 0;           // the rows end here; the display area starts below
  int imageWidth = 0, imageHeight = 0;
};

bool ShowsImage(const TabState* s, const TabItem& item) { return s->images && item.image >= 0; }

TabLayout Layout(HWND hwnd, const TabState* s) {
  TabLayout layout;
  const DWORD style = StyleOf(hwnd);
  const bool buttons = style & TCS_BUTTONS, multiline = style & TCS_MULTILINE;
  if (s->images) ImageList_GetIconSize(s->images, &layout.imageWidth, &layout.imageHeight);
  layout.rowHeight = s->fixedHeight > 0 ? s->fixedHeight
                                        : std::max(ControlFontHeight(hwnd) + 2 * s->padY - 2, s->images ? layout.imageHeight + 4 : 0);
  RECT client;
  GetClientRect(hwnd, &client);
  const int width = client.right - client.left;
  const size_t n = s->items.size();

  std::vector<int> widths(n);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  for (size_t k = 0; k < n; ++k) {
    const TabItem& item = s->items[k];
    SIZE size{};
    GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
    widths[k] = std::max<int>(size.cx + 2 * s->padX, 2 * s->padX);
    if (ShowsImage(s, item)) widths[k] += layout.imageWidth + kImageGap;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  if ((style & TCS_FIXEDWIDTH) && n > 0)
    std::fill(widths.begin(), widths.end(),
              s->fixedWidth > 0 ? s->fixedWidth : *std::max_element(widths.begin(), widths.end()));

  // Rows: an item that would pass the right edge begins the next one.
  const int gap = buttons ? kButtonGap : 0;
  std::vector<int> rowOf(n, 0);
  std::vector<std::vector<size_t>> rows(1);
  int x = kLift;
  for (size_t k = 0; k < n; ++k) {
    if (multiline && !rows.back().empty() && x + widths[k] > width - kLift) {
      rows.emplace_back();
      x = kLift;
    }
    rows.back().push_back(k);
    rowOf[k] = static_cast<int>(rows.size()) - 1;
    x += widths[k] + gap;
  }
  layout.rows = static_cast<int>(rows.size());
  // Several rows fill the width, unless ragged.
  if (layout.rows > 1 && !(style & TCS_RAGGEDRIGHT)) {
    for (const std::vector<size_t>& row : rows) {
      int used = kLift;
      for (size_t k : row) used += widths[k] + gap;
      const int spare = width - kLift - (used - gap);
      if (spare <= 0 || row.empty()) continue;
      const int each = spare / static_cast<int>(row.size());
      int rest = spare - each * static_cast<int>(row.size());
      for (size_t k : row) widths[k] += each + (rest-- > 0 ? 1 : 0);
    }
  }
  // The selected tab's row lies next to the display area (the rows after it
  // move up to the top); buttons keep their rows in place.
  const int selectedRow = s->current >= 0 && static_cast<size_t>(s->current) < n ? rowOf[static_cast<size_t>(s->current)] : layout.rows - 1;
  layout.rects.resize(n);
  for (int r = 0; r < layout.rows; ++r) {
    const int shown = buttons ? r : (r - selectedRow - 1 + 2 * layout.rows) % layout.rows;
    const int top = kLift + shown * (layout.rowHeight + (buttons ? kButtonGap : 0));
    int left = kLift;
    for (size_t k : rows[static_cast<size_t>(r)]) {
      layout.rects[k] = RECT{left, top, left + widths[k], top + layout.rowHeight};
      left += widths[k] + gap;
    }
  }
  layout.bottom = kLift + layout.rows * layout.rowHeight + (buttons ? (layout.rows - 1) * kButtonGap : 0);
  return layout;
}

int ItemAt(const TabLayout& layout, POINT p) {
  for (size_t k = 0; k < layout.rects.size(); ++k)
    if (PtInRect(&layout.rects[k], p)) return static_cast<int>(k);
  return -1;
}

// The display area of a window rectangle, or (larger) the reverse.
void Adjust(HWND hwnd, const TabState* s, bool larger, RECT* r) {
  const int top = Layout(hwnd, s).bottom;
  const int sign = larger ? -1 : 1;
  r->left += sign * kMargin;
  r->right -= sign * kMargin;
  r->bottom -= sign * kMargin;
  r->top += sign * (top + kMargin);
}

// Asks the parent, then selects and tells it; false when it refused.
bool Choose(HWND hwnd, TabState* s, int index) {
  if (index == s->current || index < 0 || index >= static_cast<int>(s->items.size())) return false;
  NMHDR h{};
  if (SendNotify(hwnd, &h, TCN_SELCHANGING)) return false;
  s->current = index;
  InvalidateRect(hwnd, nullptr, kTrue);
  SendNotify(hwnd, &h, TCN_SELCHANGE);
  return true;
}

// The image and the label inside an item's rectangle: centred together, or
// at the left edge of a fixed-width item when the style forces them there.
void PaintItemContents(HDC dc, const TabState* s, const TabLayout& layout, const TabItem& item, RECT r, DWORD style) {
  const bool image = ShowsImage(s, item);
  const bool fixed = style & TCS_FIXEDWIDTH;
  const bool labelLeft = fixed && (style & TCS_FORCELABELLEFT);
  const bool iconLeft = fixed && (labelLeft || (style & TCS_FORCEICONLEFT));
  SIZE text{};
  GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
  const int contents = text.cx + (image ? layout.imageWidth + kImageGap : 0);
  const int pad = s->padX;
  int x = iconLeft ? r.left + pad : r.left + std::max(pad, (r.right - r.left - contents) / 2);
  if (image) {
    ImageList_Draw(s->images, item.image, dc, x, r.top + (r.bottom - r.top - layout.imageHeight) / 2, ILD_TRANSPARENT);
    x += layout.imageWidth + kImageGap;
  }
  RECT label{x, r.top, r.right - pad / 2, r.bottom};
  UINT format = DT_VCENTER | DT_SINGLELINE;
  if (iconLeft && !labelLeft) {
    label.left = x;
    format |= DT_CENTER;
  } else if (!iconLeft && !image) {
    label = r;
    format |= DT_CENTER;
  }
  DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &label, format);
}

// The area below the tabs is the background's: WM_ERASEBKGND fills it (a
// window that takes that message over, a NoteBook with its colour, keeps
// its own); painting fills it only when nothing erased it.
void Paint(HWND hwnd, const TabState* s, HDC dc, bool fillArea) {
  const DWORD style = StyleOf(hwnd);
  const bool buttons = style & TCS_BUTTONS;
  const TabLayout layout = Layout(hwnd, s);
  RECT client;
  GetClientRect(hwnd, &client);
  RECT strip = client;
  if (!fillArea) strip.bottom = std::min(client.bottom, static_cast<LONG>(layout.bottom));
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  if (!buttons) {
    RECT area = client;
    area.top += layout.bottom;
    DrawEdge(dc, &area, EDGE_RAISED, BF_RECT);
  }
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // The selected tab last: it overlaps its neighbours.
  std::vector<int> order;
  for (int k = 0; k < static_cast<int>(s->items.size()); ++k)
    if (k != s->current) order.push_back(k);
  if (s->current >= 0 && s->current < static_cast<int>(s->items.size())) order.push_back(s->current);
  for (int k : order) {
    RECT r = layout.rects[static_cast<size_t>(k)];
    const bool selected = k == s->current;
    if (buttons) {
      FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_3DHILIGHT : COLOR_BTNFACE));
      RECT e = r;
      DrawEdge(dc, &e, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else {
      if (selected) {
        InflateRect(&r, kLift, 0);
        r.top -= kLift;
        r.bottom += 1;  // the selected tab joins the area below
      }
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      RECT e = r;
      DrawEdge(dc, &e, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    }
    PaintItemContents(dc, s, layout, s->items[static_cast<size_t>(k)], r, style);
  }
  SelectObject(dc, old);
}

void FromItem(TabItem* item, const TCITEMW& in) {
  if ((in.mask & TCIF_TEXT) && in.pszText && !IS_INTRESOURCE(in.pszText)) item->text = in.pszText;
  if (in.mask & TCIF_IMAGE) item->image = in.iImage;
  if (in.mask & TCIF_PARAM) item->data = in.lParam;
  if (in.mask & TCIF_STATE) item->state = (item->state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

LRESULT OnInsertItem(HWND hwnd, TabState* s, WPARAM wParam, const TCITEMW* in) {
  if (!in) return -1;
  const int at = std::min<int>(static_cast<int>(wParam), static_cast<int>(s->items.size()));
  TabItem item;
  FromItem(&item, *in);
  s->items.insert(s->items.begin() + at, std::move(item));
  if (s->current < 0)
    s->current = 0;
  else if (at <= s->current)
    ++s->current;
  InvalidateRect(hwnd, nullptr, kTrue);
  return at;
}

LRESULT OnItem(HWND hwnd, TabState* s, UINT message, WPARAM wParam, TCITEMW* in) {
  if (!in || wParam >= s->items.size()) return 0;
  TabItem& item = s->items[wParam];
  if (message == TCM_SETITEMW) {
    FromItem(&item, *in);
    InvalidateRect(hwnd, nullptr, kTrue);
    return 1;
  }
  if ((in->mask & TCIF_TEXT) && in->pszText && in->cchTextMax > 0) {
    const size_t n = std::min(item.text.size(), static_cast<size_t>(in->cchTextMax - 1));
    std::copy_n(item.text.begin(), n, in->pszText);
    in->pszText[n] = 0;
  }
  if (in->mask & TCIF_IMAGE) in->iImage = item.image;
  if (in->mask & TCIF_PARAM) in->lParam = item.data;
  if (in->mask & TCIF_STATE) in->dwState = item.state & in->dwStateMask;
  return 1;
}

LRESULT OnLButtonDown(HWND hwnd, TabState* s, LPARAM lParam) {
  const int k = ItemAt(Layout(hwnd, s), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (k < 0) return 0;
  const DWORD style = StyleOf(hwnd);
  if (!(style & TCS_FOCUSNEVER) && ((style & TCS_FOCUSONBUTTONDOWN) || (style & WS_TABSTOP))) SetFocus(hwnd);
  Choose(hwnd, s, k);
  return 0;
}

LRESULT OnKeyDown(HWND hwnd, TabState* s, WPARAM key) {
  const int last = static_cast<int>(s->items.size()) - 1;
  switch (key) {
    case VK_LEFT: case VK_UP: Choose(hwnd, s, s->current - 1); break;
    case VK_RIGHT: case VK_DOWN: Choose(hwnd, s, s->current + 1); break;
    case VK_HOME: Choose(hwnd, s, 0); break;
    case VK_END: Choose(hwnd, s, last); break;
    default: break;
  }
  return 0;
}

}  // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TabState* s = TrackState<TabState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case TCM_INSERTITEMW: return OnInsertItem(hwnd, s, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_SETITEMW:
    case TCM_GETITEMW: return OnItem(hwnd, s, message, wParam, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_DELETEITEM:
      if (wParam >= s->items.size()) return 0;
      s->items.erase(s->items.begin() + static_cast<ptrdiff_t>(wParam));
      if (static_cast<int>(wParam) < s->current || s->current >= static_cast<int>(s->items.size())) --s->current;
      InvalidateRect(hwnd, nullptr, kTrue);
      return 1;
    case TCM_DELETEALLITEMS:
      s->items.clear();
      s->current = -1;
      InvalidateRect(hwnd, nullptr, kTrue);
      return 1;
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s->items.size());
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return s->current;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      if (static_cast<int>(wParam) < 0 || wParam >= s->items.size()) return -1;  // the selection stays
      const int old = s->current;
      s->current = static_cast<int>(wParam);
      if (old != s->current) InvalidateRect(hwnd, nullptr, kTrue);
      return old;
    }
    case TCM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || wParam >= s->items.size()) return 0;
      *out = Layout(hwnd, s).rects[wParam];
      return 1;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int k = ItemAt(Layout(hwnd, s), info->pt);
      info->flags = k < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return k;
    }
    case TCM_ADJUSTRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) Adjust(hwnd, s, wParam != 0, r);
      return 0;
    case TCM_GETROWCOUNT: return Layout(hwnd, s).rows;
    case TCM_SETIMAGELIST: {
      const LRESULT before = reinterpret_cast<LRESULT>(std::exchange(s->images, reinterpret_cast<HIMAGELIST>(lParam)));
      InvalidateRect(hwnd, nullptr, kTrue);
      return before;
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case TCM_SETITEMSIZE: {
      // The old size answers; a height of 0 keeps the row's own height.
      const TabLayout before = Layout(hwnd, s);
      const int oldWidth = before.rects.empty() ? s->fixedWidth : before.rects[0].right - before.rects[0].left;
      s->fixedWidth = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lParam))));
      if (HIWORD(lParam) != 0) s->fixedHeight = static_cast<short>(HIWORD(lParam));
      InvalidateRect(hwnd, nullptr, kTrue);
      return MAKELPARAM(oldWidth, before.rowHeight);
    }
    case TCM_SETPADDING:
      s->padX = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lParam))));
      s->padY = std::max(0, static_cast<int>(static_cast<short>(HIWORD(lParam))));
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case WM_LBUTTONDOWN: return OnLButtonDown(hwnd, s, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: return OnKeyDown(hwnd, s, wParam);
    case WM_SIZE:
      // Rows and stretched widths follow the width.
      if (StyleOf(hwnd) & TCS_MULTILINE) InvalidateRect(hwnd, nullptr, kTrue);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, s, dc, ps.fErase != kFalse);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc, true); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
