// What a form window does between the window system and its form's
// language object beside the keys: its edit items kept in step with the
// focused control, help for controls without help of their own, the
// context-menu keys bound to its popupMenu, its size and moves reported to
// onSize and onMove, and the small lookups of windows that controls and
// other layers ask of the forms (the open-form list, a handle that must be
// a window). CDefWind's message handlers of these messages live beside
// them (form_window_services.cpp).
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CDefWind;
class CPellanPanelObject;

// Holds a language object (null: nothing) while language code runs that
// may release it.
struct ObjectHold {
  explicit ObjectHold(ISupports* held) : object(held) {
    if (object) object->AddRef();
  }
  ~ObjectHold() {
    if (object) object->Release();
  }
  ObjectHold(const ObjectHold&) = delete;
  ObjectHold& operator=(const ObjectHold&) = delete;
  ISupports* object;
};

// The message a form window raises the error an onInitMenu handler left
// with (it is posted to the form when the handler failed in the menu loop).
inline constexpr UINT kWmRaiseDeferredError = 0x0465;  // WM_USER + 101
// A form window closes the open drop-down lists of its combo boxes.
inline constexpr UINT kWmCloseDropDowns = 0x13B4;

// The six questions a running form asks its current control before its
// edit items show: can undo, cut, copy, paste, clear, select all.
struct EditState {
  bool canUndo = false, canCut = false, canCopy = false, canPaste = false, canClear = false, canSelectAll = false;
};
// The control's answers: through its edit-state interface (103) when it
// has one, else from its edit window (selection, lock, modified state);
// nothing is possible for a control that edits no text.
bool EditStateOf(CPellanPanelObject* control, EditState* state);

// The current control of a form (the control whose window has the focus),
// null when none of its controls has it.
CPellanPanelObject* CurrentFormControl(CDefWind* form);

// The window was sized (type and client size in pixels): onSize with the
// size in the form's metric.
void ReportFormSize(CDefWind* form, int type, int width, int height);

// Whoever watches the form's members (the inspector) reads them again.
void TellMembersChanged(ISupports* object);

// Entry i of the open-form list, null past its end.
CDefWind* GetOpenFormWindow(int index);
// Raises 394 when the handle is no window.
void RequireWindow(HWND handle);

}  // namespace vorn
