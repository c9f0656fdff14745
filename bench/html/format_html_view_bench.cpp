// The formatted-text view in its window, headless at 96 dpi: a full repaint
// of 60 visible lines through the memory bitmap, a scroll by one line, a hit
// test on a line of 200 characters, and a character typed into the middle
// of a text of about a million characters (the Backspace that takes it away
// again, so that every round types into the same text, is not timed).
// Targets: repaint 3 ms, line scroll 1 ms, hit test 20 µs, one typed
// character 1 ms. Then editing (below).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "bench/html/format_html_view_support.h"

namespace vorn {
namespace {

using html_bench::Lines;
using html_bench::ViewInWindow;

void BM_RepaintSixtyLines(benchmark::State& state) {
  ViewInWindow w(Lines(200, 60), 600, 60 * 16 + 30);
  RECT client{};
  GetClientRect(w.view->hwnd, &client);
  HDC dc = GetDC(w.view->hwnd);
  for (auto _ : state) w.view->PaintLines(dc, client, true);
  ReleaseDC(w.view->hwnd, dc);
}
BENCHMARK(BM_RepaintSixtyLines)->Unit(benchmark::kMillisecond);

void BM_ScrollOneLine(benchmark::State& state) {
  ViewInWindow w(Lines(400, 60), 600, 60 * 16 + 30);
  bool down = true;
  for (auto _ : state) {
    SendMessageW(w.view->hwnd, WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    down = !down;
  }
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMillisecond);

void BM_HitTestLongLine(benchmark::State& state) {
  ViewInWindow w(Lines(1, 200), 2000, 100, false);
  const POINT near{900, 5};
  for (auto _ : state) benchmark::DoNotOptimize(w.view->HitTest(near, true));
}
BENCHMARK(BM_HitTestLongLine)->Unit(benchmark::kMicrosecond);

void BM_TypeIntoAMegabyte(benchmark::State& state) {
  // About a million characters in paragraphs of 500.
  ViewInWindow w(Lines(2000, 500), 600, 400);
  w.view->PlaceCaret(w.view->ToCaretPos(TextOffset{1000, 250}), false);
  for (auto _ : state) {
    SendMessageW(w.view->hwnd, WM_CHAR, u'x', 0);
    state.PauseTiming();
    SendMessageW(w.view->hwnd, WM_KEYDOWN, VK_BACK, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypeIntoAMegabyte)->Unit(benchmark::kMillisecond);

// Editing (targets: a typed character 1 ms, replace all 500 ms, a paste of
// 100 KB 50 ms): 1,000 characters typed one after the other into one
// paragraph of the megabyte text; every one of 10,000 matches in about a
// megabyte replaced (the text read again between rounds, not timed); about
// 100 KB of HTML-subset text pasted at the caret of a short text.
void BM_TypeAThousandIntoAParagraph(benchmark::State& state) {
  ViewInWindow w(Lines(2000, 500), 600, 400);
  w.view->PlaceCaret(w.view->ToCaretPos(TextOffset{1000, 250}), false);
  for (auto _ : state) SendMessageW(w.view->hwnd, WM_CHAR, u'x', 0);
}
BENCHMARK(BM_TypeAThousandIntoAParagraph)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllTenThousand(benchmark::State& state) {
  // 2,000 paragraphs of 500 characters, five "cat"s in each.
  std::u16string text;
  for (int i = 0; i < 2000; ++i) {
    std::u16string line = Lines(1, 500);
    line.pop_back();
    for (int k = 0; k < 5; ++k) line.replace(static_cast<size_t>(k) * 100, 4, u"cat ");
    text += line + u"\n";
  }
  ViewInWindow w(text, 600, 400);
  SearchState& search = w.view->SearchStateRecord();
  for (auto _ : state) {
    state.PauseTiming();
    w.view->SetText(text);
    w.view->FullLayout();
    std::u16string_view(u"cat").copy(search.findText, 79);
    search.findText[3] = 0;
    std::u16string_view(u"dog").copy(search.replaceText, 79);
    search.replaceText[3] = 0;
    search.flags = 0;
    search.replaceCount = 0;
    state.ResumeTiming();
    w.view->Replace(1);
    if (search.replaceCount != 10000) state.SkipWithError("not every match was replaced");
  }
}
BENCHMARK(BM_ReplaceAllTenThousand)->Unit(benchmark::kMillisecond);

void BM_PasteHundredKilobytes(benchmark::State& state) {
  std::u16string html;
  while (html.size() < 100 * 1024) html += u"<p>Some <b>bold</b> and <i>italic</i> words in a paragraph of text.</p>";
  ViewInWindow source(html, 600, 400);
  source.view->SelectAll();
  source.view->Copy();
  ViewInWindow w(u"short text", 600, 400);
  for (auto _ : state) {
    state.PauseTiming();
    w.view->SetText(u"short text");
    w.view->FullLayout();
    w.view->PlaceCaret(CaretPos{0, 0, 5}, false);
    state.ResumeTiming();
    w.view->Paste();
  }
}
BENCHMARK(BM_PasteHundredKilobytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
