/*
 * Lets the user pick sort fields and a target table, then has the rowset write its sorted rows
 * there. Each row of the chosen list carries its flag word as list item data, so the list itself
 * is the model and the radios and box only show or edit the selected row's word. On OK, Entries()
 * turns the list, top to bottom, into packed sort entries by looking up each row's text in
 * fieldNumbers, which OnInitDialog must have filled. The dialog borrows its rowset and query from
 * RunSortDialog.
 */
#include "design/dialogs/sort_dialog.h"

#include <string>

#include "data/objects/query_object.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/table_utility_dialogs.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/framework/exceptions.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kAscendingMessage = 31790, kDescendingMessage = 31791, kNoTargetTable = 31606,
                   kSortTargetTitle = 31607;
constexpr int kSourceList = 2030, kChosenList = 2031, kAddButton = 2032, kAddAllButton = 2033,
              kRemoveButton = 2034, kRemoveAllButton = 2035;
}  // namespace

// The ascending bit is inverted on the way: the dialog stores 1 for ascending, the entry 1 for
// descending. Flag word 3 with field 258 gives flags 2, so byte 7 is 2, bytes 8 to 10 are 0, byte
// 11 is 2 and byte 12 is 1. Bytes not set here stay zero.
SortEntry MakeSortEntry(uint32_t flagWord, uint16_t fieldNumber) {
  SortEntry entry{};
  uint32_t flags = 0;
  if (!(flagWord & kSortAscendingBit)) flags |= 1;
  if (flagWord & kSortSecondFlagBit) flags |= 2;
  for (int i = 0; i < 4; ++i) entry[7 + i] = static_cast<uint8_t>(flags >> (8 * i));
  entry[11] = static_cast<uint8_t>(fieldNumber);
  entry[12] = static_cast<uint8_t>(fieldNumber >> 8);
  return entry;
}

// A double click in either list does the same as its Add or Remove button. LBN_SELCHANGE comes
// only from the user's own selection, not from one set by code, so code that changes the selection
// must bring the radios and box up to date itself.
const MessageMapEntry CSortDialog::messageEntries[] = {
    VORN_COMMAND(kAddButton, CSortDialog::OnAdd),
    VORN_COMMAND(kAddAllButton, CSortDialog::OnAddAll),
    VORN_COMMAND(kRemoveButton, CSortDialog::OnRemove),
    VORN_COMMAND(kRemoveAllButton, CSortDialog::OnRemoveAll),
    VORN_CONTROL(LBN_DBLCLK, kSourceList, CSortDialog::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, kChosenList, CSortDialog::OnRemove),
    VORN_CONTROL(LBN_SELCHANGE, kChosenList, CSortDialog::OnChosenSelection),
    VORN_CONTROL(BN_CLICKED, kSortAscending, CSortDialog::OnOrderChange),
    VORN_CONTROL(BN_CLICKED, kSortDescending, CSortDialog::OnOrderChange),
    VORN_CONTROL(BN_CLICKED, kSortCaseBox, CSortDialog::OnOrderChange),
    VORN_COMMAND(kSortTargetButton, CSortDialog::OnChooseTarget),
};
const MessageMap CSortDialog::messageMap{"CSortDialog", &CPellanDialog2::messageMap, CSortDialog::messageEntries};

CSortDialog::CSortDialog(RangeRowset* rows, RangeQuery* temporary, CWnd* parent)
    : CPellanDialog2(kSortTemplate, parent, rows, temporary) {
  layout = kDualListLayout1;
}

// Refills only the available list; the chosen rows and their flag words are not touched. An empty
// list gets no selection.
bool CSortDialog::Fill() {
  FillFieldList(available, rowset, kSortableFields, false);
  UpdateHorizontalExtent(&available);
  if (available.GetCount() > 0) available.SetCurSel(0);
  return true;
}

bool CSortDialog::OnInitDialog() {
  const bool result = CPellanDialog2::OnInitDialog();
  // The box cannot be typed in, so its text comes from OnChooseTarget and stays in step with
  // target.
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kSortTargetBox), kFalse);
  dialog = this;
  CDualListBoxes::Attach();
  SetTableCaption();
  AttachMsgControl(ascendingRadio, kSortAscending, this, kAscendingMessage);
  AttachMsgControl(descendingRadio, kSortDescending, this, kDescendingMessage);
  AttachMsgControl(caseBox, kSortCaseBox, this, 0);
  // Without a single field to sort on, the dialog cancels itself; the base class's result is still
  // passed back.
  if (FillFieldList(available, rowset, kSortableFields, true) == 0) {
    EndDialog(IDCANCEL);
    return result;
  }
  // The fields by name: the chosen entries carry flag words, not fields.
  uint16_t number = 0;
  // Numbers count all the rowset's fields from 0, whether or not the list offers them, so a number
  // is the position in the rowset and not in the list box. If two fields had the same name, the
  // later number would stand.
  for (const RangeField& field : rowset->Fields()) fieldNumbers[field.name] = number++;
  UpdateHorizontalExtent(&available);
  available.SetCurSel(0);
  UpdateButtons();
  AfterUpdate();
  return result;
}

// Starts an entry with flag word 3 and sets the controls to show it: ascending, with the case box
// clear because that box is the inverse of bit 1.
void CSortDialog::BeforeMove(uint32_t* itemData) {
  *itemData = kSortAscendingBit | kSortSecondFlagBit;
  CheckRadioButton(hwnd, kSortAscending, kSortDescending, kSortAscending);
  CheckDlgButton(hwnd, kSortCaseBox, BST_UNCHECKED);
}

// The order controls edit a chosen row, so they are enabled only while there is one.
void CSortDialog::AfterUpdate() {
  const BOOL any = chosen.GetCount() > 0 ? kTrue : kFalse;
  for (int id : {kSortAscending, kSortDescending, kSortCaseBox, kSortOrderLabel})
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, id), any);
}

// Word 1 shows as ascending with the box checked, word 2 as descending with the box clear. Without
// a selection the controls keep their state.
void CSortDialog::OnChosenSelection() {
  const int at = chosen.GetCurSel();
  if (at < 0) return;
  const auto word = static_cast<uint32_t>(chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at)));
  CheckRadioButton(hwnd, kSortAscending, kSortDescending, word & kSortAscendingBit ? kSortAscending : kSortDescending);
  CheckDlgButton(hwnd, kSortCaseBox, word & kSortSecondFlagBit ? BST_UNCHECKED : BST_CHECKED);
}

void CSortDialog::OnOrderChange(UINT id) {
  // The radio must be set before the word is built below, which reads the controls' state rather
  // than id.
  if (id == kSortAscending || id == kSortDescending) CheckRadioButton(hwnd, kSortAscending, kSortDescending, static_cast<int>(id));
  const int at = chosen.GetCurSel();
  if (at < 0) return;
  // Both flags are rebuilt from the controls, so a click on one control keeps the other's setting:
  // descending with the box checked gives 0, ascending with it clear gives 3.
  const uint32_t word = (IsDlgButtonChecked(hwnd, kSortAscending) == BST_CHECKED ? kSortAscendingBit : 0) +
                        (IsDlgButtonChecked(hwnd, kSortCaseBox) == BST_CHECKED ? 0 : kSortSecondFlagBit);
  chosen.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(word));
}

void CSortDialog::OnChooseTarget() {
  FileDialogRequest request;
  request.title = std::u16string(ResourceString(kSortTargetTitle));
  request.pattern = u"*.dbf";
  request.fileTypes = u"Tables (*.dbf)|*.dbf";
  request.options = 1 | 2;
  FileDialogAnswer answer;
  // A cancelled dialog keeps the target chosen earlier.
  if (App().GetFileDialogFull(request, answer) && !answer.names.empty()) {
    target = answer.NameAt(0);
    SetDlgItemTextW(hwnd, kSortTargetBox, target.c_str());
  }
  SetFocus();
}

// The order of the rows is the order of the sort keys. A row whose text is not a known field name
// is left out.
std::vector<SortEntry> CSortDialog::Entries() {
  std::vector<SortEntry> entries;
  for (int i = 0, n = chosen.GetCount(); i < n; ++i) {
    const auto word = static_cast<uint32_t>(chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)));
    const auto found = fieldNumbers.find(chosen.GetText(i));
    if (found != fieldNumbers.end()) entries.push_back(MakeSortEntry(word, found->second));
  }
  return entries;
}

void CSortDialog::OnOK() {
  if (target.empty()) {
    App().MessageBox(ResourceString(kNoTargetTable), GetWindowText(), kMbOk | kMbIconExclamation);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kSortTargetBox));
    return;
  }
  if (!rowset) return;
  bool sorted = false;
  try {
    // The position must be kept before First() moves the rowset off its row.
    rowset->KeepPosition();
    rowset->First();
    sorted = rowset->SortInto(target, Entries());
  } catch (const CException& failure) {
    failure.Delete();
  }
  // Runs after a failed sort as well, so the rowset gets its row back either way. The separate try
  // keeps a failure here from changing sorted, which alone decides whether the dialog closes.
  try {
    rowset->RestorePosition();
  } catch (const CException& failure) {
    failure.Delete();
  }
  if (sorted) EndDialog(IDOK);
}

// The dialog holds plain pointers to rowset and query, which are declared before it and so outlive
// it. The query object is created here and released here; the caller's rowset object is not
// released.
intptr_t RunSortDialog(HWND parent, ISupports* rowsetObject) {
  std::unique_ptr<RangeRowset> rowset = RangeRowsetOf(rowsetObject);
  ISupports* queryObject = data::NewQueryObject(nullptr, 0);
  std::unique_ptr<RangeQuery> query = RangeQueryOf(queryObject);
  CSortDialog dialog(rowset.get(), query.get(), parent ? CWnd::FromHandle(parent) : nullptr);
  const intptr_t answer = dialog.DoModal();
  if (queryObject) queryObject->Release();
  return answer;
}

}  // namespace vorn
