#include "forms/core/field_controls.h"

#include "engine/interp/value.h"
#include "forms/core/control_base.h"

namespace vorn {

int32_t ControlKindForValue(uint8_t valueType) {
  const uint32_t flags = TypeFlags(valueType);
  if (flags & kFlagLogical) return kKindCheckBox;
  if (flags & kFlagMemo) return kKindEditor;
  if (flags & (kFlagNumeric | kFlagDate)) return kKindSpinBox;
  return kKindEntryField;
}

int32_t ControlIdToCellEditorType(int32_t kind) {
  switch (kind) {
    case kKindComboBox: return 4;
    case kKindCheckBox: return 2;
    case kKindSpinBox: return 3;
    case kKindEditor: return 5;
    default: return 1;
  }
}

}  // namespace vorn
