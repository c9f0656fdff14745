// The bars' controls, measured headless: the first paint of a tool bar of
// 30 buttons with 16 x 15 images, an idle-like pass that sets the state of
// 60 buttons and the texts of six panes to what they already are (nothing
// may be painted again), SB_SETTEXTW of one pane with its repaint and
// PBM_SETPOS with its repaint, as long table operations do them. Each row
// prints the best of five runs. Never run by the suite.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/host/best_of_five.h"
#include "host/os/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

using namespace vorn;
using vorn::bench::Best;
using vorn::bench::Row;

namespace {

// A tool bar of `count` buttons over one bitmap of as many 16 x 15 images.
HWND MakeBar(HWND parent, int count, int y) {
  HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | TBSTYLE_FLAT, 0, y,
                             1000, 27, parent, nullptr, nullptr, nullptr);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16 * count, 15);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int k = 0; k < count; ++k) {
    const RECT r{16 * k + 3, 3, 16 * k + 13, 12};
    HBRUSH brush = CreateSolidBrush(RGB(20 * k % 256, 0, 128));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
  SendMessageW(bar, TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&add));
  std::vector<TBBUTTON> buttons;
  for (int k = 0; k < count; ++k) {
    TBBUTTON b{};
    b.iBitmap = k;
    b.idCommand = 2000 + k;
    b.fsState = TBSTATE_ENABLED;
    buttons.push_back(b);
  }
  SendMessageW(bar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  return bar;
}

}  // namespace

int main() {
  InitCommonControls();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"BenchBars";
  RegisterClassExW(&wc);
  HWND frame = CreateWindowExW(0, u"BenchBars", u"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700, nullptr,
                               nullptr, nullptr, nullptr);
  UpdateWindow(frame);

  HWND first = nullptr;
  Row("first paint of a tool bar of 30 buttons (16 x 15 images)", Best(1, [&] { UpdateWindow(first); }, [&] {
        if (first) DestroyWindow(first);
        first = MakeBar(frame, 30, 0);
      }),
      "<= 1000 us");

  HWND bars[3] = {MakeBar(frame, 20, 40), MakeBar(frame, 20, 80), MakeBar(frame, 20, 120)};
  HWND status = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, u"Ready", frame, 0xE801);
  const int edges[6] = {300, 400, 500, 600, 700, -1};
  SendMessageW(status, SB_SETPARTS, 6, reinterpret_cast<LPARAM>(edges));
  long repainted = 0;
  auto pass = [&] {
    for (HWND bar : bars)
      for (int k = 0; k < 20; ++k) SendMessageW(bar, TB_ENABLEBUTTON, 2000 + k, MAKELPARAM(1, 0));
    for (int k = 0; k < 6; ++k) SendMessageW(status, SB_SETTEXTW, k, reinterpret_cast<LPARAM>(u"Ready"));
  };
  pass();
  for (HWND bar : bars) UpdateWindow(bar);
  UpdateWindow(status);
  Row("idle pass, nothing changed: 60 buttons and six panes", Best(1000, [&] {
        for (int n = 0; n < 1000; ++n) pass();
        RECT dirty;
        for (HWND bar : bars) repainted += GetUpdateRect(bar, &dirty, 0);
        repainted += GetUpdateRect(status, &dirty, 0);
      }),
      "<= 100 us, no repaint");
  std::printf("%-64s %10ld\n", "  windows left to repaint by it (must be 0)", repainted);

  const char16_t* texts[2] = {u"Record 1 of 200000", u"Record 2 of 200000"};
  Row("SB_SETTEXTW of one pane with its repaint", Best(1000, [&] {
        for (int n = 0; n < 1000; ++n) {
          SendMessageW(status, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(texts[n & 1]));
          UpdateWindow(status);
        }
      }),
      "<= 50 us");

  HWND progress = CreateWindowExW(0, PROGRESS_CLASSW, u"", WS_CHILD | WS_VISIBLE, 310, 680, 150, 16, frame, nullptr,
                                  nullptr, nullptr);
  SendMessageW(progress, PBM_SETRANGE32, 0, 1000);
  UpdateWindow(progress);
  Row("PBM_SETPOS with its repaint", Best(1000, [&] {
        for (int n = 0; n < 1000; ++n) SendMessageW(progress, PBM_SETPOS, n, 0);
      }),
      "<= 30 us");
  DestroyWindow(frame);
  return 0;
}
