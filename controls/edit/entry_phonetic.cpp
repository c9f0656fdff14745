#include "controls/edit/entry_phonetic.h"

#include "controls/edit/line_edit.h"
#include "platform/japanese_text.h"

namespace vorn {

namespace {

// Hiragana and katakana with the prolonged sound mark, half-width katakana
// and the code page's private kana character.
bool IsKana(char16_t c) {
  return (c >= 0x3041 && c <= 0x30F6) || c == 0x30FC || (c >= 0xFF61 && c <= 0xFF9F) || c == 0xF8F0;
}

std::u16string KanaOnly(std::u16string_view text) {
  std::u16string kept;
  for (char16_t c : text)
    if (IsKana(c)) kept += c;
  return kept;
}

}  // namespace

std::u16string PhoneticReading(std::u16string_view reading, int code) {
  switch (code) {
    case 1: return ToHiraganaText(reading);
    case 2: return ToFullWidthText(reading);
    case 4: return ToFullWidthText(KanaOnly(reading));
    case 5: return KanaOnly(reading);
    default: return std::u16string(reading);
  }
}

void TypePhoneticReading(CSEdit& target, std::u16string_view reading, int code) {
  target.KeyDown(VK_END, false, false);
  for (char16_t c : PhoneticReading(reading, code)) target.TypeChar(c);
}

}  // namespace vorn
