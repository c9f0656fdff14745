/*
 * Lets the user choose and order a Grid's columns from the Field objects of the form's queries.
 * RunGridColumnsBuilder gathers the candidates and runs CFieldsDialog, whose rows carry the
 * candidate's index as item data. OK turns the rows back into fields and passes them to
 * MatchGridColumns, which edits the grid source through the SourceColumnList adapter.
 * RebuildColumnsArray must come after that, since the matching touches only the source's columns
 * and not the grid's Columns array. Field pointers are passed around uncounted; the rowsets'
 * members keep them.
 */
#include "design/builders/grid_columns_dialog.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "controls/lists/grid_control.h"
#include "data/objects/object_array.h"
#include "design/builders/small_tools.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_builders.h"
#include "grid/column_objects.h"
#include "grid/rowset_grid_source.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"

namespace vorn {

namespace {

// A null object, a missing member and a value that is not text all give an empty string. The text
// is copied out before the guard releases the cell.
std::u16string TextMemberOf(ISupports* object, const char16_t* name) {
  CVar cell{};
  cell.MakeEmpty();
  ReleaseCellOnExit release{cell};
  if (!object || !GetMemberByName(object, name, cell) || !cell.Is(kFlagCharacter)) return {};
  return std::u16string(cell.View());
}

// The result is not counted and lives only as long as the member keeps it, because the guard drops
// the cell's hold on return. Null in gives null out, so calls can be nested.
ISupports* ObjectMemberOf(ISupports* object, const char16_t* name) {
  CVar cell{};
  cell.MakeEmpty();
  ReleaseCellOnExit release{cell};
  if (!object || !GetMemberByName(object, name, cell) || cell.type != kTypeObject) return nullptr;
  return cell.GetObject();  // the object's member keeps it
}

// The grid source's columns as the matching sees them.
struct SourceColumnList final : GridColumnList {
  IGridSource* source;
  explicit SourceColumnList(IGridSource* s) : source(s) {}
  int Count() override {
    // The source is walked until GetColumn gives null, so each call costs a pass over the columns.
    int n = 0;
    while (source->GetColumn(n)) ++n;
    return n;
  }
  ISupports* FieldAt(int index) override {
    IGridSourceColumn* column = source->GetColumn(index);
    return column ? column->GetDataLink() : nullptr;
  }
  void Insert(int index, ISupports* field) override {
    IGridSourceColumn* column = source->InsertColumn(index);
    // When binding the field throws, the column just inserted is taken out again, so no unbound
    // column is left behind.
    try {
      column->SetDataLink(field, 0);
    } catch (...) {
      source->RemoveColumn(index);
      throw;
    }
  }
  void Move(int from, int to) override { source->MoveColumn(from, to); }
  void Remove(int index) override { source->RemoveColumn(index); }
};

// The Columns array of the grid again: one GridColumn per source column,
// in order, named by its field (the ones the columns had are kept).
void RebuildColumnsArray(CPellanGrid& grid) {
  CColumnObjectArray* array = ColumnArrayOf(grid.ColumnsObject());
  IGridSource* source = grid.Source();
  if (!array || !source) return;
  // Clear may drop the last reference to a column object, so each is counted first. A column
  // without one puts a null in the list, which keeps its indexes equal to the source's.
  std::vector<ISupports*> kept;
  for (int i = 0; IGridSourceColumn* column = source->GetColumn(i); ++i) {
    ISupports* object = column->GetColumnObject();
    if (object) object->AddRef();
    kept.push_back(object);
  }
  array->Clear();
  for (int i = 0; IGridSourceColumn* column = source->GetColumn(i); ++i) {
    std::u16string name = TextMemberOf(column->GetDataLink(), u"fieldName");
    // A column with no named field is called after its position from one: index 0 gives COLUMN1.
    if (name.empty()) name = u"COLUMN" + Utf8ToUtf16(std::to_string(i + 1));
    ISupports* object = kept[static_cast<size_t>(i)];
    if (!object) {
      object = NewColumnProps(column, name, nullptr);
      column->SetColumnObject(object);
    }
    array->AddNamed(name, object);
    object->Release();  // the array holds it
  }
}

}  // namespace

// Removes first, then places chosen[0], chosen[1] and so on from the left; after round n the
// columns 0 to n show the first n + 1 chosen fields. With columns A, B, C, chosen C, D, A and
// unchosen B, it calls Remove(1), Move(1, 0) and Insert(1, D); A has then arrived at 2 by itself
// and needs no call.
void MatchGridColumns(const std::vector<ISupports*>& chosen, const std::vector<ISupports*>& unchosen,
                      GridColumnList& columns) {
  std::unordered_map<ISupports*, int> at;
  const int count = columns.Count();
  // Columns without a field are not mapped, and emplace keeps just the first column of a field
  // shown twice. Columns left out of the map are never the target of an operation.
  for (int k = 0; k < count; ++k)
    if (ISupports* field = columns.FieldAt(k)) at.emplace(field, k);
  // The columns that go first, so that those that stay need no move for them.
  for (ISupports* field : unchosen) {
    auto found = at.find(field);
    if (found == at.end()) continue;
    const int k = found->second;
    columns.Remove(k);
    at.erase(found);
    for (auto& [other, index] : at)
      if (index > k) --index;
  }
  for (size_t n = 0; n < chosen.size(); ++n) {
    const int i = static_cast<int>(n);
    ISupports* field = chosen[n];
    auto found = at.find(field);
    if (found == at.end()) {
      columns.Insert(i, field);
      for (auto& [other, index] : at)
        if (index >= i) ++index;
      at.emplace(field, i);
      continue;
    }
    const int k = found->second;
    if (k == i) continue;
    columns.Move(k, i);
    // Taking the column out closes the gap at k, putting it in opens one at i. For a move from 3
    // to 1, a column at 1 goes to 2, one at 2 goes to 3, and one at 4 drops to 3 and returns to 4.
    for (auto& [other, index] : at) {
      if (other == field) continue;
      if (index > k) --index;
      if (index >= i) ++index;
    }
    found->second = i;
  }
}

const MessageMapEntry CFieldsDialog::messageEntries[] = {
    VORN_COMMAND(2032, CFieldsDialog::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, 2030, CFieldsDialog::OnAdd),
    VORN_COMMAND(2033, CFieldsDialog::OnAddAll),
    VORN_COMMAND(2034, CFieldsDialog::OnRemove),
    VORN_CONTROL(LBN_DBLCLK, 2031, CFieldsDialog::OnRemove),
    VORN_COMMAND(2035, CFieldsDialog::OnRemoveAll),
};
const MessageMap CFieldsDialog::messageMap{"CFieldsDialog", &CDialog::messageMap, CFieldsDialog::messageEntries};

// The candidates, the result and the query names are held by reference, so the caller's vectors
// must outlive the dialog.
CFieldsDialog::CFieldsDialog(CWnd* parent, const std::vector<ISupports*>& candidates, std::vector<ISupports*>& result,
                             const std::vector<std::u16string>& queryNames, GridColumnList* columns)
    : CDialog(kFieldsDialogTemplate, parent),
      candidates_(candidates),
      result_(result),
      queryNames_(queryNames),
      columns_(columns) {}

std::u16string CFieldsDialog::RowText(size_t candidate) const {
  const std::u16string query = candidate < queryNames_.size() ? queryNames_[candidate] : std::u16string();
  return query + u"." + TextMemberOf(candidates_[candidate], u"fieldName");
}

// Adds every candidate without emptying the list or looking at what is already chosen. The item
// data is what ties a row to its candidate, whatever position the row ends up in.
bool CFieldsDialog::Fill() {
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const int row = available.AddString(RowText(i));
    if (row < 0) return false;  // the list refused it: the rows so far stay
    available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(i));
  }
  return true;
}

bool CFieldsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CDualListBoxes::dialog = this;
  CDualListBoxes::layout = kDualListLayout1;
  CDualListBoxes::Attach();
  // Marks the candidates already listed as chosen. The columns are read in their own order, so the
  // chosen list opens in the grid's order, and the rest then go to the available list.
  std::vector<bool> shown(candidates_.size(), false);
  if (columns_) {
    const int count = columns_->Count();
    for (int k = 0; k < count; ++k) {
      ISupports* field = columns_->FieldAt(k);
      for (size_t i = 0; field && i < candidates_.size(); ++i) {
        if (candidates_[i] != field || shown[i]) continue;
        shown[i] = true;
        const int row = chosen.AddString(RowText(i));
        if (row >= 0) chosen.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(i));
        break;
      }
    }
  }
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (shown[i]) continue;
    const int row = available.AddString(RowText(i));
    if (row < 0) break;
    available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(i));
  }
  if (available.GetCount() > 0) available.SetCurSel(0);
  else if (chosen.GetCount() > 0) chosen.SetCurSel(0);
  UpdateExtents();
  UpdateButtons();
  return true;
}

void CFieldsDialog::OnOK() {
  std::vector<bool> taken(candidates_.size(), false);
  std::vector<ISupports*> chosenFields;
  for (int row = 0; row < chosen.GetCount(); ++row) {
    // A negative answer is the list's error value; such a row, or one with an index out of range,
    // is passed over.
    const LRESULT data = chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row));
    if (data < 0 || static_cast<size_t>(data) >= candidates_.size()) continue;
    taken[static_cast<size_t>(data)] = true;
    chosenFields.push_back(candidates_[static_cast<size_t>(data)]);
  }
  result_.insert(result_.end(), chosenFields.begin(), chosenFields.end());
  if (columns_) {
    // Every candidate without a chosen row counts as unchosen and loses its column. A column whose
    // field is no candidate is in neither vector and therefore stays.
    std::vector<ISupports*> others;
    for (size_t i = 0; i < candidates_.size(); ++i)
      if (!taken[i]) others.push_back(candidates_[i]);
    MatchGridColumns(chosenFields, others, *columns_);
  }
  EndDialog(IDOK);
}

// Gives false for an object that is not a Grid and when the dialog is cancelled.
bool RunGridColumnsBuilder(HWND owner, ISupports* gridObject) {
  auto* control = gridObject ? QueryAs<CPellanPanelObject>(gridObject, kIidControl) : nullptr;
  if (!control || control->Kind() != kKindGrid) return false;
  auto* grid = static_cast<CPellanGrid*>(control);
  IControlContainer* container = control->Container();
  ISupports* form = container ? container->FormObject() : nullptr;
  std::vector<ISupports*> candidates;
  std::vector<std::u16string> names;
  // Returning true keeps the visit going, past members that are no queries as well. Names and
  // candidates are pushed in pairs so that RowText can use one index for both.
  VisitObjectMembers(form, [&](const std::u16string& name, ISupports* member) {
    IBDispatch* members = GetMemberContainer(member);
    if (!members || members->ClassNameText() != u"QUERY") return true;
    ISupports* fields = ObjectMemberOf(ObjectMemberOf(member, u"rowset"), u"fields");
    if (data::CObjectArray* array = data::ObjectArrayOf(fields)) {
      for (int32_t i = 0; i < array->Size(); ++i) {
        if (ISupports* field = array->ItemAt(i)) {
          candidates.push_back(field);
          names.push_back(name);
        }
      }
    }
    return true;
  });
  std::vector<ISupports*> result;
  IGridSource* source = grid->Source();
  SourceColumnList columns(source);
  // For a grid without a source the dialog gets no column list, so OK matches nothing and
  // RebuildColumnsArray returns early.
  CFieldsDialog dialog(OwnerOf(owner), candidates, result, names, source ? &columns : nullptr);
  if (dialog.DoModal() != IDOK) return false;
  RebuildColumnsArray(*grid);
  MarkMemberSet(gridObject, u"columns");
  return true;
}

}  // namespace vorn
