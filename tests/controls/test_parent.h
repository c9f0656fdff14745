// A borderless top-level window for the control tests: window coordinates
// are client coordinates, so WindowPixel reads what a child drew.
#pragma once
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn::testing_windows {

inline HWND MakeTestParent(const char16_t* className, WNDPROC procedure, int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = className;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassExW(&wc);
  return CreateWindowExW(0, className, u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                         nullptr);
}

}  // namespace vorn::testing_windows
