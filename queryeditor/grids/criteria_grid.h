// The base of the query grids (select, where, having, join): each grid row
// stands for one entry of the query model and has a row type that decides
// its cells (count, captions, widths, pick lists, default texts), so rows
// of different shapes live in one grid column. One in-place editor writes
// the cells; leaving a filled row stores it through the object manager's
// messages, and a row the manager refuses is drawn red until a later store
// of its own succeeds. Rows count from 1; row 0 is the header, which shows
// the captions of the row type under the cursor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "queryeditor/grids/draw_grid.h"

namespace vorn::queryeditor {

class TQryObjectManager;
class TCheckList;

// Pick-list kinds of a cell.
constexpr uint8_t kPickFields = 0, kPickSummaries = 3, kPickExists = 4, kPickCompare = 5, kPickCompareNoNull = 6,
                  kPickCompareSimple = 7, kPickFreeText = 8, kPickJoinFields = 9;
// Edit styles of a cell.
constexpr uint8_t kEditPlain = 0, kEditEllipsis = 1, kEditPickList = 2;
// Answers of MenuItemState.
constexpr int kMenuChecked = 0, kMenuUnchecked = 1, kMenuDisabled = 2, kMenuEnabled = 3, kMenuVisible = 4,
              kMenuHidden = 5;

struct TCellDef {
  uint8_t Kind = kPickFreeText;
  std::string Caption;
  std::string DefaultText;
  int32_t Role = 0;
  uint8_t EditStyle = kEditPlain;
  int32_t MinWidth = 0, MaxWidth = 0, Percent = 0;
};

struct TRowDef {
  std::string Caption;
  bool InMenu = true;
  int32_t TypeId = 0;
  std::vector<TCellDef> Cells;
};

struct TGridCell {
  std::string Text;
  const TCellDef* Def = nullptr;
  std::string Caption;
  int32_t Width = 0;
  uint8_t EditStyle = kEditPlain;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TGQEGrid;

struct TGridRow {
  TGQEGrid* Grid = nullptr;
  std::vector<TGridCell> Cells;
  const TRowDef* Def = nullptr;
  int32_t RowNumber = 0;
  bool HasSubLevel = false;
  bool Selected = false;
  void* Expression = nullptr;
  bool Unstored = true;
  bool Valid = true;
};

// The items of a pick-list kind (fields come from the manager).
std::vector<std::string> PickListItems(uint8_t kind, const TQryObjectManager* manager);

class TGQEGrid : public TCustomGrid {
 public:
  explicit TGQEGrid(TQryObjectManager* manager);
  ~TGQEGrid() override;

  void CreateGrid(HWND parent, const RECT& bounds);
  HWND hObjMgr = nullptr;
  TQryObjectManager* Manager() const { return manager_; }

  TGridRow* RowAt(int row) const;
  // An index past the last cell gives the last cell.
  TGridCell* CellAt(TGridRow* row, int index) const;
  // The cell, or the error box "Error accessing Row %d, Col %d" (raised as
  // EQueryError: the operation ends, the program goes on).
  TGridCell& CellOf(int cell, int row);
  void SetRowType(TGridRow* row, int type);
  void FocusGridCell(int cell, int row, bool clearSelection, bool commit);
  bool CommitRow(int row);
  LRESULT SendToManager(UINT message, WPARAM wParam, LPARAM lParam);
  void ClearSelection();
  void RenumberRows();
  int CurrentCellIndex() const { return cellIndex_; }
  const std::vector<std::unique_ptr<TRowDef>>& RowTypes() const { return rowTypes_; }
  void LayoutRows();
  virtual void LayoutRow(int row);
  // The popup menu's commands by caption.
  virtual int MenuItemState(const std::string& caption);
  virtual void MenuItemClick(const std::string& caption);
  virtual void DropField(int cell, int row, const std::string& qualifiedField);
  virtual void DeleteGridRow(int row);
  virtual void RemoveRow(int row);
  virtual void ClearRows() {}
  // The cell texts of the editor written into the current cell and the row
  // committed when it was left (the editor's exit handling).
  void EditorLeft();
  // The current cell's pick list: dropped from its editor, closed (taking
  // its item when accepted), and its window while it is shown.
  void DropDownPickList();
  void CloseUpPickList(bool accept);
  HWND PickListWindow() const;
  // The text the edited cell held when the editor came to it.
  std::string EditedCellText();

  std::string GetEditText(int col, int row) override;
  void SetEditText(int, int, const std::string&) override {}

 protected:
  virtual void InitRow(int row) { (void)row; }
  virtual void CellMouseDown(POINT client, WPARAM keys, int row);
  virtual bool FixedMouseDown(POINT client, WPARAM keys, int col, int row);
  virtual bool RowIsStored();
  virtual void LoadRow(int row, bool useModelType, int rowType) { (void)row, (void)useModelType, (void)rowType; }
  virtual bool IsRowComplete(int row, std::vector<std::string>& cells, void* rowObject);
  virtual bool StoreRow(int row, const std::vector<std::string>& cells, void* rowObject);
  virtual int GetDefaultType() { return 0; }
  virtual void CommitEdit() {}
  virtual void DrillDown(int row) { (void)row; }
  virtual void DrillOut() {}
  virtual void BuildRowDefs() {}
  TRowDef& AddRowType(const std::string& caption, bool inMenu, std::vector<TCellDef> cells);
  void AppendRowObject(int row);
  // A dropped field's text into cell `cell` of `row`, which is committed and
  // keeps the cursor.
  void PutDroppedText(int cell, int row, const std::string& text);

  void DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) override;
  void ShowCellEditor() override;
  bool KeyDown(WPARAM key) override;
  void MouseDown(POINT client, WPARAM keys) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::unique_ptr<TInplaceEdit> CreateEditor() override;
  void MoveToCell(int cell, int row);
  void NextCell(bool back);
  void ShowPopupMenu(POINT screen);

  TQryObjectManager* manager_;
  std::vector<std::unique_ptr<TGridRow>> rows_;  // entry 0: the header, no row
  std::vector<std::unique_ptr<TRowDef>> rowTypes_;
  int cellIndex_ = 0;
  int editedCell_ = 0, editedRow_ = 0;
  int anchorRow_ = 0;
  std::string oldText_;  // the edited cell's text when the editor was loaded
  bool inExit_ = false;
};

}  // namespace vorn::queryeditor
