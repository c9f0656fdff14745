// A procedure file opened twice is loaded once and counts two uses; each
// CLOSE PROCEDURE takes one off, and the file goes with the last.
#include "engine/interp/procedure_files.h"

#include <gtest/gtest.h>

#include "engine/interp/loader.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class ProcedureFilesTest : public testing::QelTest {};

TEST_F(ProcedureFilesTest, AFileOpenedTwiceIsLoadedOnceAndCountsTwoUses) {
  testing::ScratchFolder folder("procedure-files", testing::ScratchFolder::kEnter);
  folder.Write("a.prg", "PROCEDURE p\r\n? \"A\"\r\nRETURN\r\n");
  const size_t before = LoadedProgramCount();
  OpenProcedureFile(u"a", true, false);
  OpenProcedureFile(u"a", true, false);
  EXPECT_EQ(LoadedProgramCount(), before + 1);
  const std::u16string name = ProcedureFileName(u"a");
  bool persistent = true;
  EXPECT_EQ(CloseProcedureFile(name, false, &persistent), 2);
  EXPECT_FALSE(persistent);
  EXPECT_EQ(CloseProcedureFile(name, false), 1);
  EXPECT_EQ(CloseProcedureFile(name, false), 0);
  EXPECT_EQ(LoadedProgramCount(), before);
}

}  // namespace
}  // namespace vorn
