// The edit kernel's hot paths (Google Benchmark; run the release build by
// hand, never from the test suite): building a document of 100,000 lines by
// AppendLine, walking its lines in order, random line lookups, and 10,000
// one-character typing lists each its own undo step, then undoing them all.
// Targets: 30 ms, 5 ms, 15 ms and 40 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/editor/bench_host.h"
#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {
namespace {

using namespace bench;

struct Kernel {
  Kernel() {
    api = CreateBenchApi();
    view.windowHeight = 40;
    api->create(0, &view, api);
    k = EditKernel::From(view.kernel);
  }
  ~Kernel() {
    EditKernel::Destroy(k);
    DestroyEditKernelApi(api);
  }
  void Fill(int lines) {
    std::u16string text(56, u'x');
    KernelPosition s, e;
    for (int i = 0; i < lines; ++i) k->docLines.AppendLine(text.data(), 14 + (i * 7) % 29, s, e);
  }
  KernelApi* api;
  ViewPosition view;
  EditKernel* k;
};

void BuildDocument(benchmark::State& state) {
  for (auto _ : state) {
    Kernel kernel;
    kernel.Fill(100000);
    benchmark::DoNotOptimize(kernel.k->docLines.GetLineCount());
  }
}
BENCHMARK(BuildDocument)->Unit(benchmark::kMillisecond);

void WalkLines(benchmark::State& state) {
  Kernel kernel;
  kernel.Fill(100000);
  for (auto _ : state) {
    long sum = 0;
    for (int32_t n = 1, count = kernel.k->docLines.GetLineCount(); n <= count; ++n)
      sum += kernel.k->docLines.GetLineInfo(n).tabs + kernel.k->docLines.GetLine(n).Length();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(WalkLines)->Unit(benchmark::kMillisecond);

void RandomLookups(benchmark::State& state) {
  Kernel kernel;
  kernel.Fill(100000);
  std::mt19937 random(7);
  std::vector<int32_t> lines(100000);
  for (auto& n : lines) n = 1 + int32_t(random() % 100001);
  for (auto _ : state) {
    long sum = 0;
    for (int32_t n : lines) sum += kernel.k->docLines.GetLine(n).Length();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(RandomLookups)->Unit(benchmark::kMillisecond);

void TypeThenUndoAll(benchmark::State& state) {
  // BeginUndoStep, InsertChar 'a', EndAndCommit.
  uint8_t list[] = {101, 0, 47, 0, 'a', 0, 1, 0};
  for (auto _ : state) {
    Kernel kernel;
    kernel.k->SetUndoLimit(32767);
    for (int i = 0; i < 10000; ++i) {
      if (i % 80 == 0) {
        uint8_t enter[] = {101, 0, 47, 0, 13, 0, 1, 0};
        kernel.api->runCommands(enter, &kernel.view);
      }
      kernel.api->runCommands(list, &kernel.view);
    }
    while (kernel.k->Undo()) {
    }
    benchmark::DoNotOptimize(kernel.k->docLines.GetLineCount());
  }
}
BENCHMARK(TypeThenUndoAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::editor

BENCHMARK_MAIN();
