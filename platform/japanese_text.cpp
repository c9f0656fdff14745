/*
 * Converts Japanese text between character widths and kana kinds, spells kana in Latin letters,
 * and compares index keys in Japanese sort orders. Width and kana conversions go through a named
 * translation of the current locale's driver, while romanization uses the tables here and
 * Shift-JIS as its working form. The sorts share a cache of driver locales opened on first use.
 * The input-method functions at the end do no more than remember a mode.
 */
#include "platform/japanese_text.h"

#include <cstring>
#include <vector>

#include "host/langdriver/langdriver.h"
#include "platform/char_services.h"
#include "platform/locale.h"

namespace vorn {

// ---- named translations ----

std::u16string TranslateJapaneseText(std::u16string_view source, const char* translationName) {
  // Without a driver, or when the locale lists no translation of that name, the text comes back
  // unchanged, and the caller gets no sign of it.
  CLocale* locale = CurrentLocale;
  if (!locale || !locale->HasDriver()) return std::u16string(source);
  const TXHLOCALE h = locale->Handle();
  const int32_t count = TX_GetTranslationCount(h);
  int32_t number = 0;
  for (int32_t i = 1; i <= count && !number; ++i) {
    TxTranslationInfo info{};
    if (TX_GetTranslationInfo(h, i, &info) == 0 && strcasecmp(info.name, translationName) == 0) number = info.number;
  }
  if (!number) return std::u16string(source);
  switch (locale->Kind()) {
    case kLdKindWindows: {
      std::u16string target(source.size() * 3 + 1, u'\0');
      const int32_t n = TXW_StrTranslation(h, target.data(), source.data(), number, static_cast<int32_t>(source.size()));
      target.resize(static_cast<size_t>(n));
      return target;
    }
    case kLdKindSingleByte:
    case kLdKindMultiByte: {
      const std::string narrow = DupWideToEngineText(source);
      std::string target(narrow.size() * 3 + 1, '\0');
      const int32_t n = locale->Kind() == kLdKindSingleByte
                            ? TXN_StrTranslation(h, target.data(), narrow.c_str(), number,
                                                 static_cast<int32_t>(narrow.size()))
                            : TXM_StrTranslation(h, target.data(), narrow.c_str(), number,
                                                 static_cast<int32_t>(narrow.size()));
      target.resize(static_cast<size_t>(n));
      std::u16string wide;
      EngineTextToWide(wide, target);
      return wide;
    }
    default:
      return std::u16string(source);
  }
}

std::u16string ToHalfWidthText(std::u16string_view source) { return TranslateJapaneseText(source, "tohwc"); }
std::u16string ToFullWidthText(std::u16string_view source) { return TranslateJapaneseText(source, "tofwc"); }
std::u16string ToHiraganaText(std::u16string_view source) { return TranslateJapaneseText(source, "tohiragana"); }
std::u16string ToKatakanaText(std::u16string_view source) { return TranslateJapaneseText(source, "tokatakana"); }

// ---- romanization ----

namespace {

// The romaji of syllables 1 to 86; a leading l marks a small kana.
// clang-format off
constexpr const char* kSyllables[87] = {
    "",                                                        // 0: none
    "la", "A", "li", "Yi", "lu", "Wu", "Vu", "le", "E", "lo",  // 1
    "O", "Ka", "Ga", "Ki", "Gi", "Ku", "Gu", "Ke", "Ge", "Ko", // 11
    "Go", "Sa", "Za", "Si", "Ji", "Su", "Zu", "Se", "Ze", "So",// 21
    "Zo", "Ta", "Da", "Ti", "Di", "ltu", "Ts", "Du", "Te", "De",  // 31
    "To", "Do", "Na", "Ni", "Nu", "Ne", "No", "Ha", "Ba", "Pa",   // 41
    "Hi", "Bi", "Pi", "Fu", "Bu", "Pu", "He", "Be", "Pe", "Ho",   // 51
    "Bo", "Po", "Ma", "Mi", "Mu", "Me", "Mo", "lya", "Ya", "lyu", // 61
    "Yu", "lyo", "Yo", "Ra", "Ri", "Ru", "Re", "Ro", "wa", "Wa",  // 71
    "wi", "e", "Wo", "N", "-", "=",                               // 81
};

// The syllable of each half-width katakana byte 0xA6 to 0xDD, and the marks
// that may follow it: 1 the voiced mark, 2 also the semi-voiced mark.
struct HalfWidthSyllable {
  uint8_t syllable;
  uint8_t marks;
};
// In kSyllables a voiced form follows its base directly and a semi-voiced one comes two after, so
// a mark just adds to the number: 0xB6 is 12, Ka, and with 0xDE behind it 13, Ga; 0xCA is 48, Ha,
// and with 0xDF 50, Pa. Reordering kSyllables would break this.
constexpr HalfWidthSyllable kHalfWidthSyllables[0xDE - 0xA6] = {
    {83, 0}, {1, 0},  {3, 0},  {5, 0},  {8, 0},  {10, 0}, {68, 0}, {70, 0},  // A6
    {72, 0}, {36, 0}, {85, 0}, {2, 0},  {4, 0},  {6, 1},  {9, 0},  {11, 0},  // AE
    {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1}, {24, 1}, {26, 1},  // B6
    {28, 1}, {30, 1}, {32, 1}, {34, 1}, {37, 1}, {39, 1}, {41, 1}, {43, 0},  // BE
    {44, 0}, {45, 0}, {46, 0}, {47, 0}, {48, 2}, {51, 2}, {54, 2}, {57, 2},  // C6
    {60, 2}, {63, 0}, {64, 0}, {65, 0}, {66, 0}, {67, 0}, {69, 0}, {71, 0},  // CE
    {73, 0}, {74, 0}, {75, 0}, {76, 0}, {77, 0}, {78, 0}, {80, 0}, {84, 0},  // D6
};
// clang-format on

bool IsShiftJisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// The syllable must be exactly two bytes long, because JoinSmallKana compares the two bytes before
// the small kana.
struct Rewrite {
  const char* syllable;
  const char* replacement;
};

// A small kana at p (its text `small`, two or three bytes) joins the syllable
// before it when that one is in `table`: the syllable takes its replacement
// and the small kana becomes its upper-case vowel.
void JoinSmallKana(std::string& s, const char* small, const Rewrite* table, size_t rows) {
  const size_t n = std::strlen(small);
  // In "Kilya" the small kana is found at 2, "Ki" becomes "KY" and the last letter is raised to
  // "A", giving "KYA"; p then lands on the last byte of that, so the next search begins behind it.
  // A small kana with no matching syllable before it stays and ends up as "LYA".
  for (size_t p = s.find(small, 2); p != std::string::npos; p = s.find(small, p + 1)) {
    if (p < 2) continue;
    for (size_t r = 0; r < rows; ++r) {
      if (s.compare(p - 2, 2, table[r].syllable) != 0) continue;
      const char vowel = static_cast<char>(small[n - 1] - 32);
      const std::string joined = std::string(table[r].replacement) + vowel;
      s.replace(p - 2, 2 + n, joined);
      p = p - 2 + joined.size() - 1;
      break;
    }
  }
}

// clang-format off
constexpr Rewrite kBeforeSmallVowel[] = {
    {"Wu", "WH"}, {"Ki", "KY"}, {"Ku", "QW"}, {"Gi", "GY"}, {"Gu", "GW"}, {"Si", "SY"},
    {"Ts", "TS"}, {"Su", "SW"}, {"Ji", "J"},  {"Ti", "TY"}, {"Te", "TH"}, {"To", "TW"},
    {"Di", "DY"}, {"De", "DH"}, {"Do", "DW"}, {"Ni", "NY"}, {"Hi", "HY"}, {"Fu", "F"},
    {"Bi", "BY"}, {"Pi", "PY"}, {"Vu", "V"},  {"Pu", "PY"}, {"Mi", "MY"}, {"Ri", "RY"},
};
// Kept apart from the vowel table because the same syllable can change differently: "Ku" gives
// "QW" before a small vowel but "QY" here, and "Si" gives "SY" there but "SH" here.
constexpr Rewrite kBeforeSmallY[] = {
    {"Yi", "Y"},  {"Ki", "KY"}, {"Ku", "QY"}, {"Gi", "GY"}, {"Si", "SH"}, {"Ji", "J"},
    {"Ti", "CH"}, {"Te", "TH"}, {"Di", "DY"}, {"De", "DH"}, {"Ni", "NY"}, {"Hi", "HY"},
    {"Fu", "FY"}, {"Bi", "BY"}, {"Vu", "VY"}, {"Pi", "PY"}, {"Mi", "MY"}, {"Ri", "RY"},
};
// clang-format on

bool IsVowel(char c) { return std::strchr("AIUEOaiueo", c) != nullptr && c != 0; }

bool IsKanaChar(char16_t c) {
  if (c >= 0x3041 && c <= 0x30F6) return true;
  if (c == 0x30FC) return true;
  // Half-width kana count only on a Japanese system; elsewhere ToRomajiText copies them unchanged.
  return IsJapaneseSystem() && ((c >= 0xFF61 && c <= 0xFF9F) || c == 0xF8F0);
}

}  // namespace

// Syllables are first written with a capital start, and small kana with a leading l, so that the
// rewrites can tell them apart; the last loop evens out the case. The rewrites would also hit
// Latin letters in the text, which ToRomajiText avoids by passing runs of kana alone.
std::string RomanizeShiftJis(std::string_view text) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  std::string out;
  for (size_t i = 0; i < n;) {
    int syllable = 0;
    size_t used = 1;
    const uint8_t b = s[i];
    const uint8_t next = i + 1 < n ? s[i + 1] : 0;
    if (b == 0x81 && next == 0x5B) {
      syllable = 86, used = 2;
    } else if (b == 0x82 && next >= 0x9F && next <= 0xF1) {
      // This range has no Vu, number 7, so bytes from 0xA5 on move up one: 0xA4 gives 164 - 157 -
      // 1 = 6, Wu, and 0xA5 gives 165 - 157 = 8, le.
      syllable = next - 157 - (next < 0xA5 ? 1 : 0), used = 2;
    } else if (b == 0x83 && next >= 0x40 && next <= 0x94) {
      // Vu sits at the end, at 0x94, and 0x7F is not used as a second byte, hence the two shifts:
      // 0x45 gives 69 - 63 = 6, 0x46 gives 70 - 62 = 8, 0x7E gives 64 and 0x80 gives 65.
      syllable = next == 0x94 ? 7 : next - ((next < 0x46 || next >= 0x80) ? 63 : 62), used = 2;
    } else if (b >= 0xA6 && b <= 0xDD) {
      const HalfWidthSyllable& h = kHalfWidthSyllables[b - 0xA6];
      syllable = h.syllable;
      if (h.marks && next == 0xDE) {
        syllable = h.syllable == 6 ? 7 : h.syllable + 1, used = 2;
      } else if (h.marks == 2 && next == 0xDF) {
        syllable = h.syllable + 2, used = 2;
      }
    }
    if (syllable > 0 && syllable <= 86) {
      out += kSyllables[syllable];
    } else {
      // A double-byte character is copied whole, so its second byte is not read as a kana on the
      // next round.
      used = IsShiftJisLead(b) && i + 1 < n ? 2 : 1;
      out.append(text.substr(i, used));
    }
    i += used;
  }
  // These spellings differ from what the tables would build, so they must come first: "Sile" would
  // otherwise become "SYE" instead of "SHE".
  ReplaceAll(out, "Yile", "YE");
  ReplaceAll(out, "Sile", "SHE");
  ReplaceAll(out, "Tile", "CHE");
  ReplaceAll(out, "Jili", "ZYI");
  ReplaceAll(out, "Wuli", "WI");
  ReplaceAll(out, "Wule", "WE");
  ReplaceAll(out, "Fulu", "FWU");
  for (const char* small : {"la", "li", "lu", "le", "lo"})
    JoinSmallKana(out, small, kBeforeSmallVowel, std::size(kBeforeSmallVowel));
  for (const char* small : {"lya", "lyu", "lyo"}) JoinSmallKana(out, small, kBeforeSmallY, std::size(kBeforeSmallY));
  // Wu and Yi stand for plain U and I, in two letters so that JoinSmallKana can match them. The
  // final spellings have to wait until now because the joins look for the short forms; a joined
  // "TSA" is left alone since the match minds case.
  ReplaceAll(out, "Wu", "U");
  ReplaceAll(out, "Yi", "I");
  ReplaceAll(out, "Ti", "CHI");
  ReplaceAll(out, "Si", "SHI");
  ReplaceAll(out, "Ts", "TSU");
  // A small tsu doubles the consonant after it.
  for (size_t p = out.find("ltu"); p != std::string::npos; p = out.find("ltu", p + 1)) {
    // The spellings are final by now, so "ltuTi" has become "ltuCHI" and gives "CCHI". Before a
    // vowel or at the end of the text the small tsu stays and is raised to "LTU".
    if (p + 3 >= out.size()) break;
    const char after = out[p + 3];
    if (!IsVowel(after)) out.replace(p, 3, 1, after);
  }
  // Prolonged sound marks repeat the vowel before them.
  std::string marked;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const bool afterVowel = !marked.empty() && IsVowel(marked.back());
    // '-' comes from the half-width mark and '=' from the full-width one; with no vowel before it,
    // each goes back to its own bytes. "Ra=MeN" becomes "RaaMeN".
    if (c == '-')
      marked += afterVowel ? marked.back() : static_cast<char>(0xB0);
    else if (c == '=')
      marked += afterVowel ? std::string(1, marked.back()) : std::string("\x81\x5B");
    else
      marked += c;
  }
  // Upper case, leaving the second byte of a double-byte character alone.
  for (size_t i = 0; i < marked.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(marked[i]);
    if (IsShiftJisLead(c)) {
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') marked[i] = static_cast<char>(c - 32);
  }
  return marked;
}

std::u16string ToRomajiText(std::u16string_view source) {
  std::u16string out;
  for (size_t i = 0; i < source.size();) {
    if (!IsKanaChar(source[i])) {
      out += source[i++];
      continue;
    }
    // The run is taken whole because voiced marks, small kana, the small tsu and prolonged marks
    // depend on their neighbours.
    size_t j = i;
    while (j < source.size() && IsKanaChar(source[j])) ++j;
    // Kana are Shift-JIS text whatever the current driver.
    std::string narrow((j - i) * 2, '\0');
    narrow.resize(HostWideToMultiByte(932, source.data() + i, j - i, narrow.data(), narrow.size(), nullptr));
    const std::string romaji = RomanizeShiftJis(narrow);
    std::u16string wide(romaji.size(), u'\0');
    wide.resize(HostMultiByteToWide(932, romaji.data(), romaji.size(), wide.data(), wide.size(), nullptr));
    out += wide;
    i = j;
  }
  return out;
}

// ---- Japanese index sorts ----

namespace {
// Indexed by sort type; types 3 and 5 need no locale, and slot 0 stays unused.
TXHLOCALE sortLocales[5];

const char* SortLocaleName(int type) {
  switch (type) {
    case 1: return "ja_JP.WIN932@tazra!86!x";
    case 2: return "ja_JP.WIN932@tazra!86";
    case 4: return "ja_JP.WIN932@tazra!19!x";
    default: return nullptr;
  }
}

int CompareWithSortLocale(int type, const char* left, const char* right, int length) {
  // If the locale cannot be opened, the comparison falls back to byte order, and the next call
  // tries to open it again.
  if (!sortLocales[type] && OpenJapaneseDriverLocale(type) != 0) return std::strncmp(left, right, length);
  return TXM_BufferCollate(sortLocales[type], left, length, right, length);
}
}  // namespace

// Opens the locale in advance, so a caller learns by null, before comparing anything, that the
// order is not available. Types 3 and 5 pass because a type without a locale name counts as
// opened.
AsianSortFn AsianSortOfType(int sortType) {
  static const AsianSortFn kSorts[] = {IntlAsianSort1, IntlAsianSort2, IntlAsianSort3, IntlAsianSort4,
                                       IntlAsianSort5};
  if (sortType < 1 || sortType > 5 || OpenJapaneseDriverLocale(sortType) != 0) return nullptr;
  return kSorts[sortType - 1];
}

int32_t OpenJapaneseDriverLocale(int sortType) {
  const char* name = SortLocaleName(sortType);
  // The name test has to come first: type 5 has no name, and its index would lie past the last
  // slot, 4.
  if (!name || sortLocales[sortType]) return 0;
  TXHLOCALE h = 0;
  const int32_t error = TX_OpenLocale(&h, 1, name);
  if (error) return error;
  uint16_t values[2] = {0, 0};
  TX_CollationInfo(h, 2, values);
  values[1] = 2;
  TX_CollationInfo(h, 1, values);
  sortLocales[sortType] = h;
  return 0;
}

int IntlAsianSort1(void*, const char* left, const char* right, int length) {
  return CompareWithSortLocale(1, left, right, length);
}
int IntlAsianSort2(void*, const char* left, const char* right, int length) {
  return CompareWithSortLocale(2, left, right, length);
}
int IntlAsianSort3(void*, const char* left, const char* right, int length) {
  return std::strncmp(left, right, static_cast<size_t>(length));
}
int IntlAsianSort4(void*, const char* left, const char* right, int length) {
  return CompareWithSortLocale(4, left, right, length);
}

int IntlAsianSort5(void*, const char* left, const char* right, int length) {
  // Trailing blanks count for nothing; the rest compares as key bytes.
  const int ln = IntlGetTrueStrLen(left, length), rn = IntlGetTrueStrLen(right, length);
  const int c = std::memcmp(left, right, static_cast<size_t>(std::min(ln, rn)));
  if (c) return c;
  // The common part is equal, so the shorter text sorts first: "AB " against "ABC" compares 2
  // bytes and gives 2 - 3 = -1.
  return ln - rn;
}

// "AB  " gives 2 and a text of blanks 0. The blank, 0x20, is never a second byte in Shift-JIS, so
// no double-byte character is cut.
int IntlGetTrueStrLen(const char* text, int count) {
  int n = 0;
  while (n < count && text[n]) ++n;
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// ---- the input method ----

namespace {
CIME* ime = nullptr;
}

void CreateIme() {
  if (!ime) ime = new CIME;
}

void DestroyIme() {
  delete ime;
  // The null lets a later Ime() make a new object instead of handing out the deleted one.
  ime = nullptr;
}

CIME* Ime() {
  CreateIme();
  return ime;
}

// No input-method library here: the module stays null and every operation
// does nothing.
void ImeOpen(WindowHandle) {}
void ImeClose(WindowHandle) {}
int ImeEnable(WindowHandle, int) { return 0; }
int ImeGetOpenStatus(WindowHandle) { return 0; }
int ImeGetInputMode(WindowHandle) { return 0; }
void ImeSetInputMode(WindowHandle, int) {}
uint32_t ImeRememberedMode() { return Ime()->inputMode; }
void ImeRememberInputMode(uint32_t mode) { Ime()->inputMode = mode; }
std::u16string ImeGetResultString(WindowHandle) { return std::u16string(); }
std::u16string ImeGetResultReadingString(WindowHandle) { return std::u16string(); }
void ImeSetCompositionWindow(WindowHandle, int, int) {}

namespace {
// Works one character at a time so that the destination keeps the source's length: a character
// whose conversion does not give exactly one, such as a voiced kana that splits into a half-width
// kana and its mark, is copied as it was. Exactly count characters are written, with no
// terminator.
void ConvertTextMode(const char16_t* source, char16_t* destination, int count, bool toMode2) {
  for (int i = 0; i < count; ++i) {
    std::u16string one(1, source[i]);
    std::u16string converted = toMode2 ? ToFullWidthText(one) : ToHalfWidthText(one);
    destination[i] = converted.size() == 1 ? converted[0] : source[i];
  }
}
}  // namespace

int LocaleTextMode() { return 1; }

LocaleTextConversionPair LocaleTextConversions() {
  // The first function converts to full width and the second to half width; both have the same
  // signature, so a swap would compile unnoticed.
  return {[](const char16_t* s, char16_t* d, int n) { ConvertTextMode(s, d, n, true); },
          [](const char16_t* s, char16_t* d, int n) { ConvertTextMode(s, d, n, false); }};
}

}  // namespace vorn
