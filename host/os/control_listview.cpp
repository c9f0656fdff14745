// The list view "SysListView32" (list_view.h): items in one array with
// their texts, laid out by the mode of the window's style; painting draws
// only the rows that show, so a list of many thousand items paints as fast
// as a short one. Inserting with redraw off (WM_SETREDRAW FALSE) only
// appends; the scroll bars and widths are worked out when the list is shown
// again. Every change of an item's state asks the parent first
// (LVN_ITEMCHANGING, TRUE refuses) and tells it after (LVN_ITEMCHANGED).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

// Runs a list view window: ListViewProc fetches the window's ListState and turns each message into
// a call of one of the helpers. ItemBounds, ItemAt, VisibleRange, MaxTop and EnsureVisible share
// one geometry, whose unit for ListState::top depends on the mode, so a change to one must be
// matched in the others. Changes to items, columns or looks end in Changed, which fits the header
// and scroll bars and then invalidates the window; a change to one item ends in Repaint. State
// bits go through SetState, which keeps the focus index, the selection mark and the parent's
// notifications in step.
constexpr UINT kStyleChanged = 0x007D;  // WM_STYLECHANGED
// The two ids tell the child windows apart; WM_COMMAND looks for kEditId. kMargin is the gap in
// pixels that DrawText leaves on each side of a text, so measured widths must add room for it.
constexpr int kHeaderId = 0, kEditId = 1, kIconCell = 76, kMargin = 2;

// An item holds no index of its own. Its place in ListState::items is the index, so inserting or
// deleting shifts the number of each item behind it.
struct ListItem {
  std::u16string label;
  std::vector<std::u16string> subItems;  // sub-item k at k - 1
  // Set when the text given was LPSTR_TEXTCALLBACKW; label is then empty and ItemText asks the
  // parent each time.
  bool labelCallback = false;
  // An image of -1 draws no picture. The indent counts in widths of a small image, not in pixels.
  int image = -1, indent = 0;
  LPARAM data = 0;
  // LVIS_ bits. Write them through SetState, or ListState::focus and the parent fall out of step
  // with them.
  UINT state = 0;
};

// One report column. subItem names the text shown and is separate from the column's place in the
// array, though InsertColumn makes them equal by default.
struct ListColumn {
  int format = LVCFMT_LEFT, width = 60, subItem = 0, image = -1, order = 0;
  std::u16string text;
};

// All that one list view window remembers between messages. Positions such as focus, mark and
// editing are indexes into items, with -1 for none.
struct ListState {
  std::vector<ListItem> items;
  std::vector<ListColumn> columns;
  HWND header = nullptr, edit = nullptr;
  // The item whose label the edit control holds. It is set and cleared together with edit.
  int editing = -1;
  // Indexed by LVSIL_NORMAL, LVSIL_SMALL and LVSIL_STATE, which is why the image list messages
  // refuse a larger wParam.
  HIMAGELIST images[3] = {};
  DWORD exStyle = 0;
  COLORREF background = 0xFFFFFFFF, text = 0xFFFFFFFF, textBackground = 0xFFFFFFFF;  // CLR_NONE: system colours
  int top = 0;           // report: first row shown; list: first column shown; icons: first cell row
  int scrollX = 0;       // report: pixels scrolled to the left
  // focus is the item that carries LVIS_FOCUSED; mark is the fixed end of a range chosen with
  // Shift.
  int focus = -1, mark = -1;
  int listWidth = 0;     // the list mode's column width, 0 until worked out
  // layoutStale records that Relayout was asked for while redraw was off, so the work is still to
  // be done.
  bool redraw = true, layoutStale = true;
};

ListState* StateFor(HWND hwnd) { return StateOf<ListState>(hwnd); }
DWORD Mode(HWND hwnd) { return StyleOf(hwnd) & LVS_TYPEMASK; }
int Count(const ListState* s) { return static_cast<int>(s->items.size()); }
bool Valid(const ListState* s, int index) { return index >= 0 && index < Count(s); }

// Gives 0 without a small image list, so callers can add the size to a width or height without a
// test of their own.
int SmallImageSize(const ListState* s, bool height) {
  int w = 0, h = 0;
  if (s->images[LVSIL_SMALL]) ImageList_GetIconSize(s->images[LVSIL_SMALL], &w, &h);
  return height ? h : w;
}
// The taller of text and picture decides. A 13 pixel font with 16 pixel images gives max(15, 17) =
// 17; without images it gives 15. Many callers divide by this height.
int RowHeight(HWND hwnd, const ListState* s) { return std::max(ControlFontHeight(hwnd) + 2, SmallImageSize(s, true) + 1); }
// A hidden or absent header takes no room, so the modes without one can subtract this height as
// well.
int HeaderHeight(const ListState* s) {
  if (!s->header || !IsWindowVisible(s->header)) return 0;
  RECT r;
  GetWindowRect(s->header, &r);
  return r.bottom - r.top;
}
RECT Client(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}
int TextWidth(HWND hwnd, const std::u16string& text) {
  HDC dc = GetDC(hwnd);
  // The DC borrows the control's font only for the measuring; its former object goes back before
  // the DC is released.
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

// The text of an item's sub-item (0: the label), asking the parent for a
// text it keeps itself.
std::u16string ItemText(HWND hwnd, const ListState* s, int index, int subItem) {
  const ListItem& item = s->items[static_cast<size_t>(index)];
  if (subItem == 0 && item.labelCallback) {
    // The parent may fill this buffer or point pszText at a string of its own, so the answer is
    // read through pszText. The buffer starts zeroed, so a parent that does nothing yields an
    // empty text.
    char16_t buffer[260] = {};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.pszText = buffer;
    info.item.cchTextMax = 260;
    info.item.lParam = item.data;
    SendNotify(hwnd, &info.hdr, LVN_GETDISPINFOW);
    return info.item.pszText ? std::u16string(info.item.pszText) : std::u16string();
  }
  if (subItem == 0) return item.label;
  // A sub-item never set reads as empty. The cast turns a negative subItem into a huge k, which
  // fails the bounds test and reads as empty too.
  const size_t k = static_cast<size_t>(subItem - 1);
  return k < item.subItems.size() ? item.subItems[k] : std::u16string();
}

// Measures every label once and keeps the answer in listWidth; whoever changes a label, the items
// or the image lists sets that to 0 to have it measured again. A widest label of 90 pixels with 16
// pixel images gives 90 + 16 + 8 = 114.
int ListColumnWidth(HWND hwnd, ListState* s) {
  if (s->listWidth > 0) return s->listWidth;
  int widest = 40;
  // One DC serves the whole loop, where TextWidth would fetch and release one for each label.
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  for (const ListItem& item : s->items) {
    SIZE size{};
    GetTextExtentPoint32W(dc, item.label.c_str(), static_cast<int>(item.label.size()), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  s->listWidth = widest + SmallImageSize(s, false) + 4 * kMargin;
  return s->listWidth;
}

// Counts whole rows only: a client height of 100 with rows of 17 gives 5. The floor of 1 matters
// because callers divide by the result, even when the window has no height.
int RowsPerColumn(HWND hwnd, const ListState* s) {
  const RECT c = Client(hwnd);
  return std::max(1, static_cast<int>(c.bottom - c.top) / RowHeight(hwnd, s));
}
// 32 pixels for the picture, two lines of text and 6 pixels of space: with a 13 pixel font 32 + 26
// + 6 = 64. PaintItem relies on the same 32 when it places the label.
int IconCellHeight(HWND hwnd) { return 32 + 2 * ControlFontHeight(hwnd) + 6; }
// The small icon mode has no fixed cell; it takes the measured width and the row height of the
// list mode.
int CellWidth(HWND hwnd, ListState* s) { return Mode(hwnd) == LVS_ICON ? kIconCell : ListColumnWidth(hwnd, s); }
int CellHeight(HWND hwnd, const ListState* s) { return Mode(hwnd) == LVS_ICON ? IconCellHeight(hwnd) : RowHeight(hwnd, s); }
// Never below 1, since the result is used as a divisor. A client width of 300 with cells of 76
// gives 3.
int CellsPerRow(HWND hwnd, ListState* s) {
  const RECT c = Client(hwnd);
  return std::max(1, static_cast<int>(c.right) / CellWidth(hwnd, s));
}
int ReportWidth(const ListState* s) {
  int w = 0;
  for (const ListColumn& c : s->columns) w += c.width;
  return w;
}

// The whole rectangle of item `index` in client coordinates.
RECT ItemBounds(HWND hwnd, ListState* s, int index) {
  const int h = RowHeight(hwnd, s);
  switch (Mode(hwnd)) {
    case LVS_REPORT: {
      // With a header of 20, rows of 17 and top at 3, item 5 starts at 20 + 2 * 17 = 54. Items
      // above the first row shown get a y above the header's lower edge.
      const int y = HeaderHeight(s) + (index - s->top) * h;
      return RECT{-s->scrollX, y, ReportWidth(s) - s->scrollX, y + h};
    }
    case LVS_LIST: {
      // Items run down a column before the next one starts. With 5 rows, a width of 114, rows of
      // 17 and top at 1, item 12 lies in column 2, row 2, so x = 114 and y = 34.
      const int rows = RowsPerColumn(hwnd, s), w = ListColumnWidth(hwnd, s);
      const int x = (index / rows - s->top) * w, y = (index % rows) * h;
      return RECT{x, y, x + w, y + h};
    }
    default: {
      // Items run across before they go down. With 3 cells of 76 by 64 to a row and top at 1, item
      // 7 lies in row 2, cell 1, so x = 76 and y = 64.
      const int per = CellsPerRow(hwnd, s), w = CellWidth(hwnd, s), ch = CellHeight(hwnd, s);
      const int x = (index % per) * w, y = (index / per - s->top) * ch;
      return RECT{x, y, x + w, y + ch};
    }
  }
}

// The inverse of ItemBounds: gives the item under a client point or -1. The optional subItem is
// cleared first, so it holds 0 on the early returns.
int ItemAt(HWND hwnd, ListState* s, POINT p, int* subItem = nullptr) {
  if (subItem) *subItem = 0;
  const int h = RowHeight(hwnd, s);
  int index = -1;
  switch (Mode(hwnd)) {
    case LVS_REPORT: {
      // The header's strip and the space to the right of the last column belong to no item.
      if (p.y < HeaderHeight(s) || p.x + s->scrollX >= ReportWidth(s)) return -1;
      index = s->top + (p.y - HeaderHeight(s)) / h;
      if (subItem) {
        // Walks the column edges from the scrolled left side. What comes back is the column's
        // place in the array, not its subItem field.
        int x = -s->scrollX;
        for (size_t k = 0; k < s->columns.size(); ++k) {
          if (p.x >= x && p.x < x + s->columns[k].width) *subItem = static_cast<int>(k);
          x += s->columns[k].width;
        }
      }
      break;
    }
    case LVS_LIST: {
      const int rows = RowsPerColumn(hwnd, s), w = ListColumnWidth(hwnd, s);
      // The strip below the last whole row must be refused: with 5 rows, a point in a sixth would
      // compute as index 5, the top item of the next column. A small negative x would be cut to
      // column 0 by the division.
      if (p.y / h >= rows || p.x < 0) return -1;
      index = (p.x / w + s->top) * rows + p.y / h;
      break;
    }
    default: {
      const int per = CellsPerRow(hwnd, s), w = CellWidth(hwnd, s);
      // The space to the right of the last whole cell would otherwise count as the first cell of
      // the next row.
      if (p.x < 0 || p.x / w >= per) return -1;
      index = (p.y / CellHeight(hwnd, s) + s->top) * per + p.x / w;
    }
  }
  // Catches the empty places after the last item, and an empty list.
  return Valid(s, index) ? index : -1;
}

// The range of items that can show, [first, last).
void VisibleRange(HWND hwnd, ListState* s, int* first, int* last) {
  const RECT c = Client(hwnd);
  const int h = RowHeight(hwnd, s);
  // Both ends are clamped to the item count at the end, so an empty list gives the empty range 0,
  // 0.
  int from = 0, to = 0;
  switch (Mode(hwnd)) {
    case LVS_REPORT:
      from = s->top;
      // The extra row is the one cut off at the bottom: 80 pixels with rows of 17 hold 4 whole
      // rows, and the fifth shows in part.
      to = s->top + (c.bottom - HeaderHeight(s)) / h + 1;
      break;
    case LVS_LIST: {
      const int rows = RowsPerColumn(hwnd, s);
      from = s->top * rows;
      // One more column than fits whole, for the one cut off at the right edge.
      to = from + (c.right / ListColumnWidth(hwnd, s) + 1) * rows;
      break;
    }
    default: {
      const int per = CellsPerRow(hwnd, s);
      from = s->top * per;
      to = from + (c.bottom / CellHeight(hwnd, s) + 1) * per;
    }
  }
  *first = std::clamp(from, 0, Count(s));
  *last = std::clamp(to, 0, Count(s));
}

// Fits the header and both scroll bars to the items, columns and client size. With redraw off it
// only notes that the layout is stale, which keeps a long run of inserts cheap. It does not
// invalidate the list's own rows; Changed does that.
void Relayout(HWND hwnd, ListState* s) {
  if (!s->redraw) {
    s->layoutStale = true;
    return;
  }
  s->layoutStale = false;
  const RECT c = Client(hwnd);
  const DWORD mode = Mode(hwnd);
  if (s->header) {
    const bool show = mode == LVS_REPORT && !(StyleOf(hwnd) & LVS_NOCOLUMNHEADER);
    if (show) {
      // The header answers HDM_LAYOUT by writing into the rectangle and the WINDOWPOS, so it gets
      // a copy and c stays whole for the sums below.
      RECT r = c;
      WINDOWPOS pos{};
      HDLAYOUT layout{&r, &pos};
      SendMessageW(s->header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
      // The header is moved left by the scrolled pixels and widened by as many, so it still
      // reaches the right edge. With scrollX 50, a cx of 300 and columns of 320 it stands at -50
      // and is max(350, 320) = 350 wide.
      MoveWindow(s->header, pos.x - s->scrollX, pos.y, std::max(pos.cx + s->scrollX, ReportWidth(s)), pos.cy, kTrue);
    }
    // SW_SHOWNA shows the header without activating it.
    ShowWindow(s->header, show ? SW_SHOWNA : SW_HIDE);
  }
  if (StyleOf(hwnd) & LVS_NOSCROLL) return;
  // The direction a mode does not use keeps its zeros, a range with nothing to scroll.
  SCROLLINFO v{}, horizontal{};
  v.cbSize = horizontal.cbSize = sizeof v;
  v.fMask = horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  const int h = RowHeight(hwnd, s);
  if (mode == LVS_REPORT) {
    // nMax is the last row, not the count. With 100 items and a page of 4 the farthest position is
    // 99 - 4 + 1 = 96, the same as MaxTop gives; the two must agree.
    v.nMax = Count(s) - 1;
    v.nPage = static_cast<UINT>(std::max(1, static_cast<int>(c.bottom - HeaderHeight(s)) / h));
    v.nPos = s->top;
    horizontal.nMax = ReportWidth(s) - 1;
    horizontal.nPage = static_cast<UINT>(c.right);
    horizontal.nPos = s->scrollX;
  } else if (mode == LVS_LIST) {
    const int rows = RowsPerColumn(hwnd, s);
    // Rounds up, so a part-filled column counts: 12 items in 5 rows make 3 columns, and nMax is 2.
    horizontal.nMax = (Count(s) + rows - 1) / rows - 1;
    horizontal.nPage = static_cast<UINT>(std::max(1, static_cast<int>(c.right) / ListColumnWidth(hwnd, s)));
    horizontal.nPos = s->top;
  } else {
    const int per = CellsPerRow(hwnd, s);
    // The same rounding for rows of cells, where the last row may be part filled.
    v.nMax = (Count(s) + per - 1) / per - 1;
    v.nPage = static_cast<UINT>(std::max(1, static_cast<int>(c.bottom) / CellHeight(hwnd, s)));
    v.nPos = s->top;
  }
  SetScrollInfo(hwnd, SB_VERT, &v, kTrue);
  SetScrollInfo(hwnd, SB_HORZ, &horizontal, kTrue);
}

// To be called after a change that can move items or alter the scroll range. With redraw off
// nothing is invalidated; WM_SETREDRAW calls this again when redraw comes back.
void Changed(HWND hwnd, ListState* s) {
  Relayout(hwnd, s);
  if (s->redraw) InvalidateRect(hwnd, nullptr, kTrue);
}

// Redraws one item in place and leaves the layout alone, so it fits only changes that move
// nothing. An index out of range is ignored, which lets callers pass one unchecked.
void Repaint(HWND hwnd, ListState* s, int index) {
  if (!s->redraw || !Valid(s, index)) return;
  RECT r = ItemBounds(hwnd, s, index);
  // The item's own rectangle ends with the last column; the row is invalidated at least to the
  // window's edge.
  if (Mode(hwnd) == LVS_REPORT) r.right = std::max<LONG>(r.right, Client(hwnd).right);
  InvalidateRect(hwnd, &r, kTrue);
}

// The largest first row or column that still fills the window.
int MaxTop(HWND hwnd, ListState* s) {
  const RECT c = Client(hwnd);
  switch (Mode(hwnd)) {
    case LVS_REPORT: return std::max(0, Count(s) - std::max(1, static_cast<int>(c.bottom - HeaderHeight(s)) / RowHeight(hwnd, s)));
    case LVS_LIST: {
      // Rounds up as Relayout does. With fewer columns than fit, the difference goes negative and
      // the max brings it to 0.
      const int rows = RowsPerColumn(hwnd, s), columns = (Count(s) + rows - 1) / rows;
      return std::max(0, columns - std::max(1, static_cast<int>(c.right) / ListColumnWidth(hwnd, s)));
    }
    default: {
      const int per = CellsPerRow(hwnd, s), lines = (Count(s) + per - 1) / per;
      return std::max(0, lines - std::max(1, static_cast<int>(c.bottom) / CellHeight(hwnd, s)));
    }
  }
}

// Takes any position and clamps it, so callers may step past either end. The unit is that of top:
// a row, a column or a row of cells. An unchanged position causes no repaint.
void ScrollTo(HWND hwnd, ListState* s, int top) {
  top = std::clamp(top, 0, MaxTop(hwnd, s));
  if (top == s->top) return;
  s->top = top;
  Changed(hwnd, s);
}

// Scrolls by the least that brings the item fully into view. With 4 rows shown from 0, item 6
// moves top to 6 - 4 + 1 = 3, so rows 3 to 6 show; an item above the view becomes the first row.
void EnsureVisible(HWND hwnd, ListState* s, int index) {
  if (!Valid(s, index)) return;
  // line is the item's place in the unit of top, and shown is how many such lines fit whole.
  int line = index, shown = 1;
  const RECT c = Client(hwnd);
  switch (Mode(hwnd)) {
    case LVS_REPORT: shown = std::max(1, static_cast<int>(c.bottom - HeaderHeight(s)) / RowHeight(hwnd, s)); break;
    case LVS_LIST:
      line = index / RowsPerColumn(hwnd, s);
      shown = std::max(1, static_cast<int>(c.right) / ListColumnWidth(hwnd, s));
      break;
    default:
      line = index / CellsPerRow(hwnd, s);
      shown = std::max(1, static_cast<int>(c.bottom) / CellHeight(hwnd, s));
  }
  if (line < s->top)
    ScrollTo(hwnd, s, line);
  else if (line >= s->top + shown)
    ScrollTo(hwnd, s, line - shown + 1);
}

// Fills an NMLISTVIEW and gives back the parent's answer. The answer counts for LVN_ITEMCHANGING
// and LVN_DELETEALLITEMS; the other callers drop it. An index of -1 means that no single item is
// meant.
LRESULT NotifyItem(HWND hwnd, UINT code, int index, int subItem, UINT newState, UINT oldState, UINT changed,
                   LPARAM data, POINT at = {}) {
  NMLISTVIEW n{};
  n.iItem = index;
  n.iSubItem = subItem;
  n.uNewState = newState;
  n.uOldState = oldState;
  n.uChanged = changed;
  n.ptAction = at;
  n.lParam = data;
  return SendNotify(hwnd, &n.hdr, code);
}

// Sets the state bits of `mask` of one item; false when the parent refused.
bool SetState(HWND hwnd, ListState* s, int index, UINT state, UINT mask) {
  ListItem& item = s->items[static_cast<size_t>(index)];
  // Bits outside the mask keep their value. An item with focus and selection (3), called with
  // state 0 and mask LVIS_SELECTED (2), gets (3 & ~2) | 0 = 1 and keeps the focus.
  const UINT old = item.state, wanted = (old & ~mask) | (state & mask);
  // Setting what is already set counts as success and sends the parent nothing.
  if (wanted == old) return true;
  if (NotifyItem(hwnd, LVN_ITEMCHANGING, index, 0, wanted, old, LVIF_STATE, item.data)) return false;
  // With LVS_SINGLESEL the other selected items are cleared first. Each goes through SetState
  // itself, so the parent is asked about it too; as that call only clears the bit, it does not
  // come back into this branch.
  if ((wanted & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (StyleOf(hwnd) & LVS_SINGLESEL))
    for (int k = 0; k < Count(s); ++k)
      if (k != index && (s->items[static_cast<size_t>(k)].state & LVIS_SELECTED)) SetState(hwnd, s, k, 0, LVIS_SELECTED);
  // The former holder gives up the bit by its own SetState, which puts s->focus to -1, before the
  // new index is stored.
  if ((wanted & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
    if (Valid(s, s->focus) && s->focus != index) SetState(hwnd, s, s->focus, 0, LVIS_FOCUSED);
    s->focus = index;
  } else if (!(wanted & LVIS_FOCUSED) && s->focus == index) {
    s->focus = -1;
  }
  ListItem& same = s->items[static_cast<size_t>(index)];  // the array is unchanged, but read it again
  same.state = wanted;
  // The mark follows every newly selected item. Click has to put it back after selecting a range.
  if ((wanted & LVIS_SELECTED) && !(old & LVIS_SELECTED)) s->mark = index;
  Repaint(hwnd, s, index);
  // Sent after the bits are stored, so a parent that reads the state from its handler sees the new
  // one.
  NotifyItem(hwnd, LVN_ITEMCHANGED, index, 0, wanted, old, LVIF_STATE, same.data);
  return true;
}

// An index of -1 clears the selection and leaves the focus where it is. An item already selected
// is not cleared and set again, so the parent gets no needless pair of notifications for it.
void SelectOnly(HWND hwnd, ListState* s, int index) {
  for (int k = 0; k < Count(s); ++k)
    if (k != index && (s->items[static_cast<size_t>(k)].state & LVIS_SELECTED)) SetState(hwnd, s, k, 0, LVIS_SELECTED);
  if (Valid(s, index)) SetState(hwnd, s, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// size counts the terminating zero: with 5, "report" becomes "repo" and a zero. A null buffer or a
// size of 0 or less writes nothing.
void CopyOut(const std::u16string& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.begin(), n, buffer);
  buffer[n] = 0;
}

// A binary search, so it needs the items to be in the order of the style already. Equal labels
// count as before the new one: "b" put into a, b, b, c gets index 3, behind its equals, in either
// direction.
int SortedPlace(const ListState* s, DWORD style, const std::u16string& label) {
  const bool up = style & LVS_SORTASCENDING;
  auto before = [&](const ListItem& item) {
    const int c = CompareNoCase(item.label, label);
    return up ? c <= 0 : c >= 0;
  };
  return static_cast<int>(std::partition_point(s->items.begin(), s->items.end(), before) - s->items.begin());
}

// Gives the index the item really got, which may differ from the one asked for, or -1 for a
// sub-item, as those are set through SetItem.
int InsertItem(HWND hwnd, ListState* s, const LVITEMW& in) {
  if (in.iSubItem != 0) return -1;
  ListItem item;
  if (in.mask & LVIF_TEXT) {
    // LPSTR_TEXTCALLBACKW is a marker and not the address of a string, so it must be tested before
    // the pointer is read.
    if (in.pszText == LPSTR_TEXTCALLBACKW)
      item.labelCallback = true;
    else if (in.pszText)
      item.label = in.pszText;
  }
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.data = in.lParam;
  if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
  // Held back until the item is in the array, because SetState works on an index and must apply
  // the rules for focus and single selection.
  const UINT state = (in.mask & LVIF_STATE) ? (in.state & in.stateMask) : 0;
  const DWORD style = StyleOf(hwnd);
  // An index past the end appends: 9999 in a list of 3 becomes 3. A sorting style replaces the
  // place asked for.
  int at = std::clamp(in.iItem, 0, Count(s));
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) at = SortedPlace(s, style, item.label);
  s->items.insert(s->items.begin() + at, std::move(item));
  // Both are indexes and must follow their item: with the focus on 4, an insert at 2 moves it to
  // 5. A value of -1 stays, since at is never negative.
  if (s->focus >= at) ++s->focus;
  if (s->mark >= at) ++s->mark;
  s->listWidth = 0;
  // Sent once the item is in place, so the parent can already ask for it by index.
  NotifyItem(hwnd, LVN_INSERTITEM, at, 0, 0, 0, 0, s->items[static_cast<size_t>(at)].data);
  if (state) SetState(hwnd, s, at, state, state);
  Changed(hwnd, s);
  return at;
}

// Removes one item and closes the gap; false for an index out of range.
bool DeleteItem(HWND hwnd, ListState* s, int index) {
  if (!Valid(s, index)) return false;
  // Sent while the item is still there, so the parent can look at it and let go of what its data
  // points to.
  NotifyItem(hwnd, LVN_DELETEITEM, index, 0, 0, 0, 0, s->items[static_cast<size_t>(index)].data);
  s->items.erase(s->items.begin() + index);
  // No other item inherits a lost focus; it becomes -1. Indexes behind the gap move down by one.
  if (s->focus == index) s->focus = -1;
  else if (s->focus > index) --s->focus;
  if (s->mark == index) s->mark = -1;
  else if (s->mark > index) --s->mark;
  // Must come before MaxTop, which in list mode divides by the column width and would otherwise
  // use the one measured with the deleted item.
  s->listWidth = 0;
  s->top = std::min(s->top, MaxTop(hwnd, s));
  Changed(hwnd, s);
  return true;
}

// Changes only the fields named in the mask. False means a bad index, a negative sub-item for a
// text, or a state change the parent refused.
bool SetItem(HWND hwnd, ListState* s, const LVITEMW& in) {
  if (!Valid(s, in.iItem)) return false;
  ListItem& item = s->items[static_cast<size_t>(in.iItem)];
  if (in.mask & LVIF_TEXT) {
    if (in.iSubItem == 0) {
      item.labelCallback = in.pszText == LPSTR_TEXTCALLBACKW;
      item.label = in.pszText && !item.labelCallback ? std::u16string(in.pszText) : std::u16string();
      s->listWidth = 0;
    } else if (in.iSubItem > 0) {
      // The vector grows to reach the sub-item: setting sub-item 3 of an item without any makes
      // three entries, with 1 and 2 empty.
      if (item.subItems.size() < static_cast<size_t>(in.iSubItem)) item.subItems.resize(static_cast<size_t>(in.iSubItem));
      item.subItems[static_cast<size_t>(in.iSubItem - 1)] =
          in.pszText && in.pszText != LPSTR_TEXTCALLBACKW ? std::u16string(in.pszText) : std::u16string();
    } else {
      return false;
    }
  }
  // Image, data, indent and state belong to the whole item, so they are taken only with sub-item
  // 0. The state goes last, so the notifications it sends already carry the new data.
  if (in.iSubItem == 0) {
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
    if (in.mask & LVIF_PARAM) item.data = in.lParam;
    if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
    if ((in.mask & LVIF_STATE) && !SetState(hwnd, s, in.iItem, in.state, in.stateMask)) return false;
  }
  Repaint(hwnd, s, in.iItem);
  return true;
}

// Fills only the fields named in the mask. The text is copied into the caller's buffer and cut to
// cchTextMax.
bool GetItem(HWND hwnd, ListState* s, LVITEMW* out) {
  if (!out || !Valid(s, out->iItem)) return false;
  const ListItem& item = s->items[static_cast<size_t>(out->iItem)];
  if (out->mask & LVIF_TEXT) CopyOut(ItemText(hwnd, s, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  if (out->mask & LVIF_IMAGE) out->iImage = item.image;
  if (out->mask & LVIF_PARAM) out->lParam = item.data;
  if (out->mask & LVIF_INDENT) out->iIndent = item.indent;
  if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
  return true;
}

// Searches from the item after start; -1 begins at the first. Gives -1 when nothing matches.
int FindItem(HWND hwnd, ListState* s, int start, const LVFINDINFOW* find) {
  if (!find) return -1;
  const int n = Count(s);
  const int from = start < 0 ? 0 : start + 1;
  const std::u16string wanted = (find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz ? find->psz : u"";
  // At most n steps, so each item is looked at no more than once. With 5 items, start 3 and
  // LVFI_WRAP the order is 4, 0, 1, 2, 3, so the start item comes last.
  for (int step = 0; step < n; ++step) {
    const int k = from + step;
    if (k >= n && !(find->flags & LVFI_WRAP)) break;
    const int index = k % n;
    const ListItem& item = s->items[static_cast<size_t>(index)];
    // A search by data ignores the texts, even if a text flag is set as well.
    if (find->flags & LVFI_PARAM) {
      if (item.data == find->lParam) return index;
      continue;
    }
    const std::u16string text = ItemText(hwnd, s, index, 0);
    if (find->flags & LVFI_PARTIAL) {
      // The length test comes first, since a text shorter than the one wanted cannot begin with
      // it.
      if (text.size() >= wanted.size() && CompareNoCase(text.substr(0, wanted.size()), wanted) == 0) return index;
    } else if (find->flags & LVFI_STRING) {
      if (CompareNoCase(text, wanted) == 0) return index;
    }
  }
  return -1;
}

// Walks from start, which is itself left out, to the next item with the wanted state, or gives -1
// once the index leaves the array.
int NextItem(HWND hwnd, ListState* s, int start, UINT flags) {
  const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  // Each state asked for must be present; with no state flag given, any item fits.
  auto fits = [&](int k) {
    const UINT st = s->items[static_cast<size_t>(k)].state;
    return ((flags & LVNI_FOCUSED) == 0 || (st & LVIS_FOCUSED)) && ((flags & LVNI_SELECTED) == 0 || (st & LVIS_SELECTED)) &&
           ((flags & LVNI_CUT) == 0 || (st & LVIS_CUT)) && ((flags & LVNI_DROPHILITED) == 0 || (st & LVIS_DROPHILITED));
  };
  // The step turns a direction into an index distance. In list mode left and right jump a whole
  // column, so with 5 rows LVNI_TORIGHT from 2 tries 7, then 12; in the icon modes above and below
  // jump a row of cells.
  int step = 1;
  if (flags & (LVNI_ABOVE | LVNI_TOLEFT)) step = -1;
  if (Mode(hwnd) == LVS_LIST && (flags & (LVNI_TOLEFT | LVNI_TORIGHT))) step *= RowsPerColumn(hwnd, s);
  if (Mode(hwnd) != LVS_REPORT && Mode(hwnd) != LVS_LIST && (flags & (LVNI_ABOVE | LVNI_BELOW)))
    step *= CellsPerRow(hwnd, s);
  (void)wanted;
  // Without a start the walk begins at the first item, or at the last when it goes backwards.
  for (int k = start < 0 ? (step > 0 ? 0 : Count(s) - 1) : start + step; Valid(s, k); k += step)
    if (fits(k)) return k;
  return -1;
}

// ---- label editing

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void EndEdit(HWND hwnd, ListState* s, bool keep) {
  if (!s->edit) return;
  HWND edit = s->edit;
  const int index = s->editing;
  // Cleared before DestroyWindow, because an edit control that loses the focus sends EN_KILLFOCUS,
  // and WM_COMMAND would call EndEdit again for the same editor.
  s->edit = nullptr;
  s->editing = -1;
  // The text has to be read while the edit window still exists.
  std::u16string text = WindowText(edit);
  DestroyWindow(edit);
  if (!Valid(s, index)) return;
  NMLVDISPINFOW info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  // A null text tells the parent that the editing was cancelled.
  info.item.pszText = keep ? text.data() : nullptr;
  info.item.lParam = s->items[static_cast<size_t>(index)].data;
  // The new label is stored only when the parent answers nonzero; with a zero answer the old one
  // stays.
  if (SendNotify(hwnd, &info.hdr, LVN_ENDLABELEDITW) && keep) {
    s->items[static_cast<size_t>(index)].label = text;
    s->listWidth = 0;
    Repaint(hwnd, s, index);
  }
}

// Opens the editor over an item's label and gives its window, or null when the index is bad, the
// parent refuses or no window could be made.
HWND EditLabel(HWND hwnd, ListState* s, int index) {
  // There is one editor at a time; an open one is closed first and its text is offered to the
  // parent.
  EndEdit(hwnd, s, true);
  if (!Valid(s, index)) return nullptr;
  NMLVDISPINFOW info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  info.item.lParam = s->items[static_cast<size_t>(index)].data;
  if (SendNotify(hwnd, &info.hdr, LVN_BEGINLABELEDITW)) return nullptr;
  // Must come before ItemBounds, whose result depends on how far the list is scrolled.
  EnsureVisible(hwnd, s, index);
  RECT r = ItemBounds(hwnd, s, index);
  // In a report the item's rectangle spans all columns, while the label has only the first.
  if (Mode(hwnd) == LVS_REPORT && !s->columns.empty()) r.right = r.left + s->columns[0].width;
  const std::u16string text = ItemText(hwnd, s, index, 0);
  s->edit = CreateWindowExW(0, u"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, hwnd,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), nullptr, nullptr);
  if (!s->edit) return nullptr;
  s->editing = index;
  SendMessageW(s->edit, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(hwnd)), 0);
  // The edit control's own procedure is kept as a window property. It must be there before the
  // procedure is swapped, since EditProc reads it for each message.
  SetPropW(s->edit, u"vorn.listview.edit", reinterpret_cast<HANDLE>(GetWindowLongPtrW(s->edit, GWLP_WNDPROC)));
  SetWindowLongPtrW(s->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc));
  SetFocus(s->edit);
  // The range 0 to -1 selects the whole text, so typing replaces it.
  SendMessageW(s->edit, EM_SETSEL, 0, -1);
  return s->edit;
}

// The label editor: Enter keeps the text, Esc drops it.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, u"vorn.listview.edit"));
  // Asks for all keys, so a dialog around the list does not take Enter and Esc for its own
  // buttons.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | CallWindowProcW(old, hwnd, message, wParam, lParam);
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    // The parent is fetched first because EndEdit destroys this window. After that the old
    // procedure must not be called for it, hence the plain return.
    HWND list = GetParent(hwnd);
    if (ListState* s = StateFor(list)) EndEdit(list, s, wParam == VK_RETURN);
    SetFocus(list);
    return 0;
  }
  return CallWindowProcW(old, hwnd, message, wParam, lParam);
}

// ---- painting

COLORREF Chosen(COLORREF given, int system) { return given == CLR_NONE || given == CLR_DEFAULT ? GetSysColor(system) : given; }

// The text is kept on one line, centred upright and drawn with an ampersand as it stands; the
// column format decides only the side it leans to.
void DrawText(HDC dc, const std::u16string& text, RECT r, int format) {
  const UINT align = (format & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                     : (format & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                      : DT_LEFT;
  InflateRect(&r, -kMargin, 0);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Draws picture, label and sub-items of one item. It relies on Paint having selected the font and
// made the text background transparent.
void PaintItem(HWND hwnd, ListState* s, HDC dc, int index, bool focused) {
  const ListItem& item = s->items[static_cast<size_t>(index)];
  const RECT bounds = ItemBounds(hwnd, s, index);
  const DWORD mode = Mode(hwnd);
  // A selection shows without the focus only if the style has LVS_SHOWSELALWAYS; it is then drawn
  // in the grey of the else colours below.
  const bool selected = (item.state & LVIS_SELECTED) && (focused || (StyleOf(hwnd) & LVS_SHOWSELALWAYS));
  HIMAGELIST images = s->images[mode == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
  int iw = 0, ih = 0;
  if (images) ImageList_GetIconSize(images, &iw, &ih);
  RECT label = bounds;
  if (mode == LVS_ICON) {
    if (images && item.image >= 0)
      ImageList_Draw(images, item.image, dc, bounds.left + (kIconCell - iw) / 2, bounds.top + 2, ILD_TRANSPARENT);
    // The label starts below the 32 pixel picture area and a gap of 4, which IconCellHeight has
    // made room for.
    label.top += 32 + 4;
  } else {
    if (images && item.image >= 0)
      ImageList_Draw(images, item.image, dc, bounds.left + kMargin, bounds.top + (bounds.bottom - bounds.top - ih) / 2,
                     ILD_TRANSPARENT);
    // Room for a picture is left even for an item without one, so the labels line up.
    label.left += (images ? iw + kMargin : 0) + item.indent * iw;
    if (mode == LVS_REPORT && !s->columns.empty()) label.right = bounds.left + s->columns[0].width;
  }
  const std::u16string text = ItemText(hwnd, s, index, 0);
  if (selected) {
    RECT fill = label;
    // Only with LVS_EX_FULLROWSELECT does the highlight reach past the first column.
    if (mode == LVS_REPORT && (s->exStyle & LVS_EX_FULLROWSELECT)) fill.right = bounds.right;
    FillRect(dc, &fill, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  } else {
    SetTextColor(dc, Chosen(s->text, COLOR_WINDOWTEXT));
  }
  DrawText(dc, text, label, mode == LVS_ICON ? LVCFMT_CENTER : LVCFMT_LEFT);
  if (mode == LVS_REPORT) {
    // The label may have switched to the highlight's text colour. Unless the highlight covers the
    // whole row, the sub-items stand on the ordinary background and need the ordinary colour back.
    if (!(selected && (s->exStyle & LVS_EX_FULLROWSELECT))) SetTextColor(dc, Chosen(s->text, COLOR_WINDOWTEXT));
    int x = bounds.left;
    for (size_t k = 0; k < s->columns.size(); ++k) {
      const ListColumn& c = s->columns[k];
      // Column 0 is the label already drawn above; it only moves x along.
      if (k > 0 && c.subItem > 0) DrawText(dc, ItemText(hwnd, s, index, c.subItem), RECT{x, bounds.top, x + c.width, bounds.bottom}, c.format);
      x += c.width;
    }
  }
  if (focused && index == s->focus) DrawFocusRect(dc, &label);
}

void Paint(HWND hwnd, ListState* s, HDC dc) {
  const RECT c = Client(hwnd);
  HBRUSH back = CreateSolidBrush(Chosen(s->background, COLOR_WINDOW));
  FillRect(dc, &c, back);
  DeleteObject(back);
  // Selected once for the whole pass and put back at the end, so PaintItem need not handle fonts.
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  const bool focused = GetFocus() == hwnd;
  int first = 0, last = 0;
  VisibleRange(hwnd, s, &first, &last);
  for (int k = first; k < last; ++k) PaintItem(hwnd, s, dc, k, focused);
  if (Mode(hwnd) == LVS_REPORT && (s->exStyle & LVS_EX_GRIDLINES)) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int h = RowHeight(hwnd, s);
    // Each line takes the last pixel row of an item: with a header of 20 and rows of 17 they lie
    // at 36, 53 and so on. They run on below the last item to the window's edge.
    for (int y = HeaderHeight(s) + h - 1; y < c.bottom; y += h) {
      MoveToEx(dc, 0, y, nullptr);
      LineTo(dc, c.right, y);
    }
    int x = -s->scrollX;
    for (const ListColumn& column : s->columns) {
      x += column.width;
      MoveToEx(dc, x - 1, HeaderHeight(s), nullptr);
      LineTo(dc, x - 1, c.bottom);
    }
    // The pen must leave the DC before it is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SelectObject(dc, old);
}

// ---- columns

int InsertColumn(HWND hwnd, ListState* s, int index, const LVCOLUMNW* in) {
  if (!in) return -1;
  // An index out of range is brought to the nearest end, so the column is added rather than
  // refused.
  const int at = std::clamp(index, 0, static_cast<int>(s->columns.size()));
  ListColumn c;
  // Without LVCF_SUBITEM a column shows the sub-item with the number of its place.
  c.subItem = at;
  if (in->mask & LVCF_FMT) c.format = in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = std::max(0, in->cx);
  if ((in->mask & LVCF_TEXT) && in->pszText) c.text = in->pszText;
  if (in->mask & LVCF_SUBITEM) c.subItem = in->iSubItem;
  if (in->mask & LVCF_IMAGE) c.image = in->iImage;
  c.order = (in->mask & LVCF_ORDER) ? in->iOrder : at;
  s->columns.insert(s->columns.begin() + at, c);
  if (s->header) {
    // The header gets the same column at the same place. Both sides must keep equal indexes, since
    // the header's notifications name columns by number and that number is used on s->columns
    // directly.
    HDITEMW h{};
    h.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_ORDER;
    h.cxy = c.width;
    h.pszText = s->columns[static_cast<size_t>(at)].text.data();
    h.fmt = (c.format & LVCFMT_JUSTIFYMASK) | HDF_STRING;
    h.iOrder = c.order;
    SendMessageW(s->header, HDM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&h));
  }
  Changed(hwnd, s);
  return at;
}

// Sets a width in pixels or, for the two LVSCW_ values, works it out from the texts. fromHeader
// says the header already has the new width; sending it back would only make it report a change
// again.
void SetColumnWidth(HWND hwnd, ListState* s, int index, int width, bool fromHeader) {
  if (index < 0 || index >= static_cast<int>(s->columns.size())) return;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    // LVSCW_AUTOSIZE_USEHEADER starts from the heading's width, so the heading fits too. A widest
    // text of 80 in the first column with 16 pixel images gives 80 + 8 + 16 = 104.
    int widest = width == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(hwnd, s->columns[static_cast<size_t>(index)].text) : 0;
    const int subItem = s->columns[static_cast<size_t>(index)].subItem;
    for (int k = 0; k < Count(s); ++k) widest = std::max(widest, TextWidth(hwnd, ItemText(hwnd, s, k, subItem)));
    width = widest + 4 * kMargin + (index == 0 ? SmallImageSize(s, false) : 0);
  }
  s->columns[static_cast<size_t>(index)].width = std::max(0, width);
  if (s->header && !fromHeader) {
    HDITEMW h{};
    h.mask = HDI_WIDTH;
    h.cxy = width;
    SendMessageW(s->header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&h));
  }
  Changed(hwnd, s);
}

// Copies the masked fields in or out. A width is not taken when setting; the caller passes it to
// SetColumnWidth, which also tells the header.
bool ColumnInfo(ListState* s, int index, LVCOLUMNW* io, bool set) {
  if (!io || index < 0 || index >= static_cast<int>(s->columns.size())) return false;
  ListColumn& c = s->columns[static_cast<size_t>(index)];
  if (set) {
    if (io->mask & LVCF_FMT) c.format = io->fmt;
    if ((io->mask & LVCF_TEXT) && io->pszText) c.text = io->pszText;
    if (io->mask & LVCF_SUBITEM) c.subItem = io->iSubItem;
    if (io->mask & LVCF_IMAGE) c.image = io->iImage;
    if (io->mask & LVCF_ORDER) c.order = io->iOrder;
    return true;
  }
  if (io->mask & LVCF_FMT) io->fmt = c.format;
  if (io->mask & LVCF_WIDTH) io->cx = c.width;
  if (io->mask & LVCF_TEXT) CopyOut(c.text, io->pszText, io->cchTextMax);
  if (io->mask & LVCF_SUBITEM) io->iSubItem = c.subItem;
  if (io->mask & LVCF_IMAGE) io->iImage = c.image;
  if (io->mask & LVCF_ORDER) io->iOrder = c.order;
  return true;
}

// ---- input

void Click(HWND hwnd, ListState* s, LPARAM lParam, bool right, bool twice) {
  // Taking the focus also closes an open label editor, through its EN_KILLFOCUS.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int subItem = 0;
  const int index = ItemAt(hwnd, s, p, &subItem);
  const bool multi = !(StyleOf(hwnd) & LVS_SINGLESEL);
  // With LVS_SINGLESEL neither key counts, and the click is handled as a plain one.
  const bool control = multi && (GetKeyState(VK_CONTROL) & 0x8000), shift = multi && (GetKeyState(VK_SHIFT) & 0x8000);
  // The first press of a double click has already set the selection; the second only notifies.
  if (!twice) {
    if (index < 0) {
      // A click on empty space clears the selection, unless Ctrl is held.
      if (!control) SelectOnly(hwnd, s, -1);
    } else if (control) {
      const bool on = s->items[static_cast<size_t>(index)].state & LVIS_SELECTED;
      SetState(hwnd, s, index, (on ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else if (shift && Valid(s, s->mark)) {
      // Selects all between the mark and the item, in either direction: mark 7 and a click on 3
      // give 3 to 7. SetState moves the mark to each item it newly selects, so the old one is
      // saved and put back, and the next Shift click extends from the same end.
      const int from = std::min(s->mark, index), to = std::max(s->mark, index), mark = s->mark;
      for (int k = 0; k < Count(s); ++k) SetState(hwnd, s, k, (k >= from && k <= to) ? LVIS_SELECTED : 0, LVIS_SELECTED);
      SetState(hwnd, s, index, LVIS_FOCUSED, LVIS_FOCUSED);
      s->mark = mark;
    } else if (!(right && (s->items[static_cast<size_t>(index)].state & LVIS_SELECTED))) {
      // Not reached by a right click on a selected item, so that the whole selection stays for
      // what the parent does next.
      SelectOnly(hwnd, s, index);
    }
  }
  // Sent after the selection has changed; a click on empty space reports item -1.
  NMITEMACTIVATE n{};
  n.iItem = index;
  n.iSubItem = subItem;
  n.ptAction = p;
  SendNotify(hwnd, &n.hdr, right ? (twice ? NM_RDBLCLK : NM_RCLICK) : (twice ? NM_DBLCLK : NM_CLICK));
  if (twice && !right && index >= 0) SendNotify(hwnd, &n.hdr, LVN_ITEMACTIVATE);
}

// Tells the parent of the key, then handles Enter, F2 and the keys that move the focus.
void Key(HWND hwnd, ListState* s, WPARAM key) {
  NMLVKEYDOWN k{};
  k.wVKey = static_cast<WORD>(key);
  SendNotify(hwnd, &k.hdr, LVN_KEYDOWN);
  if (key == VK_RETURN) {
    NMHDR h{};
    SendNotify(hwnd, &h, NM_RETURN);
    return;
  }
  if (key == VK_F1 + 1 &&  // F2
      (StyleOf(hwnd) & LVS_EDITLABELS)) {
    EditLabel(hwnd, s, s->focus);
    return;
  }
  // The moves below need an item: with none, the upper limit of the clamp would be -1, below its
  // lower one.
  if (s->items.empty()) return;
  const DWORD mode = Mode(hwnd);
  // The index distance of Left and Right: a whole column in list mode, nothing in a report, one
  // cell in the icon modes.
  const int across = mode == LVS_LIST ? RowsPerColumn(hwnd, s) : (mode == LVS_REPORT ? 0 : 1);
  const int down = mode == LVS_LIST || mode == LVS_REPORT ? 1 : CellsPerRow(hwnd, s);
  const RECT c = Client(hwnd);
  const int page = std::max(1, static_cast<int>(c.bottom - HeaderHeight(s)) / RowHeight(hwnd, s));
  int to = s->focus < 0 ? 0 : s->focus;
  switch (key) {
    case VK_UP: to -= down; break;
    case VK_DOWN: to += down; break;
    case VK_LEFT: to -= across; break;
    case VK_RIGHT: to += across; break;
    case VK_PRIOR: to -= page; break;
    case VK_NEXT: to += page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(s) - 1; break;
    // A key that moves nothing returns before the selection is touched.
    default: return;
  }
  to = std::clamp(to, 0, Count(s) - 1);
  SelectOnly(hwnd, s, to);
  EnsureVisible(hwnd, s, to);
}

void Scroll(HWND hwnd, ListState* s, WPARAM code, bool vertical) {
  const DWORD mode = Mode(hwnd);
  // A report scrolls sideways by pixels in scrollX; the other scrolling goes by whole lines
  // through top.
  if (!vertical && mode == LVS_REPORT) {
    int x = s->scrollX;
    const int width = Client(hwnd).right, most = std::max(0, ReportWidth(s) - width);
    switch (LOWORD(code)) {
      case SB_LINELEFT: x -= 10; break;
      case SB_LINERIGHT: x += 10; break;
      case SB_PAGELEFT: x -= width; break;
      case SB_PAGERIGHT: x += width; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: x = static_cast<short>(HIWORD(code)); break;
      default: return;
    }
    s->scrollX = std::clamp(x, 0, most);
    Changed(hwnd, s);
    return;
  }
  if (vertical == (mode == LVS_LIST)) return;  // the list mode scrolls sideways only
  int top = s->top;
  switch (LOWORD(code)) {
    // SB_LINEUP and its fellows have the same values as SB_LINELEFT and its fellows, so this one
    // switch serves the list mode's horizontal bar too. The steps may overshoot, as ScrollTo
    // clamps.
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= 10; break;
    case SB_PAGEDOWN: top += 10; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = MaxTop(hwnd, s); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<short>(HIWORD(code)); break;
    default: return;
  }
  ScrollTo(hwnd, s, top);
}

// The header is made in every mode but without WS_VISIBLE. Relayout shows it for a report, so a
// later change of the mode finds it ready.
void Create(HWND hwnd, ListState* s) {
  DWORD headerStyle = WS_CHILD | HDS_HORZ;
  if (!(StyleOf(hwnd) & LVS_NOSORTHEADER)) headerStyle |= HDS_BUTTONS;
  s->header = CreateWindowExW(0, WC_HEADERW, u"", headerStyle, 0, 0, 0, 0, hwnd,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(kHeaderId)), nullptr, nullptr);
  Relayout(hwnd, s);
}

// Handles what the header sends to its parent, the list view. A click on a heading goes on as
// LVN_COLUMNCLICK, with the column in iSubItem and no item.
LRESULT HeaderNotify(HWND hwnd, ListState* s, const NMHEADERW* n) {
  if (n->hdr.code == HDN_ITEMCLICKW) {
    NotifyItem(hwnd, LVN_COLUMNCLICK, -1, n->iItem, 0, 0, 0, 0);
  } else if (n->hdr.code == HDN_ITEMCHANGEDW && n->pitem && (n->pitem->mask & HDI_WIDTH)) {
    // Passes fromHeader as true: the header holds this width already, so the list view only
    // follows.
    SetColumnWidth(hwnd, s, n->iItem, n->pitem->cxy, true);
  } else if (n->hdr.code == HDN_ITEMCHANGINGW || n->hdr.code == HDN_BEGINTRACKW || n->hdr.code == HDN_ENDTRACKW) {
    // The list view's parent hears of the header's questions as the header's own.
    return SendMessageW(GetParent(hwnd), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(n));
  }
  return 0;
}

}  // namespace

// The window procedure. A window for which no state is at hand gets the default handling; all
// other messages work on that state.
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState* s = TrackState<ListState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: Create(hwnd, s); return 0;
    // Each slot is emptied as its image list is destroyed, so no dead handle stays behind in the
    // state.
    case WM_DESTROY:
      // Its image lists go with it unless they are shared.
      if (!(StyleOf(hwnd) & LVS_SHAREIMAGELISTS))
        for (HIMAGELIST& images : s->images)
          if (images) ImageList_Destroy(std::exchange(images, nullptr));
      return DefWindowProcW(hwnd, message, wParam, lParam);
    // The client size and the style decide how many rows and cells fit, so both call for a new
    // layout.
    case WM_SIZE:
    case kStyleChanged: Changed(hwnd, s); return 0;
    case WM_SETREDRAW:
      s->redraw = wParam != 0;
      // Turning redraw on does at once the layout that was put off while it was off.
      if (s->redraw) Changed(hwnd, s);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      return h && h->hwndFrom == s->header ? HeaderNotify(hwnd, s, reinterpret_cast<const NMHEADERW*>(lParam)) : 0;
    }
    case WM_COMMAND:
      // Leaving the editor keeps its text, as Enter does. The test of s->edit ignores the message
      // that comes while EndEdit destroys the window.
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_KILLFOCUS && s->edit) EndEdit(hwnd, s, true);
      return 0;
    case WM_LBUTTONDOWN: Click(hwnd, s, lParam, false, false); return 0;
    case WM_LBUTTONDBLCLK: Click(hwnd, s, lParam, false, true); return 0;
    case WM_RBUTTONDOWN: Click(hwnd, s, lParam, true, false); return 0;
    case WM_KEYDOWN: Key(hwnd, s, wParam); return 0;
    // Has a dialog leave the arrow keys and characters to the list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: Scroll(hwnd, s, wParam, true); return 0;
    case WM_HSCROLL: Scroll(hwnd, s, wParam, false); return 0;
    // One notch of 120 gives 120 / 40 = 3 lines; turning away from the user is positive and
    // scrolls up.
    case WM_MOUSEWHEEL: ScrollTo(hwnd, s, s->top - static_cast<short>(HIWORD(wParam)) / 40); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The highlight's colour and the focus rectangle depend on the focus, so the rows are drawn
      // afresh.
      InvalidateRect(hwnd, nullptr, kTrue);
      NMHDR h{};
      SendNotify(hwnd, &h, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    case LVM_GETITEMCOUNT: return Count(s);
    // Only reserves memory for the inserts to come; the number of items does not change.
    case LVM_SETITEMCOUNT:
      if (wParam > s->items.capacity()) s->items.reserve(wParam);
      return 1;
    case LVM_INSERTITEMW: return lParam ? InsertItem(hwnd, s, *reinterpret_cast<const LVITEMW*>(lParam)) : -1;
    case LVM_DELETEITEM: return DeleteItem(hwnd, s, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: {
      // The editor goes first and its text is dropped, since its item is about to vanish.
      EndEdit(hwnd, s, false);
      // Without LVN_DELETEITEM for each when the parent answers TRUE.
      if (!NotifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0))
        for (int k = 0; k < Count(s); ++k) NotifyItem(hwnd, LVN_DELETEITEM, k, 0, 0, 0, 0, s->items[static_cast<size_t>(k)].data);
      // Cleared only after the notifications, which read each item's data from the array.
      s->items.clear();
      s->focus = s->mark = -1;
      s->top = 0;
      s->listWidth = 0;
      Changed(hwnd, s);
      return 1;
    }
    case LVM_GETITEMW: return GetItem(hwnd, s, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW: return lParam && SetItem(hwnd, s, *reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      // The length returned is read back from the buffer, so there must be one that CopyOut has
      // ended with a zero.
      if (!item || !Valid(s, static_cast<int>(wParam)) || !item->pszText || item->cchTextMax <= 0) return 0;
      CopyOut(ItemText(hwnd, s, static_cast<int>(wParam), item->iSubItem), item->pszText, item->cchTextMax);
      return static_cast<LRESULT>(std::u16string_view(item->pszText).size());
    }
    case LVM_SETITEMTEXTW: {
      if (!lParam) return 0;
      // Works on a copy, because the caller's structure is const and its mask and index are not
      // used: the index comes in wParam.
      LVITEMW item = *reinterpret_cast<const LVITEMW*>(lParam);
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(wParam);
      return SetItem(hwnd, s, item);
    }
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (!item) return 0;
      const int index = static_cast<int>(wParam);
      if (index == -1) {
        bool all = true;
        // An index of -1 means every item. SetState stands before && so that it runs for each,
        // even after one was refused.
        for (int k = 0; k < Count(s); ++k) all = SetState(hwnd, s, k, item->state, item->stateMask) && all;
        return all;
      }
      return Valid(s, index) && SetState(hwnd, s, index, item->state, item->stateMask);
    }
    case LVM_GETITEMSTATE:
      return Valid(s, static_cast<int>(wParam)) ? s->items[wParam].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETNEXTITEM: return NextItem(hwnd, s, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s->items.begin(), s->items.end(), [](const ListItem& i) { return i.state & LVIS_SELECTED; });
    case LVM_GETSELECTIONMARK: return s->mark;
    case LVM_SETSELECTIONMARK: {
      const int old = s->mark;
      // Stored unchecked; Click tests it with Valid before using it.
      s->mark = static_cast<int>(lParam);
      return old;
    }
    case LVM_FINDITEMW: return FindItem(hwnd, s, static_cast<int>(wParam), reinterpret_cast<const LVFINDINFOW*>(lParam));
    case LVM_GETSTRINGWIDTHW: return lParam ? TextWidth(hwnd, reinterpret_cast<LPCWSTR>(lParam)) : 0;
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !Valid(s, static_cast<int>(wParam))) return 0;
      // The caller passes the part it wants in r->left, so it must be read before the rectangle is
      // overwritten.
      const int part = r->left;
      *r = ItemBounds(hwnd, s, static_cast<int>(wParam));
      if (part == LVIR_LABEL && Mode(hwnd) == LVS_REPORT && !s->columns.empty()) r->right = r->left + s->columns[0].width;
      return 1;
    }
    case LVM_GETITEMPOSITION: {
      auto* p = reinterpret_cast<POINT*>(lParam);
      if (!p || !Valid(s, static_cast<int>(wParam))) return 0;
      const RECT r = ItemBounds(hwnd, s, static_cast<int>(wParam));
      *p = POINT{r.left, r.top};
      return 1;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!hit) return -1;
      int subItem = 0;
      hit->iItem = ItemAt(hwnd, s, hit->pt, &subItem);
      hit->flags = hit->iItem < 0 ? LVHT_NOWHERE : LVHT_ONITEMLABEL;
      if (message == LVM_SUBITEMHITTEST) hit->iSubItem = hit->iItem < 0 ? 0 : subItem;
      return hit->iItem;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(hwnd, s, static_cast<int>(wParam)); return Valid(s, static_cast<int>(wParam));
    case LVM_GETTOPINDEX:
      // In list mode top counts columns: column 2 with 5 rows to each gives item 10.
      return Mode(hwnd) == LVS_LIST ? s->top * RowsPerColumn(hwnd, s) : Mode(hwnd) == LVS_REPORT ? s->top : 0;
    case LVM_GETCOUNTPERPAGE: {
      const RECT c = Client(hwnd);
      if (Mode(hwnd) == LVS_REPORT) return std::max(0, static_cast<int>(c.bottom - HeaderHeight(s)) / RowHeight(hwnd, s));
      if (Mode(hwnd) == LVS_LIST) return RowsPerColumn(hwnd, s) * std::max(1, static_cast<int>(c.right) / ListColumnWidth(hwnd, s));
      return Count(s);
    }
    case LVM_SCROLL:
      if (Mode(hwnd) == LVS_REPORT) {
        s->scrollX = std::clamp(s->scrollX + static_cast<int>(wParam), 0, std::max(0, ReportWidth(s) - static_cast<int>(Client(hwnd).right)));
        // The vertical distance comes in pixels and is cut to whole rows: 40 with rows of 17 moves
        // 2.
        ScrollTo(hwnd, s, s->top + static_cast<int>(lParam) / RowHeight(hwnd, s));
        // ScrollTo does nothing when the row stays the same, while scrollX may have changed.
        Changed(hwnd, s);
      } else if (Mode(hwnd) == LVS_LIST) {
        ScrollTo(hwnd, s, s->top + static_cast<int>(wParam) / ListColumnWidth(hwnd, s));
      } else {
        ScrollTo(hwnd, s, s->top + static_cast<int>(lParam) / CellHeight(hwnd, s));
      }
      return 1;
    case LVM_REDRAWITEMS:
      // The last index is included; Repaint skips those out of range.
      for (int k = static_cast<int>(wParam); k <= static_cast<int>(lParam); ++k) Repaint(hwnd, s, k);
      return 1;
    case LVM_UPDATE: Repaint(hwnd, s, static_cast<int>(wParam)); return 1;
    case LVM_ARRANGE: Changed(hwnd, s); return 1;
    case LVM_SORTITEMS: {
      const auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare) return 0;
      // The parent's function compares the items' data, not their texts. Items it calls equal keep
      // their order.
      std::stable_sort(s->items.begin(), s->items.end(),
                       [&](const ListItem& a, const ListItem& b) { return compare(a.data, b.data, static_cast<LPARAM>(wParam)) < 0; });
      // The focus bit moved with its item, so the index is found again by looking for the bit.
      s->focus = -1;
      for (int k = 0; k < Count(s); ++k)
        if (s->items[static_cast<size_t>(k)].state & LVIS_FOCUSED) s->focus = k;
      Changed(hwnd, s);
      return 1;
    }
    case LVM_SETIMAGELIST: {
      if (wParam > LVSIL_STATE) return 0;
      // The former list is handed back and not destroyed here.
      HIMAGELIST old = s->images[wParam];
      s->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
      // The column width of the list mode includes the small image.
      s->listWidth = 0;
      Changed(hwnd, s);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST: return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(s->images[wParam]) : 0;
    case LVM_GETBKCOLOR: return static_cast<LRESULT>(Chosen(s->background, COLOR_WINDOW));
    case LVM_SETBKCOLOR: s->background = static_cast<COLORREF>(lParam); Changed(hwnd, s); return 1;
    case LVM_GETTEXTCOLOR: return static_cast<LRESULT>(Chosen(s->text, COLOR_WINDOWTEXT));
    case LVM_SETTEXTCOLOR: s->text = static_cast<COLORREF>(lParam); Changed(hwnd, s); return 1;
    case LVM_GETTEXTBKCOLOR: return static_cast<LRESULT>(s->textBackground);
    case LVM_SETTEXTBKCOLOR: s->textBackground = static_cast<COLORREF>(lParam); Changed(hwnd, s); return 1;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A mask of 0 means all bits. With old 0x21, mask 0x20 and value 0 the result is 0x01.
      const DWORD old = s->exStyle, mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
      s->exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      Changed(hwnd, s);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s->exStyle;
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s->header);
    case LVM_INSERTCOLUMNW: return InsertColumn(hwnd, s, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
      if (static_cast<int>(wParam) < 0 || wParam >= s->columns.size()) return 0;
      s->columns.erase(s->columns.begin() + static_cast<int>(wParam));
      if (s->header) SendMessageW(s->header, HDM_DELETEITEM, wParam, 0);
      Changed(hwnd, s);
      return 1;
    case LVM_GETCOLUMNW:
    case LVM_SETCOLUMNW: {
      auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
      const bool set = message == LVM_SETCOLUMNW;
      if (!ColumnInfo(s, static_cast<int>(wParam), column, set)) return 0;
      // The width takes this way so that the header and the layout follow it.
      if (set && (column->mask & LVCF_WIDTH)) SetColumnWidth(hwnd, s, static_cast<int>(wParam), column->cx, false);
      if (set && s->header) {
        HDITEMW h{};
        h.mask = HDI_TEXT | HDI_FORMAT;
        // Sent from the stored column, so a field the caller left out keeps its value in the
        // header.
        h.pszText = s->columns[wParam].text.data();
        h.fmt = (s->columns[wParam].format & LVCFMT_JUSTIFYMASK) | HDF_STRING;
        SendMessageW(s->header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&h));
      }
      return 1;
    }
    case LVM_GETCOLUMNWIDTH:
      if (Mode(hwnd) == LVS_LIST) return ListColumnWidth(hwnd, s);
      return wParam < s->columns.size() ? s->columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (Mode(hwnd) == LVS_LIST) {
        // One width holds for all columns in list mode, until something sets listWidth to 0 and it
        // is measured again. It stays at 1 or more because it is a divisor.
        s->listWidth = std::max(1, static_cast<int>(static_cast<short>(LOWORD(lParam))));
        Changed(hwnd, s);
        return 1;
      }
      if (wParam >= s->columns.size()) return 0;
      // Read as a signed 16-bit number, so the negative LVSCW_AUTOSIZE values come through.
      SetColumnWidth(hwnd, s, static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)), false);
      return 1;
    case LVM_EDITLABELW: return reinterpret_cast<LRESULT>(EditLabel(hwnd, s, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s->edit);
    default: {
      // A layout still put off is done before painting, as the rows' places depend on the header.
      if (message == WM_PAINT && s->layoutStale && s->redraw) Relayout(hwnd, s);
      LRESULT result;
      // Paint is handed over as a function of the DC. If CommonMessage does not take the message,
      // the default procedure gets it.
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
