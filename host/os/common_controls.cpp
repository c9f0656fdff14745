// What the common controls share: InitCommonControlsEx, WM_NOTIFY to the
// parent and the "COMCTL32" pseudo-module's
// table of functions.
#include "host/os/common_controls.h"

#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/errors.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  RegisterCommonControls();
  return 1;
}

void InitCommonControls() { RegisterCommonControls(); }

LRESULT SendNotify(HWND control, NMHDR* header, UINT code) {
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header->code = code;
  HWND parent = GetParent(control);
  if (!parent) parent = GetWindow(control, GW_OWNER);
  if (!parent) return 0;
  return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

namespace controls {

void PlaceBar(HWND hwnd, int height, bool bottom, bool* placing) {
  const DWORD style = StyleOf(hwnd);
  HWND parent = GetParent(hwnd);
  if ((style & CCS_NORESIZE) || !parent || *placing) return;
  RECT p, own;
  GetClientRect(parent, &p);
  GetWindowRect(hwnd, &own);
  POINT at{0, bottom ? p.bottom - height : 0};
  if (style & CCS_NOPARENTALIGN) {
    at = POINT{own.left, own.top};
    ScreenToClient(parent, &at);
  }
  *placing = true;
  MoveWindow(hwnd, at.x, at.y, p.right, height, kTrue);
  *placing = false;
}

}  // namespace controls

// The classes join the standard controls' table.
void RegisterCommonControls() { RegisterStandardControls(); }

std::vector<std::pair<const char*, void (*)()>> CommonControlsModuleFunctions() {
  auto f = [](auto function) { return reinterpret_cast<void (*)()>(function); };
  return {
      {"InitCommonControlsEx", f(&InitCommonControlsEx)},
      {"InitCommonControls", f(&InitCommonControls)},
      {"CreateStatusWindowW", f(&CreateStatusWindowW)},
      {"DrawStatusTextW", f(&DrawStatusTextW)},
      {"ImageList_Create", f(&ImageList_Create)},
      {"ImageList_Destroy", f(&ImageList_Destroy)},
      {"ImageList_GetImageCount", f(&ImageList_GetImageCount)},
      {"ImageList_GetIconSize", f(&ImageList_GetIconSize)},
      {"ImageList_Add", f(&ImageList_Add)},
      {"ImageList_AddMasked", f(&ImageList_AddMasked)},
      {"ImageList_Remove", f(&ImageList_Remove)},
      {"ImageList_SetBkColor", f(&ImageList_SetBkColor)},
      {"ImageList_GetBkColor", f(&ImageList_GetBkColor)},
      {"ImageList_Draw", f(&ImageList_Draw)},
      {"ImageList_LoadImageW", f(&ImageList_LoadImageW)},
      {"PropertySheetW", f(&PropertySheetW)},
      {"CreatePropertySheetPageW", f(&CreatePropertySheetPageW)},
      {"DestroyPropertySheetPage", f(&DestroyPropertySheetPage)},
  };
}

}  // namespace vorn
