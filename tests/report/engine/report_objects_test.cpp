// The report object model: a report's defaults and property rules, page
// templates' sizes, margins and colours, and the bands' fit, frame and
// shading rules, read through the objects and their language members.
#include "report/engine/report.h"

#include <gtest/gtest.h>

#include "controls/media/rectangle.h"
#include "data/objects/object_array.h"
#include "engine/builtins/settings_store.h"
#include "engine/objects/class_registry.h"
#include "report/engine/band_body.h"
#include "report/output/colors.h"
#include "report/engine/page_template.h"
#include "report/engine/report_group.h"
#include "tests/forms/form_fixture.h"
#include "tests/report/test_device.h"
#include "tests/report/test_element.h"

namespace vorn {
namespace {

using testing::RenderLog;
using testing::TestElement;
using testing::TestPageDevice;

// A control with a language object of its own.
struct ObjectControl final : TestControl {
  using TestControl::TestControl;
  using CPellanPanelObject::MakeLanguageObject;
};

int ObjectArrayOfCount(ISupports* array) { return data::ObjectArrayOf(array)->Count(); }

struct ReportTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    report = CReport::Create();
  }
  void TearDown() override {
    report->LanguageObject()->Release();
    FormFixture::TearDown();
  }
  // A member of a language object, read as the language reads it.
  static CVar Member(ISupports* object, const char16_t* name) {
    CVar value{};
    value.MakeEmpty();
    IBDispatch* members = GetMemberContainer(object);
    uint32_t id = 0;
    EXPECT_TRUE(members && members->FindMember(Name(name), &id, 0)) << Utf16ToUtf8(name);
    EXPECT_EQ(ErrorOf([&] {
                if (members) members->GetMember(id, value);
              }),
              "none")
        << Utf16ToUtf8(name);
    return value;
  }
  CReport* report = nullptr;
};

TEST_F(ReportTest, ANewReportHasItsDefaults) {
  ISupports* object = report->LanguageObject();
  const struct {
    const char16_t* member;
    int32_t value;
  } numbers[] = {{u"output", 3}, {u"startPage", 1}, {u"endPage", -1}, {u"metric", 1}, {u"reportPage", 0},
                 {u"autoSort", 1}, {u"mdi", 1}};
  for (const auto& n : numbers) {
    CVar v = Member(object, n.member);
    EXPECT_EQ(v.type == kTypeLogical ? v.Int() : v.ToLong(), n.value) << Utf16ToUtf8(n.member);
    v.Release();
  }
  EXPECT_TRUE(report->IsLastPage());
  CVar form = Member(object, u"form");
  EXPECT_EQ(form.GetObject(), object);
  form.Release();
  CVar group = Member(object, u"reportGroup");
  EXPECT_EQ(group.GetObject(), report->Group()->LanguageObject());
  group.Release();
  // Embedded preview: output reads 3 whatever was stored.
  report->Output(1, true);
  EXPECT_EQ(report->Output(0, false), 1);
  SetEmbeddedPreview(true);
  EXPECT_EQ(report->Output(0, false), 3);
  SetEmbeddedPreview(false);
}

TEST_F(ReportTest, PropertyRulesOfTheReport) {
  // A first page template must be one.
  EXPECT_EQ(ErrorOf([&] { report->FirstPageTemplate(report->Group()->LanguageObject(), true); }), "296 ");
  EXPECT_EQ(report->FirstPageTemplate(nullptr, false), nullptr);
  CPageTemplate* page = CPageTemplate::Create(report);
  report->FirstPageTemplate(page->LanguageObject(), true);
  EXPECT_EQ(report->FirstPageTemplate(nullptr, false), page->LanguageObject());
  // release() while pages are produced answers false and lets nothing go.
  report->SetRendering(true);
  EXPECT_FALSE(report->ReleaseReport());
  report->SetRendering(false);
  // Each read of elements is a new array; the one before is emptied.
  auto* a = new ObjectControl(&page->Elements(), 4);
  a->SetNameId(Name(u"TEXT1"));
  a->MakeLanguageObject(kClassText);
  ISupports* first = report->Elements();
  first->AddRef();
  EXPECT_EQ(ObjectArrayOfCount(first), 1);
  ISupports* second = report->Elements();
  EXPECT_NE(first, second);
  EXPECT_EQ(ObjectArrayOfCount(first), 0);
  EXPECT_EQ(ObjectArrayOfCount(second), 1);
  first->Release();
  // metric: twips to inches divides every control's positions by 1440.
  a->Left(1440, true);
  a->Top(2880, true);
  report->MetricValue(3, true);
  EXPECT_DOUBLE_EQ(a->Left(0, false), 1);
  EXPECT_DOUBLE_EQ(a->Top(0, false), 2);
  report->MetricValue(1, true);
  a->LanguageObject()->Release();
}

TEST_F(ReportTest, PageTemplateSizesMarginsAndColours) {
  CPageTemplate* page = CPageTemplate::Create(report);
  // The application printer's Letter paper, portrait.
  EXPECT_DOUBLE_EQ(page->Width(0, false), 12240);
  EXPECT_DOUBLE_EQ(page->Height(0, false), 15840);
  for (auto side : {CPageTemplate::kTop, CPageTemplate::kLeft, CPageTemplate::kBottom, CPageTemplate::kRight})
    EXPECT_DOUBLE_EQ(page->Margin(side, 0, false), 1080);
  // A paper narrower than 4324 twips: a quarter of its width, truncated.
  const struct {
    int32_t side, margin;
  } margins[] = {{12240, 1080}, {4324, 1080}, {4323, 1080}, {4000, 1000}, {4003, 1000}, {0, 0}};
  for (const auto& m : margins) EXPECT_EQ(DefaultMarginTwips(m.side), m.margin) << m.side;
  // Sizes are clamped at 61425 twips and read back in the metric.
  report->MetricValue(3, true);
  page->Height(50, true);
  EXPECT_DOUBLE_EQ(page->Height(0, false), 42.65625);
  EXPECT_DOUBLE_EQ(page->HeightTwips(), 61425);
  // The twips are the master: back in twips the same length.
  report->MetricValue(1, true);
  EXPECT_DOUBLE_EQ(page->Height(0, false), 61425);
  page->Margin(CPageTemplate::kRight, -5, true);
  EXPECT_DOUBLE_EQ(page->Margin(CPageTemplate::kRight, 0, false), 0);
  // Colours: white without parsing, a bad colour refused and kept out.
  const std::u16string white = u"WHITE", pair = u"red/blue", bad = u"NOSUCH/COLOUR";
  page->ColorNormal(&white);
  EXPECT_EQ(page->PageColour(), 0xFFFFFFu);
  page->ColorNormal(&pair);
  EXPECT_EQ(page->PageColour(), *ParseColorName(u"blue", true));
  EXPECT_NE(ErrorOf([&] { page->ColorNormal(&bad); }), "none");
  EXPECT_EQ(page->ColorNormal(nullptr), pair);
  // A top margin change keeps the elements' coordinates.
  auto* control = new TestControl(&page->Elements(), 4);
  control->Top(500, true);
  page->Margin(CPageTemplate::kTop, 2000, true);
  EXPECT_DOUBLE_EQ(control->Top(0, false), 500);
  control->Release();
  // A page without elements starts no device page and answers 0.
  CPageTemplate* empty = CPageTemplate::Create(report);
  RenderLog log;
  TestPageDevice device(&log);
  EXPECT_EQ(empty->RenderPage(device, true, 0, nullptr), 0);
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(report->CurrentPageTemplate(), empty);
  // A next template must be one.
  EXPECT_EQ(ErrorOf([&] { page->NextPageTemplate(report->LanguageObject(), true); }), "296 ");
}

TEST_F(ReportTest, TheDesignInterfaceSizesEveryPageAndReleasesItsFrames) {
  auto* design = static_cast<IReportDesign*>(report->QueryInterface(kIidReportDesign));
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->FirstStreamSourceObject(), nullptr);
  CPageTemplate* tall = CPageTemplate::Create(report);
  CPageTemplate* wide = CPageTemplate::Create(report);
  tall->Height(20000, true);
  tall->Width(9000, true);
  wide->Height(8000, true);
  wide->Width(16000, true);
  // The largest extent takes each side from the page that has it.
  const SIZE largest = design->LargestPageTwips();
  EXPECT_EQ(largest.cx, 16000);
  EXPECT_EQ(largest.cy, 20000);
  // Nothing rendered yet: no rendered page, and its margins are not set.
  EXPECT_EQ(design->RenderedPageTwips().cx, 0);
  const double asked[4] = {100, 200, 300, 400};
  design->SetRenderedMargins(asked);
  EXPECT_DOUBLE_EQ(tall->Margin(CPageTemplate::kLeft, 0, false), 1080);
  // Every page takes one layout; the margins come left, top, right, bottom.
  design->SetPageLayout(15840, 12240, asked);
  for (CPageTemplate* page : {tall, wide}) {
    EXPECT_DOUBLE_EQ(page->Height(0, false), 15840);
    EXPECT_DOUBLE_EQ(page->Width(0, false), 12240);
    EXPECT_DOUBLE_EQ(page->Margin(CPageTemplate::kLeft, 0, false), 100);
    EXPECT_DOUBLE_EQ(page->Margin(CPageTemplate::kTop, 0, false), 200);
    EXPECT_DOUBLE_EQ(page->Margin(CPageTemplate::kRight, 0, false), 300);
    EXPECT_DOUBLE_EQ(page->Margin(CPageTemplate::kBottom, 0, false), 400);
  }
  // The stream frames (kind 56) go; other elements stay.
  auto* frame = new TestControl(&tall->Elements(), 56);
  auto* other = new TestControl(&tall->Elements(), 4);
  auto* second = new TestControl(&wide->Elements(), 56);
  design->ReleaseStreamFrames();
  EXPECT_EQ(tall->Elements().ElementCount(), 1);
  EXPECT_EQ(tall->Elements().ElementAt(0), static_cast<ISupports*>(static_cast<CPellanPanelObject*>(other)));
  EXPECT_EQ(wide->Elements().ElementCount(), 0);
  for (TestControl* c : {frame, other, second}) c->Release();
}

TEST_F(ReportTest, OnePageRendersItsElementsAtTheirPlaces) {
  CPageTemplate* page = CPageTemplate::Create(report);
  RenderLog log;
  TestElement a(&log, "A", {0, 0, 2000, 300}), b(&log, "B", {0, 500, 3000, 800});
  page->Elements().Add(static_cast<IRender*>(&a));
  page->Elements().Add(static_cast<IRender*>(&b));
  TestPageDevice device(&log);
  EXPECT_EQ(page->RenderPage(device, true, 0, nullptr), 1);
  EXPECT_EQ(log.Take(),
            "StartPage\n"
            "A render 1080,1080\nA drop\n"
            "B render 1080,1580\nB drop\n"
            "EndPage\n");
  // With gridLineWidth 1 each element is outlined at its place on the page.
  page->GridLineWidth(1, true);
  page->RenderPage(device, true, 0, nullptr);
  EXPECT_EQ(log.Take(),
            "StartPage\n"
            "A render 1080,1080\nA drop\n"
            "line 1080,1380 1080,1080\nline 1080,1080 3080,1080\nline 3080,1080 3080,1380\nline 3080,1380 1080,1380\n"
            "B render 1080,1580\nB drop\n"
            "line 1080,1880 1080,1580\nline 1080,1580 4080,1580\nline 4080,1580 4080,1880\nline 4080,1880 1080,1880\n"
            "EndPage\n");
  // Laid out without output: no device page, no outline, answer 1.
  EXPECT_EQ(page->RenderPage(device, false, 0x4, nullptr), 1);
  EXPECT_EQ(log.Take(), "A render 1080,1080\nA drop\nB render 1080,1580\nB drop\n");
  page->Elements().RemoveAt(1);
  page->Elements().RemoveAt(0);
}

TEST_F(ReportTest, TheDesignGridLiesEvery205TwipsFromThePageCorner) {
  report->SetRunFlag(false);
  SetReportDesignerShowGrid(1);
  ASSERT_EQ(GetReportDesignerShowGrid(), 1);
  CPageTemplate* page = CPageTemplate::Create(report);
  page->Width(1080 + 1080 + 500, true);
  page->Height(1080 + 1080 + 300, true);
  ASSERT_FALSE(report->Runs());
  ASSERT_EQ(report->Output(0, false), 3);
  RenderLog log;
  TestElement a(&log, "A", {0, 0, 100, 100});
  page->Elements().Add(static_cast<IRender*>(&a));
  TestPageDevice device(&log);
  DrawDesignGrid(device.Dc(), {0, 0, 300, 10}, {0, 0, 300, 10});
  EXPECT_EQ(log.Take(), "pixel 0,0 c=000000\npixel 205,0 c=000000\n");
  page->RenderPage(device, true, 0, nullptr);
  EXPECT_EQ(log.Take(),
            "StartPage\n"
            "pixel 1080,1080 c=000000\npixel 1285,1080 c=000000\npixel 1490,1080 c=000000\n"
            "pixel 1080,1285 c=000000\npixel 1285,1285 c=000000\npixel 1490,1285 c=000000\n"
            "A render 1080,1080\nA drop\n"
            "EndPage\n");
  // The page itself answers as its template's hit rectangle.
  page->Elements().RemoveAt(0);
}

TEST_F(ReportTest, ARectangleOnAPageIsItsFramedTitleInItsColours) {
  CPageTemplate* page = CPageTemplate::Create(report);
  auto* box = new CPellanBox(&page->Elements());
  box->Left(100, true);
  box->Top(200, true);
  box->Width(3000, true);
  box->Height(1500, true);
  box->SetText(u"Box");
  box->colorNormal = u"red/blue";
  RenderLog log;
  TestPageDevice device(&log);
  page->RenderPage(device, true, 0, nullptr);
  const std::string drawn = log.Take();
  // At the page's corner (1080, 1080) moved by the designed place: the
  // frame from the middle of the 200-twip title down, the title in red a
  // sixteenth of an inch (90 twips) in from the frame's left.
  EXPECT_EQ(drawn,
            "StartPage\n"
            "rect 1180,1380,4180,2780\n"
            "text 1270,1280 h=200 c=0000FF Box\n"
            "EndPage\n");
  page->Elements().RemoveAt(0);
}

TEST_F(ReportTest, BandsFitBeginNewFramesAndShade) {
  CBandBody* band = report->Group()->HeaderBand();
  const struct {
    const char* what;
    double height;
    bool visible, beginNewFrame, firstInFrame;
    int32_t room;
    int answer;
  } cases[] = {
      {"height 0 always fits", 0, true, false, false, 0, 1},
      {"2000 in 1500, not first", 2000, true, false, false, 1500, 0},
      {"2000 in 1500, first of the frame", 2000, true, false, true, 1500, 1},
      {"beginNewFrame on the first band", 100, true, true, true, 1500, 1},
      {"beginNewFrame on a later band", 100, true, true, false, 1500, -1},
      {"invisible", 100, false, false, false, 0, 1},
  };
  for (const auto& c : cases) {
    band->Height(c.height, true);
    band->Visible(c.visible, true);
    band->BeginNewFrame(c.beginNewFrame, true);
    RECT rect{0, 1000, 9000, 1000 + c.room};
    EXPECT_EQ(band->RenderBand(nullptr, rect, c.firstInFrame, 0, nullptr, nullptr, 1000, nullptr), c.answer) << c.what;
    EXPECT_EQ(rect.top, 1000 + (c.answer == 1 && c.visible ? static_cast<LONG>(c.height) : 0)) << c.what;
  }
  band->Visible(true, true);
  band->BeginNewFrame(false, true);
  // firstOnFrame follows flag 0x20, context flag 0x10.
  RECT rect{0, 0, 9000, 9000};
  band->RenderBand(nullptr, rect, true, 0x20 | 0x10, nullptr, nullptr, 0, nullptr);
  EXPECT_TRUE(band->FirstOnFrame());
  EXPECT_EQ(band->Context(), 1);
  band->RenderBand(nullptr, rect, false, 0, nullptr, nullptr, 0, nullptr);
  EXPECT_FALSE(band->FirstOnFrame());
  EXPECT_EQ(band->Context(), 0);
  // Design shading: level 1 (the report group) gives 198.
  const struct {
    int32_t kind, level;
    uint32_t colour;
  } shades[] = {{CBandBody::kHeader, 1, RGB(198, 255, 198)}, {CBandBody::kDetail, 0, RGB(255, 180, 180)},
                {CBandBody::kFooter, 2, RGB(216, 216, 255)}, {CBandBody::kFooter, 5, RGB(14, 14, 255)}, {7, 1, 0}};
  for (const auto& s : shades) EXPECT_EQ(BandShadingColour(s.kind, s.level), s.colour) << s.kind << " " << s.level;
  EXPECT_EQ(report->Group()->Level(), 1);
}

}  // namespace
}  // namespace vorn
