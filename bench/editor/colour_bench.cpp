// Colouring the benchmarks' source file (100,000 lines of the programming
// language): every line's state and colour runs from top to bottom as a
// display paging through it would ask (target 400 ms), and the first
// coloured page of 50 lines of a freshly loaded text (target 20 ms); its
// first 1,000 lines printed onto the PDF printer (target 1 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/editor/bench_host.h"
#include "editor/colouring/languages.h"
#include "editor/command_lists.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/requests.h"
#include "editor/editor_printing.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"
#include "host/os/gdi.h"
#include "host/os/printing.h"

namespace vorn::editor {
namespace {

std::u16string SourceText() {
  std::ifstream in(VORN_EDITOR_SOURCE, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string s = bytes.str();
  return std::u16string(s.begin(), s.end());
}

struct Loaded {
  Loaded() {
    host.kernel = bench::CreateBenchApi();
    RegisterColouringLanguages(host.kernel);
  }
  ~Loaded() { DestroyEditKernelApi(host.kernel); }
  EditorHost host;
};

// The lines' paint records, each line's runs from the kernel.
void PaintLines(CScrivoView& view, KernelApi* api, int32_t first, int32_t last) {
  static char16_t text[4097];
  static PaintRun runs[512];
  for (int32_t line = first; line <= last; ++line) {
    LinePaintInfo info;
    info.text = text;
    info.textCapacity = 4097;
    info.runs = runs;
    info.runCapacity = 512;
    api->getLineForPaint(&info, line, view.Position());
    benchmark::DoNotOptimize(info.runCount);
  }
}

VORN_LIST_TEMPLATE(SyntaxModeList, .Add("SetSyntaxMode").Add("EndList"))

void SetProgramLanguage(CScrivoView& view) {
  PatchedList list(SyntaxModeList());
  list.Set<uint8_t>(0, 0, kLanguageProgram);
  view.Run(list.Data());
}

// A new view over the text, no language yet.
std::unique_ptr<CScrivoView> LoadView(Loaded& loaded, const std::u16string& text) {
  auto view = std::make_unique<CScrivoView>(&loaded.host, 0, true);
  IDEApi_InsertText(loaded.host.kernel->runCommands, view->Position(), text.c_str());
  return view;
}

void ColourTheWholeFile(benchmark::State& state) {
  static Loaded loaded;
  const std::u16string text = SourceText();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CScrivoView> made = LoadView(loaded, text);
    CScrivoView& view = *made;
    SetProgramLanguage(view);
    if (IDEApi_GetSyntaxMode(loaded.host.kernel->runCommands, view.Position()) != kLanguageProgram) {
      state.SkipWithError("the programming language is not defined");
      break;
    }
    state.ResumeTiming();
    PaintLines(view, loaded.host.kernel, 1, view.Instance()->lineCount);
  }
}
BENCHMARK(ColourTheWholeFile)->Unit(benchmark::kMillisecond);

void FirstColouredPage(benchmark::State& state) {
  static Loaded loaded;
  const std::u16string text = SourceText();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CScrivoView> view = LoadView(loaded, text);
    state.ResumeTiming();
    SetProgramLanguage(*view);
    PaintLines(*view, loaded.host.kernel, 1, 50);
  }
}
BENCHMARK(FirstColouredPage)->Unit(benchmark::kMillisecond);

class BenchSite : public SourceEditorSite {
 public:
  explicit BenchSite(CScrivoView* view) : view_(view) {}
  CScrivoView* EditorView() override { return view_; }
  std::u16string Title() override { return u"bench listing"; }
  std::u16string FileName() override { return u"bench.prg"; }
  uint32_t Kind() override { return 0x1000; }
  HWND Window() override { return nullptr; }

 private:
  CScrivoView* view_;
};

// The first 1,000 lines of the file onto the PDF printer (target 1 s).
void PrintThousandLines(benchmark::State& state) {
  setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
  static Loaded loaded;
  std::u16string text = SourceText();
  size_t at = 0;
  for (int n = 0; n < 1000 && at != std::u16string::npos; ++n) at = text.find(u"\r\n", at + 2);
  if (at != std::u16string::npos) text.resize(at);
  CScrivoGlobal global(nullptr);
  global.Host().kernel = loaded.host.kernel;
  CScrivoEditWindow view(&global.Host(), u"bench block");
  IDEApi_InsertText(loaded.host.kernel->runCommands, view.Position(), text.c_str());
  SetProgramLanguage(view);
  BenchSite site(&view);
  for (auto _ : state) {
    HDC dc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
    std::string written;
    if (!PrintEditorDocument(site, dc, false, u"bench listing", &written)) state.SkipWithError("nothing printed");
    DeleteDC(dc);
    state.PauseTiming();
    std::remove(written.c_str());
    state.ResumeTiming();
  }
  global.Host().kernel = nullptr;
}
BENCHMARK(PrintThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::editor

BENCHMARK_MAIN();
