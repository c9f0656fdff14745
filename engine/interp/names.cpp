#include "engine/interp/names.h"

#include "engine/interp/value.h"

namespace vorn {

namespace {
VariableCellResolver variableResolver = nullptr;
FieldCellResolver fieldResolver = nullptr;
}  // namespace

void SetVariableCellResolver(VariableCellResolver resolver) { variableResolver = resolver; }
void SetFieldCellResolver(FieldCellResolver resolver) { fieldResolver = resolver; }

VarType* ResolveVariableReference(VarType& reference) {
  uint16_t nameId = static_cast<uint16_t>(reference.w[0]);
  uint16_t driver = static_cast<uint16_t>(reference.w[0] >> 16);
  uint32_t how = reference.Word(2);
  if (how & 0xFF) return variableResolver ? variableResolver(nameId) : nullptr;
  if (how & 0xFF00) return reference.Ptr<VarType>(1);
  return fieldResolver ? fieldResolver(driver, nameId) : nullptr;
}

}  // namespace vorn
