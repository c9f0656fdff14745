/*
 * Keeps one table of makers indexed by editor type, filled by registration and consulted whenever
 * a column needs its editor.
 */
#include "grid/cell_editor_factory.h"

#include "grid/check_box_cell_edit.h"
#include "grid/entry_cell_edit.h"

namespace vorn {

namespace {

// The function-local static is built on first use, so a maker may register even during another
// file's static initialization.
CellEditorMaker* EditorMakers() {
  static CellEditorMaker makers[kCellEditorTypes] = {};
  return makers;
}

}  // namespace

void RegisterCellEditorType(int type, CellEditorMaker maker) {
  if (type >= 3 && type < kCellEditorTypes) EditorMakers()[type] = maker;
}

bool HasCellEditorType(int type) {
  return type >= 0 && type < kCellEditorTypes && (type == 1 || type == 2 || EditorMakers()[type]);
}

std::unique_ptr<CCellEditor> MakeCellEditor(int type) {
  if (type == 2) return std::make_unique<CCheckBoxCellEdit>();
  if (type >= 3 && type < kCellEditorTypes)
    if (CellEditorMaker maker = EditorMakers()[type]) return maker();
  return std::make_unique<CEntryFieldCellEdit>();
}

}  // namespace vorn
