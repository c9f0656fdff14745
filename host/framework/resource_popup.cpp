#include "host/framework/resource_popup.h"

#include "host/framework/command_target.h"
#include "host/framework/win_app.h"
#include "host/os/menus.h"
#include "host/os/modules.h"

namespace vorn {

UINT TrackResourcePopupMenu(CWnd& owner, UINT menuId, POINT screen) {
  if (!owner.hwnd) return 0;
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
  // Each item as the owner's update handler says, before the menu shows.
  for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    CommandUpdate update;
    update.id = id;
    update.index = static_cast<UINT>(i);
    update.menu = popup;
    update.DoUpdate(&owner, false);
  }
  UINT chosen = static_cast<UINT>(
      TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, owner.hwnd, nullptr));
  // A grayed item runs nothing, however it was chosen.
  if (chosen && (GetMenuState(popup, chosen, MF_BYCOMMAND) & MF_GRAYED)) chosen = 0;
  return chosen;
}

}  // namespace vorn
