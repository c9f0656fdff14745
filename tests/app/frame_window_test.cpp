// The main frame: its caption, the File menu's recent entries as its update
// handler makes them, closing the MDI children only when every one agrees,
// and its status bar (the engine's status texts, the statusBar switch, the
// template's indicators, the progress bar and the record position texts).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/tool_bars.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "host/framework/dock_bar.h"
#include "host/framework/document.h"
#include "host/framework/exceptions.h"
#include "host/os/back_end.h"
#include "host/os/common_controls.h"
#include "engine/services/output.h"
#include "engine/services/status_bar.h"
#include "host/framework/win_app.h"
#include "host/os/atoms.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn {
namespace {

// A child of the MDI client that answers WM_QUERYENDSESSION as it is told.
class Child : public CWnd {
 public:
  bool agrees = true;
  bool failsToClose = false;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_QUERYENDSESSION) return agrees;
    if (message == WM_CLOSE && failsToClose) throw CResourceException();
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A top-level frame of its own with a handler of command 2029.
class OtherFrame : public CFrameWnd {
  VORN_MESSAGE_MAP()

 public:
  int closeCommands = 0;
  void OnClose2029() { ++closeCommands; }
};
const MessageMapEntry OtherFrame::messageEntries[] = {
    VORN_COMMAND(2029, OtherFrame::OnClose2029),
};
const MessageMap OtherFrame::messageMap{"OtherFrame", &CFrameWnd::messageMap, OtherFrame::messageEntries};

struct VornApp : CWinApp {
  VornApp() : CWinApp(u"VORN") {}
};

struct FrameWindowFixture : testing_frames::MainFrameFixture<VornApp> {
  void SetUp() override {
    MainFrameFixture::SetUp();
    RecentFiles().RemoveFrom(0);
  }
  void TearDown() override {
    RecentFiles().RemoveFrom(0);
    MainFrameFixture::TearDown();
  }
  // The File pop-up's items from the first recent entry on, as "id text".
  std::vector<std::string> RecentItems() {
    HMENU file = GetSubMenu(frame->GetMenu(), 0);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
      const UINT id = GetMenuItemID(file, i);
      if (id < 5001 || id > 5009) continue;
      char16_t text[300];
      GetMenuStringW(file, static_cast<UINT>(i), text, 300, MF_BYPOSITION);
      const bool grey = GetMenuState(file, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
      items.push_back(std::to_string(id) + " " + Utf16ToUtf8(text) + (grey ? " (grey)" : ""));
    }
    return items;
  }
};

TEST_F(FrameWindowFixture, TheCaptionIsString20070OrTheAgentsWithItsPipeNumber) {
  EXPECT_EQ(CFrameWindow::Caption(-1), u"VORN");
  EXPECT_EQ(CFrameWindow::Caption(0), u"VORN Agent 1");
  char16_t name[32];
  GetClassNameW(frame->hwnd, name, 32);
  EXPECT_EQ(std::u16string(name), u"BMain");
  // An agent's system menu keeps Close alone.
  frame->KeepOnlyCloseInSystemMenu();
  HMENU system = GetSystemMenu(frame->hwnd, false);
  ASSERT_EQ(GetMenuItemCount(system), 1);
  EXPECT_EQ(GetMenuItemID(system, 0), static_cast<UINT>(SC_CLOSE));
}

TEST_F(FrameWindowFixture, TheRecentFilesBecomeTheFileMenusItemsInTheHostsForm) {
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"5001 (no recent files) (grey)"}));
  RecentFiles().Add(u"C:\\c.prg", 4);
  RecentFiles().Add(u"C:\\b.prg", 12);
  RecentFiles().Add(u"C:\\a.prg", 4);
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"5001 &1 /a.prg", "5002 &2 /b.prg", "5003 &3 /c.prg"}));
  // Opened again, the list is shown again from its items, never doubled.
  EXPECT_EQ(RecentItems().size(), 3u);
  // Choosing "&2" opens that entry (a kind nothing opens yet: reported) and
  // moves it to the front.
  RecentFiles().Add(u"C:\\r.rpt", 4);
  RecentFiles().Add(u"C:\\a.prg", 4);
  frame->SendMessage(WM_COMMAND, 5002, 0);
  EXPECT_EQ(RecentFiles().Items().front().path, u"C:\\r.rpt");
}

// Alt+F as typed opens the File pop-up, whose recent entries the frame's
// update handler has made by then.
TEST_F(FrameWindowFixture, AltFOpensTheFileMenuWithItsRecentEntries) {
  RecentFiles().Add(u"C:\\a.prg", 4);
  frame->ShowWindow(SW_SHOW);
  SetActiveWindow(frame->hwnd);
  SetFocus(frame->hwnd);
  InjectKey(VK_MENU, true);
  InjectKey('F', true);
  InjectKey('F', false);
  InjectKey(VK_MENU, false);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  char16_t text[300] = {};
  GetMenuStringW(GetSubMenu(frame->GetMenu(), 0), 5001, text, 300, MF_BYCOMMAND);
  EXPECT_EQ(Utf16ToUtf8(text), "&1 /a.prg");
}

// A double click on the maximized child's icon in the menu bar closes the
// child; beside the icon it does not.
TEST_F(FrameWindowFixture, ADoubleClickOnTheMaximizedChildsIconClosesIt) {
  auto* child = new CMDIChildWnd;
  ASSERT_TRUE(child->LoadFrame(1100, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame));
  child->MDIMaximize();
  RECT window{};
  frame->GetWindowRect(&window);
  const int x = window.left + GetSystemMetrics(SM_CXFRAME);
  const int y = window.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYBORDER);
  const struct {
    int x, y;
    bool closes;
  } rows[] = {
      {x + GetSystemMetrics(SM_CXSIZE), y, false},  // just right of the icon
      {x, y + GetSystemMetrics(SM_CYMENU), false},  // just below it
      {x, y, true},
  };
  for (const auto& row : rows) {
    frame->SendMessage(WM_NCLBUTTONDBLCLK, HTMENU, MAKELPARAM(row.x, row.y));
    MSG posted;
    const bool closes = PeekMessageW(&posted, child->hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE) &&
                        posted.wParam == SC_CLOSE;
    EXPECT_EQ(closes, row.closes) << row.x << "," << row.y;
  }
  child->DestroyWindow();
}

TEST_F(FrameWindowFixture, ACommandGoesToTheTopLevelFrameThatIsActive) {
  OtherFrame other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100}, nullptr, 0));
  frame->ShowWindow(SW_SHOW);
  SetActiveWindow(other.hwnd);
  frame->SendMessage(WM_COMMAND, 2029, 0);
  EXPECT_EQ(other.closeCommands, 1);
  // With the main frame active the command is the main frame's own.
  SetActiveWindow(frame->hwnd);
  frame->SendMessage(WM_COMMAND, 2029, 0);
  EXPECT_EQ(other.closeCommands, 1);
}

TEST_F(FrameWindowFixture, AWindowTextWhoseAtomIsMissingOrTooLongDoesNothing) {
  const std::u16string tooLong(300, u'x');
  const ATOM atom = GlobalAddAtomW(tooLong.c_str());
  for (LPARAM lParam : {LPARAM{0xC7FF}, static_cast<LPARAM>(atom)}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(frame->SendMessage(4907, 0, lParam), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Message 4907: its atom is missing"), std::string::npos);
  }
  GlobalDeleteAtom(atom);
}

TEST_F(FrameWindowFixture, TheChildrenCloseOnlyWhenEveryOneAgrees) {
  Child first, second;
  CWnd* client = CWnd::FromHandle(frame->mdiClient);
  ASSERT_TRUE(first.CreateEx(0, nullptr, u"a", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, client, 1));
  ASSERT_TRUE(second.CreateEx(0, nullptr, u"b", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, client, 2));
  second.agrees = false;
  EXPECT_FALSE(CloseMdiChildren(frame, false, false, false));
  EXPECT_TRUE(IsWindow(first.hwnd) && IsWindow(second.hwnd));
  second.agrees = true;
  EXPECT_TRUE(CloseMdiChildren(frame, false, false, false));
  EXPECT_FALSE(IsWindow(first.hwnd) || IsWindow(second.hwnd));
  // One child that fails to close: the others close, the failure is told.
  Child failing, third;
  ASSERT_TRUE(failing.CreateEx(0, nullptr, u"f", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, client, 3));
  ASSERT_TRUE(third.CreateEx(0, nullptr, u"t", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, client, 4));
  failing.failsToClose = true;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(CloseMdiChildren(frame, false, false, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "A window could not be closed; the others close\n");
  EXPECT_FALSE(IsWindow(third.hwnd));
  failing.failsToClose = false;
  failing.DestroyWindow();
}

// The progress control in the frame's status bar and its range's top.
CProgressCtrlForStatusBar* Progress(CFrameWindow* frame) { return frame->statusBar.progress; }
int RangeTop(CFrameWindow* frame) {
  int low = 0, high = 0;
  Progress(frame)->GetRange(low, high);
  return high;
}

TEST_F(FrameWindowFixture, EngineStatusTextsReachTheMessagePaneWhileTheFrameExists) {
  ASSERT_EQ(frame->GetStatusBar(), &frame->statusBar);
  EXPECT_EQ(frame->statusBar.GetCount(), 1) << "the message pane alone";
  GetOutputDevices().SetStatusText(u"Hi");
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"Hi");
  frame->DestroyWindow();
  EXPECT_EQ(RegisteredStatusBar(), nullptr) << "a destroyed frame takes no more texts";
  GetOutputDevices().SetStatusText(u"gone");
}

TEST_F(FrameWindowFixture, TheSwitchFlipsTheBarOnlyWhenItChanges) {
  IStatusBarServices* services = RegisteredStatusBar();
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->StatusBarVisible());
  EXPECT_FALSE(services->ToggleStatusBar());
  EXPECT_FALSE(frame->statusBar.IsVisible());
  EXPECT_TRUE(services->ToggleStatusBar());
}

TEST_F(FrameWindowFixture, TemplatePanesAreSetEmptiedAndReset) {
  const UINT command[] = {0, 30013, 30012, 30011, 30003};
  SetTemplateStatusPanes(&frame->statusBar, command, 5);
  ASSERT_EQ(frame->statusBar.GetCount(), 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(frame->statusBar.GetPaneText(k), u"") << k;
  ResetStatusBarPanes(&frame->statusBar);
  EXPECT_EQ(frame->statusBar.GetCount(), 1);
  SetStatusMessage(frame, 30036, true);
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"Read only");
  ClearStatusMessage(frame, false);
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"");
}

TEST_F(FrameWindowFixture, ProgressScalesLargeTotalsAndGoesAwayAtTheTotal) {
  CSystemStatusBar* bar = &frame->statusBar;
  StatusBarProgress(bar, u"Indexing", 100000, 500, false);
  ASSERT_NE(Progress(frame), nullptr);
  EXPECT_EQ(RangeTop(frame), 1000);
  EXPECT_EQ(Progress(frame)->GetPos(), 5);
  HWND control = Progress(frame)->hwnd;
  EXPECT_EQ(GetDlgCtrlID(control), 0xFFFF);
  StatusBarProgress(bar, u"Indexing", 100000, 100000, false);
  EXPECT_EQ(Progress(frame), nullptr);
  EXPECT_FALSE(IsWindow(control)) << "the control is destroyed at the total";

  StatusBarProgress(bar, u"", 65535, 7, false);
  EXPECT_EQ(RangeTop(frame), 65535) << "not scaled";
  EXPECT_EQ(Progress(frame)->GetPos(), 7);
  RemoveStatusBarProgress(bar);
  EXPECT_EQ(Progress(frame), nullptr);

  StatusBarProgress(bar, u"", 0, 5, false);
  ASSERT_NE(Progress(frame), nullptr) << "a total of 0: an empty bar";
  EXPECT_EQ(RangeTop(frame), 0);
  EXPECT_EQ(Progress(frame)->GetPos(), 0);
  RemoveStatusBarProgress(bar);
}

TEST_F(FrameWindowFixture, ThrottledProgressSetsPositionsAtOneTheIntervalAndTheTotal) {
  CSystemStatusBar* bar = &frame->statusBar;
  const int saved = GetSetState().odometer;
  GetSetState().odometer = 100;
  int lastSet = -1;
  std::string positions;
  for (int current = 1; current <= 250; ++current) {
    StatusBarProgress(bar, u"", 250, current, true);
    if (!Progress(frame)) {
      positions += " gone";
      break;
    }
    if (Progress(frame)->GetPos() != lastSet) {
      lastSet = Progress(frame)->GetPos();
      positions += " " + std::to_string(lastSet);
    }
  }
  GetSetState().odometer = saved;
  EXPECT_EQ(positions, " 1 100 200 gone");
}

TEST(RecordStatusText, PositionTexts) {
  struct Case {
    long long number, count;
    bool beginning, end, pending;
    const char16_t* text;
  } cases[] = {
      {1, 1000000, true, false, false, u"Beginning"},
      {5, 1000000, false, true, false, u"End"},
      {5, 1000000, false, false, false, u"Rec 5"},
      {1, 12, true, false, false, u"Beginning of 12"},
      {12, 12, false, true, false, u"End of 12"},
      {3, 12, false, false, false, u"Rec 3/12"},
      {-1, 12, false, false, false, u""},
      {-1, -1, false, false, true, u"Pending"},
      {3, 12, false, false, true, u"Rec 3/12, Pending"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(FormatRecordStatusText(c.number, c.count, c.beginning, c.end, c.pending)),
              Utf16ToUtf8(c.text))
        << c.number << " of " << c.count;
}

// The frame with the templates' tool bars, its settings read from `ini`
// (a section Toolbars) on a work area of 1024 x 768.
struct ToolBarFixture : FrameWindowFixture {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vorn_bars_" + std::to_string(getpid()));
  std::unique_ptr<CEnvironmentTemplate> defaultTemplate;
  void Start(const std::string& ini) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "VORN.INI") << "[Toolbars]\n" << ini;
    InitSettingsFileName((folder / "VORN.INI").u16string());
    const RECT area{0, 0, 1024, 768};
    SetWorkArea(&area);
    defaultTemplate = CreateDocumentTemplates(app);
  }
  void TearDown() override {
    FrameWindowFixture::TearDown();  // the windows go before the templates they show
    DestroyTemplateBars(app);
    DestroyDocumentTemplates(app);
    defaultTemplate.reset();
    SetWorkArea(nullptr);
    InitSettingsFileName(u"");
    std::filesystem::remove_all(folder);
  }
  CEnvironmentTemplate* Template(UINT resource, UINT bitmap) {
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = static_cast<CEnvironmentTemplate*>(target); t->resourceId == resource && t->toolBarId == bitmap)
        return t;
    return nullptr;
  }
  static RECT Rect(CWnd* window) {
    RECT r;
    window->GetWindowRect(&r);
    return r;
  }
};

TEST_F(ToolBarFixture, SwitchingKeepsTheSharedStandardBarAndChangesItsButtons) {
  Start("");
  ASSERT_TRUE(ShowTemplateToolBars(defaultTemplate.get(), false));
  CSystemToolBar* standard = StandardToolBar();
  ASSERT_NE(standard->hwnd, nullptr);
  EXPECT_TRUE(standard->IsVisible());
  EXPECT_EQ(standard->GetCount(), 4);
  EXPECT_EQ(standard->GetWindowText(), u"Standard");
  EXPECT_TRUE(standard->GetStyle() & TBSTYLE_FLAT);
  EXPECT_TRUE(standard->GetBarStyle() & CBRS_TOOLTIPS);
  ASSERT_NE(standard->dockBar, nullptr);
  EXPECT_EQ(standard->dockBar->GetDlgCtrlID(), 59419);
  EXPECT_EQ(standard->SendMessage(TB_GETBUTTONSIZE), MAKELPARAM(23, 21));

  ASSERT_TRUE(ShowTemplateToolBars(Template(1102, 1001), true));
  EXPECT_TRUE(standard->IsVisible());
  EXPECT_EQ(standard->GetCount(), 11);
  EXPECT_EQ(standard->GetItemID(4), 57635u);
  ShowTemplateToolBars(defaultTemplate.get(), true);
  EXPECT_TRUE(standard->IsVisible());
  EXPECT_EQ(standard->GetCount(), 4);
}

TEST_F(ToolBarFixture, ATemplateWithoutAnAlignmentBarHidesThePreviousOnesBeside) {
  Start("");
  ShowTemplateToolBars(Template(1108, 1010), true);
  CSystemToolBar* align = AlignToolBar();
  ASSERT_NE(align->hwnd, nullptr);
  EXPECT_TRUE(align->IsVisible());
  EXPECT_EQ(align->GetCount(), 10);
  EXPECT_EQ(align->GetWindowText(), u"Alignment");
  // Beside the standard bar on the top dock bar, one pixel to its right.
  ASSERT_NE(align->dockBar, nullptr);
  EXPECT_EQ(align->dockBar->GetDlgCtrlID(), 59419);
  EXPECT_GT(Rect(align).left, Rect(StandardToolBar()).left);
  ShowTemplateToolBars(Template(1102, 1001), true);
  EXPECT_FALSE(align->IsVisible());
  EXPECT_TRUE(StandardToolBar()->IsVisible());
  EXPECT_EQ(FindToolBarInTemplates(1), Template(1108, 1010)->bars[1]);
  EXPECT_EQ(FindToolBarInTemplates(6), nullptr);
}

TEST_F(ToolBarFixture, SettingsChooseSizesStyleAndVisibility) {
  Start("Standard=0\nLargeButtons=1\nFlatButtons=0\nShowTooltips=0\n");
  ShowTemplateToolBars(defaultTemplate.get(), false);
  // Hidden by its setting: never made.
  EXPECT_EQ(StandardToolBar()->hwnd, nullptr);
  SetToolbarsStandard(1);
  testing::internal::CaptureStderr();
  ShowTemplateToolBars(defaultTemplate.get(), false);
  // The resource library has no pictures for the bar: the buttons work without them.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("bitmap 1030"), std::string::npos);
  CSystemToolBar* standard = StandardToolBar();
  ASSERT_NE(standard->hwnd, nullptr);
  EXPECT_EQ(standard->GetCount(), 4);
  EXPECT_EQ(standard->SendMessage(TB_GETBUTTONSIZE), MAKELPARAM(31, 29));
  EXPECT_FALSE(standard->GetStyle() & TBSTYLE_FLAT);
  EXPECT_FALSE(standard->GetBarStyle() & CBRS_TOOLTIPS);
}

TEST_F(ToolBarFixture, AStoredFloatingPlaceIsKeptInTheWorkArea) {
  struct Case {
    const char* position;
    LONG left, top;
    int width;  // 0: the bar's own
  } cases[] = {
      {"1100 40 1400 90", 824, 40, 300},  // beyond the right edge: 200 before it
      {"100 -5 400 45", 100, 0, 300},     // above the top: at 0
      {"100 50 90", 100, 50, 0},          // a number missing: the bar's own size
  };
  for (const Case& c : cases) {
    Start(std::string("StandardFloat=1\nStandardPosition=") + c.position + "\n");
    ShowTemplateToolBars(defaultTemplate.get(), false);
    CSystemToolBar* standard = StandardToolBar();
    ASSERT_TRUE(standard->IsFloating()) << c.position;
    if (c.width)
      EXPECT_EQ(standard->floatingWidth, c.width - 4) << c.position;  // the stored width less the frame's edges
    else
      EXPECT_GT(standard->floatingWidth, 0) << c.position;
    CWnd* floating = standard->GetTopLevelParent();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Rect(floating).left, c.left) << c.position;
    EXPECT_EQ(Rect(floating).top, c.top) << c.position;
    EXPECT_EQ(floating->GetWindowText(), u"Standard");
    DestroyTemplateBars(app);
    DestroyDocumentTemplates(app);
  }
}

TEST_F(ToolBarFixture, AnActiveWindowShowsItsTemplatesBarsAndTheLastGoingTheFramesOwn) {
  Start("");
  CDocument* document = Template(1102, 1001)->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  CSystemToolBar* standard = StandardToolBar();
  ASSERT_NE(standard->hwnd, nullptr);
  EXPECT_TRUE(standard->IsVisible());
  EXPECT_EQ(standard->GetCount(), 11);
  EXPECT_EQ(frame->statusBar.GetCount(), 5);
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(child, nullptr);
  child->DestroyWindow();
  EXPECT_EQ(CurrentBarTemplate(), defaultTemplate.get());
  EXPECT_EQ(standard->GetCount(), 4);
  EXPECT_EQ(frame->statusBar.GetCount(), 1);
}

// Closing the children may leave the command window open.
TEST_F(ToolBarFixture, ClosingTheChildrenMayKeepTheCommandWindow) {
  Start("");
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  HWND commandWindow = frame->MDIGetActive()->hwnd;
  EXPECT_TRUE(CloseMdiChildren(frame, false, true, true));
  EXPECT_TRUE(IsWindow(commandWindow));
  EXPECT_TRUE(CloseMdiChildren(frame, false, true, false));
  EXPECT_FALSE(IsWindow(commandWindow));
}

// Ending the environment keeps where the frame's own bars are.
TEST_F(ToolBarFixture, EndingTheEnvironmentStoresTheFramesBars) {
  Start("");
  ShowTemplateToolBars(defaultTemplate.get(), false);
  frame->FloatControlBar(StandardToolBar(), POINT{300, 200});
  EXPECT_THROW(ShutdownIdeWindows(), CEndApplicationException);
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"StandardFloat", -1), 1);
  EXPECT_EQ(GetToolbarsStandardPosition().left, 300);
}

TEST_F(ToolBarFixture, APlaceIsStoredAsItsSideFloatingStateAndRectangle) {
  Start("");
  ShowTemplateToolBars(defaultTemplate.get(), false);
  CSystemToolBar* standard = StandardToolBar();
  ASSERT_TRUE(frame->DockControlBar(standard, AFX_IDW_DOCKBAR_LEFT, nullptr));
  SaveTemplateBarPlacements(defaultTemplate.get());
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"StandardStyle", -1), 2);
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"StandardFloat", -1), 0);
  const RECT docked = Rect(standard);
  EXPECT_EQ(GetToolbarsStandardPosition(), (SettingRect{docked.left, docked.top, docked.right, docked.bottom}));
  frame->FloatControlBar(standard, POINT{300, 200});
  SaveTemplateBarPlacements(defaultTemplate.get());
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"StandardFloat", -1), 1);
  EXPECT_EQ(GetToolbarsStandardPosition().left, 300);
  EXPECT_EQ(GetToolbarsStandardPosition().top, 200);
}

TEST_F(ToolBarFixture, TheSpeedBarPropertyOverridesEveryBarAndKeepsTheSettings) {
  Start("Alignment=0\n");
  IStatusBarServices* services = RegisteredStatusBar();
  ShowTemplateToolBars(Template(1108, 1010), true);
  CSystemToolBar* standard = StandardToolBar();
  EXPECT_TRUE(services->SpeedBar());  // taken from the bar the first time
  EXPECT_EQ(AlignToolBar()->hwnd, nullptr);
  EXPECT_TRUE(services->SetSpeedBar(true));
  ASSERT_NE(AlignToolBar()->hwnd, nullptr);
  EXPECT_TRUE(AlignToolBar()->IsVisible());
  EXPECT_FALSE(services->SetSpeedBar(false));
  EXPECT_FALSE(standard->IsVisible());
  EXPECT_FALSE(AlignToolBar()->IsVisible());
  EXPECT_FALSE(services->SpeedBar());
  EXPECT_EQ(GetToolbarsStandard(), 1);
  EXPECT_EQ(GetToolbarsAlignment(), 0);
}

}  // namespace
}  // namespace vorn
