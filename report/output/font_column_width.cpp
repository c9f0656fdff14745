/*
 * Measures a font through a device context to find its metrics and the width of an output column.
 * FontContext holds the context and the selected font for as long as the measuring takes.
 */
#include "report/output/font_column_width.h"

#include <algorithm>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {

namespace {

// Measures the first character only, in the font now selected.
int TextWidth(HDC dc, const char16_t* text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text), 1, &size);
  return size.cx;
}

}  // namespace

FontContext::FontContext(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)), old_(SelectObject(dc_, font)) {}

// The old font goes back before the context is released, so the caller's font is not left selected
// in it.
FontContext::~FontContext() {
  SelectObject(dc_, old_);
  ReleaseDC(hwnd_, dc_);
}

bool GetFontTextMetrics(HFONT font, TEXTMETRICW* metrics) {
  *metrics = {};
  if (GetObjectType(font) != OBJ_FONT) return false;
  FontContext context(nullptr, font);
  return GetTextMetricsW(context.dc(), metrics) != 0;
}

// Takes the narrowest of three thin characters, less one when the average width differs from the
// bar's. With all widths 8 the answer is 8; with 4, 4 and a bar of 3 against an average of 6 it is
// 2. It is never below 1.
int OutputCharWidth(HDC dc, const TEXTMETRICW& metrics) {
  const int bar = TextWidth(dc, u"|");
  int width = std::min({TextWidth(dc, u"."), TextWidth(dc, u" "), bar});
  if (metrics.tmAveCharWidth != bar) --width;
  return std::max(width, 1);
}

int FontColumnWidth(HFONT font, TEXTMETRICW* metrics) {
  *metrics = {};
  if (GetObjectType(font) != OBJ_FONT) return 1;
  FontContext context(nullptr, font);
  GetTextMetricsW(context.dc(), metrics);
  return OutputCharWidth(context.dc(), *metrics);
}

}  // namespace vorn
