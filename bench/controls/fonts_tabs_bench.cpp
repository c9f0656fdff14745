// The shared fonts and the tab strip on the headless window layer:
// GetStockUIFont after its first call, one property store of a Font
// object (no GDI font made), and a paint of a 20-tab strip whose edge
// bitmaps are built (invalidate, then the paint UpdateWindow runs). Not a
// test: run it by hand or from bench/README.md. Usage:
//   fonts_tabs_bench [repeats]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/classes/tab_window.h"
#include "controls/fonts/default_fonts.h"
#include "controls/fonts/font_object.h"
#include "engine/interp/startup.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

using namespace vorn;
using Clock = std::chrono::steady_clock;

namespace {

template <class Step>
double NanosecondsEach(int repeats, Step step) {
  const auto start = Clock::now();
  for (int i = 0; i < repeats; ++i) step();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / repeats;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 100000;
  InitInterpreter();
  InitDefaultFonts();
  GetStockUIFont(6);
  volatile CFont* sink = nullptr;
  int kind = 0;
  const double stock = NanosecondsEach(repeats * 10, [&] { sink = GetStockUIFont(kind++ % kStockUIFontCount); });
  (void)sink;

  ISupports* supports = NewFontObject();
  CPellanFont* font = PellanFontOf(supports);
  bool bold = false;
  const double store = NanosecondsEach(repeats, [&] { font->FontBold(bold = !bold, true); });
  supports->Release();

  RegisterTabControlClass(nullptr);
  HWND parent = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 40, nullptr, nullptr, nullptr,
                                nullptr);
  HWND tabs = CreateWindowExW(0, kTabWindowClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 1200, 30, parent, nullptr,
                              nullptr, nullptr);
  SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockUIFont(6)->GetSafeHandle()), 0);
  for (int i = 0; i < 20; ++i) {
    const std::u16string caption = u"Page " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    SendMessageW(tabs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
  }
  SendMessageW(tabs, LB_SETCURSEL, 3, 0);
  UpdateWindow(tabs);  // builds the edge bitmaps
  const double paint = NanosecondsEach(repeats / 100 + 1, [&] {
    InvalidateRect(tabs, nullptr, kTrue);
    UpdateWindow(tabs);
  });
  DestroyWindow(parent);

  std::printf("%-44s %10.1f ns  (target <= 50 ns)\n", "GetStockUIFont after the first call:", stock);
  std::printf("%-44s %10.1f ns  (target <= 1000 ns)\n", "Font object property store:", store);
  std::printf("%-44s %10.1f us  (target <= 1000 us)\n", "paint of a 20-tab strip, edges built:", paint / 1000);
  return 0;
}
