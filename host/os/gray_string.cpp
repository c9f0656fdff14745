// GrayString: the platform's drawing of unavailable text, built from the
// drawing layer's own calls (a memory context, a halftone pattern and two
// raster operations).
#include <algorithm>
#include <string>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {

namespace {

// D | P: white squares of the halftone wipe out every other drawn pixel.
constexpr DWORD kMergeWithPattern = 0x00FA0089;
// ((D ^ P) & S) ^ P: the pattern where the source is black, the destination
// where it is white.
constexpr DWORD kPatternWhereBlack = 0x00B8074A;

// Black and white squares in turn (a set bit is white), each row a
// 16-bit word.
HBRUSH HalftoneBrush() {
  static constexpr BYTE kRows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  HBITMAP cells = CreateBitmap(8, 8, 1, 1, kRows);
  HBRUSH brush = CreatePatternBrush(cells);
  DeleteObject(cells);
  return brush;
}

}  // namespace

BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                 int height) {
  const auto* text = reinterpret_cast<const char16_t*>(data);
  if (!output) {
    if (!text) return kFalse;
    if (count <= 0) count = static_cast<int>(std::char_traits<char16_t>::length(text));
    if (width == 0 || height == 0) {
      SIZE size{};
      GetTextExtentPoint32W(hdc, text, count, &size);
      if (width == 0) width = size.cx;
      if (height == 0) height = size.cy;
    }
  }
  if (width <= 0 || height <= 0) return kTrue;  // nothing to show
  // A monochrome picture of the text: every pixel is either drawn or not.
  HDC memory = CreateCompatibleDC(hdc);
  HBITMAP bits = CreateBitmap(width, height, 1, 1, nullptr);
  HGDIOBJ oldBits = SelectObject(memory, bits);
  HGDIOBJ oldFont = SelectObject(memory, GetCurrentObject(hdc, OBJ_FONT));
  const RECT all{0, 0, width, height};
  FillRect(memory, &all, GetStockObject(WHITE_BRUSH));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  const BOOL drawn = output ? output(memory, data, count) : TextOutW(memory, 0, 0, text, count);
  if (drawn) {
    HBRUSH halftone = HalftoneBrush();
    HGDIOBJ oldBrush = SelectObject(memory, halftone);
    PatBlt(memory, 0, 0, width, height, kMergeWithPattern);
    SelectObject(memory, oldBrush);
    DeleteObject(halftone);
    // The monochrome source becomes black and white on the way.
    HGDIOBJ before = SelectObject(hdc, brush ? brush : GetStockObject(BLACK_BRUSH));
    const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0)), back = SetBkColor(hdc, RGB(255, 255, 255));
    BitBlt(hdc, x, y, width, height, memory, 0, 0, kPatternWhereBlack);
    SetTextColor(hdc, text);
    SetBkColor(hdc, back);
    SelectObject(hdc, before);
  }
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBits);
  DeleteObject(bits);
  DeleteDC(memory);
  return drawn;
}

}  // namespace vorn
