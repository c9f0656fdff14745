// What the form designer's component palette costs, headless: its buttons
// rebuilt from the kept item list (a page switch, a draw-mode change), the
// item list reloaded from the registry and the open programs with the
// buttons (a forced refresh), and a tool pressed without moving (the click
// that only chooses it, its drag cursor drawn).
// Targets: a rebuild at most 20 ms, a reload at most 20 ms.
#include <cstdio>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "design/palette/palette_bar.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"

int main() {
  using namespace vorn;
  InitInterpreter();
  InitCompiler();
  BenchFrame& frame = TheBenchFrame();
  (void)frame;
  CPaletteBar& palette = GetFormControlPalette();
  if (!palette.Show(nullptr)) {
    std::puts("the palette's window could not be made");
    return 1;
  }
  const double rebuild = MedianMs(21, [&] { palette.RebuildButtons(0); });
  const double reload = MedianMs(21, [&] {
    palette.RequestRebuild(true);
    palette.List();
  });
  RECT button{};
  palette.Strip().GetItemRect(1, &button);
  POINT at{button.left + 2, button.top + 2};
  const double press = MedianMs(21, [&] {
    palette.SelectTool(kPaletteFirstButton + 1, at);
    palette.SelectPointer();
  });
  std::printf("form palette of %d buttons: rebuilt %.2f ms, reloaded %.2f ms, a tool pressed %.2f ms\n",
              palette.Strip().GetButtonCount(), rebuild, reload, press);
  return 0;
}
