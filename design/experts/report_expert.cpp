/*
 * Runs the paged dialog that turns a table into a report. Choosing a table leads to a query, from
 * which FillFieldLists makes the field records; the field lists refer to these by index and the
 * groups block by pointer. Grouping gives a field a record of its own, which carries its sort and
 * its aggregates, while one further record holds the aggregates of the whole report. The handlers
 * change controls and records only, and Finish copies the choices into the report package and
 * builds the report. RunReportExpert shows the dialog and afterwards detaches its control
 * wrappers.
 */
#include "design/experts/expert_support.h"
#include "design/experts/report_expert_entry.h"
#include "design/experts/report_expert.h"
#include "design/experts/label_expert.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/control_names.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Indexed by page number from 0, so the entries must stay in page order; HelpContext uses the
// first one for a page past the end.
constexpr UINT kHelpContexts[] = {1410, 1379, 1380, 1290, 1349, 1319, 1320, 1409};
// Counted in characters without the terminator: the edit control is limited to 80 and Finish reads
// into a buffer of 81.
constexpr int kTitleLength = 80;


// The item data goes to the position the list returns, because a sorting list box need not put a
// new string last. A negative result means that the string was not added, and then no data is set.
void AddListText(CListBox& list, const std::u16string& text, LPARAM data) {
  const LRESULT at = list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) list.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

// Returns the new entry's position so that the caller can select it, or a negative value when the
// combo box refused the string.
LRESULT ComboAdd(HWND combo, const std::u16string& text, LPARAM data) {
  const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return at;
}

}  // namespace

// Maps a position in the kind combo to a kind number, with 0 for no kind. Numeric fields take
// positions 0 to 6 as kinds 1 to 7; other fields have just kinds 3, 4 and 5, so position 1 means
// kind 2 for a numeric field but kind 4 for another. The -1 of an empty selection gives 0 in both
// cases.
int32_t AggregateKindOfIndex(bool numeric, int index) {
  if (numeric) return index >= 0 && index < 7 ? index + 1 : 0;
  constexpr int32_t kOther[] = {3, 4, 5};
  return index >= 0 && index < 3 ? kOther[index] : 0;
}

// ---- the groups and aggregates block ----

void CGroupAggregateControls::AttachGroups(CDialog* dialog) {
  dialog_ = dialog;
  groups.dialog = dialog;
  groups.layout = kDualListLayout2;
  groups.defaultButtonId = kExpertNext;
  // Grouping is optional: the shared Next button stays usable with no
  // group chosen (else the field choice page, shown while no group is,
  // could not be left).
  groups.keepDefaultEnabled = true;
  groups.Attach();
  aggregateFields.Attach(vorn::GetDlgItem(dialog->hwnd, 2050));
  aggregates.Attach(vorn::GetDlgItem(dialog->hwnd, 2051));
  ascending.Attach(vorn::GetDlgItem(dialog->hwnd, static_cast<int>(kGroupAscending)));
  descending.Attach(vorn::GetDlgItem(dialog->hwnd, static_cast<int>(kGroupDescending)));
  // Comes last because it fills the group combo through dialog_, which must be set by then.
  ResetGroups();
}

// The aggregate wrappers and the sort buttons are detached only while they hold a window, so a
// control that was not attached is passed over.
void CGroupAggregateControls::DetachGroups() {
  groups.Detach();
  for (CListBox* list : {&aggregateFields, &aggregates})
    if (list->hwnd) list->Detach();
  for (CButton* button : {&ascending, &descending})
    if (button->hwnd) button->Detach();
}

// Starts the block afresh for another set of fields: earlier groups and aggregates are dropped.
// The pointers are kept but not owned, so the caller's records must outlive their use here.
void CGroupAggregateControls::SetFieldRecords(const std::vector<CReportField*>& fields) {
  fields_ = fields;
  ResetGroups();
  if (groups.available.hwnd) {
    groups.available.ResetContent();
    groups.chosen.ResetContent();
    for (size_t i = 0; i < fields_.size(); ++i) AddListText(groups.available, fields_[i]->name, static_cast<LPARAM>(i));
  }
  if (aggregateFields.hwnd) {
    aggregateFields.ResetContent();
    // Positions in this list are used directly as indexes into fields_ by FillKinds and
    // OnAddAggregate, so its order must match the vector's. The list of available groups is
    // searched by name instead.
    for (size_t i = 0; i < fields_.size(); ++i) AddListText(aggregateFields, fields_[i]->name, static_cast<LPARAM>(i));
    aggregateFields.SetCurSel(fields_.empty() ? -1 : 0);
  }
  // Needs the selection made just above, since the selected field decides which kinds are offered.
  FillKinds();
  FillAggregates();
  groups.UpdateButtons();
  UpdateSortButtons();
}

// Drops the group records and leaves one new entry for aggregates over the whole report. The
// combo's item data are plain pointers to these records, so the combo has to be emptied whenever
// they are replaced. The records are renewed even when there is no dialog or combo yet.
void CGroupAggregateControls::ResetGroups() {
  groupRecords_.clear();
  reportEntry_ = std::make_unique<CReportField>();
  reportEntry_->kind = CReportField::kSummary;
  if (!dialog_) return;
  HWND combo = vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(kAggregateGroupCombo));
  if (!combo) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // The report-wide entry goes in first and is expected at position 0; OnRemoveGroup relies on
  // that to keep it.
  ComboAdd(combo, std::u16string(ResourceString(kReportWideGroup)), reinterpret_cast<LPARAM>(reportEntry_.get()));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

// Gives the record whose aggregates are being edited, taken from the combo's item data. Without a
// dialog, a combo or a selection it falls back to the report-wide entry. The pointer stays owned
// by this block.
CReportField* CGroupAggregateControls::CurrentGroup() {
  HWND combo = dialog_ ? vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(kAggregateGroupCombo)) : nullptr;
  const LRESULT at = combo ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : -1;
  if (at < 0) return reportEntry_.get();
  return reinterpret_cast<CReportField*>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// Follows the order of the chosen list, which is the grouping order handed to the package, and not
// the order in which the records were made.
std::vector<CReportField*> CGroupAggregateControls::Groups() const {
  std::vector<CReportField*> list;
  if (!groups.chosen.hwnd) return list;
  for (int i = 0; i < groups.chosen.GetCount(); ++i) {
    const std::u16string name = groups.chosen.GetText(i);
    for (const auto& record : groupRecords_)
      if (record->name == name) list.push_back(record.get());
  }
  return list;
}

void CGroupAggregateControls::OnAddGroup() {
  const int at = groups.available.GetCurSel();
  if (at < 0) return;
  // Read before the move, after which this position may hold another item or none.
  const std::u16string name = groups.available.GetText(at);
  if (!groups.MoveSelectedItem(false, true)) return;
  // The group keeps a record of its own: its sort and its aggregates.
  CReportField* field = nullptr;
  for (CReportField* f : fields_)
    if (f->name == name) field = f;
  if (!field) return;
  auto record = std::make_unique<CReportField>(*field);
  // A new group starts ascending: 1 stands for ascending and 2 for descending.
  record->sort = 1;
  HWND combo = vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(kAggregateGroupCombo));
  // The combo gets the record's address before ownership moves into groupRecords_. Moving the
  // unique_ptr leaves the object where it is, so the address stays valid even when the vector
  // grows.
  const LRESULT entry = ComboAdd(combo, name, reinterpret_cast<LPARAM>(record.get()));
  // Selecting the new entry makes it the current group, so FillAggregates below lists the new
  // group's aggregates.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  groupRecords_.push_back(std::move(record));
  // The sort buttons follow the selection in the chosen list, so the group just added, taken to be
  // the last item, is selected before they are updated.
  groups.chosen.SetCurSel(groups.chosen.GetCount() - 1);
  FillAggregates();
  groups.UpdateButtons();
  UpdateSortButtons();
}

void CGroupAggregateControls::OnAddAllGroups() {
  while (groups.available.GetCount() > 0) {
    groups.available.SetCurSel(0);
    const int before = groups.available.GetCount();
    OnAddGroup();
    // A move that fails leaves the count as it was; without this check the loop would not end.
    if (groups.available.GetCount() == before) break;
  }
}

void CGroupAggregateControls::OnRemoveGroup() {
  const int at = groups.chosen.GetCurSel();
  if (at < 0) return;
  // The name is needed after the item has left the list, to find the group's combo entry and
  // record.
  const std::u16string name = groups.chosen.GetText(at);
  if (!groups.RemoveSelectedItem()) return;
  HWND combo = vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(kAggregateGroupCombo));
  const LRESULT entry = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
  // Above 0 only, so that neither a failed search nor the report-wide entry at position 0 leads to
  // a deletion.
  if (entry > 0) {
    SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(entry), 0);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // Selects the entry that moved up, or the last one. With the report entry, A and B, removing B
    // at position 2 leaves two entries and selects min(2, 1) = 1, which is A; removing the only
    // group selects position 0, the report entry.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(std::min<LRESULT>(entry, count - 1)), 0);
  }
  for (const auto& record : groupRecords_)
    if (record->name == name) record->sort = 0;
  FillAggregates();
  groups.UpdateButtons();
  UpdateSortButtons();
}

void CGroupAggregateControls::OnRemoveAllGroups() {
  while (groups.chosen.GetCount() > 0) {
    groups.chosen.SetCurSel(0);
    const int before = groups.chosen.GetCount();
    OnRemoveGroup();
    // Stops when a removal has no effect, as OnAddAllGroups does for additions.
    if (groups.chosen.GetCount() == before) break;
  }
}

void CGroupAggregateControls::OnGroupSelected() { UpdateSortButtons(); }

// Shows the selected group's sort. Both buttons are disabled while no group is chosen; when groups
// exist but none is selected, they are enabled and keep their check marks.
void CGroupAggregateControls::UpdateSortButtons() {
  if (!dialog_) return;
  const bool any = groups.chosen.hwnd && groups.chosen.GetCount() > 0;
  ExpertEnable(dialog_->hwnd, kGroupAscending, any);
  ExpertEnable(dialog_->hwnd, kGroupDescending, any);
  const int at = any ? groups.chosen.GetCurSel() : -1;
  if (at < 0) return;
  const std::u16string name = groups.chosen.GetText(at);
  for (const auto& record : groupRecords_)
    if (record->name == name) {
      ExpertCheck(dialog_->hwnd, kGroupDescending, record->sort == 2);
      ExpertCheck(dialog_->hwnd, kGroupAscending, record->sort != 2);
    }
}

void CGroupAggregateControls::OnSort(bool descending) {
  const int at = groups.chosen.hwnd ? groups.chosen.GetCurSel() : -1;
  if (at < 0) return;
  const std::u16string name = groups.chosen.GetText(at);
  // The sort is stored in the group's own record, so the field it was copied from is unaffected.
  for (const auto& record : groupRecords_)
    if (record->name == name) record->sort = descending ? 2 : 1;
  UpdateSortButtons();
}

void CGroupAggregateControls::OnAggregateGroupChanged() { FillAggregates(); }

void CGroupAggregateControls::OnAggregateFieldChanged() { FillKinds(); }

void CGroupAggregateControls::FillKinds() {
  HWND combo = dialog_ ? vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(kAggregateKindCombo)) : nullptr;
  if (!combo) return;
  const int at = aggregateFields.hwnd ? aggregateFields.GetCurSel() : -1;
  // No selection counts as not numeric, which offers the shorter list of three kinds.
  const bool numeric = at >= 0 && static_cast<size_t>(at) < fields_.size() && fields_[static_cast<size_t>(at)]->numeric;
  const int wanted = numeric ? 7 : 3;
  // Refilled only when the number of kinds changes, so the choice stays.
  if (wanted == kindsShown_) return;
  kindsShown_ = wanted;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // OnAddAggregate passes the combo's position to AggregateKindOfIndex, so the entries must stay
  // in this order; a sorting combo would assign the wrong kinds.
  for (int i = 0; i < wanted; ++i)
    ComboAdd(combo, AggregateKindName(AggregateKindOfIndex(numeric, i)), i);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

// Rebuilds the list from the current group's record, which also clears the selection. Positions
// must equal indexes in the aggregates vector, because OnRemoveAggregate erases by position.
void CGroupAggregateControls::FillAggregates() {
  if (!aggregates.hwnd) return;
  aggregates.ResetContent();
  CReportField* group = CurrentGroup();
  if (!group) return;
  for (size_t i = 0; i < group->aggregates.size(); ++i)
    AddListText(aggregates, group->AggregateDescription(i), static_cast<LPARAM>(i));
}

void CGroupAggregateControls::OnAddAggregate() {
  CReportField* group = CurrentGroup();
  const int at = aggregateFields.hwnd ? aggregateFields.GetCurSel() : -1;
  HWND combo = dialog_ ? vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(kAggregateKindCombo)) : nullptr;
  if (!group || at < 0 || static_cast<size_t>(at) >= fields_.size() || !combo) return;
  const CReportField& field = *fields_[static_cast<size_t>(at)];
  const int32_t kind =
      AggregateKindOfIndex(field.numeric != 0, static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
  // No kind is selected, or the position lies outside the field's kinds, so nothing is added.
  if (!kind) return;
  auto aggregate = std::make_unique<CAggregateInfo>();
  aggregate->kind = kind;
  aggregate->fieldName = field.name;
  aggregate->numeric = field.numeric;
  group->aggregates.push_back(std::move(aggregate));
  FillAggregates();
}

// Adds one aggregate per field, of the kind selected in the combo at that moment. A run of fields
// of the same type keeps the choice, but a change between numeric and other fields refills the
// combo and selects its first entry. With position 2 chosen, a numeric field gets kind 3, a text
// field after it gets kind 3 from position 0, and a numeric field after that gets kind 1.
void CGroupAggregateControls::OnAddAllAggregates() {
  for (int i = 0; aggregateFields.hwnd && i < aggregateFields.GetCount(); ++i) {
    aggregateFields.SetCurSel(i);
    // Selecting a list item from code sends no LBN_SELCHANGE, so the kinds have to be brought up
    // to date by hand.
    FillKinds();
    OnAddAggregate();
  }
}

void CGroupAggregateControls::OnRemoveAggregate() {
  CReportField* group = CurrentGroup();
  const int at = aggregates.hwnd ? aggregates.GetCurSel() : -1;
  if (!group || at < 0 || static_cast<size_t>(at) >= group->aggregates.size()) return;
  group->aggregates.erase(group->aggregates.begin() + at);
  FillAggregates();
  // Keeps a selection for repeated removal: the aggregate that moved up, or the new last one.
  // Removing position 2 of three selects position 1.
  if (aggregates.GetCount() > 0) aggregates.SetCurSel(std::min(at, aggregates.GetCount() - 1));
}

void CGroupAggregateControls::OnRemoveAllAggregates() {
  if (CReportField* group = CurrentGroup()) group->aggregates.clear();
  FillAggregates();
}

// ---- the expert ----

const MessageMapEntry CReportExpertDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kTableListId, CReportExpertDialog::OnTableChanged),
    VORN_CONTROL(LBN_DBLCLK, kTableListId, CReportExpertDialog::OnTableOpened),
    VORN_CONTROL(CBN_SELCHANGE, 2025, CReportExpertDialog::OnLookIn),
    VORN_COMMAND(2026, CReportExpertDialog::OnBrowseFolder),
    VORN_COMMAND(2032, CReportExpertDialog::OnAddField),
    VORN_CONTROL(LBN_DBLCLK, 2030, CReportExpertDialog::OnAddField),
    VORN_COMMAND(2033, CReportExpertDialog::OnAddAllFields),
    VORN_COMMAND(2034, CReportExpertDialog::OnRemoveField),
    VORN_CONTROL(LBN_DBLCLK, 2031, CReportExpertDialog::OnRemoveField),
    VORN_COMMAND(2035, CReportExpertDialog::OnRemoveAllFields),
    VORN_COMMAND(2042, CReportExpertDialog::BlockAddGroup),
    VORN_CONTROL(LBN_DBLCLK, 2040, CReportExpertDialog::BlockAddGroup),
    VORN_COMMAND(2043, CReportExpertDialog::BlockAddAllGroups),
    VORN_COMMAND(2044, CReportExpertDialog::BlockRemoveGroup),
    VORN_CONTROL(LBN_DBLCLK, 2041, CReportExpertDialog::BlockRemoveGroup),
    VORN_CONTROL(LBN_SELCHANGE, 2041, CReportExpertDialog::BlockGroupSelected),
    VORN_COMMAND(2045, CReportExpertDialog::BlockRemoveAllGroups),
    VORN_COMMAND(kGroupAscending, CReportExpertDialog::OnAscending),
    VORN_COMMAND(kGroupDescending, CReportExpertDialog::OnDescending),
    VORN_CONTROL(CBN_SELCHANGE, kAggregateGroupCombo, CReportExpertDialog::BlockAggregateGroupChanged),
    VORN_CONTROL(LBN_SELCHANGE, 2050, CReportExpertDialog::BlockAggregateFieldChanged),
    VORN_COMMAND(2052, CReportExpertDialog::BlockAddAggregate),
    VORN_CONTROL(LBN_DBLCLK, 2050, CReportExpertDialog::BlockAddAggregate),
    VORN_COMMAND(2053, CReportExpertDialog::BlockAddAllAggregates),
    VORN_COMMAND(2054, CReportExpertDialog::BlockRemoveAggregate),
    VORN_CONTROL(LBN_DBLCLK, 2051, CReportExpertDialog::BlockRemoveAggregate),
    VORN_COMMAND(2055, CReportExpertDialog::BlockRemoveAllAggregates),
    VORN_COMMAND(kColumnLayoutRadio, CReportExpertDialog::OnColumnLayout),
    VORN_COMMAND(kFormLayoutRadio, CReportExpertDialog::OnFormLayout),
    VORN_COMMAND(kChooseFieldsRadio, CReportExpertDialog::OnFieldChoice),
    VORN_COMMAND(kNoFieldsRadio, CReportExpertDialog::OnFieldChoice),
    VORN_MESSAGE(WM_LBUTTONDOWN, CReportExpertDialog::OnLeftButton),
};
// Names the base dialog's map as the parent, which is where messages without an entry above are
// looked up.
const MessageMap CReportExpertDialog::messageMap{"CReportExpertDialog", &CExpertDialog::messageMap,
                                                 CReportExpertDialog::messageEntries};

CReportExpertDialog::CReportExpertDialog(bool choicePage, std::u16string* fileName, ISupports* report, CWnd* parent)
    : CExpertDialog(kReportExpertFirstPage, kReportExpertLastPage, kReportExpertCommon, choicePage, parent),
      fileName_(fileName),
      report_(report) {}

CReportExpertDialog::~CReportExpertDialog() {
  // Members are destroyed after this body, so without the explicit reset the package would still
  // exist when the query is released.
  package_.reset();
  if (query_) query_->Release();
  for (HBITMAP picture : pictures_)
    if (picture) DeleteObject(picture);
}

bool CReportExpertDialog::OnInitDialog() {
  CExpertDialog::OnInitDialog();
  CExpertControls::Attach(this);
  CTableAndSQLControls::Attach(this);
  fieldLists_.dialog = this;
  fieldLists_.layout = kDualListLayout1;
  fieldLists_.defaultButtonId = kExpertNext;
  fieldLists_.Attach();
  AttachGroups(this);
  lastPage = kReportExpertLastPage - kReportExpertFirstPage;
  titleStringId = static_cast<int>(kReportExpertTitle);
  captionStringId = static_cast<int>(kReportExpertCaption);
  try {
    package_ = report_ ? std::make_unique<CReportPackage>(report_, nullptr) : nullptr;
  } catch (const RuntimeError&) {
    // A package that cannot be created is treated like an invalid one: the error is cleared here
    // and the caller learns of it through kExpertFailed.
    Errors().current = 0;
    package_.reset();
  }
  if (!package_ || !package_->IsValid()) {
    EndDialog(kExpertFailed);
    return false;
  }
  SendDlgItemMessageW(hwnd, static_cast<int>(kReportTitleEdit), EM_LIMITTEXT, kTitleLength, 0);
  ExpertCheck(hwnd, kChooseFieldsRadio, true);
  OnFieldChoice();
  ExpertCheck(hwnd, kRecordsTogether, true);
  ExpertCheck(hwnd, kReportDateCheck, true);
  ExpertCheck(hwnd, kReportPortrait, true);
  // Column layout is the default. It comes after the record choice has been checked, because
  // OnLayout reads and may correct that choice.
  OnLayout(1);
  ShowPage(StartPage());
  // In a Windows dialog, false tells the system not to set the default focus, so the focus chosen
  // while showing the page stays.
  return false;
}

UINT CReportExpertDialog::HelpContext(UINT) {
  return currentPage < std::size(kHelpContexts) ? kHelpContexts[currentPage] : kHelpContexts[0];
}

bool CReportExpertDialog::NoFields() const { return ExpertChecked(hwnd, kNoFieldsRadio); }

// Without fields, page 3 is left out of the count and later steps move down by one: step 5 of 8
// becomes 4 of 7, while step 3 of 8 becomes 3 of 7.
void CReportExpertDialog::AdjustStepNumbers(int& step, int& count) {
  if (!NoFields()) return;
  --count;
  if (step > 3) --step;
}

// Takes 0 for the form layout and 1 for columns. Starting a new frame per record is possible only
// with the form layout, so a switch to columns disables that choice and, if it was in force, goes
// back to keeping records together.
void CReportExpertDialog::OnLayout(int layout) {
  layout_ = layout;
  ExpertCheck(hwnd, kFormLayoutRadio, layout == 0);
  ExpertCheck(hwnd, kColumnLayoutRadio, layout == 1);
  ShowExpertPicture(hwnd, kReportLayoutPicture, layout == 1 ? kColumnLayoutBitmap : kFormLayoutBitmap, pictures_[1]);
  ExpertEnable(hwnd, kRecordNewFrame, layout == 0);
  if (layout == 1 && !ExpertChecked(hwnd, kRecordsTogether)) {
    ExpertCheck(hwnd, kRecordsTogether, true);
    ExpertCheck(hwnd, kRecordNewFrame, false);
  }
}

void CReportExpertDialog::OnFieldChoice() {
  ShowExpertPicture(hwnd, kFieldChoicePicture, NoFields() ? kNoFieldsBitmap : kChooseFieldsBitmap, pictures_[0]);
}

// A click in a picture's upper half picks the upper choice, else the lower.
LRESULT CReportExpertDialog::OnLeftButton(WPARAM, LPARAM lParam) {
  // The coordinates are packed as signed 16-bit values. Without the casts a position of -1,
  // possible while the mouse is captured, would read as 65535.
  const POINT point{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  if (currentPage == 2) {
    if (const std::optional<bool> upper = ExpertPictureHalf(hwnd, kFieldChoicePicture, point)) {
      ExpertCheck(hwnd, kChooseFieldsRadio, *upper);
      ExpertCheck(hwnd, kNoFieldsRadio, !*upper);
      vorn::SetFocus(vorn::GetDlgItem(hwnd, static_cast<int>(*upper ? kChooseFieldsRadio : kNoFieldsRadio)));
      OnFieldChoice();
      // The field choice changes the number of steps, so the caption is renewed; the layout choice
      // on page 6 does not affect it.
      UpdateCaption();
    }
  } else if (currentPage == 6) {
    if (const std::optional<bool> upper = ExpertPictureHalf(hwnd, kReportLayoutPicture, point)) {
      vorn::SetFocus(vorn::GetDlgItem(hwnd, static_cast<int>(*upper ? kColumnLayoutRadio : kFormLayoutRadio)));
      OnLayout(*upper ? 1 : 0);
    }
  }
  return Default();
}

void CReportExpertDialog::OnAddField() {
  if (!fieldLists_.MoveSelectedItem(false, true)) ReportFailure();
  fieldLists_.UpdateButtons();
}
void CReportExpertDialog::OnAddAllFields() {
  if (!fieldLists_.MoveAllItems(true, true)) ReportFailure();
  fieldLists_.UpdateButtons();
}
void CReportExpertDialog::OnRemoveField() {
  if (!fieldLists_.RemoveSelectedItem()) ReportFailure();
  fieldLists_.UpdateButtons();
}
void CReportExpertDialog::OnRemoveAllFields() {
  // Clearing is followed by a full refill from the query. That goes through SetFieldRecords, so
  // the groups and aggregates start afresh as well.
  if (!fieldLists_.Clear(true) || !FillFieldLists()) ReportFailure();
  fieldLists_.UpdateButtons();
}

bool CReportExpertDialog::FillFieldLists() {
  fieldRecords_.clear();
  if (!AppendFieldRecords(query_, fieldRecords_)) return false;
  if (fieldLists_.available.hwnd) {
    fieldLists_.available.ResetContent();
    fieldLists_.chosen.ResetContent();
    // The item data is the record's index in fieldRecords_. Finish reads it from the chosen list,
    // so it must travel with an item that is moved between the lists.
    for (size_t i = 0; i < fieldRecords_.size(); ++i)
      AddListText(fieldLists_.available, fieldRecords_[i]->name, static_cast<LPARAM>(i));
  }
  std::vector<CReportField*> records;
  for (const auto& record : fieldRecords_) records.push_back(record.get());
  SetFieldRecords(records);
  return true;
}

bool CReportExpertDialog::ApplySelection() {
  return ApplyReportExpertTable(*this, report_, *package_, query_, appliedTable_, [this] { return FillFieldLists(); });
}

// The table is applied only on the step from page 1 to page 2, and a failure keeps the user on
// page 1. Other page changes, including going back, are not held up.
bool CReportExpertDialog::CanChangePage(uint32_t index) {
  if (currentPage == 1 && index == 2) return ApplySelection();
  return true;
}

CPagedDialog* CReportExpertDialog::ShowPage(uint32_t index) {
  // Without fields page 3 is skipped both ways.
  if (index == 3 && NoFields()) index = currentPage < 3 ? 4 : 2;
  CPagedDialog* shown = CExpertDialog::ShowPage(index);
  if (!shown) return nullptr;
  switch (currentPage) {
    case 1:
      tables.SetFocus();
      UpdateDefaultButton(this);
      break;
    case 3: fieldLists_.UpdateButtons(); break;
    case 4:
      groups.UpdateButtons();
      UpdateSortButtons();
      break;
    case 6:
      // Drill-down is not offered here, so its check box is disabled and hidden whenever this page
      // is shown; Finish accordingly passes 0 for it.
      if (HWND drill = vorn::GetDlgItem(hwnd, static_cast<int>(kDrillDownCheck))) {
        vorn::EnableWindow(drill, false);
        vorn::ShowWindow(drill, SW_HIDE);
      }
      break;
    default: break;
  }
  return shown;
}

// Builds the report to run it or to open it for design. Only running asks for a file name, and
// cancelling that question returns with the dialog still open and the package untouched.
void CReportExpertDialog::Finish(bool run) {
  std::u16string name = fileName_ ? *fileName_ : std::u16string();
  if (run) {
    const std::optional<std::u16string> chosen = AskExpertFileName(kReportFileTitle, name, u".rep");
    if (!chosen) return;
    name = *chosen;
  }
  CReportPackage& package = *package_;
  package.ClearLists();
  package.SetDataSource(appliedTable_);
  package.SetFileName(name);
  // Stored before the build, so after a failed build the next attempt proposes the same name.
  if (fileName_) *fileName_ = name;
  char16_t title[kTitleLength + 1] = {};
  GetDlgItemTextW(hwnd, kReportTitleEdit, title, kTitleLength + 1);
  // An empty title is not passed on, which leaves the package's own title in place.
  if (title[0]) package.SetTitle(title);
  package.SetBeginNewFrame(ExpertChecked(hwnd, kRecordNewFrame) ? 1 : 0);
  package.SetPortrait(ExpertChecked(hwnd, kReportLandscape) ? 0 : 1);
  package.SetShowDate(ExpertChecked(hwnd, kReportDateCheck) ? 1 : 0);
  package.SetShowPageNumber(ExpertChecked(hwnd, kReportPageNumberCheck) ? 1 : 0);
  package.SetShowPageButton(0);
  package.SetLayout(layout_);
  package.SetDrillDown(0);
  // The chosen groups go in from first to last, and the report-wide entry follows them even when
  // there are none, since it carries the aggregates over the whole report.
  for (CReportField* group : Groups()) package.AddGroup(group);
  package.AddGroup(ReportEntry());
  // Items may still be in the chosen list from before the user picked the choice without fields,
  // so that choice is tested as well.
  if (!NoFields() && fieldLists_.chosen.hwnd)
    for (int i = 0; i < fieldLists_.chosen.GetCount(); ++i) {
      const LRESULT data = fieldLists_.chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      // Guards the index: a list box answers a failed request with -1.
      if (data >= 0 && static_cast<size_t>(data) < fieldRecords_.size())
        package.AddField(fieldRecords_[static_cast<size_t>(data)].get());
    }
  if (!package.BuildReport(run)) {
    // The choices stay; another Finish starts from empty package lists.
    package.ClearLists();
    return;
  }
  package.ClearLists();
  EndDialog(run ? kExpertRun : kExpertDesign);
}

void CReportExpertDialog::OnBeforeLeave() { ApplyCurrentLocation(); }

// Shows the dialog modally and returns its result code; without a report it fails before showing
// anything. On success fileName holds the name used, as the dialog writes through the pointer it
// is given.
int RunReportExpert(bool choicePage, std::u16string& fileName, ISupports* report) {
  if (!report) return kExpertFailed;
  auto dialog = std::make_unique<CReportExpertDialog>(choicePage, &fileName, report);
  const int code = static_cast<int>(dialog->DoModal());
  // Both control bases have a Detach, so the calls name the base. They come while the dialog
  // object still exists, so that its wrappers let go of their windows before they are destroyed.
  dialog->CExpertControls::Detach();
  dialog->CTableAndSQLControls::Detach();
  dialog->DetachGroups();
  dialog->fieldLists().Detach();
  return code;
}

namespace {

// The report design command's expert: the label expert for labels.
int RunReportOrLabelExpert(ISupports* report, bool label, bool choicePage, std::u16string& fileName) {
  if (label) return RunLabelExpert(choicePage, fileName, report);
  return RunReportExpert(choicePage, fileName, report);
}

}  // namespace

// Hands over one entry point for both experts; its label argument decides which of them runs.
void RegisterReportExperts() { RegisterReportExpert(&RunReportOrLabelExpert); }

}  // namespace vorn
