// The debugger's tool windows at a stop, over a link that answers from
// memory, so that what is measured is the panes' own work: the Variables
// window filled with 1,000 variables (two requests each; target 60 ms),
// 50 watches evaluated afresh (target 10 ms), a call stack of 200 levels
// read into its list (target 15 ms), and a step's refresh of all four
// windows with 100 variables shown (target 20 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "debugger/bars/debugger_bars.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"

namespace {

using namespace vorn;
using namespace vorn::debugger;

// Every scope but the locals is empty; each watch answers "42".
class MemoryLink : public CZqvComm {
 public:
  int32_t variables = 1000;
  int32_t levels = 200;
  bool HasConnection() const override { return true; }
  // With variables at 0 even the locals answer 0, the same as the other scopes.
  int32_t OpenVariableScope(int32_t kind, int32_t) override { return kind == kScopeLocals && variables ? 1 : 0; }
  void CloseVariableScope(int32_t) override {}
  // The handle is both the cursor and the variable's identity: 0 becomes 1, 999 becomes 1000, and
  // with 1,000 variables the next call returns 0 and leaves the handle unchanged.
  int32_t NextScopeEntry(int32_t& handle) override {
    if (handle >= variables) return 0;
    ++handle;
    return 1;
  }
  bool GetVariableInfo(int32_t handle, DebugVariableInfo& info) override {
    // Clearing the record first supplies the terminator and the high byte of each UTF-16 unit. The
    // loop then writes only the even bytes, so for "VAR7" the letters land at offsets 0, 2, 4 and
    // 6.
    std::memset(info.record, 0, sizeof info.record);
    const std::string name = "VAR" + std::to_string(handle);
    for (size_t i = 0; i < name.size(); ++i) info.record[2 * i] = static_cast<uint8_t>(name[i]);
    info.text = u"12345";
    return true;
  }
  // Each call gives a new number starting at 1, so a handle is never 0 and two watches never share
  // one. No storage stands behind a handle, which is why ReleaseWatch has nothing to do.
  int32_t CompileExpression(std::u16string_view) override { return ++handles_; }
  bool GetValueInfo(int32_t, DebugVariableInfo& info) override {
    std::memset(info.record, 0, sizeof info.record);
    info.text = u"42";
    return true;
  }
  void ReleaseWatch(int32_t) override {}
  // Rewinding lets the same stack be read again; without it next_ would stay at levels and a
  // second reading would end at once.
  void RequestCallStack() override { next_ = 0; }
  bool ReceiveFrame(DebugFrameInfo& frame, bool& end) override {
    end = next_ >= levels;
    if (end) return true;
    std::memset(frame.record, 0, sizeof frame.record);
    const char16_t file[] = u"c:\\bench\\deep.prg";
    std::memcpy(frame.record, file, sizeof file);
    const int32_t line = 10 + next_, level = levels - next_;
    // The file name starts at offset 0 and has the 520 bytes before the line number, room for 260
    // UTF-16 units with the terminator; the level follows four bytes later.
    std::memcpy(frame.record + 520, &line, 4);
    std::memcpy(frame.record + 524, &level, 4);
    frame.text = u"LEVEL()";
    ++next_;
    return true;
  }

 private:
  int32_t handles_ = 0, next_ = 0;
};

// A debugger halted at a stop, built anew for each benchmark function. The bars receive pointers
// to link and state, so both are members declared before bars and outlive them.
struct Stop {
  CWinApp app{u"VORNDEBUG"};
  MemoryLink link;
  DebuggingState state;
  CFrameWnd* frame = new CFrameWnd;
  std::unique_ptr<CDebuggerBars> bars;
  Stop() {
    // No delete matches the new above: the frame is left to free itself when the destructor calls
    // DestroyWindow.
    frame->deleteOnDestroy = true;
    frame->LoadFrame(9999);
    app.mainWindow = frame;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->MoveWindow(0, 0, 1000, 700);
    frame->ShowWindow(SW_SHOW);
    state.stopped = true;
    bars = std::make_unique<CDebuggerBars>(frame, &link, &state);
  }
  ~Stop() {
    // Released by hand because members are destroyed only after this body has run, and by then the
    // frame the bars were given would be gone.
    bars.reset();
    frame->DestroyWindow();
    app.mainWindow = nullptr;
  }
  void Show(ISystemBar& bar) {
    bar.SetShownSetting(true);
    bar.Show(true);
  }
};

void BM_FillVariables(benchmark::State& state) {
  Stop stop;
  stop.link.variables = static_cast<int32_t>(state.range(0));
  stop.Show(stop.bars->Variables());
  for (auto _ : state) stop.bars->RefreshVariables(0);
  // Read after the loop, this shows how many rows the last refresh left visible, a check that the
  // window really was filled.
  state.counters["rows"] = static_cast<double>(stop.bars->Variables().VisibleRows().size());
}
BENCHMARK(BM_FillVariables)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RefreshWatches(benchmark::State& state) {
  Stop stop;
  stop.Show(stop.bars->Watch());
  // The letter wraps after 26, so 50 watches run from wa to wz and then from wa to wx again; the
  // repeated names are added as further watches.
  for (int i = 0; i < state.range(0); ++i) stop.bars->Watch().AddWatchExpression(u"w" + std::u16string(1, u'a' + i % 26));
  for (auto _ : state) stop.bars->RefreshWatches();
}
BENCHMARK(BM_RefreshWatches)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CallStack(benchmark::State& state) {
  Stop stop;
  stop.link.levels = static_cast<int32_t>(state.range(0));
  stop.Show(stop.bars->Stack());
  for (auto _ : state) stop.bars->RefreshCallStack(true);
}
BENCHMARK(BM_CallStack)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_StepWithAllWindows(benchmark::State& state) {
  Stop stop;
  stop.link.variables = static_cast<int32_t>(state.range(0));
  // A shallow stack keeps the call stack's share of the step small beside the 100 variables.
  stop.link.levels = 5;
  // An entry of ModuleBars can be null, so it is tested here and again in the timed loop.
  for (ISystemBar* bar : stop.bars->ModuleBars())
    if (bar) stop.Show(*bar);
  stop.bars->Watch().AddWatchExpression(u"x");
  for (auto _ : state) {
    stop.bars->LeavingStop();
    stop.bars->TraceText(u"output");
    stop.bars->StopShown(true, false);
    // UpdateWindow paints whatever is still invalid right away, so the painting is counted in the
    // step that caused it.
    for (ISystemBar* bar : stop.bars->ModuleBars())
      if (bar) bar->GetBar()->UpdateWindow();
  }
}
BENCHMARK(BM_StepWithAllWindows)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
