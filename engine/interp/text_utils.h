// Small text utilities over UTF-16 strings: blanks, quotes, ASCII case of
// names, integer texts, wildcards, centring and the filling of message
// formats. Pure string work (no SET state, no language driver); the
// interpreter, the compiler, the object model and the built-ins call them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorn {

const char16_t* SkipSpaces(const char16_t* text);
const char* SkipSpacesA(const char* text);
size_t RTrimLen(std::u16string& text);
// The text without its leading and trailing blanks.
std::u16string TrimBlanks(std::u16string_view text);
bool IsBlank(std::u16string_view text);
bool IsBlankN(const char16_t* text, size_t n);
bool IsDigits(std::u16string_view text);
const char* FindTrailingBlanksA(const char* bytes, size_t n);
void SqueezeBlanks(std::u16string& text);
std::u16string ProperCase(std::u16string_view src);
// The text with its ASCII letters upper-cased (keywords, routine, class and
// file names); other characters as they are.
std::u16string AsciiUpperText(std::u16string_view text);
// Equal but for the case of ASCII letters.
bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b);
// The decimal digits of n, with a minus sign when negative.
std::u16string IntegerText(int64_t n);
void CrLfToBlanks(std::u16string& s);
void Unquote(std::u16string& s);
void CollapseDoubleBlanks(std::u16string& s);
void StripDoubleQuotes(std::u16string& s);
void UnderscoresToBlanks(std::u16string& s);
int WildcardMatch(std::u16string_view text, std::u16string_view pattern);
int WildcardMatchA(std::string_view text, std::string_view pattern);
std::u16string CenterText(std::u16string_view text, int width, char16_t fill);

// Fills %s, %d, %u and %ld placeholders (with optional widths) in order.
std::u16string FormatMessageText(std::u16string_view format, std::initializer_list<std::u16string_view> args);

}  // namespace vorn
