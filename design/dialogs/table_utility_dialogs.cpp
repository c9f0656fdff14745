/*
 * Carries out a form's record commands. For count, calculate and delete, RunRecordUtility wraps
 * the form's rowset, makes a temporary query and hands both to a dialog. The count and calculate
 * dialogs turn the chosen fields and the condition text into a select on that query; after IDOK,
 * ResultTexts reads the values back out of the query object. Names and values are paired by
 * position only, so their order has to stay the same from the list through the select to the
 * results. The delete dialog works on the rowset directly or through a delete query.
 */
#include "design/dialogs/table_utility_dialogs.h"

#include <algorithm>
#include <string>

#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/dialogs/find_records_dialogs.h"
#include "design/dialogs/sort_dialog.h"
#include "design/dialogs/status_messages.h"
#include "engine/objects/window_utilities.h"
#include "forms/services/record_dialogs.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/method_args.h"
#include "engine/services/app.h"
#include "host/framework/exceptions.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kNoFieldOfKind = 31601, kNoFieldChosen = 31605, kFirstAggregateMessage = 31890,
                   kFieldListMessage = 31896, kCountCaption = 32176, kCountResultCaption = 32177,
                   kDeleteAllCaption = 34470, kDeleteAllText = 34471, kDeleteAllQuestion = 34472;
constexpr int kResultItemHeight = 14, kResultGap = 10, kValueInset = 5, kMostChosenFields = 256;

// GetDlgItemTextW counts the terminator in its size but not in its result, hence capacity + 1
// going in and a plain resize afterwards. A missing item or an empty text gives 0 and so an empty
// string.
std::u16string ItemText(HWND dialog, int item, int capacity) {
  std::u16string text(static_cast<size_t>(capacity) + 1, u'\0');
  text.resize(static_cast<size_t>(GetDlgItemTextW(dialog, item, text.data(), capacity + 1)));
  return text;
}

// Cuts after the last backslash, slash or colon: "C:\DATA\ORDERS.DBF" and "C:ORDERS.DBF" both give
// "ORDERS.DBF". A path that ends in a separator gives an empty string.
std::u16string FileNamePart(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

// A name between double quotes, an embedded quote doubled.
std::u16string Quoted(const std::u16string& name) {
  std::u16string out = u"\"";
  for (char16_t c : name) {
    out += c;
    if (c == u'"') out += u'"';
  }
  return out + u"\"";
}
}  // namespace

// The flags are tested as bits, and memo rules a field out of the sortable list whatever else is
// set, so a field flagged both memo and character stays out. A kind other than the two constants
// fits no field.
bool FieldFitsKind(uint32_t flags, int kind) {
  if (kind == kNumericFields) return (flags & kFlagNumeric) != 0;
  if (kind == kSortableFields)
    return (flags & kFlagMemo) == 0 && (flags & (kFlagNumeric | kFlagDate | kFlagCharacter)) != 0;
  return false;
}

int FillFieldList(CListBox& list, RangeRowset* rowset, int kind, bool report) {
  list.ResetContent();
  if (rowset)
    for (const RangeField& field : rowset->Fields())
      if (FieldFitsKind(field.typeFlags, kind)) list.AddString(field.name);
  const int count = list.GetCount();
  if (count == 0 && report) App().MessageBox(ResourceString(kNoFieldOfKind), CompilerMessage(55), kMbOk | kMbIconExclamation);
  return count;
}

std::u16string AggregateFieldName(const std::u16string& tableName, const std::u16string& fieldName) {
  // Only a blank forces the quoting. With the table "C:\DATA\ORDERS.DBF" the field UNIT PRICE
  // becomes "ORDERS"."UNIT PRICE", while AMOUNT comes back as it is.
  if (fieldName.find(u' ') == std::u16string::npos) return fieldName;
  // The table's own name, without its extension, quoted; then the field.
  std::u16string table = FileNamePart(tableName);
  // The directory is already gone, so a dot in a folder name cannot be taken for the start of the
  // extension. Only the last dot counts: "A.B.DBF" keeps "A.B".
  if (const size_t dot = table.rfind(u'.'); dot != std::u16string::npos) table.resize(dot);
  if (table.empty()) return Quoted(fieldName);
  return Quoted(table) + u"." + Quoted(fieldName);
}

// ---- count

const MessageMap CCountDialog::messageMap{"CCountDialog", &CPellanDialog2::messageMap};

CCountDialog::CCountDialog(RangeRowset* rows, RangeQuery* temporary, CWnd* parent)
    : CPellanDialog2(kCountTemplate, parent, rows, temporary) {}

bool CCountDialog::OnInitDialog() {
  const bool result = CPellanDialog2::OnInitDialog();
  SetWindowText(std::u16string(ResourceString(kCountCaption)));
  SetTableCaption();
  return result;
}

void CCountDialog::OnOK() {
  // Without a rowset there is nothing to count. Ending with IDOK still lets RunRecordUtility go
  // on, and it shows "0" when the query yields no texts.
  if (!rowset) {
    EndDialog(IDOK);
    return;
  }
  std::u16string sql;
  BaseSelectSql(rowset, sql);
  RunSelectQuery(sql, u"count(*)", ItemText(hwnd, kConditionEditId, kConditionLimit));
}

// ---- calculate

const MessageMapEntry CCalculateDialog::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kAverageRadio, CCalculateDialog::OnAggregateChange),
    VORN_CONTROL(BN_CLICKED, kSumRadio, CCalculateDialog::OnAggregateChange),
    VORN_CONTROL(BN_CLICKED, kMinimumRadio, CCalculateDialog::OnAggregateChange),
    VORN_CONTROL(BN_CLICKED, kMaximumRadio, CCalculateDialog::OnAggregateChange),
    VORN_CONTROL(LBN_DBLCLK, kCalculateFieldList, CCalculateDialog::OnListDoubleClick),
    VORN_CONTROL(LBN_SETFOCUS, kCalculateFieldList, CCalculateDialog::OnListFocus),
    VORN_CONTROL(LBN_KILLFOCUS, kCalculateFieldList, CCalculateDialog::OnListBlur),
};
const MessageMap CCalculateDialog::messageMap{"CCalculateDialog", &CPellanDialog2::messageMap,
                                              CCalculateDialog::messageEntries};

CCalculateDialog::CCalculateDialog(RangeRowset* rows, RangeQuery* temporary, std::vector<std::u16string>* names,
                                   CWnd* parent)
    : CPellanDialog2(kCalculateTemplate, parent, rows, temporary), resultNames(names) {}

bool CCalculateDialog::OnInitDialog() {
  const bool result = CPellanDialog2::OnInitDialog();
  fieldList.SubclassDlgItem(kCalculateFieldList, this);
  // listKind is still kNumericFields here, in step with the average button checked below. With no
  // such field FillFieldList has already shown its message, and the dialog ends before the radio
  // buttons are attached.
  if (FillFieldList(fieldList, rowset, listKind, true) == 0) {
    EndDialog(IDCANCEL);
    return result;
  }
  UpdateHorizontalExtent(&fieldList);
  SetTableCaption();
  CheckRadioButton(hwnd, kAverageRadio, kMaximumRadio, kAverageRadio);
  AttachMsgControl(averageRadio, kAverageRadio, this, kFirstAggregateMessage);
  AttachMsgControl(sumRadio, kSumRadio, this, kFirstAggregateMessage + 1);
  AttachMsgControl(minimumRadio, kMinimumRadio, this, kFirstAggregateMessage + 2);
  AttachMsgControl(maximumRadio, kMaximumRadio, this, kFirstAggregateMessage + 3);
  fieldList.errorFlag = &errorFlag;
  return result;
}

void CCalculateDialog::OnAggregateChange(UINT id) {
  CheckRadioButton(hwnd, kAverageRadio, kMaximumRadio, static_cast<int>(id));
  selectedAggregate = static_cast<int>(id);
  fieldList.EnableWindow(true);
  // avg and sum take numbers; min and max also dates and characters.
  const int kind = id == kAverageRadio || id == kSumRadio ? kNumericFields : kSortableFields;
  // Going from average to sum, or from minimum to maximum, keeps the list and the selection in it.
  // Only a change of kind refills it, which drops the selection, for instance from average to
  // minimum.
  if (kind == listKind) return;
  listKind = kind;
  FillFieldList(fieldList, rowset, listKind, false);
  UpdateHorizontalExtent(&fieldList);
}

void CCalculateDialog::OnListFocus() { ShowControlMessage(kFieldListMessage); }
void CCalculateDialog::OnListBlur() { ClearControlMessage(); }

void CCalculateDialog::OnOK() {
  // OnOK can run again after an attempt that left the dialog open. Clearing first keeps the names
  // of that attempt out of the caller's vector.
  if (resultNames) resultNames->clear();
  const std::u16string condition = ItemText(hwnd, kConditionEditId, kConditionLimit);
  int chosen[kMostChosenFields] = {};
  const int count = static_cast<int>(
      fieldList.SendMessage(LB_GETSELITEMS, kMostChosenFields, reinterpret_cast<LPARAM>(chosen)));
  // LB_GETSELITEMS answers how many indexes it wrote, at most kMostChosenFields, or LB_ERR (-1)
  // for a list without multiple selection. Both 0 and -1 end here, with the focus put on the list
  // for another try.
  if (count <= 0) {
    App().MessageBox(ResourceString(kNoFieldChosen), GetWindowText(), kMbOk | kMbIconExclamation);
    fieldList.SetFocus();
    return;
  }
  const std::u16string fn = selectedAggregate == kAverageRadio ? u"avg"
                            : selectedAggregate == kSumRadio   ? u"sum"
                            : selectedAggregate == kMinimumRadio ? u"min"
                                                                 : u"max";
  const std::u16string table = rowset ? rowset->TableName() : std::u16string();
  std::u16string items;
  // AMOUNT and QTY under sum give "sum(AMOUNT),sum(QTY)". The same item text goes to resultNames
  // in the same pass, so name i belongs to result field i.
  for (int i = 0; i < count; ++i) {
    const std::u16string item = fn + u"(" + AggregateFieldName(table, fieldList.GetText(chosen[i])) + u")";
    if (!items.empty()) items += u",";
    items += item;
    if (resultNames) resultNames->push_back(item);
  }
  std::u16string sql;
  if (!BaseSelectSql(rowset, sql)) return;
  RunSelectQuery(sql, items, condition);
}

// ---- delete

const MessageMapEntry CDeleteDialog::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kDeleteCurrent, CDeleteDialog::OnChoice),
    VORN_CONTROL(BN_CLICKED, kDeleteMatching, CDeleteDialog::OnChoice),
    VORN_CONTROL(BN_CLICKED, kDeleteAll, CDeleteDialog::OnChoice),
};
const MessageMap CDeleteDialog::messageMap{"CDeleteDialog", &CPellanDialog2::messageMap, CDeleteDialog::messageEntries};

CDeleteDialog::CDeleteDialog(RangeRowset* rows, RangeQuery* temporary, CWnd* parent)
    : CPellanDialog2(kDeleteTemplate, parent, rows, temporary) {}

bool CDeleteDialog::OnInitDialog() {
  const bool result = CPellanDialog2::OnInitDialog();
  SetTableCaption();
  CheckRadioButton(hwnd, kDeleteCurrent, kDeleteAll, kDeleteCurrent);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kConditionEditId), kFalse);
  CenterWindow();
  return result;
}

void CDeleteDialog::OnChoice(UINT id) {
  // The radio button is set first because the enabling below reads its state back: the condition
  // box is open only while kDeleteMatching is checked.
  CheckRadioButton(hwnd, kDeleteCurrent, kDeleteAll, static_cast<int>(id));
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kConditionEditId),
                     IsDlgButtonChecked(hwnd, kDeleteMatching) == BST_CHECKED ? kTrue : kFalse);
}

void CDeleteDialog::OnOK() {
  bool done = false;
  if (IsDlgButtonChecked(hwnd, kDeleteMatching) == BST_CHECKED) {
    const std::u16string condition = ItemText(hwnd, kConditionEditId, kConditionLimit);
    // An empty condition means every record, so it needs the same confirmation as the delete-all
    // choice. With a condition typed in, the deletion runs without asking.
    if (!condition.empty() || ConfirmDeleteAll(this)) done = RunDeleteQuery(condition);
  } else if (IsDlgButtonChecked(hwnd, kDeleteAll) == BST_CHECKED) {
    if (ConfirmDeleteAll(this)) done = RunDeleteQuery(u"");
  } else if (rowset) {
    try {
      done = rowset->DeleteCurrent();
      // A deletion that leaves the rowset past its last row steps back, so
      // that the form shows the last record.
      if (done && rowset->EndOfSet()) rowset->Next(-1);
    } catch (const CException& failure) {
      failure.Delete();
      done = false;
    }
  }
  if (done) EndDialog(IDOK);
}

bool ConfirmDeleteAll(CWnd*) {
  // Only the answer 2 counts as consent; whatever else AskYesNo gives back keeps the records.
  return AskYesNo(ResourceString(kDeleteAllCaption),
                  std::u16string(ResourceString(kDeleteAllText)) + u" " + std::u16string(ResourceString(kDeleteAllQuestion)),
                  u"", false) == 2;
}

int RunDeleteDialog(CWnd* parent, RangeRowset* rowset, RangeQuery* query) {
  CDeleteDialog dialog(rowset, query, parent);
  dialog.DoModal();
  return 1;
}

// ---- the results

const MessageMapEntry CCalculateResultsDialog::messageEntries[] = {
    VORN_MESSAGE(WM_MEASUREITEM, CCalculateResultsDialog::OnMeasureItem),
    VORN_MESSAGE(WM_DRAWITEM, CCalculateResultsDialog::OnDrawItem),
};
const MessageMap CCalculateResultsDialog::messageMap{"CCalculateResultsDialog", &CSavePositionDialog::messageMap,
                                                     CCalculateResultsDialog::messageEntries};

CCalculateResultsDialog::CCalculateResultsDialog(const std::vector<std::u16string>& n,
                                                 const std::vector<std::u16string>& v, const std::u16string* c)
    : CSavePositionDialog(kCalculateResultsTemplate, nullptr, nullptr), names(n), values(v),
      caption(c ? *c : std::u16string()), hasCaption(c != nullptr) {
  // OnInitDialog and OnDrawItem use one index for both vectors. Resizing pads missing values with
  // empty strings and drops surplus ones: three names with two values leave the third value empty.
  values.resize(names.size());
}

bool CCalculateResultsDialog::OnInitDialog() {
  HWND list = vorn::GetDlgItem(hwnd, kResultsList);
  // Rows are added in vector order because OnDrawItem uses itemID as an index into names and
  // values. Trailing blanks are removed from the values first, as they would count in the width
  // measured later.
  for (size_t i = 0; i < names.size(); ++i) {
    while (!values[i].empty() && values[i].back() == u' ') values[i].pop_back();
    const std::u16string entry = names[i] + values[i];
    if (list) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  if (hasCaption) SetWindowText(caption);
  return CSavePositionDialog::OnInitDialog();
}

LRESULT CCalculateResultsDialog::OnMeasureItem(WPARAM, LPARAM lParam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (measure) measure->itemHeight = kResultItemHeight;
  return 1;
}

LRESULT CCalculateResultsDialog::OnDrawItem(WPARAM, LPARAM lParam) {
  auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  // For an empty list Windows sends itemID as -1, which as an unsigned number is above any size
  // and so ends here too.
  if (!draw || draw->itemID >= names.size()) return 1;
  HDC dc = draw->hDC;
  // Text widths need the device context of the list, so they are measured on the first draw and
  // kept. A widest name of 80 and a widest value of 40 give 80 + 40 + 10 = 130. The added gap
  // keeps the result above 0, so this runs once.
  if (measuredWidth == 0) {
    int widestName = 0, widestValue = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      SIZE n{}, v{};
      GetTextExtentPoint32W(dc, names[i].c_str(), static_cast<int>(names[i].size()), &n);
      GetTextExtentPoint32W(dc, values[i].c_str(), static_cast<int>(values[i].size()), &v);
      widestName = std::max(widestName, static_cast<int>(n.cx));
      widestValue = std::max(widestValue, static_cast<int>(v.cx));
    }
    measuredWidth = widestName + widestValue + kResultGap;
    SendMessageW(draw->hwndItem, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(measuredWidth), 0);
  }
  RECT r = draw->rcItem;
  // In a list narrower than the measured width the row is widened to the full scrolling extent, so
  // that the background, both texts and the focus frame share one rectangle.
  if (r.right - r.left < measuredWidth) r.right = r.left + measuredWidth - 1;
  HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &r, window);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  const std::u16string& name = names[draw->itemID];
  const std::u16string& value = values[draw->itemID];
  DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  RECT valuePlace = r;
  valuePlace.right -= kValueInset;
  DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &valuePlace, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  if (draw->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
  return 1;
}

void ShowCalculateResults(const std::vector<std::u16string>& names, const std::vector<std::u16string>& values,
                          const std::u16string* caption) {
  CCalculateResultsDialog dialog(names, values, caption);
  dialog.DoModal();
}

// ---- the form's commands

namespace {
// The texts of the fields of a query's rowset, in order; a count is a
// whole number.
std::vector<std::u16string> ResultTexts(ISupports* query, bool wholeNumbers = false) {
  std::vector<std::u16string> texts;
  ISupports* rowsetObject = data::QueryRowsetObject(query);
  data::CRowset* rowset = rowsetObject ? data::RowsetOf(rowsetObject) : nullptr;
  data::CObjectArray* fields = rowset && rowset->fields ? data::ObjectArrayOf(rowset->fields) : nullptr;
  // A break anywhere on the way from the query to its field array gives an empty vector, which the
  // count command shows as "0" and the results dialog as blank values.
  if (!fields) return texts;
  for (int32_t i = 0; i < fields->Count(); ++i) {
    data::CFieldProps* field = data::FieldOfObject(fields->ItemAt(i));
    CVar value{};
    value.MakeEmpty();
    // A missing field still adds an empty text below, so that later values keep their places
    // beside their names.
    if (field) field->GetValue(value, false);
    if (field && wholeNumbers && value.Is(kFlagNumeric)) {
      // The count is cut to a whole number before printing, so 42.0 gives "42". The digits are
      // ASCII, so widening them one by one to UTF-16 is enough.
      const std::string digits = std::to_string(static_cast<long long>(value.ToDouble()));
      texts.emplace_back(digits.begin(), digits.end());
    } else {
      texts.push_back(field ? ValueText(value) : std::u16string());
    }
    value.Release();
  }
  return texts;
}

// Owns one reference to a new query object and gives it back at the end of the scope, on every
// return path of the command. It must not be copied, since each copy would release the same
// reference.
struct TemporaryQuery {
  ISupports* object;
  explicit TemporaryQuery(data::CDatabase* database) : object(data::NewQueryObject(database, 0)) {}
  ~TemporaryQuery() {
    if (object) object->Release();
  }
};
}  // namespace

void RunRecordUtility(UINT command, HWND form, ISupports* rowsetObject, const std::u16string& activeField) {
  std::unique_ptr<RangeRowset> rowset = RangeRowsetOf(rowsetObject);
  if (command == kFindRecordsCommand || command == kFormFindRecordsCommand || command == kReplaceRecordsCommand) {
    if (rowset) RunFindRecordsDialog(form, rowset.get(), activeField, command == kReplaceRecordsCommand);
    return;
  }
  // The sort writes a new table; the form's rowset stays where it was.
  if (command == kSortRecordsCommand) {
    RunSortDialog(form, rowsetObject);
    return;
  }
  data::CRowset* rows = rowsetObject ? data::RowsetOf(rowsetObject) : nullptr;
  // Declared before the query wrapper and the dialogs so that it is destroyed after them: the
  // wrapper is made from this object and must not outlive it.
  TemporaryQuery temporary(rows ? rows->database : nullptr);
  std::unique_ptr<RangeQuery> query = RangeQueryOf(temporary.object);
  if (!query) return;
  CWnd* parent = form ? CWnd::FromHandle(form) : nullptr;
  if (command == kCountRecordsCommand) {
    CCountDialog dialog(rowset.get(), query.get(), parent);
    if (dialog.DoModal() != IDOK) return;
    const std::vector<std::u16string> texts = ResultTexts(temporary.object, true);
    App().MessageBox(texts.empty() ? u"0" : texts.front(), ResourceString(kCountResultCaption),
                     kMbOk | kMbIconInformation);
  } else if (command == kCalculateRecordsCommand) {
    std::vector<std::u16string> names;
    CCalculateDialog dialog(rowset.get(), query.get(), &names, parent);
    // The dialog's OnOK has filled names by now; after any other ending they are not used.
    if (dialog.DoModal() != IDOK) return;
    ShowCalculateResults(names, ResultTexts(temporary.object), nullptr);
  } else if (command == kDeleteRecordsCommand) {
    RunDeleteDialog(parent, rowset.get(), query.get());
  }
}

}  // namespace vorn
