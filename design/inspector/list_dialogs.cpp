#include "design/inspector/list_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "design/dialogs/dialog_items.h"
#include "design/inspector/keeping_errors.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/operators.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/enum_props.h"
#include "engine/services/app.h"
#include "engine/services/designer.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kParamNameHeader = 30118, kParamValueHeader = 30119, kParamNameMissing = 30116,
                   kParamValueMissing = 30117, kPairNameHeader = 30100, kPairValueHeader = 30101,
                   kPairTextMissing = 34220, kMessageCaption = 1100;
constexpr int kNameCapacity = 100, kTextCapacity = 1024;
// Member flags that keep a property off the custom property names: read-only,
// hidden and the like.
constexpr uint32_t kNotAChoice = 0x10843;

// ---- a two-column list view of the dialogs

HWND ListOf(HWND dialog, int id) { return ::vorn::GetDlgItem(dialog, id); }

int ListCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// Column 0 a quarter of the client width, column 1 the rest.
void AddTwoColumns(HWND list, unsigned header0, unsigned header1) {
  RECT r{};
  ::vorn::GetClientRect(list, &r);
  const int width = r.right - r.left;
  const unsigned headers[2] = {header0, header1};
  for (int c = 0; c < 2; ++c) {
    std::u16string text(ResourceString(headers[c]));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text.data();
    column.cx = 0;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), c == 0 ? width / 4 : width - width / 4);
  }
}

// Inserts a line at `position` (-1: after the last) with both texts; answers its index.
int InsertLine(HWND list, int position, const std::u16string& first, const std::u16string& second, LPARAM data) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = position < 0 ? ListCount(list) : position;
  std::u16string text = first;
  item.pszText = text.data();
  item.lParam = data;
  const int line = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMW sub{};
  sub.iSubItem = 1;
  std::u16string value = second;
  sub.pszText = value.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&sub));
  return line;
}

// The first line whose state has LVIS_SELECTED; -1 when none.
int FirstSelectedLine(HWND list) {
  const int count = ListCount(list);
  for (int i = 0; i < count; ++i)
    if (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED) return i;
  return -1;
}

void SelectListLine(HWND list, int line) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (line < 0) return;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&state));
}

std::u16string LineTextOf(HWND list, int line, int column) {
  char16_t buffer[kTextCapacity + 1] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = kTextCapacity + 1;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

LPARAM LineData(HWND list, int line) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = line;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

// With no line, Add takes the focus and the default button; answers whether
// the dialog manager is to place the focus itself.
bool FocusAddWhenEmpty(HWND dialog, HWND list, int addButton) {
  if (ListCount(list) > 0) {
    SelectListLine(list, 0);
    return false;
  }
  SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(addButton), 0);
  ::vorn::SetFocus(::vorn::GetDlgItem(dialog, addButton));
  return true;
}

void ShowRefusal(unsigned message) {
  App().MessageBox(ResourceString(message), ResourceString(kMessageCaption), MB_ICONEXCLAMATION);
}

// A value's display text; a number's display width means nothing here.
std::u16string ValueText(const VarType& value) {
  std::u16string text;
  ValueToCString(text, value);
  return value.Is(kFlagCharacter) ? text : TrimBlanks(text);
}

std::u16string LeftTrimmed(std::u16string text) {
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

}  // namespace

// ---- the parameters

ParamNameValues::ParamNameValues() : value(LogicalFalseCell()) {}
ParamNameValues::~ParamNameValues() { value.Release(); }

const MessageMapEntry CParamsDialog::messageEntries[] = {
    VORN_COMMAND(kParamsAdd, CParamsDialog::OnAdd),
    VORN_COMMAND(kParamsEdit, CParamsDialog::OnEdit),
    VORN_COMMAND(kParamsDelete, CParamsDialog::OnDelete),
    VORN_COMMAND(kDialogHelpButton, CParamsDialog::OnHelpButton),
};
const MessageMap CParamsDialog::messageMap{"CParamsDialog", &CDialog::messageMap, CParamsDialog::messageEntries};

CParamsDialog::CParamsDialog(ISupports* source, ISupports* contextObject)
    : CDialog(kParamsDialogTemplate, nullptr), params(source), context(contextObject) {}

CParamsDialog::~CParamsDialog() = default;

int CParamsDialog::LineCount() const { return ListCount(ListOf(hwnd, kParamsListItem)); }
int CParamsDialog::SelectedLine() const { return FirstSelectedLine(ListOf(hwnd, kParamsListItem)); }

ParamNameValues* CParamsDialog::RecordOf(int line) const {
  return reinterpret_cast<ParamNameValues*>(LineData(ListOf(hwnd, kParamsListItem), line));
}

void CParamsDialog::AddLine(ParamNameValues* record, int position) {
  InsertLine(ListOf(hwnd, kParamsListItem), position, record->name, ValueText(record->value),
             reinterpret_cast<LPARAM>(record));
}

void CParamsDialog::UpdateButtons() {
  const bool any = LineCount() > 0;
  EnableDialogItem(hwnd, kParamsEdit, any);
  EnableDialogItem(hwnd, kParamsDelete, any);
}

void CParamsDialog::SelectLine(int line) { SelectListLine(ListOf(hwnd, kParamsListItem), line); }

bool CParamsDialog::OnInitDialog() {
  HWND list = ListOf(hwnd, kParamsListItem);
  AddTwoColumns(list, kParamNameHeader, kParamValueHeader);
  auto* keys = params ? QueryAs<IEnumProps>(params, kIidEnumProps) : nullptr;
  if (keys) {
    std::u16string argument;
    const unsigned error = RunKeepingError([&] {
      for (bool more = keys->First(); more && !keys->AtEnd(); more = keys->Skip(1) == 1) {
        auto record = std::make_unique<ParamNameValues>();
        record->name = keys->CurrentName(kNameCapacity);
        keys->GetCurrentValue(record->value);
        AddLine(record.get(), -1);
        records.push_back(std::move(record));
      }
    }, &argument);
    if (error) ShowErrorText(error, argument);
  }
  CDialog::OnInitDialog();
  UpdateButtons();
  const bool placeFocus = FocusAddWhenEmpty(hwnd, list, kParamsAdd);
  CenterWindow();
  return placeFocus ? false : true;
}

void CParamsDialog::OnAdd() {
  auto record = std::make_unique<ParamNameValues>();
  CParamsValueDialog value(*record, context, true, this);
  if (value.DoModal() != IDOK) return;  // the record goes with its pointer
  AddLine(record.get(), -1);
  records.push_back(std::move(record));
  SelectLine(LineCount() - 1);
  UpdateButtons();
}

void CParamsDialog::OnEdit() {
  const int line = SelectedLine();
  if (line < 0) return;
  ParamNameValues* record = RecordOf(line);
  CParamsValueDialog value(*record, context, false, this);
  if (value.DoModal() != IDOK) return;
  HWND list = ListOf(hwnd, kParamsListItem);
  SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(line), 0);
  AddLine(record, line);
  SelectLine(line);
}

void CParamsDialog::OnDelete() {
  const int line = SelectedLine();
  if (line >= 0) {
    ParamNameValues* record = RecordOf(line);
    SendMessageW(ListOf(hwnd, kParamsListItem), LVM_DELETEITEM, static_cast<WPARAM>(line), 0);
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == record; }),
                  records.end());
    if (LineCount() > 0) SelectLine(std::max(line - 1, 0));
  }
  UpdateButtons();
}

void CParamsDialog::OnOK() {
  auto* index = params ? QueryAs<IIndex>(params, kIidIndex) : nullptr;
  auto* array = params ? QueryAs<IAssociativeArray>(params, kIidAssociativeArray) : nullptr;
  if (index && array) {
    std::u16string argument;
    const unsigned error = RunKeepingError([&] {
      array->RemoveAll();
      // In list order, so that of two lines with one name the later one stays.
      for (int line = 0, count = LineCount(); line < count; ++line) {
        const ParamNameValues* record = RecordOf(line);
        CVar key = LogicalFalseCell();
        ReleaseCellOnExit keyGuard{key};
        key.SetString(record->name);
        const VarType* keys[] = {&key};
        uint32_t id = 0;
        if (index->IndexIdOfKey(1, keys, &id, 8)) index->IndexPutValue(id, record->value);
      }
    }, &argument);
    if (error) {
      ShowErrorText(error, argument);
      return;
    }
  }
  EndDialog(IDOK);
}

const MessageMapEntry CParamsValueDialog::messageEntries[] = {
    VORN_COMMAND(kDialogHelpButton, CParamsValueDialog::OnHelpButton),
};
const MessageMap CParamsValueDialog::messageMap{"CParamsValueDialog", &CDialog::messageMap,
                                                CParamsValueDialog::messageEntries};

CParamsValueDialog::CParamsValueDialog(ParamNameValues& edited, ISupports* contextObject, bool added, CWnd* parent)
    : CDialog(kParamValueTemplate, parent), record(edited), context(contextObject), isNew(added),
      evaluated(LogicalFalseCell()) {}

CParamsValueDialog::~CParamsValueDialog() { evaluated.Release(); }

bool CParamsValueDialog::OnInitDialog() {
  if (!isNew) {
    SetDlgItemTextW(hwnd, kParamNameItem, record.name.c_str());
    std::u16string text = ValueText(record.value);
    if (record.value.Is(kFlagCharacter)) text = u"\"" + text + u"\"";
    SetDlgItemTextW(hwnd, kParamValueItem, text.c_str());
  }
  CenterWindow();
  return CDialog::OnInitDialog();
}

bool CParamsValueDialog::Evaluate(const std::u16string& text) {
  // `this` stands for the context object while the text is checked and
  // evaluated; the binding puts the old cell back on every way out.
  VariableBinding self(u"THIS", context);
  if (!EvaluateExpressionOfType(text, 0, true, true)) return false;
  std::u16string argument;
  const unsigned error = RunKeepingError([&] {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* value = EvaluateExpressionText(text, buffer.data());
    if (!value) ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : 63, Errors().sharedArgument);
    AssignValue(*value, evaluated);
    value->Release();
    value->type = kTypeFree;
  }, &argument);
  if (error) ShowErrorText(error, argument);
  return error == 0;
}

void CParamsValueDialog::OnOK() {
  const std::u16string name = LeftTrimmed(DialogItemText(hwnd, kParamNameItem, kNameCapacity));
  if (name.empty()) {
    ShowRefusal(kParamNameMissing);
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kParamNameItem));
    return;
  }
  const std::u16string text = DialogItemText(hwnd, kParamValueItem, kTextCapacity);
  if (text.empty()) {
    ShowRefusal(kParamValueMissing);
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kParamValueItem));
    return;
  }
  if (!Evaluate(text)) {
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kParamValueItem));
    return;
  }
  record.name = name;
  AssignValue(evaluated, record.value);
  EndDialog(IDOK);
}

void RunParamsDialogModal(ISupports* params, ISupports* context) {
  CParamsDialog dialog(params, context);
  dialog.DoModal();
}

// ---- one name and value

std::vector<std::u16string> CustomPropertyNameChoices() {
  std::vector<std::u16string> names;
  for (const char16_t* className : {u"EntryField", u"SpinBox", u"Editor", u"Image", u"OLE"}) {
    const CDispatchMap* map = FindClassMapByName(className);
    if (!map) continue;
    for (uint32_t position = 0; position < map->PropertyCount(); ++position) {
      const MemberRecord* record = map->PropertyRecord(position);
      // Object-valued members (an object, a data source) and the run's own
      // values that are never saved are no texts to store either.
      if (!record || !record->name || (record->flags & (kNotAChoice | kRecordNeverSaved)) ||
          record->valueType == kMemberObject || record->valueType == kMemberDataSource)
        continue;
      const std::u16string name = record->name;
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  names.push_back(u"lookupSQL");
  return names;
}

const MessageMapEntry CNameValueDialog::messageEntries[] = {
    VORN_COMMAND(kDialogHelpButton, CNameValueDialog::OnHelpButton),
};
const MessageMap CNameValueDialog::messageMap{"CNameValueDialog", &CDialog::messageMap,
                                              CNameValueDialog::messageEntries};

CNameValueDialog::CNameValueDialog(std::u16string& nameText, std::u16string& valueText, int titleId,
                                   unsigned helpId, bool choice, bool editable, CWnd* parent)
    : CDialog(kNameValueTemplate, parent), name(nameText), value(valueText), title(titleId), help(helpId),
      nameChoice(choice), valueEditable(editable) {}

HWND CNameValueDialog::NameControl() const {
  return ::vorn::GetDlgItem(hwnd, nameChoice ? kPairNameCombo : kPairNameEdit);
}

bool CNameValueDialog::OnInitDialog() {
  if (title != -1) SetWindowTextW(hwnd, std::u16string(ResourceString(static_cast<unsigned>(title))).c_str());
  ::vorn::ShowWindow(::vorn::GetDlgItem(hwnd, kPairNameEdit), SW_HIDE);
  HWND combo = ::vorn::GetDlgItem(hwnd, kPairNameCombo);
  ::vorn::ShowWindow(combo, SW_HIDE);
  if (nameChoice) {
    for (const std::u16string& choice : CustomPropertyNameChoices())
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
    const LRESULT at = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(u"value"));
    if (at != CB_ERR) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  HWND nameControl = NameControl();
  if (!nameChoice || !name.empty()) SetWindowTextW(nameControl, name.c_str());
  ::vorn::ShowWindow(nameControl, SW_SHOW);
  SetDlgItemTextW(hwnd, kPairValueEdit, value.c_str());
  ::vorn::EnableWindow(nameControl, nameChoice);
  EnableDialogItem(hwnd, kPairValueEdit, valueEditable);
  CenterWindow();
  return CDialog::OnInitDialog();
}

void CNameValueDialog::OnOK() {
  char16_t buffer[kTextCapacity + 1] = {};
  GetWindowTextW(NameControl(), buffer, kTextCapacity + 1);
  const std::u16string typedName = buffer;
  const std::u16string typedValue = DialogItemText(hwnd, kPairValueEdit, kTextCapacity);
  if (nameChoice && typedName.empty()) {
    ShowRefusal(kPairTextMissing);
    ::vorn::SetFocus(NameControl());
    return;
  }
  if (typedValue.empty()) {
    ShowRefusal(kPairTextMissing);
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kPairValueEdit));
    return;
  }
  name = typedName;
  value = typedValue;
  EndDialog(IDOK);
}

bool RunNameValueDialog(HWND parent, std::u16string& name, std::u16string& value, int title, unsigned help,
                        bool nameChoice, bool valueEditable) {
  CNameValueDialog dialog(name, value, title, help, nameChoice, valueEditable,
                          parent ? CWnd::FromHandle(parent) : nullptr);
  return dialog.DoModal() == IDOK;
}

// ---- lists of names and values

const MessageMapEntry CNamesValuesDialog::messageEntries[] = {
    VORN_COMMAND(kPairsAdd, CNamesValuesDialog::OnAdd),
    VORN_COMMAND(kPairsEdit, CNamesValuesDialog::OnEdit),
    VORN_COMMAND(kPairsDelete, CNamesValuesDialog::OnDelete),
    VORN_COMMAND(kDialogHelpButton, CNamesValuesDialog::OnHelpButton),
};
const MessageMap CNamesValuesDialog::messageMap{"CNamesValuesDialog", &CDialog::messageMap,
                                                CNamesValuesDialog::messageEntries};

CNamesValuesDialog::CNamesValuesDialog(std::vector<std::u16string>& nameList, std::vector<std::u16string>& valueList,
                                       CWnd* parent)
    : CDialog(kNamesValuesTemplate, parent), names(nameList), values(valueList) {}

int CNamesValuesDialog::LineCount() const { return ListCount(ListOf(hwnd, kPairsList)); }
int CNamesValuesDialog::SelectedLine() const { return FirstSelectedLine(ListOf(hwnd, kPairsList)); }
std::u16string CNamesValuesDialog::LineText(int line, int column) const {
  return LineTextOf(ListOf(hwnd, kPairsList), line, column);
}
void CNamesValuesDialog::SelectLine(int line) { SelectListLine(ListOf(hwnd, kPairsList), line); }

void CNamesValuesDialog::SetLine(int line, const std::u16string& name, const std::u16string& value) {
  HWND list = ListOf(hwnd, kPairsList);
  const std::u16string texts[2] = {name, value};
  for (int c = 0; c < 2; ++c) {
    std::u16string text = texts[c];
    LVITEMW item{};
    item.iSubItem = c;
    item.pszText = text.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(list, LVM_UPDATE, static_cast<WPARAM>(line), 0);
}

bool CNamesValuesDialog::OnInitDialog() {
  HWND list = ListOf(hwnd, kPairsList);
  AddTwoColumns(list, header0 == -1 ? kPairNameHeader : static_cast<unsigned>(header0),
                header1 == -1 ? kPairValueHeader : static_cast<unsigned>(header1));
  for (size_t i = 0; i < names.size(); ++i)
    InsertLine(list, -1, names[i], i < values.size() ? values[i] : std::u16string(), 0);
  if (title != -1) SetWindowTextW(hwnd, std::u16string(ResourceString(static_cast<unsigned>(title))).c_str());
  UpdateButtons();
  CenterWindow();
  CDialog::OnInitDialog();
  return FocusAddWhenEmpty(hwnd, list, kPairsAdd) ? false : true;
}

void CNamesValuesDialog::UpdateButtons() {
  const bool any = LineCount() > 0;
  HWND remove = ::vorn::GetDlgItem(hwnd, kPairsDelete);
  const bool deleteEnabled = any && !readOnly;
  // Delete about to be disabled under the focus hands the focus and the
  // default button to Add first.
  if (!deleteEnabled && remove && ::vorn::GetFocus() == remove) {
    SendMessageW(hwnd, DM_SETDEFID, kPairsAdd, 0);
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kPairsAdd));
  }
  EnableDialogItem(hwnd, kPairsAdd, !readOnly);
  EnableDialogItem(hwnd, kPairsEdit, any && !readOnly && (nameChoice || valueEditable));
  EnableDialogItem(hwnd, kPairsDelete, deleteEnabled);
}

std::u16string CNamesValuesDialog::ProposedName() const {
  if (nameChoice || !valueEditable) return u"";
  const int count = LineCount();
  std::vector<std::u16string> taken;
  for (int line = 0; line < count; ++line) taken.push_back(LineText(line, 0));
  // The number after the lines, raised past any the lines already use, so
  // that a new constraint never takes the name of an old one.
  for (long long n = count + 1;; ++n) {
    std::u16string name = u"Constraint" + IntegerText(n);
    if (std::none_of(taken.begin(), taken.end(), [&](const std::u16string& t) { return EqualNoCase(t, name); }))
      return name;
  }
}

void CNamesValuesDialog::OnAdd() {
  std::u16string name = ProposedName(), value;
  if (!RunNameValueDialog(hwnd, name, value, singleTitle, singleHelp, nameChoice, valueEditable)) return;
  InsertLine(ListOf(hwnd, kPairsList), -1, name, value, 0);
  SelectLine(LineCount() - 1);
  UpdateButtons();
}

void CNamesValuesDialog::OnEdit() {
  const int line = SelectedLine();
  if (line < 0) return;
  std::u16string name = LineText(line, 0), value = LineText(line, 1);
  if (!RunNameValueDialog(hwnd, name, value, singleTitle, singleHelp, nameChoice, valueEditable)) return;
  SetLine(line, name, value);
}

void CNamesValuesDialog::OnDelete() {
  const int line = SelectedLine();
  if (line >= 0) {
    SendMessageW(ListOf(hwnd, kPairsList), LVM_DELETEITEM, static_cast<WPARAM>(line), 0);
    const int count = LineCount();
    if (count > 0) SelectLine(std::min(line, count - 1));
  }
  UpdateButtons();
}

void CNamesValuesDialog::OnOK() {
  names.clear();
  values.clear();
  for (int line = 0, count = LineCount(); line < count; ++line) {
    names.push_back(LineText(line, 0));
    values.push_back(LineText(line, 1));
  }
  EndDialog(IDOK);
}

bool RunNamesValuesDialogModal(HWND parent, std::vector<std::u16string>& names, std::vector<std::u16string>& values,
                               int title, int singleTitle, unsigned help, unsigned singleHelp, bool nameChoice,
                               bool valueEditable, bool readOnly, int header0, int header1) {
  CNamesValuesDialog dialog(names, values, parent ? CWnd::FromHandle(parent) : nullptr);
  dialog.title = title;
  dialog.singleTitle = singleTitle;
  dialog.help = help;
  dialog.singleHelp = singleHelp;
  dialog.nameChoice = nameChoice;
  dialog.valueEditable = valueEditable;
  dialog.readOnly = readOnly;
  dialog.header0 = header0;
  dialog.header1 = header1;
  return dialog.DoModal() == IDOK;
}

void RegisterListDialogs() {
  RegisterParamsDialog(RunParamsDialogModal);
  NameValueDialogs dialogs;
  dialogs.editNameValue = RunNameValueDialog;
  dialogs.runNamesValues = RunNamesValuesDialogModal;
  RegisterNameValueDialogs(dialogs);
}

}  // namespace vorn
