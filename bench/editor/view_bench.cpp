// The editor window over the benchmarks' source file (100,000 lines) on a
// headless window of 50 rows by 120 columns: typing one character and
// bringing the display up to date, a full repaint, scrolling by one line
// (a pixel scroll and one row), and building the editor font set; the full
// repaint again in a proportional face, each line measured in its fonts.
// Targets: 0.5, 5, 1 and 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/editor/bench_host.h"
#include "editor/colouring/languages.h"
#include "editor/command_lists.h"
#include "editor/requests.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn::editor {
namespace {

// The order of the constructor matters: the kernel is in place before the edit window is made, and
// the fonts are built before the frame is sized, since its size comes from their metrics.
struct Screen {
  Screen() {
    // The final 0 keeps a FONTCONFIG_FILE that is already set in the environment.
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    global = std::make_unique<CScrivoGlobal>(nullptr);
    global->Host().kernel = bench::CreateBenchApi();
    frame = std::make_unique<CWnd>();
    frame->CreateEx(0, nullptr, u"bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0);
    HDC dc = GetDC(frame->GetSafeHwnd());
    BuildEditorFontSet(dc, u"Courier New", -13, 0, global->Host().colors);
    ReleaseDC(frame->GetSafeHwnd(), dc);
    window = std::make_unique<CScrivoEditWindow>(&global->Host(), u"bench block");
    std::ifstream in(VORN_EDITOR_SOURCE, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string s = bytes.str();
    std::u16string text(s.begin(), s.end());
    IDEApi_InsertText(global->Kernel()->runCommands, window->Position(), text.c_str());
    const FontSet& set = EditorFontSet();
    // With an average width of 8 and a line height of 16, for example, this gives 964 by 800
    // pixels.
    MoveWindow(frame->GetSafeHwnd(), 0, 0, 120 * set.averageWidth + 4, 50 * set.lineHeight, 0);
    window->AttachWindow(NativeWindow(frame->GetSafeHwnd()));
    window->MoveTo(1, 1);
    window->InvalidateRect(ViewRect{0, 0, 2000, 2000});
  }
  ~Screen() {
    window.reset();
    frame->DestroyWindow();
    DestroyEditKernelApi(global->Host().kernel);
    global->Host().kernel = nullptr;
  }
  std::unique_ptr<CScrivoGlobal> global;
  std::unique_ptr<CWnd> frame;
  std::unique_ptr<CScrivoEditWindow> window;
};

// Made on first use and never deleted. The benchmarks share its text, cursor and fonts, so what
// one of them changes is still there for the next.
Screen& TheScreen() {
  static Screen* screen = new Screen;
  return *screen;
}

void TypeOneCharacter(benchmark::State& state) {
  Screen& s = TheScreen();
  s.window->MoveTo(2000, 1);
  // The zeroed array supplies the high byte of each two-byte opcode. The opcodes stand at offsets
  // 0, 2 and 6, with the character at 4 and 5 between them.
  uint8_t type[32] = {};
  int n = 0;
  for (auto _ : state) {
    // BeginUndoStep, InsertChar 'x', EndAndCommit; a new line every 60 keys.
    type[0] = 101;
    type[2] = 47;
    uint16_t c = u'x';
    std::memcpy(type + 4, &c, 2);
    type[6] = 1;
    s.window->Run(type);
    s.window->UpdateAllViews(false);
    if (++n % 60 == 0) s.window->MoveTo(2000 + n / 60, 1);
  }
}
BENCHMARK(TypeOneCharacter)->Unit(benchmark::kMillisecond);

void FullRepaint(benchmark::State& state) {
  Screen& s = TheScreen();
  for (auto _ : state) s.window->InvalidateRect(ViewRect{0, 0, 2000, 2000});
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

VORN_LIST_TEMPLATE(SyntaxModeList, .Add("SetSyntaxMode").Add("EndList"))

void FullRepaintProportional(benchmark::State& state) {
  Screen& s = TheScreen();
  HWND frame = s.frame->GetSafeHwnd();
  // Rebuilds the shared editor font set in the given face, then has the window take up the new
  // metrics; without that it would go on with those of the former face.
  const auto useFace = [&](const char16_t* face) {
    HDC dc = GetDC(frame);
    BuildEditorFontSet(dc, face, -13, 0, s.global->Host().colors);
    ReleaseDC(frame, dc);
    s.window->RefreshFontMetrics();
  };
  const auto useLanguage = [&](uint8_t language) {
    PatchedList list(SyntaxModeList());
    list.Set<uint8_t>(0, 0, language);
    s.window->Run(list.Data());
  };
  // Argument 0 measures plain text; argument 1 registers the colouring languages and switches the
  // text to the program language first.
  if (state.range(0) != 0) {
    RegisterColouringLanguages(s.global->Host().kernel);
    useLanguage(kLanguageProgram);
  }
  useFace(u"DejaVu Sans");
  // SkipWithError does not leave the function: the timed loop is passed over, but the lines after
  // it still run and restore the screen.
  if (s.window->Position()->fixedPitch) state.SkipWithError("the face is not proportional");
  for (auto _ : state) s.window->InvalidateRect(ViewRect{0, 0, 2000, 2000});
  // Language 0 and Courier New go back in, because the benchmarks that follow use the same screen.
  if (state.range(0) != 0) useLanguage(0);
  useFace(u"Courier New");
}
// Plain, then coloured as a program (a run a word).
BENCHMARK(FullRepaintProportional)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ScrollOneLine(benchmark::State& state) {
  Screen& s = TheScreen();
  int step = 0;
  // Odd steps go to 3 and even steps to 2, so after the first call each one moves by a single line
  // and the position never drifts towards an end of the text.
  for (auto _ : state) s.window->ScrollVertically((++step & 1) != 0 ? 3 : 2, 0);
}
BENCHMARK(ScrollOneLine)->Unit(benchmark::kMillisecond);

void BuildFontSet(benchmark::State& state) {
  Screen& s = TheScreen();
  HDC dc = GetDC(s.frame->GetSafeHwnd());
  // Works on the alternate set, so the fonts the shared window draws with stay as they are.
  FontSet& set = AltFontSet();
  for (auto _ : state) {
    // Frees the fonts of the previous pass before they are replaced, so they do not pile up; the
    // time reported therefore covers deleting as well as building.
    DeleteFontSetFonts(set);
    BuildAltFontSet(dc, u"Courier New", -13, 0, s.global->Host().colors);
  }
  ReleaseDC(s.frame->GetSafeHwnd(), dc);
}
BENCHMARK(BuildFontSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::editor

BENCHMARK_MAIN();
