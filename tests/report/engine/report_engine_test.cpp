// The report engine as the controls meet it: once registered, a page
// element asks the report for its background through forms/services and
// gets the colour of the page being laid out; outside a report, nothing.
#include "report/engine/report_engine.h"

#include <gtest/gtest.h>

#include "forms/services/reports.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using ReportEngineTest = FormFixture;

TEST_F(ReportEngineTest, PageElementsGetThePageColourOfTheirReport) {
  RegisterReportEngine();
  CReport* report = CReport::Create();
  CPageTemplate* page = CPageTemplate::Create(report);
  const std::u16string colour = u"black/blue";
  page->ColorNormal(&colour);
  report->SetCurrentPageTemplate(page);
  COLORREF background = 0;
  // On the page and in a band of the report: the page's colour.
  ASSERT_TRUE(Reports().ReportBackground(page->Elements().ContainerObject(), background));
  EXPECT_EQ(background, page->PageColour());
  background = 0;
  ASSERT_TRUE(Reports().ReportBackground(report->Group()->HeaderBand()->Elements().ContainerObject(), background));
  EXPECT_EQ(background, page->PageColour());
  // Outside every report: no answer.
  EXPECT_FALSE(Reports().ReportBackground(report->PrinterObject(), background));
  EXPECT_FALSE(Reports().ReportBackground(nullptr, background));
  // A band cut loose from its report (the report went) answers as without one.
  report->Group()->HeaderBand()->CutLoose();
  EXPECT_FALSE(Reports().ReportBackground(report->Group()->HeaderBand()->Elements().ContainerObject(), background));
  // A page template the program still holds outlives its report, cut loose.
  ISupports* held = page->LanguageObject();
  held->AddRef();
  report->LanguageObject()->Release();
  EXPECT_EQ(page->Report(), nullptr);
  EXPECT_FALSE(Reports().ReportBackground(page->Elements().ContainerObject(), background));
  page->Height(100, true);
  EXPECT_DOUBLE_EQ(page->Height(0, false), 100);
  held->Release();
  RegisterReportServices(nullptr);
}

}  // namespace
}  // namespace vorn
