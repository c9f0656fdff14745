// The query editor's own draw grid: columns and rows with fixed ones at the
// top and left, grid lines, a current cell with an anchor, scrolling, the
// keyboard and mouse moves, and one in-place editor over the current cell.
// Four inner operations are virtual so that the query grids decide how the
// editor shows and hides and how the current cell moves (ShowCellEditor,
// HideCellEditor, GoToCell, SetCurrentCell); a grid that does not override
// them keeps the behaviour written here. Cells are drawn by a subclass
// (DrawCell) or by TDrawGrid's OnDrawCell.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "queryeditor/query_services.h"

namespace vorn::queryeditor {

// The grid's own failures: "Grid index out of range", "Too many rows or
// columns deleted", "Grid too large for operation", "Fixed column count
// must be less than column count", "Fixed row count must be less than row
// count".
class EInvalidGridOperation : public EQueryError {
 public:
  using EQueryError::EQueryError;
};

// Grid options.
enum GridOption : uint32_t {
  goFixedVertLine = 0x1,
  goFixedHorzLine = 0x2,
  goVertLine = 0x4,
  goHorzLine = 0x8,
  goRangeSelect = 0x10,
  goDrawFocusSelected = 0x20,
  goRowSizing = 0x40,
  goColSizing = 0x80,
  goRowMoving = 0x100,
  goColMoving = 0x200,
  goEditing = 0x400,
  goTabs = 0x800,
  goRowSelect = 0x1000,
  goAlwaysShowEditor = 0x2000,
  goThumbTracking = 0x4000,
};
// A cell's drawing state.
enum GridDrawState : uint32_t { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };

class TCustomGrid;

// The in-place editor: an edit control of the grid over the current cell.
class TInplaceEdit {
 public:
  explicit TInplaceEdit(TCustomGrid& grid);
  virtual ~TInplaceEdit();
  TInplaceEdit(const TInplaceEdit&) = delete;
  TInplaceEdit& operator=(const TInplaceEdit&) = delete;

  HWND Handle() const { return hwnd_; }
  virtual void Create(HWND parent);
  std::string Text() const;
  void SetText(const std::string& text);
  void SetMaxLength(int length);
  int MaxLength() const { return maxLength_; }
  std::string EditMask;
  void SelectAll();
  void Move(const RECT& cell);
  void Hide();
  bool Visible() const;
  bool Focused() const;

 protected:
  TCustomGrid& grid_;
  HWND hwnd_ = nullptr;
  int maxLength_ = 0;
};

class TCustomGrid {
 public:
  TCustomGrid();
  virtual ~TCustomGrid();
  TCustomGrid(const TCustomGrid&) = delete;
  TCustomGrid& operator=(const TCustomGrid&) = delete;

  HWND Handle() const { return hwnd_; }
  void Create(HWND parent, const RECT& bounds);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedCols = 1, FixedRows = 1;
  int DefaultColWidth = 64, DefaultRowHeight = 24;
  int GridLineWidth = 1;
  uint32_t Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  bool EditorMode = false;
  bool Designing = false;
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  void SetDefaultRowHeight(int height);

  int Col() const { return col_; }
  int Row() const { return row_; }
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  POINT Anchor() const { return anchor_; }
  // The cell's rectangle in client coordinates; empty when it is not shown.
  RECT CellRect(int col, int row) const;
  // The cell under a client point; (-1, -1) outside the cells.
  POINT MouseCell(POINT client) const;
  TInplaceEdit* Editor() const { return editor_.get(); }
  // The in-place editor's window, made (hidden) when there is none yet, so
  // a host can take it over before the user edits a cell.
  HWND EditorWindow();
  POINT LoadedCell() const { return loaded_; }
  std::function<void()> OnClick;

  // The four operations the query grids decide.
  virtual void ShowCellEditor();
  virtual void HideCellEditor();
  virtual void GoToCell(int col, int row, bool moveAnchor);
  virtual void SetCurrentCell(int col, int row, bool moveAnchor, bool show);

  // What a cell's editor shows and writes back.
  virtual std::string GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const std::string& text);
  virtual std::string GetEditMask(int col, int row);
  virtual int GetEditLimit();
  void Invalidate();
  void InvalidateCell(int col, int row);

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  virtual std::unique_ptr<TInplaceEdit> CreateEditor();
  virtual bool CanEditShow();
  virtual void DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) = 0;
  virtual bool SelectCell(int col, int row);
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Key moves: true when the key was the grid's.
  virtual bool KeyDown(WPARAM key);
  // Told after the top visible row changed (scrolling).
  virtual void TopRowChanged() {}
  // With goRowMoving, a press in the fixed column starts moving that row;
  // the release over another row (past the last row: the last) tells it.
  void BeginRowMove(int row);
  virtual void RowMoved(int from, int to) { (void)from, (void)to; }
  int MovingRow() const { return movingRow_; }
  virtual void MouseDown(POINT client, WPARAM keys);
  void Paint();
  void ScrollIntoView(int col, int row);
  void UpdateScrollBars();
  int VisibleRows() const;

  HWND hwnd_ = nullptr;
  std::vector<int> colWidths_, rowHeights_;
  int col_ = 1, row_ = 1, topRow_ = 1, leftCol_ = 1;
  POINT anchor_{1, 1};
  POINT loaded_{-1, -1};
  std::unique_ptr<TInplaceEdit> editor_;
  bool mayModify_ = true;
  int movingRow_ = -1;
};

class TDrawGrid : public TCustomGrid {
 public:
  TDrawGrid();
  std::function<void(HDC, int col, int row, const RECT&, uint32_t state)> OnDrawCell;
  std::function<bool(int col, int row)> OnSelectCell;

 protected:
  void DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) override;
  bool SelectCell(int col, int row) override;
};

}  // namespace vorn::queryeditor
