// The Joins page's grid: the field pairs of one join (first field,
// operator, second field), the join chosen in the join selector or by a
// click on its line. On "<Create a new join>" the grid is empty and a pair
// typed there makes a new join. The outer-join boxes follow the join shown.
// The manager drives it as its join grid.
#pragma once
#include <functional>

#include "queryeditor/grids/criteria_grid.h"
#include "queryeditor/query_views.h"

namespace vorn::queryeditor {

class TJoinGrid : public TGQEGrid, public IJoinGridView {
 public:
  explicit TJoinGrid(TQryObjectManager* manager);

  void ShowJoinInGrid(TdmJoin* join);
  void ShowPair(int row, TdmJoin* join);
  void RefreshJoinGrid();
  // The join selector: the panel's captions, one of them chosen.
  const JoinCaptionList& SelectorItems() const { return captions_; }
  int SelectorIndex() const { return selected_; }
  // The user chose entry `index` of the selector.
  void SelectorChanged(int index);
  // Delete pressed in the selector: the shown join asks and goes.
  void SelectorDelete();
  // Told each time the selector's entries or its choice change.
  std::function<void()> OnSelectorShown;

  // The view the manager drives.
  void ShowJoin(TdmJoin* join) override { ShowJoinInGrid(join); }
  TdmJoin* ShownJoin() override { return shown_; }
  void Clear() override { ClearRows(); }
  void UpdateOuterChecks() override;
  void SetCaptions(const JoinCaptionList& captions) override;
  void SelectLastCaption() override;
  TdmJoin* SelectedCaptionJoin() override;
  void TakeFocus() override;

  void DropField(int cell, int row, const std::string& qualifiedField) override;
  void DeleteGridRow(int row) override;
  void ClearRows() override;
  int MenuItemState(const std::string& caption) override;

 protected:
  void BuildRowDefs() override;
  void InitRow(int row) override;
  bool StoreRow(int row, const std::vector<std::string>& cells, void* rowObject) override;
  void CommitEdit() override;

 private:
  void SelectCaptionOf(TdmJoin* join);
  TdmJoin* shown_ = nullptr;
  JoinCaptionList captions_;
  int selected_ = -1;
};

}  // namespace vorn::queryeditor
