// The command window's input pane in the headless application frame: keys
// typed into it run lines through the command runner, the history and its
// rules (edited lines restored, marked lines joined, the 512-line limit),
// and the folding of a line's text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/the_app.h"
#include "editor/command_wnd.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/scrivo_global.h"
#include "app/show_state.h"
#include "data/workarea/data_sessions.h"
#include "engine/builtins/settings_store.h"
#include "report/output/output_window.h"
#include "report/output_window/display_window.h"
#include "host/os/clipboard.h"
#include "host/os/global_memory.h"
#include "engine/services/source_editor.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn {
namespace {

using editor::CCommandWnd;

struct CommandApp : CTheApp {
  CommandApp() : CTheApp({}) {}
};

std::vector<std::u16string> g_linesRun;
void RecordRunLine(std::u16string_view line) { g_linesRun.emplace_back(line); }

struct CommandWindowTest : testing_frames::MainFrameFixture<CommandApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path settings;
  CCommandWnd* pane = nullptr;
  void SetUp() override {
    settings = std::filesystem::temp_directory_path() / ("vorn-editor-cw-" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(settings);
    InitSettingsFileName(Utf8ToUtf16(settings.string()));
    WriteSettingInt(u"CommandWindow", u"Minimized", 0);
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    editor::CreateScrivoGlobal(library);
    first = CreateDocumentTemplates(app);
    SetCommandLineRunner(RecordRunLine);
    g_linesRun.clear();
    frame->ShowWindow(SW_SHOW);
    SetActiveWindow(frame->hwnd);
    ASSERT_TRUE(OpenCommandWindow());
    pane = CCommandWnd::Current();
    ASSERT_NE(pane, nullptr);
    SetFocus(pane->hwnd);
    Pump();
  }
  void TearDown() override {
    SetCommandLineRunner(nullptr);
    if (HWND f = CommandWindowFrameHandle(); f && IsWindow(f)) DestroyWindow(f);
    DestroyDocumentTemplates(app);
    editor::DestroyScrivoGlobal();
    MainFrameFixture::TearDown();
    InitSettingsFileName(u"");
    std::filesystem::remove(settings);
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) InjectChar(c);
    Pump();
  }
  void Press(int key, bool ctrl = false) {
    if (ctrl) InjectKey(VK_CONTROL, true);
    InjectKey(key, true);
    InjectKey(key, false);
    if (ctrl) InjectKey(VK_CONTROL, false);
    Pump();
  }
  std::vector<std::u16string> History() {
    std::vector<std::u16string> lines;
    for (int32_t n = 1; n <= pane->LineCount(); ++n) lines.push_back(pane->LineText(n));
    return lines;
  }
  using Lines = std::vector<std::u16string>;
};

TEST_F(CommandWindowTest, EnterRunsTheLineAndUpWalksTheHistory) {
  Type(u"? 6 * 7");
  Press(VK_RETURN);
  EXPECT_EQ(g_linesRun, Lines{u"? 6 * 7"});
  EXPECT_EQ(History(), (Lines{u"? 6 * 7", u""}));
  Type(u"x = 5");
  Press(VK_RETURN);
  Type(u"y = 6");
  Press(VK_RETURN);
  Press(VK_UP);
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_EQ(g_linesRun.back(), u"x = 5");
  EXPECT_EQ(History(), (Lines{u"? 6 * 7", u"x = 5", u"y = 6", u"x = 5", u""}));
  // Enter on the empty last line runs nothing and adds no line.
  size_t runs = g_linesRun.size();
  Press(VK_RETURN);
  EXPECT_EQ(g_linesRun.size(), runs);
  EXPECT_EQ(History().size(), 5u);
  // Ctrl+Enter never runs a line.
  Press(VK_UP);
  Press(VK_RETURN, true);
  EXPECT_EQ(g_linesRun.size(), runs);
}

TEST_F(CommandWindowTest, EditedHistoryLinesGetTheirTextBack) {
  Type(u"a = 1");
  Press(VK_RETURN);
  Press(VK_UP);
  Type(u"9");  // typed at the start of "a = 1"
  EXPECT_EQ(pane->LineText(1), u"9a = 1");
  Press(VK_DOWN);  // leaving the line unrun restores it
  EXPECT_EQ(pane->LineText(1), u"a = 1");
  Press(VK_UP);
  Type(u"b");
  Press(VK_RETURN);  // runs the edited text, appends it and restores the old
  EXPECT_EQ(g_linesRun.back(), u"ba = 1");
  EXPECT_EQ(History(), (Lines{u"a = 1", u"ba = 1", u""}));
}

TEST_F(CommandWindowTest, MarkedLinesRunAsOneLineAndTheHistoryStaysBounded) {
  pane->RunCommandText(u"a");
  pane->RunCommandText(u"b");
  editor::BlockInfo block;
  block.begin = {1, 1};
  block.end = {1, 3};
  pane->View().SelectRange(block, 3);
  uint8_t toBlockStart[] = {111, 0, 2, 35, 0};  // MarkPosition 2 (to the block's start), EndList
  pane->View().Run(toBlockStart);
  pane->RunCurrentLine();
  EXPECT_EQ(g_linesRun.back(), u"a; b  ");

  // 512 history lines: nothing goes while the cursor is on line 1.
  pane->View().ClearAll();
  std::u16string text;
  for (int i = 1; i <= 514; ++i) text += u"L" + Utf8ToUtf16(std::to_string(i)) + (i < 514 ? u"\r\n" : u"");
  pane->View().InsertText(text.c_str());
  pane->View().MoveTo(1, 1);
  EXPECT_FALSE(pane->TrimHistory());
  pane->View().MoveTo(5, 2);
  EXPECT_TRUE(pane->TrimHistory());
  EXPECT_EQ(pane->LineCount(), 512);
  EXPECT_EQ(pane->LineText(1), u"L3");
  EXPECT_EQ(pane->View().Position()->cursorLine, 3);
  EXPECT_EQ(pane->LineText(3), u"L5");
}

TEST_F(CommandWindowTest, LinesRunForTheUserShowInTheHistory) {
  Type(u"a = 1");
  Press(VK_RETURN);
  app.RunCommand(u"? 1");
  EXPECT_EQ(g_linesRun, (Lines{u"a = 1", u"? 1"}));
  EXPECT_EQ(History(), (Lines{u"a = 1", u"? 1", u""}));
}

// Message 4031 with a nonzero flag makes the window's work-area set current
// again; command 2053 clears the results pane.
TEST_F(CommandWindowTest, ActivationTakesItsWorkAreasAndClearEmptiesTheResults) {
  auto* view = pane->FrameView();
  ASSERT_NE(view, nullptr);
  const int own = view->workAreaSlot;
  ASSERT_GE(own, 0);
  const int other = data::NewSessionSlot();
  data::CreateSessionForSlot(other);
  data::SetActiveWorkAreaSlot(other);
  SendMessageW(pane->hwnd, kPaneActivationMessage, 0, 0);
  EXPECT_EQ(data::CurrentSessionSlot(), other);
  SendMessageW(pane->hwnd, kPaneActivationMessage, 1, 0);
  EXPECT_EQ(data::CurrentSessionSlot(), own);
  data::EndSessionSlot(other);
  CurrentOutputWindow()->WriteText(u"some output", 0, 11, 0xFFFF);
  EXPECT_EQ(view->ResultsLines(), std::vector<std::u16string>{u"some output"});
  SendMessageW(pane->hwnd, WM_COMMAND, 2053, 0);
  EXPECT_TRUE(view->ResultsLines().empty());
}

// Copy takes the results pane's selection while it has one, else the
// history's block; a press in the history drops that selection.
TEST_F(CommandWindowTest, CopyTakesTheResultsSelectionFirst) {
  CDualPaneView* view = pane->FrameView();
  ASSERT_NE(view, nullptr);
  auto* results = dynamic_cast<CDisplayWindow*>(CWnd::FromHandlePermanent(view->resultsPane));
  ASSERT_NE(results, nullptr);
  results->WriteText(u"abcdef", 0, 6, 0xFFFF);
  const int y = results->LineHeight() / 2, w = results->CharWidth();
  SendMessageW(results->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, y));
  SendMessageW(results->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3 * w + 1, y));
  SendMessageW(results->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3 * w + 1, y));
  ASSERT_TRUE(view->ResultsSelection(false));
  const auto clipboard = [] {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HGLOBAL data = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT))) {
      text = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  };
  Type(u"? 1");
  SendMessageW(pane->hwnd, WM_COMMAND, 0xE122, 0);  // what the frame's Edit > Copy reaches
  EXPECT_EQ(clipboard().substr(0, 3), "abc");
  // A press in the history drops it: copy is the history's block again.
  SendMessageW(pane->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(pane->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_FALSE(view->ResultsSelection(false));
  pane->View().SelectAll(true);
  SendMessageW(pane->hwnd, WM_COMMAND, 0xE122, 0);
  EXPECT_EQ(clipboard().substr(0, 3), "? 1");
}

std::u16string g_titleWhileRunning;
bool g_inputShownWhileRunning = true;
std::u16string FrameTitle() {
  char16_t title[64] = {};
  GetWindowTextW(CommandWindowFrameHandle(), title, 64);
  return title;
}
void RunAProgram(std::u16string_view line) {
  g_linesRun.emplace_back(line);
  NotifyProgramStarting(u"TEST");
  g_titleWhileRunning = FrameTitle();
  g_inputShownWhileRunning = IsWindowVisible(CCommandWnd::Current()->hwnd) != 0;
}

// A program started by a line of the window: the frame shows the results
// pane alone under string 31283 with the program's name, and both panes
// under string 31258 once it has ended.
TEST_F(CommandWindowTest, WhileAProgramRunsTheTitleNamesIt) {
  const int shell = TheShell().state;
  TheShell().state = 5;
  SetCommandLineRunner(RunAProgram);
  Type(u"do test");
  Press(VK_RETURN);
  EXPECT_EQ(g_titleWhileRunning, u"Command - running TEST");
  EXPECT_FALSE(g_inputShownWhileRunning);
  EXPECT_EQ(FrameTitle(), u"Command");
  EXPECT_TRUE(IsWindowVisible(pane->hwnd));
  // A program that no line of the window started leaves the title alone.
  NotifyProgramStarting(u"OTHER");
  EXPECT_EQ(FrameTitle(), u"Command");
  TheShell().state = shell;
}

// Changed settings reach the open command window without undoing what
// its kind asks for: the colouring switch takes its language away and
// gives it back, and after a change of key-map style its keys run through
// the new map at once.
TEST_F(CommandWindowTest, ChangedSettingsKeepTheWindowsOwnOptions) {
  editor::CScrivoGlobal* global = editor::TheScrivoGlobal();
  ASSERT_NE(global, nullptr);
  editor::EditKernelState* k = pane->View().Instance();
  ASSERT_NE(k, nullptr);
  auto ownOptions = [&] {
    return (k->modes & editor::kModeNoUndoWhileRunning) != 0 && (k->modes & editor::kModeAutoIndent) == 0 &&
           (k->options & 0x2) != 0;
  };
  EXPECT_TRUE(ownOptions());
  EXPECT_EQ(k->language, 4);
  const uint32_t word = global->OptionWord();
  auto apply = [&](int style, uint32_t options) { global->ApplyEditorSettings(style, options, 80, u"3", 3, u"32767", 0); };
  apply(0, word & ~editor::kOptionAutoColors);
  EXPECT_EQ(k->language, 0);
  EXPECT_TRUE(ownOptions());
  apply(0, word | editor::kOptionAutoColors);
  EXPECT_EQ(k->language, 4);
  apply(1, word);
  EXPECT_TRUE(ownOptions());
  Type(u"? 1");
  Press(VK_RETURN);
  EXPECT_EQ(g_linesRun, Lines{u"? 1"});
  apply(0, word);
}

std::vector<LPARAM> g_keyMenus;
WNDPROC g_rootProc = nullptr;
LRESULT RecordKeyMenu(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
    g_keyMenus.push_back(lParam);
    return 0;
  }
  return CallWindowProcW(g_rootProc, hwnd, message, wParam, lParam);
}

// An Alt key that a binding takes never reaches the menu bar; one that no
// binding takes goes on to the bar's mnemonics.
TEST_F(CommandWindowTest, AltKeysTheMapTakesNeverReachTheMenu) {
  HWND root = GetAncestor(pane->hwnd, GA_ROOT);
  g_rootProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(root, GWLP_WNDPROC));
  SetWindowLongPtrW(root, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordKeyMenu));
  g_keyMenus.clear();
  auto pressAlt = [&](int key) {
    InjectKey(VK_MENU, true);
    InjectKey(key, true);
    InjectKey(key, false);
    InjectKey(VK_MENU, false);
    Pump();
  };
  pressAlt('F');  // the default map binds no Alt+F
  ASSERT_EQ(g_keyMenus.size(), 1u);
  EXPECT_EQ(std::tolower(int(g_keyMenus[0])), 'f');
  editor::CScrivoGlobal* global = editor::TheScrivoGlobal();
  global->ApplyEditorSettings(1, global->OptionWord(), 80, u"3", 3, u"32767", 0);
  Type(u"x = 1");
  pressAlt('D');  // the classic map deletes the line
  EXPECT_EQ(pane->LineText(1), u"");
  EXPECT_EQ(g_keyMenus.size(), 1u);
  global->ApplyEditorSettings(0, global->OptionWord(), 80, u"3", 3, u"32767", 0);
  SetWindowLongPtrW(root, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_rootProc));
}

// Over the text the pointer is the I-beam, beside it the arrow.
TEST_F(CommandWindowTest, ThePointerIsTheIBeamOverTheText) {
  RECT client{};
  GetClientRect(pane->hwnd, &client);
  auto pointerAt = [&](int x, int y) {
    POINT at{x, y};
    ClientToScreen(pane->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageW(pane->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(pane->hwnd), HTCLIENT);
    return GetCursor();
  };
  EXPECT_EQ(pointerAt(client.right / 2, client.bottom / 2), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
  EXPECT_EQ(pointerAt(client.right + 2, 2), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

TEST(CommandWindowFolding, TabsLineFeedsAndCarriageReturns) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"a\tb", u"a b"},
      {u"a\nb", u"a b"},
      {u"a\rb", u"a;b"},
      {u"a\r\nb\r\n", u"a; b  "},
      {u"x\r\n", u"x  "},
      {u"x\r", u"x;"},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::FoldCommandText(c.in), c.out);
}

}  // namespace
}  // namespace vorn
