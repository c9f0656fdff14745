// The user locale of the host (English, United States, over the host code
// page) and the string functions that depend on it: locale facts by
// LOCALE_ number, comparisons, character types, case mapping and short date
// texts. Read at start-up by the locale settings of the engine.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr DWORD LOCALE_ILANGUAGE = 0x1;
inline constexpr DWORD LOCALE_SLANGUAGE = 0x2;
inline constexpr DWORD LOCALE_SABBREVLANGNAME = 0x3;
inline constexpr DWORD LOCALE_ICOUNTRY = 0x5;
inline constexpr DWORD LOCALE_SCOUNTRY = 0x6;
inline constexpr DWORD LOCALE_IDEFAULTCODEPAGE = 0xB;
inline constexpr DWORD LOCALE_IMEASURE = 0xD;
inline constexpr DWORD LOCALE_SDECIMAL = 0xE;
inline constexpr DWORD LOCALE_STHOUSAND = 0xF;
inline constexpr DWORD LOCALE_IDIGITS = 0x11;
inline constexpr DWORD LOCALE_SCURRENCY = 0x14;
inline constexpr DWORD LOCALE_ICURRDIGITS = 0x19;
inline constexpr DWORD LOCALE_ICURRENCY = 0x1B;
inline constexpr DWORD LOCALE_SDATE = 0x1D;
inline constexpr DWORD LOCALE_STIME = 0x1E;
inline constexpr DWORD LOCALE_SSHORTDATE = 0x1F;
inline constexpr DWORD LOCALE_SLONGDATE = 0x20;
inline constexpr DWORD LOCALE_IDATE = 0x21;
inline constexpr DWORD LOCALE_ITIME = 0x23;
inline constexpr DWORD LOCALE_ICENTURY = 0x24;
inline constexpr DWORD LOCALE_ITLZERO = 0x25;
inline constexpr DWORD LOCALE_S1159 = 0x28;
inline constexpr DWORD LOCALE_S2359 = 0x29;
inline constexpr DWORD LOCALE_SDAYNAME1 = 0x2A;       // Monday; 0x30 Sunday
inline constexpr DWORD LOCALE_SABBREVDAYNAME1 = 0x31;
inline constexpr DWORD LOCALE_SMONTHNAME1 = 0x38;
inline constexpr DWORD LOCALE_SABBREVMONTHNAME1 = 0x44;
inline constexpr DWORD LOCALE_SENGLANGUAGE = 0x1001;
inline constexpr DWORD LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
inline constexpr DWORD NORM_IGNORECASE = 0x1;
inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;
inline constexpr DWORD CT_CTYPE1 = 0x1;
inline constexpr WORD C1_UPPER = 0x1, C1_LOWER = 0x2, C1_DIGIT = 0x4, C1_SPACE = 0x8, C1_PUNCT = 0x10,
                      C1_CNTRL = 0x20, C1_BLANK = 0x40, C1_XDIGIT = 0x80, C1_ALPHA = 0x100;
inline constexpr DWORD LCMAP_LOWERCASE = 0x100;
inline constexpr DWORD LCMAP_UPPERCASE = 0x200;
inline constexpr DWORD DATE_SHORTDATE = 0x1;
inline constexpr DWORD DATE_LONGDATE = 0x2;

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
// The text of a locale fact; answers characters with the terminator (0 and
// ERROR_INSUFFICIENT_BUFFER when `size` is too small, the size needed when 0).
int GetLocaleInfoW(LCID locale, DWORD type, char16_t* buffer, int size);
int CompareStringW(LCID locale, DWORD flags, const char16_t* a, int countA, const char16_t* b, int countB);
int lstrcmpW(const char16_t* a, const char16_t* b);
int lstrcmpiW(const char16_t* a, const char16_t* b);
BOOL GetStringTypeW(DWORD infoType, const char16_t* text, int count, WORD* types);
BOOL GetStringTypeExW(LCID locale, DWORD infoType, const char16_t* text, int count, WORD* types);
int LCMapStringW(LCID locale, DWORD flags, const char16_t* src, int count, char16_t* dst, int size);
// Pictures of d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy and quoted text;
// a null format is the locale's short date (its long date with DATE_LONGDATE).
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, const char16_t* format, char16_t* buffer,
                   int size);

}  // namespace vorn
