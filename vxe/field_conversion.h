// Moving a field value from one DBF field into another of another type,
// width or number of decimals: character values padded or cut, numeric
// texts laid out again, other types through their logical values. Memo
// fields are moved by the caller (their values live in the memo file).
// Used by the restructure's record copy and the batch copies.
#pragma once
#include <cstdint>
#include "vxe/dbf_format.h"

namespace vorn::vxe {

// Whether a value of the source's native type can go into the target's at
// all; an incompatible field stays blank.
bool NativeTypesCompatible(uint16_t source, uint16_t target);

// Writes `to` (the target field's bytes in its record) from `from`. Answers
// kValueNotConvertible when the value is there but the target type cannot
// take it (a text that is no number or no date); the target is left blank.
Result ConvertFieldBytes(const DbfField& fromField, const uint8_t* from, int fromLevel, const DbfField& toField,
                         uint8_t* to, int toLevel);

}  // namespace vorn::vxe
