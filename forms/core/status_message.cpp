// The status line's message of the control that has the focus.
#include "forms/core/control_base.h"
#include "engine/services/status_bar.h"
#include "forms/language/form_object.h"

namespace vorn {

namespace {
CPellanPanelObject* statusLineControl = nullptr;
}  // namespace

void CPellanPanelObject::ShowStatusMessage() {
  std::u16string text = statusMessage;
  if (text.empty())
    if (CFormObject* form = form_ ? FormObjectOfWindow(form_) : nullptr) text = form->Values().statusMessage;
  statusLineControl = this;
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(text);
}

CPellanPanelObject* CPellanPanelObject::StatusLineControl() { return statusLineControl; }

void CPellanPanelObject::LeaveStatusLine() {
  if (statusLineControl == this) statusLineControl = nullptr;
}

}  // namespace vorn
