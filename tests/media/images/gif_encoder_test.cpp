// The GIF writer: the file's fixed parts byte for byte, the code widths and
// the clear code of the LZW data, sub-blocks of 254 bytes, the key colour,
// pictures that read back through the GIF reader to the same pixels, and
// files that giftext lists and PIL reads to the same indices and colours.
#include "media/images/gif_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "media/images/gif_decoder.h"
#include "media/images/image_viewer.h"
#include "tests/media/images/outside_tools.h"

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

// PIL's reading of GIF files: for each one a line "NAME MODE WIDTH
// HEIGHT TRANSPARENCY" (-1 for none), its pixels' indices in NAME.idx, its
// colour table in NAME.pal and its colours as RGB rows in NAME.rgb.
constexpr const char* kPilReadsGifs = R"PY(
import os, sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path)
    im.load()
    print(os.path.basename(path), im.mode, im.size[0], im.size[1], im.info.get("transparency", -1))
    open(path + ".idx", "wb").write(im.tobytes())
    open(path + ".pal", "wb").write(bytes(im.getpalette() or []))
    open(path + ".rgb", "wb").write(im.convert("RGB").tobytes())
)PY";

TEST(GifWriter, OutsideReadersListOurFilesAndReadTheirPixels) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"PIL", "python3-pil"}, {"giftext", "giflib-tools"}}));
  const ScratchFolder folder("gif-written");
  std::mt19937 random(3);
  // Noise of every depth, with and without a key colour; the large one
  // fills the code table many times over (a clear code each time).
  const struct {
    const char* name;
    int width, height, bits, key;
  } cases[] = {
      {"one.gif", 19, 7, 1, -1}, {"four.gif", 33, 21, 4, 9}, {"eight.gif", 97, 61, 8, 7}, {"large.gif", 320, 200, 8, -1},
  };
  std::string files;
  std::vector<IndexedPicture> pictures;
  for (const auto& c : cases) {
    std::vector<uint32_t> palette(size_t{1} << c.bits);
    for (uint32_t& colour : palette) colour = random() & 0xFFFFFF;
    IndexedPicture p = Indexed(c.width, c.height, c.bits, palette);
    for (uint8_t& index : p.indices) index = static_cast<uint8_t>(random() % palette.size());
    p.transparentIndex = c.key;
    std::vector<uint8_t> gif;
    ASSERT_TRUE(EncodeGif(p, gif)) << c.name;
    files += " " + folder.Write(c.name, gif);
    pictures.push_back(std::move(p));
    // giftext walks the whole file: its screen, the key and the end.
    const ToolRun listed = RunCommand("giftext " + folder.File(c.name));
    ASSERT_EQ(listed.status, 0) << listed.output;
    const std::string screen =
        "Screen Size - Width = " + std::to_string(c.width) + ", Height = " + std::to_string(c.height) + ".";
    EXPECT_NE(listed.output.find(screen), std::string::npos) << c.name << ":\n" << listed.output;
    EXPECT_NE(listed.output.find("BitsPerPixel = " + std::to_string(c.bits)), std::string::npos) << c.name;
    EXPECT_EQ(listed.output.find("Transparency on: yes") != std::string::npos, c.key >= 0) << c.name;
    if (c.key >= 0) {
      EXPECT_NE(listed.output.find("Transparent Index: " + std::to_string(c.key)), std::string::npos) << c.name;
    }
    EXPECT_NE(listed.output.find("GIF file terminated normally."), std::string::npos) << c.name;
  }
  const ToolRun read = RunCommand(std::string(kPython) + " " + folder.Write("read.py", kPilReadsGifs) + files);
  ASSERT_EQ(read.status, 0) << read.output;
  std::istringstream lines(read.output);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name, mode;
    int width = 0, height = 0, key = -2;
    ASSERT_TRUE(lines >> name >> mode >> width >> height >> key) << read.output;
    EXPECT_EQ(name, cases[i].name);
    EXPECT_EQ(mode, "P");
    EXPECT_EQ(width, cases[i].width);
    EXPECT_EQ(height, cases[i].height);
    EXPECT_EQ(key, cases[i].key) << name;
    EXPECT_EQ(folder.Read(name + ".idx"), pictures[i].indices) << name;
    const std::vector<uint8_t> table = folder.Read(name + ".pal");
    ASSERT_GE(table.size(), pictures[i].palette.size() * 3) << name;
    for (size_t e = 0; e < pictures[i].palette.size(); ++e) {
      const uint32_t colour = pictures[i].palette[e];
      EXPECT_EQ((uint32_t{table[e * 3]} << 16) | (uint32_t{table[e * 3 + 1]} << 8) | table[e * 3 + 2], colour) << name << " " << e;
    }
  }
  // The viewer saves a picture of a few colours as a GIF by its kind (44):
  // PIL sees the viewer's own pixels.
  RgbImage few;
  few.width = 25;
  few.height = 14;
  for (int i = 0; i < few.width * few.height; ++i) {
    const uint32_t colour = 0x3060C0u * static_cast<uint32_t>(random() % 5);
    few.rgb.insert(few.rgb.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)});
  }
  auto viewer = CImageViewer::FromFrames({PictureFrame{few}}, kImagePng);
  ASSERT_NE(viewer, nullptr);
  const std::string saved = folder.File("saved.gif");
  ASSERT_TRUE(viewer->SaveAs(std::u16string(saved.begin(), saved.end()), 44));
  const ToolRun savedRead = RunCommand(std::string(kPython) + " " + folder.File("read.py") + " " + saved);
  ASSERT_EQ(savedRead.status, 0) << savedRead.output;
  EXPECT_EQ(savedRead.output.rfind("saved.gif P 25 14 -1", 0), 0u) << savedRead.output;
  EXPECT_EQ(folder.Read("saved.gif.rgb"), viewer->CurrentPicture()->rgb);
}

}  // namespace
}  // namespace vorn
