/*
 * Checks the date and time built-ins against a clock fixed for each test, so the expected values
 * are constants. Handlers returning dates, times or day numbers are mostly run directly on one
 * pushed date, while the rest go through the call opcode.
 */
#include <string>

#include "engine/builtins/date_functions.h"
#include "engine/builtins/set_switches.h"
#include "engine/objects/calendar.h"
#include "tests/engine/builtins/call_builtin.h"

namespace vorn::test {
namespace {

class DateFunctions : public BuiltinTest {
 protected:
  void SetUp() override {
    BuiltinTest::SetUp();
    // The time is in milliseconds: 12 * 3600000 + 30 * 60000 + 15250 = 45015250.
    SetTestClock(2451545, 45015250);  // 1 January 2000, 12:30:15.25
  }
  void TearDown() override {
    ClearTestClock();
    BuiltinTest::TearDown();
  }
  // Runs a handler of one date argument (or none) and returns the result cell.
  static VarType RunOnDate(void (*handler)(), int32_t day, bool withArgument = true) {
    if (withArgument) VmPush()->InitDate(day);
    handler();
    VarType result = *Regs.sp;
    if (result.type == kTypeString) {
      // The cell is dropped before the caller reads it, so its text moves to this static string
      // and the copy points there. The next string result overwrites it, so a caller must copy
      // text it wants to keep.
      static std::u16string text;
      text = std::u16string(result.View());
      VmDrop();
      result.type = kTypeString;
      result.w[0] = reinterpret_cast<uint64_t>(text.data());
      result.w[1] = text.size();
      return result;
    }
    VmDrop();
    return result;
  }
};

TEST_F(DateFunctions, TodayAndNowComeFromTheClock) {
  VarType today = RunOnDate(BuiltinDATE, 0, false);
  EXPECT_EQ(int(today.type), int(kTypeDate));
  EXPECT_EQ(today.Int(), 2451545);
  VarType now = RunOnDate(BuiltinDATETIME, 0, false);
  EXPECT_EQ(int(now.type), int(kTypeDateTime));
  EXPECT_EQ(now.Int(), 2451545);
  EXPECT_EQ(int32_t(now.w[1]), 45015250);
  VarType time = RunOnDate(BuiltinTTIME, 0, false);
  EXPECT_EQ(int(time.type), int(kTypeTime));
  EXPECT_EQ(time.Int(), 45015250);
  ExpectValue(Call(u"TIME", {}), S(u"12:30:15"), "TIME()");
  ExpectValue(Call(u"TIME", {I(0)}), S(u"12:30:15.25"), "TIME(0)");
  ExpectValue(Call(u"SECONDS", {}), N(45015.25), "SECONDS()");
  ExpectValue(Call(u"SECOND", {}), N(45015.25), "SECOND()");
}

TEST_F(DateFunctions, YearsBeforeYearOneAndBlankDates) {
  EXPECT_EQ(RunOnDate(BuiltinDTOS, 1721424).View(), u"        ");
  const std::u16string text(RunOnDate(BuiltinDTOC, 1721424).View());
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 3), u" BC");
  EXPECT_EQ(RunOnDate(BuiltinDOW, kBlankDate).Int(), 0);
  EXPECT_EQ(RunOnDate(BuiltinDAY, kBlankDate).Int(), 0);
  EXPECT_EQ(RunOnDate(BuiltinDOW, 2451546).Int(), 1);  // 2 January 2000, a Sunday
  // DTOC and DMY show four-digit years from here on; TearDown puts the saved settings back.
  GetSetState().switches[kSetCentury] = 1;
  EXPECT_EQ(RunOnDate(BuiltinDTOC, 2451546).View(), u"01/02/2000");
  EXPECT_EQ(RunOnDate(BuiltinDMY, 2451546).View(), u" 2 January 2000");
}

TEST_F(DateFunctions, NonDatesRaiseWrongKind) {
  ErrorsAlwaysThrow() = true;
  // The failure label takes four characters: DAY brings its terminating null and MONTH is cut, so
  // a name needs at least three letters.
  for (const char16_t* name : {u"DAY", u"MONTH", u"YEAR", u"DTOC"})
    EXPECT_EQ(Call(name, {S(u"x")}).error, 163u) << std::string(name, name + 4);
}

}  // namespace
}  // namespace vorn::test
