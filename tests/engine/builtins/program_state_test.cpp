/*
 * Checks the built-ins that report on the running program, a set of functions with constant
 * results, and the random generator. The tests build the interpreter state by hand, such as the
 * error record, the call frames and the evaluator hook, and then call the functions by name.
 * FakeEvaluate takes the evaluator's place and counts its calls, so a test can tell a text that
 * was turned away from one that was evaluated. All of this state is global, so it has to be put
 * back after use.
 */
#include <string>
#include <vector>

#include "engine/builtins/program_state_functions.h"
#include "engine/interp/frames.h"
#include "tests/engine/builtins/call_builtin.h"

namespace vorn::test {
namespace {

class ProgramState : public BuiltinTest {
 protected:
  void TearDown() override {
    // Without an evaluator TYPE answers U. The first check of the TYPE test relies on that,
    // whatever test ran before.
    SetExpressionTextEvaluator(nullptr);
    Errors().lastReported = 0;
    Errors().current = 0;
    Errors().sharedArgument.clear();
    BuiltinTest::TearDown();
  }
};

// Shared by the whole file, so a test sets it to 0 before it counts.
int evaluations = 0;

// Stands in for the expression evaluator: "1/" fails to compile (error 10).
unsigned FakeEvaluate(std::u16string_view text, CVar& result) {
  // Counted before the text is looked at, so the failing "1/" counts as well.
  ++evaluations;
  if (text == u"1/") return 10;
  if (text == u"'a'") {
    result.SetString(std::u16string_view(u"a"));
    return 0;
  }
  result.SetInt(1);
  return 0;
}

TEST_F(ProgramState, TypeEvaluatesWithoutReportingAndClearsTheError) {
  ExpectValue(Call(u"TYPE", {S(u"1")}), S(u"U"), "no evaluator yet");
  SetExpressionTextEvaluator(FakeEvaluate);
  evaluations = 0;
  ExpectValue(Call(u"TYPE", {S(u"1")}), S(u"N"), "number");
  ExpectValue(Call(u"TYPE", {S(u"'a'")}), S(u"C"), "text");
  // A number other than 0 is planted here, so that the 0 from ERROR() below proves that TYPE
  // cleared it.
  Errors().lastReported = 12;
  ExpectValue(Call(u"TYPE", {S(u"1/")}), S(u"U"), "compile error");
  ExpectValue(Call(u"ERROR", {}), I(0), "ERROR() after TYPE()");
  EXPECT_EQ(evaluations, 3);
  // FakeEvaluate would give this text type N, so U shows that the length alone decided.
  ExpectValue(Call(u"TYPE", {S(std::u16string(600, u'1'))}), S(u"U"), "too long");
  EXPECT_EQ(evaluations, 3);  // not evaluated
}

TEST_F(ProgramState, ErrorNumbersAndMessages) {
  Errors().lastReported = 7;
  Errors().sharedArgument = u"X.DBF";
  ExpectValue(Call(u"ERROR", {}), I(7), "ERROR()");
  // MESSAGE() without a number fills in the shared argument, here X.DBF. MESSAGE(7) gives the same
  // error's text with an empty argument.
  const Outcome current = Call(u"MESSAGE", {});
  EXPECT_NE(current.value.text.find(u"X.DBF"), std::u16string::npos);
  EXPECT_EQ(Call(u"MESSAGE", {I(7)}).value.text, ErrorMessageText(7, u""));
  ExpectValue(Call(u"MESSAGE", {I(402)}), S(u""), "past the last error");
  ExpectValue(Call(u"MESSAGE", {I(0)}), S(u""), "no error 0");
  ExpectValue(Call(u"LINENO", {}), I(0), "command level");
}

TEST_F(ProgramState, ArgumentsAndNameOfTheRunningRoutine) {
  PushVal(S(u"first"));
  PushVal(I(2));
  Interp().routineName = u"REPORT.PRG";
  Interp().sourceFile = u"C:\\APPS\\REPORT.PRG";
  // The frame takes the two values pushed just before it as its arguments, so they must be on the
  // stack first, in order.
  PushCallFrame(2, 0, nullptr);
  Interp().routineName.clear();
  PushCallFrame(0, 0, nullptr);  // an expression evaluation inside the routine

  // The inner frame has no arguments and no name, yet the answers are those of the routine below
  // it.
  ExpectValue(Call(u"ARGCOUNT", {}), I(2), "ARGCOUNT");
  ExpectValue(Call(u"ARGVECTOR", {I(1)}), S(u"first"), "first argument");
  ExpectValue(Call(u"ARGVECTOR", {I(2)}), I(2), "second argument");
  ExpectValue(Call(u"ARGVECTOR", {I(3)}), L(false), "past the count");
  ExpectValue(Call(u"PROGRAM", {}), S(u"REPORT"), "name without extension");
  ExpectValue(Call(u"PROGRAM", {I(1)}), S(u"C:\\APPS\\REPORT.PRG"), "name it refers to");

  ErrorsAlwaysThrow() = true;
  // Number 0 is an error, while a number past the count merely gives false.
  EXPECT_EQ(Call(u"ARGVECTOR", {I(0)}).error, 158u);
  ErrorsAlwaysThrow() = false;
  ExpectValue(Call(u"ARGVECTOR", {I(0)}), L(false), "after the report");

  // One return for each of the two frames pushed above; the checks below need the command level
  // again.
  ReturnFromCall();
  ReturnFromCall();
  Interp().sourceFile = nullptr;
  ExpectValue(Call(u"ARGCOUNT", {}), I(0), "command level");
  ExpectValue(Call(u"PROGRAM", {}), S(u""), "no named frame");
}

TEST_F(ProgramState, ConstantCompatibilityFunctions) {
  struct Case {
    const char16_t* name;
    std::vector<Val> args;
    Val want;
  };
  // The results do not depend on the arguments: CALL gives empty text for none, for a null and for
  // three.
  for (const Case& c : {Case{u"CALL", {S(u"x"), I(1), I(2)}, S(u"")}, Case{u"CALL", {}, S(u"")},
                        Case{u"DGEN", {I(1)}, I(0)}, Case{u"SETPROPERTY", {I(1), I(2), I(3)}, I(0)},
                        Case{u"READVAL", {}, S(u"")}, Case{u"VARREAD", {}, S(u"")},
                        Case{u"GETINDEX", {}, S(u"")}, Case{u"CATALOG", {}, S(u"")},
                        Case{u"UPDATED", {}, L(false)}, Case{u"NETERROR", {}, L(false)},
                        Case{u"CALL", {Null()}, S(u"")}}) {
    // Four characters are within even the shortest names, CALL and DGEN, so the label never reads
    // past the end.
    ExpectValue(Call(c.name, c.args), c.want, std::string(c.name, c.name + 4));
  }
}

TEST_F(ProgramState, RandomRestartsFromAPositiveSeed) {
  const double first = Call(u"RANDOM", {I(1)}).value.num;
  // The state is multiplied by 125 modulo 2796203. Seed 1 gives 15625 (125 * 125) first, and the
  // next draw gives 15625 * 125 = 1953125, still below the modulus.
  EXPECT_DOUBLE_EQ(first, 15625.0 / 2796203);
  EXPECT_DOUBLE_EQ(Call(u"RANDOM", {}).value.num, 1953125.0 / 2796203);
  EXPECT_EQ(Call(u"RANDOM", {I(1)}).value.num, first);
  // The value after a negative seed is not predictable here, so only its range from 0 up to but
  // not including 1 is checked.
  const double fromClock = Call(u"RANDOM", {I(-1)}).value.num;
  EXPECT_GE(fromClock, 0.0);
  EXPECT_LT(fromClock, 1.0);
  // A seed that is a multiple of the modulus does not stop the generator at 0.
  Call(u"RANDOM", {I(2796203)});
  // Under plain multiplication a state of 0 would stay 0 in every later draw.
  EXPECT_GT(Call(u"RANDOM", {}).value.num, 0.0);
}

}  // namespace
}  // namespace vorn::test
