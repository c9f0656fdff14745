// The Selection page's grid: one row per select-list entry of the query, a
// plain field with its output name or a summary of a field, followed by an
// empty row for a new entry. It stores and deletes rows through the
// object manager's GQM_SELECTROW and reloads them from the projectors the
// manager keeps; the manager drives it as its projection grid.
#pragma once
#include "queryeditor/grids/criteria_grid.h"
#include "queryeditor/query_views.h"

namespace vorn::queryeditor {

constexpr int kSelectFieldRow = 0, kSelectSummaryRow = 1;

class TSelectGrid : public TGQEGrid, public ISelectGridView {
 public:
  explicit TSelectGrid(TQryObjectManager* manager);

  void LoadFromStatement(TQStatement* statement);
  // The view the manager drives.
  void Bind(TQStatement* statement) override { statement_ = statement; }
  void ShowProjector(int row) override;
  void RemoveRow(int row) override { TGQEGrid::RemoveRow(row); }
  void Reload() override { LoadFromStatement(statement_); }
  // A row dragged from `from` to `to` in the fixed column.
  void RowMoved(int from, int to) override;
  void DropField(int cell, int row, const std::string& qualifiedField) override;
  void DeleteGridRow(int row) override;

 protected:
  void BuildRowDefs() override;
  void InitRow(int row) override;
  void LoadRow(int row, bool useModelType, int rowType) override;
  bool IsRowComplete(int row, std::vector<std::string>& cells, void* rowObject) override;
  bool StoreRow(int row, const std::vector<std::string>& cells, void* rowObject) override;
  void CommitEdit() override;
  int GetDefaultType() override { return kSelectFieldRow; }

 private:
  int FieldCellOf(const TGridRow* row) const;
  TQStatement* statement_ = nullptr;
};

}  // namespace vorn::queryeditor
