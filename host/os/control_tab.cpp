// The tab control "SysTabControl32": items with a text, an image and item
// data in one row of tabs along the top, one of them selected, and the
// display area below them (TCM_ADJUSTRECT converts between the window's
// rectangle and that area). Choosing another tab with the mouse or the
// arrow keys asks the parent first (TCN_SELCHANGING as WM_NOTIFY; TRUE
// keeps the selection), then tells it (TCN_SELCHANGE); TCM_SETCURSEL
// selects without asking and answers -1 for an item that is not there.
#include <algorithm>
#include <string>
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
};

constexpr int kMargin = 4, kPad = 6, kLift = 2;

int RowHeight(HWND hwnd) { return ControlFontHeight(hwnd) + 2 * kPad - 2; }

RECT ItemRect(HWND hwnd, const TabState* s, int index) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  int x = kLift;
  RECT out{};
  for (int k = 0; k <= index && k < static_cast<int>(s->items.size()); ++k) {
    SIZE size{};
    const std::u16string& t = s->items[static_cast<size_t>(k)].text;
    GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &size);
    const int w = std::max<int>(size.cx + 2 * kPad, 2 * kPad);
    if (k == index) out = RECT{x, kLift, x + w, kLift + RowHeight(hwnd)};
    x += w;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return out;
}

int ItemAt(HWND hwnd, const TabState* s, POINT p) {
  for (int k = 0; k < static_cast<int>(s->items.size()); ++k) {
    const RECT r = ItemRect(hwnd, s, k);
    if (PtInRect(&r, p)) return k;
  }
  return -1;
}

// The display area of a window rectangle, or (larger) the reverse.
void Adjust(HWND hwnd, bool larger, RECT* r) {
  const int top = kLift + RowHeight(hwnd);
  if (larger) {
    r->left -= kMargin;
    r->right += kMargin;
    r->bottom += kMargin;
    r->top -= top + kMargin;
  } else {
    r->left += kMargin;
    r->right -= kMargin;
    r->bottom -= kMargin;
    r->top += top + kMargin;
  }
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

void Paint(HWND hwnd, const TabState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT area = client;
  area.top += kLift + RowHeight(hwnd);
  DrawEdge(dc, &area, EDGE_RAISED, BF_RECT);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  for (int k = 0; k < static_cast<int>(s->items.size()); ++k) {
    RECT r = ItemRect(hwnd, s, k);
    if (k == s->current) {
      InflateRect(&r, kLift, 0);
      r.top -= kLift;
      r.bottom += 1;  // the selected tab joins the area below
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT e = r;
    DrawEdge(dc, &e, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    const std::u16string& t = s->items[static_cast<size_t>(k)].text;
    DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, old);
}

void FromItem(TabItem* item, const TCITEMW& in) {
  if ((in.mask & TCIF_TEXT) && in.pszText && !IS_INTRESOURCE(in.pszText)) item->text = in.pszText;
  if (in.mask & TCIF_IMAGE) item->image = in.iImage;
  if (in.mask & TCIF_PARAM) item->data = in.lParam;
  if (in.mask & TCIF_STATE) item->state = (item->state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

}  // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TabState* s = TrackState<TabState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case TCM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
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
    case TCM_SETITEMW:
    case TCM_GETITEMW: {
      auto* in = reinterpret_cast<TCITEMW*>(lParam);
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
      *out = ItemRect(hwnd, s, static_cast<int>(wParam));
      return 1;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int k = ItemAt(hwnd, s, info->pt);
      info->flags = k < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return k;
    }
    case TCM_ADJUSTRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) Adjust(hwnd, wParam != 0, r);
      return 0;
    case TCM_GETROWCOUNT: return 1;
    case TCM_SETIMAGELIST:
      return reinterpret_cast<LRESULT>(std::exchange(s->images, reinterpret_cast<HIMAGELIST>(lParam)));
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case WM_LBUTTONDOWN: {
      const int k = ItemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (k >= 0) {
        if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
        Choose(hwnd, s, k);
      }
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (wParam == VK_LEFT) Choose(hwnd, s, s->current - 1);
      if (wParam == VK_RIGHT) Choose(hwnd, s, s->current + 1);
      return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
