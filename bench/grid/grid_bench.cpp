// The grid window over the tests' source of 1,000,000 rows and 10 columns
// with 30 rows in view: creation with its first paint (target: at most
// 5 ms), a line scroll, which scrolls the rows bitmap and paints one or two
// rows (at most 0.5 ms), and a page down, which reloads and paints every
// row again (at most 3 ms). Never run by the suite.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "tests/grid/fake_grid_source.h"

using namespace vorn;
using testing_grid::FakeGridSource;

namespace {

constexpr int kRows = 1000000;
// Thirty rows of 18 under a heading of 18.
constexpr int kWidth = 900, kHeight = 18 + 30 * 18 - 1;

FakeGridSource MakeSource() {
  FakeGridSource source(kRows, {80, 80, 80, 80, 80, 80, 80, 80, 80, 80});
  source.counting = true;
  source.recording = false;
  return source;
}

struct Window {
  Window() { top.CreateEx(0, nullptr, u"bench", WS_POPUP, RECT{0, 0, kWidth, kHeight}, nullptr, 0); }
  ~Window() { top.DestroyWindow(); }
  CWnd top;
};

std::unique_ptr<CGrid> MakeGrid(FakeGridSource* source, CWnd* parent) {
  auto grid = std::make_unique<CGrid>();
  grid->AttachSource(source, 1, 1, 1, 1);
  grid->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, parent, 7);
  grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
  return grid;
}

void BM_CreateAndFirstPaint(benchmark::State& state) {
  FakeGridSource source = MakeSource();
  Window window;
  for (auto _ : state) {
    auto grid = MakeGrid(&source, &window.top);
    benchmark::DoNotOptimize(grid->RowsBitmap());
  }
}
BENCHMARK(BM_CreateAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_LineScroll(benchmark::State& state) {
  FakeGridSource source = MakeSource();
  Window window;
  auto grid = MakeGrid(&source, &window.top);
  source.current = kRows / 2;
  grid->ReloadFromSource();
  bool down = true;
  for (auto _ : state) {
    grid->SendMessage(WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    down = !down;
  }
}
BENCHMARK(BM_LineScroll)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
  FakeGridSource source = MakeSource();
  Window window;
  auto grid = MakeGrid(&source, &window.top);
  for (auto _ : state) {
    if (grid->TopRowNumber() > kRows - 100) {
      state.PauseTiming();
      source.current = 1;
      grid->ReloadFromSource();
      state.ResumeTiming();
    }
    grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
