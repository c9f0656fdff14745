#include "grid/hosted_cell_editor.h"

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "forms/core/control_base.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

CHostedCellEditor::CHostedCellEditor()
    : highlightText_(GetSysColor(COLOR_WINDOWTEXT)),
      highlightBack_(GetSysColor(COLOR_WINDOW)),
      normalText_(GetSysColor(COLOR_BTNTEXT)) {}

CHostedCellEditor::~CHostedCellEditor() {
  // A program may still hold the control's object: it outlives the container.
  if (hosted_) hosted_->DetachFromContainer();
  if (object_) object_->Release();
}

void CHostedCellEditor::Host(CPellanPanelObject* control, CWnd* window) {
  hosted_ = control;
  window_ = window;
  object_ = control->GetLanguageObject();
}

bool CHostedCellEditor::BeginEdit(CWnd* grid, int left, int top, int right, int bottom) {
  if (!grid || !grid->hwnd) return false;
  AttachToGrid(grid);
  SetEditorRect(left, top, right, bottom);
  try {
    hosted_->CreateWindowIfNeeded();
  } catch (const RuntimeError&) {
    return false;
  }
  if (!hosted_->WindowHandle()) return false;
  live_ = true;
  wasVisible_ = true;
  if (bottom - top >= 0) SetEditorRect(left, top, right, bottom);
  SetModified(false);
  return true;
}

bool CHostedCellEditor::ValidateValue() { return hosted_->ValidateAndCommit(); }

void CHostedCellEditor::EndEdit() {
  hosted_->DestroyControlWindow();
  live_ = false;
  suspendDepth_ = 0;
}

void CHostedCellEditor::HideEditor(bool hide) {
  if (HWND w = hosted_->WindowHandle()) ShowWindow(w, hide ? SW_HIDE : SW_SHOW);
}

void CHostedCellEditor::SetEditorRect(int left, int top, int right, int bottom) {
  hosted_->SetPixelRect(RECT{left, top, right, bottom});
  if (live_ && hosted_->WindowHandle())
    MoveWindow(hosted_->WindowHandle(), left, top, right - left, bottom - top, repaintWhenMoved_);
}

bool CHostedCellEditor::HideWhileSuspended() {
  if (!live_ || !hosted_->WindowHandle() || suspendDepth_++ > 0) return false;
  wasVisible_ = IsWindowVisible(hosted_->WindowHandle());
  ShowWindow(hosted_->WindowHandle(), SW_HIDE);
  return true;
}

bool CHostedCellEditor::ShowAfterSuspension() {
  if (!live_ || !hosted_->WindowHandle() || suspendDepth_ == 0 || --suspendDepth_ > 0) return false;
  ShowWindow(hosted_->WindowHandle(), wasVisible_ ? SW_SHOWNA : SW_HIDE);
  return true;
}

void CHostedCellEditor::SetDataLinkOf(ISupports* field, void (*assign)(CPellanPanelObject&, CVar&)) {
  CVar cell;
  cell.MakeEmpty();
  if (field) cell.SetObject(field);
  assign(*hosted_, cell);
  cell.Release();
}

bool CHostedCellEditor::ExchangeFontBold(bool) {
  RaiseErrorArg(198, std::u16string_view(u"fontBold"));
  return false;
}

}  // namespace vorn
