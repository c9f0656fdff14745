/*
 * Fills the grid from the manager's projectors and sends edited, deleted and moved rows back to
 * the manager. Grid row i shows projector i, row 0 is the fixed header, and the last row is the
 * empty one for a new entry, so n projectors take n + 2 rows. A finished edit passes through
 * IsRowComplete and StoreRow, which reloads the row from the projector once the manager has
 * accepted it. A move reloads the whole grid instead.
 */
#include "queryeditor/grids/select_grid.h"

#include "host/os/window_tree.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_levels.h"
#include "queryeditor/query_messages.h"

namespace vorn::queryeditor {

TSelectGrid::TSelectGrid(TQryObjectManager* manager) : TGQEGrid(manager) { Options |= goRowMoving; }

//  caption          kind              edit style     %   min  max   default
void TSelectGrid::BuildRowDefs() {
  // The field is cell 1 of a plain row but cell 2 of a summary row. FieldCellOf, IsRowComplete and
  // ShowProjector rely on these places.
  AddRowType("&Field", true,
             {{kPickFreeText, "Output Name", "", 0, kEditPlain, 60, 1024, 40},
              {kPickFields, "Field", "", 0, kEditPickList, 60, 1024, 60}});
  AddRowType("&Summary", true,
             {{kPickFreeText, "Output Name", "", 0, kEditPlain, 60, 1024, 40},
              {kPickSummaries, "Summary", "SUM", 0, kEditPickList, 30, 100, 20},
              {kPickFields, "Field", "", 0, kEditPickList, 60, 1024, 40}});
}

void TSelectGrid::InitRow(int row) {
  if (row <= 0) return;
  AppendRowObject(row);
  SetRowType(RowAt(row), GetDefaultType());
}

// A row that is missing or has no type yet counts as a plain field row.
int TSelectGrid::FieldCellOf(const TGridRow* row) const {
  return row && row->Def && row->Def->TypeId == kSelectSummaryRow ? 2 : 1;
}

void TSelectGrid::LoadFromStatement(TQStatement* statement) {
  // Only one window at a time can be locked against drawing. LockWindowUpdate fails if another one
  // is, and then the lock must not be released here.
  const bool locked = hwnd_ && LockWindowUpdate(hwnd_);
  statement_ = statement;
  rows_.resize(1);
  InitRow(1);
  SetRowCount(2);
  const int count = manager_ ? manager_->NProjectors() : 0;
  // With 3 projectors, rows 1 to 3 are loaded, row 4 is the empty one and the row count is 5. Each
  // row takes its type from its projector, so the -1 is not used.
  for (int i = 1; i <= count; ++i) {
    InitRow(i);
    LoadRow(i, true, -1);
  }
  InitRow(count + 1);
  SetRowCount(count + 2);
  if (manager_ && manager_->DistinctCheckBox) manager_->DistinctCheckBox->SetChecked(manager_->Distinct());
  if (locked) LockWindowUpdate(nullptr);
  Invalidate();
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

void TSelectGrid::LoadRow(int row, bool useModelType, int rowType) {
  TProjector* p = manager_ ? manager_->ProjectorAt(row) : nullptr;
  TGridRow* r = RowAt(row);
  if (!p || !r) return;
  // The projector gets its statement before it is asked for its cell texts.
  p->Statement = &manager_->Statement();
  const int type = useModelType ? p->ProjectorRowType() : rowType;
  // The type is settled before the texts are fetched, because GetProjectorCells returns them for
  // the row type it is given.
  if (type >= 0 && (!r->Def || r->Def->TypeId != type)) SetRowType(r, type);
  Cells texts;
  p->GetProjectorCells(r->Def ? r->Def->TypeId : 0, texts);
  for (size_t i = 0; i < r->Cells.size() && i < texts.size(); ++i) r->Cells[i].Text = texts[i];
  if (RowCount() < row + 1) SetRowCount(row + 1);
  r->Unstored = false;
  r->Valid = true;
  Invalidate();
}

void TSelectGrid::ShowProjector(int row) {
  const int n = manager_ ? manager_->NProjectors() : 0;
  // Makes room for the header, the n projectors and the empty row when a projector was added since
  // the last load.
  if (RowCount() < n + 2) {
    InitRow(n + 1);
    SetRowCount(n + 2);
  }
  TProjector* p = manager_ ? manager_->ProjectorAt(row) : nullptr;
  if (row >= static_cast<int>(rows_.size()) || !RowAt(row)) InitRow(row);
  TGridRow* r = RowAt(row);
  if (!p || !r) return;
  if (p->IsFieldProjector()) {
    if (!r->Def || r->Def->TypeId != kSelectFieldRow) SetRowType(r, kSelectFieldRow);
    r->Cells[0].Text = p->OutputName;
    r->Cells[1].Text = EngineFieldText(&manager_->Statement(),
                                       p->ProjectorTableAlias().empty() ? p->ProjectorTableName() : p->ProjectorTableAlias(),
                                       p->FieldName);
  } else {
    if (!r->Def || r->Def->TypeId != kSelectSummaryRow) SetRowType(r, kSelectSummaryRow);
    r->Cells[0].Text = p->OutputName;
    r->Cells[1].Text = p->SummaryName();
    r->Cells[2].Text = p->SummaryArgument();
  }
  r->Unstored = false;
  r->Valid = true;
  Invalidate();
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

void TSelectGrid::CommitEdit() {
  if (editedRow_ > 0) CommitRow(editedRow_);
}

// A new field for a row goes without its output name, so that the new
// column takes the name the statement gives it.
bool TSelectGrid::IsRowComplete(int row, std::vector<std::string>& cells, void*) {
  TGridRow* r = RowAt(row);
  const int type = r && r->Def ? r->Def->TypeId : 0;
  // An output name is never required: a plain row needs its field, a summary row both the summary
  // and the field.
  bool complete = true;
  if (type == kSelectFieldRow) complete = cells.size() > 1 && !cells[1].empty();
  else if (type == kSelectSummaryRow) complete = cells.size() > 2 && !cells[1].empty() && !cells[2].empty();
  if (editedCell_ == FieldCellOf(r) && !cells.empty()) cells[0].clear();
  return complete;
}

bool TSelectGrid::StoreRow(int row, const std::vector<std::string>& cells, void*) {
  TGridRow* r = RowAt(row);
  const int type = r && r->Def ? r->Def->TypeId : 0;
  TGridRowInfo info{type, cells, kRowActionSet, row};
  // Any result but 0 means the manager refused the row; the typed cells then stay as they are.
  // After success the row is reloaded, so it shows what the projector really holds, such as an
  // output name it was given.
  if (SendToManager(GQM_SELECTROW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info)) != 0) return false;
  LoadRow(row, true, type);
  return true;
}

// The row given is the row being left or the current one.
void TSelectGrid::DeleteGridRow(int row) {
  // The last row has no projector behind it, so it is only reset to an empty row of the default
  // type and nothing is sent.
  if (row == RowCount() - 1) {
    if (TGridRow* r = RowAt(row)) SetRowType(r, GetDefaultType());
    loaded_ = POINT{-1, -1};
    ShowCellEditor();
    Invalidate();
    return;
  }
  TGridRowInfo info{RowAt(row) && RowAt(row)->Def ? RowAt(row)->Def->TypeId : 0, {}, kRowActionDelete, row};
  SendToManager(GQM_SELECTROW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info));
  TGQEGrid::DeleteGridRow(row);
}

void TSelectGrid::RowMoved(int from, int to) {
  // The editor is left before any row is looked up, so no row pointer is held across that call.
  EditorLeft();
  TGridRow* source = RowAt(from);
  if (!source || source->Unstored) return;
  // A drop on the empty last row means the end of the list. With 3 entries, dragging row 1 to row
  // 4 moves it to 3, while dragging row 3 to row 4 changes nothing.
  if (to == RowCount() - 1 && RowAt(to) && RowAt(to)->Unstored) {
    if (to == from + 1) return;
    to = to - 1;
  }
  TGridRow* target = RowAt(to);
  if (!target || target->Unstored || !manager_) return;
  manager_->MoveProjector(from, to);
  LoadFromStatement(statement_);
  manager_->QueryChanged();
  FocusGridCell(cellIndex_, to, false, false);
}

void TSelectGrid::DropField(int cell, int row, const std::string& qualifiedField) {
  TGridRow* r = RowAt(row);
  if (!r) return;
  // In a plain or summary row the field goes into the field cell, whichever cell it was dropped
  // on.
  const int field = r->Def && r->Def->TypeId <= kSelectSummaryRow ? FieldCellOf(r) : cell;
  PutDroppedText(field, row, qualifiedField);
}

}  // namespace vorn::queryeditor
