// The display rendering of a report as the report window asks for its
// pages, over a DBF table, on fixed-metric contexts. In a program of its own:
// the form tests start the name table afresh for each test, which a data
// test's program lines cannot share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interp/nested_eval.h"
#include "engine/interp/routine_registry.h"
#include "forms/core/control_base.h"
#include "forms/services/object_faces.h"
#include "forms/services/reports.h"
#include "forms/startup/forms_layer.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "host/os/text.h"
#include "report/engine/report.h"
#include "report/engine/report_engine.h"
#include "report/engine/print_device.h"
#include "report/window/report_window.h"
#include "host/os/controls.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"
#include "tests/data/data_fixture.h"

namespace vorn::data {
namespace {

// A listing of 25 rows, ten to a page, shown page by page as the report
// window asks for its pages: a restart with page 3 lays pages 1 and 2 out
// without drawing them, the next call without a restart draws the page
// after the one drawn last, and the last page says so.
int& PagesSeen() {
  static int seen = 0;
  return seen;
}

class DisplayTest : public ProgramDataTest {
 protected:
  static void SetUpTestSuite() {
    ProgramDataTest::SetUpTestSuite();
    RegisterFormsLayer();
    RegisterReportEngine();
    // An onPage handler's call with the page: counted, and on page 2 what
    // the cancel dialog's Cancel does.
    RegisterClassName({u"PageSeen",
                       [](ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
                         ++PagesSeen();
                         if (argc > 0 && args[0]->ToLong() == 2) CancelPrintJob();
                         result.SetLogical(1);
                       },
                       kRoutineFunction, 4, kNativeVariadic});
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

// A report window that counts its page renders and whether each started
// the report again.
class CountingViewer final : public CReportViewer {
 public:
  using CReportViewer::CReportViewer;
  int OnReportGone() override { return 0; }
  std::vector<std::pair<int32_t, bool>> renders;  // page, restart

 protected:
  bool RenderPage(CReport* report, HDC output, HDC layout, bool* last, int32_t page, bool restart) override {
    renders.emplace_back(page, restart);
    return CReportViewer::RenderPage(report, output, layout, last, page, restart);
  }
};

struct ViewerWindow {
  HWND hwnd;
  explicit ViewerWindow(int width, int height) {
    RegisterStandardControls();
    hwnd = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, width, height,
                           nullptr, nullptr, nullptr, nullptr);
  }
  ~ViewerWindow() { DestroyWindow(hwnd); }
  void Paint(CReportViewer& viewer) const {
    HDC dc = GetDC(hwnd);
    viewer.Paint(dc, nullptr);
    ReleaseDC(hwnd, dc);
  }
};

// A page renders once per page change: painting again only copies; going
// forward continues the report, going back starts it again.
TEST_F(DisplayTest, TheReportWindowRendersAPageOnceAndRestartsOnlyGoingBack) {
  CReport* report = Report();
  ASSERT_NE(report, nullptr);
  ViewerWindow window(400, 300);
  CountingViewer viewer(window.hwnd);
  viewer.ShowReport(report);
  window.Paint(viewer);
  window.Paint(viewer);
  EXPECT_EQ(viewer.renders, (std::vector<std::pair<int32_t, bool>>{{1, true}}));
  EXPECT_EQ(viewer.twipsPerPixelX, 15);
  EXPECT_EQ(viewer.twipsPerPixelY, 15);
  EXPECT_FALSE(viewer.lastPage);
  report->StartPage(2, true);
  window.Paint(viewer);
  report->StartPage(3, true);
  window.Paint(viewer);
  EXPECT_TRUE(viewer.lastPage) << "25 rows, ten to a page";
  report->StartPage(2, true);
  window.Paint(viewer);
  EXPECT_EQ(viewer.renders, (std::vector<std::pair<int32_t, bool>>{{1, true}, {2, false}, {3, false}, {2, true}}));
  EXPECT_EQ(report->ReportPage(), 2);
  // The same page again after FirstPage starts the report again too.
  report->StartPage(1, true);
  viewer.FirstPage(window.hwnd);
  window.Paint(viewer);
  EXPECT_EQ(viewer.renders.back(), (std::pair<int32_t, bool>{1, true}));
  viewer.ShowReport(nullptr);
}

// A page bitmap the memory context cannot take (an information context
// takes none) raises 284 with the text of string 34450; nothing is kept.
TEST_F(DisplayTest, APageBitmapThatCannotBeSelectedRaises284) {
  CReport* report = Report();
  ASSERT_NE(report, nullptr);
  CReportMemDC page;
  page.twipsPerPixelX = page.twipsPerPixelY = 15;
  HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  page.memDC = info;
  unsigned number = 0;
  std::u16string text;
  try {
    page.PrepareBitmap(info, report);
  } catch (const RuntimeError& e) {
    number = e.number;
    text = e.argument;
  }
  EXPECT_EQ(number, kErrorPageBitmap);
  EXPECT_EQ(text, std::u16string(ResourceString(34450)));
  EXPECT_EQ(page.pageBitmap, nullptr);
  page.memDC = nullptr;
  DeleteDC(info);
}

// A control's background: its colour pair gives the text colour and the
// brush (a pair of one colour falls back to the page's); the brush origin is
// the window's screen origin taken modulo 7; an Image gets no brush.
TEST_F(DisplayTest, AControlsBrushTakesItsColoursAndTheOriginModuloSeven) {
  for (const char16_t* line : {u"PUBLIC cf", u"cf = NEW Form()", u"cf.t = NEW Text(cf)", u"cf.t.colorNormal = \"red/blue\"",
                               u"cf.u = NEW Text(cf)", u"cf.u.colorNormal = \"red/red\"", u"cf.i = NEW Image(cf)"})
    RunLine(line);
  auto control = [](const char16_t* expression) { return QueryAs<CPellanPanelObject>(Object(expression), kIidControl); };
  HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 17, 23, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
  HDC dc = GetDC(window);
  CReportMemDC page;
  HBRUSH brush = page.ControlBrush(dc, control(u"cf.t"), nullptr, window);
  EXPECT_EQ(brush, page.BrushFor(RGB(0, 0, 255)));
  EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  POINT origin{-1, -1};
  GetBrushOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 17 % 7);
  EXPECT_EQ(origin.y, 23 % 7);
  EXPECT_EQ(page.ControlBrush(dc, control(u"cf.u"), nullptr, window), page.BrushFor(RGB(255, 255, 255)));
  EXPECT_EQ(page.ControlBrush(dc, control(u"cf.i"), nullptr, window), nullptr);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  RunLine(u"RELEASE cf");
}

// The scroll bars and positions in percent of the page.
TEST_F(DisplayTest, TheReportWindowScrollsInPercentOfThePage) {
  CReport* report = Report();
  ASSERT_NE(report, nullptr);
  // A window wider than the page (12240 twips at 15 to a pixel is 816
  // pixels) and shorter than half of it (15840 twips, 1056 pixels).
  ViewerWindow window(1000, 400);
  CountingViewer viewer(window.hwnd);
  viewer.ShowReport(report);
  window.Paint(viewer);
  ASSERT_EQ(viewer.pageHeight, 15840);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window.hwnd, SB_HORZ, &info);
  EXPECT_EQ(info.nMax, 0) << "a page narrower than the window";
  EXPECT_EQ(viewer.HScroll(), 0);
  GetScrollInfo(window.hwnd, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 100);
  RECT client{};
  GetClientRect(window.hwnd, &client);
  const int share = client.bottom * 15 * 100 / 15840;
  struct Step {
    int code, position, expected;
  } steps[] = {
      {SB_LINEDOWN, 0, 1},          {SB_PAGEDOWN, 0, 1 + share}, {SB_LINEUP, 0, share},
      {SB_THUMBTRACK, 50, 50},      {SB_PAGEUP, 0, 50 - share},  {SB_THUMBPOSITION, 130, 100},
      {SB_PAGEDOWN, 0, 100},        {SB_THUMBPOSITION, -5, 0},   {SB_ENDSCROLL, 0, 0},
  };
  for (const Step& step : steps) {
    viewer.OnVScroll(step.code, step.position);
    EXPECT_EQ(viewer.VScroll(), step.expected) << step.code << " " << step.position;
  }
  viewer.OnVScroll(SB_THUMBTRACK, 50);
  int x = -1, y = -1;
  viewer.GetScrollOffset(x, y);
  EXPECT_EQ(y, 528);
  EXPECT_EQ(x, 0);
  // Scrolling only copies: the page was rendered once.
  window.Paint(viewer);
  EXPECT_EQ(viewer.renders.size(), 1u);
  viewer.ShowReport(nullptr);
}

// The print command through the print dialog runs the pages it was given
// (all: 1 to the end) and puts the page range and output back; save as
// HTML writes the page into the chosen file and restores the target.
TEST_F(DisplayTest, ThePrintAndSaveCommandsRunTheReportAndRestoreItsSettings) {
  CReport* report = Report();
  ASSERT_NE(report, nullptr);
  const std::string windows = folder_ + "/windows";
  setenv("VORN_WINDOWS_DIR", windows.c_str(), 1);
  struct Unset {
    ~Unset() { unsetenv("VORN_WINDOWS_DIR"); }
  } unset;
  ClearModalAnswers();
  // All pages: the run goes to its end (three pages, nothing pending).
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(report->PrintThroughDialog(true, nullptr));
  EXPECT_EQ(report->ReportPage(), 3);
  EXPECT_EQ(report->StartPage(0, false), 1);
  EXPECT_EQ(report->EndPage(0, false), -1);
  EXPECT_EQ(report->StoredOutput(), 3);
  // A range the dialog starts from and the user changes: page 1 alone, and
  // the report's own range comes back.
  report->StartPage(2, true);
  report->EndPage(3, true);
  PushModalAnswer(u"dialog 1 1152=1 1153=1");
  EXPECT_TRUE(report->PrintThroughDialog(true, nullptr));
  EXPECT_EQ(report->ReportPage(), 2) << "page 2 is taken and not printed";
  EXPECT_EQ(report->StartPage(0, false), 2);
  EXPECT_EQ(report->EndPage(0, false), 3);
  // Cancelled: nothing runs.
  report->SetReportPage(0);
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(report->PrintThroughDialog(true, nullptr));
  EXPECT_EQ(report->ReportPage(), 0);
  // Save as HTML: the chosen file, then the target and name as they were.
  report->StartPage(1, true);
  report->EndPage(-1, true);
  const std::string page = folder_ + "/rows.htm";
  PushModalAnswer(u"file " + CurrentToWide(page));
  EXPECT_TRUE(report->SaveAsHtml(nullptr));
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("Row 25"), std::string::npos);
  EXPECT_EQ(report->StoredOutput(), 3);
  EXPECT_EQ(report->OutputFilename(nullptr), u"");
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(report->SaveAsHtml(nullptr));
  ClearModalAnswers();
}

// One cancel dialog at a time; its Cancel marks the job cancelled until
// the next dialog starts a job again.
TEST_F(DisplayTest, TheCancelDialogIsOneAndItsCancelAbortsTheJob) {
  ASSERT_EQ(ShowCancelDialog(u"Numbers"), 1);
  EXPECT_EQ(ShowCancelDialog(u"Numbers"), 0) << "a second one while the first is up";
  EXPECT_FALSE(PrintCancelled());
  CancelPrintJob();
  EXPECT_TRUE(PrintCancelled());
  EXPECT_EQ(ShowCancelDialog(u"Numbers"), 1) << "the cancel took the dialog down";
  EXPECT_FALSE(PrintCancelled()) << "a new job starts uncancelled";
  DestroyCancelDialog();
}

// Cancelled while page 2 is printed: the job ends after that page, page 3
// is never started, the document is thrown away and render() answers false.
TEST_F(DisplayTest, ACancelAfterPageTwoEndsTheJobAfterThatPage) {
  const std::string pdf = folder_ + "/cancelled.pdf";
  PagesSeen() = 0;
  RunLine(u"disp.onPage = {|| PageSeen(disp.reportPage)}");
  RunLine(u"disp.output = 2");
  RunLine(u"disp.outputFilename = \"" + CurrentToWide(pdf) + u"\"");
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(u"disp.render()", buffer.data());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->type, kTypeLogical);
  EXPECT_EQ(cell->Int(), 0) << "a cancelled job is no success";
  cell->Release();
  cell->type = kTypeFree;
  EXPECT_TRUE(PrintCancelled());
  CReport* report = Report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->ReportPage(), 2);
  EXPECT_EQ(PagesSeen(), 2);
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "the aborted document is not left behind";
  // The next run starts uncancelled and prints all three pages.
  RunLine(u"disp.onPage = null");
  cell = EvaluateExpressionText(u"disp.render()", buffer.data());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Int(), 1);
  cell->type = kTypeFree;
  EXPECT_EQ(report->ReportPage(), 3);
  EXPECT_TRUE(std::filesystem::exists(pdf));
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
