// Work areas over the table driver: a table opened in an area is what the
// interpreter's names, field reads and assignments reach.
#include "data/workarea/work_areas.h"

#include "data/workarea/fenwa_driver.h"
#include "data_fixture.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn::data {
namespace {

class WorkAreasTest : public DataLayerTest {
 protected:
  static void SetUpTestSuite() {
    DataLayerTest::SetUpTestSuite();
    InitCompiler();
  }
  void SetUp() override {
    DataLayerTest::SetUp();
    RegisterOutputDevices(&capture_);
  }
  void TearDown() override {
    RegisterOutputDevices(nullptr);
    DataLayerTest::TearDown();
  }
  std::u16string Run(std::u16string_view line) {
    RunCommandLine(line);
    return capture_.Take();
  }
  static void Use(int area, const char16_t* name, uint16_t flags = kOpenExclusive) {
    TableOpenRequest request;
    request.tableName = name;
    request.tableKind = 1;
    UseTable(area, request, flags);
  }
  testing::CaptureOutput capture_;
};

TEST_F(WorkAreasTest, QelReadsAndAssignsTheFieldsOfTheSelectedArea) {
  Start();
  Use(0, u"people.dbf");
  EXPECT_EQ(Run(u"? name, age"), u"\nANN         31");
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(0);
  ASSERT_NE(driver, nullptr);
  driver->Skip(1, 0);
  EXPECT_EQ(Run(u"? people->name"), u"\nBOB       ");
  TestValue age(int32_t{43});
  WorkAreas().AssignField(*driver->FieldCellAt(1), age);
  EXPECT_EQ(Run(u"? age + 1"), u"\n        44");
  EXPECT_EQ(WorkAreas().AliasWorkArea(static_cast<uint16_t>(NameTableFind(u"PEOPLE"))), 0);
  CloseWorkArea(0);
  EXPECT_EQ(WorkAreas().DriverHandle(0), -1);
  EXPECT_EQ(CFenwaDriver::LiveCount(), 0);
}

TEST_F(WorkAreasTest, TheRoadLeavesATablePythonReads) {
  Start();
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  for (const char16_t* line : {u"USE people", u"GO BOTTOM", u"APPEND BLANK", u"REPLACE name WITH \"DEE\", age WITH 19",
                               u"USE"})
    Run(line);
  EXPECT_EQ(RunPython("people.dbf", "t = dbfread.DBF(path)\nfor r in t:\n  print(r['NAME'], r['AGE'])\nprint(len(t))"),
            "ANN 31\nBOB 42\nCID 27\nDEE 19\n4\n");
  // The header's last update is today's date.
  const std::vector<uint8_t> bytes = Bytes("people.dbf");
  int16_t year = 0;
  uint16_t month = 0, day = 0;
  vxe::DateDecode(vxe::Today(), month, day, year);
  EXPECT_EQ(bytes[1], year - 1900);
  EXPECT_EQ(bytes[2], month);
  EXPECT_EQ(bytes[3], day);
}

TEST_F(WorkAreasTest, AFailedUseLeavesTheAreaClosed) {
  Start();
  std::u16string argument;
  EXPECT_EQ(RaisedError([] { Use(3, u"nosuch"); }, &argument), 30u);
  EXPECT_EQ(argument, u"nosuch");
  EXPECT_EQ(WorkAreas().DriverHandle(3), -1);
  EXPECT_EQ(CurrentWorkAreaSet().FirstFreeArea(), 0);
  Use(0, u"people.dbf", 0);
  Use(1, u"people.dbf", 0);  // another area: the alias is taken, so "_2"
  EXPECT_EQ(CurrentWorkAreaSet().DriverOf(1)->Alias(), u"_2");
  EXPECT_EQ(CurrentWorkAreaSet().FirstFreeArea(), 2);
}

}  // namespace
}  // namespace vorn::data
