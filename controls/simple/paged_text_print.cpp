#include "controls/simple/paged_text_print.h"

#include <algorithm>

#include "app/mdi_child.h"
#include "forms/core/control_paint.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {

void PagedTextPrint::Begin(HDC dc, ControlPaint& paint, const std::u16string& text, bool wrap, int charExtra,
                           int lineExtra) {
  HGDIOBJ old = paint.SelectPrinterFont(dc);
  const int extra = ::vorn::SetTextCharacterExtra(dc, charExtra);
  lines_ = text.empty() ? std::vector<TextLayoutLine>() : LayOutText(dc, text, ::vorn::GetDeviceCaps(dc, HORZRES), wrap);
  TEXTMETRICW tm{};
  ::vorn::GetTextMetricsW(dc, &tm);
  lineHeight_ = tm.tmHeight + lineExtra;
  ::vorn::SetTextCharacterExtra(dc, extra);
  if (old) ::vorn::SelectObject(dc, old);
  line_ = 0;
}

size_t PagedTextPrint::LinesPerPage(ControlPaint& paint) const {
  const ControlPrintState* state = paint.PrintState();
  const int height = state ? state->printableHeight : 0;
  // A line taller than the page still prints, one a page.
  return lineHeight_ > 0 ? std::max<size_t>(1, static_cast<size_t>(std::max(0, height / lineHeight_))) : 1;
}

bool PagedTextPrint::Fits(ControlPaint& paint, CTZWPrintInfo& request) {
  if (request.dialog.Flags & PD_PAGENUMS)
    line_ = static_cast<size_t>(request.currentPage > 0 ? request.currentPage - 1 : 0) * LinesPerPage(paint);
  return line_ < lines_.size();
}

void PagedTextPrint::Page(HDC dc, ControlPaint& paint, CTZWPrintInfo& request, COLORREF colour, int charExtra) {
  paint.PrintWindowText(dc, request);
  const ControlPrintState* state = paint.PrintState();
  const int top = state ? state->topMargin : 0;
  const int height = state ? state->printableHeight : ::vorn::GetDeviceCaps(dc, VERTRES);
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::IntersectClipRect(dc, 0, top, ::vorn::GetDeviceCaps(dc, HORZRES), top + height);
  paint.SelectPrinterFont(dc);
  ::vorn::SetTextColor(dc, colour);
  ::vorn::SetBkMode(dc, TRANSPARENT);
  ::vorn::SetTextAlign(dc, TA_TOP | TA_LEFT);
  ::vorn::SetTextCharacterExtra(dc, charExtra);
  const size_t end = std::min(lines_.size(), line_ + LinesPerPage(paint));
  for (int y = top; line_ < end; ++line_, y += lineHeight_)
    if (!lines_[line_].text.empty()) DrawLayoutLine(dc, 0, y, lines_[line_], 0);
  ::vorn::RestoreDC(dc, saved);
  paint.PrintNumberedCaption(dc, request);
}

void PagedTextPrint::End() {
  lines_.clear();
  line_ = 0;
}

}  // namespace vorn
