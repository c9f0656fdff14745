// The query editor's views: a query of 30 tables joined in a chain, 300
// select entries, loaded into the object manager's table windows and join
// lines; the place found for the 30th window; a field checked in a table
// window to the refreshed SQL text.
// Usage: queryeditor_views_bench [folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/queryeditor/query_bench_support.h"
#include "bench/vxe/bench_support.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/object_manager.h"

using namespace vorn;
using namespace vorn::vxe;
using namespace vorn::vxe::bench;
using namespace vorn::queryeditor::bench;

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/queryeditor_views_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  constexpr int kTables = 30;
  MakeNumberTables(db, kTables);
  std::string text = SelectEveryField(kTables);
  text += " FROM t0";
  for (int t = 1; t < kTables; ++t)
    text += " INNER JOIN t" + std::to_string(t) + " ON t" + std::to_string(t - 1) + ".F0 = t" + std::to_string(t) + ".F0";

  RegisterStatementServer(folder, QUELMSQL_DIR);

  HWND host = MakeBenchHost(u"ViewsBenchHost", 1600, 1200);
  queryeditor::TDatabase database;
  database.DatabaseName = "BENCH";
  database.IsAlias = true;
  database.Handle = db;
  queryeditor::QuerySession().Databases = {&database};
  queryeditor::TQryObjectManager manager(host);

  const double load = Median(5, [&] { manager.LoadSQL(&database, text); });
  std::printf("load 30 tables, 29 joins, 300 entries into the views: %.2f ms (%zu windows, %zu lines)\n", load,
              manager.Panel().tablelist().size(), manager.Panel().joins().size());

  // The place of the 30th window among 29 placed ones.
  queryeditor::TDataModelPanel& panel = manager.Panel();
  const RECT bounds = panel.tablelist().back()->Bounds();
  const double place = Median(101, [&] {
    for (int i = 0; i < 100; ++i) panel.FindFreeCoords(bounds);
  }) / 100;
  std::printf("place the 30th table window: %.4f ms\n", place);

  // A field checked, unchecked, and the SQL text after each.
  queryeditor::TdmTable* table = panel.tablelist().front().get();
  std::string name, sql;
  const double check = Median(101, [&] {
    table->FieldList().Toggle(1);
    manager.GetSQL(name, sql);
  });
  std::printf("check or uncheck a field to its refreshed SQL text: %.3f ms (%zu characters)\n", check, sql.size());
  queryeditor::QuerySession().Databases.clear();
  return 0;
}
