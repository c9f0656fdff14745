// The breakpoint store over an engine that only records the joined
// conditions it is asked and answers as told: which lines stop, the joined
// form of a line's conditions, global conditions at every line, toggling a
// line with conditions, and files kept apart; the saved form in a
// settings file and what its reader passes over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "debugger/breakpoints.h"
#include "debugger/debugger_settings.h"
#include "host/os/text.h"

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

namespace vorn::debugger {
namespace {

// The saved form in a settings file of the test's own, read back as bytes.
class SavedBreakpointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = "/tmp/vorndebug-breaks-" + std::to_string(getpid());
    file = folder + "/VORNDEBUG.INI";
    ::mkdir(folder.c_str(), 0700);
    std::remove(file.c_str());
    InitSettingsFileName(Utf8ToUtf16(file));
    ForgetDebuggerSettings();
  }
  void TearDown() override {
    InitSettingsFileName(u"");
    ForgetDebuggerSettings();
    std::remove(file.c_str());
    ::rmdir(folder.c_str());
  }
  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::erase(s, '\r');
    return s;
  }
  void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  std::string folder, file;
};

TEST_F(SavedBreakpointsTest, GlobalsFirstThenFileByFileOneEntryACondition) {
  CBreakpointStore store;
  store.ToggleBreakpoint(u"c:\\p\\a.prg", 7);
  store.AddConditionalBreakpoint(u"c:\\p\\a.prg", 3, u"f(a,b)");
  store.AddConditionalBreakpoint(u"c:\\p\\a.prg", 3, u"x>1");
  store.AddConditionalBreakpoint(u"c:\\p\\b,c.prg", 2, u"y");
  store.AddGlobalCondition(u"z=0");
  SaveBreakpointList(store);
  EXPECT_EQ(Bytes(),
            "[Breakpoints]\nNumberBreakpoints=5\nbreak0=,,z=0\nbreak1=c:\\p\\a.prg,7\nbreak2=c:\\p\\a.prg,3,f(a,b)\n"
            "break3=c:\\p\\a.prg,3,x>1\nbreak4=\"c:\\p\\b,c.prg\",2,y\n");
  CBreakpointStore loaded;
  ForgetDebuggerSettings();
  LoadBreakpointList(loaded);
  EXPECT_EQ(loaded.SavedEntries(), store.SavedEntries());
  ASSERT_EQ(loaded.Files().size(), 2u);
  EXPECT_EQ(loaded.Files()[0]->lines[1]->conditions, (std::vector<std::u16string>{u"f(a,b)", u"x>1"}));
  EXPECT_EQ(loaded.Files()[1]->fileName, u"c:\\p\\b,c.prg");
}

TEST_F(SavedBreakpointsTest, ReadingSkipsBadEntriesAndKeysBeyondTheCountAndCutsLongOnes) {
  const std::string longCondition(700, 'q');
  Write("[Breakpoints]\nNumberBreakpoints=6\nbreak0=a.prg\nbreak1=a.prg,x\nbreak2=a.prg,-3\nbreak3=\n"
        "break4=a.prg,5," + longCondition + "\nbreak5=b.prg,8\nbreak6=c.prg,1\n");
  CBreakpointStore store;
  LoadBreakpointList(store);
  ASSERT_EQ(store.Files().size(), 2u);  // c.prg is beyond the count
  ASSERT_EQ(store.Files()[0]->lines.size(), 1u);
  EXPECT_EQ(store.Files()[0]->lines[0]->line, 5);
  EXPECT_EQ(store.Files()[0]->lines[0]->conditions[0].size(), kMaxBreakpointEntry - std::string("a.prg,5,").size());
  EXPECT_EQ(store.LinesOf(u"b.prg"), (std::vector<int32_t>{8}));
}

TEST_F(SavedBreakpointsTest, SavingNothingDeletesTheSectionAndKeepsTheSaveSwitch) {
  Write("[Breakpoints]\nNumberBreakpoints=1\nbreak0=a.prg,1\nBreakpointsDialogFileColWidth=250\nSaveBreakpoints=1\n"
        "[Options]\nShowExceptions=0\n");
  CBreakpointStore store;
  SaveBreakpointList(store);
  EXPECT_EQ(Bytes(), "[Options]\nShowExceptions=0\n[Breakpoints]\nSaveBreakpoints=1\n");
}

}  // namespace
}  // namespace vorn::debugger
