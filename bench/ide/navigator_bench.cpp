// The navigator's list of a large folder: 5,000 files filled into the nine
// types, classified, de-duplicated and sorted for the all tab; and the
// refresh after one file of the folder changed. The window's first paint is
// left out: this measures the model the paint reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/builtins/settings_store.h"
#include "host/os/text.h"
#include "ide/navigator/navigator_model.h"

namespace {

using vorn::navigator::CNavigatorModel;

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_navigator_bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    const char* extensions[] = {".prg", ".wfm", ".rep", ".dbf", ".txt", ".h", ".png", ".sql", ".dmd", ".cc"};
    for (int i = 0; i < 5000; ++i)
      std::ofstream(path / ("file" + std::to_string(i) + extensions[i % 10])) << "x";
    vorn::InitSettingsFileName(u"");
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::u16string SearchPath() const { return vorn::Utf8ToUtf16(path.string() + "/;"); }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void BM_ListFiveThousandFilesOnTheAllTab(benchmark::State& state) {
  CNavigatorModel model;
  model.searchPath = TheFolder().SearchPath();
  for (auto _ : state) {
    model.ReloadFiles();
    model.RebuildList(0);
    benchmark::DoNotOptimize(model.DisplayList().size());
  }
}
BENCHMARK(BM_ListFiveThousandFilesOnTheAllTab)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterOneFileChanged(benchmark::State& state) {
  CNavigatorModel model;
  model.searchPath = TheFolder().SearchPath();
  model.ReloadFiles();
  model.RebuildList(4);
  int n = 0;
  for (auto _ : state) {
    std::ofstream(TheFolder().path / "file0.prg") << ++n;
    model.ReloadFiles();
    benchmark::DoNotOptimize(model.DisplayList().size());
  }
}
BENCHMARK(BM_RefreshAfterOneFileChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
