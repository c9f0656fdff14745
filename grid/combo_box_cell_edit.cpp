/*
 * Edits the current cell of a grid column in a combo box and paints the other cells through a
 * separate entry field, display_. Grid attachment, style, cell colours and the data link go both
 * to the hosted combo box, by way of the base class, and to display_, so the two agree. Values,
 * text and the modified flag belong to the combo box alone, while painting goes to display_. Font
 * changes run one way, from the combo box to the field.
 */
#include "grid/combo_box_cell_edit.h"

#include "controls/combo/combo_box.h"
#include "controls/edit/entry_field.h"
#include "controls/fonts/font_object.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_registry.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/data_link.h"
#include "grid/cell_editor_factory.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

CComboBoxCellEdit::CComboBoxCellEdit() {
  combo_ = new CPellanComboBox(&container_, -1);
  combo_->languageClass = kClassColumnComboBox;
  combo_->inGridCell = true;
  combo_->SetText(u"");
  combo_->Aggregate()->SetBorder(false);
  combo_->Style(kComboStyleDropDownList, true);
  if (IControlContainer* c = combo_->Container()) combo_->Height(c->ConvertY(0, c->Metric(), 1.0), true);
  repaintWhenMoved_ = true;
  highlightFollowsColorNormal_ = false;
  // Comes last, so the base class receives a control whose class, style, border and height are
  // already set.
  Host(combo_, combo_);
}

void CComboBoxCellEdit::SetControlColorNormal(const std::u16string& text) { display_.ColorNormalMember(text, true); }

void CComboBoxCellEdit::SetControlHighLight(const std::u16string& text) { combo_->ColorHighLightMember(text, true); }

void CComboBoxCellEdit::FontChanged() {
  // Each property is read with a false set flag and written with a true one. If either control has
  // no font interface nothing is copied, so the field is not left with half a font.
  IFontProps* from = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(combo_), kIidFontProps);
  IFontProps* to = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(display_.Control()), kIidFontProps);
  if (!from || !to) return;
  to->FontName(from->FontName(u"", false), true);
  to->FontSize(from->FontSize(0, false), true);
  to->FontBold(from->FontBold(false, false), true);
  to->FontItalic(from->FontItalic(false, false), true);
  to->FontUnderline(from->FontUnderline(false, false), true);
  to->FontStrikeout(from->FontStrikeout(false, false), true);
}

// The base class serves only the hosted combo box. The painting field is a cell editor of its own
// and must be told separately, here and in the two methods below.
void CComboBoxCellEdit::AttachToGrid(CWnd* grid) {
  CHostedCellEditor::AttachToGrid(grid);
  display_.AttachToGrid(grid);
}

void CComboBoxCellEdit::FollowGrid(ISupports* owner) {
  CHostedCellEditor::FollowGrid(owner);
  display_.FollowGrid(owner);
}

void CComboBoxCellEdit::ApplyGridStyle(int changes) {
  CHostedCellEditor::ApplyGridStyle(changes);
  display_.ApplyGridStyle(changes);
}

// The live window is the cell made taller by the drop-down height (the
// combo box keeps its face on the cell and gives the rest to its list);
// the control's own rectangle stays the cell.
void CComboBoxCellEdit::SetEditorRect(int left, int top, int right, int bottom) {
  // The order matters: the control gets the bare cell first, then the window is enlarged. For a
  // cell 20 pixels high and a drop-down height of 200, the window ends up 220 high.
  combo_->SetPixelRect(RECT{left, top, right, bottom});
  if (Live() && combo_->WindowHandle())
    MoveWindow(combo_->WindowHandle(), left, top, right - left, bottom - top + combo_->DropDownPixels(), true);
}

void CComboBoxCellEdit::SuspendEditor() { HideWhileSuspended(); }

void CComboBoxCellEdit::ResumeEditor() { ShowAfterSuspension(); }

void CComboBoxCellEdit::SetValueString(const std::u16string& text) { combo_->SelectByText(text); }

void CComboBoxCellEdit::SetValue(const VarType& value) { combo_->SelectByText(ValueToText(value)); }

void CComboBoxCellEdit::GetValue(CVar& out) { combo_->Value(out, false); }

void CComboBoxCellEdit::GetValueText(std::u16string* text) { *text = combo_->CurrentText(); }

bool CComboBoxCellEdit::IsModified() { return combo_->ModifiedFlag(); }

void CComboBoxCellEdit::SetModified(bool on) { combo_->SetModifiedFlag(on); }

void CComboBoxCellEdit::SetMaxLength(int length) {
  if (HWND window = combo_->WindowHandle()) SendMessageW(window, CB_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void CComboBoxCellEdit::PaintCellText(HDC dc, std::u16string text, const RECT& rect) {
  display_.PaintCellText(dc, std::move(text), rect);
}

void CComboBoxCellEdit::SetCellColors(COLORREF text, COLORREF back) {
  CHostedCellEditor::SetCellColors(text, back);
  display_.SetCellColors(text, back);
}

void CComboBoxCellEdit::SetDataLink(ISupports* field) {
  // Both need the field: display_ to paint the cells and the combo box to edit them. The cast in
  // the callback holds because the hosted control is the combo box given to Host.
  display_.SetDataLink(field);
  SetDataLinkOf(field, [](CPellanPanelObject& control, CVar& cell) {
    static_cast<CPellanComboBox&>(control).DataLinkProperty(cell, true);
  });
}

void CComboBoxCellEdit::ReloadValue() {
  combo_->Link().ReadLinkedValue();
  combo_->UpdateDisplay();
  // Cleared after the value is read and shown, so that a freshly loaded value does not count as an
  // edit.
  combo_->SetModifiedFlag(false);
}

void RegisterComboBoxCellEditor() {
  RegisterCellEditorType(4, []() -> std::unique_ptr<CCellEditor> { return std::make_unique<CComboBoxCellEdit>(); });
}

}  // namespace vorn
