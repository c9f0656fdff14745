// The CCITT modified Huffman rows of TIFF compression 2: small rows coded by
// hand (codes of both colours, make-up codes, byte-aligned rows) with the
// damage that fails them, and long random rows coded by the system's own
// TIFF library (opened at run time, as an outside writer) read back to the
// same bits.
#include "media/images/ccitt_decoder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "media/images/picture_decoders.h"
#include "media/images/raster_readers.h"
#include "tests/media/images/outside_tools.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

// Bits written as text ('0' and '1', blanks ignored), each row padded to a byte.
Bytes BitsOf(const std::vector<std::string>& rows) {
  Bytes out;
  for (const std::string& row : rows) {
    int count = 0;
    uint8_t byte = 0;
    for (char c : row) {
      if (c == ' ') continue;
      byte = static_cast<uint8_t>((byte << 1) | (c == '1'));
      if (++count == 8) out.push_back(byte), count = 0, byte = 0;
    }
    if (count > 0) out.push_back(static_cast<uint8_t>(byte << (8 - count)));
  }
  return out;
}

TEST(CcittRows, RunsOfBothColoursAndTheDamageThatFailsARow) {
  const struct {
    const char* name;
    uint32_t width;
    std::vector<std::string> rows;
    bool decodes;
    Bytes expected;  // the packed rows
  } cases[] = {
      // white 3 (1000), black 2 (11), white 3
      {"three runs", 8, {"1000 11 1000"}, true, {0x18}},
      // a row starting black: white 0 (00110101), black 8 (000101)
      {"white 0 first", 8, {"00110101 000101"}, true, {0xFF}},
      // two rows, each starting on a byte: white 8 (10011), then white 2
      // (0111) black 6 (0010)
      {"byte-aligned rows", 8, {"10011", "0111 0010"}, true, {0x00, 0x3F}},
      // white 64 (make-up 11011) + 4 (1011), black 64 (0000001111) + 0
      // (0000110111)
      {"make-up codes", 132, {"11011 1011 0000001111 0000110111"}, true, {}},
      // extended make-up 1792 (00000001000) shared by both colours,
      // closed by white 8 (10011)
      {"extended make-up", 1800, {"00000001000 10011"}, true, {}},
      {"short row", 8, {"1000 11"}, false, {}},
      {"run past the width", 8, {"10100"}, false, {}},  // white 9
      {"end of line code", 8, {"000000000001 10011"}, false, {}},
      {"no such code", 8, {"0000000000000 10011"}, false, {}},
      {"data ends in a code", 8, {"0"}, false, {}},
  };
  for (const auto& c : cases) {
    const Bytes data = BitsOf(c.rows);
    const size_t rowLength = (c.width + 7) / 8;
    Bytes out(rowLength * c.rows.size(), 0xAA);
    const bool decoded = DecodeCcittRows(data.data(), data.size(), c.width, static_cast<uint32_t>(c.rows.size()),
                                         out.data(), rowLength);
    EXPECT_EQ(decoded, c.decodes) << c.name;
    if (decoded && !c.expected.empty()) {
      EXPECT_EQ(out, c.expected) << c.name;
    }
  }
  // The make-up row: 68 white, then 64 black.
  const Bytes data = BitsOf({"11011 1011 0000001111 0000110111"});
  Bytes row(17);
  ASSERT_TRUE(DecodeCcittRows(data.data(), data.size(), 132, 1, row.data(), row.size()));
  EXPECT_EQ(row[7], 0x00);
  EXPECT_EQ(row[8], 0x0F);  // pixels 64-67 white, 68-71 black
  EXPECT_EQ(row[16], 0xF0);
}

// The functions of the system's TIFF library that write and read a file.
struct TiffLibrary {
  void* handle = nullptr;
  void* (*open)(const char*, const char*) = nullptr;
  int (*setField)(void*, uint32_t, ...) = nullptr;
  int (*writeScanline)(void*, void*, uint32_t, uint16_t) = nullptr;
  void (*close)(void*) = nullptr;
  TiffLibrary() {
    handle = dlopen("libtiff.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    open = reinterpret_cast<decltype(open)>(dlsym(handle, "TIFFOpen"));
    setField = reinterpret_cast<decltype(setField)>(dlsym(handle, "TIFFSetField"));
    writeScanline = reinterpret_cast<decltype(writeScanline)>(dlsym(handle, "TIFFWriteScanline"));
    close = reinterpret_cast<decltype(close)>(dlsym(handle, "TIFFClose"));
  }
  ~TiffLibrary() {
    if (handle) dlclose(handle);
  }
  bool Usable() const { return open && setField && writeScanline && close; }
};

TEST(CcittRows, ALongPictureCodedByAnOutsideWriterReadsToTheSameBits) {
  TiffLibrary tiff;
  ASSERT_TRUE(tiff.Usable()) << "libtiff.so.6 is not installed: the test needs Debian's libtiff6 (scripts/setup.sh installs it)";
  // Rows of random runs: short ones, make-up lengths and beyond 2560.
  constexpr uint32_t width = 3000, height = 40;
  const size_t rowLength = (width + 7) / 8;
  std::mt19937 random(7);
  const uint32_t lengths[] = {1, 2, 7, 63, 64, 65, 200, 1728, 1791, 1792, 2560, 2600};
  Bytes picture(rowLength * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    bool black = y % 3 == 1;  // some rows start with a black pixel
    for (uint32_t x = 0; x < width;) {
      const uint32_t run = std::min(width - x, lengths[random() % std::size(lengths)]);
      if (black)
        for (uint32_t i = x; i < x + run; ++i) picture[y * rowLength + i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
      x += run;
      black = !black;
    }
  }
  const testing_tools::ScratchFolder folder("ccitt-rows");
  const std::string path = folder.File("rows.tif");
  void* out = tiff.open(path.c_str(), "w");
  ASSERT_NE(out, nullptr);
  tiff.setField(out, 256, width);
  tiff.setField(out, 257, height);
  tiff.setField(out, 258, 1);
  tiff.setField(out, 259, 2);  // CCITT modified Huffman
  tiff.setField(out, 262, 0);  // white is zero
  tiff.setField(out, 277, 1);
  tiff.setField(out, 278, 16);  // three strips
  tiff.setField(out, 284, 1);
  for (uint32_t y = 0; y < height; ++y) ASSERT_EQ(tiff.writeScanline(out, &picture[y * rowLength], y, 0), 1);
  tiff.close(out);
  const Bytes file = folder.Read("rows.tif");
  RgbImage image;
  ASSERT_TRUE(DecodeTiff(file.data(), file.size(), image));
  ASSERT_EQ(image.width, static_cast<int>(width));
  ASSERT_EQ(image.height, static_cast<int>(height));
  size_t wrong = 0;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const bool black = picture[y * rowLength + x / 8] & (0x80 >> (x % 8));
      const uint8_t shown = image.rgb[(static_cast<size_t>(y) * width + x) * 3];
      wrong += shown != (black ? 0 : 255);
    }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace vorn
