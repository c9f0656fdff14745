// MODIFY COMMAND typed at the command level offers the edited file to the
// recent files (with the editing action); run from a program it does not.
// A procedure file edited while one of its routines runs keeps its old code
// until the command line ends, and then its new code answers.
#include <string>

#include <gtest/gtest.h>

#include "engine/builtins/recent_lists.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class EditCommandTest : public testing::QelTest {
 protected:
  testing::ScratchFolder folder_{"editcommand", testing::ScratchFolder::kEnter};
};

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

TEST_F(EditCommandTest, TheCommandLevelRecordsTheEditedFile) {
  RunCommandLine(u"SET DESIGN ON");
  RunCommandLine(u"SET EDITOR TO \"touch\"");
  RunCommandLine(u"MODIFY COMMAND typed");
  ASSERT_FALSE(RecentFiles().Items().empty());
  EXPECT_TRUE(EndsWith(RecentFiles().Items().front().path, u"typed.prg"));
  EXPECT_EQ(RecentFiles().Items().front().action, 9);
  folder_.Write("inner.prg", "SET EDITOR TO \"touch\"\nMODIFY COMMAND fromprogram\n");
  RunCommandLine(u"DO inner");
  // The program run at the command level is listed; what it edits is not.
  EXPECT_TRUE(EndsWith(RecentFiles().Items().front().path, u"inner.prg"));
  EXPECT_EQ(RecentFiles().Items().front().action, 4);
  for (const CRecentItem& item : RecentFiles().Items()) EXPECT_FALSE(EndsWith(item.path, u"fromprogram.prg"));
  RunCommandLine(u"SET EDITOR TO");
}

TEST_F(EditCommandTest, AFileEditedWhileItsRoutineRunsChangesWhenTheLineEnds) {
  testing::CaptureOutput output;
  RegisterOutputDevices(&output);
  folder_.Write("said.prg",
                "PROCEDURE speak\n? \"old\"\nPROCEDURE rewrite\nMODIFY COMMAND said\nDO speak\n");
  folder_.Write("new.txt", "PROCEDURE speak\n? \"new\"\n");
  RunCommandLine(u"SET DESIGN ON");
  RunCommandLine(u"SET EDITOR TO \"cp new.txt\"");
  RunCommandLine(u"SET PROCEDURE TO said");
  RunCommandLine(u"DO rewrite");
  EXPECT_EQ(output.Take(), u"\nold");
  RunCommandLine(u"DO speak");
  EXPECT_EQ(output.Take(), u"\nnew");
  RunCommandLine(u"CLOSE PROCEDURE said");
  RunCommandLine(u"SET EDITOR TO");
  RegisterOutputDevices(nullptr);
}

}  // namespace
}  // namespace vorn
