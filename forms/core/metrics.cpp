/*
 * Converts lengths between pixels and the form metrics in two ways. MetricToPixels and
 * PixelsToMetric compute directly from a resolution and a character size, while
 * ConvertThroughTwips goes through whole twips and so rounds differently. PixelsToFormMetric
 * leaves the conversion to the container's form, and the screen's resolution is read once per axis
 * and then kept.
 */
#include "forms/core/metrics.h"

#include <cmath>

#include "forms/core/form_window_base.h"
#include "host/os/gdi.h"
#include "host/os/gdi_types.h"
#include "platform/units.h"

namespace vorn {

// The fraction is cut off, not rounded: 10 mm at 96 dpi is 37.8 and gives 37, which PixelsToMetric
// turns back into about 9.79 mm.
int32_t MetricToPixels(double v, int metric, int32_t dpi, double charSize) {
  double pixels;
  switch (metric) {
    case kMetricChars: pixels = v * charSize; break;
    case kMetricTwips: pixels = dpi * v / kTwipsPerInch; break;
    case kMetricPoints: pixels = dpi * v / kPointsPerInch; break;
    case kMetricInches: pixels = dpi * v; break;
    case kMetricCentimetres: pixels = dpi * v / 2.54; break;
    case kMetricMillimetres: pixels = dpi * v / 25.4; break;
    default: pixels = v; break;
  }
  // This comes before the limits, so an infinite result gives 0 and only finite ones are clamped;
  // casting an out-of-range double would be undefined.
  if (!std::isfinite(pixels)) return 0;
  if (pixels >= 2147483647.0) return INT32_MAX;
  if (pixels <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(pixels);
}

double PixelsToMetric(double p, int metric, double dpi, double charSize) {
  switch (metric) {
    case kMetricChars: return p / charSize;
    case kMetricTwips: return p * kTwipsPerInch / dpi;
    case kMetricPoints: return p * kPointsPerInch / dpi;
    case kMetricInches: return p / dpi;
    case kMetricCentimetres: return p * 2.54 / dpi;
    case kMetricMillimetres: return p * 25.4 / dpi;
    default: return p;
  }
}

namespace {

int32_t ReadScreenResolution(int index) {
  HDC screen = GetDC(nullptr);
  const int value = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  // The fallback also keeps the result above zero, which the callers' caches need because zero
  // means not read yet.
  return value > 0 ? value : 96;
}

}  // namespace

int32_t ScreenPixelsPerInchX() {
  static int32_t cached = 0;
  if (!cached) cached = ReadScreenResolution(LOGPIXELSX);
  return cached;
}

int32_t ScreenPixelsPerInchY() {
  static int32_t cached = 0;
  if (!cached) cached = ReadScreenResolution(LOGPIXELSY);
  return cached;
}

void PixelsToFormMetric(IControlContainer* container, int x, int y, double* outX, double* outY, bool addScroll) {
  IControlContainer* form = container ? static_cast<IControlContainer*>(container->FormWindow()) : nullptr;
  // Without a form the outputs keep their values, so callers set them beforehand.
  if (!form) return;
  if (addScroll) {
    x += form->ScrollOffsetX();
    y += form->ScrollOffsetY();
  }
  const int metric = form->Metric();
  *outX = form->ConvertX(kMetricPixels, metric, x);
  *outY = form->ConvertY(kMetricPixels, metric, y);
}

// Here a is the character size in pixels and d the pixels per inch: 2 characters with a = 8 and d
// = 96 are 240 twips, or 16 pixels. Equal metrics return the value with its fraction intact.
double ConvertThroughTwips(int fromMetric, int toMetric, double value, int32_t a, int32_t d) {
  if (fromMetric == toMetric) return value;
  if (d <= 0) d = 96;
  double twips;
  switch (fromMetric) {
    case kMetricChars: twips = std::trunc(value * 1440 * a / d); break;
    case kMetricTwips: twips = std::trunc(value); break;
    case kMetricPoints: twips = std::trunc(value * 20); break;
    case kMetricInches: twips = std::trunc(value * 1440); break;
    case kMetricCentimetres: twips = std::trunc(value * 1440 * 0.3937007874015748); break;
    case kMetricMillimetres: twips = std::trunc(value * 1440 * 0.03937007874015748); break;
    case kMetricPixels: twips = std::trunc(value * 1440 / d); break;
    default: twips = std::trunc(value); break;
  }
  switch (toMetric) {
    case kMetricChars: {
      // The character unit in whole twips; a unit below one twip would
      // divide by zero, so it counts as one.
      int64_t q = static_cast<int64_t>(a) * 1440 / d;
      if (q <= 0) q = 1;
      return twips / static_cast<double>(q);
    }
    case kMetricTwips: return twips;
    case kMetricPoints: return twips * 0.05;
    case kMetricInches: return twips * 0.0006944444444444445;
    case kMetricCentimetres: return twips * 0.0017638888888888888;
    case kMetricMillimetres: return twips * 0.01763888888888889;
    // Adding a half rounds to the nearest pixel: 1 cm is 566 twips, 37.7 pixels at 96 dpi, and
    // gives 38 where MetricToPixels gives 37.
    case kMetricPixels: return std::trunc(twips / (1440.0 / d) + 0.5);
    default: return value;
  }
}

}  // namespace vorn
