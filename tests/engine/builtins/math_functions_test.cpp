/*
 * Runs the mathematical, financial and bitwise built-ins through the call opcode, mostly from
 * tables of arguments and expected results. Failing arguments are tried twice, once with the error
 * thrown and once with it only reported, because the value left behind matters too.
 */
#include <bit>
#include <string>
#include <vector>

#include "tests/engine/builtins/call_builtin.h"

namespace vorn::test {
namespace {

struct Case {
  const char16_t* function;
  std::vector<Val> args;
  // The type is compared as well as the value, so I(0) and N(0) are different expectations.
  Val want;
};

const double kPi = std::bit_cast<double>(0x400921FB54442D18ull);

void RunCases(const std::vector<Case>& cases) {
  // Iterating by reference matters: the case number in the label is the element's offset in the
  // vector. A failed ASSERT leaves only ExpectValue, so later cases still run.
  for (const Case& c : cases) {
    std::string what(c.function, c.function + std::char_traits<char16_t>::length(c.function));
    what += " case " + std::to_string(&c - cases.data());
    ExpectValue(Call(c.function, c.args), c.want, what);
  }
}

using MathFunctions = BuiltinTest;

// Number comparison allows four units in the last place, which near zero is far less than 1.2e-16;
// a plain sine of pi would therefore fail.
TEST_F(MathFunctions, DomainsAndSpecialValues) {
  RunCases({
      {u"SQRT", {I(4)}, N(2)},
      {u"EXP", {I(0)}, N(1)},
      {u"LOG", {I(1)}, N(0)},
      {u"LOG10", {I(100)}, N(2)},
      {u"SIN", {N(kPi)}, N(0)},  // exactly 0, not 1.2e-16
      {u"COS", {N(kPi / 2)}, N(0)},
      {u"SIN", {N(kPi / 2)}, N(1)},
      {u"TAN", {N(kPi)}, N(0)},
      {u"TAN", {N(kPi / 2)}, NaN()},  // no error
      {u"TAN", {N(1)}, N(1.5574077246549023)},
      {u"ACOS", {I(1)}, N(0)},
      {u"ASIN", {I(1)}, N(kPi / 2)},
      {u"ATAN", {I(1)}, N(kPi / 4)},
      {u"ATN2", {I(1), I(1)}, N(kPi / 4)},
      {u"ATN2", {I(1), I(0)}, N(kPi / 2)},  // y first
      {u"DTOR", {I(180)}, N(kPi)},
      {u"RTOD", {N(kPi)}, N(180)},
      {u"SQRT", {Null(kTypeNullNumber)}, Null(kTypeNullNumber)},  // null in, null out
  });
  const Outcome pi = Call(u"PI", {});
  // Compared bit by bit, since ExpectValue would accept a neighbouring double.
  EXPECT_EQ(std::bit_cast<uint64_t>(pi.value.num), 0x400921FB54442D18ull);
}

TEST_F(MathFunctions, DomainErrorsAndTheirResults) {
  struct ErrorCase {
    const char16_t* function;
    std::vector<Val> args;
    unsigned error;
    Val afterReport;
  };
  // After a mere report the logarithms leave 0, while the other functions leave NaN.
  const std::vector<ErrorCase> cases = {
      {u"SQRT", {I(-1)}, 158, NaN()},
      {u"SQRT", {NaN()}, 158, NaN()},
      {u"LOG", {I(0)}, 164, N(0)},
      {u"LOG10", {I(-3)}, 164, N(0)},
      {u"ASIN", {I(2)}, 164, NaN()},
      {u"ACOS", {NaN()}, 164, NaN()},
      {u"ATN2", {I(0), I(0)}, 158, NaN()},
  };
  for (const ErrorCase& c : cases) {
    const std::string what = "case " + std::to_string(&c - cases.data());
    ErrorsAlwaysThrow() = true;
    EXPECT_EQ(Call(c.function, c.args).error, c.error) << what;
    // Must be off again before the second call, or the error would be thrown and no result left to
    // compare.
    ErrorsAlwaysThrow() = false;
    ExpectValue(Call(c.function, c.args), c.afterReport, what);
  }
}

// FV of 100 at 5% over 2.4 periods counts 2 whole ones: 100 * 1.05 + 100 = 205. An overflow gives
// NaN, not infinity.
TEST_F(MathFunctions, FinancialPeriodsRatesAndFailures) {
  RunCases({
      {u"FV", {I(100), I(0), I(10)}, NaN()},
      {u"PV", {I(100), I(0), I(10)}, N(0)},
      {u"FV", {I(100), N(0.05), N(2.4)}, N(205)},                 // 2 periods
      {u"FV", {I(100), N(-0.05), N(-2.4)}, N(205)},               // magnitudes
      {u"PAYMENT", {I(1000), N(0.1), I(0)}, NaN()},
      {u"FV", {I(1), N(1e300), I(5)}, NaN()},                     // overflow
      {u"FV", {NaN(), N(0.1), I(2)}, NaN()},
  });
  // PAYMENT rounds its periods up; PV discounts each payment.
  const double payment3 = Call(u"PAYMENT", {I(1000), N(0.1), I(3)}).value.num;
  // 1.1 cubed is 1.331, so the payment is 1000 * 0.1 * 1.331 / 0.331, about 402.11.
  EXPECT_NEAR(payment3, 133.1 / 0.331, 1e-9);
  EXPECT_EQ(Call(u"PAYMENT", {I(1000), N(0.1), N(2.1)}).value.num, payment3);
  EXPECT_NEAR(Call(u"PV", {I(100), N(0.1), I(2)}).value.num, 100 / 1.1 + 100 / 1.21, 1e-9);
}

TEST_F(MathFunctions, BitsAreUnsigned32) {
  // Result types vary with the value: -8 shifted right by 1 with zero fill is 0x7FFFFFFC, the
  // number 2147483644, but shifted by 0 it stays the integer -8. BITSET takes a bit position above
  // 31 as 31 and wraps a negative one, so -32 means bit 0. Left shifts by 32 or -1 give 0.
  RunCases({
      {u"BITAND", {I(-1), I(-1)}, N(4294967295.0)},
      {u"BITNOT", {I(0)}, N(4294967295.0)},
      {u"BITOR", {I(1), I(2)}, N(3)},
      {u"BITXOR", {I(5), I(1)}, N(4)},
      {u"BITRSHIFT", {I(-8), I(1)}, I(-4)},
      {u"BITRSHIFT", {I(INT32_MIN), I(0)}, N(-2147483648.0)},
      {u"BITZRSHIFT", {I(-8), I(1)}, N(2147483644.0)},
      {u"BITZRSHIFT", {I(-8), I(0)}, I(-8)},
      {u"BITLSHIFT", {I(1), I(32)}, I(0)},
      {u"BITLSHIFT", {I(1), I(-1)}, I(0)},
      {u"BITLSHIFT", {I(1), I(31)}, N(2147483648.0)},
      {u"BITSET", {I(1), I(40)}, L(false)},  // bit 31
      {u"BITSET", {I(INT32_MIN), I(40)}, L(true)},
      {u"BITSET", {I(4), I(2)}, L(true)},
      {u"BITSET", {I(1), I(-32)}, L(true)},  // modulo 32
      // The unsigned answers come back as the same bits; beyond 32 bits
      // the integer conversion still cuts.
      {u"BITNOT", {N(4294967295.0)}, N(0)},
      {u"BITAND", {N(4294967295.0), N(2147483648.0)}, N(2147483648.0)},
      {u"BITOR", {N(3000000000.0), I(1)}, N(3000000001.0)},
      {u"BITXOR", {N(4294967295.0), I(-1)}, N(0)},
      {u"BITSET", {N(4294967295.0), I(31)}, L(true)},
      {u"BITZRSHIFT", {N(4294967295.0), I(28)}, N(15)},
      {u"BITRSHIFT", {N(4294967295.0), I(4)}, I(-1)},
      {u"BITAND", {N(5e9), I(-1)}, N(2147483647.0)},
      {u"BITAND", {Null(kTypeNullInteger), I(1)}, Null(kTypeNullNumber)},
  });
}

}  // namespace
}  // namespace vorn::test
