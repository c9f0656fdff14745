// The keyboard and command services of a form window: key presses become
// codes of the form's key map (virtual key, 0x100 Shift or any letter,
// 0x200 Ctrl, 0x400 Alt), the context-menu keys (Apps, Shift+F10) open the
// form's popupMenu at the centre of the current control, and menu or
// accelerator commands reach the popup that is open, then the form's menu
// root (or the frame's menu), then 2330 opens the context menu.
#pragma once
#include <cstdint>

#include "host/os/gdi_types.h"

namespace vorn {

class CDefWind;

// A key message of the form's window or one of its controls; true when the
// form took it.
bool PreTranslateFormKey(CDefWind* form, MSG* msg);
// The form's key code of a key with the modifiers held.
uint16_t FormKeyCode(unsigned virtualKey, bool shift, bool ctrl, bool alt);
// Opens the popupMenu at the centre of the current control (else of the
// form); false only when nothing was shown and the form leaves the key to
// a table's own popup.
bool ShowPopupAtFocus(CDefWind* form);
// A menu or accelerator command of the form window; true when handled.
bool RouteFormCommand(CDefWind* form, int32_t id);

}  // namespace vorn
