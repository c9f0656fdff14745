/*
 * Opens the Windows system locale or a language driver, converts text between UTF-16 and its
 * narrow character set, and compares texts by its collation. CLocale::Open fills a record and
 * derives flags from it; those flags then decide whether a conversion uses a library handle or a
 * host code page, and whether a comparison uses the driver or the host. Start-up order matters:
 * the code-page flags and character-set names must be set before a locale is opened, because
 * constructor and Open read them. CurrentLocale owns its object, and replacing it destroys the old
 * one, so pointers and references into the old locale end there.
 */
#include "platform/locale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/os/registry.h"
#include "platform/assertions.h"
#include "platform/char_services.h"
#include "platform/japanese_text.h"
#include "resources/strings.h"

namespace vorn {

uint32_t CodePageFlags = 0;
CLocale* CurrentLocale = nullptr;

namespace {

// Open and ResetToWindowsDefaults read the code page from the digits after the third character of
// this name, so the prefix must stay three characters long.
std::string windowsCharSet = "WIN1252";
std::string oemCharSet = "DOS437";
// Set by InitLanguageDriverAndLocale. While false, the default driver is not tried and shutdown
// does not call TX_Exit.
bool libraryAvailable = false;
// While this is null, ApplyLanguageDriverSetting sees an empty driver name and goes straight to
// the default driver.
ProfileStringReader profileReader = nullptr;

std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// Each byte becomes one UTF-16 unit with no code-page conversion, so this suits ASCII text such as
// driver names; other text needs ToWide.
std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Folds only a to z, so the result does not depend on any locale, which matters while the locale
// itself is being chosen.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Stops at the first non-digit and gives 0 when there is no digit at `skip`. "WIN1252" with skip 3
// gives 1252. The result is cut to 16 bits.
uint16_t DigitsAfter(std::string_view s, size_t skip) {
  uint32_t v = 0;
  for (size_t i = skip; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + static_cast<uint32_t>(s[i] - '0');
  return static_cast<uint16_t>(v);
}

// The code page of a locale name: after its first six characters, skip
// non-digits up to a digit or "@", then read the digits.
uint16_t CodePageOfLocaleName(std::string_view name) {
  VORN_PROGRAM_CHECK(name.size() > 6, "strlen(pLocaleName) > 6");
  VORN_PROGRAM_CHECK(name.size() > 5 && name[2] == '_' && name[5] == '.',
                     "pLocaleName[2] == '_' && pLocaleName[5] == '.'");
  // In "en_US.WIN1252" the scan starts at the W and stops at the first 1, giving 1252. Stopping at
  // "@" makes DigitsAfter return 0, so digits in a suffix such as "@5" are not taken for a code
  // page.
  size_t i = std::min<size_t>(6, name.size());
  while (i < name.size() && !(name[i] >= '0' && name[i] <= '9') && name[i] != '@') ++i;
  return DigitsAfter(name, i);
}

// A field that fills its whole width may have no terminator, so the length is bounded by the field
// size.
std::string FieldAt(const uint8_t* record, size_t offset, size_t size) {
  const char* p = reinterpret_cast<const char*>(record + offset);
  return std::string(p, strnlen(p, size));
}

}  // namespace

// Must run before a CLocale is made or opened, since both read IsDbcsSystem(). Code page 932 gives
// 0x01, 0x02 and 0x40, together 0x43; 936 gives 0x09; 874 gives 0x20 alone; 1252 gives 0x40.
void InitCodePageFlags() {
  const uint32_t cp = HostAnsiCodePage();
  uint32_t flags = 0;
  if (HostIsDbcsCodePage(cp)) {
    flags |= kCodePageDbcs;
    if (cp == 932) flags |= kCodePageJapanese | kCodePageOwnMonthNames;
    if (cp == 950) flags |= kCodePageChineseTraditional;
    if (cp == 936) flags |= kCodePageChineseSimplified;
    if (cp == 949 || cp == 1361) flags |= kCodePageKorean;
  } else if (cp == 874) {
    flags |= kCodePageThai;
  } else {
    flags |= kCodePageOwnMonthNames;
  }
  CodePageFlags = flags;
  InitDriverLeadBytes();
}

// ---- CLocale ----

CLocale::CLocale() { asciiRules_ = IsDbcsSystem(); }

// Library calls are made only while closesLibraryLocale_ is set. The system locale clears it
// because its handle is not this object's to close, and ResetToWindowsDefaults clears it so that a
// locale can be destroyed after TX_Exit.
CLocale::~CLocale() {
  if (ownsDriver_ && hasRecord_) {
    if (closesLibraryLocale_) {
      TX_CloseLocale(&record_.handle);
      if (toWide_) TX_CloseConversion(&toWide_);
      if (fromWide_) TX_CloseConversion(&fromWide_);
    }
    hasRecord_ = false;
  } else if (hasRecord_) {
    Close();
  }
}

// The new handle is obtained before any member changes, so a failed open returns its error and
// leaves the present locale usable.
int32_t CLocale::Open(std::u16string_view name) {
  const bool system = EqualsNoCase(name, u"WINDOWS");
  TXHLOCALE handle = 0;
  std::string narrowName;
  if (system) {
    handle = TXW_GetSysLocale();
    if (!handle) return kTxNotLoaded;
  } else {
    narrowName = ToNarrow(name);
    const int32_t error = TX_OpenLocaleWithLDName(&handle, 67, narrowName.c_str());
    if (error) return error;
  }
  // The old handle and its conversions go only now that the new handle exists. The conversions
  // belong to the old character set and cannot serve the new one.
  if (hasRecord_ && ownsDriver_ && closesLibraryLocale_) {
    TX_CloseLocale(&record_.handle);
    if (toWide_) TX_CloseConversion(&toWide_);
    if (fromWide_) TX_CloseConversion(&fromWide_);
  }
  record_ = LanguageDriverRecord{};
  record_.handle = handle;
  // A new character set gets a new chance to open its conversions, even if the last one failed.
  mayOpenToWide_ = mayOpenFromWide_ = true;
  if (system) {
    record_.kind = kLdKindWindows;
    record_.driverId = 0;
    record_.charSetFamily = 2;
    record_.codePage = DigitsAfter(WindowsCharSetName(), 3);
    record_.collation = 0;
    record_.name = "WINDOWS";
    record_.description = "English";
    name_ = u"WINDOWS";
    description_ = Widen(record_.description);
    systemLocale_ = true;
    closesLibraryLocale_ = false;
    charSetName_ = WindowsCharSetName();
    plainAscii_ = false;
    asciiRules_ = IsDbcsSystem();
    foreignCodePage_ = false;
  } else {
    uint8_t info[kLdInfoSize];
    TX_GetHlocaleInfo(handle, info);
    const std::string localeName = FieldAt(info, kLdInfoLocaleName, 32);
    // The kind is stored low byte first: bytes 02 01 read as 0x0102.
    record_.kind = static_cast<uint16_t>(info[kLdInfoKind] | info[kLdInfoKind + 1] << 8);
    TX_GetLDIDFromHlocale(handle, &record_.driverId);
    char description[20] = {};
    TX_GetLDDescFromLDID(record_.driverId, description);
    record_.description = std::string(description, strnlen(description, 19));
    // The family comes from the library's locale name, not from the driver name. It later picks
    // the fallback code page and the way OEM(), ANSI() and Windows text are converted.
    record_.charSetFamily = localeName.find("DOS") != std::string::npos ? 1 : 2;
    record_.codePage = CodePageOfLocaleName(localeName);
    uint16_t collation[2] = {0, 0};
    TX_CollationInfo(handle, 2, collation);
    record_.collation = collation[0];
    const std::string upper = AsciiUpper(narrowName);
    name_ = Widen(upper);
    // The description looked up by driver id comes first; the one in the information block serves
    // when that is empty.
    const std::string desc = record_.description.empty() ? FieldAt(info, kLdInfoDescription, 32) : record_.description;
    description_ = ToWide(desc);
    record_.name = upper;
    plainAscii_ = upper == "TZ437US0";
    asciiRules_ = plainAscii_ || IsDbcsSystem();
    // When the host does not know the code page, conversions go through the library, using
    // charSetName_ to open them.
    foreignCodePage_ = !HostIsValidCodePage(record_.codePage);
    charSetName_ = FieldAt(info, kLdInfoCharSetName, 32);
    systemLocale_ = false;
    closesLibraryLocale_ = true;
  }
  hasRecord_ = true;
  ownsDriver_ = true;
  engineAttached_ = false;
  // Must come last: it reads the record, plainAscii_, systemLocale_ and foreignCodePage_ set
  // above.
  SetDriverFlags();
  return 0;
}

void CLocale::SetDriverFlags() {
  // A foreign page number means nothing to the host, so the host's page 0 (Windows family) or 1
  // (DOS family) stands in when no library conversion opens. Other drivers use their own number,
  // such as 850.
  if (foreignCodePage_ || systemLocale_)
    systemCodePage_ = record_.charSetFamily == 2 ? 0 : 1;
  else
    systemCodePage_ = record_.codePage;
  // Decides whether CompareText may use the driver's collation. On a double-byte system only
  // multi-byte drivers qualify; elsewhere only single-byte ones, except TZ437US0, whose texts the
  // host compares, as it does for "WINDOWS".
  if (IsDbcsSystem())
    driverRules_ = record_.kind == kLdKindMultiByte;
  else
    driverRules_ = record_.kind == kLdKindSingleByte && !plainAscii_ && !systemLocale_;
  // Only TZ850US0 and TZWINUS0 on a single-byte system count as standard. For these CompareText
  // shortens the left text itself in an inexact comparison; for others the library gets both full
  // lengths.
  nonStandard_ = true;
  if (!IsDbcsSystem() && (record_.name == "TZ850US0" || record_.name == "TZWINUS0")) nonStandard_ = false;
}

int32_t CLocale::OpenDriverHandle(uint32_t) { return kTxNotLoaded; }
int32_t CLocale::InitFromDriver(uint32_t) {
  VORN_PROGRAM_CHECK(!HasDriver(), "!IsLoaded()");
  return kTxNotLoaded;
}

// Drops only a record attached to the engine. A record made by Open stays, and its handle is left
// to the destructor or the next Open.
void CLocale::Close() {
  VORN_PROGRAM_CHECK(HasDriver(), "IsLoaded()");
  if (engineAttached_) {
    hasRecord_ = false;
    engineAttached_ = false;
  }
}

// Puts the rules back to Windows without calling the library. The name, description and library
// handle keep their old values, so HasDriver() still answers as before.
void CLocale::ResetToWindowsDefaults() {
  plainAscii_ = asciiRules_ = driverRules_ = foreignCodePage_ = closesLibraryLocale_ = false;
  systemCodePage_ = 0;
  systemLocale_ = true;
  if (hasRecord_) {
    record_.kind = kLdKindWindows;
    record_.driverId = 0;
    record_.charSetFamily = 2;
    record_.collation = 0;
    record_.codePage = DigitsAfter(WindowsCharSetName(), 3);
  }
}

// Opens a conversion on first use. The permission is cleared before the attempt, so a failure is
// not retried on every call; the callers see 0 and convert through the host instead.
TXHCONV CLocale::ConversionHandle(bool toWide) {
  TXHCONV& handle = toWide ? toWide_ : fromWide_;
  bool& mayOpen = toWide ? mayOpenToWide_ : mayOpenFromWide_;
  if (!handle && mayOpen && !engineAttached_) {
    mayOpen = false;
    if (toWide)
      TX_OpenConversion(&handle, charSetName_.c_str(), "UNICODE", "SUBLATIN");
    else
      TX_OpenConversion(&handle, "UNICODE", charSetName_.c_str(), "SUBLATIN");
  }
  return handle;
}

int CLocale::WideToNarrow(char* target, size_t targetSize, const char16_t* source, int32_t sourceLength,
                          size_t* outCount) {
  // The count is cleared before the early return, so a caller can rely on it for empty input too.
  if (outCount) *outCount = 0;
  if (sourceLength < 1) return 0;
  // The source may be the target's storage.
  const std::u16string copy(source, static_cast<size_t>(sourceLength));
  bool lost = false;
  size_t n = 0;
  const TXHCONV conversion = hasRecord_ && foreignCodePage_ ? ConversionHandle(false) : 0;
  if (conversion) {
    // The library counts bytes in both directions: two per UTF-16 unit going in, and the narrow
    // bytes written coming out.
    int32_t count = static_cast<int32_t>(copy.size() * 2);
    lost = TX_BufferConvert(conversion, target, static_cast<int32_t>(targetSize), copy.data(), &count) ==
           kTxCharactersLost;
    n = static_cast<size_t>(count);
  } else {
    n = HostWideToMultiByte(systemCodePage_, copy.data(), copy.size(), target, targetSize, &lost);
  }
  if (outCount) *outCount = n;
  return lost ? 1 : 0;
}

int CLocale::NarrowToWide(char16_t* target, size_t targetSize, const char* source, int32_t sourceLength,
                          size_t* outCount) {
  if (outCount) *outCount = 0;
  if (sourceLength < 1) return 0;
  const std::string copy(source, static_cast<size_t>(sourceLength));
  bool lost = false;
  size_t n = 0;
  const TXHCONV conversion = hasRecord_ && foreignCodePage_ ? ConversionHandle(true) : 0;
  if (conversion) {
    int32_t count = static_cast<int32_t>(copy.size());
    // targetSize is in characters but the library wants bytes, hence the doubling here and the
    // halving below: 6 bytes written are 3 characters.
    lost = TX_BufferConvert(conversion, target, static_cast<int32_t>(targetSize * 2), copy.data(), &count) ==
           kTxCharactersLost;
    n = static_cast<size_t>(count) / 2;
  } else {
    n = HostMultiByteToWide(systemCodePage_, copy.data(), copy.size(), target, targetSize, &lost);
  }
  if (outCount) *outCount = n;
  return lost ? 1 : 0;
}

std::string CLocale::ToNarrow(std::u16string_view text, bool* lost) {
  // Two bytes per UTF-16 unit is room enough for single- and double-byte sets; the string is then
  // cut to the count really written.
  std::string out(text.size() * 2, '\0');
  size_t n = 0;
  const int r = WideToNarrow(out.data(), out.size(), text.data(), static_cast<int32_t>(text.size()), &n);
  if (lost) *lost = r != 0;
  out.resize(n);
  return out;
}

std::u16string CLocale::ToWide(std::string_view text) {
  // A narrow character takes at least one byte, so the source's byte count is room enough.
  std::u16string out(text.size(), u'\0');
  size_t n = 0;
  NarrowToWide(out.data(), out.size(), text.data(), static_cast<int32_t>(text.size()), &n);
  out.resize(n);
  return out;
}

// A double-byte character is packed lead byte first: U+3042 in Shift-JIS is 82 A0 and gives
// 0x82A0. One byte gives its own value, and 0 means nothing was converted. The casts to uint8_t
// keep bytes above 0x7F from being sign-extended.
uint16_t CLocale::CharToNarrow(char16_t c) {
  char bytes[4] = {};
  size_t n = 0;
  WideToNarrow(bytes, sizeof bytes, &c, 1, &n);
  if (n >= 2) return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1]));
  return n == 1 ? static_cast<uint8_t>(bytes[0]) : 0;
}

char16_t CLocale::CharToWide(uint16_t code) {
  // A byte of a tabled code page (what NarrowToWide would find there).
  if (code <= 0xFF && !(hasRecord_ && foreignCodePage_))
    if (const char16_t* table = HostSingleByteTable(systemCodePage_)) return table[code];
  char bytes[2];
  int32_t length = 1;
  // Undoes the packing of CharToNarrow: 0x82A0 becomes the bytes 82 A0, lead byte first.
  if (code > 0xFF) {
    bytes[0] = static_cast<char>(code >> 8);
    bytes[1] = static_cast<char>(code);
    length = 2;
  } else {
    bytes[0] = static_cast<char>(code);
  }
  char16_t out[2] = {};
  size_t n = 0;
  NarrowToWide(out, 2, bytes, length, &n);
  return n ? out[0] : 0;
}

// Windows text is in the host's Windows code page. A driver of the Windows family converts it
// itself; with a DOS-family driver its own set would misread the bytes, so the host's page 0 is
// used directly.
int CLocale::NarrowTextToWide(std::u16string& target, std::string_view source) {
  if (record_.charSetFamily == 2 || !hasRecord_) {
    target = ToWide(source);
    return 0;
  }
  target.assign(source.size(), u'\0');
  bool lost = false;
  target.resize(HostMultiByteToWide(0, source.data(), source.size(), target.data(), target.size(), &lost));
  return lost ? 1 : 0;
}

// The reverse of NarrowTextToWide, with the same choice by family.
int CLocale::WideTextToNarrow(std::string& target, std::u16string_view source) {
  if (record_.charSetFamily == 2 || !hasRecord_) {
    bool lost = false;
    target = ToNarrow(source, &lost);
    return lost ? 1 : 0;
  }
  target.assign(source.size() * 2, '\0');
  bool lost = false;
  target.resize(HostWideToMultiByte(0, source.data(), source.size(), target.data(), target.size(), &lost));
  return lost ? 1 : 0;
}

// Engine text is the driver's own character set whatever its family, so both
// directions go through the locale's conversions.
int CLocale::EngineToWide(std::u16string& target, std::string_view source) {
  target = ToWide(source);
  return 0;
}

int CLocale::WideToEngine(std::string& target, std::u16string_view source) {
  bool lost = false;
  target = ToNarrow(source, &lost);
  return lost ? 1 : 0;
}

namespace {
// Losses are deliberately not reported: ToOemRepertoire and ToAnsiRepertoire only want the
// resulting bytes.
std::string ToCodePage(uint32_t cp, std::u16string_view text) {
  std::string out(text.size() * 2, '\0');
  out.resize(HostWideToMultiByte(cp, text.data(), text.size(), out.data(), out.size(), nullptr));
  return out;
}
std::u16string FromCodePage(uint32_t cp, std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  out.resize(HostMultiByteToWide(cp, bytes.data(), bytes.size(), out.data(), out.size(), nullptr));
  return out;
}
}  // namespace

// Encodes the text in the OEM page, then reads those bytes back in the driver's own set. With OEM
// page 437 and a 1252 driver, U+00E9 becomes byte 0x82, which reads back as U+201A. A DOS-family
// text is first taken as driver bytes and read as Windows characters. Double-byte systems get a
// plain copy.
int CLocale::ToOemRepertoire(std::u16string& target, std::u16string_view source) {
  if (IsDbcsSystem()) return Copy(target, source);
  if (record_.charSetFamily == 2)
    target = ToWide(ToCodePage(1, source));
  else
    target = ToWide(ToCodePage(1, FromCodePage(0, ToNarrow(source))));
  return 0;
}

// The mirror of ToOemRepertoire. With a 437 driver and Windows page 1252, U+00E9 becomes byte
// 0xE9, which reads back as U+0398.
int CLocale::ToAnsiRepertoire(std::u16string& target, std::u16string_view source) {
  if (IsDbcsSystem()) return Copy(target, source);
  if (record_.charSetFamily == 1)
    target = ToWide(ToCodePage(0, source));
  else
    target = ToWide(ToCodePage(0, FromCodePage(1, ToNarrow(source))));
  return 0;
}

// An exact comparison ignores trailing blanks, so "ab  " equals "ab". An inexact one is meant to
// match beginnings: where the left text is shortened to the right one's length, "abcd" matches
// "ab", but "ab" does not match "abcd".
int CLocale::CompareText(const char16_t* left, int32_t leftLength, const char16_t* right, int32_t rightLength,
                         bool exact) {
  if (exact) {
    while (leftLength > 0 && left[leftLength - 1] == u' ') --leftLength;
    while (rightLength > 0 && right[rightLength - 1] == u' ') --rightLength;
    if (leftLength == 0 && rightLength == 0) return 0;
  }
  if (driverRules_ && hasRecord_ && leftLength <= 32767 && rightLength <= 32767) {
    bool lostLeft = false, lostRight = false;
    const std::string l = ToNarrow({left, static_cast<size_t>(leftLength)}, &lostLeft);
    const std::string r = ToNarrow({right, static_cast<size_t>(rightLength)}, &lostRight);
    // Characters outside the driver's set would all read as its substitute
    // and compare equal; such texts are compared as wide text below.
    if (!lostLeft && !lostRight) {
      // Lengths are taken again after conversion, because the driver works in bytes and a
      // double-byte character counts as two.
      int32_t ln = static_cast<int32_t>(l.size());
      const int32_t rn = static_cast<int32_t>(r.size());
      if (IsDbcsSystem()) {
        if (!exact && ln > rn) ln = rn;
        return TXM_StrTazraCompare(record_.handle, l.data(), ln, r.data(), rn, exact);
      }
      if (!exact && !nonStandard_ && ln > rn) ln = rn;
      return TXN_StrTazraCompare(record_.handle, l.data(), ln, r.data(), rn, exact);
    }
  }
  // Reached when the driver's rules do not apply, a text is longer than 32767 units, or a
  // character was lost in conversion. An empty right text shortens the left one to nothing.
  if (!exact && leftLength > rightLength) leftLength = rightLength;
  const int32_t order = HostCompareString(false, left, leftLength, right, rightLength);
  if (order == 2) return rightLength - leftLength;
  return order < 2 ? -1 : 1;
}

// ---- the current locale and start-up ----

int32_t CreateLocale(CLocale** out, std::u16string_view name) {
  CLocale* locale = new CLocale;
  const int32_t error = locale->Open(name);
  if (error) {
    // A locale that failed to open is destroyed here, so the caller owns an object only when the
    // answer is 0.
    delete locale;
    *out = nullptr;
    return error;
  }
  *out = locale;
  return 0;
}

void ReplaceCurrentLocale(CLocale* locale) {
  CLocale* previous = CurrentLocale;
  // The new locale is stored before the old one is destroyed, so CurrentLocale does not point at a
  // dead object meanwhile. Passing the current locale again keeps it.
  CurrentLocale = locale;
  if (previous != locale) delete previous;
}

const std::string& WindowsCharSetName() { return windowsCharSet; }
const std::string& OemCharSetName() { return oemCharSet; }

void InitCharacterSetNames() {
  windowsCharSet = "WIN" + std::to_string(HostAnsiCodePage());
  const std::string oem = std::to_string(HostOemCodePage());
  // OEM pages starting with 9 are named as Windows sets: 932 gives "WIN932", while 437 gives
  // "DOS437".
  oemCharSet = (oem[0] == '9' ? "WIN" : "DOS") + oem;
}

void ReadCodePageDriverNames() {
  // The host's own pages stand when the key or a value is missing or not a
  // code page: naming a Japanese character set on another system would be
  // wrong.
  InitCharacterSetNames();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\CurrentControlSet\\Control\\Nls\\Codepage", 0, KEY_READ,
                    &key) != ERROR_SUCCESS)
    return;
  // A text value of one to four digits (the names hold eight bytes).
  auto page = [key](const char16_t* name) -> std::string {
    char16_t buffer[16] = {};
    // One character less than the buffer is offered, so the zeroed last element still ends the
    // text when the stored value has no terminator.
    DWORD type = 0, size = sizeof buffer - sizeof(char16_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
      return {};
    std::string digits;
    for (const char16_t* c = buffer; *c; ++c) {
      // One bad character or a fifth digit rejects the whole value: "65001" yields an empty string
      // and the host's name stays.
      if (*c < u'0' || *c > u'9' || digits.size() == 4) return {};
      digits += static_cast<char>(*c);
    }
    return digits;
  };
  // The two values are handled separately, so a bad OEMCP does not stop ACP from being used.
  if (const std::string oem = page(u"OEMCP"); !oem.empty()) oemCharSet = (oem[0] == '9' ? "WIN" : "DOS") + oem;
  if (const std::string ansi = page(u"ACP"); !ansi.empty()) windowsCharSet = "WIN" + ansi;
  RegCloseKey(key);
}

void SetProfileStringReader(ProfileStringReader reader) { profileReader = reader; }

namespace {
std::u16string DriverFailureText(unsigned resource, std::u16string_view fallback, std::u16string_view name,
                                 int32_t error) {
  // The resource text is preferred; the built-in text serves when the resource is empty. Both must
  // take the driver name as argument 1 and the error number as argument 2.
  std::u16string format(ResourceString(resource));
  if (format.empty()) format = fallback;
  return StrPrintf(format, {PrintfArg(name), PrintfArg(error)});
}
}  // namespace

LocaleStartupResult InitLanguageDriverAndLocale() {
  InitCodePageFlags();
  ReadCodePageDriverNames();
  // An unopened locale gives callers something to consult at once, and it stays current if opening
  // "WINDOWS" fails below.
  if (!CurrentLocale) CurrentLocale = new CLocale;
  // A failure here does not end start-up by itself; opening "WINDOWS" decides that. The result is
  // kept for the later steps.
  libraryAvailable = TX_InitClient(1, 1, 1) == 0;
  CLocale* locale = nullptr;
  const int32_t error = CreateLocale(&locale, u"WINDOWS");
  LocaleStartupResult result;
  if (error) {
    result.error = error;
    result.fatal = ResourceString(error == kTxBadVersion ? 30054 : 30053);
    if (result.fatal.empty())
      result.fatal = error == kTxBadVersion ? u"The language-driver library has a wrong version."
                                            : u"The language-driver library cannot be loaded.";
    return result;
  }
  ReplaceCurrentLocale(locale);
  return result;
}

LocaleStartupResult ApplyLanguageDriverSetting(std::u16string_view defaultDriver, std::u16string_view settingsFile) {
  LocaleStartupResult result;
  std::u16string name;
  if (profileReader) name = profileReader(u"CommandSettings", u"LDRIVER", settingsFile);
  // Driver names have at most eight characters; the rest of a longer setting is dropped before the
  // name is compared or opened.
  if (name.size() > 8) name.resize(8);
  // The settings ask for "WINDOWS" and it is already current, so nothing is opened and the default
  // driver is not applied.
  if (!name.empty() && CurrentLocale && CurrentLocale->IsSystemLocale() && EqualsNoCase(CurrentLocale->Name(), name))
    return result;
  if (!name.empty()) {
    CLocale* locale = nullptr;
    const int32_t error = CreateLocale(&locale, name);
    if (!error) {
      ReplaceCurrentLocale(locale);
      return result;
    }
    // Not fatal: control goes on to the default driver, and the result keeps this warning even if
    // that one opens.
    result.warning = DriverFailureText(30055, u"The language driver '%1$s' cannot be loaded (%2$d).", name, error);
  }
  // Without the library no driver can open, so the present locale stays and no fatal text is set.
  if (!libraryAvailable) return result;
  CLocale* locale = nullptr;
  const int32_t error = CreateLocale(&locale, defaultDriver);
  if (error) {
    // The locale that was current stays in place; the caller learns from the fatal text that
    // start-up cannot go on.
    result.fatal = DriverFailureText(30058, u"Error loading the language driver '%1$s' (%2$d)", defaultDriver, error);
    return result;
  }
  ReplaceCurrentLocale(locale);
  return result;
}

LocaleStartupResult InitLocaleServices() {
  LocaleStartupResult result = InitLanguageDriverAndLocale();
  // A fatal failure returns before the input-method object is made and before the settings are
  // read.
  if (!result.fatal.empty()) return result;
  CreateIme();
  return ApplyLanguageDriverSetting(kDefaultLanguageDriver, u"VORN.INI");
}

void ShutdownLanguageDriverAndLocale() {
  if (!CurrentLocale) return;
  // This must precede TX_Exit and the delete. It clears closesLibraryLocale_, so the destructor
  // does not call into a library that has already been closed.
  if (!CurrentLocale->IsSystemLocale()) CurrentLocale->ResetToWindowsDefaults();
  if (libraryAvailable) TX_Exit();
  libraryAvailable = false;
  delete CurrentLocale;
  CurrentLocale = nullptr;
}

}  // namespace vorn
