// What the form core asks of the forms' menus (the Menu, MenuBar and Popup
// objects and the frame's menu): whether a form has a menu or a popup,
// opening the popup, running an item's command or shortcut, the state of a
// command's item, onInitMenu, the highlighted item's status text and help,
// and the error an onInitMenu handler left. The menus register theirs as
// soon as the first menu object is made (and at start-up); until then no
// form has a menu, and the answers here are what empty menus answer.
#pragma once
#include <cstdint>
#include <string>

#include "host/os/user_types.h"

namespace vorn {

class CDefWind;
class CMDIFrameWnd;

// The application's main frame (null: none, or not an MDI frame).
CMDIFrameWnd* MainFrame();

// The context-menu command a form binds to its context-menu keys; frame
// menu ids never take it.
inline constexpr int32_t kContextMenuCommand = 2330;

// An error an onInitMenu handler left while the menu loop ran; the form
// raises it once the menu has closed.
struct DeferredMenuError {
  unsigned number = 0;  // 0: none
  std::u16string text;
};

struct IFormMenuServices {
  virtual ~IFormMenuServices() = default;
  // The form has a menu root of its own (a Menu or MenuBar); a menu bar.
  virtual bool HasOwnMenu(CDefWind*) { return false; }
  virtual bool HasOwnMenuBar(CDefWind*) { return false; }
  // The form's popupMenu names a popup.
  virtual bool HasPopup(CDefWind*) { return false; }
  // Opens the popupMenu at (left, top) in the form's metric; true when shown.
  virtual bool ShowPopupAt(CDefWind*, double /*left*/, double /*top*/) { return false; }
  // A key-map record of a menu item: true when an item had the id.
  virtual bool DispatchShortcut(CDefWind*, int32_t /*id*/) { return false; }
  // An item of the form's active popup or menu root (the frame's without
  // one) has the command id.
  virtual bool HasCommandItem(CDefWind*, int32_t /*id*/) { return false; }
  // A menu command: the active popup, then the root; 1 when an item ran it.
  virtual int RouteCommand(CDefWind*, int32_t /*id*/) { return 0; }
  // The enabled state of the item with the command id: 1, 0, -1 for none.
  virtual int CommandState(CDefWind*, UINT /*id*/) { return -1; }
  // The menu is about to open: the edit items follow the current control.
  virtual void UpdateEditItems(CDefWind*) {}
  // onInitMenu of the form's running menu bar (its error kept for later).
  virtual void FireInitMenu(CDefWind*) {}
  // An entry of the form's menu is highlighted (0xFFFF flags: the menu
  // closed, the status text clears); its statusMessage shows.
  virtual void SelectItem(CDefWind* form, UINT item, UINT flags, HMENU menu);
  // While a menu is open: the highlighted item's status text, or its help.
  virtual void ShowItemHelp(CDefWind*) {}
  // The kept error, cleared as it is taken.
  virtual DeferredMenuError TakeDeferredError() { return {}; }
};

IFormMenuServices& FormMenuServices();
void RegisterFormMenuServices(IFormMenuServices* services);  // null: no menus again

}  // namespace vorn
