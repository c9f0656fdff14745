// The readers of PCX, X bitmaps and TIFF and the X bitmap writer, over
// files made in the test: palettes and depths, the run-length and PackBits
// rows and their damage, LZW strips, both byte orders, and the headers
// that are refused before any picture is made; and TIFF files that PIL,
// ImageMagick and tiffcp made from PNG pictures, read to their pixels.
#include "media/images/raster_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/images/image_viewer.h"
#include "media/images/lzw_decoder.h"
#include "media/images/picture_decoders.h"
#include "tests/media/images/outside_tools.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A PCX header of the size and depth; the palette triples of the header
// are (i, 2i, 3i).
Bytes PcxHeader(int version, int bits, int planes, int width, int height, int bytesPerLine) {
  Bytes b(128, 0);
  b[0] = 10;
  b[1] = static_cast<uint8_t>(version);
  b[2] = 1;
  b[3] = static_cast<uint8_t>(bits);
  Put16(b, 8, width - 1);
  Put16(b, 10, height - 1);
  for (int i = 0; i < 16; ++i) {
    b[16 + i * 3] = static_cast<uint8_t>(i);
    b[17 + i * 3] = static_cast<uint8_t>(2 * i);
    b[18 + i * 3] = static_cast<uint8_t>(3 * i);
  }
  b[65] = static_cast<uint8_t>(planes);
  Put16(b, 66, bytesPerLine);
  return b;
}

const uint8_t* RasterPixel(const RgbImage& image, int x, int y) {
  return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

TEST(PcxReader, DepthsPalettesRunsAndTheirDamage) {
  RgbImage image;
  // 256 colours, version 5: a run of three 7s, then literal bytes; the
  // palette from the file's end (entry i is (i, 255 - i, 0)).
  Bytes file = PcxHeader(5, 8, 1, 4, 2, 4);
  file.insert(file.end(), {0xC3, 0x07, 0x09, 0x01, 0x02, 0x03, 0x04});
  file.push_back(12);
  for (int i = 0; i < 256; ++i) file.insert(file.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 0});
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(RasterPixel(image, 2, 0)[0], 7);
  EXPECT_EQ(RasterPixel(image, 3, 0)[0], 9);
  EXPECT_EQ(RasterPixel(image, 3, 1)[1], 255 - 4);
  // Version 3 means the default palette, which a 256-colour file cannot use.
  Bytes version3 = file;
  version3[1] = 3;
  EXPECT_FALSE(DecodePcx(version3.data(), version3.size(), image));
  // A run longer than what the row still needs fails the picture.
  Bytes crossing = file;
  crossing[128] = 0xC5;
  EXPECT_FALSE(DecodePcx(crossing.data(), crossing.size(), image));
  // 4 colours of width 5 (2 bytes a line): the fifth pixel is the first of
  // the second byte, from the header's palette.
  Bytes four = PcxHeader(5, 2, 1, 5, 1, 2);
  four.insert(four.end(), {0x1B, 0xC1, 0x80});  // 00 01 10 11, then 10 00 00 00
  ASSERT_TRUE(DecodePcx(four.data(), four.size(), image));
  EXPECT_EQ(RasterPixel(image, 3, 0)[1], 2 * 3);
  EXPECT_EQ(RasterPixel(image, 4, 0)[2], 3 * 2);
  // 16 colours in four planes: plane bits 1, 0, 1, 1 make 13.
  Bytes sixteen = PcxHeader(5, 1, 4, 8, 1, 1);
  sixteen.insert(sixteen.end(), {0x80, 0x00, 0x80, 0x80});
  ASSERT_TRUE(DecodePcx(sixteen.data(), sixteen.size(), image));
  EXPECT_EQ(RasterPixel(image, 0, 0)[0], 13);
  EXPECT_EQ(RasterPixel(image, 1, 0)[0], 0);
  // Cut short, unsupported depths, corners the wrong way round, a line too
  // short for its row, a header that claims more rows than the file holds.
  EXPECT_FALSE(DecodePcx(file.data(), 130, image));
  Bytes depth = PcxHeader(5, 4, 1, 4, 1, 2);
  depth.insert(depth.end(), {1, 2});
  EXPECT_FALSE(DecodePcx(depth.data(), depth.size(), image));
  Bytes backwards = four;
  Put16(backwards, 4, 10);
  EXPECT_FALSE(DecodePcx(backwards.data(), backwards.size(), image));
  Bytes narrow = PcxHeader(5, 1, 1, 16, 1, 1);
  narrow.insert(narrow.end(), {1});
  EXPECT_FALSE(DecodePcx(narrow.data(), narrow.size(), image));
  Bytes tall = PcxHeader(5, 1, 1, 8, 30000, 1);
  tall.insert(tall.end(), {0xC1, 0xFF});
  EXPECT_FALSE(DecodePcx(tall.data(), tall.size(), image));
  // Found by its first bytes and read by the viewer.
  EXPECT_EQ(DetectImageFormat(file.data(), file.size()), kImagePcx);
  EXPECT_NE(CImageViewer::FromBytes(file), nullptr);
}

const uint8_t* TextBytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(XbmReader, ValuesInHexOnlyAfterTheHeaderLines) {
  const std::string file =
      "#define dot_width 9\r\n#define dot_height 2\r\nstatic unsigned char dot_bits[] = {\r\n"
      "   0x01, 0x01, 0xfe, 0x00};\r\n";
  RgbImage image;
  ASSERT_TRUE(DecodeXbm(TextBytes(file), file.size(), image));
  EXPECT_EQ(image.width, 9);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(RasterPixel(image, 0, 0)[0], 0);    // the lowest bit is the leftmost pixel, black
  EXPECT_EQ(RasterPixel(image, 1, 0)[0], 255);  // white
  EXPECT_EQ(RasterPixel(image, 8, 0)[0], 0);    // the second byte's lowest bit
  EXPECT_EQ(RasterPixel(image, 1, 1)[0], 0);
  EXPECT_EQ(RasterPixel(image, 8, 1)[0], 255);
  const struct {
    const char* text;
    bool read;
  } cases[] = {
      {"#define a_width 8\n#define a_height 1\nstatic char a_bits[] = {\n 0xff};\n", true},
      {"#define a_width 16\n#define a_height 1\nstatic short a_bits[] = {\n 0x00ff};\n", true},
      // A blank line ends the header before the data line.
      {"#define a_width 8\n#define a_height 1\n\nstatic char a_bits[] = {\n 0xff};\n", false},
      // Decimal values are no values.
      {"#define a_width 8\n#define a_height 1\nstatic char a_bits[] = {\n 255, 255, 255};\n", false},
      // No height, another name, values that do not come.
      {"#define a_width 8\nstatic char a_bits[] = {\n 0xff};\n", false},
      {"#define a_width 8\n#define a_height 1\nstatic char a_data[] = {\n 0xff};\n", false},
      {"#define a_width 8\n#define a_height 2\nstatic char a_bits[] = {\n 0xff};\n", false},
      {"#define a_width 8\n#define a_height 1\nstatic char a_bits[] = {\n 0xff", false},
      {"#define a_width 30000\n#define a_height 30000\nstatic char a_bits[] = {\n 0xff};\n", false},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(DecodeXbm(TextBytes(text), text.size(), image), c.read) << text;
  }
  // 16-bit values give their low byte first.
  const std::string wide = cases[1].text;
  ASSERT_TRUE(DecodeXbm(TextBytes(wide), wide.size(), image));
  EXPECT_EQ(RasterPixel(image, 7, 0)[0], 0);
  EXPECT_EQ(RasterPixel(image, 8, 0)[0], 255);
}

TEST(XbmWriter, NamesTheBitsAfterTheFileAndReadsBackTheSamePixels) {
  RgbImage picture;
  picture.width = 9;
  picture.height = 2;
  picture.rgb.assign(9 * 2 * 3, 255);
  for (int x : {0, 8}) std::fill_n(&picture.rgb[static_cast<size_t>(x) * 3], 3, 0);  // row 0: pixels 0 and 8 black
  std::fill_n(&picture.rgb[(9 + 4) * 3], 3, 20);                                     // row 1: pixel 4 dark
  const std::string text = EncodeXbm(picture, u"C:\\pics\\a b.xbm");
  EXPECT_EQ(text,
            "#define a_b_width 9\n#define a_b_height 2\nstatic char a_b_bits[] = {\n"
            "   0x01, 0x01, 0x10, 0x00};\n\n");
  RgbImage back;
  ASSERT_TRUE(DecodeXbm(TextBytes(text), text.size(), back));
  ASSERT_EQ(back.width, 9);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(RasterPixel(back, x, y)[0] == 0, RasterPixel(picture, x, y)[0] < 128) << x << "," << y;
  // Twelve values a line.
  RgbImage wide;
  wide.width = 8 * 13;
  wide.height = 1;
  wide.rgb.assign(static_cast<size_t>(wide.width) * 3, 0);
  const std::string lines = EncodeXbm(wide, u"w.xbm");
  EXPECT_NE(lines.find("0xff,\n   0xff};"), std::string::npos) << lines;
}

// ---- TIFF ----

struct TiffEntry {
  uint16_t tag, type;
  uint32_t count, value;
};

// A TIFF file: the header, the pixel data at offset 8, the directory
// after it, and `extra` bytes after the directory (for values at offsets).
Bytes Tiff(bool big, const Bytes& pixels, std::vector<TiffEntry> entries, const Bytes& extra = {}) {
  Bytes b;
  auto put16 = [&](uint32_t v) {
    if (big) b.insert(b.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    else b.insert(b.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
  };
  auto put32 = [&](uint32_t v) {
    if (big) {
      put16(v >> 16);
      put16(v & 0xFFFF);
    } else {
      put16(v & 0xFFFF);
      put16(v >> 16);
    }
  };
  b.insert(b.end(), big ? std::initializer_list<uint8_t>{'M', 'M'} : std::initializer_list<uint8_t>{'I', 'I'});
  put16(42);
  put32(static_cast<uint32_t>(8 + pixels.size()));
  b.insert(b.end(), pixels.begin(), pixels.end());
  put16(static_cast<uint32_t>(entries.size()));
  for (const TiffEntry& e : entries) {
    put16(e.tag);
    put16(e.type);
    put32(e.count);
    // A SHORT value stands in the entry's first two bytes.
    if (e.type == 3 && e.count == 1) {
      put16(e.value);
      put16(0);
    } else {
      put32(e.value);
    }
  }
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}
// Where `extra` starts in a file of these pixels and entries.
uint32_t ExtraAt(const Bytes& pixels, size_t entries) {
  return static_cast<uint32_t>(8 + pixels.size() + 2 + 12 * entries);
}

std::vector<TiffEntry> GreyEntries(uint32_t width, uint32_t height, uint32_t bits, uint32_t compression,
                               uint16_t widthType = 3) {
  return {{256, widthType, 1, width}, {257, 3, 1, height}, {258, 3, 1, bits}, {259, 3, 1, compression},
          {262, 3, 1, 1},             {273, 4, 1, 8},      {278, 3, 1, height}};
}

// LZW codes of 9 bits, high bit first: a clear code, each byte as itself,
// the end code (a table that never reaches the wider codes).
Bytes LzwLiterals(const Bytes& data) {
  std::vector<int> codes = {256};
  codes.insert(codes.end(), data.begin(), data.end());
  codes.push_back(257);
  Bytes out;
  uint32_t buffer = 0;
  int count = 0;
  for (int c : codes) {
    buffer = (buffer << 9) | static_cast<uint32_t>(c);
    count += 9;
    while (count >= 8) {
      out.push_back(static_cast<uint8_t>(buffer >> (count - 8)));
      count -= 8;
    }
  }
  if (count > 0) out.push_back(static_cast<uint8_t>(buffer << (8 - count)));
  return out;
}

TEST(TiffReader, CompressionsByteOrdersAndRefusedDirectories) {
  const Bytes grey = {7, 7, 7, 255, 255, 170, 85, 0};  // 4 x 2, 8 bits
  RgbImage image;
  const struct {
    const char* name;
    bool big;
    Bytes data;
    uint32_t compression;
    uint16_t widthType;
  } files[] = {
      {"plain II", false, grey, 1, 3},
      {"plain MM, LONG width", true, grey, 1, 4},
      {"PackBits", false, {0xFE, 0x07, 0x00, 0xFF, 0x03, 0xFF, 0xAA, 0x55, 0x00}, 32773, 3},
      {"LZW MM", true, LzwLiterals(grey), 5, 3},
  };
  for (const auto& f : files) {
    const Bytes file = Tiff(f.big, f.data, GreyEntries(4, 2, 8, f.compression, f.widthType));
    ASSERT_TRUE(DecodeTiff(file.data(), file.size(), image)) << f.name;
    ASSERT_EQ(image.width, 4) << f.name;
    ASSERT_EQ(image.height, 2) << f.name;
    for (size_t i = 0; i < grey.size(); ++i) EXPECT_EQ(image.rgb[i * 3], grey[i]) << f.name << " " << i;
  }
  EXPECT_EQ(DetectImageFormat(Tiff(false, grey, GreyEntries(4, 2, 8, 1)).data(), 20), kImageTif);
  // 1 bit, white is zero (photometric 0).
  std::vector<TiffEntry> bilevel = GreyEntries(8, 1, 1, 1);
  bilevel[4].value = 0;
  const Bytes ones = Tiff(false, {0xF0}, bilevel);
  ASSERT_TRUE(DecodeTiff(ones.data(), ones.size(), image));
  EXPECT_EQ(image.rgb[0], 0);
  EXPECT_EQ(image.rgb[7 * 3], 255);
  // A 4-bit palette picture: its map of 3 x 16 values, reds first.
  Bytes pixels = {0x1F};
  std::vector<TiffEntry> mapped = GreyEntries(2, 1, 4, 1);
  mapped[4].value = 3;
  mapped.push_back({320, 3, 48, ExtraAt(pixels, mapped.size() + 1)});
  Bytes map(96, 0);
  map[2 * 1] = 0xFF, map[2 * 1 + 1] = 0xFF;            // red of entry 1
  map[2 * (32 + 15)] = 0xFF, map[2 * (32 + 15) + 1] = 0xFF;  // blue of entry 15
  const Bytes palette = Tiff(false, pixels, mapped, map);
  ASSERT_TRUE(DecodeTiff(palette.data(), palette.size(), image));
  EXPECT_EQ(image.rgb[0], 255);
  EXPECT_EQ(image.rgb[2], 0);
  EXPECT_EQ(image.rgb[5], 255);
  // Refused: a map of the wrong size with photometric 3, 8193 strips, a
  // PackBits run past the row, CCITT of 8 bits, no strips, a strip
  // past the file's end, an LZW strip that ends too soon.
  std::vector<TiffEntry> wrongMap = mapped;
  wrongMap.back().count = 45;
  const Bytes wrong = Tiff(false, pixels, wrongMap, map);
  EXPECT_FALSE(DecodeTiff(wrong.data(), wrong.size(), image));
  std::vector<TiffEntry> many = GreyEntries(4, 2, 8, 1);
  many[5] = {273, 4, 8193, ExtraAt(grey, many.size())};
  const Bytes manyStrips = Tiff(false, grey, many, Bytes(8193 * 4, 0));
  EXPECT_FALSE(DecodeTiff(manyStrips.data(), manyStrips.size(), image));
  const Bytes overrun = Tiff(false, {0x84, 0, 0, 0, 0, 0}, GreyEntries(4, 2, 8, 32773));
  EXPECT_FALSE(DecodeTiff(overrun.data(), overrun.size(), image));
  const Bytes ccitt = Tiff(false, {0x35}, GreyEntries(1, 1, 8, 2));
  EXPECT_FALSE(DecodeTiff(ccitt.data(), ccitt.size(), image));
  std::vector<TiffEntry> noStrips = GreyEntries(4, 2, 8, 1);
  noStrips.erase(noStrips.begin() + 5);
  const Bytes stripless = Tiff(false, grey, noStrips);
  EXPECT_FALSE(DecodeTiff(stripless.data(), stripless.size(), image));
  std::vector<TiffEntry> far = GreyEntries(4, 2, 8, 1);
  far[5].value = 100000;
  const Bytes farStrip = Tiff(false, grey, far);
  EXPECT_FALSE(DecodeTiff(farStrip.data(), farStrip.size(), image));
  Bytes shortLzw = LzwLiterals({1, 2, 3});
  const Bytes cut = Tiff(false, shortLzw, GreyEntries(4, 2, 8, 5));
  EXPECT_FALSE(DecodeTiff(cut.data(), cut.size(), image));
  // A PackBits control of -128 produces nothing.
  const Bytes skip = Tiff(false, {0x80, 0x03, 1, 2, 3, 4, 0x80, 0x03, 5, 6, 7, 8}, GreyEntries(4, 2, 8, 32773));
  ASSERT_TRUE(DecodeTiff(skip.data(), skip.size(), image));
  EXPECT_EQ(image.rgb[0], 1);
  EXPECT_EQ(image.rgb[4 * 3], 5);
}

// The shared LZW decoder: TIFF widens its codes one code before GIF does.
struct ListCodes {
  std::vector<std::pair<int, int>> codes;  // (width expected, code)
  size_t at = 0;
  bool Next(int bits, int& code) {
    if (at >= codes.size()) return false;
    EXPECT_EQ(bits, codes[at].first) << "code " << at;
    code = codes[at++].second;
    return true;
  }
};

// The PNG pictures the TIFF files are made from (PIL): 1 bit, 4 and 8
// bits of grey, 16 and 256 colours, each 45 x 23 (odd, so that rows end
// inside a byte), and their colours as RGB rows in NAME.png.rgb; then
// PIL's TIFF files, each argument "SOURCE OUT COMPRESSION ORDER". PIL
// writes big-endian files only through its own writer (uncompressed, the
// sizes as LONG values), chosen here by its table of byte orders.
constexpr const char* kTiffSources = R"PY(
import random, sys
from PIL import Image, TiffImagePlugin
folder = sys.argv[1]
random.seed(7)
w, h = 45, 23

def make(mode, values, name, table=None, **options):
    im = Image.new(mode, (w, h))
    if table:
        im.putpalette(table)
    im.putdata(values)
    im.save(folder + "/" + name, **options)
    open(folder + "/" + name + ".rgb", "wb").write(im.convert("RGB").tobytes())

stripes = [255 if (x // 3 + y) % 4 < 2 or random.random() < 0.1 else 0 for y in range(h) for x in range(w)]
make("1", stripes, "one.png")
make("L", [random.randrange(16) * 17 for _ in range(w * h)], "grey4.png")
make("L", [random.randrange(256) for _ in range(w * h)], "grey8.png")
make("P", [random.randrange(16) for _ in range(w * h)], "colour4.png",
     [random.randrange(256) for _ in range(48)] + [0] * 720, bits=4)
make("P", [random.randrange(256) for _ in range(w * h)], "colour8.png", [random.randrange(256) for _ in range(768)])
for job in sys.argv[2:]:
    source, out, compression, order = job.split(":")
    im = Image.open(folder + "/" + source)
    saved = dict(TiffImagePlugin.SAVE_INFO)
    if order == "MM":
        for mode, info in saved.items():
            TiffImagePlugin.SAVE_INFO[mode] = (info[0], b"MM") + info[2:]
    im.save(folder + "/" + out, compression=compression)
    TiffImagePlugin.SAVE_INFO.update(saved)
)PY";

TEST(TiffReader, FilesOfOutsideWritersReadToThePixelsOfTheirPng) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"PIL", "python3-pil"}, {"convert", "imagemagick"}, {"tiffcp", "libtiff-tools"},
                              {"tiffinfo", "libtiff-tools"}}));
  const ScratchFolder folder("tiff-outside");
  enum Maker { kPil, kMagick, kTiffcp };
  // Each file: who makes it, from what and how (PIL: compression and byte
  // order; ImageMagick and tiffcp: their options), and what tiffinfo says
  // it holds. tiffcp's -B writes big-endian, -r the rows of a strip.
  const struct {
    const char* file;
    Maker maker;
    const char* source;
    const char* how;
    int bits;
    const char* compression;
    const char* photometric;
  } files[] = {
      {"one_none.tif", kPil, "one.png", "raw:II", 1, "None", "min-is-black"},
      {"one_packbits.tif", kPil, "one.png", "packbits:II", 1, "PackBits", "min-is-black"},
      {"one_lzw.tif", kPil, "one.png", "tiff_lzw:II", 1, "LZW", "min-is-black"},
      {"one_ccitt.tif", kPil, "one.png", "tiff_ccitt:II", 1, "CCITT RLE", "min-is-black"},
      {"one_white.tif", kMagick, "one.png", "-depth 1 -define quantum:polarity=min-is-white -compress RLE", 1,
       "PackBits", "min-is-white"},
      {"one_ccitt_mm.tif", kTiffcp, "one_ccitt.tif", "-B -r 7", 1, "CCITT RLE", "min-is-black"},
      {"one_lzw_mm.tif", kTiffcp, "one_none.tif", "-B -c lzw -r 5", 1, "LZW", "min-is-black"},
      {"one_none_mm.tif", kPil, "one.png", "raw:MM", 1, "None", "min-is-black"},
      {"grey4_none.tif", kMagick, "grey4.png", "-depth 4 -compress None", 4, "None", "min-is-black"},
      {"grey4_packbits_mm.tif", kTiffcp, "grey4_none.tif", "-B -c packbits -r 4", 4, "PackBits", "min-is-black"},
      {"grey4_lzw_mm.tif", kTiffcp, "grey4_none.tif", "-B -c lzw -r 6", 4, "LZW", "min-is-black"},
      {"colour4_lzw.tif", kMagick, "colour4.png", "-compress LZW", 4, "LZW", "palette"},
      {"colour4_none_mm.tif", kTiffcp, "colour4_lzw.tif", "-B -c none", 4, "None", "palette"},
      {"grey8_none.tif", kPil, "grey8.png", "raw:II", 8, "None", "min-is-black"},
      {"grey8_packbits.tif", kPil, "grey8.png", "packbits:II", 8, "PackBits", "min-is-black"},
      {"grey8_lzw.tif", kPil, "grey8.png", "tiff_lzw:II", 8, "LZW", "min-is-black"},
      {"grey8_lzw_mm.tif", kTiffcp, "grey8_lzw.tif", "-B -r 3", 8, "LZW", "min-is-black"},
      {"colour8_none_mm.tif", kPil, "colour8.png", "raw:MM", 8, "None", "palette"},
      {"colour8_packbits.tif", kPil, "colour8.png", "packbits:II", 8, "PackBits", "palette"},
      {"colour8_lzw.tif", kPil, "colour8.png", "tiff_lzw:II", 8, "LZW", "palette"},
      {"colour8_packbits_mm.tif", kTiffcp, "colour8_lzw.tif", "-B -c packbits -r 8", 8, "PackBits", "palette"},
  };
  // PIL's files first, then ImageMagick's, then tiffcp's (made from both).
  std::string pil = std::string(kPython) + " " + folder.Write("make.py", kTiffSources) + " " + folder.path(), others;
  for (Maker maker : {kMagick, kTiffcp})
    for (const auto& f : files)
      if (f.maker == maker)
        others += std::string(maker == kMagick ? " && convert " : " && tiffcp ") + (maker == kMagick ? "" : f.how) + " " +
                  folder.File(f.source) + " " + (maker == kMagick ? f.how : "") + " " + folder.File(f.file);
  for (const auto& f : files)
    if (f.maker == kPil) pil += std::string(" ") + f.source + ":" + f.file + ":" + f.how;
  const ToolRun made = RunCommand(pil + others);
  ASSERT_EQ(made.status, 0) << made.output;
  for (const auto& f : files) {
    const ToolRun info = RunCommand("tiffinfo " + folder.File(f.file));
    ASSERT_EQ(info.status, 0) << f.file << ": " << info.output;
    EXPECT_NE(info.output.find(std::string("Compression Scheme: ") + f.compression + "\n"), std::string::npos)
        << f.file << ":\n" << info.output;
    EXPECT_NE(info.output.find(std::string("Photometric Interpretation: ") + f.photometric), std::string::npos)
        << f.file << ":\n" << info.output;
    const Bytes tiff = folder.Read(f.file);
    const std::string order(std::string(f.file).find("_mm") != std::string::npos ? "MM" : "II");
    ASSERT_GT(tiff.size(), 8u);
    EXPECT_EQ(std::string(tiff.begin(), tiff.begin() + 2), order) << f.file;
    RgbImage image;
    ASSERT_TRUE(DecodeTiff(tiff.data(), tiff.size(), image)) << f.file;
    EXPECT_EQ(image.bits, f.bits) << f.file;
    ASSERT_EQ(image.width, 45) << f.file;
    ASSERT_EQ(image.height, 23) << f.file;
    const std::string png = std::string(f.file).substr(0, std::string(f.file).find('_')) + ".png";
    EXPECT_EQ(image.rgb, folder.Read(png + ".rgb")) << f.file;
  }
}

TEST(LzwDecoder, TheCodeWidthGrowsOneCodeEarlierForTiff) {
  // Minimum size 2 (clear 4, end 5): literals add entries 6, 7; with the
  // early change the width is 4 from the code after entry 6 is made.
  for (bool early : {false, true}) {
    ListCodes codes;
    codes.codes = {{3, 4}, {3, 1}, {3, 2}, {early ? 4 : 3, 3}, {4, 0}, {4, 5}};
    std::vector<uint8_t> out(16);
    size_t produced = 0;
    EXPECT_EQ(DecodeLzw(codes, 2, early, out.data(), out.size(), produced), LzwResult::kEnded);
    EXPECT_EQ(produced, 4u);
    EXPECT_EQ(out[3], 0);
  }
  // A code beyond the next free entry is damage; the end of the codes
  // without an end code keeps what came.
  ListCodes damaged;
  damaged.codes = {{3, 4}, {3, 1}, {3, 7}};
  std::vector<uint8_t> out(8);
  size_t produced = 0;
  EXPECT_EQ(DecodeLzw(damaged, 2, false, out.data(), out.size(), produced), LzwResult::kDamaged);
  EXPECT_EQ(produced, 1u);
  ListCodes cut;
  cut.codes = {{3, 4}, {3, 1}, {3, 6}};
  EXPECT_EQ(DecodeLzw(cut, 2, false, out.data(), out.size(), produced), LzwResult::kCutShort);
  EXPECT_EQ(produced, 3u);  // 1, then entry 6 is "1 1"
}

TEST(ToneTables, LevelTenKeepsValuesAndHigherLevelsDarkenAlongTheirCurves) {
  const std::vector<uint8_t> identity = BuildToneTable(10);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(identity[static_cast<size_t>(v)], v);
  EXPECT_EQ(BuildToneTable(5), identity);  // below 10 counts as 10
  const struct {
    int level, value, expected;
  } cases[] = {
      {20, 128, 64},  // 255 x (128 / 255)^2
      {30, 128, 32},  // ^3
      {15, 128, 91},  // ^1.5
      {17, 128, 80},  // (91 x 6 + 64 x 4 + 5) / 10
      {12, 128, 113},  // (128 x 6 + 91 x 4 + 5) / 10, the identity below 15
      {40, 128, 32},  // above 30 counts as 30
      {20, 255, 255}, {20, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToneCurveValue(c.level, static_cast<uint8_t>(c.value)), c.expected) << c.level << " " << c.value;
}

}  // namespace
}  // namespace vorn
