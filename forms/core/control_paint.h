// The drawing protocol every control shares: its rectangles in device
// pixels at the scales a caller fixes (its own paint, a printed page, a
// designer's drag image), the outline, the paint of its window, the
// drawing into a foreign device, and the per-print state with the header
// (the frame's title) and footer (page, date and time) of a printed
// control window. The control's class draws its content in
// CPellanPanelObject::DrawContent; this unit gives everything around it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

class CPellanPanelObject;
struct CTZWPrintInfo;

// What a print of a control window keeps from BeginPrint to EndPrint.
struct ControlPrintState {
  int32_t topMargin = 0;        // line height + max(physical y offset, line height) + half a line
  int32_t bottomMargin = 0;     // the same
  int32_t printableHeight = 0;  // vertical resolution less both margins
  int32_t lineHeight = 0;       // font height and external leading
  int32_t linesPerPage = 0;
  int32_t physicalX = 0, physicalY = 0;
  int32_t date = 0;  // day number when the print began
  int32_t time = 0;  // milliseconds since midnight then
  int32_t page = 0;
};

class ControlPaint {
 public:
  explicit ControlPaint(CPellanPanelObject& control) : control_(control) {}
  ~ControlPaint();
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;

  // ---- rectangles: the form-metric place times the scales, rounded ----
  RECT GetRectInPixels() const;
  RECT GetSizeInPixels() const;  // the same at (0, 0)
  // The stored rectangle, else the size in pixels.
  RECT GetFixedRect() const;
  // Null marks the rectangle as computed from the control's place.
  void SetFixedRect(const RECT* rect, double horizontalScale, double verticalScale);
  // Device pixels per form unit of the fixed rectangle last set.
  double HorizontalScale() const { return horizontalScale_; }
  double VerticalScale() const { return verticalScale_; }
  void ClearFixedRect() { fixedSet_ = false; }
  bool FixedRectSet() const { return fixedSet_; }

  // ---- drawing ----
  // A closed black rectangle round the size in pixels.
  void DrawOutline(HDC dc);
  void PaintViewDraw(HDC dc, bool printing);
  // WM_PAINT of the control's window: the content at the form's scales.
  void OnPaint();
  // The form designer: the content drawn at `point` (device units) into
  // `dc` over `designRect` at scales 1; an outline for a bordered window.
  void DrawIntoDC(HDC dc, POINT point, const RECT& designRect);

  // ---- printing a control window (the page loop is the frame's) ----
  int PreparePrint(CTZWPrintInfo& request);
  void BeginPrint(HDC dc, CTZWPrintInfo& request);
  void EndPrint(HDC dc, CTZWPrintInfo& request);
  const ControlPrintState* PrintState() const { return print_.get(); }
  // The parent frame's title, centred at the top margin's middle.
  void PrintWindowText(HDC dc, CTZWPrintInfo& request);
  // "Page", the request's page number, a blank and the print's date and
  // time, centred under the printable height.
  void PrintNumberedCaption(HDC dc, CTZWPrintInfo& request);
  void PrintThenFinish(HDC dc, CTZWPrintInfo& request);
  // The control's font at the device's resolution selected into `dc`;
  // answers the font it replaced (null when none was selected).
  HGDIOBJ SelectPrinterFont(HDC dc);
  // The font a control draws its content in on `dc`: the printer font on a
  // printer page, the control's own font elsewhere (a design image).
  HGDIOBJ SelectContentFont(HDC dc);
  static bool IsPrinterDevice(HDC dc);

 private:
  RECT ScaledRect(double left, double top) const;
  // Centred text at (x, y) in the printer font.
  void PrintCentred(HDC dc, int x, int y, const std::u16string& text);

  CPellanPanelObject& control_;
  bool fixedSet_ = false;
  bool fixedComputed_ = true;
  double horizontalScale_ = 1, verticalScale_ = 1;
  RECT fixed_{0, 0, 0, 0};
  std::unique_ptr<ControlPrintState> print_;
};

}  // namespace vorn
