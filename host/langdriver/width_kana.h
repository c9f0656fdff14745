// The Japanese translations of the language-driver library on wide text:
// full width to half width and back (ASCII, the ideographic space and the
// katakana, voiced marks split or joined), hiragana to katakana and back.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

std::u16string KanaToHalfWidth(std::u16string_view text);
std::u16string KanaToFullWidth(std::u16string_view text);
std::u16string KatakanaToHiragana(std::u16string_view text);
std::u16string HiraganaToKatakana(std::u16string_view text);

}  // namespace vorn
