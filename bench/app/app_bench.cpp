// The application's hot paths: the interrupt check's common path (no period
// due), one record through the type-ahead queue, removing a window's
// records from a full queue of 3,208, and one pass of the main loop's
// empty-queue peek; the file action of a program (its kind, action,
// format and quoting, not its run) and the File pop-up's update with eight
// recent entries; a typed line "? 1" through CTheApp::RunCommand beside its
// anchor, the same line run as the terminal front end runs it; and ending
// the environment's windows with 20 MDI children open.
#include <benchmark/benchmark.h>

#include "app/file_actions.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "engine/builtins/recent_lists.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/services/output.h"
#include "host/framework/win_app.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "host/os/text.h"

namespace vorn {
namespace {

MSG Message(UINT message, WPARAM wParam, HWND window) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  return msg;
}

void InterruptCheckCommonPath(benchmark::State& state) {
  CTheApp app({});
  app.typeAhead = std::make_unique<CMessageQue>();
  for (auto _ : state) app.InterruptCheck();
}
BENCHMARK(InterruptCheckCommonPath);

void AddAndTakeOneRecord(benchmark::State& state) {
  CMessageQue queue;
  const MSG msg = Message(WM_CHAR, 'a', nullptr);
  MSG out;
  for (auto _ : state) {
    queue.Add(msg, kQueTyped);
    queue.TakeHead(&out, reinterpret_cast<HWND>(uintptr_t{1}));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(AddAndTakeOneRecord);

void RemoveWindowMessagesOfAFullQueue(benchmark::State& state) {
  HWND one = reinterpret_cast<HWND>(uintptr_t{1}), two = reinterpret_cast<HWND>(uintptr_t{2});
  for (auto _ : state) {
    state.PauseTiming();
    CMessageQue queue(3208);
    for (int i = 0; i < 3208; ++i) queue.Add(Message(WM_PAINT, i, i % 4 == 0 ? one : two), kQueOther);
    state.ResumeTiming();
    queue.RemoveWindowMessages(one);
    benchmark::DoNotOptimize(queue.Count());
  }
}
BENCHMARK(RemoveWindowMessagesOfAFullQueue);

void EmptyQueuePeek(benchmark::State& state) {
  CTheApp app({});
  app.typeAhead = std::make_unique<CMessageQue>();
  MSG msg;
  for (auto _ : state) benchmark::DoNotOptimize(MessageQueuePeek(&msg, nullptr, 0, 0, PM_NOREMOVE));
}
BENCHMARK(EmptyQueuePeek);

void FileActionOfAProgram(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildFileActionCommand(nullptr, 23, kActionRun, u"C:\\work\\hello.prg"));
}
BENCHMARK(FileActionOfAProgram);

void FilePopupWithEightRecentEntries(benchmark::State& state) {
  CWinApp app(u"VORN");
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  SetCurrentResourceHandle(library);
  auto* frame = new CFrameWindow;
  frame->deleteOnDestroy = true;
  frame->LoadFrame(1100);
  app.mainWindow = frame;
  for (int i = 0; i < 8; ++i) RecentFiles().Add(u"C:\\work\\program" + Utf8ToUtf16(std::to_string(i)) + u".prg", 4);
  HMENU file = GetSubMenu(frame->GetMenu(), 0);
  for (auto _ : state) frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  RecentFiles().RemoveFrom(0);
  frame->DestroyWindow();
  app.mainWindow = nullptr;
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}
BENCHMARK(FilePopupWithEightRecentEntries);

// Output that goes nowhere, so that the lines' own work is measured.
struct NoOutput final : IOutputDevices {
  size_t written = 0;
  void OutputText(std::u16string_view text, unsigned) override { written += text.size(); }
  void SetStatusText(std::u16string_view) override {}
};

void StartInterpreterOnce() {
  static const bool started = [] {
    InitInterpreter();
    InitCompiler();
    return true;
  }();
  (void)started;
}

// The anchor: the line as the terminal front end runs it.
void TypedLineAsTheTerminalRunsIt(benchmark::State& state) {
  StartInterpreterOnce();
  NoOutput output;
  RegisterOutputDevices(&output);
  for (auto _ : state) RunCommandLine(u"? 1");
  RegisterOutputDevices(nullptr);
  benchmark::DoNotOptimize(output.written);
}
BENCHMARK(TypedLineAsTheTerminalRunsIt);

void TypedLineThroughRunCommand(benchmark::State& state) {
  StartInterpreterOnce();
  NoOutput output;
  RegisterOutputDevices(&output);
  CTheApp app({});
  for (auto _ : state) app.RunCommand(u"? 1");
  RegisterOutputDevices(nullptr);
  RegisterApplicationServices(nullptr);
  benchmark::DoNotOptimize(output.written);
}
BENCHMARK(TypedLineThroughRunCommand);

// The frame with 20 MDI children, each closed by ShutdownIdeWindows, which
// ends with the exception the main loop takes.
void ShutdownWithTwentyChildren(benchmark::State& state) {
  CWinApp app(u"VORN");
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  SetCurrentResourceHandle(library);
  for (auto _ : state) {
    state.PauseTiming();
    auto* frame = new CFrameWindow;
    frame->deleteOnDestroy = true;
    frame->LoadFrame(1100);
    app.mainWindow = frame;
    for (int i = 0; i < 20; ++i) {
      auto* child = new CMDIChildWnd;
      child->LoadFrame(1100, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame);
    }
    state.ResumeTiming();
    try {
      ShutdownIdeWindows();
    } catch (const CEndApplicationException&) {
    }
    state.PauseTiming();
    frame->DestroyWindow();
    app.mainWindow = nullptr;
    state.ResumeTiming();
  }
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}
BENCHMARK(ShutdownWithTwentyChildren)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
