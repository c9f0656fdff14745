// What the report generator costs, headless: a report of 50 numeric fields
// in columns with 3 groups and 10 sums built on a new report and written as
// report source, over a table of 20 rows. The build measures values on the
// row the query stands on; a counter says how often it moved the rowset (0).
// Target: building and writing at most 100 ms.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "design/experts/report_package.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/interp/text_utils.h"
#include "host/os/text.h"
#include "report/engine/report_engine.h"

namespace vorn {
namespace {

// The CVar is released before the return and no reference is added, so the caller gets a borrowed
// pointer: the expression must name an object that something else keeps alive, as the public
// variable r does here. A null result or a value that is no object gives nullptr.
ISupports* ObjectOf(const char16_t* expression) {
  std::vector<uint8_t> work(kNestedBufferSize);
  CVar* v = EvaluateExpressionText(expression, work.data());
  ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
  if (v) v->Release();
  return object;
}

// A null result reads as 0, the same as a counter that never moved, which is why RunBench first
// shows the counter at work.
double NumberOf(const char16_t* expression) {
  std::vector<uint8_t> work(kNestedBufferSize);
  CVar* v = EvaluateExpressionText(expression, work.data());
  const double n = v ? v->ToDouble() : 0;
  if (v) v->Release();
  return n;
}

int RunBench() {
  InitInterpreter();
  InitCompiler();
  TheBenchFrame();
  RegisterReportEngine();
  data::InitDataLayer();
  char pattern[] = "/tmp/report_build_bench_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::u16string wide = data::CurrentToWide(folder);
  data::EngineSetDirectory(data::DefaultSession()->defaultDatabase->handle, &wide);
  std::u16string fields;
  for (int i = 1; i <= 50; ++i) fields += (i > 1 ? u", f" : u"f") + IntegerText(i) + u" NUMERIC(8)";
  RunCommandLine(u"CREATE TABLE wide (" + fields + u")");
  RunCommandLine(u"USE wide EXCLUSIVE");
  // The remainders give the three group fields few distinct values, 3 for f1, 5 for f2 and 7 for
  // f3: row 20 holds 2, 0 and 6 there, and 20 in f4. Fields from f5 on stay blank.
  for (int i = 1; i <= 20; ++i)
  {
    RunCommandLine(u"APPEND BLANK");
    RunCommandLine(u"REPLACE f1 WITH " + IntegerText(i % 3) + u", f2 WITH " + IntegerText(i % 5) + u", f3 WITH " +
                   IntegerText(i % 7) + u", f4 WITH " + IntegerText(i));
  }
  RunCommandLine(u"USE");
  RunCommandLine(u"PUBLIC r, moves");
  // A new report with its query, the query's moves counted.
  auto newReport = [] {
    // The counter goes back to 0 with every new report, and the handler is set only after the
    // query is active, so the opening itself is not counted.
    for (const char16_t* line : {u"moves = 0", u"r = NEW Report()", u"r.q = NEW Query()",
                                 u"r.q.sql = \"select * from wide\"", u"r.q.active = .T.",
                                 u"r.q.rowset.onNavigate = {; moves = moves + 1}"})
      RunCommandLine(line);
  };
  // The counter itself counts: one move checked before the builds.
  newReport();
  RunCommandLine(u"r.q.rowset.next()");
  std::printf("the counter saw %.0f move of next()\n", NumberOf(u"moves"));
  RunCommandLine(u"r.release()");
  const std::u16string target = wide + u"/wide.rep";
  // Each of the 11 timings spans the new report, the records, the build and the release; the sixth
  // smallest is the figure.
  const double building = MedianMs(11, [&] {
    newReport();
    // records owns what package and groups are handed as plain pointers. Declared before package,
    // it is destroyed after it, and the unique_ptr elements keep each record's address steady
    // while the vector grows.
    std::vector<std::unique_ptr<CReportField>> records;
    CReportPackage package(ObjectOf(u"r"), ObjectOf(u"r.q"));
    package.SetDataSource(u"wide");
    package.SetTitle(u"Wide");
    package.SetFileName(target);
    for (int i = 1; i <= 50; ++i) {
      records.push_back(std::make_unique<CReportField>());
      records.back()->name = u"F" + IntegerText(i);
      records.back()->numeric = 1;
      package.AddField(records.back().get());
    }
    std::vector<CReportField*> groups;
    for (int g = 1; g <= 3; ++g) {
      records.push_back(std::make_unique<CReportField>());
      records.back()->name = u"F" + IntegerText(g);
      records.back()->sort = 1;
      groups.push_back(records.back().get());
    }
    for (int a = 1; a <= 10; ++a) {
      auto sum = std::make_unique<CAggregateInfo>();
      sum->kind = 1;
      sum->fieldName = u"F" + IntegerText(a + 3);
      sum->numeric = 1;
      // Sums over F4 to F13 are dealt round the groups: a = 1, 4, 7 and 10 give F4, F7, F10 and
      // F13 to the first group, and the other two get three each.
      groups[static_cast<size_t>((a - 1) % 3)]->aggregates.push_back(std::move(sum));
    }
    for (CReportField* group : groups) package.AddGroup(group);
    if (!package.BuildReport(true)) std::fprintf(stderr, "the build failed\n");
    RunCommandLine(u"r.release()");
  });
  // Since newReport sets moves to 0, this is the count of the last of the 11 builds, not their
  // total.
  const double moves = NumberOf(u"moves");
  std::printf("a report of 50 fields, 3 groups and 10 sums built and written (%ju bytes): %.2f ms (target 100); "
              "rowset moves %.0f\n",
              static_cast<uintmax_t>(std::filesystem::file_size(folder + "/wide.rep")), building, moves);
  // Variables and tables are let go while the data layer still runs; the folder with the table
  // goes last.
  RunCommandLine(u"RELEASE ALL");
  RunCommandLine(u"CLOSE TABLES");
  data::ShutdownDataLayer();
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace
}  // namespace vorn

int main() {
  using namespace vorn;
  try {
    return RunBench();
  } catch (const RuntimeError& error) {
    std::fprintf(stderr, "error %u %s\n", error.number, Utf16ToUtf8(error.argument).c_str());
    return 1;
  }
}
