// The image layer's GIF writer: a palette picture of 1, 4 or 8 bits as a
// GIF file (GIF89a with a graphic control extension when the picture has a
// transparent index, else GIF87a), its pixels through the hashed LZW
// encoder: 5003 hash slots, codes up to 12 bits, a clear code when the
// table is full, sub-blocks of at most 254 bytes.
//   offset  size  meaning
//   0       6     "GIF87a" or "GIF89a"
//   6       7     width, height (16-bit), 0x80 | (bits - 1) << 4 | (bits - 1),
//                 background 0, aspect 0
//   13      3*2^bits  the colour table (red, green, blue; black past the used colours)
//   then    8     GIF89a: 0x21 0xF9 4, 1, delay 0 (16-bit), the index, 0
//   then    11    0x2C, left 0, top 0, width, height, bits - 1, then the
//                 minimum code size max(bits, 2)
//   then          the data sub-blocks, a 0 byte, and 0x3B
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/gif_decoder.h"

namespace vorn {

struct IndexedPicture {
  int width = 0, height = 0;
  int bits = 8;                  // 1, 4 or 8
  std::vector<uint8_t> indices;  // one a pixel, rows top to bottom
  std::vector<uint32_t> palette; // 0x00RRGGBB, at most 2^bits
  int transparentIndex = -1;     // -1: none
};

// False for a picture that is no palette picture of 1, 4 or 8 bits, or of
// no pixels; the bytes are then empty.
bool EncodeGif(const IndexedPicture& picture, std::vector<uint8_t>& gif);

// The picture's colours as a palette (1, 4 or 8 bits by their count) and
// its pixels as indices; pixels marked in `transparent` (when not empty)
// share one extra index, the transparent one. False for more than 256
// colours with it: a true-colour picture is no palette picture.
bool IndexedFromRgb(const RgbImage& image, const std::vector<uint8_t>& transparent, IndexedPicture& picture);

}  // namespace vorn
