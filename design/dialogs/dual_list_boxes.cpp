/*
 * Moves entries between a list of available items and a list of chosen ones, with four buttons for
 * one or all in either direction. Attach ties the object to the controls of one of three layouts,
 * and Detach releases them. Adding goes through MoveItem, whether for one entry or all, and
 * successful moves end in UpdateExtents and UpdateButtons. The hooks Fill, BeforeMove,
 * CanReturnItem and AfterUpdate are called at fixed points of this flow. During MoveAllItems
 * chosenTexts_ points to a set of the chosen texts, which IsChosen uses in place of the list box.
 */
#include "design/dialogs/dual_list_boxes.h"

#include <string>
#include <unordered_set>

#include "engine/interp/text_utils.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The list box reports failure with the same value, so an entry whose data is -1 cannot be told
// from an error and is not moved.
constexpr LRESULT kNoData = -1;  // LB_ERR as item data

// The layouts' items: available, chosen, add, add all, remove, remove all.
constexpr UINT kLayouts[3][6] = {
    {2030, 2031, 2032, 2033, 2034, 2035},  // 1
    {2040, 2041, 2042, 2043, 2044, 2045},  // 2
    {2050, 2051, 2052, 2053, 2054, 2055},  // 3
};

bool ListFailed(LRESULT r) { return r == LB_ERR || r == LB_ERRSPACE; }

// A text as the list box's exact look-up compares it: case folded.
std::u16string FoldedText(std::u16string text) {
  for (char16_t& c : text) c = FoldChar(c);
  return text;
}

// Keeps a selection at `index`, or at the last entry when that is past the end.
void SelectNear(CListBox& list, int index) {
  const int count = list.GetCount();
  if (count > 0) list.SetCurSel(index < count ? index : count - 1);
}

void Enable(CButton& button, bool on) {
  if (button.hwnd && button.IsWindowEnabled() != on) button.EnableWindow(on);
}

}  // namespace

// Layout 2 gives 2040 to 2045. Any number outside 1 to 3 returns false and leaves ids untouched.
bool CDualListBoxes::LayoutItems(int which, UINT (&ids)[6]) {
  if (which < 1 || which > 3) return false;
  for (int i = 0; i < 6; ++i) ids[i] = kLayouts[which - 1][i];
  return true;
}

void CDualListBoxes::Attach() {
  UINT ids[6];
  if (!dialog || !LayoutItems(layout, ids)) return;
  available.SubclassDlgItem(ids[0], dialog);
  chosen.SubclassDlgItem(ids[1], dialog);
  // The same order as the last four columns of kLayouts, which the index 2 + i depends on.
  CButton* buttons[] = {&add, &addAll, &remove, &removeAll};
  for (int i = 0; i < 4; ++i) buttons[i]->Attach(GetDlgItem(dialog->hwnd, static_cast<int>(ids[2 + i])));
}

void CDualListBoxes::Detach() {
  // The checks on hwnd allow a call when Attach found no layout or was never called.
  if (available.hwnd) available.UnsubclassWindow();
  if (chosen.hwnd) chosen.UnsubclassWindow();
  for (CButton* b : {&add, &addAll, &remove, &removeAll})
    if (b->hwnd) b->Detach();
}

// Returns true for a refused duplicate as well: the user has been told, the entry stays where it
// is and outNewIndex is not set. Callers must look at outWasDuplicate before using the index.
bool CDualListBoxes::MoveItem(int index, int* outNewIndex, bool allowDuplicates, bool* outWasDuplicate,
                              bool removeFromAvailable) {
  if (outWasDuplicate) *outWasDuplicate = false;
  if (index < 0 || index >= available.GetCount()) return false;
  const std::u16string text = available.GetText(index).substr(0, 255);
  if (!allowDuplicates && IsChosen(text)) {
    if (outWasDuplicate) *outWasDuplicate = true;
    App().MessageBox(FormatMessageText(ResourceString(kDuplicateEntryMessage), {text}), u"VORN", 0);
    return true;
  }
  const LRESULT data = available.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
  if (data == kNoData) return false;
  available.SetCurSel(index);
  uint32_t itemData = static_cast<uint32_t>(data);
  // The hook gets the address of the data, so what it leaves there is what the chosen entry will
  // carry.
  BeforeMove(&itemData);
  const int selected = chosen.GetCurSel();
  // Goes in after the selected chosen entry, so with row 2 selected it becomes row 3; without a
  // selection -1 appends.
  const int at = selected >= 0 ? selected + 1 : -1;
  const LRESULT inserted =
      chosen.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
  if (ListFailed(inserted)) return false;
  if (ListFailed(chosen.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(inserted), static_cast<LPARAM>(itemData))))
    return false;
  // Removal comes last, so a failed insertion leaves the entry in the available list.
  if (removeFromAvailable && ListFailed(available.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))))
    return false;
  // Keeps the set in step with the list, so that two equal entries within one MoveAllItems run are
  // caught.
  if (chosenTexts_) chosenTexts_->insert(FoldedText(text));
  if (outNewIndex) *outNewIndex = static_cast<int>(inserted);
  return true;
}

bool CDualListBoxes::IsChosen(const std::u16string& text) const {
  if (chosenTexts_) return chosenTexts_->count(FoldedText(text)) != 0;
  // Starting at -1 searches the whole list from its first entry.
  return chosen.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) >= 0;
}

bool CDualListBoxes::MoveSelectedItem(bool allowDuplicates, bool removeFromAvailable) {
  const int index = available.GetCurSel();
  if (index < 0) return false;
  int newIndex = -1;
  bool duplicate = false;
  if (!MoveItem(index, &newIndex, allowDuplicates, &duplicate, removeFromAvailable)) return false;
  // After a removal the next entry has moved up into this row, so repeated adding works down the
  // list.
  SelectNear(available, index);
  if (!duplicate) chosen.SetCurSel(newIndex);
  UpdateExtents();
  UpdateButtons();
  return true;
}

bool CDualListBoxes::MoveAllItems(bool allowDuplicates, bool removeFromAvailable) {
  CHourGlass wait;
  // Taken once, because the count shrinks as entries are removed.
  const int steps = available.GetCount();
  std::unordered_set<std::u16string> chosenTexts;
  if (!allowDuplicates)
    for (int i = 0; i < chosen.GetCount(); ++i) chosenTexts.insert(FoldedText(chosen.GetText(i)));
  // Clears chosenTexts_ on every way out, the early return included; otherwise it would point to a
  // local set that is gone.
  struct Indexed {
    std::unordered_set<std::u16string>*& slot;
    ~Indexed() { slot = nullptr; }
  } indexed{chosenTexts_};
  if (!allowDuplicates) chosenTexts_ = &chosenTexts;
  int position = 0;
  for (int step = 0; step < steps; ++step) {
    int newIndex = -1;
    bool duplicate = false;
    if (!MoveItem(position, &newIndex, allowDuplicates, &duplicate, removeFromAvailable)) return false;
    // Selecting the new entry makes the next one go in after it, which preserves the order of the
    // available list.
    if (!duplicate) chosen.SetCurSel(newIndex);
    // Steps on only past entries that stay. With A, B, C, where B is a duplicate, and removal on:
    // A leaves row 0, B now at row 0 stays, and C is taken from row 1.
    if (!(removeFromAvailable && !duplicate)) ++position;
  }
  UpdateExtents();
  UpdateButtons();
  return true;
}

bool CDualListBoxes::RemoveSelectedItem() {
  const int index = chosen.GetCurSel();
  if (index < 0) return false;
  const LRESULT data = chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
  if (data == kNoData) return false;
  const std::u16string text = chosen.GetText(index);
  // When the hook refuses, the entry is deleted from the chosen list without going back to the
  // available one.
  if (CanReturnItem(static_cast<uint32_t>(data))) {
    const int selected = available.GetCurSel();
    const LRESULT at = available.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(selected >= 0 ? selected + 1 : -1),
                                             reinterpret_cast<LPARAM>(text.c_str()));
    if (ListFailed(at)) return false;
    if (ListFailed(available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), data))) {
      // Takes the half-made entry out again, so that the text does not stand in both lists.
      available.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(at));
      return false;
    }
    available.SetCurSel(static_cast<int>(at));
  }
  // Deleted only after the copy has succeeded, so a failure above loses nothing.
  chosen.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
  SelectNear(chosen, index);
  UpdateExtents();
  UpdateButtons();
  return true;
}

// The lists are emptied before Fill runs; with clearChosen false, Fill runs while the chosen
// entries are still there.
bool CDualListBoxes::Clear(bool clearChosen) {
  CHourGlass wait;
  available.ResetContent();
  if (clearChosen) chosen.ResetContent();
  const bool filled = Fill();
  if (filled) {
    available.SetCurSel(0);
    UpdateExtents();
    UpdateButtons();
  }
  return filled;
}

void CDualListBoxes::UpdateExtents() {
  if (!KeepAvailableExtent()) UpdateHorizontalExtent(&available);
  if (!KeepChosenExtent()) UpdateHorizontalExtent(&chosen);
}

void CDualListBoxes::UpdateButtons() {
  if (!dialog || !dialog->hwnd) return;
  const bool chosenEmpty = chosen.GetCount() <= 0, availableEmpty = available.GetCount() <= 0;
  const bool canAdd = !availableEmpty && enabled, canRemove = !chosenEmpty && enabled;
  // Read before any button is disabled, because a disabled button that kept the focus would leave
  // the keyboard without a target.
  HWND focus = GetFocus();
  HWND moveFocusTo = nullptr;
  if (enabled) {
    if (chosenEmpty && (focus == remove.hwnd || focus == removeAll.hwnd))
      moveFocusTo = add.hwnd;
    else if (availableEmpty && (focus == add.hwnd || focus == addAll.hwnd))
      moveFocusTo = remove.hwnd;
  }
  UINT ids[6] = {};
  LayoutItems(layout, ids);
  // While nothing is chosen, Enter adds: in layout 1 the default is then 2032. Otherwise it is the
  // dialog's own default button.
  const UINT defaultId = chosenEmpty && enabled ? ids[2] : defaultButtonId;
  dialog->SendMessage(DM_SETDEFID, defaultId);
  HWND normalDefault = GetDlgItem(dialog->hwnd, static_cast<int>(defaultButtonId));
  // All are set back to the plain look first, so that the one picked below is the only one of them
  // drawn as default.
  for (HWND b : {add.hwnd, addAll.hwnd, remove.hwnd, removeAll.hwnd, normalDefault})
    if (b) SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  Enable(add, canAdd);
  Enable(addAll, canAdd);
  Enable(remove, canRemove);
  Enable(removeAll, canRemove);
  // The normal default is disabled only when the lists are enabled, nothing is chosen and
  // keepDefaultEnabled is off.
  if (normalDefault) EnableWindow(normalDefault, keepDefaultEnabled || !chosenEmpty || !enabled);
  HWND looked = nullptr;
  // Uses the button that is about to get the focus, since the focus itself moves only at the end.
  const HWND focused = moveFocusTo ? moveFocusTo : focus;
  if (focusKeepsDefaultLook || focused == add.hwnd || focused == addAll.hwnd || focused == remove.hwnd ||
      focused == removeAll.hwnd)
    looked = focused;
  else
    looked = GetDlgItem(dialog->hwnd, static_cast<int>(defaultId));
  if (looked) SendMessageW(looked, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  // Comes after the enabling above, as a disabled button cannot take the focus.
  if (moveFocusTo) dialog->GotoDlgCtrl(CWnd::FromHandle(moveFocusTo));
  AfterUpdate();
}

}  // namespace vorn
