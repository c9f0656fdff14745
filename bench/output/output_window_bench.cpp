// 10,000 lines of 80 characters written into an output window of the
// frame's size (80 x 100 cells, shown on a headless surface) through the
// screen device, the test clock moving 1 ms a line: the whole run (target
// at most 100 ms) and the repaints output forced (at most one per 150 ms of
// the clock), beside the anchor, the same lines copied into a bare grid of
// cells that scrolls. Never run by the suite.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/os/clock.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "report/output/console_print_driver.h"
#include "report/output_window/display_window.h"

using namespace vorn;

namespace {

constexpr int kLines = 10000, kColumns = 80, kRows = 100;

// Counts the paints the window gets.
class CountedWindow final : public CAugmentedDisplayWindow {
 public:
  using CAugmentedDisplayWindow::CAugmentedDisplayWindow;
  void PaintText(HDC dc, HFONT font, const RECT& client, const RECT& update, int x, int y) override {
    ++paints;
    CAugmentedDisplayWindow::PaintText(dc, font, client, update, x, y);
  }
  int paints = 0;
};

std::u16string Line(int n) {
  const std::string number = std::to_string(n);
  std::u16string line = u"line " + std::u16string(number.begin(), number.end()) + u" ";
  while (line.size() < kColumns) line += static_cast<char16_t>(u'a' + line.size() % 26);
  return line;
}

void ScreenDeviceIntoTheWindow(benchmark::State& state) {
  setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
  InitColorTable();
  UseTestClock(1000, 0);
  CWnd parent;
  parent.CreateEx(0, nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
  std::vector<std::u16string> lines;
  for (int n = 0; n < kLines; ++n) lines.push_back(Line(n));
  int paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<CountedWindow>(0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, &parent,
                                                  u"Output", false, 0, 0, 30, kColumns, kRows, kColumns, u' ',
                                                  DefaultColorRecord, nullptr, true, nullptr, nullptr);
    window->UpdateWindow();
    window->paints = 0;
    CurrentOutputWindow() = window.get();
    CConsolePrintDriver screen;
    state.ResumeTiming();
    for (const std::u16string& line : lines) {
      screen.NewLine();
      screen.PutText(line.c_str(), kColumns, 0, nullptr);
      AdvanceTestClock(1);
    }
    state.PauseTiming();
    paints = window->paints;
    CurrentOutputWindow() = nullptr;
    window.reset();
    state.ResumeTiming();
  }
  state.counters["forced_repaints"] = paints;
  state.counters["clock_ms"] = kLines;
  parent.DestroyWindow();
  UseRealClock();
}
BENCHMARK(ScreenDeviceIntoTheWindow)->Unit(benchmark::kMillisecond);

void AnchorBareGrid(benchmark::State& state) {
  std::vector<std::u16string> lines;
  for (int n = 0; n < kLines; ++n) lines.push_back(Line(n));
  std::vector<char16_t> grid(static_cast<size_t>(kColumns) * kRows, u' ');
  for (auto _ : state) {
    int row = 0;
    for (const std::u16string& line : lines) {
      if (++row == kRows) {
        std::copy(grid.begin() + kColumns, grid.end(), grid.begin());
        row = kRows - 1;
      }
      std::copy(line.begin(), line.end(), grid.begin() + static_cast<size_t>(row) * kColumns);
    }
    benchmark::DoNotOptimize(grid.data());
  }
}
BENCHMARK(AnchorBareGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
