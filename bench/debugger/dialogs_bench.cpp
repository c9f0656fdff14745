// The debugger's Breakpoints dialog over 2,000 breakpoints (20 files of
// 100 lines, every tenth line with a condition, and 10 global conditions),
// from the Italian library's template: created, filled, painted once and
// closed (target 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "debugger/breakpoints.h"
#include "debugger/debugger_settings.h"
#include "debugger/dialogs/debugger_dialogs.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace {

using namespace vorn;
using namespace vorn::debugger;

// The store is filled once, before timing starts, so an iteration covers only the life of one
// dialog, from construction to DestroyWindow. Every iteration reads the same store.
void BM_BreakpointsDialogOver2000(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time from sharing one settings file.
  const std::string settings = "/tmp/vorndebug-dialogs-bench-" + std::to_string(getpid()) + ".ini";
  InitSettingsFileName(Utf8ToUtf16(settings));
  ForgetDebuggerSettings();
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_DEBUGGER_ITALIAN_LIBRARY).c_str());
  if (!library) return state.SkipWithError("no Italian library");
  SetCurrentResourceHandle(library);
  CWinApp app{u"VORNDEBUG"};
  CBreakpointStore store;
  for (int f = 0; f < 20; ++f) {
    const std::u16string file = u"c:\\bench\\module" + Utf8ToUtf16(std::to_string(f)) + u".prg";
    for (int line = 1; line <= 100; ++line) {
      if (line % 10) store.AddBreakpoint(file, line);
      else store.AddConditionalBreakpoint(file, line, u"counter > " + Utf8ToUtf16(std::to_string(line)));
    }
  }
  for (int i = 0; i < 10; ++i) store.AddGlobalCondition(u"total > " + Utf8ToUtf16(std::to_string(i)));
  size_t rows = 0;
  for (auto _ : state) {
    CBreakPointsDlg dialog(nullptr, store);
    if (!dialog.CreateModeless()) return state.SkipWithError("the dialog did not open");
    ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
    UpdateWindow(dialog.GetSafeHwnd());
    // Messages still queued are dispatched inside the iteration, so their cost counts here and
    // doesn't spill into the next one. PeekMessageW doesn't wait, so the loop ends once the queue
    // is empty.
    MSG owed;
    while (PeekMessageW(&owed, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&owed);
    // The count has to be read before DestroyWindow, while the list control still exists. The
    // counter reports the last iteration's value.
    rows = static_cast<size_t>(SendDlgItemMessageW(dialog.GetSafeHwnd(), 1052, 0x1004 /* LVM_GETITEMCOUNT */, 0, 0));
    dialog.DestroyWindow();
  }
  state.counters["rows"] = static_cast<double>(rows);
  // The current resource handle is cleared first, so that it doesn't go on naming a library that
  // has been freed.
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
  std::remove(settings.c_str());
}
BENCHMARK(BM_BreakpointsDialogOver2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
