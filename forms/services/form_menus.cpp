/*
 * Finds the application's main frame and keeps the current menu services, where a static default
 * takes over whenever null is registered.
 */
#include "forms/services/form_menus.h"

#include "app/status_bar.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"

namespace vorn {

namespace {
IFormMenuServices noFormMenus;
IFormMenuServices* currentFormMenus = &noFormMenus;
}  // namespace

CMDIFrameWnd* MainFrame() {
  CWinApp* app = CurrentWinApp();
  // The cast also gives null for a main window that is null or of another class, so callers test
  // one result for every case.
  return app ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
}

// Without menus only a closing menu matters: the frame's status text clears.
void IFormMenuServices::SelectItem(CDefWind* form, UINT, UINT flags, HMENU) {
  CMDIFrameWnd* frame = MainFrame();
  if (frame && flags == 0xFFFF && form) SetStatusText(frame, u"", true);
}

IFormMenuServices& FormMenuServices() { return *currentFormMenus; }
void RegisterFormMenuServices(IFormMenuServices* services) { currentFormMenus = services ? services : &noFormMenus; }

}  // namespace vorn
