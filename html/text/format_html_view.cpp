// The view's host link, layout and painting.
#include "html/text/format_html_view.h"

#include <algorithm>

#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "html/text/line_layout.h"
#include "html/text/text_attribute.h"
#include "html/text/text_readers.h"

namespace vorn {

using S = HtmlTextSettings;

CFormatHtml::CFormatHtml(HtmlTextSettings& settings) : settings_(settings) {}

CFormatHtml::~CFormatHtml() {
  lines_.RemoveAll();
  SetHost(nullptr);
}

void CFormatHtml::SetHost(ISupports* host) {
  if (host == host_) return;
  if (host) AddRefObject(host);
  ISupports* old = host_;
  host_ = host;
  if (old) old->Release();
}

std::u16string CFormatHtml::ReadHostText() const {
  if (!host_ || !GetMemberContainer(host_)) return {};
  CVar value;
  value.MakeEmpty();
  std::u16string text;
  if (GetMemberByName(host_, u"text", value) && value.type == kTypeString) {
    if (const char16_t* characters = value.AsString()) text.assign(characters, value.StrLen());
  }
  value.Release();
  return text;
}

void CFormatHtml::ReadFromHost() { SetText(ReadHostText()); }

void CFormatHtml::SetText(std::u16string_view text) {
  // The line list borrows the paragraphs' lines: it lets go first.
  lines_.RemoveAll();
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  ReadTextIntoParagraphs(text, settings_, paragraphs_);
  topLine_ = 0;
}

void CFormatHtml::PrepareDC(HDC dc) const {
  if (settings_.Get(S::kCoordinateMode) != 1) {
    SetMapMode(dc, MM_TEXT);
    return;
  }
  const int32_t across = settings_.Get(S::kExtentX), down = settings_.Get(S::kExtentY);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, across > 0 ? across : 1440, down > 0 ? down : 1440, nullptr);
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

void CFormatHtml::FullLayout(HDC dc) {
  lines_.RemoveAll();
  LayoutContext context;
  context.dc = dc;
  context.settings = &settings_;
  HGDIOBJ old = SelectObject(dc, FontOfFormat(settings_.Font()));
  GetTextMetricsW(dc, &context.defaultMetrics);
  LayOutAll(paragraphs_, context);
  SelectObject(dc, old);
  GatherLines(paragraphs_, lines_);
  topLine_ = std::clamp<int32_t>(topLine_, 0, std::max(lines_.Count() - 1, 0));
  flags_ |= kLaidOut;
}

void CFormatHtml::DrawLine(HDC dc, const CLineListEntry& line, int32_t left, int32_t top) const {
  // The base line lies the line's descent above its bottom; a run sits on it
  // shifted by how far its box bottom differs from its font's descent (sub-
  // and superscripts).
  const int32_t baseLine = top + line.height - line.descent;
  int32_t x = left + line.xOffset + line.alignmentOffset + 2 * line.listLevel * line.indentStep;
  const bool twips = settings_.Get(S::kCoordinateMode) == 1;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT);
  const int oldExtra = SetTextCharacterExtra(dc, line.charExtra);
  const COLORREF oldColour = GetTextColor(dc);
  HGDIOBJ oldFont = nullptr;
  for (const CLineDisplayEntry* run : line.runs) {
    CTextAttribute* record = run->record;
    if (!record) continue;
    if (run->count == 0) {
      const SIZE box = record->ImageBox(twips);
      const int32_t bottom = baseLine + run->baseLineOffset;
      RECT rect{x, bottom - run->height, x + box.cx, bottom};
      record->DrawImage(dc, rect);
      x += box.cx;
      continue;
    }
    HGDIOBJ previous = SelectObject(dc, FontOfFormat(record->format));
    if (!oldFont) oldFont = previous;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SetTextColor(dc, record->colorInEffect);
    const int32_t runBase = baseLine + run->baseLineOffset - metrics.tmDescent;
    const auto* text = reinterpret_cast<LPCWSTR>(run->text.data());
    const int count = static_cast<int>(run->text.size());
    ExtTextOutW(dc, x, runBase - metrics.tmAscent, 0, nullptr, text, static_cast<UINT>(count), nullptr);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, text, count, &extent);
    x += extent.cx;
  }
  if (oldFont) SelectObject(dc, oldFont);
  SetTextColor(dc, oldColour);
  SetTextCharacterExtra(dc, oldExtra);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
}

void CFormatHtml::RenderLines(HDC dc, int32_t left, int32_t top, int32_t bottom) const {
  int32_t y = top;
  for (int i = std::max(topLine_, 0); i < lines_.Count(); ++i) {
    const CLineListEntry* line = lines_.At(i);
    if (!line) continue;
    if (y + line->height > bottom) break;  // never a line drawn in part
    DrawLine(dc, *line, left, y);
    y += line->height;
  }
}

void CFormatHtml::FillBackground(HDC dc, const RECT& rect) const {
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(settings_.Get(S::kBackgroundColour)));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void CFormatHtml::RenderToDevice(HDC dc, const RECT& rect) {
  const int saved = SaveDC(dc);
  const int32_t oldWidth = settings_.Get(S::kViewWidth);
  settings_.Set(S::kViewWidth, rect.right - rect.left);
  FullLayout(dc);
  const int32_t margin = settings_.Get(S::kMarginVertical);
  const int32_t oldTop = topLine_;
  topLine_ = 0;
  RenderLines(dc, rect.left - horizontalOffset_, rect.top + margin, rect.bottom - margin);
  topLine_ = oldTop;
  settings_.Set(S::kViewWidth, oldWidth);
  RestoreDC(dc, saved);
}

void CFormatHtml::PaintLinesDirect(HDC dc, const RECT& client) {
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_TEXT);
  FillBackground(dc, client);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  PrepareDC(dc);
  POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
  DPtoLP(dc, corners, 2);
  const int32_t margin = settings_.Get(S::kMarginVertical);
  RenderLines(dc, corners[0].x - horizontalOffset_, corners[0].y + margin, corners[1].y - margin);
  RestoreDC(dc, saved);
  paintedDirectly_ = true;
}

void CFormatHtml::PaintLines(HDC dc, const RECT& client) {
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  if (!bitmap) {
    if (memory) DeleteDC(memory);
    PaintLinesDirect(dc, client);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  const RECT local{0, 0, width, height};
  FillBackground(memory, local);
  PrepareDC(memory);
  POINT corner{width, height};
  DPtoLP(memory, &corner, 1);
  const int32_t margin = settings_.Get(S::kMarginVertical);
  RenderLines(memory, -horizontalOffset_, margin, corner.y - margin);
  // One transfer in pixels, whatever mapping the window's context holds.
  SetMapMode(memory, MM_TEXT);
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_TEXT);
  BitBlt(dc, client.left, client.top, width, height, memory, 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  paintedDirectly_ = false;
}

}  // namespace vorn
