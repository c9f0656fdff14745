// The report generator's unit rules over live report objects: the label
// grid of a stock, the objects a package makes for its field records, the
// page turned and back, and the old report file kept whenever a build does
// not write a complete new one. In a program of its own: its program lines
// share one name table across the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "design/experts/report_package.h"
#include "design/experts/report_tool.h"
#include "forms/startup/forms_layer.h"
#include "host/os/text.h"
#include "report/engine/report_engine.h"
#include "tests/data/data_fixture.h"

namespace vorn::data {
namespace {

// A stock in inches, as twips.
CLabelType Stock(double paperWidth, double side, double width, double gap, double height = 1, double vgap = 0) {
  CLabelType t;
  t.paperWidth = paperWidth * 1440;
  t.paperHeight = 11 * 1440;
  t.leftMargin = t.rightMargin = side * 1440;
  t.topMargin = t.bottomMargin = 0.5 * 1440;
  t.labelWidth = width * 1440;
  t.horizontalGap = gap * 1440;
  t.labelHeight = height * 1440;
  t.verticalGap = vgap * 1440;
  t.ComputeGrid();
  return t;
}

TEST(LabelGrid, ColumnsAndRowsAreWhatFitsAndNonsenseFitsNothing) {
  struct Case {
    CLabelType type;
    double columns, rows;
  } cases[] = {
      // floor((0.125 + 7.5) / 2.75) = 2 across; floor(10 / 1) = 10 down.
      {Stock(8.5, 0.5, 2.625, 0.125), 2, 10},
      {Stock(8.5, 0.5, 7.5, 0), 1, 10},
      {Stock(8.5, 0.5, 8, 0), 0, 10},      // wider than the paper between the margins
      {Stock(8.5, 0.5, 0, 0.125), 0, 0},   // a label of no width
      {Stock(8.5, 0.5, 2, -0.1), 0, 0},    // a negative gap
      {Stock(8.5, 0.5, 2, 0, 0), 0, 0},    // a label of no height
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.type.columns, c.columns) << c.type.labelWidth;
    EXPECT_EQ(c.type.rows, c.rows) << c.type.labelWidth;
  }
}

class GeneratorTest : public ProgramDataTest {
 protected:
  static void SetUpTestSuite() {
    ProgramDataTest::SetUpTestSuite();
    RegisterFormsLayer();
    RegisterReportEngine();
  }
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    for (const char16_t* line : {u"PUBLIC r", u"r = NEW Report()", u"r.q = NEW Query()",
                                 u"r.q.sql = \"select * from people\"", u"r.q.active = .T."})
      Run(line);
    package_ = std::make_unique<CReportPackage>(Object(u"r"), Object(u"r.q"));
    ASSERT_TRUE(package_->SetDataSource(u"people"));
    package_->SetShowDate(0);
    package_->SetShowPageButton(0);
  }
  void TearDown() override {
    package_.reset();
    Run(u"r.release()");
    Run(u"RELEASE r");
    ProgramDataTest::TearDown();
  }
  // What ? prints for the expression, without its padding.
  std::string Shown(const std::u16string& expression) {
    std::string text;
    try {
      text = Utf16ToUtf8(Run(u"? " + expression));
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << Utf16ToUtf8(expression) << ": error " << e.number << " " << Utf16ToUtf8(e.argument);
      throw;
    }
    const size_t first = text.find_first_not_of(" \r\n"), last = text.find_last_not_of(" \r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  }
  CReportField* Field(std::u16string name, bool numeric = false) {
    records_.push_back(std::make_unique<CReportField>());
    CReportField* f = records_.back().get();
    f->name = std::move(name);
    f->numeric = numeric;
    return f;
  }
  std::unique_ptr<CReportPackage> package_;
  std::vector<std::unique_ptr<CReportField>> records_;
};

TEST_F(GeneratorTest, FieldTextsAreNamedAfterTheirFieldsAndNumbersAlignRight) {
  package_->AddField(Field(u"AGE", true));
  package_->AddField(Field(u"name"));
  package_->AddField(Field(u"AGE", true));
  ASSERT_EQ(package_->BuildReport(false), 1);
  const std::u16string band = u"r.StreamSource1.detailBand.";
  EXPECT_EQ(Shown(band + u"textAGE.alignHorizontal"), "2");
  EXPECT_EQ(Shown(band + u"textAGE1.alignHorizontal"), "2");
  EXPECT_EQ(Shown(band + u"textName.alignHorizontal"), "0");
  EXPECT_EQ(Shown(band + u"textName.name"), "TEXTNAME");
  // Each column starts 144 twips right of the one before.
  EXPECT_EQ(Shown(band + u"textName.left = " + band + u"textAGE.left + " + band + u"textAGE.width + 144"), "true");
  EXPECT_EQ(Shown(band + u"titleTextAGE.text"), "<H3>AGE</H3>");
}

TEST_F(GeneratorTest, ThePageTurnsAndTurnsBack) {
  CReportTool& tool = package_->Tool();
  struct Step {
    bool portrait;
    const char* page;   // width height
    const char* frame;  // width height
    int orientation;
  } steps[] = {
      {false, "15840 12240", "12960 7992", 2},
      {false, "15840 12240", "12960 7992", 2},  // unchanged: nothing moves
      {true, "12240 15840", "9360 11592", 1},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(tool.SetPortrait(s.portrait), 1);
    EXPECT_EQ(Shown(u"LTRIM(STR(r.PageTemplate1.width)) + ' ' + LTRIM(STR(r.PageTemplate1.height))"), s.page);
    EXPECT_EQ(Shown(u"LTRIM(STR(r.PageTemplate1.StreamFrame1.width)) + ' ' + "
                    u"LTRIM(STR(r.PageTemplate1.StreamFrame1.height))"),
              s.frame);
    EXPECT_EQ(Shown(u"r.printer.orientation"), std::to_string(s.orientation));
    EXPECT_EQ(tool.PageFoot(), s.portrait ? 13140 : 9540);
  }
}

TEST_F(GeneratorTest, AStockWithoutColumnsLaysOutNothing) {
  CLabelType none = Stock(8.5, 0.5, 8, 0);
  ASSERT_EQ(none.columns, 0);
  EXPECT_EQ(LayoutLabels(none, Object(u"r")), 0);
  EXPECT_EQ(Shown(u"TYPE('r.PageTemplate1.StreamFrame1')"), "O");
  EXPECT_EQ(Shown(u"r.PageTemplate1.width"), "12240.00");
  CLabelType two = Stock(8.5, 0.5, 2.625, 0.125, 2, 0);
  ASSERT_EQ(LayoutLabels(two, Object(u"r")), 1);
  EXPECT_EQ(Shown(u"TYPE('r.PageTemplate1.StreamFrame1')"), "U");
  EXPECT_EQ(Shown(u"r.StreamSource1.detailBand.beginNewFrame"), "true");
}

TEST_F(GeneratorTest, TheOldFileStaysUnlessACompleteNewOneIsWritten) {
  const std::string target = Path("keep.rep");
  std::ofstream(target) << "old";
  auto content = [&] {
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  package_->SetFileName(CurrentToWide(target));
  package_->AddField(Field(u"NAME"));
  // Built without writing: the file is left alone.
  ASSERT_EQ(package_->BuildReport(false), 1);
  EXPECT_EQ(content(), "old");
  // A build that fails on the way (an aggregate of no kind) writes nothing.
  CReportField* group = Field(u"AGE", true);
  group->sort = 1;
  auto bad = std::make_unique<CAggregateInfo>();
  bad->kind = 8;
  bad->fieldName = u"AGE";
  group->aggregates.push_back(std::move(bad));
  package_->AddGroup(group);
  EXPECT_EQ(package_->BuildReport(true), 0);
  EXPECT_EQ(content(), "old");
}

}  // namespace
}  // namespace vorn::data
