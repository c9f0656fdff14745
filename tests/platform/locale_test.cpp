/*
 * Checks the locale layer: character classes, collation, conversions, soundex, printf-style
 * formatting and Japanese text, under several language drivers and the system locale. A fixture
 * sets the host's code page, rebuilds what depends on it and makes a named driver current; the
 * free functions under test then work from that global locale. Changing the driver in the middle
 * of a test is therefore enough to compare how the same call behaves. The last test works without
 * the fixture and drives the character-set names through registry values instead.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "host/langdriver/langdriver.h"
#include "host/os/registry.h"
#include "platform/char_services.h"
#include "platform/japanese_text.h"
#include "platform/locale.h"

namespace vorn {
namespace {

// Encodes text for failure messages, one UTF-16 unit at a time, which suits characters up to
// U+FFFF. U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3, giving C3, and the low six bits 0x29
// give A9.
std::string Utf8(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // The shift binds tighter than the or. U+20AC gives E2, 82 and AC.
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Makes a driver (or "WINDOWS") current for one test, on a host with the given
// ANSI code page; everything is put back afterwards.
class LocaleTest : public ::testing::Test {
 protected:
  // Sets the global locale aside and clears it, so that the delete in TearDown can reach only a
  // locale made by the test and not the one saved here.
  void SetUp() override {
    saved_ = CurrentLocale;
    CurrentLocale = nullptr;
  }
  void TearDown() override {
    // Deleting null is harmless, so a test that never made a locale current ends cleanly too.
    delete CurrentLocale;
    CurrentLocale = saved_;
    // The host's code page is global as well, and the flags are computed again after it is put
    // back.
    SetHostCodePages(1252);
    InitCodePageFlags();
  }
  // The order matters: the code page is set before the flags and names are initialised, and the
  // locale is created last. An ASSERT that fails here returns only from this helper, so the test
  // itself runs on with the earlier locale.
  void Use(std::u16string_view name, uint32_t codePage = 1252) {
    ASSERT_TRUE(SetHostCodePages(codePage));
    InitCodePageFlags();
    InitCharacterSetNames();
    CLocale* locale = nullptr;
    ASSERT_EQ(CreateLocale(&locale, name), 0) << Utf8(name);
    // Hands the locale over to the global pointer, through which TearDown later deletes it.
    ReplaceCurrentLocale(locale);
  }
  CLocale* saved_ = nullptr;
};

TEST_F(LocaleTest, WindowsInAnyCaseIsTheSystemLocale) {
  Use(u"windows");
  EXPECT_TRUE(CurrentLocale->IsSystemLocale());
  EXPECT_EQ(CurrentLocale->Name(), u"WINDOWS");
  EXPECT_EQ(CurrentLocale->Kind(), kLdKindWindows);
  EXPECT_EQ(CurrentLocale->CharSetName(), "WIN1252");
  EXPECT_FALSE(CurrentLocale->DriverCharacterRules());
  // Destroying it leaves the library's system locale open.
  Use(u"TZWINUS0");
  EXPECT_EQ(TXW_GetSysLocale(), 1u);
  CLocale* none = nullptr;
  // A failed creation returns an error code and leaves the caller's pointer null, so there is
  // nothing to free.
  EXPECT_EQ(CreateLocale(&none, u"NOSUCH01"), kTxUnknownDriver);
  EXPECT_EQ(none, nullptr);
}

// TZ437US0 and TZ437UK0 share code page and family, yet only the first counts as plain ASCII and
// goes without driver rules. The code page alone therefore does not decide which rules apply.
TEST_F(LocaleTest, DriverRecordsAndFlags) {
  struct Case {
    const char16_t* name;
    uint16_t codePage, family;
    bool plainAscii, asciiRules, driverRules, nonStandard;
  } cases[] = {
      {u"tzwinus0", 1252, 2, false, false, true, false},
      {u"TZ850US0", 850, 1, false, false, true, false},
      {u"TZ437US0", 437, 1, true, true, false, true},
      {u"TZ437UK0", 437, 1, false, false, true, true},
  };
  for (const Case& c : cases) {
    Use(c.name);
    const std::string what = Utf8(c.name);
    EXPECT_EQ(CurrentLocale->Record().codePage, c.codePage) << what;
    EXPECT_EQ(CurrentLocale->Record().charSetFamily, c.family) << what;
    EXPECT_EQ(CurrentLocale->PlainAsciiDriver(), c.plainAscii) << what;
    EXPECT_EQ(CurrentLocale->AsciiCharacterRules(), c.asciiRules) << what;
    EXPECT_EQ(CurrentLocale->DriverCharacterRules(), c.driverRules) << what;
    EXPECT_EQ(CurrentLocale->NonStandardDriver(), c.nonStandard) << what;
    EXPECT_EQ(CurrentLocale->Record().kind, kLdKindSingleByte) << what;
  }
  EXPECT_EQ(CurrentLocale->Name(), u"TZ437UK0");
}

// Texts in the order of the TZWINUS0 driver: base letters first, then
// accents, then case (lower before upper).
TEST_F(LocaleTest, WindowsDriverCollatesByLetterThenAccentThenCase) {
  Use(u"TZWINUS0");
  const std::vector<std::u16string> ordered = {
      u"", u" ", u"!", u"0", u"9", u"a", u"A", u"\u00E1", u"\u00C1", u"Ab", u"ac", u"b", u"B",
      u"\u00E9", u"ete", u"\u00E9te", u"\u00C9t\u00E9", u"\u00DF", u"z", u"Z", u"\u00FE"};
  // Compares each pair in both directions, not just neighbours, so an order that contradicts
  // itself further apart is caught as well. "Ab" before "ac" shows the second letter deciding
  // ahead of the case of the first.
  for (size_t i = 0; i + 1 < ordered.size(); ++i) {
    for (size_t j = i + 1; j < ordered.size(); ++j) {
      EXPECT_LT(StrCollate(ordered[i], ordered[j]), 0) << Utf8(ordered[i]) << " < " << Utf8(ordered[j]);
      EXPECT_GT(StrCollate(ordered[j], ordered[i]), 0) << Utf8(ordered[j]) << " > " << Utf8(ordered[i]);
    }
    EXPECT_EQ(StrCollate(ordered[i], ordered[i]), 0) << Utf8(ordered[i]);
  }
  // Ignoring case does not mean ignoring accents: U+00E1 stays different from a plain a.
  EXPECT_EQ(StrCollateNoCase(u"abc", u"ABC"), 0);
  EXPECT_NE(StrCollateNoCase(u"abc", u"\u00E1bc"), 0);
}

TEST_F(LocaleTest, AsciiDriverKeepsByteOrderAndAsciiRules) {
  Use(u"TZ437US0");
  // Its character rules are the C locale's; comparisons go the system's way.
  EXPECT_FALSE(IsAlphaChar(u'\u00E9'));
  EXPECT_EQ(CharToUpper(u'\u00E9'), u'\u00E9');
  EXPECT_EQ(CharToUpper(u'q'), u'Q');
  // The library's own order for this driver is the byte order.
  const std::string b = "B", a = "a";
  // In byte order B (0x42) comes before a (0x61), the opposite of the TZWINUS0 order above.
  EXPECT_LT(TXN_StrCollate(CurrentLocale->Handle(), b.c_str(), a.c_str()), 0);
}

// The same questions go through three kinds of locale: a driver with its own tables, a plain ASCII
// driver, and the system locale. U+00E9 is a letter for the first and last but not for TZ437US0,
// and the Greek alpha is a letter only for WINDOWS.
TEST_F(LocaleTest, CaseAndClassesByRoad) {
  struct Case {
    const char16_t* driver;
    char16_t c;
    bool alpha, upper, lower;
    char16_t toUpper, toLower;
  } cases[] = {
      {u"TZWINUS0", u'\u00E9', true, false, true, u'\u00C9', u'\u00E9'},
      {u"TZWINUS0", u'\u00FF', true, false, true, u'\u0178', u'\u00FF'},  // capital outside Latin-1
      {u"TZWINUS0", u'\u00DF', true, false, true, u'\u00DF', u'\u00DF'},  // no one-letter capital
      {u"TZWINUS0", u'\u03B1', false, false, false, u'\u03B1', u'\u03B1'},  // not in the set: unchanged
      {u"TZWINUS0", u'7', false, false, false, u'7', u'7'},
      {u"TZ850US0", u'\u00E7', true, false, true, u'\u00C7', u'\u00E7'},
      {u"TZ437US0", u'\u00E9', false, false, false, u'\u00E9', u'\u00E9'},
      {u"WINDOWS", u'\u00E9', true, false, true, u'\u00C9', u'\u00E9'},
      {u"WINDOWS", u'\u03B1', true, false, true, u'\u0391', u'\u03B1'},
  };
  for (const Case& c : cases) {
    Use(c.driver);
    const std::string what = Utf8(c.driver) + " " + Utf8(std::u16string(1, c.c));
    EXPECT_EQ(IsAlphaChar(c.c), c.alpha) << what;
    EXPECT_EQ(IsUpperChar(c.c), c.upper) << what;
    EXPECT_EQ(IsLowerChar(c.c), c.lower) << what;
    EXPECT_EQ(CharToUpper(c.c), c.toUpper) << what;
    EXPECT_EQ(CharToLower(c.c), c.toLower) << what;
    // The way back is checked only where a capital exists. U+00FF maps to U+0178 and must return,
    // although that capital lies outside Latin-1.
    if (c.toUpper != c.c) {
      EXPECT_EQ(CharToLower(c.toUpper), c.c) << what;
    }
  }
  Use(u"TZWINUS0");
  EXPECT_EQ(UpperText(u"stra\u00DFe \u00E0 la"), u"STRA\u00DFE \u00C0 LA");
  // These two functions answer 1 for equal and 0 for different, unlike StrCollateNoCase, where 0
  // means equal. The counted form looks at "Hel" only and so finds a match.
  EXPECT_EQ(StrCompareNoCase(u"Hello", u"hELLO"), 1);
  EXPECT_EQ(StrCompareNoCase(u"Hell", u"Hello"), 0);
  EXPECT_EQ(StrCompareNoCaseN(u"Hello", u"HELP", 3), 1);
}

// With false the left text is cut to the length of the right one, so the result depends on the
// order of the operands: "abc" equals "ab", but "ab" is less than "abc", and an empty right side
// equals everything tried here. With true the whole texts count, except for trailing blanks.
TEST_F(LocaleTest, LanguageComparisonCutsToTheRightOperand) {
  for (const char16_t* driver : {u"TZWINUS0", u"WINDOWS", u"TZ437US0"}) {
    Use(driver);
    const std::string what = Utf8(driver);
    EXPECT_EQ(LocaleCompareText(u"abc", u"ab", false), 0) << what;
    EXPECT_LT(LocaleCompareText(u"ab", u"abc", false), 0) << what;
    EXPECT_GT(LocaleCompareText(u"abc", u"ab", true), 0) << what;
    EXPECT_EQ(LocaleCompareText(u"ab ", u"ab", true), 0) << what;
    EXPECT_EQ(LocaleCompareText(u"   ", u" ", true), 0) << what;
    EXPECT_EQ(LocaleCompareText(u"abc", u"", false), 0) << what;
    EXPECT_NE(LocaleCompareText(u"abc", u"ABC", true), 0) << what;
  }
  // Characters outside the driver's set are not all its substitute.
  Use(u"TZWINUS0");
  // Both letters would become the same substitute character if narrowed first, and would then
  // compare as equal.
  EXPECT_NE(LocaleCompareText(u"\u03B1", u"\u03B2", true), 0);
}

TEST_F(LocaleTest, ConversionsReportLostCharacters) {
  Use(u"TZWINUS0");
  char out[8] = {};
  size_t n = 0;
  const char16_t text[] = u"a\u20AC\u03B1";
  // A result of 1 reports that a character was lost, yet the conversion still runs to the end: the
  // euro sign becomes 0x80 and the alpha a question mark, three bytes in all.
  EXPECT_EQ(CurrentLocale->WideToNarrow(out, sizeof out, text, 3, &n), 1);
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(std::string(out, n), "a\x80?");
  EXPECT_EQ(CurrentLocale->CharToWide(0x80), u'\u20AC');
  EXPECT_EQ(CurrentLocale->CharToNarrow(u'\u00E9'), 0xE9);
  Use(u"TZ850US0");
  // The same letter has another byte under each driver: 0xE9 in code page 1252, 0x82 in 850.
  EXPECT_EQ(CurrentLocale->CharToNarrow(u'\u00E9'), 0x82);
  // OEM() shows the OEM bytes as the driver's characters; ANSI() undoes it.
  Use(u"TZWINUS0");
  std::u16string oem, back;
  // U+00E9 is byte 0x82 in the OEM set, and code page 1252 shows that byte as U+201A. The t has
  // the same byte in both sets and stays as it is.
  CurrentLocale->ToOemRepertoire(oem, u"\u00E9t\u00E9");
  EXPECT_EQ(oem, u"\u201At\u201A");
  CurrentLocale->ToAnsiRepertoire(back, oem);
  EXPECT_EQ(back, u"\u00E9t\u00E9");
}

TEST_F(LocaleTest, SoundexDigitsComeFromTheDriver) {
  Use(u"WINDOWS");
  EXPECT_EQ(SoundexDigit(u'R'), u'0');  // the system locale has no soundex
  Use(u"TZWINUS0");
  // An accented letter shares the digit of its base letter, as U+00C7 does with c. Vowels, h and
  // characters that are not letters give '0', the same answer as a locale without soundex.
  struct Case {
    char16_t c, digit;
  } cases[] = {{u'B', u'1'}, {u'c', u'2'}, {u'\u00C7', u'2'}, {u'd', u'3'}, {u'L', u'4'},
               {u'n', u'5'}, {u'\u00D1', u'5'}, {u'r', u'6'}, {u'a', u'0'}, {u'h', u'0'}, {u'1', u'0'}};
  for (const Case& c : cases) EXPECT_EQ(SoundexDigit(c.c), c.digit) << Utf8(std::u16string(1, c.c));
}

TEST_F(LocaleTest, NumberedPrintfArguments) {
  // The number before the dollar sign picks the argument by position, counted from 1, so a
  // translated format may change the order.
  EXPECT_EQ(StrPrintf(u"%2$s-%1$s", {PrintfArg(u"a"), PrintfArg(u"b")}), u"b-a");
  EXPECT_EQ(StrPrintf(u"%1$s=%2$d%%", {PrintfArg(u"x"), PrintfArg(42)}), u"x=42%");
  EXPECT_EQ(StrPrintf(u"[%5d|%-4s|%.2f|%03x]", {PrintfArg(7), PrintfArg(u"ab"), PrintfArg(3.14159), PrintfArg(10)}),
            u"[    7|ab  |3.14|00a]");
  // The star takes its width from the argument list ahead of the value: 4 is the width and 5 the
  // number printed.
  EXPECT_EQ(StrPrintf(u"%*d!", {PrintfArg(4), PrintfArg(5)}), u"   5!");
  EXPECT_EQ(StrPrintf(u"no conversions", {}), u"no conversions");
}

TEST_F(LocaleTest, DoubleByteWidthsOnAJapaneseHost) {
  Use(u"WINDOWS", 932);
  EXPECT_TRUE(IsDbcsSystem());
  EXPECT_TRUE(IsJapaneseSystem());
  EXPECT_TRUE(CurrentLocale->AsciiCharacterRules());
  EXPECT_TRUE(IsAlphaChar(u'\uFF76'));   // half-width katakana KA
  EXPECT_EQ(CharDisplayWidth(u'\uFF76'), 1);
  EXPECT_EQ(CharDisplayWidth(u'\u3042'), 2);
  std::u16string text = u"\u3042\u3044";
  // Two characters of two columns each do not fit into three. The second would be split, so it is
  // dropped and a blank fills the odd column, which keeps the width exact.
  EXPECT_TRUE(ClipToDisplayWidth(text, 3));
  EXPECT_EQ(text, u"\u3042 ");
  bool remains = false;
  // Column 2 falls inside the wide character after the a, so only one character is passed and the
  // flag reports the column left over.
  EXPECT_EQ(AdvanceByDisplayWidth(u"a\u3042b", 2, &remains), 1u);
  EXPECT_TRUE(remains);
  // Counts bytes in the host's code page: one for a, two for the hiragana and one for the
  // half-width katakana. On the single-byte host below, every character counts as one.
  EXPECT_EQ(NarrowTextLength(u"a\u3042\uFF76"), 4u);
  const std::string sjis = DupWideToEngineText(u"a\u3042");
  // The results are 0 for a single byte, 1 for the first byte of a pair and 2 for the second.
  EXPECT_EQ(DbcsByteType(sjis, 0), 0);
  EXPECT_EQ(DbcsByteType(sjis, 1), 1);
  EXPECT_EQ(DbcsByteType(sjis, 2), 2);
  // On a single-byte host the default driver knows no such letter.
  Use(u"TZWINUS0", 1252);
  EXPECT_FALSE(IsAlphaChar(u'\uFF76'));
  EXPECT_EQ(NarrowTextLength(u"a\u3042"), 2u);
}

TEST_F(LocaleTest, KanaWidthsAndForms) {
  Use(u"WINDOWS", 932);
  // The half-width KA and the voiced mark after it merge into one full-width character, so the
  // text can get shorter; the blank becomes U+3000.
  EXPECT_EQ(ToFullWidthText(u"\uFF76\uFF9EA 1"), u"\u30AC\uFF21\u3000\uFF11");
  // Goes the other way: a voiced or half-voiced character splits into the base and its mark, so
  // the text can grow.
  EXPECT_EQ(ToHalfWidthText(u"\u30AC\u30D1\uFF21"), u"\uFF76\uFF9E\uFF8A\uFF9FA");
  EXPECT_EQ(ToHiraganaText(u"\u30AB\u30BF\u30AB\u30CA"), u"\u304B\u305F\u304B\u306A");
  EXPECT_EQ(ToKatakanaText(u"\u304B\u306A"), u"\u30AB\u30CA");
  // A single-byte driver has none of these translations.
  Use(u"TZWINUS0");
  EXPECT_EQ(ToFullWidthText(u"A"), u"A");
}

// Romanization cannot go character by character. A small tsu doubles the consonant that follows, a
// small vowel or y-sound merges with the kana before it, and a long vowel mark needs the vowel
// already written.
TEST_F(LocaleTest, Romanization) {
  Use(u"WINDOWS", 932);
  struct Case {
    const char16_t* kana;
    const char16_t* romaji;
  } cases[] = {
      {u"\u304B\u3063\u305F", u"KATTA"},          // ka, small tsu, ta
      {u"\uFF76\uFF9E", u"GA"},                   // half-width ka with the voiced mark
      {u"\u304D\u3087\u3046", u"KYOU"},           // kyo u
      {u"\u3057\u3083", u"SHA"},
      {u"\u3061\u3087", u"CHO"},
      {u"\u3075\u3041", u"FA"},
      {u"\u304D\u3043", u"KYI"},
      {u"\u304A\u30FC", u"OO"},                   // a long vowel mark repeats the O
      {u"\u30B7\u30F3\u30D6\u30F3", u"SHINBUN"},  // katakana
      {u"\u3064", u"TSU"},
      {u"abc 123", u"abc 123"},                   // no kana: unchanged
      {u"x\u304B\u306Ay", u"xKANAy"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToRomajiText(c.kana), c.romaji) << Utf8(c.kana);
}

TEST_F(LocaleTest, JapaneseIndexSorts) {
  Use(u"WINDOWS", 932);
  EXPECT_EQ(OpenJapaneseDriverLocale(1), 0);
  EXPECT_EQ(OpenJapaneseDriverLocale(3), 0);
  EXPECT_EQ(IntlAsianSort1(nullptr, "abc", "ABC", 3), 0);  // type 1 ignores case
  EXPECT_NE(IntlAsianSort2(nullptr, "abc", "ABC", 3), 0);
  EXPECT_LT(IntlAsianSort3(nullptr, "abc", "abd", 3), 0);
  // Trailing blanks and zero bytes compare as equal padding, and IntlGetTrueStrLen likewise leaves
  // the blanks out of its count.
  EXPECT_EQ(IntlAsianSort5(nullptr, "ab  ", "ab\0\0", 4), 0);
  EXPECT_EQ(IntlGetTrueStrLen("ab  ", 4), 2);
  // The input method is inert.
  EXPECT_EQ(ImeGetInputMode(nullptr), 0);
  EXPECT_TRUE(ImeGetResultString(nullptr).empty());
}

// The character-set names follow the registry's code pages; a value that is
// not a code page in text leaves the host's page.
TEST(CodePageDriverNames, ComeFromTheRegistry) {
  namespace fs = std::filesystem;
  // Gives the registry a folder of its own, so the values written here do not mix with other
  // settings.
  const fs::path folder = fs::temp_directory_path() / ("vorn-codepage-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  setenv("VORN_REGISTRY_DIR", folder.c_str(), 1);
  ResetRegistryForTests();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, u"System\\CurrentControlSet\\Control\\Nls\\Codepage", &key),
            ERROR_SUCCESS);
  // The size is in bytes and includes the terminating zero, hence the added one before doubling.
  auto text = [key](const char16_t* name, std::u16string value) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
  };
  // 850 would be accepted as text. Stored as a number it must be ignored, which the expected
  // DOS437 shows.
  const DWORD number = 850;
  const struct {
    std::u16string oem, ansi;  // empty: a number value instead of a text
    const char* oemName;
    const char* ansiName;
  } rows[] = {
      {u"850", u"1251", "DOS850", "WIN1251"},
      {u"932", u"932", "WIN932", "WIN932"},
      {u"", u"12345", "DOS437", "WIN1252"},
      {u"8x0", u"", "DOS437", "WIN1252"},
  };
  // All rows use the same key, so each one writes or deletes both values; otherwise one row would
  // see what the row before it left.
  for (const auto& row : rows) {
    if (row.oem.empty()) RegSetValueExW(key, u"OEMCP", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    else text(u"OEMCP", row.oem);
    if (row.ansi.empty()) RegDeleteValueW(key, u"ACP");
    else text(u"ACP", row.ansi);
    ReadCodePageDriverNames();
    EXPECT_EQ(OemCharSetName(), row.oemName) << Utf8(row.oem);
    EXPECT_EQ(WindowsCharSetName(), row.ansiName) << Utf8(row.ansi);
  }
  RegCloseKey(key);
  ResetRegistryForTests();
  unsetenv("VORN_REGISTRY_DIR");
  fs::remove_all(folder);
  // Sets the names up once more after the test registry is gone, so later tests do not work with
  // names read from it.
  InitCharacterSetNames();
}

}  // namespace
}  // namespace vorn
