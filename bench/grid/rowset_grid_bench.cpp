// The grid over a Query's rowset of a DBF table of 1,000,000 rows and 6
// fields (made as bench/qel/dbf.prg makes its tables), 30 rows in view:
// opening it (bind, create, first paint: at most 50 ms), a page down (at
// most 10 ms) and dragging the thumb to the middle in the counting model
// (natural order: at most 10 ms). The table is made once, in a folder of its
// own that goes at the end. Never run by the suite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "forms/startup/forms_layer.h"
#include "grid/rowset_grid_source.h"
#include "host/os/controls.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"

using namespace vorn;

namespace {

// Builds one table and one Query through the interpreter, then times a CGrid drawing from the
// Query's rowset. Table() owns the data and the rowset for the whole process, while each
// GridOverTable wires a source and a grid to that rowset and takes them down again. All three
// benchmarks share the one rowset, so its position carries over from one to the next. Each calls
// Table() before its loop, which keeps the making of the table out of the timing.
constexpr int kRows = 1000000;
constexpr int kWidth = 900, kHeight = 18 + 30 * 18 - 1;

struct BigTable {
  BigTable() {
    InitInterpreter();
    InitCompiler();
    RegisterFormsLayer();
    data::InitDataLayer();
    char pattern[] = "/tmp/grid_bench_XXXXXX";
    folder = mkdtemp(pattern);
    const std::u16string wide = data::CurrentToWide(folder);
    data::EngineSetDirectory(data::DefaultSession()->defaultDatabase->handle, &wide);
    // The stream is a temporary, closed at the end of this statement, so the program is complete
    // on disk before DO reads it.
    std::ofstream(folder + "/mkbig.prg")
        << "CREATE TABLE big (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN, "
           "code CHAR(6))\n"
        << "USE big EXCLUSIVE\nd = DATE()\nFOR i = 1 TO " << kRows << "\n   APPEND BLANK\n"
        << "   REPLACE name WITH \"ITEM\", qty WITH i, price WITH 1.25, born WITH d, ok WITH .T., code WITH \"X\"\n"
        << "NEXT\nUSE\n";
    RunCommandLine(data::CurrentToWide("DO " + folder + "/mkbig.prg"));
    // PUBLIC keeps q reachable after this command line ends; the rowset pointer below and the
    // later q.rowset.first() both depend on it.
    RunCommandLine(u"PUBLIC q");
    RunCommandLine(u"q = NEW Query(\"select * from big\")");
    std::vector<uint8_t> work(kNestedBufferSize);
    CVar* v = EvaluateExpressionText(u"q.rowset", work.data());
    rowset = v && v->type == kTypeObject ? v->GetObject() : nullptr;
    if (v) v->Release();
  }
  ~BigTable() {
    RunCommandLine(u"RELEASE ALL");
    data::ShutdownDataLayer();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  ISupports* rowset = nullptr;
};

BigTable& Table() {
  static BigTable table;
  return table;
}

struct GridOverTable {
  GridOverTable() {
    top.CreateEx(0, nullptr, u"bench", WS_POPUP, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
    source = NewRowsetGridSource(nullptr);
    source->AttachRowset(Table().rowset);
    grid = std::make_unique<CGrid>();
    grid->AttachSource(source, 1, 1, 1, 1);
    grid->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, &top, 7);
    grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
  }
  // The grid goes first because it still refers to the source, and the parent window goes last.
  ~GridOverTable() {
    grid.reset();
    source->Release();
    top.DestroyWindow();
  }
  CWnd top;
  CRowsetGridSource* source = nullptr;
  std::unique_ptr<CGrid> grid;
};

void BM_OpenRowsetGrid(benchmark::State& state) {
  Table();
  for (auto _ : state) {
    // Made and destroyed inside the loop, so each timed pass includes the teardown as well as the
    // opening.
    GridOverTable view;
    benchmark::DoNotOptimize(view.grid->RowsBitmap());
  }
}
BENCHMARK(BM_OpenRowsetGrid)->Unit(benchmark::kMillisecond);

void BM_RowsetPageDown(benchmark::State& state) {
  Table();
  GridOverTable view;
  for (auto _ : state) {
    // Rewinds once the top row passes 999,900, a few pages before the end, so that a page down
    // still has rows to move to. The rewind is not timed.
    if (view.grid->TopRowNumber() > kRows - 100) {
      state.PauseTiming();
      RunCommandLine(u"q.rowset.first()");
      state.ResumeTiming();
    }
    view.grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  }
}
BENCHMARK(BM_RowsetPageDown)->Unit(benchmark::kMillisecond);

void BM_RowsetThumbToTheMiddle(benchmark::State& state) {
  Table();
  GridOverTable view;
  bool middle = true;
  for (auto _ : state) {
    // Only nPos is set, alternating between 500,000 and 1 so that each pass really moves. The
    // message below carries no position, so the bar must hold it first.
    SCROLLINFO pos{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, middle ? kRows / 2 : 1, 0};
    SetScrollInfo(view.grid->VerticalBar().hwnd, SB_CTL, &pos, kTrue);
    view.grid->SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
    middle = !middle;
  }
  view.grid->SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
}
BENCHMARK(BM_RowsetThumbToTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
