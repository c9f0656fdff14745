// The application's hot paths: the interrupt check's common path (no period
// due), one record through the type-ahead queue, removing a window's
// records from a full queue of 3,208, and one pass of the main loop's
// empty-queue peek.
#include <benchmark/benchmark.h>

#include "app/the_app.h"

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

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
