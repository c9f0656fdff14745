/*
 * Shows the field pairs of one join as rows of three cells and passes edits on to the manager.
 * ShowJoinInGrid rebuilds the rows from the join and ShowPair refreshes one of them; StoreRow and
 * DeleteGridRow go the other way, with a GQM_JOINROW message that carries shown_, the join on
 * display. The selector has its own state, captions_ and selected_, matched to a join by pointer.
 * Row 0 is the heading, pair p stands in row p + 1, and a blank row for the next pair ends the
 * grid.
 */
#include "queryeditor/grids/join_grid.h"

#include <algorithm>

#include "host/os/window_tree.h"
#include "queryeditor/dm_join.h"
#include "queryeditor/dm_panel.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_services.h"
#include "vxe/statement_model/sql_model.h"

namespace vorn::queryeditor {

TJoinGrid::TJoinGrid(TQryObjectManager* manager) : TGQEGrid(manager) {}

//  caption       kind                edit style     %   min  max   default
void TJoinGrid::BuildRowDefs() {
  // The only row type, so InitRow and DeleteGridRow can name it by index 0. ShowPair relies on its
  // three cells and raises an assertion on another number.
  AddRowType("Join fields", false,
             {{kPickJoinFields, "Field", "", 0, kEditPickList, 60, 1024, 40},
              {kPickCompareSimple, "Operator", "=", 1, kEditPickList, 80, 150, 20},
              {kPickJoinFields, "Field", "", 2, kEditPickList, 60, 1024, 40}});
}

void TJoinGrid::InitRow(int row) {
  if (row <= 0) return;
  AppendRowObject(row);
  SetRowType(RowAt(row), 0);
}

// Only "&Delete Row" is offered.
int TJoinGrid::MenuItemState(const std::string& caption) {
  return caption == "&Delete Row" ? kMenuUnchecked : kMenuHidden;
}

void TJoinGrid::ShowJoinInGrid(TdmJoin* join) {
  if (!hwnd_) return;
  if (!join) {
    ClearRows();
    Invalidate();
    return;
  }
  if (!join->ObjectManager) RaiseAssertion("Assertion failure", __LINE__, "GQEGRIDS");
  shown_ = join;
  if (manager_) hObjMgr = manager_->Handle();
  const int n = join->PairCount();
  // Keeps just the heading, then adds a row for each pair and a blank one. With 2 pairs that is
  // rows 1 to 3 and a row count of 4.
  rows_.resize(1);
  for (int r = 1; r <= n + 1; ++r) InitRow(r);
  SetRowCount(n + 2);
  for (int r = 1; r <= n; ++r) ShowPair(r, join);
  UpdateOuterChecks();
  if (manager_) SetCaptions(manager_->Panel().JoinCaptions());
  // SetCaptions has kept the entry chosen before; this moves the choice to the join now shown.
  SelectCaptionOf(join);
  Invalidate();
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

void TJoinGrid::ShowPair(int row, TdmJoin* join) {
  if (!join) return;
  const int n = join->PairCount();
  // A pair stored from the blank row uses that row up, so a new one is added. When the join grows
  // from 2 pairs to 3, the count of 4 is below 5 and row 4 is made.
  if (RowCount() < n + 2) {
    InitRow(n + 1);
    SetRowCount(n + 2);
  }
  TGridRow* r = RowAt(row);
  if (!r || row < 1 || row > n) return;
  if (r->Cells.size() != 3) RaiseAssertion("Error - we have a join that returns other than 3 cells", __LINE__, "GQEGRIDS");
  const std::string first = join->FirstTable() ? join->FirstTable()->TableLabel() : std::string();
  const std::string second = join->SecondTable() ? join->SecondTable()->TableLabel() : std::string();
  r->Cells[0].Text = QuoteQualified(first, join->FirstFieldAt(row - 1));
  const char* op = vxe::sqlmodel::OperatorText(join->OperatorAt(row - 1));
  r->Cells[1].Text = op ? op : "=";
  r->Cells[2].Text = QuoteQualified(second, join->SecondFieldAt(row - 1));
  r->Unstored = false;
  r->Valid = true;
  SelectCaptionOf(join);
  Invalidate();
}

void TJoinGrid::RefreshJoinGrid() {
  ShowJoinInGrid(shown_);
  if (manager_) manager_->Panel().RebuildJoinCaptions();
}

void TJoinGrid::UpdateOuterChecks() {
  ICheckBoxView* left = manager_ ? manager_->LeftOuter() : nullptr;
  ICheckBoxView* right = manager_ ? manager_->RightOuter() : nullptr;
  if (left) {
    left->SetEnabled(shown_ != nullptr);
    left->SetChecked(shown_ && shown_->LeftOuter);
  }
  if (right) {
    right->SetEnabled(shown_ != nullptr);
    right->SetChecked(shown_ && shown_->RightOuter);
  }
}

void TJoinGrid::SetCaptions(const JoinCaptionList& captions) {
  // Read before captions_ is replaced, because selected_ is an index into the old list. The entry
  // is found again by its join; if that is gone or was null, nothing stays selected.
  TdmJoin* keep = SelectedCaptionJoin();
  captions_ = captions;
  selected_ = -1;
  for (size_t i = 0; i < captions_.size(); ++i)
    if (captions_[i].join == keep && keep) selected_ = static_cast<int>(i);
  if (OnSelectorShown) OnSelectorShown();
}

void TJoinGrid::SelectLastCaption() {
  selected_ = static_cast<int>(captions_.size()) - 1;
  if (OnSelectorShown) OnSelectorShown();
}

TdmJoin* TJoinGrid::SelectedCaptionJoin() {
  return selected_ >= 0 && selected_ < static_cast<int>(captions_.size()) ? captions_[static_cast<size_t>(selected_)].join
                                                                          : nullptr;
}

// Leaves selected_ as it was when no caption belongs to the join, yet still tells OnSelectorShown.
void TJoinGrid::SelectCaptionOf(TdmJoin* join) {
  for (size_t i = 0; i < captions_.size(); ++i)
    if (captions_[i].join == join) selected_ = static_cast<int>(i);
  if (OnSelectorShown) OnSelectorShown();
}

void TJoinGrid::TakeFocus() {
  if (hwnd_) SetFocus(hwnd_);
}

void TJoinGrid::SelectorChanged(int index) {
  if (captions_.empty()) return;
  // An index outside the list falls back to the first entry.
  selected_ = index < 0 || index >= static_cast<int>(captions_.size()) ? 0 : index;
  const JoinCaption& c = captions_[static_cast<size_t>(selected_)];
  if (UpperName(c.text) != UpperName(kCreateNewJoin) && c.join) {
    ShowJoinInGrid(c.join);
    if (manager_) manager_->Panel().SelectJoin(c.join);
  } else {
    ShowJoinInGrid(nullptr);
    if (manager_) manager_->Panel().SelectJoin(nullptr);
  }
}

void TJoinGrid::SelectorDelete() {
  if (TdmJoin* join = SelectedCaptionJoin()) join->DeleteConfirm();
  SelectorChanged(selected_);
}

bool TJoinGrid::StoreRow(int row, const std::vector<std::string>& cells, void*) {
  TGridRow* r = RowAt(row);
  TJoinRowInfo info{shown_, r && r->Def ? r->Def->TypeId : 0, cells, kRowActionJoinSet, row};
  // A nonzero answer is a refusal: the row is neither reloaded nor marked as stored.
  if (SendToManager(GQM_JOINROW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info)) != 0) return false;
  if (shown_) ShowPair(row, shown_);
  if (TGridRow* stored = RowAt(row)) stored->Unstored = false;
  return true;
}

void TJoinGrid::CommitEdit() {
  if (editedRow_ > 0) CommitRow(editedRow_);
}

void TJoinGrid::DeleteGridRow(int row) {
  // The last row is the blank one. It is reset instead of removed, so there is still a place to
  // type a new pair.
  if (row == RowCount() - 1) {
    if (TGridRow* r = RowAt(row)) SetRowType(r, 0);
    loaded_ = POINT{-1, -1};
    ShowCellEditor();
    Invalidate();
    return;
  }
  TJoinRowInfo info{shown_, 0, {}, kRowActionDelete, row};
  SendToManager(GQM_JOINROW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info));
  TGQEGrid::DeleteGridRow(row);
}

void TJoinGrid::DropField(int cell, int row, const std::string& qualifiedField) {
  // A field dropped on the operator cell goes to the second field, so the operator is not
  // overwritten.
  const int target = cell == 0 ? 0 : 2;
  PutDroppedText(target, row, qualifiedField);
}

void TJoinGrid::ClearRows() {
  rows_.resize(1);
  InitRow(1);
  // Must come before UpdateOuterChecks, which reads shown_ to disable and uncheck the boxes.
  shown_ = nullptr;
  UpdateOuterChecks();
  SetRowCount(2);
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

}  // namespace vorn::queryeditor
