// The switch handlers that tell the open work areas: only a change is
// told, and LDCONVERT changes nothing on a double-byte system.
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/set_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/stored_settings.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/startup.h"
#include "engine/services/workareas.h"
#include "host/os/clock.h"
#include "host/os/text.h"
#include "platform/locale.h"

namespace vorn {
namespace {

// No open tables; the broadcasts are recorded as (kind, value).
class CountingWorkAreas final : public NoWorkAreas {
 public:
  // Declaring one of these in a test is enough to receive the broadcasts, but it has to come
  // before the first Run.
  CountingWorkAreas() { RegisterWorkAreas(this); }
  // Unregistering here keeps the handlers from calling an object that is gone.
  ~CountingWorkAreas() override { RegisterWorkAreas(nullptr); }
  // In the order of arrival. The broadcasts do not carry their opcode; the first number only
  // records which override was called.
  std::vector<std::pair<int, int>> told;

  void BroadcastWorkAreaSetting(int value, int) override { told.emplace_back(OP_SET_EXACT, value); }
  void BroadcastWorkAreaSetting2(int value) override { told.emplace_back(OP_SET_DELETED, value); }
  void BroadcastWorkAreaSetting3(int value, int) override { told.emplace_back(OP_SET_LDCONVERT, value); }
};

// The settings and the code page flags are global, so both are saved before each test and put back
// after it. The flags are saved when the fixture is constructed, the settings in SetUp.
class SetCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override { saved_ = GetSetState(); }
  void TearDown() override {
    GetSetState() = saved_;
    CodePageFlags = savedFlags_;
  }
  // Runs one instruction: opcode, value, line.
  void Run(uint16_t op, uint16_t value) {
    code_[0] = op;
    code_[1] = value;
    code_[2] = 1;
    // The handler finds its instruction through pc. The buffer is a member and not a local, so pc
    // still points at live memory after Run returns.
    Regs.pc = code_;
    OpcodeHandlerTable[op]();
  }
  SetState saved_;
  uint32_t savedFlags_ = CodePageFlags;
  uint16_t code_[4] = {};
};

TEST_F(SetCommands, WorkAreasAreToldOfChangesOnly) {
  CountingWorkAreas areas;
  Run(OP_SET_EXACT, 1);
  // The switch is already 1, so this second run must leave no entry in the list.
  Run(OP_SET_EXACT, 1);
  Run(OP_SET_DELETED, 1);
  Run(OP_SET_EXACT, 0);
  using Told = std::vector<std::pair<int, int>>;
  EXPECT_EQ(areas.told, (Told{{OP_SET_EXACT, 1}, {OP_SET_DELETED, 1}, {OP_SET_EXACT, 0}}));
  EXPECT_EQ(GetSetState().switches[kSetDeleted], 1);
  EXPECT_EQ(GetSetState().switches[kSetExact], 0);
}

TEST_F(SetCommands, ApplyingASettingHasTheSameEffects) {
  CountingWorkAreas areas;
  EXPECT_TRUE(ApplyOnOffSetting(kSetExact, 1));
  EXPECT_TRUE(ApplyOnOffSetting(kSetTalk, 1));
  // An unknown setting number is refused with false and tells nobody.
  EXPECT_FALSE(ApplyOnOffSetting(46, 1));
  EXPECT_EQ(GetSetState().switches[kSetExact], 1);
  EXPECT_EQ(GetSetState().switches[kSetTalk], 1);
  // Only EXACT is broadcast; TALK changes its switch without telling the work areas.
  EXPECT_EQ(areas.told.size(), 1u);
}

TEST_F(SetCommands, LdConvertIsIgnoredOnADoubleByteSystem) {
  CountingWorkAreas areas;
  CodePageFlags |= kCodePageDbcs;
  Run(OP_SET_LDCONVERT, 1);
  EXPECT_EQ(GetSetState().switches[kSetLdConvert], 0);
  EXPECT_TRUE(areas.told.empty());
  // The same instruction now takes effect, which shows that the flag alone held it back.
  CodePageFlags &= ~kCodePageDbcs;
  Run(OP_SET_LDCONVERT, 1);
  EXPECT_EQ(GetSetState().switches[kSetLdConvert], 1);
  EXPECT_EQ(areas.told.size(), 1u);
}

TEST_F(SetCommands, AValueMissingFromDamagedCodeIsAnErrorNotARead) {
  CVar* savedFp = Regs.fp;
  Regs.fp = Regs.sp;  // the frame holds nothing
  // Kept to show at the end that the failed handlers left the setting as it was.
  const int decimals = GetSetState().decimals;
  for (uint16_t op : {OP_SET_DECIMALS_TO, OP_SET_MARK_TO, OP_SET_ERROR_TO, OP_SET_TOPIC_TO, OP_SET_FUNCTION_TO}) {
    // Starts at 0, so a handler that returns without throwing fails the check below.
    unsigned error = 0;
    try {
      Run(op, 0);
    } catch (const RuntimeError& e) {
      error = e.number;
    }
    EXPECT_EQ(error, 147u) << op;
  }
  // TearDown does not restore fp, so it is done by hand.
  Regs.fp = savedFp;
  EXPECT_EQ(GetSetState().decimals, decimals);
}

// A stored TIME takes exactly three runs of digits with one character
// between each; anything else leaves the clock alone.
TEST_F(SetCommands, AStoredTimeNeedsThreeDigitRuns) {
  struct Case {
    const char16_t* text;
    bool accepted;
  };
  for (const Case& c : {Case{u"10:30:15", true}, {u"7.5.9", true}, {u"10:30", false}, {u"10::30:15", false},
                        {u"10:30:15x", false}, {u"24:00:00", false}, {u"10:30:15 ", false}}) {
    // An accepted time shifts the clock, so each row has to start from an unshifted one.
    ResetClockOffset();
    EXPECT_EQ(ApplyTextCommandSetting(u"TIME", c.text, u""), c.accepted) << Utf16ToUtf8(c.text);
    if (!c.accepted) continue;
    SYSTEMTIME now;
    GetLocalTime(&now);
    // Only the hour is compared, so the moments that pass between setting and reading do not
    // matter. The one accepted text that starts with 7 means hour 7, the other means 10.
    EXPECT_EQ(now.wHour, c.text[0] == u'7' ? 7 : 10) << Utf16ToUtf8(c.text);
  }
  ResetClockOffset();
}

}  // namespace
}  // namespace vorn
