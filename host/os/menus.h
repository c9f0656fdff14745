// Menus and accelerators of the window layer. Menus are handle ids over a
// table of items (text with "&" mnemonics and a tab before the shortcut,
// separators, pop-ups, check marks, owner-drawn items); a window's bar is
// its menu (SetMenu, nonclient.h). The menu loop, by keyboard (Alt, F10,
// mnemonics, arrows, Enter, Esc) and mouse, sends WM_ENTERMENULOOP, WM_INITMENU,
// WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE (MSGF_MENU) whenever the
// queue is empty, WM_MENUCHAR for a character no item marks (its answer
// closes, chooses or selects), WM_MENUSELECT 0xFFFF on close and
// WM_EXITMENULOOP, then posts WM_COMMAND or WM_SYSCOMMAND. Open pop-ups are windows of their own
// (class "#32768") drawn by the layer, owner-drawn items by their owner. Headless, once WM_ENTERIDLE has brought
// no input, the loop takes "menu ID" from the modal script, else closes.
// Accelerator tables turn key-downs into WM_COMMAND (high word 1).
#pragma once
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400, MF_STRING = 0x0, MF_SEPARATOR = 0x800,
                      MF_POPUP = 0x10, MF_CHECKED = 0x8, MF_UNCHECKED = 0x0, MF_ENABLED = 0x0, MF_GRAYED = 0x1,
                      MF_DISABLED = 0x2, MF_BITMAP = 0x4, MF_OWNERDRAW = 0x100, MF_HILITE = 0x80, MF_END = 0x80,
                      MF_MENUBARBREAK = 0x20, MF_MENUBREAK = 0x40, MF_DEFAULT = 0x1000, MF_SYSMENU = 0x2000,
                      MF_RIGHTJUSTIFY = 0x4000, MF_MOUSESELECT = 0x8000;
inline constexpr UINT MFT_STRING = 0x0, MFT_BITMAP = 0x4, MFT_OWNERDRAW = 0x100, MFT_SEPARATOR = 0x800,
                      MFS_GRAYED = 0x3, MFS_DISABLED = 0x3, MFS_CHECKED = 0x8, MFS_HILITE = 0x80, MFS_DEFAULT = 0x1000;
inline constexpr UINT MIIM_STATE = 0x1, MIIM_ID = 0x2, MIIM_SUBMENU = 0x4, MIIM_CHECKMARKS = 0x8, MIIM_TYPE = 0x10,
                      MIIM_DATA = 0x20, MIIM_STRING = 0x40, MIIM_BITMAP = 0x80, MIIM_FTYPE = 0x100;
inline constexpr UINT TPM_LEFTALIGN = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_CENTERALIGN = 0x4, TPM_RIGHTALIGN = 0x8, TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100;
inline constexpr UINT WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F,
                      WM_MENUCHAR = 0x0120, WM_ENTERIDLE = 0x0121, WM_ENTERMENULOOP = 0x0211,
                      WM_EXITMENULOOP = 0x0212, WM_DRAWITEM = 0x002B, WM_MEASUREITEM = 0x002C;
inline constexpr WPARAM MSGF_DIALOGBOX = 0, MSGF_MENU = 2;
inline constexpr UINT ODT_MENU = 1, ODA_DRAWENTIRE = 1, ODS_SELECTED = 1, ODS_GRAYED = 2, ODS_CHECKED = 8;
inline constexpr WPARAM SC_MOUSEMENU = 0xF090;
inline constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401, ERROR_MENU_ITEM_NOT_FOUND = 1456;
inline constexpr UINT FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

struct HACCEL__;
using HACCEL = HACCEL__*;

struct MENUITEMINFOW {
  UINT cbSize, fMask, fType, fState, wID;
  HMENU hSubMenu;
  HGDIOBJ hbmpChecked, hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPWSTR dwTypeData;
  UINT cch;
  HGDIOBJ hbmpItem;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType, CtlID, itemID, itemWidth, itemHeight;
  ULONG_PTR itemData;
};

struct DRAWITEMSTRUCT {
  UINT CtlType, CtlID, itemID, itemAction, itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // and its pop-ups
BOOL IsMenu(HMENU menu);
// `item` is the command id, or the pop-up's HMENU with MF_POPUP.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a pop-up it removes
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps it
// The old call that does each of those by a flag: MF_APPEND (0x100) appends
// `newItem` with `text`, MF_CHANGE (0x80) modifies item `command`,
// MF_DELETE (0x200) deletes it, MF_REMOVE (0x1000) removes it, and
// without one of them (MF_INSERT, 0) it inserts before item `command`.
inline constexpr UINT MF_INSERT = 0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200, MF_REMOVE = 0x1000;
BOOL ChangeMenuW(HMENU menu, UINT command, LPCWSTR text, UINT newItem, UINT flags);
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's own check-mark images for the unchecked and the checked state
// (null: the standard mark), lent by the caller.
BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);   // the previous check state, or -1
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);  // the previous state, or -1
// Closes the menu loop this thread runs, choosing nothing (DefWindowProc
// does it for WM_CANCELMODE); FALSE when none runs.
BOOL EndMenu();
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // -1 for a pop-up
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The menu's one default item (by command or by position; -1: none), and
// which it is (-1 when none).
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
// The window's copy of the system menu (SC_RESTORE, SC_MOVE, SC_SIZE,
// SC_MINIMIZE, SC_MAXIMIZE, a separator, SC_CLOSE); `revert` puts it back.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// A menu template in memory: the platform's layout (flags, id unless a
// pop-up, text; MF_POPUP items followed by theirs, MF_END ends a level).
HMENU LoadMenuIndirectW(const void* menuTemplate);
HMENU LoadMenuIndirectSized(const void* menuTemplate, size_t size);  // refuses one that runs past `size`
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);

// With TPM_RETURNCMD answers the command chosen (0 for none) and posts
// nothing; else answers whether one was chosen and posts its WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params);
// The keyboard menu loop of a window's bar (DefWindowProc's SC_KEYMENU):
// `character` 0 selects the first item, ' ' opens the system menu, a letter
// drops open the pop-up of the bar item it is the mnemonic of (or runs a
// command item). Only an Alt or F10 press the loop took closes it on its
// release; Right opens a cascade and Left closes it, Left and Right walk the
// bar from its own pop-ups, and moving never runs a command.
void TrackMenuBarByKey(HWND hwnd, WCHAR character);
// The mouse menu loop (DefWindowProc's SC_MOUSEMENU): the bar item under
// the screen point opens.
void TrackMenuBarByMouse(HWND hwnd, POINT screen);
// A bar item's place, or an open pop-up's item's, in screen coordinates.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, RECT* rect);
// Draws the bar's items into its room in the window's frame.
void DrawMenuBarItems(HWND hwnd, HDC hdc, const RECT& bar);

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count);  // null entries: the count
BOOL DestroyAcceleratorTable(HACCEL table);
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
// A key-down (or system key-down) matching an entry sends WM_COMMAND
// MAKEWPARAM(cmd, 1) to `hwnd` and answers 1.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg);

}  // namespace vorn
