// Stepping a SpinBox's value: each kind of value, the range that holds it,
// blanks that become today or now, and the values that cannot step.
#include "controls/edit/spin_values.h"

#include <gtest/gtest.h>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/calendar.h"

namespace vorn {
namespace {

CVar Int(int32_t n) {
  CVar c{};
  c.SetInt(n);
  return c;
}
CVar Date(int32_t day) {
  CVar c{};
  c.SetDate(day);
  return c;
}

// The outcome of one step. The destructor releases the value, so a test may leave its scope at any
// point without a call of its own.
struct Stepped {
  CVar value{};
  bool inRange = false;
  ~Stepped() { value.Release(); }
};

void Step(const CVar& value, double delta, const SpinRange& range, Stepped& out) {
  // Emptied first because the date test passes the same Stepped many times; a result must not mix
  // with the one before it.
  out.value.MakeEmpty();
  out.inRange = StepSpinValue(value, delta, range, out.value);
}

TEST(SpinValues, NumbersStepWithinTheirRange) {
  const CVar one = Int(1), ten = Int(10), bigDate = Date(2461000);
  struct Case {
    int32_t value;
    double delta;
    bool required;
    const CVar* min;
    uint8_t type;
    double expected;
    bool inRange;
  };
  // The maximum is 10 in each case, passed when the range is built below. That is why 100 may step
  // to 101 only where the range is not required.
  const Case cases[] = {
      {10, 1, true, &one, kTypeInteger, 10, false},   // held at the maximum
      {10, -1, true, &one, kTypeInteger, 9, true},
      {100, 1, false, &one, kTypeInteger, 101, true},  // no range without rangeRequired
      {1, 0.5, false, &one, kTypeNumber, 1.5, true},   // a fractional step gives a number
      {2147483647, 1, false, &one, kTypeNumber, 2147483648.0, true},
      {1, -1, true, &one, kTypeInteger, 1, false},     // held at the minimum
      {1, -1, true, &bigDate, kTypeInteger, 0, true},  // a date bound on a number is no bound
  };
  for (const Case& c : cases) {
    const CVar value = Int(c.value);
    Stepped out;
    Step(value, c.delta, SpinRange{c.min, &ten, c.required}, out);
    EXPECT_EQ(out.value.type, c.type) << c.value << " " << c.delta;
    // The expected figure is a double so that one column serves both kinds. 2147483647 + 1 no
    // longer fits a 32-bit integer, so that case has to come back as a number and is read with
    // Num().
    EXPECT_EQ(out.value.type == kTypeInteger ? out.value.Int() : out.value.Num(), c.expected) << c.value;
    EXPECT_EQ(out.inRange, c.inRange) << c.value << " " << c.delta;
  }
}

TEST(SpinValues, DatesAndTimesStepAndBlanksBecomeNow) {
  // Fixes today as day 2460000 and now as 3600000 ms, one hour past midnight, so the results for
  // blank values are exact.
  SetTestClock(2460000, 3600000);
  const CVar day = Date(2460100), last = Date(2460101);
  Stepped out;
  Step(day, 1, SpinRange{nullptr, &last, true}, out);
  EXPECT_EQ(out.value.Int(), 2460101);
  // One day more would be 2460102, past the maximum. The value stays at 2460101 and the answer
  // tells the caller that it was held.
  Step(last, 1, SpinRange{nullptr, &last, true}, out);
  EXPECT_EQ(out.value.Int(), 2460101);
  EXPECT_FALSE(out.inRange);
  const CVar blank = Date(kBlankDate);
  Step(blank, 1, SpinRange{nullptr, &last, true}, out);
  EXPECT_EQ(out.value.Int(), 2460000) << "today, without a range check";
  // A step of 0 leaves a blank date blank; only a real step turns it into today.
  Step(blank, 0, SpinRange{}, out);
  EXPECT_EQ(out.value.Int(), kBlankDate);
  CVar stamp{};
  stamp.SetDateTime(2460100, 5000);
  // The step counts whole days: word 0 goes from 2460100 to 2460098, while word 1 holds the
  // milliseconds.
  Step(stamp, -2, SpinRange{}, out);
  EXPECT_EQ(out.value.type, kTypeDateTime);
  EXPECT_EQ(out.value.Word(0), 2460098u);
  EXPECT_EQ(out.value.Word(1), 5000u) << "the time part stays";
  CVar time{};
  time.SetTime(kBlankTime);
  Step(time, 1, SpinRange{}, out);
  EXPECT_EQ(out.value.Int(), 3600000) << "now";
  time.SetTime(86399000);
  // A time steps by seconds. 86399000 is 23:59:59; two seconds more make 86401000, and taking off
  // the 86400000 of a full day leaves 1000.
  Step(time, 2, SpinRange{}, out);
  EXPECT_EQ(out.value.Int(), 1000) << "round the clock";
  // The next day up would be kBlankDate itself, which means no date, so the step is held one short
  // of it.
  const CVar end = Date(kBlankDate - 1);
  Step(end, 1, SpinRange{}, out);
  EXPECT_EQ(out.value.Int(), kBlankDate - 1) << "the last date the system holds";
  EXPECT_FALSE(out.inRange);
  ClearTestClock();
}

TEST(SpinValues, OtherValuesCannotStep) {
  CVar logical{};
  logical.SetLogical(1);
  CVar out{};
  out.MakeEmpty();
  try {
    // A logical has no next value. The error carries the letter of the value's type as its
    // argument.
    StepSpinValue(logical, 1, SpinRange{}, out);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 188u);
    EXPECT_EQ(e.argument, u"L");
  }
  out.Release();
}

}  // namespace
}  // namespace vorn
