// Metafile pictures: Windows metafiles with and without the placeable
// header and enhanced metafiles made in the test, their natural sizes on
// the 96-dpi screen, their records played (shapes, colours, objects, text,
// stretched into a larger target), damaged records refused before any
// playback, and the placeable file written for a clipboard metafile; and
// the same files read by outside converters (wmf2svg, emf2svg, PIL).
#include "media/images/metafile_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/metafile.h"
#include "media/images/image_viewer.h"
#include "media/images/picture_decoders.h"
#include "tests/media/images/outside_tools.h"
#include "tests/media/images/picture_testing.h"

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
// rectangle outlined black, a blue ellipse, a green line, a letter (and
// a selection of an object that does not exist, which playback skips).
Wmf Drawing(bool missingObject = true) {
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
  if (missingObject) w.Record(0x012D, {99});    // no such object: ignored
  w.Record(0x0102, {1});                        // transparent text background
  w.Text(64, 55, "W");
  return w;
}

// A memory context of the screen's colours holding a white page.
struct WhitePage : testing_pictures::Canvas {
  WhitePage(int w, int h) : Canvas(w, h) { Fill({0, 0, w, h}, RGB(255, 255, 255)); }
};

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
  WhitePage page(440, 220);
  HDC dc = page.dc;
  viewer->Draw(dc, RECT{20, 10, 420, 210});
  EXPECT_EQ(GetPixel(dc, 20 + 70, 10 + 60), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20 + 290, 10 + 100), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 20 + 100, 10 + 60), RGB(255, 0, 0));  // (50, 30) of the picture
  EXPECT_EQ(GetPixel(dc, 20 + 10, 10 + 10), RGB(255, 255, 255));
  // The context's mapping is as it was.
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
}

TEST(MetafilePictures, ThePlayedDrawingMatchesItsGolden) {
  auto viewer = CImageViewer::FromBytes(Drawing().File(true, {0, 0, 200, 100}, 96));
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->CurrentPicture(), nullptr);
  testing_pictures::ExpectRgbMatchesGolden(*viewer->CurrentPicture(), "played_wmf");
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

// Enhanced metafile records, each of 32-bit values.
struct EmfRecords {
  Bytes bytes;
  EmfRecords& Record(uint32_t type, std::vector<uint32_t> values) {
    LongOut(bytes, type);
    LongOut(bytes, static_cast<uint32_t>(8 + values.size() * 4));
    for (uint32_t v : values) LongOut(bytes, v);
    return *this;
  }
};

// An enhanced metafile of the records and a frame of `width` x `height`
// inches (in 0.01 mm) on a 96-dpi reference device, ended by its end
// record.
Bytes EmfFile(const EmfRecords& body, uint32_t width, uint32_t height, uint32_t signature = kEnhMetafileSignature) {
  Bytes records = body.bytes;
  EmfRecords end;
  end.Record(14, {0, 0, 20});
  records.insert(records.end(), end.bytes.begin(), end.bytes.end());
  Bytes out;
  LongOut(out, 1);
  LongOut(out, 88);
  for (uint32_t v : {0u, 0u, width * 96, height * 96}) LongOut(out, v);  // bounds
  for (uint32_t v : {0u, 0u, width * 2540, height * 2540}) LongOut(out, v);  // frame
  LongOut(out, signature);
  LongOut(out, 0x10000);
  LongOut(out, static_cast<uint32_t>(88 + records.size()));
  LongOut(out, 6);
  WordOut(out, 8);
  WordOut(out, 0);
  for (uint32_t v : {0u, 0u, 0u, 960u, 960u, 254u, 254u}) LongOut(out, v);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

// 2 x 1 inches: a red square filling its left half.
Bytes Emf(uint32_t signature = kEnhMetafileSignature) {
  EmfRecords r;
  r.Record(39, {1, 0, 0x0000FF, 0});  // brush 1: solid red
  r.Record(37, {1});
  r.Record(37, {0x80000000u | NULL_PEN});
  r.Record(43, {0, 0, 97, 97});       // rectangle of reference pixels
  return EmfFile(r, 2, 1, signature);
}

uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
uint32_t Point16(int x, int y) { return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y & 0xFFFF) << 16; }

TEST(MetafilePictures, WindingFillsAndRegionsOfAWindowsMetafile) {
  // A five-pointed star drawn in one stroke: its middle is inside by the
  // winding rule and outside by the even-odd rule.
  auto file = [](int fillMode) {
    Wmf w;
    w.objects = 8;
    w.Record(0x020C, {100, 100});
    w.Record(0x02FA, {5, 0, 0, 0, 0});            // pen 0: none
    w.Record(0x012D, {0});
    w.Record(0x02FC, {0, 0x00FF, 0x0000, 0});     // brush 1: red
    w.Record(0x012D, {1});
    w.Record(0x0106, {fillMode});
    w.Record(0x0324, {5, 50, 10, 74, 82, 12, 37, 88, 37, 26, 82});
    w.Record(0x02FC, {0, 0x0000, 0x00FF, 0});     // brush 2: blue
    // Region 3: (60, 10) - (90, 30), one scan of one span.
    w.Record(0x06FF, {0, 6, 0, 0, 30, 1, 2, 60, 10, 90, 30, 2, 10, 30, 60, 90, 2});
    w.Record(0x0228, {3, 2});                     // filled with brush 2
    // Region 4 clips what follows: a green rectangle over the bottom.
    w.Record(0x06FF, {0, 6, 0, 0, 30, 1, 2, 0, 70, 30, 100, 2, 70, 100, 0, 30, 2});
    w.Record(0x012C, {4});
    w.Record(0x02FC, {0, 0xFF00, 0x0000, 0});     // brush 5: green
    w.Record(0x012D, {5});
    w.Record(0x041B, {100, 100, 60, 0});          // rectangle (0, 60, 100, 100)
    return w.File(true, {0, 0, 100, 100}, 96);
  };
  for (int mode : {1, 2}) {
    auto viewer = CImageViewer::FromBytes(file(mode));
    ASSERT_NE(viewer, nullptr);
    const RgbImage& shown = *viewer->CurrentPicture();
    EXPECT_TRUE(IsColour(PixelAt(shown, 50, 50), 255, mode == 2 ? 0 : 255, mode == 2 ? 0 : 255)) << mode;
    EXPECT_TRUE(IsColour(PixelAt(shown, 50, 15), 255, 0, 0)) << "a point of the star";
    EXPECT_TRUE(IsColour(PixelAt(shown, 75, 20), 0, 0, 255)) << "the filled region";
    EXPECT_TRUE(IsColour(PixelAt(shown, 55, 20), 255, 255, 255));
    EXPECT_TRUE(IsColour(PixelAt(shown, 15, 85), 0, 255, 0)) << "inside the clip region";
    EXPECT_TRUE(IsColour(PixelAt(shown, 50, 92), 255, 255, 255)) << "outside the clip region";
    EXPECT_TRUE(IsColour(PixelAt(shown, 15, 65), 255, 255, 255));
  }
}

TEST(MetafilePictures, CurvesWorldTransformsBlitsAndClipRegionsOfAnEnhancedMetafile) {
  EmfRecords r;
  // A curve from (10, 10) over (10, 90) and (90, 90) to (90, 10): at its
  // middle it passes (50, 70).
  r.Record(85, {0, 0, 100, 100, 4, Point16(10, 10), Point16(10, 90), Point16(90, 90), Point16(90, 10)});
  r.Record(39, {1, 0, 0x0000FF, 0});  // brush 1: red
  r.Record(37, {1});
  r.Record(37, {0x80000000u | NULL_PEN});
  // Turned an eighth round and moved right by 70: the square (0, 0) -
  // (20, 20) becomes a diamond of corners (70, 0), (84, 14), (70, 28),
  // (56, 14), which no upright rectangle of its mapped corners covers.
  const float c = 0.70710677f;
  r.Record(35, {FloatBits(c), FloatBits(c), FloatBits(-c), FloatBits(c), FloatBits(70), FloatBits(0)});
  r.Record(43, {0, 0, 20, 20});
  // Back to none, then moved by (40, 0) before the identity.
  r.Record(36, {FloatBits(1), 0, 0, FloatBits(1), 0, 0, 1});
  r.Record(36, {FloatBits(1), 0, 0, FloatBits(1), FloatBits(40), 0, 2});
  r.Record(42, {0, 30, 10, 40});     // an ellipse at (40, 30) - (50, 40)
  r.Record(36, {0, 0, 0, 0, 0, 0, 1});
  // A blit of no source paints the brush: (0, 80) - (10, 90).
  r.Record(76, {0, 0, 10, 90, 0, 80, 10, 10, 0x00F00021, 0, 0, FloatBits(1), 0, 0, FloatBits(1), 0, 0, 0, 0, 0, 0, 0, 0});
  // Clipped to (60, 60) - (96, 96), a green rectangle over everything.
  r.Record(75, {48, RGN_COPY, 32, 1, 1, 16, 60, 60, 96, 96, 60, 60, 96, 96});
  r.Record(39, {2, 0, 0x00FF00, 0});
  r.Record(37, {2});
  r.Record(43, {0, 0, 96, 96});
  auto viewer = CImageViewer::FromBytes(EmfFile(r, 1, 1));
  ASSERT_NE(viewer, nullptr);
  const RgbImage& shown = *viewer->CurrentPicture();
  ASSERT_EQ(shown.width, 96);
  int dark = 0;
  for (int y = 68; y <= 72; ++y)
    for (int x = 48; x <= 52; ++x) dark += PixelAt(shown, x, y)[0] < 100;
  EXPECT_GT(dark, 0) << "the curve";
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 40), 255, 255, 255)) << "inside the curve";
  EXPECT_TRUE(IsColour(PixelAt(shown, 70, 14), 255, 0, 0)) << "the turned square";
  EXPECT_TRUE(IsColour(PixelAt(shown, 60, 3), 255, 255, 255));
  EXPECT_TRUE(IsColour(PixelAt(shown, 82, 25), 255, 255, 255));
  EXPECT_TRUE(IsColour(PixelAt(shown, 45, 35), 255, 0, 0)) << "the moved ellipse";
  EXPECT_TRUE(IsColour(PixelAt(shown, 5, 35), 255, 255, 255));
  EXPECT_TRUE(IsColour(PixelAt(shown, 5, 85), 255, 0, 0)) << "the painted blit";
  EXPECT_TRUE(IsColour(PixelAt(shown, 80, 80), 0, 255, 0)) << "inside the clip";
  EXPECT_TRUE(IsColour(PixelAt(shown, 30, 30), 255, 255, 255)) << "outside the clip";
}

// A 2 x 2 checker of red and blue as a packed 24-bit DIB (rows of 8
// bytes, bottom-up), as 32-bit values.
std::vector<uint32_t> CheckerDib() {
  return {40, 2, 2, 1 | 24u << 16, 0, 16, 0, 0, 0, 0,  // the header
          0xFFFF0000u, 0, 0x000000FFu, 0x0000FF00u};     // the rows
}

// Red and blue both show in the 4 x 4 pixels from (x, y), and nothing else.
bool Checkered(const RgbImage& shown, int x, int y) {
  bool red = false, blue = false;
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) {
      const uint8_t* p = PixelAt(shown, x + dx, y + dy);
      if (IsColour(p, 255, 0, 0)) red = true;
      else if (IsColour(p, 0, 0, 255)) blue = true;
      else return false;
    }
  return red && blue;
}

// A filled triangle path, a stroked rectangle path, an abandoned path and
// a rectangle of the checker brush, in one inch.
Bytes PathsAndPattern() {
  EmfRecords r;
  r.Record(39, {1, 0, 0x0000FF, 0});  // brush 1: red
  r.Record(37, {1});
  // A triangle path filled: nothing is drawn until the fill.
  r.Record(59, {});
  r.Record(27, {10, 10});
  r.Record(54, {90, 10});
  r.Record(54, {50, 50});
  r.Record(61, {});
  r.Record(60, {});
  r.Record(62, {0, 0, 96, 96});
  // A rectangle path stroked: its outline only.
  r.Record(59, {});
  r.Record(43, {10, 60, 40, 90});
  r.Record(60, {});
  r.Record(64, {0, 0, 96, 96});
  // An abandoned path draws nothing, and neither does a fill without a path.
  r.Record(59, {});
  r.Record(43, {50, 60, 90, 90});
  r.Record(68, {});
  r.Record(62, {0, 0, 96, 96});
  // Brush 2: the checker, a rectangle of it without an outline.
  std::vector<uint32_t> brush{2, DIB_RGB_COLORS, 32, 40, 72, 16};
  for (uint32_t v : CheckerDib()) brush.push_back(v);
  r.Record(94, brush);
  r.Record(37, {2});
  r.Record(37, {0x80000000u | NULL_PEN});
  r.Record(43, {60, 20, 90, 50});
  return EmfFile(r, 1, 1);
}

TEST(MetafilePictures, PathsOfAnEnhancedMetafileAndDibPatternBrushesOfBoth) {
  auto viewer = CImageViewer::FromBytes(PathsAndPattern());
  ASSERT_NE(viewer, nullptr);
  const RgbImage& shown = *viewer->CurrentPicture();
  ASSERT_EQ(shown.width, 96);
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 20), 255, 0, 0)) << "inside the filled triangle";
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 9), 255, 255, 255)) << "filled without an outline";
  EXPECT_TRUE(IsColour(PixelAt(shown, 25, 75), 255, 255, 255)) << "a stroked path is not filled";
  EXPECT_TRUE(IsColour(PixelAt(shown, 10, 75), 0, 0, 0)) << "its outline";
  EXPECT_TRUE(IsColour(PixelAt(shown, 70, 75), 255, 255, 255)) << "the abandoned path";
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 75), 255, 255, 255));
  EXPECT_TRUE(Checkered(shown, 70, 30)) << "the pattern brush";

  // A triangle path as the clip: a red square over everything shows only
  // inside it.
  EmfRecords clipped;
  clipped.Record(59, {});
  clipped.Record(27, {10, 10});
  clipped.Record(54, {90, 10});
  clipped.Record(54, {50, 90});
  clipped.Record(61, {});
  clipped.Record(60, {});
  clipped.Record(67, {RGN_COPY});
  clipped.Record(39, {1, 0, 0x0000FF, 0});
  clipped.Record(37, {1});
  clipped.Record(37, {0x80000000u | NULL_PEN});
  clipped.Record(43, {0, 0, 97, 97});
  auto inside = CImageViewer::FromBytes(EmfFile(clipped, 1, 1));
  ASSERT_NE(inside, nullptr);
  const RgbImage& cut = *inside->CurrentPicture();
  EXPECT_TRUE(IsColour(PixelAt(cut, 50, 30), 255, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(cut, 50, 85), 255, 0, 0));
  for (POINT p : {POINT{15, 80}, {85, 80}, {50, 5}, {5, 50}})
    EXPECT_TRUE(IsColour(PixelAt(cut, p.x, p.y), 255, 255, 255)) << p.x << "," << p.y;

  // The same brush in a Windows metafile, as 16-bit words.
  Wmf w;
  w.objects = 2;
  w.Record(0x020C, {100, 100});
  std::vector<int> params{5, DIB_RGB_COLORS};  // BS_DIBPATTERN
  for (uint32_t v : CheckerDib()) {
    params.push_back(static_cast<int>(v & 0xFFFF));
    params.push_back(static_cast<int>(v >> 16));
  }
  w.Record(0x0142, params);
  w.Record(0x012D, {0});
  w.Record(0x02FA, {5, 0, 0, 0, 0});  // pen 1: none
  w.Record(0x012D, {1});
  w.Record(0x041B, {90, 90, 10, 10});  // rectangle (10, 10, 90, 90)
  auto played = CImageViewer::FromBytes(w.File(true, {0, 0, 100, 100}, 96));
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(Checkered(*played->CurrentPicture(), 40, 40));
}

// The 4 x 4 pixels from (x, y) show exactly the two colours.
bool TwoColoured(const RgbImage& shown, int x, int y, const uint8_t (&a)[3], const uint8_t (&b)[3]) {
  bool seenA = false, seenB = false;
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) {
      const uint8_t* p = PixelAt(shown, x + dx, y + dy);
      if (IsColour(p, a[0], a[1], a[2])) seenA = true;
      else if (IsColour(p, b[0], b[1], b[2])) seenB = true;
      else return false;
    }
  return seenA && seenB;
}

// A 2 x 2 checker of 1 bit per pixel whose two colours are the palette's
// entries 0 and 2 (a table of 16-bit indexes), as 32-bit values.
std::vector<uint32_t> IndexedCheckerDib() {
  return {40, 2, 2, 1 | 1u << 16, 0, 8, 0, 0, 2, 0,  // the header: 2 colours
          0 | 2u << 16,                               // the indexes
          0x80, 0x40};                                // the rows
}

TEST(MetafilePictures, PaletteIndexesColourWithTheSelectedPalette) {
  const uint8_t blue[3] = {0, 0, 255}, orange[3] = {255, 128, 0};
  // Entries as the platform lays them out: red, green, blue, flags.
  auto entry = [](int r, int g) { return r | g << 8; };
  auto entryHigh = [](int b) { return b; };
  Wmf w;
  w.objects = 4;
  w.Record(0x020C, {100, 100});
  w.Record(0x02FC, {0, 0x0001, 0x0100, 0});  // brush 0: palette index 1
  w.Record(0x012D, {0});
  w.Record(0x02FA, {5, 0, 0, 0, 0});          // pen 1: none
  w.Record(0x012D, {1});
  w.Record(0x041B, {20, 20, 0, 0});           // before any palette: the default's dark red
  w.Record(0x00F7, {0x300, 3, entry(0, 0), entryHigh(255), entry(0, 200), entryHigh(0), entry(255, 128), entryHigh(0)});
  w.Record(0x0234, {2});                       // select palette 2
  w.Record(0x0035, {});
  w.Record(0x041B, {40, 20, 20, 0});           // the selected brush follows: green
  w.Record(0x0037, {1, 1, entry(10, 20), entryHigh(30)});  // entry 1 changed
  w.Record(0x041B, {60, 20, 40, 0});
  w.Record(0x041F, {0x0002, 0x0100, 50, 50});  // pixel (50, 50): index 2, orange
  w.Record(0x041F, {0x0007, 0x0100, 50, 52});  // an index past the end: entry 0
  std::vector<int> params{5, DIB_PAL_COLORS};  // BS_DIBPATTERN of palette indexes
  for (uint32_t v : IndexedCheckerDib()) {
    params.push_back(static_cast<int>(v & 0xFFFF));
    params.push_back(static_cast<int>(v >> 16));
  }
  w.Record(0x0142, params);                    // brush 3
  w.Record(0x012D, {3});
  w.Record(0x041B, {100, 100, 70, 70});
  auto played = CImageViewer::FromBytes(w.File(true, {0, 0, 100, 100}, 96));
  ASSERT_NE(played, nullptr);
  const RgbImage& shown = *played->CurrentPicture();
  EXPECT_TRUE(IsColour(PixelAt(shown, 10, 10), 128, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(shown, 10, 30), 0, 200, 0));
  EXPECT_TRUE(IsColour(PixelAt(shown, 10, 50), 10, 20, 30));
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 50), 255, 128, 0));
  EXPECT_TRUE(IsColour(PixelAt(shown, 52, 50), 0, 0, 255));
  EXPECT_TRUE(TwoColoured(shown, 80, 80, blue, orange)) << "the pattern in the colours its indexes name";

  // The same in an enhanced metafile: its palette selected, then the
  // default palette again; a saved context brings the palette back.
  EmfRecords r;
  r.Record(49, {2, 0x300 | 3u << 16, 0x00FF0000u, 0x0000C800u, 0x000080FFu});  // palette 2: blue, green, orange
  r.Record(39, {1, 0, 0x01000001u, 0});    // brush 1: palette index 1
  r.Record(37, {1});
  r.Record(37, {0x80000000u | NULL_PEN});
  r.Record(48, {2});
  r.Record(43, {0, 0, 20, 20});            // green
  r.Record(33, {});                        // save
  r.Record(48, {0x80000000u | DEFAULT_PALETTE});
  r.Record(43, {0, 20, 20, 40});           // the default's dark red
  r.Record(34, {static_cast<uint32_t>(-1)});
  r.Record(43, {0, 40, 20, 60});           // green again
  std::vector<uint32_t> brush{3, DIB_PAL_COLORS, 32, 44, 76, 8};
  const std::vector<uint32_t> dib = IndexedCheckerDib();
  brush.insert(brush.end(), dib.begin(), dib.end());
  r.Record(94, brush);
  r.Record(37, {3});
  r.Record(43, {70, 70, 97, 97});
  auto enhanced = CImageViewer::FromBytes(EmfFile(r, 1, 1));
  ASSERT_NE(enhanced, nullptr);
  const RgbImage& e = *enhanced->CurrentPicture();
  EXPECT_TRUE(IsColour(PixelAt(e, 10, 10), 0, 200, 0));
  EXPECT_TRUE(IsColour(PixelAt(e, 10, 30), 128, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(e, 10, 50), 0, 200, 0));
  EXPECT_TRUE(TwoColoured(e, 80, 80, blue, orange));
}

TEST(MetafilePictures, ExtendedPensAndFiguresOfSeveralPartsOfAnEnhancedMetafile) {
  EmfRecords r;
  // Pen 1: geometric, 5 units wide, red; two lines of one record.
  r.Record(95, {1, 0, 0, 0, 0, 0x10000, 5, BS_SOLID, 0x0000FF, 0, 0});
  r.Record(37, {1});
  r.Record(90, {0, 0, 96, 96, 2, 4, 2, 2, Point16(10, 20), Point16(86, 20), Point16(10, 50), Point16(86, 50)});
  // Pen 2: cosmetic, so one pixel whatever its width; 32-bit points.
  r.Record(95, {2, 0, 0, 0, 0, 0, 5, BS_SOLID, 0x000000, 0, 0});
  r.Record(37, {2});
  r.Record(7, {0, 0, 96, 96, 1, 2, 2, 50, 35, 90, 35});
  // Pen 3: of a hollow brush, so none; a green polygon of 32-bit points.
  r.Record(95, {3, 0, 0, 0, 0, 0x10000, 3, BS_NULL, 0x000000, 0, 0});
  r.Record(37, {3});
  r.Record(39, {4, 0, 0x00FF00, 0});
  r.Record(37, {4});
  r.Record(8, {0, 0, 96, 96, 1, 4, 4, 10, 70, 40, 70, 40, 90, 10, 90});
  auto viewer = CImageViewer::FromBytes(EmfFile(r, 1, 1));
  ASSERT_NE(viewer, nullptr);
  const RgbImage& shown = *viewer->CurrentPicture();
  for (int y : {18, 20, 22}) EXPECT_TRUE(IsColour(PixelAt(shown, 50, y), 255, 0, 0)) << y;
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 50), 255, 0, 0)) << "the second line";
  EXPECT_TRUE(IsColour(PixelAt(shown, 50, 28), 255, 255, 255));
  EXPECT_TRUE(IsColour(PixelAt(shown, 70, 35), 0, 0, 0)) << "the cosmetic pen";
  EXPECT_TRUE(IsColour(PixelAt(shown, 70, 37), 255, 255, 255)) << "one pixel wide";
  EXPECT_TRUE(IsColour(PixelAt(shown, 25, 80), 0, 255, 0)) << "the polygon";
  EXPECT_FALSE(IsColour(PixelAt(shown, 10, 80), 0, 0, 0)) << "without an outline";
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

TEST(MetafilePictures, ARecordingContextMakesAMetafileThatPlaysWhatWasDrawn) {
  char16_t folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
  ASSERT_TRUE(GetTempPathW(MAX_PATH, folder) && GetTempFileNameW(folder, u"wmf", 0, name));
  for (const char16_t* file : {static_cast<const char16_t*>(nullptr), static_cast<const char16_t*>(name)}) {
    HDC dc = CreateMetaFileW(file);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), 5);  // a metafile
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, red);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 10, 10, 40, 40);
    const RECT right{60, 10, 90, 40};
    FillRect(dc, &right, blue);
    const POINT triangle[3] = {{10, 45}, {40, 45}, {25, 60}};
    Polygon(dc, triangle, 3);  // still red: the fill chose its brush back
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 128, 0));
    TextOutW(dc, 60, 50, u"W", 1);
    HMETAFILE metafile = CloseMetaFile(dc);
    DeleteObject(red);
    DeleteObject(blue);
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), 0) << "the context is gone";
    Bytes bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
    ASSERT_EQ(GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data()), bytes.size());
    EXPECT_EQ(WordIn(bytes, 0), file ? 2 : 1);
    EXPECT_EQ(WordIn(bytes, 4), 0x300);
    EXPECT_EQ(WordIn(bytes, 6) * 2u, bytes.size());
    EXPECT_EQ(WordIn(bytes, 10), 3) << "two brushes and the pen made";
    // Played into a page: what was drawn, where it was drawn.
    WhitePage white(100, 80);
    HDC page = white.dc;
    EXPECT_TRUE(PlayMetaFile(page, metafile));
    EXPECT_EQ(GetPixel(page, 25, 25), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(page, 75, 25), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(page, 25, 50), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(page, 5, 5), RGB(255, 255, 255));
    int green = 0;
    for (int y = 50; y < 80; ++y)
      for (int x = 60; x < 80; ++x) green += GetPixel(page, x, y) != RGB(255, 255, 255);
    EXPECT_GT(green, 10) << "the letter";
    DeleteMetaFile(metafile);
    if (file) {
      // Written to the file as well.
      HMETAFILE read = GetMetaFileW(file);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(GetMetaFileBitsEx(read, 0, nullptr), bytes.size());
      DeleteMetaFile(read);
      EXPECT_TRUE(DeleteFileW(file));
    }
  }
}

// PIL's view of metafiles and of the pattern an SVG holds: a line "SIZE
// WIDTH HEIGHT DPI" for each metafile (PIL reads the size from the
// placeable header's box or the enhanced header's bounds), then the
// colours of the first PNG in the SVG as "R,G,B" for each pixel.
constexpr const char* kPilReadsMetafiles = R"PY(
import base64, io, re, sys
from PIL import Image
for path in sys.argv[2:]:
    im = Image.open(path)
    print(im.format, im.size[0], im.size[1], im.info.get("dpi"))
svg = open(sys.argv[1]).read()
png = re.search(r"data:image/png;base64,([A-Za-z0-9+/=]+)", svg).group(1)
image = Image.open(io.BytesIO(base64.b64decode(png))).convert("RGB")
print(" ".join("%d,%d,%d" % image.getpixel((x, y)) for y in range(image.size[1]) for x in range(image.size[0])))
)PY";

// The playback drawing as wmf2svg writes it: the red rectangle and the
// blue ellipse outlined black, the green line and the letter, in order.
void ExpectTheDrawingsShapes(const std::string& svg) {
  size_t at = 0;
  for (const char* text : {"<rect ", "fill:red; ", "stroke:black", "<ellipse ", "fill:blue; ", "stroke:black",
                           "<polyline ", "stroke:lime", ">W</text>"}) {
    at = svg.find(text, at);
    ASSERT_NE(at, std::string::npos) << text << " in\n" << svg;
  }
}

TEST(MetafilePictures, OutsideConvertersReadTheMetafilesWePlayAndWrite) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"wmf2svg", "libwmf-bin"}, {"emf2svg-conv", "emf2svg"}, {"PIL", "python3-pil"}}));
  const ScratchFolder folder("metafiles-outside");
  // The playback drawing as wmf2svg draws it. (libwmf stops at a selection of an object that does
  // not exist, "Object out of range", where our player skips the record:
  // the file given to it leaves that record out.)
  const std::string wmf = folder.Write("drawing.wmf", Drawing(false).File(true, {0, 0, 200, 100}, 96));
  const ToolRun drawn = RunCommand("wmf2svg -o " + folder.File("drawing.svg") + " " + wmf);
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  const Bytes svgBytes = folder.Read("drawing.svg");
  const std::string svg(svgBytes.begin(), svgBytes.end());
  EXPECT_NE(svg.find("<svg width=\"200\" height=\"100\""), std::string::npos) << svg;
  ExpectTheDrawingsShapes(svg);
  // The enhanced metafile of paths and a pattern brush as emf2svg draws it.
  const std::string emf = folder.Write("paths.emf", PathsAndPattern());
  const ToolRun converted = RunCommand("emf2svg-conv -i " + emf + " -o " + folder.File("paths.svg"));
  ASSERT_EQ(converted.status, 0) << converted.output;
  const Bytes pathBytes = folder.Read("paths.svg");
  const std::string paths(pathBytes.begin(), pathBytes.end());
  // The filled triangle, and the checker's rectangle filled with its
  // pattern. (emf2svg draws rectangles inside a path as shapes of their
  // own, written into the path's text, and draws an abandoned path: the
  // other two paths are not checked here.)
  EXPECT_NE(paths.find("width=\"96.0000\" height=\"96.0000\""), std::string::npos) << paths;
  EXPECT_NE(paths.find("<path d=\"M 10.0000,10.0000 L 90.0000,10.0000 L 50.0000,50.0000 Z Z \"  fill=\"#FF0000\" "
                       "stroke=\"none\" />"),
            std::string::npos)
      << paths;
  EXPECT_NE(paths.find("<rect x=\"60.0000\" y=\"20.0000\" width=\"30.0000\" height=\"30.0000\" fill=\"#img-1-ref\""),
            std::string::npos)
      << paths;
  // A clipboard metafile of 1 x 0.5 inches written as a placeable file:
  // PIL takes its size from the header's box (at its own 72 dpi), and the
  // enhanced metafile's size from its bounds (PIL names both "WMF"); the
  // pattern in the SVG is the checker, its top row (the DIB's last) blue
  // and red.
  const Bytes plain = Drawing(false).File(false);
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(plain.size()), plain.data());
  ASSERT_NE(metafile, nullptr);
  const std::string clipboard =
      folder.Write("clipboard.wmf", ClipboardMetafileBytes(METAFILEPICT{MM_ANISOTROPIC, 2540, 1270, metafile}));
  DeleteMetaFile(metafile);
  const ToolRun pasted = RunCommand("wmf2svg -o " + folder.File("clipboard.svg") + " " + clipboard);
  ASSERT_EQ(pasted.status, 0) << pasted.output;
  // wmf2svg sizes the pasted picture by its own rule; its sides keep the
  // box's 2 : 1, and it holds the drawing.
  const Bytes pastedBytes = folder.Read("clipboard.svg");
  const std::string pastedSvg(pastedBytes.begin(), pastedBytes.end());
  const size_t sides = pastedSvg.find("<svg width=");
  ASSERT_NE(sides, std::string::npos) << pastedSvg;
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(pastedSvg.c_str() + sides, "<svg width=\"%d\" height=\"%d\"", &width, &height), 2);
  EXPECT_EQ(width, 2 * height) << pastedSvg;
  ExpectTheDrawingsShapes(pastedSvg);
  const std::string framed = folder.Write("frame.emf", Emf());
  const ToolRun read = RunCommand(std::string(kPython) + " " + folder.Write("read.py", kPilReadsMetafiles) + " " +
                                  folder.File("paths.svg") + " " + clipboard + " " + framed);
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_EQ(read.output, "WMF 72 36 72\nWMF 192 96 96.0\n0,0,255 255,0,0 255,0,0 0,0,255\n");
  // Our playback lays the pattern the same way up from the page's origin.
  auto viewer = CImageViewer::FromBytes(PathsAndPattern());
  ASSERT_NE(viewer, nullptr);
  const RgbImage& shown = *viewer->CurrentPicture();
  for (const int at : {0, 1, 2, 3}) {
    const bool blue = at == 0 || at == 3;
    EXPECT_TRUE(IsColour(PixelAt(shown, 60 + at % 2, 20 + at / 2), blue ? 0 : 255, 0, blue ? 255 : 0)) << at;
  }
}

}  // namespace
}  // namespace vorn
