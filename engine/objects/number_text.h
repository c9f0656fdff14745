// Number fields and small text helpers. NumberToText and its relatives lay a
// number out in a fixed-width field (right-aligned, rounding half up, the SET
// POINT character, scientific notation when it does not fit, asterisks when
// nothing fits); value display, STR(), entry fields, grids and reports call
// them. The search, padding and comparison helpers serve the built-in string
// functions and the string methods.
//
// Text style: the number routines write into a caller's char16_t buffer and
// answer it, zero-terminated. The buffer holds NumberTextCapacity(width)
// characters. Searches take counted texts (pointer and length) and answer a
// pointer into the searched text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn {

// Cleared by every number layout, set when the field could not show the number
// as asked (asterisks, or digits cut in scientific notation).
extern bool NumberOverflowFlag;

// Room a number field needs, terminator included. Width 0 (the default width)
// is at most kDefaultNumberTextMax characters; decimals are limited to 0..18
// for the default width.
constexpr int kDefaultNumberTextMax = 47;
constexpr size_t NumberTextCapacity(int width) {
  return static_cast<size_t>(width > kDefaultNumberTextMax ? width : kDefaultNumberTextMax) + 1;
}

char16_t* NumberToText(double value, int width, int decimals, char16_t* out);
// The value NumberToText rounds: moved away from zero by a hair, so that a
// half written in decimal (0.005) rounds up although its binary value lies
// just below. Numeric fields of tables round the same value.
double NudgedForRounding(double value);
char16_t* DoubleToText(const double* value, int width, int decimals, char16_t* out);
// A number given as text: leading blanks, an optional "-", digits and an
// optional "." with more digits.
char16_t* FormatNumberText(const char16_t* number, int width, int decimals, char16_t* out);
// The layout engine: digits without sign (a "." right after the integer digits
// is stepped over), the number of digits before the point, the sign.
char16_t* FormatDigits(const char16_t* digits, char16_t* out, int width, int decimals,
                       int pointPosition, bool negative);
// Blanks, "0", and the point with `decimals` zeros; the text ends at the width.
char16_t* ZeroNumberText(char16_t* out, int width, int decimals);

// Fixed-point digits of a value with `places` (0..64) places after the point:
// no sign, no point, leading zeros dropped; pointPosition is the number of
// digits before the point (0 or negative below 1). The text lives in a shared
// buffer until the next call. Not-a-number and infinities answer no digits and
// point position 32766.
const char16_t* DoubleToDigits(double value, int places, int& pointPosition, bool& negative);

// General format with 6 significant digits ("%g"); the buffers hold 32 characters.
char* DoubleToTextG(double value, char* out);
char16_t* DoubleToWideTextG(double value, char16_t* out);

// The value right-aligned in `width` characters, filled on the left with
// `fill`, "-" right before the first digit; all "*" when it does not fit.
// The buffer holds width + 1 characters.
char16_t* IntToText(int32_t value, char16_t* out, int width, char16_t fill);

// In place on zero-terminated texts. PadLeft moves the text to end at the
// width, filling before it (a text longer than the width is left alone).
// PadRight blanks the positions from `length` up to the width and terminates
// the text at the width.
char16_t* PadLeft(char16_t* text, int width, char16_t fill);
char16_t* PadRight(char16_t* text, int width, int length);

void FillWordArray(uint16_t* cells, uint16_t value, size_t count);
void FillWordArray(char16_t* cells, char16_t value, size_t count);

// First match of the pattern in the text, or null; an empty pattern finds
// nothing. ignoreCase compares upper-cased characters.
const char16_t* SearchText(const char16_t* pattern, size_t patternLength, const char16_t* text,
                           size_t textLength, bool ignoreCase);
// Start of the last exact match, or null; an empty pattern finds nothing.
const char16_t* FindLastText(const char16_t* pattern, size_t patternLength, const char16_t* text,
                             size_t textLength);
// SearchText over the narrow character set (code page 1252 bytes). After a
// failed position the search steps over a double-byte character whole.
const char* SearchTextNarrow(const char* pattern, size_t patternLength, const char* text,
                             size_t textLength, bool ignoreCase);

// <0, 0, >0: the texts compared as the current collation and SET EXACT say.
int CompareByCollationSetting(std::u16string_view a, std::u16string_view b);

}  // namespace vorn
