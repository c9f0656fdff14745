// The window wrappers of the text-API layer forward to the wide functions
// and keep their wide meaning: character counts, a tool's callback text -1
// untouched, item data of owner-drawn menu items, the narrow class check.
#include <algorithm>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/process.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "platform/uni_windows.h"

namespace vorn {
namespace {

// Written by ToolProc and checked by the test once the message has been sent.
LPARAM g_toolText = 0;
// Stands in for a tooltip window: it keeps the eight bytes at offset 40 of the record as a plain
// number and never follows them as a pointer. The sender's record must therefore be at least 48
// bytes long.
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
  // LB_GETTEXT answers characters, not bytes: the word has five, two of them outside ASCII.
  EXPECT_EQ(UniSendListBoxMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_EQ(std::u16string(text), u"Grüße");

  WNDCLASSW wc{};
  wc.lpfnWndProc = ToolProc;
  wc.lpszClassName = u"VornToolTipsForTest";
  ASSERT_NE(UniRegisterClass(&wc), 0);
  HWND tips = UniCreateWindowEx(0, u"VornToolTipsForTest", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  BYTE tool[48] = {};
  // A text of -1 asks the tooltip's owner for the text through a callback. It is not an address,
  // so a wrapper that tried to read or convert it as a string would fault.
  const LPARAM callback = -1;
  // Fills bytes 40 to 47, the end of the record, where ToolProc looks.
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
  // The class check compares the first 31 characters of the window's class name and ignores case.
  // This string is exactly those 31 characters; the full name of 40 on the next line does not
  // match.
  EXPECT_TRUE(IsWindowClass(named, "vornaclassnameoffortycharacters"));
  EXPECT_FALSE(IsWindowClass(named, "VornAClassNameOfFortyCharactersInAll0123"));

  char16_t title[10];
  EXPECT_EQ(UniGetWindowText(edit, title, 10), 3);
  EXPECT_EQ(std::u16string(title), u"abc");
  UniSetWindowText(edit, u"");
  // A marker that the call must overwrite: an empty title answers 0 and still writes the
  // terminator.
  title[0] = u'x';
  EXPECT_EQ(UniGetWindowText(edit, title, 10), 0);
  EXPECT_EQ(title[0], 0);

  // Mapping type 2 turns a virtual key into its character, and 0x41 is the letter A.
  EXPECT_EQ(UniMapVirtualKey(0x41, 2), 0x41u);
  char16_t key[16];
  // Mapping type 0 gives the scan code, which UniGetKeyNameText expects from bit 16 upwards, as in
  // the lParam of a key message.
  EXPECT_GT(UniGetKeyNameText(static_cast<LONG>(UniMapVirtualKey(VK_RETURN, 0) << 16), key, 16), 0);
  EXPECT_EQ(std::u16string(key), u"Enter");
  // The name of a layout is eight hexadecimal digits and a terminator.
  char16_t layout[9];
  EXPECT_TRUE(UniGetKeyboardLayoutName(layout));
  EXPECT_EQ(std::u16string(layout), u"00000409");
  char16_t word[] = u"straße";
  // The text is changed in place and the same pointer comes back. Only the first four letters are
  // compared, so the test does not fix what becomes of the sharp s.
  EXPECT_EQ(UniCharUpper(word), word);
  EXPECT_EQ(std::u16string(word).substr(0, 4), u"STRA");

  HMENU menu = CreatePopupMenu();
  // For an owner-drawn item the last argument is the item's data and not a string. 0xBEEF is no
  // text address, so it must go through without being read.
  EXPECT_TRUE(UniAppendMenu(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(0xBEEF))));
  MENUITEMINFOW info{sizeof info, MIIM_DATA};
  // kFalse means that 7 is a command number and not a position.
  ASSERT_TRUE(UniGetMenuItemInfo(menu, 7, kFalse, &info));
  EXPECT_EQ(info.dwItemData, 0xBEEFu);
  DestroyMenu(menu);

  HCURSOR arrow = UniLoadCursor(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  EXPECT_NE(arrow, nullptr);
  EXPECT_EQ(arrow, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));

  EXPECT_FALSE(UniWinHelp(nullptr, u"vorn.hlp", HELP_CONTEXT, 1));
  EXPECT_EQ(std::u16string(LastLayerStatusText()), u"help not available");
  EXPECT_FALSE(UniSystemParametersInfo(0x14, 0, nullptr, 0)) << "the settings are fixed";

  // With no parent the search covers the top-level windows, and the class name matches in any
  // case. The next search starts after this window and finds no further Edit.
  EXPECT_EQ(UniFindWindowEx(nullptr, nullptr, u"edit", nullptr), edit);
  EXPECT_EQ(UniFindWindowEx(nullptr, edit, u"edit", nullptr), nullptr);
  const UINT message = UniRegisterWindowMessage(u"VornPing");
  // Registered messages start at 0xC000. The name is compared without case, so both spellings give
  // one number.
  EXPECT_GE(message, 0xC000u);
  EXPECT_EQ(UniRegisterWindowMessage(u"VORNPING"), message);

  for (HWND h : {list, tips, edit, named}) DestroyWindow(h);
}

// Filled by CALLBACK_Prop; the test clears it before the walk it checks.
std::vector<std::pair<std::u16string, HANDLE>> g_props;
// An atom name is a small number in place of a pointer, so it is tested before it is read as text
// and is stored as "#" and one character. The second property makes the answer false, which ends
// the walk.
BOOL CALLBACK_Prop(HWND, LPCWSTR name, HANDLE value) {
  g_props.push_back({IS_INTRESOURCE(name) ? u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(name)))
                                          : std::u16string(name),
                     value});
  return g_props.size() < 2;
}

TEST(UniWindows, PropertiesDesktopsMenusAndTheDisplay) {
  // Properties in the order of their names, their case kept, atoms as
  // MAKEINTATOM; the callback stops the walk; the Ex form passes its data.
  HWND w = UniCreateWindowEx(0, u"ListBox", u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(UniEnumProps(w, CALLBACK_Prop), -1) << "none";
  // Set in the reverse of the expected order, so the result shows that the walk sorts: alpha comes
  // before Beta although a plain comparison of codes would put the capital first.
  UniSetProp(w, u"Beta", reinterpret_cast<HANDLE>(2));
  UniSetProp(w, u"alpha", reinterpret_cast<HANDLE>(1));
  g_props.clear();
  // The walk returns the callback's last answer, here the 0 given at the second property.
  EXPECT_EQ(UniEnumProps(w, CALLBACK_Prop), 0);
  EXPECT_EQ(g_props, (std::vector<std::pair<std::u16string, HANDLE>>{{u"alpha", reinterpret_cast<HANDLE>(1)},
                                                                      {u"Beta", reinterpret_cast<HANDLE>(2)}}));
  UniSetProp(w, MAKEINTRESOURCEW(0x7A), reinterpret_cast<HANDLE>(3));
  // Static because a lambda that serves as a plain callback cannot capture, yet it has to reach
  // the list.
  static std::vector<std::u16string> names;
  names.clear();
  // The callback goes on only while it receives 42, so the answer 1 and all three names show that
  // the data arrived each time.
  EXPECT_EQ(UniEnumPropsEx(w,
                           [](HWND, LPWSTR name, HANDLE, ULONG_PTR data) -> BOOL {
                             names.push_back(IS_INTRESOURCE(name) ? u"atom" : std::u16string(name));
                             return data == 42;
                           },
                           42),
            1);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"atom", u"alpha", u"Beta"}));
  DestroyWindow(w);

  EXPECT_NE(UniOpenDesktop(u"default", 0, kFalse, 0), nullptr);
  EXPECT_EQ(UniOpenDesktop(u"Other", 0, kFalse, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // The old menu call by its flags.
  HMENU menu = CreatePopupMenu();
  // With MF_APPEND the position is not used. The insert puts "&One" before command 2, and the
  // change then renames command 2, which gives One at position 0 and Deux at 1.
  EXPECT_TRUE(UniChangeMenu(menu, 0, u"&Two", 2, MF_APPEND | MF_STRING));
  EXPECT_TRUE(UniChangeMenu(menu, 2, u"&One", 1, MF_INSERT | MF_STRING));
  EXPECT_TRUE(UniChangeMenu(menu, 2, u"&Deux", 2, MF_CHANGE | MF_STRING));
  char16_t text[16];
  UniGetMenuString(menu, 1, text, 16, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&Deux");
  UniGetMenuString(menu, 0, text, 16, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&One");
  // Without MF_BYPOSITION the 1 is a command number, so "&One" goes and one item is left.
  EXPECT_TRUE(UniChangeMenu(menu, 1, nullptr, 0, MF_DELETE));
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  DestroyMenu(menu);

  // The one display mode, which does not change.
  DEVMODEW mode{};
  // The caller states the size of its record before the call.
  mode.dmSize = sizeof mode;
  ASSERT_TRUE(UniEnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_EQ(mode.dmPelsWidth, static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(mode.dmBitsPerPel, 32u);
  EXPECT_FALSE(UniEnumDisplaySettings(nullptr, 1, &mode));
  // A null mode asks for the default settings, and passing the current mode changes nothing, so
  // both succeed. A width of 800 is a different mode and is refused.
  EXPECT_EQ(UniChangeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(UniChangeDisplaySettings(&mode, 0), DISP_CHANGE_SUCCESSFUL);
  mode.dmPelsWidth = 800;
  EXPECT_EQ(UniChangeDisplaySettings(&mode, 0), DISP_CHANGE_BADMODE);

  EXPECT_EQ(UniLoadCursorFromFile(u"no-such-cursor.cur"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(UniWindows, MessageFilterHooks) {
  // A filter hook sees the code it is called with and takes the message by
  // answering nonzero; a dialog's modal loop calls it with MSGF_DIALOGBOX.
  static std::vector<int> codes;
  // Static for the same reason as any list that a captureless callback fills; cleared so that a
  // repeated run starts empty.
  codes.clear();
  // The hook is set for the current thread only, the one that makes the calls below.
  HHOOK hook = UniSetWindowsHookEx(
      WH_MSGFILTER,
      [](int code, WPARAM, LPARAM lParam) -> LRESULT {
        codes.push_back(code);
        // Only code 77 together with WM_USER is taken. The same message with code 5 is recorded
        // but passed on, so the two calls below answer differently.
        return code == 77 && reinterpret_cast<const MSG*>(lParam)->message == WM_USER;
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  MSG msg{nullptr, WM_USER, 0, 0, 0, {}};
  EXPECT_TRUE(UniCallMsgFilter(&msg, 77));
  EXPECT_FALSE(UniCallMsgFilter(&msg, 5));
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  t.cx = 80;
  t.cy = 40;
  const std::string bytes = BuildDialogTemplate(t);
  // Drops 77 and 5, so what is found afterwards comes from the dialog.
  codes.clear();
  // Posted before the dialog opens, so that its modal loop has a message to fetch and show to the
  // filter.
  UniPostMessage(nullptr, WM_USER + 1, 0, 0);
  DialogBoxIndirectParamW(nullptr, bytes.data(), nullptr,
                            [](HWND, UINT message, WPARAM, LPARAM) -> intptr_t { return message == WM_INITDIALOG; }, 0);
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(MSGF_DIALOGBOX)), codes.end());
  UnhookWindowsHookEx(hook);
  EXPECT_FALSE(UniCallMsgFilter(&msg, 77)) << "no hook: the message goes on";
}

TEST(UniWindows, ClassQueriesKeepTheirNamesPerThread) {
  WNDCLASSEXW first{}, second{};
  ASSERT_TRUE(UniGetClassInfoEx(nullptr, u"edit", &first));
  // Another class is queried on a second thread while the first record is still in use. The join
  // comes before the check, so that query is complete when the name is read again.
  std::thread other([&] { ASSERT_TRUE(UniGetClassInfoEx(nullptr, u"listbox", &second)); });
  other.join();
  // The name has the spelling of the registered class, Edit, and not the lower case that was asked
  // for.
  EXPECT_EQ(std::u16string(first.lpszClassName), u"Edit") << "another thread's query leaves this one's names";
  WNDCLASSW again{};
  ASSERT_TRUE(UniGetClassInfo(nullptr, u"BUTTON", &again));
  EXPECT_EQ(std::u16string(again.lpszClassName), u"Button");
}

TEST(UniWindows, StatusWindowsAndImageListsFromResources) {
  HWND parent = UniCreateWindowEx(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                                  nullptr, nullptr);
  HWND status = UniCreateStatusWindow(WS_CHILD | WS_VISIBLE, u"Ready", parent, 0xE801);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(IsWindowClass(status, "msctls_statusbar32"));
  char16_t text[8] = {};
  const LRESULT answer = UniSendStatusBarMessage(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  // The low word holds the length of the text; "Ready" has five characters.
  EXPECT_EQ(LOWORD(answer), 5);
  EXPECT_EQ(std::u16string(text), u"Ready");
  RECT part{};
  UniSendStatusBarMessage(status, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  // Paints at once; otherwise the pixels read below could come from before the text was drawn.
  UpdateWindow(status);
  HDC dc = GetDC(status);
  int ink = 0;
  // Counts the pixels in the text colour and stays two pixels inside the part, clear of its
  // border.
  for (int x = part.left + 2; x < part.left + 40; ++x)
    for (int y = part.top + 2; y < part.bottom - 2; ++y) ink += GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(ink, 0) << "the text shows in its part";
  const RECT box{0, 0, 60, 20};
  // Empty text without borders leaves only the background, so even the corner pixel, where a
  // border would run, has the face colour.
  UniDrawStatusText(dc, &box, u"", SBT_NOBORDERS);
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE)) << "no border";
  ReleaseDC(status, dc);
  // Destroys the status window too, as it is a child of this one.
  DestroyWindow(parent);

  // A packed 56 x 12 DIB at 24 bits, one colour: four images 14 wide.
  HMODULE module = RegisterPseudoModule(u"VORNUNIIMAGES");
  // A row of a DIB is padded to a multiple of four bytes; 56 * 3 = 168 is one already, so no
  // padding is added.
  const int stride = 56 * 3;
  // The header's 40 bytes and 168 * 12 = 2016 of pixels, 2056 in all. The header is then copied
  // over the first 40.
  std::string packed(40 + stride * 12, '\x40');
  const BITMAPINFOHEADER header{40, 56, 12, 1, 24, BI_RGB, static_cast<DWORD>(stride * 12), 0, 0, 0, 0};
  std::copy_n(reinterpret_cast<const char*>(&header), sizeof header, packed.data());
  RegisterResource(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(1001), packed);
  // The count follows from the width of the bitmap: 56 / 14 = 4 images.
  HIMAGELIST list = UniImageList_LoadImage(module, MAKEINTRESOURCEW(1001), 14, 0, RGB(128, 0, 128), IMAGE_BITMAP, 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 4);
  ImageList_Destroy(list);
}

}  // namespace
}  // namespace vorn
