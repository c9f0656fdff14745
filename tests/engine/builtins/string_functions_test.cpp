/*
 * Runs the text built-ins with a language driver installed, because upper case, letter tests,
 * character codes and byte widths depend on the driver and on the host's code page. UseDriver sets
 * up both, and a test may call it again to repeat its calls under other conditions. RunCases
 * compares the results of a table, while the error test makes errors throw and compares their
 * numbers. The current locale and the code page are global, so TearDown puts them back.
 */
#include <string>
#include <vector>

#include "engine/builtins/set_switches.h"
#include "engine/builtins/string_functions.h"
#include "platform/locale.h"
#include "tests/engine/builtins/call_builtin.h"

namespace vorn::test {
namespace {

struct Case {
  const char16_t* function;
  std::vector<Val> args;
  Val want;
};

std::string What(const Case& c) { return std::string(c.function, c.function + std::char_traits<char16_t>::length(c.function)); }

// The built-in calls with a language driver current, on a host of the given
// ANSI code page.
class StringFunctions : public BuiltinTest {
 protected:
  void SetUp() override {
    BuiltinTest::SetUp();
    savedLocale_ = CurrentLocale;
    // The earlier locale is set aside first, so that installing the new one does not touch the
    // object TearDown has to put back.
    CurrentLocale = nullptr;
    UseDriver(u"TZWINUS0", 1252);
  }
  void TearDown() override {
    // The locale installed last belongs to the fixture and is deleted before the pointer goes back
    // to the saved one.
    delete CurrentLocale;
    CurrentLocale = savedLocale_;
    SetHostCodePages(1252);
    InitCodePageFlags();
    BuiltinTest::TearDown();
  }
  void UseDriver(std::u16string_view name, uint32_t codePage) {
    // The code page comes first, then the flags and names set up for it, and the driver is created
    // last. A failed ASSERT ends only this helper; the calling test goes on with the driver it
    // had.
    ASSERT_TRUE(SetHostCodePages(codePage));
    InitCodePageFlags();
    InitCharacterSetNames();
    CLocale* locale = nullptr;
    ASSERT_EQ(CreateLocale(&locale, name), 0);
    ReplaceCurrentLocale(locale);
  }
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) ExpectValue(Call(c.function, c.args), c.want, What(c));
  }
  CLocale* savedLocale_ = nullptr;
};

TEST_F(StringFunctions, ErrorsByNumber) {
  ErrorsAlwaysThrow() = true;
  // SUBSTR counts from 1 and refuses a start past the end, so 4 fails in "abc". Error 181 is about
  // size: LEFT asks for 1073741824 characters, and REPLICATE would make as many from 0x20000000
  // copies of two.
  const struct {
    const char16_t* function;
    std::vector<Val> args;
    unsigned error;
  } cases[] = {
      {u"AT", {S(u"a"), S(u"abc"), I(0)}, 158},   {u"RAT", {S(u"a"), S(u"abc"), I(-1)}, 158},
      {u"AT", {S(u"a"), I(5)}, 163},              {u"SUBSTR", {S(u"abc"), I(4)}, 164},
      {u"SUBSTR", {S(u""), I(1)}, 164},           {u"SUBSTR", {S(u"abc"), I(0)}, 164},
      {u"CENTER", {S(u"ab"), I(-1)}, 164},        {u"SPACE", {I(-1)}, 158},
      {u"REPLICATE", {S(u"ab"), I(-2)}, 158},     {u"CHR", {I(256)}, 164},
      {u"CHR", {I(-1)}, 164},                     {u"CHR", {NaN()}, 164},
      {u"LEFT", {S(u"abc"), N(1073741824.0)}, 181}, {u"REPLICATE", {S(u"ab"), I(0x20000000)}, 181},
      {u"MLINE", {S(u"not a memo")}, 163},        {u"MEMLINES", {S(u"x"), I(7)}, 158},
      {u"ATOC", {I(5)}, 163},
  };
  for (const auto& c : cases) {
    const Outcome out = Call(c.function, c.args);
    EXPECT_EQ(out.error, c.error) << std::string(c.function, c.function + std::char_traits<char16_t>::length(c.function));
  }
}

TEST_F(StringFunctions, ResultsAfterAnIgnoredError) {
  // Warnings let the call finish with its fallback.
  RunCases({
      {u"SUBSTR", {S(u"abc"), I(4)}, S(u"")},
      {u"CHR", {I(300)}, S(u"")},
      {u"CENTER", {S(u"ab"), I(-3)}, S(u"")},
  });
}

TEST_F(StringFunctions, SearchAndParts) {
  // Matches may overlap: "aa" occurs in "aaaa" at 1, 2 and 3, so the fourth is not found. RAT
  // counts from the end but gives the position from the start. STUFF takes a start of 0 as 1 and
  // appends when the start lies past the end. LIKE ignores trailing blanks, but a ? needs a
  // character to match.
  RunCases({
      {u"AT", {S(u"aa"), S(u"aaaa"), I(2)}, I(2)},
      {u"AT", {S(u"aa"), S(u"aaaa"), I(3)}, I(3)},
      {u"AT", {S(u"aa"), S(u"aaaa"), I(4)}, I(0)},
      {u"AT", {S(u""), S(u"abc")}, I(0)},
      {u"RAT", {S(u"a"), S(u"banana")}, I(6)},
      {u"RAT", {S(u"a"), S(u"banana"), I(2)}, I(4)},
      {u"RAT", {S(u"ana"), S(u"banana"), I(2)}, I(2)},  // overlapping from the end
      {u"LEFT", {S(u"abc"), I(-1)}, S(u"")},
      {u"RIGHT", {S(u"abc"), I(10)}, S(u"abc")},
      {u"SUBSTR", {S(u"abc"), I(2), I(0)}, S(u"")},
      {u"SUBSTR", {S(u"abc"), I(3), I(100)}, S(u"c")},
      {u"STUFF", {S(u"abc"), I(0), I(1), S(u"X")}, S(u"Xbc")},
      {u"STUFF", {S(u"abc"), I(10), I(5), S(u"X")}, S(u"abcX")},
      {u"LIKE", {S(u"abc"), S(u"abc   ")}, L(true)},
      {u"LIKE", {S(u"ab?"), S(u"ab")}, L(false)},
      {u"LEN", {S(u"\u00E9t\u00E9")}, I(3)},
  });
}

TEST_F(StringFunctions, CaseAndCharactersFollowTheDriver) {
  // SOUNDEX keeps the first letter and codes b, r and t as 1, 6 and 3. Rupert gets the same code
  // as Robert, so DIFFERENCE is 4. A digit does not start a new word for PROPER, and CHR drops the
  // fraction of 233.9.
  RunCases({
      {u"UPPER", {S(u"\u00E9t\u00E9")}, S(u"\u00C9T\u00C9")},
      {u"ISALPHA", {S(u"\u00E9")}, L(true)},
      {u"PROPER", {S(u"hELLO wORLD")}, S(u"Hello World")},
      {u"PROPER", {S(u"x1ABC\tdEF")}, S(u"X1abc\tDef")},
      {u"SOUNDEX", {S(u"Robert")}, S(u"R163")},
      {u"DIFFERENCE", {S(u"Robert"), S(u"Rupert")}, I(4)},
      {u"ASC", {S(u"\u20AC")}, I(128)},
      {u"CHR", {N(233.9)}, S(u"\u00E9")},
  });
  // The host code page stays the same; only the driver changes. The accented letter now has no
  // upper case, does not count as a letter and has the code 0x82.
  UseDriver(u"TZ437US0", 1252);
  RunCases({
      {u"UPPER", {S(u"\u00E9t\u00E9")}, S(u"\u00E9T\u00E9")},
      {u"ISALPHA", {S(u"\u00E9")}, L(false)},
      {u"ASC", {S(u"\u00E9")}, I(0x82)},
  });
  UseDriver(u"WINDOWS", 1252);
  // Under this driver only the first letter counts and the rest is filled with zeros.
  RunCases({{u"SOUNDEX", {S(u"Robert")}, S(u"R000")}});
}

TEST_F(StringFunctions, ByteFormsOnAJapaneseHost) {
  UseDriver(u"WINDOWS", 932);
  GetSetState().switches[kSetDbcsStr] = 0;
  const std::u16string text = u"a\u3042b";  // the second character takes two bytes
  // In bytes the text is a = 1, the Japanese character = 2 and 3, b = 4. A cut through the middle
  // of the character puts a blank in place of the half, so LEFT with 2 gives "a" and a blank. AT
  // finds b at byte 4, while ATC counts characters and finds it at 3.
  RunCases({
      {u"LEFT", {S(text), I(2)}, S(u"a ")},
      {u"LEFTC", {S(text), I(2)}, S(u"a\u3042")},
      {u"RIGHT", {S(text), I(2)}, S(u" b")},
      {u"SUBSTR", {S(text), I(2), I(2)}, S(u"\u3042")},
      {u"SUBSTR", {S(text), I(3), I(2)}, S(u" b")},
      {u"AT", {S(u"b"), S(text)}, I(4)},
      {u"ATC", {S(u"b"), S(text)}, I(3)},
      {u"LEN", {S(text)}, I(4)},
      {u"CLEN", {S(text)}, I(3)},
      {u"CHR", {I(0x82A0)}, S(u"\u3042")},
      {u"ASC", {S(u"\u3042")}, I(0x82A0)},
      {u"LTRIM", {S(u"\u3000 x")}, S(u"x")},
      {u"ISCHINA", {S(u"a")}, L(false)},
      {u"ISCHINA", {S(u"\uFF76")}, L(false)},
      {u"ISCHINA", {S(u"\u3042")}, L(true)},
      {u"ATOCL", {S(u"2004")}, S(u"\u4E8C\uFF10\uFF10\u56DB")},
      {u"TOHIRA", {S(u"\u30AB\u30CA")}, S(u"\u304B\u306A")},
      {u"TOROMAJI", {S(u"\u304B\u3063\u305F")}, S(u"KATTA")},
      {u"BTOW", {S(u"\uFF76\uFF9E")}, S(u"\u30AC")},
  });
  // With the switch on, LEFT counts characters, as LEFTC does above.
  GetSetState().switches[kSetDbcsStr] = 1;
  RunCases({{u"LEFT", {S(text), I(2)}, S(u"a\u3042")}});
}

TEST_F(StringFunctions, SingleByteHostLeavesJapaneseTextAlone) {
  // The conversions give their text back unchanged, and ISCHINA is false for the very character
  // that was true on the Japanese host.
  RunCases({
      {u"TOHIRA", {S(u"\u30AB")}, S(u"\u30AB")},
      {u"ATOCL", {S(u"2004")}, S(u"2004")},
      {u"ISCHINA", {S(u"\u3042")}, L(false)},
      {u"FEPMODE", {I(9)}, I(0)},
  });
}

}  // namespace
}  // namespace vorn::test
