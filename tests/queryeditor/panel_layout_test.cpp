// The data-model panel's rules for new table windows: the rectangle lists,
// the free place of a new window and the alias proposed for its table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "queryeditor/panel_layout.h"
#include "queryeditor/query_services.h"

namespace vorn::queryeditor {
namespace {

PanelTable Window(int left, int top, int width, int height) {
  PanelTable t;
  t.bounds = RECT{left, top, left + width, top + height};
  return t;
}
std::vector<IPlacedWindow*> Order(const TRectList& list, int edge) {
  std::vector<IPlacedWindow*> out;
  for (TRectNode* n = list.Head(edge); n; n = n->next[edge]) out.push_back(n->window);
  return out;
}

TEST(RectList, OrderOverlapAndErrors) {
  TRectList list;
  EXPECT_THROW(list.FindOverlapping(RECT{0, 0, 10, 10}), EQueryError);
  EXPECT_THROW(list.RemoveRect(nullptr), EQueryError);
  PanelTable a = Window(100, 100, 50, 50), b = Window(20, 100, 50, 50), c = Window(20, 100, 50, 50);
  list.AddRect(&a);
  list.AddRect(&b);  // further left: first in the left list
  EXPECT_EQ(Order(list, eLeft), (std::vector<IPlacedWindow*>{&b, &a}));
  list.AddRect(&c);  // equal edges: the newest first, all kept
  EXPECT_EQ(Order(list, eLeft), (std::vector<IPlacedWindow*>{&c, &b, &a}));
  EXPECT_EQ(Order(list, eTop), (std::vector<IPlacedWindow*>{&c, &b, &a}));
  // Touching a's right or bottom line only is no overlap; one pixel in is.
  EXPECT_TRUE(list.FindOverlapping(RECT{150, 100, 200, 120}).empty());
  EXPECT_TRUE(list.FindOverlapping(RECT{100, 150, 120, 200}).empty());
  auto hit = list.FindOverlapping(RECT{60, 149, 200, 200});
  ASSERT_EQ(hit.size(), 3u);
  EXPECT_EQ(hit[0]->window, &c);  // in the left list's order
  EXPECT_EQ(hit[2]->window, &a);
  list.RemoveRect(&b);
  EXPECT_EQ(Order(list, eBottom), (std::vector<IPlacedWindow*>{&c, &a}));
  PanelTable stranger;
  EXPECT_THROW(list.RemoveRect(&stranger), EAssertionFailed);
}

TEST(PanelLayout, FreePlaces) {
  TRectList list;
  const RECT size{0, 0, 174, 100};
  EXPECT_EQ(FindFreeCoords(list, 1, 800, size).x, 30);  // the first table
  EXPECT_EQ(FindFreeCoords(list, 1, 800, size).y, 30);
  PanelTable first = Window(30, 30, 174, 100);
  list.AddRect(&first);
  POINT p = FindFreeCoords(list, 2, 800, size);
  EXPECT_EQ(p.x, 204 + 40);  // beside the first, in the same band
  EXPECT_EQ(p.y, 30);
  PanelTable second = Window(p.x, p.y, 174, 100);
  list.AddRect(&second);
  // A narrow panel has no room beside: the band moves below.
  p = FindFreeCoords(list, 3, 500, size);
  EXPECT_EQ(p.x, 30);
  EXPECT_GT(p.y, 129);
}

TEST(PanelLayout, Aliases) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("vorn-alias-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "CUSTOMER.DBF") << "x";
  std::vector<PanelTable*> tables;
  const std::string path = (folder / "CUSTOMER.DBF").string();
  PanelTable one;
  one.tableName = path;
  one.driverName = "TAZRA";
  one.alias = MakeTableAlias(tables, path, "TAZRA", false);
  EXPECT_EQ(one.alias, "Customer");
  tables.push_back(&one);
  EXPECT_EQ(MakeTableAlias(tables, path, "TAZRA", false), "Customer_1");
  EXPECT_EQ(MakeTableAlias(tables, "2nd-quarter", "TAZRA", false), "Nd_quarter");
  EXPECT_EQ(MakeTableAlias(tables, "__12_", "TAZRA", false), "");
  // A new table named as an existing window's alias renames that window first.
  PanelTable orders;
  orders.tableName = "orders";
  orders.driverName = "TAZRA";
  orders.alias = "Sales";
  tables.push_back(&orders);
  std::string told;
  EXPECT_EQ(MakeTableAlias(tables, "sales", "TAZRA", false,
                           [&](PanelTable& t, const std::string& a) {
                             told = t.tableName + "=" + a;
                             t.alias = a;
                           }),
            "Sales");
  EXPECT_EQ(orders.alias, "Orders_1");
  EXPECT_EQ(told, "orders=Orders_1");
  fs::remove_all(folder);
}

TEST(PanelLayout, TableWindowSizesSnapToRows) {
  // Item height 16, edges 2: the rows start 24 pixels down.
  const struct {
    int proposed, height;
    bool expanded;
  } cases[] = {
      {24 + 16 * 3 + 9, 8 + 16 * 4 + 22, true},  // more than half a row above three: four
      {24 + 16 * 3 + 8, 8 + 16 * 3 + 22, true},  // exactly half: three
      {24 + 7, 4 + 22, false},                   // under half of the first row: collapsed
  };
  for (const auto& c : cases) {
    const TableWindowSize s = SnapTableWindowSize(100, c.proposed, 16, 2, 2);
    EXPECT_EQ(s.height, c.height) << c.proposed;
    EXPECT_EQ(s.expanded, c.expanded) << c.proposed;
    EXPECT_EQ(s.width, 174);  // never below the normal width
  }
}

}  // namespace
}  // namespace vorn::queryeditor
