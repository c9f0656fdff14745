/*
 * Takes key messages and menu commands for a form window. PreTranslateFormKey sends the
 * context-menu keys to ShowPopupAtFocus and other key presses, coded by FormKeyCode, to the form's
 * shortcuts. RouteFormCommand opens the same popup when the request comes as a command id.
 */
#include "forms/core/form_keys.h"

#include "forms/core/control_base.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/services/form_face.h"
#include "forms/services/form_menus.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_window_services.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr unsigned kKeyApps = 93;

// The high bit of the key state means the key is down; the low bit is only the toggle state.
bool KeyHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool UsesTablePopup(CDefWind* form) {
  IFormFace* face = form->FormFace();
  return face && face->UsesTablePopup();
}

}  // namespace

uint16_t FormKeyCode(unsigned virtualKey, bool shift, bool ctrl, bool alt) {
  uint16_t code = static_cast<uint16_t>(virtualKey & 0xFF);
  // Ctrl+S is 0x53 | 0x100 | 0x200 = 0x353 with or without Shift, so letters have one code for
  // both. Other keys differ: F5 is 0x74 and Shift+F5 is 0x174.
  if (shift || (virtualKey >= 'A' && virtualKey <= 'Z')) code |= 0x100;
  if (ctrl) code |= 0x200;
  if (alt) code |= 0x400;
  return code;
}

bool PreTranslateFormKey(CDefWind* form, MSG* msg) {
  if (!form || !form->hwnd) return false;
  // An MDI child without a running menu of its own leaves its keys to the
  // frame's translation.
  if ((form->GetStyle() & WS_CHILD) && (!form->RunMode() || !FormMenuServices().HasOwnMenu(form))) return false;
  if (msg->message < WM_KEYFIRST || msg->message > 0x108) return false;
  const unsigned key = static_cast<unsigned>(msg->wParam);
  bool result = false;
  // Windows sends F10 as WM_SYSKEYDOWN, so both messages have to be tested here.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) &&
      (key == kKeyApps || (key == VK_F10 && KeyHeld(VK_SHIFT)))) {
    const bool hasPopup = FormMenuServices().HasPopup(form);
    result = ShowPopupAtFocus(form);
    // The key map binds these keys to the same popup: a key that opened it
    // is not dispatched to open it a second time.
    if (hasPopup) return result;
  }
  if (msg->message == WM_KEYDOWN && key != VK_CONTROL)
    return form->DispatchShortcut(FormKeyCode(key, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), KeyHeld(VK_MENU))) != 0;
  return result;
}

bool ShowPopupAtFocus(CDefWind* form) {
  RECT rect{};
  POINT centre{0, 0};
  // A control that shows a popup of its own comes first, and the form's popup is then left alone.
  if (CPellanPanelObject* control = CurrentFormControl(form); control && control->KeyboardPopup() > 0) return true;
  if (CPellanPanelObject* control = CurrentFormControl(form); control && control->WindowHandle()) {
    GetClientRect(control->WindowHandle(), &rect);
    centre = {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
    ClientToScreen(control->WindowHandle(), &centre);
    // The centre goes through screen coordinates because the control may be nested. A control of
    // 200 by 20 pixels gives (100, 10) in its own client area, which is then moved to the form's.
    ScreenToClient(form->hwnd, &centre);
  } else {
    GetClientRect(form->hwnd, &rect);
    centre = {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
  }
  double left = 0, top = 0;
  PixelsToFormMetric(form, centre.x, centre.y, &left, &top, true);
  if (FormMenuServices().ShowPopupAt(form, left, top)) return true;
  return !UsesTablePopup(form);
}

bool RouteFormCommand(CDefWind* form, int32_t id) {
  if (id == kContextMenuCommand) {
    // The context-menu keys' command, unless an item took that id.
    if (!FormMenuServices().HasCommandItem(form, id)) {
      // The result is not used: the command counts as handled even when no popup was shown.
      ShowPopupAtFocus(form);
      return true;
    }
  }
  return FormMenuServices().RouteCommand(form, id) != 0;
}

}  // namespace vorn
