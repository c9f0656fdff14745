// The report window's paints, headless: a window of 1000 by 800 pixels
// showing a Letter page that was rendered once, painted again (a copy of
// the page bitmap, target: at most 2 ms), and scrolled by one line and
// painted (a copy too: the page is never rendered again). A counter says
// how many page renders the runs made (1). Never run by the suite.
#include <benchmark/benchmark.h>

#include "bench/forms/bench_frame.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_engine.h"
#include "report/window/report_window.h"

namespace vorn {
namespace {

class CountingViewer final : public CReportViewer {
 public:
  using CReportViewer::CReportViewer;
  int OnReportGone() override { return 0; }
  int renders = 0;

 protected:
  bool RenderPage(CReport* report, HDC output, HDC layout, bool* last, int32_t page, bool restart) override {
    ++renders;
    return CReportViewer::RenderPage(report, output, layout, last, page, restart);
  }
};

// A report of one Letter page template and its window, made once.
struct Shown {
  CReport* report = nullptr;
  HWND window = nullptr;
  CountingViewer* viewer = nullptr;
  Shown() {
    TheBenchFrame();
    RegisterReportEngine();
    RegisterStandardControls();
    report = CReport::Create();
    CPageTemplate* page = CPageTemplate::Create(report);
    report->FirstPageTemplate(page->LanguageObject(), true);
    window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    viewer = new CountingViewer(window);
    viewer->ShowReport(report);
    Paint();
  }
  void Paint() const {
    HDC dc = GetDC(window);
    viewer->Paint(dc, nullptr);
    ReleaseDC(window, dc);
  }
};
Shown& TheShown() {
  static Shown shown;
  return shown;
}

void RepaintOfARenderedPage(benchmark::State& state) {
  Shown& shown = TheShown();
  for (auto _ : state) shown.Paint();
  state.counters["renders"] = shown.viewer->renders;
}
BENCHMARK(RepaintOfARenderedPage)->Unit(benchmark::kMillisecond);

void ScrollOneLineAndPaint(benchmark::State& state) {
  Shown& shown = TheShown();
  bool down = true;
  for (auto _ : state) {
    shown.viewer->OnVScroll(down ? SB_LINEDOWN : SB_LINEUP, 0);
    down = !down;
    shown.Paint();
  }
  state.counters["renders"] = shown.viewer->renders;
}
BENCHMARK(ScrollOneLineAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
