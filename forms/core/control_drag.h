// Drag and drop of the controls of a running form. A control is a drag
// source (the language method drag, allowed by its dragEffect: 0 none,
// 1 copy, 2 move) offering "CF_TAZRA_DRAGDROP_CONTROL" (type, a zero,
// name, a zero, in UTF-16); while the drag stays over its own container a
// rectangle of its size follows the pointer, and a move that ends there
// moves the control. With allowDrop on, a control is a drop target that
// fires onDragEnter, onDragOver, onDragLeave and onDrop for dragged
// controls, file lists and short texts, and takes dropped files.
#pragma once
#include <cstdint>
#include <string_view>

#include "host/os/drag_drop.h"

namespace vorn {

class CPellanPanelObject;

// The control's dragEffect and allowDrop (both 0 until set).
int32_t& ControlDragEffect(CPellanPanelObject& control);
bool ControlAllowsDrop(CPellanPanelObject& control);
// Stores the switch; on a running form with the control's window it
// registers or revokes the control's drop target and accepts files or not.
void SetControlAllowDrop(CPellanPanelObject& control, bool on);

// drag(name, type): false unless the form runs and dragEffect is not 0;
// a text over 260 characters raises 181. Runs the modal drag loop and
// answers whether something took the drop.
bool ControlDoDragDrop(CPellanPanelObject& control, std::u16string_view name, std::u16string_view type);
// Ends the control's running drag with an effect (2 moves the control to
// the last drawn rectangle).
void ControlEndDrag(CPellanPanelObject& control, DWORD effect);
// Ends whatever drag is running with no effect (before an error report).
void CancelControlDrag();
CPellanPanelObject* RunningControlDrag();
// WM_DROPFILES on the control: onDrop with "F" and each full name.
void ControlOnDropFiles(CPellanPanelObject& control, HDROP drop);
// The control's drop target (tests drive it directly).
IDropTarget* ControlDropTarget(CPellanPanelObject& control);
// The control goes: its drag state with it.
void ForgetControlDrag(CPellanPanelObject* control);

}  // namespace vorn
