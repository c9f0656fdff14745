/*
 * Checks the names built for temporary files, the bookkeeping of reserved file names and the text
 * form of table specifications. The fixture works in a scratch folder named after the process id,
 * and the expected temporary names are computed from the same id, so no fixed name appears in the
 * tests. Some steps create files on purpose to make a name taken and force the next letter.
 */
#include "engine/objects/file_names.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/interp/errors.h"
#include "engine/interp/startup.h"
#include "host/os/kernel_objects.h"
#include "platform/path_names.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class FileNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override {
    // The old folder is saved before the change and `here_` is read after it. The tests append
    // file names straight to `here_`, so it must end in a separator.
    saved_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("vorn_names_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
    here_ = GetCurrentDirectoryName();
  }
  void TearDown() override {
    // The process leaves the scratch folder before it is deleted, so that it is never left in a
    // folder that no longer exists.
    fs::current_path(saved_);
    fs::remove_all(folder_);
  }
  // The process id's base-32 digits, lowest first.
  static std::u16string PidDigits() {
    std::u16string d;
    unsigned pid = static_cast<unsigned>(::getpid());
    // Each round takes five bits. For process id 1000 the digits are 8 (1000 & 31), v (31), 0 and
    // 0, giving 8v00, which the test below splits into 8.v00.
    for (int i = 0; i < 4; ++i, pid >>= 5) d += u"0123456789abcdefghijklmnopqrstuv"[pid & 31];
    return d;
  }
  fs::path saved_, folder_;
  std::u16string here_;
};

TEST_F(FileNames, TemporaryNamesFollowTheTwoTemplates) {
  const std::u16string d = PidDigits();
  const std::u16string expected = d.substr(0, 1) + u"." + d.substr(1);
  // Successive calls alternate between the two templates, so the third call below is back at the
  // first one and meets the file made in between.
  const std::u16string first = TempFileName(here_), second = TempFileName(here_);
  EXPECT_EQ(first, here_ + u"ZQV20" + expected);
  EXPECT_EQ(second, here_ + u"ZQV0" + expected);
  std::ofstream(folder_ / fs::path(std::string("ZQV20") + std::string(expected.begin(), expected.end()))) << "x";
  EXPECT_EQ(TempFileName(here_), here_ + u"ZQV2a" + expected) << "the next letter when the name is taken";
  EXPECT_FALSE(fs::exists(folder_ / fs::path(std::string("ZQV0") + std::string(expected.begin(), expected.end()))))
      << "a name only: nothing is made";

  std::u16string templ = here_ + u"tabXXXXXX";
  HANDLE file = nullptr;
  EXPECT_EQ(CreateUniqueFile(templ, &file), 0u);
  EXPECT_EQ(templ, here_ + u"tab0" + expected);
  CloseHandle(file);
  std::u16string again = here_ + u"tabXXXXXX";
  EXPECT_EQ(CreateUniqueFile(again, nullptr), 0u);
  EXPECT_EQ(again, here_ + u"taba" + expected) << "the first name is taken: the next letter";
  std::u16string missing = here_ + u"none\\tabXXXXXX";
  EXPECT_EQ(CreateUniqueFile(missing, nullptr), 1u) << "cannot create, quietly numbered";
}

TEST_F(FileNames, ReservationsAndTableSpecs) {
  CFileNameManager names;
  names.Reserve(u"C:\\a\\t.dbf");
  // Names are compared without regard to case and reservations are counted: this is the second one
  // for the same file, so the first Release must still leave it reserved.
  names.Reserve(u"c:\\A\\T.DBF");
  names.Release(u"C:\\a\\t.dbf");
  EXPECT_TRUE(names.IsReserved(u"C:\\A\\t.dbf"));
  try {
    names.CheckNotReserved(u"C:\\a\\t.dbf");
    ADD_FAILURE() << "a reserved name passes";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 9u);
  }
  names.Release(u"C:\\a\\t.dbf");
  EXPECT_FALSE(names.IsReserved(u"C:\\a\\t.dbf"));
  // Returning without a throw is the whole check here.
  names.CheckNotReserved(u"C:\\a\\t.dbf");

  TableFileSpec spec;
  InitTableFileSpecOfType(spec, 2);
  EXPECT_EQ(spec.tableType, 2);
  spec.fileName = u"C:\\My Data\\t.db";
  EXPECT_EQ(TableFileSpecToText(spec, u':'), u"\"C:\\My Data\\t.db\"");
  spec.databaseName = u"sales";
  spec.fileName = u"orders";
  EXPECT_EQ(TableFileSpecToText(spec, u':'), u":sales:orders");
  InitTableFileSpec(spec);
  EXPECT_EQ(spec.tableType, 1);
  EXPECT_TRUE(spec.databaseName.empty());
}

}  // namespace
}  // namespace vorn
