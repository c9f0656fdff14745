// CStringGridSource: the grid source of a ListBox whose rows are texts (an
// array's elements, file names, the current table's fields). The rows stay
// in the order they were added; an order array of 32-bit indexes gives the
// row shown at each grid row, so that sorting (by the collation order) and
// taking it back never move a string. The row number serves as the
// bookmark; rows count from 1 on the interface and `current` from 0. The
// owner paints a row in its own font and colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/supports.h"
#include "grid/grid_source.h"

namespace vorn {

// What the source asks of the control it serves when it paints a row.
class IStringSourceOwner {
 public:
  virtual HFONT RowFont() = 0;
  // The colour pair text of a plain row or of a highlighted one.
  virtual std::u16string RowColors(bool highlighted) = 0;
  virtual bool RowsEnabled() = 0;
  // A transparent control lets its parent paint behind the row: true when
  // it did.
  virtual bool PaintBehindRow(HDC dc, const RECT& rect) = 0;

 protected:
  ~IStringSourceOwner() = default;
};

class CStringGridSource : public IGridSource, public CSupports {
 public:
  explicit CStringGridSource(IStringSourceOwner* owner) : owner_(owner) {}
  ~CStringGridSource() override = default;
  ISupports* QueryInterface(int id) override;

  // ---- the list box's operations
  void AddItem(std::u16string text) { rows_.push_back(std::move(text)); }
  void Clear() { rows_.clear(); }
  // The order array again, by collation when `sorted`.
  void BuildOrder(bool sorted);
  int Count() const { return static_cast<int>(rows_.size()); }
  // The text shown at grid row r (1-based); null outside the rows.
  const std::u16string* RowText(int row) const;
  // The current item's text; null when current lies outside the rows.
  const std::u16string* CurrentText() const;
  int Current() const { return current_; }
  void SetColumnWidth(int pixels) { columnWidth_ = pixels; }
  IGrid* Grid() const { return grid_; }
  // Finds from the item after the current one (wrapping, at most every row
  // once) the first whose first character upper-cased is `upper`; its
  // row number, or 0.
  int FindByFirstCharacter(char16_t upper) const;

  // ---- IGridSource
  bool HasCurrentRow() override { return true; }
  bool GetCurrentRowNumber(int* row) override;
  bool GetRowCount(int* count) override;
  bool PaintsCells() override { return false; }
  bool GetCellText(int mode, int row, int column, std::u16string* text) override;
  void GetCurrentCellText(int column, std::u16string* text) override;
  void PaintCell(int, int, int, HDC, int, int, int, int) override {}
  void PaintRow(int mode, int row, const int* columns, const RECT* rects, int count, HDC dc) override;
  void PaintNewRow(const int*, const RECT*, int, HDC) override {}
  HWND OpenCellEditor(int, int, int, int, int, int, CWnd*, int, int, bool, bool) override { return nullptr; }
  int CancelCellEdit() override { return 0; }
  int CommitCellEdit() override { return 0; }
  void MoveCellEditor(const RECT&) override {}
  void RefreshCellEditor() override {}
  bool IsAtEnd() override { return current_ == -1 || current_ >= Count(); }
  bool IsAtStart() override { return current_ < 0; }
  void AppendRow() override {}
  void AbandonRow() override {}
  void SaveRow() override {}
  int GetColumnWidth(int column) override { return column == 0 ? 0 : columnWidth_; }
  void AttachRowset(ISupports*) override {}
  ISupports* GetRowset() override { return nullptr; }
  void BeginBatch() override;
  void EndBatch() override;
  bool PaintsRows() override { return true; }
  bool IsRowModified() override { return false; }
  bool MoveRow(int direction) override;
  bool GoToRowNumber(int row) override;
  GridBookmark GetBookmark() override;
  bool GoToBookmark(GridBookmark bookmark) override;
  bool BookmarksEqual(GridBookmark a, GridBookmark b) override { return a == b; }
  void FreeBookmark(GridBookmark) override {}
  bool IsAtFirstRow() override { return current_ == 0; }
  bool IsAtLastRow() override { return current_ >= Count() - 1; }
  bool IsAtSavedRow() override { return saved_ == current_; }
  void AttachGrid(IGrid* grid) override { grid_ = grid; }
  HBRUSH GetCellBrush(int, COLORREF* color) override;
  HBRUSH GetHeadingBrush(int, COLORREF*) override { return nullptr; }
  HBRUSH GetEditorBrush(int) override { return nullptr; }
  void SetBackgroundColor(COLORREF) override {}
  void SetColumns(ISupports*) override {}
  void RebindColumns() override {}
  void RemoveAllColumns() override {}
  void RemoveColumn(int) override {}
  IGridSourceColumn* MoveColumn(int, int) override { return nullptr; }
  IGridSourceColumn* InsertColumn(int) override { return nullptr; }
  IGridSourceColumn* AddColumn() override { return nullptr; }
  IGridSourceColumn* GetColumn(int) override { return nullptr; }
  ISupports* GetOwner() override { return nullptr; }
  IGridSourceColumn* MarkColumnByField(const char16_t*) override { return nullptr; }
  int GetMarkedColumnIndex() override { return -1; }
  void HeadingMouse(int, UINT, WPARAM) override {}
  bool IsActive() override { return true; }
  bool OrderChangedSince(GridBookmark) override { return true; }
  bool HasWorkArea() override { return false; }
  bool HasLinkedDetails() override { return false; }
  void CollectDetailRowsets(GridRowsetList*) override {}
  void ClearList(GridRowsetList*) override {}
  void CollectBookmarks(const GridRowsetList&, GridBookmarkList*) override {}
  void RestoreDetailPositions(const GridRowsetList&, const GridBookmarkList&) override {}
  void FreeBookmarks(GridBookmarkList*) override {}
  bool DetailRowEquals(ISupports*, GridBookmark, GridBookmark) override { return true; }
  bool DetailRowsEqual(const GridRowsetList&, const GridBookmarkList&, const GridBookmarkList&) override {
    return true;
  }
  GridBookmarkList* GetSavedDetailBookmarks() override { return &spare_; }
  void ApplyColumnFonts(int) override {}
  void RefreshEditorColumns() override {}
  void SetEditorButtonValue(int, int, int, int, int, int, const CVar*) override {}
  bool IsEditorColumn(int) override { return false; }
  void SetEditorButtonState(int, int, int) override {}

 private:
  std::vector<std::u16string> rows_;
  int current_ = 0;
  int saved_ = 0;
  int columnWidth_ = 0;
  IGrid* grid_ = nullptr;
  IStringSourceOwner* owner_;
  bool notify_ = true;
  std::vector<int32_t> order_;  // empty while the list is
  GridBookmarkList spare_;
};

}  // namespace vorn
