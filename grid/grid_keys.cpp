// The grid's navigation keys and its row selection: the key dispatcher
// (shared by the grid window and the open editor's key filter), stepping
// the source's current row a row or a page at a time, moving between
// cells and columns, and the selected rows of rowSelect and multiSelect.
// Every flag a key sets for its duration is cleared on every way out.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "grid/grid.h"
#include "host/os/input.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// GetKeyState keeps the down state in the high bit and the toggle state in the low one. The mask
// is needed, since a plain test for non-zero would also take a toggled key as held.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

void CGrid::DispatchKey(UINT key) {
  if (!source || !windowReady || visibleColumns < 1) return;
  GridFlagGuard<bool> navigating(keyboardNavigation, true);
  GridFlagGuard<bool> shift(shiftHeld, KeyHeld(VK_SHIFT));
  GridFlagGuard<bool> ctrl(ctrlHeld, KeyHeld(VK_CONTROL));
  // With a frozen column the column keys turn into row keys: Tab and Return step rows, Home and
  // End go to the first or last row, Left and Right do nothing.
  const bool frozen = GetFrozenColumnIndex() >= 0;
  // The editor a key closed and opened again gets the focus back.
  auto insideGrid = [this](HWND w) { return w && (w == hwnd || IsChild(hwnd, w)); };
  const bool hadFocus = insideGrid(::vorn::GetFocus());
  // Declared after the flag guards, so it is destroyed before them: the focus goes back while
  // shiftHeld and ctrlHeld still have this key's state. It acts when the grid had the focus before
  // the key and lost it on the way.
  struct FocusBack {
    CGrid* grid;
    bool had;
    std::function<bool(HWND)> inside;
    ~FocusBack() {
      if (!had || inside(::vorn::GetFocus()) || !grid->hwnd || !IsWindow(grid->hwnd)) return;
      if (grid->Editing()) grid->FocusEditorNow();
      else ::vorn::SetFocus(grid->hwnd);
    }
  } focusBack{this, hadFocus, insideGrid};
  switch (key) {
    case VK_TAB:
      source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
      if (!frozen) TabToCell();
      else if (shiftHeld) UpStep();
      else DownStep();
      break;
    case VK_RETURN:
      if (frozen) DownStep();
      else NextCell();
      break;
    case VK_ESCAPE:
      if (editing) UndoCellEdit();
      break;
    case VK_PRIOR: PageStep(false); break;
    case VK_NEXT: PageStep(true); break;
    case VK_END:
      if (frozen) FirstOrLastRow(true);
      else FirstOrLastColumn(true);
      break;
    case VK_HOME:
      if (frozen) FirstOrLastRow(false);
      else FirstOrLastColumn(false);
      break;
    case VK_LEFT:
      if (!frozen) {
        PreviousCell();
        EditorColumnFocus();
      }
      break;
    case VK_RIGHT:
      if (!frozen) NextCell();
      break;
    case VK_UP:
      UpStep();
      EditorColumnFocus();
      break;
    case VK_DOWN:
      DownStep();
      EditorColumnFocus();
      break;
    default: break;
  }
}

void CGrid::TabToCell() {
  if (shiftHeld) PreviousCell();
  else NextCell();
}

void CGrid::EditorColumnFocus() {
  if (source && source->IsEditorColumn(GetCurrentColumnNumber())) FocusCurrentCell();
}

// ---- row steps

void CGrid::DownStep() {
  if (!source) return;
  GridFlagGuard<bool> step(newRowStep, newRowStep || newRowShown);
  if (markerRow == -1) ReloadResetMarker();
  // A fresh selection spends the downward step on the row the source already stands on: AfterMove
  // runs without a MoveRow, and the false moveFlag keeps it from advancing markerRow.
  if (SelectMode() && selectionFresh) {
    AfterMove(true, false);
    return;
  }
  if (!CommitCellEdit()) return;
  // An empty new row is not left downward.
  if (newRowShown && !source->IsRowModified()) return;
  // A new row that was modified gets here too and leads to AppendRow, as the last row does. When
  // rows may not be added, the step ends without moving.
  if (source->IsAtLastRow() || newRowShown) {
    if (allowAddRows) source->AppendRow();
    return;
  }
  // The flag tells AfterMove that the source went one row on, so it can shift the marker line and
  // reopen the editor instead of reloading the view. Without a current row to step from it is
  // false, and the reload is taken.
  GridFlagGuard<bool> stepwise(incrementalRowMove, source->HasCurrentRow());
  source->MoveRow(kGridMoveNext);
  if (source->IsAtEnd()) source->MoveRow(kGridMoveLast);
}

void CGrid::UpStep() {
  if (!source) return;
  if (markerRow == -1) ReloadResetMarker();
  if (!CommitCellEdit()) return;
  if (newRowShown && !source->IsRowModified()) {
    // The empty new row is left: the last rows show again.
    newRowShown = false;
    {
      // While busy is set, RowMovedDown and RowMovedUp ignore moves, so the return to the bottom
      // row does not run AfterMove. The block ends before RefreshRows, which runs with busy put
      // back.
      GridFlagGuard<bool> busyNow(busy, true);
      if (bottomBookmark) source->GoToBookmark(bottomBookmark.Get());
      if (hasDetails) source->RestoreDetailPositions(detailRowsets, bottomDetails.Get());
    }
    RefreshRows();
    return;
  }
  if (source->IsAtFirstRow()) return;
  GridFlagGuard<bool> stepwise(incrementalRowMove, source->HasCurrentRow());
  source->MoveRow(kGridMovePrevious);
  if (source->IsAtStart()) source->MoveRow(kGridMoveFirst);
}

void CGrid::RowMovedDown() {
  if (!busy) AfterMove(true, true);
}

void CGrid::RowMovedUp() {
  if (!busy) AfterMove(false, true);
}

void CGrid::MoveToRow(int row) {
  const int c = currentRow;
  for (int k = c; k < row; ++k) DownStep();
  for (int k = row; k < c; ++k) UpStep();
}

// Brings the view in line with the source in one of two ways: a Reload when the move was not a
// single step, or else closing the editor, shifting the marker line by one and opening the editor
// there. In select mode the closing and opening calls change the selection instead.
void CGrid::AfterMove(bool down, bool moveFlag) {
  if (!windowReady || !source) return;
  if (columnMoving && highlightedColumn > 0) HighlightColumn(highlightedColumn);
  source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
  if (!incrementalRowMove) {
    if (!busy) Reload(false, true, true);
    return;
  }
  if (multiSelect && shiftHeld) {
    if (extendingSelection) {
      // The extent is signed, down positive and up negative. After two rows downward it is 2; a
      // step up makes it 1, the distance shrinks and the last selected row goes. From 0 to -1 the
      // distance grows again, so nothing is removed.
      const int before = std::abs(selectionExtent);
      selectionExtent += down ? 1 : -1;
      if (std::abs(selectionExtent) < before) RemoveLastSelected();
    } else {
      extendingSelection = true;
      selectionExtent = down ? 1 : -1;
    }
  } else if (multiSelect) {
    extendingSelection = false;
  }
  // Asked before EndCellEdit, which clears editing and editorWindow; afterwards the answer would
  // be false.
  const bool hadFocus = EditorHasFocus();
  EndCellEdit();
  // EndCellEdit leaves editing set when the source refuses to close the editor; the marker then
  // stays on its line.
  if (editing) return;
  if (moveFlag && markerRow >= 0) {
    if (down) {
      const int limit = integralHeight ? visibleRowCapacity : visibleRowCapacity - 1;
      if (markerRow + 1 < limit) {
        ++markerRow;
      } else {
        GridFlagGuard<bool> quiet(suppressTip, true);
        OnVScroll(SB_LINEDOWN, 0);
      }
    } else if (markerRow == 0) {
      GridFlagGuard<bool> quiet(suppressTip, true);
      OnVScroll(SB_LINEUP, 0);
    } else {
      --markerRow;
    }
    UpdateWindow();
  }
  PlaceCellEditor(currentColumn);
  if (hadFocus) FocusEditor();
}

// ---- cells

void CGrid::NextCell() {
  const bool hadFocus = EditorHasFocus();
  if (!CommitCellEdit()) return;
  EndCellEdit();
  if (editing) return;
  const int last = LastColumn();
  if (currentColumn < last) {
    int next = SelectMode() ? std::min(currentColumn + std::max(1, visibleColumns), last) : currentColumn + 1;
    // The index goes in by pointer because scrolling with locked columns reorders the column
    // array, and the wanted column may come back under another number.
    ScrollColumnIntoView(&next);
    PlaceCellEditor(next);
  } else {
    int first = lockedColumns ? firstScrolledColumn : FirstDataColumn();
    ScrollColumnIntoView(&first);
    // Set before the row step, because AfterMove reopens the editor in currentColumn. On the last
    // row or the new row DownStep may move nothing, so the editor is opened here first.
    currentColumn = first;
    if (source->IsAtLastRow() || newRowShown) PlaceCellEditor(first);
    DownStep();
  }
  if (hadFocus) FocusEditor();
}

void CGrid::GoToLastColumnOfPreviousRow() {
  EndCellEdit();
  if (editing) return;
  int last = LastColumn();
  ScrollColumnIntoView(&last);
  currentColumn = last;
  if (source->IsAtLastRow() || newRowShown) PlaceCellEditor(last);
  UpStep();
}

void CGrid::PreviousCell() {
  if (!CommitCellEdit()) return;
  const bool hadFocus = EditorHasFocus();
  const int first = FirstDataColumn();
  if (currentColumn > first) {
    EndCellEdit();
    if (editing) return;
    int previous = SelectMode() ? std::max(currentColumn - std::max(1, visibleColumns), first) : currentColumn - 1;
    // With locked columns the first scrolled column is the left end of the row: a step beyond it
    // goes on in the previous row instead of scrolling.
    if (lockedColumns && previous < firstScrolledColumn) {
      if (!source->IsAtFirstRow()) GoToLastColumnOfPreviousRow();
    } else {
      if (previous < firstScrolledColumn) ScrollColumnIntoView(&previous);
      PlaceCellEditor(previous);
    }
  } else if (!source->IsAtFirstRow()) {
    GoToLastColumnOfPreviousRow();
  }
  if (hadFocus) FocusEditor();
}

void CGrid::FirstOrLastColumn(bool last) {
  const bool hadFocus = EditorHasFocus();
  if (!CommitCellEdit()) return;
  EndCellEdit();
  if (editing) return;
  int target = last ? LastColumn() : (lockedColumns ? firstScrolledColumn : FirstDataColumn());
  ScrollColumnIntoView(&target);
  PlaceCellEditor(target);
  if (hadFocus) FocusEditor();
}

void CGrid::FirstOrLastRow(bool last) {
  if (!last && source->IsAtFirstRow()) return;
  if (!CommitCellEdit()) return;
  const bool hadFocus = EditorHasFocus();
  EndCellEdit();
  if (editing) return;
  newRowShown = false;
  ScrollToFirstOrLast(last);
  // The first row is the top line; the last row the lowest painted one.
  const int previous = markerRow;
  {
    GridFlagGuard<bool> busyNow(busy, true);
    if (last) {
      if (!bottomBookmark) RepaintRows();
      GoToBottomRow();
    } else {
      GoToTopRow();
    }
  }
  markerRow = last ? FindMarkerRow() : 0;
  MoveEditor();
  if (previous != markerRow) MoveMarker(previous);
  if (markerRow < 0) markerRow = FindMarkerRow();
  PlaceCellEditor(currentColumn);
  UpdateWindow();
  if (hadFocus) FocusEditor();
}

void CGrid::PageStep(bool down) {
  if (!source) return;
  // A value the column refuses keeps the grid on its row.
  if (!CommitCellEdit()) return;
  GridBookmarkHolder target;
  GridDetailHolder details(source);
  {
    // The walk to the target runs inside the batch; the bookmark is taken there and followed after
    // EndBatch. The holders are declared outside the block so that they outlive the batch.
    GridBatch batch(source);
    // One row less than the capacity, but at least one: 10 visible rows give 9 steps, 1 or 0 give
    // 1.
    const int steps = std::max(1, visibleRowCapacity - 1);
    if (down) StepDown(steps);
    else StepUp(steps);
    target = GridBookmarkHolder(source, source->GetBookmark());
    if (hasDetails) source->CollectBookmarks(detailRowsets, details.List());
  }
  if (!target) return;
  GridFlagGuard<bool> step(down ? pageDownStep : pageUpStep, true);
  {
    GridFlagGuard<bool> busyNow(busy, true);
    source->GoToBookmark(target.Get());
    if (hasDetails) source->RestoreDetailPositions(detailRowsets, details.Get());
  }
  Reload(false, true, true);
}

// ---- selection

bool CGrid::IsSelected(GridBookmark bookmark, const GridBookmarkList* details) {
  // selectedDetails runs beside selectedRows by index but can be shorter, since SelectRangeByMouse
  // adds rows alone; hence the check on k. With null details the row bookmark alone decides.
  for (size_t k = 0; k < selectedRows.size(); ++k) {
    if (!source->BookmarksEqual(selectedRows[k].Get(), bookmark)) continue;
    if (!hasDetails || !details ||
        (k < selectedDetails.size() && source->DetailRowsEqual(detailRowsets, selectedDetails[k].Get(), *details)))
      return true;
  }
  return false;
}

void CGrid::SelectCurrentRow() {
  if (newRowShown || !source->HasCurrentRow()) return;
  GridBookmarkHolder row(source, source->GetBookmark());
  GridDetailHolder details(source);
  if (hasDetails) source->CollectBookmarks(detailRowsets, details.List());
  if (!row || IsSelected(row.Get(), hasDetails ? &details.Get() : nullptr)) return;
  selectedRows.push_back(std::move(row));
  if (hasDetails) selectedDetails.push_back(std::move(details));
  selectionFresh = false;
  RepaintSelection();
}

void CGrid::SelectForEditor(bool byMouse) {
  if (!byMouse) {
    SelectCurrentRow();
    selectionFresh = false;
    return;
  }
  if (shiftHeld && multiSelect && !selectedRows.empty()) {
    SelectRangeByMouse();
    return;
  }
  // Control toggles: a row already in the list is taken out, compared by its row bookmark without
  // details; one that is not found is added below.
  if (ctrlHeld && multiSelect) {
    GridBookmarkHolder row(source, source->GetBookmark());
    for (size_t k = 0; k < selectedRows.size(); ++k)
      if (source->BookmarksEqual(selectedRows[k].Get(), row.Get())) {
        selectedRows.erase(selectedRows.begin() + static_cast<long>(k));
        if (k < selectedDetails.size()) selectedDetails.erase(selectedDetails.begin() + static_cast<long>(k));
        RepaintSelection();
        return;
      }
  }
  SelectCurrentRow();
  selectionFresh = false;
}

void CGrid::EmptySelection() {
  if (selectedRows.empty() && selectedDetails.empty()) return;
  selectedRows.clear();
  selectedDetails.clear();
  RepaintSelection();
}

// EndCellEdit calls this in select mode, before the next row is selected. Under multiSelect,
// Control keeps the list, no key empties it, Shift with the mouse cuts it back to its first row,
// and Shift with the keyboard leaves it to the extent kept in AfterMove. Without multiSelect the
// front row makes way for the next.
void CGrid::AdjustSelectionBeforeMove() {
  if (multiSelect) {
    if (ctrlHeld) return;
    if (!shiftHeld) {
      EmptySelection();
    } else if (selectingByMouse && selectedRows.size() > 1) {
      selectedRows.erase(selectedRows.begin() + 1, selectedRows.end());
      if (selectedDetails.size() > 1) selectedDetails.erase(selectedDetails.begin() + 1, selectedDetails.end());
      RepaintSelection();
    }
    return;
  }
  if (rowSelect && !selectedRows.empty()) {
    selectedRows.erase(selectedRows.begin());
    if (!selectedDetails.empty()) selectedDetails.erase(selectedDetails.begin());
    RepaintSelection();
  }
}

void CGrid::RemoveLastSelected() {
  if (selectedRows.empty()) return;
  selectedRows.pop_back();
  if (selectedDetails.size() > selectedRows.size()) selectedDetails.pop_back();
  RepaintSelection();
}

void CGrid::SelectRangeByMouse() {
  // From the last selected row to the clicked one (the source stands on
  // it), at most 1000 rows each way: the rows passed go in right after it.
  constexpr int kRangeLimit = 1000;
  const GridBookmark anchor = selectedRows.back().Get();
  const size_t at = selectedRows.size();
  bool met = false;
  int added = 0;
  for (int direction : {kGridMoveNext, kGridMovePrevious}) {
    std::vector<GridBookmarkHolder> passed;
    {
      GridBatch batch(source);
      for (int k = 0; k <= kRangeLimit; ++k) {
        if (direction == kGridMoveNext ? source->IsAtEnd() : source->IsAtStart()) break;
        GridBookmarkHolder row(source, source->GetBookmark());
        if (source->BookmarksEqual(anchor, row.Get())) {
          met = true;
          break;
        }
        if (!IsSelected(row.Get(), nullptr)) passed.push_back(std::move(row));
        source->MoveRow(direction);
      }
    }
    if (!met) continue;
    // The sign follows selectionExtent: an anchor found downward means the clicked row is above
    // it, so three rows passed count as -3.
    added = static_cast<int>(passed.size()) * (direction == kGridMoveNext ? -1 : 1);
    // Inserting at one fixed place turns the order round: with row 2 clicked and the anchor at 5,
    // the list reads 5, 4, 3, 2. The row farthest from the anchor is last, where
    // RemoveLastSelected takes it off first.
    for (auto& row : passed) selectedRows.insert(selectedRows.begin() + static_cast<long>(at), std::move(row));
    break;
  }
  if (!met) return;
  if (extendingSelection) selectionExtent += added;
  RepaintSelection();
}

void CGrid::RepaintSelection() {
  if (!windowReady) return;
  RepaintRows();
  Invalidate(false);
}

}  // namespace vorn
