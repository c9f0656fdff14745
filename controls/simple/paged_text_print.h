#pragma once
// A control's text printed page by page: laid out once by the
// formatted-text engine across the printer's width in the control's printer
// font (tags format it as on the screen), then as many lines a page as the
// printable height holds, each page going on where the last one ended.

#include <string>

#include "controls/simple/formatted_lines.h"
#include "host/os/gdi.h"
#include "html/text/html_text_settings.h"

namespace vorn {

class ControlPaint;
struct CTZWPrintInfo;

class PagedTextPrint {
 public:
  // `record` is the control's format record (lengths in twips, the text
  // colour the one to print in); the page prints it unturned, from the
  // left, without margins. charExtra is device units between characters.
  void Begin(HDC dc, ControlPaint& paint, const HtmlTextSettings& record, const std::u16string& text, int charExtra);
  // Whether lines remain for the request's page; with a page range the
  // lines of the pages before it are passed over first.
  bool Fits(ControlPaint& paint, CTZWPrintInfo& request);
  // The frame's title, the page's lines, the page number.
  void Page(HDC dc, ControlPaint& paint, CTZWPrintInfo& request, int charExtra);
  void End();

 private:
  // The first line after the page that starts at `from`: lines while
  // their heights fit the printable height, one at least.
  int PageEnd(ControlPaint& paint, int from) const;
  FormattedLines lines_;
  int line_ = 0;
};

}  // namespace vorn
