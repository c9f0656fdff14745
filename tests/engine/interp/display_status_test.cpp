// The lines of DISPLAY STATUS: the settings first (no table is open), then
// the 42 switches in four columns filled down first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/display_status.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

class DisplayStatus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override { saved_ = GetSetState(); }
  void TearDown() override {
    GetSetState() = saved_;
    ClearFunctionKeyText(9);
    ClearFunctionKeyText(19);
  }
  SetState saved_;
};

TEST_F(DisplayStatus, SettingsThenSwitchColumns) {
  SetState& set = GetSetState();
  set.path = u"c:\\data";
  set.decimals = 4;
  set.typeAhead = 60;
  set.switches[kSetCurrency] = 0;
  set.switches[kSetTalk] = 1;
  SetFunctionKeyText(19, u"quit;");
  SetFunctionKeyText(9, u"never shown");
  const std::vector<std::u16string> lines = StatusReportLines();
  ASSERT_GE(lines.size(), 16u + 11u);
  EXPECT_EQ(lines.front(), u"Search path: c:\\data");
  EXPECT_EQ(lines[6], u"Default table type: TAZRA");
  EXPECT_EQ(lines[8], u"Decimals = 4");
  EXPECT_EQ(lines[10], u"Typeahead = 30");  // the stored value halved
  // The switches: 11 rows after the blank line that ends the settings.
  const size_t first = 16;
  EXPECT_EQ(lines[first - 1], u"");
  EXPECT_EQ(lines[first + 11], u"");
  EXPECT_EQ(lines[first],
            u"ALTERNATE      OFF       CURRENCY       RIGHT     EXCLUSIVE      OFF       LOCK           OFF");
  EXPECT_EQ(lines[first + 1].substr(0, 24), u"AUTONULLFIELDS OFF      ");
  // The fourth column ends after eight rows: TALK, TITLE, UNIQUE.
  EXPECT_NE(lines[first + 6].find(u"TALK           ON"), std::u16string::npos);
  EXPECT_EQ(lines[first + 10], u"CUAENTER       OFF       EXACT          OFF       LDNOCHANGE     OFF");
  // The function keys with a text: the start-up ones (F2's is empty) and
  // a CTRL key; F10 is never listed.
  const std::vector<std::u16string> keys(lines.begin() + first + 12, lines.end());
  ASSERT_EQ(keys.size(), 9u);
  EXPECT_EQ(keys[0], u"F1        - help;");
  EXPECT_EQ(keys[1], u"F3        - list;");
  EXPECT_EQ(keys[7], u"F9        - append;");
  EXPECT_EQ(keys[8], u"CTRL-F10  - quit;");
}

}  // namespace
}  // namespace vorn
