/*
 * Lays text out once for a device context and then measures or draws the resulting lines one at a
 * time. LayOut converts the twip lengths of the settings to the context's units and hands them to
 * the formatting engine; the line queries, Size and Draw read the engine's line list. They give
 * nothing until a layout has succeeded, and line indexes start anew with each one.
 */
#include "controls/simple/formatted_lines.h"

#include <algorithm>
#include <cstdlib>

#include "host/os/gdi.h"
#include "html/text/format_html_view.h"
#include "html/text/line_list.h"
#include "platform/units.h"

namespace vorn {

using S = HtmlTextSettings;

// A page of 96 pixels an inch whose window extent of 1440 maps onto a viewport of 96 gives 96 *
// 1440 / 96 = 1440. Absolute values are used because an extent is negative where an axis is
// flipped.
int LogicalUnitsPerInch(HDC dc, bool vertical) {
  const int pixels = ::vorn::GetDeviceCaps(dc, vertical ? LOGPIXELSY : LOGPIXELSX);
  SIZE window{1, 1}, viewport{1, 1};
  ::vorn::GetWindowExtEx(dc, &window);
  ::vorn::GetViewportExtEx(dc, &viewport);
  const long w = vertical ? window.cy : window.cx, v = vertical ? viewport.cy : viewport.cx;
  if (v == 0 || w == 0) return pixels;
  return static_cast<int>(static_cast<int64_t>(pixels) * std::abs(w) / std::abs(v));
}

void FormattedLines::LayOut(HDC dc, const HtmlTextSettings& record, HFONT font, int32_t width,
                            std::u16string_view text) {
  // Dropped first, so an early return leaves no lines of the previous text visible to callers.
  laidOut_ = false;
  if (!dc) return;
  // A member, not a local copy, because the engine is given its address.
  record_ = record;
  const int across = LogicalUnitsPerInch(dc, false), down = LogicalUnitsPerInch(dc, true);
  const auto x = [across](int32_t twips) { return TwipsToPixels(twips, across); };
  const auto y = [down](int32_t twips) { return TwipsToPixels(twips, down); };
  // With 96 units an inch, 1440 twips become 96; where the context counts twips they stay 1440.
  record_.Set(S::kMarginHorizontal, x(record.Get(S::kMarginHorizontal)));
  record_.Set(S::kMarginVertical, y(record.Get(S::kMarginVertical)));
  record_.Set(S::kCharExtraBase, x(record.Get(S::kCharExtraBase)));
  record_.Set(S::kGapStretchLimit, x(record.Get(S::kGapStretchLimit)));
  record_.Set(S::kLineSpacing, y(record.Get(S::kLineSpacing)));
  // Lengths in dc's own units; pictures in twips only where those are twips.
  record_.Set(S::kExtentX, across);
  record_.Set(S::kExtentY, down);
  record_.Set(S::kCoordinateMode, across == kTwipsPerInch && down == kTwipsPerInch ? 1 : 0);
  record_.Set(S::kEditing, 0);
  record_.Set(S::kLayOutAll, 1);
  record_.Set(S::kViewWidth, width);
  record_.SetInnerRect(RECT{0, 0, 0, 0});
  LOGFONTW log = record.Font();
  // A given font replaces the record's; without one the record's own is used.
  if (font) ::vorn::GetObjectW(font, sizeof log, &log);
  log.lfEscapement = log.lfOrientation = 0;  // the engine turns each run
  record_.SetFont(log);
  if (!view_) view_.reset(NewFormatHtml(&record_));
  if (!view_) return;
  view_->SetText(text);
  view_->LayOut(dc, &record_);
  laidOut_ = true;
}

void FormattedLines::Clear() {
  if (view_ && laidOut_) view_->SetText(u"");
  laidOut_ = false;
}

int FormattedLines::Count() const { return laidOut_ ? view_->GetLineList().Count() : 0; }

const CLineListEntry* FormattedLines::Line(int index) const {
  return laidOut_ ? view_->GetLineList().At(index) : nullptr;
}

bool FormattedLines::HasText(int index) const {
  const CLineListEntry* line = Line(index);
  return line && line->count > 0;
}

// Widths compete and heights add up, both before any rotation.
SIZE FormattedLines::Size() const {
  SIZE size{0, 0};
  for (int i = 0; i < Count(); ++i) {
    const CLineListEntry* line = Line(i);
    size.cx = std::max<LONG>(size.cx, view_->GetView()->LineIndent(*line) + line->width);
    size.cy += line->height;
  }
  return size;
}

void FormattedLines::Draw(HDC dc, int index, const RECT& area, int32_t across) {
  const CLineListEntry* line = Line(index);
  if (!line) return;
  CFormatHtml* view = view_->GetView();
  // The box the engine turns the line in: its extent along, its height across.
  const int32_t along = line->xOffset, extent = line->width + view->LineIndent(*line);
  POINT corner{area.left + along, area.top + across};
  // For rotation 1, an area ending at 200, across 20 and a line height of 15 put the corner at x =
  // 165: the offset counts inwards from the right edge. Rotation 2 counts back from both the right
  // and bottom edges.
  switch (line->rotation & 3) {
    case 1: corner = {area.right - across - line->height, area.top + along}; break;
    case 2: corner = {area.right - along - extent, area.bottom - across - line->height}; break;
    case 3: corner = {area.left + across, area.bottom - along - extent}; break;
    default: break;
  }
  view->DrawLineAt(dc, *line, corner.x, corner.y);
}

}  // namespace vorn
