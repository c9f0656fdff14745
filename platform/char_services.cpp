/*
 * Classifies, maps, compares, converts and formats text by the rules of the current locale.
 * Character tests and case mapping ask CurrentRoad whether plain ASCII, the locale's language
 * driver or the system decides. Comparisons and conversions make their own choice between driver
 * and system. The double-byte helpers depend on a lead-byte table that InitDriverLeadBytes fills,
 * so it has to run before them. The formatter first scans a format into conversions, then renders
 * each one with an argument from a typed list.
 */
#include "platform/char_services.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/langdriver/driver_tables.h"
#include "host/langdriver/langdriver.h"
#include "platform/assertions.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn {

namespace {

enum class Road { Ascii, Driver, Windows };

// Every service that works through the current locale starts here.
Road CurrentRoad() {
  const CLocale* l = CurrentLocale;
  VORN_PROGRAM_CHECK(l && l->HasDriver(), "GLOBALLOCALE->IsLoaded()");
  // The check above only reports, so a missing locale still has to be handled here.
  if (!l) return Road::Windows;
  // ASCII rules win over the driver's. A locale that asks for driver rules but has no driver
  // loaded falls through to the system.
  if (l->AsciiCharacterRules()) return Road::Ascii;
  if (l->DriverCharacterRules() && l->HasDriver()) return Road::Driver;
  return Road::Windows;
}

// The C-locale class bits: 2 digit, 4 upper case, 8 lower case.
int AsciiClass(char16_t c) {
  if (c > 127) return 0;
  if (c >= u'0' && c <= u'9') return 2;
  if (c >= u'A' && c <= u'Z') return 4;
  if (c >= u'a' && c <= u'z') return 8;
  return 0;
}

// The library's class numbers.
constexpr int32_t kClassLetter = 1036;
constexpr int32_t kClassLower = 4;
constexpr int32_t kClassUpper = 8;
constexpr int32_t kClassLetterOrDigit = 1038;

// The narrow code of a character in the driver's set, or -1 when the set has
// none for it (the library then has nothing to say about the character).
int32_t DriverCode(CLocale& locale, char16_t c) {
  const uint16_t code = locale.CharToNarrow(c);
  // The round trip exposes a substitute: a character outside the set comes back as a different
  // one.
  if (locale.CharToWide(code) != c) return -1;
  return code;
}

// Needs a current locale. ClassTest calls it on the driver road only, which CurrentRoad never
// picks without one.
bool DriverClass(char16_t c, int32_t classNumber) {
  CLocale& locale = *CurrentLocale;
  const int32_t code = DriverCode(locale, c);
  return code >= 0 && TXN_IsClass(locale.Handle(), static_cast<uint16_t>(code), classNumber);
}

char16_t DriverMap(char16_t c, bool upper) {
  CLocale& locale = *CurrentLocale;
  const int32_t code = DriverCode(locale, c);
  if (code < 0) return c;
  const uint16_t mapped = upper ? TXN_ToUpper(locale.Handle(), static_cast<uint16_t>(code))
                                : TXN_ToLower(locale.Handle(), static_cast<uint16_t>(code));
  // A single-byte driver's result is an unsigned one-byte code.
  const uint16_t narrow = mapped > 0xFF && locale.Kind() == kLdKindSingleByte ? (mapped & 0xFF) : mapped;
  const char16_t wide = locale.CharToWide(narrow);
  // A zero would end the string early for a caller that reads up to the terminator, so the
  // original character is kept.
  return wide ? wide : c;
}

// The same class is passed in three forms: a mask for AsciiClass, the driver's class number and
// the system's test. For IsAlphaCharStrict the mask is 4 | 8 = 12, so 'q' (8) passes and '7' (2)
// does not.
bool ClassTest(char16_t c, int asciiBits, int32_t driverClass, bool (*windows)(char16_t)) {
  switch (CurrentRoad()) {
    case Road::Ascii: return (AsciiClass(c) & asciiBits) != 0;
    // Every driver here agrees with ASCII below 128; that saves the conversion.
    case Road::Driver: return c < 128 ? (AsciiClass(c) & asciiBits) != 0 : DriverClass(c, driverClass);
    case Road::Windows: return windows(c);
  }
  return false;
}

// Lets the conversions run before a current locale is set, on a default-constructed one that is
// shared by all callers.
CLocale& LocaleOrDefault() {
  static CLocale empty;
  return CurrentLocale ? *CurrentLocale : empty;
}

}  // namespace

// ---- character tests and case ----

char16_t Cp1252ToWide(unsigned char byte) { return kCodePage1252ToWide[byte]; }

bool IsFarEastLetter(char16_t c) {
  if (IsJapaneseSystem() && ((c >= 0xFF61 && c <= 0xFF9F) || c == 0xF8F0)) return true;
  // On a double-byte system everything from 128 up counts as a letter, so IsAlphaChar and
  // IsAlnumChar accept far more there than their strict forms.
  return IsDbcsSystem() && c >= 128;
}

bool IsAlphaCharStrict(char16_t c) { return ClassTest(c, 4 | 8, kClassLetter, HostIsCharAlpha); }
bool IsAlphaChar(char16_t c) { return IsAlphaCharStrict(c) || IsFarEastLetter(c); }
bool IsLowerChar(char16_t c) { return ClassTest(c, 8, kClassLower, HostIsCharLower); }
bool IsUpperChar(char16_t c) { return ClassTest(c, 4, kClassUpper, HostIsCharUpper); }
bool IsAlnumCharStrict(char16_t c) { return ClassTest(c, 2 | 4 | 8, kClassLetterOrDigit, HostIsCharAlphaNumeric); }
bool IsAlnumChar(char16_t c) { return IsAlnumCharStrict(c) || IsFarEastLetter(c); }

char16_t CharToUpper(char16_t c) {
  switch (CurrentRoad()) {
    case Road::Ascii: return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    case Road::Driver: return c < 128 ? (c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c) : DriverMap(c, true);
    case Road::Windows: return HostCharUpper(c);
  }
  return c;
}

char16_t CharToLower(char16_t c) {
  switch (CurrentRoad()) {
    case Road::Ascii: return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    case Road::Driver: return c < 128 ? (c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c) : DriverMap(c, false);
    case Road::Windows: return HostCharLower(c);
  }
  return c;
}

// Strings map character by character: that is what the driver's string
// mapping does for its own characters, and characters outside the driver's
// set stay as they are instead of becoming its substitute.
char16_t* StrUpper(char16_t* text) {
  // Works in place and stops at the terminator. The length cannot change, because one character
  // always maps to one character.
  for (char16_t* p = text; *p; ++p) *p = CharToUpper(*p);
  return text;
}

char16_t* StrLower(char16_t* text) {
  for (char16_t* p = text; *p; ++p) *p = CharToLower(*p);
  return text;
}

// Maps exactly n characters and does not stop at a zero, so the buffer must hold at least n.
char16_t* StrUpperN(char16_t* text, size_t n) {
  for (size_t i = 0; i < n; ++i) text[i] = CharToUpper(text[i]);
  return text;
}

char16_t* StrLowerN(char16_t* text, size_t n) {
  for (size_t i = 0; i < n; ++i) text[i] = CharToLower(text[i]);
  return text;
}

// Unlike StrUpperN, this asks the system whatever road the locale would choose. LowerBuffer does
// the same.
void UpperBuffer(char16_t* text, size_t n) {
  for (size_t i = 0; i < n; ++i) text[i] = HostCharUpper(text[i]);
}

void LowerBuffer(char16_t* text, size_t n) {
  for (size_t i = 0; i < n; ++i) text[i] = HostCharLower(text[i]);
}

std::u16string UpperText(std::u16string_view text) {
  std::u16string out(text);
  StrUpperN(out.data(), out.size());
  return out;
}

std::u16string LowerText(std::u16string_view text) {
  std::u16string out(text);
  StrLowerN(out.data(), out.size());
  return out;
}

// ---- comparisons ----

namespace {
// The driver collates only on single-byte systems. On a double-byte system the wide text goes to
// the host, even when a driver is loaded.
bool DriverRulesOnSingleByte() {
  return !IsDbcsSystem() && CurrentLocale && CurrentLocale->DriverCharacterRules() && CurrentLocale->HasDriver();
}

int HostCompare(bool ignoreCase, std::u16string_view l, std::u16string_view r) {
  // The host answers 1, 2 or 3 for less, equal or greater; taking 2 away gives the usual -1, 0 or
  // 1.
  return HostCompareString(ignoreCase, l.data(), static_cast<int32_t>(l.size()), r.data(),
                           static_cast<int32_t>(r.size())) - 2;
}
}  // namespace

int StrCollate(std::u16string_view left, std::u16string_view right) {
  if (DriverRulesOnSingleByte()) {
    // The driver gets pointers without lengths, so the narrow copies supply the terminators that a
    // string view may lack.
    const std::string l = CurrentLocale->ToNarrow(left), r = CurrentLocale->ToNarrow(right);
    return TXN_StrCollate(CurrentLocale->Handle(), l.c_str(), r.c_str());
  }
  return HostCompare(false, left, right);
}

int StrCollateNoCase(std::u16string_view left, std::u16string_view right) {
  if (DriverRulesOnSingleByte()) {
    const std::string l = CurrentLocale->ToNarrow(left), r = CurrentLocale->ToNarrow(right);
    return TXN_QStrMatchi(CurrentLocale->Handle(), l.c_str(), r.c_str());
  }
  return HostCompare(true, left, right);
}

// On the host road equal texts give 0 here, while StrCompareNoCase answers 1 for them.
int StrMatchNoCase(std::u16string_view left, std::u16string_view right) { return StrCollateNoCase(left, right); }

int StrCollateNoCaseN(std::u16string_view left, std::u16string_view right, size_t count) {
  if (DriverRulesOnSingleByte()) {
    const std::string l = CurrentLocale->ToNarrow(left), r = CurrentLocale->ToNarrow(right);
    return TXN_QStrnMatchi(CurrentLocale->Handle(), l.c_str(), r.c_str(), static_cast<int32_t>(r.size()));
  }
  return HostCompare(true, left.substr(0, count), right.substr(0, count));
}

int StrCompareNoCaseNarrow(std::string_view left, std::string_view right) {
  // Folds the ASCII letters only; bytes from 128 up compare by their value.
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  // This one locale is compared byte by byte without its driver. "ab" against "AC" gives 66 - 67 =
  // -1; when one text is the start of the other, the difference in length decides.
  if (CurrentLocale && CurrentLocale->Name() == u"TZ437US0") {
    const size_t n = std::min(left.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
      const int a = fold(static_cast<unsigned char>(left[i])), b = fold(static_cast<unsigned char>(right[i]));
      if (a != b) return a - b;
    }
    return static_cast<int>(left.size()) - static_cast<int>(right.size());
  }
  if (IsDbcsSystem()) {
    // Lead and trail bytes compare as they stand; single bytes fold ASCII case.
    size_t i = 0;
    for (; i < left.size() && i < right.size(); ++i) {
      const unsigned char a = static_cast<unsigned char>(left[i]), b = static_cast<unsigned char>(right[i]);
      // When either byte is a lead byte the pair is compared unfolded, because a trail byte can
      // have the value of an ASCII letter.
      if (IsDbcsLeadByte(a) || IsDbcsLeadByte(b)) {
        if (a != b) return a - b;
        // Steps to the trail byte. A text that ends on its lead byte leaves the loop, and the
        // lengths decide.
        if (++i >= left.size() || i >= right.size()) break;
        if (left[i] != right[i]) return static_cast<unsigned char>(left[i]) - static_cast<unsigned char>(right[i]);
        continue;
      }
      if (fold(a) != fold(b)) return fold(a) - fold(b);
    }
    return static_cast<int>(left.size()) - static_cast<int>(right.size());
  }
  if (CurrentLocale && CurrentLocale->DriverCharacterRules() && CurrentLocale->HasDriver()) {
    const std::string l(left), r(right);
    return TXN_QStrMatchi(CurrentLocale->Handle(), l.c_str(), r.c_str());
  }
  // Without driver rules both texts are widened and the host compares them.
  std::u16string l, r;
  LocaleNarrowToWideChecked(l, left);
  LocaleNarrowToWideChecked(r, right);
  return HostCompare(true, l, r);
}

// A test for equality, not an order: 1 when equal, 0 when not. Texts of different lengths are
// unequal without a look at their characters.
int StrCompareNoCase(std::u16string_view left, std::u16string_view right) {
  if (left.size() != right.size()) return 0;
  for (size_t i = 0; i < left.size(); ++i)
    if (CharToLower(left[i]) != CharToLower(right[i])) return 0;
  return 1;
}

int StrCompareNoCaseN(std::u16string_view left, std::u16string_view right, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const bool le = i >= left.size(), re = i >= right.size();
    // Texts that end together before count are equal; if only one ends, they differ. "ab" and "AB"
    // with count 5 give 1, "ab" and "abc" with count 3 give 0. A count of 0 gives 1.
    if (le || re) return le && re ? 1 : 0;
    if (CharToLower(left[i]) != CharToLower(right[i])) return 0;
  }
  return 1;
}

int LocaleCompareText(std::u16string_view left, std::u16string_view right, bool exact) {
  return LocaleOrDefault().CompareText(left.data(), static_cast<int32_t>(left.size()), right.data(),
                                       static_cast<int32_t>(right.size()), exact);
}

// ---- conversions ----

int WideToEngineText(std::string& target, std::u16string_view source) {
  return LocaleOrDefault().WideToEngine(target, source);
}

int EngineTextToWide(std::u16string& target, std::string_view source) {
  return LocaleOrDefault().EngineToWide(target, source);
}

int LocaleWideToNarrow(std::string& target, std::u16string_view source) {
  return LocaleOrDefault().WideTextToNarrow(target, source);
}

int LocaleNarrowToWide(std::u16string& target, std::string_view source) {
  return LocaleOrDefault().NarrowTextToWide(target, source);
}

namespace {
bool HasDriverRecord() { return CurrentLocale && CurrentLocale->HasDriver(); }

int SystemToNarrow(uint32_t cp, std::string& target, std::u16string_view source) {
  // Reserves two bytes for each character, the most a double-byte set needs, then shrinks to the
  // length written. "abc" reserves 6 and keeps 3. The result is 1 when a character was lost.
  target.assign(source.size() * 2, '\0');
  bool lost = false;
  target.resize(HostWideToMultiByte(cp, source.data(), source.size(), target.data(), target.size(), &lost));
  return lost ? 1 : 0;
}

int SystemToWide(uint32_t cp, std::u16string& target, std::string_view source) {
  // One wide character for each byte is enough room, since a double-byte pair becomes a single
  // character.
  target.assign(source.size(), u'\0');
  bool lost = false;
  target.resize(HostMultiByteToWide(cp, source.data(), source.size(), target.data(), target.size(), &lost));
  return lost ? 1 : 0;
}
}  // namespace

// The checked forms use the system's conversion when no driver is loaded, where the plain forms
// would go to the locale regardless. Engine text passes code page number 1 and locale text passes
// 0.
int WideToEngineTextChecked(std::string& target, std::u16string_view source) {
  return HasDriverRecord() ? WideToEngineText(target, source) : SystemToNarrow(1, target, source);
}

int EngineTextToWideChecked(std::u16string& target, std::string_view source) {
  return HasDriverRecord() ? EngineTextToWide(target, source) : SystemToWide(1, target, source);
}

int LocaleWideToNarrowChecked(std::string& target, std::u16string_view source) {
  return HasDriverRecord() ? LocaleWideToNarrow(target, source) : SystemToNarrow(0, target, source);
}

int LocaleNarrowToWideChecked(std::u16string& target, std::string_view source) {
  return HasDriverRecord() ? LocaleNarrowToWide(target, source) : SystemToWide(0, target, source);
}

std::string DupWideToEngineText(std::u16string_view text) {
  std::string out;
  WideToEngineText(out, text);
  return out;
}

size_t NarrowTextLength(std::u16string_view text) {
  if (!IsDbcsSystem()) return text.size();
  // Counts bytes: on a double-byte system a two-byte character followed by 'A' gives 3, where the
  // wide text has 2 characters.
  return DupWideToEngineText(text).size();
}

std::u16string LocaleTranslateText(std::u16string_view source) {
  std::u16string out;
  LocaleOrDefault().TranslateText(out, source);
  return out;
}

std::u16string LocaleTranslateText2(std::u16string_view source) {
  std::u16string out;
  LocaleOrDefault().TranslateText2(out, source);
  return out;
}

// These four change nothing: the character forms answer their argument, and the in-place forms
// leave the text alone and answer 0.
char16_t LocaleTranslateChar(char16_t c) { return c; }
int SystemTranslateInPlace(std::u16string&) { return 0; }
int SystemTranslateInPlace2(std::u16string&) { return 0; }
char16_t SystemTranslateChar(char16_t c) { return c; }

bool CanConvertToDriverSet(std::u16string_view text) {
  CLocale& locale = LocaleOrDefault();
  // A record of family 2 is accepted without a trial conversion.
  if (locale.HasDriver() && locale.Record().charSetFamily == 2) return true;
  bool lost = false;
  // Only the flag matters here; the converted text is dropped.
  locale.ToNarrow(text, &lost);
  return !lost;
}

// ---- double-byte text ----

namespace {
// All false until InitDriverLeadBytes runs, so until then every byte is taken as a single one.
bool leadBytes[256];
}

void InitDriverLeadBytes() {
  // The table follows the host's ANSI code page, not the locale's driver.
  const uint32_t cp = HostAnsiCodePage();
  for (int b = 0; b < 256; ++b) leadBytes[b] = HostIsLeadByte(cp, static_cast<uint8_t>(b));
}

bool IsDbcsLeadByte(uint8_t byte) { return leadBytes[byte]; }

// Answers 0 for a single byte, 1 for a lead byte and 2 for a trail byte. It scans from the start,
// because a trail byte can look like a lead byte: lead, trail, 'A' gives 1, 2, 0. A position past
// the end answers for the last byte, and empty text gives 0.
int DbcsByteType(std::string_view text, size_t position) {
  int type = 0;
  for (size_t i = 0; i <= position && i < text.size(); ++i) {
    if (type == 1)
      type = 2;
    else
      type = IsDbcsLeadByte(static_cast<uint8_t>(text[i])) ? 1 : 0;
  }
  return type;
}

int CharDisplayWidth(char16_t c) {
  if (!IsDbcsSystem() || c <= 127) return 1;
  // Half-width katakana take one column although they lie above 127.
  if (IsJapaneseSystem() && ((c >= 0xFF61 && c <= 0xFF9F) || c == 0xF8F0)) return 1;
  return 2;
}

size_t TextDisplayWidth(std::u16string_view text) {
  if (!IsDbcsSystem()) return text.size();
  size_t width = 0;
  for (char16_t c : text) width += static_cast<size_t>(CharDisplayWidth(c));
  return width;
}

size_t AdvanceByDisplayWidth(std::u16string_view text, size_t width, bool* widthRemains) {
  if (!IsDbcsSystem()) {
    // On a single-byte system this is false even when the text is shorter than the width.
    if (widthRemains) *widthRemains = false;
    return std::min(width, text.size());
  }
  size_t i = 0, left = width;
  // A wide character is never split. Two of them with width 3 take one, leave one column and set
  // widthRemains. Text that ends before the width is used up sets it as well.
  while (i < text.size() && static_cast<size_t>(CharDisplayWidth(text[i])) <= left) {
    left -= static_cast<size_t>(CharDisplayWidth(text[i]));
    ++i;
  }
  if (widthRemains) *widthRemains = left > 0;
  return i;
}

size_t DisplayWidthToCharCount(std::u16string_view text, size_t width, bool* widthRemains) {
  if (!IsDbcsSystem()) {
    if (widthRemains) *widthRemains = false;
    // The width is answered unchanged, even past the end of the text, while AdvanceByDisplayWidth
    // stops at the text's size.
    return width;
  }
  return AdvanceByDisplayWidth(text, width, widthRemains);
}

bool ClipToDisplayWidth(std::u16string& text, size_t width) {
  // Here the text is neither cut nor padded.
  if (!IsDbcsSystem()) return false;
  size_t i = 0, left = width;
  while (i < text.size() && static_cast<size_t>(CharDisplayWidth(text[i])) <= left) {
    left -= static_cast<size_t>(CharDisplayWidth(text[i]));
    ++i;
  }
  text.resize(i);
  // Fills the columns left over with spaces. Two wide characters and width 5 use 4 columns, so one
  // space is added and the answer is true.
  text.append(left, u' ');
  return left > 0;
}

char16_t SoundexDigit(char16_t c) {
  CLocale& locale = LocaleOrDefault();
  if (!locale.HasDriver()) return u'0';
  const int32_t code = DriverCode(locale, c);
  if (code < 0) return u'0';
  // The driver's kind must match the system's: a multi-byte driver on a single-byte system, or the
  // reverse, gives '0'.
  if (IsDbcsSystem() && locale.Kind() == kLdKindMultiByte)
    return static_cast<char16_t>(u'0' + TXM_ToSoundex(locale.Handle(), static_cast<uint16_t>(code)));
  if (!IsDbcsSystem() && locale.Kind() == kLdKindSingleByte)
    return static_cast<char16_t>(u'0' + TXN_ToSoundex(locale.Handle(), static_cast<uint16_t>(code)));
  return u'0';
}

// ---- formatted text ----

namespace {

// For "%2$-5ld" start is 0, number is 2, numberEnd is 3, letter is 'd' and end is 7.
struct Conversion {
  size_t start = 0;        // the "%"
  size_t numberEnd = 0;    // past the "n$" (== start + 1 when none)
  size_t end = 0;          // past the conversion letter
  int number = 0;          // 0: none
  int stars = 0;           // "*" widths and precisions
  char16_t letter = 0;
};

// Digits and the point are included, so one loop passes over flags, width and precision together.
// FormatOne takes them apart later.
bool IsFlagChar(char16_t c) {
  return c == u' ' || c == u'!' || c == u'#' || c == u'\'' || c == u'(' || c == u'+' || c == u',' || c == u'-' ||
         c == u'.' || c == u':' || (c >= u'0' && c <= u'9');
}

bool IsModifier(char16_t c) { return c == u'F' || c == u'L' || c == u'N' || c == u'h' || c == u'l'; }

// Scans the conversions of a format; "%%" is no conversion.
std::vector<Conversion> ScanConversions(std::u16string_view f) {
  std::vector<Conversion> out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != u'%') continue;
    if (i + 1 < f.size() && f[i + 1] == u'%') {
      ++i;
      continue;
    }
    Conversion c;
    c.start = i;
    size_t j = i + 1;
    size_t k = j;
    int number = 0;
    while (k < f.size() && f[k] >= u'0' && f[k] <= u'9') number = number * 10 + (f[k++] - u'0');
    // Leading digits are an argument number only when "$" follows. In "%10d" j stays put, and the
    // digits are read again as a width.
    if (k < f.size() && k > j && f[k] == u'$') {
      c.number = number;
      j = k + 1;
    }
    c.numberEnd = j;
    while (j < f.size() && (IsFlagChar(f[j]) || f[j] == u'*')) {
      if (f[j] == u'*') ++c.stars;
      ++j;
    }
    while (j < f.size() && IsModifier(f[j])) ++j;
    // A format that ends inside a conversion leaves the letter zero, and FormatOne then gives
    // empty text.
    if (j < f.size()) c.letter = f[j++];
    c.end = j;
    out.push_back(c);
    // The loop adds one, so scanning goes on right after this conversion.
    i = j - 1;
  }
  return out;
}

std::u16string Widen(const char* s) {
  std::u16string out;
  // The cast through unsigned char keeps a byte from 128 up from being sign-extended.
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

// One conversion with its spec (flags, width, precision) and its argument.
std::u16string FormatOne(std::u16string_view spec, char16_t letter, const PrintfArg* arg, int starWidth,
                         bool hasStar) {
  std::string flags;
  int width = -1, precision = -1;
  bool leftAlign = false;
  size_t i = 0;
  while (i < spec.size() && (spec[i] == u'-' || spec[i] == u'+' || spec[i] == u' ' || spec[i] == u'#' ||
                             spec[i] == u'0' || spec[i] == u'!' || spec[i] == u'\'' || spec[i] == u'(' ||
                             spec[i] == u',' || spec[i] == u':')) {
    if (spec[i] == u'-') leftAlign = true;
    // Only the flags that the C library knows are passed on; the others are accepted and dropped.
    if (spec[i] == u'-' || spec[i] == u'+' || spec[i] == u' ' || spec[i] == u'#' || spec[i] == u'0')
      flags += static_cast<char>(spec[i]);
    ++i;
  }
  if (i < spec.size() && spec[i] == u'*') {
    width = hasStar ? starWidth : 0;
    // As in C, a negative width from an argument means left alignment: -6 becomes the flag '-' and
    // width 6.
    if (width < 0) leftAlign = true, flags += '-', width = -width;
    ++i;
  } else {
    // The width stays -1 when no digit follows, which keeps it out of the rebuilt format.
    if (i < spec.size() && spec[i] >= u'0' && spec[i] <= u'9') width = 0;
    while (i < spec.size() && spec[i] >= u'0' && spec[i] <= u'9') width = width * 10 + (spec[i++] - u'0');
  }
  if (i < spec.size() && spec[i] == u'.') {
    ++i;
    precision = 0;
    while (i < spec.size() && spec[i] >= u'0' && spec[i] <= u'9') precision = precision * 10 + (spec[i++] - u'0');
  }
  std::string f = "%" + flags;
  if (width >= 0) f += std::to_string(width);
  if (precision >= 0) f += "." + std::to_string(precision);
  // Numbers are rendered here, and snprintf cuts a longer result to 511 characters. Text and
  // single characters are padded by hand and have no such limit.
  char buffer[512];
  switch (letter) {
    case u's': {
      // An argument of another kind counts as empty text, which is still padded to the width.
      std::u16string_view text = arg && arg->kind == PrintfArg::kText ? arg->text : std::u16string_view();
      if (precision >= 0 && static_cast<size_t>(precision) < text.size()) text = text.substr(0, precision);
      std::u16string out(text);
      if (width > 0 && out.size() < static_cast<size_t>(width)) {
        const size_t pad = static_cast<size_t>(width) - out.size();
        out = leftAlign ? out + std::u16string(pad, u' ') : std::u16string(pad, u' ') + out;
      }
      return out;
    }
    case u'c': {
      std::u16string out(1, static_cast<char16_t>(arg ? arg->integer : 0));
      if (width > 1) out = leftAlign ? out + std::u16string(width - 1, u' ') : std::u16string(width - 1, u' ') + out;
      return out;
    }
    case u'd': case u'i': case u'u': case u'o': case u'x': case u'X': {
      // A double given to an integer conversion loses its fraction: 2.9 prints as 2.
      const int64_t v = arg ? (arg->kind == PrintfArg::kDouble ? static_cast<int64_t>(arg->number) : arg->integer) : 0;
      // The value is cut to 32 bits and then widened to match "ll". With -1, "%d" prints -1 and
      // "%x" prints ffffffff, not sixteen digits.
      f += "ll";
      f += static_cast<char>(letter == u'i' ? u'd' : letter);
      if (letter == u'd' || letter == u'i')
        std::snprintf(buffer, sizeof buffer, f.c_str(), static_cast<long long>(static_cast<int32_t>(v)));
      else
        std::snprintf(buffer, sizeof buffer, f.c_str(), static_cast<unsigned long long>(static_cast<uint32_t>(v)));
      return Widen(buffer);
    }
    case u'e': case u'E': case u'f': case u'g': case u'G': {
      const double v = arg ? (arg->kind == PrintfArg::kDouble ? arg->number : static_cast<double>(arg->integer)) : 0;
      f += static_cast<char>(letter);
      std::snprintf(buffer, sizeof buffer, f.c_str(), v);
      return Widen(buffer);
    }
    case u'p': {
      // Flags and width are ignored; 255 prints as 000000FF.
      std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(arg ? arg->integer : 0));
      return Widen(buffer);
    }
    default:
      return std::u16string();
  }
}

}  // namespace

std::u16string StrPrintf(std::u16string_view format, std::initializer_list<PrintfArg> argList) {
  const std::vector<PrintfArg> args(argList);
  const std::vector<Conversion> conversions = ScanConversions(format);
  // The first conversion decides for the whole format. "%2$s %1$s" with "a" and "b" gives "b a".
  // With more than 31 conversions the numbers are ignored and the arguments are taken in order.
  const bool numbered = !conversions.empty() && conversions[0].number > 0 && conversions.size() <= 31;
  std::u16string out;
  size_t at = 0, running = 0;
  int starsSoFar = 0;
  // A missing argument becomes null, which FormatOne prints as 0 or as empty text.
  auto argAt = [&](size_t k) -> const PrintfArg* { return k < args.size() ? &args[k] : nullptr; };
  for (const Conversion& c : conversions) {
    // Literal text before the conversion, "%%" read as "%".
    for (size_t i = at; i < c.start; ++i) {
      out += format[i];
      if (format[i] == u'%' && i + 1 < c.start && format[i + 1] == u'%') ++i;
    }
    int starWidth = 0;
    if (c.stars) {
      // The width's argument comes before the value: "%*d" with 6 and 42 pads 42 to six columns.
      const PrintfArg* w = argAt(running++);
      starWidth = w ? static_cast<int>(w->integer) : 0;
      starsSoFar += c.stars;
    }
    const PrintfArg* arg;
    if (numbered && c.number > 0)
      arg = argAt(static_cast<size_t>(c.number - 1 + starsSoFar));
    else
      arg = argAt(running);
    ++running;
    // The argument has already been counted, so "%n" prints nothing but still uses up its place in
    // the list.
    if (c.letter == u'n') arg = nullptr;
    const size_t specStart = c.numberEnd;
    size_t specEnd = c.end - (c.letter ? 1 : 0);
    std::u16string spec(format.substr(specStart, specEnd - specStart));
    std::u16string cleaned;
    for (char16_t ch : spec)
      if (!IsModifier(ch)) cleaned += ch;
    out += FormatOne(cleaned, c.letter, arg, starWidth, c.stars > 0);
    at = c.end;
  }
  // The tail after the last conversion, or the whole format when it has none, gets the same
  // treatment of "%%".
  for (size_t i = at; i < format.size(); ++i) {
    out += format[i];
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'%') ++i;
  }
  return out;
}

std::u16string StrPrintfRes(unsigned resource, std::initializer_list<PrintfArg> args) {
  std::u16string_view format = ResourceString(resource);
  // The cut comes before the scan, so a conversion past the 255th character is not printed.
  if (format.size() > 255) format = format.substr(0, 255);
  return StrPrintf(format, args);
}

}  // namespace vorn
