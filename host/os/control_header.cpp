// The header control "SysHeader32": a row of column titles with a width
// each, drawn as buttons. A click on a title tells the parent
// (HDN_ITEMCLICKW); dragging the divider at a title's right edge tracks
// the width (HDN_BEGINTRACKW, HDN_ENDTRACKW) and changes it, asking the
// parent first (HDN_ITEMCHANGINGW, TRUE keeps the old width) and telling
// it after (HDN_ITEMCHANGEDW). HDM_LAYOUT answers the header's place at
// the top of a rectangle and takes its height out of it.
#include <algorithm>
#include <string>
#include <vector>

#include "host/os/control_state.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/list_view.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

// Keeps the columns in a vector whose positions are the item indexes; a title's place is worked
// out from the widths before it and stored nowhere. HeaderControlProc fetches the window's
// HeaderState for each message, answers the HDM_ messages from it and invalidates the window when
// items or widths change. Mouse presses go through HitTest. A divider drag lives in the state from
// button down to button up, and then ends in SetWidth, which asks the parent, stores the width and
// reports it.
struct HeaderItem {
  std::u16string text;
  int width = 0, format = HDF_LEFT | HDF_STRING, image = -1, order = 0;
  LPARAM data = 0;
};

struct HeaderState {
  std::vector<HeaderItem> items;
  HIMAGELIST images = nullptr;
  int tracking = -1;  // the item whose divider is dragged
  int trackFrom = 0;  // the pointer's x where the drag began
};

// Pixels on either side of a divider that still count as being on it: with the divider at x = 100,
// presses from 97 to 103 take hold of it.
constexpr int kDividerSlack = 3;

int HeaderHeight(HWND hwnd) { return ControlFontHeight(hwnd) + 6; }

// Adds up the widths of the items before `index`: widths of 100, 80 and 60 put item 2 at 180 to
// 240. The index must be that of an existing item; the callers check it or loop below the size.
RECT ItemRect(HWND hwnd, const HeaderState* s, int index) {
  int x = 0;
  for (int k = 0; k < index; ++k) x += s->items[static_cast<size_t>(k)].width;
  return RECT{x, 0, x + s->items[static_cast<size_t>(index)].width, HeaderHeight(hwnd)};
}

void HitTest(HWND hwnd, const HeaderState* s, HDHITTESTINFO* info) {
  info->flags = HHT_NOWHERE;
  info->iItem = -1;
  for (int k = 0; k < static_cast<int>(s->items.size()); ++k) {
    const RECT r = ItemRect(hwnd, s, k);
    if (info->pt.y < r.top || info->pt.y >= r.bottom) continue;
    // The divider is tested before the title, and lower indexes first. With widths 100 and 80, a
    // press at x = 102 therefore means item 0's divider although it lies inside item 1; from 104
    // on it is item 1's title.
    if (std::abs(info->pt.x - r.right) <= kDividerSlack) {
      info->flags = HHT_ONDIVIDER;
      info->iItem = k;
      return;
    }
    if (info->pt.x >= r.left && info->pt.x < r.right) {
      info->flags = HHT_ONHEADER;
      info->iItem = k;
    }
  }
}

// Returns the parent's answer. `item` travels as a pointer, so the caller sees what the parent
// writes to it; clicks and double clicks pass null.
LRESULT NotifyItem(HWND hwnd, UINT code, int index, int button, HDITEMW* item) {
  NMHEADERW n{};
  n.iItem = index;
  n.iButton = button;
  n.pitem = item;
  return SendNotify(hwnd, &n.hdr, code);
}

// A new width for `index`, asked of the parent and told to it; false when refused.
bool SetWidth(HWND hwnd, HeaderState* s, int index, int width) {
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = std::max(0, width);
  if (NotifyItem(hwnd, HDN_ITEMCHANGINGW, index, 0, &item)) return false;
  // Taken from `item` and not from `width`, because the parent may have changed cxy while it was
  // being asked.
  s->items[static_cast<size_t>(index)].width = item.cxy;
  InvalidateRect(hwnd, nullptr, kTrue);
  NotifyItem(hwnd, HDN_ITEMCHANGEDW, index, 0, &item);
  return true;
}

// Copies the fields named in the mask and leaves the others as they are. HDM_INSERTITEMW can thus
// start from the defaults, and HDM_SETITEMW can change one field of an existing item.
void FromItem(HeaderItem* to, const HDITEMW& in) {
  if (in.mask & HDI_WIDTH) to->width = in.cxy;
  // LPSTR_TEXTCALLBACKW is a marker and not a readable string, so it leaves the old text in place,
  // as a null pointer does.
  if ((in.mask & HDI_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACKW) to->text = in.pszText;
  if (in.mask & HDI_FORMAT) to->format = in.fmt;
  if (in.mask & HDI_LPARAM) to->data = in.lParam;
  if (in.mask & HDI_IMAGE) to->image = in.iImage;
  if (in.mask & HDI_ORDER) to->order = in.iOrder;
}

void ToItem(const HeaderItem& from, HDITEMW* out) {
  if (out->mask & HDI_WIDTH) out->cxy = from.width;
  if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
    // cchTextMax counts the terminator: a buffer of 4 receives "Nam" of "Name" and a zero.
    const size_t n = std::min(from.text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::copy_n(from.text.begin(), n, out->pszText);
    out->pszText[n] = 0;
  }
  if (out->mask & HDI_FORMAT) out->fmt = from.format;
  if (out->mask & HDI_LPARAM) out->lParam = from.data;
  if (out->mask & HDI_IMAGE) out->iImage = from.image;
  if (out->mask & HDI_ORDER) out->iOrder = from.order;
}

void Paint(HWND hwnd, const HeaderState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int k = 0; k < static_cast<int>(s->items.size()); ++k) {
    RECT r = ItemRect(hwnd, s, k);
    if (r.left >= client.right) break;
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    const HeaderItem& item = s->items[static_cast<size_t>(k)];
    // Insets the text by 4 pixels at each side. The edge was drawn from a copy, at the full width.
    InflateRect(&r, -4, 0);
    const UINT align = (item.format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                       : (item.format & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                       : DT_LEFT;
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, old);
}

}  // namespace

LRESULT HeaderControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HeaderState* s = TrackState<HeaderState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Read before the message changes anything; the clamp and the index checks below rely on it.
  const int count = static_cast<int>(s->items.size());
  switch (message) {
    case HDM_GETITEMCOUNT: return count;
    case HDM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const HDITEMW*>(lParam);
      if (!in) return -1;
      // Positions out of range are clamped and not refused: with three items, 10 appends at 3 and
      // -1 inserts at 0.
      const int at = std::clamp(static_cast<int>(wParam), 0, count);
      HeaderItem item;
      // Set before FromItem, so that an HDI_ORDER in the caller's mask overrides it.
      item.order = at;
      FromItem(&item, *in);
      s->items.insert(s->items.begin() + at, std::move(item));
      InvalidateRect(hwnd, nullptr, kTrue);
      return at;
    }
    case HDM_DELETEITEM:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count) return 0;
      s->items.erase(s->items.begin() + static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, kTrue);
      return 1;
    case HDM_GETITEMW:
    case HDM_SETITEMW: {
      auto* item = reinterpret_cast<HDITEMW*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!item || index < 0 || index >= count) return 0;
      if (message == HDM_GETITEMW) {
        ToItem(s->items[static_cast<size_t>(index)], item);
        return 1;
      }
      // The parent is shown a copy, while the caller's own item is what gets stored. What the
      // parent writes to the copy shows up in the second notification and not in the control.
      HDITEMW changed = *item;
      if (NotifyItem(hwnd, HDN_ITEMCHANGINGW, index, 0, &changed)) return 0;
      FromItem(&s->items[static_cast<size_t>(index)], *item);
      InvalidateRect(hwnd, nullptr, kTrue);
      NotifyItem(hwnd, HDN_ITEMCHANGEDW, index, 0, &changed);
      return 1;
    }
    case HDM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count) return 0;
      *r = ItemRect(hwnd, s, static_cast<int>(wParam));
      return 1;
    }
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc || !layout->pwpos) return 0;
      // A hidden header takes no height, so the rectangle comes back as it was. Otherwise, with a
      // height of 20, a rectangle 200 by 100 at the origin yields a position 200 wide and 20 high,
      // and its top moves to 20.
      const int h = (StyleOf(hwnd) & HDS_HIDDEN) ? 0 : HeaderHeight(hwnd);
      *layout->pwpos = WINDOWPOS{hwnd, nullptr, layout->prc->left, layout->prc->top,
                                 layout->prc->right - layout->prc->left, h, 0};
      layout->prc->top += h;
      return 1;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      HitTest(hwnd, s, info);
      return info->iItem;
    }
    case HDM_SETIMAGELIST: {
      // The previous list goes back to the caller; nothing here destroys it.
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case HDM_ORDERTOINDEX: {
      for (int k = 0; k < count; ++k)
        if (s->items[static_cast<size_t>(k)].order == static_cast<int>(wParam)) return k;
      // When no item has that order, the number asked for is returned as it came.
      return static_cast<LRESULT>(wParam);
    }
    case HDM_GETORDERARRAY:
    case HDM_SETORDERARRAY: {
      auto* orders = reinterpret_cast<int*>(lParam);
      // The loop below reads or writes `count` entries, so an array announced with another length
      // is refused.
      if (!orders || static_cast<int>(wParam) != count) return 0;
      for (int k = 0; k < count; ++k) {
        int& order = s->items[static_cast<size_t>(k)].order;
        if (message == HDM_GETORDERARRAY)
          orders[k] = order;
        else
          order = orders[k];
      }
      return 1;
    }
    case WM_LBUTTONDOWN: {
      HDHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, -1};
      HitTest(hwnd, s, &hit);
      if (hit.flags == HHT_ONDIVIDER) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = s->items[static_cast<size_t>(hit.iItem)].width;
        // A nonzero answer refuses the drag before any state is set, so the button's release then
        // changes nothing.
        if (NotifyItem(hwnd, HDN_BEGINTRACKW, hit.iItem, 0, &item)) return 0;
        s->tracking = hit.iItem;
        s->trackFrom = hit.pt.x;
        // Without the capture, a release outside the header would go to another window and the
        // drag would not end.
        SetCapture(hwnd);
      } else if (hit.flags == HHT_ONHEADER && (StyleOf(hwnd) & HDS_BUTTONS)) {
        NotifyItem(hwnd, HDN_ITEMCLICKW, hit.iItem, 0, nullptr);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (s->tracking >= 0) {
        const int index = s->tracking, x = GET_X_LPARAM(lParam);
        // Cleared before the capture is released and the parent is told, so that a message
        // arriving in between finds no drag under way.
        s->tracking = -1;
        ReleaseCapture();
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        // Measured from where the drag began and not from the divider: width 100, pressed at 99
        // and let go at 140, gives 100 + 140 - 99 = 141. A result below zero becomes 0.
        item.cxy = std::max(0, s->items[static_cast<size_t>(index)].width + x - s->trackFrom);
        // The answer is ignored; the parent's chance to refuse the width comes in SetWidth.
        NotifyItem(hwnd, HDN_ENDTRACKW, index, 0, &item);
        SetWidth(hwnd, s, index, item.cxy);
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      HDHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, -1};
      HitTest(hwnd, s, &hit);
      if (hit.iItem >= 0)
        NotifyItem(hwnd, hit.flags == HHT_ONDIVIDER ? HDN_DIVIDERDBLCLICKW : HDN_ITEMDBLCLICKW, hit.iItem, 0, nullptr);
      return 0;
    }
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
