// Character and string services: the one place where character classes,
// case, collation, case-insensitive matching and wide/narrow conversion are
// decided. Every call consults CurrentLocale (locale.h) and takes one of three
// roads: the C-locale ASCII rules, the language driver through the locale's
// handle, or the system's own wide rules. The lexer, the name table, the
// operators, the string functions and the stream classes call them. Also here:
// display widths of double-byte text, byte types by the lead-byte table, the
// soundex digit, the bytes of code page 1252 and a printf whose format may
// number its arguments. Lives below the engine: it reads the current locale
// and the host's language-driver library only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorn {

// Character tests and case of one wide character.
bool IsAlphaChar(char16_t c);        // also true for IsFarEastLetter
bool IsAlphaCharStrict(char16_t c);
bool IsLowerChar(char16_t c);
bool IsUpperChar(char16_t c);
bool IsAlnumChar(char16_t c);        // also true for IsFarEastLetter
bool IsAlnumCharStrict(char16_t c);
char16_t CharToUpper(char16_t c);
char16_t CharToLower(char16_t c);
bool IsFarEastLetter(char16_t c);
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// A byte of code page 1252 as UTF-16 (undefined bytes map to themselves).
char16_t Cp1252ToWide(unsigned char byte);

// In-place case mapping; each returns its text.
char16_t* StrUpper(char16_t* text);
char16_t* StrLower(char16_t* text);
char16_t* StrUpperN(char16_t* text, size_t n);
char16_t* StrLowerN(char16_t* text, size_t n);
void UpperBuffer(char16_t* text, size_t n);
void LowerBuffer(char16_t* text, size_t n);
std::u16string UpperText(std::u16string_view text);
std::u16string LowerText(std::u16string_view text);

// Comparisons: negative, zero or positive; the NoCase pair answers 1 for
// equal and 0 for different.
int StrCollate(std::u16string_view left, std::u16string_view right);
int StrCollateNoCase(std::u16string_view left, std::u16string_view right);
int StrMatchNoCase(std::u16string_view left, std::u16string_view right);
int StrCollateNoCaseN(std::u16string_view left, std::u16string_view right, size_t count);
int StrCompareNoCaseNarrow(std::string_view left, std::string_view right);
int StrCompareNoCase(std::u16string_view left, std::u16string_view right);
int StrCompareNoCaseN(std::u16string_view left, std::u16string_view right, size_t count);
int LocaleCompareText(std::u16string_view left, std::u16string_view right, bool exact);

// Conversions through the current locale (0 on success, 1 when characters
// had no equivalent). The Checked forms serve texts that may pass before any
// driver is active and then use the system's code pages.
int WideToEngineText(std::string& target, std::u16string_view source);
int EngineTextToWide(std::u16string& target, std::string_view source);
int LocaleWideToNarrow(std::string& target, std::u16string_view source);
int LocaleNarrowToWide(std::u16string& target, std::string_view source);
int WideToEngineTextChecked(std::string& target, std::u16string_view source);
int EngineTextToWideChecked(std::u16string& target, std::string_view source);
int LocaleWideToNarrowChecked(std::string& target, std::u16string_view source);
int LocaleNarrowToWideChecked(std::u16string& target, std::string_view source);
std::string DupWideToEngineText(std::u16string_view text);
// The narrow length of a text in the current driver's set.
size_t NarrowTextLength(std::u16string_view text);

// Translation hooks of the locale.
std::u16string LocaleTranslateText(std::u16string_view source);
std::u16string LocaleTranslateText2(std::u16string_view source);
char16_t LocaleTranslateChar(char16_t c);
int SystemTranslateInPlace(std::u16string& text);
int SystemTranslateInPlace2(std::u16string& text);
char16_t SystemTranslateChar(char16_t c);
bool CanConvertToDriverSet(std::u16string_view text);

// Double-byte text. The lead-byte table follows the ANSI code page.
void InitDriverLeadBytes();
bool IsDbcsLeadByte(uint8_t byte);
int DbcsByteType(std::string_view text, size_t position);  // 0 single, 1 lead, 2 trail
int CharDisplayWidth(char16_t c);
size_t TextDisplayWidth(std::u16string_view text);
size_t AdvanceByDisplayWidth(std::u16string_view text, size_t width, bool* widthRemains);
size_t DisplayWidthToCharCount(std::u16string_view text, size_t width, bool* widthRemains);
// Cuts a text to `width` columns, a straddling double-width character and
// the columns left over becoming blanks; true when blanks were written.
bool ClipToDisplayWidth(std::u16string& text, size_t width);

// The soundex digit character ('0' to '6') of a character by the driver.
char16_t SoundexDigit(char16_t c);

// One argument of StrPrintf.
struct PrintfArg {
  enum Kind : uint8_t { kInteger, kUnsigned, kDouble, kText } kind;
  int64_t integer = 0;
  double number = 0;
  std::u16string_view text;
  PrintfArg(int v) : kind(kInteger), integer(v) {}
  PrintfArg(long v) : kind(kInteger), integer(v) {}
  PrintfArg(long long v) : kind(kInteger), integer(v) {}
  PrintfArg(unsigned v) : kind(kUnsigned), integer(v) {}
  PrintfArg(unsigned long v) : kind(kUnsigned), integer(static_cast<int64_t>(v)) {}
  PrintfArg(double v) : kind(kDouble), number(v) {}
  PrintfArg(std::u16string_view v) : kind(kText), text(v) {}
  PrintfArg(const char16_t* v) : kind(kText), text(v ? std::u16string_view(v) : std::u16string_view()) {}
  PrintfArg(const std::u16string& v) : kind(kText), text(v) {}
};
// Formats like the run-time library's wide sprintf; a format whose first
// conversion carries an argument number ("%2$s") takes numbered arguments
// throughout.
std::u16string StrPrintf(std::u16string_view format, std::initializer_list<PrintfArg> args);
// The same with the format of a string resource (at most 255 characters).
std::u16string StrPrintfRes(unsigned resource, std::initializer_list<PrintfArg> args);

}  // namespace vorn
