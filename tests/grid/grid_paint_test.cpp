// Painting from memory bitmaps: grid lines and heading borders by line
// width, the marker, integral height, the calls of one paint, and golden
// pictures of a grid of four columns and six rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "tests/golden_png.h"
#include "tests/grid/grid_fixture.h"

namespace vorn {
namespace {

using testing_grid::FakeGridSource;
using testing_grid::GridFixture;

constexpr COLORREF kLine = RGB(192, 192, 192);

FakeGridSource FourBySix() { return FakeGridSource(6, {50, 50, 50, 50}); }

TEST(GridPaint, LineWidthsDrawRowLinesAndHeadingBorders) {
  const COLORREF back = GetSysColor(COLOR_WINDOW), face = GetSysColor(COLOR_BTNFACE),
                 dark = GetSysColor(COLOR_3DDKSHADOW);
  {
    FakeGridSource source = FourBySix();
    GridFixture f(&source, 300, 200, 0);
    // Rows of 17 from y 17: no line between them, no heading border.
    EXPECT_EQ(f.RowsPixel(45, 17 + 17), back);
    EXPECT_EQ(f.BitmapPixel(f.grid->HeadingWindow().bitmap, 49, 5), face) << "a plain heading cell";
    EXPECT_EQ(f.BitmapPixel(f.grid->HeadingWindow().bitmap, 30, 16), face);
  }
  {
    FakeGridSource source = FourBySix();
    GridFixture f(&source, 300, 200, 1);
    // The first row spans 18 to 35; its line lies at 35.
    EXPECT_EQ(f.RowsPixel(45, 35), kLine);
    EXPECT_EQ(f.RowsPixel(45, 34), back);
    EXPECT_EQ(f.RowsPixel(71, 40), kLine) << "the line right of the first column";
  }
  {
    FakeGridSource source = FourBySix();
    GridFixture f(&source, 300, 200, 4);
    // Rows of 17 at a pitch of 21 from y 21: the first row ends at 38, its
    // line of 4 is centred 2 below.
    EXPECT_EQ(f.RowsPixel(45, 40), kLine);
    EXPECT_EQ(f.RowsPixel(45, 36), back);
    HBITMAP headings = f.grid->HeadingWindow().bitmap;
    // The first heading cell spans 3 to 53 and 0 to 17 in the heading
    // window; its dark border of 4 lies right of it and below it.
    EXPECT_EQ(f.BitmapPixel(headings, 55, 8), dark);
    EXPECT_EQ(f.BitmapPixel(headings, 25, 19), dark);
  }
}

TEST(GridPaint, IntegralHeightLeavesACutRowUnpainted) {
  for (bool integral : {false, true}) {
    FakeGridSource source(20, {50, 50});
    void (*options)(CGrid&) = [](CGrid& g) { g.integralHeight = true; };
    GridFixture f(&source, 300, 100, 1, integral ? options : nullptr);
    source.Clear();
    f.grid->RelayoutAndRepaint(false);
    // Rows at 18, 36, 54, 72, 90: the fifth is cut at 100.
    EXPECT_EQ(source.Count("PaintRow"), integral ? 4 : 5);
    if (integral) {
      EXPECT_EQ(f.RowsPixel(30, 95), GetSysColor(COLOR_WINDOW));
    }
  }
}

TEST(GridPaint, TheMarkerIsATriangleOrACrossForTheNewRow) {
  FakeGridSource source = FourBySix();
  GridFixture f(&source);
  ASSERT_EQ(f.grid->MarkerRow(), 0);
  HBITMAP indicator = f.grid->IndicatorWindow().bitmap;
  // The box of 10 in the cell of the first row (19 to 36, 0 to 20).
  const int top = 18 + 1 + (17 - 10) / 2, left = (20 - 10) / 2;
  EXPECT_EQ(f.BitmapPixel(indicator, left + 1, top + 5), RGB(0, 0, 0)) << "the triangle's left side";
  EXPECT_NE(f.BitmapPixel(indicator, left + 8, top + 1), RGB(0, 0, 0)) << "open towards the top right";
  EXPECT_EQ(f.BitmapPixel(indicator, left + 8, top + 4), RGB(0, 0, 0)) << "its point on the right";
  source.current = 6;
  f.grid->BeginAppendRow();
  indicator = f.grid->IndicatorWindow().bitmap;
  const int crossTop = 18 + 1 + f.grid->MarkerRow() * 18 + (17 - 10) / 2;
  EXPECT_EQ(f.BitmapPixel(indicator, left + 5, crossTop), RGB(0, 0, 0)) << "the upright bar";
  EXPECT_EQ(f.BitmapPixel(indicator, left, crossTop + 4), RGB(0, 0, 0)) << "the cross bar";
  EXPECT_NE(f.BitmapPixel(indicator, left, crossTop), RGB(0, 0, 0));
}

TEST(GridPaint, OnePaintIsOneBatchAndACopyAsksNothing) {
  FakeGridSource source = FourBySix();
  source.modifiedRow = 1;
  GridFixture f(&source);
  source.Clear();
  f.grid->RelayoutAndRepaint(false);
  std::vector<std::string> rows;
  int batches = 0;
  for (const std::string& c : source.calls) {
    if (c == "BeginBatch") ++batches;
    if (c.rfind("PaintRow", 0) == 0 || c.rfind("PaintCell(3,1", 0) == 0) rows.push_back(c);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"PaintRow(3,1)", "PaintRow(3,2)", "PaintRow(3,3)", "PaintRow(3,4)",
                                            "PaintRow(3,5)", "PaintRow(3,6)", "PaintCell(3,1,1)", "PaintCell(3,1,2)",
                                            "PaintCell(3,1,3)", "PaintCell(3,1,4)"}))
      << "the modified row again cell by cell";
  const auto begin = std::find(source.calls.begin(), source.calls.end(), "BeginBatch");
  ASSERT_NE(begin, source.calls.end());
  EXPECT_EQ(*(begin + 1), "GoToBookmark");
  EXPECT_LE(source.Count("MoveRow"), f.grid->VisibleRowCapacity() + 2);
  EXPECT_EQ(source.Count("GoToRowNumber"), 0);
  EXPECT_EQ(source.batchDepth, 0);
  f.top.UpdateWindow();
  f.grid->UpdateWindow();
  source.Clear();
  f.grid->Invalidate(false);
  f.grid->UpdateWindow();
  EXPECT_TRUE(source.calls.empty()) << "WM_PAINT only copies";

  FakeGridSource idle = FourBySix();
  idle.active = false;
  GridFixture g(&idle);
  idle.Clear();
  g.grid->RelayoutAndRepaint(false);
  EXPECT_EQ(idle.Count("PaintRow"), 0);
  EXPECT_EQ(idle.Count("PaintCell"), 0) << "no headings either";
}

TEST(GridPaint, ASourceThatDoesNotPaintRowsIsPaintedAColumnAtATime) {
  FakeGridSource rows = FourBySix();
  GridFixture byRow(&rows);
  FakeGridSource cells = FourBySix();
  cells.paintsRows = false;
  GridFixture byColumn(&cells);
  cells.Clear();
  byColumn.grid->RelayoutAndRepaint(false);
  EXPECT_EQ(cells.Count("PaintRow"), 0);
  std::vector<std::string> painted;
  for (const std::string& c : cells.calls)
    if (c.rfind("PaintCell(3,", 0) == 0 && c.rfind("PaintCell(3,0,", 0) != 0) painted.push_back(c);
  ASSERT_EQ(painted.size(), 24u);
  EXPECT_EQ(painted[0], "PaintCell(3,1,1)");
  EXPECT_EQ(painted[5], "PaintCell(3,6,1)") << "down the first column first";
  EXPECT_EQ(painted[6], "PaintCell(3,1,2)");
  EXPECT_EQ(cells.batchDepth, 0);
  for (int y : {20, 26, 44, 62, 116})
    for (int x = 21; x < 230; ++x) ASSERT_EQ(byColumn.RowsPixel(x, y), byRow.RowsPixel(x, y)) << x << "," << y;
}

TEST(GridPaint, SelectedRowsGetTheBandAndTheSelectionBit) {
  FakeGridSource source = FourBySix();
  void (*options)(CGrid&) = [](CGrid& g) { g.rowSelect = true; };
  GridFixture f(&source, 300, 200, 1, options);
  f.grid->SetRowSelectColors(RGB(255, 255, 255), RGB(0, 0, 128));
  source.current = 3;
  f.grid->SelectRow(source.GetBookmark());
  source.current = 1;
  source.Clear();
  f.grid->RelayoutAndRepaint(false);
  EXPECT_EQ(source.Count("PaintRow(3,3)"), 0);
  EXPECT_EQ(source.Count("PaintRow(" + std::to_string(3 | kGridRowModeSelected) + ",3)"), 1);
  EXPECT_EQ(source.Count("PaintRow(3,2)"), 1);
  // Row 3 spans 54 to 71; the band runs over the data columns only.
  EXPECT_EQ(f.RowsPixel(60, 70), RGB(0, 0, 128));
  EXPECT_EQ(f.RowsPixel(60, 52), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(f.RowsPixel(280, 70), GetSysColor(COLOR_WINDOW)) << "nothing right of the last column";
  f.grid.reset();
  EXPECT_EQ(source.LiveBookmarks(), 0) << "the selection's bookmark went with the grid";
}

TEST(GridPaint, ButtonMessagesOnTheHeadingsGoToTheSourceByColumn) {
  FakeGridSource source = FourBySix();
  GridFixture f(&source);
  source.Clear();
  // The heading window starts right of the indicator (x 21): columns of 50.
  f.grid->HeadingWindow().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
  f.grid->HeadingWindow().SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  f.grid->HeadingWindow().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  f.grid->HeadingWindow().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(260, 5));
  std::vector<std::string> heading;
  for (const std::string& c : source.calls)
    if (c.rfind("HeadingMouse", 0) == 0) heading.push_back(c);
  EXPECT_EQ(heading, (std::vector<std::string>{"HeadingMouse(2,513,1)", "HeadingMouse(1,517,0)"}))
      << "no move, nothing past the last column";
}

// The pictures of the window: four columns and six rows with the three
// line widths.
TEST(GridPaint, PicturesByLineWidth) {
  for (int width : {0, 1, 4}) {
    FakeGridSource source = FourBySix();
    GridFixture f(&source, 260, 170, width);
    f.top.UpdateWindow();
    f.grid->UpdateWindow();
    f.grid->IndicatorWindow().UpdateWindow();
    f.grid->HeadingWindow().UpdateWindow();
    f.grid->VerticalBar().UpdateWindow();
    testing_pictures::ExpectMatchesGolden(f.top.hwnd, GRID_GOLDEN, "grid_lines_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace vorn
