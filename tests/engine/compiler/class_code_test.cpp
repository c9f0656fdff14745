// The code that CLASS ... ENDCLASS, its methods and PROTECT compile into, and
// the class statements' errors.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

#include "engine/compiler/class_statements.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

using testing::Instruction;
using Codes = std::vector<unsigned>;

// Compiles class statements line by line into one code buffer and compares the resulting opcode
// listing, operand names and compiler state with fixed expectations. The fixture builds on the
// program-file fixture, which supplies a fresh interpreter, buffer and compiler state and sets the
// Compiling flag that CLASS needs. Tests either list the whole buffer or compile in two steps and
// cut off the instructions of the first. Error tests go through the same compile path and turn the
// thrown error into its number.
class ClassCode : public testing::ProgramFileCode {
 protected:
  void TearDown() override {
    // Runs before the base TearDown, which replaces the Compiler() state and releases the code
    // buffer.
    EndParserClass();
    ProgramFileCode::TearDown();
  }

  // Compiles the lines one after the other into one buffer and lists it.
  std::vector<Instruction> CompileLines(const std::vector<std::u16string>& lines) {
    // CompileLine takes a raw pointer, so the texts are kept in the fixture. The buffer is not
    // reset here: a second call appends to the first one's code and returns the listing of both,
    // though line numbers start at 1 again.
    lines_ = lines;
    uint16_t number = 1;
    for (const std::u16string& line : lines_) CompileLine(line.c_str(), number++);
    return testing::ListCode(CodeGen().codeStart, CodeGen().position);
  }
  static Codes Ops(const std::vector<Instruction>& code) {
    Codes ops;
    for (const Instruction& i : code) ops.push_back(i.op);
    return ops;
  }
  // Stops at the first line that throws; 0 means that the lines all compiled.
  unsigned ErrorOf(const std::vector<std::u16string>& lines) {
    try {
      CompileLines(lines);
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0;
  }
  static std::u16string Name(uint16_t id) { return NameTableText(id); }
  // The byte position of instruction n of a listing.
  static uint16_t Offset(const std::vector<Instruction>& code, size_t n) {
    size_t bytes = 0;
    // An instruction is one 16-bit opcode word plus its operand words, so one with two operands
    // adds 6 bytes.
    for (size_t i = 0; i < n; ++i) bytes += 2 * (1 + code[i].operands.size());
    return static_cast<uint16_t>(bytes);
  }

  std::vector<std::u16string> lines_;
};

TEST_F(ClassCode, PlainClassMakesAnObjectAndDefinesTheClass) {
  std::vector<Instruction> code = CompileLines({u"CLASS Foo"});
  // The 439 calls the constructor of OBJECT, the base when no OF clause is given, and the closing
  // 95 is the jump that ENDCLASS later aims at the member assignments.
  EXPECT_EQ(Ops(code), (Codes{94, 237, 439, 515, 18, 333, 93, 514, 95}));
  EXPECT_EQ(Name(code[1].operands[0]), u"FOO::FOO");
  EXPECT_EQ(code[2].operands, (std::vector<uint16_t>{173, 0}));  // OBJECT::OBJECT
  EXPECT_EQ(Name(code[4].operands[0]), u"THIS");
  EXPECT_EQ(Name(code[7].operands[0]), u"FOO");
  EXPECT_EQ(code[7].operands[1], 0u);
  ASSERT_EQ(CodeGen().procedureDirectory.size(), 1u);
  EXPECT_EQ(CodeGen().procedureDirectory[0].kind, 1u);
  EXPECT_EQ(Name(CodeGen().procedureDirectory[0].nameId), u"FOO::FOO");
  // No ENDCLASS has been compiled, so the class and its constructor are still open.
  EXPECT_EQ(Compiler().inClass, 1);
  EXPECT_EQ(Compiler().constructorOpen, 1);
  EXPECT_EQ(Compiler().blockStack[Compiler().blockDepth - 1], kBlockClass);
}

TEST_F(ClassCode, OfObjectIsAPlainClass) {
  // The base name matches without regard to case and gives the opcodes of a class with no OF, not
  // the 510 and 440 of a derived one.
  EXPECT_EQ(Ops(CompileLines({u"CLASS Foo OF Object"})), (Codes{94, 237, 439, 515, 18, 333, 93, 514, 95}));
}

TEST_F(ClassCode, DerivedClassCallsTheBaseConstructorWithItsArguments) {
  std::vector<Instruction> code = CompileLines({u"CLASS Dog(n, x) OF Animal(n, 1) CUSTOM"});
  // The two 9s after 237 are the parameters n and x. The base call then takes 510 for its name, 90
  // for n, 54 for the literal 1, 27 for the count and 440 for the call.
  EXPECT_EQ(Ops(code), (Codes{94, 237, 9, 9, 27, 272, 510, 90, 54, 27, 440, 515, 18, 333, 9, 514, 95}));
  EXPECT_EQ(Name(code[2].operands[0]), u"N$DOG::DOG");  // the parameters are the constructor's locals
  EXPECT_EQ(Name(code[6].operands[0]), u"ANIMAL::ANIMAL");
  EXPECT_EQ(Name(code[7].operands[0]), u"N$DOG::DOG");  // passed by reference
  EXPECT_EQ(code[9].operands[0], 2u);                    // two arguments
  EXPECT_EQ(Name(code[14].operands[0]), u"ANIMAL");
  EXPECT_EQ(code[15].operands[1], 1u);  // CUSTOM
}

TEST_F(ClassCode, FromFileIsCompiledIntoTheHeaderTwice) {
  Codes ops = Ops(CompileLines({u"CLASS Foo FROM \"base.prg\""}));
  // The file name literal (54) comes once before the base constructor call, ahead of 392, and once
  // after it, ahead of 523.
  EXPECT_EQ(ops, (Codes{94, 237, 54, 392, 439, 515, 18, 333, 54, 523, 93, 514, 95}));
}

TEST_F(ClassCode, MethodsBecomeMembersAssignedBeforeTheBody) {
  std::vector<Instruction> code =
      CompileLines({u"CLASS Foo", u"this.a = 1", u"FUNCTION get", u"RETURN this.a + 1", u"ENDCLASS"});
  Codes ops = Ops(code);
  // header ; jump to M ; body ; 115 THIS 310 1 ; method ; 94 ; M: members ; jump back
  const Codes tail{94, 520, 0, 115, 506, 333, 95};
  ASSERT_GE(ops.size(), tail.size());
  EXPECT_EQ(Codes(ops.end() - static_cast<long>(tail.size()), ops.end()), tail);
  // Counted from the end, the last five are 0, 115, 506, 333 and 95: the method FOO::GET is stored
  // into member GET of THIS, then control jumps back.
  const Instruction& member = code[code.size() - 5];
  EXPECT_EQ(Name(member.operands[0]), u"FOO::GET");
  EXPECT_EQ(Name(code[code.size() - 3].operands[0]), u"GET");
  // The constructor ends by returning THIS with the object flag.
  size_t ret = 0;
  while (ret < code.size() && code[ret].op != 310) ++ret;
  ASSERT_LT(ret, code.size());
  EXPECT_EQ(code[ret - 1].op, 115u);
  EXPECT_EQ(code[ret].operands[0], 1u);
  // The jump after the header goes to M (the 520), the jump at the end back
  // to the body after that jump.
  size_t members = 0;
  while (code[members].op != 520) ++members;
  EXPECT_EQ(code[8].operands[0], Offset(code, members));
  EXPECT_EQ(code.back().operands[0], Offset(code, 9));
  ASSERT_EQ(CodeGen().procedureDirectory.size(), 2u);
  EXPECT_EQ(Name(CodeGen().procedureDirectory[1].nameId), u"FOO::GET");
  EXPECT_EQ(Compiler().inClass, 0);
  EXPECT_EQ(Compiler().skip, 1);  // statements after the class compile to nothing
  EXPECT_EQ(Compiler().blockDepth, 0);
}

TEST_F(ClassCode, ClassWithoutMethodsAndCustomFinish) {
  Codes ops = Ops(CompileLines({u"CLASS Foo CUSTOM", u"ENDCLASS"}));
  // With an empty body the header's jump is followed at once by the constructor's end, where
  // CUSTOM puts a 518 between THIS and the return. With no methods, 520 is followed directly by
  // the jump back.
  EXPECT_EQ(Codes(ops.end() - 7, ops.end()), (Codes{95, 115, 518, 310, 94, 520, 95}));
}

TEST_F(ClassCode, ReturnInConstructorCodeReturnsThis) {
  CompileLines({u"CLASS Foo"});
  // The next listing starts at the buffer's beginning again, so this count is what must be cut off
  // to leave the RETURN alone.
  const size_t start = testing::ListCode(CodeGen().codeStart, CodeGen().position).size();
  std::vector<Instruction> code = CompileLines({u"RETURN"});
  code.erase(code.begin(), code.begin() + static_cast<long>(start));
  EXPECT_EQ(Ops(code), (Codes{115, 310}));
  EXPECT_EQ(code[1].operands[0], 1u);
}

TEST_F(ClassCode, MethodCallsAndQualifiedNames) {
  CompileLines({u"CLASS B OF A", u"FUNCTION f"});
  const size_t start = testing::ListCode(CodeGen().codeStart, CodeGen().position).size();
  std::vector<Instruction> code =
      CompileLines({u"x = f()", u"y = super::f()", u"z = A::f()", u"w = other()", u"PROTECT a, b"});
  code.erase(code.begin(), code.begin() + static_cast<long>(start));
  Codes ops = Ops(code);
  const Codes expected{115, 507, 27, 440, 18, 333,  // a method of the class: THIS's member
                       9,   513, 27,  440, 18, 333,  // SUPER:: starts from this class
                       9,   513, 27,  440, 18, 333,  // A::f
                       510, 27,  440, 18,  333,      // any other name
                       525, 525};
  EXPECT_EQ(ops, expected);
  EXPECT_EQ(Name(code[6].operands[0]), u"B");
  EXPECT_EQ(code[7].operands[1], 1u);
  EXPECT_EQ(Name(code[12].operands[0]), u"A");
  EXPECT_EQ(code[13].operands[1], 0u);
  EXPECT_EQ(Name(code[23].operands[0]), u"A");
  // Entries 23 and 24 are the PROTECT names a and b in upper case, which happen to match the class
  // names above.
  EXPECT_EQ(Name(code[24].operands[0]), u"B");
}

TEST_F(ClassCode, Errors) {
  struct Case {
    std::vector<std::u16string> lines;
    unsigned error;
  };
  const Case cases[] = {
      {{u"ENDCLASS"}, 88},
      {{u"PROTECT a"}, 88},
      {{u"CLASS 5"}, 104},
      {{u"CLASS Array"}, 104},  // the name of a built-in class's constructor
      {{u"CLASS x y"}, 67},
      {{u"CLASS x OF"}, 63},
      {{u"CLASS x OF y(1"}, 62},
      {{u"CLASS x OF y(1 2"}, 63},
      {{u"CLASS x(a"}, 67},
      {{u"CLASS x CUSTOM CUSTOM"}, 98},
      {{u"CLASS x OF y junk"}, 97},
      {{u"CLASS x", u"RETURN 5"}, 375},
      {{u"CLASS x", u"IF .T.", u"ENDCLASS"}, 73},
      {{u"CLASS x", u"PROTECT"}, 0},  // the operand-less command
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.lines), c.error) << std::u16string(c.lines.back()).size();
    // The reset follows each case, so the first one uses the state from the test's own SetUp and
    // the checks after the loop also start fresh.
    TearDown();  // each case starts from an empty file
    SetUp();
  }
  // Without the flag even a stray ENDCLASS gives 115 instead of the 88 in the table, so this check
  // comes before the one for an open class.
  CurrentRunContext()->Clear(RunFlag::Compiling);
  EXPECT_EQ(ErrorOf({u"CLASS x"}), 115u);
  EXPECT_EQ(ErrorOf({u"ENDCLASS"}), 115u);
}

}  // namespace
}  // namespace vorn
