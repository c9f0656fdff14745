// A control's text laid out by the formatted-text engine for one device
// context and drawn from there line by line: tags format it (bold, italic,
// fonts, colours, lists), an ampersand marks a mnemonic when the record
// says so, the record's rotation turns each line. The Text control draws
// its frames with it on the screen, on printed pages and in reports; the
// printed Text and Editor lay their pages out with it.
#pragma once
#include <cstdint>
#include <string_view>

#include "host/os/gdi_types.h"
#include "html/text/format_html.h"
#include "html/text/html_text_settings.h"

namespace vorn {

struct CLineListEntry;

// The logical units of dc in an inch: its pixels per inch through its
// mapping (a report page's context counts twips, a screen's pixels).
int LogicalUnitsPerInch(HDC dc, bool vertical);

class FormattedLines {
 public:
  FormattedLines() = default;
  FormattedLines(const FormattedLines&) = delete;
  FormattedLines& operator=(const FormattedLines&) = delete;

  // Lays `text` out on dc at `width` (dc's logical units) from a copy of
  // `record`, whose lengths are twips (margins, tracking, the justify
  // threshold, leading): they become dc's units. The base font is `font`,
  // made for dc's units; the engine turns it by the record's rotation.
  // Every line is made, whatever the record's height.
  void LayOut(HDC dc, const HtmlTextSettings& record, HFONT font, int32_t width, std::u16string_view text);
  // Forgets the lines (the engine's object is kept for the next text).
  void Clear();
  int Count() const;
  const CLineListEntry* Line(int index) const;
  // The line has characters to draw.
  bool HasText(int index) const;
  // The lines' extent in dc's units: the widest (its indent and width,
  // without the margin) and their heights together.
  SIZE Size() const;
  // Draws line `index` into `area` (dc's logical units, the margins across
  // the lines taken off already) `across` units from the edge its first
  // line stands at: the top for rotation 0, the right edge for 1 (reading
  // downwards), the bottom for 2 (upside down), the left edge for 3
  // (reading upwards). Along the line the engine's offset places it.
  void Draw(HDC dc, int index, const RECT& area, int32_t across);

 private:
  HtmlTextSettings record_;
  FormatHtmlPtr view_;
  bool laidOut_ = false;
};

}  // namespace vorn
