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
// No message-filter hooks are kept: FALSE, the message goes on as it is.
BOOL CallMsgFilterW(MSG* msg, int code);

}  // namespace vorn
