// The code of the SET statements: switch and value instructions with their
// operands, and the parse errors of the forms that are wrong.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

namespace vorn {
namespace {

using testing::Instruction;

class SetStatementCode : public testing::LineCompileTest {
 protected:
  // Opcodes with their operands, one string per instruction: "345 17 0 7".
  std::vector<std::string> Listing(const std::u16string& line) {
    std::vector<std::string> out;
    for (const Instruction& i : Compile(line)) {
      // An instruction becomes its opcode and operands joined by blanks: SET TALK OFF gives one
      // instruction, 345 with 17, 0 and 7, and so the string "345 17 0 7".
      std::string s = std::to_string(i.op);
      // Literal and code-position operands depend on the buffer: only the
      // opcode is compared for 54, 63 and 96.
      if (i.op != 54 && i.op != 63 && i.op != 96)
        for (uint16_t w : i.operands) s += " " + std::to_string(w);
      out.push_back(s);
    }
    return out;
  }
};

using Lines = std::vector<std::string>;

// Cuts each UTF-16 unit to one char so that a failed check can print its source. The text stays
// intact because the tables hold ASCII only.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// The complete listing is compared, so an extra or missing instruction fails the case. ON and OFF,
// or a pair such as LEFT and RIGHT, end up as 1 and 0 in the operand before the last. For many
// settings TO without a value has an opcode of its own: SET DECIMALS TO gives 408 alone, while TO
// 4 pushes the literal and ends in 359.
TEST_F(SetStatementCode, SwitchesAndValues) {
  struct Case {
    const char16_t* source;
    // An empty list means that the statement is accepted but emits nothing, as with SET RETRY TO
    // 3. Shortened words such as CENT and ITALI are recognised too.
    Lines code;
  } cases[] = {
      {u"SET TALK OFF", {"345 17 0 7"}},
      {u"SET CENTURY ON", {"351 1 7"}},
      {u"SET CENT OFF", {"351 0 7"}},
      {u"SET EXACT ON", {"365 1 7"}},
      {u"SET STEP OFF", {"346 37 0 7"}},
      {u"SET KANJISTR ON", {"345 40 1 7"}},
      {u"SET PRINTER ON", {"527 1 7"}},
      {u"SET PRINTER TO", {"427 7"}},
      {u"SET HELP OFF", {"345 33 0 7"}},
      {u"SET HOURS TO 24", {"345 12 1 7"}},
      {u"SET HOURS TO", {"345 12 0 7"}},
      {u"SET CURRENCY LEFT", {"345 5 1 7"}},
      {u"SET CURRENCY RIGHT", {"345 5 0 7"}},
      {u"SET ALTERNATE ON", {"345 20 1 7"}},
      {u"SET DECIMALS TO", {"408 7"}},
      {u"SET DECIMALS TO 4", {"54", "359 7"}},
      {u"SET MEMO TO", {"419 7"}},
      {u"SET EPOCH TO 1950", {"54", "364 7"}},
      {u"SET PRECISION TO", {"426 7"}},
      {u"SET MARK TO \"-\"", {"54", "378 7"}},
      {u"SET DATE TO BRITISH", {"355 2 7"}},
      {u"SET DATE GERMAN", {"355 5 7"}},
      {u"SET DATE ITALI", {"355 4 7"}},
      {u"SET DATE DMY", {"355 10 7"}},
      {u"SET DATE TO \"12/25/99\"", {"54", "356 7"}},
      {u"SET TIME TO \"10:00:00\"", {"54", "400 7"}},
      {u"SET BELL TO", {"404 7"}},
      {u"SET BELL TO 440, 5", {"54", "54", "348 7"}},
      {u"SET DBTYPE TO", {"358 1 7"}},
      {u"SET DBTYPE TO CANTRIX", {"358 2 7"}},
      {u"SET DELIMITERS TO DEFAULT", {"410 7"}},
      {u"SET ERROR TO", {"422 7"}},
      {u"SET ERROR TO \"a\"", {"54", "91", "383 7"}},
      {u"SET EDITOR TO", {"411 1 7"}},
      {u"SET MESSAGE TO \"m\" AT 24, 0", {"54", "381 7"}},
      {u"SET FIELDS TO", {"162 7"}},
      {u"SET FIELDS TO ALL", {"412 7"}},
      {u"SET FIELDS ON", {"345 11 1 7"}},
      {u"SET PROCEDURE TO", {"175 7"}},
      {u"SET LIBRARY TO", {"172 7"}},
      {u"SET INDEX TO", {"171 7"}},
      {u"SET ORDER TO", {"423 7"}},
      {u"SET RELATION TO", {"429 7"}},
      {u"SET FILTER TO", {"413 7"}},
      {u"SET KEY TO", {"91", "417 7"}},
      {u"SET", {"322 7"}},
      {u"SET RETRY TO 3", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listing(c.source), c.code) << Narrow(c.source);
}

TEST_F(SetStatementCode, ErrorsOfWrongForms) {
  struct Case {
    const char16_t* source;
    unsigned error;
    // A null argument is not compared. Otherwise it is the text reported with the error: the
    // missing word for 67 (ON or OFF), the repeated clause for 98 (LOW), the word that does not
    // fit for 97 (13).
    const char16_t* argument;
  } cases[] = {
      {u"SET TALK", 67, u"ON or OFF"},
      {u"SET DECIMALS 4", 67, u"TO"},
      {u"SET MARGIN TO", 56, nullptr},
      {u"SET BELL TO 440", 67, u","},
      {u"SET HOURS TO 13", 97, u"13"},
      {u"SET DATE SOMEDAY", 97, u"SOMEDAY"},
      {u"SET DBTYPE TO OTHER", 97, u"OTHER"},
      {u"SET CURRENCY UP", 63, nullptr},
      {u"SET COLOR TO W/B", 201, nullptr},
      {u"SET STATUS", 67, u"ON"},
      {u"SET PAUSE ON", 201, nullptr},
      {u"SET NOSUCHTHING ON", 97, nullptr},
      {u"SET TALK ON OFF", 97, u"OFF"},
      {u"SET PRINTER TO \\LPT1", 56, u"\\"},
      {u"SET KEY TO LOW 1 LOW 2", 98, u"LOW"},
      {u"SET KEY TO RANGE 1 LOW 2", 63, nullptr},
      {u"SET KEY TO 1 EXCLUDE", 63, nullptr},
      {u"SET RELATION TO a b", 67, u"INTO"},
      {u"SET ORDER TO a NOSAVE NOSAVE", 98, u"NOSAVE"},
  };
  for (const Case& c : cases) {
    std::u16string argument;
    EXPECT_EQ(ErrorOf(c.source, &argument), c.error) << Narrow(c.source);
    if (c.argument) {
      EXPECT_EQ(argument, c.argument);
    }
  }
}

// Only the closing instruction is compared, not what is pushed before it. Its flags operand tells
// the forms apart: SET ORDER TO name ends in 384 0 and NOSAVE makes that 384 1, while 374 carries
// 1 for a single key, 4 for LOW with HIGH and 10 for RANGE with EXCLUDE and IN.
TEST_F(SetStatementCode, WorkAreaAndFileFormsEndInTheirInstruction) {
  struct Case {
    const char16_t* source;
    std::string last;
  } cases[] = {
      {u"SET PRINTER TO \\\\SPOOLER", "389 1 7"},
      {u"SET PRINTER TO \\\\CAPTURE", "389 2 7"},
      {u"SET PRINTER TO \\\\server\\laser", "389 4 7"},
      {u"SET PRINTER TO FILE out.prn", "391 7"},
      {u"SET PRINTER TO LPT1", "388 7"},
      {u"SET FIELDS TO a, b /R, c = x + 1", "367 7"},
      {u"SET FIELDS TO ALL LIKE a* EXCEPT b*", "366 7"},
      {u"SET KEY TO RANGE 1, 5 EXCLUDE IN x", "374 10 7"},
      {u"SET KEY TO LOW 1 HIGH 9", "374 4 7"},
      {u"SET KEY TO 7", "374 1 7"},
      {u"SET KEY TO IN x", "417 7"},
      {u"SET KEY 28 TO myproc", "373 7"},
      {u"SET KEY 28 TO", "416 7"},
      {u"SET FUNCTION F2 TO \"dir;\"", "369 7"},
      {u"SET FUNCTION CTRL-F3 TO \"x\"", "369 7"},
      {u"SET FUNCTION F10 TO", "414 7"},
      {u"SET ORDER TO TAG name OF file NOSAVE", "384 1 7"},
      {u"SET ORDER TO name", "384 0 7"},
      {u"SET INDEX TO a, b ORDER TAG c OF d", "372 7"},
      {u"SET FILTER TO x > 1", "368 2 7"},
      {u"SET FILTER TO FILE q.qry", "368 1 7"},
      {u"SET SKIP TO a, b", "399 7"},
      {u"SET CARRY TO a, b ADDITIVE", "350 1 7"},
      {u"SET ALTERNATE TO log.txt ADDITIVE", "347 1 7"},
      {u"SET ALTERNATE TO", "167 7"},
      {u"SET PROCEDURE TO lib ADDITIVE PERSISTENT", "392 3 7"},
      {u"SET LIBRARY TO lib", "376 7"},
      {u"SET VIEW TO v", "403 7"},
      {u"SET DATABASE TO db", "357 7"},
      {u"SET DEFAULT TO c", "360 7"},
      {u"SET DIRECTORY TO sub", "158 0 7"},
      {u"SET TOPIC TO \"a\" + \"b\"", "401 7"},
      {u"SET TRANSACTION ISOLATION LEVEL READ", "500 7"},
      {u"SET PATH TO c:\\a, c:\\b", "385 7"},
      {u"SET CURRENCY TO \"EUR\"", "353 7"},
      {u"SET DELIMITERS TO \"[]\"", "362 7"},
  };
  for (const Case& c : cases) {
    const Lines code = Listing(c.source);
    // back() on an empty vector is undefined, so the listing must be known to hold something
    // first. ASSERT leaves the whole test, and the cases after a failing one are then not run.
    ASSERT_FALSE(code.empty()) << Narrow(c.source);
    EXPECT_EQ(code.back(), c.last) << Narrow(c.source);
  }
}

TEST_F(SetStatementCode, RelationsCompileLastFirstAndStopAfterNine) {
  const Lines code = Listing(u"SET RELATION TO a INTO b CONSTRAIN, c INTO d INTEGRITY CASCADE ADDITIVE");
  // Per relation: the key's text, its inline block (96 98 27 ... 98 63),
  // the alias and the bits; the second relation comes first.
  ASSERT_GE(code.size(), 4u);
  // The number of relations is the last value pushed before 395.
  EXPECT_EQ(code[code.size() - 2], "27 2");
  EXPECT_EQ(code.back(), "395 1 7");
  std::vector<std::string> bits;
  // Keeps the two pushes of relation bits and passes over other 27s, such as the counts. 3 comes
  // from the CASCADE relation written second and 8 from the CONSTRAIN relation written first, so
  // the order found shows that the last relation is compiled first.
  for (const std::string& s : code)
    if (s == "27 3" || s == "27 8") bits.push_back(s);
  EXPECT_EQ(bits, (Lines{"27 3", "27 8"}));

  std::u16string ten = u"SET RELATION TO a1 INTO b1";
  // Appends relations 2 to 10; i % 10 turns 10 into the digit 0, so the last key is a0. That makes
  // ten relations, one above the limit of nine, and the line is refused with 97.
  for (int i = 2; i <= 10; ++i) ten += u", a" + std::u16string(1, u'0' + i % 10) + u" INTO b";
  EXPECT_EQ(ErrorOf(ten), 97u);
}

}  // namespace
}  // namespace vorn
