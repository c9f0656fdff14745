#include "engine/interp/alias_names.h"

namespace vorn {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

static bool IsPlainName(std::u16string_view s) {
  if (s.empty()) return false;
  if (!(IsAsciiLetter(s[0]) || s[0] == u'_' || s[0] >= 0x80)) return false;
  for (char16_t c : s)
    if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_' || c >= 0x80)) return false;
  return true;
}

static std::u16string QuoteIfNeeded(std::u16string_view s) {
  if (IsPlainName(s)) return std::u16string(s);
  return u":" + std::u16string(s) + u":";
}

static std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

void NormalizeFieldReference(std::u16string& text) {
  std::u16string_view s = text;
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  size_t arrow = s.find(u"->");
  std::u16string result;
  if (arrow != s.npos) {
    result = QuoteIfNeeded(Trim(s.substr(0, arrow))) + u"->" + QuoteIfNeeded(Trim(s.substr(arrow + 2)));
  } else {
    result = QuoteIfNeeded(Trim(s));
  }
  text = result;
}

int IsValidAliasName(std::u16string_view text, bool plainAllowed) {
  if (text.size() == 1) return !(text[0] >= u'A' && text[0] <= u'J');
  size_t numberAt = std::u16string_view::npos;
  if (text.size() >= 2 && text[0] == u'_' && IsAsciiDigit(text[1]))
    numberAt = 1;
  else if (text.size() >= 4 && AsciiUpper(text[0]) == u'S' && AsciiUpper(text[1]) == u'Q' &&
           AsciiUpper(text[2]) == u'L' && text[3] == u'_')
    numberAt = 4;
  if (numberAt != std::u16string_view::npos) {
    long n = 0;
    for (size_t i = numberAt; i < text.size() && IsAsciiDigit(text[i]) && n < 100000; ++i) n = n * 10 + (text[i] - u'0');
    return !(n >= 1 && n <= kUserWorkAreas + 1);
  }
  if (plainAllowed) return 1;
  if (text.empty()) return 0;
  if (!(IsAsciiLetter(text[0]) || text[0] == u'_' || text[0] == u'~' || text[0] >= 0xC0)) return 0;
  for (size_t i = 1; i < text.size(); ++i)
    if (!(IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == u'_' || text[i] >= 0xC0)) return 0;
  return 1;
}

}  // namespace vorn
