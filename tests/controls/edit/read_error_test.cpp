// ON READERROR in place of an entry's date message: the program's command
// runs, no box is shown, and the commit is refused all the same.
#include <gtest/gtest.h>

#include "controls/edit/entry_checks.h"
#include "controls/edit/string_edit.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "host/os/modal_answers.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class ReadError : public testing::QelTest {
 protected:
  void SetUp() override {
    saved_ = GetSetState();
    RegisterOutputDevices(&capture_);
    ClearModalAnswers();
  }
  void TearDown() override {
    RunCommandLine(u"ON READERROR");
    RegisterOutputDevices(nullptr);
    GetSetState() = saved_;
  }
  SetState saved_;
  testing::CaptureOutput capture_;
};

TEST_F(ReadError, TheCommandRunsInsteadOfTheMessage) {
  GetSetState().dateFormat = kDateAmerican;
  CStringEdit edit;
  edit.value.type = kTypeDate;
  edit.value.flags = TypeFlags(kTypeDate);
  edit.SetPicture(u"@D");
  edit.ReplaceText(u"13/01/99");
  edit.cursor = 4;
  RunCommandLine(u"ON READERROR ?? 'read error '");
  PushModalAnswer(u"box 2");  // a box would take this answer
  EXPECT_FALSE(CheckEntryBeforeCommit(edit));
  EXPECT_EQ(capture_.out, u"read error ");
  EXPECT_TRUE(TakeModalAnswer(u"box").has_value()) << "no box was shown";
  EXPECT_EQ(edit.text, u"13/01/99");
  EXPECT_EQ(edit.cursor, 0);
}

}  // namespace
}  // namespace vorn
