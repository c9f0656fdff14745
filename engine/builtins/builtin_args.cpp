/*
 * Moves arguments off the value stack and results onto it for the function handlers. Integers,
 * numbers and texts travel through slot 0 of the function result area, which must be filled before
 * the checked push that follows; nulls and copies are written straight into a new cell.
 */
#include "engine/builtins/builtin_args.h"

#include <cstring>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"

namespace vorn {

uint32_t PopArgumentCount() {
  const int32_t n = VmPop()->Int();
  // A negative count becomes 0; cast directly, -1 would turn into 4294967295 cells to drop.
  return n < 0 ? 0u : static_cast<uint32_t>(n);
}

void DropArguments(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) VmDrop();
}

uint32_t ValueToBits(const VarType& cell) {
  // Only plain number cells take this path; a fraction is cut, so 2147483648.5 gives 2147483648.
  if (cell.type == kTypeNumber && cell.Num() >= 2147483648.0 && cell.Num() < 4294967296.0)
    return static_cast<uint32_t>(cell.Num());
  return static_cast<uint32_t>(ValueToLong(cell));
}

void PushIntegerResult(int32_t value) {
  FunctionResultArea()[0] = static_cast<uint32_t>(value);
  VmPushResultIntChecked();
}

void PushNumberResult(double value) {
  FunctionResultArea()[0] = std::bit_cast<uint64_t>(value);
  VmPushResultNumberChecked();
}

void PushIntegerOrNumberResult(double value) {
  // The range test comes first so that the cast cannot overflow. 99999999 goes out as an integer;
  // 2.5, 100000000 and NaN go out as numbers.
  if (value > -100000000.0 && value < 100000000.0 && value == static_cast<int32_t>(value))
    PushIntegerResult(static_cast<int32_t>(value));
  else
    PushNumberResult(value);
}

void PushStringResult(std::u16string_view text) {
  const uint32_t n = static_cast<uint32_t>(text.size());
  char16_t* buffer;
  if (n == 1 && text[0] < 256) {
    buffer = SharedOneCharText(text[0]);
  } else {
    // One extra character holds the terminating zero, so an empty text still gets a buffer.
    buffer = AllocStringCharsUnfilled(n + 1);
    if (n) std::memcpy(buffer, text.data(), size_t(n) * sizeof(char16_t));
    buffer[n] = 0;
  }
  FunctionResultArea()[0] = reinterpret_cast<uint64_t>(buffer);
  try {
    VmPushResultStringChecked(n);
  } catch (...) {
    // The buffer belongs to this function until the push succeeds, so a failed push must release
    // it.
    ReleaseText(buffer);
    throw;
  }
}

void PushNullOfKind(uint8_t kind) {
  if (kind == kTypeNullString || kind == kTypeNull) return VmPushNull(kind, 0);
  CVar* c = VmPush();
  c->type = kind;
  c->w[0] = c->w[1] = c->w[2] = c->w[3] = 0;
  if (kind == kTypeNullDate || kind == kTypeNullDateTime) {
    // Null dates and times carry the blank values instead of zero. A date-time has its time in the
    // second word, a plain time in the first.
    c->w[0] = static_cast<uint32_t>(kBlankDate);
    c->w[1] = static_cast<uint32_t>(kBlankTime);
  } else if (kind == kTypeNullTime) {
    c->w[0] = static_cast<uint32_t>(kBlankTime);
  }
}

void PushCopyOf(const VarType& cell) {
  CVar* c = VmPush();
  c->CopyValueFrom(cell);
  c->flags = cell.flags & kOwnBits;
  // The new cell shares the text or object with the source, so it needs its own reference before
  // either cell is dropped.
  c->AddRef();
}

void RaiseWrongKind(unsigned kindName) { RaiseErrorArg(163, CompilerMessageText(kindName)); }

}  // namespace vorn
