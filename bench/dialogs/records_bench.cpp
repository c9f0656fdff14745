// What the data dialogs cost, headless: the web error page built from a
// template of 60 KB with every placeholder in it (the template read from
// its file each time, as an error writes it); the text find dialog over a
// formatted text of 10,000 lines, opened and closed, and opened, a search
// text typed (the view is told and starts from its start) and Find Next
// (the match is on the last line) and closed: the typed search costs the
// difference.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/dialogs/dialog_bench_support.h"
#include "bench/html/format_html_view_support.h"
#include "design/dialogs/find_text_dialog.h"
#include "design/dialogs/web_error_page.h"
#include "engine/objects/application_object.h"
#include "engine/objects/class_maps.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/paths.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

void SetTemplate(const std::u16string& name) {
  ISupports* app = NewApplicationComponent();
  AccessorValue value;
  value.text = name;
  static_cast<CAppProps*>(static_cast<CSupports*>(app->QueryInterface(kIidAppProps)))->ErrorHtmFile(value, true);
  app->Release();
}

void BM_WebErrorPageFrom60KBTemplate(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("vorn-bench-err-" + std::to_string(getpid()) + ".htm");
  {
    std::ofstream out(file, std::ios::binary);
    out << "<html><body><p>%d %e %s %p %l</p>";
    for (int i = 0; out.tellp() < 60 * 1024 - 40; ++i) out << "<p>line " << i << " of the developer's page</p>\n";
    out << "<p>%m</p><p>%c</p></body></html>";
  }
  SetTemplate(HostToWindowsPath(file.string()));
  WebErrorDetails details;
  details.number = 17;
  details.message = u"Variable undefined: <X>";
  details.dateTime = u"12/31/26 08:00:00";
  details.programName = u"app.exe";
  details.sourceFile = u"C:\\web\\a.prg";
  details.routine = u"MAIN";
  details.line = 12;
  for (auto _ : state) benchmark::DoNotOptimize(BuildWebErrorPage(details));
  SetTemplate(u"");
  fs::remove(file);
}
BENCHMARK(BM_WebErrorPageFrom60KBTemplate)->Unit(benchmark::kMicrosecond);

// The dialog over 10,000 lines whose only match is on the last one.
void RunFindDialog(benchmark::State& state, const char16_t* answer, bool searches) {
  CWinApp app;
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  SetCurrentResourceHandle(library);
  dialog_bench::OpenBenchFrame(app);
  std::u16string text = html_bench::Lines(10000, 60);
  text += u"needle\n";
  html_bench::ViewInWindow view(text, 600, 400);
  for (auto _ : state) {
    view.view->PlaceCaret(CaretPos{}, false);
    PushModalAnswer(answer);
    RunFindTextDialog(app.mainWindow->hwnd, view.view.get(), false);
    if (searches && view.view->SelectionStart().paragraph != 10000) state.SkipWithError("the search found nothing");
  }
  app.mainWindow->DestroyWindow();
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

void BM_FindDialogOpenedAndClosed(benchmark::State& state) { RunFindDialog(state, u"dialog 538", false); }
BENCHMARK(BM_FindDialogOpenedAndClosed)->Unit(benchmark::kMillisecond);

void BM_FindDialogWithATypedSearch(benchmark::State& state) { RunFindDialog(state, u"dialog 538 533=needle !535", true); }
BENCHMARK(BM_FindDialogWithATypedSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
