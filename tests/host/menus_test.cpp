// Menus: the keyboard loop of a window's bar and its messages, pop-ups
// answered by the modal script, editing as the frame does it (recent files,
// the reduced system menu), templates, and accelerators.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Keeps the raw parameters, not what they point to. The structure behind the lParam of
// WM_MEASUREITEM or WM_DRAWITEM belongs to the sender and may be gone when a test reads the list,
// so tests may compare such a pointer with null but must not read through it.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> seen;
std::vector<int> keysForIdle;  // fed one per WM_ENTERIDLE, as a queued-key feeder does
// Runs at the next WM_ENTERIDLE, once. It is a plain function pointer, so the lambdas given to it
// cannot capture, and what they need from a test is held in static locals.
void (*onIdle)(HWND) = nullptr;
LRESULT menuCharAnswer = 0;  // the owner's answer to WM_MENUCHAR

// WM_MENUCHAR is left out because MenuProc records it itself; naming it here too would put it in
// the list twice.
bool Interesting(UINT m) {
  return m == WM_ENTERMENULOOP || m == WM_EXITMENULOOP || m == WM_INITMENU || m == WM_INITMENUPOPUP ||
         m == WM_MENUSELECT || m == WM_COMMAND || m == WM_SYSCOMMAND || m == WM_ENTERIDLE || m == WM_MEASUREITEM ||
         m == WM_DRAWITEM;
}

// Records first and answers after, so the list holds the order of arrival even when an answer
// injects more input or sends further messages. What is not answered here goes on to
// DefWindowProcW, which the keyboard and caption tests rely on to start the loop and act on the
// buttons.
LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Interesting(message)) seen.push_back({message, wParam, lParam});
  if (message == WM_MENUCHAR) {
    seen.push_back({message, wParam, lParam});
    return menuCharAnswer;
  }
  // Only owner-drawn items ask for their size. Returning 1 says that the structure was filled in.
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measure->itemWidth = 80;
    measure->itemHeight = 24;
    return 1;
  }
  if (message == WM_ENTERIDLE && onIdle) {
    void (*idle)(HWND) = onIdle;
    // Cleared before the call, so a hook that brings on another WM_ENTERIDLE is not entered again.
    onIdle = nullptr;
    idle(hwnd);
  }
  // One press and release per idle turn: the loop works through a key and goes idle again before
  // it gets the next, so each step leaves its own messages in the list. A hook and a key may both
  // be served in the same turn.
  if (message == WM_ENTERIDLE && !keysForIdle.empty()) {
    const int vk = keysForIdle.front();
    keysForIdle.erase(keysForIdle.begin());
    InjectKey(vk, true);
    InjectKey(vk, false);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class MenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = MenuProc;
    wc.lpszClassName = u"VornMenuWindow";
    RegisterClassExW(&wc);
  }
  // The recording state is global and outlives a test: a menu that closes early leaves keys in
  // keysForIdle, and an unused modal answer would be taken by the next test's menu. All of it is
  // reset before the window exists.
  void SetUp() override {
    seen.clear();
    keysForIdle.clear();
    onIdle = nullptr;
    menuCharAnswer = 0;
    ClearModalAnswers();
    hwnd_ = CreateWindowExW(0, u"VornMenuWindow", u"Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(hwnd_);
    SetFocus(hwnd_);
  }
  // The pump after the destruction empties the queue, so input left by one test does not reach the
  // window of the next. A test may have closed the window already; DestroyWindow then just fails.
  void TearDown() override {
    DestroyWindow(hwnd_);
    Pump();
    ClearModalAnswers();
  }
  // Returns when the queue is empty. A menu loop started by a dispatched message runs inside that
  // DispatchMessageW call, so after Pump the loop is over and a command it posted has been
  // delivered as well.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // The window's bar: File with New (2015) and Open (2025).
  HMENU FileBar(HMENU* file) {
    // The window owns the bar once SetMenu has attached it, and the bar owns File, so both go with
    // the window unless a test detaches the bar first.
    HMENU bar = CreateMenu();
    *file = CreatePopupMenu();
    AppendMenuW(*file, MF_STRING, 2015, u"&New");
    AppendMenuW(*file, MF_STRING, 2025, u"&Open");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(*file), u"&File");
    SetMenu(hwnd_, bar);
    return bar;
  }
  HWND hwnd_ = nullptr;
};

TEST_F(MenuTest, TheKeyboardLoopSendsItsMessagesInOrder) {
  HMENU file = nullptr;
  HMENU bar = FileBar(&file);
  // Alt on its own only selects item 0 of the bar. The first Enter then opens File with New
  // selected, Down moves to Open, and the second Enter runs it, hence command 2025.
  keysForIdle = {VK_RETURN, VK_DOWN, VK_RETURN};
  InjectKey(VK_MENU, true);
  InjectKey(VK_MENU, false);
  Pump();

  std::vector<std::string> got;
  for (const Seen& s : seen) {
    switch (s.message) {
      case WM_ENTERMENULOOP: got.push_back("enter"); break;
      case WM_INITMENU: got.push_back(reinterpret_cast<HMENU>(s.wParam) == bar ? "init bar" : "init ?"); break;
      case WM_INITMENUPOPUP: got.push_back(reinterpret_cast<HMENU>(s.wParam) == file ? "popup file" : "popup ?"); break;
      case WM_MENUSELECT:
        // The low word is a position for an item that opens a pop-up and an id for a command, so
        // File shows as 0 and New as 2015. A high word of 0xFFFF with a null lParam reports that
        // the menu has closed.
        got.push_back("select " + std::to_string(LOWORD(s.wParam)) +
                      (HIWORD(s.wParam) == 0xFFFF && s.lParam == 0 ? " closed" : ""));
        break;
      case WM_EXITMENULOOP: got.push_back("exit"); break;
      case WM_COMMAND: got.push_back("command " + std::to_string(s.wParam)); break;
      case WM_ENTERIDLE:
        EXPECT_EQ(s.wParam, MSGF_MENU);
        // Idle turns in a row are folded into one, since how many the loop makes between two keys
        // is not part of the expected order.
        if (got.empty() || got.back() != "idle") got.push_back("idle");
        break;
      default: break;
    }
  }
  // The command comes after the exit message: the owner hears of the choice only when the loop has
  // ended.
  EXPECT_EQ(got, (std::vector<std::string>{"enter", "init bar", "select 0", "idle", "popup file", "select 2015",
                                           "idle", "select 2025", "idle", "select 0 closed", "exit",
                                           "command 2025"}));
}

// Alt+F as a display delivers it (Alt down, F down, F up, Alt up) drops
// File open and the loop stays; then, one key per idle turn: Down, Right
// opens the cascade, Right in it stays (the bar is walked only from its own
// pop-up), Left closes it, Up, Right moves onto a command item of the bar
// without running it, and Enter runs it.
TEST_F(MenuTest, TheKeyboardWalksTheBarAndItsCascades) {
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu();
  AppendMenuW(recent, MF_STRING, 3001, u"&Alpha");
  AppendMenuW(file, MF_STRING, 2015, u"&New");
  AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"&Recent");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  AppendMenuW(bar, MF_STRING, 4000, u"&Help");
  SetMenu(hwnd_, bar);
  keysForIdle = {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_UP, VK_RIGHT, VK_RETURN};
  InjectKey(VK_MENU, true);
  InjectKey('F', true);
  InjectKey('F', false);
  InjectKey(VK_MENU, false);
  Pump();

  // The number in WM_MENUSELECT does not tell the menus apart, as "select 1" could be a position
  // in any of them, so the handle is named too.
  auto name = [&](LPARAM menu) {
    const auto h = reinterpret_cast<HMENU>(menu);
    return std::string(h == bar ? "bar" : h == file ? "file" : h == recent ? "recent" : "?");
  };
  std::vector<std::string> got;
  for (const Seen& s : seen) {
    switch (s.message) {
      case WM_INITMENUPOPUP: got.push_back("popup " + name(static_cast<LPARAM>(s.wParam))); break;
      case WM_MENUSELECT:
        // Must be tested before the flags: 0xFFFF has the MF_HILITE bit set as well, and a closing
        // message would pass for a lit item.
        if (HIWORD(s.wParam) == 0xFFFF) {
          got.push_back("closed");
        } else {
          got.push_back("select " + std::to_string(LOWORD(s.wParam)) + " in " + name(s.lParam) +
                        ((HIWORD(s.wParam) & MF_HILITE) ? "" : " unlit"));
        }
        break;
      case WM_EXITMENULOOP: got.push_back("exit"); break;
      case WM_COMMAND: got.push_back("command " + std::to_string(s.wParam)); break;
      case WM_ENTERIDLE:
        if (got.empty() || got.back() != "idle") got.push_back(s.wParam == MSGF_MENU ? "idle" : "idle ?");
        break;
      default: break;
    }
  }
  // Seven keys give only six steps here: the second Right changes nothing, so its idle turn folds
  // into the one before it.
  EXPECT_EQ(got, (std::vector<std::string>{"select 0 in bar", "popup file", "select 2015 in file", "idle",
                                           "select 1 in file", "idle",             // Down: Recent
                                           "popup recent", "select 3001 in recent", "idle",  // Right, Right
                                           "select 1 in file", "idle",             // Left
                                           "select 2015 in file", "idle",          // Up
                                           "select 4000 in bar", "idle",           // Right, no command
                                           "closed", "exit", "command 4000"}));    // Enter
}

// Alt with a letter that no bar item has beeps and starts no loop, with a
// bar and without one (where only Alt+Space opens the system menu).
TEST_F(MenuTest, AnAltLetterOfNoItemOnlyBeeps) {
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 2015, u"&New");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  for (bool withBar : {true, false}) {
    SCOPED_TRACE(withBar);
    SetMenu(hwnd_, withBar ? bar : nullptr);
    seen.clear();
    // The counter is not reset between passes, so each pass measures the rise from its own
    // starting value.
    const UINT beeps = MessageBeepCount();
    InjectKey(VK_MENU, true);
    InjectKey('Z', true);
    InjectKey('Z', false);
    InjectKey(VK_MENU, false);
    Pump();
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    for (const Seen& s : seen) EXPECT_NE(s.message, static_cast<UINT>(WM_ENTERMENULOOP));
  }
}

// Takes screen coordinates and only queues the input; nothing happens until messages are pumped or
// a running menu loop reads them. The move comes first, so the pointer is already over the target
// when button 0 goes down.
void Click(POINT at) {
  InjectMouseMove(at.x, at.y);
  InjectMouseButton(0, true, at.x, at.y);
  InjectMouseButton(0, false, at.x, at.y);
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(MenuTest, TheMouseOpensTheBarAndChoosesAnItem) {
  // Static because the idle hook below cannot capture; it reads file from here.
  static HMENU bar, file;
  bar = CreateMenu();
  file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 2015, u"&New\tCtrl+N");
  AppendMenuW(file, MF_STRING, 2025, u"&Open");
  // Carries the number 77 in place of a text, so the menu must ask the owner for the item's size
  // and have the owner paint it. That is where the WM_MEASUREITEM and WM_DRAWITEM checked below
  // come from.
  AppendMenuW(file, MF_OWNERDRAW, 2030, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(77)));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  SetMenu(hwnd_, bar);
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(hwnd_, bar, 0, &item));
  // The second click waits for the first idle turn, when File is open and its items have places on
  // the screen. Queued together with the first click, it would have no rectangle to aim at.
  onIdle = [](HWND hwnd) {
    RECT open{};
    EXPECT_TRUE(GetMenuItemRect(hwnd, file, 1, &open));
    Click(Centre(open));
  };
  Click(Centre(item));
  Pump();
  bool popupOpened = false, command = false, measured = false, drawn = false;
  for (const Seen& s : seen) {
    popupOpened = popupOpened || (s.message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(s.wParam) == file);
    command = command || (s.message == WM_COMMAND && s.wParam == 2025);
    measured = measured || s.message == WM_MEASUREITEM;
    drawn = drawn || (s.message == WM_DRAWITEM && reinterpret_cast<const DRAWITEMSTRUCT*>(s.lParam) != nullptr);
  }
  EXPECT_TRUE(popupOpened);
  EXPECT_TRUE(measured);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(command);
  EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr) << "the pop-up's window is gone";
}

// With File open, the mouse passing onto a command item of the bar selects
// it and runs nothing; the loop then ends unanswered.
TEST_F(MenuTest, PassingOverACommandOfTheBarRunsNothing) {
  static HMENU bar;
  bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 2015, u"&New");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  AppendMenuW(bar, MF_STRING, 4000, u"&Help");
  SetMenu(hwnd_, bar);
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(hwnd_, bar, 0, &item));
  // The hook moves the mouse without pressing a button, so a WM_COMMAND could only come from the
  // passing itself.
  onIdle = [](HWND hwnd) {
    RECT help{};
    EXPECT_TRUE(GetMenuItemRect(hwnd, bar, 1, &help));
    InjectMouseMove(Centre(help).x, Centre(help).y);
  };
  Click(Centre(item));
  testing::internal::CaptureStderr();
  Pump();
  // With no input left and no scripted answer the loop ends as cancelled, and this line on
  // standard error is the trace of it. Capturing only around Pump keeps other output out of the
  // comparison.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "menu: :  -> cancel\n");
  bool selected = false, command = false;
  for (const Seen& s : seen) {
    selected = selected || (s.message == WM_MENUSELECT && LOWORD(s.wParam) == 4000 && (HIWORD(s.wParam) & MF_HILITE));
    command = command || s.message == WM_COMMAND;
  }
  EXPECT_TRUE(selected);
  EXPECT_FALSE(command);
}

TEST_F(MenuTest, TheCaptionButtonsActWhenTheMouseIsLetGo) {
  // Finds a button by asking the hit test rather than by computing its place: it walks left from
  // the last pixel inside the right edge, at half the caption's height below the frame. {-1, -1}
  // means not found, which the ASSERT_GE checks catch before a click goes astray.
  auto find = [&](LRESULT code) {
    RECT window{};
    GetWindowRect(hwnd_, &window);
    const int y = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = window.right - 1; x > window.left; --x)
      if (NonClientHitTest(hwnd_, POINT{x, y}) == code) return POINT{x, y};
    return POINT{-1, -1};
  };
  const POINT maximize = find(HTMAXBUTTON);
  ASSERT_GE(maximize.x, 0);
  Click(maximize);
  Pump();
  EXPECT_TRUE(IsZoomed(hwnd_));
  // Searched again because maximizing moved and resized the window, so the earlier point no longer
  // lies on the button.
  Click(find(HTMAXBUTTON));
  Pump();
  EXPECT_FALSE(IsZoomed(hwnd_));
  const POINT close = find(HTCLOSE);
  ASSERT_GE(close.x, 0);
  Click(close);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd_));
}

// A menu has one default item at a time; -1 takes it away.
TEST_F(MenuTest, OneDefaultItemAtATime) {
  HMENU popup = CreatePopupMenu();
  for (UINT id : {10u, 11u}) AppendMenuW(popup, MF_STRING, id, u"item");
  // 0xFFFFFFFF is the answer for a menu without a default item.
  EXPECT_EQ(GetMenuDefaultItem(popup, 0, 0), 0xFFFFFFFFu);
  EXPECT_TRUE(SetMenuDefaultItem(popup, 11, 0));
  EXPECT_EQ(GetMenuDefaultItem(popup, 0, 0), 11u);
  // The last argument 1 makes the first number a position: position 0 is the item with id 10. Item
  // 11 loses its default state by this, as the MF_DEFAULT check confirms.
  EXPECT_TRUE(SetMenuDefaultItem(popup, 0, 1));
  EXPECT_EQ(GetMenuDefaultItem(popup, 1, 0), 0u);
  EXPECT_FALSE(GetMenuState(popup, 11, MF_BYCOMMAND) & MF_DEFAULT);
  EXPECT_FALSE(SetMenuDefaultItem(popup, 99, 0));
  EXPECT_EQ(GetMenuDefaultItem(popup, 0, 0), 10u) << "a refused item changes nothing";
  EXPECT_TRUE(SetMenuDefaultItem(popup, 0xFFFFFFFF, 0));
  EXPECT_EQ(GetMenuDefaultItem(popup, 0, 0), 0xFFFFFFFFu);
  DestroyMenu(popup);
}

TEST_F(MenuTest, PopupsTakeTheirAnswerFromTheScript) {
  HMENU popup = CreatePopupMenu();
  for (UINT id : {5001u, 5002u, 5003u}) AppendMenuW(popup, MF_STRING, id, u"item");
  // With TPM_RETURNCMD the call returns the chosen id and posts nothing; without it the call
  // returns 1 and posts WM_COMMAND. No choice gives 0 either way. "menu default" picks the default
  // item, so it yields 5003 where one is set and 0 where none is.
  struct Case {
    const char16_t* answer;  // null: none
    UINT flags;
    BOOL result;
    bool commandPosted;
    UINT defaultItem = 0xFFFFFFFF;
  } cases[] = {
      {u"menu 5002", TPM_RIGHTBUTTON | TPM_RETURNCMD, 5002, false},
      {u"menu 5002", TPM_RIGHTBUTTON, 1, true},
      {nullptr, TPM_RIGHTBUTTON | TPM_RETURNCMD, 0, false},
      {u"cancel", TPM_RIGHTBUTTON, 0, false},
      {u"menu default", TPM_RETURNCMD, 5003, false, 5003},
      {u"menu default", TPM_RETURNCMD, 0, false},
  };
  for (const Case& c : cases) {
    seen.clear();
    // Set on each pass, also to 0xFFFFFFFF, so that the default 5003 of the fifth case is gone
    // again in the sixth.
    SetMenuDefaultItem(popup, c.defaultItem, 0);
    if (c.answer) PushModalAnswer(c.answer);
    EXPECT_EQ(TrackPopupMenu(popup, c.flags, 10, 10, 0, hwnd_, nullptr), c.result);
    // The command is posted, not sent, so it reaches MenuProc only when the queue is pumped.
    Pump();
    bool posted = false;
    for (const Seen& s : seen) posted = posted || (s.message == WM_COMMAND && s.wParam == 5002);
    EXPECT_EQ(posted, c.commandPosted) << c.flags;
  }
  DestroyMenu(popup);
}

// A bitmap of one colour with its top-left pixel in the key colour.
HBITMAP MarkImage(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with dc: a new memory DC holds a one-pixel monochrome
  // bitmap, and an image made from it would have no colours.
  HBITMAP image = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, image);
  RECT all{0, 0, 8, 8};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SetPixel(dc, 0, 0, RGB(128, 0, 128));
  // The image must be out of the DC before the DC is deleted, and it has to be free for the menu
  // to draw. The caller owns it and deletes it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return image;
}

// An item's own images of its check state stand in for the shared mark:
// the checked one while checked, the unchecked one else, the key colour
// letting the menu show through; an item without images keeps the glyph.
TEST_F(MenuTest, AnItemsOwnCheckMarkImagesStandForTheSharedMark) {
  static HMENU popup;
  popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING | MF_CHECKED, 1, u"checked, own");
  AppendMenuW(popup, MF_STRING, 2, u"unchecked, own");
  AppendMenuW(popup, MF_STRING | MF_CHECKED, 3, u"checked, shared");
  AppendMenuW(popup, MF_STRING, 4, u"unchecked, shared");
  HBITMAP red = MarkImage(RGB(255, 0, 0)), green = MarkImage(RGB(0, 255, 0));
  // The unchecked image comes first, then the checked one. Item 0 is checked and so shows red;
  // item 1 is not and shows green.
  for (UINT i : {0u, 1u}) SetMenuItemBitmaps(popup, i, MF_BYPOSITION, green, red);
  // The colours at the centre of each item's check room and at its image's
  // key pixel.
  static std::vector<COLORREF> centres, keyPixels;
  static COLORREF menuColour;
  centres.clear();
  keyPixels.clear();
  menuColour = GetSysColor(COLOR_MENU);
  onIdle = [](HWND hwnd) {
    HWND shown = FindWindowW(u"#32768", nullptr);
    ASSERT_TRUE(shown);
    RECT frame{};
    GetWindowRect(shown, &frame);
    for (int i = 0; i < 4; ++i) {
      RECT item{};
      ASSERT_TRUE(GetMenuItemRect(hwnd, popup, static_cast<UINT>(i), &item));
      // Item rectangles are in screen coordinates while WindowPixel is given window ones, so the
      // frame's corner is taken off. The 8 by 8 image is centred on this point, which puts its key
      // pixel 4 to the left and 4 up.
      const int x = item.left + 10 - frame.left, y = (item.top + item.bottom) / 2 - frame.top;
      centres.push_back(WindowPixel(shown, x, y));
      keyPixels.push_back(WindowPixel(shown, x - 4, y - 4));
    }
  };
  TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, hwnd_, nullptr);
  // A failed ASSERT inside the hook leaves only the hook, not the test. The count shows that it
  // ran and read all four items before they are indexed.
  ASSERT_EQ(centres.size(), 4u);
  EXPECT_EQ(centres[0], RGB(255, 0, 0));
  EXPECT_EQ(centres[1], RGB(0, 255, 0));
  EXPECT_NE(centres[2], menuColour);  // the shared glyph
  EXPECT_EQ(centres[3], menuColour);
  // The first item opens selected: its highlight shows through.
  EXPECT_EQ(keyPixels[0], GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(keyPixels[1], menuColour);
  DestroyMenu(popup);
  // The menu does not own its mark images, so they are deleted separately, once the menu that used
  // them is gone.
  DeleteObject(red);
  DeleteObject(green);
}

// WM_CANCELMODE to the owner closes the open menu choosing nothing, before
// the script is asked.
TEST_F(MenuTest, CancelModeClosesTheMenuChoosingNothing) {
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 5001, u"item");
  // This answer would choose 5001 if the script were asked, so a result of 0 shows that the cancel
  // came first. TearDown discards the unused answer.
  PushModalAnswer(u"menu 5001");
  onIdle = [](HWND hwnd) { SendMessageW(hwnd, 0x001F /* WM_CANCELMODE */, 0, 0); };
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, hwnd_, nullptr), 0);
  EXPECT_FALSE(EndMenu()) << "no loop runs any more";
  DestroyMenu(popup);
}

// A character that no item of the open menu marks goes to the owner: its
// answer chooses an item (2 in the high word), closes the menu (1) or only
// beeps (0).
TEST_F(MenuTest, ACharacterNoItemMarksIsTheOwnersToAnswer) {
  HMENU file = nullptr;
  HMENU bar = FileBar(&file);
  struct Case {
    LRESULT answer;
    UINT command;  // 0: none
    UINT beeps;
  };
  // In the first answer the low word 1 is a position in File, which is Open, so the command is
  // 2025.
  const Case cases[] = {
      {(2 << 16) | 1, 2025, 0},
      {1 << 16, 0, 0},
      {0, 0, 1},
  };
  for (const Case& c : cases) {
    seen.clear();
    menuCharAnswer = c.answer;
    const UINT beeps = MessageBeepCount();
    // The first Escape closes File and the second leaves the bar. When the answer has already
    // closed the menu they stay unused, and the assignment in the next pass replaces them.
    keysForIdle = {'Q', VK_ESCAPE, VK_ESCAPE};  // Q once File is open; Esc twice leaves a menu still open
    InjectKey(VK_MENU, true);
    InjectKey('F', true);
    InjectKey('F', false);
    InjectKey(VK_MENU, false);
    Pump();
    UINT command = 0;
    bool asked = false;
    for (const Seen& s : seen) {
      if (s.message == WM_COMMAND) command = static_cast<UINT>(s.wParam);
      // The owner gets the character, not the key: Q without Shift arrives as a small q, together
      // with the handle of the menu that was open.
      if (s.message == WM_MENUCHAR) asked = asked || (LOWORD(s.wParam) == u'q' && reinterpret_cast<HMENU>(s.lParam) == file);
    }
    EXPECT_TRUE(asked) << c.answer;
    EXPECT_EQ(command, c.command) << c.answer;
    EXPECT_EQ(MessageBeepCount(), beeps + c.beeps) << c.answer;
  }
  // Detached before it is destroyed, so the window is not left holding a dead menu handle.
  SetMenu(hwnd_, nullptr);
  DestroyMenu(bar);
}

TEST_F(MenuTest, EditingAsTheFrameDoesIt) {
  HMENU recent = CreatePopupMenu();
  for (UINT id : {5001u, 5002u, 5003u}) AppendMenuW(recent, MF_STRING, id, u"old");
  // Runs over ids that were never added: deleting a missing item fails without touching the
  // others, and only 5001 stays.
  for (UINT id = 5002; id <= 5009; ++id) DeleteMenu(recent, id, MF_BYCOMMAND);
  EXPECT_EQ(GetMenuItemCount(recent), 1);
  DeleteMenu(recent, 5001, MF_BYCOMMAND);
  AppendMenuW(recent, MF_STRING, 5001, u"&1 C:\\a.prg");
  AppendMenuW(recent, MF_STRING, 5002, u"&2 C:\\b.prg");
  // Queued before the menu opens, so the loop finds it at once and takes the item marked &1. No
  // scripted answer is needed.
  InjectChar(u'1');
  EXPECT_EQ(TrackPopupMenu(recent, TPM_RETURNCMD, 0, 0, 0, hwnd_, nullptr), 5001);
  char16_t text[32];
  // The length counts the ampersand but not the end mark: "&2 C:\b.prg" has 11 characters.
  EXPECT_EQ(GetMenuStringW(recent, 1, text, 32, MF_BYPOSITION), 11);
  // Both calls return the state from before the change, so 0 means the item was unchecked and,
  // below, enabled. An id that is not in the menu gives -1.
  EXPECT_EQ(CheckMenuItem(recent, 5002, MF_CHECKED), 0u);
  EXPECT_EQ(GetMenuState(recent, 5002, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(recent, 5002, MF_GRAYED), 0);
  EXPECT_EQ(EnableMenuItem(recent, 9999, MF_GRAYED), -1);
  DestroyMenu(recent);

  HMENU system = GetSystemMenu(hwnd_, 0);
  EXPECT_EQ(GetMenuItemCount(system), 7);
  for (UINT id : {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
    EXPECT_TRUE(DeleteMenu(system, static_cast<UINT>(id), MF_BYCOMMAND));
  // With the five commands gone the separator has moved up to position 0. It has no id of its own
  // to delete it by, and Close is all that remains.
  EXPECT_TRUE(DeleteMenu(system, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(system), 1);
  EXPECT_EQ(GetMenuItemID(system, 0), SC_CLOSE);
  // Passing 1 throws the window's edited copy away and restores the standard menu. The old handle
  // must not be used after this, so the count asks for the menu afresh.
  GetSystemMenu(hwnd_, 1);
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(hwnd_, 0)), 7);
}

TEST_F(MenuTest, TemplatesAreReadAndCheckedAgainstTheirSize) {
  // "&File" { "&New" 2015, separator, "E&xit" 57665 }
  std::u16string words = std::u16string(u"\0\0", 2) + u'\x0090' + u"&File" + u'\0' + u'\0' + u'\x07DF' + u"&New" +
                         u'\0' + u'\0' + u'\0' + u'\0' + u'\x0080' + u'\xE141' + u"E&xit" + u'\0';
  // The size is in bytes, two for each UTF-16 unit, and it bounds the reading.
  HMENU menu = LoadMenuIndirectSized(words.data(), words.size() * 2);
  ASSERT_NE(menu, nullptr);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 2015u);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(file, 2), 0xE141u);
  DestroyMenu(menu);
  // Four bytes less removes the last letter and the end mark of "E&xit". The whole template is
  // refused, not just the item that is cut off.
  EXPECT_EQ(LoadMenuIndirectSized(words.data(), words.size() * 2 - 4), nullptr);  // the last item cut off
}

TEST_F(MenuTest, AcceleratorsTurnKeysIntoCommands) {
  const ACCEL save{FVIRTKEY | FCONTROL, 'S', 2021};
  HACCEL table = CreateAcceleratorTableW(&save, 1);
  ASSERT_NE(table, nullptr);
  // Without a buffer the call copies nothing and returns the number of entries.
  EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 1);
  struct Case {
    bool ctrl;
    int translated;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    seen.clear();
    // Ctrl goes down before S, so it counts as held when the S message is translated. Both keys
    // are released after the loop, which lets the second case start without Ctrl.
    if (c.ctrl) InjectKey(VK_CONTROL, true);
    InjectKey('S', true);
    int answers = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_KEYDOWN && msg.wParam == 'S') answers = TranslateAcceleratorW(hwnd_, table, &msg);
      DispatchMessageW(&msg);
    }
    InjectKey('S', false);
    if (c.ctrl) InjectKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(answers, c.translated);
    bool command = false;
    // The high word 1 marks a command from an accelerator, and the low word 0x07E5 is 2021, the
    // command in the table. A menu choice would have 0 in the high word.
    for (const Seen& s : seen) command = command || (s.message == WM_COMMAND && s.wParam == 0x000107E5);
    EXPECT_EQ(command, c.translated == 1);
  }
  DestroyAcceleratorTable(table);
}

}  // namespace
}  // namespace vorn
