// What the framework costs on every message: a send mapped in the third
// class of a chain of three (40 entries each), one nobody maps, a command
// routed from a focused child to the application, the update handlers of
// a 30-item pop-up, FromHandle of a permanent object, and one pass of Run
// with an empty queue and an OnIdle that answers false at once.
#include <benchmark/benchmark.h>

#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

#define ROW(n, Class) VORN_MESSAGE(WM_USER + (n), Class::OnAny)
#define FORTY(base, Class)                                                                                      \
  ROW(base + 0, Class), ROW(base + 1, Class), ROW(base + 2, Class), ROW(base + 3, Class), ROW(base + 4, Class),   \
      ROW(base + 5, Class), ROW(base + 6, Class), ROW(base + 7, Class), ROW(base + 8, Class), ROW(base + 9, Class), \
      ROW(base + 10, Class), ROW(base + 11, Class), ROW(base + 12, Class), ROW(base + 13, Class),                \
      ROW(base + 14, Class), ROW(base + 15, Class), ROW(base + 16, Class), ROW(base + 17, Class),                \
      ROW(base + 18, Class), ROW(base + 19, Class), ROW(base + 20, Class), ROW(base + 21, Class),                \
      ROW(base + 22, Class), ROW(base + 23, Class), ROW(base + 24, Class), ROW(base + 25, Class),                \
      ROW(base + 26, Class), ROW(base + 27, Class), ROW(base + 28, Class), ROW(base + 29, Class),                \
      ROW(base + 30, Class), ROW(base + 31, Class), ROW(base + 32, Class), ROW(base + 33, Class),                \
      ROW(base + 34, Class), ROW(base + 35, Class), ROW(base + 36, Class), ROW(base + 37, Class),                \
      ROW(base + 38, Class), ROW(base + 39, Class)

class First : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  LRESULT OnAny(WPARAM w, LPARAM) { return static_cast<LRESULT>(w); }
};
const MessageMapEntry First::messageEntries[] = {FORTY(0, First)};
const MessageMap First::messageMap{"First", &CWnd::messageMap, First::messageEntries};

class Second : public First {
  VORN_MESSAGE_MAP()
};
const MessageMapEntry Second::messageEntries[] = {FORTY(40, First)};
const MessageMap Second::messageMap{"Second", &First::messageMap, Second::messageEntries};

class Third : public Second {
  VORN_MESSAGE_MAP()
};
const MessageMapEntry Third::messageEntries[] = {FORTY(80, First)};
const MessageMap Third::messageMap{"Third", &Second::messageMap, Third::messageEntries};

class BenchApp : public CWinApp {
  VORN_MESSAGE_MAP()
 public:
  int commands = 0;
  void OnCommand() { ++commands; }
  void OnUpdate(CommandUpdate* update) { update->Enable(true); }
  bool OnIdle(LONG) override { return false; }
};
const MessageMapEntry BenchApp::messageEntries[] = {
    VORN_COMMAND(2317, BenchApp::OnCommand),
    VORN_UPDATE_RANGE(3000, 3029, BenchApp::OnUpdate),
};
const MessageMap BenchApp::messageMap{"BenchApp", &CWinApp::messageMap, BenchApp::messageEntries};

struct Scene {
  BenchApp app;
  Third top;
  CWnd child;
  Scene() {
    top.CreateEx(0, nullptr, u"bench", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100}, nullptr, 0);
    child.Create(nullptr, u"", WS_VISIBLE, {0, 0, 10, 10}, &top, 1);
    app.mainWindow = &top;
    child.SetFocus();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The message of First's table (the base of the chain, the third class looked at).
void BM_SendMappedInThirdClass(benchmark::State& state) {
  HWND h = TheScene().top.hwnd;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(h, WM_USER + 5, 1, 0));
}
BENCHMARK(BM_SendMappedInThirdClass);

void BM_SendUnmapped(benchmark::State& state) {
  HWND h = TheScene().top.hwnd;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(h, WM_USER + 500, 1, 0));
}
BENCHMARK(BM_SendUnmapped);

void BM_CommandFromFocusToApplication(benchmark::State& state) {
  HWND h = TheScene().top.hwnd;
  for (auto _ : state) SendMessageW(h, WM_COMMAND, 2317, 0);
}
BENCHMARK(BM_CommandFromFocusToApplication);

void BM_PopupOfThirtyItems(benchmark::State& state) {
  Scene& scene = TheScene();
  HMENU popup = CreatePopupMenu();
  for (UINT i = 0; i < 30; ++i) AppendMenuW(popup, MF_STRING, 3000 + i, u"item");
  for (auto _ : state) scene.top.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  DestroyMenu(popup);
}
BENCHMARK(BM_PopupOfThirtyItems);

void BM_FromHandlePermanent(benchmark::State& state) {
  HWND h = TheScene().top.hwnd;
  for (auto _ : state) benchmark::DoNotOptimize(CWnd::FromHandle(h));
}
BENCHMARK(BM_FromHandlePermanent);

// One pass of Run's idle half: the empty queue looked at, OnIdle answers false.
void BM_IdlePassWithEmptyQueue(benchmark::State& state) {
  Scene& scene = TheScene();
  MSG m;
  for (auto _ : state) {
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) benchmark::DoNotOptimize(scene.app.OnIdle(0));
  }
}
BENCHMARK(BM_IdlePassWithEmptyQueue);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
