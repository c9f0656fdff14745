// What the debugger program does otherwise with the shared code: the
// conditions the shared code checks are reported only once a program
// registered its reporter (the debugger's ends the program with exit code
// 3 after its boxes), and memory text streams keep nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/substitutes.h"
#include "engine/objects/file_streams.h"
#include "platform/assertions.h"
#include "platform/char_services.h"
#include "platform/locale.h"

namespace vorn::debugger {
namespace {

std::vector<std::string> reported;
void Record(const char* expression, const char* file, int line) {
  reported.push_back(std::string(expression) + " in " + file + (line > 0 ? "" : " without a line"));
}

TEST(DebuggerChecks, TheSharedCodeReportsOnlyToARegisteredReporter) {
  CLocale* kept = CurrentLocale;
  CurrentLocale = nullptr;
  reported.clear();
  CharToUpper(u'a');  // no reporter: not checked
  EXPECT_TRUE(reported.empty());
  SetAssertionReporter(Record);
  CharToUpper(u'a');
  CLocale unloaded;
  unloaded.Close();
  CLocale system;
  ASSERT_EQ(system.Open(u"WINDOWS"), 0);
  system.InitFromDriver(0);
  CurrentLocale = &system;
  CharToLower(u'A');  // a loaded locale: nothing more
  SetAssertionReporter(nullptr);
  CurrentLocale = kept;
  EXPECT_EQ(reported, (std::vector<std::string>{"GLOBALLOCALE->IsLoaded() in char_services.cpp",
                                                "IsLoaded() in locale.cpp", "!IsLoaded() in locale.cpp"}));
}

TEST(DebuggerChecksDeathTest, AFailedCheckEndsTheDebuggerWithExitCode3) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallDebuggerSubstitutes();
        CurrentLocale = nullptr;
        CharToUpper(u'a');
      },
      ::testing::ExitedWithCode(3),
      "Assertion failed: GLOBALLOCALE->IsLoaded\\(\\), file char_services.cpp, line [0-9]+(.|\n)*Abnormal program "
      "termination");
}

TEST(DebuggerSubstitutes, MemoryTextStreamsKeepNothing) {
  InstallDebuggerSubstitutes();
  SetAssertionReporter(nullptr);
  CMemTextFileStream stream;
  EXPECT_EQ(stream.WriteText(u"abc", 3), 0u);
  stream.WriteLine(u"a line");
  stream.WriteString(u"more");
  EXPECT_TRUE(stream.Text().empty());
  stream.SeekToBegin();
  char16_t buffer[16] = {};
  EXPECT_EQ(stream.ReadText(buffer, 16), 0u);
  EXPECT_EQ(stream.ReadLine(buffer, 15), nullptr);
  EXPECT_EQ(stream.Seek(0, 0), -1);
  CMemTextFileStream::KeepNothing(false);
  stream.WriteLine(u"kept");
  EXPECT_EQ(stream.Text(), u"kept\r\n");
}

}  // namespace
}  // namespace vorn::debugger
