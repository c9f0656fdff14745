// What the window holds cost, headless: one hold and its release of a
// control (through its interface 7: the control, its object and its form)
// and of a form window (by counts), and a message sent to a control of a
// running form with the holds installed beside the same message without
// them (the control base's procedure and the framework's each hold the
// control once). Target: a hold and its release at most 100 ns per
// dispatched message.
#include <benchmark/benchmark.h>

#include "bench/forms/bench_frame.h"
#include "controls/simple/check_box.h"
#include "forms/core/form_window.h"
#include "forms/core/window_lock_manager.h"
#include "forms/language/form_object.h"
#include "host/framework/wnd.h"
#include "host/os/message_queue.h"

namespace vorn {
namespace {

// A running form holding one CheckBox with its window and language object.
struct HeldForm {
  ISupports* object = nullptr;
  CDefFormWind* window = nullptr;
  CPellanPanelObject* box = nullptr;
  ISupports* boxObject = nullptr;
  HeldForm() {
    TheBenchFrame();
    object = NewFormLanguageObject(-1, false);
    window = FormObjectOf(object)->FormWindow();
    window->CreateFormWindow();
    box = new CPellanCheckBox(window, -1);
    box->SetPixelRect({10, 10, 90, 30});
    box->CreateWindowStep();
    boxObject = box->GetLanguageObject();
  }
  ~HeldForm() {
    boxObject->Release();
    object->Release();
  }
};

void BM_HoldAndReleaseControl(benchmark::State& state) {
  HeldForm form;
  CWnd* control = form.box->Window();
  for (auto _ : state) {
    WindowHold hold(control);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HoldAndReleaseControl);

void BM_HoldAndReleaseFormWindow(benchmark::State& state) {
  HeldForm form;
  for (auto _ : state) {
    WindowHold hold(form.window);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HoldAndReleaseFormWindow);

// A message no one maps, through both procedures of the control; without
// the framework's hooks only the control base's own hold is taken.
void SendToControl(benchmark::State& state, bool holds) {
  HeldForm form;
  HWND hwnd = form.box->WindowHandle();
  if (!holds) SetWindowDispatchHooks(nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(hwnd, WM_USER + 77, 0, 0));
  if (!holds) InstallWindowLocks();
}
void BM_MessageToControlHeld(benchmark::State& state) { SendToControl(state, true); }
void BM_MessageToControlWithoutFrameworkHold(benchmark::State& state) { SendToControl(state, false); }
BENCHMARK(BM_MessageToControlHeld);
BENCHMARK(BM_MessageToControlWithoutFrameworkHold);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
