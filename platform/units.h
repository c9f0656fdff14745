// Points, twips and pixels: the inch's 72 points and 1,440 twips, and the
// whole-number conversions between twips and a device's pixels that the
// controls, the form layout, the fonts and the printer share (cut toward
// zero; a device without a resolution keeps the value as it is).
#pragma once
#include <cstdint>

namespace vorn {

inline constexpr int kPointsPerInch = 72;
inline constexpr int kTwipsPerInch = 1440;

inline int PixelsToTwips(int pixels, int dpi) {
  return dpi > 0 ? static_cast<int>(static_cast<int64_t>(pixels) * kTwipsPerInch / dpi) : pixels;
}

inline int TwipsToPixels(int32_t twips, int dpi) {
  return dpi > 0 ? static_cast<int>(static_cast<int64_t>(twips) * dpi / kTwipsPerInch) : twips;
}

}  // namespace vorn
