// The edit kernel's hot paths (Google Benchmark; run the release build by
// hand, never from the test suite): building a document of 100,000 lines by
// AppendLine, walking its lines in order, random line lookups, and 10,000
// one-character typing lists each its own undo step, then undoing them all;
// 1,000,000 key lookups in a map of the default map's size (71 keys of one
// mode and a prefix table). Targets: 30 ms, 5 ms, 15 ms, 40 ms and 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/editor/bench_host.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/keymap/key_macro_engine.h"
#include "editor/keymap/keymap_image.h"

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

void* KeyMapAllocate(int32_t size) { return std::malloc(size_t(size)); }
void* KeyMapReallocate(int32_t size, void* block) { return std::realloc(block, size_t(size)); }
const uint8_t* g_image;
int32_t g_imageSize;
bool FindImage(void*, uint16_t, const uint8_t** bytes, int32_t* size) {
  *bytes = g_image;
  *size = g_imageSize;
  return true;
}

void LookupKeys(benchmark::State& state) {
  KeyMapSource map;
  KeyMapSource::Mode editor{"Editor", {}};
  std::vector<uint32_t> keys;
  for (uint32_t k = 0; k < 61; ++k) keys.push_back((k % 3 == 0 ? 0x800000 : 0x900000) | (0x21 + k));
  for (uint32_t k : keys) editor.bindings.push_back({{k}, MacroBuilder(map).Call("CursorUp").End()});
  for (uint32_t d = 0; d < 10; ++d)
    editor.bindings.push_back({{0xA0004A, '0' + d}, MacroBuilder(map).Call("MoveToMark", {int32_t(d)}).End()});
  map.modes.push_back(editor);
  std::vector<uint8_t> image = WriteKeyMap(map);
  g_image = image.data();
  g_imageSize = int32_t(image.size());
  KeyMapHost host;
  host.allocate = &KeyMapAllocate;
  host.reallocate = &KeyMapReallocate;
  host.release = &std::free;
  host.findResource = &FindImage;
  KeyMacroEngine* engine = INITKBDMAC(nullptr, &host, kKeyMacroEngineVersion);
  engine->LoadMapFromResource(nullptr, 966);
  engine->SelectMode("Editor");
  keys.push_back('a');  // not bound: the mode's default answers
  for (auto _ : state) {
    uintptr_t sum = 0;
    for (int i = 0; i < 1000000; ++i) sum += reinterpret_cast<uintptr_t>(engine->LookupKey(keys[size_t(i) % keys.size()]).data);
    benchmark::DoNotOptimize(sum);
  }
  engine->Destroy();
}
BENCHMARK(LookupKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::editor

BENCHMARK_MAIN();
