/*
 * Implements the functions and constants of a Math language object. A method checks its argument
 * count, converts the arguments and stores its answer in the result cell; computations such as exp
 * and pow run through Checked, which turns floating-point exceptions into MathErrorFlag and a
 * substitute value. NewMathObject registers the constants once and wraps a new CMathClass with its
 * class map. The tables refer to one another by position or number and must be changed together.
 */
#include "engine/objects/math_class.h"

#include <bit>
#include <cfenv>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/builtins/number_functions.h"
#include "engine/builtins/program_state_functions.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/operators.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/method_args.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/number_text.h"

namespace vorn {

// Set when a computation raised a floating-point exception or gave an infinity. The code here sets
// it but does not clear it, so it stays true across later successful calls until something else
// resets it.
bool MathErrorFlag = false;
double MathOverflowValue = NotANumber();

// Reads the flags left by the computation just done, so they must be cleared before it, as Checked
// does. exp(1000) overflows and gives MathOverflowValue, exp(-1000) underflows and gives 0, and
// both set MathErrorFlag. FE_INVALID alone sets the flag and lets the result through.
double CheckedMathResult(double result) {
  const int raised = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_UNDERFLOW | FE_INVALID);
  if (raised) MathErrorFlag = true;
  if ((raised & (FE_OVERFLOW | FE_DIVBYZERO)) || std::isinf(result)) {
    MathErrorFlag = true;
    return MathOverflowValue;
  }
  if (raised & FE_UNDERFLOW) return 0;
  return result;
}

namespace {

CVar FalseCell() {
  CVar c{};
  c.type = kTypeLogical;
  return c;
}

// One computation with the floating-point error rules.
template <class F>
double Checked(F compute) {
  // The exception flags are sticky, so one left by earlier arithmetic would be blamed on this
  // computation.
  std::feclearexcept(FE_ALL_EXCEPT);
  const double result = compute();
  return CheckedMathResult(result);
}

// The double values of pi and pi/2 that tan() tests its argument against.
const double kPi = std::numbers::pi;
const double kHalfPi = std::numbers::pi / 2;
// sin() and cos() answer 0 for results this close to it.
constexpr double kTrigZero = 1e-15;

// The double nearest pi is not pi itself, so std::sin gives about 1.2e-16 there; this turns it
// into 0, and likewise cos at pi/2.
double TrimTiny(double r) { return std::fabs(r) < kTrigZero ? 0.0 : r; }

// ---- the functions of one number ----

// clang-format off
struct UnaryFunction {
  const char16_t* name;
  double (*compute)(double x);  // out-of-domain arguments already give 0
};
// UnaryMethod picks its row by index, so the rows cannot be reordered alone: cos is row 3 here and
// UnaryMethod<3> in kMathMethods. The range tests keep bad arguments from the library, so acos(2)
// and log(0) give 0 and leave MathErrorFlag as it was.
const UnaryFunction kUnary[] = {
    // name     compute                                                                      op
    {u"acos",   [](double x) { return x >= -1 && x <= 1 ? std::acos(x) : 0.0; }},             // 1
    {u"asin",   [](double x) { return x >= -1 && x <= 1 ? std::asin(x) : 0.0; }},             // 2
    {u"atan",   [](double x) { return std::atan(x); }},                                        // 3
    {u"cos",    [](double x) { return TrimTiny(std::cos(x)); }},                               // 6
    {u"dtor",   [](double x) { return x / 180 * kPi; }},                                       // 7
    {u"exp",    [](double x) { return std::exp(x); }},                                         // 8
    {u"log",    [](double x) { return x > 0 ? std::log(x) : 0.0; }},                           // 11
    {u"rtod",   [](double x) { return x / kPi * 180; }},                                       // 17
    {u"sin",    [](double x) { return TrimTiny(std::sin(x)); }},                               // 18
    {u"sqrt",   [](double x) { return x >= 0 ? std::sqrt(x) : 0.0; }},                         // 19
    {u"tan",    [](double x) {                                                                 // 20
       // Without the test std::tan would return about 1.6e16 for kHalfPi, which is finite and
       // would pass the overflow check.
       return std::fmod(x, kPi) == 0 || std::fmod(x, kHalfPi) == 0 ? 0.0 : std::tan(x); }},
};
// clang-format on

template <int Row>
void UnaryMethod(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const double x = args[0]->ToDouble();
  result.SetDouble(Checked([x] { return kUnary[Row].compute(x); }));
}

// A table-field argument read as its plain value.
void PlainCopy(const CVar& value, CVar& out) {
  AssignValue(value, out);
  if (out.IsField()) FieldCellToValue(out);
}

// Works on the copy in the result cell and keeps the type where it can: the integer -5 becomes the
// integer 5, and -2.5 becomes 2.5. Null becomes a kTypeNullInteger cell, and a value without
// kFlagNumeric gives 0.
void MethodAbs(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  PlainCopy(*args[0], result);
  if (result.type == kTypeNull) {
    result.SetFixedString(kTypeNullInteger, 0);
  } else if (result.type == kTypeInteger) {
    // The absolute value of the smallest integer needs a number.
    if (result.Int() == INT32_MIN) result.SetDouble(2147483648.0);
    else if (result.Int() < 0) result.SetInt(-result.Int());
  } else if (result.type == kTypeNumber) {
    if (!(result.Num() >= 0)) result.SetDouble(-result.Num());
  } else if (!result.Is(kFlagNumeric)) {
    result.SetInt(0);
  }
}

template <bool Ceiling>
void MethodCeilFloor(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CVar value = FalseCell();
  PlainCopy(*args[0], value);
  if (value.type == kTypeInteger) {
    result.SetInt(value.Int());
  } else {
    const double x = value.ToDouble();
    result.SetDouble(Ceiling ? std::ceil(x) : std::floor(x));
  }
  value.Release();
}

// Cuts toward zero, so -2.7 gives -2 where floor gives -3. Anything but an integer or a number
// gives a kTypeNullInteger cell.
void MethodInt(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  PlainCopy(*args[0], result);
  if (result.type == kTypeInteger) return;
  if (result.type != kTypeNumber) return result.SetFixedString(kTypeNullInteger, 0);
  const double whole = std::trunc(result.Num());
  // Casting a double outside the int32_t range is undefined, so 3e9 stays a double; a NaN fails
  // both comparisons and stays one too.
  if (whole >= -2147483648.0 && whole <= 2147483647.0)
    result.SetInt(static_cast<int32_t>(whole));
  else
    result.SetDouble(whole);
}

void MethodAtn2(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  const double y = args[0]->ToDouble(), x = args[1]->ToDouble();
  // The origin answers 0 whatever the signs of its zeros; std::atan2 would give pi or -pi for a
  // negative zero x.
  result.SetDouble(y == 0 && x == 0 ? 0.0 : Checked([=] { return std::atan2(y, x); }));
}

void MethodPow(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  const double x = args[0]->ToDouble(), y = args[1]->ToDouble();
  result.SetDouble(Checked([=] { return std::pow(x, y); }));
}

void MethodRandom(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMaxArgs(argc, 1);
  result.SetDouble(RandomNumber(argc ? args[0]->ToLong() : 0));
}

// The number laid out without decimals (halves away from zero) and read back.
void MethodRound(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const double x = args[0]->ToDouble();
  if (x == 0) return result.SetDouble(0);
  char16_t text[NumberTextCapacity(0)];
  {
    // The point setting is shared state, so it is '.' only within this block and is put back
    // before the text is parsed.
    SaveAndRestore<char16_t> point(GetSetState().point, u'.');
    // The nudge moves x away from zero and matters only below 1: 0.49999999999999994 becomes 0.5,
    // while 2.5 plus 1e-16 is still 2.5 as a double.
    NumberToText(x + std::copysign(1e-16, x), 0, 0, text);
  }
  result.SetDouble(ParseFloatPrefix(text));
}

// The comparison of max() and min(): a failure while comparing counts as
// equal values.
int CompareForChoice(const CVar& a, const CVar& b) {
  RunContextScope context;
  context->Set(RunFlag::ExprEval);  // an error ends the comparison at once, unreported
  try {
    return CompareValues(a, b, false);
  } catch (const CEndExprEvalException&) {
    // With this 0, max keeps the first argument and min the second.
    return 0;
  }
}

template <bool Maximum>
void MethodMaxMin(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  // With 3 and 7 the comparison is negative, so max takes args[1], 7, and min takes args[0], 3.
  const int c = CompareForChoice(*args[0], *args[1]);
  // max: b when a < b; min: b when a >= b (equal values give b). Nulls give a.
  const bool second = Maximum ? c < 0 : c >= 0 && c != kCompareIncomparable;
  AssignValue(*args[second ? 1 : 0], result);
}

// ---- the constants ----

template <uint64_t Bits>
intptr_t ConstantAccessor(ISupports*, AccessorValue* value, int) {
  // The template argument is the constant's bit pattern, so bit_cast gives back exactly the same
  // double.
  value->number = std::bit_cast<double>(Bits);
  return 0;
}


// clang-format off
constexpr uint32_t kConstantFlags = 0x100000 | kRecordReadOnly;
// The op numbers continue after the methods, which are 0 to 20, and must match the entries of
// kConstants: PI is 26 in both.
const MemberRecord kMathRows[] = {
    //       number  name         cat  type           flags           interface      op
    Property(kMathRecords + 0,    u"LN10",     0,   kMemberNumber, kConstantFlags, kIidMathClass, 21),  // 745
    Property(kMathRecords + 1,    u"LN2",      0,   kMemberNumber, kConstantFlags, kIidMathClass, 22),  // 746
    Property(kMathRecords + 2,    u"SQRT1_2",  0,   kMemberNumber, kConstantFlags, kIidMathClass, 23),  // 747
    Property(kMathRecords + 3,    u"SQRT2",    0,   kMemberNumber, kConstantFlags, kIidMathClass, 24),  // 748
    Property(kMathRecords + 4,    u"E",        0,   kMemberNumber, kConstantFlags, kIidMathClass, 25),  // 749
    Property(kMathRecords + 5,    u"PI",       0,   kMemberNumber, kConstantFlags, kIidMathClass, 26),  // 750
    Property(kMathRecords + 6,    u"LOG2E",    0,   kMemberNumber, kConstantFlags, kIidMathClass, 27),  // 751
    Property(kMathRecords + 7,    u"LOG10E",   0,   kMemberNumber, kConstantFlags, kIidMathClass, 28),  // 752
};
const uint16_t kMathMembers[] = {kRecordClassName, kRecordBaseClassName, kMathRecords, kMathRecords + 1,
                                 kMathRecords + 2, kMathRecords + 3, kMathRecords + 4, kMathRecords + 5,
                                 kMathRecords + 6, kMathRecords + 7, kEndOfMembers};
const uint32_t kNumberResult[] = {kTypeNumber};
// One signature serves every method, although atn2 and pow take two arguments, so each method
// checks argc itself before it reads args.
const MethodSignature kAnyArguments = {1 | 0x8000, kNumberResult};
const MethodRecord kMathMethods[] = {
    //  name       interface      entry                   signature       kind text
    {-1, u"abs",   kIidMathClass, MethodAbs,              &kAnyArguments, 0,   0},  // 0
    {-1, u"acos",  kIidMathClass, UnaryMethod<0>,         &kAnyArguments, 0,   0},  // 1
    {-1, u"asin",  kIidMathClass, UnaryMethod<1>,         &kAnyArguments, 0,   0},  // 2
    {-1, u"atan",  kIidMathClass, UnaryMethod<2>,         &kAnyArguments, 0,   0},  // 3
    {-1, u"atn2",  kIidMathClass, MethodAtn2,             &kAnyArguments, 0,   0},  // 4
    {-1, u"ceil",  kIidMathClass, MethodCeilFloor<true>,  &kAnyArguments, 0,   0},  // 5
    {-1, u"cos",   kIidMathClass, UnaryMethod<3>,         &kAnyArguments, 0,   0},  // 6
    {-1, u"dtor",  kIidMathClass, UnaryMethod<4>,         &kAnyArguments, 0,   0},  // 7
    {-1, u"exp",   kIidMathClass, UnaryMethod<5>,         &kAnyArguments, 0,   0},  // 8
    {-1, u"floor", kIidMathClass, MethodCeilFloor<false>, &kAnyArguments, 0,   0},  // 9
    {-1, u"int",   kIidMathClass, MethodInt,              &kAnyArguments, 0,   0},  // 10
    {-1, u"log",   kIidMathClass, UnaryMethod<6>,         &kAnyArguments, 0,   0},  // 11
    {-1, u"max",   kIidMathClass, MethodMaxMin<true>,     &kAnyArguments, 0,   0},  // 12
    {-1, u"min",   kIidMathClass, MethodMaxMin<false>,    &kAnyArguments, 0,   0},  // 13
    {-1, u"pow",   kIidMathClass, MethodPow,              &kAnyArguments, 0,   0},  // 14
    {-1, u"random",kIidMathClass, MethodRandom,           &kAnyArguments, 0,   0},  // 15
    {-1, u"round", kIidMathClass, MethodRound,            &kAnyArguments, 0,   0},  // 16
    {-1, u"rtod",  kIidMathClass, UnaryMethod<7>,         &kAnyArguments, 0,   0},  // 17
    {-1, u"sin",   kIidMathClass, UnaryMethod<8>,         &kAnyArguments, 0,   0},  // 18
    {-1, u"sqrt",  kIidMathClass, UnaryMethod<9>,         &kAnyArguments, 0,   0},  // 19
    {-1, u"tan",   kIidMathClass, UnaryMethod<10>,        &kAnyArguments, 0,   0},  // 20
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kMathEvents[] = {kEndOfEvents};
// The constants' operations: the nearest doubles of their values.
struct ConstantOperation {
  unsigned operation;
  InterfaceOperation accessor;
};
// Halving sqrt2 changes only the exponent, so SQRT1_2 loses no precision.
const ConstantOperation kConstants[] = {
    //  op  accessor                                                              constant
    {21, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::ln10)>},         // LN10
    {22, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::ln2)>},          // LN2
    {23, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::sqrt2 / 2)>},    // SQRT1_2
    {24, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::sqrt2)>},        // SQRT2
    {25, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::e)>},            // E
    {26, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::pi)>},           // PI
    {27, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::log2e)>},        // LOG2E
    {28, ConstantAccessor<std::bit_cast<uint64_t>(std::numbers::log10e)>},       // LOG10E
};
// clang-format on
ClassDescriptor mathClass = {u"Math", kMathMembers, kMathMethods, kMathEvents, nullptr};

}  // namespace

ISupports* CMathClass::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidMathClass: return static_cast<IMathClass*>(this);
    default: return nullptr;
  }
}

// Makes a new object on each call. After the Release the wrapper alone keeps the CMathClass alive,
// and the returned reference belongs to the caller, who must release it as NativeNewMath does once
// the result cell holds the object.
ISupports* NewMathObject() {
  RegisterMathClass();
  auto* math = new CMathClass();
  CAutoDispatch* object = NewClassObject(static_cast<CSupports*>(math), ClassMapOf(mathClass));
  math->Release();
  return static_cast<CBDispatchBag*>(object)->Self();
}

void NativeNewMath(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* object = NewMathObject();
  result.SetObject(object);
  object->Release();
}

// Runs on each NewMathObject call, so the guard keeps the records and operations from being added
// twice.
void RegisterMathClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kMathRows, std::size(kMathRows));
  for (const ConstantOperation& c : kConstants) RegisterInterfaceOperation(kIidMathClass, c.operation, c.accessor);
}

}  // namespace vorn
