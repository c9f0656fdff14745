// The contract between the grid window and the rows it shows: IGridSource,
// the one interface through which a grid counts, steps, reads, paints and
// edits the rows of its source, and IGridSourceColumn, one column of a
// rowset source. Operations are declared in slot order, one a line with its
// slot as a comment; nothing relies on the numbers. Bookmarks are opaque
// handles: whoever receives one owns it and gives it back with FreeBookmark
// (grid_bookmarks.h holds them so that this happens exactly once). Row 0 is
// the heading row, column 0 the indicator; column lists count from 0.
#pragma once
#include <string>
#include <vector>

#include "host/os/gdi_types.h"
#include "host/os/win_types.h"

namespace vorn {

struct ISupports;
struct CVar;
class CWnd;
class IGrid;
class ICellEdit;
class IGridSourceColumn;

// A row of the source as the source remembers it; null is no bookmark.
using GridBookmark = void*;
// Bookmarks of linked detail rowsets, one per rowset of a GridRowsetList.
using GridBookmarkList = std::vector<GridBookmark>;
using GridRowsetList = std::vector<ISupports*>;

// The row modes the grid passes to GetCellText, PaintCell and PaintRow.
inline constexpr int kGridRowModeFind = 0;       // the source finds the row itself
inline constexpr int kGridRowModeCurrent = 3;    // the grid has made the row current
inline constexpr int kGridRowModeSelected = 0x20000;  // the row belongs to the selection

// MoveRow directions.
inline constexpr int kGridMoveNext = 1, kGridMovePrevious = 2, kGridMoveFirst = 4, kGridMoveLast = 5;

// A commit or cancel answer of 2 refuses: the editor stays open.
inline constexpr int kGridEditRefused = 2;

class IGridSource {
 public:
  virtual ~IGridSource() = default;
  virtual bool HasCurrentRow() = 0;                                               // 0
  virtual bool GetCurrentRowNumber(int* row) = 0;                                 // 1
  virtual bool GetRowCount(int* count) = 0;                                       // 2
  virtual bool PaintsCells() = 0;                                                 // 3
  virtual bool GetCellText(int mode, int row, int column, std::u16string* text) = 0;  // 4
  virtual void GetCurrentCellText(int column, std::u16string* text) = 0;          // 5
  virtual void Unused6() {}                                                       // 6
  virtual void PaintCell(int mode, int row, int column, HDC dc, int left, int top, int right, int bottom) = 0;  // 7
  virtual void PaintRow(int mode, int row, const int* columns, const RECT* rects, int count, HDC dc) = 0;  // 8
  virtual void PaintNewRow(const int* columns, const RECT* rects, int count, HDC dc) = 0;                 // 9
  virtual HWND OpenCellEditor(int column, int row, int left, int top, int right, int bottom, CWnd* grid, int clickX,
                              int clickY, bool newRow, bool forwardClick) = 0;    // 10
  virtual int CancelCellEdit() = 0;                                               // 11
  virtual int CommitCellEdit() = 0;                                               // 12
  virtual void MoveCellEditor(const RECT& cell) = 0;                              // 13
  virtual void RefreshCellEditor() = 0;                                           // 14
  virtual bool IsAtEnd() = 0;                                                     // 15
  virtual bool IsAtStart() = 0;                                                   // 16
  virtual void AppendRow() = 0;                                                   // 17
  virtual void AbandonRow() = 0;                                                  // 18
  virtual void SaveRow() = 0;                                                     // 19
  virtual int GetColumnWidth(int column) = 0;                                     // 20
  virtual void AttachRowset(ISupports* rowset) = 0;                               // 21
  virtual ISupports* GetRowset() = 0;                                             // 22
  virtual void BeginBatch() = 0;                                                  // 23
  virtual void EndBatch() = 0;                                                    // 24
  virtual int Unused25() { return 0; }                                            // 25
  virtual bool PaintsRows() = 0;                                                  // 26
  virtual bool IsRowModified() = 0;                                               // 27
  virtual bool MoveRow(int direction) = 0;                                        // 28
  virtual bool GoToRowNumber(int row) = 0;                                        // 29
  virtual GridBookmark GetBookmark() = 0;                                         // 30
  virtual bool GoToBookmark(GridBookmark bookmark) = 0;                           // 31
  virtual bool BookmarksEqual(GridBookmark a, GridBookmark b) = 0;                // 32
  virtual void FreeBookmark(GridBookmark bookmark) = 0;                           // 33
  virtual bool IsAtFirstRow() = 0;                                                // 34
  virtual bool IsAtLastRow() = 0;                                                 // 35
  virtual bool IsAtSavedRow() = 0;                                                // 36
  virtual void AttachGrid(IGrid* grid) = 0;                                       // 37
  virtual HBRUSH GetCellBrush(int column, COLORREF* color) = 0;                   // 38
  virtual HBRUSH GetHeadingBrush(int column, COLORREF* color) = 0;                // 39
  virtual HBRUSH GetEditorBrush(int column) = 0;                                  // 40
  virtual void SetBackgroundColor(COLORREF color) = 0;                            // 41
  virtual void SetColumns(ISupports* fields) = 0;                                 // 42
  virtual void RebindColumns() = 0;                                               // 43
  virtual void RemoveAllColumns() = 0;                                            // 44
  virtual void RemoveColumn(int index) = 0;                                       // 45
  virtual IGridSourceColumn* MoveColumn(int from, int to) = 0;                    // 46
  virtual IGridSourceColumn* InsertColumn(int index) = 0;                         // 47
  virtual IGridSourceColumn* AddColumn() = 0;                                     // 48
  virtual IGridSourceColumn* GetColumn(int index) = 0;                            // 49
  virtual ISupports* GetOwner() = 0;                                              // 50
  virtual IGridSourceColumn* MarkColumnByField(const char16_t* field) = 0;        // 51
  virtual int GetMarkedColumnIndex() = 0;                                         // 52
  virtual void HeadingMouse(int column, UINT message, WPARAM keys) = 0;           // 53
  virtual bool IsActive() = 0;                                                    // 54
  virtual bool OrderChangedSince(GridBookmark bookmark) = 0;                      // 55
  virtual bool HasWorkArea() = 0;                                                 // 56
  virtual bool HasLinkedDetails() = 0;                                            // 57
  virtual void CollectDetailRowsets(GridRowsetList* list) = 0;                    // 58
  virtual void ClearList(GridRowsetList* list) = 0;                               // 59
  virtual void CollectBookmarks(const GridRowsetList& rowsets, GridBookmarkList* bookmarks) = 0;  // 60
  virtual void RestoreDetailPositions(const GridRowsetList& rowsets, const GridBookmarkList& bookmarks) = 0;  // 61
  virtual void FreeBookmarks(GridBookmarkList* bookmarks) = 0;                    // 62
  virtual bool DetailRowEquals(ISupports* rowset, GridBookmark a, GridBookmark b) = 0;  // 63
  virtual bool DetailRowsEqual(const GridRowsetList& rowsets, const GridBookmarkList& a,
                               const GridBookmarkList& b) = 0;                    // 64
  virtual GridBookmarkList* GetSavedDetailBookmarks() = 0;                        // 65
  virtual void ApplyColumnFonts(int changes) = 0;                                 // 66
  virtual void RefreshEditorColumns() = 0;                                        // 67
  virtual void SetEditorButtonValue(int row, int column, int, int, int, int, const CVar* value) = 0;  // 68
  virtual bool IsEditorColumn(int column) = 0;                                    // 69
  virtual void SetEditorButtonState(int row, int column, int value) = 0;          // 70
};

class IGridSourceColumn {
 public:
  virtual ~IGridSourceColumn() = default;
  virtual void NotifyChanged() = 0;                                    // 0
  virtual ICellEdit* GetCellEditor() = 0;                              // 1
  virtual ICellEdit* GetCellEditorAgain() = 0;                         // 2
  virtual void SetDataLink(ISupports* field, int controlKind) = 0;     // 3
  // The editor control's field picker over the fields of the queries of
  // the form of `grid` (the grid's language object); a field chosen binds
  // the column. True when one was.
  virtual bool SetDataLinkFromEditor(ISupports* grid) = 0;             // 4
  virtual ISupports* GetDataLink() = 0;                                // 5
  virtual ISupports* GetEditorControl() = 0;                           // 6
  virtual ISupports* GetHeadingControl() = 0;                          // 7
  virtual void SetEditorType(int type) = 0;                            // 8
  virtual int GetEditorType() = 0;                                     // 9
  virtual void SetWidth(int pixels) = 0;                               // 10
  virtual int GetWidth() = 0;                                          // 11
  virtual void SetColumnObject(ISupports* object) = 0;                 // 12
  virtual ISupports* GetColumnObject() = 0;                            // 13
  virtual IGridSource* GetSource() = 0;                                // 14
  virtual void ReloadEditor() = 0;                                     // 15
};

}  // namespace vorn
