// The grid's controls on a form, each made from program lines as a form
// makes them: a Grid of 10,000 rows and 5 columns printed as a document
// onto the PDF printer (at least 2,000 rows a second), a page of 30 memo
// cells painted through the editor class (at most 20 ms), one SpinBox step
// (at most 0.2 ms), and a Browse over a work area of 1,000,000 rows opened
// to its first painted page (at most 50 ms). The tables are made once, in a
// folder of their own that goes at the end. Never run by the suite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/mdi_child.h"
#include "controls/edit/spin_box_control.h"
#include "controls/lists/browse_control.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "forms/startup/forms_layer.h"
#include "host/os/gdi.h"
#include "host/os/printing.h"
#include "host/os/user_types.h"

using namespace vorn;

namespace {

constexpr int kPrintRows = 10000, kBigRows = 1000000;

// The folder of the tables, the data layer and the list controls.
struct Tables {
  Tables() {
    InitInterpreter();
    InitCompiler();
    RegisterFormsLayer();
    RegisterListControls();
    data::InitDataLayer();
    char pattern[] = "/tmp/grid_controls_bench_XXXXXX";
    folder = mkdtemp(pattern);
    const std::u16string wide = data::CurrentToWide(folder);
    data::EngineSetDirectory(data::DefaultSession()->defaultDatabase->handle, &wide);
    std::ofstream(folder + "/mk.prg")
        << "CREATE TABLE printed (a CHAR(10), b CHAR(10), c NUMERIC(8,0), d CHAR(10), e CHAR(10))\n"
        << "USE printed EXCLUSIVE\nFOR i = 1 TO " << kPrintRows << "\n   APPEND BLANK\n"
        << "   REPLACE a WITH \"ALPHA\", b WITH \"BETA\", c WITH i, d WITH \"DELTA\", e WITH \"EPSILON\"\nNEXT\n"
        << "CREATE TABLE notes (name CHAR(10), memo BLOB(10,1))\nUSE notes EXCLUSIVE\nFOR i = 1 TO 40\n"
        << "   APPEND BLANK\n   REPLACE name WITH \"NOTE\", memo WITH \"a memo of a few words\" + CHR(13) + "
           "CHR(10) + \"and a second line\"\nNEXT\n"
        << "CREATE TABLE big (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2))\nUSE big EXCLUSIVE\n"
        << "FOR i = 1 TO " << kBigRows << "\n   APPEND BLANK\n   REPLACE name WITH \"ITEM\", qty WITH i\nNEXT\nUSE\n";
    RunCommandLine(data::CurrentToWide("DO " + folder + "/mk.prg"));
    RunCommandLine(u"PUBLIC f, q");
    RunCommandLine(u"f = NEW Form()");
    RunCommandLine(u"f.metric = 6");
    RunCommandLine(u"f.move(0, 0, 700, 700)");
  }
  ~Tables() {
    RunCommandLine(u"RELEASE ALL");
    RunCommandLine(u"CLOSE TABLES");
    data::ShutdownDataLayer();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

// Made on first use and given back before the process's own statics go.
std::unique_ptr<Tables> tables;
Tables& TheTables() {
  if (!tables) tables = std::make_unique<Tables>();
  return *tables;
}

CPellanPanelObject* Control(const char16_t* expression) {
  std::vector<uint8_t> work(kNestedBufferSize);
  CVar* v = EvaluateExpressionText(expression, work.data());
  ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
  CPellanPanelObject* control = QueryAs<CPellanPanelObject>(object, kIidControl);
  if (v) v->Release();
  return control;
}

// A control's window in a top-level window of its size, as its form makes it.
template <class Window>
struct Shown {
  Shown(Window* control, int width, int height) : window(control) {
    top.CreateEx(0, nullptr, u"bench", WS_POPUP, RECT{0, 0, width, height}, nullptr, 0);
    window->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &top, 9);
    window->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  }
  ~Shown() {
    if (window->hwnd) window->DestroyWindow();
    top.DestroyWindow();
  }
  Window* window;
  CWnd top;
};

// A grid of `table`'s rows on the form, `rows` rows in view.
CPellanGrid* GridOver(const char16_t* table, int rows) {
  TheTables();
  RunCommandLine(std::u16string(u"q = NEW Query(\"select * from ") + table + u"\")");
  RunCommandLine(u"f.g = NEW Grid(f)");
  RunCommandLine(u"f.g.cellHeight = 20");
  const std::string height = std::to_string(20 * (rows + 1) + 4);
  RunCommandLine(u"f.g.move(0, 0, 680, " + std::u16string(height.begin(), height.end()) + u")");
  RunCommandLine(u"f.g.dataLink = q.rowset");
  return static_cast<CPellanGrid*>(Control(u"f.g"));
}

void DropGrid() {
  RunCommandLine(u"f.g.release()");
  RunCommandLine(u"q.active = .F.");
}

void BM_PrintGridRows(benchmark::State& state) {
  CPellanGrid* grid = GridOver(u"printed", 30);
  {
    Shown<CPellanGrid> view(grid, 680, 20 * 31 + 4);
    const std::string file = TheTables().folder + "/printed.pdf";
    const std::u16string output(file.begin(), file.end());
    for (auto _ : state) {
      HDC dc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
      DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), u"Grid", output.c_str(), nullptr, 0};
      StartDocW(dc, &document);
      CTZWPrintInfo request;
      grid->PreparePrint(request);
      grid->BeginPrint(dc, request);
      for (request.currentPage = 1; grid->PrintFits(request); ++request.currentPage) {
        StartPage(dc);
        grid->PrintPage(dc, request);
        EndPage(dc);
      }
      grid->EndPrint(dc, request);
      EndDoc(dc);
      DeleteDC(dc);
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kPrintRows) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
  }
  DropGrid();
}
BENCHMARK(BM_PrintGridRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaintMemoPage(benchmark::State& state) {
  CPellanGrid* grid = GridOver(u"notes", 30);
  {
    Shown<CPellanGrid> view(grid, 680, 20 * 31 + 4);
    for (auto _ : state) {
      grid->ReloadRows();
      benchmark::DoNotOptimize(grid->RowsBitmap());
    }
  }
  DropGrid();
}
BENCHMARK(BM_PaintMemoPage)->Unit(benchmark::kMillisecond);

void BM_SpinBoxStep(benchmark::State& state) {
  TheTables();
  RunCommandLine(u"f.s = NEW SpinBox(f)");
  RunCommandLine(u"f.s.value = 1");
  auto* spin = static_cast<CPellanSpinBox*>(Control(u"f.s"));
  {
    Shown<CPellanSpinBox> view(spin, 100, 24);
    double delta = 1;
    for (auto _ : state) {
      spin->Spin(delta);
      delta = -delta;
    }
  }
  RunCommandLine(u"f.s.release()");
}
BENCHMARK(BM_SpinBoxStep)->Unit(benchmark::kMicrosecond);

void BM_OpenBrowse(benchmark::State& state) {
  TheTables();
  RunCommandLine(u"USE big IN 1");
  for (auto _ : state) {
    RunCommandLine(u"f.b = NEW Browse(f)");
    RunCommandLine(u"f.b.move(0, 0, 680, 624)");
    RunCommandLine(u"f.b.alias = \"big\"");
    auto* browse = static_cast<CPellanBrowse*>(Control(u"f.b"));
    browse->Bind();
    {
      Shown<CPellanBrowse> view(browse, 680, 624);
      benchmark::DoNotOptimize(browse->RowsBitmap());
    }
    state.PauseTiming();
    RunCommandLine(u"f.b.release()");
    state.ResumeTiming();
  }
  RunCommandLine(u"USE IN 1");
}
BENCHMARK(BM_OpenBrowse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  tables.reset();
  benchmark::Shutdown();
  return 0;
}
