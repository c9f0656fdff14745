// The common window procedure of control windows. The control base
// subclasses every control window with it when the window is made and puts
// the previous procedure back when it destroys the window. The procedure
// keeps the container's current control, runs the valid/when protocol
// when the focus moves, moves the focus in tab order, handles Enter (as
// Tab unless SET CUAENTER is on or the control is a PushButton), Escape,
// Tab, F1 and the paging keys, shows help, draws the frame of the border
// style (control_frames.h) and turns the mouse, key and
// focus messages into the control's events (control_events.h).
#pragma once
#include <cstdint>

#include "host/os/user_types.h"

namespace vorn {

class CPellanPanelObject;
class CWnd;

// Private notices to the parent window: a child control gained or lost the focus.
inline constexpr UINT kMessageChildGotFocus = 4074, kMessageChildLostFocus = 4075;

void SubclassControlWindow(CPellanPanelObject* control);
void UnsubclassControlWindow(CPellanPanelObject* control);
// A control that goes leaves no entry behind, whatever became of its window.
void ForgetSubclassedControl(CPellanPanelObject* control);
LRESULT ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The control whose window is subclassed; null for others.
CPellanPanelObject* ControlOfWindow(HWND hwnd);

// On the current page, neither Line nor Shape, its window visible, a tab
// stop and enabled.
bool TakesFocus(CPellanPanelObject* control);
// TakesFocus, for a move through the tab order: a RadioButton takes it only
// when it is the checked one of its group (the focus selects the button it
// lands on, so landing on another would change the value).
bool TakesFocusInTabOrder(CPellanPanelObject* control);
// Whether the container's current control may be left for `next`: it
// validates, then `next`'s when decides. The cached form validates once
// until FocusNext starts a new search.
int CanLeaveForControl(CPellanPanelObject* next);
int CanLeaveForControlCached(CPellanPanelObject* next);
// valid: runs only when the control is modified or validRequired is set;
// a refusal shows validErrorMsg (or the standard text), a pass commits.
int Validate(CPellanPanelObject* control, CWnd* next);
// when (with its argument): 1 without a language object or handler.
int When(CPellanPanelObject* control, int32_t argument);
// Moves the focus to the next (previous) control in tab order that takes
// it and may be entered; 1 when the focus moved.
int FocusNext(CPellanPanelObject* control, bool backwards);
// What a control's window does when it gains the focus, before its own
// handling: the parent hears of it, the status line shows the control's
// message and the container takes it as its current control. Losing the
// focus, the parent hears of that.
void AnnounceControlFocus(CPellanPanelObject* control, WPARAM previous);
void AnnounceControlFocusLost(CPellanPanelObject* control, WPARAM next);
void FireGotFocus(CPellanPanelObject* control);
void ShowControlHelp(CPellanPanelObject* control);
// Enter becomes Tab here unless the control is a PushButton or SET CUAENTER is on.
bool EnterActsAsTab(CPellanPanelObject* control);
// 1 when the key (character) was consumed; the key may be changed.
int HandleKeyDown(CPellanPanelObject* control, UINT* key, LPARAM keyData);
int HandleChar(CPellanPanelObject* control, char16_t* character);

}  // namespace vorn
