// A device context with fixed metrics that records what is drawn on it, for
// the tests and benchmarks of layout code: a font of height h gives every
// character h / 2 units of width, ascent 3h / 4, descent h / 4 and no
// leading; every drawing call becomes one line of text in its record. Layout
// code measures and draws through the ordinary calls (GetTextExtentPoint32W,
// GetTextMetricsW, GetDeviceCaps, ExtTextOutW, LineTo, Rectangle, Ellipse,
// FillRect, InvertRect, SetPixel; a BitBlt or StretchBlt records where the
// picture went), so one code path serves the screen, the printer and this
// context. Made as
// a printer, it passes raw bytes through (Escape PASSTHROUGH) into its record.
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn {

struct FixedMetrics {
  int unitsPerInchX = 1440, unitsPerInchY = 1440;  // twips are device units
  int fontHeight = 240;                            // while no font is selected
  int horzRes = 12240, vertRes = 15840;            // Letter in twips
  int offsetX = 0, offsetY = 0;                    // the physical offsets
  bool printer = false;                            // TECHNOLOGY answers a raster printer
};

HDC CreateFixedMetricDC(const FixedMetrics& metrics = {});
// New metrics for a fixed-metric context (a printer's new paper).
void SetFixedMetrics(HDC hdc, const FixedMetrics& metrics);
// The drawing calls recorded so far, one line each ("text 120,0 h=240
// c=000000 abc"), and the record emptied.
std::string TakeFixedMetricRecord(HDC hdc);

}  // namespace vorn
