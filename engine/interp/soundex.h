// The soundex code of a word (SOUNDEX(), DIFFERENCE()): four characters, a
// letter and three digits from the current language driver, or "0000".
#pragma once
#include <string>
#include <string_view>

namespace vorn {

std::u16string Soundex(std::u16string_view text);

}  // namespace vorn
