/*
 * Emulates a language-driver library in process: callers open a driver by name, get a small
 * integer handle, and pass it back to classify, case-map, translate, collate or convert text.
 * Handles index vectors in one process-wide Library, and an open locale points at a row of
 * kDrivers. Whether that row has a byte table decides the path: table lookups for the single-byte
 * drivers, code-range tests on Shift-JIS codes for the Japanese ones. The Host functions below
 * work without any handle and convert through the checked-in code-page tables first, then through
 * cached ICU converters. The handle-based conversions and the 932 translations run on those same
 * functions.
 */
#include "host/langdriver/langdriver.h"

#include <unicode/ucnv.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/langdriver/driver_tables.h"
#include "host/langdriver/width_kana.h"
#include "host/os/codepage.h"

namespace vorn {

namespace {

// ---- the drivers ----

// How a multi-byte driver orders its keys.
enum SortRule : uint8_t {
  kSortBytes = 0,        // Shift-JIS code order
  kSortIgnoreCase = 1,   // the same with the Latin letters folded to upper case
};

// One row per driver. A null `table` marks a Shift-JIS driver, and the functions below branch on
// that rather than on `kind`; `sort` is read only when `table` is null.
struct DriverDef {
  const char* driverName;  // null for a locale reached only by its locale name
  const char* localeName;
  const char* description;
  uint16_t id;
  uint16_t kind;
  const char* charSet;
  const DriverCharRow* table;  // single-byte drivers
  SortRule sort;
};

// clang-format off
constexpr DriverDef kDrivers[] = {
    // driver      locale name                  description               id kind charset    table                  sort
    {"TZ437US0", "en_US.DOS437@ascii",        "US ASCII (437)",          1, 1, "DOS437",  kDriverTableAscii437, kSortBytes},       // 0
    {"TZ437UK0", "en_GB.DOS437@ascii",        "UK ASCII (437)",          2, 1, "DOS437",  kDriverTableAscii437, kSortBytes},       // 1
    {"TZ850US0", "en_US.DOS850@tazra",        "US Latin-1 (850)",        3, 1, "DOS850",  kDriverTable850Us,    kSortBytes},       // 2
    {"TZWINUS0", "en_US.WIN1252@tazra",       "Windows ANSI (1252)",     4, 1, "WIN1252", kDriverTableWinUs,    kSortBytes},       // 3
    {"TZWINJP0", "ja_JP.WIN932@tazra!86",     "Japanese (932)",          5, 3, "WIN932",  nullptr,              kSortBytes},       // 4
    {nullptr,    "ja_JP.WIN932@tazra!86!x",   "Japanese, any case",      6, 3, "WIN932",  nullptr,              kSortIgnoreCase},  // 5
    {nullptr,    "ja_JP.WIN932@tazra!19!x",   "Japanese 19, any case",   7, 3, "WIN932",  nullptr,              kSortIgnoreCase},  // 6
};
// clang-format on

constexpr TXHLOCALE kSystemLocaleHandle = 1;

// `def` points into the constant kDrivers array, so nothing is owned or freed. `collation` starts
// as the driver's id and 1, and TX_CollationInfo can replace it.
struct OpenLocale {
  const DriverDef* def = nullptr;  // null for a closed slot
  uint16_t collation[2] = {0, 0};
};

// Handle 0 means none and locale handle 1 is the system locale, which has no slot here; that is
// why locale handles start at 2 while conversion handles start at 1.
struct Library {
  bool available = true;
  int clients = 0;
  std::vector<OpenLocale> locales;  // handle = index + 2
  // Closing clears `open` but keeps the slot, and new conversions are appended, so the number of a
  // closed conversion is not given out again.
  struct Conversion {
    uint32_t codePage = 0;
    bool toWide = false;
    bool open = false;
  };
  std::vector<Conversion> conversions;  // handle = index + 1
};

// A function-local static is built on first use, so a call made during another file's static
// initialization still finds it constructed.
Library& Lib() {
  static Library library;
  return library;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values. The
// loop stops at the shorter text's end, and the last test then tells a prefix from a match: "WIN"
// against "WIN1252" compares 0 with '1' and fails.
bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

// Cuts the text to size - 1 characters and terminates it; `size` must be at least 1. strncpy fills
// the rest of a longer buffer with zeros.
void CopyNarrow(char* out, size_t size, const char* text) {
  std::strncpy(out, text, size - 1);
  out[size - 1] = 0;
}

// The open locale of a handle; null for the system locale and bad handles.
OpenLocale* Find(TXHLOCALE h) {
  Library& lib = Lib();
  if (h < 2 || h - 2 >= lib.locales.size()) return nullptr;
  OpenLocale& l = lib.locales[h - 2];
  return l.def ? &l : nullptr;
}

// Null also for the system locale, so each caller must either handle that handle before calling or
// accept the fallback for "no driver".
const DriverDef* DefOf(TXHLOCALE h) {
  const OpenLocale* l = Find(h);
  return l ? l->def : nullptr;
}

// With an ANSI code page of 1252 this gives "WIN1252", the same form as the character-set names in
// kDrivers.
std::string SystemCharSetName() { return "WIN" + std::to_string(HostAnsiCodePage()); }

// Takes the first run of digits as the number: "DOS850" gives 850 and "WIN1252" gives 1252. A name
// without digits gives 0, which ResolveCodePage turns into the ANSI code page.
uint32_t CodePageOfCharSet(const char* name) {
  if (EqualNoCase(name, "UNICODE")) return 1200;
  const char* p = name;
  while (*p && !(*p >= '0' && *p <= '9')) ++p;
  return static_cast<uint32_t>(std::strtoul(p, nullptr, 10));
}

// Reuses the first closed slot, so the number of a closed locale can come back for a different
// driver; a caller must drop its copy of a handle once it is closed.
TXHLOCALE AddLocale(const DriverDef* def) {
  Library& lib = Lib();
  for (size_t i = 0; i < lib.locales.size(); ++i) {
    if (!lib.locales[i].def) {
      lib.locales[i] = OpenLocale{def, {def->id, 1}};
      return static_cast<TXHLOCALE>(i + 2);
    }
  }
  lib.locales.push_back(OpenLocale{def, {def->id, 1}});
  // The size after the push is index + 1, so adding 1 gives index + 2: the first locale opened
  // gets handle 2.
  return static_cast<TXHLOCALE>(lib.locales.size() + 1);
}

// ---- single-byte drivers ----

const DriverCharRow& RowOf(const DriverDef* def, uint16_t code) { return def->table[code & 0xFF]; }

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Level by level: base letters over the whole texts first (a shorter text
// that is a prefix is less), then accents, then case, then the bytes, so
// every two different texts have one fixed order.
int CollateSingleByte(const DriverCharRow* table, const uint8_t* l, size_t ln, const uint8_t* r, size_t rn,
                      bool ignoreCase) {
  const size_t n = std::min(ln, rn);
  for (size_t i = 0; i < n; ++i) {
    if (table[l[i]].primary != table[r[i]].primary) return Sign(table[l[i]].primary - table[r[i]].primary);
  }
  // Texts of different length are settled here, so accents and case count only between texts of
  // equal length.
  if (ln != rn) return ln < rn ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    if (table[l[i]].secondary != table[r[i]].secondary) return Sign(table[l[i]].secondary - table[r[i]].secondary);
  }
  // In this mode 0 means equal in base letters and accents; the bytes may still differ.
  if (ignoreCase) return 0;
  for (size_t i = 0; i < n; ++i) {
    if (table[l[i]].tertiary != table[r[i]].tertiary) return Sign(table[l[i]].tertiary - table[r[i]].tertiary);
  }
  for (size_t i = 0; i < n; ++i) {
    if (l[i] != r[i]) return Sign(l[i] - r[i]);
  }
  return 0;
}

// ---- the Japanese (Shift-JIS) drivers ----

bool IsSjisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Reads one character at `i` and moves `i` past it; `i` must be below `n`. The bytes 82 60 give
// 0x8260 and advance by 2. A lead byte that is the last byte is returned alone, so `i` does not
// pass `n`.
uint16_t NextSjisCode(const uint8_t* s, size_t n, size_t& i) {
  if (IsSjisLead(s[i]) && i + 1 < n) {
    const uint16_t code = static_cast<uint16_t>(s[i] << 8 | s[i + 1]);
    i += 2;
    return code;
  }
  return s[i++];
}

// Answers at most one class bit, using the same bits as the byte tables, so TXN_IsClass can test
// either source with one mask.
uint16_t SjisClasses(uint16_t code) {
  if (code < 0x80) {
    if (code >= '0' && code <= '9') return kLdClassDigit;
    if (code >= 'A' && code <= 'Z') return kLdClassUpper;
    if (code >= 'a' && code <= 'z') return kLdClassLower;
    return 0;
  }
  // Single bytes from 0x80 up: the half-width katakana count as letters without case, the rest
  // have no class.
  if (code < 0x100) return (code >= 0xA6 && code <= 0xDD) ? kLdClassCaseless : 0;
  if (code >= 0x824F && code <= 0x8258) return kLdClassDigit;
  if (code >= 0x8260 && code <= 0x8279) return kLdClassUpper;
  if (code >= 0x8281 && code <= 0x829A) return kLdClassLower;
  // Hiragana, katakana, and everything from the first kanji code on.
  if ((code >= 0x829F && code <= 0x82F1) || (code >= 0x8340 && code <= 0x8396) || code >= 0x889F)
    return kLdClassCaseless;
  return 0;
}

// Full-width letters lie 0x21 apart, not 0x20 as in ASCII: 0x8281 - 0x21 = 0x8260. Both forms keep
// their byte count, which lets MapNarrow write the result back in place.
uint16_t SjisUpper(uint16_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<uint16_t>(code - 32);
  if (code >= 0x8281 && code <= 0x829A) return static_cast<uint16_t>(code - 0x21);
  return code;
}

uint16_t SjisLower(uint16_t code) {
  if (code >= 'A' && code <= 'Z') return static_cast<uint16_t>(code + 32);
  if (code >= 0x8260 && code <= 0x8279) return static_cast<uint16_t>(code + 0x21);
  return code;
}

// Compares character codes, not bytes, so single-byte characters sort before double-byte ones:
// 0xB1 is less than 0x8341, although its byte is greater than 0x83. The first difference decides;
// length matters only when one text is a prefix of the other.
int CollateSjis(SortRule rule, const uint8_t* l, size_t ln, const uint8_t* r, size_t rn) {
  size_t i = 0, j = 0;
  while (i < ln && j < rn) {
    uint16_t a = NextSjisCode(l, ln, i), b = NextSjisCode(r, rn, j);
    if (rule == kSortIgnoreCase) a = SjisUpper(a), b = SjisUpper(b);
    if (a != b) return a < b ? -1 : 1;
  }
  if (i < ln) return 1;
  if (j < rn) return -1;
  return 0;
}

// ---- soundex ----

constexpr char kAmericanSoundex[] = "01230120022455012623010202";

// Indexes the digit string by letter: 'R' is index 17 and gives 6. Vowels and characters that are
// not Latin letters both give 0, so the result alone does not tell them apart.
int AsciiSoundex(uint16_t code) {
  if (code >= 'a' && code <= 'z') code = static_cast<uint16_t>(code - 32);
  if (code >= 'A' && code <= 'Z') return kAmericanSoundex[code - 'A'] - '0';
  return 0;
}

// ---- code pages ----

const char16_t* TableOfCodePage(uint32_t cp) {
  switch (cp) {
    case 1252: return kCodePage1252ToWide;
    case 437: return kCodePage437ToWide;
    case 850: return kCodePage850ToWide;
    default: return nullptr;
  }
}

// The byte of each wide character in a tabled code page, -1 when none.
const std::vector<int16_t>& ReverseTable(uint32_t cp) {
  // Built once per code page, with one entry for each of the 65536 UTF-16 units. References into a
  // std::map stay valid as more pages are added, so callers may keep the result. `cp` must be a
  // page TableOfCodePage knows, since `forward` is used without a test.
  static std::map<uint32_t, std::vector<int16_t>> tables;
  auto it = tables.find(cp);
  if (it != tables.end()) return it->second;
  std::vector<int16_t> reverse(65536, -1);
  const char16_t* forward = TableOfCodePage(cp);
  // Runs downward so that when two bytes map to the same wide character, the lower byte is written
  // last and wins.
  for (int b = 255; b >= 0; --b) reverse[forward[b]] = static_cast<int16_t>(b);
  return tables.emplace(cp, std::move(reverse)).first->second;
}

struct ConverterDeleter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// An ICU converter for a code page without a table here, or null.
UConverter* IcuConverter(uint32_t cp) {
  // The cache owns the converters, so callers must not close what they get. A failed lookup is
  // stored as null too, which keeps an unknown code page from being tried again on each call.
  static std::map<uint32_t, std::unique_ptr<UConverter, ConverterDeleter>> cache;
  auto it = cache.find(cp);
  if (it != cache.end()) return it->second.get();
  UConverter* converter = nullptr;
  // The first name ICU accepts wins: 932 is tried as "windows-932", then "ibm-932", then "cp932".
  for (const char* prefix : {"windows-", "ibm-", "cp"}) {
    UErrorCode error = U_ZERO_ERROR;
    const std::string name = prefix + std::to_string(cp);
    converter = ucnv_open(name.c_str(), &error);
    if (U_SUCCESS(error) && converter) break;
    if (converter) ucnv_close(converter);
    converter = nullptr;
  }
  if (converter) {
    UErrorCode error = U_ZERO_ERROR;
    // Makes ICU write '?' for what it cannot convert, as the tabled code pages do in
    // HostWideToMultiByte.
    ucnv_setSubstChars(converter, "?", 1, &error);
  }
  return cache.emplace(cp, std::unique_ptr<UConverter, ConverterDeleter>(converter)).first->second.get();
}

// Notes a lost character, then substitutes as ICU does.
struct LossContext {
  bool lost = false;
};

// Reasons up to UCNV_IRREGULAR report a character that cannot be converted; the higher ones
// announce a reset, close or clone. The test also keeps the context, a local of one conversion,
// from being touched when the cached converter is closed later.
void FromUnicodeLoss(const void* context, UConverterFromUnicodeArgs* args, const UChar* units, int32_t length,
                     UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* error) {
  if (reason <= UCNV_IRREGULAR) static_cast<LossContext*>(const_cast<void*>(context))->lost = true;
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, error);
}

// The same for the other direction. Setting a callback replaces ICU's own, so the substitution has
// to be called from here or nothing would be written for the bad bytes.
void ToUnicodeLoss(const void* context, UConverterToUnicodeArgs* args, const char* bytes, int32_t length,
                   UConverterCallbackReason reason, UErrorCode* error) {
  if (reason <= UCNV_IRREGULAR) static_cast<LossContext*>(const_cast<void*>(context))->lost = true;
  UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, bytes, length, reason, error);
}

// ---- collation of the Windows road ----

struct WideWeights {
  uint32_t primary, secondary, tertiary;
};

// Borrows the weights of the Windows 1252 driver for characters that page has, so wide text
// follows the order of that driver's table.
WideWeights WeightsOfWide(char16_t c) {
  const std::vector<int16_t>& reverse = ReverseTable(1252);
  const int16_t b = reverse[c];
  // Wide values 0x80 to 0x9F are control codes; they are sent to the fallback even if the
  // code-page table maps a byte to them.
  if (b >= 0 && !(c >= 0x80 && c < 0xA0)) {
    const DriverCharRow& row = kDriverTableWinUs[b];
    return {row.primary, row.secondary, row.tertiary};
  }
  // Table weights are 16 bits wide, so adding 0x10000 puts these characters after the tabled ones,
  // in code order: U+3042 gets 0x13042.
  return {0x10000u + c, 0, u_isupper(c) ? 1u : 0u};
}

}  // namespace

// ---- library entry points ----

int32_t TX_InitClient(int32_t, int32_t, int32_t) {
  Library& lib = Lib();
  if (!lib.available) return kTxNotLoaded;
  ++lib.clients;
  return kTxOk;
}

// Stops at zero, so an exit without a matching init does not make the count negative. Open locales
// and conversions are left as they are.
void TX_Exit() {
  Library& lib = Lib();
  if (lib.clients > 0) --lib.clients;
}

// Checked when a locale or conversion is opened and in a few queries. Handles already open keep
// working in the functions that only look up the driver.
void SetLanguageDriverLibraryAvailable(bool available) { Lib().available = available; }

TXHLOCALE TXW_GetSysLocale() { return Lib().available ? kSystemLocaleHandle : 0; }

// Reaches only the rows with a driver name; the any-case Japanese locales have none and must be
// opened through TX_OpenLocale. The handle is zeroed first, so it is 0 on each failure.
int32_t TX_OpenLocaleWithLDName(TXHLOCALE* out, int32_t, const char* driverName) {
  *out = 0;
  if (!Lib().available) return kTxNotLoaded;
  for (const DriverDef& def : kDrivers) {
    if (def.driverName && EqualNoCase(def.driverName, driverName)) {
      *out = AddLocale(&def);
      return kTxOk;
    }
  }
  return kTxUnknownDriver;
}

int32_t TX_OpenLocale(TXHLOCALE* out, int32_t, const char* localeName) {
  *out = 0;
  if (!Lib().available) return kTxNotLoaded;
  for (const DriverDef& def : kDrivers) {
    if (EqualNoCase(def.localeName, localeName)) {
      *out = AddLocale(&def);
      return kTxOk;
    }
  }
  return kTxUnknownDriver;
}

// The system locale and handles that are not open have no slot to clear; the caller's variable is
// set to 0 in each case.
void TX_CloseLocale(TXHLOCALE* handle) {
  if (OpenLocale* l = Find(*handle)) l->def = nullptr;
  *handle = 0;
}

// `record` must have room for kLdInfoSize bytes, all of which are cleared first. The texts go into
// 32-byte fields, so at most 31 characters of each are kept.
int32_t TX_GetHlocaleInfo(TXHLOCALE h, uint8_t* record) {
  if (!Lib().available) return kTxNotLoaded;
  std::memset(record, 0, kLdInfoSize);
  char* text = reinterpret_cast<char*>(record);
  uint16_t kind;
  if (h == kSystemLocaleHandle) {
    const std::string charSet = SystemCharSetName();
    CopyNarrow(text + kLdInfoLocaleName, 32, ("en_US." + charSet + "@windows").c_str());
    CopyNarrow(text + kLdInfoDescription, 32, "Windows system locale");
    CopyNarrow(text + kLdInfoCharSetName, 32, charSet.c_str());
    kind = kLdKindWindows;
  } else {
    const DriverDef* def = DefOf(h);
    if (!def) return kTxBadHandle;
    CopyNarrow(text + kLdInfoLocaleName, 32, def->localeName);
    CopyNarrow(text + kLdInfoDescription, 32, def->description);
    CopyNarrow(text + kLdInfoCharSetName, 32, def->charSet);
    kind = def->kind;
  }
  // Stores the kind low byte first, independent of the host's byte order and of the field's
  // alignment in the record.
  record[kLdInfoKind] = static_cast<uint8_t>(kind);
  record[kLdInfoKind + 1] = static_cast<uint8_t>(kind >> 8);
  return kTxOk;
}

// The system locale succeeds with id 0, which no driver has, since theirs start at 1; a bad handle
// also leaves 0 but returns an error.
int32_t TX_GetLDIDFromHlocale(TXHLOCALE h, uint16_t* id) {
  *id = 0;
  if (h == kSystemLocaleHandle) return kTxOk;
  const DriverDef* def = DefOf(h);
  if (!def) return kTxBadHandle;
  *id = def->id;
  return kTxOk;
}

int32_t TX_GetLDDescFromLDID(uint16_t id, char* out) {
  out[0] = 0;
  for (const DriverDef& def : kDrivers) {
    if (def.id == id) {
      // The buffer is taken to hold 20 bytes, so 19 characters survive: "Japanese 19, any case"
      // comes out as "Japanese 19, any ca".
      CopyNarrow(out, 20, def.description);
      return kTxOk;
    }
  }
  return kTxUnknownDriver;
}

int32_t TX_GetHlocaleCharacterSetName(TXHLOCALE h, char* out) {
  if (h == kSystemLocaleHandle) {
    CopyNarrow(out, 32, SystemCharSetName().c_str());
    return kTxOk;
  }
  const DriverDef* def = DefOf(h);
  if (!def) {
    out[0] = 0;
    return kTxBadHandle;
  }
  CopyNarrow(out, 32, def->charSet);
  return kTxOk;
}

// Item 2 reads the pair and item 1 replaces it; other items succeed and change nothing. The system
// locale can only be read, as zeros. The pair is stored per open locale and does not affect the
// order Collate uses.
int32_t TX_CollationInfo(TXHLOCALE h, int32_t item, uint16_t values[2]) {
  OpenLocale* l = Find(h);
  if (!l) {
    if (h == kSystemLocaleHandle && item == 2) {
      values[0] = values[1] = 0;
      return kTxOk;
    }
    return kTxBadHandle;
  }
  if (item == 2) {
    values[0] = l->collation[0];
    values[1] = l->collation[1];
  } else if (item == 1) {
    l->collation[0] = values[0];
    l->collation[1] = values[1];
  }
  return kTxOk;
}

int32_t TX_OpenConversion(TXHCONV* out, const char* from, const char* to, const char*) {
  *out = 0;
  Library& lib = Lib();
  if (!lib.available) return kTxNotLoaded;
  const bool toWide = EqualNoCase(to, "UNICODE");
  const bool fromWide = EqualNoCase(from, "UNICODE");
  // Exactly one side must be "UNICODE": converting directly between two narrow character sets is
  // refused, as is wide to wide.
  if (toWide == fromWide) return kTxUnknownDriver;
  const uint32_t cp = CodePageOfCharSet(toWide ? from : to);
  if (!HostIsValidCodePage(cp)) return kTxUnknownDriver;
  lib.conversions.push_back({cp, toWide, true});
  *out = static_cast<TXHCONV>(lib.conversions.size());
  return kTxOk;
}

void TX_CloseConversion(TXHCONV* conversion) {
  Library& lib = Lib();
  if (*conversion >= 1 && *conversion <= lib.conversions.size()) lib.conversions[*conversion - 1].open = false;
  *conversion = 0;
}

// `count` is in bytes on both sides of the call: the source length going in, the length written
// coming out. `size` is the target's capacity in bytes, so for wide output 9 bytes leave room for
// 4 characters.
int32_t TX_BufferConvert(TXHCONV conversion, void* target, int32_t size, const void* source, int32_t* count) {
  Library& lib = Lib();
  if (conversion < 1 || conversion > lib.conversions.size() || !lib.conversions[conversion - 1].open) {
    *count = 0;
    return kTxBadHandle;
  }
  const Library::Conversion& c = lib.conversions[conversion - 1];
  bool lost = false;
  if (c.toWide) {
    const size_t n = HostMultiByteToWide(c.codePage, static_cast<const char*>(source), static_cast<size_t>(*count),
                                         static_cast<char16_t*>(target), static_cast<size_t>(size) / 2, &lost);
    *count = static_cast<int32_t>(n * 2);
  } else {
    const size_t n = HostWideToMultiByte(c.codePage, static_cast<const char16_t*>(source),
                                         static_cast<size_t>(*count) / 2, static_cast<char*>(target),
                                         static_cast<size_t>(size), &lost);
    *count = static_cast<int32_t>(n);
  }
  return lost ? kTxCharactersLost : kTxOk;
}

// The translations of the Japanese drivers and the system locale.
namespace {
// clang-format off
constexpr const char* kTranslationNames[] = {
    "tohwc",       // 1: full width to half width
    "tofwc",       // 2: half width to full width
    "tohiragana",  // 3
    "tokatakana",  // 4
};
// clang-format on

bool HasTranslations(TXHLOCALE h) {
  if (h == kSystemLocaleHandle) return true;
  const DriverDef* def = DefOf(h);
  return def && def->kind == kLdKindMultiByte;
}

// An unknown number returns the text unchanged instead of failing.
std::u16string TranslateWide(std::u16string_view text, int32_t number) {
  switch (number) {
    case 1: return KanaToHalfWidth(text);
    case 2: return KanaToFullWidth(text);
    case 3: return KatakanaToHiragana(text);
    case 4: return HiraganaToKatakana(text);
    default: return std::u16string(text);
  }
}
}  // namespace

int32_t TX_GetTranslationCount(TXHLOCALE h) { return HasTranslations(h) ? 4 : 0; }

int32_t TX_GetTranslationInfo(TXHLOCALE h, int32_t number, TxTranslationInfo* out) {
  if (!HasTranslations(h) || number < 1 || number > 4) return kTxUnknownDriver;
  CopyNarrow(out->name, sizeof out->name, kTranslationNames[number - 1]);
  out->number = number;
  return kTxOk;
}

int32_t TXN_StrTranslation(TXHLOCALE, char* target, const char* source, int32_t, int32_t length) {
  // The single-byte drivers have no translations: the text is copied.
  std::memmove(target, source, static_cast<size_t>(length));
  // The terminator goes after the copied bytes, so the target needs length + 1 bytes. The memmove
  // above allows source and target to overlap.
  target[length] = 0;
  return length;
}

// The result is built in its own string before anything is written, so `target` may be the same
// buffer as `source`. Its length need not equal `length`: the target must hold the result and a
// terminator, and the return value gives the size.
int32_t TXW_StrTranslation(TXHLOCALE h, char16_t* target, const char16_t* source, int32_t number, int32_t length) {
  const std::u16string out = HasTranslations(h) ? TranslateWide({source, static_cast<size_t>(length)}, number)
                                                 : std::u16string(source, static_cast<size_t>(length));
  std::copy(out.begin(), out.end(), target);
  target[out.size()] = 0;
  return static_cast<int32_t>(out.size());
}

// Goes through wide text and back, using code page 932 whatever the handle is.
int32_t TXM_StrTranslation(TXHLOCALE h, char* target, const char* source, int32_t number, int32_t length) {
  std::u16string wide(static_cast<size_t>(length) + 1, u'\0');
  wide.resize(HostMultiByteToWide(932, source, static_cast<size_t>(length), wide.data(), wide.size(), nullptr));
  const std::u16string out = HasTranslations(h) ? TranslateWide(wide, number) : wide;
  // A character in 932 takes at most two bytes, so this capacity cannot cut the result; the target
  // needs that much room plus the terminator.
  const size_t n = HostWideToMultiByte(932, out.data(), out.size(), target, out.size() * 2, nullptr);
  target[n] = 0;
  return static_cast<int32_t>(n);
}

// The mask may combine several classes: 1036 is 1024 + 8 + 4, so 'A' in a Japanese driver, with
// bit 8, passes. The answer is 0 for the system locale and for bad handles.
int32_t TXN_IsClass(TXHLOCALE h, uint16_t code, int32_t classMask) {
  const DriverDef* def = DefOf(h);
  if (!def) return 0;
  const uint16_t classes = def->table ? RowOf(def, code).classes : SjisClasses(code);
  return (classes & classMask) != 0;
}

// Codes above 255 have no row in a single-byte table and come back unchanged, as does any code
// when the handle has no driver.
uint16_t TXN_ToUpper(TXHLOCALE h, uint16_t code) {
  const DriverDef* def = DefOf(h);
  if (!def) return code;
  return def->table ? (code < 256 ? RowOf(def, code).upper : code) : SjisUpper(code);
}

uint16_t TXN_ToLower(TXHLOCALE h, uint16_t code) {
  const DriverDef* def = DefOf(h);
  if (!def) return code;
  return def->table ? (code < 256 ? RowOf(def, code).lower : code) : SjisLower(code);
}

int32_t TXN_ToSoundex(TXHLOCALE h, uint16_t code) {
  const DriverDef* def = DefOf(h);
  if (!def) return 0;
  return def->table ? (code < 256 ? RowOf(def, code).soundex : 0) : AsciiSoundex(code);
}

// Differs from TXN_ToSoundex only for the Japanese drivers, where full-width Latin letters are
// recognized as well.
int32_t TXM_ToSoundex(TXHLOCALE h, uint16_t code) {
  const DriverDef* def = DefOf(h);
  if (!def) return 0;
  if (def->table) return TXN_ToSoundex(h, code);
  // Full-width Latin letters sound as their ASCII forms.
  if (code >= 0x8260 && code <= 0x8279) return AsciiSoundex(static_cast<uint16_t>('A' + code - 0x8260));
  if (code >= 0x8281 && code <= 0x829A) return AsciiSoundex(static_cast<uint16_t>('A' + code - 0x8281));
  return AsciiSoundex(code);
}

namespace {
// Maps in place, up to `count` bytes or a zero byte. Double-byte characters must be taken whole
// because a trail byte can look like an ASCII letter: upper-casing 83 61 byte by byte would give
// 83 41, a different character.
char* MapNarrow(TXHLOCALE h, char* text, size_t count, bool upper) {
  const DriverDef* def = DefOf(h);
  if (!def) return text;
  uint8_t* s = reinterpret_cast<uint8_t*>(text);
  for (size_t i = 0; i < count && s[i];) {
    if (def->table) {
      s[i] = upper ? RowOf(def, s[i]).upper : RowOf(def, s[i]).lower;
      ++i;
      continue;
    }
    const size_t at = i;
    const uint16_t code = NextSjisCode(s, count, i);
    const uint16_t mapped = upper ? SjisUpper(code) : SjisLower(code);
    if (i - at == 2) {
      s[at] = static_cast<uint8_t>(mapped >> 8);
      s[at + 1] = static_cast<uint8_t>(mapped);
    } else {
      s[at] = static_cast<uint8_t>(mapped);
    }
  }
  return text;
}

// Every narrow compare function ends here. Without a driver, which includes the system locale, the
// order is plain byte order with a prefix first, and `ignoreCase` has no effect. It can make any
// Japanese driver fold case, whatever its own sort rule is.
int16_t Collate(TXHLOCALE h, const char* left, size_t ln, const char* right, size_t rn, bool ignoreCase) {
  const DriverDef* def = DefOf(h);
  const uint8_t* l = reinterpret_cast<const uint8_t*>(left);
  const uint8_t* r = reinterpret_cast<const uint8_t*>(right);
  if (!def) {
    const int c = std::memcmp(l, r, std::min(ln, rn));
    return static_cast<int16_t>(c ? Sign(c) : ln == rn ? 0 : ln < rn ? -1 : 1);
  }
  if (def->table) return static_cast<int16_t>(CollateSingleByte(def->table, l, ln, r, rn, ignoreCase));
  return static_cast<int16_t>(CollateSjis(ignoreCase ? kSortIgnoreCase : def->sort, l, ln, r, rn));
}
}  // namespace

char* TXN_StrUpper(TXHLOCALE h, char* text) { return MapNarrow(h, text, std::strlen(text), true); }
char* TXN_StrLower(TXHLOCALE h, char* text) { return MapNarrow(h, text, std::strlen(text), false); }
// A negative count is treated as 0 and leaves the text alone; without the clamp, the conversion to
// size_t would make it huge.
char* TXN_StrnUpper(TXHLOCALE h, char* text, int32_t count) {
  return MapNarrow(h, text, static_cast<size_t>(std::max(count, 0)), true);
}
char* TXN_StrnLower(TXHLOCALE h, char* text, int32_t count) {
  return MapNarrow(h, text, static_cast<size_t>(std::max(count, 0)), false);
}

int16_t TXN_StrCollate(TXHLOCALE h, const char* left, const char* right) {
  return Collate(h, left, std::strlen(left), right, std::strlen(right), false);
}

int16_t TXN_QStrMatchi(TXHLOCALE h, const char* left, const char* right) {
  return Collate(h, left, std::strlen(left), right, std::strlen(right), true);
}

// `count` limits bytes, not characters, and a text may end earlier. In a Japanese driver, "abcX"
// and "ABCY" with count 3 compare as equal.
int16_t TXN_QStrnMatchi(TXHLOCALE h, const char* left, const char* right, int32_t count) {
  const size_t n = static_cast<size_t>(std::max(count, 0));
  return Collate(h, left, strnlen(left, n), right, strnlen(right, n), true);
}

// Takes the lengths as given, so zero bytes inside the buffers are compared like other characters.
int16_t TXM_BufferCollate(TXHLOCALE h, const char* left, int32_t leftLength, const char* right, int32_t rightLength) {
  return Collate(h, left, static_cast<size_t>(std::max(leftLength, 0)), right,
                 static_cast<size_t>(std::max(rightLength, 0)), false);
}

// Writes 6 bytes per character, so `out` must hold 6 * length. For 3 characters the primaries fill
// bytes 0 to 5, the secondaries 6 to 11, the case weights 12 to 14 and the text 15 to 17. The high
// byte goes first so that comparing keys of equal-length texts with memcmp gives the order of
// CollateSingleByte.
int32_t TXN_SortKey(TXHLOCALE h, const char* text, int32_t length, uint8_t* out) {
  const DriverDef* def = DefOf(h);
  if (!def || !def->table || length < 0) return 0;
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  const size_t n = static_cast<size_t>(length);
  // The levels in CollateSingleByte's order: primary, secondary, case, bytes.
  for (size_t i = 0; i < n; ++i) {
    const DriverCharRow& row = def->table[t[i]];
    out[2 * i] = static_cast<uint8_t>(row.primary >> 8);
    out[2 * i + 1] = static_cast<uint8_t>(row.primary);
    out[2 * n + 2 * i] = static_cast<uint8_t>(row.secondary >> 8);
    out[2 * n + 2 * i + 1] = static_cast<uint8_t>(row.secondary);
    out[4 * n + i] = row.tertiary;
    out[5 * n + i] = t[i];
  }
  return static_cast<int32_t>(6 * n);
}

int16_t TXN_StrTazraCompare(TXHLOCALE h, const char* left, int32_t leftLength, const char* right,
                            int32_t rightLength, int32_t exact) {
  // Without `exact` the left text is cut to the right one's length, which makes this a prefix
  // match: "abcd" against "ab" gives 0. A left text shorter than the right is not extended and can
  // still come out less.
  if (!exact && leftLength > rightLength) leftLength = rightLength;
  return Collate(h, left, static_cast<size_t>(std::max(leftLength, 0)), right,
                 static_cast<size_t>(std::max(rightLength, 0)), false);
}

int16_t TXM_StrTazraCompare(TXHLOCALE h, const char* left, int32_t leftLength, const char* right,
                            int32_t rightLength, int32_t exact) {
  return TXN_StrTazraCompare(h, left, leftLength, right, rightLength, exact);
}

// ---- code-page services ----

bool SetHostCodePages(uint32_t ansi) { return SetHostCodePage(ansi); }

uint32_t HostAnsiCodePage() { return GetACP(); }
uint32_t HostOemCodePage() { return GetOEMCP(); }

// 0 and 1 are the Windows pseudo code pages for the ANSI and OEM defaults. They are looked up on
// each call, so a later change of the host's code page takes effect.
uint32_t ResolveCodePage(uint32_t codePage) {
  if (codePage == 0) return GetACP();
  if (codePage == 1) return GetOEMCP();
  return codePage;
}

// Valid means convertible here: a checked-in table exists or ICU opens a converter, which then
// stays cached for the conversions that follow.
bool HostIsValidCodePage(uint32_t codePage) {
  codePage = ResolveCodePage(codePage);
  return TableOfCodePage(codePage) || IcuConverter(codePage);
}

bool HostIsDbcsCodePage(uint32_t codePage) {
  switch (ResolveCodePage(codePage)) {
    case 932: case 936: case 949: case 950: case 1361: return true;
    default: return false;
  }
}

// The ranges depend on the code page: 0xB1 is a lead byte in 949, but in 932 it is a half-width
// katakana character of its own.
bool HostIsLeadByte(uint32_t codePage, uint8_t b) {
  switch (ResolveCodePage(codePage)) {
    case 932: return IsSjisLead(b);
    case 936: case 949: case 950: return b >= 0x81 && b <= 0xFE;
    case 1361: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default: return false;
  }
}

// Null for any page without a table here, including single-byte pages such as 1251 that ICU
// converts.
const char16_t* HostSingleByteTable(uint32_t codePage) { return TableOfCodePage(ResolveCodePage(codePage)); }

size_t HostMultiByteToWide(uint32_t codePage, const char* source, size_t length, char16_t* target, size_t capacity,
                           bool* lost) {
  codePage = ResolveCodePage(codePage);
  if (lost) *lost = false;
  if (const char16_t* table = TableOfCodePage(codePage)) {
    // One byte gives one wide character, so the shorter of input and room is the whole count;
    // input beyond the capacity is dropped.
    const size_t n = std::min(length, capacity);
    for (size_t i = 0; i < n; ++i) target[i] = table[static_cast<uint8_t>(source[i])];
    return n;
  }
  UConverter* converter = IcuConverter(codePage);
  if (!converter) {
    if (lost) *lost = true;
    const size_t n = std::min(length, capacity);
    for (size_t i = 0; i < n; ++i) target[i] = static_cast<uint8_t>(source[i]);
    return n;
  }
  LossContext context;
  UErrorCode error = U_ZERO_ERROR;
  // The callback is set anew on each call because its context lives on this stack frame while the
  // converter stays in the cache.
  ucnv_setToUCallBack(converter, ToUnicodeLoss, &context, nullptr, nullptr, &error);
  // ICU functions do nothing when they are passed a failed error code, so the code is cleared
  // before the conversion.
  error = U_ZERO_ERROR;
  // The converter is shared between calls, and a run that ended early can leave pending state in
  // it that would leak into this text.
  ucnv_resetToUnicode(converter);
  UChar* out = reinterpret_cast<UChar*>(target);
  UChar* outEnd = out + capacity;
  const char* in = source;
  // The flush argument says no more input follows, so an unfinished character at the end is dealt
  // with in this call and not kept for a next one.
  ucnv_toUnicode(converter, &out, outEnd, &in, source + length, nullptr, true, &error);
  if (lost && (context.lost || error == U_BUFFER_OVERFLOW_ERROR)) *lost = context.lost;
  return static_cast<size_t>(out - reinterpret_cast<UChar*>(target));
}

size_t HostWideToMultiByte(uint32_t codePage, const char16_t* source, size_t length, char* target, size_t capacity,
                           bool* lost) {
  codePage = ResolveCodePage(codePage);
  if (lost) *lost = false;
  if (TableOfCodePage(codePage)) {
    const std::vector<int16_t>& reverse = ReverseTable(codePage);
    const size_t n = std::min(length, capacity);
    for (size_t i = 0; i < n; ++i) {
      // The reverse table is indexed by UTF-16 unit, so a surrogate pair is looked up as two
      // units, not as one character.
      const int16_t b = reverse[source[i]];
      if (b < 0 && lost) *lost = true;
      target[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    return n;
  }
  UConverter* converter = IcuConverter(codePage);
  // With neither table nor converter, only ASCII passes through; other units become '?' and count
  // as lost.
  if (!converter) {
    const size_t n = std::min(length, capacity);
    for (size_t i = 0; i < n; ++i) {
      if (source[i] > 0x7F && lost) *lost = true;
      target[i] = source[i] > 0x7F ? '?' : static_cast<char>(source[i]);
    }
    return n;
  }
  LossContext context;
  UErrorCode error = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter, FromUnicodeLoss, &context, nullptr, nullptr, &error);
  error = U_ZERO_ERROR;
  ucnv_resetFromUnicode(converter);
  char* out = target;
  const UChar* in = reinterpret_cast<const UChar*>(source);
  ucnv_fromUnicode(converter, &out, target + capacity, &in, in + length, nullptr, true, &error);
  if (lost) *lost = context.lost;
  return static_cast<size_t>(out - target);
}

// These tests see one UTF-16 unit, so half of a surrogate pair is neither a letter nor a digit.
bool HostIsCharAlpha(char16_t c) { return u_isalpha(c); }
bool HostIsCharAlphaNumeric(char16_t c) { return u_isalpha(c) || u_isdigit(c); }
bool HostIsCharUpper(char16_t c) { return u_isupper(c); }
bool HostIsCharLower(char16_t c) { return u_islower(c); }

// Uses ICU's one-to-one mapping, so a character whose upper case would need two letters, such as
// U+00DF, stays as it is. A result that does not fit in one unit is dropped in favour of the
// input.
char16_t HostCharUpper(char16_t c) {
  const UChar32 u = u_toupper(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

char16_t HostCharLower(char16_t c) {
  const UChar32 u = u_tolower(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

// Answers as the Windows CompareString does: 1 for less, 2 for equal, 3 for greater. A negative
// length means the text ends at its zero terminator.
int32_t HostCompareString(bool ignoreCase, const char16_t* left, int32_t leftLength, const char16_t* right,
                          int32_t rightLength) {
  auto length = [](const char16_t* s, int32_t n) {
    if (n >= 0) return static_cast<size_t>(n);
    size_t k = 0;
    while (s[k]) ++k;
    return k;
  };
  const size_t ln = length(left, leftLength), rn = length(right, rightLength);
  const size_t n = std::min(ln, rn);
  auto answer = [](int order) { return order < 0 ? 1 : order > 0 ? 3 : 2; };
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = WeightsOfWide(left[i]).primary, b = WeightsOfWide(right[i]).primary;
    if (a != b) return answer(a < b ? -1 : 1);
  }
  // Same order of levels as CollateSingleByte: "ab" against "abc" has equal primaries, so the
  // length decides and the answer is 1.
  if (ln != rn) return answer(ln < rn ? -1 : 1);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = WeightsOfWide(left[i]).secondary, b = WeightsOfWide(right[i]).secondary;
    if (a != b) return answer(a < b ? -1 : 1);
  }
  if (ignoreCase) return 2;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = WeightsOfWide(left[i]).tertiary, b = WeightsOfWide(right[i]).tertiary;
    if (a != b) return answer(a < b ? -1 : 1);
  }
  // The last resort is the code unit itself, so without `ignoreCase` the answer 2 means the texts
  // are identical.
  for (size_t i = 0; i < n; ++i) {
    if (left[i] != right[i]) return answer(left[i] < right[i] ? -1 : 1);
  }
  return 2;
}

}  // namespace vorn
