// The character widths of the output window and of the forms' character
// units: a font's text metrics measured on the screen, and the narrow column
// width that the output window hit-tests with (the smallest of the widths of
// ".", " " and "|", one less when the average character width is not the
// width of "|", at least 1).
#pragma once
#include "host/os/gdi_types.h"

namespace vorn {

// A window's context (the screen's for null) with a font selected, for as
// long as it lives.
class FontContext {
 public:
  FontContext(HWND hwnd, HFONT font);
  ~FontContext();
  FontContext(const FontContext&) = delete;
  FontContext& operator=(const FontContext&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

// The font's text metrics on a screen device context; false for a handle
// that is not a font (the metrics are then zero).
bool GetFontTextMetrics(HFONT font, TEXTMETRICW* metrics);
// The narrow column width of the font selected into `dc` with its metrics.
int OutputCharWidth(HDC dc, const TEXTMETRICW& metrics);
// Both at once: fills the metrics and answers the narrow column width.
int FontColumnWidth(HFONT font, TEXTMETRICW* metrics);

}  // namespace vorn
