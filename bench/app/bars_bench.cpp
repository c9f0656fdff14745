// The frame's bars: switching the tool bars from the command window's
// template to the default one with the frame's layout and repaint (beside
// the layout and repaint alone, its anchor); a progress call that the
// count interval skips and one that sets the position with the pane's
// repaint (beside an empty registered status call); the record position
// text (beside formatting one number); a window of 20 pages printed to the
// PDF printer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/mdi_child.h"
#include "app/tool_bars.h"
#include "engine/builtins/set_state.h"
#include "engine/services/app.h"
#include "host/framework/win_app.h"
#include "host/os/gdi_text.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The frame with its templates, made once for the benchmarks.
struct Frame {
  // The app object is declared before the frame and templates because the constructor body hands
  // it both: it becomes the frame's owner through mainWindow, and CreateDocumentTemplates receives
  // it.
  CWinApp app{u"VORN"};
  HMODULE library = nullptr;
  CFrameWindow* frame = nullptr;
  std::unique_ptr<CEnvironmentTemplate> defaultTemplate;
  Frame() {
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    // The library is made the current resource source before LoadFrame and CreateDocumentTemplates
    // run, so what they look up by number is searched for there.
    SetCurrentResourceHandle(library);
    frame = new CFrameWindow;
    frame->deleteOnDestroy = true;
    frame->LoadFrame(1100);
    frame->ShowWindow(SW_SHOW);
    app.mainWindow = frame;
    defaultTemplate = CreateDocumentTemplates(app);
    // Only a raw pointer is stored here; the unique_ptr beside it keeps ownership, so this Frame
    // must live as long as the default is in use.
    DefaultBarTemplate() = defaultTemplate.get();
    ShowTemplateToolBars(defaultTemplate.get(), false);
  }
  // Linear search by resource number, null when no template has it. The cast is unchecked, so the
  // list may hold nothing but CEnvironmentTemplate objects.
  CEnvironmentTemplate* Template(UINT resource) {
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = static_cast<CEnvironmentTemplate*>(target); t->resourceId == resource) return t;
    return nullptr;
  }
};
// Built on the first call and never deleted, so no window is torn down during static destruction.
// The benchmarks share this one frame, and what one leaves changed the next one finds.
Frame& TheFrame() {
  static Frame* frame = new Frame;
  return *frame;
}

// RDW_UPDATENOW makes the paint happen before RedrawWindow returns, so its cost falls inside the
// timed pass instead of waiting in the message queue.
void LayoutAndRepaint(CFrameWindow* frame) {
  frame->RecalcLayout();
  RedrawWindow(frame->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Anchor_FrameLayoutAndRepaint(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) LayoutAndRepaint(f.frame);
}
BENCHMARK(Anchor_FrameLayoutAndRepaint)->Unit(benchmark::kMicrosecond);

void ShowTemplateToolBarsCommandWindowToDefault(benchmark::State& state) {
  Frame& f = TheFrame();
  CEnvironmentTemplate* command = f.Template(1102);
  for (auto _ : state) {
    // The way back to the command window's bars is untimed but complete, layout and paint
    // included. Without it the second pass would switch from the default template to itself, and
    // leftover painting would be counted in the timed half.
    state.PauseTiming();
    ShowTemplateToolBars(command, true);
    LayoutAndRepaint(f.frame);
    state.ResumeTiming();
    ShowTemplateToolBars(f.defaultTemplate.get(), true);
    LayoutAndRepaint(f.frame);
  }
}
BENCHMARK(ShowTemplateToolBarsCommandWindowToDefault)->Unit(benchmark::kMicrosecond);

void Anchor_RegisteredStatusCall(benchmark::State& state) {
  // Called only for its side effect: the frame must exist before the status call is measured.
  TheFrame();
  for (auto _ : state) benchmark::DoNotOptimize(App().StatusBarInUse());
}
BENCHMARK(Anchor_RegisteredStatusCall);

void StatusBarProgressSkipped(benchmark::State& state) {
  TheFrame();
  GetSetState().odometer = 100;
  // The first report is made before the loop, so whatever starting a progress display costs stays
  // out of the timed calls.
  StatusBarProgress(u"Reading", 1000000000, 1, true);
  int64_t current = 2;
  for (auto _ : state) {
    StatusBarProgress(u"Reading", 1000000000, current, true);
    current = current % 99 + 2;  // never a multiple of 100
  }
  RemoveStatusBarProgress();
}
BENCHMARK(StatusBarProgressSkipped);

void StatusBarProgressSetsThePosition(benchmark::State& state) {
  Frame& f = TheFrame();
  StatusBarProgress(u"Reading", 1000000, 1, true);
  int64_t current = 100;
  for (auto _ : state) {
    StatusBarProgress(u"Reading", 1000000, current, true);
    // Paints at once what the new position invalidated; the loop dispatches no messages, so a
    // pending paint would otherwise not be counted.
    f.frame->statusBar.UpdateWindow();
    // Stays on multiples of 100 and below the total of 1000000: 100, 200 and so on to 900000,
    // where the remainder 0 gives 100 again.
    current = current % 900000 + 100;
  }
  RemoveStatusBarProgress();
}
BENCHMARK(StatusBarProgressSetsThePosition)->Unit(benchmark::kMicrosecond);

void Anchor_FormatOneNumber(benchmark::State& state) {
  int64_t n = 3;
  for (auto _ : state) {
    std::string digits = std::to_string(n++);
    benchmark::DoNotOptimize(digits);
  }
}
BENCHMARK(Anchor_FormatOneNumber);

void FormatRecordStatusTextOfARecord(benchmark::State& state) {
  TheFrame();
  int64_t n = 3;
  for (auto _ : state) {
    // The last flag follows the parity of n, so successive calls alternate between its two values.
    // n runs up to 100000 and then restarts at 1, always below the count of 123456.
    std::u16string text = FormatRecordStatusText(n, 123456, false, false, (n & 1) != 0);
    benchmark::DoNotOptimize(text);
    n = n % 100000 + 1;
  }
}
BENCHMARK(FormatRecordStatusTextOfARecord);

// Twenty pages of fifty lines of text.
class TextWindow : public CSystemMDIChildWnd {
 public:
  // Borrowed from the print job, not owned. BeginPrinting sets it and DrawContent reads the page
  // number through it, so BeginPrinting has to come first.
  CTZWPrintInfo* info = nullptr;
  void BeginPrinting(HDC, CTZWPrintInfo& job) override {
    info = &job;
    job.SetMaxPage(20);
  }
  void DrawContent(HDC dc, bool) override {
    for (int line = 0; line < 50; ++line) {
      const std::u16string text = u"Page " + Utf8ToUtf16(std::to_string(info->currentPage)) + u", line " +
                                  Utf8ToUtf16(std::to_string(line)) + u": the quick brown fox jumps over the lazy dog";
      TextOutW(dc, 150, 150 + 55 * line, text.c_str(), static_cast<int>(text.size()));
    }
  }
};

void PrintTwentyPagesToPdf(benchmark::State& state) {
  Frame& f = TheFrame();
  const std::filesystem::path windows = std::filesystem::temp_directory_path() / "vorn_bars_bench";
  // Set before the window is made and printed, and unset at the end so later benchmarks do not see
  // the temporary folder.
  setenv("VORN_WINDOWS_DIR", windows.c_str(), 1);
  auto* window = new TextWindow;
  // Calling through the base pointer makes the lookup of CreateEx start at CMDIChildWnd, past any
  // overloads declared in the classes between it and TextWindow.
  CMDIChildWnd* made = window;
  made->CreateEx(0, nullptr, u"Text", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200},
                 CWnd::FromHandle(f.frame->mdiClient), 0);
  for (auto _ : state) {
    // One answer is queued for each run, ahead of PrintPages, so its dialog is answered without a
    // user. The push is inside the timed loop.
    PushModalAnswer(u"dialog 1");
    benchmark::DoNotOptimize(window->PrintPages(true));
  }
  window->DestroyWindow();
  std::filesystem::remove_all(windows);
  unsetenv("VORN_WINDOWS_DIR");
}
BENCHMARK(PrintTwentyPagesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
