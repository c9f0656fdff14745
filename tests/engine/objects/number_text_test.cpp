/*
 * Checks how numbers become fixed-width text, along with the padding, text search and comparison
 * helpers that go with it. Formatting writes into the caller's buffer and depends on shared
 * settings for the decimal point and decimals; an overflow is reported through the global
 * NumberOverflowFlag. The fixture saves and restores the settings, but not that flag, so tests
 * that read it establish its value first or produce it themselves. The search test also switches
 * the host code pages and puts them back to 1252 itself.
 */
#include "engine/objects/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/builtins/set_state.h"
#include "platform/locale.h"

namespace vorn {
namespace {

// Keeps only what fits a char, which is enough for the plain digits, signs and blanks compared
// here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Settings are copied whole and put back after each test, so a changed decimal point or SET
// DECIMALS does not leak into the next one.
class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = GetSetState(); }
  void TearDown() override { GetSetState() = saved_; }
  SetState saved_;
};

// A width of 0 selects the default field: 10 characters, plus the point and decimals if there are
// any, so 13 for two decimals. Text is right-aligned in its field.
struct NumberCase {
  double value;
  int width, decimals;
  int decimalsSetting;  // SET DECIMALS: only the sign of values shown as zero reads it
  std::string expected;
  bool overflow;
};

// value, width, decimals, SET DECIMALS, text, overflow flag
const NumberCase kNumberCases[] = {
    {0, 0, 0, 2, Blanks(9) + "0", false},                                      // 0
    {1.5, 0, 0, 2, Blanks(9) + "2", false},                                    // 1
    {-1.5, 0, 0, 2, Blanks(8) + "-2", false},                                  // 2
    {0.4, 0, 0, 2, Blanks(9) + "0", false},                                    // 3
    {0.04, 0, 0, 2, Blanks(9) + "0", false},                                   // 4
    {0.6, 0, 0, 2, Blanks(9) + "1", false},                                    // 5
    {3.14159, 8, 2, 2, "    3.14", false},                                     // 6
    {9.999, 6, 2, 2, " 10.00", false},                                         // 7
    {-9.999, 6, 2, 2, "-10.00", false},                                        // 8
    {12345678.9, 5, 0, 2, "*****", true},                                      // 9
    {1e25, 0, 0, 2, " .10000000000000E+26", true},                             // 10
    {-0.04, 0, 2, 2, Blanks(8) + "-0.04", false},                              // 11
    {-0.04, 0, 2, 0, Blanks(9) + "0.04", false},                               // 12
    {-0.005, 0, 2, 2, Blanks(8) + "-0.01", false},                             // 13
    {-0.004, 0, 2, 2, Blanks(9) + "0.00", false},                              // 14
    {0.5, 0, 2, 2, Blanks(9) + "0.50", false},                                 // 15
    {0.5, 4, 2, 2, "0.50", false},                                             // 16
    {0.5, 3, 2, 2, ".50", false},                                              // 17
    {-0.5, 4, 2, 2, "-.50", false},                                            // 18
    {123.456, 5, 2, 2, "123.5", false},                                        // 19 decimals given up
    {123.456, 3, 2, 2, "123", false},                                          // 20
    {-123.4, 3, 0, 2, "***", true},                                            // 21
    {99.999, 5, 2, 2, "100.0", false},                                         // 22 carry widens: a decimal less
    {9.6, 1, 0, 2, "*", true},                                                 // 23 carry beyond the field
    {0.3, 1, 0, 2, "0", false},                                                // 24
    {-0.6, 1, 0, 2, "*", true},                                                // 25
    {-0.05, 3, 2, 2, "-.1", false},                                            // 26
    {1234567.0, 10, 0, 2, "   1234567", false},                                // 27
    {1e21, 10, 0, 2, " .1000E+22", true},                                      // 28
    {-1e21, 6, 0, 2, "******", true},                                          // 29 too narrow for E notation
    {1e-5, 10, 2, 2, " .10000E-4", true},                                      // 30 below the decimals asked
    {1e-12, 0, 2, 2, Blanks(9) + "0.00", false},                               // 31 read as zero
    {0x1p400, 10, 0, 2, " .258E+121", true},                                   // 32 cut, not rounded
    {1e22, 10, 0, 2, " .1000E+23", true},                                      // 33
    {0.015, 0, 2, 2, Blanks(9) + "0.02", false},                               // 34 binary 0.01499.. rounds up
};

TEST_F(NumberTextTest, NumberToTextTable) {
  for (size_t i = 0; i < std::size(kNumberCases); ++i) {
    const NumberCase& c = kNumberCases[i];
    GetSetState().decimals = c.decimalsSetting;
    // Starts from the opposite of the expected flag, so a call that left the flag alone would fail
    // in both directions.
    NumberOverflowFlag = !c.overflow;
    char16_t out[NumberTextCapacity(64)];
    NumberToText(c.value, c.width, c.decimals, out);
    EXPECT_EQ(Narrow(out), c.expected) << "row " << i;
    EXPECT_EQ(NumberOverflowFlag, c.overflow) << "row " << i;
  }
}

// A given width is exact for every outcome, whether digits, E notation or asterisks, because
// columns would shift otherwise. The magnitudes sit near rounding carries and notation limits,
// such as 9.999 and 1e21, and both signs are tried since a minus takes a place.
TEST_F(NumberTextTest, FieldsKeepTheirWidth) {
  const double magnitudes[] = {0, 1e-12, 4e-6, 0.0049, 0.005, 0.05, 0.5, 0.95, 1, 9.5, 9.999,
                               99.95, 12345.678, 999999.5, 1e15, 1e19, 99999999999999999999.0, 1e21, 1e300};
  for (double magnitude : magnitudes) {
    for (double value : {magnitude, -magnitude}) {
      for (int decimals = 0; decimals <= 18; ++decimals) {
        char16_t out[NumberTextCapacity(30)];
        for (int width = 1; width <= 30; ++width) {
          NumberToText(value, width, decimals, out);
          ASSERT_EQ(std::u16string(out).size(), static_cast<size_t>(width))
              << value << " " << width << " " << decimals << " " << Narrow(out);
        }
        // Width 0 lets the text choose its own length, so only an upper bound holds. Buffers sized
        // by that bound depend on it.
        NumberToText(value, 0, decimals, out);
        ASSERT_LE(std::u16string(out).size(), static_cast<size_t>(kDefaultNumberTextMax)) << value;
      }
    }
  }
}

TEST_F(NumberTextTest, NotANumberIsAsterisks) {
  char16_t out[NumberTextCapacity(0)];
  // The 13 asterisks are the default 10 places plus the point and two decimals. Infinity fills the
  // given width in the same way.
  EXPECT_EQ(Narrow(NumberToText(std::nan(""), 0, 2, out)), std::string(13, '*'));
  EXPECT_TRUE(NumberOverflowFlag);
  EXPECT_EQ(Narrow(NumberToText(std::numeric_limits<double>::infinity(), 6, 0, out)), "******");
  const double minusInfinity = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(Narrow(DoubleToText(&minusInfinity, 3, 0, out)), "***");
}

TEST_F(NumberTextTest, PointSettingIsWritten) {
  GetSetState().point = u',';
  char16_t out[NumberTextCapacity(0)];
  // The setting changes only the character written: -9.999 still rounds to six places wide, and
  // zero text follows the same setting.
  EXPECT_EQ(Narrow(NumberToText(-9.999, 6, 2, out)), "-10,00");
  EXPECT_EQ(Narrow(ZeroNumberText(out, 6, 2)), "  0,00");
}

TEST_F(NumberTextTest, NumberGivenAsText) {
  char16_t out[NumberTextCapacity(0)];
  // Leading blanks are skipped and the value is rounded, so -12.345 gives -12.35. Empty text
  // counts as zero, and a missing leading zero is added when there is room, as .5 shows.
  EXPECT_EQ(Narrow(FormatNumberText(u"  -12.345", 8, 2, out)), "  -12.35");
  EXPECT_EQ(Narrow(FormatNumberText(u"", 4, 1, out)), " 0.0");
  EXPECT_EQ(Narrow(FormatNumberText(u"42", 5, 0, out)), "   42");
  EXPECT_EQ(Narrow(FormatNumberText(u".5", 5, 2, out)), " 0.50");
  EXPECT_EQ(Narrow(FormatNumberText(u"1234.5", 3, 0, out)), "***");
}

TEST_F(NumberTextTest, DigitsOfAValue) {
  int point = 0;
  bool negative = false;
  // The value is 0.digits times ten to the power of point: 0.1250 * 10^2 = 12.50. The sign is
  // returned apart from the digits.
  EXPECT_EQ(Narrow(DoubleToDigits(-12.5, 2, point, negative)), "1250");
  EXPECT_EQ(point, 2);
  EXPECT_TRUE(negative);
  // Leading zeros are not returned but counted in point: 0.00400 gives 400 with -2. Zero has no
  // digits at all, and its point is minus the number of decimals asked.
  EXPECT_EQ(Narrow(DoubleToDigits(0.004, 5, point, negative)), "400");
  EXPECT_EQ(point, -2);
  EXPECT_FALSE(negative);
  EXPECT_EQ(Narrow(DoubleToDigits(0.0, 3, point, negative)), "");
  EXPECT_EQ(point, -3);
}

TEST_F(NumberTextTest, GeneralFormat) {
  char narrow[32];
  char16_t wide[32];
  // Six significant digits are kept, so 1234567 is rounded and gets an exponent.
  EXPECT_STREQ(DoubleToTextG(1234567.0, narrow), "1.23457e+06");
  EXPECT_EQ(Narrow(DoubleToWideTextG(0.5, wide)), "0.5");
}

TEST_F(NumberTextTest, IntegerFieldsAndPadding) {
  char16_t out[16];
  // The fill goes in front of the sign, so a zero fill gives 000-12 and not -00012.
  EXPECT_EQ(Narrow(IntToText(-12, out, 6, u'0')), "000-12");
  EXPECT_EQ(Narrow(IntToText(12345, out, 4, u' ')), "****");
  // The smallest int has no positive counterpart of its type. It is written as a subtraction
  // because the literal 2147483648 does not fit an int.
  EXPECT_EQ(Narrow(IntToText(-2147483647 - 1, out, 11, u' ')), "-2147483648");
  // Integer text that does not fit becomes asterisks but leaves the flag alone, unlike
  // NumberToText.
  NumberOverflowFlag = false;
  EXPECT_EQ(Narrow(IntToText(-5, out, 1, u' ')), "*");
  EXPECT_FALSE(NumberOverflowFlag);

  char16_t text[16] = u"abc";
  EXPECT_EQ(Narrow(PadLeft(text, 6, u'.')), "...abc");
  EXPECT_EQ(Narrow(PadLeft(text, 2, u'.')), "...abc");  // too long: untouched
  char16_t row[16] = u"abcdef";
  // Keeps the first 2 characters and fills with blanks up to 5; the rest of the old text is
  // overwritten.
  EXPECT_EQ(Narrow(PadRight(row, 5, 2)), "ab   ");
  // The fourth cell lies beyond the count and must keep its value.
  char16_t cells[4] = {1, 2, 3, 4};
  FillWordArray(cells, u'x', 3);
  EXPECT_EQ(Narrow(std::u16string(cells, 4)), std::string("xxx\x04"));
}

TEST_F(NumberTextTest, Searches) {
  const std::u16string banana = u"banana";
  // An empty search text finds nothing, here and in the other searches, rather than matching at
  // the start.
  EXPECT_EQ(SearchText(u"", 0, banana.data(), banana.size(), false), nullptr);
  EXPECT_EQ(SearchText(u"NA", 2, banana.data(), banana.size(), false), nullptr);
  EXPECT_EQ(SearchText(u"NA", 2, banana.data(), banana.size(), true), banana.data() + 2);
  const std::u16string summer = u"l'\u00e9t\u00e9";
  // Ignoring case covers accented letters too, not just A to Z.
  EXPECT_EQ(SearchText(u"\u00C9T\u00C9", 3, summer.data(), summer.size(), true), summer.data() + 2);
  EXPECT_EQ(FindLastText(u"a", 1, banana.data(), banana.size()), banana.data() + 5);
  EXPECT_EQ(FindLastText(u"", 0, banana.data(), banana.size()), nullptr);
  EXPECT_EQ(FindLastText(u"bananas", 7, banana.data(), banana.size()), nullptr);

  // The literal is split because a hex escape would otherwise take the following A as another
  // digit. The s caron is at index 5, after the blank.
  const char text[] = "caf\xE9 \x9A" "ANS";  // e acute, s caron in code page 1252
  EXPECT_EQ(SearchTextNarrow("\xC9", 1, text, sizeof text - 1, true), text + 3);
  EXPECT_EQ(SearchTextNarrow("\x8A" "ans", 4, text, sizeof text - 1, true), text + 5);
  EXPECT_EQ(SearchTextNarrow("\x8A" "ans", 4, text, sizeof text - 1, false), nullptr);
  EXPECT_EQ(SearchTextNarrow("", 0, text, sizeof text - 1, false), nullptr);

  // On a double-byte system a lead byte makes the search step over its trail byte.
  ASSERT_TRUE(SetHostCodePages(932));
  // The flags are derived from the code pages, so they are refreshed after each switch, including
  // the one back.
  InitCodePageFlags();
  // In code page 932, 0x82 leads a two-byte character whose trail byte is 0x41, the code of A. The
  // match at index 1 is therefore half a character and the real A is at 2. In 1252 each byte
  // stands alone, so index 1 matches.
  const char dbcs[] = "\x82\x41\x41";
  EXPECT_EQ(SearchTextNarrow("A", 1, dbcs, 3, false), dbcs + 2);
  SetHostCodePages(1252);
  InitCodePageFlags();
  EXPECT_EQ(SearchTextNarrow("A", 1, dbcs, 3, false), dbcs + 1);
}

TEST_F(NumberTextTest, CollationCompare) {
  EXPECT_LT(CompareByCollationSetting(u"abc", u"abd"), 0);
  EXPECT_GT(CompareByCollationSetting(u"abc", u"ab"), 0);
  EXPECT_EQ(CompareByCollationSetting(u"", u""), 0);
}

}  // namespace
}  // namespace vorn
