// The splash window over the language library: the picture's size, centred
// on the screen, shown without taking the activation, gone with its
// object; no splash for a web-server agent.
#include <gtest/gtest.h>

#include "app/splash_screen.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

TEST(SplashScreen, ThePictureCentredWithoutTakingTheActivation) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  SetCurrentResourceHandle(library);
  HWND before = GetActiveWindow();
  HWND shown = nullptr;
  {
    CSplashScreen splash;
    ASSERT_TRUE(splash.LoadPicture());
    shown = splash.hwnd;
    ASSERT_TRUE(IsWindowVisible(shown));
    RECT r{};
    GetWindowRect(shown, &r);
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_EQ(r.bottom - r.top, 90);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 240) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 90) / 2);
    EXPECT_EQ(GetActiveWindow(), before);
  }
  EXPECT_FALSE(IsWindow(shown)) << "the window goes with its object";
  EXPECT_FALSE(SplashScreenWanted(true));
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

}  // namespace
}  // namespace vorn
