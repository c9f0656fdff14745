/*
 * Shows and edits logical cells through one hosted check box. Painting reads the current row's
 * value through the control's data link and draws the box directly on the device context, so it
 * needs no window. Editing works on the control's own value and modified flag, which ReloadValue
 * brings back to the row's.
 */
#include "grid/check_box_cell_edit.h"

#include <algorithm>

#include "controls/simple/check_box.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_registry.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/data_link.h"
#include "host/os/gdi.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// The box of a cell: square, as high as the row allows up to 13 pixels,
// centred in the cell.
RECT BoxOfCell(const RECT& cell) {
  // A cell 60 wide and 20 high gives min(13, 18, 58) = 13, placed 23 pixels from the left and 3
  // from the top. The outer max keeps a tiny cell from giving a negative side.
  const int side = std::max(0, std::min<int>({13, cell.bottom - cell.top - 2, cell.right - cell.left - 2}));
  const int left = cell.left + (cell.right - cell.left - side) / 2;
  const int top = cell.top + (cell.bottom - cell.top - side) / 2;
  return {left, top, left + side, top + side};
}

void DrawCellBox(HDC dc, const RECT& box, bool ticked, COLORREF ink) {
  if (box.right - box.left < 4) return;
  HPEN pen = CreatePen(PS_SOLID, 1, ink);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  if (ticked) {
    // A tick of three strokes, each a pixel higher than the one before.
    const int w = box.right - box.left;
    for (int up = 0; up < 3; ++up) {
      // In a 13-pixel box at 0,0 the first stroke runs from 2,6 through 5,10 to 11,2.
      MoveToEx(dc, box.left + 2, box.top + w / 2 - up, nullptr);
      LineTo(dc, box.left + w / 2 - 1, box.bottom - 3 - up);
      LineTo(dc, box.right - 2, box.top + 2 - up);
    }
  }
  // The old objects go back first, because a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

CCheckBoxCellEdit::CCheckBoxCellEdit() {
  control_ = new CPellanCheckBox(&container_, -1);
  control_->languageClass = kClassColumnCheckBox;
  control_->SetText(u"");
  control_->Aggregate()->SetBorder(false);
  control_->colorNormal = u"WindowText/Window";
  repaintWhenMoved_ = true;
  followsFonts_ = false;
  Host(control_, control_);
}

// A changed but unsaved tick survives the suspension; only an unmodified box takes the row's value
// again.
void CCheckBoxCellEdit::ResumeEditor() {
  if (ShowAfterSuspension() && !IsModified()) ReloadValue();
}

// Only the first character counts: "true" and "Yes" tick the box, while an empty text, "1" or a
// leading space clears it.
void CCheckBoxCellEdit::SetValueString(const std::u16string& text) {
  control_->Value(!text.empty() && (text[0] == u'T' || text[0] == u't' || text[0] == u'Y' || text[0] == u'y'), true);
}

// A value of another type clears the box, even a nonzero number.
void CCheckBoxCellEdit::SetValue(const VarType& value) {
  control_->Value(value.type == kTypeLogical && value.w[0] != 0, true);
}

void CCheckBoxCellEdit::GetValue(CVar& out) {
  out.Release();
  out.SetLogical(control_->Value(false, false) ? 1 : 0);
}

void CCheckBoxCellEdit::GetValueText(std::u16string* text) {
  CVar cell;
  // GetValue releases what its argument holds, so the cell must be a valid empty value beforehand.
  cell.MakeEmpty();
  GetValue(cell);
  *text = ValueToText(cell);
  cell.Release();
}

bool CCheckBoxCellEdit::IsModified() { return control_->IsModified(); }

void CCheckBoxCellEdit::SetModified(bool on) { control_->SetModified(on); }

bool CCheckBoxCellEdit::RowValue() {
  control_->Link().ReadLinkedValue();
  bool has = false;
  return LinkedLogical(*control_, &has);
}

void CCheckBoxCellEdit::PaintCell(HDC dc, const RECT& rect) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  DrawCellBox(dc, BoxOfCell(rect), RowValue(), GetSysColor(COLOR_WINDOWTEXT));
  // Drops the cell's clip region, which would otherwise cut off whatever is painted next.
  RestoreDC(dc, saved);
}

void CCheckBoxCellEdit::SetDataLink(ISupports* field) {
  SetDataLinkOf(field, [](CPellanPanelObject& control, CVar& cell) {
    static_cast<CPellanCheckBox&>(control).DataLinkAccessor(cell, true);
  });
}

void CCheckBoxCellEdit::ReloadValue() {
  control_->Link().ReadLinkedValue();
  control_->UpdateDisplay();
  // Comes last, so that the freshly loaded value counts as unmodified whatever the display update
  // did to the flag.
  SetModified(false);
}

}  // namespace vorn
