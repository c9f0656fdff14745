// The window wrappers of the text-API layer forward to the wide functions
// and keep their wide meaning: character counts, a tool's callback text -1
// untouched, item data of owner-drawn menu items, the narrow class check.
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/uni_windows.h"

namespace vorn {
namespace {

LPARAM g_toolText = 0;
LRESULT ToolProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 0x0432) {  // TTM_ADDTOOLW: the text pointer at the record's end
    g_toolText = *reinterpret_cast<const LPARAM*>(reinterpret_cast<const BYTE*>(lParam) + 40);
    return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(UniWindows, WrappersKeepTheWideMeaning) {
  HWND list = UniCreateWindowEx(0, u"ListBox", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  UniSendListBoxMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Grüße"));
  char16_t text[16];
  EXPECT_EQ(UniSendListBoxMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_EQ(std::u16string(text), u"Grüße");

  WNDCLASSW wc{};
  wc.lpfnWndProc = ToolProc;
  wc.lpszClassName = u"VornToolTipsForTest";
  ASSERT_NE(UniRegisterClass(&wc), 0);
  HWND tips = UniCreateWindowEx(0, u"VornToolTipsForTest", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  BYTE tool[48] = {};
  const LPARAM callback = -1;
  std::copy_n(reinterpret_cast<const BYTE*>(&callback), sizeof callback, tool + 40);
  EXPECT_EQ(UniSendToolTipMessage(tips, 0x0432, 0, reinterpret_cast<LPARAM>(tool)), 1);
  EXPECT_EQ(g_toolText, -1);

  HWND edit = UniCreateWindowEx(0, u"Edit", u"abc", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(IsWindowClass(edit, "EDIT"));
  EXPECT_FALSE(IsWindowClass(edit, "LISTBOX"));
  const std::u16string longName = u"VornAClassNameOfFortyCharactersInAll0123";
  ASSERT_EQ(longName.size(), 40u);
  WNDCLASSW wide{};
  wide.lpfnWndProc = DefWindowProcW;
  wide.lpszClassName = longName.c_str();
  ASSERT_NE(UniRegisterClass(&wide), 0);
  HWND named = UniCreateWindowEx(0, longName.c_str(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(IsWindowClass(named, "vornaclassnameoffortycharacters"));
  EXPECT_FALSE(IsWindowClass(named, "VornAClassNameOfFortyCharactersInAll0123"));

  char16_t title[10];
  EXPECT_EQ(UniGetWindowText(edit, title, 10), 3);
  EXPECT_EQ(std::u16string(title), u"abc");
  UniSetWindowText(edit, u"");
  title[0] = u'x';
  EXPECT_EQ(UniGetWindowText(edit, title, 10), 0);
  EXPECT_EQ(title[0], 0);

  EXPECT_EQ(UniMapVirtualKey(0x41, 2), 0x41u);
  char16_t key[16];
  EXPECT_GT(UniGetKeyNameText(static_cast<LONG>(UniMapVirtualKey(VK_RETURN, 0) << 16), key, 16), 0);
  EXPECT_EQ(std::u16string(key), u"Enter");
  char16_t layout[9];
  EXPECT_TRUE(UniGetKeyboardLayoutName(layout));
  EXPECT_EQ(std::u16string(layout), u"00000409");
  char16_t word[] = u"straße";
  EXPECT_EQ(UniCharUpper(word), word);
  EXPECT_EQ(std::u16string(word).substr(0, 4), u"STRA");

  HMENU menu = CreatePopupMenu();
  EXPECT_TRUE(UniAppendMenu(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(0xBEEF))));
  MENUITEMINFOW info{sizeof info, MIIM_DATA};
  ASSERT_TRUE(UniGetMenuItemInfo(menu, 7, kFalse, &info));
  EXPECT_EQ(info.dwItemData, 0xBEEFu);
  DestroyMenu(menu);

  HCURSOR arrow = UniLoadCursor(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  EXPECT_NE(arrow, nullptr);
  EXPECT_EQ(arrow, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));

  EXPECT_FALSE(UniWinHelp(nullptr, u"vorn.hlp", HELP_CONTEXT, 1));
  EXPECT_EQ(std::u16string(LastLayerStatusText()), u"help not available");
  EXPECT_FALSE(UniSystemParametersInfo(0x14, 0, nullptr, 0)) << "the settings are fixed";

  EXPECT_EQ(UniFindWindowEx(nullptr, nullptr, u"edit", nullptr), edit);
  EXPECT_EQ(UniFindWindowEx(nullptr, edit, u"edit", nullptr), nullptr);
  const UINT message = UniRegisterWindowMessage(u"VornPing");
  EXPECT_GE(message, 0xC000u);
  EXPECT_EQ(UniRegisterWindowMessage(u"VORNPING"), message);

  for (HWND h : {list, tips, edit, named}) DestroyWindow(h);
}

TEST(UniWindows, ClassQueriesKeepTheirNamesPerThread) {
  WNDCLASSEXW first{}, second{};
  ASSERT_TRUE(UniGetClassInfoEx(nullptr, u"edit", &first));
  std::thread other([&] { ASSERT_TRUE(UniGetClassInfoEx(nullptr, u"listbox", &second)); });
  other.join();
  EXPECT_EQ(std::u16string(first.lpszClassName), u"Edit") << "another thread's query leaves this one's names";
  WNDCLASSW again{};
  ASSERT_TRUE(UniGetClassInfo(nullptr, u"BUTTON", &again));
  EXPECT_EQ(std::u16string(again.lpszClassName), u"Button");
}

}  // namespace
}  // namespace vorn
