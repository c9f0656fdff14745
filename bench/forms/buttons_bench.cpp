// What a form of buttons costs, headless: a full repaint of a running
// 640 x 480 form holding 200 CheckBoxes and RadioButtons (every window and
// its frame, through the controls' common window procedure), and Tab
// through the 200 controls without handlers (each move runs the leave and
// when checks), beside one Tab between two controls (the anchor).
// Targets: the repaint in at most 20 ms; the 200 Tabs in at most 50 ms.
#include <benchmark/benchmark.h>

#include "bench/forms/bench_control.h"
#include "controls/simple/check_box.h"
#include "controls/simple/radio_button.h"
#include "forms/language/form_object.h"
#include "forms/core/form_window.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr int kButtons = 200;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A running form of `count` buttons, 10 to a row, in a 640 x 480 client area.
struct ButtonForm {
  ISupports* object = nullptr;
  CDefFormWind* window = nullptr;
  explicit ButtonForm(int count) {
    TheBenchFrame();
    object = NewFormLanguageObject(-1, false);
    window = FormObjectOf(object)->FormWindow();
    window->CreateFormWindow();
    SizeClientArea(window, 640, 480);
    for (HWND h = window->hwnd; h; h = GetParent(h)) ShowWindow(h, SW_SHOW);
    for (int i = 0; i < count; ++i) {
      CPellanPanelObject* c = i % 2 ? static_cast<CPellanPanelObject*>(new CPellanRadioButton(window, -1))
                                    : new CPellanCheckBox(window, -1);
      const int x = (i % 10) * 64, y = (i / 10) * 24;
      c->SetPixelRect({x, y, x + 60, y + 20});
      c->CreateWindowStep();
    }
    Pump();
  }
  ~ButtonForm() { object->Release(); }
  HWND Focusable(int index) { return window->ControlAt(index)->WindowHandle(); }
};

void BM_RepaintFormOf200Buttons640x480(benchmark::State& state) {
  ButtonForm form(kButtons);
  HWND hwnd = form.window->hwnd;
  constexpr UINT kAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
  for (auto _ : state) benchmark::DoNotOptimize(RedrawWindow(hwnd, nullptr, nullptr, kAll));
}
BENCHMARK(BM_RepaintFormOf200Buttons640x480)->Unit(benchmark::kMillisecond);

void Tab() {
  InjectKey(VK_TAB, true);
  InjectKey(VK_TAB, false);
  Pump();
}

void BM_TabThrough200Buttons(benchmark::State& state) {
  ButtonForm form(kButtons);
  for (auto _ : state) {
    SetFocus(form.Focusable(0));
    for (int i = 0; i < kButtons; ++i) Tab();
  }
}
BENCHMARK(BM_TabThrough200Buttons)->Unit(benchmark::kMillisecond);

void BM_OneTabBetweenTwoButtonsAnchor(benchmark::State& state) {
  ButtonForm form(2);
  for (auto _ : state) {
    SetFocus(form.Focusable(0));
    Tab();
  }
}
BENCHMARK(BM_OneTabBetweenTwoButtonsAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
