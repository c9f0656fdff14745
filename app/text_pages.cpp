/*
 * Cuts text into printable lines and draws them a page at a time. LayOut measures the printer's
 * font and fills the line list; Pages and PrintPage then work from those stored measures, so
 * LayOut must come first. The font lives from LayOut to Release.
 */
#include "app/text_pages.h"

#include <algorithm>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "platform/units.h"

namespace vorn {

namespace {
constexpr int kTextPoints = 10;
constexpr char16_t kTextFace[] = u"Courier New";
}  // namespace

unsigned TextPages::LayOut(HDC dc, std::vector<std::u16string> lines) {
  Release();
  const int dpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX)), dpiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  // A negative height asks for the character height without internal leading: 10 points at 600
  // dots and 72 points an inch give 83.
  font_ = CreateFontW(-(kTextPoints * dpiY / kPointsPerInch), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                      FIXED_PITCH | FF_MODERN, reinterpret_cast<LPCWSTR>(kTextFace));
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The font must leave the context before Release can delete it.
  SelectObject(dc, old);
  lineHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
  marginX_ = dpiX / 2;
  marginY_ = dpiY / 2;
  // With 6600 dots of height, margins of 300 and lines of 100, 60 lines fit; a partial line is
  // dropped.
  linesPerPage_ = std::max(1, (GetDeviceCaps(dc, VERTRES) - 2 * marginY_) / lineHeight_);
  const size_t perLine =
      static_cast<size_t>(std::max(1, (GetDeviceCaps(dc, HORZRES) - 2 * marginX_) / std::max<int>(1, metrics.tmAveCharWidth)));
  lines_.clear();
  for (std::u16string& line : lines) {
    if (line.size() <= perLine) {
      lines_.push_back(std::move(line));
      continue;
    }
    // At 80 characters a line, 200 characters become pieces of 80, 80 and 40.
    for (size_t at = 0; at < line.size(); at += perLine) lines_.push_back(line.substr(at, perLine));
  }
  return Pages();
}

unsigned TextPages::Pages() const {
  const size_t per = static_cast<size_t>(linesPerPage_);
  // Rounds up: 61 lines at 60 a page give 2 pages, and no lines give 0, raised to 1.
  return static_cast<unsigned>(std::max<size_t>(1, (lines_.size() + per - 1) / per));
}

void TextPages::PrintPage(HDC dc, unsigned page) const {
  if (page < 1 || !font_) return;
  const size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(linesPerPage_);
  if (first >= lines_.size()) return;
  const size_t end = std::min(lines_.size(), first + static_cast<size_t>(linesPerPage_));
  HGDIOBJ old = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  int y = marginY_;
  for (size_t i = first; i < end; ++i, y += lineHeight_)
    if (!lines_[i].empty())
      TextOutW(dc, marginX_, y, reinterpret_cast<LPCWSTR>(lines_[i].c_str()), static_cast<int>(lines_[i].size()));
  SelectObject(dc, old);
}

void TextPages::Release() {
  // The lines stay, so Pages still answers afterwards, but PrintPage draws nothing without the
  // font.
  if (font_) DeleteObject(font_);
  font_ = nullptr;
}

std::vector<std::u16string> EditTextLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(std::move(line));
      line.clear();
      // A CR and LF pair ends one line, not two: "a\r\n\r\nb" gives "a", an empty line and "b".
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace vorn
