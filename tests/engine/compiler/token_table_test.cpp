#include "engine/compiler/token_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vorn {
namespace {

int Lookup(const std::u16string& word, unsigned mask = 7) {
  return KeywordLookup(word.c_str(), static_cast<int>(word.size()), mask);
}

TEST(TokenTable, ShapeOfTheTable) {
  // Keywords first, then the classes, each class with attribute 2.
  EXPECT_EQ(std::u16string(TokenTable[0].name), u"ABS");
  EXPECT_EQ(std::u16string(TokenTable[877].name), u"_WRAP");
  EXPECT_EQ(std::u16string(TokenTable[878].name), u"eol");
  EXPECT_EQ(std::u16string(TokenTable[947].name), u"mcstr.S");
  for (int code = kKeywordCount; code < kTokenCount; ++code) {
    EXPECT_EQ(TokenTable[code].attribute, 2) << code;
  }
  // Every built-in function number is used; IIF shares FV's.
  std::set<int> numbers;
  for (int code = 0; code < kKeywordCount; ++code) {
    if (TokenTable[code].attribute & kAttrFunction) numbers.insert(TokenNumber(code));
  }
  EXPECT_EQ(numbers.size(), 264u);
  EXPECT_EQ(*numbers.rbegin(), 263);
  EXPECT_EQ(TokenNumber(kTokIif), TokenNumber(359));
  EXPECT_EQ(std::u16string(TokenTable[359].name), u"FV");
  // The 30 system variables carry their numbers.
  for (int n = 0; n < 30; ++n) {
    EXPECT_EQ(TokenTable[kTokSysVarFirst + n].attribute & 0xF, 0xA) << n;
    EXPECT_EQ(TokenNumber(kTokSysVarFirst + n), n) << n;
  }
}

TEST(TokenTable, NamedCodesSitWhereTheCodeSaysTheyDo) {
  struct Case { int code; const char16_t* name; };
  const Case cases[] = {
      {kTokAcce, u"ACCE"}, {kTokAnd, u"AND"}, {kTokAndDotted, u".AND."}, {kTokFalse, u"FALSE"},
      {kTokFind, u"FIND"}, {kTokHelp, u"HELP"}, {kTokIif, u"IIF"}, {kTokNot, u"NOT"},
      {kTokNotDotted, u".NOT."}, {kTokNote, u"NOTE"}, {kTokObjectObject, u"OBJECT::OBJECT"},
      {kTokOr, u"OR"}, {kTokOrDotted, u".OR."}, {kTokRun, u"RUN"}, {kTokTrue, u"TRUE"},
      {kTokSysVarFirst, u"_APP"}, {kTokNotEq, u"<>"}, {kTokSemicolon, u";"},
      {kTokBackslash, u"\\"}, {kTokDotId, u".id"}, {kTokMacroApostrophe, u"mcstrA"},
      {kTokMacroOther + 3, u"mcstr.S"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::u16string(TokenTable[c.code].name), c.name);
}

TEST(TokenTable, KeywordLookupAndAbbreviations) {
  struct Case { const char16_t* word; unsigned mask; int code; };
  const Case cases[] = {
      {u"ACCE", 7, 3},        // the short entry wins over ACCEPT and ACCESS
      {u"ACCEP", 7, 1},       // ACCEPT
      {u"ACCES", 7, 2},       // ACCESS
      {u"ACC", 7, -1},        // under four letters: no abbreviation
      {u"ABS", 7, 0},
      {u"AB", 7, -1},
      {u"AVERA", 7, 55},      // AVERAGE
      {u"AVERAGES", 7, -1},   // longer than the keyword
      {u"DESC", 7, 212},      // the whole short keyword beats DESCENDING's prefix
      {u"ENDC", 1, 265},      // statement context: the short entry
      {u"ENDC", 2, -1},
      {u".AND.", 2, 27},
      {u".OR.", 2, 570},
      {u"EOL", 7, -1},        // "eol" is inserted, but never matches an upper-cased word
      {u"_WRAP", 2, 877},
      {u"_WRAP", 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lookup(c.word, c.mask), c.code) << std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word));
  }
}

TEST(TokenTable, HashAndFullForms) {
  // Only the first four characters count.
  EXPECT_EQ(KeywordHash(u"ACCEPT", 6), KeywordHash(u"ACCE", 4));
  EXPECT_EQ(KeywordHash(u"A", 1), static_cast<unsigned>(u'A'));
  EXPECT_EQ(KeywordFullForm(kTokAcce), 2);   // ACCESS is the nearest full form before it
  EXPECT_EQ(KeywordFullForm(265), 264);      // ENDC -> ENDCLASS
  EXPECT_EQ(KeywordOfText(u"accep"), 1);
  EXPECT_EQ(KeywordOfText(u"NoSuchWord"), -1);
}

}  // namespace
}  // namespace vorn
