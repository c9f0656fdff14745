// Letter classes and case of the default language driver (code page 1252):
// ASCII plus the Latin-1 letters and the letters that code page 1252 places
// at 0x80-0x9F. The lexer, the name table and the system variables call these
// until the locale services of the platform layer take their place.
#pragma once
#include <cstddef>

namespace vorn {

bool IsAlphaChar(char16_t c);
bool IsAlnumChar(char16_t c);  // letter or ASCII digit
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t CharToUpper(char16_t c);
char16_t CharToLower(char16_t c);
// A byte of code page 1252 as UTF-16 (undefined bytes map to themselves).
char16_t Cp1252ToWide(unsigned char byte);
// Upper-cases a zero-terminated text in place.
void StrUpper(char16_t* text);
// Upper-cases n characters in place.
void StrUpperN(char16_t* text, size_t n);

}  // namespace vorn
