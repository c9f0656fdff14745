/*
 * Lexes single lines of source text and compares the token records with expected ones. LexRecords
 * runs LexToken on a line and returns the raw records; Lex turns them into Tok values, which
 * CheckStreams compares with tables of line, flags and tokens. The later tests use the records
 * directly, for their flags, the limit on their number and the handling of macros. That limit lies
 * in the global TheLexerState(), and macro variables are found through the global name table, so
 * both are reset after a change.
 */
#include "engine/compiler/lexer.h"

#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// One token in comparable form. The text is a copy, so it stays valid when the lexed line is
// replaced.
struct Tok {
  int code;
  std::u16string text;
  int width = -1, decimals = -1;  // -1: not checked
  // A negative width or decimals on either side switches that check off: the expected {kTokNum,
  // u"1"} matches a lexed 1 of width 1 and 0 decimals.
  bool operator==(const Tok& o) const {
    return code == o.code && text == o.text && (width < 0 || o.width < 0 || width == o.width) &&
           (decimals < 0 || o.decimals < 0 || decimals == o.decimals);
  }
};

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << t.code << " '" << Narrow(t.text) << "' w" << t.width << " d" << t.decimals;
}

// The records point into the text of the line. The static copy keeps that text alive after the
// return, but the next call replaces it, so the texts must be read before then.
std::vector<TokenRecord> LexRecords(const std::u16string& line, unsigned flags, int maxTokens = 640) {
  static std::u16string keep;
  keep = line;
  std::vector<TokenRecord> buffer(700);
  TheLexerState().maxTokens = maxTokens;
  const char16_t* p = keep.c_str();
  TokenRecord* out = buffer.data();
  LexToken(p, out, flags);
  buffer.resize(out - buffer.data());
  // Not reached when LexToken throws; a caller that expects an error restores the limit itself.
  TheLexerState().maxTokens = 640;
  return buffer;
}

std::vector<Tok> Lex(const std::u16string& line, unsigned flags = kLexStatementStart | kLexSplitMacros) {
  std::vector<Tok> result;
  for (const TokenRecord& r : LexRecords(line, flags)) {
    result.push_back({static_cast<int>(r.code), std::u16string(r.Text()), r.width, r.decimals});
  }
  return result;
}

constexpr int kEol = kTokEol, kId = kTokId;

struct StreamCase {
  const char16_t* line;
  unsigned flags;
  std::vector<Tok> tokens;
};

void CheckStreams(const std::vector<StreamCase>& cases) {
  for (const StreamCase& c : cases) {
    EXPECT_EQ(Lex(c.line, c.flags), c.tokens) << Narrow(c.line);
  }
}

constexpr unsigned kStmt = kLexStatementStart | kLexSplitMacros;
constexpr unsigned kExpr = kLexCommand;

// Keywords may be shortened and written in either case, while the token keeps the spelling of the
// source: "accep" is keyword 1 and "ACCE" keyword 3, but "acc" is an ordinary name. A "~" can
// start a name but not continue one, so "_my~x" is two tokens.
TEST(Lexer, NamesAndKeywordsAtTheStartOfAStatement) {
  CheckStreams({
      {u"ACCE x", kStmt, {{3, u"ACCE"}, {kId, u"x"}, {kEol, u""}}},
      {u"accep x", kStmt, {{1, u"accep"}, {kId, u"x"}, {kEol, u""}}},
      {u"acc x", kStmt, {{kId, u"acc"}, {kId, u"x"}, {kEol, u""}}},
      {u"AVERA x", kStmt, {{55, u"AVERA"}, {kId, u"x"}, {kEol, u""}}},
      // A sixteen-letter name is never looked up, even if it starts like a keyword.
      {u"AVERAGEAVERAGEAV", kStmt, {{kId, u"AVERAGEAVERAGEAV"}, {kEol, u""}}},
      {u"_my~x ~y", kExpr, {{kId, u"_my"}, {kId, u"~x"}, {kId, u"~y"}, {kEol, u""}}},
  });
}

// Different spellings can share a code: "#" and "<>" both give kTokNotEq. In "5.AND.y" the point
// belongs to the dotted word, so the number is "5" with width 1, unlike a final "7.", which has
// width 2.
TEST(Lexer, OperatorStreams) {
  CheckStreams({
      {u"x=5.AND.y=6", kExpr,
       {{kId, u"x"}, {kTokEq, u"="}, {kTokNum, u"5", 1, 0}, {kTokAnd, u"AND"}, {kId, u"y"},
        {kTokEq, u"="}, {kTokNum, u"6", 1, 0}, {kEol, u""}}},
      {u"a=<g", kExpr, {{kId, u"a"}, {kTokLessEq, u"=<"}, {kId, u"g"}, {kEol, u""}}},
      {u"a#g", kExpr, {{kId, u"a"}, {kTokNotEq, u"#"}, {kId, u"g"}, {kEol, u""}}},
      {u"a=>g==k<>m>=n", kExpr,
       {{kId, u"a"}, {kTokGreaterEq, u"=>"}, {kId, u"g"}, {kTokEqEq, u"=="}, {kId, u"k"},
        {kTokNotEq, u"<>"}, {kId, u"m"}, {kTokGreaterEq, u">="}, {kId, u"n"}, {kEol, u""}}},
      // Single letters such as B, C, D, E and F are keywords.
      {u"b c", kExpr, {{56, u"b"}, {86, u"c"}, {kEol, u""}}},
      {u"a+=1 g++ k-- m-=n->q", kExpr,
       {{kId, u"a"}, {kTokPlusEq, u"+="}, {kTokNum, u"1"}, {kId, u"g"}, {kTokPlusPlus, u"++"},
        {kId, u"k"}, {kTokMinusMinus, u"--"}, {kId, u"m"}, {kTokMinusEq, u"-="}, {kId, u"n"},
        {kTokArrow, u"->"}, {kId, u"q"}, {kEol, u""}}},
      {u"2**3*=4/=5%=6%7/8", kExpr,
       {{kTokNum, u"2"}, {kTokCaret, u"**"}, {kTokNum, u"3"}, {kTokStarEq, u"*="}, {kTokNum, u"4"},
        {kTokSlashEq, u"/="}, {kTokNum, u"5"}, {kTokPercentEq, u"%="}, {kTokNum, u"6"},
        {kTokPercent, u"%"}, {kTokNum, u"7"}, {kTokSlash, u"/"}, {kTokNum, u"8"}, {kEol, u""}}},
      {u"? ?? ??? ...", kExpr,
       {{kTokQuestion, u"?"}, {kTokQuestion2, u"??"}, {kTokQuestion3, u"???"},
        {kTokEllipsis, u"..."}, {kEol, u""}}},
      {u"a::g := k$m@n^q|s\\t", kExpr,
       {{kId, u"a"}, {kTokScope, u"::"}, {kId, u"g"}, {kTokAssign, u":="}, {kId, u"k"},
        {kTokDollar, u"$"}, {kId, u"m"}, {kTokAt, u"@"}, {kId, u"n"}, {kTokCaret, u"^"},
        {kId, u"q"}, {kTokBar, u"|"}, {kId, u"s"}, {kTokBackslash, u"\\"}, {kId, u"t"},
        {kEol, u""}}},
      // Only U+0020 is a blank: a tab is a token of its own.
      {u"a\tg", kExpr, {{kId, u"a"}, {kTokArText, u"\t"}, {kId, u"g"}, {kEol, u""}}},
  });
}

// The width counts the point: "123.45" has width 6 and 2 decimals. An exponent shifts the digits
// after the point: "1.5E-3" has 1 + 3 = 4 decimals, "12.345E2" has 3 - 2 = 1, and "1.5e3" has none
// left and widens to 1 + 3 = 4. For "1e-200" both values stop at 127. "08" is decimal because 8 is
// no octal digit.
TEST(Lexer, NumbersWithWidthAndDecimals) {
  CheckStreams({
      {u"1.5E-3", kExpr, {{kTokExpNum, u"1.5E-3", 3, 4}, {kEol, u""}}},
      {u"12.345E2", kExpr, {{kTokExpNum, u"12.345E2", 6, 1}, {kEol, u""}}},
      {u"1.5e3", kExpr, {{kTokExpNum, u"1.5e3", 4, 0}, {kEol, u""}}},  // D < x: I + x
      {u"123.45", kExpr, {{kTokNum, u"123.45", 6, 2}, {kEol, u""}}},
      {u".5", kExpr, {{kTokNum, u".5", 2, 1}, {kEol, u""}}},
      {u"7.", kExpr, {{kTokNum, u"7", 2, 0}, {kEol, u""}}},  // the point is taken, not in the text
      {u"0x1F", kExpr, {{kTokHexNum, u"0x1F", 4, 0}, {kEol, u""}}},
      {u"017", kExpr, {{kTokOctNum, u"017", 3, 0}, {kEol, u""}}},
      {u"08", kExpr, {{kTokNum, u"08", 2, 0}, {kEol, u""}}},
      {u"1e-200", kExpr, {{kTokExpNum, u"1e-200", 127, 127}, {kEol, u""}}},
  });
}

// Logical values and operator words lose their points in the token text, while a member name keeps
// the one in front: "a.or.g" holds the operator "or", but "o.ab.c" holds ".ab" and ".c".
TEST(Lexer, DottedWords) {
  CheckStreams({
      {u".T. .f. .y. .N.", kExpr,
       {{kTokTrue, u"T"}, {kTokFalse, u"f"}, {kTokTrue, u"y"}, {kTokFalse, u"N"}, {kEol, u""}}},
      {u"a.or.g .not.k", kExpr,
       {{kId, u"a"}, {kTokOr, u"or"}, {kId, u"g"}, {kTokNot, u"not"}, {kId, u"k"}, {kEol, u""}}},
      {u"obj.caption.x.y", kExpr,
       {{kId, u"obj"}, {kTokDotId, u".caption"}, {kTokDotId, u".x"}, {kTokDotId, u".y"},
        {kEol, u""}}},
      {u"o.ab.c", kExpr, {{kId, u"o"}, {kTokDotId, u".ab"}, {kTokDotId, u".c"}, {kEol, u""}}},
      {u". a", kExpr, {{kTokArText, u"."}, {kId, u"a"}, {kEol, u""}}},
  });
}

// The code records the kind of quote. An apostrophe without its partner becomes a token of its
// own, and lexing goes on behind it. A colon opens a text after a keyword or an operator, as in "=
// :a::b:", where the doubled colon does not close it; after a name it is a plain colon. Braces are
// matched in pairs, and a "}" inside quotes does not count.
TEST(Lexer, StringsOfTheThreeQuoteForms) {
  CheckStreams({
      {u"'abc' \"d'e\" [x]", kExpr,
       {{kTokStrA, u"abc"}, {kTokStrQ, u"d'e"}, {kTokLBracket, u"["}, {kId, u"x"},
        {kTokRBracket, u"]"}, {kEol, u""}}},
      {u"'abc", kExpr, {{kTokArStr, u"'"}, {kId, u"abc"}, {kEol, u""}}},
      {u"USE :db:tab", kStmt, {{799, u"USE"}, {kTokStrC, u"db"}, {kId, u"tab"}, {kEol, u""}}},
      {u"x:y", kExpr, {{kId, u"x"}, {kTokColon, u":"}, {kId, u"y"}, {kEol, u""}}},
      {u"x :", kExpr, {{kId, u"x"}, {kTokColon, u":"}, {kEol, u""}}},
      {u"= :a::b:", kExpr, {{kTokEq, u"="}, {kTokStrC, u"a::b"}, {kEol, u""}}},
      // Inside brackets a "]" also closes a quoted text.
      {u"['a]", kExpr, {{kTokLBracket, u"["}, {kTokStrA, u"a"}, {kTokRBracket, u"]"}, {kEol, u""}}},
      {u"\"a\\\"b\"", kLexEscapes, {{kTokEscStr, u"a\\\"b", 1, 0}, {kEol, u""}}},
      {u"\"name\"", kLexEscapes | kLexQuotedNames, {{kId, u"name"}, {kEol, u""}}},
      {u"{1,{2}} {^ '}'} {x", kExpr,
       {{kTokBraces, u"1,{2}"}, {kTokBraces, u"^ '}'"}, {kTokArText, u"{"}, {kId, u"x"},
        {kEol, u""}}},
  });
}

// "*" starts a comment at the beginning of a statement; later in the line it is an operator. A
// comment that ends the line becomes the text of the kTokEol record, and a closed block comment
// leaves no token. With kLexKeepComments both get tokens of their own and kTokEol stays empty.
TEST(Lexer, Comments) {
  CheckStreams({
      {u"* a whole line", kStmt, {{kEol, u"* a whole line"}}},
      {u"x * y", kStmt, {{kId, u"x"}, {kTokStar, u"*"}, {kId, u"y"}, {kEol, u""}}},
      {u"x = 1 && note", kStmt, {{kId, u"x"}, {kTokEq, u"="}, {kTokNum, u"1"}, {kEol, u"&& note"}}},
      {u"x // note", kStmt, {{kId, u"x"}, {kEol, u"// note"}}},
      {u"x /* a */ y", kStmt, {{kId, u"x"}, {kId, u"y"}, {kEol, u""}}},
      {u"x /* open", kStmt, {{kId, u"x"}, {kTokOpenComment, u"/* open"}, {kEol, u""}}},
      {u"NOTE anything 'at all", kStmt, {{kEol, u"NOTE anything 'at all"}}},
      {u"x /* a */ y // z", kStmt | kLexKeepComments,
       {{kId, u"x"}, {kTokBlockComment, u"/* a */"}, {kId, u"y"}, {kTokLineComment, u"// z"},
        {kEol, u""}}},
  });
}

// A point that ends a macro name stays in its text and raises the code, by 1 for kTokMacro ("db.")
// and by 3 for kTokMacroApostrophe ("b."). A double-quoted text that begins with a macro yields an
// empty kTokStrQ first; the colon form has no such empty piece.
TEST(Lexer, MacroPieces) {
  CheckStreams({
      {u"x = &name + 1", kStmt,
       {{kId, u"x"}, {kTokEq, u"="}, {kTokMacro, u"name"}, {kTokPlus, u"+"}, {kTokNum, u"1"},
        {kEol, u""}}},
      {u"use &db.dbf", kStmt, {{799, u"use"}, {kTokMacro + 1, u"db."}, {kTokStr, u"dbf"}, {kEol, u""}}},
      {u"? 'a &b. c'", kStmt,
       {{kTokQuestion, u"?"}, {kTokStrA, u"a "}, {kTokMacroApostrophe + 3, u"b."},
        {kTokStr, u" c"}, {kEol, u""}}},
      {u"? \"&b\"", kStmt,
       {{kTokQuestion, u"?"}, {kTokStrQ, u""}, {kTokMacroQuote, u"b"}, {kEol, u""}}},
      {u"use :&d:", kStmt, {{799, u"use"}, {kTokMacroColon, u"d"}, {kEol, u""}}},
      // Without macro splitting "&" is an ordinary character.
      {u"x = &nm", kExpr, {{kId, u"x"}, {kTokEq, u"="}, {kTokArText, u"&"}, {kId, u"nm"}, {kEol, u""}}},
      // FIND, HELP, RUN and "!" take the rest of the line as text.
      {u"FIND  ab &k. cd", kStmt,
       {{kTokFind, u"FIND"}, {kTokStr, u"ab "}, {kTokMacro + 1, u"k."}, {kTokStr, u" cd"}, {kEol, u""}}},
      {u"! ls -l", kStmt, {{kTokRun, u"!"}, {kTokStr, u"ls -l"}, {kEol, u""}}},
      {u"RUN(x)", kStmt, {{kTokRun, u"RUN"}, {kTokLParen, u"("}, {kId, u"x"}, {kTokRParen, u")"}, {kEol, u""}}},
      {u"x = 'a' + 'b'", kStmt,
       {{kId, u"x"}, {kTokEq, u"="}, {kTokStrA, u"a"}, {kTokPlus, u"+"}, {kTokStrA, u"b"}, {kEol, u""}}},
  });
}

TEST(Lexer, RecordFlags) {
  auto r = LexRecords(u"q (a,j) ABS(x)", kExpr);
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(r[0].code, static_cast<uint32_t>(kTokUdf));  // a blank before "(" changes nothing
  EXPECT_EQ(r[0].spaceAfter, 1);
  // spaceAfter does not simply report a blank: "a" has 1 although the comma follows at once, and
  // so has the end-of-line record.
  EXPECT_EQ(r[2].spaceAfter, 1);  // "a" before ","
  EXPECT_EQ(r[3].spaceAfter, 0);  // "," glued to "j"
  // Code 0 belongs to a function here, so the code has to be read together with isFunction.
  EXPECT_EQ(r[6].code, 0u);       // ABS
  EXPECT_EQ(r[6].isFunction, 1);
  EXPECT_EQ(r[6].spaceAfter, 0);
  EXPECT_EQ(r[10].code, static_cast<uint32_t>(kTokEol));
  EXPECT_EQ(r[10].spaceAfter, 1);

  auto s = LexRecords(u"RUN(1)", kStmt);
  EXPECT_EQ(s[0].isFunction, 1);
  auto t = LexRecords(u"RUN prog", kStmt);
  EXPECT_EQ(t[0].isFunction, 0);
}

// With room for 5 records the 20 names are cut to four, since the last place goes to kTokEol.
TEST(Lexer, AFullArrayEndsWithEol) {
  std::u16string line;
  for (int i = 0; i < 20; ++i) line += u"a ";
  auto r = LexRecords(line, kExpr | kLexMayTruncate, 5);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3].code, static_cast<uint32_t>(kId));
  EXPECT_EQ(r[4].code, static_cast<uint32_t>(kTokEol));
  EXPECT_TRUE(TheLexerState().tokensDropped);
  // Without leave to cut the text short, a full array is error 55; a text
  // that just fits is not.
  try {
    LexRecords(line, kExpr, 5);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 55);
  }
  // The throw skipped the reset inside LexRecords.
  TheLexerState().maxTokens = 640;
  EXPECT_EQ(LexRecords(u"a a a a", kExpr, 5).size(), 5u);
  EXPECT_FALSE(TheLexerState().tokensDropped);
}

// The split works in place: buffer[0] is the input and also receives the first piece, the others
// follow, and the result points behind the last. The buffer therefore needs spare records.
TEST(Lexer, SplitTokenMacrosOfARecord) {
  std::u16string line = u"a&b.c";
  std::vector<TokenRecord> buffer(8);
  buffer[0].text = line.c_str();
  buffer[0].length = static_cast<uint32_t>(line.size());
  TokenRecord* end = SplitTokenMacros(buffer.data());
  ASSERT_EQ(end - buffer.data(), 3);
  EXPECT_EQ(buffer[0].code, static_cast<uint32_t>(kTokStr));
  EXPECT_EQ(buffer[0].Text(), u"a");
  EXPECT_EQ(buffer[1].code, static_cast<uint32_t>(kTokMacro + 1));
  EXPECT_EQ(buffer[1].Text(), u"b.");
  EXPECT_EQ(buffer[2].Text(), u"c");

  // The first split overwrote the input record, so it is filled again. This variant drops the
  // leading "a" and leaves two records.
  buffer[0].text = line.c_str();
  buffer[0].length = static_cast<uint32_t>(line.size());
  end = SplitTokenMacrosAfterFirst(buffer.data(), u']');
  ASSERT_EQ(end - buffer.data(), 2);
  EXPECT_EQ(buffer[0].code, static_cast<uint32_t>(kTokMacroOther + 3));
}

// A macro is replaced when its name's entry points to a variable that holds characters. The number
// in n, unknown names and a bare "&" stay as written.
TEST(Lexer, ExpandMacrosSubstitutesCharacterVariables) {
  InitNameTable();
  CVar text, number;
  text.flags = number.flags = 0;
  text.Init();
  number.Init();
  text.SetString(u"abc");
  number.SetInt(5);
  // The entries point at locals of this test, so the table is emptied before they go out of scope.
  NameTableEntry(NameTableInternSz(u"v"))->variable = &text;
  NameTableEntry(NameTableInternSz(u"n"))->variable = &number;
  struct Case { const char16_t* in; const char16_t* out; };
  const Case cases[] = {
      {u"x = &v. + 1", u"x = abc + 1"},
      {u"&v&v", u"abcabc"},
      {u"&:V: &n &unknown & &&", u"abc &n &unknown & &&"},
      {u"no macros", u"no macros"},
  };
  for (const Case& c : cases) {
    std::u16string buffer(4096, u'\0');
    std::char_traits<char16_t>::copy(buffer.data(), c.in, std::char_traits<char16_t>::length(c.in) + 1);
    ExpandMacros(buffer.data(), buffer.size());
    EXPECT_EQ(std::u16string(buffer.c_str()), c.out);
  }
  // Reaching the limit is error 55.
  std::u16string small(8, u'\0');
  // The expansion "abcabc" has six characters, which already reaches the limit of 6 passed below.
  std::char_traits<char16_t>::copy(small.data(), u"&v&v", 5);
  try {
    ExpandMacros(small.data(), 6);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 55);
  }
  // Lexing with expansion sees the substituted text.
  std::u16string line(4096, u'\0');
  std::char_traits<char16_t>::copy(line.data(), u"? &v", 5);
  std::vector<TokenRecord> records(8);
  char16_t* p = line.data();
  TokenRecord* out = records.data();
  LexToken(p, out, kLexExpandMacros);
  EXPECT_EQ(records[1].Text(), u"abc");
  text.Release();
  InitNameTable();
}

}  // namespace
}  // namespace vorn
