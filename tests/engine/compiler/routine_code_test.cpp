// The code that routine headers, declarations and the memory-variable and
// RETURN statements compile into.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

using testing::Instruction;
using Codes = std::vector<unsigned>;

class RoutineCode : public testing::ProgramFileCode {
 protected:
  static std::u16string Name(uint16_t id) { return NameTableText(id); }
};

TEST_F(RoutineCode, FunctionHeaderDeclaresItsParametersAsLocals) {
  std::vector<Instruction> code = Compile(u"FUNCTION sum2(a, b)");
  Codes ops;
  for (const Instruction& i : code) ops.push_back(i.op);
  EXPECT_EQ(ops, (Codes{94, 237, 9, 9, 27, 272}));
  EXPECT_EQ(code[0].operands[0], 6u);  // the line before the header
  EXPECT_EQ(Name(code[1].operands[0]), u"SUM2");
  EXPECT_EQ(Name(code[2].operands[0]), u"A$SUM2");
  EXPECT_EQ(Name(code[3].operands[0]), u"B$SUM2");
  EXPECT_EQ(code[5].operands, (std::vector<uint16_t>{0, 7}));
  ASSERT_EQ(CodeGen().procedureDirectory.size(), 1u);
  const ProcedureDirectoryEntry& entry = CodeGen().procedureDirectory[0];
  EXPECT_EQ(entry.kind, 1);
  // Positions count bytes: 94 and 237 with their operands fill five 16-bit words, which gives 10.
  // The entry therefore points at the parameter code, not at the 94.
  EXPECT_EQ(entry.position, 10u);  // just after the 237
  EXPECT_EQ(Name(entry.nameId), u"SUM2");
  EXPECT_EQ(Compiler().parametersOpen, 0);
  EXPECT_EQ(Compiler().routineKind, 1);
  // A parameter is referred to by its internal name.
  EXPECT_EQ(Name(Compile(u"? a").front().operands[0]), u"A$SUM2");
}

TEST_F(RoutineCode, ProcedureNamesAndEmptyLists) {
  std::vector<Instruction> code = Compile(u"PROCEDURE lib.prg");
  ASSERT_EQ(code.size(), 2u);
  EXPECT_EQ(code[1].op, 281u);
  EXPECT_EQ(Name(code[1].operands[0]), u"LIB");
  EXPECT_EQ(CodeGen().procedureDirectory.back().kind, 2);
  EXPECT_EQ(Compiler().parametersOpen, 1);  // PARAMETERS may follow
  EXPECT_EQ(Compiler().routineKind, 0);
  // Empty parentheses emit no 9, 27 or 272, yet they still close the parameter list, as the next
  // check shows.
  EXPECT_EQ(Ops(u"FUNCTION f()"), (Codes{94, 237}));
  EXPECT_EQ(Compiler().parametersOpen, 0);
}

TEST_F(RoutineCode, FunctionNamedLikeABuiltinCompilesToNothing) {
  EXPECT_TRUE(Ops(u"FUNCTION len(x)").empty());
  // The skip state outlasts the header: the statement after it compiles to nothing as well, until
  // the next header with an acceptable name clears it. The steps below depend on this order.
  EXPECT_EQ(Compiler().skip, kSkipBuiltinRoutine);
  EXPECT_TRUE(Ops(u"? 1").empty());
  EXPECT_TRUE(CodeGen().procedureDirectory.empty());
  EXPECT_EQ(Ops(u"FUNCTION mine"), (Codes{94, 237}));
  EXPECT_EQ(Compiler().skip, kSkipNone);
}

TEST_F(RoutineCode, LocalAndStaticNamesAndTheStaticInitialiser) {
  // The header has to come first, because the names below take their suffix from the current
  // routine: a static gets two dollar signs (A$$R), a local gets one (X$R).
  Compile(u"FUNCTION r");
  std::vector<Instruction> code = Compile(u"STATIC a = 1, b");
  Codes ops;
  for (const Instruction& i : code) ops.push_back(i.op);
  // For a = 1, 517 and 102 form the test and its jump, 9, 27 and 283 come from the declaration,
  // and 54, 18 and 333 store the literal. b has no initialiser, so it needs neither test nor
  // store.
  EXPECT_EQ(ops, (Codes{9, 517, 102, 27, 283, 54, 18, 333, 9, 27, 283}));
  EXPECT_EQ(Name(code[0].operands[0]), u"A$$R");
  EXPECT_EQ(code[1].operands[0], code[0].operands[0]);
  EXPECT_EQ(Name(code[6].operands[0]), u"A$$R");
  // The 517 test jumps over the initialiser to the next name.
  size_t bytes = 0;
  // Eight instructions belong to a, indexes 0 to 7, and each takes one opcode word plus its
  // operands at two bytes a word. The sum is the offset of the 9 that names b.
  for (size_t k = 0; k < 8; ++k) bytes += 2 * (1 + code[k].operands.size());
  EXPECT_EQ(code[2].operands[0], bytes);
  EXPECT_EQ(Name(code[8].operands[0]), u"B$$R");

  EXPECT_EQ(Ops(u"LOCAL x, y"), (Codes{9, 9, 27, 280}));
  EXPECT_EQ(Ops(u"STATIC x"), (Codes{9, 27, 283}));
  // The LOCAL list is searched first.
  EXPECT_EQ(Name(Compile(u"? x").front().operands[0]), u"X$R");
  // The next routine has names of its own.
  Compile(u"FUNCTION other");
  EXPECT_EQ(Name(Compile(u"? x").front().operands[0]), u"X");
}

TEST_F(RoutineCode, MainRoutineLocalsTakeTheProgramName) {
  EXPECT_EQ(Name(Compile(u"LOCAL m").front().operands[0]), u"M$PROG");
}

TEST_F(RoutineCode, ReturnForms) {
  Compile(u"PROCEDURE p");
  EXPECT_EQ(Ops(u"RETURN"), (Codes{313}));
  EXPECT_EQ(Compiler().skip, 1);  // statements after it compile to nothing
  // Without this reset the next RETURN would compile to nothing, so skip is cleared between the
  // forms.
  Compiler().skip = 0;
  EXPECT_EQ(Ops(u"RETURN TO MASTER"), (Codes{312}));
  Compiler().skip = 0;
  EXPECT_EQ(Ops(u"RETURN TO caller"), (Codes{54, 311}));
  Compiler().skip = 0;
  std::vector<Instruction> value = Compile(u"RETURN 5");
  ASSERT_EQ(value.size(), 2u);
  EXPECT_EQ(value[1].op, 310u);
  EXPECT_EQ(value[1].operands, (std::vector<uint16_t>{0, 7}));
  Compiler().skip = 0;
  // Inside TRY the same statements take other opcodes: 543 replaces 310 for a value, and 542
  // replaces 313 without one.
  Compiler().tryContext = 1;
  std::vector<Instruction> inTry = Compile(u"RETURN 5");
  ASSERT_EQ(inTry.size(), 2u);
  EXPECT_EQ(inTry[1].op, 543u);
  EXPECT_EQ(inTry[1].operands, (std::vector<uint16_t>{0, 7}));
  Compiler().skip = 0;
  EXPECT_EQ(Ops(u"RETURN"), (Codes{542}));
  Compiler().tryContext = 0;
  Compiler().skip = 0;
  Compiler().blockDepth = 1;  // inside IF: the code after it still runs
  EXPECT_EQ(Ops(u"RETURN"), (Codes{313}));
  EXPECT_EQ(Compiler().skip, 0);
  Compiler().blockDepth = 0;
  Compile(u"FUNCTION f");
  // In a function a bare RETURN yields 94 alone, not the 313 of a procedure.
  EXPECT_EQ(Ops(u"RETURN"), (Codes{94}));
}

// The order matters: the table runs in the main routine, RETURN TO MASTER needs a function around
// it to fail with 100, and the Compiling flag cleared near the end is not set again here, so
// checks that need it belong above.
TEST_F(RoutineCode, Errors) {
  struct Case {
    const char16_t* line;
    unsigned error;
  };
  // statement                 error
  const Case cases[] = {
      {u"LOCAL x = 1",          97},
      {u"LOCAL",                67},
      {u"LOCAL 5",              63},
      {u"FUNCTION",             103},
      {u"FUNCTION f(a",         67},
      {u"DECLARE TRUE[3]",      170},
      {u"DECLARE a 3",          67},
      {u"PRIVATE ALL LIKE a* LIKE b*", 98},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.line), c.error) << std::u16string(c.line).size();
  Compile(u"FUNCTION f");
  EXPECT_EQ(ErrorOf(u"RETURN TO MASTER"), 100u);
  Compiler().tryContext = 1;
  EXPECT_EQ(ErrorOf(u"FUNCTION g"), 199u);
  Compiler().tryContext = 0;
  CurrentRunContext()->Clear(RunFlag::Compiling);
  EXPECT_EQ(ErrorOf(u"LOCAL x"), 115u);
  EXPECT_EQ(ErrorOf(u"PARAMETERS a"), 115u);
  EXPECT_EQ(ErrorOf(u"PROCEDURE p"), 115u);
}

TEST_F(RoutineCode, MemoryVariableCommands) {
  EXPECT_EQ(Ops(u"PARAMETERS a, b"), (Codes{9, 9, 27, 272}));
  EXPECT_EQ(Ops(u"PRIVATE a, b"), (Codes{9, 9, 27, 280}));
  EXPECT_EQ(Ops(u"PRIVATE ALL"), (Codes{278}));
  // LIKE goes to position 1 (55) and EXCEPT to position 2 (56) of the frame that 92 opens; EXCEPT
  // alone keeps position 2, as RELEASE shows below.
  EXPECT_EQ(Ops(u"PRIVATE ALL LIKE a* EXCEPT ab*"), (Codes{92, 55, 56, 279}));
  EXPECT_EQ(Ops(u"PUBLIC a"), (Codes{9, 27, 283}));
  EXPECT_EQ(Ops(u"RELEASE a, b"), (Codes{9, 9, 27, 296}));
  EXPECT_EQ(Ops(u"RELEASE ALL"), (Codes{290}));
  EXPECT_EQ(Ops(u"RELEASE ALL EXCEPT x*"), (Codes{92, 56, 291}));
  EXPECT_EQ(Ops(u"QUIT"), (Codes{27, 285}));
  EXPECT_EQ(Ops(u"QUIT WITH 3"), (Codes{54, 285}));
  std::vector<Instruction> declare = Compile(u"DECLARE a[2, 3], b[4]");
  Codes ops;
  for (const Instruction& i : declare) ops.push_back(i.op);
  // Each array is its name, its bounds and the number of bounds, and the number of arrays comes
  // last: a has 2 bounds, b has 1, and the closing 2 counts the arrays for 204.
  EXPECT_EQ(ops, (Codes{9, 54, 54, 27, 9, 54, 27, 27, 204}));
  EXPECT_EQ(declare[3].operands[0], 2u);
  EXPECT_EQ(declare[6].operands[0], 1u);
  EXPECT_EQ(declare[7].operands[0], 2u);
  EXPECT_EQ(Ops(u"PUBLIC ARRAY a[5]"), (Codes{9, 54, 27, 27, 284}));
}

TEST_F(RoutineCode, ProgramCallsAndExpressionStatements) {
  // Bare names are passed by reference; the program name comes last.
  EXPECT_EQ(Ops(u"DO prog WITH a, (b), 3"), (Codes{90, 0, 54, 27, 54, 221}));
  EXPECT_EQ(Ops(u"DO prog"), (Codes{27, 54, 221}));
  EXPECT_EQ(Ops(u"DEBUG"), (Codes{27, 91, 203}));
  Codes deleteCall = Ops(u"DELETE(1)");
  ASSERT_GE(deleteCall.size(), 2u);
  EXPECT_EQ(deleteCall[deleteCall.size() - 2], 89u);
  EXPECT_EQ(deleteCall.back(), 434u);
  EXPECT_EQ(Ops(u"SUSPEND"), (Codes{335}));
  EXPECT_EQ(ErrorOf(u"ACTIVATE WINDOW w"), 201u);
}

}  // namespace
}  // namespace vorn
