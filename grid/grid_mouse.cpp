// The grid and the mouse: clicks on data cells, headings and the indicator
// column, sizing a column or all rows by dragging a border, and moving a
// column by dragging its heading, with a timer that keeps moving it while
// the mouse is held beyond the data area. Moving changes the display order
// only; the source always hears of source column numbers. A move step and
// a timer step never run inside each other, and an exchange that would put
// a column outside the data columns is refused.
#include <algorithm>
#include <cstdlib>

#include "grid/grid.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr UINT_PTR kColumnScrollTimer = 1;
// One column move or timer step of the process at a time.
bool columnMoveStepRunning = false;

// The high bit of GetKeyState says the key is down as of the message being handled; the low bit,
// which holds the toggle state, is masked out.
bool KeyIsHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void UseCursor(int which) { ::vorn::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(which))); }

// SetTimer is given this function, so the timer message is dispatched straight to it. The grid is
// looked up from the handle at each tick, and a handle that maps to no CGrid ends the tick
// quietly.
void GridTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  if (id != kColumnScrollTimer) return;
  if (auto* grid = dynamic_cast<CGrid*>(CWnd::FromHandlePermanent(hwnd))) grid->ColumnMoveTimerStep();
}

}  // namespace

// Zones are tried in order: heading band, indicator column, data cells. The first zone that
// contains the point decides, so a point in the heading band never falls through to a cell. Column
// rectangles are kept unscrolled, hence xo for columns, while y and the indicator use plain client
// coordinates.
CGrid::Hit CGrid::HitTest(int x, int y) const {
  Hit hit;
  if (columns.empty()) return hit;
  const int xo = x + horizontalOffset;
  const int first = FirstDataColumn();
  if (hasColumnHeadings && y <= rowHeight) {
    // Borders are tested before headings because they overlap them by a pixel. With a right edge
    // at 180 and an offset of 40, x from 139 to 141 hits the border. Columns scrolled out on the
    // left are skipped, as their rectangles still exist.
    for (int k = std::max(first, firstScrolledColumn); k <= LastColumn(); ++k)
      if (std::abs(xo - columns[k]->rect.right) < 2) {
        hit.zone = HitZone::ColumnBorder;
        hit.column = k;
        return hit;
      }
    for (int k = std::max(first, firstScrolledColumn); k <= LastColumn(); ++k)
      if (columns[k]->rect.left < xo && xo < columns[k]->rect.right) {
        hit.zone = HitZone::Heading;
        hit.column = k;
        return hit;
      }
    return hit;
  }
  const int indicatorWidth = columns[0]->width;
  // The indicator column does not scroll, so the test uses x and not xo.
  if (hasIndicator && x <= indicatorWidth) {
    for (int k = 1; k <= paintedRows; ++k)
      if (std::abs(y - k * RowPitch()) < 2) {
        hit.zone = HitZone::RowBorder;
        hit.row = k;
        return hit;
      }
    int top = hasColumnHeadings ? RowPitch() : 0;
    for (int r = 0; r < paintedRows; ++r, top += RowPitch())
      if (top < y && y < top + rowHeight) {
        hit.zone = HitZone::Indicator;
        hit.row = r;
        return hit;
      }
    return hit;
  }
  for (int k = std::max(first, firstScrolledColumn); k <= LastColumn(); ++k) {
    const RECT& c = columns[k]->rect;
    if (!(c.left < xo && xo < c.right)) continue;
    int top = hasColumnHeadings ? RowPitch() : 0;
    for (int r = 0; r < paintedRows + (newRowShown ? 0 : 0); ++r, top += RowPitch()) {
      // Both edges are excluded, so a click exactly on a line between rows hits no cell and the
      // result keeps its default zone.
      if (top < y && y < top + rowHeight) {
        hit.zone = HitZone::Cell;
        hit.column = k;
        hit.row = r;
        // The rectangle is handed on in client coordinates, since the cell editor is opened on it
        // later.
        hit.cell = {c.left - 1 - horizontalOffset + 1, top, c.right - 1 - horizontalOffset + 1, top + rowHeight};
        return hit;
      }
    }
    return hit;
  }
  return hit;
}

void CGrid::ClickCell(int x, int y) {
  if (!source) return;
  const Hit hit = HitTest(x, y);
  if (hit.zone == HitZone::Cell) ClickDataCell(hit, true, x, y);
  else source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
  if (hwnd && !EditorHasFocus()) ::vorn::SetFocus(editing && editorWindow ? editorWindow : hwnd);
}

// Makes the hit cell current: commit the old edit, move the source to the clicked row, scroll the
// column into view, then place the editor and marker. Heading and indicator clicks come here too
// with a hit they make up, and pass withPoint false because the mouse is not over the cell.
void CGrid::ClickDataCell(const Hit& hit, bool withPoint, int x, int y) {
  const int frozen = GetFrozenColumnIndex();
  // While a column is frozen, clicks in other columns do nothing.
  if (frozen >= 0 && hit.column != frozen) return;
  GridFlagGuard<bool> byMouse(selectingByMouse, true);
  GridFlagGuard<bool> shift(shiftHeld, KeyIsHeld(VK_SHIFT));
  GridFlagGuard<bool> ctrl(ctrlHeld, KeyIsHeld(VK_CONTROL));
  if (!CommitCellEdit()) return;
  // Cleared before EndCellEdit, so that a true value further down means a reload happened during
  // this click.
  reloaded = false;
  EndCellEdit();
  // An editor that is still open after EndCellEdit keeps its cell, and the click is dropped.
  if (editing) return;
  currentColumn = hit.column;
  const bool newRowWas = newRowShown;
  int r = hit.row;
  bool readCount = false, reloadedNow = false, moved = true;
  if (r != markerRow) {
    GridFlagGuard<bool> busyNow(busy, true);
    bool leftUnmodified = false;
    // Leaving the new row has two outcomes: a modified one means the row count must be read again,
    // an untouched one means the rows are reloaded without it.
    if (newRowShown) {
      if (source->IsRowModified()) readCount = true;
      else leftUnmodified = true;
      newRowShown = false;
    }
    GridBookmarkHolder target;
    GridDetailHolder details(source);
    {
      GridBatch batch(source);
      // The screen row is turned into a bookmark by walking r rows down from the top row. This has
      // to come before any Reload, because afterwards the same r may stand for another row.
      GoToTopRow();
      StepDown(r);
      target = GridBookmarkHolder(source, source->GetBookmark());
      if (hasDetails) source->CollectBookmarks(detailRowsets, details.List());
    }
    if (leftUnmodified) {
      GoToTopRow();
      Reload(true, false, true);
      reloaded = false;
    }
    // An empty bookmark or a refused move leaves moved false; the marker then stays where it was
    // and newRowShown gets its earlier value back.
    moved = target && source->GoToBookmark(target.Get());
    if (moved && hasDetails) source->RestoreDetailPositions(detailRowsets, details.Get());
    if (reloaded && !leftUnmodified) {
      GoToTopRow();
      Reload(false, false, true);
      reloadedNow = true;
    }
    if (leftUnmodified) reloadedNow = true;
  }
  if (!SelectMode()) {
    // ScrollColumnIntoView may change the index it is given, so the result is written back to
    // currentColumn.
    int c = currentColumn;
    if (ScrollColumnIntoView(&c)) UpdateWindow();
    currentColumn = c;
  }
  if (readCount) {
    int count = 0;
    if (source->GetRowCount(&count)) rowCount = count;
    UpdateVerticalScrollRange();
  }
  RECT cell = hit.cell;
  // After a reload the clicked rectangle may no longer belong to the row, so the editor is placed
  // from the marker and column instead of from hit.cell.
  if (reloadedNow) {
    UpdateVerticalThumb();
    if (markerRow < 0) markerRow = FindMarkerRow();
    if (markerRow >= 0) {
      PlaceCellEditor(currentColumn);
      FocusEditor();
    }
  } else {
    const int previous = markerRow;
    if (moved) {
      markerRow = r;
    } else {
      cell = MarkerCellRect(currentColumn);
      newRowShown = newRowWas;
    }
    if (markerRow >= 0) {
      UpdateVerticalThumb();
      OpenEditor(currentColumn, cell, withPoint ? x : 0, withPoint ? y : 0, true);
      FocusEditor();
    }
    if (previous != markerRow) MoveMarker(previous);
  }
  editorKeyMode = 2;
  if (editing) OnCellEditorShown();
}

// A shorter form of ClickDataCell: the same commit, bookmark and reload order, but the editor is
// placed by column, without a mouse point, and the focus is not touched here.
void CGrid::RightClickCell(int x, int y) {
  if (!source) return;
  const Hit hit = HitTest(x, y);
  if (hit.zone != HitZone::Cell) return;
  const int frozen = GetFrozenColumnIndex();
  if (frozen >= 0 && hit.column != frozen) return;
  GridFlagGuard<bool> shift(shiftHeld, KeyIsHeld(VK_SHIFT));
  GridFlagGuard<bool> ctrl(ctrlHeld, KeyIsHeld(VK_CONTROL));
  if (!CommitCellEdit()) return;
  EndCellEdit();
  if (editing) return;
  currentColumn = hit.column;
  const int previous = markerRow;
  if (hit.row != markerRow) {
    GridFlagGuard<bool> busyNow(busy, true);
    const bool leftUnmodified = newRowShown && !source->IsRowModified();
    newRowShown = false;
    GridBookmarkHolder target;
    {
      GridBatch batch(source);
      GoToTopRow();
      StepDown(hit.row);
      target = GridBookmarkHolder(source, source->GetBookmark());
    }
    if (leftUnmodified) Reload(true, false, false);
    if (target) source->GoToBookmark(target.Get());
  }
  markerRow = hit.row;
  int c = currentColumn;
  ScrollColumnIntoView(&c);
  PlaceCellEditor(c);
  editorKeyMode = 2;
  if (previous != markerRow) MoveMarker(previous);
}

// Selects the column in the current row. As hit.row equals markerRow, ClickDataCell skips its
// whole row-changing part; without a marker there is no row to use and the click is ignored.
void CGrid::HeadingClick(int column) {
  if (SelectMode() || markerRow < 0 || column < FirstDataColumn() || column > LastColumn()) return;
  Hit hit;
  hit.zone = HitZone::Cell;
  hit.column = column;
  hit.row = markerRow;
  hit.cell = MarkerCellRect(column);
  ClickDataCell(hit, false, 0, 0);
  if (!EditorHasFocus()) ::vorn::SetFocus(hwnd);
}

void CGrid::IndicatorClick(int row) {
  Hit hit;
  hit.zone = HitZone::Cell;
  // The inner max keeps the upper bound from falling below the lower one when there are no data
  // columns, which std::clamp does not allow.
  hit.column = std::clamp(currentColumn, FirstDataColumn(), std::max(FirstDataColumn(), LastColumn()));
  hit.row = row;
  const int saved = markerRow;
  // MarkerCellRect works from markerRow, so the clicked row is lent to it for one call. The old
  // value must be back before ClickDataCell, which would otherwise see no change of row and leave
  // the source where it is.
  markerRow = row;
  hit.cell = MarkerCellRect(hit.column);
  markerRow = saved;
  ClickDataCell(hit, false, 0, 0);
  if (!EditorHasFocus()) ::vorn::SetFocus(hwnd);
}

// ---- header windows

void CGrid::HeaderMouse(CGridHeaderWnd& header, UINT message, WPARAM keys, POINT point) {
  if (!source || !header.hwnd) return;
  POINT p = point;
  MapWindowPoints(header.hwnd, hwnd, &p, 1);
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Capture keeps the moves and the button release coming to this header window when the
      // pointer leaves it during a drag.
      SetCapture(header.hwnd);
      const Hit hit = HitTest(p.x, p.y);
      if (hit.zone == HitZone::ColumnBorder && allowColumnSizing) {
        source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
        // dragLast is where the inverted line now stands. Each later step inverts there first to
        // erase it, so dragLast and the drawn line must change together.
        dragStart = dragLast = p;
        columnSizing = true;
        InvertLine(p.x, p.y, true);
        UseCursor(IDC_SIZEWE);
      } else if (hit.zone == HitZone::Heading) {
        if (allowColumnMoving) {
          // The editor is hidden while its column may move and is shown again in FinishColumnMove.
          if (editing && editorWindow) ::vorn::ShowWindow(editorWindow, SW_HIDE);
          dragStart = dragLast = p;
          columnMoving = true;
          StopScrollTimer();
          movingColumn = hit.column;
          HighlightColumn(hit.column);
          UseCursor(IDC_UPARROW);
        } else {
          HeadingClick(hit.column);
        }
      } else if (hit.zone == HitZone::RowBorder && allowRowSizing) {
        source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
        dragStart = dragLast = p;
        rowSizing = true;
        InvertLine(p.x, p.y, false);
        UseCursor(IDC_SIZENS);
      } else if (hit.zone == HitZone::Indicator) {
        IndicatorClick(hit.row);
      } else {
        source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
      }
      break;
    }
    case WM_LBUTTONUP:
      ReleaseCapture();
      // The three drag flags are set by separate branches of the button press, so at most one drag
      // is finished here; a release without a drag just passes on.
      if (columnSizing) FinishColumnSizing(p.x);
      else if (columnMoving) FinishColumnMove();
      else if (rowSizing) FinishRowSizing(p.y);
      break;
    case WM_RBUTTONDOWN: {
      const Hit hit = HitTest(p.x, p.y);
      if (hit.zone == HitZone::Heading) HeadingClick(hit.column);
      else if (hit.zone == HitZone::Indicator) IndicatorClick(hit.row);
      else source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
      break;
    }
    case WM_MOUSEMOVE:
      if (columnSizing) {
        InvertLine(dragLast.x, dragLast.y, true);
        InvertLine(p.x, p.y, true);
        dragLast = p;
      } else if (columnMoving) {
        ColumnMoveStep(p.x);
      } else if (rowSizing) {
        InvertLine(dragLast.x, dragLast.y, false);
        InvertLine(p.x, p.y, false);
        dragLast = p;
      } else {
        const Hit hit = HitTest(p.x, p.y);
        if (hit.zone == HitZone::ColumnBorder && allowColumnSizing) UseCursor(IDC_SIZEWE);
        else if (hit.zone == HitZone::RowBorder && allowRowSizing) UseCursor(IDC_SIZENS);
      }
      // Moves return early: they neither reach HeadingMouseAction nor touch the focus.
      return;
    default: break;
  }
  // The heading action gets the point as it came, in the header's own coordinates, not the mapped
  // p.
  HeadingMouseAction(header, message, keys, point);
  if (message == WM_LBUTTONUP && !EditorHasFocus()) ::vorn::SetFocus(editing && editorWindow ? editorWindow : hwnd);
}

void CGrid::MouseMoveInGrid(int x, int y) {
  if (columnMoving) {
    ColumnMoveStep(x);
    return;
  }
  const Hit hit = HitTest(x, y);
  UseCursor(hit.zone == HitZone::RowBorder && allowRowSizing ? static_cast<int>(IDC_SIZENS) : static_cast<int>(IDC_ARROW));
}

// Inverting the same pixels twice restores them, so one call draws the line and a second with the
// same arguments removes it. It works on the window and not on the rows bitmap; a repaint between
// the two calls would upset the pairing.
void CGrid::InvertLine(int x, int y, bool vertical) {
  HDC dc = GetDC(hwnd);
  RECT client{};
  GetClientRect(&client);
  if (vertical) PatBlt(dc, x, 0, 1, client.bottom - GetSystemMetrics(SM_CYHSCROLL), DSTINVERT);
  else PatBlt(dc, 0, y, client.right, 1, DSTINVERT);
  ReleaseDC(hwnd, dc);
}

// ---- sizing

void CGrid::FinishColumnSizing(int x) {
  columnSizing = false;
  InvertLine(dragLast.x, dragLast.y, true);
  // The column comes from where the drag began, as the release point may lie over any other
  // column.
  const int k = ColumnAt(dragStart.x);
  if (k < 0 || k > LastColumn()) return;
  CGridColumn& column = *columns[k];
  // The new width is at least 1. For a column from 100 to 180 and an offset of 40, a release at x
  // 170 gives right 210, width 110 and change 30, and each later column shifts by 30. The change
  // must be computed before width is overwritten.
  const int right = std::max<int>(x + horizontalOffset, column.rect.left + 1);
  const int change = (right - column.rect.left) - column.width;
  column.width = right - column.rect.left;
  column.rect.right = right;
  for (int n = k + 1; n <= LastColumn(); ++n) OffsetRect(&columns[n]->rect, change, 0);
  if (k >= FirstDataColumn()) {
    // The width goes to the source column this display column shows.
    GridFlagGuard<bool> busyNow(busy, true);
    // sourceColumn counts from 1 and GetColumn from 0.
    if (IGridSourceColumn* sourceColumn = source->GetColumn(column.sourceColumn - 1))
      sourceColumn->SetWidth(column.width);
  }
  // Rows come before headings because painting the rows recomputes horizontalOffset, which
  // RebuildHeadings reads.
  RepaintRows();
  Invalidate(true);
  RebuildHeadings();
  SetHorizontalRange();
  UpdateVerticalScrollRange();
  MoveEditor();
}

void CGrid::FinishRowSizing(int y) {
  // A negative capacity makes the next row paint count again how many rows fit.
  visibleRowCapacity = -1;
  rowSizing = false;
  InvertLine(dragLast.x, dragLast.y, false);
  // The height changes by the distance dragged, with a floor of 15: a row of 20 dragged from y 60
  // to y 50 would be 10 and becomes 15.
  const int height = std::max(15, rowHeight + (y - dragStart.y));
  SetRowHeight(height);
  UpdateVerticalScrollRange();
  MoveEditor();
}

// ---- moving a column

bool CGrid::ExchangeColumns(int a, int b) {
  const int first = FirstDataColumn(), last = LastColumn();
  if (a == b || std::abs(a - b) != 1 || a < first || b < first || a > last || b > last) return false;
  const int left = std::min(a, b), right = std::max(a, b);
  // The current column is remembered by its object, not its index, and looked up again after the
  // move. If columns 2 and 3 change places while 2 is current, currentColumn becomes 3.
  CGridColumn* current = currentColumn >= 0 && currentColumn <= last ? columns[currentColumn].get() : nullptr;
  MoveColumnInArray(left, right);
  if (current)
    for (int k = 0; k <= last; ++k)
      if (columns[k].get() == current) currentColumn = k;
  RepaintRows();
  RebuildHeadings();
  Invalidate(true);
  return true;
}

// Works as a toggle: a second call for the same column takes the highlight off again. Callers
// therefore switch off the old place before they move the column or highlight another.
void CGrid::HighlightColumn(int column) {
  if (column < FirstDataColumn() || column > LastColumn()) return;
  int k = column;
  // Pending painting is done before the inversion, or it would wipe the highlight out later.
  if (ScrollColumnIntoView(&k)) UpdateWindow();
  highlightedColumn = k;
  RECT r = columns[k]->rect;
  OffsetRect(&r, -horizontalOffset, 0);
  r.right = std::min(r.right, dataArea.right);
  r.top = 0;
  r.bottom = std::min<LONG>(paintedBottom, ClientHeight() - (hScrollBarShown ? GetSystemMetrics(SM_CYHSCROLL) : 0));
  if (r.left >= r.right || r.top >= r.bottom) return;
  HDC dc = GetDC(hwnd);
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
  ReleaseDC(hwnd, dc);
}

void CGrid::StopScrollTimer() {
  // The flag is cleared even without a window, so a later step can start a new timer.
  if (autoScrollTimerRunning && hwnd) ::vorn::KillTimer(hwnd, kColumnScrollTimer);
  autoScrollTimerRunning = false;
}

// Outside the data area this starts the timer and leaves the moving to it. On return it stops the
// timer and realigns the pointer. Inside, it exchanges the dragged column with the neighbour under
// the pointer.
void CGrid::ColumnMoveStep(int x) {
  if (columnMoveStepRunning) return;
  GridFlagGuard<bool> running(columnMoveStepRunning, true);
  GridFlagGuard<bool> step(columnMoveStep, true);
  const int where = x < dataArea.left ? 0 : x > dataArea.right ? 1 : -1;
  const bool timerBefore = autoScrollTimerRunning;
  auto columnUnder = [&](int at) {
    // The strip up to 3 pixels past the indicator column counts as the first column in view.
    if (at <= columns[0]->rect.right + 3) return firstScrolledColumn;
    return ColumnAt(at);
  };
  if (where >= 0) {
    scrollDirection = where;
    if (!autoScrollTimerRunning) {
      ::vorn::SetTimer(hwnd, kColumnScrollTimer, static_cast<UINT>(std::max(1, dragScrollRate)), &GridTimerProc);
      autoScrollTimerRunning = true;
      const int under = columnUnder(dragLast.x);
      if (under >= FirstDataColumn()) movingColumn = under;
    }
    return;
  }
  if (autoScrollTimerRunning) {
    StopScrollTimer();
    if (movingColumn >= FirstDataColumn() && movingColumn <= LastColumn()) {
      const RECT& r = columns[movingColumn]->rect;
      const int middle = (r.left + r.right) / 2 - horizontalOffset;
      if (middle < dataArea.right) {
        POINT screen{middle, dragLast.y};
        ClientToScreen(hwnd, &screen);
        // The pointer is put back on the middle of the dragged column, which the timer has moved
        // meanwhile. The step then ends at the timerBefore test, so coming back causes no exchange
        // by itself.
        SetCursorPos(screen.x, screen.y);
        dragLast.x = middle;
      }
    }
  }
  if (timerBefore || autoScrollTimerRunning) return;
  const int under = columnUnder(x);
  if (under < FirstDataColumn() || under > LastColumn() || under == highlightedColumn) return;
  movingColumn = under;
  HighlightColumn(highlightedColumn);  // off at its old place
  const int from = columnUnder(dragLast.x);
  // Only neighbours change places. From 3 to 5 is refused, and the highlight then returns to
  // column 3 below.
  ExchangeColumns(from, under);
  UpdateWindow();
  // The dragged column is now under x: highlighted at its middle.
  const int now = std::abs(from - under) == 1 ? under : from;
  HighlightColumn(now);
  movingColumn = highlightedColumn;
  const RECT& r = columns[highlightedColumn]->rect;
  const int middle = std::min<int>((r.left + r.right) / 2 - horizontalOffset, dataArea.right);
  dragLast.x = middle;
  POINT screen{middle, dragLast.y};
  ClientToScreen(hwnd, &screen);
  // Without moving the pointer the columns could swap back and forth. Take a dragged column 50
  // wide at 0 to 50 and a neighbour 200 wide: at x 60 they swap, the neighbour now covers 0 to
  // 200, and x 60 is over it again. The pointer goes to 225 instead.
  SetCursorPos(screen.x, screen.y);
}

void CGrid::ColumnMoveTimerStep() {
  // KillTimer does not remove a timer message already queued, so a late tick is turned away here
  // by the flags.
  if (columnMoveStepRunning || !columnMoving || !autoScrollTimerRunning) return;
  GridFlagGuard<bool> running(columnMoveStepRunning, true);
  const int neighbour = movingColumn + (scrollDirection == 1 ? 1 : -1);
  // At the first or last data column the tick does nothing, but the timer runs on, so reversing
  // the direction still works.
  if (neighbour < FirstDataColumn() || neighbour > LastColumn()) return;
  HighlightColumn(highlightedColumn);
  if (!ExchangeColumns(movingColumn, neighbour)) return;
  movingColumn = neighbour;
  HighlightColumn(movingColumn);
  movingColumn = highlightedColumn;
}

void CGrid::FinishColumnMove() {
  StopScrollTimer();
  HighlightColumn(highlightedColumn);
  columnMoving = false;
  MoveEditor();
  if (editing && editorWindow) ::vorn::ShowWindow(editorWindow, SW_SHOW);
  // A press and release without a drag ends here too, so with column moving allowed the heading
  // click happens on release.
  HeadingClick(movingColumn);
}

}  // namespace vorn
