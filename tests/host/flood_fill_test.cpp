// The drawing calls the tab strip's edge bitmaps rely on, on 32 x 32
// memory bitmaps: ExtFloodFill over a surface colour, the colour to
// monochrome copy, destination AND NOT source, and the installed faces.
#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {
namespace {

struct MemoryBitmap {
  explicit MemoryBitmap(bool mono = false)
      : dc(CreateCompatibleDC(nullptr)),
        bitmap(mono ? CreateBitmap(32, 32, 1, 1, nullptr) : CreateCompatibleBitmap(screen(), 32, 32)),
        old(SelectObject(dc, bitmap)) {}
  ~MemoryBitmap() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  static HDC screen() {
    static HDC s = GetDC(nullptr);
    return s;
  }
  void Fill(COLORREF color, RECT r = {0, 0, 32, 32}) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(FloodFill, SurfaceFillStopsAtOtherColours) {
  MemoryBitmap m;
  m.Fill(RGB(255, 0, 0));
  // A closed square outline of blue from (8,8) to (23,23), with red inside and outside.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(m.dc, pen);
  const POINT square[] = {{8, 8}, {23, 8}, {23, 23}, {8, 23}, {8, 8}};
  Polyline(m.dc, square, 5);
  SelectObject(m.dc, oldPen);
  DeleteObject(pen);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldBrush = SelectObject(m.dc, green);
  EXPECT_TRUE(ExtFloodFill(m.dc, 15, 15, RGB(255, 0, 0), FLOODFILLSURFACE));
  EXPECT_FALSE(ExtFloodFill(m.dc, 8, 8, RGB(255, 0, 0), FLOODFILLSURFACE));  // the seed is not the colour
  SelectObject(m.dc, oldBrush);
  DeleteObject(green);
  EXPECT_EQ(GetPixel(m.dc, 15, 15), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(m.dc, 9, 9), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(m.dc, 22, 22), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(m.dc, 8, 15), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(m.dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(m.dc, 30, 30), RGB(255, 0, 0));
}

TEST(FloodFill, MaskFromKeyColourAndAndNot) {
  MemoryBitmap image, mask(true);
  image.Fill(RGB(255, 0, 0));
  image.Fill(RGB(10, 20, 30), {4, 4, 12, 12});
  // Colour to monochrome: the background colour becomes white, all else black.
  SetBkColor(image.dc, RGB(255, 0, 0));
  BitBlt(mask.dc, 0, 0, 32, 32, image.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mask.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mask.dc, 5, 5), RGB(0, 0, 0));
  // Monochrome to colour with text black, background white; then D AND NOT S
  // blackens the key pixels and keeps the others.
  SetBkColor(image.dc, RGB(255, 255, 255));
  SetTextColor(image.dc, RGB(0, 0, 0));
  BitBlt(image.dc, 0, 0, 32, 32, mask.dc, 0, 0, 0x220326);
  EXPECT_EQ(GetPixel(image.dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(image.dc, 31, 31), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(image.dc, 5, 5), RGB(10, 20, 30));
}

int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  reinterpret_cast<std::vector<LOGFONTW>*>(data)->push_back(*font);
  return 1;
}

TEST(EnumFonts, FamiliesWithCharacterSetAndPitch) {
  std::vector<LOGFONTW> faces;
  EXPECT_EQ(EnumFontsW(nullptr, u"dejavu sans mono", &CollectFace, reinterpret_cast<LPARAM>(&faces)), 1);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(std::u16string(faces[0].lfFaceName), u"DejaVu Sans Mono");
  EXPECT_EQ(faces[0].lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_EQ(faces[0].lfCharSet, ANSI_CHARSET);
  faces.clear();
  EnumFontsW(nullptr, nullptr, &CollectFace, reinterpret_cast<LPARAM>(&faces));
  EXPECT_GE(faces.size(), 2u);
  faces.clear();
  EnumFontsW(nullptr, u"No Such Face", &CollectFace, reinterpret_cast<LPARAM>(&faces));
  EXPECT_TRUE(faces.empty());
}

}  // namespace
}  // namespace vorn
