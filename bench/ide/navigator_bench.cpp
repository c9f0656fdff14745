// The navigator's list of a large folder: 5,000 files filled into the nine
// types, classified, de-duplicated and sorted for the all tab; and the
// refresh after one file of the folder changed (the model alone); and the
// same listing in the navigator's window with its first paint.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/navigator/navigator_model.h"
#include "ide/navigator/project_view.h"
#include "platform/path_names.h"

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

// The window's part: the navigator open in a headless main frame on the
// folder, listing it again on the all tab and painting the list's picture
// (RefreshAll: fill, classify, sort and the first paint).
struct NavigatorWindow {
  vorn::CTheApp app{{}};
  std::unique_ptr<vorn::CEnvironmentTemplate> first;
  vorn::navigator::CProjectView* view = nullptr;
  NavigatorWindow() {
    vorn::InitSettingsFileName(vorn::Utf8ToUtf16((TheFolder().path / "VORN.INI").string()));
    vorn::HMODULE library = vorn::LoadLibraryW(vorn::Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    if (!library) std::abort();
    vorn::SetCurrentResourceHandle(library);
    auto* frame = new vorn::CFrameWindow;
    frame->deleteOnDestroy = true;
    if (!frame->LoadFrame(1100)) std::abort();
    app.mainWindow = frame;
    vorn::ShowWindow(frame->hwnd, vorn::SW_SHOW);
    vorn::ChangeCurrentDirectory(vorn::Utf8ToUtf16(TheFolder().path.string()));
    vorn::navigator::RegisterNavigator();
    first = vorn::CreateDocumentTemplates(app);
    vorn::SendMessageW(frame->hwnd, vorn::WM_COMMAND, 2101, 0);
    view = vorn::navigator::NavigatorView();
    if (!view) std::abort();
    // Wide enough for the list's picture of all 5,000 (six columns of
    // small icons); a navigator of the default size cuts a list past about
    // 4,000 files, the picture's height limit.
    vorn::MoveWindow(frame->hwnd, 0, 0, 1024, 768, true);
    vorn::MoveWindow(vorn::GetParent(view->hwnd), 0, 0, 1000, 600, true);
    view->SelectTab(0);
  }
};

void BM_ListAndPaintFiveThousandFilesInTheWindow(benchmark::State& state) {
  static NavigatorWindow window;
  for (auto _ : state) {
    window.view->RefreshAll();
    benchmark::DoNotOptimize(window.view->files.paints);
  }
  if (window.view->files.listWasCut) {
    vorn::RECT r{};
    vorn::GetClientRect(window.view->files.hwnd, &r);
    std::fprintf(stderr, "width %d cell %d columns %d height %d items %zu\n", (int)r.right, window.view->files.cellWidth,
                 window.view->files.columns, window.view->files.listHeight, window.view->model.DisplayList().size());
    state.SkipWithError("the list was cut");
  }
}
BENCHMARK(BM_ListAndPaintFiveThousandFilesInTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
