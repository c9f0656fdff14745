// Window functions built over the window tree's own calls: finding a window
// by class and title among a parent's children, registered window messages
// (numbered with the clipboard's registered formats from 0xC000, one name
// one number), and the old hook calls.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

// The next child of `parent` (null: the top-level windows) after
// `childAfter` whose class and title match (null matches any; names
// compare regardless of case, titles exactly).
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
UINT RegisterWindowMessageW(LPCWSTR name);  // 0 for an empty name
// The calling thread's hook of `kind`.
HHOOK SetWindowsHookW(int kind, HOOKPROC proc);
// The thread's WH_SYSMSGFILTER hooks, then its WH_MSGFILTER hooks, with
// `code` and the message: TRUE when one of them took it (the caller then
// leaves it alone). The modal loops of dialogs (MSGF_DIALOGBOX) and menus
// (MSGF_MENU) call it for every message they take.
BOOL CallMsgFilterW(MSG* msg, int code);

// Desktops: the layer has one, "Default", on every display. Opening it
// answers a handle to it (closing that does nothing); any other name is
// not found (ERROR_FILE_NOT_FOUND).
using HDESK = HANDLE;
HDESK OpenDesktopW(LPCWSTR name, DWORD flags, BOOL inherit, DWORD access);
BOOL CloseDesktop(HDESK desktop);

}  // namespace vorn
