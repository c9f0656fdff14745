// The grid's painting: the rows, indicator and headings bitmaps rebuilt
// when something changes (WM_PAINT only copies), the grid lines, the
// current-row marker, and scrolling the rows bitmap for a line scroll.
#include <algorithm>

#include "grid/grid.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "platform/uni_drawing.h"

namespace vorn {

namespace {

constexpr COLORREF kGridLineColor = RGB(192, 192, 192);
// Beyond this many pixels a side the host makes no surface: the grid shows
// its background instead of a rows bitmap.
constexpr int kGridSurfaceLimit = 16384;

// A memory context over a bitmap for the length of a paint.
class GridCanvas {
 public:
  // The bitmap is borrowed, not owned. GDI allows a bitmap in one context at a time, so no other
  // canvas may hold it meanwhile.
  GridCanvas(HWND window, HBITMAP bitmap) : window_(window) {
    screen_ = GetDC(window);
    dc = CreateCompatibleDC(screen_);
    old_ = SelectObject(dc, bitmap);
  }
  ~GridCanvas() {
    // The old bitmap goes back first: the rows bitmap could not be deleted by a later repaint
    // while still selected into a context.
    SelectObject(dc, old_);
    DeleteDC(dc);
    ReleaseDC(window_, screen_);
  }
  // A copy would release the same contexts twice.
  GridCanvas(const GridCanvas&) = delete;
  GridCanvas& operator=(const GridCanvas&) = delete;
  HDC dc;

 private:
  HWND window_;
  HDC screen_;
  HGDIOBJ old_;
};

void GridFillColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// LineTo leaves out the end point, so callers that need the last pixel pass one more.
void GridLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

// Fills two parallel lists, source column number and client rectangle, for one row at the given
// top. It also sets horizontalOffset, paintedRight and visibleColumns, which line drawing,
// headings and hit testing rely on.
void CGrid::BuildCellRects(std::vector<int>* numbers, std::vector<RECT>* rects, int top) {
  numbers->clear();
  rects->clear();
  horizontalOffset = 0;
  // The offset is the width of the scrolled-out columns with their lines; the indicator at index 0
  // is not counted. With widths 50 and 70, lines of 1 and a first scrolled column of 3 it is 51 +
  // 71 = 122.
  for (int k = 1; k < firstScrolledColumn && k < static_cast<int>(columns.size()); ++k)
    horizontalOffset += columns[k]->width + gridLineWidth;
  bool allFit = true;
  int lastRight = dataArea.left;
  for (int k = firstScrolledColumn; k < static_cast<int>(columns.size()); ++k) {
    RECT r = columns[k]->rect;
    OffsetRect(&r, -horizontalOffset, 0);
    r.top = top;
    r.bottom = top + rowHeight;
    numbers->push_back(columns[k]->sourceColumn);
    rects->push_back(r);
    lastRight = r.right;
    // The first column that crosses the right edge is still listed, so it is painted in part, and
    // the walk ends there.
    if (r.right > dataArea.right) {
      allFit = false;
      break;
    }
  }
  paintedRight = allFit ? lastRight + 1 : dataArea.right;
  visibleColumns = static_cast<int>(numbers->size());
}

void CGrid::FillColumnColours(HDC dc, const std::vector<int>& numbers, const std::vector<RECT>& rects, int top,
                              int bottom) {
  if (transparent) return;
  for (size_t i = 0; i < numbers.size(); ++i) {
    COLORREF color = static_cast<COLORREF>(-1);
    HBRUSH brush = source->GetCellBrush(numbers[i], &color);
    // The all-ones colour means the column has none of its own, and the background already painted
    // stays.
    if (color == static_cast<COLORREF>(-1) || !brush) continue;
    if (color == backgroundColor && !rowSelect && !multiSelect) continue;
    // Where no lines are drawn, the band is widened over the gap they would take, so that no
    // background shows between coloured cells.
    RECT band{rects[i].left, top, rects[i].right + (hasColumnLines ? 0 : gridLineWidth),
              bottom + (hasRowLines ? 0 : 1)};
    FillWithBrush(dc, band, brush);
  }
}

// Builds a new bitmap of the client size, so bitmap and client coordinates are the same. The
// window is not invalidated here; FinishColumnSizing and ExchangeColumns do that after the call.
void CGrid::RepaintRows() {
  if (!windowReady || !source) return;
  RECT client{};
  GetClientRect(&client);
  if (rowsBitmap) DeleteObject(rowsBitmap);
  // Cleared at once, because the early returns below leave no bitmap and OnPaint then fills with
  // the background.
  rowsBitmap = nullptr;
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0 || w > kGridSurfaceLimit || h > kGridSurfaceLimit) return;
  {
    HDC screen = GetDC(hwnd);
    // The bitmap is made from the window's context: a fresh memory context holds a monochrome
    // bitmap, and one compatible with it would have no colours.
    rowsBitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(hwnd, screen);
  }
  if (!rowsBitmap) return;
  GridCanvas canvas(hwnd, rowsBitmap);
  FillBackground(canvas.dc, client);
  PaintRowsInto(canvas.dc, false);
}

// Walks the source from the top row until the area is full or the rows end, painting or noting
// each row. Then come the new row, the modified row, the background around the rows and the grid
// lines. The counts it leaves in paintedRows and paintedBottom are used by hit testing, the
// indicator and the lines.
void CGrid::PaintRowsInto(HDC dc, bool printing) {
  std::vector<int> numbers;
  std::vector<RECT> rects;
  const int firstTop = HeadingTop();
  BuildCellRects(&numbers, &rects, firstTop);
  if (!source->IsActive()) {
    paintedRows = 0;
    paintedBottom = firstTop;
    return;
  }
  FillColumnColours(dc, numbers, rects, dataArea.top, dataArea.bottom);
  bool modified = false;
  if (!newRowShown && source->IsRowModified()) {
    modified = true;
    // Forgetting the marker makes the walk find the saved row again and note its top, so the row
    // with pending changes can be drawn over after the batch.
    markerRow = -1;
  }
  int modifiedTop = -1;
  int count = 0;
  sourcePaintsRows = source->PaintsRows();
  // Without a source that paints whole rows the walk only counts and marks
  // them; the cells are painted a column at a time afterwards.
  std::vector<int> selectedModes;
  int r = 1;
  int top = firstTop;
  bool fitted = true;
  bool endedAtEnd = false;
  {
    GridBatch batch(source);
    GoToTopRow();
    while (fitted) {
      if (source->IsAtEnd()) {
        endedAtEnd = true;
        break;
      }
      if (!source->IsActive()) break;
      ++count;
      if (markerRow == -1 && source->IsAtSavedRow()) {
        // r counts from 1, as the source's paint calls expect, while markerRow counts from 0.
        markerRow = r - 1;
        currentRow = CurrentRowFromMarker(markerRow);
        if (modified) modifiedTop = top;
      }
      int mode = rowMode;
      if ((rowSelect || multiSelect) && IsCurrentSourceRowSelected()) {
        mode |= kGridRowModeSelected;
        if (!rects.empty()) {
          RECT band{rects.front().left, rects.front().top, rects.back().right, rects.front().bottom};
          GridFillColor(dc, band, listStyle ? highlightColor : rowSelectBackColor);
        }
      }
      if (sourcePaintsRows)
        source->PaintRow(mode, r, numbers.data(), rects.data(), static_cast<int>(numbers.size()), dc);
      else
        selectedModes.push_back(mode);
      for (RECT& rect : rects) OffsetRect(&rect, 0, RowPitch());
      top += RowPitch();
      // With headings and pitch of 21, row height 20 and a bottom of 100, the tops are 21, 42, 63
      // and 84. With integralHeight the row at 84 would end at 104 and is left out, giving 3 rows;
      // otherwise it is painted cut off, giving 4. The first row is painted without this test.
      fitted = !(dataArea.bottom < (integralHeight ? top + rowHeight : top));
      // No move follows the last row that fits, so the source stays on it.
      if (fitted) source->MoveRow(kGridMoveNext);
      ++r;
    }
    // This walks the source again for each column and so must stay inside the batch.
    if (!sourcePaintsRows) PaintColumnByColumn(dc, numbers, selectedModes, firstTop);
    // A bookmark that is already there is kept, so whoever changes the rows in view has to clear
    // or renew it.
    if (!bottomBookmark) {
      if (endedAtEnd) source->MoveRow(kGridMovePrevious);
      bottomBookmark = GridBookmarkHolder(source, source->GetBookmark());
      if (hasDetails) source->CollectBookmarks(detailRowsets, bottomDetails.List());
    }
  }
  // The rectangles have been moved down past the last row by now, so they already stand at the new
  // row's place. It is left out when the rows filled the area.
  if (fitted && newRowShown) {
    source->PaintNewRow(numbers.data(), rects.data(), static_cast<int>(numbers.size()), dc);
    ++count;
    top += RowPitch();
  }
  if (modifiedTop >= 0) {
    for (size_t i = 0; i < numbers.size(); ++i) {
      // Left and right of the rectangles still hold after the walk; top and bottom have moved on
      // and are replaced. The background goes first, or the new text would be drawn over the saved
      // one.
      RECT cell = rects[i];
      cell.top = modifiedTop;
      cell.bottom = modifiedTop + rowHeight;
      FillBackground(dc, cell);
      FillColumnColours(dc, {numbers[i]}, {cell}, cell.top, cell.bottom);
      source->PaintCell(rowMode, markerRow + 1, numbers[i], dc, cell.left, cell.top, cell.right, cell.bottom);
    }
  }
  paintedRows = count;
  if (!printing && !transparent) {
    RECT right{paintedRight, dataArea.top, dataArea.right, dataArea.bottom};
    if (right.left < right.right) FillBackground(dc, right);
    // A last row that did not fit wholly with integralHeight, and the room
    // below the rows, show the background.
    const int bottomOfRows = firstTop + count * RowPitch();
    RECT below{dataArea.left, bottomOfRows, dataArea.right, dataArea.bottom};
    if (integralHeight || !fitted || endedAtEnd) {
      if (below.top < below.bottom) FillBackground(dc, below);
    }
  }
  paintedBottom = firstTop + count * RowPitch();
  // The capacity counts the rows that would fit if the source had enough. In the example above
  // with 2 rows, paintedBottom is 63: one more fits with integralHeight, making 3, and two more
  // without it, making 4.
  if (visibleRowCapacity < 0) {
    int total = count;
    int y = paintedBottom;
    while (!(dataArea.bottom < (integralHeight ? y + rowHeight : y))) {
      ++total;
      y += RowPitch();
    }
    visibleRowCapacity = integralHeight ? total : std::max(count, total);
  }
  // Lines go on last, as the fills above would cover them, and after paintedRows and paintedBottom
  // are set, since both bound the lines.
  if (!printing) DrawGridLines(dc);
}

// Compares bookmarks through the source, not byte by byte. With details, the detail entry at the
// same index must match too, and the search goes on after a mismatch because one bookmark may be
// selected with several details.
bool CGrid::IsCurrentSourceRowSelected() {
  if (selectedRows.empty()) return false;
  GridBookmarkHolder row(source, source->GetBookmark());
  GridDetailHolder details(source);
  if (hasDetails) source->CollectBookmarks(detailRowsets, details.List());
  for (size_t k = 0; k < selectedRows.size(); ++k) {
    if (!source->BookmarksEqual(selectedRows[k].Get(), row.Get())) continue;
    if (!hasDetails || (k < selectedDetails.size() &&
                        source->DetailRowsEqual(detailRowsets, selectedDetails[k].Get(), details.Get())))
      return true;
  }
  return false;
}

void CGrid::PaintColumnByColumn(HDC dc, const std::vector<int>& numbers, const std::vector<int>& modes, int top) {
  std::vector<RECT> rects;
  std::vector<int> unused;
  // The caller's rectangles have been moved down by its walk, so they are built afresh at the
  // first row.
  BuildCellRects(&unused, &rects, top);
  for (size_t i = 0; i < numbers.size(); ++i) {
    GoToTopRow();
    RECT cell = rects[i];
    for (size_t r = 0; r < modes.size() && !source->IsAtEnd(); ++r) {
      const int row = static_cast<int>(r) + 1;
      if (sourcePaintsCells) {
        source->PaintCell(modes[r], row, numbers[i], dc, cell.left, cell.top, cell.right, cell.bottom);
      } else {
        std::u16string text;
        source->GetCellText(modes[r], row, numbers[i], &text);
        DrawGridText(dc, text, cell);
      }
      OffsetRect(&cell, 0, RowPitch());
      // The source is not moved after the last row, so it does not step beyond the rows counted in
      // modes.
      if (r + 1 < modes.size()) source->MoveRow(kGridMoveNext);
    }
  }
}

// Draws the lines that touch the given band, which lets a scroll renew just the exposed rows.
void CGrid::DrawGridLines(HDC dc, int bandTop, int bandBottom) {
  if (gridLineWidth <= 0) return;
  HPEN pen = CreatePen(PS_SOLID, gridLineWidth, kGridLineColor);
  HGDIOBJ old = SelectObject(dc, pen);
  // A wide pen is centred on its path, so the path is shifted by half its width to stay clear of
  // the cell: 1 pixel for a pen of 3, none for a pen of 1.
  const int half = gridLineWidth > 1 ? gridLineWidth / 2 : 0;
  const int indicatorWidth = columns.empty() ? 0 : columns[0]->width;
  if (hasRowLines) {
    const int x0 = hasIndicator ? (indicatorWidth + gridLineWidth) * fixedColumns : 0;
    int y = (hasColumnHeadings ? RowPitch() * std::max(1, headingRows) : 0) + rowHeight + half;
    for (int k = 0; k < paintedRows; ++k, y += RowPitch())
      if (y + gridLineWidth >= bandTop && y - gridLineWidth < bandBottom) GridLine(dc, x0, y, paintedRight, y);
  }
  if (hasColumnLines) {
    for (size_t k = hasIndicator ? 0 : 1; k < columns.size(); ++k) {
      const CGridColumn& c = *columns[k];
      if (k > 0 && static_cast<int>(k) < firstScrolledColumn) continue;
      // The indicator's own line does not scroll, so the offset is left out for index 0.
      const int x = c.rect.right - (k == 0 ? 0 : horizontalOffset) + half;
      if (x > dataArea.right) break;
      const int from = std::max(bandTop, hasColumnHeadings ? static_cast<int>(c.headers.size()) * RowPitch() : 0);
      const int to = std::min(bandBottom, paintedBottom - half);
      if (from < to) GridLine(dc, x, from, x, to);
    }
  }
  // The pen must be out of the context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Gives a raised look, with light left and top edges and dark right and bottom ones.
void CGrid::DrawBorderedCell(HDC dc, const RECT& cell) {
  if (gridLineWidth <= 0) return;
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ old = SelectObject(dc, light);
  GridLine(dc, cell.left, cell.bottom, cell.left, cell.top);
  GridLine(dc, cell.left, cell.top, cell.right, cell.top);
  HPEN dark = CreatePen(PS_SOLID, gridLineWidth, GetSysColor(COLOR_3DDKSHADOW));
  SelectObject(dc, dark);
  if (gridLineWidth == 1) {
    GridLine(dc, cell.right, cell.top, cell.right, cell.bottom);
    // Starts one pixel beyond the right edge, so the corner is covered although the line runs
    // leftwards. The left end is cut at 0 for a cell that is partly scrolled out.
    GridLine(dc, cell.right + 1, cell.bottom, std::max<int>(0, cell.left), cell.bottom);
  } else {
    const int half = gridLineWidth / 2;
    GridLine(dc, cell.right + half, cell.top, cell.right + half, cell.bottom + gridLineWidth);
    GridLine(dc, cell.right + gridLineWidth, cell.bottom + half, std::max<int>(0, cell.left), cell.bottom + half);
  }
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
}

// The rectangle is shifted by the offset into the target bitmap's coordinates; a null brush means
// the button face colour. One bordered cell is drawn for each entry in headers.
void CGrid::DrawColumnStrip(HDC dc, const CGridColumn& column, int offset, HBRUSH brush) {
  RECT r = column.rect;
  OffsetRect(&r, -offset, 0);
  if (brush)
    FillRect(dc, &r, brush);
  else
    GridFillColor(dc, r, GetSysColor(COLOR_BTNFACE));
  RECT cell{r.left, r.top, r.right, r.top + rowHeight};
  for (size_t k = 0; k < column.headers.size(); ++k) {
    DrawBorderedCell(dc, cell);
    OffsetRect(&cell, 0, RowPitch());
  }
}

// Draws a plus sign for the new row and otherwise a triangle pointing right, at most 10 pixels in
// size and centred. A cell 16 wide and 20 high gets a mark of 10, set in by 3 and 5.
void CGrid::DrawMarker(HDC dc, const RECT& cell) {
  const int size = std::min<int>({10, cell.right - cell.left, cell.bottom - cell.top});
  if (size <= 0) return;
  const int left = cell.left + (cell.right - cell.left - size) / 2;
  const int top = cell.top + (cell.bottom - cell.top - size) / 2;
  const int oldRop = SetROP2(dc, R2_BLACK);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  if (newRowShown) {
    const int mid = size / 2;
    PatBlt(dc, left + mid - 1, top, 2, size, BLACKNESS);
    PatBlt(dc, left, top + mid - 1, size, 2, BLACKNESS);
  } else {
    const POINT points[3] = {{left, top}, {left, top + size - 1}, {left + size - 1, top + (size - 1) / 2}};
    Polygon(dc, points, 3);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
}

void CGrid::RebuildIndicator() {
  if (!hasIndicator || !windowReady || columns.empty()) return;
  const IndicatorState now{paintedRows, dataArea.bottom - dataArea.top, markerRow, newRowShown, hasColumnHeadings};
  // The indicator is drawn again when one of the values in this state differs, the colours are
  // changing or there is no bitmap yet. Anything new that affects the drawing has to join the
  // state, or the old picture stays.
  if (now == indicatorState && !colorChange && indicatorWnd.bitmap) return;
  indicatorState = now;
  const CGridColumn& indicator = *columns[0];
  const int height = ClientHeight() - (hScrollBarShown ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  HDC screen = GetDC(hwnd);
  HDC dc = indicatorWnd.BeginDrawing(screen, indicator.width + gridLineWidth + 1, height);
  ReleaseDC(hwnd, screen);
  if (!dc) return;
  RECT all{0, 0, indicator.width + gridLineWidth + 1, height};
  GridFillColor(dc, all, GetSysColor(COLOR_BTNFACE));
  DrawColumnStrip(dc, indicator, 0, nullptr);
  if (markerRow >= 0) {
    const int y = (hasColumnHeadings ? RowPitch() + 1 : 1) + markerRow * RowPitch();
    DrawMarker(dc, RECT{0, y, indicator.width, y + rowHeight});
  }
  // The strip is filled to the bottom first, so the part below the last row is painted over here.
  if (paintedBottom < dataArea.bottom && !transparent) {
    RECT below{0, paintedBottom, indicator.width + gridLineWidth, dataArea.bottom};
    GridFillColor(dc, below, backgroundColor);
  }
  indicatorWnd.EndDrawing();
  if (indicatorWnd.hwnd) indicatorWnd.InvalidateRect(nullptr, false);
}

// Updates two cells of the indicator bitmap instead of rebuilding it. With headings and a pitch of
// 21 the base is 22, so a move from row 2 to row 3 clears at 64 and draws at 85.
void CGrid::MoveMarker(int previous) {
  if (markerRow < 0 || !indicatorWnd.bitmap) return;
  GridCanvas canvas(hwnd, indicatorWnd.bitmap);
  const int base = hasColumnHeadings ? RowPitch() + 1 : 1;
  const int width = columns[0]->width;
  if (previous >= 0 && previous < paintedRows) {
    const int y = base + previous * RowPitch();
    // One pixel is left on each side so that the cell's raised border survives.
    GridFillColor(canvas.dc, RECT{1, y + 1, width - 1, y + rowHeight - 1}, GetSysColor(COLOR_BTNFACE));
  }
  const int y = base + markerRow * RowPitch();
  DrawMarker(canvas.dc, RECT{1, y + 1, width - 1, y + rowHeight - 1});
  // The saved state must follow the marker, or the next RebuildIndicator would compare against a
  // row that is no longer shown.
  indicatorState.markerRow = markerRow;
  indicatorWnd.InvalidateRect(nullptr, false);
}

void CGrid::DrawGridText(HDC dc, const std::u16string& text, RECT rect) {
  OffsetRect(&rect, 1, 0);
  const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // The text is copied because the drawing call takes a writable buffer.
  std::u16string drawn = text;
  UniDrawTextEx(dc, drawn.data(), static_cast<int>(drawn.size()), &rect, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL,
                nullptr);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
}

// The heading bitmap begins to the right of the indicator, so its width leaves out that column and
// the scroll bar. It uses the horizontalOffset that the last row paint left behind.
void CGrid::RebuildHeadings() {
  if (!hasColumnHeadings || !windowReady || columns.empty()) return;
  const int barWidth = vScrollBarShown ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int width = ClientWidth() - columns[0]->width - barWidth;
  const int height = ClientHeight() - (hScrollBarShown ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  HDC screen = GetDC(hwnd);
  HDC dc = headingWnd.BeginDrawing(screen, width, height);
  ReleaseDC(hwnd, screen);
  if (!dc) return;
  if (!transparent) GridFillColor(dc, RECT{0, 0, width, height}, backgroundColor);
  // Turns column coordinates into bitmap coordinates. With an offset of 122 and an indicator of 20
  // this is 143, and a column from 200 to 280 is drawn from 57 to 137.
  const int offset = horizontalOffset + columns[0]->width + 1;
  bool allFit = true;
  RECT lastCell{};
  bool any = false;
  for (int k = firstScrolledColumn; k < static_cast<int>(columns.size()) && source->IsActive(); ++k) {
    const CGridColumn& column = *columns[k];
    COLORREF color = static_cast<COLORREF>(-1);
    HBRUSH brush = source->GetHeadingBrush(column.sourceColumn, &color);
    // The strip is cut to one row on a copy; the rectangle in columns stays as it is for hit
    // testing.
    CGridColumn strip = column;
    strip.rect.bottom = strip.rect.top + rowHeight;
    DrawColumnStrip(dc, strip, offset, color == static_cast<COLORREF>(-1) ? nullptr : brush);
    RECT cell = column.rect;
    OffsetRect(&cell, -offset, 0);
    cell.bottom = cell.top + rowHeight;
    // Row 0 stands for the heading in both the paint and the text call.
    PaintCellContent(dc, column, cell, 0, 0);
    lastCell = cell;
    any = true;
    if (column.rect.right - horizontalOffset > dataArea.right) {
      allFit = false;
      break;
    }
  }
  if (allFit && any && !transparent) {
    RECT rest{lastCell.right + 1, 0, width, std::min(height, lastCell.bottom + gridLineWidth + 1)};
    if (rest.left < rest.right) GridFillColor(dc, rest, backgroundColor);
  }
  headingWnd.EndDrawing();
  if (headingWnd.hwnd) headingWnd.InvalidateRect(nullptr, false);
}

// Paints count rows starting at the source's present position. The caller must have moved the
// source to the row that belongs at firstRow, and should hold a batch, as the source ends up
// further down.
void CGrid::PaintRowsFromCurrent(HDC dc, int firstRow, int count) {
  std::vector<int> numbers;
  std::vector<RECT> rects;
  const int top = HeadingTop() + firstRow * RowPitch();
  BuildCellRects(&numbers, &rects, top);
  RECT band{dataArea.left, top, dataArea.right, top + count * RowPitch()};
  FillBackground(dc, band);
  FillColumnColours(dc, numbers, rects, band.top, band.bottom);
  for (int k = 0; k < count && !source->IsAtEnd(); ++k) {
    source->PaintRow(rowMode, firstRow + k + 1, numbers.data(), rects.data(), static_cast<int>(numbers.size()), dc);
    for (RECT& rect : rects) OffsetRect(&rect, 0, RowPitch());
    if (k + 1 < count) source->MoveRow(kGridMoveNext);
  }
}

void CGrid::RepaintCellAt(HDC dc, const CGridColumn& column, int top, int bottom, int rowArgument) {
  RECT cell = column.rect;
  OffsetRect(&cell, -horizontalOffset, 0);
  cell.top = top;
  cell.bottom = bottom;
  COLORREF color = static_cast<COLORREF>(-1);
  HBRUSH brush = source->GetCellBrush(column.sourceColumn, &color);
  if (color == static_cast<COLORREF>(-1) || color == backgroundColor || !brush)
    FillBackground(dc, cell);
  else if (!transparent)
    FillWithBrush(dc, cell, brush);
  PaintCellContent(dc, column, cell, 1, rowArgument);
}

// Sources that paint cells get paintRow and the others are asked for text with textRow; the two
// can differ, as in RepaintCellAt.
void CGrid::PaintCellContent(HDC dc, const CGridColumn& column, const RECT& cell, int paintRow, int textRow) {
  if (sourcePaintsCells) {
    source->PaintCell(rowMode, paintRow, column.sourceColumn, dc, cell.left, cell.top, cell.right, cell.bottom);
  } else {
    std::u16string text;
    source->GetCellText(rowMode, textRow, column.sourceColumn, &text);
    DrawGridText(dc, text, cell);
  }
}

// Shifts the picture by k rows, down for a positive k, and paints just the exposed ones. The top
// and bottom positions of the source must already be those of the new view, because the rows are
// fetched from there.
void CGrid::ScrollRowsBitmap(int k) {
  if (!rowsBitmap || k == 0) {
    RepaintRows();
    RebuildIndicator();
    return;
  }
  GridCanvas canvas(hwnd, rowsBitmap);
  RECT area = dataArea;
  ScrollDC(canvas.dc, 0, k * RowPitch(), &area, &area, nullptr, nullptr);
  const int previous = markerRow;
  int first = 0, count = 0;
  {
    GridBatch batch(source);
    if (k > 0) {
      first = 0;
      count = k;
      GoToTopRow();
    } else {
      // One row more than was exposed is painted, as the old last row may have been cut off. With
      // 10 rows and k of -1, first is 8 and count is 2.
      first = std::max(0, paintedRows + k - 1);
      count = paintedRows - first;
      GoToBottomRow();
      StepUp(count - 1);
    }
    PaintRowsFromCurrent(canvas.dc, first, count);
  }
  if (markerRow >= 0) {
    markerRow += k;
    // A marker that leaves the view or lands among the repainted rows is dropped and looked for
    // again: row 9 with k of -1 becomes 8, which lies in the band from 8 to 9.
    if (markerRow < 0 || markerRow >= paintedRows || (markerRow >= first && markerRow < first + count)) markerRow = -1;
  }
  if (markerRow < 0) {
    // The current row is looked for again among the rows now in view.
    markerRow = FindMarkerRow();
  }
  currentRow = CurrentRowFromMarker(std::max(0, markerRow));
  // The lines of the rows that moved moved with them.
  const int bandTop = HeadingTop() + first * RowPitch();
  DrawGridLines(canvas.dc, bandTop, bandTop + count * RowPitch() + gridLineWidth);
  if (markerRow != previous) RebuildIndicator();
}

void CGrid::OnPaint() {
  PAINTSTRUCT ps{};
  // BeginPaint and EndPaint run even when nothing is copied, since they mark the window as
  // painted; without them the paint message would keep coming.
  HDC dc = BeginPaint(hwnd, &ps);
  RECT part{};
  if (IntersectRect(&part, &ps.rcPaint, &dataArea)) {
    if (rowsBitmap) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, rowsBitmap);
      BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, memory, part.left, part.top,
             SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    } else {
      FillBackground(dc, part);
    }
  }
  EndPaint(hwnd, &ps);
}

// Lends the given area to dataArea, because the row painting takes its bounds from there, and puts
// the old one back at the end. No early return may be added between the two.
void CGrid::PaintInto(HDC dc, const RECT& area, bool headings) {
  const RECT saved = dataArea;
  dataArea = area;
  // The rows begin under the headings, whose cells their fill would cover.
  if (headings && hasColumnHeadings) dataArea.top = area.top + rowHeight + gridLineWidth;
  if (headings) {
    for (int k = firstScrolledColumn; k < static_cast<int>(columns.size()); ++k) {
      const CGridColumn& column = *columns[k];
      RECT cell = column.rect;
      OffsetRect(&cell, -(horizontalOffset + 1), 0);
      cell.bottom = cell.top + rowHeight;
      PaintCellContent(dc, column, cell, 0, 0);
      if (column.rect.right - horizontalOffset > area.right) break;
    }
  }
  PaintRowsInto(dc, true);
  dataArea = saved;
}

void CGrid::ApplyDeviceScale(HDC dc) {
  HDC screen = GetDC(hwnd);
  const int screenX = GetDeviceCaps(screen, LOGPIXELSX), screenY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(hwnd, screen);
  // The mapping mode comes first, as the extents below are ignored in the default mode.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, screenX, screenY, nullptr);
  // One logical unit becomes the size of a screen pixel. From a screen of 96 to a device of 600
  // per inch, a row 20 high takes 125 device pixels.
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

void CGrid::PaintIntoAtDeviceScale(HDC dc, const RECT& area, bool headings) {
  // Saving the context brings back the caller's mapping afterwards; area is given in screen
  // pixels, not device pixels.
  const int saved = SaveDC(dc);
  ApplyDeviceScale(dc);
  PaintInto(dc, area, headings);
  RestoreDC(dc, saved);
}

}  // namespace vorn
