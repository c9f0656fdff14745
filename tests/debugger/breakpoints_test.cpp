// The breakpoint store over an engine that only records the joined
// conditions it is asked and answers as told: which lines stop, the joined
// form of a line's conditions, global conditions at every line, toggling a
// line with conditions, and files kept apart; the lines that can hold a
// breakpoint (the text's rules, the engine's list and breakpoints moved to
// it); the saved form in a settings file and what its reader passes over.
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
#include "debugger/views/executable_lines.h"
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
// One table over a text: each line as the view reads it (upper-cased,
// leading white space gone) in order, so that block comments carry on.
TEST(ExecutableLines, TheTextRulesLineByLine) {
  const struct {
    const char16_t* text;
    bool executable;
  } lines[] = {
      {u"/* A */", false},      {u"X = 1", true},           // a closed block, then a normal line
      {u"/* OPEN", false},      {u"Y = 2", false},          // inside the block
      {u"Z */", false},         {u"Z = 3", true},           // closed on its own line
      {u"PROCEDURE X", false},  {u"PROC X", false},         {u"PROCED X", false},
      {u"FUNCTI Y", false},     {u"FUNCTION", false},       {u"PROCESS = 1", true},
      {u"PROCEDURES X", true},  {u"#DEFINE A 1", false},    {u"// X", false},
      {u"&& X", false},         {u"* X", false},            {u"", false},
      {u"? \"*\"", true},
  };
  bool inComment = false;
  for (const auto& l : lines)
    EXPECT_EQ(IsExecutableLine(l.text, inComment), l.executable) << std::string(l.text, l.text + 4);
  EXPECT_FALSE(inComment);
}

TEST(ExecutableLines, TheEnginesListDecidesOnceKnown) {
  const std::vector<std::u16string> text = {u"* head", u"x = 1", u"", u"proc p", u"  && note"};
  auto lineText = [&](int32_t n) -> const std::u16string& { return text[static_cast<size_t>(n - 1)]; };
  const std::vector<int32_t> listed = {5, 9, 12};
  EXPECT_EQ(NextExecutableLine(10, 20, &listed, lineText), 12);
  EXPECT_EQ(NextExecutableLine(13, 20, &listed, lineText), 13);  // none after: the start
  EXPECT_EQ(NextExecutableLine(10, 11, &listed, lineText), 10);  // 12 is past the file
  EXPECT_EQ(NextExecutableLine(1, 5, nullptr, lineText), 2);
  EXPECT_EQ(NextExecutableLine(3, 5, nullptr, lineText), 6);  // none: one past the last line
  EXPECT_EQ(NextExecutableLine(-1, 5, nullptr, lineText), 2);
  // The reply: element 0 counts; a count the reply does not hold, or a
  // negative one, is refused; lines of 0 or below go, the rest ascend.
  std::vector<int32_t> lines;
  EXPECT_TRUE(ReadBreakableLines({3, 9, 0, 4}, lines));
  EXPECT_EQ(lines, (std::vector<int32_t>{4, 9}));
  EXPECT_TRUE(ReadBreakableLines({2, 7, -3, 99}, lines));  // 99 is past the count
  EXPECT_EQ(lines, (std::vector<int32_t>{7}));
  for (const std::vector<int32_t>& bad : {std::vector<int32_t>{}, {4, 1, 2}, {-1, 5}})
    EXPECT_FALSE(ReadBreakableLines(bad, lines));
}

// Breakpoints set before the engine told move to the listed lines when it
// does, once a window shows their file; lines that meet become one.
TEST_F(BreakpointsTest, BreakpointsMoveToTheListedLinesWhenTheEngineTells) {
  int asks = 0;
  bool shown = false;
  std::vector<int32_t> reply;
  std::vector<std::string> moves;
  const std::vector<int32_t> listed = {2, 4, 7};
  store.windows.viewShows = [&](std::u16string_view file) { return shown && file == u"a.prg"; };
  store.windows.fetchBreakableLines = [&](std::u16string_view) {
    ++asks;
    return reply;
  };
  store.windows.nextExecutableLine = [&](std::u16string_view, int32_t line) {
    return NextExecutableLine(line, 10, store.BreakableLinesOf(u"a.prg"),
                              [](int32_t) -> const std::u16string& { static const std::u16string none; return none; });
  };
  store.windows.lineMoved = [&](std::u16string_view, int32_t from, int32_t to) {
    moves.push_back(std::to_string(from) + ">" + std::to_string(to));
  };
  store.AddBreakpoint(u"a.prg", 1);
  store.AddConditionalBreakpoint(u"a.prg", 3, u"k");
  store.AddBreakpoint(u"a.prg", 4);
  store.AddConditionalBreakpoint(u"a.prg", 6, u"m");
  store.AddConditionalBreakpoint(u"a.prg", 7, u"n");
  store.AddBreakpoint(u"b.prg", 1);
  EXPECT_FALSE(store.CheckBreakpointStop(u"a.prg", 2));
  EXPECT_EQ(asks, 0);  // no window shows the file: nothing asked
  shown = true;
  EXPECT_FALSE(store.CheckBreakpointStop(u"a.prg", 2));
  EXPECT_EQ(asks, 1);  // an empty reply: asked again at the next match
  EXPECT_EQ(store.BreakableLinesOf(u"a.prg"), nullptr);
  reply = {3, 2, 4, 7};
  holds = true;
  EXPECT_TRUE(store.CheckBreakpointStop(u"a.prg", 2));
  EXPECT_EQ(asks, 2);  // once more for the reply; b.prg has no window
  ASSERT_NE(store.BreakableLinesOf(u"a.prg"), nullptr);
  // 1 went to 2; 3 met the unconditional 4 (which stays so); 6 joined 7's
  // conditions.
  EXPECT_EQ(store.LinesOf(u"a.prg"), (std::vector<int32_t>{2, 4, 7}));
  EXPECT_EQ(moves, (std::vector<std::string>{"1>2", "3>4", "6>7"}));
  EXPECT_EQ(store.Files()[0]->lines[1]->conditions.size(), 0u);
  EXPECT_EQ(store.Files()[0]->lines[2]->conditions, (std::vector<std::u16string>{u"n", u"m"}));
  EXPECT_EQ(store.LinesOf(u"b.prg"), (std::vector<int32_t>{1}));
  store.CheckBreakpointStop(u"a.prg", 4);
  EXPECT_EQ(asks, 2);  // known now
  int32_t index = -1;
  EXPECT_TRUE(store.FindBreakFileWithLines(u"B.PRG", &index));
  EXPECT_EQ(index, 1);
  store.ForgetBreakableLines();  // a run ended
  EXPECT_EQ(store.BreakableLinesOf(u"a.prg"), nullptr);
  store.SelectBreakFile(u"A.prg");
  EXPECT_EQ(asks, 3);
  EXPECT_EQ(store.CurrentBreakFile(), 0);
}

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
