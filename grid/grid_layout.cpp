// The grid's geometry: its column objects, the data area, the child
// windows, sizing, and sideways scrolling a column at a time with locked
// columns that stay in view.
#include <algorithm>
#include <cmath>

#include "grid/grid.h"
#include "host/os/controls.h"
#include "host/os/window_tree.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"

namespace vorn {

namespace {

// One grid of the process inside its size handling at a time.
bool gridSizeHandling = false;

// With a page given, Windows lets the thumb go as far as max - page + 1. The callers count 1000
// units a column: 8 slots with 1 fixed give a range of 1000 to 8000 and a top position of 7001.
void SetBar(CWnd& bar, int min, int max, int page, int pos) {
  if (!bar.hwnd) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, min, max, static_cast<UINT>(page), pos, 0};
  SetScrollInfo(bar.hwnd, SB_CTL, &info, kTrue);
}

}  // namespace

int CGrid::ClientWidth() const {
  RECT r{};
  if (hwnd) GetClientRect(&r);
  return r.right - r.left;
}

int CGrid::ClientHeight() const {
  RECT r{};
  if (hwnd) GetClientRect(&r);
  return r.bottom - r.top;
}

// Builds the data columns anew from the source's widths; column 0, the indicator, is kept. The old
// column objects die at the resize, so currentColumnObject is cleared with them and stays null
// until SetColumnCount or OpenEditor sets it again.
void CGrid::BuildDataColumns(bool atCreation) {
  RECT client{};
  GetClientRect(&client);
  if (columns.empty()) {
    auto indicator = std::make_unique<CGridColumn>();
    indicator->cellHeight = rowHeight;
    indicator->width = 0;
    columns.push_back(std::move(indicator));
  }
  columns.resize(1);
  currentColumnObject = nullptr;
  int x = client.left;
  // At creation the indicator's own width counts, and without an indicator the first column starts
  // at the client's edge. Later the width comes from the source, and one grid line is added either
  // way.
  if (atCreation) {
    if (hasIndicator) x += columns[0]->width + gridLineWidth;
  } else {
    x += gridLineWidth + (hasIndicator ? source->GetColumnWidth(0) : 0);
  }
  const int bottom = client.bottom - GetSystemMetrics(SM_CYHSCROLL);
  for (int n = 1; n <= columnSlots - fixedColumns; ++n) {
    auto column = std::make_unique<CGridColumn>();
    column->cellHeight = rowHeight;
    column->width = source->GetColumnWidth(n);
    column->sourceColumn = n;
    column->rect = {x, client.top, x + column->width, bottom};
    x += column->width + gridLineWidth;
    columns.push_back(std::move(column));
  }
  firstScrolledColumn = 1;
}

void CGrid::ComputeDataArea() {
  RECT client{};
  GetClientRect(&client);
  const int first = std::min<int>(fixedColumns, static_cast<int>(columns.size()) - 1);
  if (columns.size() > 1 && static_cast<int>(columns.size()) > fixedColumns)
    dataArea.left = columns[std::max(1, first)]->rect.left;
  else
    dataArea.left = columns.empty() ? client.left : columns[0]->rect.right;
  dataArea.top = hasColumnHeadings ? rowHeight + gridLineWidth : 0;
  dataArea.right = client.right - (vScrollBarShown ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  dataArea.bottom = client.bottom - (hScrollBarShown ? GetSystemMetrics(SM_CYHSCROLL) : 0);
}

void CGrid::Relayout() {
  if (!windowReady || ClientHeight() <= 0) return;
  ComputeDataArea();
  RepaintRows();
  // OnSize writes -1 into the capacity, so the max keeps a negative value out of the size: -1
  // gives one entry, 10 gives 11.
  if (hasIndicator && !columns.empty()) columns[0]->headers.assign(std::max(0, visibleRowCapacity) + 1, {});
  RebuildIndicator();
  RebuildHeadings();
}

void CGrid::PlaceChildWindows(int cx, int cy) {
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  if (vScrollBarShown) vScrollBar.MoveWindow(cx - barWidth, 0, barWidth, cy - (hScrollBarShown ? barHeight : 0));
  if (hScrollBarShown) hScrollBar.MoveWindow(0, cy - barHeight, cx, barHeight);
  const int h = cy - (hScrollBarShown ? barHeight : 0);
  const CGridColumn& indicator = *columns[0];
  if (hasIndicator) indicatorWnd.MoveWindow(0, 0, indicator.rect.right + gridLineWidth, h);
  if (hasColumnHeadings)
    headingWnd.MoveWindow(indicator.rect.right, 0, cx - indicator.width - (vScrollBarShown ? barWidth : 0),
                          rowHeight + gridLineWidth);
  // Relayout computes the data area that MoveEditor clips the editor to, so it has to come first.
  Relayout();
  if (h > 0) MoveEditor();
  SetHorizontalRange();
  UpdateVerticalScrollRange();
}

void CGrid::OnSize(WPARAM type, int cx, int cy) {
  // Showing a bar or moving child windows can bring another size message while this one is
  // handled; the flag drops it. Being one for the process, it drops those of other grids as well.
  // Minimizing is ignored, so the layout stays as it was.
  if (!sizeHandlingReady || gridSizeHandling || (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)) return;
  GridFlagGuard<bool> guard(gridSizeHandling, true);
  const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  CGridColumn& indicator = *columns[0];
  indicator.rect.bottom = indicator.rect.top + cy;
  AutomaticHorizontalBar(cx);
  // Taken off after AutomaticHorizontalBar, which may just have shown or hidden the bar. The data
  // columns below leave room for the bar in both cases.
  if (hScrollBarShown) indicator.rect.bottom -= barHeight;
  for (size_t k = 1; k < columns.size(); ++k) columns[k]->rect.bottom = columns[k]->rect.top + cy - barHeight;
  visibleRowCapacity = -1;
  PlaceChildWindows(cx, cy);
  Invalidate(true);
}

void CGrid::AutomaticHorizontalBar(int cx) {
  if (!horizontalBarAutomatic || columns.empty()) return;
  const int available = cx - (vScrollBarShown ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  const bool needed = available < columns.back()->rect.right;
  if (needed != hScrollBarShown) ShowHorizontalScrollBar(needed);
  if (needed) return;
  // When the columns fit, the view returns to the first scrollable one. Without locked columns
  // setting the index is enough; with them OnHScroll may have reordered the array, so the return
  // goes through ScrollColumnIntoView.
  if (!lockedColumns) {
    firstScrolledColumn = std::max(1, fixedColumns);
    horizontalThumb = 0;
  } else {
    int first = std::max(1, fixedColumns);
    ScrollColumnIntoView(&first);
  }
}

void CGrid::SetHorizontalRange() {
  SetBar(hScrollBar, fixedColumns * 1000, (columnSlots - fixedColumns) * 1000 + 1000, 1000, horizontalThumb);
}

void CGrid::ShowVerticalScrollBar(bool show) {
  vScrollBarShown = show;
  verticalThumb = sourceCountsRows ? 1 : 0;
  if (windowReady) vScrollBar.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CGrid::ShowHorizontalScrollBar(bool show) {
  hScrollBarShown = show;
  horizontalThumb = 0;
  if (windowReady) hScrollBar.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CGrid::ColumnAt(int x) const {
  // The column rectangles are kept unscrolled, so the offset is added to x before comparing. A
  // point over the indicator counts as the first scrolled column, and up to 2 pixels past a
  // column's right edge still belong to that column.
  x += horizontalOffset;
  if (columns.empty()) return -1;
  if (x < columns[0]->rect.right) return firstScrolledColumn;
  for (int k = std::max(1, fixedColumns); k < static_cast<int>(columns.size()); ++k)
    if (columns[k]->rect.left <= x && x <= columns[k]->rect.right + 2) return k;
  return -1;
}

// With widths 50, 60 and 70, a line of 1 and columns at 0, 51 and 112, moving 1 to 3 shifts the
// other two left by 51, to 0 and 61, and the moved one lands at 132.
void CGrid::MoveColumnInArray(int from, int to) {
  // The rectangles stay in display order: the moved column takes the place
  // the others leave.
  if (from == to) return;
  auto moved = std::move(columns[from]);
  const int shift = moved->width + gridLineWidth;
  if (from < to) {
    for (int k = from + 1; k <= to; ++k) OffsetRect(&columns[k]->rect, -shift, 0);
    columns.erase(columns.begin() + from);
    const int right = columns[to - 1]->rect.right + gridLineWidth;
    moved->rect.left = right;
    moved->rect.right = right + moved->width;
    columns.insert(columns.begin() + to, std::move(moved));
  } else {
    const int left = columns[to]->rect.left;
    for (int k = to; k < from; ++k) OffsetRect(&columns[k]->rect, shift, 0);
    columns.erase(columns.begin() + from);
    moved->rect.left = left;
    moved->rect.right = left + moved->width;
    columns.insert(columns.begin() + to, std::move(moved));
  }
  // The open editor stays with its column. For a move from 4 to 2, current column 4 becomes 2,
  // while 2 becomes 3 and 3 becomes 4.
  if (editing) {
    if (currentColumn == from)
      currentColumn = to;
    else if (from < to && currentColumn > from && currentColumn <= to)
      --currentColumn;
    else if (from > to && currentColumn >= to && currentColumn < from)
      ++currentColumn;
  }
}

void CGrid::OnHScroll(int code, int position) {
  if (source) source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
  const int f = firstScrolledColumn, v = visibleColumns;
  int b = f;
  switch (code) {
    case SB_LINELEFT: b = f - 1; break;
    case SB_LINERIGHT: b = f + 1; break;
    // One column of the old page stays in view: first 5 with 4 visible goes to 2 or to 8.
    case SB_PAGELEFT: b = v > 1 ? f - v + 1 : f - v; break;
    case SB_PAGERIGHT: b = v > 1 ? f + v - 1 : f + v; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // A drag rounds back toward where the thumb was: 3400 gives column 3 coming from 2000 and
      // column 4 coming from 5000. Whole thousands give the same column from both sides, which
      // ScrollColumnIntoView relies on.
      if (position > horizontalThumb)
        b = position / 1000;
      else if (position < horizontalThumb)
        b = static_cast<int>(std::ceil((position - 1) / 1000.0));
      break;
    default: break;
  }
  b = std::clamp(b, fixedColumns, std::max(fixedColumns, columnSlots - fixedColumns));
  if (b < 1) b = 1;
  if (b == f) return;
  if (!lockedColumns) {
    firstScrolledColumn = b;
    horizontalThumb = b * 1000;
  } else {
    const int last = static_cast<int>(columns.size()) - 1;
    int first = f;
    // Locked columns stay in view because the others are moved past them. With A locked and first
    // at 1, a step right turns A B C into B A C and first into 2, so A is leftmost again; a step
    // left undoes this. The loops can stop early, so first and not b is stored at the end.
    if (b > f) {
      for (int k = 0; k < b - f && first + lockedColumns <= last; ++k) {
        MoveColumnInArray(first + lockedColumns, first);
        ++first;
      }
      horizontalThumb = first + lockedColumns - 1 >= last ? columnSlots * 1000 : b * 1000;
    } else {
      for (int k = 0; k < f - b && first > std::max(1, fixedColumns); ++k) {
        MoveColumnInArray(first - 1, std::min(last, first - 1 + lockedColumns));
        --first;
      }
      horizontalThumb = first * 1000;
    }
    firstScrolledColumn = first;
  }
  SetBar(hScrollBar, fixedColumns * 1000, (columnSlots - fixedColumns) * 1000 + 1000, 1000, horizontalThumb);
  RepaintRows();
  RebuildHeadings();
  MoveEditor();
  Invalidate(false);
}

bool CGrid::ScrollColumnIntoView(int* index) {
  if (!index || *index < 1 || *index >= static_cast<int>(columns.size())) return false;
  if (IsRectEmpty(&dataArea)) ComputeDataArea();
  RECT r = columns[*index]->rect;
  OffsetRect(&r, -horizontalOffset, 0);
  int first = firstScrolledColumn;
  const int last = static_cast<int>(columns.size()) - 1;
  if (r.right > dataArea.right) {
    // x is the edge right of the locked columns, and the loop stops before the wanted column would
    // slide under them. With none locked, 80 pixels a column and an area from 0 to 200, column 4
    // at 240 to 319 moves twice to 80 to 159, and first becomes 3.
    int x = dataArea.left;
    for (int k = 0; k < lockedColumns && firstScrolledColumn + k <= last; ++k)
      x += columns[firstScrolledColumn + k]->width + gridLineWidth;
    int k = firstScrolledColumn + lockedColumns;
    while (r.right > dataArea.right && r.left > x && k < *index && k < last) {
      OffsetRect(&r, -(columns[k]->width + gridLineWidth), 0);
      ++k;
    }
    first = std::min(k - lockedColumns, last);
  } else if (r.left < dataArea.left) {
    int k = firstScrolledColumn - 1;
    while (k >= 1 && r.left < dataArea.left) {
      OffsetRect(&r, columns[k]->width + gridLineWidth, 0);
      --k;
    }
    first = std::max(k + 1, 1);
  }
  if (first == firstScrolledColumn) return false;
  // Remembered by address, since OnHScroll can reorder the array; the loop then writes the
  // column's new index back for the caller.
  CGridColumn* wanted = columns[*index].get();
  OnHScroll(SB_THUMBPOSITION, first * 1000);
  for (int k = 0; k <= last; ++k)
    if (columns[k].get() == wanted) *index = k;
  return true;
}

void CGrid::SetRowHeight(int pixels) {
  // Before the window is ready the value is kept as given; afterwards it is raised to at least 15,
  // so 10 becomes 15.
  rowHeight = pixels;
  if (!windowReady) {
    for (auto& c : columns) c->cellHeight = pixels;
    return;
  }
  rowHeight = std::max(15, pixels);
  for (auto& c : columns) c->cellHeight = rowHeight;
  Relayout();
  if (hasColumnHeadings)
    headingWnd.MoveWindow(columns[0]->rect.right, 0,
                          ClientWidth() - columns[0]->width - GetSystemMetrics(SM_CXVSCROLL),
                          rowHeight + gridLineWidth + 1);
  Invalidate(true);
  MoveEditor();
}

void CGrid::SetGridLineWidth(int pixels) {
  gridLineWidth = pixels;
  if (!windowReady) return;
  BuildDataColumns(false);
  PlaceChildWindows(ClientWidth(), ClientHeight());
  MoveEditor();
  Invalidate(true);
}

void CGrid::SetColumnCount(int count) {
  // A count of -1 closes the editor and leaves the columns as they are; other negative counts and
  // those over 65534 are ignored.
  if (count == -1) {
    CloseEditor();
    currentColumnObject = nullptr;
    return;
  }
  if (count < 0 || count > 65534) return;
  columnSlots = count + fixedColumns;
  currentColumn = 1;
  currentColumnObject = nullptr;
  if (!windowReady) return;
  BuildDataColumns(false);
  Relayout();
  // BuildDataColumns has cleared the pointer, so it is set after that call; with no data column it
  // stays null.
  currentColumnObject = columns.size() > 1 ? columns[1].get() : nullptr;
  Invalidate(true);
}

int CGrid::RelayoutAndRepaint(bool rebuildColumns) {
  if (busy || !windowReady) return 0;
  if (rebuildColumns) BuildDataColumns(false);
  // An open edit stays open over its cell: what was typed is kept.
  Relayout();
  MoveEditor();
  Invalidate(true);
  return 1;
}

void CGrid::SetLockedColumns(int count) {
  if (count == lockedColumns) return;
  // The locked columns are counted from firstScrolledColumn, so the view goes back to the first
  // scrollable column before they are locked. With a count of 0 the scroll place is kept.
  if (count && firstScrolledColumn != std::max(1, fixedColumns)) {
    horizontalThumb = fixedColumns * 1000;
    firstScrolledColumn = std::max(1, fixedColumns);
    if (windowReady) {
      SetHorizontalRange();
      RepaintRows();
      RebuildHeadings();
      MoveEditor();
    }
  }
  lockedColumns = count;
}

}  // namespace vorn
