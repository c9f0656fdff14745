// Registration of the system's own window classes.
#include "controls/classes/class_registration.h"

#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Makes one window class available under two module handles, the given instance and the
// framework's current resource handle, and reports success only when both have it. Looking the
// name up first lets a repeated call succeed without registering again.
bool RegisterOnce(const char16_t* name, WNDPROC procedure, HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A match needs the same procedure too. A name held by another procedure goes on to
  // RegisterClassExW, which fails if that module already owns it.
  if (GetClassInfoExW(instance, name, &existing) && existing.lpfnWndProc == procedure) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNTEXT + 1));
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

bool RegisterSystemWindowClass(const char16_t* name, WNDPROC procedure, HINSTANCE instance) {
  const bool first = RegisterOnce(name, procedure, instance);
  const bool second = RegisterOnce(name, procedure, CurrentResourceHandle());
  return first && second;
}

}  // namespace vorn
