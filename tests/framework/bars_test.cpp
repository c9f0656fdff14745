// Control bars in an MDI frame: a tool bar made from a bitmap and command
// ids (clicks, tips, fly-by prompts), the status bar's indicators and
// message pane, update handlers at idle that draw only what changed, and
// docking: dock bars, a bar docked above the MDI client, floated into a
// tool window, dragged back onto a side, toggled by a double click, kept
// floating under Ctrl, and shown or hidden with a delayed layout; tips
// asked of the frame; stored rectangles brought back inside the screen;
// the bars' edges, floating frames sized by the mouse, and a picture of a
// frame with its bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/framework/bar_placement.h"
#include "host/framework/dock_bar.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/status_bar.h"
#include "host/framework/tool_bar.h"
#include "host/framework/win_app.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/golden_png.h"
#include "tests/packed_dib.h"

namespace vorn {
namespace {

// Filled by the application's command handler and emptied in SetUp, so a test sees only the
// commands it caused itself.
std::vector<UINT> commands;
int recordUpdates = 0;

// The last stop for commands and update requests that the frame passes on. Its message map decides
// which ids count as handled, and so which buttons stay enabled at idle.
class BarsApp : public CWinApp {
  VORN_MESSAGE_MAP()

 public:
  BarsApp() : CWinApp(u"VORN") {}
  void OnCommand(UINT id) { commands.push_back(id); }
  void OnUpdateChecked(CommandUpdate* update) { update->SetCheck(1); }
  void OnUpdateRecord(CommandUpdate* update) {
    // Counts the calls, not the changes: a second idle pass raises it although the text stays the
    // same.
    ++recordUpdates;
    update->SetText(u"Record 1");
  }
};
// The tests rely on the gaps too: 2030 has no entry at all, so its button is disabled at idle, and
// pane 30013 has no update entry, so it keeps its resource string.
const MessageMapEntry BarsApp::messageEntries[] = {
    VORN_COMMAND_RANGE(2015, 2016, BarsApp::OnCommand),
    VORN_COMMAND_RANGE(2107, 2107, BarsApp::OnCommand),
    VORN_COMMAND_RANGE(2301, 2301, BarsApp::OnCommand),
    VORN_UPDATE(2107, BarsApp::OnUpdateChecked),
    VORN_UPDATE(30012, BarsApp::OnUpdateRecord),
};
// Ids without an entry here are looked up in the base application's map next.
const MessageMap BarsApp::messageMap{"BarsApp", &CWinApp::messageMap, BarsApp::messageEntries};

// Bitmap 1000: four 16 x 15 images; the strings of the commands and panes.
HMODULE Resources() {
  // The module is made on the first call and kept for the whole process, so its name and resources
  // are registered once however many tests ask for it.
  static HMODULE module = [] {
    HMODULE m = RegisterPseudoModule(u"VORNBARSTEST");
    // The picture repeats every 16 pixels: in each image a dark square covers x 4 to 11 and y 4 to
    // 10 on a grey ground.
    RegisterResource(m, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(1000), PackedDib(64, 15, [](int x, int y) {
                       return (x % 16 >= 4 && x % 16 < 12 && y >= 4 && y < 11) ? RGB(0, 0, 128) : RGB(192, 192, 192);
                     }));
    // A command's string holds the prompt before the line break and the tip after it. Ids not
    // listed, such as 2016, answer an empty string, which the status bar test uses for an item
    // without a prompt.
    RegisterStringTable(m, [](UINT id) -> std::u16string_view {
      switch (id) {
        case 2015: return u"Create a new file\nNew";
        case 30012: return u"Record 99 of 100";
        case 30013: return u"Table";
        case AFX_IDS_IDLEMESSAGE: return u"Ready";
        default: return {};
      }
    });
    return m;
  }();
  return module;
}

// Empties the queue and returns without waiting. It goes round the application's own loop, so no
// idle work runs here, and tests that need it call OnIdle themselves.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Gives each test a shown and active 800 by 600 MDI frame, with the test's bitmap and strings as
// current resources. The bars are locals of the test bodies, so they are gone before TearDown
// destroys the frame.
class Bars : public ::testing::Test {
 protected:
  void SetUp() override {
    commands.clear();
    recordUpdates = 0;
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    // LoadFrame takes the frame's resources from the current module, so the language library has
    // to be set before it. The test's own module replaces it only once the frame exists.
    SetCurrentResourceHandle(library);
    frame = new CMDIFrameWnd;
    // The frame object deletes itself when its window is destroyed, so TearDown destroys the
    // window and must not delete the pointer as well.
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(1100));
    app.mainWindow = frame;
    // Tests use fixed points such as (400, 300) as the middle of the workspace, which holds only
    // for this size.
    frame->MoveWindow(0, 0, 800, 600);
    frame->ShowWindow(SW_SHOW);
    SetActiveWindow(frame->hwnd);
    SetCurrentResourceHandle(Resources());
    Pump();
  }
  void TearDown() override {
    // TearDown also runs after an assertion in SetUp has failed, when the frame may not have been
    // made yet.
    if (frame) frame->DestroyWindow();
    Pump();
    // The frame is deleted by now, so the application must not keep pointing at it.
    app.mainWindow = nullptr;
    SetCurrentResourceHandle(nullptr);
    // Done here rather than in the test, so the real clock returns even when an assertion leaves a
    // test early.
    UseRealClock();
  }

  // Id 0 makes a separator, which takes an index like a button. A failed assertion leaves only
  // this helper, and the calling test runs on.
  void MakeToolBar(CToolBar& bar, std::vector<UINT> ids, DWORD barStyle = CBRS_TOP) {
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | barStyle));
    // Buttons are 23 by 21 and images 16 by 15. The image size comes before the bitmap, whose 64
    // pixels then give four images.
    bar.SetSizes(SIZE{23, 21}, SIZE{16, 15});
    ASSERT_TRUE(bar.LoadBitmap(1000));
    ASSERT_TRUE(bar.SetButtons(ids.data(), static_cast<int>(ids.size())));
  }
  // The MDI client's rectangle in the frame's client.
  RECT ClientArea() const {
    RECT r{};
    GetWindowRect(frame->mdiClient, &r);
    // Mapping two points from the screen treats the rectangle as its two corners and moves both
    // into the frame's client coordinates.
    MapWindowPoints(nullptr, frame->hwnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static POINT OnScreen(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
  }
  // Moves the mouse to the point before the button changes, then handles all of it. Two downs at
  // the same point in quick succession make a double click, so tests that don't want one press
  // elsewhere in between.
  static void Press(POINT screen, bool down) {
    InjectMouseMove(screen.x, screen.y);
    InjectMouseButton(0, down, screen.x, screen.y);
    Pump();
  }
  // The press is handled before the moves are queued, and the halfway point gives the drag a step
  // on its way before it reaches the target and is let go there.
  static void Drag(POINT from, POINT to) {
    Press(from, true);
    InjectMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    InjectMouseMove(to.x, to.y);
    Pump();
    Press(to, false);
  }
  // A point 20 from the left, clear of the corner, and half a small caption below a 2 pixel frame.
  static POINT CaptionOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{r.left + 20, r.top + 2 + GetSystemMetrics(SM_CYSMCAPTION) / 2};
  }
  // Reads the screen and not the window's own surface, so a bar lying over the window at that
  // point is what gets seen. Pending painting has to be finished first.
  static COLORREF ScreenPixel(HWND window, int x, int y) {
    UpdateWindow(window);
    Pump();
    const POINT p = OnScreen(window, POINT{x, y});
    return GetPixel(GetDC(nullptr), p.x, p.y);
  }

  BarsApp app;
  HMODULE library = nullptr;
  CMDIFrameWnd* frame = nullptr;
};

// Follows a button from its resources to its effects: the click goes through the frame to the
// application, and the same string resource gives the prompt in the message line and the tip.
TEST_F(Bars, ToolBarButtonsSendTheirCommandsAndShowTipsAndPrompts) {
  CToolBar bar;
  MakeToolBar(bar, {2016, 2015, 0, 2301}, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
  EXPECT_EQ(bar.SendMessage(TB_BUTTONCOUNT), 4);
  EXPECT_EQ(HIWORD(bar.SendMessage(TB_GETBUTTONSIZE)), 21);
  EXPECT_EQ(bar.GetItemID(1), 2015u);
  // The separator counts as a button, so 2301 has index 3 and not 2.
  EXPECT_EQ(bar.CommandToIndex(2301), 3);
  EXPECT_FALSE(bar.LoadBitmap(4242)) << "no such bitmap: the images stay";
  EXPECT_EQ(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST))), 4);
  frame->RecalcLayout();
  // A button of 21, margins of 4 and the bottom edge of 1 make 26.
  EXPECT_EQ(ClientArea().top, 26) << "the bar's row and its bottom edge above the MDI client";

  RECT second{};
  bar.GetItemRect(1, &second);
  const POINT at = OnScreen(bar.hwnd, Center(second));
  Press(at, true);
  Press(at, false);
  EXPECT_EQ(commands, std::vector<UINT>{2015}) << "the command reaches the application through the frame";
  EXPECT_EQ(frame->messageText, u"Create a new file") << "the fly-by prompt: the string's first line";
  InjectMouseMove(at.x, at.y + 200);
  Pump();
  EXPECT_EQ(frame->messageText, u"Ready") << "off the buttons: the idle message";

  bar.SendMessage(TB_ENABLEBUTTON, 2015, 0);
  Press(at, true);
  Press(at, false);
  // The list isn't emptied after the first click, so a size of 1 means that the second click added
  // nothing.
  EXPECT_EQ(commands.size(), 1u) << "a disabled button sends nothing";

  NMTTDISPINFOW info{};
  // The notification is sent to the frame by hand with the command as its id, which tests the
  // answer without waiting for a tip to show.
  info.hdr = NMHDR{bar.hwnd, 2015, TTN_GETDISPINFOW};
  frame->SendMessage(WM_NOTIFY, 2015, reinterpret_cast<LPARAM>(&info));
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_EQ(std::u16string(info.lpszText), u"New") << "the tip: the string's second line";
}

TEST_F(Bars, TipsShowTheCommandsSecondLineOnlyWithToolTipsOn) {
  // With the test clock, the tip's delay passes only when the test advances it, so showing and
  // hiding don't depend on the machine's speed.
  UseTestClock(1000, 0);
  CToolBar bar;
  MakeToolBar(bar, {2016, 2015, 0, 2301}, CBRS_TOP | CBRS_TOOLTIPS);
  frame->RecalcLayout();
  HWND tips = reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS));
  ASSERT_NE(tips, nullptr);
  RECT second{};
  bar.GetItemRect(1, &second);
  const POINT at = OnScreen(bar.hwnd, Center(second));
  InjectMouseMove(at.x, at.y);
  Pump();
  AdvanceTestClock(kTipInitialDelay);
  Pump();
  EXPECT_TRUE(IsWindowVisible(tips));
  std::vector<char16_t> text(64);
  // The bar's window and the command id together name the tool, and the message's size argument
  // limits the copy to the 64 characters of the buffer.
  TOOLINFOW ask{sizeof ask};
  ask.hwnd = bar.hwnd;
  ask.uId = 2015;
  ask.lpszText = text.data();
  SendMessageW(tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&ask));
  EXPECT_EQ(std::u16string(text.data()), u"New") << "asked of the frame, which answers the string's second line";

  InjectMouseMove(at.x, at.y + 300);
  Pump();
  AdvanceTestClock(100);
  Pump();
  EXPECT_FALSE(IsWindowVisible(tips));
  // Only the tool tip bit is cleared, so the bar stays docked and laid out as before and the same
  // point still hits the button.
  bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_TOOLTIPS);
  InjectMouseMove(at.x, at.y);
  Pump();
  AdvanceTestClock(kTipInitialDelay);
  Pump();
  EXPECT_FALSE(IsWindowVisible(tips)) << "tool tips off: no tip";
}

TEST_F(Bars, StatusBarIndicatorsPanesAndTheMessageLine) {
  CStatusBar status;
  ASSERT_TRUE(status.Create(frame));
  // The separator makes pane 0, the message line, which has no string of its own. The other ids
  // name both the pane and its string.
  const UINT ids[] = {ID_SEPARATOR, 30013, 30012};
  ASSERT_TRUE(status.SetIndicators(ids, 3));
  EXPECT_EQ(status.CommandToIndex(30012), 2);
  EXPECT_EQ(status.CommandToIndex(4), -1);
  EXPECT_EQ(status.GetPaneText(1), u"Table");
  // The low word of the answer is the text length, 5 for "Table".
  EXPECT_EQ(LOWORD(status.SendMessage(SB_GETTEXTLENGTHW, 1)), 5) << "the control shows string 30013";

  // Bad input keeps the panes.
  std::vector<UINT> many(257, 30013);
  // One pane more than the 256 parts a status bar can have. Both this call and the empty one have
  // to fail before they change anything.
  EXPECT_FALSE(status.SetIndicators(many.data(), 257));
  EXPECT_FALSE(status.SetIndicators(ids, 0));
  EXPECT_EQ(status.GetCount(), 3);
  // Three panes have the indexes 0 to 2, so 3 is the first one refused.
  EXPECT_FALSE(status.SetPaneText(3, u"x"));

  frame->RecalcLayout();
  RECT client{}, bar{};
  frame->GetClientRect(&client);
  GetWindowRect(status.hwnd, &bar);
  MapWindowPoints(nullptr, frame->hwnd, reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(ClientArea().bottom, bar.top) << "the MDI client ends where the status bar starts";
  RECT one{}, two{};
  status.GetItemRect(1, &one);
  status.GetItemRect(2, &two);
  EXPECT_GT(two.right - two.left, one.right - one.left) << "a pane as wide as its string";
  EXPECT_EQ(two.right, client.right) << "the panes end at the bar's right end";

  frame->SendMessage(WM_SETMESSAGESTRING, 2015);
  EXPECT_EQ(status.GetPaneText(0), u"Create a new file");
  // The low word is the item's id and the high word its flags, here none. 2016 has no string, so
  // the line is emptied rather than left with the previous prompt.
  frame->SendMessage(WM_MENUSELECT, MAKELPARAM(2016, 0), reinterpret_cast<LPARAM>(frame->GetMenu()));
  EXPECT_EQ(status.GetPaneText(0), u"") << "an item without a prompt";
  frame->SendMessage(WM_MENUSELECT, MAKELPARAM(2015, 0), reinterpret_cast<LPARAM>(frame->GetMenu()));
  EXPECT_EQ(status.GetPaneText(0), u"Create a new file") << "a menu item's prompt";
  // Flags of 0xFFFF with a null menu are the system's sign that the menu has closed.
  frame->SendMessage(WM_MENUSELECT, MAKELPARAM(0xFFFF, 0xFFFF), 0);
  EXPECT_EQ(status.GetPaneText(0), u"Ready") << "the menu closed: the idle message";
  frame->SetMessageText(u"Indexing");
  EXPECT_EQ(status.GetPaneText(0), u"Indexing");

  // The status bar's command hides and shows it.
  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(status.IsWindowVisible());
  // A hidden bar gives its room to the MDI client, which now reaches the frame's bottom. Shown
  // again, the bar takes back the same place, so the rectangle measured earlier still serves.
  EXPECT_EQ(ClientArea().bottom, client.bottom);
  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(status.IsWindowVisible());
  EXPECT_EQ(ClientArea().bottom, bar.top);
}

TEST_F(Bars, IdleUpdatesSetButtonsAndPanesAndRedrawOnlyChanges) {
  CToolBar bar;
  MakeToolBar(bar, {2016, 2015, 2030, 2107});
  CStatusBar status;
  ASSERT_TRUE(status.Create(frame));
  const UINT ids[] = {ID_SEPARATOR, 30013, 30012};
  ASSERT_TRUE(status.SetIndicators(ids, 3));
  frame->RecalcLayout();

  // Idle work is what asks the update handlers, and Pump never runs any, so the test calls it
  // directly.
  app.OnIdle(0);
  EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, 2030)) << "nobody handles 2030";
  // A command entry alone is enough to enable the button; 2015 has no update handler.
  EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, 2015));
  EXPECT_NE(bar.SendMessage(TB_ISBUTTONCHECKED, 2107), 0);
  EXPECT_EQ(status.GetPaneText(2), u"Record 1");
  EXPECT_EQ(status.GetPaneText(1), u"Table") << "a pane without a handler keeps its string";

  Pump();
  // Paints what the first pass changed. Left over, that area would still be reported after the
  // second pass and look like a new change.
  UpdateWindow(bar.hwnd);
  UpdateWindow(status.hwnd);
  app.OnIdle(0);
  // The handler ran in both passes, so the empty update areas below show that setting an equal
  // text draws nothing.
  EXPECT_EQ(recordUpdates, 2);
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(bar.hwnd, &dirty, kFalse)) << "nothing changed: nothing drawn";
  EXPECT_FALSE(GetUpdateRect(status.hwnd, &dirty, kFalse));
}

// Takes one bar through docked, floating, docked on another side and floating again. Each step
// starts from where the last one left the bar, so the order of the steps matters.
TEST_F(Bars, BarsDockFloatDragAndToggle) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM})
    EXPECT_NE(frame->GetDockBar(id), nullptr) << id;
  frame->RecalcLayout();
  RECT client{};
  frame->GetClientRect(&client);
  EXPECT_EQ(ClientArea().top, 0) << "empty dock bars take no room";

  CToolBar bar;
  MakeToolBar(bar, {2016, 2015, 0, 2301});
  bar.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(bar.dockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(ClientArea().top, 26);
  // The colour of the bare workspace is kept as a reference: the point (400, 12) lies inside the
  // 26 pixel row and must differ from it while the bar is docked and equal it once the bar floats.
  const COLORREF workspace = ScreenPixel(frame->hwnd, 400, 300);
  EXPECT_NE(ScreenPixel(frame->hwnd, 400, 12), workspace) << "the bar shows above the MDI client";

  frame->FloatControlBar(&bar, POINT{100, 100});
  CMiniDockFrameWnd* floating = frame->FloatingFrameOf(&bar);
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(bar.IsFloating());
  EXPECT_TRUE(floating->GetExStyle() & WS_EX_TOOLWINDOW);
  RECT where{};
  floating->GetWindowRect(&where);
  EXPECT_EQ(where.left, 100);
  EXPECT_EQ(where.top, 100);
  EXPECT_EQ(ClientArea().top, 0);
  EXPECT_EQ(ScreenPixel(frame->hwnd, 400, 12), workspace) << "where the bar was, the MDI client again";
  // Asked again after floating, since OnScreen turns the button's place in the bar into the bar's
  // new place on the screen.
  RECT firstButton{};
  bar.GetItemRect(0, &firstButton);
  Press(OnScreen(bar.hwnd, Center(firstButton)), true);
  Press(OnScreen(bar.hwnd, Center(firstButton)), false);
  EXPECT_EQ(commands, std::vector<UINT>{2016}) << "a floating bar's command still reaches the frame";
  EXPECT_EQ(GetActiveWindow(), frame->hwnd) << "the frame stays active";

  // Dragged by its caption onto the frame's left edge: docked on the left.
  ASSERT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(CaptionOf(floating->hwnd).x, CaptionOf(floating->hwnd).y)),
            HTCAPTION);
  const POINT leftEdge = OnScreen(frame->hwnd, POINT{6, 300});
  Drag(CaptionOf(floating->hwnd), leftEdge);
  EXPECT_EQ(bar.dockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_FALSE(floating->IsWindowVisible());
  // A button's width of 23, margins of 4 and the one edge make 28.
  EXPECT_EQ(ClientArea().left, 28) << "a column as wide as a button, its edge turned to face the client";
  EXPECT_EQ(ClientArea().top, 0);
  // Item 2 is the separator. A press there takes hold of the bar, while a press on a button would
  // send its command.
  RECT gap{};
  bar.GetItemRect(2, &gap);
  EXPECT_GT(gap.top, 0) << "the buttons run down the column";

  // A double click beside the buttons floats it where it floated last.
  const POINT onGap = OnScreen(bar.hwnd, Center(gap));
  // The second press falls on the same point at once, so it counts as a double click.
  Press(onGap, true);
  Press(onGap, false);
  Press(onGap, true);
  Press(onGap, false);
  ASSERT_TRUE(bar.IsFloating());
  frame->FloatingFrameOf(&bar)->GetWindowRect(&where);
  // The place given to FloatControlBar was kept while the bar was docked, so it comes back without
  // being named again.
  EXPECT_EQ(where.left, 100);
  EXPECT_EQ(where.top, 100);
  EXPECT_EQ(ClientArea().left, 0);

  // With Ctrl held the drop stays floating, where it was let go.
  InjectKey(VK_CONTROL, true);
  const POINT caption = CaptionOf(frame->FloatingFrameOf(&bar)->hwnd);
  Drag(POINT{caption.x + 30, caption.y}, leftEdge);  // away from the first press: no double click
  InjectKey(VK_CONTROL, false);
  Pump();
  ASSERT_TRUE(bar.IsFloating());
  frame->FloatingFrameOf(&bar)->GetWindowRect(&where);
  EXPECT_NE(where.left, 100);
  EXPECT_EQ(ClientArea().left, 0);

  // A docked bar dragged by its separator into the middle floats where it
  // was let go; a right click or Escape during a drag cancels it.
  ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP));
  // The separator lay in a column when last measured; in a row it has another rectangle.
  bar.GetItemRect(2, &gap);
  const POINT grip = OnScreen(bar.hwnd, Center(gap));
  // Taken before the drags, since the last check measures how far the grip lay from the bar's
  // corner.
  RECT before{};
  bar.GetWindowRect(&before);
  const POINT middle = OnScreen(frame->hwnd, POINT{400, 300});
  Press(grip, true);
  InjectMouseMove(middle.x, middle.y);
  InjectMouseButton(1, true, middle.x, middle.y);
  InjectMouseButton(1, false, middle.x, middle.y);
  Pump();
  // The left button comes up only after the cancel, and this late release must not float the bar.
  Press(middle, false);
  EXPECT_FALSE(bar.IsFloating()) << "cancelled";
  EXPECT_EQ(GetCapture(), nullptr);
  Press(OnScreen(bar.hwnd, POINT{Center(gap).x, gap.bottom - 2}), true);  // apart from the other presses: no double click
  InjectMouseMove(middle.x, middle.y);
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  Pump();
  Press(middle, false);
  EXPECT_FALSE(bar.IsFloating()) << "Escape cancels, wherever the focus is";
  EXPECT_EQ(GetCapture(), nullptr);
  // The press before this one was lower on the separator, so pressing the grip again makes no
  // double click.
  Drag(grip, middle);
  ASSERT_TRUE(bar.IsFloating());
  frame->FloatingFrameOf(&bar)->GetWindowRect(&where);
  // The bar keeps its place under the pointer. The separator starts after two buttons of 23 and is
  // 8 wide, so its middle is 50 from the bar's left, and the frame lands 50 to the left of the
  // drop point.
  EXPECT_EQ(where.left, middle.x - (grip.x - before.left));
  EXPECT_EQ(where.top, middle.y - (grip.y - before.top));
  EXPECT_EQ(ClientArea().top, 0);
}

TEST_F(Bars, AFloatingToolBarWrapsAtItsFloatingWidth) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bar;
  MakeToolBar(bar, {2016, 2015, 0, 2301});
  bar.EnableDocking(CBRS_ALIGN_ANY);
  // Two buttons and the margin fill the width exactly, 23 + 23 + 4 = 50, so the separator and 2301
  // go to a second row: 2 x 21 + 4 = 46. The commit flag also stores the 50 for later floating.
  EXPECT_EQ(bar.CalcDynamicLayout(50, LM_HORZ | LM_COMMIT).cy, 46) << "two rows of 21 and the margins";
  EXPECT_EQ(bar.floatingWidth, 50);
  frame->FloatControlBar(&bar, POINT{120, 140});
  RECT client{};
  frame->FloatingFrameOf(&bar)->GetClientRect(&client);
  EXPECT_EQ(client.right, 50);
  EXPECT_EQ(client.bottom, 46);
  RECT last{};
  bar.GetItemRect(3, &last);
  // The top margin of 2 and the first row of 21 come before it.
  EXPECT_EQ(last.top, 23) << "2301 starts the second row";
  EXPECT_EQ(last.left, 8) << "after the separator that begins it";
  ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP));
  bar.GetItemRect(3, &last);
  // The stored width counts only while the bar floats, so a docked bar isn't wrapped by it.
  EXPECT_EQ(last.top, 2) << "docked: one row again";
  EXPECT_EQ(ClientArea().top, 26);
}

TEST_F(Bars, BarsShareARowAndShowWithADelayedLayout) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar first, second;
  MakeToolBar(first, {2016, 2015});
  MakeToolBar(second, {2301});
  first.EnableDocking(CBRS_ALIGN_ANY);
  second.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(frame->DockControlBar(&first));
  RECT beside{};
  first.GetWindowRect(&beside);
  // The wanted place is the first bar's own, one pixel to the right. It picks the row and puts the
  // second bar after the first, and the layout then pushes it clear of the overlap.
  OffsetRect(&beside, 1, 0);
  ASSERT_TRUE(frame->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &beside));
  RECT a{}, b{};
  first.GetWindowRect(&a);
  second.GetWindowRect(&b);
  EXPECT_EQ(b.top, a.top) << "one row";
  EXPECT_EQ(b.left, a.right) << "side by side, never overlapping";
  // A second row would have moved the client further down than 26.
  EXPECT_EQ(ClientArea().top, 26);

  EXPECT_FALSE(frame->DockControlBar(&second, 4242)) << "no such dock bar: the bar stays";
  EXPECT_EQ(second.dockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));

  // The last argument delays the layout, so two bars can be hidden at the cost of one layout, done
  // in the next idle pass.
  frame->ShowControlBar(&first, false, true);
  frame->ShowControlBar(&second, false, true);
  EXPECT_TRUE(frame->LayoutPending());
  EXPECT_EQ(ClientArea().top, 26) << "until the next idle pass";
  app.OnIdle(0);
  EXPECT_FALSE(first.IsWindowVisible());
  EXPECT_EQ(ClientArea().top, 0);
  // Without the delay the layout is done before the call returns, so no idle pass is needed.
  frame->ShowControlBar(&second, true, false);
  EXPECT_TRUE(second.IsWindowVisible());
  EXPECT_EQ(ClientArea().top, 26);

  // A bar that lives in another window for now leaves the frame's rows.
  CWnd container;
  ASSERT_TRUE(container.CreateEx(0, nullptr, u"holder", WS_POPUP | WS_VISIBLE, RECT{300, 300, 500, 400}, frame, 0));
  // Only the window's parent changes here. The bar is still visible, so the row must disappear
  // because the bar lives elsewhere and not because it is hidden.
  SetParent(second.hwnd, container.hwnd);
  frame->RecalcLayout();
  EXPECT_EQ(ClientArea().top, 0);
  RECT inside{};
  second.GetWindowRect(&inside);
  EXPECT_GE(inside.left, 300) << "the frame does not move it";
  // With its old parent back, the bar needs no new docking: a layout is enough to give it its row
  // again.
  SetParent(second.hwnd, frame->GetDockBar(AFX_IDW_DOCKBAR_TOP)->hwnd);
  frame->RecalcLayout();
  EXPECT_EQ(ClientArea().top, 26) << "back in its row";
}

TEST(BarStyles, BordersTurnWithTheSideABarIsAlignedAt) {
  // CBRS_TOP is the top alignment with a border at the bottom and CBRS_LEFT the left alignment
  // with a border at the right, so the first row turns the border that faces the client from
  // bottom to right.
  const struct {
    DWORD style, align, expected;
  } rows[] = {
      {CBRS_TOP, CBRS_ALIGN_LEFT, CBRS_LEFT},                       // the edge facing the client stays so
      {CBRS_TOP, CBRS_ALIGN_BOTTOM, CBRS_BOTTOM},
      {CBRS_BOTTOM | CBRS_TOOLTIPS, CBRS_ALIGN_RIGHT, CBRS_RIGHT | CBRS_TOOLTIPS},
      {CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_LEFT, CBRS_ALIGN_RIGHT,
       CBRS_ALIGN_RIGHT | CBRS_BORDER_RIGHT | CBRS_BORDER_TOP},      // outer stays outer, the start the start
      {CBRS_TOP | CBRS_BORDER_3D, CBRS_ALIGN_TOP, CBRS_TOP | CBRS_BORDER_3D},
      {CBRS_BORDER_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_BOTTOM},  // no side before: kept
  };
  for (const auto& row : rows)
    EXPECT_EQ(BarStyleAlignedAt(row.style, row.align), row.expected) << std::hex << row.style << " at " << row.align;
}

TEST_F(Bars, BordersAreEdgesOutsideTheClientInTheShadowAndHighlightColours) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const struct {
    DWORD style;
    // Widths of the edges on the four sides, not a rectangle's corners.
    RECT edges;
  } rows[] = {
      {CBRS_ALIGN_TOP, {0, 0, 0, 0}},
      {CBRS_TOP, {0, 0, 0, 1}},
      {CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_BORDER_3D, {2, 2, 2, 2}},
  };
  for (const auto& row : rows) {
    // A new bar for each row, gone at the end of the pass, so the next one is docked alone and its
    // size isn't affected by a neighbour.
    CToolBar bar;
    MakeToolBar(bar, {2016, 2015}, row.style);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP));
    RECT window{}, client{};
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    // With the client area in screen coordinates too, each difference from the window's rectangle
    // is the width of one edge.
    MapWindowPoints(bar.hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client.left - window.left, row.edges.left) << std::hex << row.style;
    EXPECT_EQ(client.top - window.top, row.edges.top);
    EXPECT_EQ(window.right - client.right, row.edges.right);
    EXPECT_EQ(window.bottom - client.bottom, row.edges.bottom);
    // A button of 21 and margins of 4 make 25, and the edges come on top: 26 with a plain bottom
    // edge, 29 with 3D edges all round.
    EXPECT_EQ(window.bottom - window.top, 25 + row.edges.top + row.edges.bottom) << "the bar's size holds its edges";
    UpdateWindow(frame->hwnd);
    Pump();
    HDC screen = GetDC(nullptr);
    const int middle = (window.left + window.right) / 2;
    if (row.edges.bottom) {
      // A rectangle's bottom is exclusive, so the last row of pixels is one above it.
      EXPECT_EQ(GetPixel(screen, middle, window.bottom - 1), shadow);
    }
    if (row.edges.bottom == 2) {
      EXPECT_EQ(GetPixel(screen, middle, window.bottom - 2), light) << "a 3D edge: the highlight inside";
      EXPECT_EQ(GetPixel(screen, window.left, (window.top + window.bottom) / 2), shadow);
    }
    ReleaseDC(nullptr, screen);

    // Floating, the frame is the edge; docked again, the edges come back.
    frame->FloatControlBar(&bar, POINT{300, 300});
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    // Window and client are equally large here, so the bar has no edge left of its own.
    EXPECT_EQ(window.right - window.left, client.right);
    EXPECT_EQ(window.bottom - window.top, client.bottom);
    ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT));
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    // The difference holds the left and right edges together: 1 for the plain bar, whose bottom
    // edge has turned to the right, and 4 for the 3D one.
    EXPECT_EQ(window.right - window.left - client.right, row.edges.top + row.edges.bottom)
        << "on the left the edges run down the bar's sides";
  }
}

TEST_F(Bars, AGripperTakesRoomAtTheStartOfADockedBarAndShowsTwoRaisedBars) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bar;
  // No border is asked for, so any distance between window and client comes from the gripper
  // alone.
  MakeToolBar(bar, {2016, 2015}, CBRS_ALIGN_TOP | CBRS_GRIPPER);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP));
  RECT window{}, client{};
  // Fills the shared rectangles anew, and has to be called after each docking or floating, since
  // they don't follow the bar.
  auto measure = [&] {
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    MapWindowPoints(bar.hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  };
  measure();
  EXPECT_EQ(client.left - window.left, 11) << "a row's gripper is at its left";
  EXPECT_EQ(client.top - window.top, 0);
  UpdateWindow(frame->hwnd);
  Pump();
  HDC screen = GetDC(nullptr);
  const int middle = (window.top + window.bottom) / 2;
  const COLORREF light = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
  // Each raised bar has its lit and its shaded side 2 apart, and the second bar follows 4 after
  // the first. Halfway down the bar, the ends of the lines play no part.
  EXPECT_EQ(GetPixel(screen, window.left + 2, middle), light) << "the first bar's lit side";
  EXPECT_EQ(GetPixel(screen, window.left + 4, middle), shadow) << "its shaded side";
  EXPECT_EQ(GetPixel(screen, window.left + 6, middle), light) << "the second bar";
  EXPECT_EQ(GetPixel(screen, window.left + 8, middle), shadow);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT));
  measure();
  EXPECT_EQ(client.top - window.top, 11) << "a column's gripper is at its top";
  EXPECT_EQ(client.left - window.left, 0);
  frame->FloatControlBar(&bar, POINT{300, 300});
  measure();
  EXPECT_EQ(client.left - window.left, 0) << "floating, the frame's caption takes its place";
  EXPECT_EQ(client.top - window.top, 0);
}

// Drags the frame by three of its edges. The size asked for only limits the layout: the frame
// takes the size the wrapped buttons really need, and the edge opposite the mouse stays where it
// is.
TEST_F(Bars, SizingADynamicFloatingFrameLaysItsBarOutAgain) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bar;
  MakeToolBar(bar, {2016, 2015, 0, 2301}, CBRS_TOP | CBRS_SIZE_DYNAMIC);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->FloatControlBar(&bar, POINT{200, 150});
  CMiniDockFrameWnd* floating = frame->FloatingFrameOf(&bar);
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->GetStyle() & WS_THICKFRAME) << "a dynamic bar floats in a sizing frame";
  auto clientSize = [&] {
    RECT r{};
    floating->GetClientRect(&r);
    return SIZE{r.right, r.bottom};
  };
  auto windowRect = [&] {
    RECT r{};
    floating->GetWindowRect(&r);
    return r;
  };
  // Three buttons of 23, the separator of 8 and margins of 4 make 81.
  EXPECT_EQ(clientSize().cx, 81) << "one row";
  EXPECT_EQ(clientSize().cy, 25);
  // The mouse sizes the frame by one of its edges (all its input at once:
  // the sizing loop takes what is queued).
  auto size = [&](LRESULT edge, POINT from, POINT to) {
    // Checks first that the point really lies on the wanted edge; a failure leaves only this
    // lambda.
    ASSERT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)), edge);
    InjectMouseMove(from.x, from.y);
    InjectMouseButton(0, true, from.x, from.y);
    InjectMouseMove(to.x, to.y);
    InjectMouseButton(0, false, to.x, to.y);
    Pump();
  };
  RECT r = windowRect();
  const int rowY = (r.top + r.bottom) / 2;
  // 15 to the left asks for a width of 66. Two buttons, the separator and the margins need 58 and
  // fit, while the full row of 81 doesn't, so the frame closes up to 58.
  size(HTRIGHT, POINT{r.right - 2, rowY}, POINT{r.right - 17, rowY});
  EXPECT_EQ(clientSize().cx, 58) << "2301 no longer fits: two rows, as wide as the first";
  EXPECT_EQ(clientSize().cy, 46);
  EXPECT_EQ(bar.floatingWidth, 66) << "the width asked for is kept";
  EXPECT_EQ(windowRect().left, r.left) << "the left edge held";
  RECT last{};
  bar.GetItemRect(3, &last);
  EXPECT_EQ(last.top, 23) << "the bar itself wraps";

  r = windowRect();
  // 21 upwards asks for a height of 46 - 21 = 25, which holds a single row, so the width grows
  // back to 81.
  size(HTBOTTOM, POINT{(r.left + r.right) / 2, r.bottom - 2}, POINT{(r.left + r.right) / 2, r.bottom - 23});
  EXPECT_EQ(clientSize().cy, 25) << "no taller than asked: one row";
  EXPECT_EQ(clientSize().cx, 81);
  EXPECT_EQ(windowRect().top, r.top);

  r = windowRect();
  // 15 to the right from the left edge asks for 66 again, with the same two rows as before.
  size(HTLEFT, POINT{r.left + 1, (r.top + r.bottom) / 2}, POINT{r.left + 16, (r.top + r.bottom) / 2});
  EXPECT_EQ(clientSize().cx, 58);
  EXPECT_EQ(windowRect().right, r.right) << "sized by the left edge: the right edge held";
  frame->ShowControlBar(&bar, false, false);
  frame->ShowControlBar(&bar, true, false);
  // The size passed is the present one, so this is a move alone and must not start a new layout.
  floating->MoveWindow(250, 160, windowRect().right - windowRect().left, windowRect().bottom - windowRect().top);
  EXPECT_EQ(clientSize().cx, 58) << "hidden, shown and moved: the layout stays";
  EXPECT_EQ(clientSize().cy, 46);

  // A bar of fixed size floats in a frame that does not size.
  CToolBar fixed;
  MakeToolBar(fixed, {2016});
  fixed.EnableDocking(CBRS_ALIGN_ANY);
  frame->FloatControlBar(&fixed, POINT{400, 150});
  EXPECT_FALSE(frame->FloatingFrameOf(&fixed)->GetStyle() & WS_THICKFRAME);
}

TEST_F(Bars, PictureOfAFrameWithADockedAFloatingAndAStatusBar) {
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar docked, tools;
  MakeToolBar(docked, {2016, 2015, 0, 2301});
  docked.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(frame->DockControlBar(&docked, AFX_IDW_DOCKBAR_TOP));
  MakeToolBar(tools, {2016, 2015, 0, 2301}, CBRS_TOP | CBRS_SIZE_DYNAMIC);
  tools.SetWindowText(u"Tools");
  tools.EnableDocking(CBRS_ALIGN_ANY);
  // A width of 60 takes two buttons, the separator and the margins, 58 in all, but not 2301.
  // Committed before floating, it makes the frame open with two rows.
  tools.CalcDynamicLayout(60, LM_HORZ | LM_COMMIT);
  frame->FloatControlBar(&tools, OnScreen(frame->hwnd, POINT{500, 200}));
  CStatusBar status;
  ASSERT_TRUE(status.Create(frame));
  const UINT ids[] = {ID_SEPARATOR, 30013, 30012};
  ASSERT_TRUE(status.SetIndicators(ids, 3));
  frame->RecalcLayout();
  // Puts a known text into the message pane, so the picture doesn't depend on what was shown there
  // before.
  frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  UpdateWindow(frame->hwnd);
  // The floating frame is a window of its own, so updating the main frame doesn't paint it.
  UpdateWindow(frame->FloatingFrameOf(&tools)->hwnd);
  Pump();
  RECT statusRect{}, dockedRect{};
  GetWindowRect(status.hwnd, &statusRect);
  GetWindowRect(docked.hwnd, &dockedRect);
  HDC screen = GetDC(nullptr);
  // These two pixels are checked apart from the picture, so a lost edge is reported by name and
  // not just as a difference in the image.
  EXPECT_EQ(GetPixel(screen, statusRect.left + 100, statusRect.top), GetSysColor(COLOR_BTNSHADOW))
      << "the status bar's top edge";
  EXPECT_EQ(GetPixel(screen, dockedRect.left + 10, dockedRect.bottom - 1), GetSysColor(COLOR_BTNSHADOW))
      << "the tool bar's bottom edge";
  ReleaseDC(nullptr, screen);
  // The whole desktop is compared, so this comes last, after both windows are laid out and
  // painted.
  testing_pictures::ExpectDesktopMatchesGolden(FRAMEWORK_GOLDEN, "frame_bars");
}

TEST(BarPlacement, StoredRectanglesComeBackInsideTheArea) {
  const RECT work{0, 0, 1024, 738};
  const struct {
    RECT stored, expected;
  } rows[] = {
      {{100, 100, 300, 130}, {100, 100, 300, 130}},     // inside: kept
      {{1100, 100, 1300, 130}, {824, 100, 1024, 130}},  // beyond the right edge: 200 back from it
      {{980, 100, 1180, 130}, {824, 100, 1024, 130}},   // within 50 of it
      {{970, 100, 1170, 130}, {970, 100, 1170, 130}},   // 54 from it: kept
      {{100, -40, 300, -10}, {100, 0, 300, 30}},        // a negative top moves down, keeping the height
      {{100, 700, 300, 730}, {100, 538, 300, 568}},     // near the bottom
  };
  // A left edge beyond 1024 - 50 = 974 moves to 1024 - 200 = 824, so 980 moves and 970 stays,
  // though its right side sticks out. Downwards it is the same: 700 is beyond 738 - 50 = 688 and
  // moves to 538. Width and height are kept.
  for (const auto& row : rows) {
    const RECT got = ClampToWorkArea(row.stored, work);
    EXPECT_TRUE(got.left == row.expected.left && got.top == row.expected.top && got.right == row.expected.right &&
                got.bottom == row.expected.bottom)
        << row.stored.left << "," << row.stored.top << " -> " << got.left << "," << got.top;
  }
  // Here 200 back from the right edge at 180 would be negative.
  const RECT small = ClampToWorkArea(RECT{150, 10, 250, 40}, RECT{0, 0, 180, 100});
  EXPECT_EQ(small.left, 0) << "a right edge below 201: to 0";
  // The stored width is 40 - 50 = -10 and the stored height 0; both are replaced by the bar's
  // size.
  const RECT sized = WithBarSize(RECT{50, 60, 40, 60}, SIZE{120, 27});
  EXPECT_EQ(sized.right - sized.left, 120) << "a negative width: the bar's own";
  EXPECT_EQ(sized.bottom - sized.top, 27);

  // Against the MDI client: made relative and moved 2 up and left first.
  RECT inClient{310, 222, 410, 252};
  // The rectangle is changed in place: 310 - 200 - 2 = 108 and 222 - 100 - 2 = 120. False means
  // that it didn't have to be brought back inside.
  EXPECT_FALSE(ClampToClientArea(inClient, RECT{200, 100, 900, 600}, RECT{0, 0, 696, 496}));
  EXPECT_EQ(inClient.left, 108);
  EXPECT_EQ(inClient.top, 120);
  RECT outside{890, 90, 990, 120};
  // The left becomes 890 - 200 - 2 = 688, beyond 696 - 50 = 646, and so 696 - 200 = 496. The top
  // becomes 90 - 100 - 2 = -12, and so 0.
  EXPECT_TRUE(ClampToClientArea(outside, RECT{200, 100, 900, 600}, RECT{0, 0, 696, 496}));
  EXPECT_EQ(outside.left, 496);
  EXPECT_EQ(outside.top, 0);
  EXPECT_EQ(outside.right - outside.left, 100);
}

}  // namespace
}  // namespace vorn
