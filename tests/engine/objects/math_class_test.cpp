#include "engine/objects/math_class.h"

#include <cfenv>
#include <cmath>

#include <gtest/gtest.h>

namespace vorn {
namespace {

// The floating-point error rules that stand in for the run-time library's
// error hooks: the flags of the last computation decide the result.
TEST(MathErrorRules, OverflowsBecomeTheOverflowValueAndUnderflowsZero) {
  struct Case {
    int raised;
    double result;
    double expected;  // NaN: the overflow value
    bool flag;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {0, 2.5, 2.5, false},
      {FE_OVERFLOW, HUGE_VAL, nan, true},
      {FE_DIVBYZERO, -HUGE_VAL, nan, true},
      {FE_UNDERFLOW, 1e-310, 0, true},
      {FE_INVALID, nan, nan, true},
      {0, HUGE_VAL, nan, true},  // an infinite result without a flag
  };
  for (const Case& c : cases) {
    MathErrorFlag = false;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (c.raised) std::feraiseexcept(c.raised);
    const double r = CheckedMathResult(c.result);
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(r)) << c.raised;
    else
      EXPECT_EQ(r, c.expected) << c.raised;
    EXPECT_EQ(MathErrorFlag, c.flag) << c.raised;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  MathErrorFlag = false;
}

}  // namespace
}  // namespace vorn
