// The hit rectangles of a rendered page: what a point answers, the line
// test, spans of an object registered again, the skip flag, and the twips
// mapping of a drawing context.
#include "report/engine/hit_rects.h"

#include <gtest/gtest.h>

#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"

namespace vorn {
namespace {

// An object that answers one interface number (a page template, a stream
// frame, a band, a line) or none (a control).
class Kind final : public CSupports {
 public:
  explicit Kind(int id) : id_(id) {}
  ISupports* QueryInterface(int id) override { return id_ && id == id_ ? this : nullptr; }

 private:
  int id_;
};

TEST(HitRects, APointAnswersTheInnermostObjectDrawnThere) {
  Kind page(kIidPageTemplate), frame(kIidStreamFrame), band(kIidBandBody), control(0);
  CHitRects hits;
  hits.Add(&page, nullptr, {0, 0, 12240, 15840}, false);
  hits.Add(&frame, &page, {1000, 1000, 11000, 9000}, true);
  hits.Add(&band, &frame, {1000, 1000, 11000, 2000}, true);
  hits.Add(&control, &band, {2000, 1200, 4000, 1500}, true);
  const struct {
    POINT point;
    ISupports* answer;
    bool inFrame;
  } cases[] = {
      {{2500, 1300}, &control, true},   // on the control in the band in the frame
      {{6000, 1300}, &band, true},      // on the band, off every control
      {{6000, 5000}, &frame, true},     // in the frame below its last band
      {{500, 500}, &frame, false},      // outside every frame: the last frame of the list
  };
  for (const auto& c : cases) {
    bool inFrame = !c.inFrame;
    EXPECT_EQ(hits.HitTest(c.point, false, &inFrame), c.answer) << c.point.x << "," << c.point.y;
    EXPECT_EQ(inFrame, c.inFrame) << c.point.x << "," << c.point.y;
  }
  // A band that reaches outside the frame answers there, not in the frame.
  hits.Add(&band, &frame, {0, 9500, 11000, 9800}, true);
  bool inFrame = true;
  EXPECT_EQ(hits.HitTest({500, 9600}, false, &inFrame), &band);
  EXPECT_FALSE(inFrame);
  // Ignoring the left edge, a point left of the control still hits it.
  EXPECT_EQ(hits.HitTest({100, 1300}, true, &inFrame), &control);
}

TEST(HitRects, ALineIsHitWithinSeventyTwipsOfIt) {
  const struct {
    RECT line;
    POINT point;
    bool hit;
  } cases[] = {
      {{0, 0, 1000, 1000}, {500, 560}, true},    // about 42 twips off the diagonal
      {{0, 0, 1000, 1000}, {500, 700}, false},   // about 141 off
      {{0, 0, 1000, 1000}, {1100, 1100}, false}, // beyond the grown rectangle
      {{500, 0, 500, 1000}, {560, 300}, true},   // vertical: no slope taken
      {{0, 500, 1000, 500}, {300, 440}, true},   // horizontal
      {{0, 500, 1000, 500}, {300, 430}, false},  // 70 off: on the grown edge, which is outside
  };
  for (const auto& c : cases) EXPECT_EQ(CHitRects::NearLine(c.line, c.point), c.hit) << c.point.x << "," << c.point.y;
  Kind line(kIidLineProps);
  CHitRects hits;
  hits.Add(&line, nullptr, {0, 0, 1000, 1000}, true);
  EXPECT_EQ(hits.HitTest({500, 560}, false, nullptr), &line);
  EXPECT_EQ(hits.HitTest({500, 700}, false, nullptr), nullptr);
}

TEST(HitRects, AnObjectRegisteredAgainGetsSpansAndSkipRegistersNothing) {
  Kind band(kIidBandBody), control(0);
  CHitRects hits;
  for (int i = 0; i < 3; ++i) hits.Add(&band, nullptr, {0, 1000 * i, 5000, 1000 * i + 400}, false);
  ASSERT_EQ(hits.Count(), 1u);
  const CRenderInfo* entry = hits.Find(&band);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->rect.top, 0);
  ASSERT_EQ(entry->spans.size(), 2u);
  EXPECT_EQ(entry->spans[1].top, 2000);
  EXPECT_EQ(entry->spans[1].height, 400);
  // A control is hit in one of its spans too.
  hits.Add(&control, &band, {100, 0, 900, 400}, true);
  hits.Add(&control, &band, {100, 1000, 900, 1400}, false);
  EXPECT_EQ(hits.HitTest({500, 1200}, false, nullptr), &control);
  // A new entry replaces the map's entry and keeps the old in the list.
  hits.Add(&control, &band, {100, 3000, 900, 3400}, true);
  EXPECT_EQ(hits.Count(), 3u);
  EXPECT_EQ(hits.Find(&control)->rect.top, 3000);
  hits.skip = true;
  hits.Add(&control, &band, {0, 0, 1, 1}, true);
  hits.Add(nullptr, &band, {0, 0, 1, 1}, true);
  EXPECT_EQ(hits.Count(), 3u);
  hits.Clear();
  EXPECT_EQ(hits.Count(), 0u);
  EXPECT_EQ(hits.Find(&band), nullptr);
}

TEST(HitRects, FrameAtAnswersTheFrameHoldingThePoint) {
  Kind first(kIidStreamFrame), second(kIidStreamFrame), band(kIidBandBody);
  CHitRects hits;
  hits.Add(&first, nullptr, {0, 0, 1000, 1000}, true);
  hits.Add(&band, &first, {0, 0, 1000, 500}, true);
  hits.Add(&second, nullptr, {0, 2000, 1000, 3000}, true);
  EXPECT_EQ(hits.FrameAt({500, 2500}), &second);
  EXPECT_EQ(hits.FrameAt({500, 200}), &first);
  EXPECT_EQ(hits.FrameAt({500, 1500}), nullptr);
}

TEST(TwipsMode, OneLogicalUnitIsOneTwipOnTheDevice) {
  FixedMetrics metrics;
  metrics.unitsPerInchX = metrics.unitsPerInchY = 96;
  HDC dc = CreateFixedMetricDC(metrics);
  SetTwipsMode(dc);
  EXPECT_EQ(GetMapMode(dc), MM_ANISOTROPIC);
  POINT p{1440, 720};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 48);
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn
