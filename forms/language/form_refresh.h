// What a form window does with its controls as a whole: reading them
// again from their data and making their windows, showing the controls of
// the current page (page 0 appears on every page), and the checks of a
// closing form: the current control's pending edit passes its valid check,
// the pending edits are committed and the rowsets behind the controls save
// their rows, each once.
#pragma once
#include "forms/core/page_controls.h"

namespace vorn {

class CDefWind;
class CFormObject;
class IControlContainer;

// Every control reads its linked value again and makes (or updates) its
// window; the first failure is raised after every control was tried. A
// running form none of whose controls can take the focus and that has no
// menu is marked close-requested; a form without controls is not.
void RefreshControls(CFormObject& form);

// On a form with a background image, the transparent controls make their
// windows again over it, keeping their place and the focus; the first
// failure is raised after every control was tried.
void RecreateControlWindows(CFormObject& form);

// After a page change: the page's controls shown, and the focus on the
// first control that takes it unless the current one is still visible.
void RefreshPage(CFormObject& form);

// The tool tips of the form's window (made by its CreateToolTips) active
// while showSpeedTip is true; destroyed with the form's window.
void ActivateToolTips(CFormObject& form);
void DestroyToolTips(CFormObject& form);

// The text format bar is wanted for a form in design mode that has a
// parent, and for a running form with a visible editor on its current
// page; never for a subform.
void UpdateFormatBar(CFormObject& form);

// The current control's pending edit runs its valid check, which commits
// it when it passes; false when it refuses (the form then stays open).
bool CurrentControlLetsClose(CFormObject& form);
// Pending edits of entry fields, spin boxes and editors are committed when
// their valid passes, unless the form closes without questions (the
// current control's record is then abandoned); a memo viewer with changes
// is asked whether it may close, a combo box stores its pending selection,
// and with `releaseEditors` every control lets go of its memo editor.
// With `finish` false only the editors are let go (the edits were finished
// already, and a refusal is not told twice). Answers the number of controls.
int FinishControlEdits(CFormObject& form, bool releaseEditors, bool finish = true);
// The rowsets behind the controls' links save their rows, each once in
// control order, once the controls finished their edits; nothing for a
// form without controls or one closed without questions; an edit a control
// refused is given up first (told once, not again by a save). Answers
// whether the edits were finished.
bool SaveLinkedRowsets(CFormObject& form);

}  // namespace vorn
