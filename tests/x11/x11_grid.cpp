// A grid window over the tests' grid source on X11: its first row on the
// display against the window's own surface, the surface being what the
// headless back end pictures. The probe takes the screenshot from outside.
// Prints "ok NAME" or "FAIL NAME: why" a check; exits 1 when any fails.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "tests/x11/shot_compare.h"
#include "tests/grid/fake_grid_source.h"
#include "tests/x11/pump.h"

namespace vorn {
namespace {

int failures = 0;
void Check(const char* name, bool ok, const std::string& why = "") {
  std::printf(ok ? "ok %s\n" : "FAIL %s: %s\n", name, why.c_str());
  failures += ok ? 0 : 1;
}

int Run(const std::string& probe) {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const int left = 40, top = 50, width = 300, height = 160;
  testing_grid::FakeGridSource source(20, {60, 60, 60});
  CWnd frame;
  frame.CreateEx(0, nullptr, u"VornGridSmoke", WS_POPUP | WS_VISIBLE, RECT{left, top, left + width, top + height},
                 nullptr, 0);
  CGrid grid;
  grid.AttachSource(&source, 1, 1, 1, 1);
  grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &frame, 7);
  grid.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  frame.UpdateWindow();
  PumpFor(300);
  // The heading row and the first row: 2 x (17 + 1) pixels.
  const int rowsHeight = 36;
  const std::string shot = "x11-grid-rows.png";
  const std::string command = probe + " shot " + std::to_string(left) + " " + std::to_string(top) + " " +
                              std::to_string(width) + " " + std::to_string(rowsHeight) + " " + shot;
  Check("the probe took the first row", std::system(command.c_str()) == 0, command);
  std::vector<uint32_t> pixels;
  int surfaceWidth = 0, surfaceHeight = 0;
  Check("the surface is read", CopyWindowPixels(frame.hwnd, &pixels, &surfaceWidth, &surfaceHeight));
  const ShotComparison c = CompareShotWithSurface(pixels, surfaceWidth, surfaceHeight, shot, width, rowsHeight, 0x40);
  Check("the row holds text and the marker", c.dark > 100, std::to_string(c.dark) + " dark pixels");
  Check("the screen's row is the headless picture's", c.differing * 200 <= c.total,
        std::to_string(c.differing) + " of " + std::to_string(c.total) + " pixels differ");
  grid.DestroyWindow();
  frame.DestroyWindow();
  return failures ? 1 : 0;
}

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return vorn::Run(argv[1]);
}
