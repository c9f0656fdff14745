// The debugger's pipe server under load: line notices that do not stop,
// from a scripted engine through the server thread, message 1124 to a
// window of the UI thread, its answer and the semaphore's two waits. The
// time of one notice bounds what the debugger adds to each line a debugged
// program runs (target: 100,000 notices in at most 2 s, 20 us a line).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "debugger/zqv_comm.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"

namespace {

using namespace vorn;
using namespace vorn::debugger;

CZqvComm* answering = nullptr;

LRESULT AnswerAtOnce(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgDebuggeeNotice) {
    if (answering) answering->ResumeDebuggee();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void BM_LineNoticesThatDoNotStop(benchmark::State& state) {
  static const char16_t kClass[] = u"DebuggerBenchWindow";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &AnswerAtOnce;
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
  const HWND window = CreateWindowExW(0, kClass, u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CZqvComm comm;
  answering = &comm;
  comm.noticeWindow = [window] { return window; };
  if (!comm.Start(true, 40000 + static_cast<int32_t>(getpid() % 20000))) {
    state.SkipWithError("no pipe");
    return;
  }
  const HANDLE engine =
      CreateFileW(comm.PipeName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::vector<uint8_t> frame(4 + 4 + 1216, 0);  // code 0, the length, the record
  const int32_t length = 1216, line = 7, level = 1;
  std::memcpy(frame.data() + 4, &length, 4);
  std::memcpy(frame.data() + 8, &line, 4);
  const char16_t file[] = u"c:\\bench\\loop.prg";
  std::memcpy(frame.data() + 12, file, sizeof file);
  std::memcpy(frame.data() + 8 + 1208, &level, 4);
  const int64_t notices = state.range(0);
  const DWORD mainThread = GetCurrentThreadId();
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::thread peer([&] {
      for (int64_t i = 0; i < notices; ++i) {
        DWORD n = 0;
        WriteFile(engine, frame.data(), static_cast<DWORD>(frame.size()), &n, nullptr);
        int32_t answer[2];
        ReadFile(engine, answer, 8, &n, nullptr);
      }
      done.store(true);
      PostThreadMessageW(mainThread, WM_NULL, 0, 0);
    });
    while (!done.load()) {
      MSG msg;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
      else
        WaitMessage();
    }
    peer.join();
  }
  state.SetItemsProcessed(state.iterations() * notices);
  CloseHandle(engine);
  answering = nullptr;
  DestroyWindow(window);
}
BENCHMARK(BM_LineNoticesThatDoNotStop)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
