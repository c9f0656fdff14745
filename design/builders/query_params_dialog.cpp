/*
 * Edits the entries of a parameter array in the dialog's own cells and writes them back on OK.
 * FillFromSource copies the keys into `names` and the values into `cells`, two parallel vectors
 * indexed by list row, and ValueOf hides whether a cell is the value itself or a Parameter object
 * around it. Showing a row sets its kind and text; CheckAndStore evaluates the text and stores it
 * in the row held in shown_. That index lags behind the list's selection until ShowParameter runs,
 * so the old row must be stored before the new one is shown.
 */
#include "design/builders/query_params_dialog.h"

#include <string>
#include <vector>

#include "data/engine/bookmarks.h"
#include "data/objects/parameter_object.h"
#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/valid_controls.h"
#include "design/inspector/keeping_errors.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/operators.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/assoc_array.h"
#include "engine/services/app.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

const MessageMapEntry CQueryParamsDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kParamsList, CQueryParamsDialog::OnParameterChanged),
    VORN_CONTROL(CBN_SELCHANGE, kParamsKind, CQueryParamsDialog::OnKindChanged),
    VORN_CONTROL(CBN_SELCHANGE, kParamsType, CQueryParamsDialog::OnTypeChanged),
    VORN_CONTROL(EN_KILLFOCUS, kParamsValue, CQueryParamsDialog::OnValueLeft),
    VORN_CONTROL(BN_CLICKED, kParamsObject, CQueryParamsDialog::OnObjectButton),
    VORN_MESSAGE(kRecheckFieldMessage, CQueryParamsDialog::OnRecheck),
};
const MessageMap CQueryParamsDialog::messageMap{"CQueryParamsDialog", &CSavePositionDialog::messageMap,
                                                CQueryParamsDialog::messageEntries};

namespace {

// The kind names of combo 201 and the Parameter types of combo 204.
constexpr unsigned kParamKindNames[kParamKindCount] = {20132, 20130, 20158, 20131, 20136, 20139, 20133, 20150};
// The first of consecutive string ids: type n reads 34460 + n, so the four types use 34460 to
// 34463.
constexpr unsigned kParamTypeNames = 34460;
constexpr int kParamTypeCount = 4;
constexpr unsigned kKindMismatch = 163;
constexpr int kValueCapacity = 1024;

// The deleter of the cells: what a cell holds has to be released before its memory goes.
void DeleteParamCell(CVar* cell) {
  cell->Release();
  delete cell;
}

// The null value a kind stores for the text NULL.
constexpr uint8_t kParamNullTypes[kParamKindCount] = {kTypeNullLogical, kTypeNullNumber, kTypeNullInteger,
                                                      kTypeNullString,  kTypeNullObject, kTypeNull,
                                                      kTypeNullDate,    kTypeNullDateTime};

// Relies on the order of the type codes: whatever lies between these two, both included, counts as
// null, so renumbering the types changes the answer.
bool ParamValueIsNull(const VarType& value) { return value.type >= kTypeNullInteger && value.type <= kTypeNullObject; }

// Date and date-time values share the date flag, so the time flag decides between them. Numeric
// and integer take the same test, and the object kind also accepts a null object.
bool ValueFitsKind(const VarType& value, int kind) {
  switch (kind) {
    case kParamLogical: return value.Is(kFlagLogical);
    case kParamNumeric: case kParamInteger: return value.Is(kFlagNumeric);
    case kParamCharacter: return value.Is(kFlagCharacter);
    case kParamObjectKind: return value.type == kTypeObject || value.type == kTypeNullObject;
    case kParamCodeblock: return value.type == kTypeCodeblock;
    case kParamDate: return value.Is(kFlagDate) && !value.Is(kFlagTime);
    case kParamDateTime: return value.Is(kFlagDate) && value.Is(kFlagTime);
    default: return false;
  }
}

}  // namespace

// Never answers the integer kind: a number stored under it comes back as numeric when its row is
// shown again. Date-time is tested before date because its values carry the date flag too, and
// whatever matches nothing is treated as character.
int ParamKindOfValue(const VarType& value) {
  if (value.type == kTypeObject) return kParamObjectKind;
  if (value.type == kTypeCodeblock) return kParamCodeblock;
  if (value.Is(kFlagLogical)) return kParamLogical;
  if (value.Is(kFlagNumeric)) return kParamNumeric;
  if (value.Is(kFlagCharacter)) return kParamCharacter;
  if (value.Is(kFlagDate) && value.Is(kFlagTime)) return kParamDateTime;
  if (value.Is(kFlagDate)) return kParamDate;
  return kParamCharacter;
}

bool ParamExpressionText(std::u16string_view typed, int kind, char16_t point, std::u16string& expression) {
  expression = std::u16string(typed);
  // Expressions are written with a period, so with a comma as the separator a numeric `3,5`
  // becomes `3.5`. Only the first separator is replaced.
  if (kind == kParamNumeric && point != u'.') {
    if (const size_t at = expression.find(point); at != std::u16string::npos) expression[at] = u'.';
  }
  if (kind != kParamCharacter) return true;
  // Takes the first pair whose characters are both absent from the text: `it's` goes into double
  // quotes, and text with a double quote in it goes into single ones. Text that uses a character
  // of each pair can't be quoted and gives false.
  for (const char16_t* pair : {u"\"\"", u"''", u"[]"}) {
    if (expression.find(pair[0]) == std::u16string::npos && expression.find(pair[1]) == std::u16string::npos) {
      expression = pair[0] + expression + pair[1];
      return true;
    }
  }
  return false;
}

CQueryParamsDialog::CQueryParamsDialog(ISupports* source, ISupports* queryObject, bool values, CWnd* parent)
    : CSavePositionDialog(values ? kParamsValuesTemplate : kParamsObjectsTemplate, parent, u"QueryParams"),
      params(source), query(queryObject), valuesMode(values) {
  // With no parent form the list stays empty, which keeps the object button disabled.
  if (ISupports* form = ObjectMemberOf(query, u"parent")) formQueries = data::CollectFormQueries(form);
}

CQueryParamsDialog::~CQueryParamsDialog() = default;

// Returns a reference into the cell or into its Parameter object, so storing through it changes
// the entry in place. In values mode an object cell is itself the value and is not looked into.
VarType& CQueryParamsDialog::ValueOf(size_t index) {
  CVar& cell = *cells[index];
  if (!valuesMode && cell.type == kTypeObject)
    if (data::CParameter* parameter = data::ParameterOfObject(cell.GetObject())) return parameter->value;
  return cell;
}

void CQueryParamsDialog::FillFromSource() {
  auto* array = params ? QueryAs<IAssociativeArray>(params, kIidAssociativeArray) : nullptr;
  auto* index = params ? QueryAs<IIndex>(params, kIidIndex) : nullptr;
  // One interface walks the keys and the other reads by key; without both the list stays empty and
  // OnInitDialog disables the items.
  if (!array || !index) return;
  CVar key = LogicalFalseCell();
  ReleaseCellOnExit keyGuard{key};
  array->FirstKey(key);
  // The count is read once and bounds the walk, and a key that is not character ends it early.
  // Keys after that point are not listed, so OnOK does not write them either.
  for (int32_t left = array->KeyCount(); left > 0 && key.Is(kFlagCharacter); --left) {
    const std::u16string name(key.View());
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit valueGuard{value};
    if (index->IndexIdOfKey(1, keys, &id, 0)) index->IndexGetValue(id, value);
    std::unique_ptr<CVar, void (*)(CVar*)> cell(new CVar(LogicalFalseCell()), DeleteParamCell);
    if (valuesMode) {
      AssignValue(value, *cell);
    } else {
      // Edits go to a new Parameter object with the source's type and value, so Cancel leaves the
      // source's own object as it was. An entry that is not a Parameter starts as an input
      // parameter holding false.
      const data::CParameter* from = value.type == kTypeObject ? data::ParameterOfObject(value.GetObject()) : nullptr;
      CVar start = LogicalFalseCell();
      ReleaseCellOnExit startGuard{start};
      if (from) AssignValue(from->value, start);
      ISupports* object = data::NewParameterObject(from ? from->type : data::kParamIn, start);
      cell->SetObject(object);
      object->Release();  // the cell holds it now
    }
    names.push_back(name);
    cells.push_back(std::move(cell));
    // `next` has no release guard because its contents are handed to `key`, whose guard releases
    // them. The old key is released first, or its text would be lost unreleased.
    CVar next = LogicalFalseCell();
    array->NextKey(next, &name);
    key.Release();
    static_cast<VarType&>(key) = next;
  }
}

bool CQueryParamsDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  // Has to come before ShowParameter, which reaches valueEdit through OnKindChanged.
  valueEdit.Attach(kParamsValue, this, 0, 0);
  SendDlgItemMessageW(hwnd, kParamsValue, EM_LIMITTEXT, kValueCapacity, 0);
  FillFromSource();
  HWND kinds = ::vorn::GetDlgItem(hwnd, kParamsKind);
  for (unsigned id : kParamKindNames)
    SendMessageW(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::u16string(ResourceString(id)).c_str()));
  if (!valuesMode) {
    HWND types = ::vorn::GetDlgItem(hwnd, kParamsType);
    for (int n = 0; n < kParamTypeCount; ++n)
      SendMessageW(types, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(std::u16string(ResourceString(kParamTypeNames + unsigned(n))).c_str()));
  }
  HWND list = ::vorn::GetDlgItem(hwnd, kParamsList);
  // The row number indexes `names` and `cells`, so the list must keep the order of insertion; a
  // sorted one would pair names with the wrong values.
  for (const std::u16string& name : names) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  if (names.empty()) {
    for (int item : {kParamsKind, kParamsList, kParamsValue, kParamsType, kParamsObject})
      EnableDialogItem(hwnd, item, false);
  } else {
    // Setting the selection by message sends no LBN_SELCHANGE, so the first parameter is shown by
    // a direct call.
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    ShowParameter();
  }
  return result;
}

int CQueryParamsDialog::Selected() const {
  const LRESULT at = SendDlgItemMessageW(hwnd, kParamsList, LB_GETCURSEL, 0, 0);
  // LB_ERR is negative, so no selection gives -1; a result of 0 or more is a valid index into both
  // vectors.
  return at >= 0 && size_t(at) < names.size() ? static_cast<int>(at) : -1;
}

int CQueryParamsDialog::SelectedKind() const {
  const LRESULT at = SendDlgItemMessageW(hwnd, kParamsKind, CB_GETCURSEL, 0, 0);
  return at >= 0 && at < kParamKindCount ? static_cast<int>(at) : kParamCharacter;
}

void CQueryParamsDialog::EnableValueForType() {
  const int at = Selected();
  // Values mode has bare values without a type. The GetObject below counts on FillFromSource
  // having put an object into each cell of the other mode.
  if (valuesMode || at < 0) return;
  const data::CParameter* parameter = data::ParameterOfObject(cells[size_t(at)]->GetObject());
  const int type = parameter ? parameter->type : data::kParamIn;
  SendDlgItemMessageW(hwnd, kParamsType, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
  EnableDialogItem(hwnd, kParamsValue, type == data::kParamIn || type == data::kParamInOut);
}

// The value typed for the parameter shown so far is kept before another
// one is shown.
void CQueryParamsDialog::OnParameterChanged() {
  // The list has already moved, but shown_ and the kind combo still belong to the previous row. A
  // text that fails here is dropped without a message and that row keeps its former value.
  CheckAndStore(false);
  ShowParameter();
}

void CQueryParamsDialog::ShowParameter() {
  const int at = Selected();
  // Set before OnKindChanged, which ends by storing into this row; -1 makes CheckAndStore do
  // nothing.
  shown_ = at;
  if (at < 0) return;
  SendDlgItemMessageW(hwnd, kParamsKind, CB_SETCURSEL, static_cast<WPARAM>(ParamKindOfValue(ValueOf(size_t(at)))), 0);
  OnKindChanged();
  EnableValueForType();
}

void CQueryParamsDialog::OnKindChanged() {
  const int at = Selected();
  if (at < 0) return;
  const int kind = SelectedKind();
  valueEdit.SetMessage(0, kind == kParamInteger ? uint32_t{kMsgEditDigits} : 0u);
  EnableDialogItem(hwnd, kParamsObject, kind == kParamObjectKind && !formQueries.empty());
  const VarType& value = ValueOf(size_t(at));
  std::u16string text;
  if (!ParamValueIsNull(value)) ValueToCString(text, value);
  text = TrimBlanks(text);  // a number's display width means nothing here
  // The prefix fits CheckAndStore, which binds THIS to the query while it evaluates.
  if (kind == kParamObjectKind && value.type == kTypeObject) text = u"this." + text;
  SetDlgItemTextW(hwnd, kParamsValue, text.c_str());
  // Must match the edit before the check below, which compares the two to recognise an object that
  // was not retyped.
  shownText_ = text;
  // Converts the value to the kind just chosen: a number 12 switched to character is read as the
  // quoted text 12 and stored as a string. If the text does not fit the new kind, the old value
  // stays.
  CheckAndStore(false);
}

void CQueryParamsDialog::OnTypeChanged() {
  const int at = Selected();
  if (at < 0 || valuesMode) return;
  // The row of the combo is stored as the type itself, so its strings must stand in the order of
  // the type values. No selection leaves the type unchanged.
  const LRESULT type = SendDlgItemMessageW(hwnd, kParamsType, CB_GETCURSEL, 0, 0);
  if (data::CParameter* parameter = data::ParameterOfObject(cells[size_t(at)]->GetObject()))
    if (type >= 0 && type < kParamTypeCount) parameter->type = static_cast<int32_t>(type);
  EnableValueForType();
}

// Answers false when the text can't be stored; `report` only decides whether the error is shown.
// It works on shown_ and not on the list's selection, so it can finish a row the user has just
// left.
bool CQueryParamsDialog::CheckAndStore(bool report) {
  const int at = shown_;
  if (at < 0) return true;
  const int kind = SelectedKind();
  const std::u16string typed = TrimBlanks(DialogItemText(hwnd, kParamsValue, kValueCapacity + 1));
  VarType& target = ValueOf(size_t(at));
  // Tested before anything else, in upper or lower case, so under the character kind too this word
  // stores a null and not a string.
  if (EqualsAsciiNoCase(typed, u"NULL")) {
    SetNullOfKind(static_cast<CVar&>(target), kParamNullTypes[kind], 0);
    return true;
  }
  // Empty text counts as valid and keeps the value stored before, under the character kind as
  // well.
  if (typed.empty()) return true;
  // An object shown and not retyped stays the object picked (its text names
  // it for the eye, not always as an expression).
  if (kind == kParamObjectKind && target.type == kTypeObject && typed == TrimBlanks(shownText_)) return true;
  std::u16string expression;
  unsigned error = 0;
  std::u16string argument;
  CVar result = LogicalFalseCell();
  ReleaseCellOnExit guard{result};
  if (!ParamExpressionText(typed, kind, CurrentDecimalSeparator(), expression)) {
    error = 32173;
  } else {
    VariableBinding self(u"THIS", query);
    error = RunKeepingError(
        [&] {
          std::vector<uint8_t> buffer(kNestedBufferSize);
          CVar* value = EvaluateExpressionText(expression, buffer.data());
          // A missing result with no pending error number becomes 63, so it can't pass for
          // success.
          if (!value) ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : 63, Errors().sharedArgument);
          // Copied out while the buffer still lives, since it ends with the lambda.
          AssignValue(*value, result);
          value->Release();
          value->type = kTypeFree;
        },
        &argument);
  }
  // Text can evaluate well and still be refused: `12` under the logical kind gives 163 with the
  // kind's name as its argument.
  if (!error && !ValueFitsKind(result, kind)) {
    error = kKindMismatch;
    argument = std::u16string(ResourceString(kParamKindNames[kind]));
  }
  if (error) {
    if (report) {
      if (error == 32173) App().MessageBox(ResourceString(32173), ResourceString(1100), MB_ICONEXCLAMATION);
      else ShowErrorText(error, argument);
    }
    return false;
  }
  AssignValue(result, target);
  return true;
}

void CQueryParamsDialog::OnValueLeft() {
  // Set while OnRecheck moves the focus, so that a focus loss caused by the move starts no second
  // check.
  if (checking_) return;
  HWND focus = ::vorn::GetFocus();
  // Leaving for Cancel, for the object button (which replaces the value) or
  // out of the dialog checks nothing.
  if (!focus || !IsChild(hwnd, focus) || focus == ::vorn::GetDlgItem(hwnd, IDCANCEL) ||
      focus == ::vorn::GetDlgItem(hwnd, kParamsObject))
    return;
  // Posted because the focus is still changing during this notification; putting it back has to
  // wait until the change is complete.
  if (!CheckAndStore(false)) PostMessage(kRecheckFieldMessage, kParamsValue);
}

LRESULT CQueryParamsDialog::OnRecheck(WPARAM, LPARAM) {
  checking_ = true;
  ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kParamsValue));
  checking_ = false;
  // The first check was silent; this one shows the error once the focus is back in the edit.
  CheckAndStore(true);
  return 0;
}

void CQueryParamsDialog::OnObjectButton() {
  const int at = Selected();
  if (at < 0) return;
  VarType& value = ValueOf(size_t(at));
  ISupports* picked = value.type == kTypeObject ? static_cast<CVar&>(value).GetObject() : nullptr;
  bool chosen = false;
  std::u16string argument;
  if (const unsigned error = RunKeepingError(
          [&] { chosen = PropertyPickers().RunFieldObjectPicker(hwnd, formQueries, picked); }, &argument)) {
    ShowErrorText(error, argument);
    return;
  }
  if (!chosen || !picked) return;
  CVar cell = LogicalFalseCell();
  ReleaseCellOnExit guard{cell};
  cell.SetObject(picked);
  AssignValue(cell, value);
  // Brings the kind, the text and shownText_ in line with the picked object; otherwise text typed
  // earlier could be evaluated later and replace it.
  ShowParameter();
}

void CQueryParamsDialog::OnOK() {
  // Enter can confirm without the edit losing the focus, so the shown row is checked here; an
  // error keeps the dialog open.
  if (!CheckAndStore(true)) {
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kParamsValue));
    return;
  }
  auto* index = params ? QueryAs<IIndex>(params, kIidIndex) : nullptr;
  if (index) {
    std::u16string argument;
    const unsigned error = RunKeepingError(
        [&] {
          // Each listed cell is put back, changed or not, so in objects mode the array receives
          // the new Parameter objects. An error midway keeps the dialog open with the earlier keys
          // already written.
          for (size_t n = 0; n < names.size(); ++n) {
            CVar key = LogicalFalseCell();
            ReleaseCellOnExit keyGuard{key};
            key.SetString(names[n]);
            const VarType* keys[] = {&key};
            uint32_t id = 0;
            if (index->IndexIdOfKey(1, keys, &id, 8)) index->IndexPutValue(id, *cells[n]);
          }
        },
        &argument);
    if (error) {
      ShowErrorText(error, argument);
      return;
    }
  }
  EndDialog(IDOK);
}

bool RunQueryParamsDialog(HWND owner, ISupports* params, ISupports* query, bool valuesMode) {
  CQueryParamsDialog dialog(params, query, valuesMode, OwnerOf(owner));
  // OnOK ends with IDOK only after the writing raised no error, or when `params` gave no index
  // interface to write through.
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
