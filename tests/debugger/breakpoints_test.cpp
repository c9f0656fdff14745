// The breakpoint store over an engine that only records the joined
// conditions it is asked and answers as told: which lines stop, the joined
// form of a line's conditions, global conditions at every line, toggling a
// line with conditions, and files kept apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/breakpoints.h"

namespace vorn::debugger {
namespace {

class BreakpointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.conditionHolds = [this](std::u16string_view joined) {
      asked.emplace_back(joined);
      return holds;
    };
  }
  CBreakpointStore store;
  std::vector<std::u16string> asked;
  bool holds = false;
};

TEST_F(BreakpointsTest, LinesStopWhereSetAndFileNamesCompareLowerCased) {
  EXPECT_FALSE(store.CheckBreakpointStop(u"c:\\a.prg", 4));  // nothing set
  EXPECT_TRUE(store.ToggleBreakpoint(u"C:\\A.PRG", 4));
  EXPECT_TRUE(store.ToggleBreakpoint(u"c:\\a.prg", 9));
  EXPECT_TRUE(store.CheckBreakpointStop(u"C:\\a.PRG", 4));
  EXPECT_TRUE(store.CheckBreakpointStop(u"c:\\a.prg", 9));
  EXPECT_FALSE(store.CheckBreakpointStop(u"c:\\a.prg", 5));
  EXPECT_FALSE(store.CheckBreakpointStop(u"c:\\b.prg", 4));
  EXPECT_TRUE(asked.empty());  // no condition: nothing sent
  EXPECT_EQ(store.Files().size(), 1u);
  EXPECT_EQ(store.LinesOf(u"C:\\A.PRG"), (std::vector<int32_t>{4, 9}));
  EXPECT_FALSE(store.ToggleBreakpoint(u"c:\\a.prg", 4));
  EXPECT_FALSE(store.CheckBreakpointStop(u"c:\\a.prg", 4));
  EXPECT_EQ(store.LinesOf(u"c:\\a.prg"), (std::vector<int32_t>{9}));
}

TEST_F(BreakpointsTest, ConditionsAreJoinedWithoutBlanksAndStopExactlyWhenTheyHold) {
  ASSERT_TRUE(store.AddConditionalBreakpoint(u"a.prg", 3, u"a>1"));
  ASSERT_TRUE(store.AddConditionalBreakpoint(u"a.prg", 3, u"b"));
  EXPECT_FALSE(store.AddConditionalBreakpoint(u"a.prg", 3, u"b"));  // present already
  for (bool answer : {true, false}) {
    holds = answer;
    asked.clear();
    EXPECT_EQ(store.CheckBreakpointStop(u"a.prg", 3), answer);
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"(a>1)or(b)"}));
  }
  // Another line of the file is not asked about.
  asked.clear();
  EXPECT_FALSE(store.CheckBreakpointStop(u"a.prg", 4));
  EXPECT_TRUE(asked.empty());
  // Without an engine to ask, a condition never stops.
  store.conditionHolds = nullptr;
  EXPECT_FALSE(store.CheckBreakpointStop(u"a.prg", 3));
}

TEST_F(BreakpointsTest, GlobalConditionsStopAtEveryLineWhileTheyHold) {
  EXPECT_TRUE(store.AddGlobalCondition(u"x=5"));
  EXPECT_TRUE(store.AddGlobalCondition(u"y"));
  EXPECT_FALSE(store.AddGlobalCondition(u"y"));
  holds = true;
  EXPECT_TRUE(store.CheckBreakpointStop(u"any.prg", 17));
  EXPECT_EQ(asked.back(), u"(x=5)or(y)");
  holds = false;
  EXPECT_FALSE(store.CheckBreakpointStop(u"any.prg", 17));
  int32_t index = -1;
  EXPECT_TRUE(store.CheckGlobalConditions(u"y", false, &index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(store.HasAnyBreakpoint());
  EXPECT_TRUE(store.RemoveGlobalCondition(u"x=5"));
  EXPECT_TRUE(store.RemoveGlobalCondition(u"y"));
  EXPECT_FALSE(store.HasAnyBreakpoint());
}

TEST_F(BreakpointsTest, ToggleRemovesALineWithAllItsConditionsAndOneConditionLeavesTheRest) {
  store.AddConditionalBreakpoint(u"a.prg", 3, u"a>1");
  store.AddConditionalBreakpoint(u"a.prg", 3, u"b");
  EXPECT_TRUE(store.RemoveBreakpoint(u"a.prg", 3, u"a>1"));
  EXPECT_FALSE(store.RemoveBreakpoint(u"a.prg", 3, u"zzz"));  // not on the line
  ASSERT_EQ(store.Files()[0]->lines.size(), 1u);
  EXPECT_EQ(store.Files()[0]->lines[0]->conditions, (std::vector<std::u16string>{u"b"}));
  store.AddConditionalBreakpoint(u"a.prg", 3, u"c");
  EXPECT_FALSE(store.ToggleBreakpoint(u"a.prg", 3));
  EXPECT_TRUE(store.LinesOf(u"a.prg").empty());
  EXPECT_FALSE(store.HasAnyBreakpoint());
}

TEST_F(BreakpointsTest, AFileWhoseBreakpointsWentAwayNeverTouchesAnother) {
  store.ToggleBreakpoint(u"a.prg", 5);
  store.ToggleBreakpoint(u"b.prg", 5);
  store.ToggleBreakpoint(u"a.prg", 5);  // a.prg now has none
  EXPECT_TRUE(store.ToggleBreakpoint(u"a.prg", 5));
  EXPECT_EQ(store.LinesOf(u"b.prg"), (std::vector<int32_t>{5}));
  EXPECT_EQ(store.LinesOf(u"a.prg"), (std::vector<int32_t>{5}));
  EXPECT_EQ(store.Files().size(), 2u);  // the record of a.prg was used again
  store.ClearAllBreakpoints();
  EXPECT_FALSE(store.HasAnyBreakpoint());
  EXPECT_EQ(store.Files().size(), 2u);  // records stay
  EXPECT_FALSE(store.CheckBreakpointStop(u"b.prg", 5));
}

}  // namespace
}  // namespace vorn::debugger
