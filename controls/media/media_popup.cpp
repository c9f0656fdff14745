#include "controls/media/media_popup.h"

#include "host/framework/command_target.h"
#include "host/framework/win_app.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"

namespace vorn {

UINT RunControlPopupMenu(CWnd& control, UINT menuId) {
  if (!control.hwnd) return 0;
  HINSTANCE library = CurrentResourceHandle();
  if (!library) library = GetModuleHandleW(nullptr);
  HMENU menu = LoadMenuW(library, MAKEINTRESOURCEW(menuId));
  if (!menu) return 0;
  struct DestroyAtEnd {
    HMENU m;
    ~DestroyAtEnd() { DestroyMenu(m); }
  } destroy{menu};
  HMENU popup = GetSubMenu(menu, 0);
  if (!popup) return 0;
  // Each item as the control's update handler says, before the menu shows.
  for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    CommandUpdate update;
    update.id = id;
    update.index = static_cast<UINT>(i);
    update.menu = popup;
    update.DoUpdate(&control, false);
  }
  POINT at{0, 0};
  GetCursorPos(&at);
  UINT chosen =
      static_cast<UINT>(TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, control.hwnd, nullptr));
  // A grayed item runs nothing, however it was chosen.
  if (chosen && (GetMenuState(popup, chosen, MF_BYCOMMAND) & MF_GRAYED)) chosen = 0;
  if (chosen) control.SendMessage(WM_COMMAND, chosen, 0);
  return chosen;
}

}  // namespace vorn
