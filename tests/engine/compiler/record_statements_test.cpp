// The code of the record and work-area commands and of the statements that
// hand their text to the data layer: frames, operand order, flags words and
// the parse errors of the forms that are wrong.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

namespace vorn {
namespace {

using testing::Instruction;

class RecordStatementCode : public testing::LineCompileTest {
 protected:
  // One string per instruction, "341 0 7"; literal pushes (54) and code
  // addresses (63, 96) show their opcode only, since their operands depend on
  // the buffer.
  std::vector<std::string> Listing(const std::u16string& line) {
    std::vector<std::string> out;
    for (const Instruction& i : Compile(line)) {
      std::string s = std::to_string(i.op);
      if (i.op != 54 && i.op != 63 && i.op != 96 && i.op != 9)
        for (uint16_t w : i.operands) s += " " + std::to_string(w);
      out.push_back(s);
    }
    return out;
  }
};

using Lines = std::vector<std::string>;

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST_F(RecordStatementCode, SourceAndEmittedCode) {
  struct Case {
    const char16_t* source;
    Lines code;
  } cases[] = {
      // REPLACE: 299 for an aliased field even on the current record and for
      // a scope; the clause values go to the frame before the deferred
      // assignment list; after APPEND BLANK the 146 becomes a jump (96) and
      // the REPLACE of the current record carries 0x110.
      {u"REPLACE a->name WITH \"x\"", { "84", "54", "9", "141", "96", "98 1", "27 0", "54", "98 1", "63", "27 0", "27 1", "299 16 7" }},
      {u"REPLACE ALL x WITH 1", { "84", "36 167", "96", "98 3", "27 0", "54", "98 3", "63", "27 0", "27 1", "299 1 7" }},
      {u"REPLACE x WITH 1 FOR y", { "84", "96", "98 5", "27 0", "0 168", "98 5", "65 14", "36 167", "96", "98 6", "27 0", "54", "98 6", "63", "27 0", "27 1", "299 33 7" }},
      // Plain field names of the current record: the value blocks, a jump
      // over the items (field name, ADDITIVE, value code) and 549 with the
      // items' place and the flags.
      {u"APPEND BLANK; REPLACE name WITH \"x\", x WITH 2 ADDITIVE", { "96", "96", "98 7", "27 0", "54", "98 7", "96", "98 8", "27 0", "54", "98 8", "96", "550 166 0 16", "550 167 128 36", "549 48 272 7" }},
      // GO n IN b: the alias in position 1 and n in position 2 of a two-cell
      // frame; a statement that starts with a number leaves the same values
      // without the frame.
      {u"GO 5 IN b", { "83", "56 20", "55 40", "239 7" }},
      {u"5 IN b", { "54", "54", "239 7" }},
      {u"GO TOP", { "82", "91", "73", "241 7" }},
      {u"SKIP IN b", { "27 1", "54", "326 7" }},
      {u"SKIP 3 IN b", { "54", "54", "326 7" }},
      // USE: the index files and their count, ORDER and its file, the table,
      // the alias name, the IN area, 341.
      {u"USE t INDEX a, b ALIAS x", { "54", "54", "27 2", "91", "91", "54", "9", "91", "341 0 7" }},
      {u"USE", { "341 1 7" }},
      {u"USE t TYPE CANTRIX", { "27 0", "91", "91", "54", "93", "91", "341 1024 7" }},
      // FIND without a key pushes an empty one, which the handler refuses (63).
      {u"FIND", { "91", "232 7" }},
      {u"FIND abc", { "54", "232 7" }},
      {u"INDEX ON name TAG n DESCENDING", { "91", "82", "92 3", "57 20", "56 50", "245 1280 7" }},
      {u"SEEK 1, 2", { "54", "54", "27 2", "320 7" }},
      {u"LOCATE FOR x", { "84", "96", "98 10", "27 0", "0 167", "98 10", "65 14", "254 33 7" }},
      {u"DELETE NEXT 3", { "84", "55 20", "209 4 7" }},
      {u"UNLOCK IN b", { "54", "339 2 7" }},
      {u"INSERT BEFORE BLANK", { "248 1 7" }},
      {u"INSERT", { "247 0 7" }},
      {u"CONVERT", { "27 16", "179 7" }},
      {u"SELECT b", { "54", "321 7" }},
      {u"SELECT 2", { "54", "321 7" }},
      {u"CREATE TABLE t (a CHAR(1))", { "54", "499 7" }},
      {u"CREATE", { "91", "190 16384 7" }},
      {u"CREATE t", { "54", "190 16384 7" }},
      {u"DROP TABLE t", { "54", "499 7" }},
      // Aggregates: a four-cell frame (85); COUNT alone carries 129, a TO
      // target goes to position 1 and FOR to position 3.
      {u"COUNT", { "85", "189 129 7" }},
      {u"COUNT TO n FOR x > 0", { "85", "19 169", "96", "98 11", "27 0", "0 167", "54", "445", "98 11", "66 18", "189 289 7" }},
      // SUM: the value block in position 1, the targets with their count on
      // top, then the expression texts with theirs.
      {u"SUM a, b TO x, y", { "85", "96", "98 12", "27 0", "0 170", "0 171", "27 2", "98 12", "64 14", "18 167", "18 168", "27 2", "54", "54", "27 2", "334 769 7" }},
      // CALCULATE: 156 with each kind inside the block; the kinds from the
      // last, the texts, and the number of functions.
      {u"COPY MEMO notes TO f ADDITIVE", { "83", "38 172", "55 20", "183 1 7" }},
      {u"CALCULATE CNT(), AVG(x)", { "85", "96", "98 13", "27 0", "156 2", "0 167", "156 1", "98 13", "64 14", "27 0", "27 1", "27 2", "54", "54", "155 1 2 7" }},
  };
  for (const Case& c : cases) EXPECT_EQ(Listing(c.source), c.code) << Narrow(c.source);
}

// The table-transfer commands: APPEND FROM and MEMO, COPY in its forms, JOIN
// and UPDATE's table form.
TEST_F(RecordStatementCode, TransferCommands) {
  struct Case {
    const char16_t* source;
    Lines code;
  } cases[] = {
      // APPEND MEMO: a two-cell frame, 6 appends and 2 (OVERWRITE) replaces;
      // APPEND FROM without a type puts the table kind 30 in position 1.
      {u"APPEND MEMO notes FROM f.txt", { "83", "37 166", "56 20", "150 6 7" }},
      {u"APPEND MEMO notes FROM f.txt OVERWRITE", { "83", "37 166", "56 20", "150 2 7" }},
      {u"APPEND FROM t", { "84", "56 20", "28 30", "148 0 7" }},
      // COPY TO ARRAY takes the array variable itself (115), never a field.
      {u"COPY TO ARRAY arr FIELDS a, b", { "86", "115 167", "73", "36 168", "36 169", "27 2", "188 1 7" }},
      // FILE's name is always position 1, wherever it is written.
      {u"COPY FILE a TO b", { "92 2", "55 20", "56 44", "181 7" }},
      {u"COPY TO b FILE a", { "92 2", "56 20", "55 44", "181 7" }},
      // JOIN: TO 1 (the empty text), WITH 2, FOR 3; no FIELDS gives 27 0.
      {u"JOIN WITH b TO c FOR x", { "83", "91", "56 20", "55 44", "96", "98 0", "27 0", "0 170", "98 0", "66 24", "27 0", "250 0 7" }},
      {u"JOIN WITH b TO c FOR x FIELDS a, b->d TYPE CANTRIX", { "83", "91", "56 20", "55 44", "96", "98 1", "27 0", "0 170", "98 1", "66 24", "36 168", "54", "9", "141", "27 2", "250 2 7" }},
      // UPDATE: ON 1, FROM 2, each field and its value code, the count;
      // with another word after UPDATE it is SQL.
      {u"UPDATE ON k FROM b REPLACE x WITH b->x, y WITH 1 REINDEX", { "83", "37 172", "56 20", "36 170", "96", "98 4", "27 1", "54", "9", "134", "98 4", "63", "36 173", "96", "98 5", "27 0", "54", "98 5", "63", "27 2", "340 2 7" }},
      {u"UPDATE t SET x = 1", { "54", "54", "498 7" }},
  };
  for (const Case& c : cases) EXPECT_EQ(Listing(c.source), c.code) << Narrow(c.source);
}

TEST_F(RecordStatementCode, ErrorsOfWrongForms) {
  struct Case {
    const char16_t* source;
    unsigned error;
    const char16_t* argument;
  } cases[] = {
      {u"USE t SHARED EXCLUSIVE", 63, u""},
      {u"GO", 67, u"TOP"},
      {u"GO TOP BOTTOM", 98, u"BOTTOM"},
      {u"INDEX ON name TO f DESCENDING", 63, u""},
      {u"INDEX ON name TAG n TO f", 63, u""},
      {u"INDEX ON name TO f PRIMARY", 63, u""},
      {u"INDEX TAG n", 63, u""},
      {u"REPLACE ALL", 67, u"WITH"},
      {u"INSERT BLANK AUTOMEM", 63, u""},
      {u"CALCULATE FOO(x)", 56, u"FOO"},
      {u"CALCULATE SUM x", 67, u"("},
      {u"CALCULATE SUM(x", 67, u")"},
      {u"COUNT TO n TO m", 98, u"TO"},
      {u"COPY MEMO notes", 67, u"TO"},
      {u"COPY MEMO notes BINARY b TO f", 63, u""},
      {u"APPEND FROM t FIELDS a", 97, u"FIELDS"},
      {u"APPEND MEMO notes", 67, u"FROM"},
      {u"COPY FIELDS a", 67, u"TO"},
      {u"COPY STRUCTURE EXTENDED TO s TYPE SDF", 63, u""},
      {u"JOIN TO c FOR x", 67, u"WITH"},
      {u"JOIN WITH b FOR x", 67, u"TO"},
      {u"JOIN WITH b TO c", 67, u"FOR"},
      {u"UPDATE FROM b REPLACE x WITH 1", 67, u"ON"},
      {u"UPDATE ON k REPLACE x WITH 1", 67, u"FROM"},
      {u"UPDATE ON k FROM b", 67, u"REPLACE"},
      {u"UPDATE ON k FROM b REPLACE x 1", 67, u"WITH"},
  };
  for (const Case& c : cases) {
    std::u16string argument;
    EXPECT_EQ(ErrorOf(c.source, &argument), c.error) << Narrow(c.source);
    if (c.error != 63) {
      EXPECT_EQ(argument, c.argument) << Narrow(c.source);
    }
  }
}

}  // namespace
}  // namespace vorn
