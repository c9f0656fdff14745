/*
 * Lays a text out once for the printer and hands it out page by page. Begin fills lines_ and puts
 * line_ at the first of them; Fits then tells whether a line is left, Page draws from line_ on and
 * moves it forward, and End empties both. PageEnd sets the page break for Fits and Page alike, so
 * skipped and printed pages break at the same lines.
 */
#include "controls/simple/paged_text_print.h"

#include <algorithm>

#include "app/mdi_child.h"
#include "forms/core/control_paint.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "html/text/line_list.h"

namespace vorn {

using S = HtmlTextSettings;

void PagedTextPrint::Begin(HDC dc, ControlPaint& paint, const HtmlTextSettings& record, const std::u16string& text,
                           int charExtra) {
  line_ = 0;
  lines_.Clear();
  if (text.empty()) return;
  HtmlTextSettings page = record;
  page.Set(S::kRotation, 0);
  page.Set(S::kLineAlignment, 0);
  page.Set(S::kMarginHorizontal, 0);
  page.Set(S::kMarginVertical, 0);
  const int saved = ::vorn::SaveDC(dc);
  // Font and character spacing go into the context before LayOut, which is handed the font
  // selected there.
  HGDIOBJ old = paint.SelectPrinterFont(dc);
  ::vorn::SetTextCharacterExtra(dc, charExtra);
  (void)old;  // restored with the context
  lines_.LayOut(dc, page, static_cast<HFONT>(::vorn::GetCurrentObject(dc, OBJ_FONT)),
                ::vorn::GetDeviceCaps(dc, HORZRES), text);
  ::vorn::RestoreDC(dc, saved);
}

int PagedTextPrint::PageEnd(ControlPaint& paint, int from) const {
  const ControlPrintState* state = paint.PrintState();
  const int height = state ? state->printableHeight : 0;
  // With a printable height of 100 and lines of 40 each, two lines use 80 and a third would make
  // 120, so end is from + 2.
  int end = from, used = 0;
  // A line taller than the page still prints, one a page.
  while (end < lines_.Count() && (end == from || used + lines_.Line(end)->height <= height))
    used += lines_.Line(end++)->height;
  return end;
}

bool PagedTextPrint::Fits(ControlPaint& paint, CTZWPrintInfo& request) {
  if (request.dialog.Flags & PD_PAGENUMS) {
    line_ = 0;
    for (UINT page = 1; page < request.currentPage && line_ < lines_.Count(); ++page) line_ = PageEnd(paint, line_);
  }
  return line_ < lines_.Count();
}

void PagedTextPrint::Page(HDC dc, ControlPaint& paint, CTZWPrintInfo& request, int charExtra) {
  paint.PrintWindowText(dc, request);
  const ControlPrintState* state = paint.PrintState();
  const int top = state ? state->topMargin : 0;
  const int height = state ? state->printableHeight : ::vorn::GetDeviceCaps(dc, VERTRES);
  const RECT band{0, top, ::vorn::GetDeviceCaps(dc, HORZRES), top + height};
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
  paint.SelectPrinterFont(dc);
  ::vorn::SetTextCharacterExtra(dc, charExtra);
  const int end = PageEnd(paint, line_);
  for (int y = 0; line_ < end; ++line_) {
    if (lines_.HasText(line_)) lines_.Draw(dc, line_, band, y);
    // A line without text is not drawn but still takes up its height.
    y += lines_.Line(line_)->height;
  }
  ::vorn::RestoreDC(dc, saved);
  paint.PrintNumberedCaption(dc, request);
}

void PagedTextPrint::End() {
  lines_.Clear();
  line_ = 0;
}

}  // namespace vorn
