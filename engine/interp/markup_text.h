// HTML tags around texts: a text wrapped in <TAG> or <TAG="value">, and the
// first letter of each word in a font-size tag. For text written as HTML.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

std::u16string WrapInTag(std::u16string_view text, std::u16string_view tag, std::u16string_view value, bool upper);
std::u16string InitialsInFontTag(std::u16string_view text, std::u16string_view size);

}  // namespace vorn
