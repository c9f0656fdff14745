// Metafile pictures: Windows metafiles with and without the placeable
// header and enhanced metafiles made in the test, their natural sizes on
// the 96-dpi screen, their records played (shapes, colours, objects, text,
// stretched into a larger target), damaged records refused before any
// playback, and the placeable file written for a clipboard metafile.
#include "media/images/metafile_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/os/gdi.h"
#include "host/os/metafile.h"
#include "media/images/image_viewer.h"
#include "media/images/picture_decoders.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

void WordOut(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void LongOut(Bytes& b, uint32_t v) {
  WordOut(b, static_cast<int>(v & 0xFFFF));
  WordOut(b, static_cast<int>(v >> 16));
}
uint16_t WordIn(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// A Windows metafile built record by record (parameters as 16-bit words).
struct Wmf {
  Bytes records;
  int objects = 0;
  Wmf& Record(uint16_t function, std::vector<int> params) {
    LongOut(records, static_cast<uint32_t>(3 + params.size()));
    WordOut(records, function);
    for (int p : params) WordOut(records, p);
    return *this;
  }
  Wmf& Text(int x, int y, const std::string& text) {
    std::vector<int> params{static_cast<int>(text.size())};
    for (size_t i = 0; i < text.size(); i += 2)
      params.push_back(static_cast<uint8_t>(text[i]) | (i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) << 8 : 0));
    params.push_back(y);
    params.push_back(x);
    return Record(0x0521, params);
  }
  // The file: the placeable header (when upi > 0 or `placeable`), the
  // header, the records and the end record.
  Bytes File(bool placeable, RECT box = {}, int unitsPerInch = 0, bool endRecord = true) const {
    Bytes out;
    if (placeable) {
      LongOut(out, kPlaceableKey);
      WordOut(out, 0);
      for (LONG v : {box.left, box.top, box.right, box.bottom}) WordOut(out, static_cast<int>(v));
      WordOut(out, unitsPerInch);
      LongOut(out, 0);
      WordOut(out, 0);  // the checksum, not read
    }
    Bytes body = records;
    if (endRecord) {
      LongOut(body, 3);
      WordOut(body, 0);
    }
    WordOut(out, 1);
    WordOut(out, 9);
    WordOut(out, 0x300);
    LongOut(out, static_cast<uint32_t>((18 + body.size()) / 2));
    WordOut(out, objects);
    LongOut(out, 16);
    WordOut(out, 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

// The drawing the playback tests use, in a 200 x 100 window: a red
// rectangle outlined black, a blue ellipse, a green line, a letter.
Wmf Drawing() {
  Wmf w;
  w.objects = 4;
  w.Record(0x020C, {100, 200});                 // window extent 200 x 100
  w.Record(0x02FC, {0, 0x00FF, 0x0000, 0});    // brush 0: solid red
  w.Record(0x012D, {0});
  w.Record(0x041B, {50, 60, 10, 10});           // rectangle (10, 10, 60, 50)
  w.Record(0x02FC, {0, 0x0000, 0x00FF, 0});    // brush 1: solid blue
  w.Record(0x012D, {1});
  w.Record(0x0418, {90, 190, 10, 100});         // ellipse (100, 10, 190, 90)
  w.Record(0x02FA, {0, 3, 0, 0xFF00, 0x0000}); // pen 2: green, 3 wide
  w.Record(0x012D, {2});
  w.Record(0x0325, {2, 10, 80, 90, 80});        // polyline (10, 80) - (90, 80)
  w.Record(0x012D, {99});                       // no such object: ignored
  w.Record(0x0102, {1});                        // transparent text background
  w.Text(64, 55, "W");
  return w;
}

const uint8_t* PixelAt(const RgbImage& image, int x, int y) { return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3]; }
bool IsColour(const uint8_t* p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; }

TEST(MetafilePictures, SizesFromThePlaceableBoxTheDefaultSquareAndTheEnhancedFrame) {
  const Wmf drawing = Drawing();
  const struct {
    const char* name;
    Bytes file;
    int32_t format;
    LONG width, height;
  } cases[] = {
      {"2880 x 1440 at 1440 a inch", drawing.File(true, {0, 0, 2880, 1440}, 1440), kImageWmf, 192, 96},
      {"no placeable header", drawing.File(false), kImageWmf, 192, 192},
      {"0 units per inch", drawing.File(true, {0, 0, 2880, 1440}, 0), kImageWmf, 192, 192},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectImageFormat(c.file.data(), c.file.size()), c.format) << c.name;
    MetafilePicture picture;
    ASSERT_TRUE(picture.Read(c.file.data(), c.file.size(), c.format)) << c.name;
    EXPECT_EQ(picture.Size().cx, c.width) << c.name;
    EXPECT_EQ(picture.Size().cy, c.height) << c.name;
  }
}

TEST(MetafilePictures, RecordsPlayIntoTheTargetAndStretchWithIt) {
  const Bytes file = Drawing().File(true, {0, 0, 200, 100}, 96);
  auto viewer = CImageViewer::FromBytes(file);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Format(), kImageWmf);
  EXPECT_EQ(viewer->PictureSize().cx, 200);
  EXPECT_EQ(viewer->PictureSize().cy, 100);
  // Its pixels, rendered on white at its natural size.
  const RgbImage& shown = *viewer->CurrentPicture();
  EXPECT_TRUE(IsColour(PixelAt(shown, 35, 30), 255, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(shown, 10, 30), 0, 0, 0));  // the rectangle's outline
  EXPECT_TRUE(IsColour(PixelAt(shown, 145, 50), 0, 0, 255));
  EXPECT_TRUE(IsColour(PixelAt(shown, 102, 12), 255, 255, 255));  // outside the ellipse
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 80), 0, 255, 0));
  EXPECT_TRUE(IsColour(PixelAt(shown, 5, 5), 255, 255, 255));
  int dark = 0;
  for (int y = 55; y < 75; ++y)
    for (int x = 64; x < 80; ++x) dark += PixelAt(shown, x, y)[0] < 100;
  EXPECT_GT(dark, 10) << "the letter";
  EXPECT_EQ(LastMetafileRecordCount(), 13u);
  // Drawn into a target twice its size at (20, 10): every place doubles.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP page = CreateCompatibleBitmap(screen, 440, 220);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, page);
  const RECT all{0, 0, 440, 220};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  viewer->Draw(dc, RECT{20, 10, 420, 210});
  EXPECT_EQ(GetPixel(dc, 20 + 70, 10 + 60), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20 + 290, 10 + 100), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 20 + 100, 10 + 60), RGB(255, 0, 0));  // (50, 30) of the picture
  EXPECT_EQ(GetPixel(dc, 20 + 10, 10 + 10), RGB(255, 255, 255));
  // The context's mapping is as it was.
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  SelectObject(dc, old);
  DeleteObject(page);
  DeleteDC(dc);
}

TEST(MetafilePictures, DamagedRecordsRefuseThePictureBeforeItPlays) {
  Wmf zero = Drawing();
  LongOut(zero.records, 0);  // a record of size 0
  WordOut(zero.records, 0x041B);
  Wmf past = Drawing();
  LongOut(past.records, 5000);  // a record past the end
  WordOut(past.records, 0x041B);
  Wmf cut = Drawing();
  cut.records.resize(cut.records.size() - 3);  // the last record cut short
  for (const Bytes& file : {zero.File(false), past.File(false, {}, 0, false), cut.File(false, {}, 0, false)}) {
    EXPECT_EQ(CImageViewer::FromBytes(file), nullptr);
    // The host refuses to play what it can read only in part.
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(file.size()), file.data());
    ASSERT_NE(metafile, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(PlayMetaFile(dc, metafile));
    DeleteDC(dc);
    DeleteMetaFile(metafile);
  }
  // Not a metafile at all.
  const Bytes text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'o', 'f', ' ', 't', 'e', 'x', 't'};
  EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(text.size()), text.data()), nullptr);
}

// An enhanced metafile of 2 x 1 inches (its frame in 0.01 mm) on a
// 96-dpi reference device: a red square filling its left half.
Bytes Emf(uint32_t signature = kEnhMetafileSignature) {
  Bytes records;
  auto record = [&](uint32_t type, std::vector<uint32_t> values) {
    LongOut(records, type);
    LongOut(records, static_cast<uint32_t>(8 + values.size() * 4));
    for (uint32_t v : values) LongOut(records, v);
  };
  record(39, {1, 0, 0x0000FF, 0});  // brush 1: solid red
  record(37, {1});
  record(37, {0x80000000u | NULL_PEN});
  record(43, {0, 0, 97, 97});       // rectangle of reference pixels
  record(14, {0, 0, 20});           // end
  Bytes out;
  LongOut(out, 1);
  LongOut(out, 88);
  for (uint32_t v : {0u, 0u, 192u, 96u}) LongOut(out, v);         // bounds
  for (uint32_t v : {0u, 0u, 5080u, 2540u}) LongOut(out, v);      // frame
  LongOut(out, signature);
  LongOut(out, 0x10000);
  LongOut(out, static_cast<uint32_t>(88 + records.size()));
  LongOut(out, 6);
  WordOut(out, 2);
  WordOut(out, 0);
  for (uint32_t v : {0u, 0u, 0u, 960u, 960u, 254u, 254u}) LongOut(out, v);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

TEST(MetafilePictures, AnEnhancedMetafileFillsItsFrameAndOneWithoutItsSignatureIsRefused) {
  const Bytes file = Emf();
  ASSERT_EQ(DetectImageFormat(file.data(), file.size()), kImageEmf);
  auto viewer = CImageViewer::FromBytes(file);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->PictureSize().cx, 192);
  EXPECT_EQ(viewer->PictureSize().cy, 96);
  const RgbImage& shown = *viewer->CurrentPicture();
  EXPECT_TRUE(IsColour(PixelAt(shown, 40, 40), 255, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(shown, 150, 40), 255, 255, 255));
  const Bytes unsigned_ = Emf(0x12345678);
  MetafilePicture picture;
  EXPECT_FALSE(picture.Read(unsigned_.data(), unsigned_.size(), kImageEmf));
}

TEST(MetafilePictures, AClipboardMetafileBecomesAPlaceableFileWithItsBoxAndChecksum) {
  const Bytes plain = Drawing().File(false);
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(plain.size()), plain.data());
  ASSERT_NE(metafile, nullptr);
  const struct {
    LONG xExt, yExt;
    int right, bottom;
  } cases[] = {{2540, 1270, 1440, 720}, {-5080, 2540, 2880, 1440}, {0, 1270, 1440, 1440}};
  for (const auto& c : cases) {
    const Bytes file = ClipboardMetafileBytes(METAFILEPICT{MM_ANISOTROPIC, c.xExt, c.yExt, metafile});
    ASSERT_EQ(file.size(), 22 + plain.size());
    EXPECT_EQ(WordIn(file, 10), c.right);
    EXPECT_EQ(WordIn(file, 12), c.bottom);
    EXPECT_EQ(WordIn(file, 14), 1440);
    uint16_t checksum = 0;
    for (size_t i = 0; i < 10; ++i) checksum ^= WordIn(file, i * 2);
    EXPECT_EQ(WordIn(file, 20), checksum);
    // Read back through the ordinary reader: the box at 96 dpi.
    auto viewer = CImageViewer::FromBytes(file);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->PictureSize().cx, c.right * 96 / 1440);
  }
  EXPECT_TRUE(ClipboardMetafileBytes(METAFILEPICT{MM_ANISOTROPIC, 1, 1, nullptr}).empty());
  DeleteMetaFile(metafile);
}

}  // namespace
}  // namespace vorn
