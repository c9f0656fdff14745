// Variable references (type 46): the cell a reference stands for. A reference
// by name reaches the memory-variable table through the resolver that the name
// table registers; a direct reference points straight at its cell; a field
// reference goes to the work-area layer.
#pragma once
#include <cstdint>

namespace vorn {

struct VarType;

VarType* ResolveVariableReference(VarType& reference);

// Answers the memory-variable cell of a name id, or null when there is none.
using VariableCellResolver = VarType* (*)(uint16_t nameId);
void SetVariableCellResolver(VariableCellResolver resolver);
// Answers the cell of the field named by name id in the work area of a driver
// handle, or null.
using FieldCellResolver = VarType* (*)(uint16_t driverHandle, uint16_t nameId);
void SetFieldCellResolver(FieldCellResolver resolver);

}  // namespace vorn
