// The main frame: its caption, the File menu's recent entries as its update
// handler makes them, closing the MDI children only when every one agrees,
// and its status bar (the engine's status texts, the statusBar switch, the
// template's indicators, the progress bar and the record position texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/mdi_child.h"
#include "app/print_dlg_box.h"
#include "app/system_control_bar.h"
#include "app/tool_container.h"
#include "report/output/device_creation.h"
#include "app/tool_bars.h"
#include "engine/interp/sysvars.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/clip_edit.h"
#include "engine/objects/window_objects.h"
#include "host/framework/dock_bar.h"
#include "host/framework/document.h"
#include "host/framework/exceptions.h"
#include "host/os/back_end.h"
#include "host/os/common_controls.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "engine/services/device_variables.h"
#include "engine/services/output.h"
#include "engine/services/status_bar.h"
#include "host/framework/win_app.h"
#include "host/os/atoms.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/gdi_text.h"
#include "host/os/printing.h"
#include "host/os/dialogs.h"
#include "host/os/global_memory.h"
#include "host/os/controls.h"
#include "host/os/clipboard.h"
#include "host/os/gdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/command_update_probe.h"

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
  delete child;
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
      {-1, -1, true, false, false, u""},  // no count: no position part, also at the beginning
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

// Every template's pictures hold one image per button, small and large.
TEST_F(ToolBarFixture, EveryBitmapHoldsAPicturePerButton) {
  Start("");
  for (CommandTarget* target : app.documentTemplates) {
    auto* t = static_cast<CEnvironmentTemplate*>(target);
    const std::vector<UINT>* buttons = StandardToolBarButtons(t->resourceId, t->toolBarId);
    if (!buttons) continue;
    const long pictures = std::count_if(buttons->begin(), buttons->end(), [](UINT id) { return id != 0; });
    for (auto [bitmap, width, height] : {std::tuple{t->toolBarId, 16, 15}, std::tuple{t->toolBarId + 30, 24, 23}}) {
      HBITMAP picture = LoadBitmapW(library, MAKEINTRESOURCEW(bitmap));
      ASSERT_NE(picture, nullptr) << bitmap;
      BITMAP info{};
      GetObjectW(picture, sizeof info, &info);
      EXPECT_EQ(info.bmWidth, width * pictures) << bitmap;
      EXPECT_EQ(info.bmHeight, height) << bitmap;
      DeleteObject(picture);
    }
  }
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
  // The large pictures (bitmap 1030) are there: nothing is reported.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  CSystemToolBar* standard = StandardToolBar();
  ASSERT_NE(standard->hwnd, nullptr);
  EXPECT_EQ(standard->GetCount(), 4);
  EXPECT_EQ(standard->SendMessage(TB_GETBUTTONSIZE), MAKELPARAM(31, 29));
  EXPECT_FALSE(standard->GetStyle() & TBSTYLE_FLAT);
  EXPECT_FALSE(standard->GetBarStyle() & CBRS_TOOLTIPS);
}

TEST_F(ToolBarFixture, AMissingBitmapLeavesWorkingButtonsWithoutPicturesAndSaysWhich) {
  Start("");
  ShowTemplateToolBars(defaultTemplate.get(), false);
  const UINT buttons[] = {2016, 0, 2301};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(StandardToolBar()->SetButtons(nullptr, buttons, 3, 999, 31265));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("bitmap 999"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  EXPECT_EQ(StandardToolBar()->GetCount(), 3);
  EXPECT_EQ(StandardToolBar()->GetItemID(2), 2301u);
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
      {"abc", -1, -1, 0},                 // no numbers: the default, 10 pixels into the MDI client
  };
  for (const Case& c : cases) {
    Start(std::string("StandardFloat=1\nStandardPosition=") + c.position + "\n");
    ShowTemplateToolBars(defaultTemplate.get(), false);
    CSystemToolBar* standard = StandardToolBar();
    ASSERT_TRUE(standard->IsFloating()) << c.position;
    if (c.width) {
      EXPECT_EQ(standard->floatingWidth, c.width - 4) << c.position;  // the stored width less the frame's edges
    } else if (c.left >= 0) {
      EXPECT_GT(standard->floatingWidth, 0) << c.position;
    }
    CWnd* floating = standard->GetTopLevelParent();
    ASSERT_NE(floating, nullptr);
    RECT client;
    GetWindowRect(frame->mdiClient, &client);
    EXPECT_EQ(Rect(floating).left, c.left >= 0 ? c.left : client.left + 10) << c.position;
    EXPECT_EQ(Rect(floating).top, c.top >= 0 ? c.top : client.top + 10) << c.position;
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

// What an update handler leaves for a command: enabled or not, unhandled.
int EnabledFor(CommandTarget* target, UINT id) {
  CommandUpdateProbe update(id);
  update.DoUpdate(target, true);
  return update.enabled;
}

TEST_F(ToolBarFixture, EditCommandsGoToTheFocusedEditOrTheEditOfAComboBox) {
  Start("");
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(child, nullptr);
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, child->hwnd, nullptr, nullptr, nullptr);
  HWND combo = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 30, 100, 80, child->hwnd,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(edit && combo);
  auto clipboardHolds = [&](bool text) {
    ASSERT_TRUE(OpenClipboard(child->hwnd));
    EmptyClipboard();
    if (text) {
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
      std::memcpy(GlobalLock(block), "ab", 3);
      GlobalUnlock(block);
      SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
  };
  // Empty: cut, copy, clear and select all off; paste follows the clipboard.
  SetFocus(edit);
  for (UINT id : {57635u, 57634u, 57632u, 57642u}) EXPECT_EQ(EnabledFor(child, id), 0) << id;
  clipboardHolds(true);
  EXPECT_EQ(EnabledFor(child, 57637), 1);
  clipboardHolds(false);
  EXPECT_EQ(EnabledFor(child, 57637), 0);
  // Typed into: undo and select all on; with everything selected select all is off again.
  SendMessageW(edit, WM_CHAR, 'x', 0);
  SendMessageW(edit, WM_CHAR, 'y', 0);
  EXPECT_EQ(EnabledFor(child, 57643), 1);
  EXPECT_EQ(EnabledFor(child, 57642), 1);
  child->SendMessage(WM_COMMAND, 57642, 0);
  EXPECT_EQ(EnabledFor(child, 57642), 0);
  EXPECT_EQ(EnabledFor(child, 57635), 1);
  child->SendMessage(WM_COMMAND, 57635, 0);
  EXPECT_EQ(GetWindowTextLengthW(edit), 0) << "cut through the routing";
  // The edit inside a focused combo box takes them the same way.
  HWND inner = GetDlgItem(combo, kComboEditId);
  ASSERT_NE(inner, nullptr);
  SetWindowTextW(inner, u"abc");
  SetFocus(combo);  // the host hands the focus on to the combo's edit, or keeps it on the combo
  EXPECT_EQ(EnabledFor(child, 57642), 1);
  child->SendMessage(WM_COMMAND, 57642, 0);
  DWORD start = 0, end = 0;
  SendMessageW(inner, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(end - start, 3u);
  // A focused window that is no edit: disabled, never sent.
  SetFocus(child->hwnd);
  for (UINT id : {57635u, 57634u, 57637u, 57632u, 57642u, 57643u}) EXPECT_EQ(EnabledFor(child, id), 0) << id;
}

// A window of the system's own that answers its edit state: the frame's
// items follow its answers, and the commands go to the window itself.
struct StatedWindow final : CWnd, IControlClipEdit {
  ISupports* QueryInterface(int id) override { return id == kIidControlClipEdit ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  bool CanUndo() override { return true; }
  bool CanCut() override { return false; }
  bool CanCopy() override { return true; }
  bool CanPaste() override { return false; }
  bool CanClear() override { return false; }
  bool CanSelectAll() override { return true; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_COMMAND) return CWnd::WindowProc(message, wParam, lParam);
    commands.push_back(static_cast<UINT>(wParam));
    return 0;
  }
  std::vector<UINT> commands;
};

TEST_F(ToolBarFixture, EditCommandsGoToAFocusedWindowThatAnswersItsEditState) {
  Start("");
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(child, nullptr);
  StatedWindow window;
  ASSERT_TRUE(window.CreateEx(0, u"Static", u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, child, 0));
  SetWndSupports(&window, static_cast<IControlClipEdit*>(&window));
  SetFocus(window.hwnd);
  const std::pair<UINT, int> enabled[] = {{57643, 1}, {57635, 0}, {57634, 1}, {57637, 0}, {57632, 0}, {57642, 1}};
  for (const auto& [id, on] : enabled) EXPECT_EQ(EnabledFor(child, id), on) << id;
  child->SendMessage(WM_COMMAND, 57634, 0);
  child->SendMessage(WM_COMMAND, 57643, 0);
  EXPECT_EQ(window.commands, (std::vector<UINT>{57634, 57643}));
  SetWndSupports(&window, nullptr);
  window.DestroyWindow();
}

TEST_F(ToolBarFixture, TheIndicatorsShowTheTypingModeAndTheSelectedTable) {
  Start("");
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  ASSERT_EQ(frame->statusBar.GetCount(), 5);
  frame->statusBar.OnUpdateCmdUI(frame, false);
  EXPECT_EQ(frame->statusBar.GetPaneText(frame->statusBar.CommandToIndex(30003)), u"Ins");
  // No table in the selected work area: the table, state and position panes are empty.
  for (UINT id : {30011u, 30012u, 30013u})
    EXPECT_EQ(frame->statusBar.GetPaneText(frame->statusBar.CommandToIndex(id)), u"") << id;
  // A modal dialog takes the panes away and gives the window's back.
  App().ResetStatusText();
  EXPECT_EQ(frame->statusBar.GetCount(), 1);
  App().ApplyActiveTemplateStatusPanes();
  EXPECT_EQ(frame->statusBar.GetCount(), 5);
  EXPECT_TRUE(App().StatusBarInUse());
}

TEST_F(ToolBarFixture, TheEnginesProgressReachesTheFramesBar) {
  Start("");
  StatusBarProgress(u"Indexing", 100, 40, false);
  ASSERT_NE(Progress(frame), nullptr);
  EXPECT_EQ(Progress(frame)->GetPos(), 40);
  StatusBarProgress(u"Indexing", 100, 100, false);
  EXPECT_EQ(Progress(frame), nullptr);
  StatusBarProgress(u"", 10, 20, false);
  EXPECT_EQ(Progress(frame)->GetPos(), 10) << "past the total: full";
  RemoveStatusBarProgress();
  EXPECT_EQ(Progress(frame), nullptr);
}

TEST_F(ToolBarFixture, ContextMenusAreTheBarsAndTheTemplates) {
  Start("");
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  CMDIChildWnd* child = frame->MDIGetActive();
  MSG left;
  while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
  }
  auto posted = [&] {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
      if (m.message == WM_COMMAND) return std::make_pair(m.hwnd, static_cast<UINT>(m.wParam));
    return std::make_pair(HWND{}, 0u);
  };
  // The bar's menu 1201: the chosen command goes to the main window.
  PushModalAnswer(u"menu 2112");
  StandardToolBar()->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(30, 30));
  EXPECT_EQ(posted(), std::make_pair(frame->hwnd, 2112u));
  // The window's menu: its template's number + 50 (1152 holds Print).
  PushModalAnswer(u"menu 2030");
  child->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(60, 60));
  EXPECT_EQ(posted(), std::make_pair(frame->hwnd, 2030u));
  HMENU menu = LoadMenuW(library, MAKEINTRESOURCEW(1152));
  ASSERT_NE(menu, nullptr);
  EXPECT_GE(GetMenuItemCount(GetSubMenu(menu, 0)), 1);
  DestroyMenu(menu);
}

TEST_F(ToolBarFixture, ToggleControlBarFlipsTheSettingAndTheBar) {
  Start("");
  ShowTemplateToolBars(defaultTemplate.get(), false);
  ISystemBar* standard = defaultTemplate->bars[0];
  ToggleControlBar(standard);
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"Standard", -1), 0);
  EXPECT_FALSE(StandardToolBar()->IsVisible());
  ToggleControlBar(standard);
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"Standard", -1), 1);
  EXPECT_TRUE(StandardToolBar()->IsVisible());
}

TEST_F(ToolBarFixture, LeavingAWindowStoresItsBarsVisibilityUnlessTheSpeedBarPropertyHidThem) {
  Start("");
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  frame->ShowControlBar(StandardToolBar(), false, false);
  frame->MDIGetActive()->DestroyWindow();
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"Standard", -1), 0) << "hidden by the user: stored";
  SetToolbarsStandard(1);
  ShowTemplateToolBars(defaultTemplate.get(), false);
  ASSERT_NE(Template(1102, 1001)->OpenDocumentFile(nullptr), nullptr);
  EXPECT_FALSE(RegisteredStatusBar()->SetSpeedBar(false));
  frame->MDIGetActive()->DestroyWindow();
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"Standard", -1), 1) << "hidden by speedBar: the next start still shows it";
}

// A window of six pages (or of pages it does not count) that prints
// "Page N" on each and may close its cancel box after a page.
class PagedWindow : public CSystemMDIChildWnd {
 public:
  bool knowsLastPage = true;
  UINT closeBoxAfter = 0;
  WORD from = 0, to = 0;  // a range the dialog itself refuses (backwards)
  bool PrintWindow(CTZWPrintInfo& info, bool dialogFlag) override {
    if (!CSystemMDIChildWnd::PrintWindow(info, dialogFlag)) return false;
    if (from) info.dialog.Flags |= PD_PAGENUMS, info.dialog.nFromPage = from, info.dialog.nToPage = to;
    return true;
  }
  void BeginPrinting(HDC, CTZWPrintInfo& info) override {
    began = true, this->info = &info;
    if (knowsLastPage) info.SetMaxPage(6);
  }
  UINT printingPage = 0;  // the page PrintObjectPage prints (its job knows no pages)
  void DrawContent(HDC dc, bool printing) override {
    ASSERT_TRUE(printing);
    const UINT page = printingPage ? printingPage : info->currentPage;
    const std::u16string text = u"Page " + Utf8ToUtf16(std::to_string(page));
    TextOutW(dc, 100, 100, text.c_str(), static_cast<int>(text.size()));
    landscape = GetDeviceCaps(dc, HORZRES) > GetDeviceCaps(dc, VERTRES);
    if (page == closeBoxAfter) info->cancelBox->SendMessage(WM_CLOSE);
  }
  bool began = false;
  bool landscape = false;  // the last page printed was wider than high
  CTZWPrintInfo* info = nullptr;
};

struct PrintFixture : ToolBarFixture {
  std::filesystem::path windows = folder / "windows";
  void SetUp() override {
    ToolBarFixture::SetUp();
    setenv("VORN_WINDOWS_DIR", windows.c_str(), 1);
    Start("");
  }
  void TearDown() override {
    unsetenv("VORN_WINDOWS_DIR");
    ToolBarFixture::TearDown();
  }
  // The pages' texts of the printed document, in order.
  std::vector<std::string> PrintedPages(PagedWindow& window) {
    const std::filesystem::path pdf = std::filesystem::path(PrintSpoolFolder()) / "VORN - [Pages].pdf";
    std::vector<std::string> pages;
    if (!std::filesystem::exists(pdf)) return pages;
    const std::string text = folder / "pages.txt";
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + text + "'").c_str()), 0);
    std::ifstream in(text);
    std::string page, line;
    while (std::getline(in, line)) {
      for (char c : line)
        if (c == '\f') {
          pages.push_back(page);
          page.clear();
        }
      const size_t at = line.find("Page ");
      if (at != std::string::npos) page = line.substr(at);
    }
    std::filesystem::remove(pdf);
    (void)window;
    return pages;
  }
  PagedWindow* Open() {
    auto* window = new PagedWindow;
    CMDIChildWnd* made = window;
    EXPECT_TRUE(made->CreateEx(0, nullptr, u"Pages", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200},
                               CWnd::FromHandle(frame->mdiClient), 0));
    return window;
  }
};

TEST_F(PrintFixture, AWindowPrintsTheChosenPagesInTheirOrderOntoThePdfPrinter) {
  PagedWindow* window = Open();
  // Pages 5 to 3 of six: backwards; 2 to 9 stops at the last.
  window->from = 5, window->to = 3;
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(window->PrintPages(true));
  EXPECT_EQ(PrintedPages(*window), (std::vector<std::string>{"Page 5", "Page 4", "Page 3"}));
  PushModalAnswer(u"dialog 1 1152=5 1153=9");
  window->from = 0;
  EXPECT_TRUE(window->PrintPages(true));
  EXPECT_EQ(PrintedPages(*window), (std::vector<std::string>{"Page 5", "Page 6"}));
  // A window that does not know its last page prints the first alone.
  window->knowsLastPage = false;
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(window->PrintPages(true));
  EXPECT_EQ(PrintedPages(*window), (std::vector<std::string>{"Page 1"}));
  // The cancel box closed during page 1: the job is cancelled and leaves no document.
  window->knowsLastPage = true;
  window->closeBoxAfter = 1;
  PushModalAnswer(u"dialog 1");
  EXPECT_FALSE(window->PrintPages(true));
  EXPECT_TRUE(PrintedPages(*window).empty());
  // The dialog cancelled: nothing is printed.
  window->began = false;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(window->PrintPages(true));
  EXPECT_FALSE(window->began);
  EXPECT_TRUE(PrintedPages(*window).empty());
  // A document that cannot start (its folder cannot be made): the printer's
  // message, and no file.
  std::filesystem::remove_all(PrintSpoolFolder());
  std::ofstream(PrintSpoolFolder()) << "a file where the folder belongs";
  window->closeBoxAfter = 0;
  testing::internal::CaptureStderr();
  PushModalAnswer(u"dialog 1");
  EXPECT_FALSE(window->PrintPages(true));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("box: "), std::string::npos);
  std::filesystem::remove(PrintSpoolFolder());
  EXPECT_TRUE(PrintedPages(*window).empty());
  // One page on the output devices' printer: there is none.
  ASSERT_FALSE(DeviceVariables().PrinterDevice);
  try {
    PrintObjectPage(window);
    ADD_FAILURE() << "no error without a printer";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 131);
  }
  EXPECT_TRUE(frame->IsWindowEnabled());
  // With the printer set up, the window's current page comes out alone.
  InitOutputDrivers();
  MakePrinterDevice(DeviceVariables().PrinterDevice, nullptr);
  ASSERT_TRUE(DeviceVariables().PrinterDevice);
  window->printingPage = 4;
  PrintObjectPage(window);
  EXPECT_TRUE(frame->IsWindowEnabled());
  EXPECT_EQ(PrintedPages(*window), (std::vector<std::string>{"Page 4"}));
  EXPECT_FALSE(window->landscape) << "printer settings that name no orientation print upright";
  // The printer's settings turn the page.
  ThePrinter().orientation = DMORIENT_LANDSCAPE;
  PrintObjectPage(window);
  EXPECT_TRUE(window->landscape);
  ThePrinter().orientation = 0;
  ClosePrintDriverQuietly(DeviceVariables().PrinterDevice);
  window->DestroyWindow();
  delete window;  // a frame is not deleted with its window unless asked
}

// A designer's bar with its settings in memory, bound to an owner whose
// container windows come from the tool container template given.
class DesignerBar : public CSystemControlBar, public IToolBarOwner {
 public:
  CDocTemplate* containers = nullptr;
  bool visible = true, frameMode = true, floating = false, pending = false;
  SettingRect position{10, 10, 160, 310};
  CDocTemplate* ContainerTemplate() override { return containers; }
  bool Show(ISystemBar*) override {
    return hwnd || CreateBar(u"Static", WS_CHILD | CBRS_TOP, CurrentWinApp()->mainWindow, 0xE900);
  }
  bool GetVisibleSetting() override { return visible; }
  void SetVisibleSetting(bool v) override { visible = v; }
  int IsAvailable() override { return 1; }
  void SetAvailable(int, bool) override {}
  bool GetFloatSetting() override { return floating; }
  void SetFloatSetting(bool f) override { floating = f; }
  int GetDockSide() override { return 0; }
  void SetDockSide(int) override {}
  SettingRect GetPosition() override { return position; }
  void SetPosition(const SettingRect& r) override { position = r; }
  bool IsFrameMode() override { return frameMode; }
  void SetFrameMode(bool f) override { frameMode = f; }
  bool IsPlacementPending() override { return pending; }
  void SetPlacementPending(bool p) override { pending = p; }
};

TEST_F(ToolBarFixture, LayoutControlBarsShowsABarAndGivesItsNewSizeItsRoom) {
  Start("");
  frame->ShowWindow(SW_SHOW);
  struct GrowingBar : DesignerBar {
    int height = 20, available = 1;
    SIZE CalcFixedLayout(bool, bool) override { return SIZE{300, height}; }
    int IsAvailable() override { return available; }
  } bar;
  auto clientTop = [&] { return Rect(CWnd::FromHandle(frame->mdiClient)).top; };
  ASSERT_TRUE(bar.Show(nullptr));
  const int top = clientTop();
  LayoutControlBars(&bar, true);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(clientTop(), top + 20);
  // Its contents grew: laid out again, it takes the room it needs now.
  bar.height = 40;
  LayoutControlBars(&bar, true);
  EXPECT_EQ(clientTop(), top + 40);
  LayoutControlBars(&bar, false);
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_EQ(clientTop(), top);
  // An unavailable bar does not show.
  bar.available = 0;
  LayoutControlBars(&bar, true);
  EXPECT_FALSE(bar.IsVisible());
  bar.DestroyWindow();
}

TEST_F(ToolBarFixture, ABarInAToolContainerKeepsItsPlaceAndVisibilityAsTheContainerCloses) {
  Start("");
  frame->ShowWindow(SW_SHOW);
  DesignerBar bar;
  for (CommandTarget* target : app.documentTemplates)
    if (auto* t = static_cast<CDocTemplate*>(target); t->frameClass == VORN_RUNTIME_CLASS(CToolContainerWnd))
      bar.containers = t;
  ASSERT_NE(bar.containers, nullptr);
  bar.SetOwner(&bar);
  ASSERT_TRUE(bar.Show(nullptr));
  frame->ShowControlBar(&bar, true, false);
  // Its menu's command 4895 moves it into a container; the item is checked in frame mode.
  CommandUpdateProbe mark(4895);
  mark.DoUpdate(&bar, false);
  EXPECT_EQ(mark.check, 1);
  bar.SendMessage(WM_COMMAND, 4895, 0);
  EXPECT_FALSE(bar.frameMode);
  mark.DoUpdate(&bar, false);
  EXPECT_EQ(mark.check, 0);
  auto* container = dynamic_cast<CToolContainerWnd*>(bar.GetContainerWindow());
  ASSERT_NE(container, nullptr);
  CToolContainerView* view = container->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(bar.GetParent(), view);
  EXPECT_TRUE(container->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(container->GetStyle() & WS_MAXIMIZEBOX);
  // The bar's border lies outside the view.
  view->MoveWindow(0, 0, 150, 300);
  RECT inView;
  bar.GetWindowRect(&inView);
  MapWindowPoints(nullptr, view->hwnd, reinterpret_cast<POINT*>(&inView), 2);
  EXPECT_EQ(inView.left, -2);
  EXPECT_EQ(inView.top, -2);
  EXPECT_EQ(inView.right, 152);
  EXPECT_EQ(inView.bottom, 302);
  // The session ending leaves the bar showing at the next start.
  bar.visible = false;
  container->SendMessage(WM_QUERYENDSESSION);
  EXPECT_TRUE(bar.visible);
  // Closed by the program: the setting stays.
  bar.visible = false;
  container->SendMessage(WM_CLOSE, 1, 0);
  EXPECT_FALSE(bar.visible);
  EXPECT_EQ(bar.GetContainerWindow(), nullptr);
  EXPECT_EQ(bar.GetParent(), frame) << "back with its parent";
  // Closed with its close box: its place is stored and it stays hidden.
  ASSERT_TRUE(PutBarIntoContainer(&bar));
  container = dynamic_cast<CToolContainerWnd*>(bar.GetContainerWindow());
  ASSERT_NE(container, nullptr);
  bar.visible = true;
  bar.position = {};
  container->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(bar.visible);
  EXPECT_FALSE(bar.position == SettingRect{});
  EXPECT_FALSE(bar.IsVisible());
  // Bound through its template and unbound again: its container closes.
  CEnvironmentTemplate* designer = Template(1108, 1010);
  designer->bars[3] = &bar;
  bar.SetOwner(nullptr);
  BindToolBarsToWindow(designer, &bar, false);
  EXPECT_EQ(bar.GetOwner(), &bar);
  ASSERT_TRUE(PutBarIntoContainer(&bar));
  BindToolBarsToWindow(designer, &bar, true);
  EXPECT_EQ(bar.GetOwner(), nullptr);
  EXPECT_EQ(bar.GetContainerWindow(), nullptr);
  designer->bars[3] = nullptr;
  // Back in frame mode, floating where it was stored, kept in the work area.
  bar.frameMode = true, bar.floating = true, bar.position = {1100, 40, 1250, 340};
  ApplyControlBarPlacement(&bar, nullptr);
  ASSERT_TRUE(bar.IsFloating());
  EXPECT_EQ(Rect(bar.GetTopLevelParent()).left, 824);
  bar.DestroyWindow();
}

}  // namespace
}  // namespace vorn
