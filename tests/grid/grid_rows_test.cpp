// Vertical scrolling under both scroll models, the scroll tip, and the
// reloads after the source changed, each read from the source's call log
// and the grid's top bookmark.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/system_info.h"
#include "resources/strings.h"
#include "tests/grid/grid_fixture.h"

namespace vorn {
namespace {

using testing_grid::BookmarkRow;
using testing_grid::FakeGridSource;
using testing_grid::GridFixture;

// With headings over rows of 18 pixels (17 + a line), a client 190 high
// holds ten rows: the tenth starts at 180.
constexpr int kTenRowsHigh = 190;

// The row is read from the bookmark the grid holds for its top, so this works whether or not the
// source counts its rows.
int TopRow(GridFixture& f) { return BookmarkRow(f.grid->TopBookmark()); }

// Setting the field moves the source itself; the reload then makes that row the grid's top row. A
// test that counts calls clears the log after this, so that the reload's own calls stay out of the
// count.
void PutTopAt(GridFixture& f, int row) {
  f.source->current = row;
  f.grid->ReloadFromSource();
}

// Without a row count the thumb cannot show a real position: it rests at 0 on the first row, at
// 4000 in between and at 12000 once the last row is on top.
TEST(GridRows, TheUncountedThumbTakesThreeValues) {
  FakeGridSource source(50, {50, 60});
  GridFixture f(&source, 300, kTenRowsHigh);
  CGrid& g = *f.grid;
  ASSERT_EQ(g.VisibleRowCapacity(), 10);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(g.VerticalBar().hwnd, SB_CTL, &info);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 12000);
  EXPECT_EQ(info.nPage, 4000u);
  EXPECT_EQ(g.UncountedThumb(), 0);
  g.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(TopRow(f), 1) << "nothing above the first row";
  g.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(TopRow(f), 2);
  EXPECT_EQ(g.UncountedThumb(), 4000);
  // Drops of the thumb from the middle: (position, top row after).
  struct Case {
    int position, top;
  };
  // A page is the capacity less one, so one row stays in view: from row 20, 7000 goes to 20 + 9 =
  // 29 and 1999 to 20 - 9 = 11. A drop at 8000 goes to the last row, and one at 3000 moves
  // nothing.
  for (const Case& c : {Case{7000, 29}, Case{8000, 50}, Case{1999, 11}, Case{3000, 20}}) {
    PutTopAt(f, 20);
    // One line down and one up end on row 20 again but leave the thumb at 4000, so each drop
    // starts from the same state.
    g.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    g.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    ASSERT_EQ(TopRow(f), 20);
    ASSERT_EQ(g.UncountedThumb(), 4000);
    // The scroll code is the low word of the message's first parameter and the thumb position its
    // high word.
    g.SendMessage(WM_VSCROLL, static_cast<WPARAM>(MAKELPARAM(SB_THUMBPOSITION, c.position)), 0);
    EXPECT_EQ(TopRow(f), c.top) << c.position;
  }
  // The steps go 49, 48, 49, 50: the thumb has to leave the middle when the last row reaches the
  // top.
  PutTopAt(f, 49);
  g.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  g.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  g.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(TopRow(f), 50);
  EXPECT_EQ(g.UncountedThumb(), 12000) << "the top row is the last row";
  EXPECT_EQ(source.batchDepth, 0);
}

// With a row count the thumb position is the row number. A page down from 98 asks for 98 + 9 =
// 107, which is cut to 100, and the last row may stand alone at the top.
TEST(GridRows, CountingPagesStopAtTheLastRowAndTheTipFollowsTheThumb) {
  FakeGridSource source(100, {50, 60});
  source.counting = true;
  GridFixture f(&source, 300, kTenRowsHigh);
  CGrid& g = *f.grid;
  ASSERT_TRUE(g.SourceCountsRows());
  PutTopAt(f, 98);
  ASSERT_EQ(g.TopRowNumber(), 98);
  source.Clear();
  g.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(source.Count("GoToRowNumber(100)"), 1) << "107 is cut to the row count";
  EXPECT_EQ(g.TopRowNumber(), 100);
  EXPECT_EQ(TopRow(f), 100);
  // The thumb dragged: the top follows, the tip shows the row.
  SCROLLINFO pos{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 40, 0};
  // The track message below carries position 0, yet row 40 comes to the top: the grid takes the
  // position from the bar, so it must be set there first.
  SetScrollInfo(g.VerticalBar().hwnd, SB_CTL, &pos, kTrue);
  g.SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
  EXPECT_EQ(TopRow(f), 40);
  ASSERT_NE(g.ScrollTip(), nullptr);
  RECT tip{}, bar{};
  g.ScrollTip()->GetWindowRect(&tip);
  g.VerticalBar().GetWindowRect(&bar);
  EXPECT_EQ(tip.right - tip.left, 150);
  EXPECT_EQ(tip.bottom - tip.top, 20);
  EXPECT_EQ(tip.right, bar.left);
  EXPECT_EQ(tip.top, bar.top);
  EXPECT_EQ(g.ScrollTip()->text, u"Row 40 of 100");
  EXPECT_FALSE(ResourceString(35550).empty());
  g.SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(g.ScrollTip(), nullptr);
  GridFixture quiet(&source, 300, kTenRowsHigh, 1, [](CGrid& q) { q.hasVScrollHintText = false; });
  quiet.grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(quiet.grid->ScrollTip(), nullptr);
}

// At 190 pixels the tenth row starts at 180 and shows only 10 of its 18. A line down must
// therefore paint that row in full as well as the new one, while a line up uncovers just the new
// top row.
TEST(GridRows, ALineScrollPaintsOnlyTheUncoveredRowsWhenEnoughRowsShow) {
  struct Case {
    int height, code, paintRows;
  };
  // Ten rows: the bitmap scrolls; up paints one row, down two. Five rows:
  // the whole area again.
  for (const Case& c : {Case{kTenRowsHigh, SB_LINEDOWN, 2}, Case{kTenRowsHigh, SB_LINEUP, 1},
                        Case{100, SB_LINEDOWN, 5}}) {
    FakeGridSource source(50, {50, 60});
    source.counting = true;
    GridFixture f(&source, 300, c.height);
    // Row 20 is far from both ends, so a line either way really moves the rows.
    PutTopAt(f, 20);
    source.Clear();
    f.grid->SendMessage(WM_VSCROLL, c.code, 0);
    EXPECT_EQ(source.Count("PaintRow"), c.paintRows) << c.height << " " << c.code;
    EXPECT_EQ(source.Count("GoToRowNumber"), 1);
  }
}

// The bitmap a line scroll leaves is the one a whole repaint makes there.
TEST(GridRows, AScrolledBitmapMatchesAFullRepaint) {
  // The bitmap handle is asked for at each call, not kept, so the bytes are those of the bitmap
  // the grid holds at that moment.
  auto rows = [](GridFixture& f) {
    BITMAP info{};
    GetObjectW(f.grid->RowsBitmap(), sizeof info, &info);
    std::vector<BYTE> bytes(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    GetBitmapBits(f.grid->RowsBitmap(), static_cast<LONG>(bytes.size()), bytes.data());
    return bytes;
  };
  for (int code : {SB_LINEDOWN, SB_LINEUP}) {
    for (int lineWidth : {1, 4}) {
      FakeGridSource source(50, {50, 60});
      source.counting = true;
      // The added height leaves a cut row at both line widths: 193 pixels show 13 of the row at
      // 180, and with lines of 4 (rows from 21, pitch 21) 202 pixels show 13 of the row at 189.
      // That cut row is what a scroll down could leave half painted.
      GridFixture f(&source, 300, kTenRowsHigh + 3 * lineWidth, lineWidth);
      PutTopAt(f, 20);
      f.grid->SendMessage(WM_VSCROLL, code, 0);
      const std::vector<BYTE> scrolled = rows(f);
      f.grid->RelayoutAndRepaint(false);
      EXPECT_TRUE(scrolled == rows(f)) << code << " " << lineWidth;
    }
  }
}

// A reload from the source puts its current row on top, but a refresh puts it near the bottom: 30
// - (10 - 2) = 22, with the marker at index 8.
TEST(GridRows, ReloadsPlaceTheCurrentRow) {
  FakeGridSource source(50, {50, 60});
  GridFixture f(&source, 300, kTenRowsHigh);
  CGrid& g = *f.grid;
  PutTopAt(f, 30);
  EXPECT_EQ(TopRow(f), 30) << "the source's row is the top row";
  source.current = 30;
  g.RefreshRows();
  EXPECT_EQ(TopRow(f), 22) << "capacity - 2 rows above it";
  EXPECT_EQ(g.MarkerRow(), 8);
  source.Clear();
  // Rows 43 to 50 fill indexes 0 to 7, the new row takes index 8, and index 9 stays free.
  g.BeginAppendRow();
  EXPECT_EQ(g.VerticalThumb(), 12000);
  EXPECT_EQ(TopRow(f), 43) << "one line stays free below the last row";
  EXPECT_EQ(g.MarkerRow(), 8);
  EXPECT_EQ(source.Count("PaintNewRow"), 1);
  g.EndAppendRow();
  EXPECT_FALSE(g.NewRowShown());
  // Dropping the row state gives every bookmark back before the reload
  // takes the new top and bottom.
  source.details = true;
  // With the detail flag set the grid holds more bookmarks than its top and bottom; the assertion
  // below makes sure there is something for the drop to give back.
  g.ReloadDetails();
  const int before = source.LiveBookmarks();
  ASSERT_GT(before, 2);
  g.DropRowState();
  EXPECT_EQ(source.LiveBookmarks(), 2) << "only the new top and bottom";
  EXPECT_TRUE(g.GetAllowEditing());
}

// A source may send notices while the grid is still moving it. Acting on them would reload in the
// middle of a scroll, so the grid must make no source call for any of the four.
TEST(GridRows, NoticesWhileTheGridMovesTheSourceChangeNothing) {
  FakeGridSource source(100, {50, 60});
  source.counting = true;
  GridFixture f(&source, 300, kTenRowsHigh);
  CGrid& g = *f.grid;
  int reloads = 0;
  // The hook runs inside the grid's own move and adds up how far the log grows during the four
  // calls.
  source.onGoToRowNumber = [&] {
    const size_t calls = source.calls.size();
    g.ReloadFromSource();
    g.RefreshRows();
    g.RefreshCurrentRow();
    g.ResyncToSource(false);
    reloads += static_cast<int>(source.calls.size() - calls);
  };
  g.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(TopRow(f), 2);
  // The counter is destroyed before the grid, so the hook that refers to it is taken off first.
  source.onGoToRowNumber = nullptr;
}

// An exception from the source passes through the repaint to the caller, but the batch is closed
// and the source's row restored on the way out.
TEST(GridRows, ASourceThatThrowsLeavesNoBatchOpenAndPaintsAgainLater) {
  FakeGridSource source(50, {50, 60});
  GridFixture f(&source, 300, kTenRowsHigh);
  source.throwOnPaintRow = 3;
  EXPECT_THROW(f.grid->RelayoutAndRepaint(false), std::runtime_error);
  EXPECT_EQ(source.batchDepth, 0);
  EXPECT_EQ(source.current, 1) << "back on its saved row";
  source.throwOnPaintRow = 0;
  source.Clear();
  f.grid->RelayoutAndRepaint(false);
  EXPECT_EQ(source.Count("PaintRow"), 10);
  // The grid goes before the source does, so the bookmarks it still held can be counted.
  f.grid.reset();
  EXPECT_EQ(source.LiveBookmarks(), 0);
  EXPECT_EQ(source.freedTwice, 0);
}

}  // namespace
}  // namespace vorn
