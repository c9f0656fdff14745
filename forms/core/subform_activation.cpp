// Which subform of a form draws its caption active: the one the user last
// clicked into or moved the focus into. Each form window keeps one active
// subform; activating a subform deactivates its sibling and draws the
// captions of the chain of parents up to the form that holds them active.
#include "forms/core/form_window.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

struct SetWhile {
  bool& flag;
  explicit SetWhile(bool& f) : flag(f) { flag = true; }
  ~SetWhile() { flag = false; }
};

void DrawCaption(CDefFormWind* window, bool active) {
  if (window && window->hwnd) window->SendMessage(WM_NCACTIVATE, active ? 1 : 0);
}

// The parent's caption, and on up through parents that are subforms.
void ActivateParentCaption(CDefFormWind* parent) {
  if (parent->IsSubFormWindow())
    parent->ActivateCaption();
  else
    DrawCaption(parent, true);
}

}  // namespace

void CDefFormWind::ActivateSubForm(bool on) {
  CDefFormWind* parent = subFormParent_;
  if (!parent) return;
  if (!on) {
    DrawCaption(this, false);
    parent->SubFormGone(this);
    if (activeSubForm_) activeSubForm_->ActivateSubForm(false);
    return;
  }
  if (activatingSubForm_) return;
  SetWhile guard(activatingSubForm_);
  parent->CloseDropDowns();
  CDefFormWind* before = parent->activeSubForm_;
  if (before && before != this) DrawCaption(before, false);
  if (before != this) {
    if (hwnd) ::vorn::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DrawCaption(this, true);
  }
  parent->activeSubForm_ = this;
  ActivateParentCaption(parent);
  if (activeSubForm_)
    activeSubForm_->ActivateSubForm(true);
  else if (!focusActivation_ && !restoringFocus_)
    RestoreFocus();
}

void CDefFormWind::ActivateCaption() {
  CDefFormWind* parent = subFormParent_;
  if (!parent) return;
  if (CDefFormWind* before = parent->activeSubForm_; before && before != this) DrawCaption(before, false);
  DrawCaption(this, true);
  parent->activeSubForm_ = this;
  ActivateParentCaption(parent);
}

LRESULT CDefFormWind::DeactivateNested() {
  CDefFormWind* nested = activeSubForm_;
  if (!nested || !nested->hwnd) return 0;
  const LRESULT result = nested->SendMessage(WM_NCACTIVATE, 0);
  activeSubForm_ = nullptr;
  return result;
}

// A subform's caption drawn inactive takes its own active subform's with it.
LRESULT CDefFormWind::OnSubFormNcActivate(WPARAM wParam, LPARAM) {
  if (IsSubFormWindow() && !wParam) DeactivateNested();
  return Default();
}

LRESULT CDefFormWind::OnSubFormNcLButtonDown(WPARAM, LPARAM) {
  if (IsSubFormWindow()) {
    DeactivateNested();
    ActivateSubForm(true);
  }
  CloseDropDowns();
  return Default();
}

void CDefFormWind::UpdateParentLayout() {
  if (!subFormParent_ || subFormCreating_ || !hwnd) return;
  if (subFormParent_->hwnd) subFormParent_->LayoutScrollBars();
}

}  // namespace vorn
