/*
 * Lets the user pick a live Field object in two steps: a query in one list, then a field of that
 * query's rowset in the other. Opening the dialog fills the query list, selects the query that
 * holds the current field and fills the field list from it; choosing another query refills the
 * fields. The rows carry their data as item data, a query's index in one list and an object
 * pointer in the other, so the text shown is never parsed back. The launcher hands the pick to its
 * caller only after OK.
 */
#include "design/builders/field_object_picker.h"

#include <string>

#include "app/command_line.h"
#include "design/builders/data_source_tool.h"
#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "design/inspector/keeping_errors.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/supports.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

const MessageMapEntry CFieldObjectPicker::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kFieldPickerTables, CFieldObjectPicker::OnQueryChanged),
    VORN_CONTROL(LBN_DBLCLK, kFieldPickerFields, CFieldObjectPicker::OnFieldDoubleClick),
};
const MessageMap CFieldObjectPicker::messageMap{"CFieldObjectPicker", &CSavePositionDialog::messageMap,
                                                CFieldObjectPicker::messageEntries};

namespace {

constexpr unsigned kNoQueries = 32092, kQueryFieldsLabel = 32171, kAnyFieldLabel = 30090;

// A Field object of a rowset passes by its field's type letter; one that is
// no rowset's field passes every filter.
bool FieldObjectPassesFilter(ISupports* object, int filter) {
  // Filter 0 is settled before the field is looked up. The negative index test below must precede
  // the cast to size_t, which would turn -1 into a huge column number.
  if (filter == 0) return true;
  data::CFieldProps* field = data::FieldOfObject(object);
  data::CVXERowSet* cursor = field && field->rowset ? field->rowset->Native() : nullptr;
  if (!cursor || field->index < 0) return true;
  return FieldPassesFilter(cursor->FieldTypeLetter(static_cast<size_t>(field->index)), filter);
}
constexpr int kFieldsHeading = 204;

// The Field objects of a query's rowset, in order (not counted).
std::vector<ISupports*> QueryFieldObjects(ISupports* query) {
  // Walks query.rowset.fields through the array's generic index interface, with keys from 1 to
  // Size(). A missing member or interface gives an empty list, and elements that are not objects
  // are skipped. The cell holding each item is released at the end of its pass, so the pointers
  // are good only while the rowset's own array keeps the objects.
  std::vector<ISupports*> fields;
  ISupports* array = ObjectMemberOf(ObjectMemberOf(query, u"rowset"), u"fields");
  auto* items = array ? QueryAs<data::IObjectArray>(array, kIidObjectArray) : nullptr;
  auto* index = array ? QueryAs<IIndex>(array, kIidIndex) : nullptr;
  if (!items || !index) return fields;
  for (int32_t n = 1; n <= items->Size(); ++n) {
    CVar key = LogicalFalseCell(), item = LogicalFalseCell();
    ReleaseCellOnExit keyGuard{key}, itemGuard{item};
    key.SetInt(n);
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    if (!index->IndexIdOfKey(1, keys, &id, 2)) continue;
    index->IndexGetValue(id, item);
    if (item.type == kTypeObject) fields.push_back(item.GetObject());
  }
  return fields;
}

// "form.query1" gives "query1"; a reference without a dot is returned whole.
std::u16string LastNamePart(const std::u16string& reference) {
  const size_t dot = reference.rfind(u'.');
  return dot == std::u16string::npos ? reference : reference.substr(dot + 1);
}

}  // namespace

CFieldObjectPicker::CFieldObjectPicker(const std::vector<ISupports*>& offered, ISupports* current, CWnd* parent,
                                       int fieldFilter)
    : CSavePositionDialog(kFieldPickerTemplate, parent, u"FieldObjectPicker"),
      queries(offered),
      picked(current),
      filter(fieldFilter) {}

bool CFieldObjectPicker::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  // With nothing to offer, the dialog reports it and ends as a cancel, so the launcher returns
  // false and the caller's pick stays as it was.
  if (queries.empty()) {
    App().MessageBox(ResourceString(kNoQueries), ResourceString(1100), MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
    return result;
  }
  HWND list = ::vorn::GetDlgItem(hwnd, kFieldPickerTables);
  // -1 means no query holding the current field has been found; once one is, later queries are not
  // searched. If none is found, row 0 is selected.
  LRESULT chosen = -1;
  for (size_t n = 0; n < queries.size(); ++n) {
    std::u16string name;
    (void)RunKeepingError([&] { name = LastNamePart(ObjectReferenceText(queries[n], nullptr)); });
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(n));
    if (picked && chosen < 0)
      for (ISupports* field : QueryFieldObjects(queries[n]))
        if (field == picked) chosen = at;
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(chosen < 0 ? 0 : chosen), 0);
  SetDlgItemTextW(hwnd, kFieldsHeading, std::u16string(ResourceString(kQueryFieldsLabel)).c_str());
  SetDlgItemTextW(hwnd, kFieldPickerFilter,
                  FormatString(kAnyFieldLabel, {ResourceString(FilterNameId(filter))}).c_str());
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the first fill has to be called here. Only this call
  // asks for the current field to be preselected.
  FillFields(true);
  return result;
}

void CFieldObjectPicker::FillFields(bool preselect) {
  HWND list = ::vorn::GetDlgItem(hwnd, kFieldPickerTables), fields = ::vorn::GetDlgItem(hwnd, kFieldPickerFields);
  SendMessageW(fields, LB_RESETCONTENT, 0, 0);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  LRESULT current = 0;
  if (selected >= 0) {
    const auto query = static_cast<size_t>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    // A failed LB_GETITEMDATA returns -1, which as size_t fails the range test and leaves the
    // field list empty.
    for (ISupports* field : query < queries.size() ? QueryFieldObjects(queries[query]) : std::vector<ISupports*>{}) {
      if (!FieldObjectPassesFilter(field, filter)) continue;
      CVar name = LogicalFalseCell();
      ReleaseCellOnExit guard{name};
      bool found = false;
      (void)RunKeepingError([&] { found = GetMemberByName(field, u"fieldName", name); });
      // A field whose name can't be read, or isn't a character value, still gets a row with empty
      // text and can be picked.
      const std::u16string text = found && name.Is(kFlagCharacter) ? std::u16string(name.View()) : std::u16string();
      const LRESULT at = SendMessageW(fields, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      if (at < 0) continue;
      SendMessageW(fields, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(field));
      if (preselect && field == picked) current = at;
    }
  }
  const bool any = SendMessageW(fields, LB_GETCOUNT, 0, 0) > 0;
  if (any) SendMessageW(fields, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
  // A query with no field that passes the filter disables OK; choosing another query can enable it
  // again.
  EnableDialogItem(hwnd, IDOK, any);
}

void CFieldObjectPicker::OnOK() {
  HWND fields = ::vorn::GetDlgItem(hwnd, kFieldPickerFields);
  const LRESULT at = SendMessageW(fields, LB_GETCURSEL, 0, 0);
  // Without a selected row the dialog stays open and the pick is unchanged.
  if (at < 0) return;
  picked = reinterpret_cast<ISupports*>(SendMessageW(fields, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  EndDialog(IDOK);
}

bool RunFieldObjectPicker(HWND owner, const std::vector<ISupports*>& queries, ISupports*& picked, int filter) {
  CFieldObjectPicker picker(queries, picked, OwnerOf(owner), filter);
  // The picker starts with the caller's field as its pick, and the caller's variable is written
  // only after OK with a non-null object.
  if (picker.DoModal() != IDOK || !picker.picked) return false;
  picked = picker.picked;
  return true;
}

}  // namespace vorn
