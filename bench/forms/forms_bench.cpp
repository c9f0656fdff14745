// What form windows cost, headless: placing 1000 new controls on one open
// form with generated names (ENTRYFIELD1 ... ENTRYFIELD1000, each search from
// 1) beside making the same controls and windows without names (the
// anchor), and reading a control's left while its window stays put beside
// the window layer's GetWindowRect that the read stands on (the anchor),
// and a typed character and its Backspace through a form's EntryField
// (the control's window procedure, the key event, the rowset check, the
// edit and the repaint of the changed range).
// Targets: the 1000 placements in at most 100 ms, a read in at most 200 ns.
#include <benchmark/benchmark.h>

#include <string>

#include "app/frame_window.h"
#include "bench/forms/bench_control.h"
#include "forms/core/control_base.h"
#include "controls/edit/entry_field.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/core/component_names.h"
#include "forms/core/place_control.h"
#include "forms/services/control_registry.h"
#include "forms/startup/forms_layer.h"
#include "forms/core/form_window_base.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

BenchFrame& TheFrame() { return TheBenchFrame(); }

void BM_Place1000ControlsWithGeneratedNames(benchmark::State& state) {
  TheFrame();
  for (auto _ : state) {
    auto* form = new CDefWind();
    form->CreateFormWindow();
    std::u16string name;
    for (int i = 0; i < 1000; ++i) {
      auto* control = new BenchControl(form, kKindEntryField, u"EntryField");
      control->SetNameId(GenerateComponentName(u"EntryField", form, &name));
      PlaceNewControl(form, {i % 40, i % 30, i % 40 + 50, i % 30 + 20}, control);
    }
    benchmark::DoNotOptimize(name);
    state.PauseTiming();
    form->Release();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Place1000ControlsWithGeneratedNames)->Unit(benchmark::kMillisecond);

void BM_Make1000ControlsWithoutNames(benchmark::State& state) {  // the anchor of the one above
  TheFrame();
  for (auto _ : state) {
    auto* form = new CDefWind();
    form->CreateFormWindow();
    for (int i = 0; i < 1000; ++i) {
      auto* control = new BenchControl(form, kKindEntryField, u"EntryField");
      control->SetInitialRect({i % 40, i % 30, i % 40 + 50, i % 30 + 20});
      control->CreateWindowIfNeeded();
    }
    state.PauseTiming();
    form->Release();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Make1000ControlsWithoutNames)->Unit(benchmark::kMillisecond);

struct OneControl {
  CDefWind* form;
  BenchControl* control;
  OneControl() {
    TheFrame();
    form = new CDefWind();
    form->CreateFormWindow();
    control = new BenchControl(form, kKindEntryField, u"EntryField");
    control->SetInitialRect({12, 8, 92, 30});
    control->CreateWindowIfNeeded();
  }
  ~OneControl() { form->Release(); }
};

void BM_ReadLeftOfAnUnmovedControl(benchmark::State& state) {
  OneControl one;
  for (auto _ : state) benchmark::DoNotOptimize(one.control->Left(0, false));
}
BENCHMARK(BM_ReadLeftOfAnUnmovedControl);

void BM_GetWindowRectAnchor(benchmark::State& state) {  // the anchor of the read
  OneControl one;
  RECT r;
  for (auto _ : state) {
    GetWindowRect(one.control->hwnd, &r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_GetWindowRectAnchor);

void BM_TypeAndEraseThroughAFormsEntryField(benchmark::State& state) {
  TheFrame();
  auto* form = new CDefWind();
  form->CreateFormWindow();
  ISupports* object = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 200, 32}, nullptr);
  HWND field = QueryAs<CPellanPanelObject>(object, kIidControl)->WindowHandle();
  SetFocus(field);
  SendMessageW(field, WM_KEYDOWN, VK_HOME, 0);
  for (auto _ : state) {
    SendMessageW(field, WM_CHAR, u'a', 0);
    SendMessageW(field, WM_CHAR, 8, 0);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  object->Release();
  form->Release();
}
BENCHMARK(BM_TypeAndEraseThroughAFormsEntryField);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
