// The layout of a container's elements: suppressed blank Texts pull the
// elements below them up, grown elements push the later ones down, a
// fixed-height container clips and drops remainders, an expandable one
// continues them at the top of the next frame. Positions are recorded by
// the test elements as the origins they were rendered at.
#include "report/engine/rep_container_core.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "report/engine/hit_rects.h"
#include "tests/report/test_element.h"

namespace vorn {
namespace {

using testing::TestElement;

class TestHolder final : public IElementHolder {
 public:
  int ElementCount() override { return static_cast<int>(elements.size()); }
  ISupports* ElementAt(int i) override {
    return i < ElementCount() ? static_cast<IRender*>(elements[static_cast<size_t>(i)]) : nullptr;
  }
  ISupports* HolderObject() override { return nullptr; }
  bool HolderIsBand() override { return true; }
  bool ReportRuns() override { return true; }
  int32_t GridLineWidth() override { return gridLineWidth; }

  TestElement* Add(std::string name, RECT designed) {
    elements.push_back(new TestElement(&log, std::move(name), designed));
    return elements.back();
  }
  ~TestHolder() override {
    for (auto* e : elements) e->Release();
  }
  std::vector<TestElement*> elements;
  testing::RenderLog log;
  int32_t gridLineWidth = 0;
};

TEST(ContainerLayout, SuppressedBlanksPullUpAndGrownElementsPushDown) {
  enum Setup { kBlankAlone, kBlankMadeLater, kBlankBeside, kGrows, kClipped };
  const struct {
    const char* what;
    Setup setup;
    bool expandable;
    const char* positions;  // the origins the elements were rendered at
    LONG top;               // the rectangle's top afterwards (container top 1000, nominal 700, never less)
  } cases[] = {
      // S is blank and suppressed: Y below it moves up by S's 240 twips.
      {"blank alone", kBlankAlone, true, "S render 1000,1100\nY render 1000,1160\n", 1000 + 700},
      // S made after Y still lifts it: the elements are laid out top down.
      {"blank made later", kBlankMadeLater, true, "S render 1000,1100\nY render 1000,1160\n", 1000 + 700},
      // X beside S covers S's range: Y keeps its place.
      {"blank beside", kBlankBeside, true,
       "S render 1000,1100\nX render 3000,1100\nY render 1000,1400\n", 1000 + 700},
      // T grows by 720 (three lines of 240) to 1020: E moves to 1021, the
      // fixed F stays, G at exactly 1020 is not pushed.
      {"grows", kGrows, true,
       "T render 1000,1100\nE render 1000,2021\nF render 2000,1500\nG render 3000,2020\n", 1000 + 1240},
      // Not expandable: T stops at the nominal 700 and drops the rest.
      {"clipped", kClipped, false, "T render 1000,1100\nT drop\n", 1000 + 700},
  };
  for (const auto& c : cases) {
    TestHolder holder;
    switch (c.setup) {
      case kBlankAlone:
      case kBlankBeside: {
        TestElement* s = holder.Add("S", {0, 100, 1000, 340});
        s->text = s->suppressIfBlank = s->blank = true;
        if (c.setup == kBlankBeside) holder.Add("X", {2000, 100, 3000, 340});
        holder.Add("Y", {0, 400, 1000, 640});
        break;
      }
      case kBlankMadeLater: {
        holder.Add("Y", {0, 400, 1000, 640});
        TestElement* s = holder.Add("S", {0, 100, 1000, 340});
        s->text = s->suppressIfBlank = s->blank = true;
        break;
      }
      case kGrows: {
        TestElement* t = holder.Add("T", {0, 100, 1000, 300});
        t->variableHeight = true;
        t->SetContent(200 + 720);
        holder.Add("E", {0, 400, 1000, 600});
        holder.Add("F", {1000, 500, 2000, 700})->fixed = true;
        holder.Add("G", {2000, 1020, 3000, 1240});
        break;
      }
      case kClipped: {
        TestElement* t = holder.Add("T", {0, 100, 1000, 300});
        t->variableHeight = true;
        t->SetContent(2000);
        break;
      }
    }
    CRepContainerCore core(&holder);
    core.Expandable(c.expandable, true);
    RECT rect{1000, 1000, 9000, 9000};
    core.Render(nullptr, rect, 700, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(holder.log.Take(), c.positions) << c.what;
    EXPECT_EQ(rect.top, c.top) << c.what;
    EXPECT_FALSE(core.Continues()) << c.what;
  }
}

TEST(ContainerLayout, AGrownElementContinuesAtTheTopOfTheNextFrame) {
  TestHolder holder;
  TestElement* t = holder.Add("T", {0, 100, 1000, 300});
  t->variableHeight = true;
  t->SetContent(1500);
  holder.Add("E", {0, 400, 1000, 600});
  CRepContainerCore core(&holder);
  RECT first{0, 1000, 9000, 2000};
  core.Render(nullptr, first, 700, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(core.Continues());
  EXPECT_EQ(t->RenderAnswer1(), 1);
  // The next frame: only the element with content left renders, at its top.
  holder.log.Take();
  RECT next{0, 5000, 9000, 9000};
  core.Render(nullptr, next, 700, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(holder.log.Take(), "T render 0,5000\n");
  EXPECT_FALSE(core.Continues());
  EXPECT_EQ(next.top, 5000 + 700);  // the nominal height: more than the 600 left
}

TEST(ContainerLayout, OutlinesAndHitRectanglesFollowTheDrawnPlaces) {
  TestHolder holder;
  holder.gridLineWidth = 1;
  holder.Add("A", {0, 0, 500, 200});
  TestElement* blank = holder.Add("B", {600, 0, 900, 200});
  blank->blank = true;  // blank: neither outlined nor registered
  HDC dc = CreateFixedMetricDC();
  TakeFixedMetricRecord(dc);
  CHitRects hits;
  CRepContainerCore core(&holder);
  RECT rect{1000, 1000, 9000, 9000};
  core.Render(dc, rect, 200, 0, &hits, nullptr, nullptr);
  EXPECT_EQ(TakeFixedMetricRecord(dc),
            "line 1000,1200 1000,1000\n"   // left and top: dark grey
            "line 1000,1000 1500,1000\n"
            "line 1500,1000 1500,1200\n"   // right and bottom: light grey
            "line 1500,1200 1000,1200\n");
  ASSERT_EQ(hits.Count(), 1u);
  EXPECT_EQ(hits.Entries()[0].second->rect.left, 1000);
  EXPECT_EQ(hits.Entries()[0].second->rect.bottom, 1200);
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn
