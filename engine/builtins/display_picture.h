// The display-picture engine: a value laid out by a picture template and
// "@" function codes, as TRANSFORM() answers it and ? and ?? show items with
// PICTURE or FUNCTION. Templates take one value character per "9#ANX!LY"
// position ("#$*9" are the digit positions of numbers), function codes trim,
// justify, add the currency text, credit and debit marks or parentheses,
// fill with zeros, blank zeros, write scientific notation and choose the
// date templates.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

struct VarType;

// The picture may begin with "@" and function codes, a blank and the template.
std::u16string FormatWithPicture(const VarType& value, std::u16string_view picture);
// The same with function codes given apart from the picture (the FUNCTION
// clause of ? and ??); the picture may still hold "@" codes of its own.
std::u16string FormatWithTemplate(std::u16string_view picture, std::u16string_view functionCodes,
                                  const VarType& value);

}  // namespace vorn
