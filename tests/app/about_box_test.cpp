// The About box over the language library, on the test clock: its texts,
// Alt+I starting the credits on timer 1 once, the picture coming back 4.5
// seconds after a page that holds every line, the dissolve leaving the
// picture equal to the page drawn, and a box closed during the credits.
#include <gtest/gtest.h>

#include <regex>

#include "app/startup/about_box.h"
#include "host/framework/win_app.h"
#include "host/os/clock.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

struct AboutBoxTest : ::testing::Test {
  HMODULE library = nullptr;
  void SetUp() override {
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    UseTestClock(1000, 1700000000);
  }
  void TearDown() override {
    UseRealClock();
    SetCurrentResourceHandle(nullptr);
    FreeLibrary(library);
  }
  static std::string Text(HWND dialog, int item) {
    char16_t text[128] = {};
    GetDlgItemTextW(dialog, item, text, 128);
    return Utf16ToUtf8(text);
  }
  static void DeliverTimers() {
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&m);
  }
};

TEST_F(AboutBoxTest, TextsAndTheCreditsOnTheirTimer) {
  CAboutDialog about;
  ASSERT_TRUE(about.CreateModeless());
  EXPECT_EQ(Text(about.hwnd, 203), "2.21 b1755 03/12/2004");
  EXPECT_TRUE(std::regex_match(Text(about.hwnd, 210), std::regex("[0-9]{1,3}(,[0-9]{3})*"))) << Text(about.hwnd, 210);
  about.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, u'x');
  EXPECT_EQ(about.animation, nullptr) << "another key starts nothing";
  about.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, u'i');
  ASSERT_NE(about.animation, nullptr);
  CCreditsAnimation* credits = about.animation.get();
  EXPECT_TRUE(credits->running);
  EXPECT_EQ(credits->interval, 4500u);
  EXPECT_GT(credits->linesPerPage, credits->lineCount) << "the lines fit one page";
  about.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, u'I');
  EXPECT_EQ(about.animation.get(), credits) << "a second Alt+I does nothing";
  // After the dissolve the picture is the page drawn, every cell of it.
  HDC shown = CreateCompatibleDC(credits->memory);
  HGDIOBJ old = SelectObject(shown, about.picture);
  int differ = 0;
  for (int y = 0; y < credits->height; y += 3)
    for (int x = 0; x < credits->width; x += 3) differ += GetPixel(shown, x, y) != GetPixel(credits->memory, x, y);
  SelectObject(shown, old);
  DeleteDC(shown);
  EXPECT_EQ(differ, 0);
  AdvanceTestClock(4499);
  DeliverTimers();
  EXPECT_NE(about.animation, nullptr);
  AdvanceTestClock(1);
  DeliverTimers();
  EXPECT_EQ(about.animation, nullptr) << "the picture came back and the credits ended";
  about.DestroyWindow();
}

TEST_F(AboutBoxTest, ClosingDuringTheCreditsStopsThem) {
  CAboutDialog about;
  ASSERT_TRUE(about.CreateModeless());
  about.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, u'i');
  ASSERT_NE(about.animation, nullptr);
  HWND window = about.hwnd;
  about.DestroyWindow();
  EXPECT_EQ(about.animation, nullptr);
  AdvanceTestClock(10000);
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, window, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "no timer is left";
}

}  // namespace
}  // namespace vorn
