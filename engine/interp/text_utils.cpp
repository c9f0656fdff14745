#include "engine/interp/text_utils.h"

#include <algorithm>

namespace vorn {

namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }

}  // namespace

const char16_t* SkipSpaces(const char16_t* text) {
  while (*text == u' ') ++text;
  return text;
}

const char* SkipSpacesA(const char* text) {
  while (*text == ' ') ++text;
  return text;
}

std::u16string TrimBlanks(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return std::u16string(text.substr(first, last - first + 1));
}

size_t RTrimLen(std::u16string& text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  text.resize(n);
  return n;
}

bool IsBlank(std::u16string_view text) {
  for (char16_t c : text)
    if (c != u' ') return false;
  return true;
}

bool IsBlankN(const char16_t* text, size_t n) { return IsBlank(std::u16string_view(text, n)); }

bool IsDigits(std::u16string_view text) {
  for (char16_t c : text)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

const char* FindTrailingBlanksA(const char* bytes, size_t n) {
  if (n == 0 || bytes[n - 1] != ' ') return nullptr;
  size_t i = n;
  while (i > 0 && bytes[i - 1] == ' ') --i;
  return bytes + i;
}

void SqueezeBlanks(std::u16string& text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  size_t start = 0;
  while (start < end && text[start] == u' ') ++start;
  std::u16string out;
  char16_t quote = 0;
  int brackets = 0;
  for (size_t i = start; i < end; ++i) {
    char16_t c = text[i];
    if (c == u'\\' && i + 1 < end) {
      out.push_back(c);
      out.push_back(text[++i]);
      continue;
    }
    if (quote) {
      if (c == quote) quote = 0;
      out.push_back(c);
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'[') {
      ++brackets;
    } else if (c == u']' && brackets > 0) {
      --brackets;
    } else if (c == u' ' && brackets == 0 && !out.empty() && out.back() == u' ') {
      continue;
    }
    out.push_back(c);
  }
  text = out;
}

std::u16string AsciiUpperText(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
  auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::u16string IntegerText(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string ProperCase(std::u16string_view src) {
  std::u16string out;
  bool first = true;
  for (char16_t c : src) {
    if (IsWhite(c)) {
      out.push_back(c);
      first = true;
    } else {
      out.push_back(first ? AsciiUpper(c) : AsciiLower(c));
      first = false;
    }
  }
  return out;
}

void CrLfToBlanks(std::u16string& s) {
  for (char16_t& c : s)
    if (c == u'\r' || c == u'\n') c = u' ';
}

void Unquote(std::u16string& s) {
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
}

void CollapseDoubleBlanks(std::u16string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == u' ' && i + 1 < s.size() && s[i + 1] == u' ')) out.push_back(s[i]);
  s = out;
}

void StripDoubleQuotes(std::u16string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == u'"') ++a;
  while (b > a && s[b - 1] == u'"') --b;
  s = s.substr(a, b - a);
}

void UnderscoresToBlanks(std::u16string& s) {
  for (char16_t& c : s)
    if (c == u'_') c = u' ';
  bool first = true;
  for (char16_t& c : s) {
    if (c == u' ') {
      first = true;
    } else {
      if (first) c = AsciiUpper(c);
      first = false;
    }
  }
}

namespace {

// "?" takes one character, "*" any run; every other character itself. A
// failed literal comparison retries with the text advanced by one character,
// so the pattern may begin anywhere in the text, as if a "*" stood before
// it. One pass that goes back only to the last "*" (and, before the first,
// to the next start), instead of trying every place for every "*" again:
// a pattern of many "*" no longer takes time that grows with a power of the
// text's length.
template <class Char>
int Wildcard(std::basic_string_view<Char> text, std::basic_string_view<Char> pattern) {
  size_t t = 0, p = 0;
  size_t afterStar = 0, starText = 0;  // pattern after the last "*", the text it took from
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == Char('*')) {
      afterStar = ++p;
      starText = t;
    } else if (p < pattern.size() && (pattern[p] == Char('?') || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else {
      p = afterStar;
      t = ++starText;
    }
  }
  while (p < pattern.size() && pattern[p] == Char('*')) ++p;
  return p == pattern.size();
}

}  // namespace

int WildcardMatch(std::u16string_view text, std::u16string_view pattern) { return Wildcard(text, pattern); }
int WildcardMatchA(std::string_view text, std::string_view pattern) { return Wildcard(text, pattern); }

std::u16string CenterText(std::u16string_view text, int width, char16_t fill) {
  if (width <= 0) return std::u16string();
  int n = static_cast<int>(text.size());
  if (n >= width) {
    int cut = (n - width) / 2;
    return std::u16string(text.substr(cut, width));
  }
  std::u16string out(width, fill);
  int offset = (width - n) / 2;
  std::copy(text.begin(), text.end(), out.begin() + offset);
  return out;
}

std::u16string FormatMessageText(std::u16string_view format, std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size()) {
      if (format[i + 1] == u'%') {
        out.push_back(u'%');
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j < format.size() && (format[j] == u'-' || format[j] == u'l' || IsAsciiDigit(format[j]))) ++j;
      if (j < format.size() && (format[j] == u'd' || format[j] == u'u' || format[j] == u's')) {
        if (next != args.end()) out += *next++;
        i = j;
        continue;
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace vorn
