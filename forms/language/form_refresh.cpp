/*
 * Loops over the controls of a form's window to refresh them, show a page, and finish edits before
 * closing. Controls are reached by index through the window, and an entry may be null, so the
 * loops test for that. SaveLinkedRowsets builds on FinishControlEdits: edits are committed first,
 * refused ones are dropped, and only then are the rowsets saved. RefreshPage ends in
 * UpdateFormatBar and the choice of focus, both of which depend on which controls the page change
 * left visible.
 */
#include "forms/language/form_refresh.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/services/designer.h"
#include "forms/core/form_window.h"
#include "forms/core/form_window_base.h"
#include "host/framework/exceptions.h"
#include "host/framework/wnd.h"
#include "host/os/common_controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

bool ClosesWithoutQuestions(CFormObject& form) { return form.Values().styleBits & kStyleSkipCanClose; }

// The linked Field of a control, null when it has none.
data::CFieldProps* LinkedField(CPellanPanelObject* control) {
  // The null test comes first, so callers can pass the result of ControlAt directly.
  return control && control->Link().IsLinked() ? control->Link().Field() : nullptr;
}

}  // namespace

void RefreshControls(CFormObject& form) {
  CDefWind* w = form.Window();
  const bool hadControls = w->ControlCount() > 0;
  std::exception_ptr first;
  for (int i = 0; i < w->ControlCount() && !form.Life().closeRequested; ++i) {
    CPellanPanelObject* c = w->ControlAt(i);
    if (!c) continue;
    try {
      // A linked control shows what its link holds now, not its old copy.
      if (c->HasPendingEdit()) {
        // An unfinished edit is kept: its link is not read, so the stored value cannot replace
        // what was typed, but the window is still made.
        c->CreateWindowIfNeeded();
        continue;
      }
      if (c->Link().IsLinked()) c->Link().ReadLinkedValue();
      // Noted before the window is made, so that only a window that already existed is updated.
      const bool hadWindow = c->WindowHandle() != nullptr;
      c->CreateWindowIfNeeded();
      if (hadWindow) c->UpdateDisplay();
    } catch (const CException&) {
      // Later failures are dropped in favour of the first; an exception that is not a CException
      // leaves the loop at once.
      if (!first) first = std::current_exception();
    }
  }
  // Raised before the test below, so a refresh that failed never marks the form for closing here.
  if (first) std::rethrow_exception(first);
  // A running form none of whose controls can take the focus, and that has
  // no menu to work, has nothing to do: a modal run of it ends at once.
  if (form.Running() && hadControls && !form.Life().closeRequested && form.Values().menuFile.empty() &&
      !w->FirstFocusableControl())
    form.Life().closeRequested = true;
}

void RecreateControlWindows(CFormObject& form) {
  CDefFormWind* w = form.FormWindow();
  if (!w || !w->HasBackground()) return;
  std::exception_ptr first;
  for (int i = 0; i < w->ControlCount(); ++i) {
    CPellanPanelObject* c = w->ControlAt(i);
    if (!c || !c->WindowHandle() || !c->Aggregate() || !c->Aggregate()->transparent) continue;
    try {
      c->RecreateWindow();
    } catch (const CException&) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void DestroyToolTips(CFormObject& form) { form.FormWindow()->DestroyToolTips(); }

void ActivateToolTips(CFormObject& form) {
  if (HWND tips = form.FormWindow()->ToolTips())
    SendMessageW(tips, TTM_ACTIVATE, form.Aggregate().BitA(CFormAg::kShowSpeedTip) ? 1 : 0, 0);
}

void UpdateFormatBar(CFormObject& form) {
  CDefWind* w = form.Window();
  bool wanted = false;
  if (!form.Running()) {
    wanted = w->hwnd && GetParent(w->hwnd);
  } else {
    for (int i = 0; i < w->ControlCount() && !wanted; ++i) {
      CPellanPanelObject* c = w->ControlAt(i);
      // The editor's own visibility: the frame around may still be hidden.
      wanted = c && c->Kind() == kKindEditor && c->IsOnCurrentPage() && c->WindowHandle() &&
               (GetWindowLongW(c->WindowHandle(), GWL_STYLE) & WS_VISIBLE);
    }
  }
  // Placed after both branches so that it overrides either result.
  if (form.IsSubForm()) wanted = false;
  Designer().ShowTextFormatBar(w, wanted);
}

void RefreshPage(CFormObject& form) {
  CDefWind* w = form.Window();
  if (!w->hwnd) return;
  CPellanPanelObject* first = w->ControlAt(0);
  // The first control's container stands for the page's container; without a control or a
  // container, the form window itself is used.
  ShowControlsForPage(first && first->Container() ? first->Container() : w, form.Running());
  if (!form.Running()) return;
  UpdateFormatBar(form);
  CWnd* current = w->GetFocusControl();
  // Tested after the page's controls were shown, because the page change may have hidden the
  // focused one.
  if (current && current->hwnd && IsWindowVisible(current->hwnd)) return;
  // Cleared first, so that a page with no focusable control does not leave a hidden one recorded
  // as current.
  w->SetFocusControl(nullptr);
  if (CWnd* focus = w->FirstFocusableControl()) {
    w->SetFocusControl(focus);
    if (focus->hwnd) SetFocus(focus->hwnd);
  }
}

bool CurrentControlLetsClose(CFormObject& form) {
  CDefWind* w = form.Window();
  CWnd* current = w->GetFocusControl();
  for (int i = 0; current && i < w->ControlCount(); ++i) {
    CPellanPanelObject* c = w->ControlAt(i);
    if (!c || c->Window() != current) continue;
    if (c->CannotTakeFocus() || !c->HasPendingEdit()) return true;
    if (!c->ValidateAndCommit()) return false;
    // Reached only after a successful commit; a refusal returns above and leaves the modified mark
    // alone.
    c->SetModified(false);
    return true;
  }
  // No focus control, or one that is not among the form's controls, has nothing to refuse.
  return true;
}

int FinishControlEdits(CFormObject& form, bool releaseEditors, bool finish) {
  CDefWind* w = form.Window();
  const bool skip = ClosesWithoutQuestions(form);
  if (skip) {
    // Closing without questions gives up the current control's record.
    CWnd* current = w->GetFocusControl();
    for (int i = 0; current && i < w->ControlCount(); ++i)
      if (CPellanPanelObject* c = w->ControlAt(i); c && c->Window() == current) {
        if (data::CFieldProps* field = LinkedField(c); field && field->rowset && field->rowset->modified)
          field->rowset->Abandon();
        break;
      }
  }
  for (int i = 0; i < w->ControlCount(); ++i) {
    CPellanPanelObject* c = w->ControlAt(i);
    if (!c) continue;
    const int kind = c->Kind();
    if (finish) {
      if (kind == kKindEntryField || kind == kKindSpinBox || kind == kKindEditor) {
        // The answer is ignored, so a refusal does not stop the loop and the edit may still be
        // pending afterwards.
        if (!skip && c->HasPendingEdit()) c->ValidateAndCommit();
        if (c->ViewerIsModified()) c->ViewerCanClose();
      } else if (kind == kKindComboBox) {
        // Stored even when the form closes without questions, unlike the edits in the other
        // branches.
        c->StorePendingSelection();
      } else if (!skip && c->HasPendingEdit()) {
        c->ValidateAndCommit();
      }
    }
    // Comes after the commit, so a control finishes its edit before it loses its memo editor.
    if (releaseEditors) c->ReleaseMemoEditor();
  }
  return w->ControlCount();
}

bool SaveLinkedRowsets(CFormObject& form) {
  CDefWind* w = form.Window();
  if (w->ControlCount() == 0 || ClosesWithoutQuestions(form)) return false;
  FinishControlEdits(form, false);
  // The form goes whatever its controls answered: an edit a control refused
  // (a date that does not exist) was told once and is given up, so the
  // rowsets' saves below, which commit their linked controls, do not tell
  // it again.
  for (int i = 0; i < w->ControlCount(); ++i)
    if (CPellanPanelObject* c = w->ControlAt(i); c && c->HasPendingEdit()) c->GiveUpPendingEdit();
  std::vector<data::CRowset*> rowsets;
  for (int i = 0; i < w->ControlCount(); ++i) {
    data::CFieldProps* field = LinkedField(w->ControlAt(i));
    data::CRowset* rowset = field ? field->rowset : nullptr;
    // Three controls linked to rowsets A, B and A give the list A, B: the search skips the repeat
    // and keeps control order.
    if (rowset && std::find(rowsets.begin(), rowsets.end(), rowset) == rowsets.end()) rowsets.push_back(rowset);
  }
  for (data::CRowset* rowset : rowsets) rowset->Save();
  return true;
}

}  // namespace vorn
