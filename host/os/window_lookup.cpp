// Window lookup, registered messages and the old hook calls (window_lookup.h).
#include "host/os/window_lookup.h"

#include <string>

#include "host/os/clipboard.h"
#include "host/os/errors.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  // When childAfter is given the search goes on among its siblings and parent is not looked at. To
  // list all matches, pass each result back as childAfter.
  HWND h = childAfter ? GetWindow(childAfter, GW_HWNDNEXT) : parent ? GetWindow(parent, GW_CHILD) : GetTopWindow(nullptr);
  for (; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (className) {
      char16_t name[257];
      GetClassNameW(h, name, 257);
      if (IS_INTRESOURCE(className) ? GetClassLongPtrW(h, GCW_ATOM) != reinterpret_cast<uintptr_t>(className)
                                    : !EqualNoCase(name, className))
        continue;
    }
    if (windowName) {
      // One extra unit leaves room for the terminator, and the resize cuts it off again: for "OK"
      // the buffer has 3 units and ends with 2. Without that cut the comparison with windowName
      // would fail.
      std::u16string title(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, u'\0');
      title.resize(static_cast<size_t>(GetWindowTextW(h, title.data(), static_cast<int>(title.size()))));
      if (title != windowName) continue;
    }
    return h;
  }
  return nullptr;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) return 0;
  return RegisterClipboardFormatW(name);
}

namespace {
// The one desktop's handle: a value no other kind of handle takes.
const HDESK kDefaultDesktop = reinterpret_cast<HDESK>(static_cast<uintptr_t>(0xDE5C));
}  // namespace

HDESK OpenDesktopW(LPCWSTR name, DWORD, BOOL, DWORD) {
  // Case does not matter, so "default" opens it too. A null name is an invalid parameter rather
  // than a desktop not found.
  if (name && EqualNoCase(name, u"Default")) return kDefaultDesktop;
  SetLastError(name ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
  return nullptr;
}

// The handle is a constant with no count behind it, so it can be closed repeatedly and stays
// usable.
BOOL CloseDesktop(HDESK desktop) {
  if (desktop == kDefaultDesktop) return kTrue;
  SetLastError(ERROR_INVALID_HANDLE);
  return kFalse;
}

// Passing the current thread's id keeps the hook to this thread.
HHOOK SetWindowsHookW(int kind, HOOKPROC proc) { return SetWindowsHookExW(kind, proc, nullptr, GetCurrentThreadId()); }

}  // namespace vorn
