// The list controls' sources, headless: the ListBox's string source
// filled with 100,000 texts and ordered by collation (target at most
// 150 ms), a type-ahead search across all of them for a letter no item
// begins with (at most 20 ms), and a ComboBox of a running form filling
// its list from a "list" source of 100,000 pieces, unsorted (at most
// 300 ms) and sorted (at most 1 s).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/forms/bench_control.h"
#include "controls/combo/combo_box.h"
#include "controls/lists/string_grid_source.h"
#include "forms/core/form_window.h"
#include "forms/language/form_object.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr int kItems = 100000;

// Texts in no order: a number scrambled into five letters.
std::u16string ItemText(int i) {
  std::u16string text;
  unsigned k = static_cast<unsigned>(i) * 2654435761u;
  for (int j = 0; j < 5; ++j, k /= 26) text += static_cast<char16_t>(u'a' + k % 26);
  return text;
}

void BM_StringSourceAdd100000AndSort(benchmark::State& state) {
  for (auto _ : state) {
    CStringGridSource source(nullptr);
    for (int i = 0; i < kItems; ++i) source.AddItem(ItemText(i));
    source.BuildOrder(true);
    benchmark::DoNotOptimize(source.RowText(1));
  }
}
BENCHMARK(BM_StringSourceAdd100000AndSort)->Unit(benchmark::kMillisecond);

void BM_StringSourceTypeAheadAcross100000(benchmark::State& state) {
  CStringGridSource source(nullptr);
  for (int i = 0; i < kItems; ++i) source.AddItem(ItemText(i));
  source.BuildOrder(true);
  for (auto _ : state) benchmark::DoNotOptimize(source.FindByFirstCharacter(u'7'));
}
BENCHMARK(BM_StringSourceTypeAheadAcross100000)->Unit(benchmark::kMillisecond);

struct ComboForm {
  ISupports* object = nullptr;
  CPellanComboBox* combo = nullptr;
  ComboForm(bool sorted) {
    TheBenchFrame();
    object = NewFormLanguageObject(-1, false);
    CDefFormWind* window = FormObjectOf(object)->FormWindow();
    window->CreateFormWindow();
    SizeClientArea(window, 640, 480);
    combo = new CPellanComboBox(window, -1);
    combo->Sorted(sorted, true);
    combo->SetPixelRect({10, 10, 210, 35});
    combo->CreateWindowStep();
  }
  ~ComboForm() { object->Release(); }
};

std::u16string ListSourceText() {
  std::u16string text = u"list ";
  for (int i = 0; i < kItems; ++i) {
    if (i) text += u',';
    text += ItemText(i);
  }
  return text;
}

void FillCombo(benchmark::State& state, bool sorted) {
  ComboForm form(sorted);
  const std::u16string text = ListSourceText();
  for (auto _ : state) {
    CVar cell{};
    cell.SetString(std::u16string_view(text));
    form.combo->DataSource(cell, true);
    cell.Release();
  }
  state.counters["items"] = form.combo->ItemCount();
}
void BM_ComboListOf100000Unsorted(benchmark::State& state) { FillCombo(state, false); }
void BM_ComboListOf100000Sorted(benchmark::State& state) { FillCombo(state, true); }
BENCHMARK(BM_ComboListOf100000Unsorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboListOf100000Sorted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
