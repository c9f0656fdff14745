/*
 * Runs the interpreter's operator opcodes on the real value stack and checks results, raised error
 * numbers and stack balance. A Val describes an operand; Push turns it into a cell, Exec points
 * Regs.pc at a small code array and calls the opcode's entry in OpcodeHandlerTable, and ExpectCell
 * compares the cell left behind. The stack grows downwards, so a push lowers Regs.sp and a binary
 * operator ends one cell below its start. Registers, set state and hooks are global, so the
 * fixture must set up the stack and handlers before an opcode runs and undo a test's changes
 * afterwards.
 */
#include "engine/interp/operators.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/stack.h"
#include "engine/objects/supports.h"
#include "resources/strings.h"
#include "tests/engine/interp/fake_fields.h"

namespace vorn {
namespace {

constexpr int32_t kDay = 2460000;  // a day number of 2023
// Twelve hours in milliseconds, 12 * 3600 * 1000, so a date-time with this part lies 0.5 days
// after its date.
constexpr int32_t kHalfDay = 43200000;
constexpr int32_t kMaxForTest = std::numeric_limits<int32_t>::max();

// A pushed cell whose slot may still carry a dropped value's type.
CVar* Fresh() {
  CVar* c = VmPush();
  c->type = kTypeFree;
  c->w[0] = 0;
  return c;
}

// A value to push, by kind.
struct Val {
  uint8_t type;
  // Also carries a logical value as 0 or 1 and, for a null kind, the number pushed with it, such
  // as the length of a null string.
  double num = 0;
  std::u16string text;
  int32_t day = 0, ms = 0;
};
Val Make(uint8_t type, double num, std::u16string text = {}, int32_t day = 0, int32_t ms = 0) {
  Val v;
  v.type = type;
  v.num = num;
  v.text = std::move(text);
  v.day = day;
  v.ms = ms;
  return v;
}
Val I(int32_t v) { return Make(kTypeInteger, v); }
Val N(double v) { return Make(kTypeNumber, v); }
Val S(std::u16string t) { return Make(kTypeString, 0, std::move(t)); }
Val L(bool b) { return Make(kTypeLogical, b ? 1 : 0); }
Val D(int32_t day) { return Make(kTypeDate, 0, {}, day); }
Val T(int32_t ms) { return Make(kTypeTime, 0, {}, 0, ms); }
Val DT(int32_t day, int32_t ms) { return Make(kTypeDateTime, 0, {}, day, ms); }
// For a null string n is its length, which concatenation still adds up; the other nulls in the
// tables leave it 0.
Val Z(uint8_t kind, uint32_t n = 0) { return Make(kind, n); }

void Push(const Val& v) {
  switch (v.type) {
    case kTypeInteger: Fresh()->SetInt(static_cast<int32_t>(v.num)); break;
    case kTypeNumber: Fresh()->SetDouble(v.num); break;
    case kTypeString: Fresh()->SetString(std::u16string_view(v.text)); break;
    case kTypeLogical: Fresh()->InitLogicalRaw(v.num != 0); break;
    case kTypeDate: Fresh()->InitDate(v.day); break;
    case kTypeTime: Fresh()->InitTime(v.ms); break;
    case kTypeDateTime: Fresh()->InitDateTime(v.day, v.ms); break;
    // The null kinds end here, so a kind without a case above is pushed as a null of that type.
    default: VmPushNull(v.type, static_cast<uint32_t>(v.num)); break;
  }
}

unsigned Exec(uint16_t op, uint16_t operand = 0) {
  uint16_t code[4] = {op, operand, 0, 0};
  Regs.pc = code;
  try {
    OpcodeHandlerTable[op]();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// Like Exec, but for the text that goes with the error. A handler that returns normally gives a
// marker text, so a missing error fails the comparison instead of passing as an empty argument.
std::u16string RaisedArgument(uint16_t op) {
  uint16_t code[2] = {op, 0};
  Regs.pc = code;
  try {
    OpcodeHandlerTable[op]();
  } catch (const RuntimeError& e) {
    return e.argument;
  }
  return u"(no error)";
}

// Checks a cell against an expected value: same type, same payload.
void ExpectCell(const VarType& c, const Val& want, const std::string& what) {
  // The payload can be read only by its type, so a wrong type ends the check here. The assertion
  // leaves just this function; the calling test goes on.
  ASSERT_EQ(int(c.type), int(want.type)) << what;
  switch (want.type) {
    case kTypeInteger: EXPECT_EQ(c.Int(), int32_t(want.num)) << what; break;
    case kTypeNumber:
      // NaN is unequal even to itself, so it needs its own test; other numbers may differ by a few
      // units in the last place.
      if (std::isnan(want.num))
        EXPECT_TRUE(std::isnan(c.Num())) << what;
      else
        EXPECT_DOUBLE_EQ(c.Num(), want.num) << what;
      break;
    case kTypeString:
    case kTypeNullString:
      if (want.type == kTypeString) {
        EXPECT_EQ(c.View(), want.text) << what;
      } else {
        // A null string has no text to compare, only the length it was made with.
        EXPECT_EQ(c.Len(), uint32_t(want.num)) << what;
      }
      break;
    case kTypeLogical: EXPECT_EQ(c.Int(), int(want.num)) << what; break;
    case kTypeDate: EXPECT_EQ(c.Int(), want.day) << what; break;
    case kTypeTime: EXPECT_EQ(c.Int(), want.ms) << what; break;
    case kTypeDateTime:
      EXPECT_EQ(c.Int(), want.day) << what;
      // A date-time keeps its day in the first word, which Int() reads, and its milliseconds in
      // the second.
      EXPECT_EQ(int32_t(c.w[1]), want.ms) << what;
      break;
    // Other nulls carry nothing that is compared, so the type check above is the whole test.
    default: break;
  }
}

class Operators : public ::testing::Test {
 protected:
  void SetUp() override {
    InitValueStack();
    RegisterOperatorHandlers();
    // Tests change switches, precision and echo in the global set state; this copy lets TearDown
    // put them back.
    saved_ = GetSetState();
  }
  void TearDown() override {
    while (Regs.sp < Regs.fp) VmDrop();
    GetSetState() = saved_;
    // The hooks may point at functions and variables of one test, so they are cleared before
    // another test runs.
    ErrorHooks().onErrorSet = nullptr;
    SetCompoundTargetResolver(nullptr);
    SetCompoundAssignmentEcho(nullptr);
  }
  // Runs a binary opcode on two values; the stack must end one cell higher.
  unsigned Binary(uint16_t op, const Val& left, const Val& right) {
    // Two pushes lower the pointer by two cells and the operator takes one back, hence base - 1.
    // The position is checked only on success, because an error may leave the operands in place.
    CVar* base = Regs.sp;
    Push(left);
    Push(right);
    unsigned error = Exec(op);
    if (!error) {
      EXPECT_EQ(Regs.sp, base - 1) << "op " << op;
    }
    return error;
  }
  // Drops the result after reading it, so a table of relations can run in a loop without the stack
  // growing.
  bool Relation(uint16_t op, const Val& left, const Val& right) {
    EXPECT_EQ(Binary(op, left, right), 0u);
    EXPECT_EQ(Regs.sp->type, kTypeLogical);
    bool b = Regs.sp->Int() != 0;
    VmDrop();
    return b;
  }
  SetState saved_;
};

// ---- comparison ----

TEST_F(Operators, RelationalTable) {
  // As a double this is 0.30000000000000004, not 0.3, so the two are equal only because comparison
  // rounds to the set precision.
  const double pointThree = 0.1 + 0.2;
  // OP_EQUAL compares strings over the length of the right operand: "abc" equals "ab" and the
  // empty string, but "ab" does not equal "abc". OP_EXACT_EQUAL needs the whole text and ignores
  // trailing blanks. A string beside a number is compared by value if it reads as one; "5x" does
  // not, so equal and less are both false and only not-equal is true. A date beside a date-time
  // counts as that day at midnight.
  struct Case {
    uint16_t op;
    Val left, right;
    bool expected;
  } cases[] = {
      {OP_EQUAL, I(1), N(1.0), true},
      {OP_EQUAL, N(pointThree), N(0.3), true},
      {OP_EQUAL, S(u"abc"), S(u"ab"), true},
      {OP_EXACT_EQUAL, S(u"abc"), S(u"ab"), false},
      {OP_EXACT_EQUAL, S(u"ab "), S(u"ab"), true},
      {OP_EQUAL, S(u"ab"), S(u"abc"), false},
      {OP_EQUAL, S(u"abc"), S(u""), true},
      {OP_LESS, S(u"ab"), S(u"abc"), true},
      {OP_EQUAL, I(5), S(u"5"), true},
      {OP_EQUAL, I(5), S(u" 5.0 "), true},
      {OP_EQUAL, I(5), S(u"5x"), false},
      {OP_NOT_EQUAL, I(5), S(u"5x"), true},
      {OP_LESS, I(5), S(u"5x"), false},
      {OP_GREATER, I(std::numeric_limits<int32_t>::max()), I(std::numeric_limits<int32_t>::min()), true},
      {OP_LESS, I(-2), I(-1), true},
      {OP_LESS, N(-1.5), N(-1.25), true},
      {OP_GREATER, N(1e10), N(9e9), true},
      {OP_LESS, N(-1e10), N(-9e9), true},
      {OP_GREATER, I(0), N(-0.5), true},
      {OP_LESS, I(0), N(0.5), true},
      {OP_EQUAL, N(0.0), N(-0.0), true},
      {OP_LESS_EQUAL, N(2.5), I(3), true},
      {OP_GREATER_EQUAL, N(2.5), I(3), false},
      {OP_EQUAL, N(1.00000000001), I(1), true},  // equal at 10 digits
      {OP_EQUAL, I(1), L(true), true},
      {OP_GREATER, L(true), L(false), true},
      {OP_LESS, T(1000), T(2000), true},
      {OP_EQUAL, D(kDay), DT(kDay, 0), true},
      {OP_EQUAL, D(kDay), DT(kDay, 1000), false},
      {OP_LESS, D(kDay), DT(kDay, 1000), true},
      {OP_GREATER, DT(kDay, 1000), D(kDay), true},
      {OP_LESS, D(kDay), D(kDay + 1), true},
      // Numeric nulls are incomparable with each other, but equal to the
      // character, logical and untyped nulls.
      {OP_EQUAL, Z(kTypeNullInteger), Z(kTypeNullNumber), false},
      {OP_EQUAL, Z(kTypeNullNumber), Z(kTypeNullNumber), false},
      {OP_EQUAL, Z(kTypeNullInteger), Z(kTypeNullString), true},
      {OP_EQUAL, Z(kTypeNullNumber), Z(kTypeNullLogical), true},
      {OP_EQUAL, Z(kTypeNullInteger), Z(kTypeNull), true},
      {OP_EQUAL, Z(kTypeNullDate), Z(kTypeNullDate), true},
      {OP_EQUAL, Z(kTypeNullString), S(u""), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Relation(c.op, c.left, c.right), c.expected)
        << "op " << c.op << " left type " << int(c.left.type) << " right type " << int(c.right.type);
}

TEST_F(Operators, NullAgainstAValueIsFalseExceptForNotEqual) {
  // One null operand makes the pair incomparable, so every operator here answers a logical false,
  // not a null, except not-equal, which answers true.
  const uint16_t ops[] = {OP_LESS, OP_LESS_EQUAL, OP_GREATER, OP_GREATER_EQUAL, OP_EQUAL, OP_EXACT_EQUAL, OP_NOT_EQUAL};
  const std::pair<Val, Val> pairs[] = {
      {Z(kTypeNullInteger), I(1)}, {I(1), Z(kTypeNullNumber)}, {S(u"a"), Z(kTypeNullString, 1)},
      {Z(kTypeNullString, 1), S(u"a")}, {D(kDay), Z(kTypeNullDate)}, {L(true), Z(kTypeNullLogical)},
      {S(u"a"), Z(kTypeNull)},
  };
  for (const auto& [left, right] : pairs)
    for (uint16_t op : ops)
      EXPECT_EQ(Relation(op, left, right), op == OP_NOT_EQUAL)
          << "op " << op << " left type " << int(left.type) << " right type " << int(right.type);
}

TEST_F(Operators, SetExactAndPrecision) {
  // With this switch on, OP_EQUAL also needs the whole text, but trailing blanks on either side
  // still do not count.
  GetSetState().switches[kSetExact] = 1;
  EXPECT_FALSE(Relation(OP_EQUAL, S(u"abc"), S(u"ab")));
  EXPECT_TRUE(Relation(OP_EQUAL, S(u"ab  "), S(u"ab")));
  EXPECT_TRUE(Relation(OP_EQUAL, S(u"ab"), S(u"ab ")));
  GetSetState().switches[kSetExact] = 0;
  // 1.00000000001 has twelve significant digits, so at 15 it differs from 1, while at 10 it rounds
  // to 1.
  GetSetState().precision = 15;
  EXPECT_FALSE(Relation(OP_EQUAL, N(1.00000000001), I(1)));
  EXPECT_TRUE(Relation(OP_GREATER, N(1.00000000001), I(1)));
  // This literal is already 1.0 as a double, so it would be equal at any precision.
  EXPECT_TRUE(Relation(OP_EQUAL, N(1.0000000000000001), I(1)));
  GetSetState().precision = 10;
  // Rounding to ten digits can carry into the exponent.
  EXPECT_TRUE(Relation(OP_EQUAL, N(9.99999999999), I(10)));
  EXPECT_TRUE(Relation(OP_EQUAL, N(-9.99999999999), I(-10)));
}

// A minimal object with members, for object identity and member references.
class FakeObject final : public IMemberContainer {
 public:
  // The plain fields are zeroed before Init, so the members do not start with leftover flags.
  FakeObject() {
    for (CVar& m : members) {
      m.flags = m.sysvar = m.reserved = 0;
      m.Init();
    }
  }
  ISupports* QueryInterface(int id) override { return id == kIidMemberContainer ? this : nullptr; }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }  // lives on the test's stack
  // Members are reached by id alone, so a lookup by name finds nothing. The id indexes members
  // directly and is not checked, which limits tests to 0 through 3.
  bool FindMember(uint16_t, uint32_t*, uint32_t) override { return false; }
  void GetMember(uint32_t id, VarType& out) override {
    AsCVar(&out)->Init();
    AssignValue(members[id], out);
  }
  void SetMember(uint32_t id, const VarType& value) override { AssignValue(value, members[id]); }
  ~FakeObject() override {
    for (CVar& m : members) m.Release();
  }
  CVar members[4];
  uint32_t refs = 1;
};

// The added reference belongs to the pushed cell and is given back when the cell is consumed or
// dropped; the checks that refs ends at 1 rest on this.
void PushObject(FakeObject& o) { VmPushObject(&o), o.AddRef(); }
void PushMemberReference(FakeObject& o, uint32_t id) {
  PushObject(o);
  // The third word turns an object cell into a reference to one member. An id of 0 means the
  // object itself, so member 0 cannot be named this way.
  Regs.sp->w[2] = id;
}

TEST_F(Operators, ObjectsCompareByIdentity) {
  FakeObject a, b;
  PushObject(a);
  PushObject(a);
  EXPECT_EQ(Exec(OP_EQUAL), 0u);
  EXPECT_EQ(Regs.sp->Int(), 1);
  VmDrop();
  // Distinct objects have no order: equal and less are both false, and only not-equal is true.
  for (uint16_t op : {OP_EQUAL, OP_LESS, OP_NOT_EQUAL}) {
    PushObject(a);
    PushObject(b);
    EXPECT_EQ(Exec(op), 0u);
    EXPECT_EQ(Regs.sp->Int(), op == OP_NOT_EQUAL) << op;
    VmDrop();
  }
  // Back to the test's own reference, so the operators released both operands.
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
}

TEST_F(Operators, StringObjectsAreObjectsFirst) {
  CVar text;
  text.flags = text.sysvar = 0;
  text.Init();
  text.SetString(u"abc");
  ISupports* one = NewStringObjectFromCell(text);
  ISupports* two = NewStringObjectFromCell(text);
  auto pushBoxed = [](ISupports* o) { Fresh()->SetStringObject(o); };
  pushBoxed(one);
  pushBoxed(two);
  Exec(OP_EQUAL);
  EXPECT_EQ(Regs.sp->Int(), 0);  // two distinct objects: incomparable
  VmDrop();
  pushBoxed(one);
  Push(S(u"abc"));
  Exec(OP_EQUAL);
  EXPECT_EQ(Regs.sp->Int(), 1);  // an object and a plain string: by text
  VmDrop();
  one->Release();
  two->Release();
  text.Release();
}

TEST_F(Operators, CompareValuesLeavesTheCellsAlone) {
  CVar a, b;
  a.flags = b.flags = a.sysvar = b.sysvar = 0;
  a.Init();
  b.Init();
  a.SetString(u"abc");
  b.SetString(u"ab");
  EXPECT_EQ(CompareValues(a, b, false), kCompareEqual);
  // The last argument asks for exact comparison: over the length of "ab" the texts are equal, in
  // full the longer one is greater.
  EXPECT_EQ(CompareValues(a, b, true), kCompareGreater);
  EXPECT_EQ(CompareValues(b, a, true), kCompareLess);
  b.SetDouble(std::nan(""));
  // NaN is incomparable even with the same cell, so identity is no shortcut to equality.
  EXPECT_EQ(CompareValues(b, b, false), kCompareIncomparable);
  EXPECT_EQ(a.View(), u"abc");
  a.Release();
  EXPECT_EQ(CompareTextsForRelation(u"B", u"a", false), 1);  // letters in alphabetical order
  CVar* base = Regs.sp;
  Push(S(u"abc"));
  Push(S(u"ab"));
  // This one takes both operands off the stack and returns the outcome instead of pushing it, so
  // the pointer is back at base.
  EXPECT_EQ(CompareTopValues(true), kCompareGreater);
  EXPECT_EQ(Regs.sp, base);
}

TEST_F(Operators, FieldOperands) {
  // Field cells stand for a value held by the field layer, and the operators must fetch it before
  // they work. The fourth item of each description marks the field as null.
  testing::FakeFieldLayer fields;
  VarType number = fields.Cell({5, 4, 0, false, 5, u"", kBlankDate, kBlankTime});
  VarType nullNumber = fields.Cell({5, 4, 0, true, 0, u"", kBlankDate, kBlankTime});
  VarType text = fields.Cell({1, 4, 0, false, 0, u"ab  ", kBlankDate, kBlankTime});
  VarType nullDate = fields.Cell({2, 8, 0, true, 0, u"", kBlankDate, kBlankTime});
  auto pushField = [](const VarType& f) { Fresh()->CopyValueFrom(f); };

  pushField(number);
  Push(I(1));
  ASSERT_EQ(Exec(OP_ADD), 0u);
  // The fetched 5 plus 1 is an integer, so the field operand does not turn the sum into a number.
  ExpectCell(*Regs.sp, I(6), "field + 1");
  VmDrop();

  pushField(nullNumber);
  Push(I(1));
  Exec(OP_EQUAL);
  EXPECT_EQ(Regs.sp->Int(), 0);
  VmDrop();

  pushField(text);
  Push(S(u"ab"));
  // The field holds its text padded to four characters; the trailing blanks do not count even in
  // exact comparison.
  Exec(OP_EXACT_EQUAL);
  EXPECT_EQ(Regs.sp->Int(), 1);
  VmDrop();

  // A null date field equals a date null (both null), but not a date.
  pushField(nullDate);
  Push(Z(kTypeNullDate));
  Exec(OP_EQUAL);
  EXPECT_EQ(Regs.sp->Int(), 1);
  VmDrop();
  pushField(nullDate);
  Push(D(kDay));
  Exec(OP_NOT_EQUAL);
  EXPECT_EQ(Regs.sp->Int(), 1);
  VmDrop();
}

// ---- logical operators ----

TEST_F(Operators, NotAndContainedIn) {
  Push(L(true));
  Exec(OP_NOT);
  ExpectCell(*Regs.sp, L(false), ".NOT. .T.");
  VmDrop();
  // Negating a null gives a null of the same kind, neither true nor false.
  for (uint8_t kind : {kTypeNullLogical, kTypeNull}) {
    Push(Z(kind));
    Exec(OP_NOT);
    EXPECT_EQ(Regs.sp->type, kind);
    VmDrop();
  }
  Push(I(1));
  EXPECT_EQ(Exec(OP_NOT), 163u);
  VmDrop();

  // True when the left text occurs within the right one. The empty string counts as contained in
  // nothing, and a null on either side gives false, not null.
  struct Case {
    Val left, right;
    bool expected;
  } cases[] = {
      {S(u"b"), S(u"abc"), true},   {S(u"bd"), S(u"abc"), false}, {S(u""), S(u"abc"), false},
      {Z(kTypeNullString, 1), S(u"abc"), false}, {S(u"a"), Z(kTypeNull), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Relation(OP_CONTAINED_IN, c.left, c.right), c.expected);
  EXPECT_EQ(Binary(OP_CONTAINED_IN, I(5), S(u"5")), 163u);
}

TEST_F(Operators, ShortCircuitJumps) {
  // The operand 12 is a byte offset from the start of the block, so a taken jump lands on word 6;
  // one not taken moves past the two-word instruction to word 2.
  uint16_t code[8] = {0, 12, 0, 0, 0, 0, 0, 0};
  CodeBlockSlot block;
  block.code = reinterpret_cast<uint8_t*>(code);
  // The jump target is computed from the current block, so the handler needs this slot in place
  // before it runs.
  Regs.codeBlock = &block;
  CVar* base = Regs.sp;
  struct Case {
    uint16_t op;
    bool value, jumps;
  } cases[] = {
      {OP_JUMP_IF_TRUE_EXPR, true, true},
      {OP_JUMP_IF_TRUE_EXPR, false, false},
      {OP_JUMP_IF_FALSE_EXPR, false, true},
      {OP_JUMP_IF_FALSE_EXPR, true, false},
  };
  for (const Case& c : cases) {
    code[0] = c.op;
    Regs.pc = code;
    Interp().restartPoint = code;
    Push(L(c.value));
    OpcodeHandlerTable[c.op]();
    EXPECT_EQ(Regs.pc, c.jumps ? code + 6 : code + 2) << c.op;
    // Inside an expression: RETRY still starts the statement from its start.
    EXPECT_EQ(Interp().restartPoint, code);
    // The deciding value stays as the result; otherwise it is gone.
    EXPECT_EQ(Regs.sp, c.jumps ? base - 1 : base) << c.op;
    if (c.jumps) {
      EXPECT_EQ(Regs.sp->Int(), int(c.value));
    }
    while (Regs.sp < base) VmDrop();
  }
  // The slot and the code are locals, so the registers must not keep pointing at them.
  Regs.codeBlock = nullptr;
  Interp().restartPoint = nullptr;
}

// ---- arithmetic ----

TEST_F(Operators, ArithmeticTable) {
  // Expected where a number overflows, as in 1e308 * 10, and for a modulus by zero.
  const double nan = std::nan("");
  // Integer results outside these limits widen to a number: the maximum plus 1 gives 2147483648.0.
  // The minimum modulo -1 must give 0, although plain C++ does not define that operation.
  const int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  // Days are the unit for dates and date-times, seconds for times. Adding 2.9 to a date drops the
  // fraction and moves it 2 days; adding 0.5 to a date-time adds 43200000 ms. Times wrap at
  // midnight: 86402 s plus 1 s is 86403 s, which leaves 3 s or 3000 ms. Arithmetic with a blank
  // date leaves it blank, and a difference with a blank operand is 0.
  struct Case {
    uint16_t op;
    // A null operand gives a null result. Sum, difference, product and modulus of numbers keep the
    // null's kind, an untyped null stays untyped, and division and power give a number null even
    // for an integer null, matching their plain results. Null strings add their lengths, 2 + 1 =
    // 3. Subtracting strings moves the left one's trailing blanks to the end, so "ab  " - "cd" is
    // "abcd  ".
    Val left, right, expected;
  } cases[] = {
      {OP_ADD, I(2), I(3), I(5)},
      {OP_ADD, I(kMax), I(1), N(2147483648.0)},
      {OP_ADD, I(2), N(0.5), N(2.5)},
      {OP_SUBTRACT, I(kMin), I(1), N(-2147483649.0)},
      {OP_MULTIPLY, I(6), I(7), I(42)},
      {OP_MULTIPLY, I(65536), I(65536), N(4294967296.0)},
      {OP_MULTIPLY, N(1e308), N(10), N(nan)},
      {OP_MODULUS, I(7), I(-2), I(1)},
      {OP_MODULUS, I(-7), I(2), I(-1)},
      {OP_MODULUS, I(kMin), I(-1), I(0)},
      {OP_MODULUS, I(5), I(0), N(nan)},
      {OP_MODULUS, N(5.5), I(2), N(1.5)},
      {OP_MODULUS, N(5.5), N(0), N(nan)},
      {OP_DIVIDE, I(6), I(3), N(2)},
      {OP_DIVIDE, I(1), I(0), N(3.4028234663852886e+38)},
      {OP_POWER, I(2), I(10), N(1024)},
      {OP_POWER, N(-8), I(3), N(-512)},
      // typed nulls
      {OP_ADD, Z(kTypeNullInteger), I(1), Z(kTypeNullInteger)},
      {OP_ADD, I(1), Z(kTypeNullNumber), Z(kTypeNullNumber)},
      {OP_ADD, Z(kTypeNullInteger), Z(kTypeNull), Z(kTypeNull)},
      {OP_SUBTRACT, Z(kTypeNullNumber), N(1), Z(kTypeNullNumber)},
      {OP_MULTIPLY, Z(kTypeNullNumber), I(2), Z(kTypeNullNumber)},
      {OP_MULTIPLY, I(2), Z(kTypeNull), Z(kTypeNull)},
      {OP_MODULUS, I(2), Z(kTypeNullInteger), Z(kTypeNullInteger)},
      {OP_DIVIDE, I(2), Z(kTypeNullInteger), Z(kTypeNullNumber)},
      {OP_POWER, Z(kTypeNullInteger), I(2), Z(kTypeNullNumber)},
      // dates, times, date-times
      {OP_ADD, D(kDay), I(1), D(kDay + 1)},
      {OP_ADD, I(1), D(kDay), D(kDay + 1)},
      {OP_ADD, D(kDay), N(2.9), D(kDay + 2)},
      {OP_ADD, D(kBlankDate), I(1), D(kBlankDate)},
      {OP_ADD, D(kBlankDate - 1), I(1), D(kBlankDate)},
      {OP_ADD, Z(kTypeNullDate), I(1), Z(kTypeNullDate)},
      {OP_ADD, D(kDay), Z(kTypeNullInteger), Z(kTypeNullDate)},
      {OP_ADD, DT(kDay, 0), N(0.5), DT(kDay, kHalfDay)},
      {OP_ADD, T(1000), I(2), T(3000)},
      {OP_ADD, I(86402), T(1000), T(3000)},
      {OP_SUBTRACT, D(kDay + 3), D(kDay), I(3)},
      {OP_SUBTRACT, D(kDay), D(kBlankDate), I(0)},
      {OP_SUBTRACT, D(kDay), I(1), D(kDay - 1)},
      {OP_SUBTRACT, D(kDay), Z(kTypeNullDate), Z(kTypeNullInteger)},
      {OP_SUBTRACT, D(kDay), DT(kDay, kHalfDay / 2), N(-0.25)},
      {OP_SUBTRACT, DT(kDay, kHalfDay), D(kDay), N(0.5)},
      {OP_SUBTRACT, DT(kDay, kHalfDay), N(0.5), DT(kDay, 0)},
      {OP_SUBTRACT, DT(kDay, 0), Z(kTypeNullDateTime), Z(kTypeNullNumber)},
      {OP_SUBTRACT, T(5000), T(2000), N(3)},
      {OP_SUBTRACT, T(5000), T(kBlankTime), N(0)},
      {OP_SUBTRACT, T(5000), I(2), T(3000)},
      // strings
      {OP_ADD, S(u"ab"), S(u"cd"), S(u"abcd")},
      {OP_SUBTRACT, S(u"ab  "), S(u"cd"), S(u"abcd  ")},
      {OP_SUBTRACT, S(u"  "), S(u"x"), S(u"x  ")},
      {OP_ADD, S(u""), Z(kTypeNullString, 0), Z(kTypeNullString, 0)},
      {OP_ADD, Z(kTypeNullString, 2), S(u"x"), Z(kTypeNullString, 3)},
      {OP_ADD, S(u"ab"), Z(kTypeNull), Z(kTypeNull)},
      {OP_SUBTRACT, S(u"ab"), Z(kTypeNull), Z(kTypeNull)},
  };
  for (const Case& c : cases) {
    const std::string what = "op " + std::to_string(c.op) + " left type " + std::to_string(c.left.type) +
                             " right type " + std::to_string(c.right.type) + " value " + std::to_string(c.left.num);
    ASSERT_EQ(Binary(c.op, c.left, c.right), 0u) << what;
    ExpectCell(*Regs.sp, c.expected, what);
    VmDrop();
  }
}

TEST_F(Operators, ArithmeticErrors) {
  // The number depends on the pair and its order: a date minus a time raises 188, but a time minus
  // a date-time raises 163.
  struct Case {
    uint16_t op;
    Val left, right;
    unsigned error;
  } cases[] = {
      {OP_SUBTRACT, I(1), D(kDay), 188},
      {OP_SUBTRACT, N(1), DT(kDay, 0), 188},
      {OP_ADD, L(true), L(true), 188},
      {OP_ADD, D(kDay), D(kDay), 188},
      {OP_SUBTRACT, D(kDay), T(1), 188},
      {OP_SUBTRACT, T(1), DT(kDay, 0), 163},
      {OP_MULTIPLY, S(u"2"), I(2), 163},
      {OP_DIVIDE, I(2), L(true), 163},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Binary(c.op, c.left, c.right), c.error) << "op " << c.op;
    while (Regs.sp < Regs.fp) VmDrop();
  }
  Push(I(2));
  Push(S(u"x"));
  // The argument names the type that was expected, not the one that was found.
  EXPECT_EQ(RaisedArgument(OP_MULTIPLY), CompilerMessageText(kKindNumeric));
}

TEST_F(Operators, PowerDomainErrors) {
  // Error 164 returns while no ON ERROR is set: the result is not-a-number.
  GetSetState().echo = false;
  // The square root of a negative number has no real value.
  ASSERT_EQ(Binary(OP_POWER, N(-8), N(0.5)), 0u);
  EXPECT_TRUE(std::isnan(Regs.sp->Num()));
  VmDrop();
  // Zero to the power zero counts as a domain error too, although the C library's pow gives 1.
  ASSERT_EQ(Binary(OP_POWER, I(0), I(0)), 0u);
  EXPECT_TRUE(std::isnan(Regs.sp->Num()));
  VmDrop();
  // With an ON ERROR handler reported as set, the same operands raise error 164 instead of
  // returning a result.
  ErrorHooks().onErrorSet = [](bool) { return true; };
  Push(N(-8));
  Push(N(0.5));
  EXPECT_EQ(RaisedArgument(OP_POWER), ResourceString(20567));
  while (Regs.sp < Regs.fp) VmDrop();
  EXPECT_EQ(Binary(OP_POWER, I(0), I(0)), 164u);
  ErrorHooks().onErrorSet = nullptr;
}

// Two integers change type when negated: 0 becomes the number 0.0, and the minimum becomes
// 2147483648.0, which no 32-bit integer can hold.
TEST_F(Operators, UnaryMinus) {
  struct Case {
    Val in, out;
  } cases[] = {
      {I(5), I(-5)},
      {I(0), N(0.0)},
      {I(std::numeric_limits<int32_t>::min()), N(2147483648.0)},
      {N(2.5), N(-2.5)},
      {Z(kTypeNullInteger), Z(kTypeNullInteger)},
      {Z(kTypeNullNumber), Z(kTypeNullNumber)},
  };
  for (const Case& c : cases) {
    Push(c.in);
    ASSERT_EQ(Exec(OP_NEGATE), 0u);
    ExpectCell(*Regs.sp, c.out, "negate type " + std::to_string(c.in.type));
    if (c.out.type == kTypeNumber && c.out.num == 0) {
      // 0.0 and -0.0 compare equal, so ExpectCell cannot tell them apart; the sign bit has to be
      // tested by itself.
      EXPECT_FALSE(std::signbit(Regs.sp->Num()));
    }
    VmDrop();
  }
  Push(S(u"a"));
  EXPECT_EQ(RaisedArgument(OP_NEGATE), CompilerMessageText(kKindNumeric));
}

// ---- compound assignment ----

class CompoundAssignment : public Operators {
 protected:
  void SetUp() override {
    Operators::SetUp();
    var.flags = var.sysvar = var.reserved = 0;
    var.Init();
  }
  void TearDown() override {
    var.Release();
    Operators::TearDown();
  }
  // Pushes a cell that holds only the address of var, so the operator changes the fixture's
  // variable itself. The cell must be gone before var is.
  void PushReference() {
    CVar* c = Fresh();
    c->type = kTypeIndirect;
    c->PutPtr(0, &var);
  }
  // Sets var by way of the stack, so every kind of Val can be stored through the one switch in
  // Push.
  void SetVar(const Val& v) {
    Push(v);
    AssignValue(*Regs.sp, var);
    VmDrop();
  }
  CVar var;
};

TEST_F(CompoundAssignment, OnAReference) {
  const double nan = std::nan("");
  // Results follow the plain operators, with one difference: dividing 6 by 0 here stores NaN,
  // while OP_DIVIDE on 1 and 0 answers a large finite number. A variable may change type, as 6 /=
  // 4 turns an integer into 1.5.
  struct Case {
    uint16_t op;
    Val before, operand, after;
  } cases[] = {
      {OP_ADD_ASSIGN, I(5), I(3), I(8)},
      {OP_ADD_ASSIGN, D(kDay), I(3), D(kDay + 3)},
      {OP_ADD_ASSIGN, S(u"ab"), S(u"c"), S(u"abc")},
      {OP_SUBTRACT_ASSIGN, S(u"ab "), S(u"c"), S(u"abc ")},
      {OP_SUBTRACT_ASSIGN, I(5), N(0.5), N(4.5)},
      {OP_MULTIPLY_ASSIGN, I(kMaxForTest), I(2), N(2.0 * kMaxForTest)},
      {OP_MULTIPLY_ASSIGN, I(3), Z(kTypeNullNumber), Z(kTypeNullNumber)},
      {OP_DIVIDE_ASSIGN, I(6), I(4), N(1.5)},
      {OP_DIVIDE_ASSIGN, I(6), I(0), N(nan)},
      {OP_MODULUS_ASSIGN, I(7), I(0), N(nan)},
      {OP_MODULUS_ASSIGN, I(7), I(4), I(3)},
  };
  CVar* base = Regs.sp;
  for (const Case& c : cases) {
    SetVar(c.before);
    PushReference();
    Push(c.operand);
    ASSERT_EQ(Exec(c.op), 0u) << c.op;
    // Both the reference and the operand are consumed and no result is pushed; the new value is
    // found only in the target.
    EXPECT_EQ(Regs.sp, base) << c.op;
    ExpectCell(var, c.after, "compound " + std::to_string(c.op));
  }
  for (uint16_t op : {OP_MULTIPLY_ASSIGN, OP_DIVIDE_ASSIGN, OP_MODULUS_ASSIGN}) {
    SetVar(S(u"x"));
    PushReference();
    Push(I(2));
    EXPECT_EQ(Exec(op), 163u) << op;
    while (Regs.sp < base) VmDrop();
  }
  // The target must be a reference.
  Push(I(1));
  Push(I(2));
  EXPECT_EQ(Exec(OP_ADD_ASSIGN), 163u);
}

TEST_F(CompoundAssignment, Increments) {
  CVar* base = Regs.sp;
  struct Case {
    uint16_t op;
    // Passed in an unsigned operand word, so -1 travels as 0xFFFF and the handler must read it as
    // signed. One step is a day for dates and date-times and a second, 1000 ms, for times.
    int16_t step;
    // The prefix form leaves the new value as its result and the postfix form the old one: 1.5
    // becomes 2.5 with 1.5 as the result.
    Val before, after, result;
  } cases[] = {
      {OP_PRE_INCREMENT, 1, I(1), I(2), I(2)},
      {OP_POST_INCREMENT, -1, I(1), I(0), I(1)},
      {OP_PRE_INCREMENT, 1, I(kMaxForTest), N(2147483648.0), N(2147483648.0)},
      {OP_POST_INCREMENT, 1, N(1.5), N(2.5), N(1.5)},
      {OP_PRE_INCREMENT, -1, D(kDay), D(kDay - 1), D(kDay - 1)},
      {OP_PRE_INCREMENT, 1, D(kBlankDate), D(kBlankDate), D(kBlankDate)},
      {OP_PRE_INCREMENT, 1, T(1000), T(2000), T(2000)},
      {OP_POST_INCREMENT, 1, DT(kDay, 5), DT(kDay + 1, 5), DT(kDay, 5)},
      {OP_PRE_INCREMENT, 1, Z(kTypeNullInteger), Z(kTypeNullInteger), Z(kTypeNullInteger)},
  };
  for (const Case& c : cases) {
    SetVar(c.before);
    PushReference();
    ASSERT_EQ(Exec(c.op, static_cast<uint16_t>(c.step)), 0u);
    // The result takes the place of the reference, so one cell remains.
    ASSERT_EQ(Regs.sp, base - 1);
    const std::string what = "increment " + std::to_string(c.op) + " type " + std::to_string(c.before.type);
    ExpectCell(var, c.after, what);
    ExpectCell(*Regs.sp, c.result, what);
    VmDrop();
  }
  SetVar(S(u"a"));
  PushReference();
  EXPECT_EQ(Exec(OP_PRE_INCREMENT, 1), 163u);
  while (Regs.sp < base) VmDrop();
  Push(I(1));
  EXPECT_EQ(Exec(OP_POST_INCREMENT, 1), 163u);
}

TEST_F(CompoundAssignment, MemberReferences) {
  FakeObject object;
  object.members[2].SetInt(10);
  CVar* base = Regs.sp;
  // The operator has to read the member through the container, compute and write it back: 10 + 5 =
  // 15, then 16, then 16 * 2 = 32.
  PushMemberReference(object, 2);
  Push(I(5));
  ASSERT_EQ(Exec(OP_ADD_ASSIGN), 0u);
  EXPECT_EQ(Regs.sp, base);
  ExpectCell(object.members[2], I(15), "member += 5");

  PushMemberReference(object, 2);
  ASSERT_EQ(Exec(OP_POST_INCREMENT, 1), 0u);
  ExpectCell(*Regs.sp, I(15), "member++ result");
  ExpectCell(object.members[2], I(16), "member++");
  VmDrop();

  PushMemberReference(object, 2);
  Push(I(2));
  ASSERT_EQ(Exec(OP_MULTIPLY_ASSIGN), 0u);
  ExpectCell(object.members[2], I(32), "member *= 2");
  // Each reference pushed above held a count on the object, and all of them are given back.
  EXPECT_EQ(object.refs, 1u);
}

// Kept outside the fixture so that the plain functions below can reach it. The resolver knows only
// id 7; its null answer for another id leads to error 167.
CVar* namedVariable = nullptr;
VarType* TestResolver(uint16_t nameId) { return nameId == 7 ? namedVariable : nullptr; }
int echoCount = 0;
void CountEcho(uint16_t nameId, const VarType&) { echoCount += nameId == 7; }

TEST_F(CompoundAssignment, NamedVariable) {
  namedVariable = &var;
  SetCompoundTargetResolver(TestResolver);
  SetCompoundAssignmentEcho(CountEcho);
  CVar* base = Regs.sp;
  // Runs the opcode on a named target and answers the error number or 0. On an error it drops
  // leftover cells, so each run starts again from base.
  auto run = [&](const Val& operand, bool subtract, uint16_t name = 7) {
    Push(operand);
    // Word 1 is the name's id and word 2 tells subtraction from addition; the operand itself comes
    // from the stack.
    uint16_t code[4] = {OP_NAME_ADD_EXPR, name, uint16_t(subtract), 12};
    Regs.pc = code;
    try {
      OpcodeHandlerTable[OP_NAME_ADD_EXPR]();
    } catch (const RuntimeError& e) {
      while (Regs.sp < base) VmDrop();
      return unsigned(e.number);
    }
    EXPECT_EQ(Regs.sp, base);
    return 0u;
  };
  SetVar(I(5));
  EXPECT_EQ(run(I(3), false), 0u);
  ExpectCell(var, I(8), "name += 3");
  EXPECT_EQ(run(I(10), true), 0u);
  ExpectCell(var, I(-2), "name -= 10");
  SetVar(S(u"ab  "));
  EXPECT_EQ(run(S(u"cd"), true), 0u);
  ExpectCell(var, S(u"abcd  "), "name -= text");
  // A null result keeps the variable's null kind.
  SetVar(I(5));
  EXPECT_EQ(run(Z(kTypeNullNumber), false), 0u);
  EXPECT_EQ(var.type, kTypeNullInteger);
  // Echo only with SET TALK ON.
  echoCount = 0;
  GetSetState().switches[kSwitchTalk] = 1;
  SetVar(I(1));
  EXPECT_EQ(run(I(1), false), 0u);
  EXPECT_EQ(echoCount, 1);
  GetSetState().switches[kSwitchTalk] = 0;
  EXPECT_EQ(run(I(1), false), 0u);
  EXPECT_EQ(echoCount, 1);

  FakeObject object;
  object.members[1].SetInt(40);
  SetVar(I(0));
  // The cell is filled by hand from here on, so the value it holds is released first. The result
  // is a variable holding a reference to member 1, whose 40 becomes 42.
  var.Release();
  var.type = kTypeObject;
  var.PutPtr(0, &object);
  var.PutPtr(1, static_cast<IMemberContainer*>(&object));
  var.w[2] = 1;
  // The variable now owns a count on the object, which its Release gives back below.
  object.AddRef();
  EXPECT_EQ(run(I(2), false), 0u);
  ExpectCell(object.members[1], I(42), "member through a variable");
  var.w[2] = 0;  // a plain object
  EXPECT_EQ(run(I(2), false), 163u);

  EXPECT_EQ(run(I(1), false, 8), 167u);
  // The object is a local of this test, while TearDown releases var only after the test has ended.
  // Letting go here keeps that later Release from reaching a destroyed object, and Init leaves it
  // a plain value.
  var.Release();
  var.Init();
  namedVariable = nullptr;
}

}  // namespace
}  // namespace vorn
