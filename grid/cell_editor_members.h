// RegisterCellEditorMembers: gives the classes of a grid column's editor
// and heading controls the column's own colour and font members (empty or
// null follows the grid). It runs once, after the controls' classes have
// their members; the first cell editor made calls it.
#pragma once

namespace vorn {

void RegisterCellEditorMembers();

}  // namespace vorn
