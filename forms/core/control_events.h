// The language events a control fires from its window's input: the mouse
// events with their point in the form's metric, the popup menu of the form
// opened at a point, the key event that may change or discard a typed
// character, the after-key event and onChange. The control window procedure
// (control_input.h) calls them; each does nothing for a control without
// window, language object or container, and an error raised by a handler
// passes to the caller.
#pragma once
#include <cstdint>

#include "host/os/user_types.h"

namespace vorn {

class CDefWind;
class CPellanPanelObject;
struct IControlContainer;
struct ISupports;

// The mouse events, by the event numbers of the language's event table.
enum ControlMouseEvent : int32_t {
  kEventLeftDblClick = 8, kEventLeftMouseDown = 9, kEventLeftMouseUp = 10, kEventMiddleDblClick = 13,
  kEventMiddleMouseDown = 14, kEventMiddleMouseUp = 15, kEventRightDblClick = 16, kEventRightMouseDown = 17,
  kEventRightMouseUp = 18, kEventMouseMove = 19,
};

// Fires a mouse event with the message's flags and a point in the control's
// client pixels. onMouseMove fires only for a point that differs from the
// last one any control reported; a right button down opens the form's
// popup menu first (not on a TreeView).
void FireMouseEvent(CPellanPanelObject* control, int32_t event, uint32_t flags, int x, int y);
// Fires a mouse event whose point is already in the form's metric, when
// the object is there (callers check that it handles the event).
void FireMouseEventOn(ISupports* object, int32_t event, uint32_t flags, double column, double row);
// Opens the form's popupMenu at a point in the control's client pixels;
// nothing without a form window or popup menu.
void OpenPopupAtPoint(CPellanPanelObject* control, int x, int y);
// The same for a point in the client pixels of any window inside the form,
// measured in the container's metric; answers whether the form has a
// popupMenu.
bool OpenFormPopupAt(CDefWind* form, IControlContainer* container, HWND from, int x, int y);
// The key event (36) for a character about to go into the control, with
// the position the window procedure computed (0-based). Answers false when
// the handler discards the character; a number or a text the handler
// answers replaces *character.
bool FireKeyEvent(CPellanPanelObject* control, char16_t* character, int32_t position);
// onKey (37), after the control took the character.
void FireOnKey(CPellanPanelObject* control, char16_t character, uint32_t flags);
// onChange (42) on the control, then on the form when the control is not
// bound to a field.
void FireOnChange(CPellanPanelObject* control);

// The program-wide last point of onMouseMove (tests start it again).
void ResetLastMousePoint();

}  // namespace vorn
