/*
 * Fills the font table from the "Fonts" section of the settings. LoadFontSettings turns each
 * usable key into a number and passes its value to ParseFontSetting, which cuts it at the commas
 * and lets FontFamilyCode and ApplyFontStyleLetters decide what the third field means. Records are
 * stored in the one map that FontTable hands out by reference, so callers see later loads too.
 */
#include "app/font_settings.h"

#include "app/frame_wiring.h"
#include "engine/builtins/settings_store.h"

namespace vorn {

namespace {

// Only a to z change; other letters, accented ones included, must match exactly.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameWord(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

// The field of the text up to the next comma.
std::u16string_view Field(std::u16string_view text) { return text.substr(0, text.find(u',')); }

}  // namespace

char16_t FontFamilyCode(std::u16string_view word) {
  struct Family {
    std::u16string_view name;
    char16_t code;
  };
  static constexpr Family kFamilies[] = {
      // word          code
      {u"ROMAN",      0x10},
      {u"SWISS",      0x20},
      {u"DECORATIVE", 0x50},
      {u"MODERN",     0x30},
      {u"SCRIPT",     0x40},
  };
  word = Trimmed(word);
  for (const Family& family : kFamilies)
    if (SameWord(word, family.name)) return family.code;
  return u'0';
}

bool ApplyFontStyleLetters(std::u16string_view text, CFontInfo& font) {
  // Bits gather here first, so a bad letter after good ones leaves font.flags untouched.
  uint8_t flags = 0;
  for (char16_t c : Trimmed(Field(text))) {
    switch (Upper(c)) {
      case u'B': flags |= kFontBold; break;
      case u'I': flags |= kFontItalic; break;
      case u'R': flags |= kFontR; break;
      case u'U': flags |= kFontUnderline; break;
      case u'L': flags |= kFontL; break;
      case u'S': flags |= kFontStrikeOut; break;
      default: return false;
    }
  }
  font.flags |= flags;
  return true;
}

bool ParseFontSetting(std::u16string_view text, CFontInfo& font) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  if (text.empty()) return false;
  const size_t comma = text.find(u',');
  // Without a comma, find gives npos, the largest size_t, so the minimum is still 31.
  font.face = text.substr(0, std::min(comma, kMaxFontFace));
  font.size = 12;
  font.family = u'0';
  if (comma == std::u16string_view::npos) return true;
  std::u16string_view rest = text.substr(comma + 1);
  // The size: 0 or more than 128 gives 12.
  long size = 0;
  std::u16string_view digits = Trimmed(Field(rest));
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') break;
    size = size * 10 + (c - u'0');
    // Stopping here keeps a long run of digits from overflowing; "300" ends as 12, while "10pt"
    // gives 10.
    if (size > 128) break;
  }
  font.size = size == 0 || size > 128 ? 12 : static_cast<uint16_t>(size);
  const size_t second = rest.find(u',');
  if (second == std::u16string_view::npos) return true;
  rest = rest.substr(second + 1);
  font.family = FontFamilyCode(Field(rest));
  // The third field is tried as a family first, then as letters: "Arial,10,BI,SWISS" sets bold and
  // italic, then takes 0x20 from the fourth. MODERN also enters here, as u'0' is 0x30, but its M
  // fails as a letter and the family stays.
  if (font.family == u'0' && ApplyFontStyleLetters(rest, font)) {
    const size_t third = rest.find(u',');
    if (third != std::u16string_view::npos) font.family = FontFamilyCode(Field(rest.substr(third + 1)));
  }
  return true;
}

std::map<uint16_t, CFontInfo>& FontTable() {
  static std::map<uint16_t, CFontInfo> table;
  return table;
}

void LoadFontSettings() {
  if (TheFrameWiring().linkPrinterFonts) TheFrameWiring().linkPrinterFonts();
  for (const std::u16string& key : ReadSettingKeys(u"Fonts")) {
    long number = 0;
    for (char16_t c : key) {
      if (c < u'0' || c > u'9') break;
      number = number * 10 + (c - u'0');
      if (number > 0xFFFF) break;
    }
    // A key without leading digits leaves 0 and is skipped; "12x" counts as 12.
    if (number <= 0 || number > 0xFFFF) continue;
    CFontInfo font;
    if (!ParseFontSetting(ReadSettingString(u"Fonts", key, u"", 81), font)) continue;
    font.fromSettings = 1;
    font.flags |= kFontDefined;
    FontTable()[static_cast<uint16_t>(number)] = font;
  }
}

}  // namespace vorn
