// The image layer's readers of the older raster formats, of its own making
// over the bytes of a file: PCX (run-length rows of 2, 4, 16 or 256
// colours), X bitmaps (C source of hexadecimal bytes) and TIFF (the first
// directory; 1, 4 or 8 bits of one sample, uncompressed, PackBits, LZW or
// CCITT modified Huffman); and the X bitmap writer. Every reader checks
// the sizes its header gives against the data and the picture bounds
// (kMaxPictureSide, kMaxPicturePixels) before it allocates, and a damaged
// file answers false, never a picture read past its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/images/gif_decoder.h"

namespace vorn {

// The 16 colours of the default palettes (red, green, blue), in index
// order: PCX pictures of versions 0 and 3, GIF pictures without a table.
extern const uint8_t kDefaultPalette16[16][3];

// The tone curves of the raster readers' palettes: level 10 (the readers'
// own, and every level below) leaves a value as it is; levels 15, 20, 25
// and 30 darken it as round(255 x (v / 255)^e) for e 1.5, 2.0, 2.5 and
// 3.0; a level between two of them blends its neighbours (k = level mod
// 5): (lower x (10 - 2k) + upper x 2k + 5) / 10. Levels above 30 count as 30.
uint8_t ToneCurveValue(int level, uint8_t value);
std::vector<uint8_t> BuildToneTable(int level);

// PCX, little-endian, a 128-byte header:
//   0 manufacturer 10, 1 version, 2 encoding 1, 3 bits per pixel per plane,
//   4..11 xmin, ymin, xmax, ymax (16-bit; the size is max - min + 1),
//   16 16 colour triples, 65 planes, 66 bytes per line of a plane.
// (bits, planes) (1, 1) 2 colours, (2, 1) 4, (1, 4) 16, (8, 1) 256; the
// default palettes serve versions 0 and 3 and 2-colour pictures, a
// 256-colour picture ends with 12 and 256 triples (and is refused with the
// default palette). A row's bytes: a byte below 0xC0 is itself, else its
// low six bits repeat the next byte; a run past the row's end is damage.
bool DecodePcx(const uint8_t* data, size_t size, RgbImage& image);

// An X bitmap: "#define NAME_width W" and "..._height H" lines, then
// "static [unsigned] char NAME_bits[] = {" (or short, 16-bit values low
// byte first) and the values written "0x" and hexadecimal digits; (W + 7)
// / 8 bytes a row, the leftmost pixel in the lowest bit, 1 black. A blank
// line before the data line, or a value that does not come, fails.
bool DecodeXbm(const uint8_t* data, size_t size, RgbImage& image);
// The picture as an X bitmap named after `fileName` (its name part without
// the extension, every blank, ",", "/", "+", "=", ";", "[", "]" and "."
// made "_"): pixels darker than middle grey are the 1 bits.
std::string EncodeXbm(const RgbImage& image, std::u16string_view fileName);

// TIFF: "II" or "MM", 42, the first directory's offset; its entries give
// the size (SHORT or LONG), bits per sample (1, 4, 8, one sample), the
// compression (1, 2 for 1 bit only, 5, 32773), the photometric
// interpretation (0 white is zero, 1 black is zero, 3 with a colour map of
// 3 x 2^bits entries), the strips (at most 8192) and rows per strip.
bool DecodeTiff(const uint8_t* data, size_t size, RgbImage& image);
inline constexpr size_t kMaxTiffStrips = 8192;

}  // namespace vorn
