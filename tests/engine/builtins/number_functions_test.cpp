#include <climits>
#include <string>
#include <vector>

#include "tests/engine/builtins/call_builtin.h"

namespace vorn::test {
namespace {

// Optional arguments are left out of args rather than filled in, as the STR rows with one to four
// values show.
struct Case {
  const char16_t* function;
  std::vector<Val> args;
  Val want;
};

using NumberFunctions = BuiltinTest;

TEST_F(NumberFunctions, ResultsByValueKind) {
  // VAL takes its decimal point from this setting, so the rows with "3.5 apples" need it fixed.
  GetSetState().point = u'.';
  // STR pads on the left to its width, 10 when none is given, and fills the field with asterisks
  // when the number cannot fit: eleven digits in width 5 give five of them. ITOH pads with zeros
  // but does not cut, so 255 in width 1 is still FF. INT drops the fraction toward zero, except
  // that a value a hair below 3 counts as 3. ROUND takes halves away from zero, and negative
  // places round left of the point: 1234 with -2 gives 1200.
  const std::vector<Case> cases = {
      {u"STR", {N(3.14159), I(6), I(2)}, S(u"  3.14")},
      {u"STR", {I(5), I(3), I(0), S(u"0")}, S(u"005")},
      {u"STR", {I(-5), I(4), I(0), S(u"*")}, S(u"**-5")},
      {u"STR", {I(123)}, S(u"       123")},
      {u"STR", {N(1.5)}, S(u"         2")},
      {u"STR", {N(12345678901.0), I(5)}, S(u"*****")},
      {u"STR", {N(2.5), I(3), I(99)}, S(u"2.5")},  // decimals give way to the width
      {u"STR", {Null(kTypeNullNumber)}, Null(kTypeNullString)},
      {u"VAL", {S(u"12abc")}, I(12)},
      {u"VAL", {S(u"abc")}, I(0)},
      {u"VAL", {S(u"")}, I(0)},
      {u"VAL", {S(u"   -7")}, I(-7)},
      {u"VAL", {S(u"1234567890")}, N(1234567890)},  // more than nine characters
      {u"VAL", {S(u"1e3")}, N(1000)},
      {u"VAL", {S(u"3.5 apples")}, N(3.5)},
      {u"VAL", {S(u"0x1A")}, I(0)},  // no hexadecimal reading
      {u"VAL", {S(std::u16string(101, u'9'))}, N(0)},
      {u"LENNUM", {I(5)}, I(10)},
      {u"HTOI", {S(u"ff")}, I(255)},
      {u"HTOI", {S(u"  1A ")}, I(26)},
      {u"HTOI", {S(u"FFFFFFF")}, N(268435455)},
      {u"HTOI", {S(u"")}, I(0)},
      {u"ITOH", {I(-1)}, S(u"FFFFFFFF")},
      {u"ITOH", {I(255), I(4)}, S(u"00FF")},
      {u"ITOH", {I(255), I(1)}, S(u"FF")},
      {u"ITOH", {I(0)}, S(u"0")},
      {u"ITOH", {N(4294967295.0)}, S(u"FFFFFFFF")},  // HTOI('FFFFFFFF') comes back
      {u"ITOH", {N(2147483648.0)}, S(u"80000000")},
      {u"INT", {N(2.9999999999999996)}, I(3)},
      {u"INT", {N(-2.5)}, I(-2)},
      {u"INT", {N(-0.5)}, I(0)},
      {u"INT", {N(123456789.5)}, N(123456789)},
      {u"INT", {I(7)}, I(7)},
      {u"INT", {Null(kTypeNull)}, Null(kTypeNullInteger)},
      {u"ROUND", {N(2.5), I(0)}, N(3)},
      {u"ROUND", {N(-2.5), I(0)}, N(-3)},
      {u"ROUND", {I(1234), I(-2)}, N(1200)},
      {u"ROUND", {N(0.125), I(2)}, N(0.13)},
      {u"ROUND", {N(2.4), I(0)}, N(2)},
      {u"ROUND", {N(0), I(3)}, N(0)},
      {u"ROUND", {N(1.5), I(400)}, N(1.5)},   // more places than a double has
      {u"ROUND", {N(1.5), I(-400)}, N(0)},
      {u"ABS", {I(-5)}, I(5)},
      {u"ABS", {N(-2.5)}, N(2.5)},
      {u"ABS", {I(INT_MIN)}, I(INT_MIN)},  // wraps around
      {u"ABS", {Null(kTypeNull)}, Null(kTypeNullInteger)},
      {u"ABS", {Null(kTypeNullNumber)}, Null(kTypeNullNumber)},
      {u"SIGN", {N(-0.1)}, I(-1)},
      {u"SIGN", {I(0)}, I(0)},
      {u"SIGN", {N(3)}, I(1)},
      {u"SIGN", {Null(kTypeNullNumber)}, Null(kTypeNullInteger)},
      {u"CEILING", {I(5)}, I(5)},
      {u"CEILING", {N(1.2)}, N(2)},
      {u"CEILING", {N(-1.2)}, N(-1)},
      {u"FLOOR", {N(-1.2)}, N(-2)},
      {u"FLOOR", {I(-3)}, I(-3)},
      {u"FIXED", {N(2.5)}, N(2.5)},
      {u"FIXED", {I(4)}, I(4)},
      {u"FLOAT", {I(3)}, N(3)},
      {u"MOD", {I(7), I(3)}, I(1)},
      {u"MOD", {N(7.5), I(2)}, N(1.5)},
      {u"MAX", {S(u"a"), S(u"b")}, S(u"b")},
      {u"MAX", {I(1), I(2)}, I(2)},
      {u"MAX", {I(1), N(1)}, I(1)},  // equal: the first
      {u"MIN", {I(1), N(1)}, N(1)},  // equal: the second
      {u"MIN", {I(1), I(2)}, I(1)},
      {u"MAX", {Null(kTypeNull), I(5)}, Null(kTypeNull)},  // incomparable: the first
      {u"MIN", {Null(kTypeNull), I(5)}, Null(kTypeNull)},
  };
  for (const Case& c : cases) {
    std::string what(c.function, c.function + std::char_traits<char16_t>::length(c.function));
    // The address difference is the zero-based row, so the fourth row reads "STR case 3". It works
    // only because c refers to the element in the vector and is not a copy.
    what += " case " + std::to_string(&c - cases.data());
    ExpectValue(Call(c.function, c.args), c.want, what);
  }
}

TEST_F(NumberFunctions, ValReadsTheSetPointCharacter) {
  // With a comma as the point, "1,5" is read whole instead of stopping after the 1.
  GetSetState().point = u',';
  ExpectValue(Call(u"VAL", {S(u"1,5")}), N(1.5), "comma point");
  ExpectValue(Call(u"VAL", {S(u"12")}), I(12), "no point");
}

TEST_F(NumberFunctions, LennumOfANumberIsItsDefaultDisplayWidth) {
  // 10 digits + 1 point + 2 decimals = 13. With no decimals the point goes too, which leaves 10.
  GetSetState().decimals = 2;
  ExpectValue(Call(u"LENNUM", {N(3.14)}), I(13), "ten digits, point and two decimals");
  GetSetState().decimals = 0;
  ExpectValue(Call(u"LENNUM", {N(3.14)}), I(10), "no decimals");
}

TEST_F(NumberFunctions, ErrorsAndTheResultsAfterThem) {
  struct ErrorCase {
    const char16_t* function;
    std::vector<Val> args;
    unsigned error;
    // Left empty in the rows for error 163, where it is not compared.
    Val afterIgnore;  // when the error is only reported (no ON ERROR), the result
  };
  const std::vector<ErrorCase> cases = {
      {u"STR", {I(5), I(0)}, 164, S(u"")},
      {u"STR", {I(5), I(21)}, 164, S(u"")},
      {u"HTOI", {S(u"G1")}, 164, I(0)},
      {u"STR", {S(u"x")}, 163, {}},
      {u"ABS", {S(u"x")}, 163, {}},
      {u"LENNUM", {L(true)}, 163, {}},
      {u"FIXED", {S(u"x")}, 163, {}},
      {u"INT", {S(u"x")}, 163, {}},
  };
  for (const ErrorCase& c : cases) {
    const std::string what = std::to_string(c.error) + " case " + std::to_string(&c - cases.data());
    // Throwing mode comes first so that Call hands back the error number. It must be off again
    // before the second call, which has to run on to its fallback value.
    ErrorsAlwaysThrow() = true;
    EXPECT_EQ(Call(c.function, c.args).error, c.error) << what;
    ErrorsAlwaysThrow() = false;
    if (c.error == 164) ExpectValue(Call(c.function, c.args), c.afterIgnore, what);
  }
}

}  // namespace
}  // namespace vorn::test
