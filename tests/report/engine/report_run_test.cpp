// A report's run on the fixed-metric context: elements that may not render,
// the viewer a report shows in, stream sources over a DBF table laid out
// band by band into frames, and the display rendering of one page at a time.
#include "report/engine/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/routine_registry.h"
#include "engine/interp/startup.h"
#include "forms/services/reports.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report_engine.h"
#include "report/engine/rep_container_core.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct RunTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    InitInterpreter();
    InitCompiler();
    // The report classes' constructors join the built-in routines.
    RegisterReportEngine();
    BindBuiltinRoutines();
    report = CReport::Create();
  }
  void TearDown() override {
    report->LanguageObject()->Release();
    SetElementEventsEnabled(false);
    RegisterReportServices(nullptr);
    FormFixture::TearDown();
  }
  // The object a public variable holds, with a reference for the caller.
  static double NumberOf(const char16_t* variable) {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* cell = EvaluateExpressionText(variable, buffer.data());
    const double value = cell->ToDouble();
    cell->Release();
    cell->type = kTypeFree;
    return value;
  }
  static ISupports* ObjectOf(const char16_t* variable) {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* cell = EvaluateExpressionText(variable, buffer.data());
    ISupports* object = cell->type == kTypeObject ? cell->GetObject() : nullptr;
    if (object) object->AddRef();
    cell->Release();
    cell->type = kTypeFree;
    return object;
  }
  CReport* report = nullptr;
};

// A Text whose canRender answers false in a band: told so, not drawn, no
// onRender, and the band keeps its nominal height though the text's lines
// would have grown it; allowed again, it draws its lines in twips and grows
// the band by them.
TEST_F(RunTest, ATextWhoseCanRenderAnswersFalseTakesNoRoom) {
  RunCommandLine(u"PUBLIC rep, txt, rendered");
  RunCommandLine(u"rendered = 0");
  RunCommandLine(u"rep = NEW Report()");
  RunCommandLine(u"src = NEW StreamSource(rep, \"src\")");
  RunCommandLine(u"rep.src.detailBand.height = 300");
  RunCommandLine(u"txt = NEW Text(rep.src.detailBand)");
  RunCommandLine(u"txt.width = 3000");
  RunCommandLine(u"txt.height = 250");
  RunCommandLine(u"txt.variableHeight = .T.");
  RunCommandLine(u"txt.text = \"one\" + CHR(13) + CHR(10) + \"two\" + CHR(13) + CHR(10) + \"three\"");
  RunCommandLine(u"txt.canRender = {||.F.}");
  RunCommandLine(u"txt.onRender = {;rendered = rendered + 1}");
  ISupports* object = ObjectOf(u"rep");
  ASSERT_NE(object, nullptr);
  auto* own = static_cast<CReport*>(static_cast<CSupports*>(object->QueryInterface(kIidReportObject)));
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->StreamSources().size(), 1u);
  CBandBody* band = own->StreamSources().front()->DetailBand();
  ISupports* text = band->Elements().ElementAt(0);
  auto* render = QueryAs<IRender>(text, kIidRender);
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->RenderAnswer5(), 1);
  SetElementEventsEnabled(true);
  HDC dc = CreateFixedMetricDC();
  RECT rect{0, 1000, 9000, 9000};
  EXPECT_EQ(band->RenderBand(dc, rect, true, 0, nullptr, nullptr, 1000, nullptr), 1);
  EXPECT_EQ(render->RenderWord(0, false), 0);
  EXPECT_EQ(rect.top, 1000 + 300);
  EXPECT_EQ(NumberOf(u"rendered"), 0);
  RunCommandLine(u"txt.canRender = {||.T.}");
  RECT again{0, 1000, 9000, 9000};
  EXPECT_EQ(band->RenderBand(dc, again, true, 0, nullptr, nullptr, 1000, nullptr), 1);
  EXPECT_EQ(render->RenderWord(0, false), 1);
  EXPECT_EQ(NumberOf(u"rendered"), 1);
  // Three lines of the 10-point face, measured in twips on the context (the
  // fixed-metric context's lines are 200 twips, its em): not screen pixels.
  EXPECT_EQ(again.top, 1000 + 3 * 200);
  DeleteDC(dc);
  object->Release();
  RunCommandLine(u"RELEASE txt, src, rep");
}

// A viewer that records what the report tells it.
struct TestViewer final : CSupports, IReportViewer {
  ISupports* QueryInterface(int id) override {
    return id == kIidReportViewer ? static_cast<IReportViewer*>(this) : nullptr;
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  std::u16string Filename(const std::u16string*) override { return {}; }
  ISupports* Ref(ISupports* value, bool set) override {
    if (set) {
      shown = value;
      ++sets;
    }
    return shown;
  }
  int ChooseFilename(ISupports*) override { return 0; }
  int AttachReport(ISupports*) override { return 0; }
  ISupports* GetParams() override { return nullptr; }
  ISupports* EditParams() override { return nullptr; }
  int ReExecute() override { return 0; }
  int NextPage() override { return 0; }
  int PreviousPage() override { return 0; }
  int FirstPage() override { return 0; }
  void UpdateNextPage(CommandUpdate&) override {}
  void UpdatePreviousPage(CommandUpdate&) override {}
  void UpdateFirstPage(CommandUpdate&) override {}
  void ForgetPage() override { ++forgotten; }
  ISupports* shown = nullptr;
  int sets = 0, forgotten = 0;
};

TEST_F(RunTest, TheReportViewerIsToldWhatItShows) {
  TestViewer first, second;
  ISupports* self = report->LanguageObject();
  ISupports* one = static_cast<CSupports*>(&first);
  ISupports* two = static_cast<CSupports*>(&second);
  report->ReportViewer(one, true);
  EXPECT_EQ(first.shown, self);
  EXPECT_EQ(first.sets, 1);
  // The same viewer again: nothing.
  report->ReportViewer(one, true);
  EXPECT_EQ(first.sets, 1);
  // Another: the first lets the report go, the second shows it.
  report->ReportViewer(two, true);
  EXPECT_EQ(first.shown, nullptr);
  EXPECT_EQ(second.shown, self);
  // A change of output makes the viewer render again.
  report->Output(4, true);
  EXPECT_EQ(second.forgotten, 1);
  // An object that is no viewer: 188, the viewer kept.
  EXPECT_EQ(ErrorOf([&] { report->ReportViewer(report->PrinterObject(), true); }), "188 ");
  EXPECT_EQ(report->ReportViewer(nullptr, false), two);
  report->ReportViewer(nullptr, true);
  EXPECT_EQ(second.shown, nullptr);
}

}  // namespace
}  // namespace vorn
