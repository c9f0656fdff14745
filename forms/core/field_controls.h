// Which control shows a field: ControlKindForValue gives the control kind
// a field of a value type gets by default (a check box for a logical, a
// spin box for a number or a date, an editor for a memo, an entry field
// for the others), and ControlIdToCellEditorType the grid editor type of a
// control kind. The grid's columns and the designer's field palette ask
// the same rules here.
#pragma once
#include <cstdint>

namespace vorn {

int32_t ControlKindForValue(uint8_t valueType);
// 11 (combo box) 4, 13 (check box) 2, 14 (spin box) 3, 15 (editor) 5,
// every other kind 1 (entry field).
int32_t ControlIdToCellEditorType(int32_t kind);

}  // namespace vorn
