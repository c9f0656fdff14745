/*
 * Turns a report page into a bitmap and the bitmap into window content. Paint takes the page
 * number from the report; when it differs from the page held, it measures the device, lets
 * PrepareBitmap make a fresh bitmap and has the report render into it. Each paint that still has
 * its report then copies from that bitmap. Three units meet here: page extents are in twips,
 * scroll positions in percent of the page, and client sizes in pixels until twipsPerPixelX and
 * twipsPerPixelY convert them. Those factors are 0 before the first render.
 */
#include "report/window/report_window.h"

#include <algorithm>
#include <string>

#include "engine/interp/errors.h"
#include "engine/objects/window_utilities.h"
#include "forms/core/control_base.h"
#include "host/framework/command_target.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "report/engine/hit_rects.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kPageBitmapText = 34450;
constexpr COLORREF kPageWhite = 0xFFFFFF;

}  // namespace

// ---- CReportMemDC ----

CReportMemDC::~CReportMemDC() {
  // Must come before DeleteDC, because the bitmap is taken out of memDC first.
  FreeBitmap();
  if (memDC) DeleteDC(memDC);
  for (auto& [colour, brush] : brushCache_) DeleteObject(brush);
}

void CReportMemDC::FreeBitmap() {
  // GDI does not delete a bitmap that is still selected into a context, so the earlier one goes
  // back in first. Both handles end as null, so a second call does nothing.
  if (memDC && previousBitmap) SelectObject(memDC, previousBitmap);
  previousBitmap = nullptr;
  if (pageBitmap) DeleteObject(pageBitmap);
  pageBitmap = nullptr;
}

void CReportMemDC::NextPage(HWND window) {
  ++requestedPage;
  if (window) InvalidateRect(window, nullptr, 1);
}

void CReportMemDC::PreviousPage(HWND window) {
  --requestedPage;
  if (window) InvalidateRect(window, nullptr, 1);
}

void CReportMemDC::FirstPage(HWND window) {
  // Makes the next render start from the beginning, but does not force one: if page 1 is already
  // held, Paint only copies it.
  canContinue = false;
  requestedPage = 1;
  if (window) InvalidateRect(window, nullptr, 1);
}

// Before the first render lastPage is false, so the next-page command is enabled. The two below go
// by the page held, not the page asked for.
void CReportMemDC::UpdateNextPage(CommandUpdate& ui) const { ui.Enable(!lastPage); }
void CReportMemDC::UpdateFirstPage(CommandUpdate& ui) const { ui.Enable(renderedPage > 1); }
void CReportMemDC::UpdatePreviousPage(CommandUpdate& ui) const { ui.Enable(renderedPage > 1); }

void CReportMemDC::PrepareBitmap(HDC dc, CReport* report) {
  // The page extent: the largest height and width of the report's pages.
  const SIZE extent = static_cast<IReportDesign*>(report)->LargestPageTwips();
  pageWidth = extent.cx;
  pageHeight = extent.cy;
  // At 15 twips per pixel a page 12240 twips wide gives 12240 / 15 + 1 = 817 pixels; the extra
  // pixel covers the remainder the division drops. A factor of 0 gives a bitmap one pixel wide.
  const int width = twipsPerPixelX > 0 ? pageWidth / twipsPerPixelX + 1 : 1;
  const int height = twipsPerPixelY > 0 ? pageHeight / twipsPerPixelY + 1 : 1;
  const COLORREF fill = report->PageColour();
  FreeBitmap();
  // The context is made once and reused for later pages. The bitmap below is made from dc, since a
  // new memory context holds a monochrome bitmap and would give another one.
  if (!memDC) memDC = CreateCompatibleDC(dc);
  // The display is never a palette device here: a compatible bitmap.
  pageBitmap = memDC ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  HGDIOBJ previous = pageBitmap ? SelectObject(memDC, pageBitmap) : nullptr;
  if (!previous) {
    // Clears the handle before the throw, so that FreeBitmap does not delete the bitmap a second
    // time.
    if (pageBitmap) DeleteObject(pageBitmap);
    pageBitmap = nullptr;
    ThrowRuntimeError(kErrorPageBitmap, std::u16string(ResourceString(kPageBitmapText)));
  }
  previousBitmap = previous;
  // Filled in pixels, before the twips mapping is set.
  SetMapMode(memDC, MM_TEXT);
  const RECT all{0, 0, width, height};
  FillRect(memDC, &all, BrushFor(fill));
  SetTwipsMode(memDC);
}

// The cache owns the brush until the destructor runs, so callers must not delete it.
HBRUSH CReportMemDC::BrushFor(COLORREF colour) {
  auto it = brushCache_.find(colour);
  if (it != brushCache_.end()) return it->second;
  HBRUSH brush = CreateSolidBrush(colour);
  brushCache_.emplace(colour, brush);
  return brush;
}

// Without a control the context is left untouched and the page brush comes back. An Image gets no
// brush, yet its text colour and background settings are still made.
HBRUSH CReportMemDC::ControlBrush(HDC dc, CPellanPanelObject* control, CReport* report, HWND window) {
  const COLORREF fallback = report ? report->PageColour() : kPageWhite;
  if (!control) return BrushFor(fallback);
  uint32_t text = 0, background = kPageWhite;
  std::u16string colours = control->colorNormal;
  // A drop-down combo box writes in the page's colour and has no colours of its own.
  if (control->Kind() == kKindComboBox) {
    text = fallback;
    colours.clear();
  }
  if (!colours.empty()) {
    ParseColorPair(colours, text, background);
    // Text in its own background colour could not be read, so the page colour takes the
    // background's place.
    if (text == background) background = fallback;
  }
  if (!control->IsEnabledBit()) text = CPellanPanelObject::PickDisabledTextColor(background, text);
  HBRUSH brush;
  if (!colours.empty()) {
    brush = BrushFor(background);
    SetBkColor(dc, background);
  } else {
    // A control without colours lets the page show through: nothing is filled and text is drawn
    // transparently.
    brush = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    SetBkMode(dc, TRANSPARENT);
  }
  SetTextColor(dc, text);
  UnrealizeObject(brush);
  POINT origin{0, 0};
  if (window) ClientToScreen(window, &origin);
  SetBrushOrgEx(dc, origin.x % 7, origin.y % 7, nullptr);
  return control->Kind() == kKindImage ? nullptr : brush;
}

// ---- CReportViewer ----

CReportViewer::~CReportViewer() { report_ = nullptr; }

void CReportViewer::ResetPages() {
  renderedPage = 0;
  canContinue = false;
  lastPage = false;
  requestedPage = 1;
}

// With vScroll_ 50, a page height of 15840 twips and 15 twips per pixel, y is 7920 / 15 = 528.
void CReportViewer::GetScrollOffset(int& x, int& y) const {
  x = twipsPerPixelX ? static_cast<int>(hScroll_ * 0.01 * pageWidth / twipsPerPixelX) : 0;
  y = twipsPerPixelY ? static_cast<int>(vScroll_ * 0.01 * pageHeight / twipsPerPixelY) : 0;
}

// The answer is 1 whatever the code and whatever OnReportGone returns.
int CReportViewer::Notify(int code) {
  if (code < 3) OnReportGone();
  return 1;
}

bool CReportViewer::RenderPage(CReport* report, HDC output, HDC layout, bool* last, int32_t page, bool restart) {
  return report->RenderForDisplay(output, layout, last, nullptr, page, restart, 0);
}

void CReportViewer::Paint(HDC dc, const RECT* rect) {
  if (!report_) {
    RECT area{};
    if (rect) area = *rect;
    else if (window_) GetClientRect(window_, &area);
    // Uses the brush the caller selected into dc, so the caller decides the empty view's colour.
    // This runs before the twips mapping is set, as the area is in pixels.
    FillRect(dc, &area, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    return;
  }
  requestedPage = report_->StartPage(0, false);
  if (requestedPage == renderedPage) {
    SetTwipsMode(dc);
  } else {
    CHourGlass wait;
    // Going back (or staying) starts the report again from its first page.
    if (requestedPage <= renderedPage) canContinue = false;
    // Set before rendering, so a paint that arrives meanwhile for the same page copies instead of
    // starting a second render.
    renderedPage = requestedPage;
    SetTwipsMode(dc);
    // Whole twips per pixel: 96 dots per inch give 15, 120 give 12. PrepareBitmap needs both
    // values, so they are set first.
    twipsPerPixelX = 1440 / std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
    twipsPerPixelY = 1440 / std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
    PrepareBitmap(dc, report_);
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    if (info) SetTwipsMode(info);
    // Deletes the information context on every way out of this block, including the early return
    // and an exception.
    struct Info {
      HDC dc;
      ~Info() {
        if (dc) DeleteDC(dc);
      }
    } keep{info};
    bool last = true;
    // Kept in a local to compare with report_ after the render; the pointer is only compared then,
    // never followed.
    CReport* report = report_;
    RenderPage(report, memDC, info ? info : memDC, &last, renderedPage, !canContinue);
    // The report may have gone while its page rendered (an event handler
    // released it): then only the background is left to paint.
    if (report_ != report) return;
    lastPage = last;
    canContinue = true;
  }
  RECT target{};
  if (rect) target = *rect;
  else if (window_) GetClientRect(window_, &target);
  // The context is in twips now, so the pixel size must be too: a client area 800 pixels wide
  // becomes 12000 at 15 twips per pixel.
  target.right *= twipsPerPixelX;
  target.bottom *= twipsPerPixelY;
  const int sourceX = hScroll_ * pageWidth / 100, sourceY = vScroll_ * pageHeight / 100;
  const int destX = rect ? twipsPerPixelX : 0, destY = rect ? twipsPerPixelY : 0;
  BitBlt(dc, destX, destY, target.right - target.left, target.bottom - target.top, memDC, sourceX, sourceY, SRCCOPY);
  report_->SyncVisibility();
  // Done after the first copy because the page extent is known only once PrepareBitmap has run.
  // Later size changes go through OnSize.
  if (!scrollBarsReady_) {
    UpdateScrollBars(target.right - target.left, target.bottom - target.top);
    scrollBarsReady_ = true;
  }
}

void CReportViewer::UpdateScrollBars(int32_t visibleWidth, int32_t visibleHeight) {
  struct Bar {
    int bar;
    int32_t visible, page;
    // A reference, so resetting the position below changes vScroll_ or hScroll_ itself.
    int32_t& position;
  } bars[] = {{SB_VERT, visibleHeight, pageHeight, vScroll_}, {SB_HORZ, visibleWidth, pageWidth, hScroll_}};
  for (Bar& b : bars) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    if (b.visible < b.page) {
      info.nMax = 100;
    } else {
      // The visible part covers the whole page: an empty range leaves nothing to scroll, and the
      // position returns to the page's start.
      info.nMax = 0;
      b.position = 0;
    }
    info.nPos = b.position;
    // The thumb size in percent: 9000 visible twips of 15840 give 56. The product is taken in 64
    // bits so that it cannot overflow.
    info.nPage = b.page ? static_cast<UINT>(static_cast<int64_t>(b.visible) * 100 / b.page) : 0;
    if (window_) SetScrollInfo(window_, b.bar, &info, 1);
  }
}

void CReportViewer::OnSize(int, int cx, int cy) {
  if (!report_) return;
  report_->SavePositions();
  UpdateScrollBars(cx * twipsPerPixelX, cy * twipsPerPixelY);
  if (window_) InvalidateRect(window_, nullptr, 1);
  report_->RestorePositions();
}

void CReportViewer::OnVScroll(int code, int position) { Scroll(SB_VERT, code, position); }
void CReportViewer::OnHScroll(int code, int position) { Scroll(SB_HORZ, code, position); }

// Moves one position and asks for a repaint; the page is not rendered again, since Paint copies
// another part of the same bitmap. A line step is one percent, a page step the visible share.
// Codes not listed leave the position as it is.
void CReportViewer::Scroll(int bar, int code, int position) {
  if (!report_) return;
  report_->SavePositions();
  const bool vertical = bar == SB_VERT;
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  const int32_t visible = vertical ? client.bottom * twipsPerPixelY : client.right * twipsPerPixelX;
  const int32_t page = vertical ? pageHeight : pageWidth;
  const int32_t share = page ? static_cast<int32_t>(static_cast<int64_t>(visible) * 100 / page) : 0;
  int32_t& at = vertical ? vScroll_ : hScroll_;
  switch (code) {
    case SB_LINEUP: at -= 1; break;
    case SB_LINEDOWN: at += 1; break;
    case SB_PAGEUP: at -= share; break;
    case SB_PAGEDOWN: at += share; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: at = position; break;
    default: break;
  }
  at = std::clamp(at, 0, 100);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Only the vertical bar sends its range here; the horizontal one keeps the range
  // UpdateScrollBars gave it, so nMin and nMax are ignored for it.
  info.fMask = vertical ? SIF_RANGE | SIF_POS | SIF_PAGE : SIF_POS | SIF_PAGE;
  info.nMin = 0;
  info.nMax = 100;
  info.nPos = at;
  info.nPage = static_cast<UINT>(share);
  if (window_) {
    SetScrollInfo(window_, bar, &info, 1);
    InvalidateRect(window_, nullptr, 1);
  }
  // Closes the bracket opened by SavePositions; a new early return between the two would skip it.
  report_->RestorePositions();
}

}  // namespace vorn
