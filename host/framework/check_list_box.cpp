/*
 * Keeps the check states in a vector parallel to the list's rows, brought to the row count before
 * each read or write. Mouse and keyboard input both end in ToggleCheck, which stores the new state
 * through SetCheck and then tells the parent; a direct SetCheck stores and repaints without that
 * notice. Drawing reads the state back through GetCheck.
 */
#include "host/framework/check_list_box.h"

#include <string>

#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

// Windows sends WM_DRAWITEM to a control's parent, so this entry takes the reflected message,
// while the mouse and key entries take the list's own.
const MessageMapEntry CCheckListBox::messageEntries[] = {
    VORN_REFLECT(WM_DRAWITEM, CCheckListBox::OnDrawItem),
    VORN_MESSAGE(WM_LBUTTONDOWN, CCheckListBox::OnCheckButtonDown),
    VORN_MESSAGE(WM_KEYDOWN, CCheckListBox::OnCheckKeyDown),
};
const MessageMap CCheckListBox::messageMap{"CCheckListBox", &CWnd::messageMap, CCheckListBox::messageEntries};

// The states follow the rows by their item data's place: a row added or
// removed since the last look keeps the list of states as long as the rows.
void CCheckListBox::SyncStates() {
  const int count = GetCount();
  // A list box reports failure as a negative count, which would turn into a huge size if cast
  // directly.
  checks_.resize(static_cast<size_t>(count < 0 ? 0 : count), 0);
}

void CCheckListBox::SetCheck(int index, int check) {
  SyncStates();
  if (index < 0 || index >= static_cast<int>(checks_.size())) return;
  checks_[static_cast<size_t>(index)] = check;
  RECT row{};
  // No background erase is requested, since OnDrawItem fills the whole row itself.
  if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) > 0)
    ::vorn::InvalidateRect(hwnd, &row, 0);
}

int CCheckListBox::GetCheck(int index) const {
  const_cast<CCheckListBox*>(this)->SyncStates();
  if (index < 0 || index >= static_cast<int>(checks_.size())) return 0;
  return checks_[static_cast<size_t>(index)];
}

int CCheckListBox::CheckBoxWidth() const {
  // The box column is as wide as a row is high; 13 is used when the height comes back as zero or
  // an error.
  const int height = static_cast<int>(SendMessage(LB_GETITEMHEIGHT));
  return height > 0 ? height : 13;
}

void CCheckListBox::ToggleCheck(int index) {
  const int now = GetCheck(index);
  // Style 6 cycles 0, 1, 2, 0. Otherwise a nonzero state goes to 0, so a 2 set by SetCheck clears
  // at the first toggle.
  const int next = checkStyle_ == 6 ? (now + 1) % 3 : (now ? 0 : 1);
  SetCheck(index, next);
  // Sent after the state is stored, so a parent that calls GetCheck while handling it reads the
  // new value.
  if (HWND parent = ::vorn::GetParent(hwnd))
    SendMessageW(parent, WM_COMMAND, MAKELPARAM(static_cast<WORD>(::vorn::GetDlgCtrlID(hwnd)), CLBN_CHKCHANGE),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CCheckListBox::OnDrawItem(WPARAM, LPARAM lParam) {
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  // The item id is -1 when an empty list has only focus to show; there is no row to draw.
  if (!item || static_cast<int>(item->itemID) < 0) return 1;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  const int box = CheckBoxWidth();
  // With a row height of 16 the box runs from left + 1 to left + 15, and the text starts at left +
  // 18.
  RECT check{item->rcItem.left + 1, item->rcItem.top + 1, item->rcItem.left + box - 1, item->rcItem.bottom - 1};
  const int state = GetCheck(static_cast<int>(item->itemID));
  DrawFrameControl(item->hDC, &check, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (state == 1 ? DFCS_CHECKED : 0) | (state == 2 ? DFCS_INACTIVE | DFCS_CHECKED : 0));
  SetBkColor(item->hDC, background);
  SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::u16string text = GetText(static_cast<int>(item->itemID));
  RECT place = item->rcItem;
  place.left += box + 2;
  DrawTextW(item->hDC, text.c_str(), static_cast<int>(text.size()), &place, DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
  if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
  return 1;
}

LRESULT CCheckListBox::OnCheckButtonDown(WPARAM, LPARAM lParam) {
  // The list's own handling runs before the toggle, so the selection has been dealt with by the
  // time the parent hears of the check.
  const LRESULT result = Default();
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  const LRESULT at = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  // A nonzero high word means the point is outside the list and the low word is merely the nearest
  // row, which must not be toggled.
  if (AutoStyle() && HIWORD(at) == 0 && x < CheckBoxWidth()) ToggleCheck(static_cast<int>(LOWORD(at)));
  return result;
}

LRESULT CCheckListBox::OnCheckKeyDown(WPARAM wParam, LPARAM) {
  if (wParam == VK_SPACE && AutoStyle()) {
    const int at = GetCurSel();
    if (at >= 0) ToggleCheck(at);
    // With an automatic style, Space stops here even when no row is current.
    return 0;
  }
  return Default();
}

}  // namespace vorn
