// The output window on X11: a line of text written into its grid shows on
// the display as the window's surface holds it, the surface being what the
// headless back end pictures. The probe takes the screenshot of the first
// text row from outside. Prints "ok NAME" or "FAIL NAME: why" a check;
// exits 1 when any fails.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/clock.h"
#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "tests/x11/shot_compare.h"
#include "report/output/colors.h"
#include "report/output_window/display_window.h"

namespace vorn {
namespace {

int failures = 0;
void Check(const char* name, bool ok, const std::string& why = "") {
  std::printf(ok ? "ok %s\n" : "FAIL %s: %s\n", name, why.c_str());
  failures += ok ? 0 : 1;
}

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (TicksSince(start) < ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
}

int Run(const std::string& probe) {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  InitColorTable();
  const int left = 40, top = 50;
  CWnd frame;
  frame.CreateEx(0, nullptr, u"VornOutputSmoke", WS_POPUP | WS_VISIBLE, RECT{left, top, left + 420, top + 120},
                 nullptr, 0);
  CDisplayWindow window(0, WS_CHILD | WS_VISIBLE, &frame, u"Output", false, 0, 0, 5, 50, 5, 50, u' ',
                        DefaultColorRecord, nullptr, true, nullptr, nullptr);
  window.MoveWindow(0, 0, 420, 120);
  const std::u16string line = u"Hello from the output window";
  window.WriteText(line.c_str(), 0, static_cast<int>(line.size()), 0xFFFF);
  window.UpdateWindow();
  PumpFor(300);
  const std::string shot = "x11-output-row.png";
  const int width = 420, height = window.LineHeight();
  const std::string command = probe + " shot " + std::to_string(left) + " " + std::to_string(top) + " " +
                              std::to_string(width) + " " + std::to_string(height) + " " + shot;
  Check("the probe took the first text row", std::system(command.c_str()) == 0, command);

  std::vector<uint32_t> pixels;
  int surfaceWidth = 0, surfaceHeight = 0;
  Check("the surface is read", CopyWindowPixels(frame.hwnd, &pixels, &surfaceWidth, &surfaceHeight));
  const ShotComparison c = CompareShotWithSurface(pixels, surfaceWidth, surfaceHeight, shot, width, height, 0x80);
  Check("the row holds the text", c.dark > 100, std::to_string(c.dark) + " dark pixels");
  Check("the screen's row is the headless picture's", c.differing * 200 <= c.total,
        std::to_string(c.differing) + " of " + std::to_string(c.total) + " pixels differ");
  return failures ? 1 : 0;
}

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return vorn::Run(argv[1]);
}
