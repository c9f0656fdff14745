/*
 * Builds the two list boxes, their labels and buttons on a child window, and turns clicks into
 * list messages for the object manager window `hObjMgr`. Input comes through two window
 * procedures: the panel's own handles resizing and notifications, while the one hooked into both
 * list boxes adds the selection rules of the grouping page. Each action reads the selected
 * indexes, turns them into projector pointers or 1-based positions, and sends the address of a
 * local list. SendMessageW returns only when the receiver is done, so that list outlives its use.
 * Create must run before the lists can be filled, since a control is looked up by id under the
 * panel window.
 */
#include "queryeditor/grids/order_panels.h"

#include <algorithm>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/query_levels.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kListPanelClass = u"TQueryListPanel";
constexpr int kButtonWidth = 75, kButtonHeight = 25, kLabelHeight = 16;

HWND MakeChild(HWND parent, const char16_t* cls, const char16_t* text, DWORD style, WORD id) {
  // The 10 by 10 size is only a placeholder, as Layout moves the control afterwards. For a child
  // window the menu argument carries the control id, which Item later looks up.
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

}  // namespace

TListPanel::TListPanel(TQryObjectManager* manager, bool sorting) : manager_(manager), sorting_(sorting) {}

// The parent may have destroyed the window already, hence IsWindow. The panel pointer is cleared
// first, so that messages sent during DestroyWindow go to DefWindowProcW and not to a
// half-destroyed object.
TListPanel::~TListPanel() {
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// The panel pointer is stored only after CreateWindowExW returns, so the size message sent during
// creation never reaches OnMessage. That is why Layout is called by hand at the end, once all the
// controls exist.
void TListPanel::Create(HWND parent, const RECT& bounds) {
  RegisterQueryWindowClass(kListPanelClass, &TListPanel::WindowProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  hwnd_ = CreateWindowExW(0, kListPanelClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, bounds.left, bounds.top,
                          bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The labels' ids 120, 121 and 122 have no constants: Layout finds the labels by the same
  // literals, so change them in both places.
  MakeChild(hwnd_, u"Static", u"&Output Fields", SS_LEFT, 120);
  MakeChild(hwnd_, u"Static", sorting_ ? u"&Sorted By" : u"&Grouped On", SS_LEFT, 121);
  if (sorting_) MakeChild(hwnd_, u"Static", u"Sorted Order", SS_RIGHT, 122);
  // LBS_NOTIFY brings the click and double-click notifications OnMessage relies on. Without
  // LBS_SORT the entries keep the order they were added in, so an index plus one is the entry's
  // position in the clause. LBS_USETABSTOPS is needed for the tab stop Layout sets.
  const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                     (sorting_ ? LBS_USETABSTOPS : 0);
  for (WORD id : {kPanelProjectors, kPanelPositions}) {
    HWND box = MakeChild(hwnd_, u"ListBox", u"", list, id);
    // Both boxes are of the same window class, so the one `listProc_` holds the previous procedure
    // of either.
    listProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProc)));
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  MakeChild(hwnd_, u"Button", u"&Add", WS_TABSTOP | WS_DISABLED, kPanelAdd);
  MakeChild(hwnd_, u"Button", u"&Remove", WS_TABSTOP | WS_DISABLED, kPanelRemove);
  if (sorting_) {
    MakeChild(hwnd_, u"Button", u"A..Z", WS_DISABLED, kPanelAscending);
    MakeChild(hwnd_, u"Button", u"Z..A", WS_DISABLED, kPanelDescending);
    MakeChild(hwnd_, u"Button", u"Up", WS_DISABLED, kPanelMoveUp);
    MakeChild(hwnd_, u"Button", u"Down", WS_DISABLED, kPanelMoveDown);
  }
  Layout();
  UpdateButtons();
}

HWND TListPanel::Item(WORD id) const { return hwnd_ ? GetDlgItem(hwnd_, id) : nullptr; }

// The lists side by side with the buttons between them; off a tab sheet the
// room is 300 by 100.
void TListPanel::Layout() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int width = client.right > 0 ? static_cast<int>(client.right) : 300;
  const int height = client.bottom > 0 ? static_cast<int>(client.bottom) : 100;
  // 16 covers the left margin of 4, the two gaps of 3 and what stays free at the right. At a width
  // of 300 each list gets (300 - 75 - 16) / 2 = 104, the buttons start at 111 and the right list
  // at 189.
  const int listWidth = std::max(40, (width - kButtonWidth - 16) / 2);
  const int listTop = 2 + kLabelHeight + 3, listHeight = std::max(20, height - kLabelHeight - 8);
  MoveWindow(Item(120), 4, 2, 93, kLabelHeight, kTrue);
  MoveWindow(Item(kPanelProjectors), 4, listTop, listWidth, listHeight, kTrue);
  const int buttons = 4 + listWidth + 3;
  MoveWindow(Item(kPanelAdd), buttons, listTop, kButtonWidth, kButtonHeight, kTrue);
  MoveWindow(Item(kPanelRemove), buttons, listTop + kButtonHeight + 3, kButtonWidth, kButtonHeight, kTrue);
  const int right = buttons + kButtonWidth + 3;
  MoveWindow(Item(121), right, 2, 93, kLabelHeight, kTrue);
  MoveWindow(Item(kPanelPositions), right, listTop, listWidth, listHeight, kTrue);
  if (!sorting_) return;
  MoveWindow(Item(122), right + listWidth - 93, 2, 93, kLabelHeight, kTrue);
  // The third button row, below Add and Remove. Two buttons of 36 with a gap of 3 fill exactly the
  // 75 of kButtonWidth.
  const int directions = listTop + 2 * (kButtonHeight + 3);
  MoveWindow(Item(kPanelAscending), buttons, directions, 36, kButtonHeight, kTrue);
  MoveWindow(Item(kPanelDescending), buttons + 36 + 3, directions, 36, kButtonHeight, kTrue);
  // The middle of the space between the two 93 wide labels, which is also the middle of the right
  // list. Up and Down stand 2 pixels to either side of it.
  const int middle = right + 93 + (listWidth - 2 * 93) / 2;
  MoveWindow(Item(kPanelMoveUp), middle - 30 - 2, 0, 30, 17, kTrue);
  MoveWindow(Item(kPanelMoveDown), middle + 2, 0, 30, 17, kTrue);
  // The direction texts line up at one tab stop.
  const int stop = std::max(4, (listWidth - 70) * 4 / std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits()))));
  SendMessageW(Item(kPanelPositions), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}

// Emptying a box also drops its selection, and the buttons are not updated here; Add and Remove
// call UpdateButtons after their message for that reason. Each entry's object pointer is kept as
// item data, not owned, and Add reads it back as a TProjector.
void TListPanel::SetLists(const std::vector<PanelEntry>& positions, const std::vector<PanelEntry>& projectors) {
  auto fill = [&](WORD id, const std::vector<PanelEntry>& entries) {
    HWND box = Item(id);
    if (!box) return;
    SendMessageW(box, WM_SETREDRAW, 0, 0);
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (const PanelEntry& e : entries) {
      const std::u16string text = Utf8ToUtf16(e.text);
      const LRESULT at = SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageW(box, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(e.object));
    }
    SendMessageW(box, WM_SETREDRAW, 1, 0);
    InvalidateRect(box, nullptr, kTrue);
  };
  fill(kPanelPositions, positions);
  fill(kPanelProjectors, projectors);
}

namespace {
std::vector<std::string> ListTexts(HWND box) {
  std::vector<std::string> texts;
  const int count = box ? static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(SendMessageW(box, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, so the buffer is one longer
    // and is cut back afterwards. An error result of -1 counts as length 0.
    std::u16string text(static_cast<size_t>(std::max(0, length)) + 1, u'\0');
    SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max(0, length)));
    texts.push_back(Utf16ToUtf8(text));
  }
  return texts;
}
}  // namespace

std::vector<std::string> TListPanel::ProjectorList() const { return ListTexts(Item(kPanelProjectors)); }
std::vector<std::string> TListPanel::PositionList() const { return ListTexts(Item(kPanelPositions)); }

// The indexes are 0-based and ascending, which Remove and SendPositions depend on. LB_GETSEL gives
// -1 on error, hence the test for more than 0.
std::vector<int> TListPanel::Selected(WORD list) const {
  std::vector<int> indexes;
  HWND box = Item(list);
  const int count = box ? static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i)
    if (SendMessageW(box, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) indexes.push_back(i);
  return indexes;
}

// Replaces the whole selection. Indexes out of range are clamped, so in a list of 3 an index of 7
// selects the last entry. LB_SETSEL sends no LBN_SELCHANGE, so the buttons are updated by hand.
void TListPanel::Select(WORD list, const std::vector<int>& indexes) {
  HWND box = Item(list);
  if (!box) return;
  SendMessageW(box, LB_SETSEL, 0, -1);
  const int count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  for (int i : indexes)
    if (count > 0) SendMessageW(box, LB_SETSEL, 1, std::clamp(i, 0, count - 1));
  UpdateButtons();
}

void TListPanel::UpdateButtons() {
  const bool projectors = !Selected(kPanelProjectors).empty(), positions = !Selected(kPanelPositions).empty();
  EnableWindow(Item(kPanelAdd), projectors);
  EnableWindow(Item(kPanelRemove), positions);
  // The grouping page has none of these four buttons, so Item gives null there.
  for (WORD id : {kPanelAscending, kPanelDescending, kPanelMoveUp, kPanelMoveDown})
    if (HWND b = Item(id)) EnableWindow(b, positions);
}

void TListPanel::Add() {
  // The pointers are collected before the message goes out, as the manager may refill the lists
  // while handling it and the indexes would then no longer fit.
  std::vector<TProjector*> chosen;
  HWND box = Item(kPanelProjectors);
  for (int i : Selected(kPanelProjectors))
    chosen.push_back(reinterpret_cast<TProjector*>(SendMessageW(box, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  if (chosen.empty() || !hObjMgr) return;
  queryeditor::ProjectorList list(chosen.begin(), chosen.end());
  SendMessageW(hObjMgr, sorting_ ? GQM_ORDERBYADDLIST : GQM_GROUPBYADDLIST, reinterpret_cast<WPARAM>(&list), 0);
  UpdateButtons();
}

// Positions go so that removing them one after another in the order sent
// removes exactly the selected entries.
void TListPanel::Remove() {
  const std::vector<int> selected = Selected(kPanelPositions);
  if (selected.empty() || !hObjMgr) return;
  queryeditor::PositionList positions;
  // With the first and third entries selected, sorting sends 3, 1: going from the end leaves the
  // earlier positions as they were. Grouping sends 1, 2: once entry 1 is gone, the former third
  // entry is at position 2.
  if (sorting_) {
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) positions.push_back(*it + 1);
  } else {
    for (size_t k = 0; k < selected.size(); ++k) positions.push_back(selected[k] - static_cast<int>(k) + 1);
  }
  SendMessageW(hObjMgr, sorting_ ? GQM_ORDERBYREMOVELIST : GQM_GROUPBYREMOVELIST, reinterpret_cast<WPARAM>(&positions),
               0);
  UpdateButtons();
}

void TListPanel::SendPositions(UINT message, std::vector<int> selected) {
  if (selected.empty() || !hObjMgr) return;
  const int count = static_cast<int>(SendMessageW(Item(kPanelPositions), LB_GETCOUNT, 0, 0));
  // A selection that touches the edge it would move towards is not moved at all, not even in part.
  if (message == GQM_ORDERUP && selected.front() == 0) return;
  if (message == GQM_ORDERDOWN && selected.back() == count - 1) return;
  queryeditor::PositionList positions;
  for (int i : selected) positions.push_back(i + 1);
  // Moving down starts with the lowest entry, so that neighbours don't swap with each other. For
  // indexes 1 and 2 the positions go as 3, 2: the entry at 3 moves to 4, then the one at 2 to 3.
  if (message == GQM_ORDERDOWN) std::reverse(positions.begin(), positions.end());
  SendMessageW(hObjMgr, message, reinterpret_cast<WPARAM>(&positions), 0);
  std::vector<int> again;
  // Selects the same entries at their new 0-based places. Position 3 becomes index 3 after a move
  // down, 1 after a move up, and 2 when only the direction changed.
  for (int p : positions) again.push_back(message == GQM_ORDERDOWN ? p : message == GQM_ORDERUP ? p - 2 : p - 1);
  Select(kPanelPositions, again);
}

void TListPanel::Press(WORD id) {
  switch (id) {
    case kPanelAdd: Add(); break;
    case kPanelRemove: Remove(); break;
    case kPanelAscending: SendPositions(GQM_ORDERASC, Selected(kPanelPositions)); break;
    case kPanelDescending: SendPositions(GQM_ORDERDESC, Selected(kPanelPositions)); break;
    case kPanelMoveUp: SendPositions(GQM_ORDERUP, Selected(kPanelPositions)); break;
    case kPanelMoveDown: SendPositions(GQM_ORDERDOWN, Selected(kPanelPositions)); break;
    default: break;
  }
}

LRESULT TListPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam), code = HIWORD(wParam);
      // List notifications are told apart by control id before BN_CLICKED is tested. A double
      // click does what the button for that list does: Add on the left, Remove on the right.
      if ((id == kPanelProjectors || id == kPanelPositions) && code == LBN_DBLCLK) Press(id == kPanelProjectors ? kPanelAdd : kPanelRemove);
      else if ((id == kPanelProjectors || id == kPanelPositions) && code == LBN_SELCHANGE) UpdateButtons();
      else if (code == BN_CLICKED) Press(id);
      return 0;
    }
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

LRESULT TListPanel::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // No panel is attached while the window is being created, nor once the destructor has cleared
  // the pointer.
  if (TListPanel* panel = WindowObject<TListPanel>(hwnd)) return panel->OnMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// On the grouping page a press in one list clears the other's selection, so
// that only one of Add and Remove is enabled.
LRESULT TListPanel::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TListPanel* panel = WindowObject<TListPanel>(hwnd);
  if (!panel) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_LBUTTONDOWN && !panel->sorting_) {
    const WORD other = GetDlgCtrlID(hwnd) == kPanelProjectors ? kPanelPositions : kPanelProjectors;
    SendMessageW(panel->Item(other), LB_SETSEL, 0, -1);
  }
  // The list box has to handle the click first, since UpdateButtons reads the selection that
  // results from it.
  const LRESULT r = CallWindowProcW(panel->listProc_, hwnd, message, wParam, lParam);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KILLFOCUS) panel->UpdateButtons();
  return r;
}

}  // namespace vorn::queryeditor
