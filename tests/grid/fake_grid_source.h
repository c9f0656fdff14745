// A grid source for the grid's tests: rows of strings ("r<row>c<column>"),
// every call recorded by name with its arguments, live bookmarks and row
// moves counted. Switches: counting or not, linked details, painting rows
// itself, active, a modified row, a row that throws.
#pragma once
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn::testing_grid {

// Serves a grid with made-up rows whose whole state is one position, `current`. Moves, bookmarks
// and batches read or change that position, and the text of a data cell is derived from it, so a
// picture or a cell text shows where the grid had put the source. Most calls are noted before they
// act, which lets a test check both the order of calls and their result. Bookmarks are real
// allocations tracked in `live`, so that leaks and double frees can be counted.
class FakeGridSource : public IGridSource {
 public:
  FakeGridSource(int rows, std::vector<int> widths) : rowCount(rows), widths(std::move(widths)) {}
  ~FakeGridSource() override = default;

  // ---- switches
  int rowCount;
  // Entry 0 belongs to column 1, because column 0 is the indicator.
  std::vector<int> widths;      // data columns' widths
  int indicatorWidth = 20;
  // While off, the row number and the row count are refused, as by a source that cannot number its
  // rows.
  bool counting = false;
  bool details = false;
  bool paintsRows = true;
  bool paintsCells = true;
  bool active = true;
  int modifiedRow = 0;          // 0: none
  // Compared with `current`, not with the row number PaintRow is given; 0 throws for none.
  int throwOnPaintRow = 0;      // a row whose PaintRow throws
  // Off, `calls` stays as it is, but rowMoves and freedTwice go on counting.
  bool recording = true;
  bool notifyMoves = false;     // a one-row move outside a batch tells the grid, as a rowset does
  // It runs before the range check and the move, so it still sees the old position, and a rowCount
  // it changes is the one checked.
  std::function<void()> onGoToRowNumber;  // runs inside GoToRowNumber

  // ---- what happened
  std::vector<std::string> calls;
  int current = 1;              // 0 before the first row, rowCount + 1 after the last
  int batchDepth = 0;
  // A stack with one position for each open batch, the outermost at the front.
  std::vector<int> savedRows;
  std::set<int*> live;          // bookmarks handed out and not given back
  int rowMoves = 0;
  // Times a bookmark was given back that was not in `live`.
  int freedTwice = 0;
  IGrid* grid = nullptr;

  int LiveBookmarks() const { return static_cast<int>(live.size()); }
  // Counts a call with or without arguments: "MoveRow" finds every direction, "MoveRow(1)" only
  // that one. The bracket keeps "FreeBookmark" from also counting "FreeBookmarks".
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& c : calls)
      if (c == name || c.rfind(name + "(", 0) == 0) ++n;
    return n;
  }
  // Position, open batches, bookmarks and freedTwice are kept, so a test can clear between two
  // steps of one scenario.
  void Clear() { calls.clear(); rowMoves = 0; }

  // ---- IGridSource
  bool HasCurrentRow() override { Note("HasCurrentRow"); return current >= 1 && current <= rowCount; }
  bool GetCurrentRowNumber(int* row) override {
    Note("GetCurrentRowNumber");
    // On refusal *row is left untouched, so the caller must look at the result first.
    if (!counting || current < 1 || current > rowCount) return false;
    *row = current;
    return true;
  }
  bool GetRowCount(int* count) override {
    Note("GetRowCount");
    if (!counting || rowCount <= 0) return false;
    *count = rowCount;
    return true;
  }
  bool PaintsCells() override { Note("PaintsCells"); return paintsCells; }
  // Row 0 asks for the heading. For any other row the number is only noted and the text is that of
  // `current`: asked for row 5 while on row 3, column 2 gives "r3c2".
  bool GetCellText(int mode, int row, int column, std::u16string* text) override {
    Note("GetCellText(" + std::to_string(mode) + "," + std::to_string(row) + "," + std::to_string(column) + ")");
    *text = Text(row == 0 ? 0 : current, column);
    return true;
  }
  void GetCurrentCellText(int, std::u16string*) override { Note("GetCurrentCellText"); }
  void PaintCell(int mode, int row, int column, HDC dc, int left, int top, int right, int bottom) override {
    Note("PaintCell(" + std::to_string(mode) + "," + std::to_string(row) + "," + std::to_string(column) + ")");
    RECT r{left + 1, top, right, bottom};
    DrawCell(dc, Text(row == 0 ? 0 : current, column), r);
  }
  void PaintRow(int mode, int row, const int* columns, const RECT* rects, int count, HDC dc) override {
    Note("PaintRow(" + std::to_string(mode) + "," + std::to_string(row) + ")");
    // Thrown after the call is noted and before any cell is drawn.
    if (throwOnPaintRow && current == throwOnPaintRow) throw std::runtime_error("row went away");
    for (int i = 0; i < count; ++i) {
      RECT r = rects[i];
      r.left += 1;
      DrawCell(dc, Text(current, columns[i]), r);
    }
  }
  void PaintNewRow(const int*, const RECT*, int, HDC) override { Note("PaintNewRow"); }
  // No editor window is ever made; a test sees only that one was asked for.
  HWND OpenCellEditor(int, int, int, int, int, int, CWnd*, int, int, bool, bool) override {
    Note("OpenCellEditor");
    return nullptr;
  }
  int CancelCellEdit() override { Note("CancelCellEdit"); return 0; }
  int CommitCellEdit() override { Note("CommitCellEdit"); return 0; }
  void MoveCellEditor(const RECT&) override { Note("MoveCellEditor"); }
  void RefreshCellEditor() override { Note("RefreshCellEditor"); }
  // Without rows the source is at its end and at its start at once, wherever `current` stands.
  bool IsAtEnd() override { Note("IsAtEnd"); return current > rowCount || rowCount == 0; }
  bool IsAtStart() override { Note("IsAtStart"); return current < 1 || rowCount == 0; }
  void AppendRow() override { Note("AppendRow"); }
  void AbandonRow() override { Note("AbandonRow"); }
  void SaveRow() override { Note("SaveRow"); }
  // With widths {50, 60}, column 2 is 60 wide and column 3, beyond the list, 100.
  int GetColumnWidth(int column) override {
    Note("GetColumnWidth(" + std::to_string(column) + ")");
    if (column == 0) return indicatorWidth;
    return column <= static_cast<int>(widths.size()) ? widths[column - 1] : 100;
  }
  void AttachRowset(ISupports*) override { Note("AttachRowset"); }
  ISupports* GetRowset() override { return nullptr; }
  void BeginBatch() override {
    Note("BeginBatch");
    ++batchDepth;
    savedRows.push_back(current);
  }
  // Returns to the row where the matching BeginBatch was called, undoing the moves in between.
  // Each call needs its BeginBatch, as the stack must not be empty here.
  void EndBatch() override {
    Note("EndBatch");
    --batchDepth;
    current = savedRows.back();
    savedRows.pop_back();
  }
  bool PaintsRows() override { Note("PaintsRows"); return paintsRows; }
  bool IsRowModified() override { Note("IsRowModified"); return modifiedRow && current == modifiedRow; }
  // 1 and 2 step down and up and stop one place outside the rows: with 3 rows, a step down from
  // row 3 gives 4 and false, and another stays at 4. 4 and 5 jump to the first and last row but
  // return false even so.
  bool MoveRow(int direction) override {
    Note("MoveRow(" + std::to_string(direction) + ")");
    ++rowMoves;
    switch (direction) {
      case 1:
        current = std::min(current + 1, rowCount + 1);
        // The grid is told after `current` has changed, so what it asks in return is answered for
        // the new row. Moves inside a batch stay silent, since EndBatch takes them back.
        if (notifyMoves && batchDepth == 0 && grid && current <= rowCount) grid->RowMovedDown();
        return current <= rowCount;
      case 2:
        current = std::max(current - 1, 0);
        if (notifyMoves && batchDepth == 0 && grid && current >= 1) grid->RowMovedUp();
        return current >= 1;
      case 4: current = rowCount ? 1 : 0; return false;
      case 5: current = rowCount; return false;
      default: return false;
    }
  }
  bool GoToRowNumber(int row) override {
    Note("GoToRowNumber(" + std::to_string(row) + ")");
    if (onGoToRowNumber) onGoToRowNumber();
    if (row < 1 || row > rowCount) return false;
    current = row;
    return true;
  }
  // Each call allocates a new mark that the caller must give back through FreeBookmark. Two marks
  // of one row have different addresses, so compare them with BookmarksEqual.
  GridBookmark GetBookmark() override {
    Note("GetBookmark");
    int* b = new int(current);
    live.insert(b);
    return b;
  }
  bool GoToBookmark(GridBookmark bookmark) override {
    Note("GoToBookmark");
    auto* b = static_cast<int*>(bookmark);
    // Membership in `live` is checked before the mark is read, so a freed one is refused without
    // touching its memory. The range is checked because rowCount may have shrunk since.
    if (!b || !live.count(b) || *b < 1 || *b > rowCount) return false;
    current = *b;
    return true;
  }
  // Compares rows, and null equals nothing, not even null. Both marks are read unchecked, so they
  // must still be live.
  bool BookmarksEqual(GridBookmark a, GridBookmark b) override {
    return a && b && *static_cast<int*>(a) == *static_cast<int*>(b);
  }
  void FreeBookmark(GridBookmark bookmark) override {
    Note("FreeBookmark");
    auto* b = static_cast<int*>(bookmark);
    if (!b) return;
    // A second free is counted instead of deleting again, so the test can go on and report it.
    if (!live.erase(b)) {
      ++freedTwice;
      return;
    }
    delete b;
  }
  bool IsAtFirstRow() override { Note("IsAtFirstRow"); return current == 1; }
  bool IsAtLastRow() override { Note("IsAtLastRow"); return current == rowCount; }
  // Compares with the start of the outermost batch, not the innermost; outside a batch it is
  // false.
  bool IsAtSavedRow() override { Note("IsAtSavedRow"); return !savedRows.empty() && current == savedRows.front(); }
  // The grid is stored before it is told its column count, so it is already known if that call
  // leads back here. The count leaves out the indicator.
  void AttachGrid(IGrid* g) override {
    Note("AttachGrid");
    grid = g;
    g->SetColumnCount(static_cast<int>(widths.size()));
  }
  // All bits set is not a value RGB can give, so it cannot be mistaken for a real colour.
  HBRUSH GetCellBrush(int, COLORREF* color) override { *color = static_cast<COLORREF>(-1); return nullptr; }
  HBRUSH GetHeadingBrush(int, COLORREF* color) override { *color = static_cast<COLORREF>(-1); return nullptr; }
  HBRUSH GetEditorBrush(int) override { return nullptr; }
  void SetBackgroundColor(COLORREF) override { Note("SetBackgroundColor"); }
  // The column operations from here on do nothing and are not noted, so Count cannot see them.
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
  int markedColumn = -1;
  int GetMarkedColumnIndex() override { return markedColumn; }
  void HeadingMouse(int column, UINT message, WPARAM keys) override {
    Note("HeadingMouse(" + std::to_string(column) + "," + std::to_string(message) + "," + std::to_string(keys) + ")");
  }
  bool IsActive() override { Note("IsActive"); return active; }
  bool OrderChangedSince(GridBookmark bookmark) override { Note("OrderChangedSince"); return !bookmark; }
  bool HasWorkArea() override { return false; }
  bool HasLinkedDetails() override { Note("HasLinkedDetails"); return details; }
  // Adds one null rowset whatever `details` says; it only gives the list a length, and must not be
  // used as an object.
  void CollectDetailRowsets(GridRowsetList* list) override {
    Note("CollectDetailRowsets");
    list->push_back(nullptr);
  }
  void ClearList(GridRowsetList* list) override { Note("ClearList"); list->clear(); }
  // One mark for each rowset, at the same index. They hold this source's own row and enter `live`,
  // so they must be freed like any other.
  void CollectBookmarks(const GridRowsetList& rowsets, GridBookmarkList* bookmarks) override {
    Note("CollectBookmarks");
    for (size_t k = 0; k < rowsets.size(); ++k) {
      int* b = new int(current);
      live.insert(b);
      bookmarks->push_back(b);
    }
  }
  void RestoreDetailPositions(const GridRowsetList&, const GridBookmarkList&) override {
    Note("RestoreDetailPositions");
  }
  // Frees through FreeBookmark, so a list of two adds one FreeBookmarks and two FreeBookmark calls
  // to the record. Emptying the list keeps a second call from freeing them again.
  void FreeBookmarks(GridBookmarkList* bookmarks) override {
    Note("FreeBookmarks");
    for (GridBookmark b : *bookmarks) FreeBookmark(b);
    bookmarks->clear();
  }
  // Detail rows never compare as equal, even with themselves.
  bool DetailRowEquals(ISupports*, GridBookmark, GridBookmark) override { return false; }
  bool DetailRowsEqual(const GridRowsetList&, const GridBookmarkList&, const GridBookmarkList&) override {
    return false;
  }
  // Nothing here fills or frees this list; marks the grid puts in it stay in `live` until it gives
  // them back.
  GridBookmarkList savedDetails;
  GridBookmarkList* GetSavedDetailBookmarks() override { return &savedDetails; }
  void ApplyColumnFonts(int) override {}
  void RefreshEditorColumns() override { Note("RefreshEditorColumns"); }
  void SetEditorButtonValue(int, int, int, int, int, int, const CVar*) override { Note("SetEditorButtonValue"); }
  bool IsEditorColumn(int) override { return false; }
  void SetEditorButtonState(int, int, int) override { Note("SetEditorButtonState"); }

 private:
  void Note(const std::string& call) {
    if (recording) calls.push_back(call);
  }
  // Row 0 gives "Col2" for column 2 and row 3 gives "r3c2". The text is plain ASCII, so widening
  // it character by character is enough.
  static std::u16string Text(int row, int column) {
    std::string s = row == 0 ? "Col" + std::to_string(column) : "r" + std::to_string(row) + "c" + std::to_string(column);
    return std::u16string(s.begin(), s.end());
  }
  // The transparent mode keeps the background the grid has painted, and DrawTextW clips the text
  // to the cell. The rectangle is a copy because DrawTextW takes a writable one.
  static void DrawCell(HDC dc, const std::u16string& text, RECT r) {
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
};

}  // namespace vorn::testing_grid

namespace vorn::testing_grid {

// The row a bookmark of the test source marks.
inline int BookmarkRow(GridBookmark bookmark) { return bookmark ? *static_cast<int*>(bookmark) : 0; }

}  // namespace vorn::testing_grid
