#include "grid/entry_cell_edit.h"

#include "controls/edit/entry_field.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_events.h"
#include "forms/core/data_link.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value_text.h"
#include "host/framework/gdi_object.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

CEntryFieldCellEdit::CEntryFieldCellEdit(bool heading) : heading_(heading) {
  control_ = new CPellanEntry(&container_, NameTableInternSz(u"Cell"));
  control_->languageClass = heading_ ? kClassColumnHeadingControl : kClassColumnEntryField;
  control_->Aggregate()->SetBorder(false);
  // A heading is drawn transparently in the button text colour.
  if (heading_) control_->colorNormal = u"BtnText/BtnFace";
  headingStyle_ = heading_;
  Host(control_, control_);
}

CEntryFieldCellEdit::CEntryFieldCellEdit(ControlMaker make, int32_t languageClass) : heading_(false) {
  control_ = make(&container_);
  control_->languageClass = languageClass;
  control_->Aggregate()->SetBorder(false);
  Host(control_, control_);
}


void CEntryFieldCellEdit::SetControlHighLight(const std::u16string& text) {
  if (!heading_) control_->SetColorHighLight(text);
}

void CEntryFieldCellEdit::EndEdit() {
  CHostedCellEditor::EndEdit();
  pending_ = {};
}

void CEntryFieldCellEdit::SuspendEditor() {
  if (!HideWhileSuspended()) return;
  // The cells painted meanwhile go through the same field: what the user
  // typed is kept aside, so that no repaint takes it away.
  pending_.kept = IsModified();
  if (pending_.kept) {
    pending_.text = control_->text;
    pending_.cursor = control_->cursor;
  }
}

void CEntryFieldCellEdit::ResumeEditor() {
  if (!ShowAfterSuspension()) return;
  // The rowset stands on the current row again: the field shows its value,
  // or the text being typed.
  control_->Link().ReadLinkedValue();
  control_->UpdateDisplay();
  if (pending_.kept) {
    control_->text = pending_.text;
    control_->cursor = pending_.cursor;
    SetModified(true);
    pending_ = {};
  }
  InvalidateRect(control_->WindowHandle(), nullptr, false);
}

void CEntryFieldCellEdit::SetValueString(const std::u16string& text) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(text));
  control_->ValueMember(cell, true);
  cell.Release();
}

void CEntryFieldCellEdit::SetValue(const VarType& value) {
  CVar cell;
  cell.MakeEmpty();
  cell.Assign(value);
  control_->ValueMember(cell, true);
  cell.Release();
}

void CEntryFieldCellEdit::GetValue(CVar& out) { control_->ValueMember(out, false); }

void CEntryFieldCellEdit::GetValueText(std::u16string* text) {
  CVar cell;
  cell.MakeEmpty();
  GetValue(cell);
  *text = ValueToText(cell);
  cell.Release();
}

void CEntryFieldCellEdit::SetSelection(int start, int end) {
  if (control_->WindowHandle()) SendMessageW(control_->WindowHandle(), EM_SETSEL, static_cast<WPARAM>(start), end);
}

bool CEntryFieldCellEdit::IsModified() { return control_->HasPendingEdit() || control_->CPellanPanelObject::IsModified(); }

void CEntryFieldCellEdit::SetModified(bool on) {
  control_->modified = on ? 1 : 0;
  control_->CPellanPanelObject::SetModified(on);
}

void CEntryFieldCellEdit::SetMaxLength(int length) { control_->MaxLength(length, true); }

int CEntryFieldCellEdit::CharFromPoint(int x, int) { return control_->PositionFromX(x, 2); }

// A number laid out in a cell narrower than its text gives up leading
// blanks first (as many as it must), so that its digits show: the blanks a
// numeric picture pads it with would otherwise push them out of the cell.
int CEntryFieldCellEdit::BlanksToSkip(HDC dc, int width) {
  HGDIOBJ oldFont = control_->Font() ? SelectObject(dc, control_->Font()) : nullptr;
  const std::u16string& text = control_->Shown();
  const int room = width - control_->leftMargin - control_->rightMargin;
  const int length = static_cast<int>(text.size());
  int skip = 0;
  while (skip < length && text[static_cast<size_t>(skip)] == u' ' && control_->TextWidth(dc, skip, length) > room) ++skip;
  if (oldFont) SelectObject(dc, oldFont);
  return skip;
}

void CEntryFieldCellEdit::PaintDisplay(HDC dc, const RECT& rect) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  const int fill = control_->paintBackground;
  control_->paintBackground = fillDisplay_ && normalBack_ != kCellNoColor ? 1 : 0;
  const int first = control_->firstVisible;
  control_->firstVisible = 0;
  RECT inner{rect.left + 1, rect.top, rect.right, rect.bottom};
  if (!heading_ && ColumnShowsNumber()) control_->firstVisible = BlanksToSkip(dc, inner.right - inner.left);
  // A field that never had a window has no font of its own selected: the
  // cell shows in the control's font, not in whatever the context holds.
  if (!control_->Font())
    if (CFont* font = control_->GetFont(); font && font->GetSafeHandle()) SelectObject(dc, font->GetSafeHandle());
  control_->Paint(dc, inner);
  control_->firstVisible = first;
  control_->paintBackground = fill;
  RestoreDC(dc, saved);
}

void CEntryFieldCellEdit::PaintCell(HDC dc, const RECT& rect) {
  // The field's value at the row the rowset stands on (the rowset moves
  // without its notices while the grid paints).
  control_->Link().ReadLinkedValue();
  control_->UpdateDisplay();
  PaintDisplay(dc, rect);
}

void CEntryFieldCellEdit::PaintHeading(HDC dc, const RECT& rect) { PaintDisplay(dc, rect); }

void CEntryFieldCellEdit::PaintCellText(HDC dc, std::u16string text, const RECT& rect) {
  SetValueString(text);
  PaintDisplay(dc, rect);
}

void CEntryFieldCellEdit::SetDataLink(ISupports* field) {
  SetDataLinkOf(field, [](CPellanPanelObject& control, CVar& cell) {
    static_cast<CPellanEntry&>(control).DataLinkMember(cell, true);
  });
}

// The mouse events a button message on a heading fires, with the point
// always at 0, 0.
void CEntryFieldCellEdit::OnHeadingMouse(UINT message, int, int, WPARAM keys) {
  if (!heading_) return;
  struct Row {
    UINT message;
    int32_t event;
  };
  // message            event
  static constexpr Row kHeadingEvents[] = {
      {WM_MOUSEMOVE, kEventMouseMove},         {WM_LBUTTONDOWN, kEventLeftMouseDown},
      {WM_LBUTTONUP, kEventLeftMouseUp},       {WM_LBUTTONDBLCLK, kEventLeftDblClick},
      {WM_RBUTTONDOWN, kEventRightMouseDown},  {WM_RBUTTONUP, kEventRightMouseUp},
      {WM_RBUTTONDBLCLK, kEventRightDblClick}, {WM_MBUTTONDOWN, kEventMiddleMouseDown},
      {WM_MBUTTONUP, kEventMiddleMouseUp},     {WM_MBUTTONDBLCLK, kEventMiddleDblClick},
  };
  for (const Row& row : kHeadingEvents)
    if (row.message == message) {
      if (ObjectHasEventHandler(LanguageObject(), row.event))
        FireMouseEventOn(LanguageObject(), row.event, static_cast<uint32_t>(keys), 0.0, 0.0);
      return;
    }
}

void CEntryFieldCellEdit::ReloadValue() {
  control_->Link().ReadLinkedValue();
  control_->UpdateDisplay();
  SetModified(false);
}

}  // namespace vorn
