// The X11 test programs' comparison of a probe's screenshot with a window's
// own surface: the pixels that differ by more than 16 in a channel, and the
// surface's dark pixels (blue below `darkBelow`) in the top-left
// width x height.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/snapshot.h"

namespace vorn {

struct ShotComparison {
  long differing = 0, dark = 0, total = 0;
};

inline ShotComparison CompareShotWithSurface(const std::vector<uint32_t>& pixels, int surfaceWidth,
                                             int surfaceHeight, const std::string& shot, int width, int height,
                                             int darkBelow) {
  ShotComparison result;
  result.total = static_cast<long>(width) * height;
  for (int y = 0; y < height && y < surfaceHeight; ++y)
    for (int x = 0; x < width && x < surfaceWidth; ++x) {
      const uint32_t surface = pixels[static_cast<size_t>(y) * surfaceWidth + x];  // 0x00RRGGBB
      const COLORREF screen = PngPixel(shot, x, y);                              // 0x00BBGGRR
      const int channels[3][2] = {{static_cast<int>(surface >> 16 & 0xFF), static_cast<int>(screen & 0xFF)},
                                  {static_cast<int>(surface >> 8 & 0xFF), static_cast<int>(screen >> 8 & 0xFF)},
                                  {static_cast<int>(surface & 0xFF), static_cast<int>(screen >> 16 & 0xFF)}};
      bool same = screen != CLR_INVALID;
      for (const auto& c : channels) same = same && std::abs(c[0] - c[1]) <= 16;
      if (!same) ++result.differing;
      if (static_cast<int>(surface & 0xFF) < darkBelow) ++result.dark;
    }
  return result;
}

}  // namespace vorn
