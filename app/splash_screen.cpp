/*
 * Puts a bitmap on the screen in a topmost pop-up window of its own. LoadPicture fills in the
 * handle and size that OnPaint draws from, so it has to come first. The object owns both the
 * window and the bitmap and gives them up in its destructor.
 */
#include "app/splash_screen.h"

#include "engine/builtins/settings_store.h"
#include "host/framework/dc.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/modules.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
constexpr int kSplashPicture = 801;
}  // namespace

const MessageMapEntry CSplashScreen::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CSplashScreen::OnPaint),
};
const MessageMap CSplashScreen::messageMap{"CSplashScreen", &CWnd::messageMap, CSplashScreen::messageEntries};

CSplashScreen::~CSplashScreen() {
  // The window goes first, since OnPaint draws from picture_. IsWindow skips a window that has
  // already been destroyed.
  if (hwnd && IsWindow(hwnd)) DestroyWindow();
  if (picture_) DeleteObject(picture_);
}

bool CSplashScreen::LoadPicture() {
  picture_ = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(kSplashPicture));
  BITMAP size{};
  if (!picture_ || !GetObjectW(picture_, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0) return false;
  width_ = size.bmWidth;
  height_ = size.bmHeight;
  // A 400 by 300 picture on a 1024 by 768 screen gets left 312 and top 234.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width_) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height_) / 2;
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, u"", WS_POPUP | WS_BORDER,
                RECT{left, top, left + width_, top + height_}, nullptr, 0))
    return false;
  ShowWindow(SW_SHOWNA);
  // Paints at once, without waiting for a message loop to deliver WM_PAINT.
  UpdateWindow();
  return true;
}

LRESULT CSplashScreen::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture_);
  BitBlt(dc, 0, 0, width_, height_, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  return 0;
}

bool SplashScreenWanted(bool webAgent) {
  return !webAgent && ReadSettingInt(u"Desktop", u"SplashScreen", 1) != 0;
}

}  // namespace vorn
