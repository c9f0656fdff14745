// The display rendering of a report as the report window asks for its
// pages, over a DBF table, on fixed-metric contexts. In a program of its own:
// the form tests start the name table afresh for each test, which a data
// test's program lines cannot share.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/interp/nested_eval.h"
#include "engine/interp/routine_registry.h"
#include "forms/services/object_faces.h"
#include "forms/services/reports.h"
#include "forms/startup/forms_layer.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "host/os/text.h"
#include "report/engine/report.h"
#include "report/engine/report_engine.h"
#include "tests/data/data_fixture.h"

namespace vorn::data {
namespace {

// A listing of 25 rows, ten to a page, shown page by page as the report
// window asks for its pages: a restart with page 3 lays pages 1 and 2 out
// without drawing them, the next call without a restart draws the page
// after the one drawn last, and the last page says so.
class DisplayTest : public ProgramDataTest {
 protected:
  static void SetUpTestSuite() {
    ProgramDataTest::SetUpTestSuite();
    RegisterFormsLayer();
    RegisterReportEngine();
    BindBuiltinRoutines();
  }
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    RunLine(u"CREATE TABLE nums (n NUMERIC(3))");
    for (int i = 1; i <= 25; ++i)
      RunLine(u"INSERT INTO nums VALUES (" + std::u16string(1, u'0' + i / 10) + std::u16string(1, u'0' + i % 10) + u")");
    for (const char16_t* line : {
             u"PUBLIC disp",
             u"disp = NEW Report()",
             u"disp.q = NEW Query()",
             u"disp.q.sql = \"select * from nums\"",
             u"disp.q.active = .T.",
             u"disp.tpl = NEW PageTemplate(disp)",
             u"disp.tpl.frm = NEW StreamFrame(disp.tpl)",
             u"disp.tpl.frm.width = 4000",
             u"disp.tpl.frm.height = 3000",
             u"disp.src = NEW StreamSource(disp)",
             u"disp.src.detailBand.height = 300",
             u"disp.src.detailBand.row = NEW Text(disp.src.detailBand)",
             u"disp.src.detailBand.row.width = 2000",
             u"disp.src.detailBand.row.text = {||\"Row \" + LTRIM(STR(this.form.q.rowset.fields[\"N\"].value))}",
             u"disp.firstPageTemplate = disp.tpl",
             u"disp.tpl.nextPageTemplate = disp.tpl",
             u"disp.tpl.frm.streamSource = disp.src",
             u"disp.src.rowset = disp.q.rowset",
         })
      RunLine(line);
  }
  void RunLine(std::u16string_view line) {
    try {
      Run(line);
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << Utf16ToUtf8(std::u16string(line)) << ": error " << e.number << " " << Utf16ToUtf8(e.argument);
      throw;
    }
  }
  void TearDown() override {
    Run(u"RELEASE disp");
    RegisterReportServices(nullptr);
    ProgramDataTest::TearDown();
  }
  CReport* Report() {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* cell = EvaluateExpressionText(u"disp", buffer.data());
    ISupports* object = cell->type == kTypeObject ? cell->GetObject() : nullptr;
    cell->Release();
    cell->type = kTypeFree;
    ISupports* report = object ? object->QueryInterface(kIidReportObject) : nullptr;
    return report ? static_cast<CReport*>(static_cast<CSupports*>(report)) : nullptr;
  }
  // The row texts drawn on the context since it was last asked.
  static std::string RowsDrawn(HDC dc) {
    std::string rows;
    std::istringstream lines(TakeFixedMetricRecord(dc));
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find("Row ");
      if (line.rfind("text ", 0) == 0 && at != std::string::npos) rows += line.substr(at + 4) + " ";
    }
    return rows;
  }
};

TEST_F(DisplayTest, PagesAreDrawnOneAtATimeAsTheWindowAsks) {
  CReport* report = Report();
  ASSERT_NE(report, nullptr);
  HDC output = CreateFixedMetricDC(), layout = CreateFixedMetricDC();
  TakeFixedMetricRecord(output);
  bool last = true;
  ASSERT_TRUE(report->RenderForDisplay(output, layout, &last, nullptr, 3, true, 0));
  EXPECT_EQ(report->ReportPage(), 3);
  // Page 3 held the last rows: nothing is pending.
  EXPECT_TRUE(last);
  EXPECT_EQ(RowsDrawn(output), "21 22 23 24 25 ");
  TakeFixedMetricRecord(layout);
  ASSERT_TRUE(report->RenderForDisplay(output, layout, &last, nullptr, 2, true, 0));
  EXPECT_EQ(RowsDrawn(output), "11 12 13 14 15 16 17 18 19 20 ");
  EXPECT_FALSE(last);
  ASSERT_TRUE(report->RenderForDisplay(output, layout, &last, nullptr, -1, false, 0));
  EXPECT_EQ(report->ReportPage(), 3);
  EXPECT_EQ(RowsDrawn(output), "21 22 23 24 25 ");
  EXPECT_TRUE(last);
  DeleteDC(output);
  DeleteDC(layout);
}

// The statements a report's source ends with, wiring its parts: the first
// page template, each template's next one and its frames' sources, and
// each source's rowset once for every template; and the run stub.
TEST_F(DisplayTest, TheReportWritesTheStatementsThatWireItsParts) {
  for (const char16_t* line : {
           u"PUBLIC wired",
           u"wired = NEW Report()",
           u"wired.q = NEW Query()",
           u"wired.q.sql = \"select * from nums\"",
           u"wired.q.active = .T.",
           u"wired.PageTemplate1 = NEW PageTemplate(wired)",
           u"wired.PageTemplate1.StreamFrame1 = NEW StreamFrame(wired.PageTemplate1)",
           u"wired.StreamSource1 = NEW StreamSource(wired)",
           u"wired.firstPageTemplate = wired.PageTemplate1",
           u"wired.PageTemplate1.StreamFrame1.streamSource = wired.StreamSource1",
           u"wired.StreamSource1.rowset = wired.q.rowset",
       })
    RunLine(line);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(u"wired", buffer.data());
  ISupports* object = cell->GetObject();
  cell->Release();
  cell->type = kTypeFree;
  auto* report = static_cast<CReport*>(static_cast<CSupports*>(object->QueryInterface(kIidReportObject)));
  auto* lines = QueryAs<IFinalStream>(object, kIidFinalStreamLines);
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->FinalStreamCount(), 3);
  EXPECT_EQ(Utf16ToUtf8(lines->FinalStreamItem(0)), "this.firstPageTemplate = this.pagetemplate1");
  EXPECT_EQ(Utf16ToUtf8(lines->FinalStreamItem(1)),
            "this.pagetemplate1.streamframe1.streamSource = this.streamsource1");
  EXPECT_EQ(Utf16ToUtf8(lines->FinalStreamItem(2)).rfind("this.streamsource1.rowset = this.", 0), 0u)
      << Utf16ToUtf8(lines->FinalStreamItem(2));
  // A second template without frame or next template: the rowset again.
  RunLine(u"wired.PageTemplate2 = NEW PageTemplate(wired)");
  EXPECT_EQ(lines->FinalStreamCount(), 4);
  EXPECT_EQ(lines->FinalStreamItem(3), lines->FinalStreamItem(2));
  EXPECT_EQ(lines->FinalStreamItem(4), u"");
  std::u16string stub;
  auto* instance = QueryAs<IStreamInstance>(object, kIidStreamInstance);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetDesignKind(), 3);
  instance->DescribeItem(stub, 1, u"MyReport");
  EXPECT_EQ(Utf16ToUtf8(stub), "r = new MyReport()");
  instance->DescribeItem(stub, 2, u"MyReport");
  EXPECT_EQ(Utf16ToUtf8(stub), "r.render()");
  EXPECT_NE(report, nullptr);
  RunLine(u"RELEASE wired");
}

}  // namespace
}  // namespace vorn::data
