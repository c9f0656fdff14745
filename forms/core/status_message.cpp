// The status line's message of the control that has the focus.
#include "forms/core/control_base.h"
#include "engine/services/status_bar.h"
#include "forms/core/form_window_base.h"
#include "forms/services/form_face.h"

namespace vorn {

namespace {
// Not owned: a control must leave the status line before it is destroyed.
CPellanPanelObject* statusLineControl = nullptr;
}  // namespace

void CPellanPanelObject::ShowStatusMessage() {
  std::u16string text = statusMessage;
  if (text.empty())
    if (IFormFace* form = form_ ? form_->FormFace() : nullptr) text = form->StatusMessage();
  // Recorded even when no status bar is registered.
  statusLineControl = this;
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(text);
}

CPellanPanelObject* CPellanPanelObject::StatusLineControl() { return statusLineControl; }

void CPellanPanelObject::LeaveStatusLine() {
  // A control leaving late must not clear the entry of one that has shown its message since.
  if (statusLineControl == this) statusLineControl = nullptr;
}

}  // namespace vorn
