/*
 * Checks that decimal text, 32-bit integers and doubles turn into the same packed decimal, and
 * that it turns back into text, a double or an integer. The converters fill the buffer they are
 * given and hand it back, so their calls nest directly in Hex, FormatBcd, BcdToDouble or
 * BcdToLong. Hex makes a packed number comparable as a string, which also keeps failure messages
 * readable.
 */
#include "host/os/packed_decimal.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

std::string Hex(const PackedDecimal& b) {
  std::string s;
  char x[4];
  for (uint8_t v : b) {
    std::snprintf(x, sizeof x, "%02X ", v);
    s += x;
  }
  // Drops the space after the last byte, so that the text matches the case tables.
  s.pop_back();
  return s;
}

TEST(PackedDecimal, GoldenBytesFromText) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"0", "34 01 00 00 00 00 00 00 00 00 00 00"},
      {"-0", "34 01 00 00 00 00 00 00 00 00 00 00"},
      {"", "34 01 00 00 00 00 00 00 00 00 00 00"},
      {"100", "37 0D 10 00 00 00 00 00 00 00 00 00"},       // exponent 3, digits 1 0 0
      {"0.00123", "32 0D 12 30 00 00 00 00 00 00 00 00"},   // exponent -2, digits 1 2 3
      {"-1", "35 85 10 00 00 00 00 00 00 00 00 00"},        // exponent 1, sign
      {"  +12.5", "36 0D 12 50 00 00 00 00 00 00 00 00"},
      {"1.5E3", "38 09 15 00 00 00 00 00 00 00 00 00"},     // exponent 1 + 3
      {"1234567890123456789012345", "4D 51 12 34 56 78 90 12 34 56 78 90"},  // 20 digits, exponent 25
  };
  for (const Case& c : cases) {
    PackedDecimal b;
    EXPECT_EQ(Hex(ParseDecimalToBcd(c.text, b)), c.bytes) << c.text;
  }
}

TEST(PackedDecimal, FormatAndNumbers) {
  PackedDecimal b;
  EXPECT_EQ(FormatBcd(ParseDecimalToBcd("0.00123", b), 0, 0), u".123E-2");
  EXPECT_EQ(FormatBcd(ParseDecimalToBcd("100", b), 0, 0), u"100");
  // The third digit rounds the second up, 12.345 to 12.35, and two spaces fill the width of 8.
  // Width 0 in the cases above means no padding.
  EXPECT_EQ(FormatBcd(ParseDecimalToBcd("-12.345", b), 8, 2), u"  -12.35");
  EXPECT_EQ(FormatBcd(ParseDecimalToBcd("123456", b), 4, 0), u"****");
  EXPECT_EQ(FormatBcd(ParseDecimalToBcd("1E400", b), 10, 0), u"*************");
  EXPECT_EQ(FormatBcd(ParseDecimalToBcd("0", b), 5, 1), u"  0.0");
  EXPECT_DOUBLE_EQ(BcdToDouble(ParseDecimalToBcd("0.00123", b)), 0.00123);
  EXPECT_DOUBLE_EQ(BcdToDouble(ParseDecimalToBcd("-1", b)), -1.0);

  // A fraction is cut, not rounded: 123.9 gives 123 and -0.5 gives 0.
  struct LongCase {
    const char* text;
    int32_t value;
  } longs[] = {{"1234567890.5", 0}, {"123.9", 123}, {"-0.5", 0}, {"-42", -42}, {"100", 100}, {"5E2", 500}};
  for (const LongCase& c : longs) EXPECT_EQ(BcdToLong(ParseDecimalToBcd(c.text, b)), c.value) << c.text;

  PackedDecimal a;
  EXPECT_EQ(Hex(LongToBcd(-1, a)), Hex(ParseDecimalToBcd("-1", b)));
  // Distinct numbers keep distinct keys (seven and more significant digits).
  EXPECT_NE(Hex(NumberToBcd(1234567.0, a)), Hex(NumberToBcd(1234568.0, b)));
  EXPECT_EQ(Hex(NumberToBcd(0.00123, a)), Hex(ParseDecimalToBcd("0.00123", b)));
  EXPECT_EQ(BcdToLong(NumberToBcd(1234567.0, a)), 1234567);
}

}  // namespace
}  // namespace vorn
