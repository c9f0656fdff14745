// Frames drawn by the control base. Every frame is plain lines and fills,
// with pens and brushes made per call: frames are drawn rarely (a control's
// non-client paint, a printed page), and a device of another resolution
// needs pens of its own width anyway.
#include "forms/core/control_frames.h"

#include <algorithm>
#include <string>

#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/metrics.h"
#include "host/os/gdi_text.h"
#include "forms/core/control_paint.h"
#include "forms/core/container_interface.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "platform/units.h"

namespace vorn {
namespace {

constexpr int kShadowDepth = 5;  // the drop shadow and the double frame's band, in pixels

// The frame's sizes in the device's units.
struct FrameSizes {
  int shadowX, shadowY;  // the depth of a shadow or band
  int lineX, lineY;      // one line
  int pen;               // the width of the pens
};

FrameSizes SizesFor(int metric) {
  if (metric == kMetricPixels) return {kShadowDepth, kShadowDepth, 1, 1, 1};
  const int ppiX = std::max(1, ScreenPixelsPerInchX()), ppiY = std::max(1, ScreenPixelsPerInchY());
  FrameSizes s{kShadowDepth * kTwipsPerInch / ppiX, kShadowDepth * kTwipsPerInch / ppiY, kTwipsPerInch / ppiX,
               kTwipsPerInch / ppiY, 0};
  s.pen = std::max(s.lineX, s.lineY);
  return s;
}

// A pen selected into a context for the life of the object.
class SelectedPen {
 public:
  SelectedPen(HDC dc, HPEN pen) : dc_(dc), old_(SelectObject(dc, pen)) {}
  ~SelectedPen() { SelectObject(dc_, old_); }
  SelectedPen(const SelectedPen&) = delete;
  SelectedPen& operator=(const SelectedPen&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Lines through the points, relative to the origin, with `pen`.
void Lines(HDC dc, HPEN pen, POINT origin, std::initializer_list<POINT> points) {
  SelectedPen selected(dc, pen);
  bool first = true;
  for (POINT p : points) {
    if (first)
      MoveToEx(dc, origin.x + p.x, origin.y + p.y, nullptr);
    else
      LineTo(dc, origin.x + p.x, origin.y + p.y);
    first = false;
  }
}

// A closed rectangle outline from (l, t) to (r, b), both corners on the line.
void Outline(HDC dc, HPEN pen, POINT origin, int l, int t, int r, int b) {
  Lines(dc, pen, origin, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

void Fill(HDC dc, HBRUSH brush, POINT origin, int l, int t, int r, int b) {
  if (!brush || r <= l || b <= t) return;
  const RECT band{origin.x + l, origin.y + t, origin.x + r, origin.y + b};
  FillRect(dc, &band, brush);
}

// The four bands of `depth` inside (0, 0)-(w, h), both inclusive.
void FillBands(HDC dc, HBRUSH brush, POINT o, int w, int h, int dx, int dy) {
  Fill(dc, brush, o, 0, 0, w + 1, dy);
  Fill(dc, brush, o, 0, h + 1 - dy, w + 1, h + 1);
  Fill(dc, brush, o, 0, dy, dx, h + 1 - dy);
  Fill(dc, brush, o, w + 1 - dx, dy, w + 1, h + 1 - dy);
}

CPellanPanelAg* AggregateFor(CPellanPanelObject* control) { return control ? control->Aggregate() : nullptr; }

int BorderStyleOf(CPellanPanelObject* control) {
  CPellanPanelAg* ag = AggregateFor(control);
  return ag ? ag->BorderStyle() : 0;
}

}  // namespace

bool DrawsFrame(int style) {
  switch (style) {
    case 1: case 2: case 4: case 5: case 6: case 9: case 10: return true;
    default: return false;
  }
}

int DrawControlFrame(HDC dc, const RECT& rect, int style, HPEN shadowPen, HBRUSH background, int metric, bool corner,
                     const RECT& client) {
  if (!DrawsFrame(style)) return 0;
  const FrameSizes s = SizesFor(metric);
  const int w = rect.right - rect.left - 1, h = rect.bottom - rect.top - 1;
  const POINT o{rect.left, rect.top};
  HPEN white = CreatePen(PS_SOLID, s.pen, RGB(255, 255, 255));
  HPEN black = CreatePen(PS_SOLID, s.pen, RGB(0, 0, 0));
  HPEN shadow = shadowPen ? shadowPen : black;
  // The lines of the two-tone styles: the light edges top and left, the
  // dark ones bottom and right (raised), or the other way round.
  auto twoTone = [&](HPEN topLeft, HPEN bottomRight) {
    Lines(dc, topLeft, o, {{0, h}, {0, 0}, {w + 1, 0}});
    Lines(dc, bottomRight, o, {{w, 1}, {w, h}, {-1, h}});
  };
  switch (style) {
    case 1: twoTone(white, shadow); break;
    case 2: twoTone(shadow, white); break;
    case 4: Outline(dc, black, o, 0, 0, w, h); break;
    case 5: {
      FillBands(dc, background, o, w, h, s.shadowX, s.shadowY);
      HPEN thick = CreatePen(PS_SOLID, 2 * s.pen, RGB(0, 0, 0));  // one pen width thicker
      Outline(dc, thick, o, s.lineX, s.lineY, w - s.lineX, h - s.lineY);
      DeleteObject(thick);
      Outline(dc, black, o, 4 * s.lineX, 4 * s.lineY, w - 4 * s.lineX, h - 4 * s.lineY);
      break;
    }
    case 6: {
      const int right = w + s.lineX - s.shadowX, bottom = h + s.lineY - s.shadowY;
      Outline(dc, black, o, 0, 0, right, bottom);
      HBRUSH shade = CreateSolidBrush(RGB(0, 0, 0));
      Fill(dc, shade, o, w + 1 - s.shadowX, s.shadowY, w + 1, h + 1);  // right band
      Fill(dc, shade, o, s.shadowX, h + 1 - s.shadowY, w + 1, h + 1);  // bottom band
      DeleteObject(shade);
      Fill(dc, background, o, w + 1 - s.shadowX, 0, w + 1, s.shadowY);  // beside the right band
      Fill(dc, background, o, 0, h + 1 - s.shadowY, s.shadowX, h + 1);  // beside the bottom band
      break;
    }
    case 9:
    case 10: {
      HPEN outer = style == 9 ? shadow : white, inner = style == 9 ? white : shadow;
      Outline(dc, outer, o, 0, 0, w - s.lineX, h - s.lineY);
      Outline(dc, inner, o, s.lineX, s.lineY, w, h);
      break;
    }
  }
  if (corner) {
    const int bar = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const RECT square{client.right, client.bottom, client.right + bar + s.lineX, client.bottom + barHeight + s.lineY};
    if (background) FillRect(dc, &square, background);
  }
  DeleteObject(white);
  DeleteObject(black);
  return 1;
}

void RemeasureFrame(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left + 1, r.bottom - r.top, flags);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
}

bool HasVerticalScrollBar(HWND window) { return window && (GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL); }
bool HasHorizontalScrollBar(HWND window) { return window && (GetWindowLongW(window, GWL_STYLE) & WS_HSCROLL); }

int NcCalcFrame(int style, HWND window, RECT* client) {
  int inLeftTop, inRightBottom;
  switch (style) {
    case 1: case 2: case 4: inLeftTop = 1, inRightBottom = 1; break;
    case 5: inLeftTop = 5, inRightBottom = 5; break;
    case 6: inLeftTop = 1, inRightBottom = 5; break;
    case 9: case 10: inLeftTop = 2, inRightBottom = 2; break;
    case 3: inLeftTop = 0, inRightBottom = 0; break;
    default: return 0;
  }
  client->left += inLeftTop;
  client->top += inLeftTop;
  client->right -= inRightBottom;
  client->bottom -= inRightBottom;
  if (HasVerticalScrollBar(window)) client->right -= GetSystemMetrics(SM_CXVSCROLL);
  if (HasHorizontalScrollBar(window)) client->bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // A window smaller than its frame keeps an empty client area, never a
  // turned-over one.
  client->right = std::max(client->right, client->left);
  client->bottom = std::max(client->bottom, client->top);
  return 1;
}

int NcCalcFrame(CPellanPanelObject* control, RECT* client) {
  return NcCalcFrame(BorderStyleOf(control), control ? control->WindowHandle() : nullptr, client);
}

int NcPaintFrame(CPellanPanelObject* control) {
  HWND hwnd = control ? control->WindowHandle() : nullptr;
  if (!hwnd || !control->ShouldShowWindow()) return 0;
  RECT window;
  GetWindowRect(hwnd, &window);
  const RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
  // The client rectangle in window coordinates.
  RECT client;
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  const bool vertical = HasVerticalScrollBar(hwnd), horizontal = HasHorizontalScrollBar(hwnd);
  const bool corner = !(exStyle & (WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) && vertical && horizontal;
  IControlContainer* container = control->Container();
  HBRUSH background = container ? container->BackgroundBrush() : nullptr;
  if (!background) background = GetSysColorBrush(COLOR_BTNFACE);
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HDC dc = GetWindowDC(hwnd);
  const int drawn =
      DrawControlFrame(dc, rect, BorderStyleOf(control), shadow, background, kMetricPixels, corner, client);
  ReleaseDC(hwnd, dc);
  DeleteObject(shadow);
  return drawn && !(vertical || horizontal) ? 1 : 0;
}

RECT FrameInsetsTwips(HDC dc, int style, DWORD /*windowStyle*/, DWORD exStyle) {
  const int ppiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX)), ppiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  const int t1 = std::max(kTwipsPerInch / ppiX, kTwipsPerInch / ppiY);
  const int t5 = std::max(5 * kTwipsPerInch / ppiX, 5 * kTwipsPerInch / ppiY);
  switch (style) {
    case 0:
      if (exStyle & (WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) return {t5, 0, t5, t5};
      return {0, 0, 0, 0};
    case 1: case 2: case 4: return {t1, t1, t1, t1};
    case 5: return {t5, 0, 2 * t5, 2 * t5};
    case 6: return {t1, t1, t5, t5};
    case 7: case 8: case 9: case 10: return {t5, 0, t5, t5};
    default: return {0, 0, 0, 0};
  }
}

RECT FrameInsetsTwips(CPellanPanelObject* control, HDC dc) {
  return FrameInsetsTwips(dc, BorderStyleOf(control), control ? control->style : 0, control ? control->exStyle : 0);
}

bool FrameWindowMessage(CPellanPanelObject* control, UINT message, LPARAM lParam, LRESULT* result,
                        const std::function<LRESULT()>& passOn) {
  switch (message) {
    case WM_NCCALCSIZE: {
      auto* client = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
      if (!client) return false;
      if (!NcCalcFrame(control, client)) return false;
      *result = 0;
      return true;
    }
    case WM_NCPAINT: {
      // A style of the window layer's own (or none) is its to paint.
      if (!DrawsFrame(BorderStyleOf(control))) return false;
      HWND hwnd = control->WindowHandle();
      if (HasVerticalScrollBar(hwnd) || HasHorizontalScrollBar(hwnd)) {
        // The layer paints the bars; the frame goes over its border.
        *result = passOn();
        NcPaintFrame(control);
        return true;
      }
      *result = NcPaintFrame(control) ? 0 : passOn();
      return true;
    }
    default:
      return false;
  }
}

namespace {

// The framed title in `frame`: in a report filled with the back colour and
// titled in the text colour; elsewhere unfilled, black on white.
void DrawFramedTitleIn(CPellanPanelObject& control, std::u16string_view text, HDC dc, bool printing, const RECT& frame,
                       bool report, COLORREF textColour, COLORREF backColour) {
  RECT box = frame;
  RECT title{0, 0, 0, 0};
  HGDIOBJ oldFont = nullptr;
  if (!text.empty()) {
    oldFont = printing ? control.Paint().SelectPrinterFont(dc) : control.Paint().SelectContentFont(dc);
    SIZE extent{};
    ::vorn::GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(std::u16string(text).c_str()),
                                  static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    ::vorn::GetTextMetricsW(dc, &metrics);
    // One sixteenth of an inch in, in the context's logical units.
    POINT indent{::vorn::GetDeviceCaps(dc, LOGPIXELSX) / 16, 0};
    ::vorn::DPtoLP(dc, &indent, 1);
    POINT origin{0, 0};
    ::vorn::DPtoLP(dc, &origin, 1);
    const int left = frame.left + (indent.x - origin.x);
    title = {left, frame.top, left + extent.cx, frame.top + extent.cy};
    box.top += metrics.tmHeight / 2;
    if (box.bottom - box.top < extent.cy) title = {0, 0, 0, 0};
  }
  const int saved = printing ? ::vorn::SaveDC(dc) : 0;
  if (printing) {
    ::vorn::IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
    if (title.right > title.left) ::vorn::ExcludeClipRect(dc, title.left, title.top, title.right, title.bottom);
  }
  HPEN pen = ::vorn::CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  HBRUSH fill = report ? ::vorn::CreateSolidBrush(backColour) : nullptr;
  HGDIOBJ oldPen = ::vorn::SelectObject(dc, pen);
  HGDIOBJ oldBrush = ::vorn::SelectObject(dc, fill ? fill : ::vorn::GetStockObject(NULL_BRUSH));
  ::vorn::Rectangle(dc, box.left, box.top, box.right, box.bottom);
  ::vorn::SelectObject(dc, oldBrush);
  ::vorn::SelectObject(dc, oldPen);
  if (fill) ::vorn::DeleteObject(fill);
  ::vorn::DeleteObject(pen);
  if (title.right > title.left) {
    if (printing) {
      ::vorn::SelectClipRgn(dc, nullptr);
      ::vorn::IntersectClipRect(dc, title.left, title.top, title.right, title.bottom);
    }
    const int oldMode = ::vorn::SetBkMode(dc, OPAQUE);
    const COLORREF oldBack = ::vorn::SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF oldText = ::vorn::SetTextColor(dc, report ? textColour : RGB(0, 0, 0));
    std::u16string copy(text);
    ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(copy.c_str()), static_cast<int>(copy.size()), &title,
                      DT_SINGLELINE | DT_NOCLIP);
    ::vorn::SetTextColor(dc, oldText);
    ::vorn::SetBkColor(dc, oldBack);
    ::vorn::SetBkMode(dc, oldMode);
  }
  if (oldFont) ::vorn::SelectObject(dc, oldFont);
  if (printing) ::vorn::RestoreDC(dc, saved);
}

}  // namespace

void DrawFramedTitle(CPellanPanelObject& control, std::u16string_view text, HDC dc, bool printing) {
  if (!dc) return;
  DrawFramedTitleIn(control, text, dc, printing, control.Paint().GetSizeInPixels(), false, RGB(0, 0, 0),
                    RGB(255, 255, 255));
}

void DrawFramedTitleInReport(CPellanPanelObject& control, std::u16string_view text, HDC dc, const RECT& frame,
                             COLORREF textColour, COLORREF backColour) {
  if (!dc) return;
  DrawFramedTitleIn(control, text, dc, true, frame, true, textColour, backColour);
}

}  // namespace vorn
