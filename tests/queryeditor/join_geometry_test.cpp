// A join line's path, bounds and mouse band, and its pairs.
#include <gtest/gtest.h>

#include "queryeditor/join_geometry.h"
#include "queryeditor/query_services.h"

namespace vorn::queryeditor {
namespace {

POINT Panel(const JoinPath& p, int i) { return POINT{p.points[i].x + p.bounds.left, p.points[i].y + p.bounds.top}; }

TEST(JoinLine, Paths) {
  const RECT a{300, 100, 474, 200};
  // B entirely left of A: out of A's left side, into B's right, 20-pixel stubs.
  JoinPath p = ComputeJoinPath(a, RECT{20, 150, 194, 250});
  EXPECT_EQ(Panel(p, 0).x, 300);
  EXPECT_EQ(Panel(p, 0).y, 111);
  EXPECT_EQ(Panel(p, 1).x, 280);
  EXPECT_EQ(Panel(p, 2).x, 214);
  EXPECT_EQ(Panel(p, 3).x, 194);
  EXPECT_EQ(Panel(p, 3).y, 161);
  EXPECT_EQ(p.bounds.left, 190);
  EXPECT_EQ(p.bounds.top, 107);
  // B below A, its left edge left of A's centre: both stubs point left.
  p = ComputeJoinPath(a, RECT{320, 300, 494, 400});
  EXPECT_EQ(Panel(p, 1).x, 280);
  EXPECT_EQ(Panel(p, 2).x, 300);
  EXPECT_EQ(Panel(p, 3).x, 320);
  // B right of A's centre: both to the right.
  p = ComputeJoinPath(a, RECT{420, 300, 594, 400});
  EXPECT_EQ(Panel(p, 1).x, 494);
  EXPECT_EQ(Panel(p, 3).x, 594);
}

TEST(JoinLine, BandTakesOnlyClicksNearTheLine) {
  const JoinPath p = ComputeJoinPath(RECT{300, 100, 474, 200}, RECT{600, 100, 774, 200});
  const POINT mid{(p.points[1].x + p.points[2].x) / 2, p.points[1].y};
  EXPECT_TRUE(InJoinBand(p, mid));
  EXPECT_TRUE(InJoinBand(p, POINT{mid.x, mid.y + 2}));
  EXPECT_FALSE(InJoinBand(p, POINT{mid.x, mid.y + 4}));  // beside the band: what lies below gets it
  EXPECT_FALSE(InJoinBand(p, POINT{mid.x, mid.y - 4}));
}

TEST(JoinLine, Pairs) {
  TJoinPairs pairs;
  pairs.SetPairs({"ID", "CITY"}, {"CUST", "TOWN"}, {11});
  EXPECT_EQ(pairs.PairCount(), 2);
  EXPECT_EQ(pairs.OperatorAt(1), 11);
  EXPECT_THROW(pairs.OperatorAt(2), EQueryError);
  int object = 0;
  pairs.SetPair(&object, 2, "NAME", "NAME", "<>");
  EXPECT_EQ(pairs.FirstFieldAt(1), "NAME");
  EXPECT_EQ(pairs.OperatorAt(1), 19);
  EXPECT_EQ(pairs.PairObjectAt(2), &object);
  EXPECT_EQ(pairs.PairObjectAt(3), nullptr);
  pairs.SetPair(nullptr, 9, "A", "B", "=");  // past the end: appended
  EXPECT_EQ(pairs.PairCount(), 3);
  TJoinPairs other;
  other.SetPairs({"X"}, {"Y"}, {13});
  pairs.MergeFrom(other, true);
  EXPECT_EQ(pairs.FirstFieldAt(3), "Y");
  EXPECT_EQ(pairs.OperatorAt(3), 13);
  for (int row = pairs.PairCount(); row >= 1; --row) pairs.DeletePair(row);
  EXPECT_EQ(pairs.PairCount(), 0);  // a line without pairs stays
  EXPECT_EQ(pairs.FirstFieldAt(0), "");
}

}  // namespace
}  // namespace vorn::queryeditor
