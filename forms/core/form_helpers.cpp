#include "forms/core/form_helpers.h"

#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"

namespace vorn {

// The window layer has one bell; the frequency and duration of the bell
// setting are what a sound device would play.
void SoundBell() { MessageBeep(0); }

int GetTextWidthInFont(HFONT font, std::u16string_view text) {
  CWinApp* app = CurrentWinApp();
  HWND main = app && app->mainWindow ? app->mainWindow->hwnd : nullptr;
  HDC dc = GetDC(main);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(main, dc);
  return size.cx;
}

}  // namespace vorn
