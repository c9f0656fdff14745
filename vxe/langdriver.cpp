// The table drivers over the host's language-driver library.
#include "vxe/langdriver.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "vxe/handle_table.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

// The drivers a table may name. Those the library serves take its
// description, code page and collation; the others carry their own and order
// keys by bytes ("ascii" by definition, the Japanese one by Shift-JIS code).
struct DriverRow {
  // Matched without regard to case by FindLanguageDriver, and handed to the library as the locale
  // to open when the row has no description of its own.
  const char* name;
  // Not unique: 0x01 stands on two rows, and DriverOfLanguageByte takes the first in table order,
  // so it yields TZ437US0. Reordering the rows changes that answer.
  uint8_t dbfLanguageByte;
  // Also decides the path in DescOf: a row with its own text opens no locale, so its keys are
  // compared and built as plain bytes.
  const char* description;  // null: the library's
  uint16_t codePage;        // 0: the library's
  bool singleByte;
};
// name        DBF byte  own description                      own code page  single byte
constexpr DriverRow kDriverRows[] = {
    {"TZWINUS0", 0x03, nullptr,                              0,    true},   // 1
    {"TZ437US0", 0x01, nullptr,                              0,    true},   // 2
    {"TZ437UK0", 0x01, nullptr,                              0,    true},   // 3
    {"TZ850IN0", 0x02, "DOS multilingual (code page 850)",   850,  true},   // 4
    {"ascii",    0x57, "ANSI (code page 1252)",              1252, true},   // 5
    {"TZ932JP0", 0x13, "Japanese (code page 932)",           932,  false},  // 6
};

// Strings together the decimal digits of the name and skips everything else: the digits 4, 3, 7
// make 4, 43, 437. A name without digits gives 0, which DriverOfCodePage never matches.
uint16_t CodePageOfCharSet(const char* name) {
  uint32_t v = 0;
  for (const char* p = name; *p; ++p)
    if (*p >= '0' && *p <= '9') v = v * 10 + static_cast<uint32_t>(*p - '0');
  return static_cast<uint16_t>(v);
}

// A one-byte sort key starts with the byte's primary weight, big-endian.
void ReadPrimaryWeights(LanguageDriverDesc& d) {
  uint8_t key[8];
  for (int b = 0; b < 256; ++b) {
    const char text = static_cast<char>(b);
    // A key shorter than two bytes holds no full weight, so the table is given up here, before the
    // flag at the end marks it as usable.
    if (TXN_SortKey(d.locale, &text, 1, key) < 2) return;
    d.primary[static_cast<size_t>(b)] = static_cast<uint16_t>(key[0] << 8 | key[1]);
  }
  // Ranks come from a sorted copy because the weights themselves must stay indexed by byte value.
  // With duplicates removed, equal weights share a rank: weights 5, 9, 5 become ranks 0, 1, 0.
  // There are at most 256 distinct weights, so a rank fits in one byte.
  std::array<uint16_t, 256> sorted = d.primary;
  std::sort(sorted.begin(), sorted.end());
  const auto last = std::unique(sorted.begin(), sorted.end());
  for (size_t b = 0; b < 256; ++b)
    d.primaryRank[b] = static_cast<uint8_t>(std::lower_bound(sorted.begin(), last, d.primary[b]) - sorted.begin());
  d.weighted = true;
}

// Starts from the row's values and, for a row without a description, replaces them with what the
// opened locale reports.
LanguageDriverDesc DescOf(const DriverRow& row) {
  LanguageDriverDesc d;
  d.name = row.name;
  d.dbfLanguageByte = row.dbfLanguageByte;
  d.singleByte = row.singleByte;
  if (row.description) {
    d.description = row.description;
    d.codePage = row.codePage;
    return d;
  }
  // The locale stays open for the life of the process: index keys compare through it.
  if (TX_OpenLocaleWithLDName(&d.locale, 67, row.name) != kTxOk) {
    // A locale that does not open still leaves the driver in the list, with its row's language
    // byte and its name as description; code page and weights are not read.
    d.description = row.name;
    return d;
  }
  uint16_t id = 0;
  char description[20] = {};
  TX_GetLDIDFromHlocale(d.locale, &id);
  TX_GetLDDescFromLDID(id, description);
  d.description = description;
  uint8_t info[kLdInfoSize];
  TX_GetHlocaleInfo(d.locale, info);
  // One byte longer than the 32 copied, so the text ends in a zero even when the library fills the
  // whole field.
  char charSet[33] = {};
  std::memcpy(charSet, info + kLdInfoCharSetName, 32);
  d.codePage = CodePageOfCharSet(charSet);
  // The kind is stored low byte first, and the library's answer overrides the row's flag.
  d.singleByte = (info[kLdInfoKind] | info[kLdInfoKind + 1] << 8) == kLdKindSingleByte;
  ReadPrimaryWeights(d);
  return d;
}

// Made at the first call and shared by opening, closing and both conversions by handle.
HandleTable<LanguageDriverDesc, HandleKind::kLanguageDriver>& OpenDrivers() {
  static HandleTable<LanguageDriverDesc, HandleKind::kLanguageDriver> table;
  return table;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes from 0x80 up can be where char is signed.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// Built once, in row order, and not changed afterwards, so the pointers and references the lookups
// below return stay valid.
const std::vector<LanguageDriverDesc>& LanguageDrivers() {
  static const std::vector<LanguageDriverDesc> drivers = [] {
    std::vector<LanguageDriverDesc> out;
    for (const DriverRow& row : kDriverRows) out.push_back(DescOf(row));
    return out;
  }();
  return drivers;
}

const LanguageDriverDesc* FindLanguageDriver(const std::string& name) {
  for (const LanguageDriverDesc& d : LanguageDrivers()) {
    if (EqualNoCase(d.name, name)) return &d;
  }
  return nullptr;
}

// Goes through UTF-16 and asks for no loss report, so the caller is not told of characters that
// either code page lacks.
std::string TransliterateText(const std::string& text, uint16_t fromCodePage, uint16_t toCodePage) {
  std::u16string wide(text.size(), u'\0');
  wide.resize(HostMultiByteToWide(fromCodePage, text.data(), text.size(), wide.data(), wide.size(), nullptr));
  std::string out(wide.size() * 2, '\0');
  out.resize(HostWideToMultiByte(toCodePage, wide.data(), wide.size(), out.data(), out.size(), nullptr));
  return out;
}

// Code page 0 means unknown and matches nothing; otherwise the first driver in row order wins.
const LanguageDriverDesc* DriverOfCodePage(uint16_t codePage) {
  for (const LanguageDriverDesc& d : LanguageDrivers()) {
    if (codePage != 0 && d.codePage == codePage) return &d;
  }
  return nullptr;
}

// Always answers a driver: first by the byte (0 counts as not set), then by the default name, and
// at last the first row.
const LanguageDriverDesc& DriverOfLanguageByte(uint8_t languageByte, const std::string& defaultDriver) {
  for (const LanguageDriverDesc& d : LanguageDrivers()) {
    if (languageByte != 0 && d.dbfLanguageByte == languageByte) return d;
  }
  const LanguageDriverDesc* d = FindLanguageDriver(defaultDriver);
  return d ? *d : LanguageDrivers()[0];
}

int CompareNativeRest(const LanguageDriverDesc& driver, const char* a, size_t aLength, const char* b,
                      size_t bLength) {
  if (driver.locale)
    return TXM_BufferCollate(driver.locale, a, static_cast<int32_t>(aLength), b, static_cast<int32_t>(bLength));
  // Without a locale the common length is compared as bytes, and on a tie the shorter text comes
  // first: "AB" before "ABC".
  const int c = std::memcmp(a, b, aLength < bLength ? aLength : bLength);
  if (c != 0) return c;
  return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

size_t NativeSortKey(const LanguageDriverDesc& driver, const char* text, size_t length, uint8_t* out) {
  if (driver.locale) {
    const int32_t n = TXN_SortKey(driver.locale, text, static_cast<int32_t>(length), out);
    if (n > 0 || length == 0) return static_cast<size_t>(n);
    return 0;
  }
  // Without a locale the text is its own key, so `out` needs room for `length` bytes, and the
  // order agrees with the byte comparison in CompareNativeRest.
  std::memcpy(out, text, length);
  return length;
}

Result OpenLanguageDriver(const std::string& name, LanguageDriverHandle& handle, LanguageDriverDesc& desc) {
  handle = 0;
  const LanguageDriverDesc* d = FindLanguageDriver(name);
  if (!d) return Fail(kNoSuchObject, 0, {}, 0);
  // The handle owns its own copy of the description. `handle` is 0 after any failure, and `desc`
  // is filled only on success.
  handle = OpenDrivers().Add(std::make_unique<LanguageDriverDesc>(*d));
  if (handle == 0) return Fail(kOutOfMemory);
  desc = *d;
  return kOk;
}

Result CloseLanguageDriver(LanguageDriverHandle handle) {
  if (!OpenDrivers().Remove(handle)) return Fail(kInvalidHandle);
  return kOk;
}

Result NativeToWide(LanguageDriverHandle handle, const std::string& native, std::u16string& wide) {
  const LanguageDriverDesc* d = OpenDrivers().Find(handle);
  if (!d) return Fail(kInvalidHandle);
  // Room for one UTF-16 unit per input byte, cut afterwards to the count the conversion returns.
  wide.assign(native.size(), u'\0');
  bool lost = false;
  wide.resize(HostMultiByteToWide(d->codePage, native.data(), native.size(), wide.data(), wide.size(), &lost));
  // The converted text is already in `wide` when this failure is returned; after an invalid handle
  // `wide` is left untouched.
  if (lost) return Fail(kNotRepresentable);
  return kOk;
}

Result WideToNative(LanguageDriverHandle handle, const std::u16string& wide, std::string& native) {
  const LanguageDriverDesc* d = OpenDrivers().Find(handle);
  if (!d) return Fail(kInvalidHandle);
  // Two bytes per UTF-16 unit leave room for the double-byte characters of code page 932.
  native.assign(wide.size() * 2, '\0');
  bool lost = false;
  native.resize(HostWideToMultiByte(d->codePage, wide.data(), wide.size(), native.data(), native.size(), &lost));
  if (lost) return Fail(kNotRepresentable);
  return kOk;
}

}  // namespace vorn::vxe
