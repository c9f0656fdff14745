// The "ListBox" control, its pop-up form "ComboLBox" and the "ComboBox":
// items with texts (sorted without regard to case when asked) or, for an
// owner-drawn list without LBS_HASSTRINGS, item data alone; single,
// multiple and extended selection; owner-drawn items of fixed and variable
// height; the horizontal extent and its scroll bar; LB_DIR with attributes
// and drives; LBN_ notifications; WM_VKEYTOITEM to the parent of a list
// with LBS_WANTKEYBOARDINPUT before its own keys. A combo box is a child edit (id 1001)
// for CBS_SIMPLE and CBS_DROPDOWN, or a static face for CBS_DROPDOWNLIST,
// over a list that is a child for CBS_SIMPLE and a pop-up "ComboLBox"
// otherwise; CB_ messages go to the list as their LB_ twins, CBN_
// notifications to the combo box's parent. A drop-down combo box's window
// is its face alone: the height it is given (at creation or by a move)
// beyond the face is the height its dropped list may take.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

// Implements a list box and a combo box that is built on it. ListBoxControlProc keeps the items
// and the selection in a ListState, changes them through helpers such as Insert and Select, and
// uses Changed to repaint and to set the scroll bars. ComboBoxControlProc holds no items: it sends
// LB_ messages to its list window through ToList, and the list, told of its combo box at
// WM_CREATE, reports back through NotifyList. The combo box then refreshes its face and notifies
// its own parent. The DlgDir functions at the end work on either control by messages alone.
struct Item {
  std::u16string text;
  ULONG_PTR data = 0;
  // Read in multiple and extended selection; a single-selection list goes by ListState::current.
  bool selected = false;
  // 0 means the list's common row height. It is set by WM_MEASUREITEM or LB_SETITEMHEIGHT when
  // rows have heights of their own.
  int height = 0;
};

// The items, each in a place of its own, kept in runs of at most
// 2 * kRun pointers with the running count before each run: finding an
// item is a binary search over the runs, and an insert into a long sorted
// list moves the pointers of one run only, never texts, so that a sorted
// fill of n items is not quadratic.
class ItemList {
 public:
  // The index must be below size(); nothing checks it here. The reference stays good while other
  // items are inserted or erased, because each item has its own allocation and only the pointers
  // to it move.
  Item& operator[](size_t i) { return *Locate(i); }
  const Item& operator[](size_t i) const { return *Locate(i); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Takes positions from 0 to size() inclusive. The pointer goes into the run that covers `at`,
  // and the later runs then start one further on.
  void Insert(size_t at, Item item) {
    auto slot = std::make_unique<Item>(std::move(item));
    if (runs_.empty()) {
      runs_.emplace_back();
      starts_.push_back(0);
    }
    // An append goes to the last run; any other position goes to the run that already holds that
    // index.
    size_t r = runs_.size() - 1;
    if (at < size_) r = RunOf(at);
    auto& run = runs_[r];
    run.insert(run.begin() + static_cast<std::ptrdiff_t>(at - starts_[r]), std::move(slot));
    ++size_;
    for (size_t k = r + 1; k < starts_.size(); ++k) ++starts_[k];
    // Has to be the last step: Split inserts into runs_, which can move the runs and leave the
    // reference `run` dangling.
    if (run.size() > 2 * kRun) Split(r);
  }
  // The index must be that of an existing item. Runs that grow small are left as they are; one
  // that becomes empty is removed.
  void Erase(size_t at) {
    const size_t r = RunOf(at);
    auto& run = runs_[r];
    run.erase(run.begin() + static_cast<std::ptrdiff_t>(at - starts_[r]));
    --size_;
    for (size_t k = r + 1; k < starts_.size(); ++k) --starts_[k];
    // An empty run would share its start with the run after it. Removing it keeps starts_ strictly
    // rising, which the search in RunOf depends on.
    if (run.empty()) {
      runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(r));
      starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(r));
    }
  }
  void clear() {
    runs_.clear();
    starts_.clear();
    size_ = 0;
  }

 private:
  static constexpr size_t kRun = 256;
  // The run that holds item i (i below the size).
  size_t RunOf(size_t i) const {
    // Finds the first run that starts beyond i and steps back one. With starts 0, 256 and 600, i =
    // 300 finds the third run, so the answer is run 1, and Locate takes its entry 300 - 256 = 44.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), i);
    return static_cast<size_t>(after - starts_.begin()) - 1;
  }
  Item* Locate(size_t i) const {
    const size_t r = RunOf(i);
    return runs_[r][i - starts_[r]].get();
  }
  // Called at 2 * kRun + 1 = 513 pointers: the first 256 stay and the other 257 form a new run
  // right behind. No index changes, so the starts of the later runs stay correct.
  void Split(size_t r) {
    auto& run = runs_[r];
    std::vector<std::unique_ptr<Item>> tail;
    tail.reserve(2 * kRun + 1);
    for (size_t k = kRun; k < run.size(); ++k) tail.push_back(std::move(run[k]));
    // Drops the slots whose pointers were moved to the tail and are now null.
    run.resize(kRun);
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(r + 1), std::move(tail));
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(r + 1), starts_[r] + kRun);
  }

  std::vector<std::vector<std::unique_ptr<Item>>> runs_;
  std::vector<size_t> starts_;  // the index of each run's first item
  size_t size_ = 0;
};

// What one list window remembers between messages. The indexes are plain ints that the handlers
// adjust themselves when items come and go.
struct ListState {
  ItemList items;
  int current = -1;  // the selection of a single-selection list
  int caret = 0, anchor = 0, top = 0;
  // The height of a row that has none of its own: from the font, from the owner, or from
  // LB_SETITEMHEIGHT.
  int itemHeight = 0;
  // Both in pixels: the width the items may be scrolled over, and how far they are scrolled to the
  // left.
  int extent = 0, xOffset = 0;
  // The scroll bar styles the window was created with. UpdateBars shows or hides a bar only if it
  // was asked for then.
  bool wantsHorizontal = false, wantsVertical = false;
  HWND combo = nullptr;  // the combo box a "ComboLBox" belongs to
  // True from a button press in the list to its release.
  bool tracking = false;
  int columnWidth = 0;        // LBS_MULTICOLUMN: 0 until measured or set
  std::vector<int> tabStops;  // LBS_USETABSTOPS, in dialog units
  int wheel = 0;              // the part of a notch not yet scrolled
  bool redraw = true;         // WM_SETREDRAW: off, changes wait to be shown
  int askedHeight = 0;        // the height last asked for, before the cut to whole rows
};

constexpr int kWheelLines = 3;  // rows a wheel notch scrolls

// A multi-column list runs its items down columns as high as the list,
// scrolling sideways a column at a time; `top` is then the first item of
// the first column shown.
bool Columns(HWND hwnd) { return StyleOf(hwnd) & LBS_MULTICOLUMN; }
// Counts whole rows and answers at least 1, because callers divide by it: a client height of 100
// with rows of 16 gives 6.
int RowsPerColumn(HWND hwnd, const ListState* s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom) / std::max(1, s->itemHeight));
}
// Unless set, a column is 16 average characters of the list's font wide.
int ColumnWidth(HWND hwnd, ListState* s) {
  if (s->columnWidth <= 0) s->columnWidth = std::max<int>(1, ControlFontMetrics(hwnd).tmAveCharWidth * 16);
  return s->columnWidth;
}
// Counts whole columns, one at least: 200 pixels with columns of 60 give 3, and the cut-off fourth
// does not count.
int VisibleColumns(HWND hwnd, ListState* s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.right) / ColumnWidth(hwnd, s));
}
// Rounds up, so that a part-filled last column counts: 13 items at 6 rows make (13 + 5) / 6 = 3
// columns. An empty list has 0.
int ColumnCount(HWND hwnd, const ListState* s) {
  const int rows = RowsPerColumn(hwnd, s);
  return (static_cast<int>(s->items.size()) + rows - 1) / rows;
}

// The style that decides how the list behaves. Code that asks about owner drawing, sorting or
// strings must come here and not to StyleOf, since a combo box's list window is created without
// those bits.
DWORD ListStyle(HWND hwnd, const ListState* s) {
  const DWORD style = StyleOf(hwnd);
  if (!s->combo) return style;
  // A combo's list takes the combo's owner-draw, sort and strings styles.
  const DWORD combo = StyleOf(s->combo);
  DWORD out = style & ~(LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_HASSTRINGS);
  if (combo & CBS_OWNERDRAWFIXED) out |= LBS_OWNERDRAWFIXED;
  if (combo & CBS_OWNERDRAWVARIABLE) out |= LBS_OWNERDRAWVARIABLE;
  if (combo & CBS_SORT) out |= LBS_SORT;
  if (combo & CBS_HASSTRINGS) out |= LBS_HASSTRINGS;
  // A combo box relies on hearing from its list, so its list counts as one with LBS_NOTIFY.
  return out | LBS_NOTIFY;
}

bool OwnerDrawn(DWORD style) { return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
// A list that is not owner-drawn has strings whatever its style says. An owner-drawn one without
// the style keeps item data alone, and Insert, Find and LB_GETTEXT then treat the data as the
// item.
bool HasStrings(DWORD style) { return (style & LBS_HASSTRINGS) || !OwnerDrawn(style); }
bool MultiSelect(DWORD style) { return style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

// Who hears about the list: the combo box's parent through the combo, or
// the list's parent.
HWND OwnerOf(HWND hwnd, const ListState* s) { return s->combo ? GetParent(s->combo) : GetParent(hwnd); }
// The window that owner-draw messages name as the control: for a combo box's list that is the
// combo box, so its parent sees a control it knows.
HWND NotifierOf(HWND hwnd, const ListState* s) { return s->combo ? s->combo : hwnd; }
UINT ControlIdOf(HWND hwnd, const ListState* s) { return static_cast<UINT>(GetDlgCtrlID(NotifierOf(hwnd, s))); }

// Sends the code at once, so the receiver may query the list before this returns. Callers
// therefore update the state first.
void NotifyList(HWND hwnd, ListState* s, WORD code) {
  if (s->combo) {
    // The id goes in the low word and the code in the high word, as WM_COMMAND has them in its
    // wParam. ComboBoxControlProc tells the sender by the window in lParam.
    SendMessageW(s->combo, WM_COMMAND, MAKELPARAM(kComboListId, code), reinterpret_cast<LPARAM>(hwnd));
    return;
  }
  if (ListStyle(hwnd, s) & LBS_NOTIFY) Notify(hwnd, code);
}

// Asks the owner for a row's height. The font's height is filled in beforehand and stands if the
// owner does not write another; an answer of 0 becomes 1, so that row arithmetic keeps working.
int Measured(HWND hwnd, ListState* s, int index, ULONG_PTR data) {
  MEASUREITEMSTRUCT m{static_cast<UINT>(s->combo ? ODT_COMBOBOX : ODT_LISTBOX), ControlIdOf(hwnd, s),
                      static_cast<UINT>(index), 0, static_cast<UINT>(ControlFontHeight(hwnd)), data};
  SendMessageW(OwnerOf(hwnd, s), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  return std::max<int>(1, static_cast<int>(m.itemHeight));
}

// The index must be valid. Lists without variable heights normally fall through to the common
// height.
int HeightOf(const ListState* s, int index) {
  const int h = s->items[static_cast<size_t>(index)].height;
  return h > 0 ? h : s->itemHeight;
}

// The height of every item together: a product unless items have heights of their own.
int TotalHeight(HWND hwnd, const ListState* s) {
  const int count = static_cast<int>(s->items.size());
  if (!(ListStyle(hwnd, s) & LBS_OWNERDRAWVARIABLE)) return count * s->itemHeight;
  int total = 0;
  for (int i = 0; i < count; ++i) total += HeightOf(s, i);
  return total;
}

int VisibleRows(HWND hwnd, const ListState* s) {
  if (Columns(hwnd))
    return RowsPerColumn(hwnd, s) * VisibleColumns(hwnd, const_cast<ListState*>(s));
  RECT r;
  GetClientRect(hwnd, &r);
  int rows = 0, y = 0;
  // Counts the rows from `top` that fit whole: a client height of 50 with rows of 16 gives 3, as
  // the fourth would end at 64. Near the end it counts just the items that are left.
  for (int i = s->top; i < static_cast<int>(s->items.size()) && y + HeightOf(s, i) <= r.bottom; ++i, ++rows)
    y += HeightOf(s, i);
  return std::max(1, rows);
}

// Shows the bars a list was created with when its items need them.
void UpdateBars(HWND hwnd, ListState* s) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (Columns(hwnd)) {
    if (!s->wantsHorizontal) return;
    const int columns = ColumnCount(hwnd, s), shown = VisibleColumns(hwnd, s);
    // Bars of a multi-column list count columns, so the position below is the first item shown
    // divided by the rows in a column.
    const bool need = columns > shown;
    ShowScrollBar(hwnd, SB_HORZ, need ? kTrue : kFalse);
    if (need) {
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, columns - 1, static_cast<UINT>(shown),
                      s->top / RowsPerColumn(hwnd, s), 0};
      SetScrollInfo(hwnd, SB_HORZ, &info, kTrue);
    }
    return;
  }
  if (s->wantsVertical) {
    const bool need = TotalHeight(hwnd, s) > r.bottom;
    ShowScrollBar(hwnd, SB_VERT, need ? kTrue : kFalse);
    if (need) {
      // The range covers item indexes and the page is the number of rows shown, so a bar stops at
      // count - page: 10 items with 4 shown have range 0 to 9 and a last position of 6.
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(s->items.size()) - 1,
                      static_cast<UINT>(VisibleRows(hwnd, s)), s->top, 0};
      SetScrollInfo(hwnd, SB_VERT, &info, kTrue);
    }
  }
  if (s->wantsHorizontal) {
    // Read again because showing or hiding the vertical bar just above can change the client width
    // that the extent is compared with.
    GetClientRect(hwnd, &r);
    const bool need = s->extent > r.right;
    ShowScrollBar(hwnd, SB_HORZ, need ? kTrue : kFalse);
    if (need) {
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, s->extent - 1, static_cast<UINT>(r.right),
                      s->xOffset, 0};
      SetScrollInfo(hwnd, SB_HORZ, &info, kTrue);
    }
  }
}

// With redraw off the bars and the picture catch up when it is turned on.
void Changed(HWND hwnd, ListState* s) {
  // WM_SETREDRAW calls this once more when it turns redraw on, which makes up for the calls passed
  // over here.
  if (!s->redraw) return;
  // LBS_NOREDRAW holds back the repaint but not the scroll bars.
  if (!(StyleOf(hwnd) & LBS_NOREDRAW)) InvalidateRect(hwnd, nullptr, kTrue);
  UpdateBars(hwnd, s);
}

// A list shows whole rows: unless LBS_NOINTEGRALHEIGHT, a new height is cut
// down to the rows that fit (one row at least). A combo box sizes its own
// list, and rows of their own heights have no whole number.
bool WholeRows(HWND hwnd, const ListState* s) {
  return !(StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT) && !s->combo && !(ListStyle(hwnd, s) & LBS_OWNERDRAWVARIABLE) &&
         s->itemHeight > 0;
}

void CutToWholeRows(HWND hwnd, ListState* s, WINDOWPOS* pos) {
  if ((pos->flags & SWP_NOSIZE) || !WholeRows(hwnd, s)) return;
  // Kept before the cut, so that KeepWholeRows can later start from what was really asked for.
  s->askedHeight = pos->cy;
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // The frame is what the window has beyond its client area now. It stays out of the division and
  // is added back.
  const int frame = (window.bottom - window.top) - client.bottom, room = pos->cy - frame;
  // Asked for 105 with a frame of 2 and rows of 16, the room is 103, which is 6 rows, so the
  // height becomes 2 + 96 = 98. With no more room than one row the height is left alone.
  if (room > s->itemHeight) pos->cy = frame + room / s->itemHeight * s->itemHeight;
}

// Sizes the list again at the height last asked for (a new font or row
// height cuts from there, never from the last cut), so that the cut applies.
void KeepWholeRows(HWND hwnd, const ListState* s) {
  if (!WholeRows(hwnd, s)) return;
  RECT window;
  GetWindowRect(hwnd, &window);
  // The cut itself happens in WM_WINDOWPOSCHANGING, which this call sets off. For a list asked to
  // be 105 high with a frame of 2, going from rows of 16 to rows of 20 gives 5 rows and 102;
  // starting from the earlier cut of 98 would give 4 rows.
  SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, s->askedHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// WPARAM is unsigned, so a -1 turns into a huge number and one comparison rejects negative indexes
// too.
bool ValidIndex(const ListState* s, WPARAM index) { return static_cast<size_t>(index) < s->items.size(); }

// Adds one item and returns its index. `lParam` is the text, or the item data itself in an
// owner-drawn list without strings. LB_INSERTSTRING passes `sorted` as false, which puts the item
// where the caller says even in a sorted list.
LRESULT Insert(HWND hwnd, ListState* s, int at, LPARAM lParam, bool sorted) {
  const DWORD style = ListStyle(hwnd, s);
  Item item;
  if (HasStrings(style)) {
    const auto* text = reinterpret_cast<LPCWSTR>(lParam);
    item.text = text ? text : u"";
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  if (sorted && (style & LBS_SORT)) {
    // After the items it does not sort before: a binary search over the
    // same comparison a sorted list keeps.
    auto before = [&](size_t i) {
      if (HasStrings(style)) return CompareNoCase(item.text, s->items[i].text) < 0;
      // The new item comes first in the comparison, with index -1 because it is not in the list
      // yet. A negative answer from the owner means it sorts before the existing one.
      COMPAREITEMSTRUCT c{static_cast<UINT>(s->combo ? ODT_COMBOBOX : ODT_LISTBOX), ControlIdOf(hwnd, s),
                          NotifierOf(hwnd, s), static_cast<UINT>(-1), item.data, static_cast<UINT>(i),
                          s->items[i].data, 0x0409};
      return SendMessageW(OwnerOf(hwnd, s), WM_COMPAREITEM, c.CtlID, reinterpret_cast<LPARAM>(&c)) < 0;
    };
    // Equal items keep their order of arrival. Adding "B" to a, b, b, c tests index 2 (not before
    // b, low = 3), then index 3 (before c, high = 3), and lands at 3, behind both b's.
    size_t low = 0, high = s->items.size();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (before(middle))
        high = middle;
      else
        low = middle + 1;
    }
    at = static_cast<int>(low);
  } else if (at < 0 || at > static_cast<int>(s->items.size())) {
    // Position -1 means the end, and so does the size itself. With 5 items, 5 is accepted while 6
    // and -2 are refused.
    if (at != -1) return LB_ERR;
    at = static_cast<int>(s->items.size());
  }
  // The owner is asked before the item is in the list, so the data it may need to judge the height
  // travels in the message.
  if (style & LBS_OWNERDRAWVARIABLE) item.height = Measured(hwnd, s, at, item.data);
  s->items.Insert(static_cast<size_t>(at), std::move(item));
  // An item inserted at or before the selected one pushes it down: with 3 selected, an insert at 3
  // makes the selection 4, which is still the same item.
  if (s->current >= at) ++s->current;
  Changed(hwnd, s);
  return at;
}

// The first item from `start` + 1 on (wrapping round) whose text begins
// with, or equals, `text`; without strings the item data is compared.
LRESULT Find(HWND hwnd, const ListState* s, WPARAM start, LPARAM lParam, bool exact) {
  const int count = static_cast<int>(s->items.size());
  if (count == 0) return LB_ERR;
  const bool strings = HasStrings(ListStyle(hwnd, s));
  const std::u16string wanted = strings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
  // A start outside the list, -1 included, becomes -1, so the search begins at item 0.
  const int from = static_cast<int>(start) >= count || static_cast<int>(start) < 0 ? -1 : static_cast<int>(start);
  for (int k = 1; k <= count; ++k) {
    // Visits every item once and the start item last: 5 items with start 3 are tried as 4, 0, 1,
    // 2, 3. A lone match on the start item is therefore still found.
    const int i = (from + k) % count;
    const Item& item = s->items[static_cast<size_t>(i)];
    if (!strings) {
      // Item data is compared whole, whether a prefix or an exact match was asked for.
      if (item.data == static_cast<ULONG_PTR>(lParam)) return i;
      continue;
    }
    if (exact ? EqualNoCase(item.text, wanted)
              : (item.text.size() >= wanted.size() && EqualNoCase(std::u16string_view(item.text).substr(0, wanted.size()), wanted)))
      return i;
  }
  return LB_ERR;
}

// An item's place in client coordinates, whether or not it is in view. The index must be valid.
RECT ItemRect(HWND hwnd, const ListState* s, int index) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (Columns(hwnd)) {
    const int rows = RowsPerColumn(hwnd, s), width = ColumnWidth(hwnd, const_cast<ListState*>(s));
    // Items fill a column before the next begins. With 6 rows of 16 pixels, columns 60 wide and
    // `top` 6, item 14 is in column 14 / 6 - 6 / 6 = 1 and row 2, so it lies at x 60 to 120 and y
    // 32 to 48.
    const int column = index / rows - s->top / rows, row = index % rows;
    return RECT{column * width, row * s->itemHeight, (column + 1) * width, (row + 1) * s->itemHeight};
  }
  int y = 0;
  // Heights are added up from the first row shown, so items above `top` get negative positions.
  if (index >= s->top) {
    for (int i = s->top; i < index; ++i) y += HeightOf(s, i);
  } else {
    for (int i = index; i < s->top; ++i) y -= HeightOf(s, i);
  }
  return RECT{-s->xOffset, y, std::max<int>(r.right, s->extent) - s->xOffset, y + HeightOf(s, index)};
}

// The inverse of ItemRect; answers -1 where there is no item.
int ItemAt(HWND hwnd, const ListState* s, int x, int y) {
  if (Columns(hwnd)) {
    const int rows = RowsPerColumn(hwnd, s), width = ColumnWidth(hwnd, const_cast<ListState*>(s));
    if (x < 0 || y < 0 || y >= rows * s->itemHeight) return -1;
    // With 6 rows of 16 pixels, columns 60 wide and `top` 6, the point 70, 35 gives (1 + 1) * 6 +
    // 2 = 14. The test above turns away the strip below the last whole row, which would otherwise
    // count as the next column.
    const int at = (s->top / rows + x / width) * rows + y / s->itemHeight;
    return at < static_cast<int>(s->items.size()) ? at : -1;
  }
  for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
    const RECT r = ItemRect(hwnd, s, i);
    if (y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

// Moves `top` by as little as brings the item into view. It does not repaint; the caller follows
// with Changed.
void MakeVisible(HWND hwnd, ListState* s, int index) {
  if (index < 0) return;
  if (Columns(hwnd)) {
    const int rows = RowsPerColumn(hwnd, s), column = index / rows, first = s->top / rows;
    const int shown = VisibleColumns(hwnd, s);
    if (column < first) s->top = column * rows;
    // Puts the item's column last among those shown: with 6 rows, 3 columns shown and `top` 0,
    // item 20 is in column 3, so `top` becomes (3 - 3 + 1) * 6 = 6. `top` stays a multiple of the
    // rows.
    if (column >= first + shown) s->top = (column - shown + 1) * rows;
    return;
  }
  // Going down, `top` advances a row at a time, since rows may differ in height and the number
  // that fits has to be counted afresh. It stops at the item itself when that is taller than the
  // list.
  if (index < s->top) s->top = index;
  while (index >= s->top + VisibleRows(hwnd, s) && s->top < index) ++s->top;
}

// Handles a choice by mouse, keyboard or message. `notify` is false for selections made by
// message, which the program already knows about.
void Select(HWND hwnd, ListState* s, int index, bool notify) {
  const DWORD style = ListStyle(hwnd, s);
  if (style & LBS_NOSEL) return;
  if (MultiSelect(style)) {
    if (!ValidIndex(s, static_cast<WPARAM>(index))) return;
    Item& item = s->items[static_cast<size_t>(index)];
    // In a multiple-selection list each choice toggles the item; in an extended one the item is
    // selected and the loop below clears the others.
    item.selected = (style & LBS_MULTIPLESEL) ? !item.selected : true;
    if (style & LBS_EXTENDEDSEL)
      for (size_t i = 0; i < s->items.size(); ++i)
        if (static_cast<int>(i) != index) s->items[i].selected = false;
  } else {
    // Choosing the selected item again moves the caret but neither repaints nor notifies.
    if (s->current == index) {
      s->caret = index;
      return;
    }
    s->current = index;
  }
  s->caret = s->anchor = index;
  MakeVisible(hwnd, s, index);
  Changed(hwnd, s);
  // Sent last, when selection, caret and `top` agree, because the receiver may ask for them at
  // once.
  if (notify) NotifyList(hwnd, s, LBN_SELCHANGE);
}

void PaintList(HWND hwnd, ListState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH back = ControlBrush(hwnd, dc, WM_CTLCOLORLISTBOX);
  // Fetched after ControlBrush has prepared the device context and before the rows begin to change
  // the text colour, so that unselected rows can go back to it.
  const COLORREF ink = GetTextColor(dc);
  FillRect(dc, &client, back);
  const DWORD style = ListStyle(hwnd, s);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  const bool focused = GetFocus() == hwnd;
  for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
    RECT r = ItemRect(hwnd, s, i);
    // A row that starts inside the client area is drawn even when its lower part is cut off.
    if (r.top >= client.bottom) break;
    const Item& item = s->items[static_cast<size_t>(i)];
    const bool selected = MultiSelect(style) ? item.selected : i == s->current;
    // The owner paints the whole row, so the highlight and the focus rectangle below are left out
    // and the two states go along as flags.
    if (OwnerDrawn(style)) {
      DRAWITEMSTRUCT d{static_cast<UINT>(s->combo ? ODT_COMBOBOX : ODT_LISTBOX), ControlIdOf(hwnd, s),
                       static_cast<UINT>(i), ODA_DRAWENTIRE,
                       (selected ? ODS_SELECTED : 0u) | (focused && i == s->caret ? ODS_FOCUS : 0u), hwnd, dc, r,
                       item.data};
      SendMessageW(OwnerOf(hwnd, s), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
      continue;
    }
    if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
    RECT text = r;
    text.left += 2;
    if (style & LBS_USETABSTOPS) {
      // Columns of text at the tab stops, the line centred in its row.
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      const int y = text.top + (text.bottom - text.top - static_cast<int>(tm.tmHeight)) / 2;
      DrawTabbedText(dc, text.left, y, item.text, 0, item.text.size(), s->tabStops);
    } else {
      DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (focused && i == s->caret) DrawFocusRect(dc, &r);
  }
  SelectObject(dc, oldFont);
}

// ---- LB_DIR

// Adds the entries of a path with wildcards: folders as "[name]" (".."
// included, "." left out) with DDL_DIRECTORY, hidden and system files only
// when asked, the mapped drives as "[-c-]" with DDL_DRIVES; DDL_EXCLUSIVE
// leaves out the plain files. Answers the index of the last entry added.
LRESULT ListDirectory(HWND hwnd, ListState* s, UINT attributes, LPCWSTR pattern) {
  std::u16string spec = pattern && *pattern ? pattern : u"*.*";
  WIN32_FIND_DATAW found{};
  std::vector<std::u16string> folders, files;
  HANDLE search = FindFirstFileW(spec.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::u16string name = found.cFileName;
      const DWORD a = found.dwFileAttributes;
      if (name == u".") continue;
      if ((a & FILE_ATTRIBUTE_HIDDEN) && !(attributes & DDL_HIDDEN)) continue;
      if ((a & FILE_ATTRIBUTE_SYSTEM) && !(attributes & DDL_SYSTEM)) continue;
      if (a & FILE_ATTRIBUTE_DIRECTORY) {
        if (attributes & DDL_DIRECTORY) folders.push_back(u"[" + name + u"]");
        continue;
      }
      // The DDL_ bits have the same values as the file attributes, so one mask does both. With
      // DDL_EXCLUSIVE and DDL_READONLY a read-only file stays and a plain one is skipped.
      if ((attributes & DDL_EXCLUSIVE) &&
          !(a & attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE)))
        continue;
      files.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // A pattern that names no folder's entries still lists the folders under it.
  if (attributes & DDL_DIRECTORY) {
    // Cuts after the last separator and keeps it, so "src\*.cpp" searches "src\*" for folders and
    // "C:*.txt" searches "C:*".
    size_t cut = spec.find_last_of(u"\\/:");
    const std::u16string folder = cut == std::u16string::npos ? u"" : spec.substr(0, cut + 1);
    HANDLE all = FindFirstFileW((folder + u"*").c_str(), &found);
    if (all != INVALID_HANDLE_VALUE) {
      do {
        const std::u16string name = found.cFileName;
        const DWORD a = found.dwFileAttributes;
        if (!(a & FILE_ATTRIBUTE_DIRECTORY) || name == u".") continue;
        if ((a & FILE_ATTRIBUTE_HIDDEN) && !(attributes & DDL_HIDDEN)) continue;
        const std::u16string entry = u"[" + name + u"]";
        // The first search may have found the same folder, as it does with *.*, so it is added
        // only once.
        if (std::find(folders.begin(), folders.end(), entry) == folders.end()) folders.push_back(entry);
      } while (FindNextFileW(all, &found));
      FindClose(all);
    }
  }
  // Folders first, then files, each in the order of their code units.
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  LRESULT last = LB_ERR;
  auto add = [&](const std::u16string& text) {
    // Position -1 appends and keeps the order built here, unless the list has LBS_SORT, which then
    // decides the place.
    last = Insert(hwnd, s, -1, reinterpret_cast<LPARAM>(text.c_str()), true);
  };
  for (const auto& f : folders) add(f);
  for (const auto& f : files) add(f);
  if (attributes & DDL_DRIVES) {
    const DWORD drives = GetLogicalDrives();
    // Bit 0 stands for drive a, so bit 2 adds "[-c-]".
    for (int d = 0; d < 26; ++d)
      if (drives & (1u << d)) add(u"[-" + std::u16string(1, static_cast<char16_t>(u'a' + d)) + u"-]");
  }
  return last;
}

}  // namespace

LRESULT ListBoxControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState* s = TrackState<ListState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  const DWORD style = ListStyle(hwnd, s);
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // A combo box passes its own window as the creation parameter. A list made by anyone else
      // may have other data there, so a value that is no window counts as none.
      s->combo = reinterpret_cast<HWND>(create->lpCreateParams);
      if (s->combo && !IsWindow(s->combo)) s->combo = nullptr;
      s->itemHeight = ControlFontHeight(hwnd);
      // The style is worked out again because the one above was taken before the combo box was
      // known. A fixed height is asked for once here; variable heights are asked for item by item
      // in Insert.
      if (ListStyle(hwnd, s) & LBS_OWNERDRAWFIXED) s->itemHeight = Measured(hwnd, s, 0, 0);
      s->wantsHorizontal = create->style & WS_HSCROLL;
      s->wantsVertical = create->style & WS_VSCROLL;
      // The bars begin hidden and UpdateBars brings them out when the items need them.
      if (!(create->style & LBS_DISABLENOSCROLL)) {
        if (s->wantsHorizontal) ShowScrollBar(hwnd, SB_HORZ, kFalse);
        if (s->wantsVertical) ShowScrollBar(hwnd, SB_VERT, kFalse);
      }
      // Has to come before KeepWholeRows, which sizes the window to this height.
      s->askedHeight = create->cy;
      KeepWholeRows(hwnd, s);
      return 0;
    }
    case WM_WINDOWPOSCHANGING:
      CutToWholeRows(hwnd, s, reinterpret_cast<WINDOWPOS*>(lParam));
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETREDRAW:
      DefWindowProcW(hwnd, message, wParam, lParam);
      // Changed does nothing while redraw is off and catches up when it is turned on, so the flag
      // is set first.
      s->redraw = wParam != 0;
      Changed(hwnd, s);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: return Insert(hwnd, s, -1, lParam, true);
    case LB_INSERTSTRING: return Insert(hwnd, s, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING: {
      if (!ValidIndex(s, wParam)) return LB_ERR;
      const int at = static_cast<int>(wParam);
      s->items.Erase(static_cast<size_t>(at));
      // Deleting the selected item leaves none selected; deleting one above it moves the index
      // down, so with 5 selected, deleting 2 makes it 4.
      if (s->current == at) s->current = -1;
      if (s->current > at) --s->current;
      // Keeps `top` on an existing item, or at 0 in an empty list: with 10 items and `top` 9,
      // deleting one moves it to 8.
      s->top = std::min(s->top, std::max(0, static_cast<int>(s->items.size()) - 1));
      Changed(hwnd, s);
      return static_cast<LRESULT>(s->items.size());
    }
    case LB_RESETCONTENT:
      s->items.clear();
      s->current = -1;
      s->top = s->caret = s->anchor = 0;
      Changed(hwnd, s);
      return 0;
    case LB_GETCOUNT: return static_cast<LRESULT>(s->items.size());
    case LB_GETTEXT: {
      if (!ValidIndex(s, wParam) || !lParam) return LB_ERR;
      const Item& item = s->items[wParam];
      if (!HasStrings(style)) {
        // Without strings the "text" is the raw bytes of the item data, with no terminator, and
        // the answer is their number.
        std::copy_n(reinterpret_cast<const BYTE*>(&item.data), sizeof item.data, reinterpret_cast<BYTE*>(lParam));
        return sizeof item.data;
      }
      auto* out = reinterpret_cast<char16_t*>(lParam);
      // The message carries no buffer size, so the caller must have room for LB_GETTEXTLEN
      // characters and the terminator.
      std::copy(item.text.begin(), item.text.end(), out);
      out[item.text.size()] = 0;
      return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
      if (!ValidIndex(s, wParam)) return LB_ERR;
      return HasStrings(style) ? static_cast<LRESULT>(s->items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
      if (!ValidIndex(s, wParam)) return LB_ERR;
      return static_cast<LRESULT>(s->items[wParam].data);
    case LB_SETITEMDATA:
      if (!ValidIndex(s, wParam)) return LB_ERR;
      s->items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return 0;
    case LB_FINDSTRING: return Find(hwnd, s, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, s, wParam, lParam, true);
    case LB_SELECTSTRING: {
      if (MultiSelect(style)) return LB_ERR;
      const LRESULT at = Find(hwnd, s, wParam, lParam, false);
      if (at != LB_ERR) Select(hwnd, s, static_cast<int>(at), false);
      return at;
    }
    case LB_SETCURSEL:
      if (MultiSelect(style)) return LB_ERR;
      if (!ValidIndex(s, wParam)) {
        s->current = -1;
        Changed(hwnd, s);
        // An index out of range clears the selection as -1 does, but is answered with LB_ERR.
        return static_cast<int>(wParam) == -1 ? 0 : LB_ERR;
      }
      Select(hwnd, s, static_cast<int>(wParam), false);
      return static_cast<LRESULT>(wParam);
    // With several items selectable there is no single selection, so the caret's item is the
    // answer.
    case LB_GETCURSEL: return MultiSelect(style) ? s->caret : s->current;
    case LB_SETSEL: {
      if (!MultiSelect(style)) return LB_ERR;
      const int at = static_cast<int>(lParam);
      // -1 means every item; the caret then stays where it is.
      if (at == -1) {
        for (size_t i = 0; i < s->items.size(); ++i) s->items[i].selected = wParam != 0;
      } else {
        if (!ValidIndex(s, static_cast<WPARAM>(at))) return LB_ERR;
        s->items[static_cast<size_t>(at)].selected = wParam != 0;
        s->caret = at;
      }
      Changed(hwnd, s);
      return 0;
    }
    case LB_GETSEL:
      if (!ValidIndex(s, wParam)) return LB_ERR;
      return MultiSelect(style) ? (s->items[wParam].selected ? 1 : 0) : (static_cast<int>(wParam) == s->current ? 1 : 0);
    case LB_GETSELCOUNT: {
      if (!MultiSelect(style)) return LB_ERR;
      LRESULT count = 0;
      for (size_t i = 0; i < s->items.size(); ++i) count += s->items[i].selected ? 1 : 0;
      return count;
    }
    case LB_GETSELITEMS: {
      if (!MultiSelect(style)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // Stops after the number of entries the caller has room for, even if more items are
      // selected.
      for (size_t i = 0; i < s->items.size() && n < static_cast<int>(wParam); ++i)
        if (s->items[i].selected) out[n++] = static_cast<int>(i);
      return n;
    }
    case LB_SELITEMRANGE: {
      if (!MultiSelect(style)) return LB_ERR;
      // The two ends may come in either order and are both included. Each is 16 bits wide, so the
      // range reaches no further than item 65535.
      const int from = LOWORD(lParam), to = HIWORD(lParam);
      for (int i = std::min(from, to); i <= std::max(from, to) && i < static_cast<int>(s->items.size()); ++i)
        s->items[static_cast<size_t>(i)].selected = wParam != 0;
      Changed(hwnd, s);
      return 0;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
      // 0 is accepted in an empty list, so a caller may scroll to the start without asking for the
      // count.
      if (!ValidIndex(s, wParam) && !(wParam == 0 && s->items.empty())) return LB_ERR;
      s->top = static_cast<int>(wParam);
      Changed(hwnd, s);
      return 0;
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETCARETINDEX:
      if (!ValidIndex(s, wParam)) return LB_ERR;
      s->caret = static_cast<int>(wParam);
      MakeVisible(hwnd, s, s->caret);
      Changed(hwnd, s);
      return 0;
    case LB_GETANCHORINDEX: return s->anchor;
    case LB_SETANCHORINDEX:
      if (!ValidIndex(s, wParam)) return LB_ERR;
      s->anchor = static_cast<int>(wParam);
      return 0;
    case LB_GETITEMHEIGHT:
      if ((style & LBS_OWNERDRAWVARIABLE) && ValidIndex(s, wParam)) return HeightOf(s, static_cast<int>(wParam));
      return s->itemHeight;
    case LB_SETITEMHEIGHT:
      // Heights from 1 to 255 are accepted. In a list of variable heights the value goes to the
      // one item named; otherwise it becomes the height of every row.
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      if ((style & LBS_OWNERDRAWVARIABLE) && ValidIndex(s, wParam))
        s->items[wParam].height = LOWORD(lParam);
      else
        s->itemHeight = LOWORD(lParam);
      KeepWholeRows(hwnd, s);
      Changed(hwnd, s);
      return 0;
    case LB_GETITEMRECT:
      if (!ValidIndex(s, wParam) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, static_cast<int>(wParam));
      return 1;
    case LB_ITEMFROMPOINT: {
      const int at = ItemAt(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // The high word 1 says that the point is on no item, and the low word then names the last
      // one: 9 in a list of 10.
      if (at < 0) return MAKELPARAM(std::max(0, static_cast<int>(s->items.size()) - 1), 1);
      return MAKELPARAM(at, 0);
    }
    case LB_SETHORIZONTALEXTENT:
      s->extent = static_cast<int>(wParam);
      s->xOffset = 0;
      Changed(hwnd, s);
      return 0;
    case LB_GETHORIZONTALEXTENT: return s->extent;
    case LB_SETTABSTOPS: {
      if (!(style & LBS_USETABSTOPS)) return 0;
      const auto* stops = reinterpret_cast<const int*>(lParam);
      // A count of 0 may come with a null pointer and clears the tab stops.
      if (wParam && !stops) return 0;
      s->tabStops.assign(stops, stops + wParam);
      Changed(hwnd, s);
      return 1;
    }
    case LB_SETCOLUMNWIDTH:
      s->columnWidth = std::max(1, static_cast<int>(wParam));
      Changed(hwnd, s);
      return 0;
    case WM_MOUSEWHEEL: {
      s->wheel += static_cast<int16_t>(HIWORD(wParam));
      // Wheels may report parts of a notch, so the remainder is carried: with a notch of 120,
      // three turns of 50 add up to 150, which scrolls one notch and keeps 30. Truncation towards
      // zero keeps the sign of the rest when turning back.
      const int notches = s->wheel / WHEEL_DELTA;
      s->wheel %= WHEEL_DELTA;
      // A column a notch sideways, else three rows.
      const bool columns = Columns(hwnd);
      for (int i = 0; i < std::abs(notches) * (columns ? 1 : kWheelLines); ++i)
        SendMessageW(hwnd, columns ? WM_HSCROLL : WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      return 0;
    }
    case LB_DIR: return ListDirectory(hwnd, s, static_cast<UINT>(wParam), reinterpret_cast<LPCWSTR>(lParam));
    case WM_HSCROLL:
    case WM_VSCROLL: {
      if (Columns(hwnd)) {
        // Sideways by columns; a multi-column list does not scroll up and down.
        if (message == WM_VSCROLL) return 0;
        const int rows = RowsPerColumn(hwnd, s), shown = VisibleColumns(hwnd, s);
        // The last column that may come first: 20 items at 6 rows make 4 columns, and with 3 shown
        // the view can move on by 1.
        const int last = std::max(0, ColumnCount(hwnd, s) - shown);
        int at = s->top / rows;
        switch (LOWORD(wParam)) {
          case SB_LINELEFT: --at; break;
          case SB_LINERIGHT: ++at; break;
          case SB_PAGELEFT: at -= shown; break;
          case SB_PAGERIGHT: at += shown; break;
          case SB_THUMBPOSITION:
          case SB_THUMBTRACK: at = HIWORD(wParam); break;
          case SB_LEFT: at = 0; break;
          case SB_RIGHT: at = last; break;
          default: break;
        }
        // Going through whole columns keeps `top` a multiple of the rows, which ItemRect and
        // ItemAt count on.
        s->top = std::clamp(at, 0, last) * rows;
        Changed(hwnd, s);
        return 0;
      }
      const bool vertical = message == WM_VSCROLL;
      // A reference into the state: the switch and the clamp below change `top` or the sideways
      // offset directly.
      int& at = vertical ? s->top : s->xOffset;
      // Vertical steps count items, sideways ones pixels: 8 for a line and 40 for a page.
      const int step = vertical ? 1 : 8, page = vertical ? VisibleRows(hwnd, s) : 40;
      const int last = vertical ? std::max(0, static_cast<int>(s->items.size()) - VisibleRows(hwnd, s)) : std::max(0, s->extent - 1);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: at -= step; break;
        case SB_LINEDOWN: at += step; break;
        case SB_PAGEUP: at -= page; break;
        case SB_PAGEDOWN: at += page; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: at = HIWORD(wParam); break;
        case SB_TOP: at = 0; break;
        case SB_BOTTOM: at = last; break;
        default: break;
      }
      at = std::clamp(at, 0, last);
      Changed(hwnd, s);
      return 0;
    }
    case WM_KEYDOWN: {
      if (s->items.empty()) return 0;
      const int count = static_cast<int>(s->items.size());
      int to = MultiSelect(style) ? s->caret : s->current;
      // A list that wants its keys asks its parent first: -2 it acted
      // itself, -1 the key's own move, an index the item to move to.
      LRESULT answer = -1;
      // A combo box's list skips the question, as its keys reach it by way of the combo box.
      if ((style & LBS_WANTKEYBOARDINPUT) && !s->combo)
        if (HWND parent = GetParent(hwnd))
          answer = SendMessageW(parent, WM_VKEYTOITEM, static_cast<WPARAM>((wParam & 0xFFFF) | (static_cast<WPARAM>(to & 0xFFFF) << 16)),
                                reinterpret_cast<LPARAM>(hwnd));
      if (answer == -2) return 0;
      // An index past the end is held to the last item.
      if (answer >= 0) to = std::min(static_cast<int>(answer), count - 1);
      else switch (wParam) {
        case VK_UP: to = std::max(0, to - 1); break;
        // With nothing selected `to` is -1, so Down goes to item 0, and Up does too because of its
        // lower bound.
        case VK_DOWN: to = std::min(count - 1, to + 1); break;
        case VK_LEFT:
        case VK_RIGHT: {
          // Across a column in a multi-column list, else as up and down.
          const int by = Columns(hwnd) ? RowsPerColumn(hwnd, s) : 1;
          to = wParam == VK_LEFT ? std::max(0, to - by) : std::min(count - 1, to + by);
          break;
        }
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        case VK_PRIOR: to = std::max(0, to - VisibleRows(hwnd, s)); break;
        case VK_NEXT: to = std::min(count - 1, to + VisibleRows(hwnd, s)); break;
        case VK_SPACE:
          // The arrow keys move just the caret in a multiple-selection list, and Space toggles the
          // item they have reached.
          if (style & LBS_MULTIPLESEL) Select(hwnd, s, s->caret, true);
          return 0;
        case VK_RETURN:
          // Return counts as a completed choice, and the combo box closes its list on it.
          if (s->combo) NotifyList(hwnd, s, LBN_DBLCLK);
          return 0;
        default: return 0;
      }
      if (style & LBS_MULTIPLESEL) {
        s->caret = to;
        MakeVisible(hwnd, s, to);
        Changed(hwnd, s);
      } else {
        Select(hwnd, s, to, true);
      }
      return 0;
    }
    case WM_CHAR: {
      // A letter selects the next item that begins with it.
      if (!HasStrings(style) || wParam < 0x20) return 0;
      const char16_t typed[2] = {static_cast<char16_t>(wParam), 0};
      // Searching starts behind the current item, so pressing the same letter again walks through
      // the items that begin with it and then wraps round.
      const LRESULT at = Find(hwnd, s, static_cast<WPARAM>(MultiSelect(style) ? s->caret : s->current),
                              reinterpret_cast<LPARAM>(typed), false);
      if (at != LB_ERR) Select(hwnd, s, static_cast<int>(at), true);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // A combo box's list leaves the focus where it is; the combo box closes when it loses it.
      if (!s->combo) SetFocus(hwnd);
      const int at = ItemAt(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (at >= 0) Select(hwnd, s, at, true);
      s->tracking = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking && !MultiSelect(style)) {
        const int at = ItemAt(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // A plain list notifies on each item the drag reaches. A combo box's list changes its
        // highlight silently, since the choice is not made until the release.
        if (at >= 0 && at != s->current) Select(hwnd, s, at, !s->combo);
      }
      return 0;
    case WM_LBUTTONUP:
      // The release of the click that opened a drop-down list arrives here too, because DropDown
      // gives the list the capture. No press began in the list, so it is passed over and the list
      // stays open.
      if (s->tracking) {
        s->tracking = false;
        ReleaseCapture();
        if (s->combo) {
          RECT r;
          GetClientRect(hwnd, &r);
          // Releasing outside the list sends nothing, so it does not count as a choice.
          if (PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) NotifyList(hwnd, s, LBN_DBLCLK);
        }
      }
      return 0;
    case WM_LBUTTONDBLCLK: NotifyList(hwnd, s, LBN_DBLCLK); return 0;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, kFalse);
      NotifyList(hwnd, s, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, kFalse);
      NotifyList(hwnd, s, LBN_KILLFOCUS);
      return 0;
    case WM_SIZE: UpdateBars(hwnd, s); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFONT:
      SetControlFont(hwnd, wParam, lParam);
      // An owner-drawn list keeps the height that its owner or LB_SETITEMHEIGHT gave it.
      if (!OwnerDrawn(style)) s->itemHeight = ControlFontHeight(hwnd);
      KeepWholeRows(hwnd, s);
      return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { PaintList(hwnd, s, dc); }))
        return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

LRESULT ComboListControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) return 3;  // MA_NOACTIVATE: the combo keeps the focus
  return ListBoxControlProc(hwnd, message, wParam, lParam);
}

// ---- the combo box

namespace {

struct ComboState {
  // `edit` stays null for CBS_DROPDOWNLIST, and the code tells the two faces apart by it. `list`
  // is null until WM_CREATE makes it and again after WM_DESTROY.
  HWND edit = nullptr, list = nullptr;
  bool dropped = false;
  int droppedWidth = 0, extendedUi = 0;
  int selectionHeight = 0;  // CB_SETITEMHEIGHT with -1; 0 follows the font
  int droppedTotal = 0;     // face and dropped list together, as last given
  // What CloseUp goes back to when the list is closed without a choice; -1 if nothing was
  // selected.
  int selectionOnDrop = -1;
  int wheel = 0;  // the part of a notch not yet stepped
};

// The low two bits hold the kind as a number and not as flags, so it must be compared with == and
// not tested with &.
DWORD ComboKind(HWND hwnd) { return StyleOf(hwnd) & 0x3; }

// Answers CB_ERR while there is no list, so callers need no test of their own.
LRESULT ToList(ComboState* s, UINT message, WPARAM wParam, LPARAM lParam) {
  return s->list ? SendMessageW(s->list, message, wParam, lParam) : CB_ERR;
}

int FaceHeight(HWND hwnd, const ComboState* s) {
  return (s->selectionHeight > 0 ? s->selectionHeight : ControlFontHeight(hwnd)) + 6;
}

// The dropped list's height: what was given below the face, in whole
// items, never more than the items need and at least one item.
int DroppedListHeight(HWND hwnd, ComboState* s) {
  // ToList may answer an error below zero, so item height and count are held to at least 1 before
  // they are used.
  const int item = std::max<int>(1, static_cast<int>(ToList(s, LB_GETITEMHEIGHT, 0, 0)));
  const int count = std::max<int>(1, static_cast<int>(ToList(s, LB_GETCOUNT, 0, 0)));
  // Given 120 in all with a face of 22 and items of 16, the room is (120 - 22 - 2) / 16 = 6 items.
  // A list of 10 then gets 6 * 16 + 2 = 98, and a list of 4 gets 66.
  const int room = (s->droppedTotal - FaceHeight(hwnd, s) - 2) / item;
  return std::clamp(room, 1, count) * item + 2;
}

// The edit shows the selected item's text.
void ShowSelection(HWND hwnd, ComboState* s) {
  const int at = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
  if (s->edit) {
    const std::u16string text = at >= 0 ? ReadListText(s->list, at) : u"";
    SetWindowTextW(s->edit, text.c_str());
    // Selects the whole text, so that typing replaces it.
    SendMessageW(s->edit, EM_SETSEL, 0, -1);
  }
  InvalidateRect(hwnd, nullptr, kFalse);
}

void CloseUp(HWND hwnd, ComboState* s, bool chosen) {
  if (!s->dropped) return;
  // Cleared before anything else, because hiding the list and notifying the parent can lead back
  // here; the second call then returns at once.
  s->dropped = false;
  ShowWindow(s->list, SW_HIDE);
  if (GetCapture() == s->list) ReleaseCapture();
  const int now = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
  // Opened on item 2, moved to 5 and cancelled, the selection goes back to 2. LB_SETCURSEL is
  // silent, so the parent hears no CBN_SELCHANGE for the return.
  if (!chosen && now != s->selectionOnDrop) {
    ToList(s, LB_SETCURSEL, static_cast<WPARAM>(s->selectionOnDrop), 0);
    ShowSelection(hwnd, s);
  }
  Notify(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(hwnd, CBN_CLOSEUP);
}

void DropDown(HWND hwnd, ComboState* s) {
  if (s->dropped || ComboKind(hwnd) == CBS_SIMPLE) return;
  // Sent before the height is worked out and the selection noted, so that a parent which fills the
  // list on this notification gets it sized for the new items.
  Notify(hwnd, CBN_DROPDOWN);
  RECT r;
  GetWindowRect(hwnd, &r);
  const int height = DroppedListHeight(hwnd, s);
  const int width = std::max<int>(r.right - r.left, s->droppedWidth);
  s->selectionOnDrop = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
  SetWindowPos(s->list, HWND_TOPMOST, r.left, r.bottom, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // From the first item, scrolled no further than the selection needs.
  ToList(s, LB_SETTOPINDEX, 0, 0);
  if (s->selectionOnDrop >= 0) ToList(s, LB_SETCARETINDEX, static_cast<WPARAM>(s->selectionOnDrop), 0);
  s->dropped = true;
  // With the capture, clicks anywhere reach the list first, as does the release of the click that
  // opened it.
  SetCapture(s->list);
  InvalidateRect(hwnd, nullptr, kFalse);
}

void PaintCombo(HWND hwnd, ComboState* s, HDC dc) {
  const DWORD kind = ComboKind(hwnd);
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, ControlBrush(hwnd, dc, WM_CTLCOLOREDIT));
  if (kind == CBS_DROPDOWNLIST) {
    // The edge is drawn from a copy, and `r` is then inset by the two pixels it takes, so button
    // and text stay inside it.
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    InflateRect(&r, -2, -2);
  }
  if (kind != CBS_SIMPLE) {
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    RECT button{r.right - arrow, r.top, r.right, r.bottom};
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (s->dropped ? DFCS_PUSHED : 0u) | (IsWindowEnabled(hwnd) ? 0u : DFCS_INACTIVE));
    if (kind == CBS_DROPDOWNLIST && (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
      // An owner-drawn face is the owner's: the current entry (or none)
      // with ODS_COMBOBOXEDIT, selected while the box has the focus.
      const int at = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
      const bool focused = GetFocus() == hwnd;
      // With no entry selected the owner is still asked to draw: the item number is -1 and the
      // data 0.
      const ULONG_PTR data = at >= 0 ? static_cast<ULONG_PTR>(ToList(s, LB_GETITEMDATA, static_cast<WPARAM>(at), 0)) : 0;
      DRAWITEMSTRUCT d{static_cast<UINT>(ODT_COMBOBOX), static_cast<UINT>(GetDlgCtrlID(hwnd)),
                       static_cast<UINT>(at), ODA_DRAWENTIRE,
                       ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0u) |
                           (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
                       hwnd, dc, RECT{r.left + 1, r.top + 1, button.left - 1, r.bottom - 1}, data};
      if (HWND owner = GetParent(hwnd)) SendMessageW(owner, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    } else if (kind == CBS_DROPDOWNLIST) {
      const int at = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
      const std::u16string text = at >= 0 ? ReadListText(s->list, at) : u"";
      // Ends just short of the arrow button, so that the highlight of a focused face does not
      // cover it.
      RECT face{r.left + 2, r.top, button.left - 1, r.bottom};
      HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
      SetBkMode(dc, TRANSPARENT);
      if (GetFocus() == hwnd) {
        FillRect(dc, &face, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      }
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, old);
    }
  }
}

}  // namespace

LRESULT ComboBoxControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* s = TrackState<ComboState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  const DWORD kind = ComboKind(hwnd);
  switch (message) {
    case WM_NCCREATE:
      // The scroll bars a combo box is given belong to its list.
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(StyleOf(hwnd) & ~(WS_VSCROLL | WS_HSCROLL)));
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // The height of the edit for the kinds that have one, and of the whole window for the
      // drop-down kinds.
      const int face = FaceHeight(hwnd, s);
      RECT r;
      GetClientRect(hwnd, &r);
      if (kind != CBS_DROPDOWNLIST) {
        const int arrow = kind == CBS_SIMPLE ? 0 : GetSystemMetrics(SM_CXVSCROLL);
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER;
        if (create->style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
        if (create->style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
        if (create->style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
        s->edit = CreateWindowExW(0, u"Edit", create->lpszName, editStyle, 0, 0, r.right - arrow, face, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(kComboEditId)), create->hInstance,
                                  nullptr);
      }
      if (kind == CBS_SIMPLE) {
        // The last argument is the combo box itself, which the list stores at WM_CREATE. A simple
        // box's list takes what is left below the edit, but no less than a face's height.
        s->list = CreateWindowExW(0, u"ComboLBox", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, face,
                                  r.right, std::max<int>(face, r.bottom - face), hwnd,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(kComboListId)), create->hInstance,
                                  hwnd);
      } else {
        s->list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, u"ComboLBox", nullptr,
                                  WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0, r.right, face, hwnd, nullptr,
                                  create->hInstance, hwnd);
        // The face is one line high; the list drops below it as far as
        // the height asked for reaches.
        s->droppedTotal = create->cy;
        // This passes through WM_WINDOWPOSCHANGING with exactly the face's height, which leaves
        // the droppedTotal just stored untouched.
        SetWindowPos(hwnd, nullptr, 0, 0, create->cx, face, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      // -1 makes the creation fail, since the combo box cannot work without its list.
      return s->list ? 0 : -1;
    }
    case WM_WINDOWPOSCHANGING:
      // A drop-down box keeps its face's height; more height is its list's.
      if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam); kind != CBS_SIMPLE && !(pos->flags & SWP_NOSIZE)) {
        const int face = FaceHeight(hwnd, s);
        // With a face of 22, a request for 150 keeps 150 for the list and makes the window 22
        // high. A request for 22 or less changes nothing about the list, which lets the code size
        // the face without losing that number.
        if (pos->cy > face) s->droppedTotal = pos->cy;
        pos->cy = face;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_DESTROY:
      // The pop-up list is no child window, so it is destroyed here; a simple box's list goes with
      // its parent.
      if (s->list && !(GetWindowLongW(s->list, GWL_STYLE) & WS_CHILD)) DestroyWindow(s->list);
      s->list = nullptr;
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_COMMAND: {
      const HWND from = reinterpret_cast<HWND>(lParam);
      const WORD code = HIWORD(wParam);
      if (from == s->edit) {
        if (code == EN_CHANGE) Notify(hwnd, CBN_EDITCHANGE);
        if (code == EN_UPDATE) Notify(hwnd, CBN_EDITUPDATE);
        if (code == EN_SETFOCUS) Notify(hwnd, CBN_SETFOCUS);
        if (code == EN_KILLFOCUS) Notify(hwnd, CBN_KILLFOCUS);
        return 0;
      }
      if (from == s->list) {
        if (code == LBN_SELCHANGE) {
          // The face is brought up to date first, so a parent that reads the text on CBN_SELCHANGE
          // gets the new one.
          ShowSelection(hwnd, s);
          Notify(hwnd, CBN_SELCHANGE);
        }
        if (code == LBN_DBLCLK) {
          // Release of the mouse and Return in a dropped list come as this code too, so here it
          // means that the choice is made. In a simple box it is passed on as a double click.
          if (s->dropped) CloseUp(hwnd, s, true);
          else Notify(hwnd, CBN_DBLCLK);
        }
      }
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const bool alt = message == WM_SYSKEYDOWN;
      if (wParam == VK_F4 || (alt && (wParam == VK_DOWN || wParam == VK_UP))) {
        // Closing with F4 or Alt and an arrow keeps the selection; Escape below brings the old one
        // back.
        if (s->dropped) CloseUp(hwnd, s, true);
        else DropDown(hwnd, s);
        return 0;
      }
      if (alt) return DefWindowProcW(hwnd, message, wParam, lParam);
      if (wParam == VK_ESCAPE && s->dropped) {
        CloseUp(hwnd, s, false);
        return 0;
      }
      if (wParam == VK_RETURN && s->dropped) {
        CloseUp(hwnd, s, true);
        return 0;
      }
      // Moving keys go to the list whether it is open or not. It changes the selection and reports
      // back with LBN_SELCHANGE, which updates the face and the parent.
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_HOME || wParam == VK_END || wParam == VK_PRIOR ||
          wParam == VK_NEXT)
        SendMessageW(s->list, WM_KEYDOWN, wParam, lParam);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // An open list scrolls; a closed one steps its selection a notch at a time.
      if (s->dropped || kind == CBS_SIMPLE) return SendMessageW(s->list, message, wParam, lParam);
      s->wheel += static_cast<int16_t>(HIWORD(wParam));
      const int notches = s->wheel / WHEEL_DELTA;
      s->wheel %= WHEEL_DELTA;
      // Steps by key messages, so the limits at both ends and the notifications are the same as
      // for the arrow keys.
      for (int i = 0; i < std::abs(notches); ++i) SendMessageW(s->list, WM_KEYDOWN, notches > 0 ? VK_UP : VK_DOWN, 0);
      return 0;
    }
    case WM_CHAR:
      if (s->edit) return SendMessageW(s->edit, WM_CHAR, wParam, lParam);
      // Without an edit, a typed letter picks the next item that begins with it.
      SendMessageW(s->list, WM_CHAR, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      // The focus moves before the list opens. Were it moved afterwards, the combo box could lose
      // it and WM_KILLFOCUS would close the list again.
      SetFocus(s->edit ? s->edit : hwnd);
      if (s->dropped) CloseUp(hwnd, s, true);
      else DropDown(hwnd, s);
      return 0;
    case WM_SETFOCUS:
      // With an edit, CBN_SETFOCUS is sent when the edit reports EN_SETFOCUS, so sending it here
      // as well would make two.
      if (s->edit) SetFocus(s->edit);
      else Notify(hwnd, CBN_SETFOCUS);
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus counts as cancelling and restores the earlier selection.
      if (s->dropped) CloseUp(hwnd, s, false);
      if (!s->edit) Notify(hwnd, CBN_KILLFOCUS);
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case WM_SETTEXT:
      if (s->edit) return SendMessageW(s->edit, WM_SETTEXT, wParam, lParam);
      return CB_ERR;
    case WM_GETTEXT:
      if (s->edit) return SendMessageW(s->edit, WM_GETTEXT, wParam, lParam);
      {
        const int at = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
        auto* out = reinterpret_cast<char16_t*>(lParam);
        // wParam is the size of the buffer in characters; with no room for even a terminator
        // nothing is written.
        if (!out || wParam == 0) return 0;
        const std::u16string text = at >= 0 ? ReadListText(s->list, at) : u"";
        return static_cast<LRESULT>(CopyTruncated(text, out, wParam));
      }
    case WM_GETTEXTLENGTH:
      if (s->edit) return SendMessageW(s->edit, WM_GETTEXTLENGTH, 0, 0);
      {
        const int at = static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0));
        return at >= 0 ? ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) : 0;
      }
    case CB_ADDSTRING: return ToList(s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return ToList(s, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
      ToList(s, LB_RESETCONTENT, 0, 0);
      // Emptying the list does not touch the edit, so its text is cleared separately.
      if (s->edit) SetWindowTextW(s->edit, u"");
      InvalidateRect(hwnd, nullptr, kFalse);
      return CB_OKAY;
    case CB_GETCOUNT: return ToList(s, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return ToList(s, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      const LRESULT r = ToList(s, LB_SETCURSEL, wParam, 0);
      ShowSelection(hwnd, s);
      // The list answers 0 to a cleared selection; for a combo box -1 is answered with CB_ERR
      // although the selection has been cleared.
      return static_cast<int>(wParam) == -1 ? CB_ERR : r;
    }
    case CB_GETLBTEXT: return ToList(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(s, LB_GETTEXTLEN, wParam, 0);
    case CB_GETITEMDATA: return ToList(s, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return ToList(s, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return ToList(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      const LRESULT r = ToList(s, LB_SELECTSTRING, wParam, lParam);
      ShowSelection(hwnd, s);
      return r;
    }
    // DDL_EXCLUSIVE is taken out, so a combo box lists the plain files along with whatever else
    // was asked for.
    case CB_DIR: return ToList(s, LB_DIR, wParam & ~DDL_EXCLUSIVE, lParam);
    case CB_GETITEMHEIGHT:
      // -1 asks for the selection field, any other index for the list's items.
      if (static_cast<int>(wParam) == -1) return FaceHeight(hwnd, s);
      // Other negative indexes ask for item 0, whose height is also the common one when heights
      // are not variable.
      return ToList(s, LB_GETITEMHEIGHT, static_cast<int>(wParam) < 0 ? 0 : wParam, 0);
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) {
        // The selection field: the face of a drop-down box follows it.
        if (static_cast<int>(lParam) <= 0 || lParam > 0xFFFF) return CB_ERR;
        // The height of the text field alone; FaceHeight adds 6, so 20 makes a face of 26.
        s->selectionHeight = static_cast<int>(lParam);
        if (kind != CBS_SIMPLE) {
          RECT r;
          GetWindowRect(hwnd, &r);
          SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, FaceHeight(hwnd, s),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        InvalidateRect(hwnd, nullptr, kFalse);
        return CB_OKAY;
      }
      return ToList(s, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_SETHORIZONTALEXTENT: ToList(s, LB_SETHORIZONTALEXTENT, wParam, 0); return 0;
    case CB_GETHORIZONTALEXTENT: return ToList(s, LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_GETTOPINDEX: return ToList(s, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return ToList(s, LB_SETTOPINDEX, wParam, 0);
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(hwnd, s);
      else CloseUp(hwnd, s, false);
      return 1;
    case CB_GETDROPPEDSTATE: return s->dropped ? 1 : 0;
    case CB_GETDROPPEDCONTROLRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        GetWindowRect(hwnd, r);
        // Reports the whole height given to the box, even if the list would drop less far for
        // having few items.
        if (kind != CBS_SIMPLE) r->bottom = r->top + std::max<int>(s->droppedTotal, r->bottom - r->top);
      }
      return 1;
    case CB_SETDROPPEDWIDTH: s->droppedWidth = static_cast<int>(wParam); return s->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(hwnd, &r);
      // The list is as wide as the face at least, as in DropDown.
      return std::max<int>(s->droppedWidth, r.right - r.left);
    }
    case CB_SETEXTENDEDUI: s->extendedUi = wParam ? 1 : 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s->extendedUi;
    case CB_LIMITTEXT: return s->edit ? (SendMessageW(s->edit, EM_LIMITTEXT, wParam, 0), 1) : CB_ERR;
    case CB_GETEDITSEL: return s->edit ? SendMessageW(s->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      // Start and end are the signed halves of lParam, so a -1 arrives as -1 and not as 65535.
      return s->edit ? SendMessageW(s->edit, EM_SETSEL, static_cast<WPARAM>(GET_X_LPARAM(lParam)), GET_Y_LPARAM(lParam))
                     : CB_ERR;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
      // These messages reach the combo box from its own child windows. They are passed to its
      // parent, whose answer goes back to the sender.
      return GetParent(hwnd) ? SendMessageW(GetParent(hwnd), message, wParam, lParam) : 0;
    case WM_SETFONT:
      SetControlFont(hwnd, wParam, lParam);
      if (s->edit) SendMessageW(s->edit, WM_SETFONT, wParam, lParam);
      if (s->list) SendMessageW(s->list, WM_SETFONT, wParam, lParam);
      // A face that follows the font takes the new font's height.
      if (kind != CBS_SIMPLE && s->selectionHeight == 0) {
        RECT r;
        GetWindowRect(hwnd, &r);
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, FaceHeight(hwnd, s),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (LOWORD(lParam) ? 0u : SWP_NOREDRAW));
      }
      return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { PaintCombo(hwnd, s, dc); }))
        return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

// ---- reading texts, and the directory helpers of dialogs

std::u16string ReadListText(HWND listBox, int index) {
  const LRESULT n = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return u"";
  // Room for the text, its terminator and, on top, the item data that LB_GETTEXT writes as raw
  // bytes for a list without strings.
  std::u16string text(static_cast<size_t>(n) + 1 + sizeof(ULONG_PTR), u'\0');
  const LRESULT got = SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  if (got < 0) return u"";
  // Cuts off the spare room and the terminator. The smaller of the two lengths counts, in case the
  // two answers differ.
  text.resize(std::min<size_t>(static_cast<size_t>(got), static_cast<size_t>(n)));
  return text;
}

// The twin of ReadListText for a combo box, which passes both messages on to its list.
std::u16string ReadComboText(HWND comboBox, int index) {
  const LRESULT n = SendMessageW(comboBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return u"";
  std::u16string text(static_cast<size_t>(n) + 1 + sizeof(ULONG_PTR), u'\0');
  const LRESULT got =
      SendMessageW(comboBox, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  if (got < 0) return u"";
  text.resize(std::min<size_t>(static_cast<size_t>(got), static_cast<size_t>(n)));
  return text;
}

namespace {

// Splits a path into its folder (made current) and its pattern, then fills
// the box and names the current folder in the static.
int DirectoryList(HWND dialog, LPWSTR path, int boxId, int staticId, UINT attributes, bool combo) {
  std::u16string spec = path && *path ? path : u"*.*";
  const size_t cut = spec.find_last_of(u"\\/:");
  std::u16string pattern = spec;
  if (cut != std::u16string::npos) {
    std::u16string folder = spec.substr(0, cut + 1);
    pattern = spec.substr(cut + 1);
    if (folder.size() > 1 && folder.back() != u':') folder.pop_back();
    if (!SetCurrentDirectoryW(folder.c_str())) return 0;
  }
  // A name without wildcards that is a folder lists that folder.
  if (pattern.find_first_of(u"*?") == std::u16string::npos && !pattern.empty()) {
    const DWORD a = GetFileAttributesW(pattern.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
      if (!SetCurrentDirectoryW(pattern.c_str())) return 0;
      pattern = u"*.*";
    }
  }
  if (pattern.empty()) pattern = u"*.*";
  if (path) {
    // The caller's buffer gets the pattern back without its folder. It can be longer than what
    // came in, as when "a\" returns as "*.*", so the buffer needs room for it; at most 259
    // characters and a terminator are written.
    const size_t n = std::min<size_t>(pattern.size(), 259);
    std::copy_n(pattern.begin(), n, path);
    path[n] = 0;
  }
  if (boxId) {
    HWND box = GetDlgItem(dialog, boxId);
    if (!box) return 0;
    SendMessageW(box, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    // DDL_POSTMSGS is removed because the list is filled by a direct call. The attributes then go
    // to ListDirectory, for a combo box by way of CB_DIR.
    SendMessageW(box, combo ? CB_DIR : LB_DIR, attributes & ~DDL_POSTMSGS, reinterpret_cast<LPARAM>(pattern.c_str()));
  }
  if (staticId) {
    // Read after the changes above, so the static shows the folder that was entered.
    char16_t current[260];
    GetCurrentDirectoryW(260, current);
    SetDlgItemTextW(dialog, staticId, current);
  }
  return 1;
}

// Turns the selected entry back into something a path can begin with, and tells by its answer
// whether it was a folder or drive. A plain file name, no selection or a missing box all give
// false.
BOOL DirectorySelect(HWND dialog, LPWSTR buffer, int size, int boxId, bool combo) {
  HWND box = GetDlgItem(dialog, boxId);
  if (!box || !buffer || size <= 0) return kFalse;
  const int at = static_cast<int>(SendMessageW(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
  if (at < 0) return kFalse;
  std::u16string text = combo ? ReadComboText(box, at) : ReadListText(box, at);
  BOOL folder = kFalse;
  // Tested before the folder form, which a drive entry fits as well. "[-c-]" has 5 characters, so
  // one is taken from position 2 and the result is "c:"; "[docs]" below becomes "docs\".
  if (text.size() >= 5 && text.substr(0, 2) == u"[-" && text.substr(text.size() - 2) == u"-]") {
    text = text.substr(2, text.size() - 4) + u":";
    folder = kTrue;
  } else if (text.size() >= 2 && text.front() == u'[' && text.back() == u']') {
    text = text.substr(1, text.size() - 2) + u"\\";
    folder = kTrue;
  }
  // A name too long for the buffer is cut, and the answer does not say so.
  CopyTruncated(text, buffer, static_cast<size_t>(size));
  return folder;
}

}  // namespace

// The pairs of list box and combo box functions from here on share one body each; the last
// argument picks the CB_ or the LB_ messages.
int DlgDirListW(HWND dialog, LPWSTR path, int listId, int staticId, UINT attributes) {
  return DirectoryList(dialog, path, listId, staticId, attributes, false);
}
int DlgDirListComboBoxW(HWND dialog, LPWSTR path, int comboId, int staticId, UINT attributes) {
  return DirectoryList(dialog, path, comboId, staticId, attributes, true);
}
BOOL DlgDirSelectExW(HWND dialog, LPWSTR buffer, int size, int listId) {
  return DirectorySelect(dialog, buffer, size, listId, false);
}
BOOL DlgDirSelectComboBoxExW(HWND dialog, LPWSTR buffer, int size, int comboId) {
  return DirectorySelect(dialog, buffer, size, comboId, true);
}

}  // namespace vorn
