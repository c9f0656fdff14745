// The formatted-text view in its window, headless at 96 dpi: a full repaint
// of 60 visible lines through the memory bitmap, a scroll by one line, a hit
// test on a line of 200 characters, and a character typed into the middle
// of a text of about a million characters (the Backspace that takes it away
// again, so that every round types into the same text, is not timed).
// Targets: repaint 3 ms, line scroll 1 ms, hit test 20 µs, one typed
// character 1 ms.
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

namespace vorn {
namespace {

using S = HtmlTextSettings;

struct ViewInWindow {
  explicit ViewInWindow(const std::u16string& text, int width, int height, bool wrap = true) {
    InitNameTable();
    InitObjectNameId();
    InstallNotifySinks();
    SetApplicationInsertMode(true);
    host = NewPlainObject()->Self();
    SetPropertyText(host, u"text", text);
    settings.Set(S::kTagReading, 1);
    settings.Set(S::kEvalTags, 1);
    settings.Set(S::kWrap, wrap ? 1 : 0);
    settings.Set(S::kFixedHeight, 1);
    settings.Set(S::kScrollBarMode, 1);
    settings.Set(S::kBackgroundColour, 0xFFFFFF);
    LOGFONTW font{};
    font.lfHeight = -13;
    font.lfWeight = 400;
    settings.SetFont(font);
    parent.CreateEx(0, nullptr, u"", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, width + 40, height + 40}, nullptr, 0);
    view = std::make_unique<CFormatHtml>(&settings);
    const RECT place{0, 0, width, height};
    const POINT at{0, 0};
    view->BeginEdit(host, parent.hwnd, &place, &at);
    view->SetFocus();
  }
  ~ViewInWindow() {
    view.reset();
    parent.DestroyWindow();
    host->Release();
  }
  ISupports* host = nullptr;
  HtmlTextSettings settings;
  CWnd parent;
  std::unique_ptr<CFormatHtml> view;
};

std::u16string Lines(int count, int length) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < length; ++k) text += static_cast<char16_t>(k % 7 == 6 ? u' ' : u'a' + (i + k) % 26);
    text += u"\n";
  }
  return text;
}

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

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
