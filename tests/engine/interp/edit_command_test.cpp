// MODIFY COMMAND typed at the command level offers the edited file to the
// recent files (with the editing action); run from a program it does not.
#include <string>

#include <gtest/gtest.h>

#include "engine/builtins/recent_lists.h"
#include "engine/interp/program_driver.h"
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
  EXPECT_TRUE(EndsWith(RecentFiles().Items().front().path, u"typed.prg"));
  RunCommandLine(u"SET EDITOR TO");
}

}  // namespace
}  // namespace vorn
