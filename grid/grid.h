// The grid window engine under every tabular control: CGrid shows the rows
// and columns of one IGridSource, which it walks inside batches and knows
// only through its top and bottom bookmarks. It lays its columns out,
// scrolls sideways a column at a time and up and down under the two scroll
// models (a source that counts its rows: the thumb is the top row's number;
// one that does not: the thumb is 0, 4000 or 12000), and paints rows,
// headings, the indicator column and grid lines into memory bitmaps that
// WM_PAINT only copies. IGrid is what sources and owners drive it through;
// its operations are declared in slot order. Counting rules: grid rows from
// 1 (0 the heading row), cell columns from 1 (0 the indicator); the marker
// row is a visible line from 0 and leaves the headings out.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "grid/grid_bookmarks.h"
#include "grid/grid_source.h"
#include "host/framework/wnd.h"

namespace vorn {

class IGrid {
 public:
  virtual ~IGrid() = default;
  virtual void MoveToRow(int row) = 0;                     // 0
  virtual void RowMovedDown() = 0;                         // 1
  virtual void RowMovedUp() = 0;                           // 2
  virtual void ReloadFromSource() = 0;                     // 3
  virtual void RefreshRows() = 0;                          // 4
  virtual void BeginAppendRow() = 0;                       // 5
  virtual void ResyncToSource(bool keepPaintedRows) = 0;   // 6
  virtual void RefreshCurrentRow() = 0;                    // 7
  virtual void ReloadRows() = 0;                           // 8
  virtual int RelayoutAndRepaint(bool rebuildColumns) = 0;  // 9
  virtual void RepaintCurrentCell() = 0;                   // 10
  virtual void EndAppendRow() = 0;                         // 11
  virtual void RepaintCurrentRow() = 0;                    // 12
  virtual void DropRowState() = 0;                         // 13
  virtual int RelayoutAndRefocus() = 0;                    // 14
  virtual void SetBackgroundColor(COLORREF color) = 0;     // 15
  virtual void SetDragScrollRate(int ms) = 0;              // 16
  virtual void SetRowHeight(int pixels) = 0;               // 17
  virtual void SetGridLineWidth(int pixels) = 0;           // 18
  virtual void SetColumnCount(int count) = 0;              // 19
  virtual void SetRowCount(int count) = 0;                 // 20
  virtual void SetLockedColumns(int count) = 0;            // 21
  virtual void SetFrozenColumn(bool on) = 0;               // 22
  virtual void SetAllowRowSizing(bool on) = 0;             // 23
  virtual void SetAllowRowMoving(bool on) = 0;             // 24
  virtual void SetAllowColumnSizing(bool on) = 0;          // 25
  virtual void SetAllowColumnMoving(bool on) = 0;          // 26
  virtual void SetAllowEditing(bool on) = 0;               // 27
  virtual void SetAllowAddRows(bool on) = 0;               // 28
  virtual COLORREF GetBackgroundColor() = 0;               // 29
  virtual int GetCurrentColumnNumber() = 0;                // 30
  virtual int GetDragScrollRate() = 0;                     // 31
  virtual int GetRowHeight() = 0;                          // 32
  virtual int GetGridLineWidth() = 0;                      // 33
  virtual int GetColumnCount() = 0;                        // 34
  virtual int GetRowCount() = 0;                           // 35
  virtual int GetLockedColumns() = 0;                      // 36
  virtual int GetFrozenColumnIndex() = 0;                  // 37
  virtual bool GetAllowRowSizing() = 0;                    // 38
  virtual bool GetAllowRowMoving() = 0;                    // 39
  virtual bool GetAllowColumnSizing() = 0;                 // 40
  virtual bool GetAllowColumnMoving() = 0;                 // 41
  virtual bool GetAllowEditing() = 0;                      // 42
  virtual bool GetAllowAddRows() = 0;                      // 43
  virtual void SetListStyle(bool on) = 0;                  // 44
  virtual bool GetListStyle() = 0;                         // 45
  virtual int ReloadDetails() = 0;                         // 46
  virtual GridRowsetList* GetDetailRowsets() = 0;          // 47
  virtual void SetMoveDirection(int value) = 0;            // 48
  virtual int GetMoveDirection() = 0;                      // 49
  virtual bool InFocusChange() = 0;                        // 50
  virtual void SetFocusChangeDepth(int value) = 0;         // 51
  virtual int GetFocusChangeDepth() = 0;                   // 52
  virtual COLORREF GetRowSelectTextColor() = 0;            // 53
  virtual COLORREF GetRowSelectBackColor() = 0;            // 54
  virtual void SetCellChangePending(bool on) = 0;          // 55
  virtual bool GetCellChangePending() = 0;                 // 56
  virtual void SetOwnerMark(int value) = 0;                // 57
  virtual int GetOwnerMark() = 0;                          // 58
  virtual void SetDefaultMemoEditor(int value) = 0;        // 59
  virtual int GetDefaultMemoEditor() = 0;                  // 60
};

// An empty marker: a column holds one per bordered cell of its heading strip.
struct CGridHeader {};

// One column of the layout; its rectangle is in unscrolled client
// coordinates.
struct CGridColumn {
  std::vector<CGridHeader> headers{1};
  RECT rect{};
  int cellHeight = 0;
  int width = 100;
  int sourceColumn = 0;
};

class CGrid;

// A child window that shows a bitmap the grid draws (the indicator column,
// the headings).
class CGridHeaderWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Makes a bitmap of the size for the grid to draw into (none for an
  // empty size or one beyond the host's surfaces).
  HDC BeginDrawing(HDC screen, int width, int height);
  void EndDrawing();
  void DropBitmap();
  HBITMAP bitmap = nullptr;
  CGrid* grid = nullptr;

 private:
  HDC drawing_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// The hint shown beside the vertical bar while its thumb is dragged.
class CScrollBarTip : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetText(const std::u16string& text);
  std::u16string text;
};

class CGrid : public CWnd, public IGrid {
 public:
  CGrid();
  ~CGrid() override;

  // The owner's calls before and around the window.
  void AttachSource(IGridSource* source, int columnSlots, int headingRows, int fixedColumns, int gridLineWidth);
  void ShowVerticalScrollBar(bool show);
  void ShowHorizontalScrollBar(bool show);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- CGrid's own operations, in their order
  virtual void TabToCell();                                           // 1
  virtual void OnCellEditEnded() {}                                   // 2
  virtual void OnCellEditorShown() {}                                 // 3
  virtual void OnCurrentCellChanged() {}                              // 4
  virtual void FillBackground(HDC dc, const RECT& rect);              // 5
  virtual void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush);  // 6
  virtual void ReloadKeepMarker();                                    // 7
  virtual int Reload(bool unused, bool reopenEditor, bool resetTop);  // 8
  // 9-13, 14-20, 21, 22 are IGrid's, declared below in IGrid's order.
  virtual void ReloadResetMarker();                                   // 23
  // 24-70 are IGrid's as well.
  virtual void RefreshEditorColumns();                                // 71

  // ---- IGrid
  void MoveToRow(int row) override;
  void RowMovedDown() override;
  void RowMovedUp() override;
  void ReloadFromSource() override;
  void RefreshRows() override;
  void BeginAppendRow() override;
  void ResyncToSource(bool keepPaintedRows) override;
  void RefreshCurrentRow() override;
  void ReloadRows() override;
  int RelayoutAndRepaint(bool rebuildColumns) override;
  void RepaintCurrentCell() override;
  void EndAppendRow() override;
  void RepaintCurrentRow() override;
  void DropRowState() override;
  int RelayoutAndRefocus() override;
  void SetBackgroundColor(COLORREF color) override;
  void SetDragScrollRate(int ms) override { dragScrollRate = ms; }
  void SetRowHeight(int pixels) override;
  void SetGridLineWidth(int pixels) override;
  void SetColumnCount(int count) override;
  void SetRowCount(int count) override { rowCount = count; }
  void SetLockedColumns(int count) override;
  void SetFrozenColumn(bool on) override;
  void SetAllowRowSizing(bool on) override { allowRowSizing = on; }
  void SetAllowRowMoving(bool on) override { allowRowMoving = on; }
  void SetAllowColumnSizing(bool on) override { allowColumnSizing = on; }
  void SetAllowColumnMoving(bool on) override { allowColumnMoving = on; }
  void SetAllowEditing(bool on) override;
  void SetAllowAddRows(bool on) override { allowAddRows = on; }
  COLORREF GetBackgroundColor() override { return backgroundColor; }
  int GetCurrentColumnNumber() override;
  int GetDragScrollRate() override { return dragScrollRate; }
  int GetRowHeight() override { return rowHeight; }
  int GetGridLineWidth() override { return gridLineWidth; }
  int GetColumnCount() override { return columnSlots - fixedColumns; }
  int GetRowCount() override { return rowCount; }
  int GetLockedColumns() override { return lockedColumns; }
  int GetFrozenColumnIndex() override;
  bool GetAllowRowSizing() override { return allowRowSizing; }
  bool GetAllowRowMoving() override { return allowRowMoving; }
  bool GetAllowColumnSizing() override { return allowColumnSizing; }
  bool GetAllowColumnMoving() override { return allowColumnMoving; }
  bool GetAllowEditing() override { return allowEditing; }
  bool GetAllowAddRows() override { return allowAddRows; }
  void SetListStyle(bool on) override { listStyle = on; }
  bool GetListStyle() override { return listStyle; }
  int ReloadDetails() override;
  GridRowsetList* GetDetailRowsets() override { return &detailRowsets; }
  void SetMoveDirection(int value) override { moveDirection = value; }
  int GetMoveDirection() override { return moveDirection; }
  bool InFocusChange() override { return focusChangeDepth > 0; }
  void SetFocusChangeDepth(int value) override { focusChangeDepth = value; }
  int GetFocusChangeDepth() override { return focusChangeDepth; }
  COLORREF GetRowSelectTextColor() override { return rowSelectTextColor; }
  COLORREF GetRowSelectBackColor() override { return rowSelectBackColor; }
  void SetCellChangePending(bool on) override { cellChangePending = on; }
  bool GetCellChangePending() override { return cellChangePending; }
  void SetOwnerMark(int value) override { ownerMark = value; }
  int GetOwnerMark() override { return ownerMark; }
  void SetDefaultMemoEditor(int value) override { defaultMemoEditor = value; }
  int GetDefaultMemoEditor() override { return defaultMemoEditor; }

  // ---- geometry and state the owners and the tests read
  const std::vector<std::unique_ptr<CGridColumn>>& Columns() const { return columns; }
  const RECT& DataArea() const { return dataArea; }
  int MarkerRow() const { return markerRow; }
  int RowMode() const { return rowMode; }
  int FirstScrolledColumn() const { return firstScrolledColumn; }
  int HorizontalThumb() const { return horizontalThumb; }
  int VerticalThumb() const { return verticalThumb; }
  int UncountedThumb() const { return uncountedThumb; }
  int TopRowNumber() const { return topRowNumber; }
  int VisibleRowCapacity() const { return visibleRowCapacity; }
  int VisibleColumns() const { return visibleColumns; }
  int PaintedRows() const { return paintedRows; }
  bool SourceCountsRows() const { return sourceCountsRows; }
  bool NewRowShown() const { return newRowShown; }
  GridBookmark TopBookmark() const { return topBookmark.Get(); }
  bool HasBottomBookmark() const { return static_cast<bool>(bottomBookmark); }
  CScrollBarTip* ScrollTip() const { return scrollTip.get(); }
  CWnd& VerticalBar() { return vScrollBar; }
  CWnd& HorizontalBar() { return hScrollBar; }
  CGridHeaderWnd& IndicatorWindow() { return indicatorWnd; }
  CGridHeaderWnd& HeadingWindow() { return headingWnd; }
  HBITMAP RowsBitmap() const { return rowsBitmap; }
  // The column under a client x: the first scrolled one left of the data
  // columns, -1 past them.
  int ColumnAt(int x) const;
  // Scrolls the column into view; answers whether it scrolled (the index
  // follows the column when locked columns rotate the array).
  bool ScrollColumnIntoView(int* index);
  // A mouse button message on a header window goes to the source for the
  // column under it (the point is in the header window's client area).
  void HeadingMouseAction(CGridHeaderWnd& header, UINT message, WPARAM keys, POINT point);
  // Adds a row to the selection; the grid owns the bookmark from now on.
  void SelectRow(GridBookmark bookmark);
  void SetRowSelectColors(COLORREF text, COLORREF back) {
    rowSelectTextColor = text;
    rowSelectBackColor = back;
  }
  // Paints the headings and the rows into another context over `area`.
  void PaintInto(HDC dc, const RECT& area, bool headings);
  // The same onto a device of another resolution (a printer's page): the
  // grid's screen pixels are scaled by the two devices' pixels per inch.
  void PaintIntoAtDeviceScale(HDC dc, const RECT& area, bool headings);
  // The mapping of that scaling set on `dc`: the grid's screen pixels per
  // inch onto the device's (the caller saves and restores the context).
  void ApplyDeviceScale(HDC dc);

  // ---- navigation, selection and editing (grid_keys.cpp, grid_edit.cpp)
  // The navigation keys of the grid and of its open editor (Tab, Enter,
  // Esc, Page Up to Down arrow); other keys do nothing here.
  void DispatchKey(UINT key);
  // Makes the column's cell on the marker row current and opens its editor
  // there (in select mode: selects the row).
  void PlaceCellEditor(int column);
  // Commits the open edit: false when the source refused it (the move that
  // asked does nothing further); true at once without an editor.
  bool CommitCellEdit();
  // Closes the open editor (in select mode: adjusts the selection before
  // a move); editing stays set when the source refuses.
  void EndCellEdit();
  // Takes the stored value back into the open editor (Esc).
  void UndoCellEdit();
  // The focus goes to the open editor, or the current cell's editor opens.
  void FocusCurrentCell();
  // Steps the current row by one, as Down and Up do.
  void DownStep();
  void UpStep();
  // Gives back every selected row (the owner, when it closes).
  void ReleaseRowBookmarks();
  bool Editing() const { return editing; }
  HWND EditorWindow() const { return editorWindow; }
  int EditorKeyMode() const { return editorKeyMode; }
  int CurrentColumnIndex() const { return currentColumn; }
  int CurrentRowIndex() const { return currentRow; }
  size_t SelectedRowCount() const { return selectedRows.size(); }
  GridBookmark SelectedRowAt(size_t k) const { return k < selectedRows.size() ? selectedRows[k].Get() : nullptr; }
  bool SelectMode() const { return rowSelect || multiSelect; }
  // A key typed or a click inside the editor: Home, End, Left and Right
  // stay in it from now on.
  void MarkEditorTyped() { editorKeyMode = 2; }
  void FocusEditorNow() { FocusEditor(); }

  // ---- the mouse (grid_mouse.cpp)
  // A left click in the grid window's client area (the list box calls it).
  void ClickCell(int x, int y);
  void RightClickCell(int x, int y);
  // A button message or mouse move on a header window (point in that
  // window's client area).
  void HeaderMouse(CGridHeaderWnd& header, UINT message, WPARAM keys, POINT point);
  void MouseMoveInGrid(int x, int y);
  // Exchanges the display places of two neighbouring data columns; false,
  // and nothing changes, when either place is not a data column.
  bool ExchangeColumns(int a, int b);
  // The automatic column scroll of a column move (timer id 1).
  void ColumnMoveTimerStep();
  bool ColumnMoving() const { return columnMoving; }
  int MovingColumn() const { return movingColumn; }

  // ---- the options the owner sets directly
  bool hasIndicator = true;
  bool hasColumnHeadings = true;
  bool hasVScrollHintText = true;
  bool integralHeight = false;
  bool hasRowLines = true;
  bool hasColumnLines = true;
  bool rowSelect = false;
  bool multiSelect = false;
  bool horizontalBarAutomatic = true;
  bool verticalBarAutomatic = true;
  bool transparent = false;

 protected:
  // Life cycle and layout.
  int OnCreate();
  void OnSize(WPARAM type, int cx, int cy);
  void OnPaint();
  void OnHScroll(int code, int position);
  void OnVScroll(int code, int position);
  void BuildDataColumns(bool atCreation);
  void Relayout();
  void ComputeDataArea();
  void PlaceChildWindows(int cx, int cy);
  void AutomaticHorizontalBar(int cx);
  void SetHorizontalRange();
  void UpdateVerticalScrollRange();
  void SetVerticalThumb(int value);
  void MoveColumnInArray(int from, int to);
  int ClientWidth() const;
  int ClientHeight() const;
  int RowPitch() const { return rowHeight + gridLineWidth; }
  int HeadingTop() const { return hasColumnHeadings ? RowPitch() : 0; }
  // A marker row's current row index: the headings count in.
  int CurrentRowFromMarker(int marker) const { return marker + (hasColumnHeadings ? headingRows : 0); }

  // Positions and bookmarks.
  bool DecideScrollModel();
  bool GoToTopRow();
  bool GoToBottomRow();
  void TakeCurrentAsTop();
  void FreeBottom();
  void PutCurrentRowAtBottom(bool goToLast);
  int StepUp(int k);
  int StepDown(int k);
  int FindMarkerRow();
  void FindBottomAfterScroll();
  void UpdateVerticalThumb();
  void EstimateCapacity();
  void ScrollToFirstOrLast(bool last);

  // Painting.
  void RepaintRows();
  void PaintRowsInto(HDC dc, bool printing);
  void BuildCellRects(std::vector<int>* numbers, std::vector<RECT>* rects, int top);
  void FillColumnColours(HDC dc, const std::vector<int>& numbers, const std::vector<RECT>& rects, int top, int bottom);
  // The lines of the whole area, or of a band of it.
  void DrawGridLines(HDC dc, int bandTop = -1000000, int bandBottom = 1000000);
  // Whether the row the source stands on is one of the selected rows (its
  // details' rows too, with linked details).
  bool IsCurrentSourceRowSelected();
  // The cells of the painted rows a column at a time, for a source that does
  // not paint whole rows; `modes` holds each row's row mode.
  void PaintColumnByColumn(HDC dc, const std::vector<int>& numbers, const std::vector<int>& modes, int top);
  void RebuildIndicator();
  void RebuildHeadings();
  void DrawColumnStrip(HDC dc, const CGridColumn& column, int offset, HBRUSH brush);
  void DrawBorderedCell(HDC dc, const RECT& cell);
  void DrawMarker(HDC dc, const RECT& cell);
  void MoveMarker(int previous);
  void DrawGridText(HDC dc, const std::u16string& text, RECT rect);
  void ScrollRowsBitmap(int k);
  void PaintRowsFromCurrent(HDC dc, int firstRow, int count);
  // The source paints the cell (as row `paintRow`) or the grid draws the
  // text of row `textRow`.
  void PaintCellContent(HDC dc, const CGridColumn& column, const RECT& cell, int paintRow, int textRow);
  void RepaintCellAt(HDC dc, const CGridColumn& column, int top, int bottom, int rowArgument);

  // The editor after reloads, scrolls and layouts.
  // In select mode the selection stays as it is across a reload.
  void CloseEditor() {
    if (!SelectMode()) EndCellEdit();
  }
  void PlaceEditor() {
    if (!SelectMode() || listStyle) PlaceCellEditor(currentColumn);
  }
  void MoveEditor();
  // Opens the editor of column index c over `cell` (client coordinates).
  void OpenEditor(int c, RECT cell, int clickX, int clickY, bool takeClick);
  // The cell rectangle of column index c on the marker row's line, in
  // client coordinates.
  RECT MarkerCellRect(int c) const;
  int FirstDataColumn() const { return std::max(1, fixedColumns); }
  int LastColumn() const { return static_cast<int>(columns.size()) - 1; }
  bool EditorHasFocus() const;
  void FocusEditor();
  void InstallKeyFilter(HWND window);
  void RemoveKeyFilter();
  void RepaintCellNow();
  // The keys the grid window handles itself.
  static bool GridKeepsKey(UINT key);
  // Keys (grid_keys.cpp).
  void NextCell();
  void PreviousCell();
  void GoToLastColumnOfPreviousRow();
  void FirstOrLastColumn(bool last);
  void FirstOrLastRow(bool last);
  void PageStep(bool down);
  void AfterMove(bool down, bool moveFlag);
  void EditorColumnFocus();
  // Selection.
  void SelectForEditor(bool byMouse);
  void SelectCurrentRow();
  bool IsSelected(GridBookmark bookmark, const GridBookmarkList* details);
  void AdjustSelectionBeforeMove();
  void RemoveLastSelected();
  void EmptySelection();
  void SelectRangeByMouse();
  void RepaintSelection();
  // Mouse (grid_mouse.cpp).
  enum class HitZone { None, ColumnBorder, Heading, RowBorder, Indicator, Cell };
  struct Hit {
    HitZone zone = HitZone::None;
    int column = -1, row = -1;
    RECT cell{};
  };
  Hit HitTest(int x, int y) const;
  void ClickDataCell(const Hit& hit, bool withPoint, int x, int y);
  void HeadingClick(int column);
  void IndicatorClick(int row);
  void InvertLine(int x, int y, bool vertical);
  void HighlightColumn(int column);
  void ColumnMoveStep(int x);
  void FinishColumnMove();
  void FinishColumnSizing(int x);
  void FinishRowSizing(int y);
  void StopScrollTimer();

  void ShowTip(const std::u16string& text);
  void HideTip();
  std::u16string TipText(int top) const;

  // ---- fields (the defaults of construction)
  std::vector<GridBookmarkHolder> selectedRows;
  std::vector<std::unique_ptr<CGridColumn>> columns;
  int uncountedThumb = 0;
  int dragScrollRate = 300;
  int rowHeight = 17;
  int rowCount = 1;
  int columnSlots = 0;
  int headingRows = 0;
  int fixedColumns = 0;
  int lockedColumns = 0;
  bool frozenColumnOn = false;
  int gridLineWidth = 0;
  int horizontalThumb = 0;
  int verticalThumb = 0;
  int highlightedColumn = 0;
  int topRowNumber = 1;
  int firstScrolledColumn = 1;
  int horizontalOffset = 0;
  int paintedRight = 0;
  int paintedBottom = 0;
  int visibleRowCapacity = -1;
  int visibleColumns = 0;
  int paintedRows = 0;
  int movingColumn = 0;
  int currentColumn = 1;
  int currentRow = 1;
  int markerRow = -1;
  int selectionExtent = 0;
  bool listStyle = false;
  COLORREF highlightColor;
  int ownerMark = 0;
  COLORREF backgroundColor;
  COLORREF rowSelectTextColor = 0, rowSelectBackColor = 0;
  HBRUSH backgroundBrush = nullptr;
  POINT dragStart{}, dragLast{};
  HBITMAP rowsBitmap = nullptr;
  CWnd hScrollBar, vScrollBar;
  CGridHeaderWnd indicatorWnd, headingWnd;
  RECT dataArea{};
  bool windowReady = false;
  bool tipShown = false;
  bool columnSizing = false;
  bool rowSizing = false;
  bool columnMoving = false;
  bool sizeHandlingReady = false;
  bool editing = false;
  bool vScrollBarShown = true;
  bool hScrollBarShown = true;
  bool sourcePaintsCells = false;
  bool sourcePaintsRows = true;
  bool sourceCountsRows = false;
  bool autoScrollTimerRunning = false;
  bool selectionFresh = true;
  bool shiftHeld = false;
  bool ctrlHeld = false;
  bool extendingSelection = false;
  bool allowRowSizing = true, allowRowMoving = true, allowColumnSizing = true, allowColumnMoving = true;
  bool allowEditing = true, allowAddRows = true;
  bool newRowShown = false;
  bool newRowDrawn = false;
  bool busy = false;
  bool selectingByMouse = false;
  bool pageDownStep = false, pageUpStep = false;
  bool reloaded = false;
  bool keyboardNavigation = false;
  bool incrementalRowMove = true;
  bool newRowStep = false;
  bool editorHadFocus = false;
  bool firstFocusPending = false;
  UINT_PTR scrollTimerId = 0;
  int scrollDirection = -1;
  int rowMode = kGridRowModeFind;
  int editorKeyMode = 0;
  IGridSource* source = nullptr;
  CGridColumn* currentColumnObject = nullptr;
  HWND editorWindow = nullptr;
  std::unique_ptr<CScrollBarTip> scrollTip;
  GridBookmarkHolder topBookmark, bottomBookmark;
  GridRowsetList detailRowsets;
  GridDetailHolder topDetails, bottomDetails;
  std::vector<GridDetailHolder> selectedDetails;
  bool hasDetails = false;
  int moveDirection = 0;
  int focusChangeDepth = 0;
  bool colorChange = false;
  bool cellChangePending = true;
  bool suppressTip = false;
  bool columnMoveStep = false;
  int highlightedAt = -1;  // the x the highlighted column was inverted at
  int defaultMemoEditor = 0;

  // What the indicator showed at its last build.
  struct IndicatorState {
    int paintedRows = -2, areaHeight = -1, markerRow = -2;
    bool newRow = false, headings = false;
    bool operator==(const IndicatorState&) const = default;
  } indicatorState;
};

}  // namespace vorn
