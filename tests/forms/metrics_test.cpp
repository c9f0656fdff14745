// The metric conversions: lengths to pixels and back, and a container's
// conversions through whole twips.
#include "forms/core/metrics.h"

#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

TEST(Metrics, MetricToPixelsTruncatesAndPixelsToMetricDoesNotRound) {
  struct ToPixels {
    double value;
    int metric;
    int32_t pixels;
  };
  const ToPixels toPixels[] = {
      {1, kMetricInches, 96},    {1440, kMetricTwips, 96}, {0.5, kMetricMillimetres, 1},  // 1.889 truncated
      {72, kMetricPoints, 96},   {2.54, kMetricCentimetres, 96}, {-0.5, kMetricMillimetres, -1},
      {37, kMetricPixels, 37},   {37, 9, 37},               {3, kMetricChars, 0},  // no character size given
      {1e300, kMetricInches, INT32_MAX},
  };
  for (const ToPixels& c : toPixels) EXPECT_EQ(MetricToPixels(c.value, c.metric, 96, 0), c.pixels) << c.value;
  EXPECT_EQ(MetricToPixels(3, kMetricChars, 96, 7.5), 22);
  EXPECT_DOUBLE_EQ(PixelsToMetric(96, kMetricCentimetres, 96, 0), 2.54);
  EXPECT_DOUBLE_EQ(PixelsToMetric(97, kMetricPixels, 96, 0), 97);
  EXPECT_DOUBLE_EQ(PixelsToMetric(10, kMetricInches, 96, 0), 10.0 / 96);
  EXPECT_DOUBLE_EQ(PixelsToMetric(15, kMetricChars, 96, 6), 2.5);
}

TEST(Metrics, ContainerConversionsGoThroughWholeTwips) {
  struct Case {
    int from, to;
    double value;
    int32_t a;
    double expected;
  };
  const Case cases[] = {
      {kMetricInches, kMetricTwips, 1, 8, 1440},
      {kMetricTwips, kMetricCentimetres, 1440, 8, 2.54},
      {kMetricChars, kMetricPixels, 10, 7, 70},       // ten characters of width 7
      {kMetricPoints, kMetricPixels, 12, 8, 16},
      {kMetricPixels, kMetricTwips, 1.9, 8, 28},      // 1.9 * 15 = 28.5 twips, truncated
      {kMetricMillimetres, kMetricMillimetres, 3.33, 8, 3.33},
      {kMetricTwips, 9, 100, 8, 100},                 // an unknown target gives the value back
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ConvertThroughTwips(c.from, c.to, c.value, c.a, 96), c.expected, 1e-9) << c.from << "->" << c.to;
  // The character unit is whole twips: 7 pixels are 105 twips, so 15 pixels
  // (225 twips) are 225 / 105 characters, not 15 / 7 by chance.
  EXPECT_DOUBLE_EQ(ConvertThroughTwips(kMetricPixels, kMetricChars, 15, 7, 96), 225.0 / 105);
  EXPECT_DOUBLE_EQ(ConvertThroughTwips(kMetricPixels, kMetricChars, 15, 0, 96), 225);  // no unit: one twip
}

using FormMetrics = FormFixture;

TEST_F(FormMetrics, AFormConvertsWithItsCharacterUnitAndTheScreensResolution) {
  auto* form = new CDefWind();
  EXPECT_EQ(ScreenPixelsPerInchX(), 96);
  EXPECT_EQ(ScreenPixelsPerInchY(), 96);
  EXPECT_DOUBLE_EQ(form->ConvertX(kMetricChars, kMetricPixels, 10), 10 * form->CharUnitWidth());
  EXPECT_DOUBLE_EQ(form->ConvertY(kMetricChars, kMetricPixels, 2), 2 * form->CharUnitHeight());
  form->SetMetric(kMetricInches);
  form->SetScrollOffset(48, 0);
  double x = -1, y = -1;
  PixelsToFormMetric(form, 48, 96, &x, &y, true);
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 1);
  PixelsToFormMetric(nullptr, 48, 96, &x, &y, true);  // no container: nothing happens
  EXPECT_DOUBLE_EQ(x, 1);
  form->Release();
}

}  // namespace
}  // namespace vorn
