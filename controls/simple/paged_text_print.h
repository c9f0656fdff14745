#pragma once
// A control's text printed page by page: laid out once across the printer's
// width in the control's printer font, then as many lines a page as the
// printable height holds, each page going on where the last one ended.

#include <string>
#include <vector>

#include "controls/simple/text_layout.h"
#include "host/os/gdi.h"

namespace vorn {

class ControlPaint;
struct CTZWPrintInfo;

class PagedTextPrint {
 public:
  // charExtra and lineExtra are device units added between characters and
  // between lines.
  void Begin(HDC dc, ControlPaint& paint, const std::u16string& text, bool wrap, int charExtra, int lineExtra);
  // Whether lines remain for the request's page; with a page range the
  // lines of the pages before it are passed over first.
  bool Fits(ControlPaint& paint, CTZWPrintInfo& request);
  // The frame's title, the page's lines in the colour given, the page number.
  void Page(HDC dc, ControlPaint& paint, CTZWPrintInfo& request, COLORREF colour, int charExtra);
  void End();

 private:
  size_t LinesPerPage(ControlPaint& paint) const;
  std::vector<TextLayoutLine> lines_;
  int lineHeight_ = 0;
  size_t line_ = 0;
};

}  // namespace vorn
