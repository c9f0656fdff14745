// Who carries a menu tree: each form window's menu-bar root and the popup
// it opened last, and the application frame's menu. Installing the frame's
// menu builds its Windows menu, hands a menu bar's window item to the MDI
// client as the window list and turns the tree's shortcuts into the
// frame's accelerators (the frame's own stay behind them); the frame's
// commands reach the tree first. Form command ids run 1 to 32765 per form;
// frame ids come from one counter that never answers the context-menu
// command 2330.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "forms/services/form_menus.h"
#include "host/os/menus.h"

namespace vorn {

class CDefWind;
struct ISupports;
class CPellanWinMenu;
class CPellanWinPopup;
class CMDIFrameWnd;

struct FormMenus {
  CPellanWinMenu* root = nullptr;          // a Menu or MenuBar
  CPellanWinPopup* activePopup = nullptr;  // the popup opened last, until it handles a command
  HMENU menu = nullptr;                    // the Windows menu built from the root, owned
  std::vector<CPellanWinMenu*> items;      // every item whose form this is
  bool loadingMenuFile = false;            // the form's menuFile runs: its menus show afterwards
};
// The record of a form window (made on first use).
FormMenus& MenusOf(CDefWind* form);
// The form's object goes: its menus end with it (its root and popups are
// released, every other item lets go of the window) and its record is
// dropped.
void ForgetFormMenus(CDefWind* form);

// ---- the application frame ----
CPellanWinMenu* FrameMenu();
// The new frame root (null: none); the old one stops being the frame's menu.
void SetFrameMenu(CPellanWinMenu* root);
int32_t NextFrameMenuId();
void SetFrameMenuIdCounter(int32_t value);
// The main frame, null before it exists.
// Builds the frame's Windows menu from its tree and shows it.
void InstallFrameMenu();

// ---- a form's menu ----
// A form shown as an MDI child puts the Windows menu of its root (or of the
// frame's menu) on the main frame again.
void UpdateMenuBar(CDefWind* form);
// The form's window was made (or its root changed): the Windows menu of its
// root goes on its window, or for an MDI child on the frame while the form
// is the active child, and the root's shortcuts enter its key map.
void ApplyMenuBar(CDefWind* form);
// The form's Windows menu leaves its window and its root is cleared.
void RemoveMenuBar(CDefWind* form);
// A released item leaves every reference of its form.
void ForgetMenuItem(CDefWind* form, CPellanWinMenu* item);
// A menu command of a form window: its active popup first (forgotten when
// it handled the id), then its root or the frame's menu. 1 when handled.
int RouteFormMenuCommand(CDefWind* form, int32_t id);
// A menu or accelerator command of the main frame: the active form's menus
// when it has any, else the frame's menu. True when an item had the id.
bool RouteFrameMenuCommand(UINT id);
// The frame's bar is about to open: the menu bar shown (the active form's,
// else the frame's) fires onInitMenu. An error of the handler does not
// break the menu loop: it is kept for the form window to raise afterwards.
void InitFrameMenu(HMENU menu);
// Fires onInitMenu of a menu's object; an error of the handler is kept
// (TakeDeferredMenuError: the form raises it once the menu has closed)
// instead of raised: true when one was kept. The second fires it for a
// running menu bar root only.
bool FireOnInitMenuKeepingError(ISupports* object);
bool FireInitMenuKeepingError(CPellanWinMenu* root);
// An entry of a form's menu (null: the frame's) is highlighted: the item's
// statusMessage shows in the status bar (the item searched in the form's
// active popup, its root, then the frame's menu); flags 0xFFFF (the menu
// closed) clears a form's status text.
void SelectMenuItem(CDefWind* form, UINT item, UINT flags, HMENU menu);
// The command id (or submenu handle) of the entry highlighted last, and
// its item: searched in the form's active popup, its root, then the
// frame's menu (null when none has it).
int32_t& HighlightedMenuId();
CPellanWinMenu* HighlightedMenuItem(CDefWind* form);
// An entry of the frame's bar is highlighted: the item's statusMessage
// shows in the status bar (the item searched in the active form's popup,
// its root, then the frame's menu).
void SelectFrameMenuItem(UINT item, UINT flags, HMENU menu);
// The state a menu command shows when its menu opens: the item of that id
// in the form's menus (its active popup, then its root or the frame's
// menu) is enabled (1) or greyed (0); -1 when none has it. The frame asks
// for the active form's, or its own without one.
int FormMenuCommandState(CDefWind* form, UINT id);
int FrameMenuCommandState(UINT id);
// Alt with a character that no item of the frame's menu marks: the active
// form's mnemonics may take it. True when one did.
bool PressFrameMnemonic(char16_t character);
// The kept error, cleared as it is taken (so that it is raised once).
DeferredMenuError TakeDeferredMenuError();
// The key of a shortcut label in a key map (0 for none) and as the frame's
// accelerator entry.
uint16_t ShortcutKeyCode(const std::u16string& label);

}  // namespace vorn
