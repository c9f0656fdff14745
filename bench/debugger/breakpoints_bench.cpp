// The breakpoint store and the source view's line rules: a line notice
// matched against 1,000 breakpoints in 20 files without conditions (no
// request goes out; target 5 us), the next executable line searched from
// line 1 to the end of a 100,000-line text the engine has listed nothing
// for (target 50 ms), and a 100,000-line module opened with a breakable
// list of 50,000 lines, 200 breakpoints moved to it and marked, and the
// view painted (target 300 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "debugger/breakpoints.h"
#include "debugger/views/executable_lines.h"
#include "debugger/views/module_view.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace {

using namespace vorn;
using namespace vorn::debugger;

std::u16string FileName(int i) { return u"c:\\bench\\file" + std::u16string(1, u'a' + i) + u".prg"; }

void BM_MatchLineNotice(benchmark::State& state) {
  CBreakpointStore store;
  int asked = 0;
  store.conditionHolds = [&](std::u16string_view) { return ++asked, false; };
  for (int f = 0; f < 20; ++f)
    for (int l = 0; l < 50; ++l) store.AddBreakpoint(FileName(f), 10 + 7 * l);
  // Every file's list is known, so the match asks the engine nothing.
  for (const auto& f : store.Files()) f->needsBreakableLines = false;
  int32_t line = 0;
  for (auto _ : state) {
    line = line % 400 + 1;
    benchmark::DoNotOptimize(store.CheckBreakpointStop(u"C:\\BENCH\\FILEK.PRG", line));
  }
  if (asked) state.SkipWithError("a condition was sent");
}
BENCHMARK(BM_MatchLineNotice)->Unit(benchmark::kMicrosecond);

void BM_NextExecutableLineThroughText(benchmark::State& state) {
  std::vector<std::u16string> text(100000, u"   * nothing that runs here");
  auto lineText = [&](int32_t n) -> const std::u16string& { return text[static_cast<size_t>(n - 1)]; };
  for (auto _ : state)
    benchmark::DoNotOptimize(NextExecutableLine(1, static_cast<int32_t>(text.size()), nullptr, lineText));
}
BENCHMARK(BM_NextExecutableLineThroughText)->Unit(benchmark::kMillisecond);

void BM_OpenLargeModule(benchmark::State& state) {
  const std::string path = "/tmp/vorn_debugger_bench_module.prg";
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= 100000; ++i) out << (i % 2 ? "x = x + 1\r\n" : "* note\r\n");
  }
  CWinApp app{u"VORNDEBUG"};
  // The source editor's key map comes from the debugger's library.
  HINSTANCE library = LoadLibraryW(Utf8ToUtf16(VORN_DEBUGGER_LIBRARY).c_str());
  if (!library) return state.SkipWithError("no debugger library");
  SetCurrentResourceHandle(library);
  CFrameWnd* frame = new CFrameWnd;
  frame->deleteOnDestroy = true;
  frame->LoadFrame(9999);
  app.mainWindow = frame;
  frame->MoveWindow(0, 0, 800, 600);
  frame->ShowWindow(SW_SHOW);
  auto* view = new CDebuggerModuleView;
  view->deleteOnDestroy = true;
  view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 780, 560}, frame, 0xE900, nullptr);
  std::vector<int32_t> reply{50000};
  for (int i = 1; i <= 100000; i += 2) reply.push_back(i);
  const std::u16string file = u"c:\\tmp\\vorn_debugger_bench_module.prg";
  for (auto _ : state) {
    CBreakpointStore store;
    store.windows.viewShows = [](std::u16string_view) { return true; };
    store.windows.fetchBreakableLines = [&](std::u16string_view) { return reply; };
    std::u16string read;
    store.windows.nextExecutableLine = [&](std::u16string_view name, int32_t line) {
      return NextExecutableLine(line, view->LineCount(), store.BreakableLinesOf(name),
                                [&](int32_t n) -> const std::u16string& { return read = view->LineText(n); });
    };
    for (int i = 0; i < 200; ++i) store.AddBreakpoint(file, 2 + 500 * i);  // all on comments
    if (!view->LoadFile(file)) return state.SkipWithError("the module did not load");
    store.SelectBreakFile(file);
    for (int32_t line : store.LinesOf(file)) view->SetBreakpointMark(line, true);
    view->CenterLine(50001);
    UpdateWindow(view->GetSafeHwnd());
  }
  frame->DestroyWindow();
  app.mainWindow = nullptr;
  SetCurrentResourceHandle(nullptr);
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenLargeModule)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
