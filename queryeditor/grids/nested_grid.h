// The Criteria and Group Criteria pages' grids: each shows one level of the
// where (having) tree, its rows the level's conditions joined by the block
// operator of the combo above ("ALL", "ANY", "NONE", "NOT ALL"). A row may
// be a group: the user drills down into it and out again, and groups
// selected rows into a new sub-level. Rows are stored through GQM_WHEREROW
// and GQM_HAVINGROW; a row changes its shape as its operator asks (IS NULL
// drops the right value, BETWEEN brings a minimum and a maximum).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "queryeditor/grids/block_info.h"
#include "queryeditor/grids/criteria_grid.h"
#include "queryeditor/query_levels.h"
#include "queryeditor/query_views.h"

namespace vorn::queryeditor {

// Row types of both grids.
constexpr int kRowSimple = 0, kRowBetween = 1, kRowNull = 2, kRowSql = 3, kRowExists = 4, kRowHavingSimple = 5,
              kRowTwoSummary = 6, kRowHavingBetween = 7;

class TNestedGrid : public TGQEGrid, public ICriteriaGridView {
 public:
  TNestedGrid(TQryObjectManager* manager, bool having);

  // The level shown; none before a statement is set.
  TNestedExpression* CurrentObj() const { return level_.get(); }
  TQStatement* Stmt() const { return stmt_; }
  virtual void SetStmt(TQStatement* statement);
  void LoadExpressions(TQStatement* statement);
  void ShowLevel(std::unique_ptr<TNestedExpression> level);
  void GroupSelectedRows();
  // The block operator combo: its text, and the user's choice of another.
  const std::string& BlockOperator() const { return blockOp_; }
  void ChooseBlockOperator(const std::string& text);
  // Told each time the level shown brings its own block operator, so the
  // operator box above the grid can show it.
  std::function<void()> OnBlockOpShown;
  void SelectRow(int row, bool shift, bool ctrl);
  void SelectRows(const std::vector<int>& rows);

  // The view the manager drives.
  void Bind(TQStatement* statement) override { SetStmt(statement); }
  void Clear() override { ClearRows(); }
  void Reload() override { LoadExpressions(stmt_); }
  TNestedExpression* CurrentLevel() override { return level_.get(); }

  void ClearRows() override;
  void DeleteGridRow(int row) override;
  void DropField(int cell, int row, const std::string& qualifiedField) override;
  int MenuItemState(const std::string& caption) override;
  void MenuItemClick(const std::string& caption) override;
  void DrillDown(int row) override;
  void DrillOut() override;

  // The block information column ("Row &Info"), made on the grid's parent
  // at its left and freed by the next toggle or with the manager.
  void ToggleRowInfo();
  void UpdateRowInfo();
  void DropBlockInfo();
  void DropBlockPanel() override { DropBlockInfo(); }
  TBlockOpInfo* RowInfo() const { return rowInfo_.get(); }
  // Places the grid, and the column when it is shown, in `area` of the parent.
  void Place(const RECT& area);

 protected:
  void BuildRowDefs() override;
  void InitRow(int row) override;
  void LoadRow(int row, bool useModelType, int rowType) override;
  bool StoreRow(int row, const std::vector<std::string>& cells, void* rowObject) override;
  void CommitEdit() override;
  int GetDefaultType() override { return having_ ? kRowHavingSimple : kRowSimple; }
  bool FixedMouseDown(POINT client, WPARAM keys, int col, int row) override;
  void DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) override;
  bool KeyDown(WPARAM key) override;
  void OperatorChanged(int row);

  bool having_;
  TQStatement* stmt_ = nullptr;
  std::unique_ptr<TNestedExpression> level_;
  std::string blockOp_ = "ALL";
  void TopRowChanged() override { UpdateRowInfo(); }
  std::unique_ptr<TBlockOpInfo> rowInfo_;
  RECT area_{};
  bool placed_ = false;
  int drilledRow_ = 1;
  bool groupVisible_ = false;
};

class TWhereGrid : public TNestedGrid {
 public:
  explicit TWhereGrid(TQryObjectManager* manager) : TNestedGrid(manager, false) {}
  void ClearRows() override;

 protected:
  bool IsRowComplete(int row, std::vector<std::string>& cells, void* rowObject) override;
};

class THavingGrid : public TNestedGrid {
 public:
  explicit THavingGrid(TQryObjectManager* manager) : TNestedGrid(manager, true) {}
};

}  // namespace vorn::queryeditor
