#include "engine/compiler/char_class.h"

namespace vorn {
namespace {

// Letters of code page 1252 outside Latin-1, with their case partners:
// lower, upper.
struct CasePair {
  char16_t lower, upper;
};
constexpr CasePair kExtraLetters[] = {
    {u'\u0161', u'\u0160'},  // s caron
    {u'\u0153', u'\u0152'},  // oe ligature
    {u'\u017E', u'\u017D'},  // z caron
    {u'\u00FF', u'\u0178'},  // y diaeresis (its capital lies outside Latin-1)
};
constexpr char16_t kFHook = u'\u0192';  // a letter without a capital in 1252

}  // namespace

bool IsAlphaChar(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c < 0x80) return false;
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  if (c == kFHook) return true;
  for (const CasePair& p : kExtraLetters) {
    if (c == p.lower || c == p.upper) return true;
  }
  return false;
}

bool IsAlnumChar(char16_t c) { return IsAsciiDigit(c) || IsAlphaChar(c); }

char16_t CharToUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c < 0xE0) {
    for (const CasePair& p : kExtraLetters) {
      if (c == p.lower) return p.upper;
    }
    return c;
  }
  if (c <= 0xFE) return c == 0xF7 ? c : static_cast<char16_t>(c - 32);
  for (const CasePair& p : kExtraLetters) {
    if (c == p.lower) return p.upper;
  }
  return c;
}

char16_t CharToLower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  for (const CasePair& p : kExtraLetters) {
    if (c == p.upper) return p.lower;
  }
  return c;
}

char16_t Cp1252ToWide(unsigned char byte) {
  // 0x80-0x9F of code page 1252; 0 marks the five undefined bytes.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
  };
  if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80]) return kHigh[byte - 0x80];
  return byte;
}

void StrUpper(char16_t* text) {
  for (; *text; ++text) *text = CharToUpper(*text);
}

void StrUpperN(char16_t* text, size_t n) {
  for (size_t i = 0; i < n; ++i) text[i] = CharToUpper(text[i]);
}

}  // namespace vorn
