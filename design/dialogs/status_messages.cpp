/*
 * Looks up the main frame anew on every call, so no window pointer is kept between messages; a
 * missing application or a main window of another type gives null.
 */
#include "design/dialogs/status_messages.h"

#include "app/status_bar.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"

namespace vorn {

namespace {
CFrameWnd* MainFrame() {
  CWinApp* app = CurrentWinApp();
  return app ? dynamic_cast<CFrameWnd*>(app->mainWindow) : nullptr;
}
}  // namespace

void ShowControlMessage(unsigned stringId) {
  if (stringId) SetStatusMessage(MainFrame(), stringId, false);
}

void ClearControlMessage() { ClearStatusMessage(MainFrame(), false); }

LRESULT FocusWithMessage(CWnd& control, unsigned messageId) {
  // Default processing runs first, and its result is what the caller gets back.
  const LRESULT result = control.Default();
  ShowControlMessage(messageId);
  return result;
}

LRESULT BlurWithMessage(CWnd& control, unsigned messageId) {
  const LRESULT result = control.Default();
  if (messageId) ClearControlMessage();
  return result;
}

}  // namespace vorn
