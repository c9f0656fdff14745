// The debugger's dialogs over the English library's templates: the
// Breakpoints dialog's rows and buttons through a sequence of steps over
// one store (the store changes at once, the list follows it), the
// condition dialog's answers, the go-to-line dialog's filter and range
// check through its modal run, the status prompts and the help contexts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "debugger/breakpoints.h"
#include "debugger/debugger_settings.h"
#include "debugger/dialogs/debugger_dialogs.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {
namespace {

std::vector<UINT> prompts;
std::vector<UINT> helpContexts;

void RecordPrompt(UINT id) { prompts.push_back(id); }
void RecordHelp(UINT context) { helpContexts.push_back(context); }

class DebuggerDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    settingsFile = "/tmp/vorndebug-dialogs-" + std::to_string(getpid()) + ".ini";
    std::remove(settingsFile.c_str());
    InitSettingsFileName(Utf8ToUtf16(settingsFile));
    ForgetDebuggerSettings();
    library = LoadLibraryW(Utf8ToUtf16(VORN_DEBUGGER_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    SetStatusPromptSink(RecordPrompt);
    SetHelpTopicRequest(RecordHelp);
    prompts.clear();
    helpContexts.clear();
  }
  void TearDown() override {
    SetStatusPromptSink(nullptr);
    SetHelpTopicRequest(nullptr);
    SetCurrentResourceHandle(nullptr);
    FreeLibrary(library);
    ClearModalAnswers();
    std::remove(settingsFile.c_str());
    InitSettingsFileName(u"");
    ForgetDebuggerSettings();
  }
  static bool Enabled(CDialog& dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog.GetSafeHwnd(), id)) != 0;
  }
  static void Press(CDialog& dialog, int id) {
    SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.GetSafeHwnd(), id)));
  }
  // Rows as "LINE|FILE|CONDITION".
  static std::vector<std::string> Rows(CBreakPointsDlg& dialog) {
    std::vector<std::string> out;
    for (int r = 0; r < dialog.RowCount(); ++r)
      out.push_back(Narrow(dialog.RowText(r, 0)) + "|" + Narrow(dialog.RowText(r, 1)) + "|" +
                    Narrow(dialog.RowText(r, 2)));
    return out;
  }
  // Go to, Delete, Delete all, Condition enabled.
  static std::string Buttons(CBreakPointsDlg& dialog) {
    std::string out;
    for (int id : {1053, 1054, 1055, 1056}) out += Enabled(dialog, id) ? '1' : '0';
    return out;
  }
  static void Select(CBreakPointsDlg& dialog, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(dialog.GetSafeHwnd(), 1052, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item));
  }
  static std::string Narrow(const std::u16string& text) { return Utf16ToUtf8(text); }

  std::string settingsFile;
  HINSTANCE library = nullptr;
  CBreakpointStore store;
};

TEST_F(DebuggerDialogs, TheBreakpointsListFollowsTheStoreStepByStep) {
  CBreakPointsDlg dialog(nullptr, store);
  ASSERT_TRUE(dialog.CreateModeless());
  // Empty: no rows; only Condition is enabled; the list has the focus.
  EXPECT_TRUE(Rows(dialog).empty());
  EXPECT_EQ(Buttons(dialog), "0001");
  EXPECT_EQ(dialog.lastGlobalRow, -1);
  // Two global conditions one after the other: the newer goes to row 0 too.
  PushModalAnswer(u"dialog 1063 1062=a>1");
  Press(dialog, 1056);
  PushModalAnswer(u"dialog 1063 1062=b");
  Press(dialog, 1056);
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"||b", "||a>1"}));
  EXPECT_EQ(store.GlobalConditions(), (std::vector<std::u16string>{u"a>1", u"b"}));
  EXPECT_EQ(dialog.lastGlobalRow, 1);
  // A global row selected: Go to stays disabled.
  EXPECT_EQ(Buttons(dialog), "0111");
  // The same global text again changes nothing.
  PushModalAnswer(u"dialog 1063 1062=b");
  Press(dialog, 1056);
  EXPECT_EQ(store.GlobalConditions().size(), 2u);
  EXPECT_EQ(Rows(dialog).size(), 2u);
  dialog.DestroyWindow();

  // Reopened over line breakpoints: globals first, then file by file and
  // line by line, one row a condition; Go to on a line row.
  store.AddBreakpoint(u"C:\\P\\Loop.prg", 4);
  store.AddConditionalBreakpoint(u"c:\\p\\loop.prg", 7, u"n=2");
  store.AddConditionalBreakpoint(u"c:\\p\\loop.prg", 7, u"n=3");
  CBreakPointsDlg second(nullptr, store);
  ASSERT_TRUE(second.CreateModeless());
  EXPECT_EQ(Rows(second), (std::vector<std::string>{"||a>1", "||b", "4|c:\\p\\loop.prg|", "7|c:\\p\\loop.prg|n=2",
                                                    "7|c:\\p\\loop.prg|n=3"}));
  EXPECT_EQ(second.RowValue(1), 1);
  EXPECT_EQ(second.RowValue(3), -1);
  EXPECT_EQ(second.SelectedRow(), 0);
  // A new condition on the selected conditional row goes right after it.
  Select(second, 3);
  EXPECT_EQ(second.SelectedRow(), 3);
  EXPECT_EQ(Buttons(second), "1111");
  PushModalAnswer(u"dialog 1063 1062=n=9");
  Press(second, 1056);
  EXPECT_EQ(Rows(second)[4], "7|c:\\p\\loop.prg|n=9");
  EXPECT_EQ(store.Files()[0]->lines[1]->conditions.size(), 3u);
  // Replace with the unchanged text: Cancel, nothing changes.
  Select(second, 4);
  PushModalAnswer(u"dialog 1064 1062=n=9");
  Press(second, 1056);
  PushModalAnswer(u"dialog 1064 1062=n>9");
  Press(second, 1056);
  EXPECT_EQ(Rows(second)[4], "7|c:\\p\\loop.prg|n>9");
  EXPECT_EQ(store.Files()[0]->lines[1]->conditions[2], u"n>9");
  // Deleting the last row selects the new last row; the store loses it.
  Select(second, 5);
  EXPECT_EQ(second.SelectedRow(), 5);
  Press(second, 1054);
  EXPECT_EQ(Rows(second).size(), 5u);
  EXPECT_EQ(second.SelectedRow(), 4);
  EXPECT_EQ(store.Files()[0]->lines[1]->conditions, (std::vector<std::u16string>{u"n=2", u"n>9"}));
  // A global row deleted removes the global condition.
  Select(second, 0);
  Press(second, 1054);
  EXPECT_EQ(store.GlobalConditions(), (std::vector<std::u16string>{u"b"}));
  EXPECT_EQ(second.lastGlobalRow, 0);
  // Go to ends the dialog with the row's file and line.
  Select(second, 1);
  Press(second, 1053);
  EXPECT_EQ(second.goToLine, 4);
  EXPECT_EQ(second.goToFile, u"c:\\p\\loop.prg");
  second.DestroyWindow();

  // Delete all clears the store; the only row deleted leaves no selection.
  CBreakPointsDlg third(nullptr, store);
  ASSERT_TRUE(third.CreateModeless());
  Press(third, 1055);
  EXPECT_TRUE(Rows(third).empty());
  EXPECT_FALSE(store.HasAnyBreakpoint());
  EXPECT_TRUE(store.GlobalConditions().empty());
  EXPECT_EQ(Buttons(third), "0001");
  EXPECT_EQ(third.lastGlobalRow, -1);
  third.DestroyWindow();
  store.AddBreakpoint(u"a.prg", 2);
  CBreakPointsDlg fourth(nullptr, store);
  ASSERT_TRUE(fourth.CreateModeless());
  Press(fourth, 1054);
  EXPECT_EQ(fourth.SelectedRow(), -1);
  EXPECT_EQ(Buttons(fourth), "0001");
  fourth.DestroyWindow();
}

TEST_F(DebuggerDialogs, SaveCheckColumnWidthsPromptsAndHelp) {
  SetBreakpointsSaveBreakpoints(0);
  CBreakPointsDlg dialog(nullptr, store);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_EQ(prompts, (std::vector<UINT>{36710}));  // the list takes the focus
  HWND check = GetDlgItem(dialog.GetSafeHwnd(), 1057);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(check, BM_CLICK, 0, 0);
  ForgetDebuggerSettings();
  EXPECT_EQ(GetBreakpointsSaveBreakpoints(), 1);  // written at once
  // The list's prompt while it has the focus; a button's after it.
  SetFocus(GetDlgItem(dialog.GetSafeHwnd(), 1052));
  prompts.clear();
  SetFocus(GetDlgItem(dialog.GetSafeHwnd(), 1055));
  SetFocus(GetDlgItem(dialog.GetSafeHwnd(), 1));  // Close has no prompt
  EXPECT_EQ(prompts, (std::vector<UINT>{0, 36713, 0}));
  Press(dialog, 9);
  EXPECT_EQ(helpContexts, (std::vector<UINT>{5000}));
  // The column widths are stored on close.
  SendDlgItemMessageW(dialog.GetSafeHwnd(), 1052, LVM_SETCOLUMNWIDTH, 1, 321);
  Press(dialog, 1);
  ForgetDebuggerSettings();
  EXPECT_EQ(GetBreakpointsBreakpointsDialogFileColWidth(), 321);
  EXPECT_EQ(GetBreakpointsBreakpointsDialogLineColWidth(), 50);
  dialog.DestroyWindow();
}

// F1 in a dialog's focused control, as the modal loop hands it to the
// dialog manager, asks for the dialog's help context as its Help button
// does; About and Go to line have none and ask nothing.
TEST_F(DebuggerDialogs, TheHelpKeyAsksForTheDialogsContext) {
  HMODULE stepskin = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN_LIBRARY).c_str());
  ASSERT_NE(stepskin, nullptr);
  CBreakPointsDlg breakpoints(nullptr, store);
  CBreakConditionDlg condition(nullptr, store, 0, u"", u"", -1, -1);
  CToolbarsDlg toolWindows(nullptr);
  COptionsDlg options(nullptr);
  CAboutDlg about(library, nullptr);
  CGoToDlg goTo(1, 1, 10);
  const struct {
    CDialog* dialog;
    std::vector<UINT> asked;
  } kCases[] = {{&breakpoints, {5000}}, {&condition, {5001}}, {&toolWindows, {5002}},
                {&options, {5003}},     {&about, {}},         {&goTo, {}}};
  for (const auto& c : kCases) {
    helpContexts.clear();
    ASSERT_TRUE(c.dialog->CreateModeless());
    MSG key{GetFocus(), WM_KEYDOWN, VK_F1, 0, 0, {}};
    ASSERT_NE(key.hwnd, nullptr);
    EXPECT_TRUE(IsDialogMessageW(c.dialog->GetSafeHwnd(), &key));
    EXPECT_EQ(helpContexts, c.asked) << c.dialog->templateId;
    c.dialog->DestroyWindow();
  }
  FreeLibrary(stepskin);
}

TEST_F(DebuggerDialogs, TheConditionDialogOpensInTheRowsScope) {
  // Without a selected row: global, Line and Replace disabled.
  CBreakConditionDlg global(nullptr, store, 0, u"", u"", -1, -1);
  ASSERT_TRUE(global.CreateModeless());
  EXPECT_EQ(IsDlgButtonChecked(global.GetSafeHwnd(), 1066), BST_CHECKED);
  EXPECT_FALSE(Enabled(global, 1065));
  EXPECT_FALSE(Enabled(global, 1064));
  Press(global, 9);
  EXPECT_EQ(helpContexts, (std::vector<UINT>{5001}));
  global.DestroyWindow();
  // A line row with a condition: line scope, Replace enabled.
  CBreakConditionDlg line(nullptr, store, 7, u"a.prg", u"n=1", -1, 2);
  ASSERT_TRUE(line.CreateModeless());
  EXPECT_EQ(IsDlgButtonChecked(line.GetSafeHwnd(), 1065), BST_CHECKED);
  EXPECT_TRUE(Enabled(line, 1065));
  EXPECT_TRUE(Enabled(line, 1064));
  char16_t text[64] = {};
  GetDlgItemTextW(line.GetSafeHwnd(), 1062, text, 64);
  EXPECT_EQ(std::u16string(text), u"n=1");
  line.DestroyWindow();
  // A condition of any length is stored cut at the entry's limit.
  store.AddBreakpoint(u"a.prg", 3);
  CBreakConditionDlg longer(nullptr, store, 3, u"a.prg", u"", -1, 0);
  ASSERT_TRUE(longer.CreateModeless());
  const std::u16string big(2000, u'x');
  SetDlgItemTextW(longer.GetSafeHwnd(), 1062, big.c_str());
  Press(longer, 1063);
  ASSERT_EQ(store.Files()[0]->lines[0]->conditions.size(), 1u);
  EXPECT_EQ(store.Files()[0]->lines[0]->conditions[0].size(), kMaxBreakpointEntry);
  longer.DestroyWindow();
}

TEST_F(DebuggerDialogs, PropertiesApplyOnceAndSwitchTheTabbedWindows) {
  SetOptionsVariablesSystem(0);
  SetScrivoEditorTabbedWindow(1);
  SetScrivoEditorTreeViewGraphics(1);
  int refills = 0;
  std::vector<bool> switches;
  OptionsDialogHost host;
  host.variablesChanged = [&] { ++refills; };
  host.switchTabbed = [&](bool tabbed) { switches.push_back(tabbed); };
  COptionsDlg dialog(nullptr, host);
  ASSERT_TRUE(dialog.CreateModeless());
  HWND h = dialog.GetSafeHwnd();
  EXPECT_EQ(IsDlgButtonChecked(h, 1083), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1087), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1090), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1088), BST_CHECKED);
  EXPECT_FALSE(Enabled(dialog, 500));
  EXPECT_EQ(prompts, (std::vector<UINT>{36741}));  // 1083 takes the focus
  SendMessageW(GetDlgItem(h, 1087), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(h, 1083), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(h, 1088), BM_CLICK, 0, 0);
  EXPECT_TRUE(Enabled(dialog, 500));
  Press(dialog, 500);
  EXPECT_FALSE(Enabled(dialog, 500));
  ForgetDebuggerSettings();
  EXPECT_EQ(GetOptionsVariablesSystem(), 1);
  EXPECT_EQ(GetOptionsShowExceptions(), 0);
  EXPECT_EQ(GetScrivoEditorTreeViewGraphics(), 0);
  EXPECT_TRUE(switches.empty());
  // OK after Apply without further changes applies nothing again.
  Press(dialog, 1);
  EXPECT_EQ(dialog.applied, 1);
  EXPECT_EQ(refills, 1);
  dialog.DestroyWindow();
  // The tabbed check changed: OK applies and asks for the switch.
  COptionsDlg second(nullptr, host);
  ASSERT_TRUE(second.CreateModeless());
  SendMessageW(GetDlgItem(second.GetSafeHwnd(), 1090), BM_CLICK, 0, 0);
  prompts.clear();
  SetFocus(GetDlgItem(second.GetSafeHwnd(), 1090));
  EXPECT_EQ(prompts.back(), 34260u);
  SetFocus(GetDlgItem(second.GetSafeHwnd(), 1088));
  EXPECT_EQ(prompts.back(), 34261u);
  Press(second, 1);
  EXPECT_EQ(switches, (std::vector<bool>{false}));
  EXPECT_EQ(second.applied, 1);
  Press(second, 9);
  EXPECT_EQ(helpContexts, (std::vector<UINT>{5003}));
  second.DestroyWindow();
}

TEST_F(DebuggerDialogs, GoToLineTakesDigitsAndRefusesNumbersOutsideTheRange) {
  {
    CGoToDlg dialog(5, 1, 10);
    ASSERT_TRUE(dialog.CreateModeless());
    HWND edit = GetDlgItem(dialog.GetSafeHwnd(), 1012);
    EXPECT_EQ(prompts, (std::vector<UINT>{36700}));
    SetWindowTextW(edit, u"");
    for (char16_t c : std::u16string(u"a-1 \b2"))
      SendMessageW(edit, WM_CHAR, c, 0);
    char16_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"12");  // letters, signs, blanks and Backspace dropped
    // The arrows beside the field step from the line within 1 to the count.
    HWND arrows = GetDlgItem(dialog.GetSafeHwnd(), 1013);
    int lowest = 0, highest = 0;
    SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest), reinterpret_cast<LPARAM>(&highest));
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 10);
    SetWindowTextW(edit, u"9");
    SendMessageW(arrows, WM_KEYDOWN, VK_UP, 0);
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"10");
    SendMessageW(arrows, WM_KEYDOWN, VK_UP, 0);  // the count is the last line
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"10");
    dialog.DestroyWindow();
  }
  // Emptied, then above the count: refused, the dialog stays; leading zeros read as the value.
  for (const char16_t* answer : {u"dialog 1 1012=", u"box 1", u"dialog 1 1012=11", u"box 1", u"dialog 1 1012=007"})
    PushModalAnswer(answer);
  CGoToDlg dialog(5, 1, 10);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.line, 7);
}

// The tool windows: rows from [Toolbars], a press on a row's box or Space
// toggles it, OK writes every setting and has the windows laid out anew,
// Cancel writes nothing.
TEST_F(DebuggerDialogs, ToolWindowsTickAndWriteTheirSettings) {
  SetToolbarsWatchComponent(0);
  SetToolbarsStackComponent(1);
  SetToolbarsTraceComponentDockable(0);
  int stored = 0, applied = 0;
  ToolbarsDialogHost host;
  host.storeVisibility = [&] { ++stored; };
  host.applyBars = [&] { ++applied; };
  auto checks = [](CMsgCheckListBox& list) {
    std::string out;
    for (int r = 0; r < list.RowCount(); ++r) out += list.Checked(r) ? '1' : '0';
    return out;
  };
  {
    CToolbarsDlg cancelled(nullptr, host);
    ASSERT_TRUE(cancelled.CreateModeless());
    EXPECT_EQ(checks(cancelled.OpenList()), "01001");  // Watch, Call stack, Variables, Trace, Standard
    EXPECT_EQ(checks(cancelled.DockableList()), "1110");
    EXPECT_EQ(stored, 1);  // the windows' visibility taken first
    cancelled.OpenList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    cancelled.OpenList().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(checks(cancelled.OpenList()), "11001");
    Press(cancelled, IDCANCEL);
    ForgetDebuggerSettings();
    EXPECT_EQ(GetToolbarsWatchComponent(), 0);
    EXPECT_EQ(applied, 0);
  }
  CToolbarsDlg dialog(nullptr, host);
  ASSERT_TRUE(dialog.CreateModeless());
  HWND h = dialog.GetSafeHwnd();
  // A press on the text selects without ticking; on the box it ticks.
  dialog.OpenList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
  EXPECT_EQ(checks(dialog.OpenList()), "01001");
  dialog.OpenList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  dialog.DockableList().SendMessage(LB_SETCURSEL, 3);
  dialog.DockableList().SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(checks(dialog.DockableList()), "1111");
  SendMessageW(GetDlgItem(h, 1074), BM_CLICK, 0, 0);
  Press(dialog, IDOK);
  ForgetDebuggerSettings();
  EXPECT_EQ(GetToolbarsWatchComponent(), 1);
  EXPECT_EQ(GetToolbarsStackComponent(), 1);
  EXPECT_EQ(GetToolbarsTraceComponentDockable(), 1);
  EXPECT_EQ(GetToolbarsShowTooltips(), 0);
  EXPECT_EQ(applied, 1);
}

// About: the picture is a button of the stepskin library's class showing
// bitmap 1003 with its purple pixels as the button's face.
TEST_F(DebuggerDialogs, TheAboutPictureIsABitmapButtonWithPurpleTransparent) {
  HMODULE stepskin = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN_LIBRARY).c_str());
  ASSERT_NE(stepskin, nullptr);
  {
    CAboutDlg dialog(library, nullptr);
    ASSERT_TRUE(dialog.CreateModeless());
    HWND picture = GetDlgItem(dialog.GetSafeHwnd(), 1003);
    ASSERT_NE(picture, nullptr);
    char16_t className[32] = {};
    GetClassNameW(picture, className, 32);
    EXPECT_EQ(std::u16string(className), u"BQenBtnIIa");
    ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
    UpdateWindow(dialog.GetSafeHwnd());
    MSG owed;
    while (PeekMessageW(&owed, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&owed);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(CopyWindowPixels(dialog.GetSafeHwnd(), &pixels, &width, &height));
    RECT r{};
    GetWindowRect(picture, &r);
    RECT d{};
    GetWindowRect(dialog.GetSafeHwnd(), &d);
    int purple = 0, red = 0, yellow = 0;
    for (int y = r.top - d.top; y < r.bottom - d.top; ++y)
      for (int x = r.left - d.left; x < r.right - d.left; ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        purple += p == 0x800080;
        red += p == 0xC00000;
        yellow += p == 0xFFFF00;
      }
    EXPECT_EQ(purple, 0);
    EXPECT_GT(red, 50);
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(dialog.HelpContext(0), 0u);
    dialog.DestroyWindow();
  }
  FreeLibrary(stepskin);
}

}  // namespace
}  // namespace vorn::debugger
