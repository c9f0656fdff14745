// What text on forms costs, headless: laying a 4000-character text into a
// 300-pixel column as a Text lays it out (target at most 1 ms), and
// painting a running form of 100 Texts and 100 TextLabels (target at most
// 20 ms), each window drawn once.
#include <benchmark/benchmark.h>

#include <string>

#include "app/frame_window.h"
#include "bench/forms/bench_control.h"
#include "controls/simple/text.h"
#include "controls/simple/text_label.h"
#include "controls/simple/formatted_lines.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "forms/startup/forms_layer.h"
#include "forms/core/form_window.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Measures two text costs on forms, each with its setup outside the timed loop. The layout
// benchmark needs no window: a memory DC, a font and a settings record feed one LayOut call per
// pass. The paint benchmark builds its form inside the shared bench frame and then redraws that
// same form on each pass.
BenchFrame& TheFrame() { return TheBenchFrame(); }

// The eight words and their blanks make 40 characters, so 100 laps (800 words) reach exactly 4000.
// The resize then cuts nothing, but it keeps the length fixed if the words change.
std::u16string LongText() {
  const std::u16string words[] = {u"form", u"text", u"laid", u"into", u"lines", u"at", u"its", u"blanks"};
  std::u16string text;
  for (size_t k = 0; text.size() < 4000; ++k) text += words[k % 8] + u" ";
  text.resize(4000);
  return text;
}

void BM_LayOut4000CharactersInto300Pixels(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Sans");
  HGDIOBJ old = SelectObject(dc, font);
  const std::u16string text = LongText();
  HtmlTextSettings record;
  record.Set(HtmlTextSettings::kTagReading, 1);
  record.Set(HtmlTextSettings::kEvalTags, 1);
  record.Set(HtmlTextSettings::kWrap, 1);
  // Made once and laid out again on each pass, so later passes start from an object that already
  // holds a layout.
  FormattedLines laid;
  size_t lines = 0;
  for (auto _ : state) {
    laid.LayOut(dc, record, font, 300, text);
    lines = static_cast<size_t>(laid.Count());
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  // The font has to leave the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}
BENCHMARK(BM_LayOut4000CharactersInto300Pixels)->Unit(benchmark::kMicrosecond);

void BM_Paint100TextsAnd100TextLabels(benchmark::State& state) {
  CFrameWindow* frame = TheFrame().frame;
  frame->MoveWindow(0, 0, 1200, 900);
  frame->ShowWindow(SW_SHOW);
  auto* form = new CDefFormWind();
  form->SetRunMode(true);
  form->CreateFormWindow();
  form->MoveWindow(0, 0, 1100, 800);
  form->SetMetric(kMetricPixels);
  for (int i = 0; i < 100; ++i) {
    // Ten columns by ten rows: i = 57 gives x = 735, y = 350. The last label ends at 1045, 692,
    // within the form's 1100 x 800.
    const int x = (i % 10) * 105, y = (i / 10) * 70;
    auto* text = new CPellanText(form);
    text->SetText(u"A text of a few words wrapped in its box");
    text->SetInitialRect({x, y, x + 100, y + 40});
    text->SetWidthSetExplicitly(true);
    text->CreateWindowIfNeeded();
    auto* label = new CPellanLabel(form);
    label->SetText(u"&Label");
    label->SetInitialRect({x, y + 42, x + 100, y + 62});
    label->SetWidthSetExplicitly(true);
    label->CreateWindowIfNeeded();
  }
  form->ShowWindow(SW_SHOW);
  for (auto _ : state) {
    // RDW_UPDATENOW paints before the call returns. Without it the paints would wait for a message
    // loop, which this benchmark never runs.
    RedrawWindow(form->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  form->Release();
}
BENCHMARK(BM_Paint100TextsAnd100TextLabels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
