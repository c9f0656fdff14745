// The language's Math class: CMathClass offers the mathematical constants
// (read-only number properties) and functions as methods; NEW Math() reaches
// the native routine "Math::Math". Out-of-domain arguments give 0 instead of
// an error, unlike the built-in functions. Also the floating-point error
// state that the methods leave for the interpreter: MathErrorFlag is set when
// a computation overflowed, met a singularity or left its domain, and such
// results become MathOverflowValue (underflows become 0).
// RegisterMathClass is called once at start-up.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

// Set by the checked computations of the Math methods; the interpreter reads
// and clears it after its numeric operations.
extern bool MathErrorFlag;
// The value that replaces singular and overflowing results.
extern double MathOverflowValue;
// The result of one floating computation whose exception flags were cleared
// before it: overflow and division by zero give MathOverflowValue, underflow
// gives 0; any of them and an invalid operation set MathErrorFlag.
double CheckedMathResult(double result);

// Interface 190: the Math methods and constants are operations of the class's
// records; the interface carries none of its own.
struct IMathClass : ISupports {};

class CMathClass final : public CSupports, public IMathClass {
 public:
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

 private:
  ~CMathClass() override = default;
};

// A new Math object (its language object, holding the caller's reference).
ISupports* NewMathObject();

void RegisterMathClass();

// The native routine "Math::Math": a new Math object; arguments are ignored.
void NativeNewMath(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
