// The cell editors of grid columns by editor type (0 chosen by the field,
// 1 entry field, 2 check box, 3 spin box, 4 combo box, 5 editor). The
// entry-field and check-box editors are the grid's own; the module of
// every other editor registers its maker at start-up. A type without a
// maker gets the entry-field editor, so a column of that type still shows
// and edits its cells while its `editorType` reads back the type asked for.
#pragma once
#include <memory>

#include "grid/cell_edit.h"

namespace vorn {

inline constexpr int kCellEditorTypes = 6;  // 0 to 5

using CellEditorMaker = std::unique_ptr<CCellEditor> (*)();

// Gives `type` (3 to 5) its maker; another call replaces it.
void RegisterCellEditorType(int type, CellEditorMaker maker);
// Whether a module gave `type` its own editor.
bool HasCellEditorType(int type);
// A new editor for a column of `type`.
std::unique_ptr<CCellEditor> MakeCellEditor(int type);

}  // namespace vorn
