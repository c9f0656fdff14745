// Printing a form: the print job's steps of the form window. The pages run
// from 1 to the highest page of a printable control, skipping pages that
// hold none; each page shows the printable controls of that page and of
// page 0 at their places (a Container's within it), at the printer's
// resolution, with the form's page set to the one being printed and given
// back at the end. A form prints without its window too, under its text.
// Drawing a form into a device context goes the same way at the screen's
// scale, with the controls the screen shows.
#include <algorithm>

#include "forms/core/control_paint.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/metrics.h"
#include "forms/core/form_window.h"
#include "forms/services/form_face.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int kProbe = 1000;  // form units converted at once, for the scale's precision

// Which controls a drawing takes: a printout the printable ones of its
// page (and of page 0), a drawing of the form those the screen shows.
using DrawnControl = bool (*)(CPellanPanelObject& c, int page);
bool PrintedOnPage(CPellanPanelObject& c, int page) {
  return c.IsPrintable() && (c.PageNo() == 0 || c.PageNo() == page);
}
bool ShownOnScreen(CPellanPanelObject& c, int) {
  if (!c.IsOnCurrentPage() || !c.IsVisibleBit()) return false;
  HWND window = c.WindowHandle();
  return !window || IsWindowVisible(window);
}

// The controls of a container it takes, at their places from `origin`
// (device pixels), those a Container holds within it.
void PrintControlsOf(IControlContainer* container, HDC dc, POINT origin, double horizontal, double vertical,
                     int page, DrawnControl takes = PrintedOnPage) {
  for (int i = 0; i < container->ControlCount(); ++i) {
    CPellanPanelObject* c = container->ControlAt(i);
    if (!c || !takes(*c, page)) continue;
    ControlPaint& paint = c->Paint();
    paint.SetFixedRect(nullptr, horizontal, vertical);
    const RECT at = paint.GetRectInPixels();
    const POINT place{origin.x + at.left, origin.y + at.top};
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, place.x, place.y, nullptr);
    // A framed holder (a NoteBook, a Container with a border) and a window
    // with a border get the border first, the content drawn within it.
    HWND window = c->WindowHandle();
    const bool holder = c->Kind() == kKindNoteBook ||
                        (c->Kind() == kKindContainer && c->Aggregate() && c->Aggregate()->BorderStyle() != 3);
    bool drawn = true;
    if (holder || (window && (GetWindowLongW(window, GWL_STYLE) & WS_BORDER))) {
      const RECT r = paint.GetSizeInPixels();
      SelectObject(dc, GetStockObject(BLACK_PEN));
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      drawn = IntersectClipRect(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1) != NULLREGION;
    }
    if (drawn) c->DrawContent(dc, true);
    RestoreDC(dc, saved);
    paint.ClearFixedRect();
    if (IControlContainer* inner = ContainerOf(c); inner && inner != container)
      PrintControlsOf(inner, dc, place, horizontal, vertical, page, takes);
  }
}

}  // namespace

std::u16string CDefFormWind::BuildTitle() {
  std::u16string title = CDefWind::BuildTitle();
  // Without a window the brackets are empty: the form's text goes in them.
  IFormFace* form = hwnd ? nullptr : FormFace();
  if (form && !title.empty() && title.back() == u']') title.insert(title.size() - 1, form->CaptionText());
  return title;
}

bool CDefFormWind::PrintWindow(CTZWPrintInfo& info, bool dialogFlag) {
  pageBeforePrint_ = PageNo();
  if (!CDefWind::PrintWindow(info, dialogFlag)) return false;
  info.SetMaxPage(static_cast<UINT>(LastPrintedPage()));
  return true;
}

void CDefFormWind::PrepareDC(HDC, CTZWPrintInfo& info) {
  // The next page from this one on that holds a printable control; page 1
  // prints even when only controls of page 0 are printable.
  int page = NextPrintedPage(static_cast<int>(info.currentPage) - 1);
  if (page == 0 && info.currentPage == 1) page = 1;
  info.continuePrinting = page != 0 && static_cast<UINT>(page) <= info.GetMaxPage();
  if (!info.continuePrinting) return;
  info.currentPage = static_cast<UINT>(page);
  SetPageNo(page);
}

void CDefFormWind::PrintPage(HDC dc, CTZWPrintInfo&) {
  // Device pixels per form unit: the screen's pixels per unit, times the
  // printer's pixels per screen pixel.
  HDC screen = GetDC(nullptr);
  const double toDeviceX = GetDeviceCaps(dc, LOGPIXELSX) / static_cast<double>(GetDeviceCaps(screen, LOGPIXELSX));
  const double toDeviceY = GetDeviceCaps(dc, LOGPIXELSY) / static_cast<double>(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  const int metric = Metric();
  const double horizontal = ConvertX(metric, kMetricPixels, kProbe) / static_cast<double>(kProbe) * toDeviceX;
  const double vertical = ConvertY(metric, kMetricPixels, kProbe) / static_cast<double>(kProbe) * toDeviceY;
  PrintControlsOf(this, dc, {0, 0}, horizontal, vertical, PageNo());
}

void CDefFormWind::EndPrinting(HDC, CTZWPrintInfo&) { SetPageNo(pageBeforePrint_); }

void CDefFormWind::DrawControlsToDC(HDC dc, unsigned) {
  if (!dc) return;
  const int metric = Metric();
  const double horizontal = ConvertX(metric, kMetricPixels, kProbe) / static_cast<double>(kProbe);
  const double vertical = ConvertY(metric, kMetricPixels, kProbe) / static_cast<double>(kProbe);
  POINT origin{0, 0};
  GetViewportOrgEx(dc, &origin);
  PrintControlsOf(this, dc, origin, horizontal, vertical, PageNo(), ShownOnScreen);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

void CDefFormWind::DrawToDC(HDC dc, unsigned flags) {
  if (!dc) return;
  if (!hwnd) {
    DrawControlsToDC(dc, flags);
    return;
  }
  RECT outer{};
  ::vorn::GetWindowRect(hwnd, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const NonClientLayout layout =
      LayoutNonClient(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
                      static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), ::vorn::GetMenu(hwnd) != nullptr, width, height);
  // The frame, the caption with the window's text, the client's ground.
  RECT all{0, 0, width, height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  if (layout.frame > 0) DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
  if (!IsRectEmpty(&layout.caption)) {
    RECT caption = layout.caption;
    FillRect(dc, &caption, GetSysColorBrush(COLOR_ACTIVECAPTION));
    char16_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF color = SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    caption.left += 4;
    DrawTextW(dc, text, -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SetTextColor(dc, color);
    SetBkMode(dc, mode);
  }
  HBRUSH ground = CreateSolidBrush(BackgroundColor());
  FillRect(dc, &layout.client, ground);
  DeleteObject(ground);
  POINT origin{0, 0};
  GetViewportOrgEx(dc, &origin);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, layout.client.left, layout.client.top, layout.client.right, layout.client.bottom);
  SetViewportOrgEx(dc, origin.x + layout.client.left, origin.y + layout.client.top, nullptr);
  DrawControlsToDC(dc, flags);
  RestoreDC(dc, saved);
}

}  // namespace vorn
