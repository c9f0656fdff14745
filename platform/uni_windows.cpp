// Text-API wrappers of the window layer (uni_windows.h): each forwards to
// the wide function unchanged.
#include "platform/uni_windows.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "host/os/clipboard.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

// ---- messages

LRESULT UniSendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
BOOL UniPostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(hwnd, message, wParam, lParam);
}
BOOL UniSendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendNotifyMessageW(hwnd, message, wParam, lParam);
}
BOOL UniPostThreadMessage(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageW(thread, message, wParam, lParam);
}
LRESULT UniSendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}
LRESULT UniDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
LRESULT UniCallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(proc, hwnd, message, wParam, lParam);
}
// The per-control senders: the wide messages pass as they are.
LRESULT UniSendListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendComboBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendEditMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendFileDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendAnimateMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendPropSheetMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendStatusBarMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendToolBarMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}
LRESULT UniSendToolTipMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}

// ---- the message loop and procedures

BOOL UniGetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) { return GetMessageW(msg, hwnd, first, last); }
BOOL UniPeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  return PeekMessageW(msg, hwnd, first, last, flags);
}
LRESULT UniDispatchMessage(const MSG* msg) { return DispatchMessageW(msg); }
BOOL UniIsDialogMessage(HWND dialog, MSG* msg) { return IsDialogMessageW(dialog, msg); }
int UniTranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg) { return TranslateAcceleratorW(hwnd, table, msg); }
LRESULT UniDefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcW(dialog, message, wParam, lParam);
}
LRESULT UniDefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(frame, client, message, wParam, lParam);
}
LRESULT UniDefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcW(child, message, wParam, lParam);
}
LONG_PTR UniGetWindowLong(HWND hwnd, int index) { return GetWindowLongPtrW(hwnd, index); }
LONG_PTR UniSetWindowLong(HWND hwnd, int index, LONG_PTR value) { return SetWindowLongPtrW(hwnd, index, value); }
ULONG_PTR UniGetClassLong(HWND hwnd, int index) { return GetClassLongPtrW(hwnd, index); }
ULONG_PTR UniSetClassLong(HWND hwnd, int index, LONG_PTR value) { return SetClassLongPtrW(hwnd, index, value); }
HHOOK UniSetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE module, DWORD thread) {
  return SetWindowsHookExW(kind, proc, module, thread);
}
HHOOK UniSetWindowsHook(int kind, HOOKPROC proc) { return SetWindowsHookW(kind, proc); }
BOOL UniCallMsgFilter(MSG* msg, int code) { return CallMsgFilterW(msg, code); }
HWND UniCreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                  LPARAM param) {
  return CreateDialogIndirectParamW(instance, dialogTemplate, parent, proc, param);
}
HMENU UniLoadMenuIndirect(const void* menuTemplate) { return LoadMenuIndirectW(menuTemplate); }
HACCEL UniCreateAcceleratorTable(const ACCEL* entries, int count) { return CreateAcceleratorTableW(entries, count); }
int UniCopyAcceleratorTable(HACCEL table, ACCEL* entries, int count) {
  return CopyAcceleratorTableW(table, entries, count);
}

// ---- classes, windows, dialogs

ATOM UniRegisterClass(const WNDCLASSW* wc) {
  if (!wc) return 0;
  const WNDCLASSEXW ex{sizeof ex,         wc->style,   wc->lpfnWndProc,   wc->cbClsExtra,
                       wc->cbWndExtra,    wc->hInstance, wc->hIcon,       wc->hCursor,
                       wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}
ATOM UniRegisterClassEx(const WNDCLASSEXW* wc) { return RegisterClassExW(wc); }
BOOL UniUnregisterClass(LPCWSTR className, HINSTANCE instance) { return UnregisterClassW(className, instance); }

namespace {
// The names a class query hands back live per thread: two threads asking
// at once never see each other's.
thread_local std::u16string t_className, t_menuName;

LPCWSTR Kept(std::u16string& slot, LPCWSTR name) {
  if (!name || IS_INTRESOURCE(name)) return name;
  slot = name;
  return slot.c_str();
}
}  // namespace

BOOL UniGetClassInfoEx(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out) {
  if (!out) return kFalse;
  WNDCLASSEXW found{};
  if (!GetClassInfoExW(instance, className, &found)) return kFalse;
  found.lpszClassName = Kept(t_className, found.lpszClassName);
  found.lpszMenuName = Kept(t_menuName, found.lpszMenuName);
  *out = found;
  out->cbSize = sizeof *out;
  return kTrue;
}

BOOL UniGetClassInfo(HINSTANCE instance, LPCWSTR className, WNDCLASSW* out) {
  if (!out) return kFalse;
  WNDCLASSEXW found{};
  if (!UniGetClassInfoEx(instance, className, &found)) return kFalse;
  *out = {found.style,   found.lpfnWndProc, found.cbClsExtra,    found.cbWndExtra,   found.hInstance,
          found.hIcon,   found.hCursor,     found.hbrBackground, found.lpszMenuName, found.lpszClassName};
  return kTrue;
}

HWND UniCreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                       int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
HWND UniCreateDialogParam(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return CreateDialogParamW(instance, name, parent, proc, param);
}
intptr_t UniDialogBoxParam(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return DialogBoxParamW(instance, name, parent, proc, param);
}
int UniGetClassName(HWND hwnd, LPWSTR buffer, int size) { return GetClassNameW(hwnd, buffer, size); }
HWND UniFindWindowEx(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  return FindWindowExW(parent, childAfter, className, windowName);
}
UINT UniRegisterWindowMessage(LPCWSTR name) { return RegisterWindowMessageW(name); }

BOOL IsWindowClass(HWND hwnd, const char* name) {
  if (!name) return kFalse;
  char buffer[32];
  if (GetClassNameA(hwnd, buffer, sizeof buffer) == 0) return kFalse;
  return strcasecmp(buffer, name) == 0 ? kTrue : kFalse;
}

BOOL UniSetWindowText(HWND hwnd, LPCWSTR text) { return SetWindowTextW(hwnd, text); }
BOOL UniSetDlgItemText(HWND dialog, int id, LPCWSTR text) { return SetDlgItemTextW(dialog, id, text); }
int UniGetWindowText(HWND hwnd, LPWSTR buffer, int max) { return GetWindowTextW(hwnd, buffer, max); }
int UniGetWindowTextLength(HWND hwnd) { return GetWindowTextLengthW(hwnd); }
UINT UniGetDlgItemText(HWND dialog, int id, LPWSTR buffer, int size) {
  return GetDlgItemTextW(dialog, id, buffer, size);
}
int UniMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}
BOOL UniSetProp(HWND hwnd, LPCWSTR name, HANDLE value) { return SetPropW(hwnd, name, value); }
HANDLE UniGetProp(HWND hwnd, LPCWSTR name) { return GetPropW(hwnd, name); }
HANDLE UniRemoveProp(HWND hwnd, LPCWSTR name) { return RemovePropW(hwnd, name); }
int UniEnumProps(HWND hwnd, PROPENUMPROCW proc) { return EnumPropsW(hwnd, proc); }
int UniEnumPropsEx(HWND hwnd, PROPENUMPROCEXW proc, LPARAM data) { return EnumPropsExW(hwnd, proc, data); }
HDESK UniOpenDesktop(LPCWSTR name, DWORD flags, BOOL inherit, DWORD access) {
  return OpenDesktopW(name, flags, inherit, access);
}
LONG UniChangeDisplaySettings(const DEVMODEW* mode, DWORD flags) { return ChangeDisplaySettingsW(mode, flags); }
BOOL UniEnumDisplaySettings(LPCWSTR device, DWORD index, DEVMODEW* mode) {
  return EnumDisplaySettingsW(device, index, mode);
}
UINT UniRegisterClipboardFormat(LPCWSTR name) { return RegisterClipboardFormatW(name); }
int UniGetClipboardFormatName(UINT format, LPWSTR buffer, int size) {
  return GetClipboardFormatNameW(format, buffer, size);
}
BOOL UniWinHelp(HWND hwnd, LPCWSTR helpFile, UINT command, ULONG_PTR data) {
  return WinHelpW(hwnd, helpFile, command, data);
}

BOOL UniSystemParametersInfo(UINT action, UINT param, void* data, UINT flags) {
  // The set actions: SPI_SETDESKWALLPAPER, SPI_SETICONTITLELOGFONT,
  // SPI_SETNONCLIENTMETRICS, SPI_SETICONMETRICS, SPI_SETSERIALKEYS,
  // SPI_GETSOUNDSENTRY, SPI_SETSOUNDSENTRY, SPI_SETHIGHCONTRAST.
  static constexpr UINT kNotMade[] = {0x14, 0x22, 0x2A, 0x2E, 0x3F, 0x40, 0x41, 0x43};
  for (UINT a : kNotMade)
    if (a == action) return kFalse;
  return SystemParametersInfoW(action, param, data, flags);
}

// ---- menus, accelerators, resources

HMENU UniLoadMenu(HINSTANCE instance, LPCWSTR name) { return LoadMenuW(instance, name); }
HACCEL UniLoadAccelerators(HINSTANCE instance, LPCWSTR name) { return LoadAcceleratorsW(instance, name); }
HBITMAP UniLoadBitmap(HINSTANCE instance, LPCWSTR name) { return LoadBitmapW(instance, name); }
HCURSOR UniLoadCursor(HINSTANCE instance, LPCWSTR name) { return LoadCursorW(instance, name); }
HICON UniLoadIcon(HINSTANCE instance, LPCWSTR name) { return LoadIconW(instance, name); }
HANDLE UniLoadImage(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  return LoadImageW(instance, name, type, cx, cy, flags);
}
HCURSOR UniLoadCursorFromFile(LPCWSTR file) { return LoadCursorFromFileW(file); }
HIMAGELIST UniImageList_LoadImage(HINSTANCE instance, LPCWSTR name, int width, int grow, COLORREF maskColor,
                                  UINT type, UINT flags) {
  return ImageList_LoadImageW(instance, name, width, grow, maskColor, type, flags);
}
HWND UniCreateStatusWindow(LONG style, LPCWSTR text, HWND parent, UINT id) {
  return CreateStatusWindowW(style, text, parent, id);
}
void UniDrawStatusText(HDC hdc, const RECT* rect, LPCWSTR text, UINT flags) { DrawStatusTextW(hdc, rect, text, flags); }
BOOL UniInsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR item) {
  return InsertMenuW(menu, position, flags, id, item);
}
BOOL UniModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR item) {
  return ModifyMenuW(menu, position, flags, id, item);
}
BOOL UniAppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR item) { return AppendMenuW(menu, flags, id, item); }
BOOL UniChangeMenu(HMENU menu, UINT command, LPCWSTR item, UINT insert, UINT flags) {
  return ChangeMenuW(menu, command, item, insert, flags);
}
int UniGetMenuString(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
  return GetMenuStringW(menu, item, buffer, size, flags);
}
BOOL UniInsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  return InsertMenuItemW(menu, item, byPosition, info);
}
BOOL UniSetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  return SetMenuItemInfoW(menu, item, byPosition, info);
}
BOOL UniGetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
  return GetMenuItemInfoW(menu, item, byPosition, info);
}
int UniDlgDirList(HWND dialog, LPWSTR path, int listId, int staticId, UINT attributes) {
  return DlgDirListW(dialog, path, listId, staticId, attributes);
}
int UniDlgDirListComboBox(HWND dialog, LPWSTR path, int comboId, int staticId, UINT attributes) {
  return DlgDirListComboBoxW(dialog, path, comboId, staticId, attributes);
}
BOOL UniDlgDirSelectEx(HWND dialog, LPWSTR buffer, int size, int listId) {
  return DlgDirSelectExW(dialog, buffer, size, listId);
}
BOOL UniDlgDirSelectComboBoxEx(HWND dialog, LPWSTR buffer, int size, int comboId) {
  return DlgDirSelectComboBoxExW(dialog, buffer, size, comboId);
}

// ---- characters and keyboard

BOOL UniCharToOem(LPCWSTR source, char* target) { return CharToOemW(source, target); }
BOOL UniOemToChar(const char* source, LPWSTR target) { return OemToCharW(source, target); }
BOOL UniCharToOemBuff(LPCWSTR source, char* target, DWORD length) { return CharToOemBuffW(source, target, length); }
BOOL UniOemToCharBuff(const char* source, LPWSTR target, DWORD length) {
  return OemToCharBuffW(source, target, length);
}
LPWSTR UniCharUpper(LPWSTR text) { return CharUpperW(text); }
LPWSTR UniCharLower(LPWSTR text) { return CharLowerW(text); }
DWORD UniCharUpperBuff(LPWSTR text, DWORD length) { return CharUpperBuffW(text, length); }
DWORD UniCharLowerBuff(LPWSTR text, DWORD length) { return CharLowerBuffW(text, length); }
LPWSTR UniCharNext(LPCWSTR at) { return CharNextW(at); }
LPWSTR UniCharPrev(LPCWSTR start, LPCWSTR at) { return CharPrevW(start, at); }
BOOL UniIsCharAlpha(WCHAR c) { return IsCharAlphaW(c); }
BOOL UniIsCharAlphaNumeric(WCHAR c) { return IsCharAlphaNumericW(c); }
BOOL UniIsCharUpper(WCHAR c) { return IsCharUpperW(c); }
BOOL UniIsCharLower(WCHAR c) { return IsCharLowerW(c); }
SHORT UniVkKeyScan(WCHAR c) { return VkKeyScanW(c); }
SHORT UniVkKeyScanEx(WCHAR c, HKL layout) { return VkKeyScanExW(c, layout); }
UINT UniMapVirtualKey(UINT code, UINT mapType) { return MapVirtualKeyW(code, mapType); }
UINT UniMapVirtualKeyEx(UINT code, UINT mapType, HKL layout) { return MapVirtualKeyExW(code, mapType, layout); }
int UniGetKeyNameText(LONG lParam, LPWSTR buffer, int size) { return GetKeyNameTextW(lParam, buffer, size); }
HKL UniLoadKeyboardLayout(LPCWSTR name, UINT flags) { return LoadKeyboardLayoutW(name, flags); }
BOOL UniGetKeyboardLayoutName(LPWSTR name) { return GetKeyboardLayoutNameW(name); }

}  // namespace vorn
