/*
 * Puts a spin box inside the entry-field cell editor by handing the base constructor a factory for
 * it, and narrows the rectangle before the base paints. Registration supplies the maker that
 * builds such an editor.
 */
#include "grid/spin_box_cell_edit.h"

#include <algorithm>
#include <memory>

#include "controls/edit/spin_box_control.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/class_registry.h"
#include "grid/cell_editor_factory.h"

namespace vorn {

CSpinBoxCellEdit::CSpinBoxCellEdit()
    : CEntryFieldCellEdit([](IControlContainer* container) -> CPellanEntry* {
        return new CPellanSpinBox(container, NameTableInternSz(u"Cell"));
      }, kClassColumnSpinBox) {
  fillDisplay_ = false;
  // The box keeps the cell's width: it never sizes itself to its value.
  SpinBox()->SetWidthSetExplicitly(true);
}

// The cast holds because the factory given to the base constructor creates a CPellanSpinBox.
CPellanSpinBox* CSpinBoxCellEdit::SpinBox() const { return static_cast<CPellanSpinBox*>(Control()); }

RECT CSpinBoxCellEdit::TextRect(const RECT& cell) {
  const int width = cell.right - cell.left, height = cell.bottom - cell.top;
  // A cell 100 wide and 20 high gives up 20 pixels; one 30 wide and 20 high gives up 15. The outer
  // max keeps an inverted rectangle from moving the right edge outward.
  const int button = std::max(0, std::min(height, width / 2));
  return RECT{cell.left, cell.top, cell.right - button, cell.bottom};
}

void CSpinBoxCellEdit::PaintCell(HDC dc, const RECT& rect) { CEntryFieldCellEdit::PaintCell(dc, TextRect(rect)); }

void RegisterSpinBoxCellEditor() {
  RegisterCellEditorType(3, []() -> std::unique_ptr<CCellEditor> { return std::make_unique<CSpinBoxCellEdit>(); });
}

}  // namespace vorn
