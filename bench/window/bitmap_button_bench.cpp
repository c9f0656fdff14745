// The cost of painting a bitmap push button on the headless window layer:
// a repaint of an unchanged button with a text (invalidate, then the paint
// that UpdateWindow runs: corners, frame, face, text), the same with a
// transparent bitmap beside the text, and a press and release through
// BM_SETSTATE (each paints at once). Not a test: run it by hand or from
// bench/README.md. Usage:
//   bitmap_button_bench [repeats]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "stepskin/bitmap_button.h"

using namespace vorn;
using Clock = std::chrono::steady_clock;

namespace {

template <class Step>
double MicrosecondsEach(int repeats, Step step) {
  const auto start = Clock::now();
  for (int i = 0; i < repeats; ++i) step();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / repeats;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 5000;
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
  if (!library) {
    std::fprintf(stderr, "cannot load %s\n", VORN_STEPSKIN);
    return 1;
  }
  HWND parent = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40, nullptr, nullptr, nullptr,
                                nullptr);
  HWND button = CreateWindowExW(0, stepskin::kBitmapButtonClass, u"Search", WS_CHILD | WS_VISIBLE, 10, 6, 100, 28,
                                parent, nullptr, nullptr, nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  UpdateWindow(button);
  auto repaint = [&] {
    InvalidateRect(button, nullptr, kTrue);
    UpdateWindow(button);
  };
  const double text = MicrosecondsEach(repeats, repaint);
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  SendMessageW(button, stepskin::BBM_SETATTR, stepskin::kAttrNormalBitmap, reinterpret_cast<LPARAM>(picture));
  SendMessageW(button, stepskin::BBM_SETATTR, stepskin::kAttrShowBitmap, 1);
  SendMessageW(button, stepskin::BBM_SETATTR, stepskin::kAttrTransparent, 1);
  const double bitmap = MicrosecondsEach(repeats, repaint);
  const double press = MicrosecondsEach(repeats, [&] {
    SendMessageW(button, BM_SETSTATE, 1, 0);
    SendMessageW(button, BM_SETSTATE, 0, 0);
  });
  std::printf("%-36s %8.1f us\n", "repaint, text:", text);
  std::printf("%-36s %8.1f us\n", "repaint, transparent bitmap and text:", bitmap);
  std::printf("%-36s %8.1f us\n", "press and release:", press);
  DestroyWindow(parent);
  DeleteObject(picture);
  FreeLibrary(library);
  return 0;
}
