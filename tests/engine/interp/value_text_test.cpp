#include <gtest/gtest.h>

#include "engine/interp/value_text.h"
#include "engine/objects/locale.h"

namespace vorn {
namespace {

CVar Cell() {
  CVar c;
  c.flags = c.sysvar = c.reserved = 0;
  c.Init();
  return c;
}

TEST(ValueText, PlainValues) {
  CVar c = Cell();
  c.SetInt(12);
  EXPECT_EQ(ValueToText(c), u"        12");
  c.SetLogical(1);
  EXPECT_EQ(ValueToText(c), u"true");
  c.SetLogical(0);
  EXPECT_EQ(ValueToText(c), u"false");
  c.type = kTypeNullInteger;
  EXPECT_EQ(ValueToText(c), u"");
  c.SetString(u"abc");
  EXPECT_EQ(ValueToText(c), u"abc");
  c.Release();
}

TEST(ValueText, TypeLetters) {
  CVar c = Cell();
  struct Case { uint8_t type; const char16_t* letters; } cases[] = {
      {kTypeInteger, u"N"}, {kTypeNumber, u"N"}, {kTypeLogical, u"L"}, {kTypeDate, u"D"},
      {kTypeTime, u"T"}, {kTypeDateTime, u"DT"}, {kTypeNullCode, u"FP"}, {kTypeNull, u"U"},
      {kTypeNullBookmark, u"BM"}, {kTypeNullLogical, u"L"}};
  for (auto [type, letters] : cases) {
    c.type = type;
    EXPECT_EQ(TypeLetter(c, true), letters) << int(type);
  }
  c.SetString(u"x");
  EXPECT_EQ(TypeLetter(c, true), u"C");
  c.Release();
}

TEST(ValueText, SoundexAndWildcards) {
  // The soundex digits are the language driver's.
  CLocale* driver = nullptr;
  ASSERT_EQ(CreateLocale(&driver, u"TZWINUS0"), 0);
  CLocale* const saved = CurrentLocale;
  CurrentLocale = driver;
  EXPECT_EQ(Soundex(u"TABLE"), u"T140");
  EXPECT_EQ(Soundex(u""), u"0000");
  EXPECT_EQ(Soundex(u"  robert"), u"R163");
  EXPECT_EQ(Soundex(u"1abc"), u"0000");
  CurrentLocale = saved;
  delete driver;
  struct Case { const char16_t* text; const char16_t* pattern; int expected; } cases[] = {
      {u"report.prg", u"*.prg", 1}, {u"abc", u"a?", 0}, {u"xabc", u"abc", 1}, {u"abc", u"a*c", 1},
      {u"abc", u"*", 1}, {u"ab", u"a??", 0}, {u"Report.PRG", u"*.prg", 0}, {u"a.b.prg", u"*.*g", 1}};
  for (auto [text, pattern, expected] : cases)
    EXPECT_EQ(WildcardMatch(text, pattern), expected) << std::string(text, text + std::char_traits<char16_t>::length(text));
}

TEST(ValueText, AliasNames) {
  struct Case { const char16_t* text; int expected; } cases[] = {
      {u"B", 0}, {u"b", 1}, {u"K", 1}, {u"_3", 0}, {u"SQL_226", 0}, {u"SQL_227", 1}, {u"CUSTOMER", 1},
      {u"_0", 1}, {u"9ABC", 0}};
  for (auto [text, expected] : cases) EXPECT_EQ(IsValidAliasName(text, false), expected);
  EXPECT_EQ(IsValidAliasName(u"9ABC", true), 1);
}

TEST(ValueText, SqueezeKeepsQuotedParts) {
  std::u16string s = u"  a   b  \"x   y\" ";
  SqueezeBlanks(s);
  EXPECT_EQ(s, u"a b \"x   y\"");
}

TEST(ValueText, StringHelpers) {
  std::u16string s = u"\"\"quoted\"";
  StripDoubleQuotes(s);
  EXPECT_EQ(s, u"quoted");
  s = u"first_name_x";
  UnderscoresToBlanks(s);
  EXPECT_EQ(s, u"First Name X");
  s = u"a  b   c";
  CollapseDoubleBlanks(s);
  EXPECT_EQ(s, u"a b c");
  s = u" cust -> name ";
  NormalizeFieldReference(s);
  EXPECT_EQ(s, u"cust->name");
  s = u"my table->name";
  NormalizeFieldReference(s);
  EXPECT_EQ(s, u":my table:->name");
  EXPECT_EQ(WrapInTag(u"x", u"b", u"", true), u"<B>x</B>");
  EXPECT_EQ(WrapInTag(u"x", u"font", u"\"3\"", false), u"<font=\"3\">x</font>");
  EXPECT_EQ(CenterText(u"ab", 6, u'*'), u"**ab**");
  EXPECT_TRUE(IsNaNDouble(1, 0x7FF00000));
  EXPECT_FALSE(IsNaNDouble(0, 0x7FF00000));
}

}  // namespace
}  // namespace vorn
