/*
 * Runs the modal dialogs that edit a table definition's indexes and primary key in memory.
 * RunManageIndexesDialog lists the indexes and opens the define dialog for New and Modify, while
 * RunPrimaryKeyStep picks the define dialog for tables with key expressions and the field-list key
 * dialog for the rest. The dialogs write straight into the CDbIndex objects or the CTableDef and
 * leave a change state on an index: 1 for new, 2 for deleted, 3 for changed. They also set the
 * definition's modified flag. What the data driver can keep decides which controls are enabled and
 * which rules apply.
 */
#include "design/table/index_dialogs.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/object_array.h"
#include "data/objects/table_def.h"
#include "data/objects/table_structure_object.h"
#include "design/dialogs/dual_list_boxes.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "host/framework/dialog.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

using data::CDbIndex;
using data::CTableDef;
using data::CTableStructure;
using data::CVXEDataDriver;

constexpr UINT kManageTemplate = 1140, kPrimaryKeyTemplate = 1141, kExpressionIndexTemplate = 1142,
               kFieldListIndexTemplate = 1143;
constexpr int kIndexList = 570, kNewButton = 571, kModifyButton = 572, kDeleteButton = 573;
constexpr int kNameEdit = 540, kNameLabel = 539, kAscending = 541, kDescending = 542, kUnique = 543, kDistinct = 544,
              kNeither = 545, kUniqueCheck = 546, kForEdit = 551, kForLabel = 550, kExpressionEdit = 554,
              kExpressionLabel = 553, kFieldsMode = 556, kExpressionMode = 557, kAvailableLabel = 560,
              kChosenLabel = 561;
constexpr int kAddButton = 2032, kAddAllButton = 2033, kRemoveButton = 2034, kRemoveAllButton = 2035;
// Set as the typing limit of the expression edit; EM_LIMITTEXT restrains the user's typing and
// does not cut text the program puts there.
constexpr size_t kExpressionLimit = 220;

std::u16string DialogItemText(HWND dialog, int id) {
  // The buffer holds at most 1023 characters plus the terminator, so longer text comes back cut. A
  // length of 0 gives an empty string.
  char16_t buffer[1024] = {};
  const UINT n = vorn::GetDlgItemTextW(dialog, id, buffer, 1024);
  return std::u16string(buffer, n);
}

void EnableItem(HWND dialog, int id, bool on) {
  // An id that the dialog's template lacks is skipped, so callers need not know which template is
  // open.
  if (HWND item = vorn::GetDlgItem(dialog, id)) vorn::EnableWindow(item, on);
}

bool Checked(HWND dialog, int id) { return vorn::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A refusal: the message over the dialog, the focus on the item named.
void RefuseInDialog(CDialog& d, const std::u16string& text, int focus) {
  AppMessageBox(text, ResourceString(31311), MB_OK | MB_ICONEXCLAMATION);
  if (HWND item = vorn::GetDlgItem(d.hwnd, focus)) vorn::SetFocus(item);
}

// Appends to whatever title the window has now, so it must run after any other title change and
// once per dialog, or the suffix would be lost or doubled.
void MarkReadOnlyTitle(CDialog& d) {
  char16_t buffer[256] = {};
  vorn::GetWindowTextW(d.hwnd, buffer, 256);
  const std::u16string title = std::u16string(buffer) + u" (" + std::u16string(ResourceString(31315)) + u")";
  vorn::SetWindowTextW(d.hwnd, title.c_str());
}

bool DriverHas(CTableStructure& s, CVXEDataDriver::Capability question) {
  CVXEDataDriver* driver = s.DataDriver();
  // Without a data driver the answer is false for every capability, so the dependent controls end
  // up disabled and the dependent rules off.
  return driver && driver->Has(question);
}

bool ExpressionStyle(CTableStructure& s) { return DriverHas(s, CVXEDataDriver::kExpressionIndexes); }

std::u16string KeyTextOf(const CDbIndex& index, bool expressions) {
  // An index without an expression still shows its field list, even where the table type uses
  // expressions.
  return expressions && !index.expression.empty() ? index.expression : index.fieldList;
}

// The key parser's and builder's view of the definition's fields.
data::KeyFieldFinder FinderOf(CTableDef& def) {
  data::KeyFieldFinder finder;
  // Positions are passed on one-based so that 0 can mean "no such field": the first field gives 1.
  // Both lambdas hold the definition by reference, so the finder must not outlive it.
  finder.number = [&def](std::u16string_view name) {
    size_t at = 0;
    return def.FindField(name, at) ? static_cast<int>(at + 1) : 0;
  };
  finder.type = [&def](std::u16string_view name) -> char16_t {
    size_t at = 0;
    // An unknown field and a field with an empty type both count as type C, so a key can still be
    // parsed and built.
    if (!def.FindField(name, at)) return u'C';
    const std::u16string& type = def.FieldPropsAt(at)->type;
    // The mask keeps the value within 0 to 127, the range toupper can take; a type starting with
    // "n" gives "N".
    return type.empty() ? u'C' : static_cast<char16_t>(std::toupper(static_cast<unsigned char>(type[0] & 0x7F)));
  };
  return finder;
}

// Compares without regard to case and does not skip deleted indexes; OnOK relies on that to find
// one it can bring back. The object given as besides is left out by address, and null leaves none
// out.
CDbIndex* FindIndexNamed(CTableDef& def, std::u16string_view name, const CDbIndex* besides) {
  for (CDbIndex* x : def.Indexes())
    if (x != besides && data::EqualsNoCase(x->indexName, name)) return x;
  return nullptr;
}

// "Index%d" with the lowest number that no index of the collection has.
std::u16string GeneratedIndexName(CTableDef& def) {
  // The search ends because the collection is finite. With Index1 and Index3 present the result is
  // Index2; a deleted index still occupies its name here.
  for (int n = 1;; ++n) {
    const std::u16string name = StrPrintf(u"Index%d", {n});
    if (!FindIndexNamed(def, name, nullptr)) return name;
  }
}

// A tag name the table type takes: letters, digits and "_", a letter
// first, at most 10 characters for a Tazra table.
bool TagNameAccepted(CTableStructure& s, const std::u16string& name) {
  if (name.empty()) return false;
  const bool tazra = s.TableType() == 1;
  // The length rule applies to table type 1 alone: CUSTOMER_ID has 11 characters and is refused
  // there, but passes for other types.
  if (tazra && name.size() > 10) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    // Any code unit from 0x80 up counts as a letter, so accented and non-Latin names pass.
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80;
    // A digit is refused in first place only, so "1ST" fails and "T1" passes. An underscore may
    // lead, and a space is taken for table types other than 1.
    const bool ok = letter || c == u'_' || (i > 0 && c >= u'0' && c <= u'9') || (!tazra && c == u' ');
    if (!ok) return false;
  }
  return true;
}

void AddToCollection(CTableDef& def, ISupports* object) {
  // The cell just carries the object into the array and is released here. The caller still holds
  // its own reference and has to release it separately.
  CVar cell{};
  cell.SetObject(object);
  data::ObjectArrayOf(def.indexes)->Add(cell);
  cell.Release();
}

// ---- CDefineIndexDialog ----

class CDefineIndexDialog : public CDialog, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  // The expression capability picks the template and is kept in expressions_, so later code
  // touches the controls that the chosen template has. The index is edited in place by reference
  // and must outlive the dialog.
  CDefineIndexDialog(CWnd* parent, CTableStructure& s, bool readOnly, CDbIndex& index, bool isNew, bool forManage)
      : CDialog(ExpressionStyle(s) ? kExpressionIndexTemplate : kFieldListIndexTemplate, parent),
        s_(s),
        def_(s.Definition()),
        index_(index),
        readOnly_(readOnly),
        isNew_(isNew),
        forManage_(forManage),
        expressions_(ExpressionStyle(s)) {
    dialog = this;
    layout = kDualListLayout1;
    keepDefaultEnabled = true;
  }
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return expressions_ ? (index_.primary ? 1580 : 1581) : 1582; }
  // Set by OnOK when a new index took the name of a deleted one under the manage dialog. The
  // caller must then show this object and discard the one it passed in.
  CDbIndex* reused = nullptr;

 private:
  // The name rule counts the chosen fields, so it has to run after the move, here and in the three
  // handlers below.
  void OnAdd() { MoveSelectedItem(false, true), NameRule(); }
  void OnAddAll() { MoveAllItems(false, true), NameRule(); }
  void OnRemove() { RemoveSelectedItem(), NameRule(); }
  void OnRemoveAll() {
    while (chosen.GetCount() > 0) {
      chosen.SetCurSel(0);
      // Stops when a removal is refused; otherwise the count would never reach zero and the loop
      // would not end.
      if (!RemoveSelectedItem()) break;
    }
    NameRule();
  }
  void OnFieldsMode() { SetMode(false); }
  void OnExpressionMode() { SetMode(true); }
  void SetMode(bool expression);
  void NameRule();
  std::vector<std::u16string> ChosenNames();
  bool Refuse(unsigned id, int focus, std::initializer_list<PrintfArg> args = {});

  CTableStructure& s_;
  CTableDef& def_;
  CDbIndex& index_;
  bool readOnly_, isNew_, forManage_, expressions_;
};

// Double-clicks in the two lists go to the same handlers as the Add and Remove buttons, so the
// name rule is applied for them too.
const MessageMapEntry CDefineIndexDialog::messageEntries[] = {
    VORN_COMMAND(kAddButton, CDefineIndexDialog::OnAdd),
    VORN_COMMAND(kAddAllButton, CDefineIndexDialog::OnAddAll),
    VORN_COMMAND(kRemoveButton, CDefineIndexDialog::OnRemove),
    VORN_COMMAND(kRemoveAllButton, CDefineIndexDialog::OnRemoveAll),
    VORN_CONTROL(LBN_DBLCLK, 2030, CDefineIndexDialog::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, 2031, CDefineIndexDialog::OnRemove),
    VORN_COMMAND(kFieldsMode, CDefineIndexDialog::OnFieldsMode),
    VORN_COMMAND(kExpressionMode, CDefineIndexDialog::OnExpressionMode),
};
const MessageMap CDefineIndexDialog::messageMap{"CDefineIndexDialog", &CDialog::messageMap,
                                                CDefineIndexDialog::messageEntries};

bool CDefineIndexDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list boxes are used from here on, so they are attached before anything is filled in.
  CDualListBoxes::Attach();
  HWND d = hwnd;
  vorn::SetDlgItemTextW(d, kNameEdit, index_.indexName.c_str());
  const bool descendingKept = DriverHas(s_, CVXEDataDriver::kDescendingIndexes);
  vorn::CheckRadioButton(d, kAscending, kDescending, index_.descending ? kDescending : kAscending);
  EnableItem(d, kAscending, descendingKept);
  EnableItem(d, kDescending, descendingKept);
  std::vector<std::u16string> names;
  if (expressions_) {
    // An index marked both distinct and unique shows as distinct, because that flag is tested
    // first.
    vorn::CheckRadioButton(d, kUnique, kNeither, index_.distinct ? kDistinct : index_.unique ? kUnique : kNeither);
    for (int id : {kUnique, kDistinct, kNeither}) EnableItem(d, id, !index_.primary);
    // Must follow the loop above, which would otherwise enable the distinct choice again for an
    // index that is not primary.
    if (!DriverHas(s_, CVXEDataDriver::kDistinctIndexes)) EnableItem(d, kDistinct, false);
    if (DriverHas(s_, CVXEDataDriver::kForConditions)) vorn::SetDlgItemTextW(d, kForEdit, index_.forExpression.c_str());
    vorn::SendDlgItemMessageW(d, kExpressionEdit, EM_LIMITTEXT, kExpressionLimit, 0);
    std::vector<int> numbers;
    int caseFlag = 0;
    const std::u16string key = index_.expression.empty() ? index_.fieldList : index_.expression;
    // Tries to read the key as a plain list of fields. If names stays empty although there is an
    // expression, the dialog opens in expression mode below.
    data::ParseKeyFieldList(key, numbers, names, caseFlag, FinderOf(def_));
  } else {
    vorn::CheckDlgButton(d, kUniqueCheck, index_.unique ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(d, kUniqueCheck, DriverHas(s_, CVXEDataDriver::kUniqueIndexes));
    names = data::SplitNameList(index_.fieldList);
  }
  std::vector<std::u16string> candidates;
  def_.GetKeyCandidates(candidates);
  for (const std::u16string& name : names) {
    const int at = chosen.AddString(name.c_str());
    chosen.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), at);
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    // A field already in the key is left out of the available list so that it cannot be chosen
    // twice. Case is ignored: a key on "city" hides the candidate "CITY".
    if (std::any_of(names.begin(), names.end(), [&](const auto& n) { return data::EqualsNoCase(n, candidates[i]); }))
      continue;
    const int at = available.AddString(candidates[i].c_str());
    available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  available.SetCurSel(0);
  if (expressions_) {
    // True for a non-blank expression that yielded no field names; such a key can be edited only
    // as text.
    const bool expressionKey = names.empty() && !TrimBlanks(index_.expression).empty();
    // With both lists empty there is no field to choose, so the fields mode is not offered.
    if (chosen.GetCount() == 0 && available.GetCount() == 0) EnableItem(d, kFieldsMode, false);
    vorn::SetDlgItemTextW(d, kExpressionEdit, index_.expression.c_str());
    vorn::CheckRadioButton(d, kFieldsMode, kExpressionMode, expressionKey ? kExpressionMode : kFieldsMode);
    SetMode(expressionKey);
    if (expressionKey) {
      HWND edit = vorn::GetDlgItem(d, kExpressionEdit);
      vorn::SetFocus(edit);
      vorn::SendMessageW(edit, EM_SETSEL, 0, -1);
    }
  }
  // Replaces the whole title, so it has to come before the read-only suffix is appended.
  if (index_.primary) vorn::SetWindowTextW(d, std::u16string(ResourceString(33162)).c_str());
  UpdateButtons();
  if (readOnly_) {
    MarkReadOnlyTitle(*this);
    // Walks the direct children instead of listing ids, so it fits either template. Cancel and the
    // control with id 9 stay usable.
    for (HWND child = vorn::GetWindow(d, GW_CHILD); child; child = vorn::GetWindow(child, GW_HWNDNEXT))
      if (vorn::GetDlgCtrlID(child) != IDCANCEL && vorn::GetDlgCtrlID(child) != 9) vorn::EnableWindow(child, false);
  } else if (!isNew_) {
    // An existing index keeps its name, since the name edit is open only while the index is new.
    EnableItem(d, kNameEdit, false);
  }
  NameRule();
  // By the Windows dialog convention, false keeps the focus where this method put it; true would
  // hand it to the default control and take it from the expression edit.
  return false;
}

// Enables either the list controls or the expression edit, never both, and neither when read-only.
// Only the enabled state changes, so text and chosen fields survive a switch back and forth.
void CDefineIndexDialog::SetMode(bool expression) {
  for (int id : {2030, 2031, kAddButton, kAddAllButton, kRemoveButton, kRemoveAllButton, kAvailableLabel, kChosenLabel})
    EnableItem(hwnd, id, !expression && !readOnly_);
  EnableItem(hwnd, kExpressionEdit, expression && !readOnly_);
  EnableItem(hwnd, kExpressionLabel, expression && !readOnly_);
  // The list buttons are disabled in expression mode, so OK takes over as default button; in
  // fields mode UpdateButtons deals with the buttons.
  if (expression) SendMessage(DM_SETDEFID, IDOK);
  else UpdateButtons();
}

// Where other indexes need a primary key (field lists), only a new index
// of more than one field is named by the developer.
void CDefineIndexDialog::NameRule() {
  if (expressions_ || readOnly_ || !DriverHas(s_, CVXEDataDriver::kIndexesNeedPrimaryKey)) return;
  // With one chosen field the name edit is closed, and an empty name then becomes the field's own
  // name in OnOK. A second field opens it; removing that field closes it again.
  const bool named = isNew_ && chosen.GetCount() > 1;
  EnableItem(hwnd, kNameEdit, named);
  EnableItem(hwnd, kNameLabel, named);
}

std::vector<std::u16string> CDefineIndexDialog::ChosenNames() {
  std::vector<std::u16string> names;
  // The order of the list is the order of the fields in the key.
  for (int i = 0; i < chosen.GetCount(); ++i) names.push_back(chosen.GetText(i));
  return names;
}

bool CDefineIndexDialog::Refuse(unsigned id, int focus, std::initializer_list<PrintfArg> args) {
  RefuseInDialog(*this, StrPrintfRes(id, args), focus);
  return false;
}

// Reads and checks everything first and writes to the index only after the last refusal, so a
// refused OK leaves the index as it was and the dialog open.
void CDefineIndexDialog::OnOK() {
  if (readOnly_) {
    EndDialog(IDOK);
    return;
  }
  // The field-list template has no mode buttons; testing expressions_ first keeps this false
  // there.
  const bool expressionMode = expressions_ && !Checked(hwnd, kFieldsMode);
  std::u16string expression, fieldList;
  const std::vector<std::u16string> names = ChosenNames();
  if (expressionMode) {
    expression = TrimBlanks(DialogItemText(hwnd, kExpressionEdit));
    // Only a primary index may be left with an empty key. For an existing one RunPrimaryKeyStep
    // takes that as a deletion.
    if (expression.empty() && !index_.primary) {
      Refuse(31603, kExpressionEdit);
      return;
    }
  } else if (!names.empty()) {
    // Joins the names with semicolons and none at the ends: CITY and NAME give "CITY;NAME". Tables
    // with expressions also get the matching key expression from the next line.
    for (const std::u16string& n : names) fieldList += (fieldList.empty() ? u"" : u";") + n;
    if (expressions_) expression = data::BuildKeyExpression(names, FinderOf(def_));
  } else if (!index_.primary) {
    Refuse(31605, kAddButton);
    return;
  }
  std::u16string name = TrimBlanks(DialogItemText(hwnd, kNameEdit));
  bool generated = false;
  if (name.empty()) {
    // A new index on the single field CITY is named CITY; an expression or a key of several fields
    // gets the next free Index number.
    name = !expressionMode && names.size() == 1 ? names[0] : GeneratedIndexName(def_);
    generated = true;
  }
  const std::u16string oldName = index_.indexName;
  // Looked up only for a name typed for a new index. A live match is refused below; a deleted one
  // passes and is used again.
  CDbIndex* other = isNew_ && !generated ? FindIndexNamed(def_, name, &index_) : nullptr;
  if (other && !other->deleted) {
    Refuse(33475, kNameEdit, {name});
    return;
  }
  // The name's form is not tested when it belongs to a deleted index coming back, was generated,
  // or belongs to an index that already exists.
  if (isNew_ && !generated && !other && !TagNameAccepted(s_, name)) {
    index_.indexName = oldName;
    RefuseInDialog(*this, std::u16string(ResourceString(10071)), kNameEdit);
    return;
  }
  // From here on all settings go to one object: the deleted index being brought back, or else the
  // index being edited.
  CDbIndex& target = other ? *other : index_;
  if (expressions_) target.expression = expression;
  // Written in expression mode too, where it is empty, so an old field list does not linger beside
  // a new expression.
  target.fieldList = fieldList;
  if (!expressions_ && !names.empty()) data::SetIndexKeyFields(target, names);
  if (expressions_) target.forExpression = TrimBlanks(DialogItemText(hwnd, kForEdit));
  target.indexName = name;
  target.descending = Checked(hwnd, kDescending);
  target.distinct = expressions_ && Checked(hwnd, kDistinct);
  target.unique = expressions_ ? Checked(hwnd, kUnique) : Checked(hwnd, kUniqueCheck);
  if (other) {
    // A deleted index of that name comes back with the new key.
    target.caseSensitive = index_.caseSensitive;
    target.type = index_.type;
    target.primary = index_.primary;
    // An index whose deletion is still pending (state 2) becomes a changed one (state 3); any
    // other deleted index is treated as new (state 1).
    target.SetChangeState(other->ChangeState() == 2 ? 3 : 1);
    if (forManage_) reused = other;
    // The index passed in is not used in this case; its state is cleared and the manage dialog
    // lets it go without adding it to the collection.
    index_.SetChangeState(0);
  } else {
    target.SetChangeState(target.isNew ? 1 : 3);
  }
  EndDialog(IDOK);
}

// ---- CManageIndexesDialog ----

}  // namespace

// Each row carries the address of its CDbIndex as item data, so the definition must keep those
// objects alive while the list is open. The class stands outside the unnamed namespace because the
// header declares it for RunDefineIndexDialog.
class CManageIndexesDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CManageIndexesDialog(CWnd* parent, CTableStructure& s, bool readOnly)
      : CDialog(kManageTemplate, parent), s_(s), def_(s.Definition()), readOnly_(readOnly) {}
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 46; }

 private:
  void OnNew();
  void OnModify();
  void OnDelete();
  // Selecting or leaving a row arrives here, which keeps the buttons in step with the selection
  // without a call from each place that changes it.
  void OnItemChanged(NMHDR*, LRESULT* result) {
    UpdateIndexButtons();
    if (result) *result = 0;
  }
  void AddRow(CDbIndex& index, bool select);
  void SetRow(int row, CDbIndex& index);
  int Selected() const;
  CDbIndex* IndexAt(int row) const;
  void UpdateIndexButtons();
  HWND List() const { return vorn::GetDlgItem(hwnd, kIndexList); }

  CTableStructure& s_;
  CTableDef& def_;
  bool readOnly_;
};

const MessageMapEntry CManageIndexesDialog::messageEntries[] = {
    VORN_COMMAND(kNewButton, CManageIndexesDialog::OnNew),
    VORN_COMMAND(kModifyButton, CManageIndexesDialog::OnModify),
    VORN_COMMAND(kDeleteButton, CManageIndexesDialog::OnDelete),
    VORN_NOTIFY(LVN_ITEMCHANGED, kIndexList, CManageIndexesDialog::OnItemChanged),
};
const MessageMap CManageIndexesDialog::messageMap{"CManageIndexesDialog", &CDialog::messageMap,
                                                  CManageIndexesDialog::messageEntries};

bool CManageIndexesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = List();
  RECT r{};
  vorn::GetClientRect(list, &r);
  const int width = r.right - r.left;
  std::u16string titles[2] = {std::u16string(ResourceString(30105)), std::u16string(ResourceString(30106))};
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = titles[c].data();
    // The second column takes the rest instead of three quarters, so rounding loses no pixel: a
    // width of 401 splits into 100 and 301.
    column.cx = c == 0 ? width / 4 : width - width / 4;
    vorn::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  // Deleted indexes stay in the collection but are not shown. The primary index is left out
  // because RunPrimaryKeyStep edits it.
  for (CDbIndex* index : def_.Indexes())
    if (!index->deleted && !index->primary) AddRow(*index, false);
  // Selects the first row so that Modify and Delete apply at once; an empty list has nothing to
  // select.
  if (vorn::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) {
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    vorn::SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  }
  if (readOnly_) MarkReadOnlyTitle(*this);
  UpdateIndexButtons();
  return true;
}

void CManageIndexesDialog::SetRow(int row, CDbIndex& index) {
  HWND list = List();
  std::u16string texts[2] = {index.indexName, KeyTextOf(index, ExpressionStyle(s_))};
  for (int c = 0; c < 2; ++c) {
    LVITEMW item{};
    item.iSubItem = c;
    item.pszText = texts[c].data();
    vorn::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

void CManageIndexesDialog::AddRow(CDbIndex& index, bool select) {
  HWND list = List();
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = static_cast<int>(vorn::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::u16string name = index.indexName;
  item.pszText = name.data();
  item.lParam = reinterpret_cast<LPARAM>(&index);
  // Uses the row the list reports, not the one asked for, because a sorting list view may place
  // the item elsewhere.
  const int row = static_cast<int>(vorn::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  SetRow(row, index);
  if (select) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    // Item -1 addresses all rows, so the old selection is cleared first and the new row ends up as
    // the only selected one.
    vorn::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    vorn::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  }
}

int CManageIndexesDialog::Selected() const {
  // Starting from -1 searches from the top; the result is -1 when no row is selected.
  return static_cast<int>(vorn::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

CDbIndex* CManageIndexesDialog::IndexAt(int row) const {
  // Takes the -1 of Selected directly, so handlers can pass it on and test just the pointer.
  if (row < 0) return nullptr;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!vorn::SendMessageW(List(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<CDbIndex*>(item.lParam);
}

void CManageIndexesDialog::UpdateIndexButtons() {
  const bool selected = Selected() >= 0;
  EnableItem(hwnd, kNewButton, !readOnly_);
  // Modify stays enabled when read-only, because it then opens the define dialog for viewing.
  EnableItem(hwnd, kModifyButton, selected);
  const bool canDelete = !readOnly_ && selected;
  HWND deleteButton = vorn::GetDlgItem(hwnd, kDeleteButton);
  // The focus has to leave Delete before it is disabled, since a disabled window holding the focus
  // would leave the keyboard without effect.
  if (!canDelete && vorn::GetFocus() == deleteButton) {
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kNewButton));
    SendMessage(DM_SETDEFID, kNewButton);
  }
  EnableItem(hwnd, kDeleteButton, canDelete);
  if (!selected && !readOnly_) SendMessage(DM_SETDEFID, kNewButton);
}

void CManageIndexesDialog::OnNew() {
  // Where the driver demands a primary key before other indexes, the user may be led through
  // defining one first; a false result abandons the new index.
  if (readOnly_ || !RunPrimaryKeyStep(this, s_, false, true)) return;
  const bool expressions = ExpressionStyle(s_);
  ISupports* object = data::NewDbIndexObject(def_.indexes, expressions ? 1 : 0, true);
  CDbIndex& index = *data::DbIndexOf(object);
  // Local databases are never fixed ones: a new index starts unique where
  // the driver keeps unique indexes.
  if (DriverHas(s_, CVXEDataDriver::kUniqueIndexes)) index.unique = true;
  CDbIndex* reused = nullptr;
  if (RunDefineIndexDialog(this, this, s_, false, index, true, &reused)) {
    // A reused index is already in the collection, so it only needs a row; adding it again would
    // list it twice in the definition.
    if (reused) {
      AddRow(*reused, true);
    } else {
      AddToCollection(def_, object);
      AddRow(index, true);
    }
    def_.modified = true;
  }
  // Drops this method's own reference on every path. After a cancel or a reuse the object is not
  // wanted; otherwise the collection holds it and the row's pointer stays good.
  object->Release();
  UpdateIndexButtons();
}

void CManageIndexesDialog::OnModify() {
  const int row = Selected();
  CDbIndex* index = IndexAt(row);
  if (!index) return;
  // In a read-only dialog OK changes nothing, so neither the change state nor the modified flag
  // may be touched.
  if (RunDefineIndexDialog(this, this, s_, readOnly_, *index, false) && !readOnly_) {
    index->SetChangeState(3);
    def_.modified = true;
    SetRow(row, *index);
  }
}

void CManageIndexesDialog::OnDelete() {
  const int row = Selected();
  CDbIndex* index = IndexAt(row);
  if (!index || readOnly_) return;
  // The object is only marked and its row removed; it remains in the definition, where a new index
  // of the same name can still find it.
  index->SetChangeState(2);
  def_.modified = true;
  HWND list = List();
  vorn::SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
  const int count = static_cast<int>(vorn::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (count > 0) {
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Selects the row that moved up, or the new last one: after deleting row 2 of three, two
    // remain and min(2, 1) selects row 1.
    vorn::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(std::min(row, count - 1)), reinterpret_cast<LPARAM>(&state));
  }
  UpdateIndexButtons();
}

namespace {

// ---- CDefinePrimaryKeyDialog ----

class CDefinePrimaryKeyDialog : public CDialog, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  CDefinePrimaryKeyDialog(CWnd* parent, CTableStructure& s, bool readOnly)
      : CDialog(kPrimaryKeyTemplate, parent), s_(s), def_(s.Definition()), readOnly_(readOnly) {
    dialog = this;
    layout = kDualListLayout1;
    // For table type 2 the key must consist of the table's first fields in order; the flag
    // switches adding and removing to that rule.
    leading_ = s.TableType() == 2;
  }
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1496; }
  bool Fill() override;
  bool CanReturnItem(uint32_t) override { return !leading_; }

 private:
  void OnAdd();
  void OnAddAll() { MoveAllItems(false, true); }
  void OnRemove();
  void OnRemoveAll() {
    while (chosen.GetCount() > 0) {
      // Removes from the end so that what remains is still an unbroken run of leading fields if a
      // removal is refused and the loop stops.
      chosen.SetCurSel(chosen.GetCount() - 1);
      if (!RemoveSelectedItem()) break;
    }
    if (leading_) Clear(false);
  }
  int FieldNumber(const std::u16string& name) {
    size_t at = 0;
    // Zero-based, unlike the finder used for key expressions, with -1 for an unknown name. OnAdd
    // depends on this to tell which field comes next.
    return def_.FindField(name, at) ? static_cast<int>(at) : -1;
  }

  CTableStructure& s_;
  CTableDef& def_;
  bool readOnly_;
  bool leading_ = false;
  // Whether the table had a key when the dialog opened. OnOK uses it to tell dropping a key from
  // never having chosen one.
  bool hadKey_ = false;
};

const MessageMapEntry CDefinePrimaryKeyDialog::messageEntries[] = {
    VORN_COMMAND(kAddButton, CDefinePrimaryKeyDialog::OnAdd),
    VORN_COMMAND(kAddAllButton, CDefinePrimaryKeyDialog::OnAddAll),
    VORN_COMMAND(kRemoveButton, CDefinePrimaryKeyDialog::OnRemove),
    VORN_COMMAND(kRemoveAllButton, CDefinePrimaryKeyDialog::OnRemoveAll),
    VORN_CONTROL(LBN_DBLCLK, 2030, CDefinePrimaryKeyDialog::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, 2031, CDefinePrimaryKeyDialog::OnRemove),
};
const MessageMap CDefinePrimaryKeyDialog::messageMap{"CDefinePrimaryKeyDialog", &CDialog::messageMap,
                                                     CDefinePrimaryKeyDialog::messageEntries};

bool CDefinePrimaryKeyDialog::Fill() {
  std::vector<std::u16string> candidates;
  def_.GetKeyCandidates(candidates);
  for (const std::u16string& name : candidates) {
    // Fields already chosen are skipped, so the chosen list must be filled before this runs. A
    // search from -1 covers the whole list, and a negative result means not found.
    if (chosen.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())) >= 0)
      continue;
    const int at = available.AddString(name.c_str());
    available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), FieldNumber(name));
  }
  return true;
}

bool CDefinePrimaryKeyDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CDualListBoxes::Attach();
  std::vector<std::u16string> key, candidates;
  hadKey_ = def_.GetKeyFields(key);
  keepDefaultEnabled = hadKey_;
  def_.GetKeyCandidates(candidates);
  // With no key to show and no field that could form one, the dialog explains this and closes as
  // cancelled.
  if (key.empty() && candidates.empty()) {
    AppMessageBox(ResourceString(DriverHas(s_, CVXEDataDriver::kIndexesNeedPrimaryKey) ? 31599 : 31600),
                  ResourceString(31311), MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
    return false;
  }
  for (const std::u16string& name : key) {
    const int at = chosen.AddString(name.c_str());
    chosen.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), FieldNumber(name));
  }
  if (chosen.GetCount() > 0) chosen.SetCurSel(chosen.GetCount() - 1);
  Fill();
  available.SetCurSel(0);
  UpdateExtents();
  UpdateButtons();
  if (readOnly_) {
    MarkReadOnlyTitle(*this);
    for (int id : {2030, 2031, kAvailableLabel, kChosenLabel, kAddButton, kAddAllButton, kRemoveButton, kRemoveAllButton})
      EnableItem(hwnd, id, false);
  }
  return true;
}

void CDefinePrimaryKeyDialog::OnAdd() {
  if (leading_) {
    // Key fields lead the table: only the field after the last chosen one.
    const int index = available.GetCurSel();
    if (index < 0) return;
    const int last = chosen.GetCount() > 0
                         ? static_cast<int>(chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(chosen.GetCount() - 1)))
                         : -1;
    const int field = static_cast<int>(available.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    // With no field chosen last is -1, so only field 0 is accepted. With fields 0 and 1 chosen
    // last is 1: field 2 is taken, field 3 is refused.
    if (field != last + 1) {
      RefuseInDialog(*this, std::u16string(ResourceString(33477)), kAddButton);
      return;
    }
  }
  MoveSelectedItem(false, true);
}

void CDefinePrimaryKeyDialog::OnRemove() {
  if (leading_) {
    if (chosen.GetCount() == 0) return;
    // The user's selection is ignored here: only the last key field may go, as taking one from the
    // middle would leave a gap in the leading fields.
    chosen.SetCurSel(chosen.GetCount() - 1);
    RemoveSelectedItem();
    Clear(false);
    return;
  }
  RemoveSelectedItem();
}

void CDefinePrimaryKeyDialog::OnOK() {
  if (readOnly_) {
    EndDialog(IDOK);
    return;
  }
  std::vector<std::u16string> names;
  for (int i = 0; i < chosen.GetCount(); ++i) names.push_back(chosen.GetText(i));
  if (!names.empty()) {
    def_.SetKeyFields(names);
  } else if (hadKey_) {
    // An emptied key is dropped, unless the driver's other indexes depend on a primary key; then
    // the dialog stays open.
    if (DriverHas(s_, CVXEDataDriver::kIndexesNeedPrimaryKey)) {
      RefuseInDialog(*this, std::u16string(ResourceString(33243)), kAddButton);
      return;
    }
    def_.DropKey();
  } else {
    // No key before and none chosen now: there is nothing to store, so OK is refused and Cancel is
    // the way out.
    RefuseInDialog(*this, std::u16string(ResourceString(31605)), kAddButton);
    return;
  }
  def_.modified = true;
  EndDialog(IDOK);
}

}  // namespace

bool RunManageIndexesDialog(CWnd* parent, CTableStructure& s, bool readOnly) {
  CManageIndexesDialog dialog(parent, s, readOnly);
  // New, Modify and Delete have changed the definition by the time the dialog closes, so false
  // does not mean that nothing changed.
  return dialog.DoModal() == IDOK;
}

bool RunDefineIndexDialog(CManageIndexesDialog* manage, CWnd* parent, CTableStructure& s, bool readOnly,
                          CDbIndex& index, bool isNew, CDbIndex** reused) {
  // A manage dialog serves as the parent in place of the one passed, and its presence lets OnOK
  // report a reused index.
  CDefineIndexDialog dialog(manage ? static_cast<CWnd*>(manage) : parent, s, readOnly, index, isNew, manage != nullptr);
  const bool ok = dialog.DoModal() == IDOK;
  // Written on every outcome, so after a cancel the caller reads null and not an old pointer.
  if (reused) *reused = ok ? dialog.reused : nullptr;
  return ok;
}

bool RunPrimaryKeyStep(CWnd* parent, CTableStructure& s, bool readOnly, bool askFirst) {
  // A table type without primary keys has nothing to do here, and the caller goes on.
  if (!s.UsesPrimaryKeys()) return true;
  if (askFirst) {
    // When called ahead of a new index, the step matters only if the driver requires a primary key
    // and the table has none yet.
    if (!DriverHas(s, CVXEDataDriver::kIndexesNeedPrimaryKey) || s.HasPrimaryKey()) return true;
    if (AskYesNo(ResourceString(31311), ResourceString(33244), ResourceString(33245), false) != 2) return false;
  }
  if (!ExpressionStyle(s)) {
    CDefinePrimaryKeyDialog dialog(parent, s, readOnly);
    return dialog.DoModal() == IDOK;
  }
  // A primary index of a Tazra-style table is an Index object.
  CTableDef& def = s.Definition();
  CDbIndex* primary = nullptr;
  for (CDbIndex* x : def.Indexes())
    if (x->primary && !x->deleted) primary = x;
  // Stays null when a primary index exists, and so tells the code below whether to add a new
  // object or update the old one.
  ISupports* made = nullptr;
  if (!primary) {
    made = data::NewDbIndexObject(def.indexes, 1, true);
    primary = data::DbIndexOf(made);
    primary->primary = primary->distinct = true;
  }
  if (RunDefineIndexDialog(nullptr, parent, s, readOnly, *primary, made != nullptr)) {
    if (made) {
      primary->SetChangeState(1);
      AddToCollection(def, made);
    } else {
      // An existing primary index whose expression and field list are both empty is marked deleted
      // (2); with either of them filled it is marked changed (3).
      primary->SetChangeState(!primary->expression.empty() || !primary->fieldList.empty() ? 3 : 2);
    }
    def.modified = true;
  }
  // The reference from the creation is given up whether the new index was added or the dialog was
  // cancelled.
  if (made) made->Release();
  return true;
}

}  // namespace vorn
