#include "engine/builtins/math_functions.h"

#include <bit>
#include <cfenv>
#include <cmath>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/errors.h"
#include "engine/interp/operators.h"
#include "resources/strings.h"

namespace vorn {

namespace {

const double kPi = std::bit_cast<double>(0x400921FB54442D18ull);
const double kHalfPi = std::bit_cast<double>(0x3FF921FB54442D18ull);
constexpr long double kPiExtended = 3.14159265358979323846264338327950288L;
// SIN and COS answer 0 for results this close to it, so SIN(PI()) is 0.
constexpr double kTrigZero = 1e-15;

constexpr unsigned kTextNegativeOrZero = 20568;  // argument of error 158
constexpr unsigned kTextLogDomain = 30052;       // argument of error 164

bool IsNaN(double x) { return std::isnan(x); }

// The floating-point error state around a financial computation: cleared
// before, read after (overflow, division by zero, invalid operation).
void ClearMathError() { std::feclearexcept(FE_ALL_EXCEPT); }
bool MathErrorRaised(double result) {
  return std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID) != 0 || !std::isfinite(result);
}

// Rounds |periods| to the nearest whole count (FV and PV).
double NearestPeriods(double periods) { return std::trunc(std::fabs(periods) + 0.5); }

void PushUnsigned(uint32_t v) { PushNumberResult(static_cast<double>(v)); }

// A bit operand as 32 bits (ValueToBits), popped.
uint32_t PopBits() {
  const uint32_t bits = ValueToBits(*Regs.sp);
  VmDrop();
  return bits;
}

// Shift functions: the value and the count; false when the count is out of
// 0..31 (the result is then the integer 0, already pushed).
bool PopShiftOperands(uint32_t& value, int32_t& shift) {
  shift = VmPopLong();
  value = PopBits();
  if (shift < 0 || shift >= 32) {
    PushIntegerResult(0);
    return false;
  }
  return true;
}

}  // namespace

void BuiltinSQRT() {
  const double x = VmPopDouble();
  if (x < 0 || IsNaN(x)) {
    RaiseErrorArg(158, ResourceString(kTextNegativeOrZero));
    PushNumberResult(NotANumber());
    return;
  }
  PushNumberResult(std::sqrt(x));
}

void BuiltinEXP() { PushNumberResult(std::exp(VmPopDouble())); }

static void LogarithmOf(double (*log)(double)) {
  const double x = VmPopDouble();
  if (x <= 0 || IsNaN(x)) {
    RaiseErrorArg(164, ResourceString(kTextLogDomain));
    PushNumberResult(0);
    return;
  }
  PushNumberResult(log(x));
}

void BuiltinLOG() { LogarithmOf([](double x) { return std::log(x); }); }
void BuiltinLOG10() { LogarithmOf([](double x) { return std::log10(x); }); }

void BuiltinPI() { PushNumberResult(kPi); }

static double TrimTinyToZero(double r) { return std::fabs(r) < kTrigZero ? 0.0 : r; }

void BuiltinSIN() { PushNumberResult(TrimTinyToZero(std::sin(VmPopDouble()))); }
void BuiltinCOS() { PushNumberResult(TrimTinyToZero(std::cos(VmPopDouble()))); }

void BuiltinTAN() {
  const double x = VmPopDouble();
  if (std::fmod(x, kPi) == 0)
    PushNumberResult(0);
  else if (std::fmod(x, kHalfPi) == 0)
    PushNumberResult(NotANumber());
  else
    PushNumberResult(std::tan(x));
}

static void InverseSine(double (*f)(double)) {
  const double x = VmPopDouble();
  if (!(x >= -1 && x <= 1)) {
    RaiseError(164);
    PushNumberResult(NotANumber());
    return;
  }
  PushNumberResult(f(x));
}

void BuiltinASIN() { InverseSine([](double x) { return std::asin(x); }); }
void BuiltinACOS() { InverseSine([](double x) { return std::acos(x); }); }
void BuiltinATAN() { PushNumberResult(std::atan(VmPopDouble())); }

void BuiltinATN2() {
  const double x = VmPopDouble();
  const double y = VmPopDouble();
  if (y == 0 && x == 0) {
    RaiseError(158);
    PushNumberResult(NotANumber());
    return;
  }
  PushNumberResult(std::atan2(y, x));
}

void BuiltinDTOR() {
  const long double x = VmPopDouble();
  PushNumberResult(static_cast<double>(x * (1.0L / 180) * kPiExtended));
}

void BuiltinRTOD() {
  const long double x = VmPopDouble();
  PushNumberResult(static_cast<double>(x * (1.0L / kPiExtended) * 180));
}

void BuiltinFV() {
  const double periods = VmPopDouble();
  const double rate = VmPopDouble();
  const double payment = VmPopDouble();
  const double n = NearestPeriods(periods);
  const double r = std::fabs(rate);
  if (r == 0 || IsNaN(n) || IsNaN(r) || IsNaN(payment)) return PushNumberResult(NotANumber());
  ClearMathError();
  const double fv = (std::pow(1 + r, n) - 1) * payment / r;
  PushNumberResult(MathErrorRaised(fv) ? NotANumber() : fv);
}

void BuiltinPV() {
  const double periods = VmPopDouble();
  const double rate = VmPopDouble();
  const double payment = VmPopDouble();
  const double n = NearestPeriods(periods);
  const double r = std::fabs(rate);
  if (r == 0) return PushNumberResult(0);
  ClearMathError();
  const double pv = (1 - 1 / std::pow(1 + r, n)) * payment / r;
  PushNumberResult(MathErrorRaised(pv) ? NotANumber() : pv);
}

void BuiltinPAYMENT() {
  const double periods = VmPopDouble();
  const double rate = VmPopDouble();
  const double principal = VmPopDouble();
  const double n = std::ceil(periods);
  const double r = std::fabs(rate);
  if (n == 0 || r == 0 || IsNaN(n) || IsNaN(r) || IsNaN(principal)) return PushNumberResult(NotANumber());
  ClearMathError();
  const double f = std::pow(1 + r, std::fabs(n));
  const double payment = r * (principal * f) / (f - 1);
  PushNumberResult(MathErrorRaised(payment) ? NotANumber() : payment);
}

void BuiltinBITAND() {
  const uint32_t b = PopBits();
  const uint32_t a = PopBits();
  PushUnsigned(a & b);
}

void BuiltinBITOR() {
  const uint32_t b = PopBits();
  const uint32_t a = PopBits();
  PushUnsigned(a | b);
}

void BuiltinBITXOR() {
  const uint32_t b = PopBits();
  const uint32_t a = PopBits();
  PushUnsigned(a ^ b);
}

void BuiltinBITNOT() { PushUnsigned(~PopBits()); }

void BuiltinBITSET() {
  int32_t bit = VmPopShort();
  const uint32_t a = PopBits();
  if (bit >= 32) bit = 31;
  VmPushLogicalChecked(((a >> (static_cast<uint32_t>(bit) & 31)) & 1) != 0);
}

void BuiltinBITLSHIFT() {
  uint32_t a;
  int32_t s;
  if (PopShiftOperands(a, s)) PushUnsigned(a << s);
}

void BuiltinBITRSHIFT() {
  uint32_t a;
  int32_t s;
  if (!PopShiftOperands(a, s)) return;
  const int32_t r = static_cast<int32_t>(a) >> s;
  if (r >= -99999999 && r <= 99999999)
    PushIntegerResult(r);
  else
    PushNumberResult(r);
}

void BuiltinBITZRSHIFT() {
  uint32_t a;
  int32_t s;
  if (!PopShiftOperands(a, s)) return;
  if (s == 0)
    PushIntegerResult(static_cast<int32_t>(a));
  else
    PushUnsigned(a >> s);
}

}  // namespace vorn
