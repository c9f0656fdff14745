// The code of the embedded SQL statements: the statement texts pushed as
// they stand (built at run time on macro lines), the table and cursor names
// before them, and the opcode of each form.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

#include "engine/interp/opcode_info.h"

namespace vorn {
namespace {

using testing::Instruction;

class SqlCode : public testing::LineCompileTest {
 protected:
  // The texts pushed as literals and the opcodes, in order.
  struct Listing {
    std::vector<std::u16string> texts;
    std::vector<unsigned> ops;
  };
  Listing List(const std::u16string& line) {
    Listing out;
    for (const Instruction& i : Compile(line)) {
      out.ops.push_back(i.op);
      if (i.op >= OP_PUSH_LITERAL && i.op <= OP_LITERAL_SLOT7) out.texts.push_back(LiteralAt(i.operands[0]));
    }
    return out;
  }
  static std::u16string LiteralAt(uint16_t index) {
    const uint8_t* cell = CodeGen().codeEnd - index;
    uint32_t length = 0;
    std::memcpy(&length, cell + 4, 4);
    std::u16string text(length, u'\0');
    std::memcpy(text.data(), cell - (2 * length + 2), 2 * length);
    return text;
  }
};

using Texts = std::vector<std::u16string>;

TEST_F(SqlCode, PassThroughStatements) {
  struct Case {
    const char16_t* line;
    unsigned opcode;
  };
  const Case cases[] = {
      {u"DROP TABLE t", OP_SQL_DDL},          {u"COMMIT", OP_SQL_DDL},           {u"ROLLBACK", OP_SQL_DDL},
      {u"ALTER TABLE t ADD x CHAR(1)", OP_SQL_DDL}, {u"GRANT ALL ON t TO PUBLIC", OP_SQL_CONTROL},
      {u"LOCK TABLE t IN SHARE MODE", OP_SQL_CONTROL},
  };
  for (const Case& c : cases) {
    const Listing l = List(c.line);
    EXPECT_EQ(l.texts, (Texts{c.line})) << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
    ASSERT_FALSE(l.ops.empty());
    EXPECT_EQ(l.ops.back(), c.opcode);
  }
  // Followed by "(" they are calls, statements of expressions.
  for (const char16_t* call : {u"COMMIT()", u"ROLLBACK()", u"LOCK()"}) {
    const Listing l = List(call);
    EXPECT_TRUE(l.texts.empty());
    EXPECT_NE(l.ops.back(), OP_SQL_DDL);
    EXPECT_NE(l.ops.back(), OP_SQL_CONTROL);
  }
}

TEST_F(SqlCode, SearchedAndPositionedChanges) {
  Listing l = List(u"DELETE FROM t WHERE x = 1");
  EXPECT_EQ(l.texts, (Texts{u"t", u"DELETE FROM t WHERE x = 1"}));
  EXPECT_EQ(l.ops.back(), OP_SQL_TABLE_STATEMENT);
  l = List(u"UPDATE t SET x = 1");
  EXPECT_EQ(l.texts, (Texts{u"t", u"UPDATE t SET x = 1"}));
  EXPECT_EQ(l.ops.back(), OP_SQL_TABLE_STATEMENT);
  l = List(u"DELETE FROM t WHERE CURRENT OF c");
  EXPECT_EQ(l.texts, (Texts{u"t", u"DELETE FROM t"}));
  EXPECT_EQ(l.ops.back(), OP_UNAVAILABLE_497);
  EXPECT_EQ(l.ops.size(), 4u);  // t, the name C, the text, 497
  EXPECT_EQ(List(u"INSERT INTO t (a) VALUES (1)").texts, (Texts{u"t", u"INSERT INTO t (a) VALUES (1)"}));
  EXPECT_EQ(ErrorOf(u"DELETE FROM t WHERE CURRENT OF c extra"), 97u);
  EXPECT_EQ(ErrorOf(u"CONNECT db extra"), 97u);
  EXPECT_EQ(List(u"CONNECT db").ops.back(), OP_UNAVAILABLE_495);
  // A cursor declaration: the name, the text from SELECT on, 494 with its flags.
  l = List(u"DECLARE c CURSOR FOR SELECT DISTINCT * FROM t FOR UPDATE OF x");
  EXPECT_EQ(l.texts, (Texts{u"SELECT DISTINCT * FROM t FOR UPDATE OF x"}));
  EXPECT_EQ(l.ops.back(), OP_DECLARE_CURSOR);
  EXPECT_EQ(l.ops.size(), 3u);  // the name C, the text, 494
  EXPECT_EQ(ErrorOf(u"DECLARE c CURSOR SELECT * FROM t"), 67u);
}

TEST_F(SqlCode, SelectKeepsItsOwnClausesOutOfTheText) {
  Listing l = List(u"SELECT * FROM people WHERE age > 30 SAVE TO TABLE older");
  EXPECT_EQ(l.texts, (Texts{u"older", u"SELECT * FROM people WHERE age > 30"}));
  EXPECT_EQ(l.ops.back(), OP_SQL_SELECT);
  l = List(u"SELECT name FROM people ALIAS young");
  EXPECT_EQ(l.texts, (Texts{u"SELECT name FROM people"}));
  EXPECT_EQ(List(u"SELECT 2").ops.back(), OP_SELECT);
}

TEST_F(SqlCode, MacroLinesBuildTheTextAtRunTime) {
  const Listing l = List(u"DROP TABLE &name");
  EXPECT_EQ(l.texts, (Texts{u"DROP TABLE "}));
  EXPECT_NE(std::find(l.ops.begin(), l.ops.end(), static_cast<unsigned>(OP_PUSH_MACRO_TEXT)), l.ops.end());
  EXPECT_NE(std::find(l.ops.begin(), l.ops.end(), static_cast<unsigned>(OP_JOIN_TEXTS)), l.ops.end());
  EXPECT_NE(std::find(l.ops.begin(), l.ops.end(), static_cast<unsigned>(OP_SQL_DDL)), l.ops.end());
}

}  // namespace
}  // namespace vorn
