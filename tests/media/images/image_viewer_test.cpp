// The image layer's readers and viewer: format detection from first bytes,
// PNG and JPEG decoded within their bounds (a header over the bounds or a
// cut file is refused, never allocated for), and a viewer's frames with
// their delays and the end of a pass.
#include "media/images/image_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/os/files.h"
#include "host/os/gdi.h"
#include "media/images/bitmap_file.h"
#include "media/images/jpeg_conversion.h"
#include "media/images/picture_decoders.h"
#include "tests/media/images/picture_testing.h"

namespace vorn {
namespace {

// An RGB PNG of the size whose header may claim another size (with
// `alpha`, RGBA whose pixel x has alpha alpha[x % alpha.size()]).
std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t claimedWidth, uint32_t claimedHeight,
                         const std::vector<uint8_t>& alpha = {}) {
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; ++x) {
      raw.insert(raw.end(), {static_cast<uint8_t>(x * 40), 0, 200});
      if (!alpha.empty()) raw.push_back(alpha[x % alpha.size()]);
    }
  }
  return testing_pictures::PngOfRows(claimedWidth, claimedHeight, static_cast<uint8_t>(alpha.empty() ? 2 : 6), raw);
}

TEST(PictureDecoders, FormatsAreKnownByTheirFirstBytes) {
  const struct {
    std::string bytes;
    int32_t format;
  } cases[] = {
      {"\x89PNG\r\n\x1a\n....", kImagePng}, {"GIF89a....", kImageGif},   {"\xFF\xD8\xFF\xE0", kImageJpg},
      {std::string("BM............\x28\0\0\0", 18), kImageBmp}, {std::string("\0\0\1\0", 4), kImageIco},
      // "BM" with a header of no size the reader knows is no bitmap.
      {std::string("BM............\x20\0\0\0", 18), kImageUnknown},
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

TEST(ImageViewer, TheTimerWaitsTheDelayOfTheFrameShownBeforeAndAPassEndsAfterTheLast) {
  struct Case {
    std::vector<int32_t> hundredths, list, waits;
  };
  const Case cases[] = {
      // Delay i is that of the frame before frame i (the last one's before
      // frame 0), none counts as 950 ms; 50 ms more, 100 more at index 0.
      {{10, 20, 0}, {0, 10, 20, 0}, {1100, 150, 250}},
      // Only the low 8 bits of a delay count: 300 hundredths as 44.
      {{300, 0}, {0, 300, 0}, {1100, 490}},
  };
  for (const Case& c : cases) {
    std::vector<PictureFrame> frames(c.hundredths.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      frames[i].picture.width = frames[i].picture.height = 1;
      frames[i].picture.rgb = {static_cast<uint8_t>(i), 0, 0};
      frames[i].delayMs = c.hundredths[i] * 10;
    }
    auto viewer = CImageViewer::FromFrames(std::move(frames), kImageGif);
    ASSERT_TRUE(viewer->IsAnimated());
    EXPECT_EQ(viewer->DelayList(), c.list);
    std::vector<int32_t> waits, shown;
    while (!viewer->PassEnded()) {
      waits.push_back(viewer->FrameDelay());
      viewer->DrawNextFrame();
      shown.push_back(viewer->CurrentPicture()->rgb[0]);
    }
    EXPECT_EQ(waits, c.waits);
    std::vector<int32_t> order(c.hundredths.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    EXPECT_EQ(shown, order);
    // The end of the pass: no wait, then the restart waits as at first.
    EXPECT_EQ(viewer->FrameDelay(), 0);
    viewer->SetFrameIndex(0);
    EXPECT_EQ(viewer->FrameDelay(), 1100);
  }
}

// A field's blob with a header of its own, counting its reads.
class TestBlob final : public IImageFieldSource {
 public:
  std::vector<uint8_t> blob;
  int32_t header = 0;
  bool current = true;
  int reads = 0, opened = 0, closed = 0;
  bool HasCurrentRecord() override { return current; }
  int64_t OpenBlob() override {
    ++opened;
    return static_cast<int64_t>(blob.size());
  }
  int32_t BlobHeaderSize() override { return header; }
  size_t ReadBlob(int64_t position, uint8_t* buffer, size_t count) override {
    ++reads;
    if (position < 0 || static_cast<size_t>(position) >= blob.size()) return 0;
    const size_t n = std::min(count, blob.size() - static_cast<size_t>(position));
    std::copy_n(blob.begin() + position, n, buffer);
    return n;
  }
  void CloseBlob() override { ++closed; }
};

TEST(ImageReader, FormatNumbersMapToFileKindsAndUnknownNumbersMakeNoImporter) {
  const std::pair<int32_t, int32_t> kinds[] = {{0, 97}, {1, 53}, {2, 42}, {3, 42}, {8, 45}, {11, 44}, {12, 55},
                                               {13, 42}, {-4, 42}};
  for (const auto& [format, kind] : kinds) EXPECT_EQ(ImageFormatToFileKind(format), kind) << format;
  CImageReader reader;
  reader.SetMemory(Png(2, 2, 2, 2));
  reader.Measure();
  for (int32_t format : {0, 13}) {
    std::unique_ptr<CImageViewer> importer;
    EXPECT_EQ(NewImageImporter(reader, format), nullptr);
    EXPECT_EQ(CreateImageImporter(format, reader, importer), 1);
  }
  std::unique_ptr<CImageViewer> importer;
  EXPECT_EQ(CreateImageImporter(kImagePng, reader, importer), 0);
  ASSERT_NE(importer, nullptr);
  EXPECT_EQ(importer->ReadImage(), 0);
  EXPECT_EQ(importer->PictureSize().cx, 2);
  const std::vector<uint8_t> png = Png(1, 1, 1, 1);
  const char text[] = "no picture";
  EXPECT_EQ(ImageFileKindOfMemory(png.data(), png.size()), 55);
  EXPECT_EQ(ImageFileKindOfMemory(reinterpret_cast<const uint8_t*>(text), sizeof text), 97);
}

TEST(ImageReader, DetectionTriesTheStoredFormatFirstAndKeepsTheWinner) {
  // Stored as a BMP: refused there, then 1 and 3 to 12; 12 wins and stays.
  CImageReader reader;
  reader.SetMemory(Png(3, 2, 3, 2));
  reader.format = kImageBmp;
  ASSERT_TRUE(reader.OpenFile() && reader.Measure());
  int32_t format = kImageUnknown;
  std::unique_ptr<CImageViewer> importer;
  EXPECT_EQ(reader.DetectFormat(format, &importer), 0);
  EXPECT_EQ(format, kImagePng);
  EXPECT_EQ(reader.format, kImagePng);
  ASSERT_NE(importer, nullptr);
  EXPECT_EQ(importer->Format(), kImagePng);
  // Found on the first try: the stored number survives closing and a new
  // source, and is kept.
  reader.CloseSource();
  reader.SetMemory(Png(1, 1, 1, 1));
  reader.Measure();
  format = kImageUnknown;
  EXPECT_EQ(reader.DetectFormat(format), 0);
  EXPECT_EQ(format, kImagePng);
  EXPECT_EQ(reader.format, kImagePng);
  // Nothing accepts text: 1, the number 0, no importer; Reset forgets.
  const std::string text = "just words";
  reader.SetMemory(std::vector<uint8_t>(text.begin(), text.end()));
  reader.Measure();
  format = kImageGif;
  EXPECT_EQ(reader.DetectFormat(format, &importer), 1);
  EXPECT_EQ(format, kImageUnknown);
  EXPECT_EQ(importer, nullptr);
  reader.Reset();
  EXPECT_EQ(reader.format, kImageUnknown);
}

TEST(ImageReader, AFieldReadsPastItsBlobHeaderAndNothingWithoutACurrentRecord) {
  TestBlob blob;
  blob.header = 8;
  const std::vector<uint8_t> png = Png(2, 2, 2, 2);
  blob.blob.assign(8, 0xEE);
  blob.blob.insert(blob.blob.end(), png.begin(), png.end());
  {
    CImageReader reader;
    reader.SetFieldSource(&blob);
    EXPECT_TRUE(reader.OpenFile());  // nothing to open for a field
    reader.Measure();
    EXPECT_EQ(reader.dataStart, 8);
    EXPECT_EQ(reader.dataLength, static_cast<int64_t>(png.size()));
    uint8_t first[4] = {};
    ASSERT_EQ(reader.ReadAt(0, first, 4), 4u);
    EXPECT_EQ(first[0], 0x89);
    EXPECT_EQ(first[1], 'P');
    auto viewer = CImageViewer::FromReader(reader);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Format(), kImagePng);
  }
  // The reader closes the blob it opened.
  EXPECT_EQ(blob.closed, blob.opened);
  blob.current = false;
  CImageReader reader;
  reader.SetFieldSource(&blob);
  reader.Measure();
  EXPECT_EQ(reader.dataLength, 0);
  uint8_t byte = 0;
  EXPECT_EQ(reader.ReadAt(0, &byte, 1), 0u);
  EXPECT_EQ(CImageViewer::FromReader(reader), nullptr);
}

TEST(ImageReader, CopyingToATemporaryFileGoesInPiecesOf8192AndStopsAtTheFirstShortOne) {
  TestBlob blob;
  blob.blob.resize(20000);
  for (size_t i = 0; i < blob.blob.size(); ++i) blob.blob[i] = static_cast<uint8_t>(i * 7);
  CImageReader reader;
  reader.SetFieldSource(&blob);
  reader.Measure();
  struct Case {
    int64_t offset, count;
    size_t written;
    int reads;
  };
  // Exactly one piece: one read and an empty piece; past the end the
  // short piece ends it; a count inside a piece is cut to it.
  const Case cases[] = {{0, 8192, 8192, 1}, {16384, 8192, 3616, 1}, {100, 30000, 19900, 3}, {5, 10, 10, 1}};
  for (const Case& c : cases) {
    blob.reads = 0;
    std::unique_ptr<CImageReader> copy = reader.CopyToTempFile(c.offset, c.count);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsOpen());
    EXPECT_EQ(blob.reads, c.reads) << c.offset;
    // The copy reads as a file source.
    ASSERT_TRUE(copy->OpenFile());
    copy->Measure();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(copy->ReadAll(bytes));
    EXPECT_EQ(bytes.size(), c.written) << c.offset;
    const auto from = blob.blob.begin() + c.offset;
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), from)) << c.offset;
    copy->CloseSource();
    EXPECT_TRUE(DeleteFileW(copy->sourceName.c_str()));
  }
}

RgbImage Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, int bits = 24) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.bits = bits;
  for (int i = 0; i < width * height; ++i) image.rgb.insert(image.rgb.end(), {r, g, b});
  return image;
}

std::unique_ptr<CImageViewer> ViewerOfPicture(RgbImage picture) {
  std::vector<PictureFrame> frames(1);
  frames[0].picture = std::move(picture);
  return CImageViewer::FromFrames(std::move(frames), kImageBmp);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ImageViewer, PlacingsStoreTheDestinationAndItsPartInsideTheArea) {
  CImageViewer viewer;
  enum Way { kStretch, kTopLeft, kAspect, kCentre };
  struct Case {
    Way way;
    RECT area;
    SIZE size;
    RECT dest, clip;
  };
  const Case cases[] = {
      {kAspect, {0, 0, 100, 100}, {200, 100}, {0, 25, 100, 75}, {0, 25, 100, 75}},
      {kAspect, {0, 0, 300, 100}, {200, 100}, {50, 0, 250, 100}, {50, 0, 250, 100}},
      // A longer side is cut to the area's; a shorter one is centred.
      {kCentre, {10, 20, 110, 120}, {200, 100}, {10, 20, 110, 120}, {10, 20, 110, 120}},
      {kCentre, {10, 20, 110, 120}, {50, 50}, {35, 45, 85, 95}, {35, 45, 85, 95}},
      {kCentre, {0, 0, 10, 10}, {5, 5}, {2, 2, 7, 7}, {2, 2, 7, 7}},  // halves truncate
      {kTopLeft, {5, 5, 105, 105}, {200, 50}, {5, 5, 205, 55}, {5, 5, 105, 55}},
      {kStretch, {1, 2, 3, 4}, {200, 50}, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    RECT clip{};
    switch (c.way) {
      case kStretch: viewer.PlaceStretched(c.area, c.size, &clip); break;
      case kTopLeft: viewer.PlaceTopLeft(c.area, c.size, &clip); break;
      case kAspect: viewer.PlaceKeepAspect(c.area, c.size, &clip); break;
      case kCentre: viewer.PlaceCentered(c.area, c.size, &clip); break;
    }
    EXPECT_TRUE(SameRect(viewer.DestRect(), c.dest)) << c.way << " " << viewer.DestRect().left << ","
                                                     << viewer.DestRect().top << "," << viewer.DestRect().right
                                                     << "," << viewer.DestRect().bottom;
    EXPECT_TRUE(SameRect(clip, c.clip)) << c.way;
  }
}

TEST(ImageViewer, CopiesCentreCutStretchAndTurnBlackAndWhite) {
  // 300 x 300: blue with a red middle square of 100 x 100.
  RgbImage picture = Solid(300, 300, 0, 0, 255);
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 200; ++x) {
      uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * 300 + x) * 3];
      p[0] = 255;
      p[2] = 0;
    }
  auto viewer = ViewerOfPicture(picture);
  auto pixel = [](const CImageViewer& v, int x, int y) {
    const RgbImage* p = v.CurrentPicture();
    const uint8_t* at = &p->rgb[(static_cast<size_t>(y) * p->width + x) * 3];
    return static_cast<uint32_t>(at[0]) << 16 | at[1] << 8 | at[2];
  };
  auto middle = viewer->CenterInBitmap(100, 100, 0x00FF00);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->PictureSize().cx, 100);
  for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {50, 50}}) EXPECT_EQ(pixel(*middle, x, y), 0xFF0000u);
  // A smaller picture lies in the middle of the colour (0x00BBGGRR).
  auto small = ViewerOfPicture(Solid(50, 50, 255, 0, 0));
  auto framed = small->CenterInBitmap(100, 100, 0x00FF00);
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(pixel(*framed, 24, 24), 0x00FF00u);
  EXPECT_EQ(pixel(*framed, 25, 25), 0xFF0000u);
  EXPECT_EQ(pixel(*framed, 74, 74), 0xFF0000u);
  EXPECT_EQ(pixel(*framed, 75, 75), 0x00FF00u);
  auto cut = viewer->CropToBitmap(150, 400, 0);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->PictureSize().cx, 150);
  EXPECT_EQ(cut->PictureSize().cy, 300);
  EXPECT_EQ(pixel(*cut, 149, 150), 0xFF0000u);
  auto stretched = viewer->StretchToBitmap(30, 30, 0);
  ASSERT_NE(stretched, nullptr);
  EXPECT_EQ(pixel(*stretched, 15, 15), 0xFF0000u);
  EXPECT_EQ(pixel(*stretched, 2, 2), 0x0000FFu);
  auto black = viewer->ToMonochrome();
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->PictureBits(), 1);
  EXPECT_EQ(pixel(*black, 150, 150), 0u);  // red and blue are dark
  EXPECT_EQ(viewer->To8Bit()->PictureBits(), 8);
}

TEST(ImageViewer, SavingForTheWebWritesJpegOrAnXBitmapByDepth) {
  const char* folder = std::getenv("TMPDIR");
  const std::string base = std::string(folder && *folder ? folder : "/tmp") + "/web_save_test";
  struct Case {
    int bits;
    int32_t kind;
    const char16_t* extension;
  };
  const Case cases[] = {{4, 45, u".jpg"}, {8, 45, u".jpg"}, {24, 45, u".jpg"}, {1, 48, u".xbm"}};
  for (const Case& c : cases) {
    auto viewer = ViewerOfPicture(Solid(9, 4, 0, 0, 0, c.bits));
    std::u16string path(base.begin(), base.end());
    path += u".png";
    EXPECT_EQ(viewer->SaveForWeb(path, 0xFFFFFF), c.kind) << c.bits;
    EXPECT_EQ(path.substr(path.size() - 4), c.extension);
    CImageReader reader;
    reader.sourceName = path;
    auto back = CImageViewer::FromReader(reader);
    ASSERT_NE(back, nullptr) << c.bits;
    EXPECT_EQ(back->Format(), c.kind == 45 ? kImageJpg : kImageXbm);
    EXPECT_EQ(back->PictureSize().cx, 9);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
  }
  // No picture: nothing written.
  CImageViewer empty;
  std::u16string path(base.begin(), base.end());
  EXPECT_EQ(empty.SaveForWeb(path, 0), 97);
  EXPECT_FALSE(IsJpegOrXbmName(u"a.png"));
  EXPECT_TRUE(IsJpegOrXbmName(u"A.JPE"));
  EXPECT_TRUE(IsJpegOrXbmName(u"dir.x\\b.xbm"));
}

TEST(ImageViewer, TheColourCubeEndsInTheButtonColoursAndTheGivenOne) {
  const std::vector<RGBQUAD> table = ColorCubeTable(0x123456);
  ASSERT_EQ(table.size(), 256u);
  EXPECT_EQ(table[83].rgbRed, 96);
  EXPECT_EQ(table[83].rgbGreen, 64);
  EXPECT_EQ(table[83].rgbBlue, 64);
  EXPECT_EQ(table[250].rgbRed, 64);
  EXPECT_EQ(table[250].rgbBlue, 192);
  const int system[] = {COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNTEXT};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table[251 + i].rgbRed, GetSysColor(system[i]) & 0xFF);
  EXPECT_EQ(table[255].rgbRed, 0x56);
  EXPECT_EQ(table[255].rgbBlue, 0x12);
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  ASSERT_EQ(CreateColorCubeDIBSection(nullptr, {16, 8}, 0, &bitmap, &palette), 1);
  DeleteObject(bitmap);
  DeleteObject(palette);
}

TEST(BitmapFiles, PalettePicturesAreWrittenWithTheirColourTables) {
  // An 8-bit DIB of 10 x 10 whose table is all 256 entries (count 0).
  std::vector<uint8_t> dib(40 + 1024 + 12 * 10, 0);
  dib[0] = 40;
  dib[4] = dib[8] = 10;
  dib[12] = 1;
  dib[14] = 8;
  const std::vector<uint8_t> file = BmpFileOfDib(dib.data(), dib.size());
  ASSERT_EQ(file.size(), 1198u);
  EXPECT_EQ(file[10] | file[11] << 8, 1078);
  EXPECT_EQ(file[2] | file[3] << 8, 1198);
  // Cut short, or a header of another size: not a DIB.
  EXPECT_TRUE(BmpFileOfDib(dib.data(), dib.size() - 1).empty());
  dib[0] = 12;
  EXPECT_TRUE(BmpFileOfDib(dib.data(), dib.size()).empty());
  // A picture of each depth reads back the same; too many colours for
  // its depth make it 24-bit.
  struct Case {
    int bits, colours, written;
  };
  const Case cases[] = {{1, 2, 1}, {4, 5, 4}, {8, 3, 8}, {1, 3, 24}, {24, 3, 24}};
  for (const Case& c : cases) {
    RgbImage picture = Solid(7, 3, 0, 0, 0, c.bits);
    for (int i = 0; i < 21; ++i) picture.rgb[static_cast<size_t>(i) * 3] = static_cast<uint8_t>((i % c.colours) * 40);
    const std::vector<uint8_t> packed = PackedDibOfPicture(picture);
    const std::vector<uint8_t> bmp = BmpFileOfDib(packed.data(), packed.size());
    ASSERT_FALSE(bmp.empty());
    EXPECT_EQ(bmp[28], c.written) << c.bits << "/" << c.colours;
    const size_t entries = c.written <= 8 ? static_cast<size_t>(c.colours) : 0;
    EXPECT_EQ(bmp[10] | bmp[11] << 8, static_cast<int>(54 + 4 * entries));
    RgbImage back;
    ASSERT_TRUE(DecodeBitmapFile(bmp.data(), bmp.size(), back));
    EXPECT_EQ(back.rgb, picture.rgb) << c.bits << "/" << c.colours;
  }
}

TEST(BitmapFiles, APictureKeepsTheColourTableItWasReadWithThroughBmpAndGif) {
  // An 8-bit BMP of 4 x 2 with 20 colours, some unused and the first pixel
  // not of entry 0: the table as read comes back in its order and count,
  // and each pixel with its index.
  const std::vector<uint8_t> rows{7, 3, 19, 3, 0, 12, 12, 7};  // bottom row first
  std::vector<uint8_t> bmp(14 + 40 + 20 * 4, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[10] = static_cast<uint8_t>(bmp.size());
  bmp[14] = 40;
  bmp[18] = 4;
  bmp[22] = 2;
  bmp[26] = 1;
  bmp[28] = 8;
  bmp[46] = 20;
  for (int i = 0; i < 20; ++i) {
    bmp[54 + i * 4] = static_cast<uint8_t>(i);                 // blue
    bmp[55 + i * 4] = static_cast<uint8_t>(255 - i * 10);      // green
    bmp[56 + i * 4] = static_cast<uint8_t>(i * 10);            // red
  }
  const std::vector<uint8_t> table(bmp.begin() + 54, bmp.end());
  bmp.insert(bmp.end(), rows.begin(), rows.end());
  bmp[2] = static_cast<uint8_t>(bmp.size());
  RgbImage picture;
  ASSERT_TRUE(DecodeBitmapFile(bmp.data(), bmp.size(), picture));
  EXPECT_EQ(picture.palette.size(), 20u);
  const std::vector<uint8_t> dib = PackedDibOfPicture(picture);
  ASSERT_EQ(dib.size(), 40 + table.size() + rows.size());
  EXPECT_EQ(dib[32], 20) << "the count of colours";
  EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 40, dib.begin() + 40 + 80), table);
  EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 120, dib.end()), rows);

  // Written as a GIF, its table starts with the same colours and each pixel
  // keeps its index; read back and written as a BMP, the rows are the same.
  auto viewer = CImageViewer::FromBytes(bmp);
  ASSERT_NE(viewer, nullptr);
  const char* folder = std::getenv("TMPDIR");
  const std::string name = std::string(folder && *folder ? folder : "/tmp") + "/palette_kept.gif";
  ASSERT_TRUE(viewer->SaveAs(std::u16string(name.begin(), name.end()), 44));
  CImageReader reader;
  reader.sourceName = std::u16string(name.begin(), name.end());
  auto gif = CImageViewer::FromReader(reader);
  std::remove(name.c_str());
  ASSERT_NE(gif, nullptr);
  const std::vector<uint8_t>& bytes = gif->Bytes();
  ASSERT_GT(bytes.size(), 13u + 256 * 3);
  EXPECT_EQ(bytes[10] & 0x07, 7) << "8 bits: 256 entries";
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(bytes[13 + i * 3], table[i * 4 + 2]) << i;
    EXPECT_EQ(bytes[14 + i * 3], table[i * 4 + 1]) << i;
    EXPECT_EQ(bytes[15 + i * 3], table[i * 4]) << i;
  }
  const std::vector<uint8_t> again = PackedDibOfPicture(*gif->CurrentPicture());
  ASSERT_EQ(again.size(), 40 + 256 * 4 + rows.size());
  EXPECT_EQ(std::vector<uint8_t>(again.begin() + 40 + 1024, again.end()), rows);
}

TEST(BitmapFiles, APalettePngKeepsItsColourTableThroughBmp) {
  // A 4 x 1 palette PNG of 6 colours, the first pixel not of entry 0.
  std::vector<uint8_t> plte;
  for (int i = 0; i < 6; ++i) plte.insert(plte.end(), {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(200 - i * 30), 7});
  const std::vector<uint8_t> png = testing_pictures::PngOfRows(4, 1, 3, {0, 5, 2, 2, 0}, plte);
  RgbImage picture;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), picture, nullptr));
  EXPECT_EQ(picture.bits, 4);
  ASSERT_EQ(picture.palette.size(), 6u);
  EXPECT_EQ(picture.palette[5], uint32_t{200} << 16 | uint32_t{50} << 8 | 7);
  // Written as a BMP: the table in the file's order and count, each pixel its index.
  const std::vector<uint8_t> dib = PackedDibOfPicture(picture);
  ASSERT_GE(dib.size(), 40u + 6 * 4 + 4);
  EXPECT_EQ(dib[14], 4) << "4 bits a pixel";
  EXPECT_EQ(dib[32], 6) << "the count of colours";
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dib[40 + i * 4], 7) << i;
    EXPECT_EQ(dib[41 + i * 4], 200 - i * 30) << i;
    EXPECT_EQ(dib[42 + i * 4], i * 40) << i;
  }
  EXPECT_EQ(dib[40 + 24], 0x52) << "pixels 5 and 2";
  EXPECT_EQ(dib[40 + 25], 0x20) << "pixels 2 and 0";
}

TEST(ImageViewer, AResizedCopyOfAnAnimationKeepsItsFramesAndDelays) {
  std::vector<PictureFrame> frames(2);
  frames[0].picture = Solid(2, 2, 255, 0, 0, 8);
  frames[0].delayMs = 100;
  frames[1].picture = Solid(2, 2, 0, 0, 255, 8);
  frames[1].delayMs = 200;
  auto viewer = CImageViewer::FromFrames(std::move(frames), kImageGif);
  auto at = [](const CImageViewer& v, int x, int y) {
    const RgbImage* p = v.CurrentPicture();
    const uint8_t* c = &p->rgb[(static_cast<size_t>(y) * p->width + x) * 3];
    return static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
  };
  // Stretched to 4 x 4: every frame fills it.
  auto big = viewer->MakeResizedCopy({4, 4}, {0, 0}, 0x00FF00, true);
  ASSERT_NE(big, nullptr);
  ASSERT_TRUE(big->IsAnimated());
  EXPECT_EQ(big->PictureSize().cx, 4);
  EXPECT_EQ(big->DelayList(), viewer->DelayList());
  EXPECT_EQ(at(*big, 3, 3), 0xFF0000u);
  big->SetFrameIndex(2);
  EXPECT_EQ(at(*big, 0, 0), 0x0000FFu);
  EXPECT_TRUE(big->CurrentTransparency().empty());
  // At its size, moved by (1, 1): the rest is the colour, and see-through.
  auto framed = viewer->MakeResizedCopy({4, 4}, {1, 1}, 0x00FF00, false);
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(at(*framed, 0, 0), 0x00FF00u);
  EXPECT_EQ(at(*framed, 1, 1), 0xFF0000u);
  EXPECT_EQ(at(*framed, 3, 3), 0x00FF00u);
  ASSERT_FALSE(framed->CurrentTransparency().empty());
  EXPECT_EQ(framed->CurrentTransparency()[0], 1);
  EXPECT_EQ(framed->CurrentTransparency()[5], 0);
  EXPECT_TRUE(framed->HasTransparentColor());
  EXPECT_EQ(viewer->FrameIndex(), 0) << "the source's frame is as it was";
}

}  // namespace
}  // namespace vorn
