// The debugger's start-up decisions: the switches of its command line, the
// settings file they choose and the pipe and semaphore names of a number.
#include <gtest/gtest.h>

#include "debugger/debugger_app.h"
#include "debugger/zqv_comm.h"

namespace vorn::debugger {
namespace {

TEST(DebuggerCommandLine, Switches) {
  struct Case {
    const char16_t* line;
    bool attach;
    int32_t pipe;
    const char16_t* folder;
    const char16_t* program;
  } cases[] = {
      {u"", false, 0, u"", u""},
      {u"-d1234", true, 1234, u"", u""},
      {u"-D 77", true, 77, u"", u""},
      // After a blank before the number no further switch is read.
      {u"-d 77 -Fprog", true, 77, u"", u""},
      {u"-d5 -Fprog", true, 5, u"", u"prog.prg"},
      {u"  -Cc:\\dbg\\ -Fprog", false, 0, u"c:\\dbg\\", u"prog.prg"},
      {u"-fprog.txt", false, 0, u"", u"prog.txt"},
      {u"-Fdir.x\\prog", false, 0, u"", u"dir.x\\prog.prg"},
      // Another letter ends the switches.
      {u"-X -d3", false, 0, u"", u""},
      // The number is read to at most 20 characters.
      {u"-d0000000000000000000012", true, 0, u"", u""},
  };
  for (const Case& c : cases) {
    const DebuggerCommandLine got = ParseDebuggerCommandLine(c.line);
    SCOPED_TRACE(std::string(got.programFile.begin(), got.programFile.end()));
    EXPECT_EQ(got.attach, c.attach);
    EXPECT_EQ(got.pipeNumber, c.pipe);
    EXPECT_EQ(got.settingsFolder, c.folder);
    EXPECT_EQ(got.programFile, c.program);
  }
  // A program file name is cut at 259 characters (and then has no extension).
  std::u16string longName(u"-F");
  longName.append(300, u'a').append(u".prg");
  std::u16string cut(259, u'a');
  cut.append(u".prg");
  EXPECT_EQ(ParseDebuggerCommandLine(longName).programFile, cut);
}

TEST(DebuggerCommandLine, SettingsFile) {
  EXPECT_EQ(DebuggerSettingsFile(u"c:\\dbg\\", u"c:\\prog\\"), u"c:\\dbg\\VORNDEBUG.INI");
  // A folder without its separator still names the folder.
  EXPECT_EQ(DebuggerSettingsFile(u"c:\\dbg", u"c:\\prog\\"), u"c:\\dbg\\VORNDEBUG.INI");
  EXPECT_EQ(DebuggerSettingsFile(u"", u"c:\\prog\\"), u"c:\\prog\\VORNDEBUG.INI");
}

TEST(DebuggerPipe, Names) {
  struct Case {
    bool attach;
    int32_t number;
    const char16_t* pipe;
    const char16_t* semaphore;
  } cases[] = {
      {false, 0, u"\\\\.\\pipe\\DEBUGGER", u"DebuggerSemaphore0"},
      {true, 0, u"\\\\.\\pipe\\DEBUGGER", u"DebuggerSemaphore0"},
      {true, 1234, u"\\\\.\\pipe\\DEBUGGER1234", u"DebuggerSemaphore1234"},
  };
  for (const Case& c : cases) {
    CZqvComm comm;
    std::u16string name;
    comm.Start(false, -1);  // only the machine list
    ASSERT_TRUE(comm.BuildPipeName(c.number, name, c.attach));
    EXPECT_EQ(name, c.pipe);
    EXPECT_EQ(comm.SemaphoreName(), c.semaphore);
  }
}

}  // namespace
}  // namespace vorn::debugger
