// The report designer's geometry rules: the 205-twip grid, the line ends a
// move or a resize writes, and the alignment and same-size commands.
#include "design/report/report_layout_rules.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(ReportLayoutRules, SnapValueGoesToTheNearestCellFromTheOrigin) {
  struct Case {
    double value, origin, snapped;
  } cases[] = {
      {0, 0, 0},        {102, 0, 0},      {103, 0, 205},    {300, 0, 205},   {308, 0, 410},
      {0, 360, 50}, {100, 360, 50},  {-103, 0, 0},     {-300, 0, 0},    {1000, 1368, 1092},
  };
  for (const Case& c : cases) {
    // trunc((v + origin) / 205 + 0.5) x 205 - origin, trunc towards zero.
    EXPECT_DOUBLE_EQ(SnapReportValue(c.value, c.origin), c.snapped) << c.value << " from " << c.origin;
  }
}

TEST(ReportLayoutRules, EdgesSnapInPixelsAndNudgesTakeAWholeCell) {
  // 15 twips per pixel: a cell is 13.67 pixels.
  EXPECT_EQ(SnapEdgePixels(0, 0, 15), 0);
  EXPECT_EQ(SnapEdgePixels(7, 0, 15), 13);
  EXPECT_EQ(SnapEdgePixels(20, 0, 15), 13);
  EXPECT_EQ(SnapEdgePixels(21, 0, 15), 27);
  EXPECT_EQ(SnapEdgePixels(30, 24, 15), 24);
  EXPECT_EQ(GridNudgePixels(1, 15), 13);
  EXPECT_EQ(GridNudgePixels(-1, 15), -13);
  EXPECT_EQ(GridNudgePixels(20, 15), 20);
  EXPECT_EQ(GridNudgePixels(0, 15), 0);
}

TEST(ReportLayoutRules, LineEnds) {
  EXPECT_EQ(LineHandleMask(true), 5);
  EXPECT_EQ(LineHandleMask(false), 10);
  struct Case {
    double first, second, d1, d2;
    LineEnds want;
  } cases[] = {
      {100, 2000, 50, 50, {150, 2050}},      // a move shifts both ends
      {100, 2000, -300, -300, {0, 1900}},    // never above or left of 0
      {100, 2000, -300, 0, {0, 2000}},       // a resize clamps each end at 0
      {100, 200, 0, -60, {120, 120}},        // closer than 150: both to the middle
      {100, 400, 0, 0, {100, 400}},
  };
  for (const Case& c : cases) {
    const LineEnds got = MoveLineEnds(c.first, c.second, c.d1, c.d2, kLineStraightenTwips);
    EXPECT_DOUBLE_EQ(got.first, c.want.first) << c.first << " " << c.second << " " << c.d1 << " " << c.d2;
    EXPECT_DOUBLE_EQ(got.second, c.want.second) << c.first << " " << c.second << " " << c.d1 << " " << c.d2;
  }
}

TEST(ReportLayoutRules, AlignmentAndSameSizeOverThreeObjects) {
  const RECT a{10, 10, 60, 30}, b{40, 50, 140, 70}, c{20, 90, 40, 150};
  const RECT bounds{10, 10, 140, 150}, box{0, 0, 400, 600};
  struct Case {
    unsigned command;
    int32_t a, b, c;
  } cases[] = {
      {2580, 0, -30, -10},   {2581, 80, 0, 100},   {2582, 0, -40, -80},  {2583, 120, 80, 0},
      {2585, 165, 110, 170}, {2586, 40, -15, 45},  {2587, 280, 240, 180}, {2588, 60, 20, -40},
      {2584, 0, 0, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(AlignmentDelta(k.command, a, bounds, box), k.a) << k.command;
    EXPECT_EQ(AlignmentDelta(k.command, b, bounds, box), k.b) << k.command;
    EXPECT_EQ(AlignmentDelta(k.command, c, bounds, box), k.c) << k.command;
  }
  EXPECT_TRUE(AlignmentIsHorizontal(2586));
  EXPECT_FALSE(AlignmentIsHorizontal(2588));
  const std::vector<RECT> all{a, b, c};
  EXPECT_EQ(SameSizeValue(2590, all), 100);
  EXPECT_EQ(SameSizeValue(2591, all), 20);
  EXPECT_EQ(SameSizeValue(2592, all), 60);
  EXPECT_EQ(SameSizeValue(2593, all), 20);
  EXPECT_EQ(SameSizeValue(2590, {}), -1);
}

}  // namespace
}  // namespace vorn
