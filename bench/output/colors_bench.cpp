// Colour pairs as paint code asks for them: the same text again (the cache;
// target at most 50 ns) and a new text each time (a parse; target at most
// 2 us), beside the anchor, an upper-cased copy of the same text. Never run
// by the suite.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/char_services.h"
#include "report/output/colors.h"

using namespace vorn;

namespace {

void SameText(benchmark::State& state) {
  InitColorTable();
  uint32_t foreground = 0, background = 0;
  for (auto _ : state) {
    ParseColorPair(u"W+/B", foreground, background);
    benchmark::DoNotOptimize(foreground);
  }
}
BENCHMARK(SameText);

void NewText(benchmark::State& state) {
  InitColorTable();
  const std::u16string texts[] = {u"W+/B", u"darkslategray/lightyellow", u"RG+/N", u"0x00FF80/BtnFace"};
  uint32_t foreground = 0, background = 0;
  size_t n = 0;
  for (auto _ : state) {
    ParseColorPair(texts[n++ % 4], foreground, background);
    benchmark::DoNotOptimize(foreground);
  }
}
BENCHMARK(NewText);

void AnchorUpperCopy(benchmark::State& state) {
  const std::u16string text = u"darkslategray/lightyellow";
  for (auto _ : state) {
    std::u16string copy = UpperText(text);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(AnchorUpperCopy);

}  // namespace

BENCHMARK_MAIN();
