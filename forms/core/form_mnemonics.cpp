// Mnemonics of a running form: a typed character that a button's caption
// or a label's text marks with "&" presses that button or moves the focus
// to the control after the label. The controls are searched in tab order
// from the one after the active control round to it; a character that no
// control marks goes to the form's shortcut map.
#include <vector>

#include "forms/core/control_base.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_key_actions.h"
#include "forms/core/form_keys.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

int CDefWind::HandleMnemonic(char16_t character, CPellanPanelObject*) {
  if (!RunMode() || character == 0 || character == u'\t') return 0;
  if (::vorn::HandleMnemonic(this, character)) return 1;
  // Not a mnemonic: the shortcut map, with the Shift bit added.
  const char16_t upper = character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - 32) : character;
  if (upper > 0xFF) return 0;
  const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  return DispatchShortcut(FormKeyCode(upper, true, ctrl, alt));
}

}  // namespace vorn
