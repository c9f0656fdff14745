/*
 * Registers window classes by two routes that share one helper: the fixed table goes in as a whole
 * and raises an error on refusal, while a control class's own row is registered on demand and its
 * failure is not reported here.
 */
#include "forms/core/window_classes.h"

#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"
#include "host/os/input.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

struct ControlWindowClass {
  const char16_t* name;
  UINT style;
  unsigned cursor;  // 0: none
};

// clang-format off
//  class name          class style  cursor
const ControlWindowClass kControlWindowClasses[] = {
    {u"BEntry",         0x4B,        IDC_IBEAM},
    {u"BSpinBox",       0x4B,        IDC_IBEAM},
    {u"BEditor",        0x48,        IDC_IBEAM},
    {u"BText",          0x4B,        IDC_ARROW},
    {u"BPaintBox",      0x4B,        IDC_ARROW},
    {u"BFormDesigner",  0x48,        IDC_ARROW},
    {u"BImage",         0x48,        IDC_ARROW},
    {u"BReportViewer",  0x48,        IDC_ARROW},
    {u"BGrid",          0x48,        IDC_ARROW},
    {u"BBrowse",        0x48,        IDC_ARROW},
    {u"BSound",         0x48,        IDC_ARROW},
    {u"BOle",           0x0B,        IDC_ARROW},
    {u"BOcx",           0x0B,        IDC_ARROW},
    {u"BBox",           0x0B,        IDC_ARROW},
    {u"BCompanion",     0x0B,        IDC_ARROW},
    {u"BNib",           0x40,        0},
};
// clang-format on

// The class of that name, unless one is there already; false when the
// window layer refuses it.
bool RegisterClassOnce(const ControlWindowClass& row, WNDPROC procedure) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // The first registration of a name wins: a later row with another style, cursor or procedure
  // changes nothing and still counts as success.
  if (GetClassInfoExW(instance, row.name, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = row.style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  // The cursor number is a system resource id, hence the null instance. With 0 the class has no
  // cursor, and the window must set one itself as the mouse moves over it.
  wc.hCursor = row.cursor ? LoadCursorW(nullptr, MAKEINTRESOURCEW(row.cursor)) : nullptr;
  wc.lpszClassName = row.name;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

// Stops at the first refused row; the classes registered before it stay registered.
void RegisterControlWindowClasses() {
  for (const ControlWindowClass& row : kControlWindowClasses)
    if (!RegisterClassOnce(row, FrameworkWindowProc)) ThrowRuntimeError(kErrorResourceMissing, row.name);
}

const char16_t* RegisterControlWindowClass(const ControlClassInfo& info) {
  // A row without a cursor is not registered here, yet its name is still returned, so that class
  // must exist by other means before a window is made from it.
  if (info.windowClass && info.classCursor)
    RegisterClassOnce({info.windowClass, info.classStyle, info.classCursor}, DefWindowProcW);
  return info.windowClass;
}

}  // namespace vorn
