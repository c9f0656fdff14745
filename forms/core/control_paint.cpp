// The control base's drawing protocol and the print state of a printed
// control window.
#include "forms/core/control_paint.h"

#include <algorithm>
#include <string>

#include "app/mdi_child.h"
#include "forms/core/control_base.h"
#include "controls/fonts/font_object.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/objects/window_objects.h"
#include "forms/core/metrics.h"
#include "forms/core/container_interface.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {
namespace {

constexpr unsigned kPageCaption = 31560;  // the footer's word before the page number
constexpr size_t kPageCaptionLimit = 40;
constexpr int kDesignClipMargin = 5;      // a bordered control's content stops short of its outline

// Rounds to the nearest whole pixel for values from zero up: 2.4 gives 2, 2.5 gives 3. The cast
// cuts towards zero.
int Whole(double v) { return static_cast<int>(v + 0.5); }

}  // namespace

ControlPaint::~ControlPaint() = default;

// ---- rectangles ----

RECT ControlPaint::ScaledRect(double left, double top) const {
  // Width and height are rounded on their own and added to the rounded corner, so a control has
  // the same pixel size wherever it stands. Left 1.4 and width 1.4 at scale 1 give 1 to 2,
  // although 2.8 would round to 3.
  const int l = Whole(left * horizontalScale_), t = Whole(top * verticalScale_);
  return {l, t, l + Whole(control_.Width(0, false) * horizontalScale_),
          t + Whole(control_.Height(0, false) * verticalScale_)};
}

RECT ControlPaint::GetRectInPixels() const { return ScaledRect(control_.Left(0, false), control_.Top(0, false)); }
RECT ControlPaint::GetSizeInPixels() const { return ScaledRect(0, 0); }

RECT ControlPaint::GetFixedRect() const {
  // A rectangle set as null is marked computed, so it follows the control's present size instead
  // of a stored copy.
  if (fixedSet_ && !fixedComputed_) return fixed_;
  return GetSizeInPixels();
}

// The scales outlive ClearFixedRect, which drops only the flag: GetRectInPixels and
// GetSizeInPixels go on using the last ones set here.
void ControlPaint::SetFixedRect(const RECT* rect, double horizontalScale, double verticalScale) {
  horizontalScale_ = horizontalScale;
  verticalScale_ = verticalScale;
  fixedSet_ = true;
  fixedComputed_ = rect == nullptr;
  if (rect) fixed_ = *rect;
}

// ---- drawing ----

void ControlPaint::DrawOutline(HDC dc) {
  const RECT r = GetSizeInPixels();
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.right, r.top);
  LineTo(dc, r.right, r.bottom);
  LineTo(dc, r.left, r.bottom);
  // LineTo leaves out its end point, so the path is closed back to the start, whose pixel the
  // first line has drawn.
  LineTo(dc, r.left, r.top);
  SelectObject(dc, old);
}

void ControlPaint::PaintViewDraw(HDC dc, bool printing) { control_.DrawContent(dc, printing); }

void ControlPaint::OnPaint() {
  HWND hwnd = control_.WindowHandle();
  if (!hwnd) return;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // Device pixels per unit of the form's metric (a character on a form in
  // characters, 1 on a form in pixels).
  IControlContainer* container = control_.Container();
  double horizontal = 1, vertical = 1;
  if (container) {
    // Converting 1000 units instead of one keeps the fraction of the scale: 7500 pixels for 1000
    // units give 7.5.
    constexpr int kProbe = 1000;
    const int metric = container->Metric();
    horizontal = container->ConvertX(metric, kMetricPixels, kProbe) / static_cast<double>(kProbe);
    vertical = container->ConvertY(metric, kMetricPixels, kProbe) / static_cast<double>(kProbe);
  }
  // While the content is drawn, GetFixedRect answers the area to repaint, not the whole control.
  SetFixedRect(&ps.rcPaint, horizontal, vertical);
  control_.DrawContent(dc, false);
  ClearFixedRect();
  EndPaint(hwnd, &ps);
}

void ControlPaint::DrawIntoDC(HDC dc, POINT point, const RECT& designRect) {
  // SetViewportOrgEx takes device units, so the point is converted first, while the old origin
  // still holds.
  LPtoDP(dc, &point, 1);
  // The saved state brings back both the viewport origin and the clip region changed below.
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, point.x, point.y, nullptr);
  SetFixedRect(&designRect, 1.0, 1.0);
  HWND hwnd = control_.WindowHandle();
  // A control without a window is judged by the style it would be created with.
  const DWORD style = hwnd ? static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) : control_.style;
  if (style & WS_BORDER) {
    DrawOutline(dc);
    const RECT r = GetSizeInPixels();
    // The clip is set after the outline, which it would otherwise cut at the right and bottom: a
    // control of 200 by 50 keeps its content within 195 by 45.
    IntersectClipRect(dc, r.left, r.top, r.right - kDesignClipMargin, r.bottom - kDesignClipMargin);
  }
  control_.DrawContent(dc, true);
  ClearFixedRect();
  RestoreDC(dc, saved);
}

// ---- printing ----

int ControlPaint::PreparePrint(CTZWPrintInfo& request) {
  request.continuePrinting = true;
  return 1;
}

HGDIOBJ ControlPaint::SelectPrinterFont(HDC dc) {
  CWnd* window = control_.Window();
  auto* font = window ? QueryAs<IDbFont>(GetWndAttachment(window), kIidFont) : nullptr;
  CFont* printerFont = font ? font->GetDeviceFont(dc, true) : nullptr;
  HGDIOBJ handle = printerFont ? printerFont->GetSafeHandle() : nullptr;
  // Null means that nothing was selected, so callers put the old font back only when the answer is
  // not null.
  return handle ? SelectObject(dc, handle) : nullptr;
}

bool ControlPaint::IsPrinterDevice(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER; }

HGDIOBJ ControlPaint::SelectContentFont(HDC dc) {
  if (IsPrinterDevice(dc)) return SelectPrinterFont(dc);
  CFont* font = control_.GetFont();
  return font && font->GetSafeHandle() ? SelectObject(dc, font->GetSafeHandle()) : nullptr;
}

void ControlPaint::BeginPrint(HDC dc, CTZWPrintInfo&) {
  auto state = std::make_unique<ControlPrintState>();
  state->physicalX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  state->physicalY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  // The line height must be measured in the font the page is printed in, so that font is selected
  // just for the measurement.
  HGDIOBJ old = SelectPrinterFont(dc);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (old) SelectObject(dc, old);
  const int line = metrics.tmHeight + metrics.tmExternalLeading;
  state->lineHeight = line;
  // With a line of 40 and a physical offset of 30 the margin is 40 + 40 + 20 = 100; an offset of
  // 60 makes it 120. At margins of 100 and a vertical resolution of 3000, 2800 stay printable,
  // which is 70 lines.
  state->topMargin = line + std::max(state->physicalY, line) + line / 2;
  state->bottomMargin = state->topMargin;
  state->printableHeight = GetDeviceCaps(dc, VERTRES) - state->topMargin - state->bottomMargin;
  state->linesPerPage = line > 0 ? state->printableHeight / line : 0;
  // The time is taken once, so every footer of one print shows the same moment.
  CurrentDateTime(state->date, state->time);
  state->page = 0;
  print_ = std::move(state);
}

void ControlPaint::EndPrint(HDC, CTZWPrintInfo&) { print_.reset(); }

void ControlPaint::PrintCentred(HDC dc, int x, int y, const std::u16string& text) {
  HGDIOBJ old = SelectPrinterFont(dc);
  const UINT align = SetTextAlign(dc, TA_CENTER);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SetTextAlign(dc, align);
  if (old) SelectObject(dc, old);
}

void ControlPaint::PrintWindowText(HDC dc, CTZWPrintInfo&) {
  CWnd* window = control_.Window();
  // A window object without a handle is not asked for its frame; the title is then empty.
  CWnd* frame = window && window->hwnd ? window->GetParentFrame() : nullptr;
  const std::u16string title = frame ? frame->GetWindowText() : std::u16string();
  const int top = print_ ? print_->topMargin : 0;
  PrintCentred(dc, GetDeviceCaps(dc, HORZRES) / 2, top / 2, title);
}

void ControlPaint::PrintNumberedCaption(HDC dc, CTZWPrintInfo& request) {
  // The state's own counter is not the page: the request says which page
  // is being printed, also when pages are printed out of order.
  std::u16string text(ResourceString(kPageCaption).substr(0, kPageCaptionLimit));
  const std::string page = std::to_string(request.currentPage);
  // The digits are plain ASCII, so each char becomes one UTF-16 unit as it is.
  text.append(page.begin(), page.end());
  text += u' ';
  int32_t date = 0, time = 0;
  if (print_)
    date = print_->date, time = print_->time;
  else
    CurrentDateTime(date, time);
  text += DateTimeText(date, time, false);
  const int y = print_ ? print_->topMargin + print_->printableHeight + print_->lineHeight : 0;
  PrintCentred(dc, GetDeviceCaps(dc, HORZRES) / 2, y, text);
}

void ControlPaint::PrintThenFinish(HDC dc, CTZWPrintInfo& request) {
  PrintWindowText(dc, request);
  PrintNumberedCaption(dc, request);
}

ControlPaint& CPellanPanelObject::Paint() {
  // Made on first use and then kept, since scales and print state have to last from one call to
  // the next.
  if (!paint_) paint_ = std::make_unique<ControlPaint>(*this);
  return *paint_;
}

}  // namespace vorn
