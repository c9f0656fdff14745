// The text of a numeric field: rounded as STR() rounds (halves written in
// decimal away from zero, also where the C formatter would take an exact
// binary half to the even digit), no minus sign on a value that rounds to
// zero, decimals given up when the integer part fits, asterisks when it
// does not.
#include <gtest/gtest.h>

#include <string>

#include "data/engine/vxe_field.h"
#include "engine/objects/number_text.h"

namespace vorn::data {
namespace {

TEST(NumberFieldText, RoundsAsStrDoes) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {0.5, 3, 0, "  1"},        {1.5, 3, 0, "  2"},         {2.5, 3, 0, "  3"},          {-2.5, 3, 0, " -3"},
      {4.5, 3, 0, "  5"},        {0.125, 6, 2, "  0.13"},    {2.25, 4, 1, " 2.3"},        {-0.125, 6, 2, " -0.13"},
      {0.145, 6, 2, "  0.15"},   {0.35, 4, 1, " 0.4"},       {-0.995, 6, 2, " -1.00"},    {999.995, 8, 2, " 1000.00"},
      {-0.001, 6, 2, "  0.00"},  {-0.001, 4, 2, "0.00"},     {-0.4, 2, 0, " 0"},          {-0.0, 1, 0, "0"},
      {-0.0, 4, 1, " 0.0"},      {0.3 - 0.1, 6, 2, "  0.20"}, {1234.5678, 8, 2, " 1234.57"}, {-1.5, 6, 2, " -1.50"},
      {9.5, 1, 0, "*"},          {-99.995, 6, 2, "-100.0"},  {123456.7, 6, 0, "123457"},  {1e300, 20, 2, "********************"},
      {1e-7, 8, 5, " 0.00000"},  {19, 3, 0, " 19"},          {12345, 3, 0, "***"},      {1234.567, 6, 2, "1234.6"}, {123456, 6, 2, "123456"},
      {-1234.567, 6, 2, " -1235"}, {123456, 4, 0, "****"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberFieldText(c.value, c.width, c.decimals), c.text) << c.value << " " << c.width << " " << c.decimals;
}

// Wherever STR() keeps every digit and decimal, the field holds its text.
TEST(NumberFieldText, HoldsWhatStrShows) {
  for (int i = -3000; i <= 3000; ++i)
    for (double v : {i / 1000.0, i / 10.0, i * 1.005, i / 7.0}) {
      char16_t buffer[NumberTextCapacity(10)];
      NumberToText(v, 10, 2, buffer);
      const std::u16string shown(buffer);
      EXPECT_EQ(NumberFieldText(v, 10, 2), std::string(shown.begin(), shown.end())) << v;
    }
}

// The quick answer agrees with the laid-out text, near every power of ten
// where rounding carries a digit, with and without a sign.
TEST(NumberFitsField, AgreesWithTheText) {
  for (int width = 1; width <= 9; ++width)
    for (int decimals = 0; decimals <= 3; ++decimals)
      for (double power = 1; power <= 1e9; power *= 10)
        for (double offset : {-1.5, -1.0, -0.5, -0.005, -0.0004, 0.0, 0.0004, 0.005, 0.5})
          for (double v : {power + offset, -(power + offset), power / 10 - 1 + offset}) {
            const bool fits = NumberFieldText(v, width, decimals).find('*') == std::string::npos;
            EXPECT_EQ(NumberFitsField(v, width, decimals), fits) << v << " " << width << " " << decimals;
          }
}

}  // namespace
}  // namespace vorn::data
