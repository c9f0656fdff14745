// The language-driver library, in process: locales by driver name, their
// character classes, case, soundex digits, collation, named translations and
// code-set conversions, answering the calls the locale services make (the TX_,
// TXN_ (narrow), TXM_ (multi-byte) and TXW_ (wide) families). Handles are
// 32-bit ids. The single-byte drivers read the checked-in tables of
// driver_tables.h; the Japanese drivers order Shift-JIS bytes.
// Below them, the code-page services that stand in for the system's
// (MultiByteToWideChar and kin, CompareString, the wide character classes),
// which the locale's Windows road calls. ICU does the conversions of code
// pages without a table here; nothing stored in order depends on ICU.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

using TXHLOCALE = uint32_t;
using TXHCONV = uint32_t;

// Result codes.
constexpr int32_t kTxOk = 0;
constexpr int32_t kTxNotLoaded = 0x400005;     // the library does not serve
constexpr int32_t kTxBadVersion = 774;         // has its own start-up message
constexpr int32_t kTxUnknownDriver = 769;      // no driver or locale of that name
constexpr int32_t kTxBadHandle = 770;
constexpr int32_t kTxCharactersLost = 2831;    // a conversion met characters without equivalent

// Driver kinds.
constexpr uint16_t kLdKindSingleByte = 1;
constexpr uint16_t kLdKindWindows = 2;
constexpr uint16_t kLdKindMultiByte = 3;

// Offsets in the 420-byte information record of TX_GetHlocaleInfo.
constexpr size_t kLdInfoSize = 420;
constexpr size_t kLdInfoLocaleName = 8;    // narrow, 32 bytes
constexpr size_t kLdInfoDescription = 40;  // narrow, 32 bytes
constexpr size_t kLdInfoCharSetName = 332; // narrow, 32 bytes
constexpr size_t kLdInfoKind = 366;        // 16-bit

struct TxTranslationInfo {
  char name[32];
  int32_t number;
};

int32_t TX_InitClient(int32_t a, int32_t b, int32_t c);
void TX_Exit();
// Test hook: while off, every call answers kTxNotLoaded (the library missing).
void SetLanguageDriverLibraryAvailable(bool available);

TXHLOCALE TXW_GetSysLocale();
// mode 67: by driver name (TZWINUS0); mode 1: by locale name (ja_JP.WIN932@tazra!86).
int32_t TX_OpenLocaleWithLDName(TXHLOCALE* out, int32_t mode, const char* driverName);
int32_t TX_OpenLocale(TXHLOCALE* out, int32_t mode, const char* localeName);
void TX_CloseLocale(TXHLOCALE* handle);
int32_t TX_GetHlocaleInfo(TXHLOCALE h, uint8_t* record /* kLdInfoSize bytes */);
int32_t TX_GetLDIDFromHlocale(TXHLOCALE h, uint16_t* id);
int32_t TX_GetLDDescFromLDID(uint16_t id, char* out /* 20 bytes */);
int32_t TX_GetHlocaleCharacterSetName(TXHLOCALE h, char* out /* 32 bytes */);
// Item 2 reads the two collation values, item 1 writes the locale's values.
int32_t TX_CollationInfo(TXHLOCALE h, int32_t item, uint16_t values[2]);

int32_t TX_OpenConversion(TXHCONV* out, const char* from, const char* to, const char* substitution);
void TX_CloseConversion(TXHCONV* conversion);
// Converts `*count` source bytes into at most `size` target bytes; `*count`
// receives the bytes written. UNICODE is UTF-16 in host order.
int32_t TX_BufferConvert(TXHCONV conversion, void* target, int32_t size, const void* source, int32_t* count);

int32_t TX_GetTranslationCount(TXHLOCALE h);
int32_t TX_GetTranslationInfo(TXHLOCALE h, int32_t number, TxTranslationInfo* out);

// Class masks: 1036 letter, 4 lower case, 8 upper case, 1038 letter or digit.
int32_t TXN_IsClass(TXHLOCALE h, uint16_t code, int32_t classMask);
uint16_t TXN_ToUpper(TXHLOCALE h, uint16_t code);
uint16_t TXN_ToLower(TXHLOCALE h, uint16_t code);
int32_t TXN_ToSoundex(TXHLOCALE h, uint16_t code);
int32_t TXM_ToSoundex(TXHLOCALE h, uint16_t code);
char* TXN_StrUpper(TXHLOCALE h, char* text);
char* TXN_StrLower(TXHLOCALE h, char* text);
char* TXN_StrnUpper(TXHLOCALE h, char* text, int32_t count);
char* TXN_StrnLower(TXHLOCALE h, char* text, int32_t count);

int16_t TXN_StrCollate(TXHLOCALE h, const char* left, const char* right);
int16_t TXN_QStrMatchi(TXHLOCALE h, const char* left, const char* right);
int16_t TXN_QStrnMatchi(TXHLOCALE h, const char* left, const char* right, int32_t count);
int16_t TXM_BufferCollate(TXHLOCALE h, const char* left, int32_t leftLength, const char* right, int32_t rightLength);
// The sort key of a text of a single-byte driver: two sort keys of texts of
// one length compare with memcmp as the texts collate. Six bytes a byte
// (primary and secondary weights big-endian, the case weight, the byte);
// answers the bytes written, or 0 for a driver without one.
int32_t TXN_SortKey(TXHLOCALE h, const char* text, int32_t length, uint8_t* out);
// The language's string comparison: without exact, a left text longer than
// the right one is compared over the right one's length.
int16_t TXN_StrTazraCompare(TXHLOCALE h, const char* left, int32_t leftLength, const char* right,
                            int32_t rightLength, int32_t exact);
int16_t TXM_StrTazraCompare(TXHLOCALE h, const char* left, int32_t leftLength, const char* right,
                            int32_t rightLength, int32_t exact);

// Named translations (numbers from TX_GetTranslationInfo). The target has room
// for the translated text and its terminator; the result is its length.
int32_t TXN_StrTranslation(TXHLOCALE h, char* target, const char* source, int32_t number, int32_t length);
int32_t TXW_StrTranslation(TXHLOCALE h, char16_t* target, const char16_t* source, int32_t number, int32_t length);
int32_t TXM_StrTranslation(TXHLOCALE h, char* target, const char* source, int32_t number, int32_t length);

// ---- code-page services of the host ----

// The system's ANSI and OEM code pages: those of the host layer
// (host/os/codepage.h); setting the ANSI page makes the OEM page follow.
bool SetHostCodePages(uint32_t ansi);
uint32_t HostAnsiCodePage();
uint32_t HostOemCodePage();
// Code page 0 is the ANSI and 1 the OEM code page.
uint32_t ResolveCodePage(uint32_t codePage);
bool HostIsValidCodePage(uint32_t codePage);
bool HostIsDbcsCodePage(uint32_t codePage);
bool HostIsLeadByte(uint32_t codePage, uint8_t byte);
// Both answer the units written (at most `capacity`); `lost` (may be null) is
// set when a character had no equivalent and was replaced.
size_t HostMultiByteToWide(uint32_t codePage, const char* source, size_t length, char16_t* target,
                           size_t capacity, bool* lost);
size_t HostWideToMultiByte(uint32_t codePage, const char16_t* source, size_t length, char* target,
                           size_t capacity, bool* lost);
// The wide character of each byte of a single-byte code page that converts
// through a table (what HostMultiByteToWide gives a byte of it); null for
// the other code pages.
const char16_t* HostSingleByteTable(uint32_t codePage);

// Wide character classes and case of the system (IsCharAlpha and kin).
bool HostIsCharAlpha(char16_t c);
bool HostIsCharAlphaNumeric(char16_t c);
bool HostIsCharUpper(char16_t c);
bool HostIsCharLower(char16_t c);
char16_t HostCharUpper(char16_t c);
char16_t HostCharLower(char16_t c);
// CompareString with SORT_STRINGSORT: 1 less, 2 equal, 3 greater. Lengths of
// -1 read up to the terminator.
int32_t HostCompareString(bool ignoreCase, const char16_t* left, int32_t leftLength, const char16_t* right,
                          int32_t rightLength);

}  // namespace vorn
