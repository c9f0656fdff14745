// Test bitmaps: a packed 24-bit DIB whose pixels a function of (x, y) gives.
#pragma once
#include <cstring>
#include <string>

#include "host/os/gdi.h"

namespace vorn {

// A packed 24-bit DIB (header and bottom-up rows) of `w` x `h` pixels.
template <class Colour>
inline std::string PackedDib(int w, int h, Colour colour) {
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string packed(40 + static_cast<size_t>(stride * h), '\0');
  const BITMAPINFOHEADER header{40, w, h, 1, 24, BI_RGB, static_cast<DWORD>(stride * h), 0, 0, 0, 0};
  std::memcpy(packed.data(), &header, sizeof header);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = colour(x, y);
      char* p = packed.data() + 40 + (h - 1 - y) * stride + x * 3;
      p[0] = static_cast<char>(GetBValue(c));
      p[1] = static_cast<char>(GetGValue(c));
      p[2] = static_cast<char>(GetRValue(c));
    }
  return packed;
}

}  // namespace vorn
