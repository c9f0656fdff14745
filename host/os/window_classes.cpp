// Window classes: registration by a name compared without case (or the
// atom it was given), the class record's fields and its extra bytes.
#include "host/os/window_tree.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/os/controls.h"
#include "host/os/text.h"
#include "host/os/window_parts.h"

namespace vorn {

namespace {

// The map owns the class records, each under its folded name. It is built on the first call, so
// even code that runs during static initialisation can register a class. Nothing here takes
// Lock(), so callers must hold it.
std::unordered_map<std::u16string, std::unique_ptr<WindowClass>>& Classes() {
  static std::unordered_map<std::u16string, std::unique_ptr<WindowClass>> classes;
  return classes;
}

// An atom is resolved by scanning the records, a name by folding its case, so "Edit" and "EDIT"
// share one key. An unknown atom gives the empty key, which RegisterClassExW refuses to store, so
// a lookup with it finds nothing.
std::u16string ClassKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [key, cls] : Classes())
      if (cls->atom == atom) return key;
    return {};
  }
  return FoldText(name);
}

}  // namespace

namespace user {
// The caller holds Lock(). The map keeps ownership, and the pointer is good only until
// UnregisterClassW erases the record.
WindowClass* FindClass(LPCWSTR name) {
  auto it = Classes().find(ClassKey(name));
  return it == Classes().end() ? nullptr : it->second.get();
}
}  // namespace user

// ---- classes

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> guard(Lock());
  const std::u16string key = ClassKey(wc->lpszClassName);
  // No atom gets past this test: a known one yields a key already in the map, an unknown one the
  // empty key. That is why lpszClassName can be read as a string below.
  if (key.empty() || Classes().count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Guarded by the lock above. The first class gets 0xC000, the next 0xC001; unregistering a class
  // does not give its number back.
  static ATOM nextAtom = 0xC000;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->atom = nextAtom++;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  // Negative byte counts become 0; otherwise assign below would turn one into a huge size.
  cls->classExtra = std::max(0, wc->cbClsExtra);
  cls->windowExtra = std::max(0, wc->cbWndExtra);
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->smallIcon = wc->hIconSm;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) cls->menuName = wc->lpszMenuName;
  cls->extra.assign(cls->classExtra, 0);
  // Read before the move, which leaves cls null.
  const ATOM atom = cls->atom;
  Classes()[key] = std::move(cls);
  return atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  std::lock_guard<std::mutex> guard(Lock());
  auto it = Classes().find(ClassKey(className));
  if (it == Classes().end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return kFalse;
  }
  // Windows keep a plain pointer to their class record, so erasing it while some remain would
  // leave w->cls dangling.
  if (it->second->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return kFalse;
  }
  Classes().erase(it);
  return kTrue;
}

// The class name handed back points into the record, so it lasts only as long as the class stays
// registered.
BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  // Must stay ahead of the lock, which is not recursive and which RegisterClassExW takes too.
  RegisterStandardControls();
  std::lock_guard<std::mutex> guard(Lock());
  WindowClass* cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return kFalse;
  }
  *wc = {sizeof(WNDCLASSEXW), cls->style, cls->proc, cls->classExtra, cls->windowExtra, cls->instance, cls->icon,
         cls->cursor, cls->background, nullptr, cls->name.c_str(), cls->smallIcon};
  return kTrue;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w || size <= 0) return 0;
  // One place is kept for the terminator: "Button" with size 5 gives "Butt", a zero and the answer
  // 4.
  const int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
  std::copy_n(w->cls->name.begin(), n, buffer);
  buffer[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  WindowClass* cls = w->cls;
  switch (index) {
    case GCL_STYLE: return cls->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(cls->proc);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(cls->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(cls->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(cls->smallIcon);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(cls->instance);
    case GCL_CBWNDEXTRA: return cls->windowExtra;
    case GCL_CBCLSEXTRA: return cls->classExtra;
    case GCW_ATOM: return cls->atom;
  }
  // An index not named above is an offset into the class's extra bytes; value stays 0 unless
  // ReadExtra fills it.
  ULONG_PTR value = 0;
  ReadExtra(cls->extra, index, &value);
  return value;
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  // The record is shared, so a change made through one window is what GetClassLongPtrW answers for
  // every window of the class.
  WindowClass* cls = w->cls;
  ULONG_PTR old = 0;
  switch (index) {
    case GCL_STYLE: old = cls->style; cls->style = static_cast<UINT>(value); return old;
    case GCLP_WNDPROC:
      old = reinterpret_cast<ULONG_PTR>(cls->proc);
      cls->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCLP_HCURSOR:
      old = reinterpret_cast<ULONG_PTR>(cls->cursor);
      cls->cursor = reinterpret_cast<HCURSOR>(value);
      return old;
  }
  return static_cast<ULONG_PTR>(SwapExtra<LONG_PTR>(cls->extra, index, value));
}

}  // namespace vorn
