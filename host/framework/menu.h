// CMenu: a thin owner of a menu handle (destroyed with the object unless
// detached).
#pragma once
#include <string>

#include "host/os/menus.h"

namespace vorn {

class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  ~CMenu() {
    if (menu) DestroyMenu(menu);
  }
  operator HMENU() const { return menu; }
  bool Attach(HMENU h) {
    if (menu || !h) return false;
    menu = h;
    return true;
  }
  HMENU Detach() {
    HMENU h = menu;
    menu = nullptr;
    return h;
  }
  bool CreatePopupMenu() { return Attach(vorn::CreatePopupMenu()); }
  bool LoadMenu(HINSTANCE module, UINT id) { return Attach(LoadMenuW(module, MAKEINTRESOURCEW(id))); }
  bool AppendMenu(UINT flags, UINT_PTR id, const std::u16string& text) {
    return AppendMenuW(menu, flags, id, text.c_str());
  }
  UINT EnableMenuItem(UINT item, UINT flags) { return static_cast<UINT>(vorn::EnableMenuItem(menu, item, flags)); }
  UINT CheckMenuItem(UINT item, UINT flags) { return vorn::CheckMenuItem(menu, item, flags); }
  UINT GetMenuState(UINT item, UINT flags) const { return vorn::GetMenuState(menu, item, flags); }
  int GetMenuItemCount() const { return vorn::GetMenuItemCount(menu); }
  UINT GetMenuItemID(int position) const { return vorn::GetMenuItemID(menu, position); }
  HMENU GetSubMenu(int position) const { return vorn::GetSubMenu(menu, position); }
  bool TrackPopupMenu(UINT flags, int x, int y, HWND owner) {
    return vorn::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
  }

  HMENU menu = nullptr;
};

}  // namespace vorn
