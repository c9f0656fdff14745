// CSpinBoxCellEdit: the cell editor of a column whose editor type is 3.
// It is the entry-field editor over a SpinBox (class ColumnSpinBox), so
// the column's step, range and rangeRequired are the box's own: Up and
// Down step the current cell, and a value outside a required range
// becomes the nearer bound while the commit is refused and the editor
// stays open. Painted cells leave a square at the right free for the spin
// buttons (the smaller of the cell's height and half its width) and show
// the grid's row background, not a fill of their own.
#pragma once

#include "grid/entry_cell_edit.h"

namespace vorn {

class CPellanSpinBox;

class CSpinBoxCellEdit final : public CEntryFieldCellEdit {
 public:
  CSpinBoxCellEdit();

  void PaintCell(HDC dc, const RECT& rect) override;

  CPellanSpinBox* SpinBox() const;
  // The rectangle the cell's text is laid out in.
  static RECT TextRect(const RECT& cell);
};

// The module of the spin-box cell editor: its maker for editor type 3.
void RegisterSpinBoxCellEditor();

}  // namespace vorn
