// The GIF reader and the JPEG conversion: pictures made by a small LZW
// writer of the test's own (with and without a clear code when the code
// table fills), the well-known one-pixel transparent GIF, a BMP file,
// damaged files, and the JPEG read back by libjpeg; and files that PIL
// and ImageMagick made, read to the pixels PIL reads from them.
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "host/os/gdi.h"
#include "host/os/printing.h"
#include "media/images/gif_decoder.h"
#include "media/images/image_viewer.h"
#include "media/images/jpeg_conversion.h"
#include "media/images/picture_decoders.h"
#include "tests/media/images/outside_tools.h"
#include "tests/media/images/picture_testing.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

void Word(Bytes& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The LZW data of `indices`, with codes packed low bit first into
// sub-blocks of up to 255 bytes. With `clearWhenFull` a clear code starts
// a new table when it fills; without, the full table is used on.
Bytes Lzw(const std::vector<uint8_t>& indices, int minimumBits, bool clearWhenFull) {
  const int clear = 1 << minimumBits, end = clear + 1;
  Bytes packed;
  uint32_t buffer = 0;
  int count = 0, bits = minimumBits + 1, next = clear + 2;
  auto emit = [&](int code) {
    buffer |= static_cast<uint32_t>(code) << count;
    count += bits;
    while (count >= 8) {
      packed.push_back(static_cast<uint8_t>(buffer & 0xFF));
      buffer >>= 8;
      count -= 8;
    }
  };
  std::map<std::pair<int, int>, int> table;
  emit(clear);
  int current = -1;
  for (uint8_t index : indices) {
    if (current < 0) {
      current = index;
      continue;
    }
    const auto found = table.find({current, index});
    if (found != table.end()) {
      current = found->second;
      continue;
    }
    emit(current);
    if (next < 4096) {
      table[{current, index}] = next;
      if (next == (1 << bits) && bits < 12) ++bits;
      ++next;
    } else if (clearWhenFull) {
      emit(clear);
      table.clear();
      bits = minimumBits + 1;
      next = clear + 2;
    }
    current = index;
  }
  if (current >= 0) emit(current);
  emit(end);
  if (count > 0) packed.push_back(static_cast<uint8_t>(buffer & 0xFF));
  Bytes blocks;
  for (size_t at = 0; at < packed.size(); at += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - at);
    blocks.push_back(static_cast<uint8_t>(n));
    blocks.insert(blocks.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                  packed.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  blocks.push_back(0);
  return blocks;
}

struct Picture {
  int screenWidth = 0, screenHeight = 0;
  int left = 0, top = 0, width = 0, height = 0;
  int paletteBits = 1;  // 2^(n+1) entries
  bool local = false, interlaced = false, clearWhenFull = true;
  int transparent = -1;
  std::vector<uint8_t> indices;  // in stored row order
};

// A picture that covers its screen.
Picture Covering(int width, int height, int paletteBits, int transparent = -1) {
  Picture p;
  p.screenWidth = p.width = width;
  p.screenHeight = p.height = height;
  p.paletteBits = paletteBits;
  p.transparent = transparent;
  return p;
}

uint8_t Channel(int index, int shift) { return static_cast<uint8_t>((index * 37 + shift) & 0xFF); }

// The palette every test picture uses: entry i is (37i, 37i+80, 37i+160).
Bytes Palette(int bits) {
  Bytes colours;
  for (int i = 0; i < (2 << bits); ++i)
    for (int shift : {0, 80, 160}) colours.push_back(Channel(i, shift));
  return colours;
}

Bytes MakeGif(const Picture& p) {
  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  Word(out, p.screenWidth);
  Word(out, p.screenHeight);
  out.push_back(p.local ? 0 : static_cast<uint8_t>(0x80 | p.paletteBits));
  out.push_back(0);
  out.push_back(0);
  if (!p.local) {
    const Bytes colours = Palette(p.paletteBits);
    out.insert(out.end(), colours.begin(), colours.end());
  }
  if (p.transparent >= 0) out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(p.transparent), 0});
  out.insert(out.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 0});  // a comment, read past
  out.push_back(0x2C);
  Word(out, p.left);
  Word(out, p.top);
  Word(out, p.width);
  Word(out, p.height);
  out.push_back(static_cast<uint8_t>((p.local ? 0x80 | p.paletteBits : 0) | (p.interlaced ? 0x40 : 0)));
  if (p.local) {
    const Bytes colours = Palette(p.paletteBits);
    out.insert(out.end(), colours.begin(), colours.end());
  }
  const int minimumBits = std::max(2, p.paletteBits + 1);
  out.push_back(static_cast<uint8_t>(minimumBits));
  const Bytes data = Lzw(p.indices, minimumBits, p.clearWhenFull);
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(0x3B);
  return out;
}

std::vector<uint8_t> RandomIndices(size_t n, int colours, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> v(n);
  // Runs of repeats, so that long strings and the table's reuse show.
  for (size_t i = 0; i < n; ++i) v[i] = (i > 0 && random() % 3 == 0) ? v[i - 1] : static_cast<uint8_t>(random() % colours);
  return v;
}

constexpr uint32_t kBackground = 0x00332211;  // red 0x11, green 0x22, blue 0x33

std::vector<uint8_t> Pixel(const RgbImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}
std::vector<uint8_t> Entry(int index) { return {Channel(index, 0), Channel(index, 80), Channel(index, 160)}; }
const std::vector<uint8_t> kBackdrop{0x11, 0x22, 0x33};

TEST(GifDecoder, PicturesOfEverySizeComeBackAsTheyWereWritten) {
  struct Case {
    const char* what;
    int width, height, paletteBits;
    bool clearWhenFull;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, 1, true},
      {"a small odd size", 3, 7, 2, true},
      {"256 colours, the table filling", 64, 64, 7, true},
      {"4 colours, 12-bit codes", 200, 150, 1, true},
      {"a full table used on", 120, 120, 7, false},
  };
  for (const Case& c : cases) {
    Picture p = Covering(c.width, c.height, c.paletteBits);
    p.clearWhenFull = c.clearWhenFull;
    p.indices = RandomIndices(static_cast<size_t>(c.width) * c.height, 2 << c.paletteBits, 7);
    const Bytes gif = MakeGif(p);
    RgbImage image;
    ASSERT_EQ(DecodeGif(gif.data(), gif.size(), kBackground, image), GifResult::kOk) << c.what;
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) wrong += Pixel(image, x, y) != Entry(p.indices[static_cast<size_t>(y) * c.width + x]);
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

// A picture with no colour table at all shows in the default colours of
// its screen's colour bits: the 16 for 4 bits, black and white for 1.
TEST(GifDecoder, APictureWithoutAnyColourTableTakesTheDefaultColours) {
  for (const int bits : {4, 1}) {
    Bytes gif{'G', 'I', 'F', '8', '7', 'a'};
    Word(gif, 4);
    Word(gif, 1);
    gif.insert(gif.end(), {static_cast<uint8_t>(bits - 1), 0, 0});
    gif.push_back(0x2C);
    Word(gif, 0);
    Word(gif, 0);
    Word(gif, 4);
    Word(gif, 1);
    gif.push_back(0);
    const int minimumBits = std::max(2, bits);
    gif.push_back(static_cast<uint8_t>(minimumBits));
    const std::vector<uint8_t> indices = bits == 4 ? std::vector<uint8_t>{0, 1, 9, 15} : std::vector<uint8_t>{0, 1, 1, 0};
    const Bytes data = Lzw(indices, minimumBits, true);
    gif.insert(gif.end(), data.begin(), data.end());
    gif.push_back(0x3B);
    RgbImage image;
    ASSERT_EQ(DecodeGif(gif.data(), gif.size(), 0x808080, image), GifResult::kOk) << bits;
    const Bytes expected = bits == 4 ? Bytes{0, 0, 0, 0, 0, 128, 0, 0, 255, 255, 255, 255}
                                     : Bytes{0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0};
    EXPECT_EQ(image.rgb, expected) << bits;
  }
}

TEST(GifDecoder, AFrameWithoutATableTakesTheLastOneReadInAFileWithoutOne) {
  // A 2 x 1 screen without a table (1 colour bit: black and white by
  // default); frame 0 with a table of four colours of its own, index 2
  // over the screen; frame 1 without a table, index 3 at (1, 0).
  Bytes gif{'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x00, 0, 0, 0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x81};
  for (const Bytes& part : {Palette(1), Bytes{2}, Lzw({2, 2}, 2, true), Bytes{0x2C, 1, 0, 0, 0, 1, 0, 1, 0, 0x00, 2},
                            Lzw({3}, 2, true), Bytes{0x3B}})
    gif.insert(gif.end(), part.begin(), part.end());
  std::vector<GifFrame> frames;
  ASSERT_EQ(DecodeGifFrames(gif.data(), gif.size(), kBackground, frames), GifResult::kOk);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(Pixel(frames[0].picture, 0, 0), Entry(2));
  EXPECT_EQ(Pixel(frames[1].picture, 0, 0), Entry(2));
  EXPECT_EQ(Pixel(frames[1].picture, 1, 0), Entry(3)) << "the first frame's table, not white";
}

TEST(GifDecoder, AFrameLiesOnItsScreenWithItsOwnRowsColoursAndTransparency) {
  // A 2 x 8 interlaced frame with a local palette at (1, 1) of a 4 x 10
  // screen; index 3 is transparent.
  Picture p;
  p.screenWidth = 4;
  p.screenHeight = 10;
  p.left = p.top = 1;
  p.width = 2;
  p.height = 8;
  p.local = p.interlaced = true;
  p.paletteBits = 2;
  p.transparent = 3;
  // Stored rows in pass order: 0, 4 | 2, 6 | 1, 3, 5, 7; screen row r holds index r.
  for (int row : {0, 4, 2, 6, 1, 3, 5, 7}) p.indices.insert(p.indices.end(), 2, static_cast<uint8_t>(row));
  const Bytes gif = MakeGif(p);
  RgbImage image;
  ASSERT_EQ(DecodeGif(gif.data(), gif.size(), kBackground, image), GifResult::kOk);
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 10);
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(Pixel(image, 2, row + 1), row == 3 ? kBackdrop : Entry(row)) << row;
  EXPECT_EQ(Pixel(image, 0, 0), kBackdrop) << "outside the frame";
  EXPECT_EQ(Pixel(image, 3, 9), kBackdrop);
  // The one-pixel transparent GIF that pages use as a spacer.
  const Bytes spacer{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                     0x21, 0xF9, 4, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  ASSERT_EQ(DecodeGif(spacer.data(), spacer.size(), kBackground, image), GifResult::kOk);
  EXPECT_EQ(Pixel(image, 0, 0), kBackdrop);
}

// An animation on a 4 x 2 screen of the global palette: a full frame of
// index 0 for 100 ms; index 1 at (1, 0) and (2, 0) for no time, then
// disposed of to the background; index 2 at (3, 1) for 50 ms.
Bytes Animation() {
  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  Word(out, 4);
  Word(out, 2);
  out.insert(out.end(), {0x81, 0, 0});
  const Bytes colours = Palette(1);
  out.insert(out.end(), colours.begin(), colours.end());
  struct Frame {
    int left, top, width, height, index, hundredths, disposal;
  } frames[] = {{0, 0, 4, 2, 0, 10, 1}, {1, 0, 2, 1, 1, 0, 2}, {3, 1, 1, 1, 2, 5, 0}};
  for (const Frame& f : frames) {
    out.insert(out.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(f.disposal << 2), static_cast<uint8_t>(f.hundredths), 0, 0, 0});
    out.push_back(0x2C);
    for (int v : {f.left, f.top, f.width, f.height}) Word(out, v);
    out.push_back(0);
    out.push_back(2);
    const Bytes data = Lzw(std::vector<uint8_t>(static_cast<size_t>(f.width * f.height), static_cast<uint8_t>(f.index)), 2, true);
    out.insert(out.end(), data.begin(), data.end());
  }
  out.push_back(0x3B);
  return out;
}

TEST(GifDecoder, AnAnimationGivesEveryFrameOnItsScreenWithItsDelay) {
  const Bytes gif = Animation();
  std::vector<GifFrame> frames;
  ASSERT_EQ(DecodeGifFrames(gif.data(), gif.size(), kBackground, frames), GifResult::kOk);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].delayMs, 100);
  EXPECT_EQ(frames[1].delayMs, 0);
  EXPECT_EQ(frames[2].delayMs, 50);
  EXPECT_EQ(Pixel(frames[0].picture, 1, 0), Entry(0));
  EXPECT_EQ(Pixel(frames[1].picture, 1, 0), Entry(1));
  EXPECT_EQ(Pixel(frames[1].picture, 0, 0), Entry(0)) << "the first frame stays under the second";
  EXPECT_EQ(Pixel(frames[2].picture, 1, 0), kBackdrop) << "the second frame went back to the background";
  EXPECT_EQ(Pixel(frames[2].picture, 3, 1), Entry(2));
  EXPECT_EQ(Pixel(frames[2].picture, 0, 1), Entry(0));
  // The first frame covers the screen; the disposal leaves its pixels
  // transparent again.
  EXPECT_TRUE(frames[0].transparent.empty());
  ASSERT_EQ(frames[2].transparent.size(), 8u);
  EXPECT_EQ(frames[2].transparent[1], 1);
  EXPECT_EQ(frames[2].transparent[0], 0);
  // A budget of two screens reads two frames; a file cut after its first
  // frame gives that one.
  ASSERT_EQ(DecodeGifFrames(gif.data(), gif.size(), kBackground, frames, 2 * 4 * 2), GifResult::kOk);
  EXPECT_EQ(frames.size(), 2u);
  // Header and palette 25 bytes, then the control block, the descriptor,
  // the code size and the data.
  const size_t firstEnd = 25 + 8 + 10 + 1 + Lzw(std::vector<uint8_t>(8, 0), 2, true).size();
  ASSERT_EQ(DecodeGifFrames(gif.data(), firstEnd + 3, kBackground, frames), GifResult::kOk);
  EXPECT_EQ(frames.size(), 1u);
  // The viewer animates it.
  auto viewer = CImageViewer::FromBytes(Bytes(gif));
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->IsAnimated());
  EXPECT_TRUE(viewer->HasTransparentColor());
  EXPECT_EQ(viewer->DelayList(), (std::vector<int32_t>{5, 10, 0, 5}));
  for (int i = 0; i < 3; ++i) viewer->DrawNextFrame();
  EXPECT_TRUE(viewer->PassEnded());
}

TEST(GifDecoder, DamagedFilesAnswerAnErrorAndCutDataShowsWhatCame) {
  Picture p = Covering(16, 16, 2);
  p.indices = RandomIndices(256, 8, 3);
  const Bytes good = MakeGif(p);
  const size_t dataStart = 13 + 24 + 7 + 10 + 1;  // header, palette, comment, descriptor, code size
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes b = good;
    for (uint8_t v : bytes) b.at(at++) = v;
    return b;
  };
  auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
  struct Case {
    const char* what;
    Bytes bytes;
    GifResult result;
  };
  const Case cases[] = {
      {"no signature", Bytes{'G', 'I', 'F'}, GifResult::kNotGif},
      {"another format", with(0, {'P', 'N', 'G'}), GifResult::kNotGif},
      {"only the signature", cut(6), GifResult::kDamaged},
      {"the palette cut short", cut(20), GifResult::kDamaged},
      {"the end before a picture", with(13 + 24, {0x3B}), GifResult::kDamaged},
      {"an unknown block", with(13 + 24, {0x99}), GifResult::kDamaged},
      {"a code size of 1", with(dataStart - 1, {1}), GifResult::kDamaged},
      {"a code size of 9", with(dataStart - 1, {9}), GifResult::kDamaged},
      // After the clear code (8) a 4-bit code 15 names no entry yet.
      {"a code past the table", with(dataStart + 1, {0xF8}), GifResult::kDamaged},
      {"a screen too large", with(6, {0xFF, 0xFF, 0xFF, 0xFF}), GifResult::kTooLarge},
  };
  for (const Case& c : cases) {
    RgbImage image;
    EXPECT_EQ(DecodeGif(c.bytes.data(), c.bytes.size(), kBackground, image), c.result) << c.what;
  }
  RgbImage none;
  EXPECT_EQ(DecodeGif(nullptr, 0, 0, none), GifResult::kNotGif);
  // Data that stops half way: the rows that came, the rest the background.
  const Bytes half = cut(dataStart + 1 + good[dataStart] / 2);
  RgbImage image;
  ASSERT_EQ(DecodeGif(half.data(), half.size(), kBackground, image), GifResult::kOk);
  EXPECT_EQ(Pixel(image, 0, 0), Entry(p.indices[0]));
  EXPECT_EQ(Pixel(image, 15, 15), kBackdrop);
}

// The JPEG's pixels as libjpeg reads them.
RgbImage ReadJpeg(const Bytes& jpeg) {
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  RgbImage image;
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.rgb.data() + static_cast<size_t>(info.output_scanline) * image.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

bool Near(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  for (size_t i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > 12) return false;
  return true;
}

TEST(ImageViewerDrawing, ATransparentIndexShowsWhatLiesUnderAndTheColourTableStays) {
  // 4 x 4 pixels of 8 colours, index 3 transparent, drawn over red.
  Picture p = Covering(4, 4, 2, 3);
  p.indices = {0, 3, 1, 2, 3, 3, 4, 5, 6, 7, 3, 0, 1, 2, 5, 3};
  auto viewer = CImageViewer::FromBytes(MakeGif(p));
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->HasTransparentColor());
  const std::vector<uint32_t> table = viewer->CurrentPicture()->palette;
  ASSERT_EQ(table.size(), 8u);
  const testing_pictures::Canvas canvas(4, 4);
  const RECT all{0, 0, 4, 4};
  canvas.Fill(all, RGB(255, 0, 0));
  viewer->Draw(canvas.dc, all);
  for (int at = 0; at < 16; ++at) {
    const int index = p.indices[static_cast<size_t>(at)];
    const COLORREF expected = index == 3 ? RGB(255, 0, 0) : RGB(Channel(index, 0), Channel(index, 80), Channel(index, 160));
    EXPECT_EQ(GetPixel(canvas.dc, at % 4, at / 4), expected) << at;
  }
  EXPECT_EQ(viewer->CurrentPicture()->palette, table);
}

TEST(ImageViewerDrawing, ATransparentGifOverTwoColoursMatchesItsGolden) {
  // 48 x 32 pixels of four colours in diamond bands, index 3 (the corners
  // and one band) transparent, drawn twice its size over red and blue
  // halves.
  Picture p = Covering(48, 32, 1, 3);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      const int band = (std::abs(x - 24) + std::abs(y - 16)) / 5;
      p.indices.push_back(static_cast<uint8_t>(band > 3 ? 3 : band));
    }
  auto viewer = CImageViewer::FromBytes(MakeGif(p));
  ASSERT_NE(viewer, nullptr);
  const testing_pictures::Canvas canvas(96, 64);
  canvas.Fill({0, 0, 48, 64}, RGB(255, 0, 0));
  canvas.Fill({48, 0, 96, 64}, RGB(0, 0, 255));
  viewer->Draw(canvas.dc, {0, 0, 96, 64});
  testing_pictures::ExpectRgbMatchesGolden(canvas.Pixels(), "gif_transparency");
}

// What the screen and a printer show of the animation while its second
// frame is shown: the screen that frame, the printer the first picture.
TEST(GifDecoder, APrinterGetsAnAnimationsFirstPictureWhateverFrameIsShown) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"pdftoppm", "poppler-utils"}}));
  auto viewer = CImageViewer::FromBytes(Animation());
  ASSERT_NE(viewer, nullptr);
  viewer->SetFrameIndex(2);
  ASSERT_EQ(viewer->ShownFrame(), 1);
  EXPECT_EQ(Pixel(*viewer->CurrentPicture(), 1, 0), Entry(1));
  // On the PDF printer (300 dpi), each pixel of the 4 x 2 screen 100 dots
  // wide, from (300, 300) of the printable area; read back at 30 dpi, 10
  // pixels each.
  const ScratchFolder folder("gif-printed");
  const std::string pdf = folder.File("printed.pdf");
  const std::u16string output(pdf.begin(), pdf.end());
  HDC dc = CreateDCW(u"PDFDRV", kPdfPrinterName, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof info, u"gif", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  viewer->Draw(dc, {300, 300, 700, 500});
  const int left = (GetDeviceCaps(dc, PHYSICALOFFSETX) + 300) / 10, top = (GetDeviceCaps(dc, PHYSICALOFFSETY) + 300) / 10;
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  const ToolRun rendered = RunCommand("pdftoppm -r 30 -png -singlefile " + pdf + " " + folder.File("page"));
  ASSERT_EQ(rendered.status, 0) << rendered.output;
  const Bytes png = folder.Read("page.png");
  RgbImage page;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), page));
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y)
      EXPECT_TRUE(Near(Pixel(page, left + 5 + 10 * x, top + 5 + 10 * y), Entry(0))) << x << "," << y;
  EXPECT_EQ(Pixel(page, left - 3, top - 3), (std::vector<uint8_t>{255, 255, 255})) << "outside the picture";
}

TEST(JpegConversion, AGifBecomesAJpegOfItsPictureOnTheBackgroundColour) {
  // Four 16 x 16 quadrants: indices 1, 2, 3 and the transparent 0.
  Picture p = Covering(32, 32, 1, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) p.indices.push_back(static_cast<uint8_t>((y < 16 ? 0 : 2) + (x < 16 ? 1 : 0)));
  const Bytes gif = MakeGif(p);
  Bytes jpeg;
  ASSERT_EQ(ConvertImageToJpeg(gif.data(), gif.size(), static_cast<int32_t>(kBackground), jpeg), JpegConversion::kOk);
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  const RgbImage back = ReadJpeg(jpeg);
  ASSERT_EQ(back.width, 32);
  ASSERT_EQ(back.height, 32);
  EXPECT_TRUE(Near(Pixel(back, 6, 6), Entry(1)));
  EXPECT_TRUE(Near(Pixel(back, 24, 6), kBackdrop)) << "transparent";
  EXPECT_TRUE(Near(Pixel(back, 6, 24), Entry(3)));
  EXPECT_TRUE(Near(Pixel(back, 24, 24), Entry(2)));
  // Without a colour the background is white; bytes of no picture format
  // and damaged files give no bytes.
  ASSERT_EQ(ConvertImageToJpeg(gif.data(), gif.size(), -1, jpeg), JpegConversion::kOk);
  EXPECT_TRUE(Near(Pixel(ReadJpeg(jpeg), 24, 6), {0xFF, 0xFF, 0xFF}));
  const Bytes text{'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'};
  EXPECT_EQ(ConvertImageToJpeg(text.data(), text.size(), 0, jpeg), JpegConversion::kUnknownFormat);
  EXPECT_TRUE(jpeg.empty());
  const Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(ConvertImageToJpeg(png.data(), png.size(), 0, jpeg), JpegConversion::kDamaged);
  EXPECT_TRUE(jpeg.empty());
  const Bytes damaged(gif.begin(), gif.begin() + 10);
  EXPECT_EQ(ConvertImageToJpeg(damaged.data(), damaged.size(), 0, jpeg), JpegConversion::kDamaged);
}

TEST(JpegConversion, AnyPictureTheViewerReadsIsConverted) {
  // An X bitmap 16 x 2: the left half of the top row black (bits set), the
  // rest white.
  const std::string xbm =
      "#define p_width 16\n#define p_height 2\nstatic char p_bits[] = {\n 0xff, 0x00, 0x00, 0x00 };\n";
  Bytes jpeg;
  ASSERT_EQ(ConvertImageToJpeg(reinterpret_cast<const uint8_t*>(xbm.data()), xbm.size(), 0, jpeg),
            JpegConversion::kOk);
  const RgbImage back = ReadJpeg(jpeg);
  ASSERT_EQ(back.width, 16);
  ASSERT_EQ(back.height, 2);
  EXPECT_TRUE(Near(Pixel(back, 2, 0), {0, 0, 0}));
  EXPECT_TRUE(Near(Pixel(back, 13, 1), {0xFF, 0xFF, 0xFF}));
}

// A 24-bit BMP file of 32 x 32 pixels: the top half red, the bottom blue.
Bytes TwoBandBitmap() {
  const int side = 32, stride = side * 3, bits = stride * side;
  Bytes b{'B', 'M'};
  auto dword = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  dword(14 + 40 + bits);
  dword(0);
  dword(14 + 40);
  dword(40);
  dword(side);
  dword(side);  // bottom-up rows
  Word(b, 1);
  Word(b, 24);
  for (int i = 0; i < 6; ++i) dword(0);
  for (int row = 0; row < side; ++row)
    for (int x = 0; x < side; ++x) {
      const bool bottom = row < side / 2;  // stored first
      b.insert(b.end(), {static_cast<uint8_t>(bottom ? 0xFF : 0), 0, static_cast<uint8_t>(bottom ? 0 : 0xFF)});
    }
  return b;
}

TEST(JpegConversion, ABitmapFileBecomesAJpegAndAMalformedOneNone) {
  const Bytes bmp = TwoBandBitmap();
  Bytes jpeg;
  ASSERT_EQ(ConvertImageToJpeg(bmp.data(), bmp.size(), 0, jpeg), JpegConversion::kOk);
  const RgbImage back = ReadJpeg(jpeg);
  ASSERT_EQ(back.width, 32);
  ASSERT_EQ(back.height, 32);
  EXPECT_TRUE(Near(Pixel(back, 16, 4), {0xFF, 0, 0}));
  EXPECT_TRUE(Near(Pixel(back, 16, 28), {0, 0, 0xFF}));
  const Bytes cut(bmp.begin(), bmp.begin() + 30);
  EXPECT_EQ(ConvertImageToJpeg(cut.data(), cut.size(), 0, jpeg), JpegConversion::kDamaged);
  EXPECT_TRUE(jpeg.empty());
}

// GIF files made by PIL and ImageMagick, and PIL's own reading of them:
// every frame as RGBA rows in NAME.FRAME.rgba, and a line "NAME FRAMES
// WIDTH HEIGHT DURATION..." (milliseconds) for each file on standard output.
constexpr const char* kGifFixtures = R"PY(
import glob, os, random, subprocess, sys
from PIL import Image
folder = sys.argv[1]
random.seed(11)

def picture(width, height, colours, first=None, lowest=0):
    im = Image.new("P", (width, height))
    table = [random.randrange(256) for _ in range(3 * colours)]
    if first:
        table[:3] = first
    im.putpalette(table)
    # Runs of repeats among the noise, so that the LZW strings grow long.
    pixels, last = [], 0
    for _ in range(width * height):
        last = last if last >= lowest and random.random() < 0.4 else random.randrange(lowest, colours)
        pixels.append(last)
    im.putdata(pixels)
    return im

still = picture(61, 47, 256)
still.save(folder + "/still.gif", interlace=False)
still.save(folder + "/still.png")
picture(40, 29, 64).save(folder + "/interlaced.gif", interlace=True)
picture(23, 9, 16).save(folder + "/transparent.gif", transparency=3)
# A key past the 16 colours of the table: no pixel can have it.
picture(23, 9, 16).save(folder + "/key_past_table.gif", transparency=20)
# Frames on black (entry 0) that differ from it in a rectangle only: PIL
# writes each but the first as that rectangle, to be laid on the screen
# after the one before went back to the background (disposal 2).
frames = []
for k in range(4):
    im = picture(30, 20, 16, first=[0, 0, 0]) if k == 0 else frames[0].copy()
    if k:
        im.paste(0, (0, 0, 30, 20))
        im.paste(picture(8, 6, 16, lowest=1), (2 + 6 * k, 3 + k * 3))
    frames.append(im)
frames[0].save(folder + "/animated.gif", save_all=True, append_images=frames[1:],
               duration=[100, 200, 3000, 0], disposal=2, loop=0, optimize=False)
subprocess.run(["convert", folder + "/still.png", "-interlace", "GIF", folder + "/magick_interlaced.gif"], check=True)
# Frames of two colour tables, the first and the last in the file's table,
# the middle one in a table of its own.
subprocess.run(["convert", "-size", "12x8", "xc:red", "-fill", "blue", "-draw", "rectangle 2,2 6,6",
                folder + "/a.png"], check=True)
subprocess.run(["convert", "-size", "12x8", "xc:green", "-fill", "yellow", "-draw", "rectangle 3,3 8,6",
                folder + "/b.png"], check=True)
subprocess.run(["convert", "-delay", "10", folder + "/a.png", folder + "/b.png", folder + "/a.png",
                folder + "/magick_tables.gif"], check=True)
for path in sorted(glob.glob(folder + "/*.gif")):
    name = os.path.basename(path)[:-4]
    im = Image.open(path)
    durations = []
    for i in range(im.n_frames):
        im.seek(i)
        durations.append(str(im.info.get("duration", 0)))
        with open("%s/%s.%d.rgba" % (folder, name, i), "wb") as out:
            out.write(im.convert("RGBA").tobytes())
    print(name, im.n_frames, im.size[0], im.size[1], " ".join(durations))
)PY";

// Where PIL shows a pixel, ours has its colour; where PIL leaves it
// transparent, ours is marked transparent. A frame's rectangle that went
// back to the background is see-through in ours (the Image's own colour
// shows) and painted with the file's background colour by PIL: those
// pixels are black, the fixtures' background.
size_t PixelsUnlikePil(const RgbImage& ours, const std::vector<uint8_t>& transparent, const Bytes& rgba) {
  size_t wrong = 0;
  for (size_t i = 0; i * 4 < rgba.size(); ++i) {
    const uint8_t* pil = &rgba[i * 4];
    const uint8_t* own = &ours.rgb[i * 3];
    const bool clear = !transparent.empty() && transparent[i];
    if (pil[3] == 0)
      wrong += !clear;
    else if (clear)
      wrong += pil[0] || pil[1] || pil[2] || own[0] || own[1] || own[2];
    else
      wrong += own[0] != pil[0] || own[1] != pil[1] || own[2] != pil[2];
  }
  return wrong;
}

TEST(GifDecoder, FilesOfOutsideWritersReadToThePixelsPilReads) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"PIL", "python3-pil"}, {"convert", "imagemagick"}, {"giftext", "giflib-tools"}}));
  const ScratchFolder folder("gif-outside");
  const ToolRun made = RunCommand(std::string(kPython) + " " + folder.Write("make.py", kGifFixtures) + " " + folder.path());
  ASSERT_EQ(made.status, 0) << made.output;
  // What each file holds, as giftext lists it: the fixtures are what
  // their names say.
  const struct {
    const char* name;
    std::vector<std::string> listed;
  } holds[] = {
      {"still", {"Image is Non Interlaced"}},
      {"interlaced", {"Image is Interlaced"}},
      {"magick_interlaced", {"Image is Interlaced"}},
      {"transparent", {"BitsPerPixel = 4", "Transparency on: yes", "Transparent Index: 3"}},
      {"key_past_table", {"BitsPerPixel = 4", "Transparency on: yes", "Transparent Index: 20"}},
      {"magick_tables", {"Has Global Color Map.", "No Image Color Map.", "Image Has Color Map.", "No Image Color Map."}},
      {"animated", {"Disposal Mode: 2", "DelayTime: 300", "Image Size - Left = 14, Top = 9, Width = 8, Height = 6"}},
  };
  for (const auto& h : holds) {
    const ToolRun listed = RunCommand("giftext " + folder.File(std::string(h.name) + ".gif"));
    ASSERT_EQ(listed.status, 0) << listed.output;
    size_t at = 0;  // the texts in their order
    for (const std::string& text : h.listed) {
      at = listed.output.find(text, at);
      ASSERT_NE(at, std::string::npos) << h.name << ": " << text << "\n" << listed.output;
      ++at;
    }
  }
  std::istringstream lines(made.output);
  std::string name;
  size_t files = 0;
  for (size_t count; lines >> name >> count;) {
    ++files;
    int width = 0, height = 0;
    lines >> width >> height;
    std::vector<int32_t> durations(count);
    for (int32_t& d : durations) lines >> d;
    const Bytes gif = folder.Read(name + ".gif");
    // The background is the animation's entry 0 (black), which PIL shows
    // where a frame went back to the background.
    std::vector<GifFrame> frames;
    ASSERT_EQ(DecodeGifFrames(gif.data(), gif.size(), 0, frames), GifResult::kOk) << name;
    ASSERT_EQ(frames.size(), count) << name;
    for (size_t i = 0; i < count; ++i) {
      const RgbImage& ours = frames[i].picture;
      ASSERT_EQ(ours.width, width) << name;
      ASSERT_EQ(ours.height, height) << name;
      EXPECT_EQ(frames[i].delayMs, durations[i]) << name << " frame " << i;
      const Bytes rgba = folder.Read(name + "." + std::to_string(i) + ".rgba");
      ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4) << name;
      EXPECT_EQ(PixelsUnlikePil(ours, frames[i].transparent, rgba), 0u) << name << " frame " << i;
    }
    // The first picture alone reads the same.
    RgbImage first;
    ASSERT_EQ(DecodeGif(gif.data(), gif.size(), 0, first), GifResult::kOk);
    EXPECT_EQ(first.rgb, frames[0].picture.rgb) << name;
  }
  EXPECT_EQ(files, 7u);
  // The viewer times the animation by its delays: that of the frame
  // before (the last one's before frame 0), 3000 ms by its low 8 bits.
  auto viewer = CImageViewer::FromBytes(folder.Read("animated.gif"));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->DelayList(), (std::vector<int32_t>{0, 10, 20, 300, 0}));
  std::vector<int32_t> waits;
  while (!viewer->PassEnded()) {
    waits.push_back(viewer->FrameDelay());
    viewer->DrawNextFrame();
  }
  EXPECT_EQ(waits, (std::vector<int32_t>{1100, 150, 250, 490}));
  // The key 3 of a 16-colour table makes the picture see-through; the key
  // 20 of such a table does not.
  auto transparent = CImageViewer::FromBytes(folder.Read("transparent.gif"));
  ASSERT_NE(transparent, nullptr);
  EXPECT_TRUE(transparent->HasTransparentColor());
  auto keyPast = CImageViewer::FromBytes(folder.Read("key_past_table.gif"));
  ASSERT_NE(keyPast, nullptr);
  EXPECT_FALSE(keyPast->HasTransparentColor());
}

}  // namespace
}  // namespace vorn
