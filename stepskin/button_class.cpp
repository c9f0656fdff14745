#include "stepskin/button_class.h"

#include <cstdio>
#include <vector>

#include "host/os/atoms.h"
#include "host/os/modules.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "stepskin/bitmap_button.h"
#include "stepskin/button_record.h"

namespace vorn::stepskin {
namespace {

HINSTANCE g_instance = nullptr;  // this library
HINSTANCE g_resources = nullptr;  // the module that registered the class
HMODULE g_pinned = nullptr;       // that module, loaded once more by this one
ATOM g_highAtom = 0, g_lowAtom = 0;
ATOM g_classAtom = 0;             // the class, when this library registered it

// A failed registration step: said the way the system's assertions say it,
// and the library's load fails instead of leaving a half-made class.
bool Check(bool ok, const char* what, int line) {
  if (!ok) std::fprintf(stderr, "Assertion failed: %s, file BTNCCC2, line %d\n", what, line);
  return ok;
}

void DeleteAtoms() {
  if (g_highAtom) GlobalDeleteAtom(g_highAtom);
  if (g_lowAtom) GlobalDeleteAtom(g_lowAtom);
  g_highAtom = g_lowAtom = 0;
  SetRecordAtoms(0, 0);
}

// Another module registered the class: a window of it tells which, and that
// module is loaded once more so that its procedure stays while we are loaded.
bool LeanOnRegisteringModule(HINSTANCE instance) {
  HWND probe = CreateWindowExW(0, kBitmapButtonClass, u"", WS_DISABLED, 0, 0, 0, 0, nullptr, nullptr, instance,
                               nullptr);
  if (!Check(probe != nullptr, "probe window created", 2133)) return false;
  const auto owner = reinterpret_cast<HINSTANCE>(GetClassLongPtrW(probe, GCLP_HMODULE));
  DestroyWindow(probe);
  if (!Check(owner != instance, "class owner is another module", 2136)) return false;
  char16_t file[1024] = {};
  const DWORD length = GetModuleFileNameW(owner, file, 1024);
  g_pinned = length && length < 1024 ? LoadLibraryW(file) : nullptr;
  if (!Check(g_pinned != nullptr, "class owner loaded again", 2154)) return false;
  g_resources = owner;
  return true;
}

bool RegisterOwnClass(HINSTANCE instance) {
  WNDCLASSEXW button{};
  button.cbSize = sizeof button;
  if (!Check(GetClassInfoExW(nullptr, u"BUTTON", &button) != 0, "BUTTON class found", 2162)) return false;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BtnWndProc;
  wc.cbClsExtra = button.cbClsExtra;
  wc.cbWndExtra = button.cbWndExtra;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kBitmapButtonClass;
  g_classAtom = RegisterClassExW(&wc);
  if (!Check(g_classAtom != 0, "class registered", 2178)) return false;
  g_resources = instance;
  return true;
}

// Buttons still alive when the library goes: destroyed while their
// procedure and records are there, so that the class can go and a later
// load registers it afresh.
void DestroyRemainingButtons() {
  std::vector<HWND> left;
  EnumChildWindows(
      nullptr,
      [](HWND h, LPARAM list) {
        if (GetClassLongPtrW(h, GCW_ATOM) == g_classAtom) reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
        return kTrue;
      },
      reinterpret_cast<LPARAM>(&left));
  for (HWND h : left)
    if (IsWindow(h)) DestroyWindow(h);
}

}  // namespace

BOOL RegisterBitmapButtonClass(HINSTANCE instance) {
  g_instance = instance;
  g_resources = nullptr;
  g_pinned = nullptr;
  g_classAtom = 0;
  g_highAtom = GlobalAddAtomW(kRecordHighProperty);
  g_lowAtom = GlobalAddAtomW(kRecordLowProperty);
  SetRecordAtoms(g_highAtom, g_lowAtom);
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  const bool registered = GetClassInfoExW(nullptr, kBitmapButtonClass, &known) != 0;
  if (registered ? LeanOnRegisteringModule(instance) : RegisterOwnClass(instance)) return kTrue;
  DeleteAtoms();
  return 0;
}

void UnregisterBitmapButtonClass() {
  if (g_pinned) {
    FreeLibrary(g_pinned);
  } else if (g_classAtom) {
    DestroyRemainingButtons();
    UnregisterClassW(kBitmapButtonClass, g_instance);
  }
  g_pinned = nullptr;
  g_classAtom = 0;
  g_resources = nullptr;
  DeleteAtoms();
}

HINSTANCE ResourceModule() { return g_resources; }

}  // namespace vorn::stepskin

using namespace vorn;

// The library entry: attach registers the class, detach unregisters it.
extern "C" BOOL DllMain(HMODULE module, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) return stepskin::RegisterBitmapButtonClass(module);
  if (reason == DLL_PROCESS_DETACH) stepskin::UnregisterBitmapButtonClass();
  return kTrue;
}

// The 16-bit loader that gave the old platform (id 1) its resource figure
// does not exist here: every platform answers the full 100 percent.
extern "C" WORD GetFreeSystemResources(WORD) { return 100; }
