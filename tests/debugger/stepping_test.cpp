// The stop decisions of the debugger, notice by notice, over windows that
// only count what they are asked: the remembered line, the order of the
// stop checks (the first true one decides, the later ones keep their
// state), step over and out by level, and the records that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "debugger/stepping.h"

namespace vorn::debugger {
namespace {

struct CountingWindows : IDebuggerWindows {
  bool HasModuleDocument() override { return true; }
  bool OpenShownModule() override { return ++opened, true; }
  void ShowStopPosition() override {}
  void ClearCurrentLine() override {}
  void ReturnToStopModule() override {}
  void BringToFront() override { ++fronts; }
  void SendToBottom() override {}
  void CloseMainWindow() override {}
  void ShowStopMessage(const std::u16string&) override {}
  int opened = 0, fronts = 0;
};

std::vector<uint8_t> StopRecord(int32_t line, int32_t level, int32_t marker, const char16_t* file = u"C:\\T\\A.PRG") {
  std::vector<uint8_t> r(1216, 0);
  std::memcpy(r.data(), &line, 4);
  std::memcpy(r.data() + 4, file, 2 * std::char_traits<char16_t>::length(file));
  std::memcpy(r.data() + 1208, &level, 4);
  std::memcpy(r.data() + 1212, &marker, 4);
  return r;
}

class SteppingTest : public ::testing::Test {
 protected:
  // Reports the line; answers whether it stopped.
  bool Report(int32_t line, int32_t level, int32_t marker = 1) {
    const std::vector<uint8_t> record = StopRecord(line, level, marker);
    const DebugNoticeBlock block{record.data(), record.size()};
    session.HandleDebuggeeNotification(0, &block);
    return session.state.stopped;
  }
  CZqvComm comm;
  CountingWindows windows;
  CDebugSession session{comm, windows};
};

TEST_F(SteppingTest, TheRememberedLine) {
  struct Case {
    int32_t marker;
    bool stopsAgain;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    session.state = DebuggingState{};
    session.state.breakAtNextLine = true;
    ASSERT_TRUE(Report(7, 1, c.marker));
    EXPECT_EQ(session.state.stopModule, u"c:\\t\\a.prg");  // lower-cased
    // The same line again with a check that applies.
    session.state.stepIntoPending = true;
    EXPECT_EQ(Report(7, 1, c.marker), c.stopsAgain);
    // Another line stops in any case.
    session.state.stepIntoPending = true;
    EXPECT_TRUE(Report(8, 1, c.marker));
  }
}

TEST_F(SteppingTest, StepOverAndOutByLevel) {
  // Step over from level 3: deeper lines pass, level 3 or lower stops.
  session.state.currentLevel = 3;
  session.state.stopped = true;
  session.state.savedLevel = 3;
  session.state.stepOverPending = true;
  EXPECT_FALSE(Report(20, 4));
  EXPECT_FALSE(Report(21, 5));
  EXPECT_TRUE(Report(12, 3));
  // Step out from level 3: level 3 passes, level 2 stops and is current.
  session.state.savedLevel = 3;
  session.state.stepOutPending = true;
  EXPECT_FALSE(Report(13, 3));
  EXPECT_TRUE(Report(30, 2));
  EXPECT_EQ(session.state.currentLevel, 2);
  EXPECT_FALSE(session.state.stepOutPending);
}

TEST_F(SteppingTest, TheFirstTrueCheckDecides) {
  // Step into decides: step over stays pending, break at next line stays set.
  session.state.stepIntoPending = true;
  session.state.stepOverPending = true;
  session.state.savedLevel = 5;
  session.state.breakAtNextLine = true;
  EXPECT_TRUE(Report(3, 1));
  EXPECT_FALSE(session.state.stepIntoPending);
  EXPECT_TRUE(session.state.stepOverPending);
  // The stop clears break at next line afterwards, as every stop does.
  EXPECT_FALSE(session.state.breakAtNextLine);
  // Run to cursor: the file compares by the locale, the line exactly.
  session.state = DebuggingState{};
  session.state.runToCursorFile = u"c:\\t\\a.prg";
  session.state.runToCursorLine = 9;
  EXPECT_FALSE(Report(8, 1));
  EXPECT_TRUE(Report(9, 1));
  EXPECT_EQ(session.state.runToCursorLine, -1);
  EXPECT_TRUE(session.state.runToCursorFile.empty());
}

TEST_F(SteppingTest, RecordsThatAreNotWholeRunOn) {
  session.state.breakAtNextLine = true;
  std::vector<uint8_t> shortRecord = StopRecord(4, 1, 1);
  shortRecord.resize(1000);
  DebugNoticeBlock block{shortRecord.data(), shortRecord.size()};
  session.HandleDebuggeeNotification(0, &block);
  EXPECT_FALSE(session.state.stopped);
  // A file name without its zero inside the record.
  std::vector<uint8_t> noZero = StopRecord(4, 1, 1);
  for (size_t at = 4; at < 1204; at += 2) noZero[at] = 'a';
  block = {noZero.data(), noZero.size()};
  session.HandleDebuggeeNotification(0, &block);
  EXPECT_FALSE(session.state.stopped);
  EXPECT_TRUE(session.state.breakAtNextLine);  // still armed for a sound report
  // Codes of 8 and above are ignored and change nothing.
  session.HandleDebuggeeNotification(9, nullptr);
  EXPECT_EQ(session.state.currentNotice, 8);
  EXPECT_TRUE(Report(4, 1));
}

TEST_F(SteppingTest, TheGreetingResets) {
  session.state.currentLevel = 4;
  session.state.stepOverPending = session.state.stepIntoPending = session.state.stepOutPending = true;
  session.state.rememberedLine = 9;
  session.HandleDebuggeeNotification(6, nullptr);
  EXPECT_EQ(session.state.currentLevel, 0);
  EXPECT_FALSE(session.state.stepOverPending || session.state.stepIntoPending || session.state.stepOutPending);
  EXPECT_EQ(session.state.rememberedLine, 0);
  // The program's start arms the first line.
  const char16_t name[] = u"C:\\T\\B.PRG";
  DebugNoticeBlock start{reinterpret_cast<const uint8_t*>(name), sizeof name};
  session.HandleDebuggeeNotification(5, &start);
  EXPECT_EQ(session.state.shownModule, u"c:\\t\\b.prg");
  EXPECT_TRUE(session.state.breakAtNextLine);
  EXPECT_EQ(windows.opened, 1);
}

}  // namespace
}  // namespace vorn::debugger
