/*
 * Tracks a control's popup menu at the cursor and runs the chosen command synchronously, so its
 * handler has finished before the answer returns.
 */
#include "controls/media/media_popup.h"

#include "host/framework/resource_popup.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"

namespace vorn {

UINT RunControlPopupMenu(CWnd& control, UINT menuId) {
  if (!control.hwnd) return 0;
  POINT at{0, 0};
  GetCursorPos(&at);
  const UINT chosen = TrackResourcePopupMenu(control, menuId, at);
  if (chosen) control.SendMessage(WM_COMMAND, chosen, 0);
  return chosen;
}

}  // namespace vorn
