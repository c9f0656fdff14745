// The font table of the settings file: section "Fonts", each key a font
// number, each value "face,size[,styles or family[,family]]". The table
// maps a number to its CFontInfo; the interpreter reads fonts by number.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vorn {

struct CFontInfo {
  std::u16string face;  // at most 31 characters
  uint16_t size = 12;   // points
  uint8_t fromSettings = 0;
  char16_t family = u'0';
  uint8_t flags = 0;  // the bits below
};
enum : uint8_t {
  kFontDefined = 0x01, kFontBold = 0x02, kFontItalic = 0x04, kFontR = 0x08, kFontUnderline = 0x10,
  kFontL = 0x20, kFontStrikeOut = 0x40,
};
inline constexpr size_t kMaxFontFace = 31;

// ROMAN, SWISS, DECORATIVE, MODERN, SCRIPT (any case) give their codes; any
// other word gives '0'.
char16_t FontFamilyCode(std::u16string_view word);
// The letters up to the next comma (B, I, R, U, L, S, any case) set their
// bits; any other character fails and leaves the record as it was.
bool ApplyFontStyleLetters(std::u16string_view text, CFontInfo& font);
// False for an empty value (after leading blanks and control characters).
bool ParseFontSetting(std::u16string_view text, CFontInfo& font);
// The fonts of the settings file, replacing the table's entries of the same
// number; the printer then finds its fonts by number in the table (the
// wiring's link, app/startup/printer_fonts.h).
void LoadFontSettings();
std::map<uint16_t, CFontInfo>& FontTable();

}  // namespace vorn
