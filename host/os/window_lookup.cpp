// Window lookup, registered messages and the old hook calls (window_lookup.h).
#include "host/os/window_lookup.h"

#include <string>

#include "host/os/clipboard.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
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

HHOOK SetWindowsHookW(int kind, HOOKPROC proc) { return SetWindowsHookExW(kind, proc, nullptr, GetCurrentThreadId()); }

BOOL CallMsgFilterW(MSG*, int) { return kFalse; }

}  // namespace vorn
