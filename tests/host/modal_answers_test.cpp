// Modal runs never block: a message box takes the script's answer or its
// default button, writes one line to standard error and returns at once;
// the script comes from test pushes, then from the VORN_ANSWERS file.
#include "tests/file_bytes.h"
#include "host/os/modal_answers.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(ModalAnswers, AMessageBoxTakesItsDefaultOrTheScriptsAnswer) {
  ClearModalAnswers();
  // "box 7" names the button by its id, and 7 is IDNO. "cancel" gives IDCANCEL where the box has
  // such a button; a Yes/No box has none and answers IDNO instead.
  struct Case {
    const char16_t* script;  // null: no answer
    UINT type;
    int answer;
  } cases[] = {
      {nullptr, MB_YESNO, IDYES},
      {nullptr, MB_YESNO | MB_DEFBUTTON2, IDNO},
      {nullptr, MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {nullptr, MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {nullptr, MB_OK, IDOK},
      {u"box 7", MB_YESNO, IDNO},
      {u"cancel", MB_YESNO, IDNO},
      {u"cancel", MB_OKCANCEL, IDCANCEL},
  };
  for (const Case& c : cases) {
    // Each pushed answer is used up by the one box of its pass, so no case affects the next.
    if (c.script) PushModalAnswer(c.script);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, u"Save changes?", u"VORN", c.type), c.answer);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "box: VORN: Save changes? -> " + std::to_string(c.answer) + "\n") << "one line per box";
  }
}

TEST(ModalAnswers, TheAnswerFileIsReadInOrderAfterPushedAnswers) {
  // The process id in the name keeps test runs going on at the same time from sharing the file.
  const testing_files::RemovedAtEnd made(::testing::TempDir() + std::to_string(::getpid()) + "-vorn_answers.txt");
  const std::string& path = made.path();
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // anything reads it. The empty line counts for nothing.
  std::ofstream(path) << "box 2\n\nfile C:\\t\\a.prg\ndialog 1 1152=b.prg\n";
  setenv("VORN_ANSWERS", path.c_str(), 1);
  ClearModalAnswers();
  PushModalAnswer(u"menu 2004");
  auto first = TakeModalAnswer(u"menu");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, u"2004");
  EXPECT_EQ(ScriptedMessageBoxAnswer(MB_OKCANCEL), IDCANCEL);
  auto file = TakeModalAnswer(u"file");
  ASSERT_TRUE(file);
  // The backslash followed by t comes through as two characters, not as a tab.
  EXPECT_EQ(file->value, u"C:\\t\\a.prg");
  testing::internal::CaptureStderr();
  // The mismatched dialog line is consumed all the same, which is why the script is empty on the
  // next request.
  EXPECT_FALSE(TakeModalAnswer(u"color")) << "an answer of another kind answers nothing";
  EXPECT_NE(testing::internal::GetCapturedStderr().find("does not answer a color"), std::string::npos);
  EXPECT_FALSE(TakeModalAnswer(u"box")) << "the script is used up";
  unsetenv("VORN_ANSWERS");
  ClearModalAnswers();
}

}  // namespace
}  // namespace vorn
