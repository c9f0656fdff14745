// The report designer's groups and aggregates over a report of the report
// engine whose stream source reads people.dbf: the source's Groups open as
// chosen, a new choice gets the first free "Group" name, a Group no longer
// chosen stays, and the dialog makes room for its tabs.
#include <string>

#include "design/builders/groups_aggregates_dialog.h"
#include "report/engine/report_engine.h"
#include "resources/strings.h"
#include "tests/design/builders/data_builders_fixture.h"

namespace vorn::kit_tests {
namespace {

struct GroupsDialog : DataBuildersFixture {
  ReportDialogContext context;
  static void SetUpTestSuite() {
    DataBuildersFixture::SetUpTestSuite();
    static bool registered = false;
    if (!registered) RegisterReportEngine();
    registered = true;
  }
  void SetUp() override {
    DataBuildersFixture::SetUp();
    for (std::u16string_view line :
         {u"gq = NEW Query()", u"gq.sql = 'select * from people'", u"gq.active = .T.", u"rep = NEW Report()",
          u"src = NEW StreamSource(rep, \"src\")", u"rep.src.rowset = gq.rowset"})
      Run(line);
    context.owner = frameHandle;
    context.report = Object(u"rep");
    context.streamSource = Object(u"rep.src");
    context.rowset = Object(u"rep.src.rowset");
    ASSERT_NE(context.rowset, nullptr);
  }
  void TearDown() override {
    Run(u"release src, rep, gq");
    DataBuildersFixture::TearDown();
  }
  void AddGroup(const char16_t* member, const char16_t* groupBy) {
    Run(std::u16string(u"rep.src.") + member + u" = NEW Group(rep.src)");
    Run(std::u16string(u"rep.src.") + member + u".groupBy = \"" + groupBy + u"\"");
  }
  std::u16string GroupBy(const char16_t* member) {
    return Run(std::u16string(u"? rep.src.") + member + u".groupBy");
  }
};

TEST_F(GroupsDialog, TheSourcesGroupsOpenAsChosenAndOKAddsNoneForThem) {
  AddGroup(u"g1", u"NAME DESC");
  AddGroup(u"g2", u"AGE");
  AddGroup(u"g3", u"NOSUCH");  // a field the source does not offer
  {
    CGroupsAndAggregatesDialog edit(context, frame);
    ASSERT_TRUE(edit.CreateModeless(frame));
    dialog = edit.hwnd;
    ASSERT_EQ(edit.groups.chosen.GetCount(), 2);
    EXPECT_EQ(edit.groups.chosen.GetText(0), u"NAME");
    EXPECT_EQ(edit.groups.chosen.GetText(1), u"AGE");
    const std::vector<CReportField*> chosen = edit.Groups();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->sort, 2);
    EXPECT_EQ(chosen[1]->sort, 1);
    // The tab strip is the frame's 138 units and the 30 pixels for the tabs.
    RECT units{0, 0, 0, 138};
    MapDialogRect(dialog, &units);
    RECT tabs{};
    GetWindowRect(GetDlgItem(dialog, kGroupsTabs), &tabs);
    EXPECT_EQ(tabs.bottom - tabs.top, units.bottom + kGroupsTabGrowth);
    char16_t title[64] = {};
    GetWindowTextW(dialog, title, 64);
    EXPECT_EQ(std::u16string(title), ResourceString(34413));
    edit.DestroyWindow();
  }
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(RunGroupsAndAggregatesDialog(context));
  EXPECT_EQ(GroupBy(u"g1"), u"\nNAME DESC");
  EXPECT_EQ(GroupBy(u"g2"), u"\nAGE");
  EXPECT_EQ(GroupBy(u"g3"), u"\nNOSUCH");
  EXPECT_EQ(Run(u"? type('rep.src.Group1')"), u"\nU");
  // AGE no longer chosen, NAME now ascending: g2 stays as it was.
  PushModalAnswer(u"dialog 1 2041@AGE !2044 2041@NAME 2261+");
  EXPECT_TRUE(RunGroupsAndAggregatesDialog(context));
  EXPECT_EQ(GroupBy(u"g1"), u"\nNAME");
  EXPECT_EQ(GroupBy(u"g2"), u"\nAGE");
}

TEST_F(GroupsDialog, ANewChoiceGetsTheFirstFreeGroupName) {
  AddGroup(u"Group1", u"AGE");
  PushModalAnswer(u"dialog 1 2040@NAME !2042 2262+");
  EXPECT_TRUE(RunGroupsAndAggregatesDialog(context));
  EXPECT_EQ(GroupBy(u"Group1"), u"\nAGE");
  EXPECT_EQ(GroupBy(u"Group2"), u"\nNAME DESC");
  // Cancel changes nothing.
  PushModalAnswer(u"dialog 2 2041@NAME !2044");
  EXPECT_FALSE(RunGroupsAndAggregatesDialog(context));
  EXPECT_EQ(GroupBy(u"Group2"), u"\nNAME DESC");
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace vorn::kit_tests
