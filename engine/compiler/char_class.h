// Character classes and case for the lexer, the name table and the system
// variables: the locale's character services, and the bytes of code page 1252.
#pragma once
#include <cstddef>

#include "engine/objects/char_services.h"

namespace vorn {

// IsAlphaChar, IsAlnumChar, CharToUpper, CharToLower, StrUpper and StrUpperN
// are the locale's character services: they follow the current language driver.
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// A byte of code page 1252 as UTF-16 (undefined bytes map to themselves).
char16_t Cp1252ToWide(unsigned char byte);

}  // namespace vorn
