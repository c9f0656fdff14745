// The query model's speed: a SELECT of 20 tables, 200 select entries and a
// where tree of 500 conditions read and written again; 1,000 edits with the
// text after each; a statement object made and released through COM.
// Usage: queryeditor_model_bench [folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/queryeditor/query_bench_support.h"
#include "bench/vxe/bench_support.h"
#include "queryeditor/query_statement.h"
#include "vxe/statement_model/engine_catalog.h"
#include "vxe/statement_model/sql_model.h"

using namespace vorn;
using namespace vorn::vxe;
using namespace vorn::vxe::bench;
using namespace vorn::queryeditor::bench;

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/queryeditor_model_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  MakeNumberTables(db, 20);
  std::string text = SelectEveryField(20);
  text += " FROM t0";
  for (int t = 1; t < 20; ++t)
    text += " INNER JOIN t" + std::to_string(t) + " ON t" + std::to_string(t - 1) + ".F0 = t" + std::to_string(t) + ".F0";
  text += " WHERE ";
  for (int c = 0; c < 500; ++c) {
    if (c) text += c % 10 == 0 ? " OR " : " AND ";
    text += "t" + std::to_string(c % 20) + ".F" + std::to_string(c % 10) + " > " + std::to_string(c);
  }
  sqlmodel::Statement model(sqlmodel::EngineCatalog(db));
  // The field lists come from the engine once per parse: time them apart.
  const double parse = Median(9, [&] { model.SetText(text); });
  std::string back;
  const double write = Median(9, [&] { back = model.GetText(); });
  // The same with field lists given at once: the model's own share.
  sqlmodel::Statement plain([](const std::string&, const std::string&, const std::string&,
                               std::vector<std::string>& fields) -> uint16_t {
    for (int f = 0; f < 10; ++f) fields.push_back("F" + std::to_string(f));
    return 0;
  });
  const double own = Median(9, [&] { plain.SetText(text); });
  std::printf("parse 20 tables, 200 entries, 500 conditions: %.2f ms (with the engine's field lists)\n", parse);
  std::printf("the same, field lists given: %.2f ms\n", own);
  std::printf("write it again: %.2f ms (%zu characters)\n", write, back.size());

  sqlmodel::Statement edits(sqlmodel::EngineCatalog(db));
  edits.SetText("SELECT t0.F0 FROM t0, t1");
  const double editing = Median(5, [&] {
    for (int i = 0; i < 1000; ++i) {
      sqlmodel::Projector* p = nullptr;
      sqlmodel::Node* row = nullptr;
      if (i % 2 == 0) {
        edits.AddFieldRefProjector(edits.FindField("t1.F" + std::to_string(i % 10)), nullptr, p);
        edits.AddTextChild(edits.WhereRoot(), "t0.F1 > " + std::to_string(i), nullptr, row);
      } else {
        edits.RemoveProjector(edits.Projectors().back());
        edits.RemoveChild(edits.WhereRoot(), edits.WhereRoot()->children.back());
      }
      back = edits.GetText();
    }
  });
  std::printf("1,000 edits with the text after each: %.2f ms\n", editing);

  // A statement object through COM from its registered server.
  RegisterStatementServer(folder, QUELMSQL_DIR);
  { queryeditor::TQStatement warm; }
  const double made = Median(5, [&] {
    for (int i = 0; i < 1000; ++i) queryeditor::TQStatement s;
  });
  std::printf("a statement object made and released: %.1f us\n", made);
  return 0;
}
