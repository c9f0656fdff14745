// The form metrics and the conversions all control geometry goes through:
// lengths in a form's metric (0 characters, 1 twips, 2 points, 3 inches,
// 4 centimetres, 5 millimetres, 6 pixels) to pixels and back, positions in
// pixels to a container's metric, and the screen's resolution, read once.
#pragma once
#include <cstdint>

namespace vorn {

struct IControlContainer;

enum FormMetric : int {
  kMetricChars = 0,
  kMetricTwips = 1,
  kMetricPoints = 2,
  kMetricInches = 3,
  kMetricCentimetres = 4,
  kMetricMillimetres = 5,
  kMetricPixels = 6,
};

// A length in a metric to pixels at dpi pixels per inch (charSize: the
// character unit in pixels), truncated toward zero; codes other than 0-5
// are pixels already.
int32_t MetricToPixels(double value, int metric, int32_t dpi, double charSize);
// Pixels to a length in a metric, not rounded.
double PixelsToMetric(double pixels, int metric, double dpi, double charSize);

// The screen's pixels per inch, read from its device context on the first
// request and kept for the run.
int32_t ScreenPixelsPerInchX();
int32_t ScreenPixelsPerInchY();

// A position in pixels of a container's client area into its form's metric
// (with addScroll, the form's scroll origin added first); nothing happens
// when the container lies on no form window.
void PixelsToFormMetric(IControlContainer* container, int x, int y, double* outX, double* outY, bool addScroll);

// The conversions of a container between two metrics (its ConvertX and
// ConvertY): through whole twips, truncated, with the container's character
// unit (charUnit pixels) and the screen's resolution in that direction.
double ConvertThroughTwips(int fromMetric, int toMetric, double value, int32_t charUnit, int32_t dpi);

}  // namespace vorn
