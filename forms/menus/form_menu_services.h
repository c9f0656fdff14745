// The form window's side of the menus: the menu bar's edit items kept in
// step with the focused control, the form's key map filled from its menus,
// the highlighted item's status text and help, the popupMenu opened at a
// point, and the menus' answers to the form core (forms/services/form_menus.h),
// registered with the first menu object.
#pragma once
#include <cstdint>

namespace vorn {

class CDefWind;

// The menu bar's editCutMenu, editCopyMenu, editPasteMenu and editUndoMenu
// items get their enabled from the current control's edit state.
void UpdateEditMenuItems(CDefWind* form);
// A command of one of those four items runs the current control's cut,
// copy, paste or undo; true when it was one of them.
bool DispatchEditMenuCommand(CDefWind* form, int32_t id);

// The form's key map takes the shortcuts its menus hold now: its menu-bar
// root's and its popupMenu's items (the records of items that went or
// changed their key are dropped first) and, with a popupMenu, the
// context-menu keys (Apps, Shift+Apps, Ctrl+Shift+Apps, Ctrl+Alt+Apps,
// Shift+F10, all command 2330).
void RegisterFormMenuKeys(CDefWind* form);

// While a menu of the form is open: the highlighted item (in the form's
// active popup, its menu-bar root, then the frame's menu) shows its
// statusMessage; with F1 down and Shift up, at most once every 250 ms, its
// onHelp fires (the menu cancelled first) or, without one, its helpFile
// opens at its helpId ("#n" a context number, other text a key, none the
// contents).
void ShowMenuItemHelp(CDefWind* form);

// Opens the popupMenu at (left, top) in the form's metric; true when shown.
bool ShowPopupAt(CDefWind* form, double left, double top);
// A key-map record of a menu item (kind 1): the form's root, or the
// application's menu bar when it has none (a menu bar's onInitMenu first),
// then the popupMenu; true when an item had the id.
bool DispatchMenuShortcut(CDefWind* form, int32_t id);

// The menus answer the form core from now on.
void RegisterFormMenus();

}  // namespace vorn
