// The drawing layer on 32 x 32 memory bitmaps: edge rules, raster
// operations, patterns and hatches at brush origins, DIB decoding and its
// refusals, fonts with the pinned font file, DrawText, and the objects a
// context holds.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"

namespace vorn {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = 0, kGrey = RGB(128, 128, 128), kSilver = RGB(192, 192, 192);

// A memory context with a white 32-bit bitmap selected.
class Canvas {
 public:
  // CreateBitmap without data leaves the pixels undefined, so the surface is painted white before
  // a test reads it. The bitmap selected before is kept for the destructor.
  explicit Canvas(int width = 32, int height = 32) : width_(width), height_(height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
  }
  // The bitmap has to leave the context first, because DeleteObject refuses one that is still
  // selected.
  ~Canvas() {
    SelectObject(dc, old_);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> bytes(static_cast<size_t>(width_) * height_ * 4);
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    return bytes;
  }
  // The bounding box of pixels that are not white; empty when none.
  RECT Ink() const {
    // Starts inside out, left at the width and right at 0, so that the first pixel found sets all
    // four sides; without ink, left stays greater than right. Right and bottom are one past the
    // last pixel: a single dot at 3,4 gives 3,4,4,5.
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (GetPixel(dc, x, y) != kWhite)
          box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                 std::max<LONG>(box.bottom, y + 1)};
    return box;
  }
  HDC dc;
  HBITMAP bitmap;

 private:
  int width_, height_;
  HGDIOBJ old_;
};

TEST(Drawing, EdgesAreLeftOutOnTheRightAndBottom) {
  Canvas c;
  HPEN pen = CreatePen(PS_SOLID, 1, kBlack);
  HBRUSH grey = CreateSolidBrush(kGrey);
  SelectObject(c.dc, pen);
  SelectObject(c.dc, grey);
  // Right and bottom lie outside: 2 to 10 covers pixels 2 to 9, with the pen on the outermost ones
  // and the brush from 3 to 8.
  Rectangle(c.dc, 2, 2, 10, 10);
  for (POINT p : {POINT{2, 2}, {9, 2}, {2, 9}, {9, 9}}) EXPECT_EQ(GetPixel(c.dc, p.x, p.y), kBlack) << p.x << "," << p.y;
  EXPECT_EQ(GetPixel(c.dc, 5, 5), kGrey);
  EXPECT_EQ(GetPixel(c.dc, 10, 10), kWhite);
  EXPECT_EQ(GetPixel(c.dc, 10, 5), kWhite);
  MoveToEx(c.dc, 0, 20, nullptr);
  LineTo(c.dc, 8, 20);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(c.dc, x, 20), kBlack) << x;
  EXPECT_EQ(GetPixel(c.dc, 8, 20), kWhite) << "LineTo leaves out its last pixel";
  Canvas fresh;
  RECT corner{0, 0, 4, 4};
  FillRect(fresh.dc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(fresh.dc, 3, 3), kBlack);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(GetPixel(fresh.dc, 4, k), kWhite) << "column 4";
    EXPECT_EQ(GetPixel(fresh.dc, k, 4), kWhite) << "row 4";
  }
  // Without a pen the inside reaches one pixel less far.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  // With the null pen the fill of 20 to 24 ends at 22, where a pen would have drawn column 23.
  Rectangle(c.dc, 20, 20, 24, 24);
  EXPECT_EQ(GetPixel(c.dc, 22, 22), kGrey);
  EXPECT_EQ(GetPixel(c.dc, 23, 22), kWhite);
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(grey);
}

TEST(Drawing, ShapesReachingFarBeyondTheSurfaceDrawTheirVisiblePart) {
  // Coordinates out of outside data (a metafile's) may lie far off: the
  // part on the surface is drawn, and nothing larger is made for the rest.
  Canvas c;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  SelectObject(c.dc, black);
  const POINT far[] = {{-40000, -40000}, {40000, -40000}, {40000, 16}, {-40000, 16}};
  Polygon(c.dc, far, 4);
  EXPECT_EQ(GetPixel(c.dc, 10, 10), kBlack);
  EXPECT_EQ(GetPixel(c.dc, 10, 20), kWhite);
  PatBlt(c.dc, 0, 0, 32, 32, WHITENESS);
  // The centre is at (-60000 + 60032) / 2 = 16, so the surface lies in the very middle of the
  // ellipse.
  Ellipse(c.dc, -60000, -60000, 60032, 60032);
  EXPECT_EQ(GetPixel(c.dc, 16, 16), kBlack);
  PatBlt(c.dc, 0, 0, 32, 32, WHITENESS);
  HPEN wide = CreatePen(PS_SOLID, 3, kBlack);
  HGDIOBJ old = SelectObject(c.dc, wide);
  MoveToEx(c.dc, -50000, 8, nullptr);
  LineTo(c.dc, 50000, 8);
  EXPECT_EQ(GetPixel(c.dc, 20, 8), kBlack);
  SelectObject(c.dc, old);
  DeleteObject(wide);
  // A thin slanted line of a billion pixels each way shows its diagonal
  // (and is not walked pixel by pixel outside the surface).
  PatBlt(c.dc, 0, 0, 32, 32, WHITENESS);
  // Each span is 2000000000, which just fits a signed 32-bit number; a product of two of them, 4 x
  // 10^18, needs 64 bits.
  MoveToEx(c.dc, -1000000000, -1000000000, nullptr);
  LineTo(c.dc, 1000000000, 1000000000);
  for (int k : {0, 12, 31}) EXPECT_EQ(GetPixel(c.dc, k, k), kBlack) << k;
  EXPECT_EQ(GetPixel(c.dc, 12, 13), kWhite);
}

TEST(Drawing, RasterOperationsDoneTwiceGiveTheSurfaceBack) {
  Canvas c;
  HBRUSH grey = CreateSolidBrush(kGrey);
  RECT block{4, 4, 20, 28};
  FillRect(c.dc, &block, grey);
  const std::vector<BYTE> before = c.Bytes();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(c.dc, red);
  SetROP2(c.dc, R2_XORPEN);
  // XOR with the same pen twice gives the old value back: d ^ p ^ p = d. At x 10 the line is at 1
  // + 10 x 29 / 31, about 10.4, so it does pass through pixel 10,10 in the block.
  for (int k = 0; k < 2; ++k) {
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 31, 30);
  }
  EXPECT_NE(GetPixel(c.dc, 10, 10), RGB(128, 128, 128) ^ RGB(255, 0, 0)) << "drawn twice, not once";
  EXPECT_EQ(c.Bytes(), before);
  SetROP2(c.dc, R2_COPYPEN);
  PatBlt(c.dc, 0, 0, 32, 32, DSTINVERT);
  EXPECT_EQ(GetPixel(c.dc, 0, 0), kBlack);
  PatBlt(c.dc, 0, 0, 32, 32, DSTINVERT);
  EXPECT_EQ(c.Bytes(), before);
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(red);
  DeleteObject(grey);
}

TEST(Drawing, DspdxaxPaintsTheBrushUnderTheMasksOneBits) {
  Canvas c;
  // A destination of several colours: vertical stripes.
  for (int x = 0; x < 32; ++x) {
    // Red rises from 0 to 248 and green falls from 255 to 7, so no value wraps and no two columns
    // look alike.
    HBRUSH b = CreateSolidBrush(RGB(x * 8, 255 - x * 8, 40));
    RECT column{x, 0, x + 1, 32};
    FillRect(c.dc, &column, b);
    DeleteObject(b);
  }
  const std::vector<BYTE> before = c.Bytes();
  // A 1-bit mask: rows of 32 bits, each a whole number of 16-bit words.
  std::vector<BYTE> maskBits(32 * 4);
  auto bit = [](int x, int y) { return (x * 7 + y * 3) % 5 == 0 || (x > 20 && y < 6); };
  // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (bit(x, y)) maskBits[y * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  HBITMAP mask = CreateBitmap(32, 32, 1, 1, maskBits.data());
  HDC maskDc = CreateCompatibleDC(c.dc);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(c.dc, red);
  // The operation is D ^ (S & (P ^ D)): where S is all ones the brush comes through, where it is 0
  // the destination stays. The context has its default colours, so the mask's 1 bits turn into the
  // white background colour, all ones, and its 0 bits into black.
  ASSERT_TRUE(BitBlt(c.dc, 0, 0, 32, 32, maskDc, 0, 0, DSPDxax));
  const std::vector<BYTE> after = c.Bytes();
  int painted = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const size_t at = static_cast<size_t>(y * 32 + x) * 4;
      if (bit(x, y)) {
        ++painted;
        EXPECT_EQ(GetPixel(c.dc, x, y), RGB(255, 0, 0)) << x << "," << y;
      } else {
        EXPECT_EQ(std::memcmp(&after[at], &before[at], 3), 0) << x << "," << y << " left as it was";
      }
    }
  EXPECT_GT(painted, 100);
  SelectObject(c.dc, oldBrush);
  SelectObject(maskDc, oldMask);
  DeleteDC(maskDc);
  DeleteObject(mask);
  DeleteObject(red);
}

TEST(Drawing, PatternAndHatchBrushesStartAtTheBrushOrigin) {
  Canvas c;
  // Rows 0xAA and 0x55, then six rows of 1 bits, so that a move shows.
  const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  // A row of 8 bits has to fill a 16-bit word, so every second byte in rows is padding.
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  // In a 1-bit pattern a 0 bit is painted in the text colour and a 1 bit in the background colour.
  // 0xAA starts with a 1, so pixel 0,0 is silver and 1,0 grey; 0x55 turns this round in row 1.
  SetTextColor(c.dc, kGrey);
  SetBkColor(c.dc, kSilver);
  HGDIOBJ old = SelectObject(c.dc, brush);
  PatBlt(c.dc, 0, 0, 32, 32, PATCOPY);
  struct Case {
    int x, y;
    COLORREF color;
  } cases[] = {{0, 0, kSilver}, {1, 1, kSilver}, {1, 0, kGrey}, {0, 1, kGrey}, {8, 0, kSilver}, {9, 0, kGrey},
               {0, 8, kSilver}, {0, 9, kGrey},   {0, 2, kSilver}, {1, 2, kSilver}};
  for (const Case& k : cases) EXPECT_EQ(GetPixel(c.dc, k.x, k.y), k.color) << k.x << "," << k.y;
  // Row y now shows pattern row (y - 2) mod 8: row 2 gets 0xAA, and row 0 gets pattern row 6, all
  // 1 bits, so 1,0 goes from grey to silver.
  SetBrushOrgEx(c.dc, 0, 2, nullptr);
  PatBlt(c.dc, 0, 0, 32, 32, PATCOPY);
  EXPECT_EQ(GetPixel(c.dc, 0, 2), kSilver);
  EXPECT_EQ(GetPixel(c.dc, 1, 2), kGrey) << "the checker moved down by 2 rows";
  EXPECT_EQ(GetPixel(c.dc, 0, 3), kGrey);
  EXPECT_EQ(GetPixel(c.dc, 1, 0), kSilver);
  SelectObject(c.dc, old);
  DeleteObject(brush);

  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kGrey);
  SetBkColor(c.dc, kWhite);
  old = SelectObject(c.dc, hatch);
  auto greyRows = [&] {
    std::vector<int> out;
    for (int y = 0; y < 32; ++y)
      if (GetPixel(c.dc, 5, y) == kGrey) out.push_back(y);
    return out;
  };
  // One line in 8 rows: an origin of 2 moves 0, 8, 16, 24 to 2, 10, 18, 26.
  for (int origin : {0, 2}) {
    SetBrushOrgEx(c.dc, 0, origin, nullptr);
    PatBlt(c.dc, 0, 0, 32, 32, PATCOPY);
    EXPECT_EQ(greyRows(), (std::vector<int>{origin, origin + 8, origin + 16, origin + 24})) << "origin " << origin;
  }
  SelectObject(c.dc, old);
  DeleteObject(hatch);
}

// 4 x 2 pixels: red, green, blue, white above black, grey, yellow, cyan.
constexpr COLORREF kPicture[2][4] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)},
                                     {RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 0), RGB(0, 255, 255)}};

// BITMAPINFO itself has room for one colour. The table must follow the header directly, since the
// drawing calls get a pointer to this struct cast to BITMAPINFO.
struct PalettedInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[8];
};

// Colour k is the picture's pixel in row k / 4, column k % 4, so index 5 is grey. The tests for
// other depths take this and change the header while the colours stay.
PalettedInfo Rle8Info(DWORD dataSize) {
  PalettedInfo info{};
  info.header = {sizeof(BITMAPINFOHEADER), 4, 2, 1, 8, BI_RLE8, dataSize, 0, 0, 8, 0};
  for (int k = 0; k < 8; ++k) {
    const COLORREF c = kPicture[k / 4][k % 4];
    info.colors[k] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
  }
  return info;
}

TEST(Drawing, DibsOfEveryKindGiveTheSamePixels) {
  // 24 bits, top row first (a negative height).
  BITMAPINFO top{};
  top.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Four pixels of 3 bytes make 12, already a multiple of 4, so the rows have no padding.
  BYTE rgb[2 * 12];
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const COLORREF c = kPicture[y][x];
      rgb[y * 12 + 3 * x] = GetBValue(c);
      rgb[y * 12 + 3 * x + 1] = GetGValue(c);
      rgb[y * 12 + 3 * x + 2] = GetRValue(c);
    }
  // 8 bits run-length coded, bottom row first: a literal run, then runs of one.
  const BYTE rle[] = {0, 4, 4, 5, 6, 7, 0, 0, 1, 0, 1, 1, 1, 2, 1, 3, 0, 1};
  // In rle, 0 4 starts a literal run of the four indices 4 to 7, which is the bottom row; 0 0 ends
  // the row, the pairs 1 0 to 1 3 are runs of one pixel, and 0 1 ends the picture.
  PalettedInfo coded = Rle8Info(sizeof rle);
  Canvas a(4, 2), b(4, 2);
  ASSERT_EQ(SetDIBitsToDevice(a.dc, 0, 0, 4, 2, 0, 0, 0, 2, rgb, &top, DIB_RGB_COLORS, sizeof rgb), 2);
  ASSERT_EQ(SetDIBitsToDevice(b.dc, 0, 0, 4, 2, 0, 0, 0, 2, rle, reinterpret_cast<BITMAPINFO*>(&coded),
                              DIB_RGB_COLORS, sizeof rle),
            2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(GetPixel(a.dc, x, y), kPicture[y][x]) << x << "," << y;
      EXPECT_EQ(GetPixel(b.dc, x, y), kPicture[y][x]) << x << "," << y;
    }
  // The other depths and codings of the same picture.
  DWORD wide[8];
  // A COLORREF is 0x00BBGGRR and a 32-bit DIB pixel 0x00RRGGBB. Green keeps its place, red and
  // blue swap: red 0x0000FF becomes 0xFF0000.
  for (int k = 0; k < 8; ++k) {
    const COLORREF c = kPicture[k / 4][k % 4];
    wide[k] = (c & 0xFF00) | (static_cast<DWORD>(GetRValue(c)) << 16) | GetBValue(c);
  }
  // At 4 bits a byte holds two pixels, the left one in the high half; an uncompressed row of 2
  // bytes is padded to 4. In the run-length form a pair such as 2 0x01 is a run of two pixels that
  // alternates between both halves, so it gives colour 0 and then 1.
  struct Kind {
    const char* what;
    int bits, height;
    DWORD compression;
    std::vector<BYTE> data;
  } kinds[] = {
      {"4 bits, bottom row first", 4, 2, BI_RGB, {0x45, 0x67, 0, 0, 0x01, 0x23, 0, 0}},
      {"4 bits run-length coded", 4, 2, BI_RLE4, {0, 4, 0x45, 0x67, 0, 0, 2, 0x01, 2, 0x23, 0, 1}},
      {"8 bits, top row first", 8, -2, BI_RGB, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"32 bits, top row first", 32, -2, BI_RGB,
       std::vector<BYTE>(reinterpret_cast<BYTE*>(wide), reinterpret_cast<BYTE*>(wide) + sizeof wide)},
  };
  for (const Kind& k : kinds) {
    PalettedInfo info = Rle8Info(static_cast<DWORD>(k.data.size()));
    info.header.biBitCount = static_cast<WORD>(k.bits);
    info.header.biHeight = k.height;
    info.header.biCompression = k.compression;
    Canvas c(4, 2);
    ASSERT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 4, 2, 0, 0, 0, 2, k.data.data(), reinterpret_cast<BITMAPINFO*>(&info),
                                DIB_RGB_COLORS, k.data.size()),
              2)
        << k.what;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(c.dc, x, y), kPicture[y][x]) << k.what << " " << x << "," << y;
  }
  // Read back bottom-up at 32 bits.
  BITMAPINFO back{};
  back.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  DWORD pixels[8] = {};
  SelectObject(b.dc, GetStockObject(WHITE_BRUSH));
  ASSERT_EQ(GetDIBits(b.dc, b.bitmap, 0, 2, pixels, &back, DIB_RGB_COLORS), 2);
  // Pixel 0 is the bottom left one, black, and pixel 4 the top left one, red. The whole 32-bit
  // value is compared, so the unused high byte has to be 0.
  EXPECT_EQ(pixels[0], 0x000000u) << "the bottom row first";
  EXPECT_EQ(pixels[4], 0xFF0000u);
}

TEST(Drawing, StretchDIBitsScalesEveryPixelIntoABlock) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD pixels[2] = {0xFF0000, 0x0000FF};  // red, blue
  Canvas c(8, 4);
  // A block of 4 x 4 for each source pixel: columns 0 to 3 are red, 4 to 7 blue. The last argument
  // is the size of the pixel data.
  ASSERT_GT(StretchDIBits(c.dc, 0, 0, 8, 4, 0, 0, 2, 1, pixels, &info, DIB_RGB_COLORS, SRCCOPY, sizeof pixels), 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(GetPixel(c.dc, x, y), x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;
}

TEST(Drawing, MalformedOrHugeDibsAreRefused) {
  Canvas c(4, 2);
  BYTE bits[64] = {};
  BITMAPINFO huge{};
  // A row of 0x7FFFFFFF pixels at 24 bits takes 6442450941 bytes before padding, more than 32 bits
  // can count. A size worked out in 32 bits would wrap round to a smaller number.
  huge.bmiHeader = {sizeof(BITMAPINFOHEADER), 0x7FFFFFFF, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 4, 1, 0, 0, 0, 1, bits, &huge, DIB_RGB_COLORS, sizeof bits), 0);
  EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 4, 1, 0, 0, 4, 1, bits, &huge, DIB_RGB_COLORS, SRCCOPY, sizeof bits), 0);
  // The first case needs 2 rows of 12 bytes and has 20 bytes in all. A literal run of 40 has 2
  // bytes, a move (0 2) has one of its two distances. A 1-bit picture has two colours, not the 3
  // its header claims.
  struct Case {
    const char* what;
    BITMAPINFOHEADER header;
    std::vector<BYTE> data;
  } cases[] = {
      {"rows past the data's end", {40, 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, std::vector<BYTE>(20)},
      {"a literal run past the data's end", {40, 4, 2, 1, 8, BI_RLE8, 0, 0, 0, 8, 0}, {0, 40, 1, 2}},
      {"a move past the data's end", {40, 4, 2, 1, 8, BI_RLE8, 0, 0, 0, 8, 0}, {0, 2, 1}},
      {"RLE8 at 4 bits", {40, 4, 2, 1, 4, BI_RLE8, 0, 0, 0, 0, 0}, {0, 1}},
      {"two planes", {40, 4, 2, 2, 24, BI_RGB, 0, 0, 0, 0, 0}, std::vector<BYTE>(24)},
      {"12 bits", {40, 4, 2, 1, 12, BI_RGB, 0, 0, 0, 0, 0}, std::vector<BYTE>(24)},
      {"a top-down run-length picture", {40, 4, -2, 1, 8, BI_RLE8, 0, 0, 0, 8, 0}, {0, 1}},
      {"more colours than the depth has", {40, 4, 2, 1, 1, BI_RGB, 0, 0, 0, 3, 0}, std::vector<BYTE>(8)},
  };
  for (const Case& k : cases) {
    PalettedInfo info = Rle8Info(0);
    info.header = k.header;
    info.header.biSizeImage = static_cast<DWORD>(k.data.size());
    EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 4, 2, 0, 0, 0, 2, k.data.data(), reinterpret_cast<BITMAPINFO*>(&info),
                                DIB_RGB_COLORS, k.data.size()),
              0)
        << k.what;
  }
}

TEST(Drawing, BitmapResourcesAreCheckedAgainstTheirSize) {
  HMODULE module = RegisterPseudoModule(u"VORNBMPTEST");
  // A packed 2 x 1 DIB at 1 bit: the header, two colours, one row of 4 bytes.
  std::string packed(40 + 8 + 4, '\0');
  const BITMAPINFOHEADER header{40, 2, 1, 1, 1, BI_RGB, 4, 0, 0, 2, 0};
  std::memcpy(packed.data(), &header, sizeof header);
  const BYTE colors[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, then blue (blue, green, red order)
  std::memcpy(packed.data() + 40, colors, sizeof colors);
  // 0x40 is 0100 0000 in bits, and the highest bit is the leftmost pixel.
  packed[48] = static_cast<char>(0x40);  // pixel 0 is colour 0, pixel 1 colour 1
  RegisterResource(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(100), packed);
  // 44 bytes hold the header and one colour of two; 49 hold one of the row's four bytes. Both must
  // be refused on the resource's own size, as the header still claims a full picture.
  RegisterResource(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(101), packed.substr(0, 44));  // the table cut
  RegisterResource(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(102), packed.substr(0, 49));  // the row cut
  HBITMAP good = LoadBitmapW(module, MAKEINTRESOURCEW(100));
  ASSERT_TRUE(good);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, good);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(good);
  EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(101)), nullptr);
  EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(102)), nullptr);
  EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(103)), nullptr);
  // Runs whose header promises more bytes than the block holds: nothing is
  // read past the block's end (found by the fuzz target).
  std::string runs(40 + 32, '\0');
  // The header claims 18 bytes of runs, but the block ends right after the 8 colours, at 40 + 32
  // bytes.
  const BITMAPINFOHEADER coded{40, 4, 2, 1, 8, BI_RLE8, 18, 0, 0, 8, 0};
  std::memcpy(runs.data(), &coded, sizeof coded);
  EXPECT_EQ(CreateBitmapFromPackedDib(runs.data(), runs.size()), nullptr) << "no runs at all";
  // A run of two pixels of colour 1. In contrast to a block with no runs, this yields a bitmap
  // although the end mark 0 1 never comes.
  runs += std::string("\x02\x01", 2);  // one run, then the block ends without its end mark
  HBITMAP cut = CreateBitmapFromPackedDib(runs.data(), runs.size());
  EXPECT_TRUE(cut) << "what was drawn is kept";
  DeleteObject(cut);
}

TEST(Drawing, ObjectsSelectedOrStaleAreNeverUsedFreed) {
  Canvas c;
  // The steps build on each other. The pen is held first by the context, then by the state SaveDC
  // kept, and RestoreDC selects it again, so it has to be taken out once more before the deletion
  // succeeds.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc, pen);
  EXPECT_FALSE(DeleteObject(pen)) << "still selected";
  const int saved = SaveDC(c.dc);
  SelectObject(c.dc, old);
  EXPECT_FALSE(DeleteObject(pen)) << "a saved state holds it";
  RestoreDC(c.dc, saved);
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
  SelectObject(c.dc, old);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen)) << "a stale handle";
  EXPECT_EQ(SelectObject(c.dc, pen), nullptr);
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, c.bitmap), nullptr) << "a bitmap is in one context at a time";
  DeleteDC(other);
}

TEST(Drawing, ANewColourSchemeReachesTheSystemBrushes) {
  const int element = COLOR_INFOBK;
  // The colours belong to the process, not to the test, so the old one is put back at the end.
  const COLORREF before = GetSysColor(element);
  HBRUSH brush = GetSysColorBrush(element);
  const COLORREF now = RGB(10, 20, 30);
  ASSERT_TRUE(SetSysColors(1, &element, &now));
  LOGBRUSH record{};
  // The brush is read through the handle taken before the change: the same object now has the new
  // colour, so a handle held elsewhere need not be fetched again.
  GetObjectW(brush, sizeof record, &record);
  EXPECT_EQ(GetSysColor(element), now);
  EXPECT_EQ(record.lbColor, now) << "the system brush follows the scheme";
  EXPECT_EQ(GetSysColorBrush(element), brush);
  const int outside = 99;
  EXPECT_TRUE(SetSysColors(1, &outside, &now)) << "an element the scheme lacks is passed over";
  EXPECT_FALSE(SetSysColors(1, nullptr, &now));
  ASSERT_TRUE(SetSysColors(1, &element, &before));
}

TEST(Drawing, MappingModesAndDeviceFacts) {
  Canvas c;
  SetMapMode(c.dc, MM_TWIPS);
  POINT p{1440, -720};
  LPtoDP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 48) << "15 twips a pixel, y grows upwards";
  // One inch across and half an inch down in each fixed mode, at 96 dpi.
  struct Mode {
    int mode, inch;
  } modes[] = {{MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
  for (const Mode& m : modes) {
    SetMapMode(c.dc, m.mode);
    // inch is the number of logical units in an inch, so each mode must give the same point 96,48.
    POINT q{m.inch, -m.inch / 2};
    LPtoDP(c.dc, &q, 1);
    EXPECT_EQ(q.x, 96) << m.mode;
    EXPECT_EQ(q.y, 48) << m.mode;
  }
  // Scalable modes with origins: device = (logical - window origin) x viewport / window extent + viewport origin.
  SetMapMode(c.dc, MM_ANISOTROPIC);
  SetWindowExtEx(c.dc, 100, 100, nullptr);
  SetViewportExtEx(c.dc, 200, -50, nullptr);
  SetWindowOrgEx(c.dc, 10, 0, nullptr);
  SetViewportOrgEx(c.dc, 5, 30, nullptr);
  // x: (20 - 10) x 200 / 100 + 5 = 25. y: (20 - 0) x -50 / 100 + 30 = 20, where the negative
  // extent turns the axis round. DPtoLP undoes both and gives 20,20 again.
  POINT a{20, 20};
  LPtoDP(c.dc, &a, 1);
  EXPECT_EQ(a.x, 25);
  EXPECT_EQ(a.y, 20);
  DPtoLP(c.dc, &a, 1);
  EXPECT_EQ(a.x, 20);
  EXPECT_EQ(a.y, 20);
  SetMapMode(c.dc, MM_ISOTROPIC);
  // The window extent comes first, as setting the viewport extent fits it to the window's. The
  // scales asked for are 2 and 0.5; the smaller wins, so the width of 200 shrinks to 50.
  SetWindowExtEx(c.dc, 100, 100, nullptr);
  SetViewportExtEx(c.dc, 200, 50, nullptr);
  SIZE extent{};
  GetViewportExtEx(c.dc, &extent);
  EXPECT_EQ(extent.cx, 50) << "the larger scale is shrunk to the smaller";
  EXPECT_EQ(extent.cy, 50);
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  SetMapMode(c.dc, MM_TEXT);
  struct Fact {
    int index, value;
  } facts[] = {{BITSPIXEL, 32}, {PLANES, 1}, {NUMCOLORS, -1}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZRES, 1024}};
  HDC screen = GetDC(nullptr);
  for (const Fact& f : facts) EXPECT_EQ(GetDeviceCaps(screen, f.index), f.value) << f.index;
  ReleaseDC(nullptr, screen);
  struct Colour {
    int index;
    COLORREF value;
  } colours[] = {{COLOR_BTNFACE, kSilver},         {COLOR_BTNSHADOW, kGrey},   {COLOR_BTNHIGHLIGHT, kWhite},
                 {COLOR_WINDOW, kWhite},           {COLOR_WINDOWTEXT, kBlack}, {COLOR_ACTIVECAPTION, RGB(0, 0, 128)}};
  for (const Colour& c : colours) EXPECT_EQ(GetSysColor(c.index), c.value) << c.index;
  // The classic metrics.
  struct Metric {
    int index, value;
  } metrics[] = {{SM_CXBORDER, 1}, {SM_CXEDGE, 2},    {SM_CXDLGFRAME, 3}, {SM_CXFRAME, 4},  {SM_CYFRAME, 4},
                 {SM_CYCAPTION, 19}, {SM_CYMENU, 19}, {SM_CXSIZE, 18},    {SM_CXVSCROLL, 16}, {SM_CXICON, 32},
                 {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}};
  for (const Metric& m : metrics) EXPECT_EQ(GetSystemMetrics(m.index), m.value) << m.index;
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1024) << "headless, the whole screen";
  EXPECT_EQ(work.bottom, 768);
  NONCLIENTMETRICSW nc{};
  // cbSize is still 0 here; the call has to refuse it, since the size tells how much it may write.
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &nc, 0)) << "without its size";
  nc.cbSize = sizeof nc;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof nc, &nc, 0));
  EXPECT_EQ(nc.iScrollWidth, 16);
  EXPECT_EQ(nc.iCaptionHeight, GetSystemMetrics(SM_CYSIZE));
  EXPECT_EQ(std::u16string(nc.lfMenuFont.lfFaceName), u"MS Sans Serif");
}

// ---- fonts, with the project's font file pinned

class Fonts : public ::testing::Test {
 protected:
  // The last argument 0 keeps a setting already made outside. It runs before the tests of this
  // suite, as fontconfig reads the variable when it loads its configuration.
  static void SetUpTestSuite() { setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0); }
  HFONT Font(const char16_t* face, int height, int weight = FW_NORMAL) {
    HFONT f = CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    made_.push_back(f);
    return f;
  }
  void TearDown() override {
    // The last font would still be selected, and its deletion refused. The check on each deletion
    // also finds a font left in some context.
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    for (HFONT f : made_) EXPECT_TRUE(DeleteObject(f));
  }
  TEXTMETRICW Metrics(HFONT f) {
    SelectObject(canvas.dc, f);
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    return tm;
  }
  Canvas canvas{100, 60};
  std::vector<HFONT> made_;
};

TEST_F(Fonts, HeightsMetricsAndTheFontRecord) {
  const TEXTMETRICW small = Metrics(Font(u"MS Sans Serif", -12));
  EXPECT_EQ(small.tmHeight - small.tmInternalLeading, 12) << "a negative height is the character height";
  EXPECT_TRUE(small.tmPitchAndFamily & TMPF_FIXED_PITCH) << "set for a variable-pitch font";
  EXPECT_EQ(small.tmAscent + small.tmDescent, small.tmHeight);
  EXPECT_EQ(Metrics(Font(u"MS Sans Serif", 16)).tmHeight, 16) << "a positive height is the cell height";
  // The bit's name says the opposite of its meaning: it is clear for Courier New, which has a
  // fixed pitch.
  EXPECT_FALSE(Metrics(Font(u"Courier New", -12)).tmPitchAndFamily & TMPF_FIXED_PITCH);
  HFONT f = Font(u"MS Sans Serif", -12);
  LOGFONTW log{};
  // 92 bytes are the whole LOGFONTW: 28 of numbers and flags, then 32 characters of 2 bytes for
  // the face name.
  EXPECT_EQ(GetObjectW(f, 92, &log), 92);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"MS Sans Serif");
  EXPECT_EQ(log.lfHeight, -12);
  SelectObject(canvas.dc, f);
  char16_t face[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceW(canvas.dc, LF_FACESIZE, face), 13);
  EXPECT_EQ(std::u16string(face), u"MS Sans Serif") << "the face that was asked for";
  int w = 0;
  ASSERT_TRUE(GetCharWidth32W(canvas.dc, u'W', u'W', &w));
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"WWWW", 4, &size));
  EXPECT_EQ(size.cx, 4 * w);
  EXPECT_EQ(size.cy, small.tmHeight);
  int fit = 0, dx[4] = {};
  // The limit has room for two characters and one pixel more, so fit is 2; dx is still filled for
  // all four.
  GetTextExtentExPointW(canvas.dc, u"WWWW", 4, 2 * w + 1, &fit, dx, &size);
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[3], 4 * w);
  EXPECT_GT(Metrics(Font(u"Arial", -12, FW_BOLD)).tmWeight, 600);
}

// The outline bits tell a TrueType face from a raster one: the test font
// file holds one face of bitmap strikes only, added for this process. A
// file that is no font adds nothing.
TEST_F(Fonts, AFaceOfBitmapStrikesAnswersNoOutlineBits) {
  EXPECT_TRUE(Metrics(Font(u"Arial", -12)).tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_EQ(AddFontResourceExW(u"" HOST_FIXTURES "/raster.bdf", FR_PRIVATE, nullptr), 1);
  const TEXTMETRICW raster = Metrics(Font(u"VornRaster", -10));
  EXPECT_FALSE(raster.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
  EXPECT_GT(raster.tmHeight, 0);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc, u"AA", 2, &size));
  EXPECT_GT(size.cx, 0);
  EXPECT_TRUE(TextOutW(canvas.dc, 0, 0, u"AA", 2));
  EXPECT_EQ(AddFontResourceExW(u"" HOST_FIXTURES "/controls_panel.png", FR_PRIVATE, nullptr), 0);
}

TEST_F(Fonts, TextOutDrawsInTheTextColourAndOpaqueBackground) {
  SelectObject(canvas.dc, Font(u"MS Sans Serif", -12));
  SetBkColor(canvas.dc, RGB(0, 0, 128));
  // A new context is opaque, with black text. The cell starts at 10,10 and is as large as the
  // measured extent, so the first pixels past it stay white.
  TextOutW(canvas.dc, 10, 10, u"Hello", 5);
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc, u"Hello", 5, &size);
  EXPECT_EQ(GetPixel(canvas.dc, 10, 10), RGB(0, 0, 128)) << "the cell is filled in opaque mode";
  EXPECT_EQ(GetPixel(canvas.dc, 10 + size.cx, 10), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc, 10, 10 + size.cy), kWhite);
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  SetBkMode(canvas.dc, TRANSPARENT);
  TextOutW(canvas.dc, 10, 10, u"Hello", 5);
  // In transparent mode the ink is the letters alone. It must stay inside the measured cell, and
  // the check on its width rules out an empty drawing.
  const RECT ink = canvas.Ink();
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + size.cx);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 10 + size.cy);
  EXPECT_GT(ink.right - ink.left, size.cx / 2);
}

TEST_F(Fonts, ExtTextOutPlacesEachCharacterByItsSpacing) {
  SelectObject(canvas.dc, Font(u"MS Sans Serif", -12));
  SetBkMode(canvas.dc, TRANSPARENT);
  const int dx[2] = {40, 40};
  ASSERT_TRUE(ExtTextOutW(canvas.dc, 5, 5, 0, nullptr, u"II", 2, dx));
  // The ink of each character: the columns that hold any.
  std::vector<int> columns;
  // A column is noted once, at its first pixel with ink, so the list rises from left to right and
  // its ends are the outermost columns.
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 60; ++y)
      if (GetPixel(canvas.dc, x, y) != kWhite) {
        columns.push_back(x);
        break;
      }
  ASSERT_FALSE(columns.empty());
  EXPECT_LT(columns.front(), 5 + 10);
  EXPECT_GE(columns.back(), 45) << "the second character starts 40 pixels on";
  for (int x : columns) EXPECT_TRUE(x < 5 + 10 || x >= 45) << "nothing between them, at " << x;
  // ETO_OPAQUE fills the rectangle with the background colour; ETO_CLIPPED keeps the text inside it.
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  SetBkColor(canvas.dc, kSilver);
  RECT box{2, 2, 30, 20};
  // Eight W are far wider than the box, so the clip is put to work. The box's right edge 30 lies
  // outside: pixel 29 is filled, pixel 30 is not.
  ASSERT_TRUE(ExtTextOutW(canvas.dc, 5, 5, ETO_OPAQUE | ETO_CLIPPED, &box, u"WWWWWWWW", 8, nullptr));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 2), kSilver);
  EXPECT_EQ(GetPixel(canvas.dc, 29, 19), kSilver);
  EXPECT_EQ(GetPixel(canvas.dc, 30, 19), kWhite);
  const RECT ink = canvas.Ink();
  EXPECT_LE(ink.right, 30) << "clipped to the rectangle";
}

TEST_F(Fonts, EscapementTurnsTheTextAboutTheReferencePoint) {
  Canvas big(120, 120);
  HFONT level = Font(u"MS Sans Serif", -12);
  SelectObject(big.dc, level);
  SIZE size{};
  GetTextExtentPoint32W(big.dc, u"Hello", 5, &size);
  SelectObject(big.dc, GetStockObject(SYSTEM_FONT));
  const LONG cx = size.cx, cy = size.cy, at = 60;
  // Where the cell below and right of the point (TA_TOP, TA_LEFT) lands,
  // turned counter-clockwise on the screen.
  struct Case {
    // In tenths of a degree. At 900 the text runs upwards from the point: its length reaches from
    // at - cx to at, its height goes to the right. -900 and 2700 are the same turn and share a
    // cell.
    int escapement;
    RECT cell;
  } cases[] = {{0, {at, at, at + cx, at + cy}},
               {900, {at, at - cx, at + cy, at}},
               {1800, {at - cx, at - cy, at, at}},
               {2700, {at - cy, at, at, at + cx}},
               {-900, {at - cy, at, at, at + cx}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapement);
    HFONT f = CreateFontW(-12, 0, c.escapement, c.escapement, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                          u"MS Sans Serif");
    made_.push_back(f);
    SelectObject(big.dc, f);
    PatBlt(big.dc, 0, 0, 120, 120, WHITENESS);
    SetBkMode(big.dc, TRANSPARENT);
    TextOutW(big.dc, at, at, u"Hello", 5);
    const RECT ink = big.Ink();
    EXPECT_GE(ink.left, c.cell.left);
    EXPECT_LE(ink.right, c.cell.right);
    EXPECT_GE(ink.top, c.cell.top);
    EXPECT_LE(ink.bottom, c.cell.bottom);
    // True for a quarter turn, where the run is measured from top to bottom: 900 % 1800 is 900,
    // -900 % 1800 is -900, while 0 and 1800 give 0.
    const bool upright = c.escapement % 1800 != 0;
    EXPECT_GT(upright ? ink.bottom - ink.top : ink.right - ink.left, cx / 2) << "the run lies along the turned line";
    // In opaque mode the turned cell is filled exactly, nothing beside it.
    PatBlt(big.dc, 0, 0, 120, 120, WHITENESS);
    SetBkMode(big.dc, OPAQUE);
    SetBkColor(big.dc, RGB(0, 0, 128));
    TextOutW(big.dc, at, at, u"Hello", 5);
    EXPECT_EQ(big.Ink().left, c.cell.left);
    EXPECT_EQ(big.Ink().top, c.cell.top);
    EXPECT_EQ(big.Ink().right, c.cell.right);
    EXPECT_EQ(big.Ink().bottom, c.cell.bottom);
    SelectObject(big.dc, GetStockObject(SYSTEM_FONT));
  }
}

TEST_F(Fonts, DrawTextPrefixesWordBreaksAndCentring) {
  SelectObject(canvas.dc, Font(u"MS Sans Serif", -12));
  SetBkMode(canvas.dc, TRANSPARENT);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  SIZE f{}, file{}, amp{};
  GetTextExtentPoint32W(canvas.dc, u"F", 1, &f);
  GetTextExtentPoint32W(canvas.dc, u"File", 4, &file);
  GetTextExtentPoint32W(canvas.dc, u"&File", 5, &amp);
  // The underline is expected in row tmAscent + 1, just below the baseline, black without a gap
  // over the columns given.
  auto underlined = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      if (GetPixel(canvas.dc, x, tm.tmAscent + 1) != kBlack) return false;
    return true;
  };
  RECT r{0, 0, 100, 30};
  // A length of -1 means that the text ends at its zero. The ampersand is taken as a prefix and
  // has no width, so the ink ends where File ends.
  DrawTextW(canvas.dc, u"&File", -1, &r, DT_SINGLELINE);
  EXPECT_TRUE(underlined(0, f.cx)) << "the underline below F";
  EXPECT_LE(canvas.Ink().right, file.cx + 1);
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  DrawTextW(canvas.dc, u"&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_FALSE(underlined(0, f.cx));
  EXPECT_GT(canvas.Ink().right, file.cx + 2) << "the ampersand is drawn";

  // DT_CALCRECT draws nothing and sets the rectangle: the right side shrinks from 60 to the widest
  // line and the bottom grows to the height of two lines.
  RECT calc{0, 0, 60, 0};
  SIZE twoWords{};
  GetTextExtentPoint32W(canvas.dc, u"aaa bbb", 7, &twoWords);
  ASSERT_LE(twoWords.cx, 60);
  EXPECT_EQ(DrawTextW(canvas.dc, u"aaa bbb ccc", -1, &calc, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
  EXPECT_EQ(calc.right, twoWords.cx) << "broken at the blank after bbb";
  EXPECT_EQ(calc.bottom, 2 * tm.tmHeight);

  // 2309: DT_CENTER, DT_VCENTER, DT_NOCLIP, DT_NOPREFIX without DT_SINGLELINE.
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  RECT box{0, 0, 100, 60};
  // The sum is 1 + 4 + 256 + 2048. DT_VCENTER works with DT_SINGLELINE alone, so the text is
  // centred across but stays at the top.
  DrawTextW(canvas.dc, u"Hi", -1, &box, 2309);
  const RECT ink = canvas.Ink();
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 2) << "centred across";
  EXPECT_LE(ink.bottom, tm.tmHeight) << "starts at the top";
}

// An edit control's rule: a second line cut at the rectangle's bottom is
// left out; DrawTextEx without parameters draws exactly as DrawText, and its
// margins narrow the box the text is centred in.
TEST_F(Fonts, DrawTextExEditControlLeavesOutACutLastLine) {
  SelectObject(canvas.dc, Font(u"MS Sans Serif", -12));
  SetBkMode(canvas.dc, TRANSPARENT);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  char16_t words[] = u"aaaa bbbb";
  // One and a half lines high, and too narrow for both words, so the second word falls on a line
  // the bottom edge cuts.
  RECT cut{0, 0, 40, tm.tmHeight + tm.tmHeight / 2};
  DrawTextW(canvas.dc, words, -1, &cut, DT_CENTER | DT_WORDBREAK);
  EXPECT_GT(canvas.Ink().bottom, tm.tmHeight) << "without the flag the cut line shows";
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  DrawTextExW(canvas.dc, words, -1, &cut, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL, nullptr);
  const RECT ink = canvas.Ink();
  EXPECT_LT(ink.top, ink.bottom) << "the first line is drawn";
  EXPECT_LE(ink.bottom, tm.tmHeight) << "the cut second line is not";
  const std::vector<BYTE> ex = canvas.Bytes();
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  RECT whole{0, 0, 40, 2 * tm.tmHeight};
  DrawTextW(canvas.dc, words, -1, &whole, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_GT(canvas.Ink().bottom, tm.tmHeight) << "a line that fits is drawn";
  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  DrawTextW(canvas.dc, words, -1, &cut, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(canvas.Bytes(), ex) << "null parameters: the same pixels as DrawText";

  PatBlt(canvas.dc, 0, 0, 100, 60, WHITENESS);
  // The left margin is 60 and the right one 0, so the centre lies at (60 + 100) / 2 = 80. The
  // count 4 in the call takes just the first word.
  DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 0, 60, 0, 0};
  RECT box{0, 0, 100, 30};
  DrawTextExW(canvas.dc, words, 4, &box, DT_CENTER | DT_SINGLELINE, &params);
  const RECT right = canvas.Ink();
  EXPECT_NEAR((right.left + right.right) / 2.0, 80, 2) << "centred between the margins";
  EXPECT_EQ(params.uiLengthDrawn, 4u);
}

// ScrollDC moves the bits of a memory context inside the clip and reports
// what it uncovered; the uncovered pixels keep what they had.
TEST(Drawing, ScrollDCMovesBitsAndReportsTheUncoveredBand) {
  Canvas c(20, 20);
  HBRUSH black = CreateSolidBrush(kBlack);
  RECT row{0, 4, 20, 6};
  FillRect(c.dc, &row, black);
  // In the first case the black row moves from 4 to 7 and rows 0 to 2 are uncovered. In the third
  // it would go to 9, below the clip that ends at 8, so it disappears. In the fourth the scrolled
  // part starts at row 10 and the black row stays at 4.
  struct Case {
    int dx, dy;
    RECT scroll;
    bool withClip;
    RECT clip;
    int blackY;  // the moved row's first line, -1 when it left the clip
    RECT uncovered;
  };
  const Case cases[] = {
      {0, 3, {0, 0, 20, 20}, false, {}, 7, {0, 0, 20, 3}},
      {0, -4, {0, 0, 20, 20}, false, {}, 0, {0, 16, 20, 20}},
      {0, 5, {0, 0, 20, 20}, true, {0, 0, 20, 8}, -1, {0, 0, 20, 5}},
      {0, 2, {0, 10, 20, 20}, false, {}, 4, {0, 10, 20, 12}},
  };
  for (const Case& t : cases) {
    PatBlt(c.dc, 0, 0, 20, 20, WHITENESS);
    FillRect(c.dc, &row, black);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    ASSERT_TRUE(ScrollDC(c.dc, t.dx, t.dy, &t.scroll, t.withClip ? &t.clip : nullptr, update, &box));
    EXPECT_EQ(box.left, t.uncovered.left);
    EXPECT_EQ(box.top, t.uncovered.top) << t.dy;
    EXPECT_EQ(box.right, t.uncovered.right);
    EXPECT_EQ(box.bottom, t.uncovered.bottom) << t.dy;
    RECT regionBox{};
    GetRgnBox(update, &regionBox);
    EXPECT_EQ(regionBox.top, box.top);
    EXPECT_EQ(regionBox.bottom, box.bottom);
    DeleteObject(update);
    if (t.blackY >= 0) {
      EXPECT_EQ(GetPixel(c.dc, 10, t.blackY), kBlack) << t.dy;
      EXPECT_EQ(GetPixel(c.dc, 10, t.blackY + 1), kBlack) << t.dy;
    }
    if (t.withClip) {
      // Row 9 is where the black row would be without the clip, 4 + 5.
      EXPECT_EQ(GetPixel(c.dc, 10, 9), kWhite) << "nothing drawn outside the clip";
    }
  }
  DeleteObject(black);
}

// SRCCOPY at one size copies row by row: within the clip, only where the
// source has pixels, and within one surface as if the source were taken
// first, whichever way the copy overlaps; FillRect with a solid brush fills
// only the clip. Every pixel is checked against a copy made by hand.
TEST(Drawing, PlainCopiesAndFillsKeepEveryPixelRight) {
  // x * 6 reaches 234 and y * 8 reaches 232, so neither wraps and no two pixels share a colour: a
  // pixel fetched from the wrong place shows.
  auto paint = [](Canvas& c) {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) SetPixel(c.dc, x, y, RGB(x * 6, y * 8, (x * 7 + y * 3) % 256));
  };
  auto pixels = [](Canvas& c) {
    std::vector<COLORREF> out;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) out.push_back(GetPixel(c.dc, x, y));
    return out;
  };
  // In the third case the source starts at 30,25 of 40 x 30, so 10 x 5 pixels exist and the rest
  // of the target must keep its colour.
  struct Case {
    bool within;       // the copy stays in one surface
    int x, y, w, h, sx, sy;
    bool clipped;      // two pieces of clip on the destination
  } cases[] = {
      {false, 5, 4, 20, 10, 2, 3, false},  // between surfaces
      {false, 5, 4, 30, 20, 0, 0, true},   // through a clip of two pieces
      {false, 0, 0, 20, 10, 30, 25, false},  // the source runs out at its corner
      {true, 3, 2, 30, 20, 0, 0, false},   // down and right over itself
      {true, 0, 0, 30, 20, 5, 4, false},   // up and left over itself
      {true, 6, 0, 30, 20, 0, 0, true},    // sideways over itself, clipped
  };
  for (const Case& k : cases) {
    Canvas source(40, 30), target(40, 30);
    paint(source);
    Canvas& to = k.within ? source : target;
    // Both are copies taken before the blit, so even a copy within one surface is checked against
    // untouched pixels.
    const std::vector<COLORREF> from = pixels(source), before = pixels(to);
    auto inClip = [&](int x, int y) {
      return !k.clipped || (x >= 0 && x < 12 && y >= 0 && y < 30) || (x >= 20 && x < 40 && y >= 5 && y < 15);
    };
    if (k.clipped) {
      HRGN a = CreateRectRgn(0, 0, 12, 30), b = CreateRectRgn(20, 5, 40, 15);
      CombineRgn(a, a, b, RGN_OR);
      // SelectClipRgn keeps a copy of the region, so both handles can be deleted at once.
      SelectClipRgn(to.dc, a);
      DeleteObject(a);
      DeleteObject(b);
    }
    ASSERT_TRUE(BitBlt(to.dc, k.x, k.y, k.w, k.h, source.dc, k.sx, k.sy, SRCCOPY));
    // The clip is taken off before reading, because GetPixel answers CLR_INVALID outside it.
    SelectClipRgn(to.dc, nullptr);
    const std::vector<COLORREF> after = pixels(to);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        // The source pixel for target x,y: in the first case 10,10 comes from 7,9.
        const int fx = x - k.x + k.sx, fy = y - k.y + k.sy;
        const bool copied = x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h && fx >= 0 && fx < 40 &&
                            fy >= 0 && fy < 30 && inClip(x, y);
        const COLORREF want = copied ? from[static_cast<size_t>(fy * 40 + fx)] : before[static_cast<size_t>(y * 40 + x)];
        ASSERT_EQ(after[static_cast<size_t>(y * 40 + x)], want) << "at " << x << "," << y << " copying to " << k.x << ","
                                                               << k.y << " from " << k.sx << "," << k.sy;
      }
  }
  Canvas c(40, 30);
  HRGN a = CreateRectRgn(0, 0, 12, 30), b = CreateRectRgn(20, 5, 40, 15);
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(c.dc, a);
  HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
  const RECT all{-5, -5, 100, 100};
  FillRect(c.dc, &all, teal);
  SelectClipRgn(c.dc, nullptr);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = (x < 12) || (x >= 20 && y >= 5 && y < 15);
      ASSERT_EQ(GetPixel(c.dc, x, y), inside ? RGB(0, 128, 128) : kWhite) << x << "," << y;
    }
  DeleteObject(teal);
  DeleteObject(a);
  DeleteObject(b);
}

// Every source-only operation at one size onto a colour surface, from a
// colour source and from a monochrome one (0 bits in the destination's text
// colour, 1 bits in its background), through a clip of two pieces.
TEST(Drawing, SourceOperationsFromColourAndMonochromeSources) {
  auto combine = [](BYTE code, COLORREF s, COLORREF d) {  // the truth table, bit (S << 1 | D), no pattern
    COLORREF r = 0;
    // Each bit of source and destination forms an index into the code. SRCAND has 0x88: its low
    // half 1000 has just bit 3 set, so the result is 1 where S and D are both 1. The upper half,
    // for a pattern bit of 1, is not needed.
    for (int bit = 0; bit < 24; ++bit) {
      const int i = static_cast<int>((s >> bit) & 1) << 1 | static_cast<int>((d >> bit) & 1);
      r |= static_cast<COLORREF>((code >> i) & 1) << bit;
    }
    return r;
  };
  const COLORREF text = RGB(200, 30, 90), back = RGB(20, 220, 140);
  // The number without a name has code 0x22, low half 0010: 1 where S is 0 and D is 1, the
  // destination with the source cut out.
  const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, 0x220326, NOTSRCCOPY, MERGEPAINT, SRCERASE, NOTSRCERASE};
  for (bool mono : {false, true})
    for (DWORD rop : rops)
      for (bool clipped : {false, true}) {
        Canvas colour(40, 30), target(40, 30);
        HDC monoDc = CreateCompatibleDC(nullptr);
        HBITMAP monoBits = CreateBitmap(40, 30, 1, 1, nullptr);
        HGDIOBJ oldMono = SelectObject(monoDc, monoBits);
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 40; ++x) {
            SetPixel(colour.dc, x, y, RGB(x * 6, y * 8, (x * 7 + y * 3) % 256));
            // On a 1-bit surface white is stored as a 1 bit and black as a 0 bit.
            SetPixel(monoDc, x, y, (x * 3 + y) % 5 < 2 ? kWhite : kBlack);
            SetPixel(target.dc, x, y, RGB((x * 11) % 256, 255 - y * 8, x * y % 256));
          }
        std::vector<COLORREF> source, before;
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 40; ++x) {
            const COLORREF m = GetPixel(monoDc, x, y);
            // What the blit should see as its source: for the monochrome one the target's two
            // colours in place of the bits, 1 as back and 0 as text.
            source.push_back(mono ? (m == kWhite ? back : text) : GetPixel(colour.dc, x, y));
            before.push_back(GetPixel(target.dc, x, y));
          }
        SetTextColor(target.dc, text);
        SetBkColor(target.dc, back);
        if (clipped) {
          HRGN a = CreateRectRgn(0, 0, 12, 30), b = CreateRectRgn(20, 5, 40, 15);
          CombineRgn(a, a, b, RGN_OR);
          SelectClipRgn(target.dc, a);
          DeleteObject(a);
          DeleteObject(b);
        }
        ASSERT_TRUE(BitBlt(target.dc, 5, 4, 30, 20, mono ? monoDc : colour.dc, 2, 3, rop));
        SelectClipRgn(target.dc, nullptr);
        // Bits 16 to 23 of an operation are its truth table; the low word is not used here.
        const BYTE code = static_cast<BYTE>(rop >> 16);
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 40; ++x) {
            const bool inClip = !clipped || x < 12 || (x >= 20 && y >= 5 && y < 15);
            // The block goes from 2,3 to 5,4, so the source pixel is 3 to the left and 1 up, and
            // the target covers 5 to 34 and 4 to 23.
            const bool drawn = x >= 5 && x < 35 && y >= 4 && y < 24 && inClip;
            const size_t at = static_cast<size_t>(y * 40 + x);
            const COLORREF want =
                drawn ? combine(code, source[static_cast<size_t>((y - 1) * 40 + x - 3)], before[at]) : before[at];
            ASSERT_EQ(GetPixel(target.dc, x, y), want)
                << "at " << x << "," << y << " rop " << std::hex << rop << (mono ? " mono" : " colour");
          }
        // Selected out before deletion, and freed here since the loops make 36 such pairs.
        SelectObject(monoDc, oldMono);
        DeleteObject(monoBits);
        DeleteDC(monoDc);
      }
}

// A solid row in either direction leaves its end point out, keeps to every
// piece of the clip, and draws each pixel once (an XOR pen shows a second visit).
TEST(Drawing, SolidRowsEitherWayThroughAClip) {
  // Row 3 lies above the second piece of the clip, so of 25 down to 9 just 9 to 11 are drawn. The
  // last case has no length and draws nothing.
  struct Case {
    int x0, x1, y;
  } cases[] = {{2, 30, 7}, {30, 2, 7}, {-5, 50, 20}, {25, 8, 3}, {9, 9, 5}};
  for (const Case& k : cases) {
    Canvas c(40, 30);
    HRGN a = CreateRectRgn(0, 0, 12, 30), b = CreateRectRgn(20, 5, 40, 25);
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(c.dc, a);
    DeleteObject(a);
    DeleteObject(b);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, red);
    // Red XOR white leaves 0,255,255; a pixel visited twice would be white again and fail the
    // check.
    SetROP2(c.dc, R2_XORPEN);
    MoveToEx(c.dc, k.x0, k.y, nullptr);
    LineTo(c.dc, k.x1, k.y);
    SelectObject(c.dc, old);
    DeleteObject(red);
    SelectClipRgn(c.dc, nullptr);
    // From the start toward the end, the end left out: nothing for a line of no length.
    const int from = k.x0 <= k.x1 ? k.x0 : k.x1 + 1, to = k.x0 <= k.x1 ? k.x1 : k.x0 + 1;
    // From 2 to 30 the pixels are 2 to 29; from 30 to 2 they are 30 down to 3, so the range starts
    // one past the end point and reaches to the start.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inClip = x < 12 || (x >= 20 && y >= 5 && y < 25);
        const bool drawn = y == k.y && x >= from && x < to && inClip;
        ASSERT_EQ(GetPixel(c.dc, x, y), drawn ? RGB(0, 255, 255) : kWhite)
            << "at " << x << "," << y << " line " << k.x0 << " to " << k.x1;
      }
  }
}

}  // namespace
}  // namespace vorn
