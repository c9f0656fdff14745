// The display text of any value cell (?, LIST, assignment echo, inspector,
// error texts), the TYPE() letters of a value, the progress texts of long
// commands under SET TALK, and small text utilities over UTF-16 strings.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

// The display text of a cell. Numbers follow SET DECIMALS, dates SET DATE.
std::u16string ValueToText(const VarType& cell, bool withProperties = false, ISupports* context = nullptr);
// The same into a caller's string (grows as needed).
void ValueToCString(std::u16string& out, const VarType& cell, bool withProperties = false,
                    ISupports* context = nullptr);
// TYPE() letters (shortForm) or the long kind name.
std::u16string TypeLetter(const VarType& cell, bool shortForm);
// A number laid out for display with the given display width (0 = default).
std::u16string NumericDisplayText(const VarType& cell, int width);
// Length of a text in the narrow character set of the active language driver.
uint32_t NarrowLength(std::u16string_view text);

// Progress under SET TALK.
void ShowProgressCount(long n, std::u16string_view format);
void ShowProgressFinal(long n, std::u16string_view format);
void ClearProgress();
void ShowProgressText(std::u16string_view text, unsigned flags);

const char16_t* SkipSpaces(const char16_t* text);
const char* SkipSpacesA(const char* text);
size_t RTrimLen(std::u16string& text);
bool IsBlank(std::u16string_view text);
bool IsBlankN(const char16_t* text, size_t n);
bool IsDigits(std::u16string_view text);
const char* FindTrailingBlanksA(const char* bytes, size_t n);
void SqueezeBlanks(std::u16string& text);
std::u16string ProperCase(std::u16string_view src);
// The text with its ASCII letters upper-cased (keywords, routine, class and
// file names); other characters as they are.
std::u16string AsciiUpperText(std::u16string_view text);
// The decimal digits of n, with a minus sign when negative.
std::u16string IntegerText(int64_t n);
void CrLfToBlanks(std::u16string& s);
void Unquote(std::u16string& s);
void CollapseDoubleBlanks(std::u16string& s);
void StripDoubleQuotes(std::u16string& s);
void UnderscoresToBlanks(std::u16string& s);
int WildcardMatch(std::u16string_view text, std::u16string_view pattern);
int WildcardMatchA(std::string_view text, std::string_view pattern);
// Four characters: a letter and three soundex digits, or "0000".
std::u16string Soundex(std::u16string_view text);
std::u16string CenterText(std::u16string_view text, int width, char16_t fill);
void NormalizeFieldReference(std::u16string& text);
int IsValidAliasName(std::u16string_view text, bool plainAllowed);
int32_t TimeOfDayHundredths();
std::u16string DateStamp8();
bool IsNaNDouble(uint32_t low, uint32_t high);
std::u16string WrapInTag(std::u16string_view text, std::u16string_view tag, std::u16string_view value, bool upper);
std::u16string InitialsInFontTag(std::u16string_view text, std::u16string_view size);

// Fills %s, %d, %u and %ld placeholders (with optional widths) in order.
std::u16string FormatMessageText(std::u16string_view format, std::initializer_list<std::u16string_view> args);

constexpr int kUserWorkAreas = 225;

}  // namespace vorn
