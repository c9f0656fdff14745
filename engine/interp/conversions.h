// Value conversions: reading any cell (plain values, boxed values, field
// cells) as a wanted kind, turning field cells into plain values, parsing text
// into a model cell's kind, making nulls, following references. A null never
// fails a conversion: NullValueFlag is set and a fixed replacement returned.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

extern uint32_t NullValueFlag;
// Set to 1 by the engine's index-expression callback, 2 by the table-structure
// code, while key expressions are evaluated.
extern uint32_t KeyExpressionMode;

// Whether the double made of these two 32-bit words (low, high) is a NaN.
bool IsNaNDouble(uint32_t low, uint32_t high);

int32_t ValueToLong(const VarType& cell);
int16_t ValueToShort(const VarType& cell);
double ValueToDouble(const VarType& cell);
int32_t ValueToDayNumber(const VarType& cell);
int32_t ValueToTime(const VarType& cell);
void ValueToDateTime(const VarType& cell, int32_t out[2]);
int ValueToLogical(const VarType& cell);
ISupports* ValueObjectPtr(const VarType& cell);
const char16_t* ValueStringPtr(VarType& cell);
uint32_t ValueCharLength(const VarType& cell);
uint32_t ValueAnsiLength(const VarType& cell);
uint32_t ValueDisplayWidth(const VarType& cell);

void ValueCoerceToNumber(VarType& cell);
void ValueCoerceToString(VarType& cell);
void FieldCellToValue(VarType& cell);
void ValueLoadMemo(VarType& cell);
void ValueMakeNull(VarType& cell);
void ValueFromText(std::u16string_view text, VarType& target, const VarType& model, bool trim);

VarType* DereferenceValue(VarType& cell);
bool ResolveMemberReference(VarType& cell);

// Integers beyond +-99999999 are held as numbers.
void SetIntegerOrNumber(CVar& cell, double value);

// The boxed value objects behind types 41 and 42.
ISupports* NewStringObjectFromCell(VarType& stringCell);
ISupports* NewDateObjectFromValue(int32_t day, int32_t time);

// A kind name of the compiler's message table (error 163 arguments).
std::u16string_view CompilerMessageText(unsigned i);

}  // namespace vorn
