// What the picture language costs: a keystroke tested by the entry-field
// engine on a numeric template in insert state (digits entered from the
// right) beside the bare look-up of the template character (the anchor), and
// a number laid into "999,999.99" by the display formatter beside the
// number-to-text service it stands on (the anchor).
// Targets: at least 10 million keystrokes and 2 million formatted numbers a
// second.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/edit/entry_context.h"
#include "engine/builtins/display_picture.h"
#include "engine/interp/value.h"
#include "engine/objects/number_text.h"

namespace vorn {
namespace {

void BM_AcceptKeyNumericTemplate(benchmark::State& state) {
  CEntryContext e;
  e.value.type = kTypeNumber;
  e.value.flags = TypeFlags(kTypeNumber);
  e.SetPicture(u"999,999.99");
  e.text = u"       .00";
  SetEntryInsertState(true);
  const char16_t keys[] = u"1234567890";
  size_t k = 0;
  for (auto _ : state) {
    e.cursor = 7;
    char16_t c = keys[k++ % 10];
    benchmark::DoNotOptimize(e.AcceptKey(c));
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AcceptKeyNumericTemplate);

void BM_TemplateCharLookupAnchor(benchmark::State& state) {
  const std::u16string templ = u"999,999.99";
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kEntryPictureChars.find(templ[k++ % templ.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemplateCharLookupAnchor);

void BM_FormatNumberWithTemplate(benchmark::State& state) {
  CVar value;
  value.Init();
  value.SetDouble(1234.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatValueWithTemplate(u"999,999.99", u"", kFormatTemplate, value));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberWithTemplate);

void BM_NumberToTextAnchor(benchmark::State& state) {
  char16_t buffer[NumberTextCapacity(kDefaultNumberTextMax)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberToText(1234.5, 10, 2, buffer));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberToTextAnchor);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
