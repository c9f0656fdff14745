// The checked deletion, the trash and the disk-space helpers at unit level:
// a read-only file is refused with 24 and stays, a missing one is named on
// the progress line under SET TALK, a deletion with recycle moves the file
// into the user's trash with its record, thousands separators, and FSIZE of
// a sparse file beyond 4 GB.
#include "engine/interp/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/builtins/file_functions.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "host/os/characters.h"
#include "host/os/text.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class FileCommandsTest : public testing::QelTest {
 protected:
  void SetUp() override { RegisterOutputDevices(&capture_); }
  void TearDown() override {
    RunCommandLine(u"SET TALK OFF");
    RegisterOutputDevices(nullptr);
  }
  testing::CaptureOutput capture_;
};

TEST_F(FileCommandsTest, AReadOnlyFileIsRefusedAndStays) {
  testing::ScratchFolder folder("erase", testing::ScratchFolder::kEnter);
  const std::string path = folder.Write("ro.txt", "keep");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  try {
    DeleteFileChecked(u"ro.txt", true, false, false);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 24);
  }
  EXPECT_EQ(folder.Read("ro.txt"), "keep");
}

TEST_F(FileCommandsTest, AMissingFileIsNamedUnderTalk) {
  testing::ScratchFolder folder("erase", testing::ScratchFolder::kEnter);
  RunCommandLine(u"SET TALK ON");
  EXPECT_FALSE(DeleteFileChecked(u"nosuch.txt", true, false, false));
  EXPECT_EQ(capture_.status, u"File nosuch.txt does not exist.");
  folder.Write("gone.txt", "x");
  EXPECT_TRUE(DeleteFileChecked(u"gone.txt", true, false, false));
  EXPECT_EQ(capture_.status, u"gone.txt deleted");
  EXPECT_FALSE(std::filesystem::exists(folder / "gone.txt"));
}

TEST_F(FileCommandsTest, RecycleMovesTheFileIntoTheTrash) {
  testing::ScratchFolder folder("trash", testing::ScratchFolder::kEnter);
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string before = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", (folder.Text() + "/data").c_str(), 1);
  folder.Write("old.txt", "bytes");
  folder.Write("again.txt", "more");
  const bool gone = DeleteFileChecked(u"old.txt", false, true, false);
  std::filesystem::rename(folder / "again.txt", folder / "old.txt");
  const bool goneAgain = DeleteFileChecked(u"old.txt", false, true, false);
  if (saved)
    ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(gone);
  EXPECT_TRUE(goneAgain);
  EXPECT_EQ(folder.Read("data/Trash/files/old.txt"), "bytes");
  EXPECT_EQ(folder.Read("data/Trash/files/old.2.txt"), "more") << "a second file of the name takes a new one";
  const std::string info = folder.Read("data/Trash/info/old.txt.trashinfo");
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + folder.Text() + "/old.txt\nDeletionDate=", 0), 0u) << info;
  EXPECT_TRUE(std::filesystem::exists(folder / "data/Trash/info/old.2.txt.trashinfo"));
}

TEST_F(FileCommandsTest, ThousandsSeparatorsAndSizesBeyondFourGigabytes) {
  std::u16string digits = u"1234567";
  InsertThousandsSeparators(digits);
  EXPECT_EQ(digits, u"1,234,567");
  for (const char16_t* text : {u"", u"123", u"1234", u"123456"}) {
    std::u16string same = text;
    InsertThousandsSeparators(same);
    EXPECT_EQ(same.size() > 3, same != text) << "only longer texts are grouped";
  }
  testing::ScratchFolder folder("size", testing::ScratchFolder::kEnter);
  const std::string path = folder.Write("big.bin", "");
  ASSERT_EQ(::truncate(path.c_str(), 5368709120LL), 0);
  RunCommandLine(u"? FSIZE('big.bin'), DISKSPACE() > 0");
  EXPECT_EQ(capture_.Take(), u"\n5368709120.00 true") << "the size is not wrapped at 32 bits";
}

// What HELP asks of the help engine: the topic typed (blanks before it cut
// to one, upper-cased), SET TOPIC's expression evaluated when help is asked
// for (in the work area it was set in), the default topic, and the leading
// keywords in full in the language's own help file.
TEST_F(FileCommandsTest, HelpAsksTheEngineForTheTopic) {
  struct Case {
    const char16_t* commands;
    const char16_t* file;
    const char16_t* key;
  };
  const Case cases[] = {
      {u"SET HELP TO x.hlp|s = '   abc'|HELP &s", u"x.hlp", u" ABC"},
      {u"SET HELP TO x.hlp|SET TOPIC TO|HELP", u"x.hlp", u"CONTENTS"},
      {u"SET HELP TO x.hlp|t = 'first'|SET TOPIC TO t + '!'|t = 'later'|HELP", u"x.hlp", u"later!"},
      {u"SET HELP TO x.hlp|m = 't'|SET TOPIC TO &m|t = 'again'|HELP", u"x.hlp", u"again"},
      {u"SET HELP TO vorn_en.hlp|SET TOPIC TO|HELP disp stat", u"vorn_en.hlp", u"DISPLAY STATUS"},
      {u"SET HELP TO vorn_en.hlp|HELP dele tag nosuch list", u"vorn_en.hlp", u"DELETE TAG NOSUCH LIST"},
      {u"SET HELP TO vorn_en.hlp|SET TOPIC TO 'list stru nosuch x'|HELP", u"vorn_en.hlp", u"LIST STRUCTURE nosuch x"},
      {u"SET HELP TO x.hlp|HELP disp stat", u"x.hlp", u"DISP STAT"},
  };
  testing::ScratchFolder folder("help", testing::ScratchFolder::kEnter);
  for (const Case& c : cases) {
    std::u16string commands = c.commands;
    for (size_t from = 0;;) {
      const size_t bar = commands.find(u'|', from);
      try {
        RunCommandLine(commands.substr(from, bar - from));
      } catch (const RuntimeError& e) {
        ADD_FAILURE() << ToUtf8(commands.substr(from, bar - from)) << ": error " << e.number;
      }
      if (bar == commands.npos) break;
      from = bar + 1;
    }
    const HelpRequest asked = LastHelpRequest();
    EXPECT_EQ(asked.command, HELP_PARTIALKEY) << ToUtf8(c.commands);
    EXPECT_TRUE(asked.file.ends_with(c.file)) << ToUtf8(asked.file);
    EXPECT_EQ(asked.key, c.key) << ToUtf8(c.commands);
  }
  // The help key is HELP without a topic.
  RunCommandLine(u"SET HELP TO x.hlp");
  RunCommandLine(u"SET TOPIC TO 'by key'");
  HelpKey();
  EXPECT_EQ(LastHelpRequest().key, u"by key");
  // An expression that no longer gives a text is refused when help is asked for.
  RunCommandLine(u"t = 'text'");
  RunCommandLine(u"SET TOPIC TO t");
  RunCommandLine(u"t = 5");
  try {
    EvaluateHelpTopic(true);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 163u);
  }
  EXPECT_EQ(EvaluateHelpTopic(false), u"") << "without raise the answer is only empty";
  RunCommandLine(u"SET TOPIC TO");
  RunCommandLine(u"SET HELP TO");
  RunCommandLine(u"RELEASE ALL");
}

}  // namespace
}  // namespace vorn
