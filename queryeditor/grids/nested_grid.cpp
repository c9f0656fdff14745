/*
 * Edits one level of a nested WHERE or HAVING condition at a time; having_ picks the clause.
 * level_ is the level on display, and a row's number is also the number of its child in level_.
 * ShowLevel takes over a new level and rebuilds the rows through LoadRow; drilling down, drilling
 * out and grouping all end there. An edit goes back through CommitEdit, which first lets
 * OperatorChanged reshape the row, and StoreRow, which sends the cells to the manager and reloads
 * the row. A blank row after the conditions takes the next one.
 */
#include "queryeditor/grids/nested_grid.h"

#include <algorithm>

#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_services.h"

namespace vorn::queryeditor {
namespace {

constexpr int32_t kOpIsNull = 26, kOpIsNotNull = 51, kOpBetween = 48, kOpNotBetween = 49;
// Used by DrawDrillMark and by the hit test in FixedMouseDown, so the drawn mark and the strip
// that reacts to a click stay together.
constexpr int kDrillMarkWidth = 10;

// A drill mark in the right kDrillMarkWidth pixels of a column-0 cell: the
// way out of a level (an arrow up at the heading's bottom right) or into a
// row's sub-level (an arrow into the row at its top right).
void DrawDrillMark(HDC hdc, const RECT& cell, bool out) {
  // With cell.right at 40 the strip starts at 30 and x is 32, so the arrow out spans 32 to 38 and
  // stays inside the cell.
  const int x = static_cast<int>(cell.right) - kDrillMarkWidth + 2;
  POINT arrow[3];
  if (out) {
    const int y = static_cast<int>(cell.bottom) - 3;
    arrow[0] = {x, y};
    arrow[1] = {x + 6, y};
    arrow[2] = {x + 3, y - 4};
  } else {
    const int y = static_cast<int>(cell.top) + 2;
    arrow[0] = {x + 1, y};
    arrow[1] = {x + 1, y + 6};
    arrow[2] = {x + 5, y + 3};
  }
  // The device context's own pen and brush are kept and put back after drawing. Stock objects need
  // no deletion.
  HGDIOBJ pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
  HGDIOBJ brush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  Polygon(hdc, arrow, 3);
  SelectObject(hdc, brush);
  SelectObject(hdc, pen);
}

// Picks the block operator for rows being grouped out of a level with operator op: two rows of an
// ALL level become one ANY group, and the reverse. A text not named here gives ALL.
const char* DerivedBlockOp(const std::string& op) {
  if (op == "ALL") return "ANY";
  if (op == "ANY") return "ALL";
  if (op == "NONE") return "ANY";
  return "ALL";  // NOT ALL
}

}  // namespace

TNestedGrid::TNestedGrid(TQryObjectManager* manager, bool having) : TGQEGrid(manager), having_(having) {}

//  type  caption                              menu  cells (kind, caption, default, role, style, min, max, %)
void TNestedGrid::BuildRowDefs() {
  // The order of the AddRowType calls matters: MenuItemClick uses a position in rowTypes_ as a
  // type number, so a type inserted in the middle would shift the ones after it. Some captions
  // repeat because BETWEEN and IS NULL are other shapes of the same condition, reached through the
  // operator and kept out of the menu. The last numbers of each shape add up to 100 percent, as in
  // 17 + 21 + 20 + 21 + 21 for type 7.
  const TCellDef field40{kPickFields, "Field or Value", "", 0, kEditPickList, 60, 1024, 40};
  AddRowType("Simple &Equation", true,
             {field40, {kPickCompare, "Compare", "=", 1, kEditPickList, 80, 150, 20},
              {kPickFields, "Field or Value", "", 2, kEditPickList, 60, 1024, 40}});  // 0
  AddRowType("Simple &Equation", false,
             {{kPickFields, "Field or Value", "", 0, kEditPickList, 60, 1024, 30},
              {kPickCompare, "Compare", "BETWEEN", 1, kEditPickList, 80, 150, 20},
              {kPickFields, "Minimum Value", "", 2, kEditPickList, 60, 1024, 25},
              {kPickFields, "Maximum Value", "", 2, kEditPickList, 60, 1024, 25}});  // 1
  AddRowType("Simple &Equation", false,
             {{kPickFields, "Field or Value", "", 0, kEditPickList, 60, 1024, 70},
              {kPickCompare, "Compare", "IS NULL", 1, kEditPickList, 80, 150, 30}});  // 2
  AddRowType("&SQL Expression", true, {{kPickFreeText, "SQL Expression", "", 0, kEditPlain, 60, 1024, 100}});  // 3
  AddRowType("E&XISTS clause", true,
             {{kPickFreeText, "Operator", "EXISTS", 1, kEditPlain, 40, 80, 20},
              {kPickFreeText, "SQL Expression", "", 0, kEditPlain, 60, 1024, 80}});  // 4
  const TCellDef summary{kPickSummaries, "Summary", "SUM", 0, kEditPickList, 30, 100, 20};
  AddRowType("Simple &Having Summary Expression", true,
             {summary, {kPickFields, "Field or Value", "", 0, kEditPickList, 60, 1024, 30},
              {kPickCompareNoNull, "Operator", "=", 1, kEditPickList, 80, 150, 20},
              {kPickFields, "Field or Value", "", 2, kEditPickList, 60, 1024, 30}});  // 5
  AddRowType("&Two Summary Expression", true,
             {{kPickSummaries, "Summary", "SUM", 0, kEditPickList, 30, 100, 15},
              {kPickFields, "Field or Value", "", 0, kEditPickList, 60, 1024, 30},
              {kPickCompareNoNull, "Operator", "=", 1, kEditPickList, 80, 150, 10},
              {kPickSummaries, "Summary", "SUM", 2, kEditPickList, 30, 100, 15},
              {kPickFields, "Field or Value", "", 2, kEditPickList, 60, 1024, 30}});  // 6
  AddRowType("Simple &Having Summary Expression", false,
             {{kPickSummaries, "Summary", "SUM", 0, kEditPickList, 30, 100, 17},
              {kPickFields, "Field or Value", "", 0, kEditPickList, 60, 1024, 21},
              {kPickCompareNoNull, "Compare", "BETWEEN", 1, kEditPickList, 80, 150, 20},
              {kPickFields, "Minimum Value", "", 2, kEditPickList, 60, 1024, 21},
              {kPickFields, "Maximum Value", "", 2, kEditPickList, 60, 1024, 21}});  // 7
  // Each grid offers its own types in the menu.
  for (auto& def : rowTypes_) {
    const int t = def->TypeId;
    // WHERE keeps types 0 to 4, HAVING keeps the SQL type and those from 5 on. InMenu is only ever
    // cleared here, so shapes 1, 2 and 7 stay out of both menus.
    const bool mine = having_ ? (t == kRowSql || t >= kRowHavingSimple) : t <= kRowExists;
    if (!mine) def->InMenu = false;
  }
}

void TNestedGrid::InitRow(int row) {
  if (row <= 0) return;
  AppendRowObject(row);
  SetRowType(RowAt(row), GetDefaultType());
}

// Binds the grid to the statement's top level without reloading the rows; LoadExpressions is the
// call that fills them. Null drops the level, after which the methods that need level_ do nothing.
void TNestedGrid::SetStmt(TQStatement* statement) {
  stmt_ = statement;
  if (!statement) {
    level_.reset();
    return;
  }
  if (having_) level_ = statement->NewHavingExpression();
  else level_ = statement->NewWhereExpression();
  UpdateRowInfo();
}

void TNestedGrid::LoadExpressions(TQStatement* statement) {
  // A null statement leaves the rows and the level as they are, unlike in SetStmt.
  if (!statement) return;
  std::unique_ptr<TNestedExpression> root;
  if (having_) root = statement->NewHavingExpression();
  else root = statement->NewWhereExpression();
  stmt_ = statement;
  ShowLevel(std::move(root));
  Invalidate();
}

// Takes ownership of the level. A null one only clears the rows and leaves level_ in place.
void TNestedGrid::ShowLevel(std::unique_ptr<TNestedExpression> level) {
  // Has to run before the block operator is read: the WHERE grid's ClearRows sets blockOp_ to ALL,
  // which then stands if the new level has no operator of its own.
  ClearRows();
  if (!level) return;
  level_ = std::move(level);
  const std::string op = level_->BlockOp();
  if (!op.empty()) blockOp_ = op;
  if (OnBlockOpShown) OnBlockOpShown();
  UpdateRowInfo();
  // With 3 conditions, rows 1 to 3 are loaded with the type the model gives them, row 4 is blank
  // and the row count ends at 5.
  const int n = level_->NRows();
  for (int r = 1; r <= n; ++r) {
    InitRow(r);
    if (RowCount() < r + 1) SetRowCount(r + 1);
    LoadRow(r, true, -1);
  }
  InitRow(n + 1);
  SetRowCount(n + 2);
  Invalidate();
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

// Leaves the heading and one blank row. level_ is not touched, so a caller that changes level has
// to replace it itself.
void TNestedGrid::ClearRows() {
  rows_.resize(1);
  InitRow(1);
  SetRowCount(2);
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

void TWhereGrid::ClearRows() {
  blockOp_ = "ALL";
  if (OnBlockOpShown) OnBlockOpShown();
  TNestedGrid::ClearRows();
}

// Fills a row from its child in level_. With useModelType the child's own type wins and rowType
// serves only when there is no child; a type of -1 keeps the shape the row already has.
void TNestedGrid::LoadRow(int row, bool useModelType, int rowType) {
  TGridRow* r = RowAt(row);
  if (!r || !level_) return;
  std::unique_ptr<TNestedExpression> child = level_->ChildLevel(row);
  int type = rowType;
  if (useModelType && child) type = child->LevelRowType();
  if (type >= 0 && (!r->Def || r->Def->TypeId != type)) SetRowType(r, type);
  // Looked up again after the change of type, since the texts must go into the cells of the new
  // shape.
  r = RowAt(row);
  if (child) {
    Cells texts;
    child->GetLevelCells(r->Def ? r->Def->TypeId : 0, texts);
    // Stops at the shorter of the two lists, so a shape with fewer cells than texts drops the
    // rest.
    for (size_t i = 0; i < r->Cells.size() && i < texts.size(); ++i) r->Cells[i].Text = texts[i];
    r->HasSubLevel = child->HasBlockOp();
  }
  r->Expression = child.get() ? child->ExprID : nullptr;
  r->Unstored = false;
  r->Valid = true;
  Invalidate();
}

// A condition the user empties leaves the query.
bool TWhereGrid::IsRowComplete(int row, std::vector<std::string>& cells, void*) {
  TGridRow* r = RowAt(row);
  const int type = r && r->Def ? r->Def->TypeId : 0;
  auto filled = [&](size_t i) { return i < cells.size() && !cells[i].empty(); };
  bool complete = true;
  switch (type) {
    case kRowSimple: {
      // The null tests need no right-hand value: a field with IS NULL is complete, a field with =
      // and an empty third cell is not.
      const int32_t op = filled(1) ? OperatorCode(cells[1]) : 0;
      complete = filled(0) && filled(1) && (op == kOpIsNull || op == kOpIsNotNull || filled(2));
      break;
    }
    case kRowBetween: complete = filled(0) && filled(2) && filled(3); break;
    case kRowNull:
    case kRowExists: complete = filled(0) && filled(1); break;
    case kRowSql: return filled(0);
    default: return true;
  }
  // Takes a stored condition that has become incomplete out of the level. Setting Unstored keeps
  // the next check of the same row from deleting again.
  if (!complete && r && !r->Unstored && level_) {
    level_->DeleteRow(row);
    r->Unstored = true;
    if (manager_) manager_->QueryChanged();
  }
  return complete;
}

bool TNestedGrid::StoreRow(int row, const std::vector<std::string>& cells, void*) {
  TGridRow* r = RowAt(row);
  const int type = r && r->Def ? r->Def->TypeId : 0;
  // Lives on the stack and is passed by address, so the receiver can use it only during the call.
  // A nonzero answer means refusal and leaves the typed row alone.
  TGridRowInfo info{type, cells, kRowActionCriteria, row};
  if (SendToManager(having_ ? GQM_HAVINGROW : GQM_WHEREROW, reinterpret_cast<WPARAM>(level_.get()),
                    reinterpret_cast<LPARAM>(&info)) != 0)
    return false;
  LoadRow(row, true, type);
  return true;
}

void TNestedGrid::CommitEdit() {
  ClearSelection();
  if (row_ < 1) row_ = 1;
  // Must precede CommitRow, so that the row is committed in the shape its new operator needs.
  OperatorChanged(editedRow_);
  CommitRow(editedRow_);
}

// The row takes the shape its operator asks for, keeping its texts.
void TNestedGrid::OperatorChanged(int row) {
  TGridRow* r = RowAt(row);
  if (!r || editedCell_ < 0 || editedCell_ >= static_cast<int>(r->Cells.size())) return;
  const TGridCell& cell = r->Cells[static_cast<size_t>(editedCell_)];
  // Only an edit in an operator cell can change the shape; for other cells nothing happens.
  if (!cell.Def || (cell.Def->Kind != kPickCompare && cell.Def->Kind != kPickCompareNoNull)) return;
  const int type = r->Def ? r->Def->TypeId : 0;
  // The cells, operator text and neighbours are copied because SetRowType gives the row a new
  // shape; the reference cell must not be used after it.
  const std::vector<TGridCell> old = r->Cells;
  const int32_t op = OperatorCode(cell.Text);
  const std::string opText = cell.Text;
  const int at = editedCell_;
  const std::string left = at > 0 ? old[static_cast<size_t>(at - 1)].Text : std::string();
  const std::string right = static_cast<size_t>(at + 1) < old.size() ? old[static_cast<size_t>(at + 1)].Text : "";
  int next = type;
  const bool between = op == kOpBetween || op == kOpNotBetween;
  if (!having_) {
    // Changing A = 5 to BETWEEN turns type 0 into 1, with 5 as the minimum and the maximum left to
    // fill in. Changing it to IS NULL gives type 2 and drops the 5.
    if ((op == kOpIsNull || op == kOpIsNotNull) && type != kRowNull) next = kRowNull;
    else if (between && type != kRowBetween) next = kRowBetween;
    else if (!between && op != kOpIsNull && op != kOpIsNotNull && (type == kRowBetween || type == kRowNull))
      next = kRowSimple;
  } else {
    // Without BETWEEN only type 7 changes, back to 5; the one- and two-summary shapes keep their
    // type under ordinary operators.
    if (between && type != kRowHavingBetween) next = kRowHavingBetween;
    else if (!between && type == kRowHavingBetween) next = kRowHavingSimple;
  }
  if (next == type) return;
  SetRowType(r, next);
  r = RowAt(row);
  if (!having_) {
    r->Cells[0].Text = left;
    r->Cells[1].Text = opText;
    if (next == kRowBetween) r->Cells[2].Text = right;
    if (next == kRowSimple) r->Cells[2].Text = type == kRowNull ? std::string() : right;
    editedCell_ = 1;
  } else {
    // Summary, field or value, operator and the value after it stay in place.
    for (size_t i = 0; i < 4 && i < old.size() && i < r->Cells.size(); ++i) r->Cells[i].Text = old[i].Text;
    r->Cells[2].Text = opText;
    editedCell_ = 2;
  }
  cellIndex_ = editedCell_;
  Invalidate();
  loaded_ = POINT{-1, -1};
}

void TNestedGrid::DeleteGridRow(int row) {
  ClearSelection();
  if (row_ == RowCount() - 1) {
    if (TGridRow* r = RowAt(row)) SetRowType(r, GetDefaultType());
    Invalidate();
    return;
  }
  TGridRow* r = RowAt(row);
  // A row that was not stored has no condition in the level, so only its grid row goes.
  if (r && !r->Unstored && level_) level_->DeleteRow(row);
  if (row > 0 && row < static_cast<int>(rows_.size())) rows_.erase(rows_.begin() + row);
  RenumberRows();
  // RowCount is the size of rowHeights_, so this is what lowers the count. It stops at 2, the
  // heading and one row.
  rowHeights_.resize(static_cast<size_t>(std::max(2, RowCount() - 1)), DefaultRowHeight);
  if (rows_.size() < 2) InitRow(1);
  while (static_cast<int>(rows_.size()) < RowCount()) InitRow(static_cast<int>(rows_.size()));
  UpdateScrollBars();
  // A group with a single condition left needs no level of its own. In a sub-level with two
  // conditions and a blank row, deleting one brings the count from 4 to 3; if row 2 is Unstored,
  // the grid goes back to the parent.
  const bool oneLeft = RowCount() == 2 || (RowCount() == 3 && RowAt(2) && RowAt(2)->Unstored);
  if (level_ && level_->ParentID() && oneLeft) {
    DrillOut();
    return;
  }
  TGQEGrid::DeleteGridRow(row);
}

void TNestedGrid::DrillDown(int row) {
  TGridRow* r = RowAt(row);
  if (!r || !level_ || !r->HasSubLevel) return;
  // Remembered so that DrillOut can return to the row the user came from.
  drilledRow_ = row;
  std::unique_ptr<TNestedExpression> child = level_->ChildLevel(row);
  if (!child) return;
  ShowLevel(std::move(child));
  FocusGridCell(0, 1, true, false);
}

void TNestedGrid::DrillOut() {
  if (!level_) return;
  qstmt::QNode* parent = level_->ParentID();
  // The top level has no parent, so drilling out of it does nothing.
  if (!parent) return;
  std::unique_ptr<TNestedExpression> up;
  if (having_) up = std::make_unique<THavingExpression>();
  else up = std::make_unique<TWhereExpression>();
  up->InitAt(stmt_, parent);
  ShowLevel(std::move(up));
  // The parent may have fewer rows than before: a drilledRow_ of 4 with a row count of 4 becomes
  // 3.
  FocusGridCell(0, std::min(drilledRow_, RowCount() - 1), true, false);
}

void TNestedGrid::SelectRow(int row, bool shift, bool ctrl) {
  if (editor_) editor_->Hide();
  TGridRow* r = RowAt(row);
  if (!r) return;
  // Shift extends from the anchor, which stays put and is already selected: anchor 2 and row 5
  // select 3, 4 and 5, while row 1 selects just 1. An anchor of 0 means none, and the click is
  // then treated as one without Shift.
  if (shift && anchorRow_ && anchorRow_ != row) {
    const int step = row > anchorRow_ ? 1 : -1;
    for (int i = anchorRow_ + step; i != row + step; i += step)
      if (TGridRow* x = RowAt(i)) x->Selected = true;
  } else if (ctrl) {
    r->Selected = !r->Selected;
    anchorRow_ = r->Selected ? row : 0;
  } else {
    ClearSelection();
    r->Selected = true;
    anchorRow_ = row;
  }
  Invalidate();
}

void TNestedGrid::SelectRows(const std::vector<int>& rows) {
  ClearSelection();
  for (int row : rows)
    if (TGridRow* r = RowAt(row)) r->Selected = true;
  Invalidate();
}

void TNestedGrid::GroupSelectedRows() {
  if (!level_) return;
  std::vector<std::string> texts;
  std::vector<int> numbers;
  for (int row = 1; row < RowCount(); ++row) {
    TGridRow* r = RowAt(row);
    // Unstored rows have no condition to group, so a selected blank row is passed over.
    if (!r || !r->Selected || r->Unstored) continue;
    std::unique_ptr<TNestedExpression> child = level_->ChildLevel(row);
    if (!child) continue;
    texts.push_back(child->SQLFromHere());
    numbers.push_back(row);
  }
  // Nothing has been changed up to here; a group needs at least two conditions.
  if (numbers.size() <= 1) return;
  // Deletes from the bottom up so that the collected numbers stay right. With rows 2 and 4,
  // deleting 2 first could move the condition of row 4.
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    row_ = *it;
    level_->DeleteRow(*it);
    if (TGridRow* r = RowAt(*it)) r->Unstored = true;
  }
  level_->GroupRows(texts, DerivedBlockOp(blockOp_));
  std::unique_ptr<TNestedExpression> again;
  if (having_) again = std::make_unique<THavingExpression>();
  else again = std::make_unique<TWhereExpression>();
  // Reads the same node of the level afresh, now with the group in it. It has to happen before
  // ShowLevel replaces level_, whose ExprID is used here.
  again->InitAt(stmt_, level_->ExprID);
  ShowLevel(std::move(again));
  if (manager_) manager_->QueryChanged();
}

void TNestedGrid::ChooseBlockOperator(const std::string& text) {
  // Kept here for the row info and for the next grouping; the query itself changes through the
  // manager.
  blockOp_ = text;
  if (manager_) {
    if (having_) manager_->SetHavingBlockOp(text);
    else manager_->SetWhereBlockOp(text);
  }
  UpdateRowInfo();
}

// Used by Place and ToggleRowInfo, which have to agree on the panel's width.
constexpr int kNestedRowInfoWidth = 28;

void TNestedGrid::Place(const RECT& area) {
  // Kept so that ToggleRowInfo can divide the same area again. In an area 300 wide the open panel
  // gets 28 and the grid 272; a width below 28 leaves the grid 0.
  area_ = area;
  placed_ = true;
  const int width = static_cast<int>(area.right - area.left), height = static_cast<int>(area.bottom - area.top);
  const int info = rowInfo_ ? kNestedRowInfoWidth : 0;
  if (rowInfo_) MoveWindow(rowInfo_->Handle(), area.left, area.top, info, height, kTrue);
  if (hwnd_) MoveWindow(hwnd_, area.left + info, area.top, std::max(0, width - info), height, kTrue);
}

void TNestedGrid::ToggleRowInfo() {
  ClearSelection();
  // Without an earlier Place the area is taken from the grid's window, turned from screen into
  // parent coordinates as MoveWindow expects for a child. Place then sets placed_, so the grid is
  // not measured again once the panel has narrowed it.
  if (!placed_ && hwnd_) {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, GetParent(hwnd_), corners, 2);
    area_ = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  if (rowInfo_) {
    rowInfo_.reset();
  } else if (hwnd_) {
    rowInfo_ = std::make_unique<TBlockOpInfo>();
    rowInfo_->Create(GetParent(hwnd_), RECT{area_.left, area_.top, area_.left + kNestedRowInfoWidth, area_.bottom});
    rowInfo_->HeaderHeight = 23;
    rowInfo_->RowHeight = 19;
    rowInfo_->RowLeft = 3;
  }
  Place(area_);
  UpdateRowInfo();
  ShowCellEditor();
}

void TNestedGrid::UpdateRowInfo() {
  if (!rowInfo_) return;
  rowInfo_->SetRowCount(RowCount());
  rowInfo_->SetScroll(TopRow());
  rowInfo_->SetBlockCaption(blockOp_);
  rowInfo_->Repaint();
}

// Only removes the panel; the grid keeps its position until Place runs again.
void TNestedGrid::DropBlockInfo() { rowInfo_.reset(); }

int TNestedGrid::MenuItemState(const std::string& caption) {
  if (caption == "&Group Rows") return groupVisible_ ? kMenuVisible : kMenuHidden;
  if (caption == "Row &Info") return rowInfo_ ? kMenuChecked : kMenuUnchecked;
  if (caption == "D&rill down") return RowAt(row_) && RowAt(row_)->HasSubLevel ? kMenuVisible : kMenuHidden;
  if (caption == "Drill &Out") return level_ && level_->ParentID() ? kMenuVisible : kMenuHidden;
  return TGQEGrid::MenuItemState(caption);
}

void TNestedGrid::MenuItemClick(const std::string& caption) {
  if (caption == "&Group Rows") {
    GroupSelectedRows();
    return;
  }
  if (caption == "Row &Info") {
    ToggleRowInfo();
    return;
  }
  TGridRow* r = RowAt(row_ < 1 ? 1 : row_);
  // Finds the first type with this caption that the row does not already have. As captions repeat,
  // a row of type 0 finds type 1 for "Simple &Equation"; the kMenuChecked test below is what can
  // stop that change.
  const auto type = std::find_if(rowTypes_.begin(), rowTypes_.end(), [&](const auto& d) {
    return d->Caption == caption && (!r || r->Def != d.get());
  });
  // Tells a caption that is no row type, which goes to the base class, from a type the row already
  // has, which does nothing.
  const bool typeCaption =
      std::any_of(rowTypes_.begin(), rowTypes_.end(), [&](const auto& d) { return d->Caption == caption; });
  if (!typeCaption) {
    TGQEGrid::MenuItemClick(caption);
    return;
  }
  if (type == rowTypes_.end() || MenuItemState(caption) == kMenuChecked) return;
  if (row_ < 1) row_ = 1;
  EditorLeft();
  // Fetched again because leaving the editor may have changed the row.
  r = RowAt(row_);
  if (!r) return;
  if (r->HasSubLevel) {
    MessageBoxW(hwnd_, u"Nested expression cannot be converted.", u"Error", MB_OK | MB_ICONASTERISK);
    return;
  }
  ClearSelection();
  const int typeIndex = static_cast<int>(type - rowTypes_.begin());
  SetRowType(r, typeIndex);
  // A stored row is read again in its new shape. For the two simple types the model's type wins,
  // so a condition the model reports as BETWEEN is shown as type 1 and not 0.
  if (!r->Unstored) LoadRow(row_, typeIndex == kRowSimple || typeIndex == kRowHavingSimple, typeIndex);
  FocusGridCell(0, row_, false, false);
}

void TNestedGrid::DropField(int cell, int row, const std::string& qualifiedField) {
  ClearSelection();
  TGridRow* r = RowAt(row);
  if (!r) return;
  const int type = r->Def ? r->Def->TypeId : 0;
  int target = cell;
  if (!having_) {
    // Drops are steered away from operators and summaries. In a simple WHERE row cells 1 and 2
    // both lead to 2; in a two-summary row cells 0 and 1 lead to 1 and the others to 4.
    if (type == kRowSimple) target = cell == 0 ? 0 : 2;
    else if (type == kRowBetween && cell == 1) target = 2;
    else if (type == kRowSql) target = 0;
    else if (type == kRowExists) target = 1;
  } else {
    if (type == kRowSql) target = 0;
    else if (type == kRowHavingSimple) target = cell <= 1 ? 1 : 3;
    else if (type == kRowTwoSummary) target = cell <= 1 ? 1 : 4;
  }
  PutDroppedText(target, row, qualifiedField);
}

// Column 0: the drill marks at its right edge, else row selection.
bool TNestedGrid::FixedMouseDown(POINT client, WPARAM keys, int col, int row) {
  if (col != 0) return TGQEGrid::FixedMouseDown(client, keys, col, row);
  const RECT cell = CellRect(0, row);
  // With the cell's right edge at 40, x from 30 on counts as the mark.
  const bool onMark = client.x >= cell.right - kDrillMarkWidth;
  if (row == 0) {
    if (onMark) DrillOut();
    return true;
  }
  TGridRow* r = RowAt(row);
  // On a row without a sub-level the strip has no mark, so the click goes on to select the row.
  if (onMark && r && r->HasSubLevel) {
    DrillDown(row);
    return true;
  }
  row_ = row;
  SelectRow(row, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
  return true;
}

void TNestedGrid::DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) {
  // The base class paints first, otherwise it would cover the mark.
  TGQEGrid::DrawCell(hdc, col, row, rect, state);
  if (col != 0) return;
  if (row == 0 ? level_ && level_->ParentID() : RowAt(row) && RowAt(row)->HasSubLevel)
    DrawDrillMark(hdc, rect, row == 0);
}

bool TNestedGrid::KeyDown(WPARAM key) {
  // A negative GetKeyState means the key is held down. Ctrl+D and Ctrl+U count as handled even
  // when there is no level to go to.
  if (GetKeyState(VK_CONTROL) < 0 && (key == 'D' || key == 'U')) {
    if (key == 'D') DrillDown(row_);
    else DrillOut();
    return true;
  }
  return TGQEGrid::KeyDown(key);
}

}  // namespace vorn::queryeditor
