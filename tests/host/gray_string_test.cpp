// GrayString: the grayed drawing of unavailable text, through an output
// routine and through the text itself.
#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {
namespace {

// Draws "Hello" through GrayStringW twice, once with an output routine and once from the text
// itself, and scans every pixel of the result. Both ways must give brush-coloured dots with no two
// side by side and leave the rest white. The counter shows whether the routine was used and is
// reset for each pass.
int calls = 0;
// Draws in the text colour at the origin of the context it is given. That colour must not show up
// in the test's bitmap, where only the brush may appear.
BOOL DrawHello(HDC dc, LPARAM data, int count) {
  ++calls;
  RECT r{0, 0, 60, 20};
  DrawTextW(dc, reinterpret_cast<const char16_t*>(data), count, &r, DT_SINGLELINE);
  return kTrue;
}

TEST(GrayStringTest, EveryOtherPixelOfTheTextIsPaintedWithTheBrush) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bits = CreateCompatibleBitmap(screen, 80, 30);
  HGDIOBJ old = SelectObject(dc, bits);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  const RECT all{0, 0, 80, 30};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  for (bool routine : {true, false}) {
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    calls = 0;
    const char16_t* text = u"Hello";
    // The routine comes with an explicit size of 60 by 20; without one, the zeros leave the
    // measuring to GrayStringW.
    EXPECT_TRUE(GrayStringW(dc, red, routine ? DrawHello : nullptr, reinterpret_cast<LPARAM>(text), 5, 10, 5,
                            routine ? 60 : 0, routine ? 20 : 0));
    EXPECT_EQ(calls, routine ? 1 : 0);
    int painted = 0, sideBySide = 0, other = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 80; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        if (c == RGB(255, 0, 0)) {
          ++painted;
          // At x = 79 the neighbour lies outside the bitmap, where GetPixel returns CLR_INVALID
          // and so never counts as red.
          sideBySide += GetPixel(dc, x + 1, y) == RGB(255, 0, 0);
          EXPECT_GE(x, 10);
          EXPECT_GE(y, 5);
        } else if (c != RGB(255, 255, 255)) {
          ++other;
        }
      }
    EXPECT_GT(painted, 10) << routine;
    EXPECT_EQ(sideBySide, 0) << routine;
    EXPECT_EQ(other, 0) << "nothing but the brush reaches the context";
  }
  EXPECT_FALSE(GrayStringW(dc, red, nullptr, 0, 0, 0, 0, 0, 0)) << "no text";
  DeleteObject(red);
  SelectObject(dc, old);
  DeleteObject(bits);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace vorn
