// Printing a menu design: the caption centred at the top of the page, the
// menu below it on white, a character unit of the screen as many device
// pixels as the print scale gives (ten characters an inch across, six
// lines an inch down), so that the page shows the menu as the screen does.
#include <algorithm>

#include "design/menu/menu_designer.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {

void CMenuDesigner::PrintPage(HDC dc, CTZWPrintInfo&) {
  const int saved = SaveDC(dc);
  const std::u16string caption = CaptionText();
  HGDIOBJ oldFont = ::vorn::SelectObject(dc, font_);
  const UINT oldAlign = SetTextAlign(dc, TA_CENTER);
  TextOutW(dc, GetDeviceCaps(dc, HORZRES) / 2, 0, caption.c_str(), static_cast<int>(caption.size()));
  SetTextAlign(dc, oldAlign);
  SIZE size{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  ::vorn::SelectObject(dc, oldFont);
  const int unitWidth = averageWidth_, unitHeight = fontHeight_ + 6;
  const int horizontal = std::max(1, GetDeviceCaps(dc, LOGPIXELSX) / 10);
  const int vertical = std::max(1, GetDeviceCaps(dc, LOGPIXELSY) / 6);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, unitWidth, unitHeight, nullptr);
  SetViewportExtEx(dc, horizontal, vertical, nullptr);
  // The drawing starts below the caption (its height in the drawing's units).
  SetWindowOrgEx(dc, 0, -(size.cy * unitHeight / vertical), nullptr);
  // The menu's font in the drawing's units: as tall as on the screen.
  LOGFONTW face{};
  GetObjectW(font_, sizeof face, &face);
  face.lfHeight = fontHeight_;
  face.lfWidth = 0;
  HFONT printFont = CreateFontIndirectW(&face);
  HFONT screenFont = font_;
  if (printFont) font_ = printFont;
  PaintMenu(dc, 1);
  font_ = screenFont;
  RestoreDC(dc, saved);
  if (printFont) DeleteObject(printFont);
}

}  // namespace vorn
