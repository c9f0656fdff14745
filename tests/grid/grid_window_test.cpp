// The grid window over the tests' source: its life cycle and the calls it
// makes, its fields and setters, the column layout, both scroll models,
// the reloads, and painting (pixel probes and golden pictures).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "host/os/system_info.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "tests/grid/grid_fixture.h"

namespace vorn {
namespace {

using testing_grid::BookmarkRow;
using testing_grid::FakeGridSource;
using testing_grid::GridFixture;

// The log fixes the order of creation: attach, row count, details, current row and its bookmark
// come first, and the column widths later, from column 0 up.
TEST(GridWindow, CreationAsksTheSourceInOrderAndDestructionGivesEveryBookmarkBack) {
  for (bool details : {false, true}) {
    FakeGridSource source(10, {50, 60, 70});
    source.details = details;
    {
      // The inner block ends the grid's life before the bookmarks are counted; the source outside
      // it outlives the grid.
      CGrid grid;
      // These values hold before a source or a window exists; -1 means that no row carries the
      // marker.
      EXPECT_EQ(grid.GetColumnCount(), 0);
      EXPECT_EQ(grid.GetRowHeight(), 17);
      EXPECT_EQ(grid.GetDragScrollRate(), 300);
      EXPECT_EQ(grid.MarkerRow(), -1);
      grid.AttachSource(&source, 1, 1, 1, 1);
      // Attaching comes before the log is cleared, so the log begins with the first call of the
      // creation.
      source.Clear();
      CWnd top;
      top.CreateEx(0, nullptr, u"grid", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0);
      ASSERT_TRUE(grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &top, 7));
      std::vector<std::string> head(source.calls.begin(), source.calls.begin() + 5);
      EXPECT_EQ(head, (std::vector<std::string>{"AttachGrid", "GetRowCount", "HasLinkedDetails",
                                                "GetCurrentRowNumber", "GetBookmark"}));
      // This gives the place of a call's first entry in the log. A name that is not there gives
      // the log's length, so the order checks fail if the earlier call was never made.
      auto at = [&](const std::string& name) {
        return std::find(source.calls.begin(), source.calls.end(), name) - source.calls.begin();
      };
      EXPECT_EQ(source.Count("CollectDetailRowsets"), details ? 1 : 0);
      if (details) {
        EXPECT_LT(at("CollectBookmarks"), at("GetColumnWidth(0)"));
      }
      // Column 0 is the indicator, so three data columns make four width calls.
      EXPECT_LT(at("GetColumnWidth(0)"), at("GetColumnWidth(1)"));
      EXPECT_LT(at("GetColumnWidth(1)"), at("GetColumnWidth(2)"));
      EXPECT_LT(at("GetColumnWidth(2)"), at("GetColumnWidth(3)"));
      EXPECT_EQ(grid.RowMode(), kGridRowModeCurrent);
      EXPECT_EQ(grid.GetColumnCount(), 3);
      // The child window goes before its parent, and both before the objects' destructors run at
      // the end of the block.
      grid.DestroyWindow();
      top.DestroyWindow();
    }
    EXPECT_EQ(source.LiveBookmarks(), 0) << details;
    EXPECT_EQ(source.freedTwice, 0);
    EXPECT_EQ(source.batchDepth, 0);
  }
}


// The structure's size must be filled in before the call, and SB_CTL is right because each bar is
// a control window of its own.
SCROLLINFO BarInfo(CWnd& bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar.hwnd, SB_CTL, &info);
  return info;
}

// Before creation a setter only stores its value, so a height of 5 stays; on a ready window the
// same call applies the minimum of 15, even though the value passed has not changed.
TEST(GridWindow, SettersStoreBeforeCreationAndApplyAfter) {
  FakeGridSource source(10, {50, 60, 70});
  {
    GridFixture early(&source, 300, 200, 1, [](CGrid& g) { g.SetRowHeight(5); });
    EXPECT_EQ(early.grid->GetRowHeight(), 5);
    for (const auto& c : early.grid->Columns()) EXPECT_EQ(c->cellHeight, 5);
    early.grid->SetRowHeight(5);
    EXPECT_EQ(early.grid->GetRowHeight(), 15) << "a ready window takes at least 15";
    for (const auto& c : early.grid->Columns()) EXPECT_EQ(c->cellHeight, 15);
  }
  GridFixture f(&source);
  CGrid& g = *f.grid;
  const size_t columns = g.Columns().size();
  // The values -1, -2 and 65535 are not counts: none of them may change the columns.
  g.SetColumnCount(-1);
  EXPECT_EQ(g.Columns().size(), columns) << "-1 closes the editor and keeps the columns";
  EXPECT_EQ(g.GetColumnCount(), 3);
  for (int ignored : {65535, -2}) {
    g.SetColumnCount(ignored);
    EXPECT_EQ(g.GetColumnCount(), 3) << ignored;
  }
  g.SetColumnCount(2);
  EXPECT_EQ(g.GetColumnCount(), 2);
  // The list holds the indicator at index 0 besides the data columns, so its size is the column
  // count plus one.
  EXPECT_EQ(g.Columns().size(), 3u);
  // The frozen column: off, no marked column, a marked one.
  EXPECT_EQ(g.GetFrozenColumnIndex(), -1);
  g.SetFrozenColumn(true);
  EXPECT_EQ(g.GetFrozenColumnIndex(), -1) << "no column is marked";
  source.markedColumn = 1;
  // The mark is changed in the source alone and the grid is not told, so the index has to be
  // looked up at each call. Mark 1 answers index 2.
  EXPECT_EQ(g.GetFrozenColumnIndex(), 2);
  source.markedColumn = 7;
  EXPECT_EQ(g.GetFrozenColumnIndex(), -1) << "no column carries the mark";
  // This grid has no source, so the answer must come without asking one.
  CGrid empty;
  empty.SetFrozenColumn(true);
  EXPECT_EQ(empty.GetFrozenColumnIndex(), -1) << "no columns";
}

TEST(GridWindow, ColumnsAreLaidOutFromTheSourcesWidths) {
  FakeGridSource source(10, {50, 60, 70});
  {
    GridFixture f(&source);
    std::vector<LONG> lefts;
    for (size_t k = 1; k < f.grid->Columns().size(); ++k) lefts.push_back(f.grid->Columns()[k]->rect.left);
    EXPECT_EQ(lefts, (std::vector<LONG>{21, 72, 133}));
    EXPECT_EQ(f.grid->DataArea().top, 18) << "row height + line width under the headings";
    EXPECT_EQ(f.grid->DataArea().left, 21);
  }
  // Without an indicator column 0 stays in the list at width 0, so the data columns keep their
  // indexes and the first starts at 0 with no line before it.
  GridFixture bare(&source, 300, 200, 1, [](CGrid& g) { g.hasIndicator = false; });
  EXPECT_EQ(bare.grid->Columns()[0]->width, 0);
  EXPECT_EQ(bare.grid->Columns()[1]->rect.left, 0);
}

// The thumb stands at 1000 times the first scrolled column, so five columns with a page of 1000
// need the range 1000 to 6000.
TEST(GridWindow, HorizontalScrollingOneColumnAtATime) {
  FakeGridSource source(10, {50, 50, 50, 50, 50});
  GridFixture f(&source, 150, 200);
  CGrid& g = *f.grid;
  SCROLLINFO info = BarInfo(g.HorizontalBar());
  EXPECT_EQ(info.nMin, 1000);
  EXPECT_EQ(info.nMax, 6000);
  EXPECT_EQ(info.nPage, 1000u);
  g.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(g.HorizontalThumb(), 2000);
  EXPECT_EQ(BarInfo(g.HorizontalBar()).nPos, 2000);
  g.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  ASSERT_EQ(g.HorizontalThumb(), 3000);
  struct Case {
    int position, first;
  };
  // From column 3 at 3000, drops 500 away on either side change nothing, 1999 goes back to column
  // 2 and 4000 on to column 4.
  for (const Case& c : {Case{2500, 3}, Case{3500, 3}, Case{1999, 2}, Case{4000, 4}}) {
    // These steps bring the grid back to column 3 from wherever the case before left it: after
    // 1999 the line right does it, and after the others the drop or the lines left undo its extra
    // step.
    g.SendMessage(WM_HSCROLL, static_cast<WPARAM>(MAKELPARAM(SB_LINERIGHT, 0)), 0);
    g.SendMessage(WM_HSCROLL, static_cast<WPARAM>(MAKELPARAM(SB_THUMBPOSITION, 3000)), 0);
    while (g.FirstScrolledColumn() > 3) g.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    ASSERT_EQ(g.FirstScrolledColumn(), 3);
    ASSERT_EQ(g.HorizontalThumb(), 3000);
    g.SendMessage(WM_HSCROLL, static_cast<WPARAM>(MAKELPARAM(SB_THUMBPOSITION, c.position)), 0);
    EXPECT_EQ(g.FirstScrolledColumn(), c.first) << c.position;
  }
  // Page right: by one with one visible column, by v - 1 with more.
  for (int width : {60, 250}) {
    FakeGridSource s(10, {50, 50, 50, 50, 50, 50, 50, 50});
    GridFixture page(&s, width, 200);
    // The count is read before scrolling, since the columns that fit depend on which one comes
    // first.
    const int visible = page.grid->VisibleColumns();
    page.grid->SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
    // With more than one column in view the last of them becomes the first, so four visible
    // columns would go from 1 to 4; with just one the step is 1, or the page would not move.
    EXPECT_EQ(page.grid->FirstScrolledColumn(), 1 + (visible > 1 ? visible - 1 : visible)) << visible;
  }
}

// Scrolling with a locked column reorders the list: an index is a place on the screen, and
// sourceColumn tells which data column stands there.
TEST(GridWindow, LockedColumnsStayInViewAndTheAutomaticBarFollowsTheWidth) {
  FakeGridSource source(10, {50, 60, 70, 80});
  GridFixture f(&source, 200, 200);
  CGrid& g = *f.grid;
  g.SetLockedColumns(1);
  g.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(g.FirstScrolledColumn(), 2);
  EXPECT_EQ(g.Columns()[1]->sourceColumn, 2) << "the second data column went in front";
  EXPECT_EQ(g.Columns()[2]->sourceColumn, 1) << "the first data column stays in view";
  EXPECT_EQ(g.Columns()[2]->rect.left, 21 + 60 + 1);
  // The last column's right edge is 21 + 50+60+70+80 + 3 = 284: the bar
  // shows while the width is narrower.
  FakeGridSource wide(10, {50, 60, 70, 80});
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The vertical bar takes its width from the window first. The remaining 283 is too narrow for
  // the right edge at 284, while exactly 284 already fits without a horizontal bar.
  for (int width : {283 + bar, 284 + bar, 285 + bar}) {
    GridFixture a(&wide, width, 200);
    EXPECT_EQ(a.grid->HorizontalBar().IsWindowVisible(), width - bar < 284) << width;
  }
}

}  // namespace
}  // namespace vorn
