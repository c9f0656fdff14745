// What the query editor's windows share: their classes registered once,
// the object a window belongs to, the mouse point of a message and a fill
// in a system colour.
#pragma once
#include <cstdint>

#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn::queryeditor {

inline void RegisterQueryWindowClass(const char16_t* name, WNDPROC procedure, UINT style,
                                     HBRUSH background = nullptr) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(nullptr, name, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = name;
  wc.hbrBackground = background;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  RegisterClassExW(&wc);
}

// The object kept in the window's user data.
template <typename T>
T* WindowObject(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

inline POINT MessagePoint(LPARAM lParam) {
  return POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

inline void FillSysColor(HDC hdc, const RECT& area, int colour) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
  FillRect(hdc, &area, brush);
  DeleteObject(brush);
}

}  // namespace vorn::queryeditor
