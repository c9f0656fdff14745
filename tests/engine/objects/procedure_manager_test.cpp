// The procedure manager's questions about source files, and its loading and
// unloading of procedure files.
#include "engine/objects/procedure_manager.h"

#include <gtest/gtest.h>

#include "engine/interp/procedure_files.h"
#include "host/os/text.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class ProcedureManagerTest : public testing::QelTest {
 protected:
  // Returns the full path, so the questions about a file do not depend on the current folder.
  std::u16string Write(const char* name, std::string_view text) {
    testing::WriteFile(folder_.Path() / name, text);
    return Utf8ToUtf16((folder_.Path() / name).string());
  }
  testing::ScratchFolder folder_{"procman", testing::ScratchFolder::kEnter};
};

TEST_F(ProcedureManagerTest, ClassesOfAFileByBase) {
  const std::u16string file = Write("two.prg",
                                    "* classes\r\nCLASS A OF FORM\r\nENDCLASS\r\nclass b of other custom\r\n"
                                    "ENDCLASS\r\nCLASS C(x) OF y\r\nENDCLASS\r\n* CLASS Gone OF form\r\n"
                                    "&& comment naming class Later\r\n");
  CProcedure& p = TheProcedure();
  EXPECT_EQ(p.CountClassesInFile(file, u"form"), 1);
  // Without a base all three classes count: A, b and C. With "form" above just A does, whatever
  // the case, and the commented Gone does not.
  EXPECT_EQ(p.CountClassesInFile(file, std::nullopt), 3);
  std::u16string name;
  // Positions count from 0, so 1 is the second class. With a base given, only matching classes are
  // counted: C is third in the file but number 0 for "Y".
  ASSERT_TRUE(p.FindClassInFile(file, name, 1, std::nullopt));
  EXPECT_EQ(name, u"b");
  ASSERT_TRUE(p.FindClassInFile(file, name, 0, u"Y"));
  EXPECT_EQ(name, u"C");  // the parameter list is not part of the name
  // Starts as true so that the false expected for A has to be written by the call.
  bool custom = true;
  ASSERT_TRUE(p.FirstClassInFile(file, name, custom));
  EXPECT_EQ(name, u"A");
  EXPECT_FALSE(custom);
  EXPECT_TRUE(p.FileHasClass(file, u"B"));
  EXPECT_FALSE(p.FileHasClass(file, u"Later"));
  EXPECT_FALSE(p.FileHasClass(file, u"Gone"));
  // A missing file counts as one without classes; it raises no error.
  EXPECT_EQ(p.CountClassesInFile(Utf8ToUtf16((folder_.Path() / "missing.prg").string()), std::nullopt), 0);
  EXPECT_FALSE(p.FileHasClass(Utf8ToUtf16((folder_.Path() / "missing.prg").string()), u"A"));
}

TEST_F(ProcedureManagerTest, RemovingAClassKeepsEverythingElse) {
  const std::u16string file =
      Write("forms.prg", "x = 1\nCLASS A OF FORM\n\tthis.v = 1\nENDCLASS\nclass b of other\n\tthis.w = 2\nendclass\n");
  TheProcedure().RemoveClassFromFile(file, u"a");
  // The class goes from its CLASS line through ENDCLASS, its name matched without regard to case.
  // The remaining lines get CR LF ends, and the tab turns into eight spaces.
  EXPECT_EQ(testing::ReadFile(folder_.Path() / "forms.prg"),
            "x = 1\r\nclass b of other\r\n        this.w = 2\r\nendclass\r\n");
}

TEST_F(ProcedureManagerTest, LoadsAndUnloadsAProcedureFile) {
  Write("with blank.prg", "PROCEDURE p\n? 'P'\n");
  CProcedure& p = TheProcedure();
  // The name is given without an extension and with a blank in it, yet finds "with blank.prg".
  ASSERT_TRUE(p.LoadProcedureFile(u"with blank", false));
  int status = -1;
  p.UnloadFile(u"with blank", &status);
  EXPECT_EQ(status, 1);
  // The status is 1 when the file was loaded and is now gone, 0 when there was nothing to unload.
  p.UnloadFile(u"with blank", &status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(p.LoadProcedureFile(u"nosuch", false));
}

}  // namespace
}  // namespace vorn
