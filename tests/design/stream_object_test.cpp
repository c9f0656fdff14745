// The design source writer's literals and value texts, one table each.
#include "design/designer/stream_object.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"

namespace vorn {
namespace {

// Feeds fixed inputs to the source writer's QuoteString and FormatValue and compares the resulting
// source text exactly. Most cases get a fresh Writer, so the temporary names in the expected text
// start again at l0; one test shares a writer between two calls to see the numbering run on.
// QuoteString also reports, through its last argument, whether it gave back an expression or a run
// of statements that assign to the given name. U widens char by char, so the case texts have to
// stay within ASCII.
std::u16string U(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Ties Finish to the end of the scope, also when a test leaves early. A copy would share the
// pointer and call Finish twice, so pass it by reference.
struct Writer {
  CStreamObject* writer = CStreamObject::Create();
  ~Writer() { writer->Finish(); }
  CStreamObject* operator->() { return writer; }
};

TEST(StreamObjectLiterals, TextsBecomeLiteralsTheCompilerReadsBack) {
  // 256 plain characters still fit one literal, while 257 are built up in l0 from two pieces. The
  // 300-character texts with a backslash or a double quote stay one expression in spite of their
  // length.
  const std::string a256(256, 'a'), a300(300, 'a');
  struct Case {
    std::string text;
    std::string literal;
    bool statements;
  } cases[] = {
      {"plain", "\"plain\"", false},
      {a256, "\"" + a256 + "\"", false},
      {a256 + "b", "   l0 = \"" + a256 + "\"\r\n   l0 += \"b\"\r\n   NAME = l0", true},
      {a300.substr(0, 150) + "\\" + a300.substr(150), "\"" + a300.substr(0, 150) + "\\" + a300.substr(150) + "\"", false},
      {a300 + "\"", "'" + a300 + "\"'", false},
      {"say \"hi\"", "'say \"hi\"'", false},
      {"a'b\"c\"", "\"a'b\" + '\"' + \"c\" + '\"'", false},
      {"\"x'", "'\"' + \"x'\"", false},
      {"a&&b", "\"a\" + '&' + '&' + \"b\"", false},
      {"a&&", "\"a\" + '&' + '&' + \"\"", false},
      {"&&&x", "'&' + '&' + '&' + \"x\"", false},
      {"a&b", "\"a&b\"", false},
      // A control character cannot stand in a literal.
      {"one\r\ntwo", "\"one\" + CHR(13) + CHR(10) + \"two\"", false},
      {"\ttab", "CHR(9) + \"tab\"", false},
  };
  for (const Case& c : cases) {
    Writer writer;
    // Column 3 gives the three spaces before each statement of the l0 case.
    writer->SetContinuationColumn(3);
    bool statements = false;
    const std::u16string literal = writer->QuoteString(U(c.text), u"NAME", statements);
    EXPECT_EQ(literal, U(c.literal)) << c.text.substr(0, 20);
    EXPECT_EQ(statements, c.statements) << c.text.substr(0, 20);
  }
}

TEST(StreamObjectLiterals, TemporaryNamesRunOnAcrossOneWriter) {
  Writer writer;
  writer->SetContinuationColumn(0);
  bool statements = false;
  const std::u16string first = writer->QuoteString(std::u16string(300, u'x'), u"A", statements);
  const std::u16string second = writer->QuoteString(std::u16string(300, u'y'), u"B", statements);
  EXPECT_EQ(first.substr(0, 4), u"l0 =");
  EXPECT_EQ(second.substr(0, 4), u"l1 =");
  // The last six characters are the closing assignment, which must use this call's own temporary
  // and not l0.
  EXPECT_EQ(second.substr(second.size() - 6), u"B = l1");
}

TEST(StreamObjectValues, NumbersReadBackAsTheyAre) {
  InitNameTable();
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},       {2, "2.0"},        {12, "12.0"},      {-3.25, "-3.25"},
      {0.12345, "0.12345"}, {0.123456, "0.123456"}, {1e-7, "0.0000001"}, {100000.0001, "100000.0001"},
  };
  for (const Case& c : cases) {
    Writer writer;
    CVar cell{};
    cell.SetDouble(c.number);
    bool statements = false;
    // A whole double keeps its ".0", so 2 gives "2.0" where the integer 7 below gives "7". 1e-7 is
    // written out without an exponent.
    EXPECT_EQ(writer->FormatValue(cell, 0, nullptr, u"X", statements), U(c.text)) << c.number;
  }
  Writer writer;
  bool statements = false;
  CVar integer{};
  integer.SetInt(7);
  EXPECT_EQ(writer->FormatValue(integer, 0, nullptr, u"X", statements), u"7");
  CVar logical{};
  logical.SetLogical(1);
  EXPECT_EQ(writer->FormatValue(logical, 0, nullptr, u"X", statements), u"true");
  CVar nullNumber{};
  nullNumber.SetFixedString(kTypeNullNumber, 0);
  EXPECT_EQ(writer->FormatValue(nullNumber, 0, nullptr, u"X", statements), u"null");
  CVar nullDate{};
  nullDate.SetFixedString(kTypeNullDate, 0);
  EXPECT_EQ(writer->FormatValue(nullDate, 0, nullptr, u"X", statements), u"{}");
  CVar link{};
  NameTableInternSz(u"FIRSTNAME");  // id 0 is no routine
  link.SetFunctionPointer(NameTableInternSz(u"ORDERSFORM::PUSHBUTTON1_ONCLICK"), 0, nullptr);
  // The class part of the routine's name, ORDERSFORM, is replaced by the word class.
  EXPECT_EQ(writer->FormatValue(link, 0, nullptr, u"X", statements), u"class::PUSHBUTTON1_ONCLICK");
  link.Release();
}

}  // namespace
}  // namespace vorn
