// The image layer's readers and viewer: format detection from first bytes,
// PNG and JPEG decoded within their bounds (a header over the bounds or a
// cut file is refused, never allocated for), and a viewer's frames with
// their delays and the end of a pass.
#include "media/images/image_viewer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "media/images/bitmap_file.h"
#include "media/images/jpeg_conversion.h"
#include "media/images/picture_decoders.h"

namespace vorn {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Chunk(std::vector<uint8_t>& out, const char* kind, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(kind, kind + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// An RGB PNG of the size whose header may claim another size (with
// `alpha`, RGBA whose pixel x has alpha alpha[x % alpha.size()]).
std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t claimedWidth, uint32_t claimedHeight,
                         const std::vector<uint8_t>& alpha = {}) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  Put32(header, claimedWidth);
  Put32(header, claimedHeight);
  header.insert(header.end(), {8, static_cast<uint8_t>(alpha.empty() ? 2 : 6), 0, 0, 0});
  Chunk(out, "IHDR", header);
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; ++x) {
      raw.insert(raw.end(), {static_cast<uint8_t>(x * 40), 0, 200});
      if (!alpha.empty()) raw.push_back(alpha[x % alpha.size()]);
    }
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

TEST(PictureDecoders, FormatsAreKnownByTheirFirstBytes) {
  const struct {
    std::string bytes;
    int32_t format;
  } cases[] = {
      {"\x89PNG\r\n\x1a\n....", kImagePng}, {"GIF89a....", kImageGif},   {"\xFF\xD8\xFF\xE0", kImageJpg},
      {"BM......", kImageBmp},              {std::string("\0\0\1\0", 4), kImageIco},
      {std::string("II*\0", 4), kImageTif},  {"%!PS-Adobe", kImageEps}, {"#define x_width 8", kImageXbm},
      {"plain text", kImageUnknown},        {"", kImageUnknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetectImageFormat(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.format)
        << c.bytes;
}

TEST(PictureDecoders, APngDecodesAndAHeaderPastTheBoundsOrACutFileIsRefused) {
  RgbImage image;
  const std::vector<uint8_t> good = Png(3, 2, 3, 2);
  ASSERT_TRUE(DecodePng(good.data(), good.size(), image));
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.rgb[3], 40);   // the second pixel's red
  EXPECT_EQ(image.rgb[5], 200);  // and blue
  const std::vector<uint8_t> huge = Png(3, 2, 40000, 2);  // a side over 32768
  EXPECT_FALSE(DecodePng(huge.data(), huge.size(), image));
  const std::vector<uint8_t> many = Png(3, 2, 30000, 30000);  // 900 million pixels
  EXPECT_FALSE(DecodePng(many.data(), many.size(), image));
  EXPECT_FALSE(DecodePng(good.data(), good.size() / 2, image));
  EXPECT_FALSE(PictureSizeAllowed(0, 10));
  EXPECT_TRUE(PictureSizeAllowed(16384, 16384));
  EXPECT_FALSE(PictureSizeAllowed(32768, 16385));  // 2^28 pixels and more
}

TEST(PictureDecoders, APngsTransparentPixelsShowThroughAndPartlyTransparentOnesLieOnBlack) {
  const std::vector<uint8_t> file = Png(3, 2, 3, 2, {0, 128, 255});
  RgbImage image;
  std::vector<uint8_t> transparent;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), image, &transparent));
  ASSERT_EQ(transparent.size(), 6u);
  EXPECT_EQ(transparent, (std::vector<uint8_t>{1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(image.rgb[0], 255);  // white where it shows through, for paper
  EXPECT_EQ(image.rgb[3], 20);   // 40 at half alpha on black
  EXPECT_EQ(image.rgb[5], 100);
  EXPECT_EQ(image.rgb[6], 80);   // opaque: as it is
  EXPECT_EQ(image.rgb[8], 200);
  // Opaque files leave the mask empty; the viewer knows which draw through.
  const std::vector<uint8_t> opaque = Png(3, 2, 3, 2, {255});
  ASSERT_TRUE(DecodePng(opaque.data(), opaque.size(), image, &transparent));
  EXPECT_TRUE(transparent.empty());
  auto seeThrough = CImageViewer::FromBytes(file);
  ASSERT_NE(seeThrough, nullptr);
  EXPECT_TRUE(seeThrough->HasTransparentColor());
  EXPECT_FALSE(CImageViewer::FromBytes(opaque)->HasTransparentColor());
}

// A BMP file of a 4 x 2 picture of 4 bits (indices 0 1 2 3 / 3 2 1 0),
// whose header is `headerSize` bytes (12: OS/2, 3-byte colour entries),
// with `gap` bytes between the colour table and the rows.
std::vector<uint8_t> FourBitBmp(uint32_t headerSize, size_t gap) {
  std::vector<uint8_t> f(14 + headerSize, 0);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(14, headerSize, 4);
  if (headerSize == 12) {
    put(18, 4, 2);
    put(20, 2, 2);
    put(22, 1, 2);
    put(24, 4, 2);
  } else {
    put(18, 4, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 4, 2);
  }
  const size_t entry = headerSize == 12 ? 3 : 4;
  for (int i = 0; i < 16; ++i) {
    // Entry i: blue i * 16, green 0, red 255 - i * 16.
    const uint8_t e[4] = {static_cast<uint8_t>(i * 16), 0, static_cast<uint8_t>(255 - i * 16), 0};
    f.insert(f.end(), e, e + entry);
  }
  f.insert(f.end(), gap, 0xEE);
  put(10, static_cast<uint32_t>(f.size()), 4);
  // Bottom row first, each 4 bytes.
  f.insert(f.end(), {0x32, 0x10, 0, 0, 0x01, 0x23, 0, 0});
  put(2, static_cast<uint32_t>(f.size()), 4);
  return f;
}

TEST(BitmapFiles, CoreAndLongHeadersAndAGapBeforeTheRowsReadTheSamePixels) {
  RgbImage expected;
  const std::vector<uint8_t> plain = FourBitBmp(40, 0);
  ASSERT_TRUE(DecodeBitmapFile(plain.data(), plain.size(), expected));
  ASSERT_EQ(expected.width, 4);
  EXPECT_EQ(expected.rgb[3 * 1 + 0], 255 - 16);  // index 1's red
  EXPECT_EQ(expected.rgb[3 * 1 + 2], 16);        // and blue
  EXPECT_EQ(expected.rgb[3 * 4 + 2], 48);        // row 1 starts with index 3
  for (const auto& [header, gap] : std::vector<std::pair<uint32_t, size_t>>{{12, 0}, {108, 0}, {124, 0}, {40, 6}}) {
    const std::vector<uint8_t> file = FourBitBmp(header, gap);
    RgbImage image;
    ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), image)) << header << " " << gap;
    EXPECT_EQ(image.rgb, expected.rgb) << header << " " << gap;
  }
  // Colour tables and headers past the file's end.
  std::vector<uint8_t> cut = FourBitBmp(12, 0);
  cut.resize(30);
  RgbImage image;
  EXPECT_FALSE(DecodeBitmapFile(cut.data(), cut.size(), image));
  std::vector<uint8_t> longHeader = FourBitBmp(40, 0);
  longHeader[14] = 0xFF;
  EXPECT_FALSE(DecodeBitmapFile(longHeader.data(), longHeader.size(), image));
}

TEST(PictureDecoders, AJpegComesBackAtItsSizeAndACutOneIsRefusedOrShortened) {
  RgbImage picture;
  picture.width = 16;
  picture.height = 8;
  picture.rgb.assign(16 * 8 * 3, 0);
  for (size_t i = 0; i < picture.rgb.size(); i += 3) picture.rgb[i] = 250;  // red
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(EncodeJpeg(picture, 90, jpeg));
  RgbImage back;
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), back));
  EXPECT_EQ(back.width, 16);
  EXPECT_EQ(back.height, 8);
  EXPECT_GT(back.rgb[0], 200);
  EXPECT_LT(back.rgb[1], 40);
  EXPECT_FALSE(DecodeJpeg(jpeg.data(), 20, back));  // not even a whole header
  EXPECT_FALSE(DecodeJpeg(nullptr, 0, back));
  // A picture of thousands of colours shows with at most 256, each pixel
  // near its own colour.
  RgbImage many;
  many.width = 96;
  many.height = 64;
  for (int y = 0; y < many.height; ++y)
    for (int x = 0; x < many.width; ++x)
      many.rgb.insert(many.rgb.end(), {static_cast<uint8_t>(x * 255 / 95), static_cast<uint8_t>(y * 255 / 63),
                                       static_cast<uint8_t>((x * 7 + y * 3) & 0xFF)});
  ASSERT_TRUE(EncodeJpeg(many, 95, jpeg));
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), back));
  std::set<uint32_t> colours;
  long error = 0;
  for (size_t i = 0; i < back.rgb.size(); i += 3) {
    colours.insert(back.rgb[i] << 16 | back.rgb[i + 1] << 8 | back.rgb[i + 2]);
    for (int c = 0; c < 3; ++c) error += std::abs(back.rgb[i + c] - many.rgb[i + c]);
  }
  EXPECT_LE(colours.size(), 256u);
  EXPECT_GT(colours.size(), 64u);
  EXPECT_LT(error / static_cast<long>(back.rgb.size()), 24);
}

TEST(PictureDecoders, FormatNumbersGiveTheirFileKinds) {
  const struct {
    int32_t format, kind;
  } cases[] = {{0, 97}, {1, 53}, {2, 42}, {3, 42}, {5, 49}, {6, 51}, {9, 52}, {11, 44}, {12, 55}, {13, 42}, {-1, 42}};
  for (const auto& c : cases) EXPECT_EQ(ImageFormatToFileKind(c.format), c.kind) << c.format;
  const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  const uint8_t text[] = {'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'};
  EXPECT_EQ(ImageFileKindOfMemory(png, sizeof png), 55);
  EXPECT_EQ(ImageFileKindOfMemory(text, sizeof text), 97);
}

TEST(ImageViewer, OnlyFormatsWithAReaderMakeAViewer) {
  EXPECT_NE(CImageViewer::FromBytes(Png(4, 4, 4, 4)), nullptr);
  const std::string tiff("II*\0........", 12);
  EXPECT_EQ(CImageViewer::FromBytes(std::vector<uint8_t>(tiff.begin(), tiff.end())), nullptr);
  const std::string text = "not a picture";
  EXPECT_EQ(CImageViewer::FromBytes(std::vector<uint8_t>(text.begin(), text.end())), nullptr);
  auto viewer = CImageViewer::FromBytes(Png(5, 3, 5, 3));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Format(), kImagePng);
  EXPECT_EQ(viewer->PictureSize().cx, 5);
  // Released, it decodes again from the bytes it kept.
  viewer->ReleaseDecoded();
  EXPECT_FALSE(viewer->IsDecoded());
  EXPECT_TRUE(viewer->Decode());
  EXPECT_EQ(viewer->PictureSize().cy, 3);
}

TEST(ImageViewer, FramesShowForTheirDelaysAndAPassEndsAfterTheLast) {
  std::vector<PictureFrame> frames(3);
  const int32_t delays[] = {100, 0, 3000};
  for (int i = 0; i < 3; ++i) {
    frames[i].picture.width = frames[i].picture.height = 1;
    frames[i].picture.rgb = {static_cast<uint8_t>(i), 0, 0};
    frames[i].delayMs = delays[i];
  }
  auto viewer = CImageViewer::FromFrames(std::move(frames), kImageGif);
  ASSERT_TRUE(viewer->IsAnimated());
  std::vector<int32_t> shown, waits;
  while (!viewer->PassEnded()) {
    shown.push_back(viewer->FrameDelay());
    waits.push_back(viewer->TimerDelay());
    viewer->AdvanceFrame();
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{100, 0, 3000}));
  // The timer's waits: the delay's low 8 bits of hundredths (300 counts
  // as 44), none as 950 ms; 50 ms more, and 100 more on the first frame.
  EXPECT_EQ(waits, (std::vector<int32_t>{250, 1000, 490}));
  viewer->SetFrameNumber(0);
  EXPECT_FALSE(viewer->PassEnded());
  EXPECT_EQ(viewer->FrameDelay(), 100);
}

}  // namespace
}  // namespace vorn
