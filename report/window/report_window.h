// The report window: one page of a running report shown on the screen.
// CReportMemDC renders the requested page once into an off-screen bitmap in
// twips and keeps the page-navigation state (the page asked for, the page
// held, whether it was the last and whether the report may go on from it);
// CReportViewer copies the visible part of that bitmap into a window on
// every paint, with scroll bars that move over the page in percent. Paints
// of the same page only copy; going backwards makes the next render start
// the report again from its first page.
#pragma once
#include <cstdint>
#include <map>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

class CommandUpdate;
class CPellanPanelObject;
class CReport;

// Run-time error of a page bitmap that cannot be selected.
inline constexpr unsigned kErrorPageBitmap = 284;

class CReportMemDC {
 public:
  CReportMemDC() = default;
  ~CReportMemDC();
  CReportMemDC(const CReportMemDC&) = delete;
  CReportMemDC& operator=(const CReportMemDC&) = delete;

  // Page navigation: the page asked for moves, and the window is painted
  // again (erased first).
  void NextPage(HWND window);
  void PreviousPage(HWND window);
  void FirstPage(HWND window);
  void UpdateNextPage(CommandUpdate& ui) const;
  void UpdateFirstPage(CommandUpdate& ui) const;
  void UpdatePreviousPage(CommandUpdate& ui) const;

  // The page bitmap for the report's page extent (the largest page
  // template), filled with the current page template's colour; 284 when it
  // cannot be selected into the memory context.
  void PrepareBitmap(HDC dc, CReport* report);
  // The solid brush of a colour, made once and kept with the object.
  HBRUSH BrushFor(COLORREF colour);
  // Sets up a context to paint a control's background and answers the
  // brush to fill it with (none for an Image).
  HBRUSH ControlBrush(HDC dc, CPellanPanelObject* control, CReport* report, HWND window);

  int32_t twipsPerPixelX = 0, twipsPerPixelY = 0;
  int32_t pageWidth = 0, pageHeight = 0;
  int32_t requestedPage = 1, renderedPage = 0;
  bool lastPage = false, canContinue = false;
  HDC memDC = nullptr;
  HBITMAP pageBitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;

 private:
  void FreeBitmap();
  std::map<COLORREF, HBRUSH> brushCache_;
};

class CReportViewer : public CReportMemDC {
 public:
  explicit CReportViewer(HWND window = nullptr) : window_(window) {}
  virtual ~CReportViewer();

  // The report went away (released, closed or destroyed).
  virtual int OnReportGone() = 0;
  // The visible part's offset into the page, in pixels.
  void GetScrollOffset(int& x, int& y) const;
  void GetZeroOffset(int& x, int& y) const { x = y = 0; }
  HWND GetWindow() const { return window_; }
  void SetWindow(HWND window) { window_ = window; }
  // A notice of the report: codes below 3 mean it goes.
  int Notify(int code);

  // rect null: the window's client area; else the rectangle a printed form
  // gives, copied one pixel in from its corner.
  void Paint(HDC dc, const RECT* rect);
  void OnSize(int type, int cx, int cy);
  void OnVScroll(int code, int position);
  void OnHScroll(int code, int position);
  // The visible extent in twips.
  void UpdateScrollBars(int32_t visibleWidth, int32_t visibleHeight);

  CReport* ShownReport() const { return report_; }
  void ShowReport(CReport* report) { report_ = report; }
  // The page state starts again: nothing held, page 1 asked for.
  void ResetPages();
  int32_t VScroll() const { return vScroll_; }
  int32_t HScroll() const { return hScroll_; }
  bool ScrollBarsReady() const { return scrollBarsReady_; }

 protected:
  // The report's page render into the page bitmap (a test counts them).
  virtual bool RenderPage(CReport* report, HDC output, HDC layout, bool* last, int32_t page, bool restart);

 private:
  void Scroll(int bar, int code, int position);

  HWND window_ = nullptr;
  int32_t vScroll_ = 0, hScroll_ = 0;
  bool scrollBarsReady_ = false;
  CReport* report_ = nullptr;
};

}  // namespace vorn
