// The command window's panes: the settings read as a share and a position,
// the panes laid out for each position, the separator dragged past the
// view's end, its five painted lines, and the results pane keeping every
// character up to its limit and dropping the oldest lines beyond it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/frame_window.h"
#include "report/output/output_window.h"
#include "report/output_window/display_window.h"
#include "tests/app/main_frame_fixture.h"
#include "app/show_state.h"
#include "app/the_app.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CommandWindow, SettingsGiveTheShareAndThePosition) {
  const struct {
    int percent;
    float ratio;
  } ratios[] = {{25, 0.25f}, {100, 1.0f}, {0, 0.5f}, {150, 0.5f}, {-5, 0.5f}};
  for (const auto& r : ratios) EXPECT_FLOAT_EQ(PaneRatioOfPercent(r.percent), r.ratio) << r.percent;
  for (const auto& [value, position] : {std::pair{3, 3}, {4, 4}, {7, 0}, {-1, 0}})
    EXPECT_EQ(PanePositionOf(value), position) << value;
}

TEST(CommandWindow, PanesLieAsThePositionSays) {
  const PaneRects upper = LayOutPanes(0, 0.25f, 300, 405);
  EXPECT_TRUE(SameRect(upper.input, RECT{0, 0, 300, 100}));
  EXPECT_TRUE(SameRect(upper.separator, RECT{0, 100, 300, 105}));
  EXPECT_TRUE(SameRect(upper.results, RECT{0, 105, 300, 405}));
  // Position 3: side by side with the results pane first.
  const PaneRects right = LayOutPanes(3, 0.25f, 405, 300);
  EXPECT_TRUE(SameRect(right.results, RECT{0, 0, 100, 300}));
  EXPECT_TRUE(SameRect(right.separator, RECT{100, 0, 105, 300}));
  EXPECT_TRUE(SameRect(right.input, RECT{105, 0, 405, 300}));
  // Dragged past the view's end the first pane takes the whole size.
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, 1000), 1.0f);
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, -1000), 0.0f);
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, 100), 0.5f);
}

TEST(CommandWindow, AStoredPlaceIsKeptWithinTheWorkArea) {
  const RECT area{0, 0, 800, 600};
  const struct {
    RECT stored, placed;
  } rows[] = {
      {{10, 20, 310, 220}, {10, 20, 310, 220}},
      {{900, 700, 1200, 900}, {500, 400, 800, 600}},   // beyond the right and bottom
      {{-50, -40, 250, 160}, {0, 0, 300, 200}},        // before the left and top
      {{0, 0, 0, 0}, {0, 301, 600, 600}},              // none stored: below the middle
  };
  for (const auto& row : rows) EXPECT_TRUE(SameRect(PlaceInWorkArea(row.stored, area), row.placed)) << row.stored.left;
}

TEST(CommandWindow, SeparatorPaintsItsFiveLines) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF lines[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(0, 0, 0)};
  PaintSeparator(dc, RECT{0, 2, 20, 7}, false);
  PaintSeparator(dc, RECT{10, 8, 15, 20}, true);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(GetPixel(dc, 4, 2 + k), lines[k]) << "across, line " << k;
    EXPECT_EQ(GetPixel(dc, 10 + k, 15), lines[k]) << "along, line " << k;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(CommandWindow, ResultsPaneKeepsItsOutputUpToTheLimit) {
  RegisterStandardControls();
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_POPUP | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL,
                              0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  const std::u16string line = std::u16string(38, u'x') + u"\r\n";
  for (int k = 0; k < 1000; ++k) AppendToResultsPane(edit, line);
  EXPECT_EQ(GetWindowTextLengthW(edit), 40000) << "past the edit's default limit, nothing is dropped";
  // A small limit: the oldest lines go, whole, and the newest text stays.
  SetWindowTextW(edit, u"");
  for (char16_t c = u'a'; c <= u'j'; ++c) AppendToResultsPane(edit, std::u16string(8, c) + u"\r\n", 50);
  std::u16string shown(64, u'\0');
  shown.resize(static_cast<size_t>(GetWindowTextW(edit, shown.data(), 64)));
  EXPECT_LE(shown.size(), 50u);
  EXPECT_EQ(shown.substr(shown.size() - 10), u"jjjjjjjj\r\n");
  EXPECT_EQ(shown.size() % 10, 0u) << "only whole lines are dropped";
  DestroyWindow(edit);
}

std::vector<std::u16string> linesRun;
void RecordLine(std::u16string_view line) {
  linesRun.emplace_back(line);
  OutputText(u"\nran " + std::u16string(line));
  // What the screen device does with it (the test's output has no devices).
  if (IOutputWindow* window = CurrentOutputWindow()) {
    const std::u16string text = u"ran " + std::u16string(line);
    window->WriteText(u"", 3, 0, 0xFFFF);
    window->WriteText(text.c_str(), 0, static_cast<int>(text.size()), 0xFFFF);
  }
}

// The application object of the program, whose main frame the test makes.
struct VornApp : CTheApp {
  VornApp() : CTheApp({}) {}
};

// The command window opened through its document template in a main frame.
struct CommandWindowFixture : testing_frames::MainFrameFixture<VornApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path settings;
  CDualPaneView* view = nullptr;
  void SetUp() override {
    settings = std::filesystem::temp_directory_path() / ("vorn-cw-" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(settings);
    InitSettingsFileName(Utf8ToUtf16(settings.string()));
    WriteSettingInt(u"CommandWindow", u"Minimized", 0);
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    first = CreateDocumentTemplates(app);
    SetCommandLineRunner(RecordLine);
    linesRun.clear();
  }
  void Open() {
    ASSERT_TRUE(OpenCommandWindow());
    HWND frameHandle = CommandWindowFrameHandle();
    ASSERT_TRUE(OpenCommandWindow()) << "a second time: the one there is";
    EXPECT_EQ(CommandWindowFrameHandle(), frameHandle);
    ASSERT_NE(frameHandle, nullptr);
    view = dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(GetWindow(frameHandle, GW_CHILD)));
    for (HWND c = GetWindow(frameHandle, GW_CHILD); !view && c; c = GetWindow(c, GW_HWNDNEXT))
      view = dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(c));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(frameHandle, GWL_STYLE) & WS_VISIBLE) << "the template shows the frame";
    char16_t title[64] = {};
    GetWindowTextW(frameHandle, title, 64);
    EXPECT_EQ(std::u16string(title), u"Command") << "its own title, not its document's name";
  }
  void TearDown() override {
    SetCommandLineRunner(nullptr);
    // The frame goes before the templates its children were made from.
    if (frameHandle && IsWindow(frameHandle)) DestroyWindow(frameHandle);
    DestroyDocumentTemplates(app);
    MainFrameFixture::TearDown();
    InitSettingsFileName(u"");
    std::filesystem::remove(settings);
  }
  RECT PlaceOf(HWND pane) {
    RECT r;
    GetWindowRect(pane, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    for (POINT& p : corners) ScreenToClient(view->hwnd, &p);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
};

TEST_F(CommandWindowFixture, PanesFollowTheSettingsAndThePosition) {
  Open();
  EXPECT_FLOAT_EQ(view->ratio, 0.25f);
  view->MoveWindow(0, 0, 300, 405);
  view->LayOut();
  EXPECT_TRUE(SameRect(PlaceOf(view->inputPane), RECT{0, 0, 300, 100}));
  EXPECT_TRUE(SameRect(PlaceOf(view->separator->hwnd), RECT{0, 100, 300, 105}));
  EXPECT_TRUE(SameRect(PlaceOf(view->resultsPane), RECT{0, 105, 300, 405}));
  // The separator dragged with the mouse: down on it, up 1000 pixels lower.
  HWND bar = view->separator->hwnd;
  SendMessageW(bar, WM_LBUTTONDOWN, 0, 0);
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(0, 1000));
  EXPECT_FLOAT_EQ(view->ratio, 1.0f);
  EXPECT_TRUE(SameRect(PlaceOf(view->inputPane), RECT{0, 0, 300, 400})) << "the input pane takes the whole height";
  SendMessageW(bar, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_FLOAT_EQ(view->ratio, 0.5f);
  view->ratio = 0.25f;
  view->SetPanePosition(3);
  EXPECT_EQ(view->separator->orientation, 3) << "the separator is made again, upright";
  EXPECT_TRUE(SameRect(PlaceOf(view->resultsPane), RECT{0, 0, 73, 405}));
  EXPECT_TRUE(SameRect(PlaceOf(view->separator->hwnd), RECT{73, 0, 78, 405}));
}

// The frame's Window menu command 2102 opens the command window, and again
// only brings the one there is forward.
TEST_F(CommandWindowFixture, TheFramesCommandOpensIt) {
  ASSERT_EQ(CommandWindowFrameHandle(), nullptr);
  SendMessageW(frame->hwnd, WM_COMMAND, 2102, 0);
  HWND opened = CommandWindowFrameHandle();
  ASSERT_NE(opened, nullptr);
  SendMessageW(frame->hwnd, WM_COMMAND, 2102, 0);
  EXPECT_EQ(CommandWindowFrameHandle(), opened);
}

TEST_F(CommandWindowFixture, ALineTypedRunsAndItsOutputShowsInTheResultsPane) {
  Open();
  SetWindowTextW(view->inputPane, u"? 1 + 1");
  SendMessageW(view->inputPane, EM_SETSEL, 7, 7);
  SendMessageW(view->inputPane, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(linesRun, std::vector<std::u16string>{u"? 1 + 1"});
  // The results pane is the program's output window while it lives.
  auto* pane = dynamic_cast<CDisplayWindow*>(CWnd::FromHandlePermanent(view->resultsPane));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(CurrentOutputWindow(), static_cast<IOutputWindow*>(pane));
  EXPECT_EQ(view->ResultsLines(), (std::vector<std::u16string>{u"", u"ran ? 1 + 1"}));
  view->ClearResults();
  EXPECT_TRUE(view->ResultsLines().empty());
  // Closed, the frame's own output window shows the output again.
  ASSERT_NE(frame->outputWindow, nullptr);
  SendMessageW(CommandWindowFrameHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(CurrentOutputWindow(), static_cast<IOutputWindow*>(frame->outputWindow.get()));
}

TEST_F(CommandWindowFixture, HidingTheInputPaneGivesUpItsRoom) {
  Open();
  HWND frameHandle = CommandWindowFrameHandle();
  MoveWindow(frameHandle, 10, 20, 300, 200, kTrue);
  RECT pane;
  GetWindowRect(view->inputPane, &pane);
  const int h = pane.bottom - pane.top;
  ASSERT_GT(h, 0);
  const auto shown = [](HWND w) { return (GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE) != 0; };
  view->HideInputPane();
  EXPECT_FALSE(shown(view->inputPane));
  auto* frame = dynamic_cast<CDualPaneWnd*>(CWnd::FromHandlePermanent(frameHandle));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(SameRect(frame->normalPlace, RECT{10, 20 + h + 5, 309, 219}));
  RECT client;
  view->GetClientRect(&client);
  EXPECT_TRUE(SameRect(PlaceOf(view->resultsPane), client)) << "the results pane fills the view";
  view->ShowInputPane();
  EXPECT_TRUE(shown(view->inputPane));
  EXPECT_TRUE(SameRect(frame->normalPlace, RECT{10, 20, 310, 220}));
}

TEST_F(CommandWindowFixture, ClosingMinimizedKeepsTheLastNormalPlace) {
  Open();
  HWND frameHandle = CommandWindowFrameHandle();
  MoveWindow(frameHandle, 10, 20, 300, 200, kTrue);
  view->SetPanePosition(2);
  ShowWindow(frameHandle, SW_MINIMIZE);
  SendMessageW(frameHandle, WM_CLOSE, 0, 0);
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"Minimized", 0), 1);
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"Open", 1), 0) << "closed by the user, it stays closed at the next start";
  EXPECT_EQ(ReadSettingRect(u"CommandWindow", u"Position"), (SettingRect{10, 20, 310, 220}));
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"PanePosition", 0), 2);
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"PaneRatio", 0), 25);
  EXPECT_EQ(CommandWindowFrameHandle(), nullptr);
  // Closed as the environment ends, it opens again at the next start.
  Open();
  EnvironmentEnding() = true;
  SendMessageW(CommandWindowFrameHandle(), WM_CLOSE, 0, 0);
  EnvironmentEnding() = false;
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"Open", 0), 1);
}

// A ResultsPaneFont setting gives the results pane that font.
TEST_F(CommandWindowFixture, ResultsPaneFontSettingSetsThePanesFont) {
  WriteSettingString(u"CommandWindow", u"ResultsPaneFont", u"Courier New,14,BI");
  Open();
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(view->resultsPane, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW log{};
  ASSERT_GT(GetObjectW(font, sizeof log, &log), 0);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"Courier New");
  EXPECT_EQ(log.lfWeight, 700);
  EXPECT_TRUE(log.lfItalic);
  EXPECT_LT(log.lfHeight, 0) << "a size in points";
  // Fourteen points are 14/72 of an inch of the screen, the em the font
  // draws with.
  HDC dc = GetDC(view->resultsPane);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ASSERT_GT(dpi, 0);
  EXPECT_EQ(log.lfHeight, -std::lround(14 * dpi / 72.0)) << dpi << " dots an inch";
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -log.lfHeight);
  SelectObject(dc, old);
  ReleaseDC(view->resultsPane, dc);
  EXPECT_EQ(SendMessageW(view->inputPane, WM_GETFONT, 0, 0), 0) << "the input pane's font is not this setting's";
}

std::vector<std::pair<HWND, WPARAM>> activations;
std::unordered_map<HWND, WNDPROC> recordedProcs;
LRESULT RecordActivation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPaneActivationMessage) activations.emplace_back(hwnd, wParam);
  return CallWindowProcW(recordedProcs[hwnd], hwnd, message, wParam, lParam);
}

// Activating the frame tells the focus pane: the input pane, or the results
// pane while the input pane is hidden.
TEST_F(CommandWindowFixture, ActivationIsToldToTheFocusPane) {
  Open();
  HWND child = CommandWindowFrameHandle();
  for (HWND pane : {view->inputPane, view->resultsPane}) {
    recordedProcs[pane] = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(pane, GWLP_WNDPROC));
    SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordActivation));
  }
  activations.clear();
  SendMessageW(child, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(child));
  SendMessageW(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
  view->HideInputPane();
  SendMessageW(child, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(child));
  const std::vector<std::pair<HWND, WPARAM>> expected{
      {view->inputPane, 1}, {view->inputPane, 0}, {view->resultsPane, 1}};
  EXPECT_EQ(activations, expected);
  for (HWND pane : {view->inputPane, view->resultsPane})
    SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordedProcs[pane]));
}

// The input pane works on the work areas current when the window opened:
// another session's set made current meanwhile gives way to them when the
// window is activated again, and the window holds one use of its set.
TEST_F(CommandWindowFixture, ActivationMakesTheWindowsWorkAreasCurrentAgain) {
  const int own = data::CurrentSessionSlot();
  const int uses = data::GetWorkAreaSetOf(own).UseCount();
  Open();
  EXPECT_EQ(view->workAreaSlot, own);
  EXPECT_EQ(data::GetWorkAreaSetOf(own).UseCount(), uses + 1);
  const int other = data::NewSessionSlot();
  data::CreateSessionForSlot(other);
  data::SetActiveWorkAreaSlot(other);
  ASSERT_EQ(data::CurrentSessionSlot(), other);
  HWND child = CommandWindowFrameHandle();
  SendMessageW(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);  // deactivated: nothing changes
  EXPECT_EQ(data::CurrentSessionSlot(), other);
  SendMessageW(child, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(child));
  EXPECT_EQ(data::CurrentSessionSlot(), own);
  data::EndSessionSlot(other);
  DestroyWindow(child);
  EXPECT_EQ(data::GetWorkAreaSetOf(own).UseCount(), uses) << "closed, the window gives its use back";
}

// A program's run shows the results pane alone under its own title; the
// environment shown again (state 5 after a state without the tool windows)
// ends it: both panes, the window's title, the mark cleared. Out of turn
// neither does anything.
TEST_F(CommandWindowFixture, ShowingTheEnvironmentEndsTheRunningState) {
  Open();
  HWND child = CommandWindowFrameHandle();
  const auto title = [&] {
    char16_t text[64] = {};
    GetWindowTextW(child, text, 64);
    return std::u16string(text);
  };
  view->EndRunningState(false);
  EXPECT_FALSE(view->inputHidden) << "not running: nothing to end";
  view->BeginRunningState(u"Running a.prg");
  EXPECT_TRUE(view->inputHidden);
  EXPECT_TRUE(view->runningTitle);
  EXPECT_EQ(title(), u"Running a.prg");
  view->BeginRunningState(u"again");
  EXPECT_EQ(title(), u"Running a.prg") << "already running";
  CShell& shell = TheShell();
  shell.SetState(1);
  EXPECT_TRUE(view->runningTitle) << "the tool windows hidden: still running";
  // A line an ON command left for the main loop: the run is not over yet.
  app.pendingCommandLine = u"? 1";
  shell.SetState(5);
  EXPECT_TRUE(view->runningTitle) << "a line waits to run";
  app.pendingCommandLine.clear();
  shell.SetState(1);
  shell.SetState(5);
  EXPECT_FALSE(view->runningTitle);
  EXPECT_FALSE(view->inputHidden);
  EXPECT_TRUE(IsWindowVisible(view->inputPane));
  EXPECT_EQ(title(), u"Command") << "the window's own title";
}

// The command window's keys and Edit menu while it is the active child,
// typed as the user types them (through the application's translation).
struct CommandWindowKeys : CommandWindowFixture {
  void SetUp() override {
    CommandWindowFixture::SetUp();
    frame->ShowWindow(SW_SHOW);
    SetActiveWindow(frame->hwnd);
    Open();
    SetWindowTextW(view->inputPane, u"alpha beta");
    SendMessageW(view->inputPane, EM_SETSEL, 0, 5);
    SetFocus(view->inputPane);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (app.PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void CtrlKey(int key) {
    InjectKey(VK_CONTROL, true);
    InjectKey(key, true);
    InjectKey(key, false);
    InjectKey(VK_CONTROL, false);
    Pump();
  }
  std::u16string InputText() {
    char16_t text[64] = {};
    GetWindowTextW(view->inputPane, text, 64);
    return text;
  }
  static std::u16string ClipboardText() {
    std::u16string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const char16_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }
  // The command of the bar's item `label` in pop-up `popup`, as the menu shows it.
  UINT MenuCommand(std::u16string_view popup, std::u16string_view label) {
    HMENU bar = frame->GetMenu();
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char16_t title[64] = {};
      GetMenuStringW(bar, static_cast<UINT>(i), title, 64, MF_BYPOSITION);
      if (popup != title) continue;
      HMENU items = GetSubMenu(bar, i);
      for (int k = 0; k < GetMenuItemCount(items); ++k) {
        char16_t text[64] = {};
        GetMenuStringW(items, static_cast<UINT>(k), text, 64, MF_BYPOSITION);
        if (std::u16string_view(text).substr(0, label.size()) == label) return GetMenuItemID(items, k);
      }
    }
    return 0;
  }
};

// Ctrl+P prints the window (the print dialog comes up); Ctrl+S is no key
// of the command window and opens nothing.
TEST_F(CommandWindowKeys, CtrlPPrintsAndCtrlSOpensNoPrintDialog) {
  EXPECT_EQ(MenuCommand(u"&File", u"&Print..."), 2030u);
  EXPECT_EQ(MenuCommand(u"&File", u"&Save"), 0u);
  ::testing::internal::CaptureStderr();
  CtrlKey('S');
  const std::string afterS = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(afterS.find("Print"), std::string::npos) << afterS;
  ::testing::internal::CaptureStderr();
  CtrlKey('P');
  const std::string afterP = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(afterP.find("Print"), std::string::npos) << afterP;
}

// The Edit menu's items and keys reach the focused input pane.
TEST_F(CommandWindowKeys, EditCommandsReachTheFocusedPane) {
  const UINT copy = MenuCommand(u"&Edit", u"&Copy");
  ASSERT_NE(copy, 0u);
  frame->SendMessage(WM_COMMAND, copy, 0);
  EXPECT_EQ(ClipboardText(), u"alpha");
  SendMessageW(view->inputPane, EM_SETSEL, 6, 10);
  CtrlKey('X');
  EXPECT_EQ(ClipboardText(), u"beta");
  EXPECT_EQ(InputText(), u"alpha ");
  CtrlKey('Z');
  EXPECT_EQ(InputText(), u"alpha beta") << "Ctrl+Z undoes the cut";
  SendMessageW(view->inputPane, EM_SETSEL, 0, 5);
  CtrlKey('V');
  EXPECT_EQ(InputText(), u"beta beta");
  frame->SendMessage(WM_COMMAND, MenuCommand(u"&Edit", u"Select &All"), 0);
  DWORD start = 0, end = 0;
  SendMessageW(view->inputPane, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 9u);
}

}  // namespace
}  // namespace vorn
