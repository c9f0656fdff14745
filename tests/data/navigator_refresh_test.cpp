// The table commands and the Database object's table utilities, opening
// and closing tell the navigator that the current location may have
// changed: the commands ask a refresh, the object asks one when idle.
#include <gtest/gtest.h>

#include <string>

#include "data_fixture.h"
#include "engine/services/navigator.h"
#include "host/os/text.h"

namespace vorn::data {
namespace {

// Counts immediate and idle requests separately, so a step that asks for the wrong kind fails even
// if the total is right.
struct CountingNavigator : INavigatorServices {
  int refreshes = 0, idleRefreshes = 0;
  void RefreshNavigator() override { ++refreshes; }
  void RefreshNavigatorIfIdle() override { ++idleRefreshes; }
  void NotifyNavigatorFileChanged(std::u16string_view) override {}
  void RepaintNavigatorFile(std::u16string_view) override {}
  std::u16string SelectedNavigatorPath() override { return {}; }
};

class NavigatorRefreshTest : public ProgramDataTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    // The registration holds a pointer to a fixture member, so TearDown must withdraw it before
    // the fixture is destroyed.
    RegisterNavigatorServices(&navigator);
  }
  void TearDown() override {
    // Withdrawn before RELEASE ALL, so that whatever releasing the variables sets off no longer
    // reaches the counter.
    RegisterNavigatorServices(nullptr);
    RunCommandLine(u"RELEASE ALL");
    ProgramDataTest::TearDown();
  }
  CountingNavigator navigator;
};

// The steps depend on their order: each table made by a copy is renamed and then removed by the
// following steps, and the object must be active before its table methods run. Creating it and
// setting databaseName ask for nothing; switching active either way asks for one idle refresh.
TEST_F(NavigatorRefreshTest, TableCommandsAndDatabaseObjectsRefreshTheNavigator) {
  Start();
  struct Step {
    const char16_t* line;
    int refreshes, idleRefreshes;
  } steps[] = {
      {u"COPY TABLE people TO copied", 1, 0},
      {u"RENAME TABLE copied TO renamed", 1, 0},
      {u"DELETE TABLE renamed", 1, 0},
      {u"d = NEW Database()", 0, 0},
      {u"d.databaseName = \"\"", 0, 0},
      {u"d.active = true", 0, 1},
      {u"d.copyTable(\"people\", \"second\")", 0, 1},
      {u"d.renameTable(\"second\", \"third\")", 0, 1},
      {u"d.dropTable(\"third\")", 0, 1},
      {u"d.active = false", 0, 1},
  };
  for (const Step& step : steps) {
    // Zeroed before each step, so the expected counts belong to that line alone and do not add up.
    navigator.refreshes = navigator.idleRefreshes = 0;
    std::u16string argument;
    // 0 means the line raised no error; otherwise the error's argument is printed beside the line.
    EXPECT_EQ(RaisedError([&] { Run(step.line); }, &argument), 0u) << Utf16ToUtf8(step.line) << ": " << Utf16ToUtf8(argument);
    EXPECT_EQ(navigator.refreshes, step.refreshes) << Utf16ToUtf8(step.line);
    EXPECT_EQ(navigator.idleRefreshes, step.idleRefreshes) << Utf16ToUtf8(step.line);
  }
  // The copy was renamed to third and dropped, so its file must be gone, while the source table
  // stays.
  EXPECT_FALSE(std::filesystem::exists(Path("third.dbf")));
  EXPECT_TRUE(std::filesystem::exists(Path("people.dbf")));
}

}  // namespace
}  // namespace vorn::data
