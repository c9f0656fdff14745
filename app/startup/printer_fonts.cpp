#include "app/startup/printer_fonts.h"

#include "app/font_settings.h"
#include "report/printing/printer_notifier.h"

namespace vorn {

namespace {

// A font of the table as the printer reads it: face, size, strike-out and
// family (the default character set; bold and italic come from the text).
bool PrinterFontOfTable(uint16_t number, PrinterFont* font) {
  const auto found = FontTable().find(number);
  if (found == FontTable().end() || !(found->second.flags & kFontDefined)) return false;
  const CFontInfo& f = found->second;
  font->face = f.face;
  font->charSet = 1;  // DEFAULT_CHARSET
  font->pitchAndFamily = f.family == u'0' ? 0 : static_cast<uint8_t>(f.family);
  font->strikeOut = (f.flags & kFontStrikeOut) ? 1 : 0;
  font->pointSize = f.size;
  return true;
}

}  // namespace

void LinkPrinterFontTable() { SetPrinterFontLookup(PrinterFontOfTable); }

}  // namespace vorn
