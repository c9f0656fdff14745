// Text-API wrappers of the window layer: message sending and posting, the
// per-control senders (each forwards its control's messages and every
// other message unchanged: counts are characters, a tool's callback text
// -1 and SBT_OWNERDRAW item data pass untouched), window procedures, the
// message loop, classes, windows, dialogs and their items, properties,
// menus, accelerators, resources (image lists and status windows among
// them), clipboard format names, help, system parameters, and the
// character and keyboard functions. With the wide API
// always there, each forwards to the wide function unchanged; IsWindowClass
// stays narrow. Called by every unit that talks to windows.
#pragma once
#include "host/os/characters.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/menus.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"

namespace vorn {

// ---- messages
LRESULT UniSendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL UniPostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL UniSendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL UniPostThreadMessage(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniCallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendComboBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendEditMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendFileDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendAnimateMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendPropSheetMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendStatusBarMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendToolBarMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniSendToolTipMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- the message loop and procedures
BOOL UniGetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL UniPeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
LRESULT UniDispatchMessage(const MSG* msg);
BOOL UniIsDialogMessage(HWND dialog, MSG* msg);
int UniTranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg);
LRESULT UniDefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniDefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UniDefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR UniGetWindowLong(HWND hwnd, int index);
LONG_PTR UniSetWindowLong(HWND hwnd, int index, LONG_PTR value);
ULONG_PTR UniGetClassLong(HWND hwnd, int index);
ULONG_PTR UniSetClassLong(HWND hwnd, int index, LONG_PTR value);
HHOOK UniSetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE module, DWORD thread);
HHOOK UniSetWindowsHook(int kind, HOOKPROC proc);
BOOL UniCallMsgFilter(MSG* msg, int code);
HWND UniCreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                  LPARAM param);
HMENU UniLoadMenuIndirect(const void* menuTemplate);
HACCEL UniCreateAcceleratorTable(const ACCEL* entries, int count);
int UniCopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);

// ---- classes, windows, dialogs
// The class record without the size and small icon.
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra, cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};
ATOM UniRegisterClass(const WNDCLASSW* wc);
ATOM UniRegisterClassEx(const WNDCLASSEXW* wc);
BOOL UniUnregisterClass(LPCWSTR className, HINSTANCE instance);
// The names the record points to are the calling thread's, valid until its
// next call.
BOOL UniGetClassInfo(HINSTANCE instance, LPCWSTR className, WNDCLASSW* out);
BOOL UniGetClassInfoEx(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out);
HWND UniCreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                       int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND UniCreateDialogParam(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
intptr_t UniDialogBoxParam(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
int UniGetClassName(HWND hwnd, LPWSTR buffer, int size);
HWND UniFindWindowEx(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
UINT UniRegisterWindowMessage(LPCWSTR name);
// Narrow: the class name cut to 31 bytes compared without case.
BOOL IsWindowClass(HWND hwnd, const char* name);
BOOL UniSetWindowText(HWND hwnd, LPCWSTR text);
BOOL UniSetDlgItemText(HWND dialog, int id, LPCWSTR text);
int UniGetWindowText(HWND hwnd, LPWSTR buffer, int max);
int UniGetWindowTextLength(HWND hwnd);
UINT UniGetDlgItemText(HWND dialog, int id, LPWSTR buffer, int size);
int UniMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL UniSetProp(HWND hwnd, LPCWSTR name, HANDLE value);
HANDLE UniGetProp(HWND hwnd, LPCWSTR name);
HANDLE UniRemoveProp(HWND hwnd, LPCWSTR name);
// The caller's callbacks are called directly (no layer-wide store), names
// wide, an atom's as MAKEINTATOM.
int UniEnumProps(HWND hwnd, PROPENUMPROCW proc);
int UniEnumPropsEx(HWND hwnd, PROPENUMPROCEXW proc, LPARAM data);
HDESK UniOpenDesktop(LPCWSTR name, DWORD flags, BOOL inherit, DWORD access);
// The device-mode record passes unchanged.
LONG UniChangeDisplaySettings(const DEVMODEW* mode, DWORD flags);
BOOL UniEnumDisplaySettings(LPCWSTR device, DWORD index, DEVMODEW* mode);
UINT UniRegisterClipboardFormat(LPCWSTR name);
int UniGetClipboardFormatName(UINT format, LPWSTR buffer, int size);
BOOL UniWinHelp(HWND hwnd, LPCWSTR helpFile, UINT command, ULONG_PTR data);
// The layer's settings are fixed: the set actions answer 0.
BOOL UniSystemParametersInfo(UINT action, UINT param, void* data, UINT flags);

// ---- menus, accelerators, resources
HMENU UniLoadMenu(HINSTANCE instance, LPCWSTR name);
HACCEL UniLoadAccelerators(HINSTANCE instance, LPCWSTR name);
HBITMAP UniLoadBitmap(HINSTANCE instance, LPCWSTR name);
HCURSOR UniLoadCursor(HINSTANCE instance, LPCWSTR name);
HICON UniLoadIcon(HINSTANCE instance, LPCWSTR name);
HANDLE UniLoadImage(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HCURSOR UniLoadCursorFromFile(LPCWSTR file);
HIMAGELIST UniImageList_LoadImage(HINSTANCE instance, LPCWSTR name, int width, int grow, COLORREF maskColor,
                                  UINT type, UINT flags);
HWND UniCreateStatusWindow(LONG style, LPCWSTR text, HWND parent, UINT id);
void UniDrawStatusText(HDC hdc, const RECT* rect, LPCWSTR text, UINT flags);
BOOL UniInsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR item);
BOOL UniModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR item);
BOOL UniAppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR item);
BOOL UniChangeMenu(HMENU menu, UINT command, LPCWSTR item, UINT insert, UINT flags);
int UniGetMenuString(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
BOOL UniInsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL UniSetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL UniGetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
int UniDlgDirList(HWND dialog, LPWSTR path, int listId, int staticId, UINT attributes);
int UniDlgDirListComboBox(HWND dialog, LPWSTR path, int comboId, int staticId, UINT attributes);
BOOL UniDlgDirSelectEx(HWND dialog, LPWSTR buffer, int size, int listId);
BOOL UniDlgDirSelectComboBoxEx(HWND dialog, LPWSTR buffer, int size, int comboId);

// ---- characters and keyboard
BOOL UniCharToOem(LPCWSTR source, char* target);
BOOL UniOemToChar(const char* source, LPWSTR target);
BOOL UniCharToOemBuff(LPCWSTR source, char* target, DWORD length);
BOOL UniOemToCharBuff(const char* source, LPWSTR target, DWORD length);
LPWSTR UniCharUpper(LPWSTR text);
LPWSTR UniCharLower(LPWSTR text);
DWORD UniCharUpperBuff(LPWSTR text, DWORD length);
DWORD UniCharLowerBuff(LPWSTR text, DWORD length);
LPWSTR UniCharNext(LPCWSTR at);
LPWSTR UniCharPrev(LPCWSTR start, LPCWSTR at);
BOOL UniIsCharAlpha(WCHAR c);
BOOL UniIsCharAlphaNumeric(WCHAR c);
BOOL UniIsCharUpper(WCHAR c);
BOOL UniIsCharLower(WCHAR c);
SHORT UniVkKeyScan(WCHAR c);
SHORT UniVkKeyScanEx(WCHAR c, HKL layout);
UINT UniMapVirtualKey(UINT code, UINT mapType);
UINT UniMapVirtualKeyEx(UINT code, UINT mapType, HKL layout);
int UniGetKeyNameText(LONG lParam, LPWSTR buffer, int size);
HKL UniLoadKeyboardLayout(LPCWSTR name, UINT flags);
BOOL UniGetKeyboardLayoutName(LPWSTR name);

}  // namespace vorn
