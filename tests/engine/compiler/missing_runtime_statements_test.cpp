// The code of the statements whose run-time side other subsystems build:
// each compiles into the instruction its handler will take (and raises 198
// naming itself until then), or into the parse error of a form that is not
// supported.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

#include "engine/compiler/name_table.h"
#include "host/os/text.h"

namespace vorn {
namespace {

using Codes = std::vector<unsigned>;

class MissingRuntimeStatements : public testing::LineCompileTest {
 protected:
  // The listing as opcodes, each followed by its operands (names as ids).
  std::vector<unsigned> Words(const std::u16string& line) {
    std::vector<unsigned> out;
    for (const testing::Instruction& i : Compile(line)) {
      out.push_back(i.op);
      out.insert(out.end(), i.operands.begin(), i.operands.end());
    }
    return out;
  }
  static unsigned Id(const char16_t* name) { return static_cast<unsigned>(NameTableFind(name)); }
};

TEST_F(MissingRuntimeStatements, CompileIntoTheirInstructions) {
  struct Case {
    const char16_t* line;
    Codes ops;
  };
  const Case cases[] = {
      {u"APPEND", {145}},
      {u"APPEND COLUMNAR", {145}},
      {u"BROWSE", {92, 81, 92, 91, 91, 27, 27, 153}},
      {u"EDIT NEXT 5", {92, 81, 92, 60, 91, 91, 27, 27, 153}},
      // The FOR block into position 7, then the FOR text, no WHILE text, the keys.
      {u"CHANGE FOR x > 1 KEY 1, 2 EXCLUDE", {92, 81, 92, 96, 98, 27, 0, 54, 445, 98, 70, 54, 91, 54, 54, 27, 27, 153}},
      // Per field: a cell, the field (or the name and the value's block), the
      // option cells, the option bits into position 12; then the list's text
      // and the count. The value ends before its field's option.
      {u"BROWSE FIELDS a /10, b = 1 /W = .T.",
       {92, 81, 92, 91, 91, 27, 82, 36, 81, 55, 27, 72, 82, 9, 96, 98, 27, 54, 98, 63, 81, 96, 98, 27, 54, 98, 65, 27,
        72, 54, 27, 153}},
      {u"BROWSE COLOR W+/B, , N/W", {92, 81, 92, 55, 57, 91, 91, 27, 27, 153}},
      {u"EXTERN CINT f(CINT, CSTRING) \"user32\"", {27, 9, 27, 27, 27, 27, 54, 54, 27, 231}},
      {u"EXTERN CVOID g(CVOID)", {27, 9, 27, 27, 91, 54, 27, 231}},
      {u"LOAD DLL a, b", {54, 54, 27, 253}},
      {u"PLAY SOUND FILE s.wav", {54, 273}},
      {u"PLAY SOUND BINARY snd", {36, 273}},
      {u"RESTORE IMAGE FROM p.png TYPE PNG TIMEOUT 3", {91, 82, 56, 55, 306}},
      {u"OPEN FORM f ON x", {0, 27, 9, 270}},
      {u"OPEN FORM f", {0, 27, 93, 270}},
      {u"CLOSE FORM a, b", {9, 9, 27, 169}},
      {u"CLOSE FORM WITH o", {0, 169}},
      {u"CLOSE FORMS", {170}},
      {u"CLOSE cur", {9, 489}},
      {u"MODIFY GRAPH g", {54, 195}},
      {u"CREATE GRAPH", {91, 195}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ops(c.line), c.ops) << Utf16ToUtf8(c.line);
}

TEST_F(MissingRuntimeStatements, Operands) {
  // APPEND alone and COLUMNAR: the flag, then the line.
  EXPECT_EQ(Words(u"APPEND"), (Codes{145, 0, 7}));
  EXPECT_EQ(Words(u"APPEND COLUMNAR"), (Codes{145, 1, 7}));
  // BROWSE has 0x4000 in its first word and the current record by default;
  // EDIT with a scope has no default; NOAPPEND and MARK are bits of the
  // second word, COLUMNAR of the third.
  EXPECT_EQ(Compile(u"BROWSE NOAPPEND MARK").back().operands, (std::vector<uint16_t>{0x4010, 0x2004, 0, 7}));
  EXPECT_EQ(Compile(u"EDIT NEXT 5 COLUMNAR").back().operands, (std::vector<uint16_t>{4, 0, 2, 7}));
  EXPECT_EQ(Compile(u"EDIT FOR x").back().operands[0], 0x21u);
  // The example of EXTERN: return type, name, parameter types, their count,
  // no variable arguments, library, routine name, convention, 231.
  const Codes externCode = Words(u"EXTERN CINT f(CINT, CSTRING) \"user32\"");
  ASSERT_EQ(externCode.size(), 20u);
  EXPECT_EQ(Codes(externCode.begin(), externCode.begin() + 12), (Codes{27, 1, 9, Id(u"F"), 27, 1, 27, 8, 27, 2, 27, 0}));
  EXPECT_EQ(Codes(externCode.end() - 4, externCode.end()), (Codes{27, 1, 231, 7}));
  EXPECT_EQ(Words(u"EXTERN PASCAL CPTR CINT h(CPTR, CPTR CDOUBLE)").front(), 27u);
  EXPECT_EQ(Words(u"EXTERN PASCAL CPTR CINT h(CPTR, CPTR CDOUBLE)")[1], 23u);
  EXPECT_EQ(Compile(u"EXTERN CINT v(CINT, ...)").at(4).operands.at(0), 1u);  // variable arguments
  EXPECT_EQ(Compile(u"PLAY SOUND FILE s.wav").back().operands[0], 2u);
  EXPECT_EQ(Compile(u"PLAY SOUND MEMO m").back().operands[0], 1u);
  EXPECT_EQ(Compile(u"RESTORE IMAGE FROM p.png TYPE PNG TIMEOUT 3").back().operands[0], 0x1005u);
  EXPECT_EQ(Compile(u"RESTORE IMAGE FROM BINARY f TO PRINTER").back().operands[0], 0x2002u);
  EXPECT_EQ(Compile(u"OPEN FORM f").back().operands[0], 1u);
  EXPECT_EQ(Compile(u"CLOSE FORM a").back().operands[0], 0u);
  EXPECT_EQ(Compile(u"CLOSE FORM WITH o").back().operands[0], 1u);
  const Codes closeCursor = Words(u"CLOSE cur");
  EXPECT_EQ(closeCursor, (Codes{9, Id(u"CUR"), 489, 7}));
  EXPECT_EQ(Compile(u"MODIFY GRAPH g").back().operands[0], 0x8000u);
  EXPECT_EQ(Compile(u"CREATE GRAPH").back().operands[0], 0x4000u);
}

TEST_F(MissingRuntimeStatements, FormsThatAreRefused) {
  struct Case {
    const char16_t* line;
    unsigned error;
  };
  const Case cases[] = {
      {u"LOAD x", 201},                       // only LOAD DATA and LOAD DLL
      {u"PLAY MACRO m", 201},
      {u"CLOSE FORMAT", 201},
      {u"BROWSE FORMAT f", 201},
      {u"PLAY SOUND x", 63},
      {u"BROWSE NEXT 5", 63},                 // EDIT NEXT 5 compiles
      {u"BROWSE COLUMNAR", 63},
      {u"BROWSE NOAPPEND NOAPPEND", 98},
      {u"BROWSE FIELDS a /R /R", 98},
      {u"BROWSE FIELDS a /E = 1", 63},        // E only after V
      {u"EXTERN PASCAL CINT f(CINT, ...)", 303},
      {u"EXTERN CINT f(CINT, CINT, CVOID)", 63},
      {u"EXTERN CPTROUT f()", 97},
      {u"EXTERN CINT f(CFOO)", 97},
      {u"EXTERN CINT f CINT", 67},
      {u"RESTORE IMAGE TYPE PNG", 67},        // FROM is required
      {u"RESTORE IMAGE FROM a TYPE DOC", 63},
      {u"APPEND x", 97},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.line), c.error) << Utf16ToUtf8(c.line);
}

}  // namespace
}  // namespace vorn
