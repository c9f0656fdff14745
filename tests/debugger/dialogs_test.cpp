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
#include "host/os/dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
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
  EXPECT_FALSE(Enabled(dialog, 500));
  EXPECT_EQ(prompts, (std::vector<UINT>{36741}));  // 1083 takes the focus
  SendMessageW(GetDlgItem(h, 1087), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(h, 1083), BM_CLICK, 0, 0);
  EXPECT_TRUE(Enabled(dialog, 500));
  Press(dialog, 500);
  EXPECT_FALSE(Enabled(dialog, 500));
  ForgetDebuggerSettings();
  EXPECT_EQ(GetOptionsVariablesSystem(), 1);
  EXPECT_EQ(GetOptionsShowExceptions(), 0);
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
    dialog.DestroyWindow();
  }
  // Emptied, then above the count: refused, the dialog stays; leading zeros read as the value.
  for (const char16_t* answer : {u"dialog 1 1012=", u"box 1", u"dialog 1 1012=11", u"box 1", u"dialog 1 1012=007"})
    PushModalAnswer(answer);
  CGoToDlg dialog(5, 1, 10);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.line, 7);
}

}  // namespace
}  // namespace vorn::debugger
