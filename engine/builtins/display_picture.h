// The display formatter: a value laid out by a picture template and function
// codes, as TRANSFORM() answers it, ? and ?? show items with PICTURE or
// FUNCTION, and the controls show their values. Templates take one value
// character per "9#ANX!LY" position ("#$*9" are the digit positions of
// numbers); function codes trim, justify, add the currency text, credit and
// debit marks or parentheses, fill with zeros, blank zeros, write scientific
// notation and choose the date templates. The entry fields edit through the
// same template language, and turn an entered date back into its digits with
// DateTextToDigits.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

struct VarType;

// Mode 1 lays a character value into the whole template (TRANSFORM(), the
// text controls); mode 2 is the controls' plain value display.
enum FormatMode : int { kFormatTemplate = 1, kFormatPlain = 2 };

// The text of a value through a template and function codes (either may be
// empty). Function codes are read up to their first "M" (a choice list
// follows it). Error 188 with the value's type letters for a value that has
// no display form; the SET DATE format is the same afterwards, also then.
std::u16string FormatValueWithTemplate(std::u16string_view templ, std::u16string_view functions, int mode,
                                       const VarType& value);

// A picture's "@" function codes apart from its template.
struct PictureParts {
  std::u16string functions;  // upper-cased up to the first "M"; empty for none
  std::u16string picture;    // the template left over; empty for none
};
// The picture may begin with "@", codes, blanks and the template; explicit
// codes come first. "R " followed by text carries an insertion template that
// goes before the picture.
PictureParts SplitPictureFunctions(std::u16string_view picture, std::u16string_view explicitFunctions);

// Split and format in mode 1.
std::u16string FormatWithPicture(const VarType& value, std::u16string_view picture);
std::u16string FormatWithTemplate(std::u16string_view picture, std::u16string_view functionCodes,
                                  const VarType& value);

// The templates of the current date, time and date-time layouts: the blank
// value's text with every digit place shown as "9".
std::u16string MakeDateTemplate();
std::u16string MakeTimeTemplate();
std::u16string MakeDateTimeTemplate();

// An entered date in the current SET DATE layout as the record YYYYMMDD
// (blanks read as "0", a two-digit year put into the SET EPOCH window), with
// "B" as the ninth character for a date before year 1 and a terminating
// zero. True when day, month and year were all blank.
bool DateTextToDigits(std::u16string_view dateText, char record[10]);

}  // namespace vorn
