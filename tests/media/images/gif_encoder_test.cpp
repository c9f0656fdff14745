// The GIF writer: the file's fixed parts byte for byte, the code widths and
// the clear code of the LZW data, sub-blocks of 254 bytes, the key colour,
// and pictures that read back through the GIF reader to the same pixels.
#include "media/images/gif_encoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/images/gif_decoder.h"

namespace vorn {
namespace {

IndexedPicture Indexed(int width, int height, int bits, std::vector<uint32_t> palette) {
  IndexedPicture p;
  p.width = width;
  p.height = height;
  p.bits = bits;
  p.palette = std::move(palette);
  p.indices.resize(static_cast<size_t>(width) * height);
  return p;
}

// The sub-block lengths of the image data that starts at `at` (the byte
// after the minimum code size), up to the 0 byte.
std::vector<int> SubBlocks(const std::vector<uint8_t>& gif, size_t at) {
  std::vector<int> lengths;
  while (at < gif.size() && gif[at] != 0) {
    lengths.push_back(gif[at]);
    at += gif[at] + 1;
  }
  return lengths;
}

// Codes of the data, low bit first, read with the decoder's width rule.
std::vector<int> Codes(const std::vector<uint8_t>& gif, size_t at, int minimumBits) {
  std::vector<uint8_t> bytes;
  while (at < gif.size() && gif[at] != 0) {
    bytes.insert(bytes.end(), gif.begin() + static_cast<long>(at) + 1, gif.begin() + static_cast<long>(at) + 1 + gif[at]);
    at += gif[at] + 1;
  }
  std::vector<int> codes;
  const int clear = 1 << minimumBits;
  int bits = minimumBits + 1, next = clear + 2, count = 0;
  uint32_t buffer = 0;
  size_t in = 0;
  bool first = true;
  for (;;) {
    while (count < bits && in < bytes.size()) {
      buffer |= uint32_t{bytes[in++]} << count;
      count += 8;
    }
    if (count < bits) break;
    const int code = static_cast<int>(buffer & ((1u << bits) - 1));
    buffer >>= bits;
    count -= bits;
    codes.push_back(code);
    if (code == clear + 1) break;
    if (code == clear) {
      bits = minimumBits + 1;
      next = clear + 2;
      first = true;
      continue;
    }
    if (first) {
      first = false;
      continue;
    }
    if (next < 4096 && ++next == (1 << bits) && bits < 12) ++bits;
  }
  return codes;
}

TEST(GifWriter, TheFixedPartsOfAnEightBitGif89aAreByteExact) {
  IndexedPicture p = Indexed(3, 2, 8, {0xFF0000, 0x00FF00, 0x0000FF});
  p.indices = {0, 1, 2, 2, 1, 0};
  p.transparentIndex = 1;
  std::vector<uint8_t> gif;
  ASSERT_TRUE(EncodeGif(p, gif));
  const std::vector<uint8_t> head = {'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0xF7, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(gif.begin(), gif.begin() + 13), head);
  // The table: the three colours, then black up to 256 entries.
  EXPECT_EQ(gif[13], 0xFF);
  EXPECT_EQ(gif[17], 0xFF);
  EXPECT_EQ(gif[21], 0xFF);
  EXPECT_EQ(gif[13 + 3 * 255], 0);
  const size_t after = 13 + 3 * 256;
  const std::vector<uint8_t> control = {0x21, 0xF9, 4, 1, 0, 0, 1, 0};
  EXPECT_EQ(std::vector<uint8_t>(gif.begin() + after, gif.begin() + after + 8), control);
  const std::vector<uint8_t> descriptor = {0x2C, 0, 0, 0, 0, 3, 0, 2, 0, 7, 8};
  EXPECT_EQ(std::vector<uint8_t>(gif.begin() + after + 8, gif.begin() + after + 19), descriptor);
  EXPECT_EQ(gif.back(), 0x3B);
  EXPECT_EQ(gif[gif.size() - 2], 0);
  // Read back: the pixels, the transparent one showing the background.
  RgbImage back;
  ASSERT_EQ(DecodeGif(gif.data(), gif.size(), 0x00FFFFFF, back), GifResult::kOk);
  EXPECT_EQ(back.rgb[0], 0xFF);                   // red
  EXPECT_EQ(back.rgb[3 * 1 + 0], 0xFF);           // the key: the white background
  EXPECT_EQ(back.rgb[3 * 2 + 2], 0xFF);           // blue
  // Without a key colour: GIF87a and no graphic control.
  p.transparentIndex = -1;
  ASSERT_TRUE(EncodeGif(p, gif));
  EXPECT_EQ(gif[4], '7');
  EXPECT_EQ(gif[after], 0x2C);
}

TEST(GifWriter, CodeWidthsStartAtTheMinimumSizeAndAFullTableIsCleared) {
  // 1 bit: minimum code size 2, first width 3, clear code 4, two colours.
  IndexedPicture one = Indexed(4, 1, 1, {0x000000, 0xFFFFFF});
  one.indices = {0, 1, 1, 0};
  std::vector<uint8_t> gif;
  ASSERT_TRUE(EncodeGif(one, gif));
  EXPECT_EQ(gif[10], 0x80);
  const size_t descriptor = 13 + 6;
  EXPECT_EQ(gif[descriptor + 10], 2);
  const std::vector<int> codes = Codes(gif, descriptor + 11, 2);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), 4);
  EXPECT_EQ(codes.back(), 5);
  // A picture of noise fills the table: a clear code follows, the width
  // goes back, and the picture reads back whole.
  IndexedPicture noise = Indexed(300, 100, 8, std::vector<uint32_t>(256));
  for (size_t i = 0; i < 256; ++i) noise.palette[i] = static_cast<uint32_t>(i * 0x010101);
  uint32_t seed = 12345;
  for (uint8_t& v : noise.indices) {
    seed = seed * 1103515245 + 12345;
    v = static_cast<uint8_t>(seed >> 16);
  }
  ASSERT_TRUE(EncodeGif(noise, gif));
  const size_t start = 13 + 3 * 256 + 10;
  const std::vector<int> all = Codes(gif, start + 1, 8);
  EXPECT_GT(std::count(all.begin(), all.end(), 256), 1);  // the first and a later clear
  for (int n : SubBlocks(gif, start + 1)) EXPECT_LE(n, 254);
  EXPECT_EQ(SubBlocks(gif, start + 1).front(), 254);
  RgbImage back;
  ASSERT_EQ(DecodeGif(gif.data(), gif.size(), 0, back), GifResult::kOk);
  for (size_t i = 0; i < noise.indices.size(); ++i) ASSERT_EQ(back.rgb[i * 3], noise.indices[i]) << i;
}

TEST(GifWriter, PicturesThatAreNoPalettePicturesAreRefused) {
  std::vector<uint8_t> gif;
  EXPECT_FALSE(EncodeGif(Indexed(2, 2, 24, {}), gif));
  EXPECT_TRUE(gif.empty());
  EXPECT_FALSE(EncodeGif(Indexed(0, 2, 8, {}), gif));
  IndexedPicture out = Indexed(2, 1, 1, {0, 0xFFFFFF});
  out.indices = {0, 2};  // past a 1-bit table
  EXPECT_FALSE(EncodeGif(out, gif));
  // More than 256 colours is no palette picture.
  RgbImage rainbow;
  rainbow.width = 300;
  rainbow.height = 1;
  for (int x = 0; x < 300; ++x) rainbow.rgb.insert(rainbow.rgb.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), 0});
  IndexedPicture indexed;
  EXPECT_FALSE(IndexedFromRgb(rainbow, {}, indexed));
  // A few colours and a transparent mask: 4 bits, the key last.
  rainbow.width = 3;
  rainbow.rgb.resize(9);
  ASSERT_TRUE(IndexedFromRgb(rainbow, {0, 1, 0}, indexed));
  EXPECT_EQ(indexed.bits, 4);
  EXPECT_EQ(indexed.transparentIndex, 2);
  EXPECT_EQ(indexed.indices, (std::vector<uint8_t>{0, 2, 1}));
}

}  // namespace
}  // namespace vorn
