// The modal script's dialog answers: item actions taken in order before
// the button (texts, typed keys, entries, rows, checks, clicks, compares),
// a nested run taking the next line, button 0, and password edits masked
// in the log line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Filled by ScriptTestProc while the dialog is still open, since its items are gone once the modal
// call returns. RunScript puts a fresh value here for each run. The -1 defaults cannot be taken
// for row 0 or for an unchecked box, which is 0.
struct ScriptSeen {
  std::vector<std::pair<int, int>> commands;  // id, notification
  std::u16string first, secret;
  int list = -1, combo = -1, check = -1, boxAnswer = 0;
  std::vector<int> chosen;  // the rows chosen in the list of several choices
} scriptSeen;

// The class is compared by its text, not by its address, because one side is a string view. A list
// or combo box gets 40 units of height, the other classes 12.
ItemTemplate ScriptTestItem(const char16_t* cls, const char16_t* text, WORD id, DWORD style, short y) {
  ItemTemplate item;
  item.className = cls;
  item.title = text;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
  item.x = 4;
  item.y = y;
  item.cx = 80;
  item.cy = cls == std::u16string_view(u"ListBox") || cls == std::u16string_view(u"ComboBox") ? 40 : 12;
  return item;
}

// The order of the items is the Tab order, so Tab leaves 101 for 102 and 102 for 103.
std::string ScriptTestTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.cx = 200;
  t.cy = 200;
  t.title = u"Scripted";
  t.items = {ScriptTestItem(u"Edit", u"", 101, WS_BORDER | ES_AUTOHSCROLL, 4),
             ScriptTestItem(u"Edit", u"", 102, WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 18),
             ScriptTestItem(u"ListBox", u"", 103, WS_BORDER | LBS_NOTIFY, 32),
             ScriptTestItem(u"ComboBox", u"", 104, CBS_DROPDOWNLIST, 76),
             ScriptTestItem(u"Button", u"&Check", 105, BS_AUTOCHECKBOX, 120),
             ScriptTestItem(u"Button", u"&Ask", 106, BS_PUSHBUTTON, 134),
             ScriptTestItem(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON, 150),
             ScriptTestItem(u"Button", u"Cancel", IDCANCEL, BS_PUSHBUTTON, 166),
             ScriptTestItem(u"ListBox", u"", 107, WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, 180)};
  return BuildDialogTemplate(t);
}

std::u16string ScriptTextOf(HWND dialog, int id) {
  char16_t buffer[128] = {};
  GetDlgItemTextW(dialog, id, buffer, 128);
  return buffer;
}

// Stays open for other commands and ends on OK or Cancel. Both endings read the items first, so a
// test can also see what a cancelled dialog held.
intptr_t ScriptTestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char16_t* row : {u"alpha", u"beta", u"gamma"}) {
      SendDlgItemMessageW(dialog, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
      SendDlgItemMessageW(dialog, 104, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
      SendDlgItemMessageW(dialog, 107, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  scriptSeen.commands.push_back({id, code});
  // MessageBoxW runs its own modal loop inside this handler, so it takes its answer while the
  // outer script line is still at its !106 action.
  if (id == 106 && code == BN_CLICKED) scriptSeen.boxAnswer = MessageBoxW(dialog, u"Sure?", u"Ask", MB_YESNO);
  if (id == IDOK || id == IDCANCEL) {
    scriptSeen.first = ScriptTextOf(dialog, 101);
    scriptSeen.secret = ScriptTextOf(dialog, 102);
    scriptSeen.list = static_cast<int>(SendDlgItemMessageW(dialog, 103, LB_GETCURSEL, 0, 0));
    scriptSeen.combo = static_cast<int>(SendDlgItemMessageW(dialog, 104, CB_GETCURSEL, 0, 0));
    scriptSeen.check = static_cast<int>(SendDlgItemMessageW(dialog, 105, BM_GETCHECK, 0, 0));
    // LB_GETSEL answers LB_ERR, which is negative, on failure, hence the test for more than 0.
    for (int row = 0; row < 3; ++row)
      if (SendDlgItemMessageW(dialog, 107, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0) scriptSeen.chosen.push_back(row);
    EndDialog(dialog, id);
  }
  return 1;
}

struct ScriptRun {
  intptr_t result;
  std::string log;
};

// Clears the answers before the run so that an earlier line cannot reach this dialog, and after it
// so that an unused one cannot reach the next. The call blocks until EndDialog, so the captured
// log holds the entire run.
ScriptRun RunScript(std::initializer_list<const char16_t*> lines) {
  scriptSeen = ScriptSeen{};
  ClearModalAnswers();
  for (const char16_t* line : lines) PushModalAnswer(line);
  const std::string bytes = ScriptTestTemplate();
  ::testing::internal::CaptureStderr();
  const intptr_t result = DialogBoxIndirectParamW(nullptr, bytes.data(), nullptr, &ScriptTestProc, 0);
  ScriptRun run{result, ::testing::internal::GetCapturedStderr()};
  ClearModalAnswers();
  return run;
}

// Looks for the pair at any position; it proves neither order nor count.
bool ScriptSaw(int id, int code) {
  for (const auto& c : scriptSeen.commands)
    if (c.first == id && c.second == code) return true;
  return false;
}

TEST(DialogScript, ActionsRunInOrderBeforeTheButton) {
  // The text after 101= keeps its blank and ends where 103#2 begins. Rows count from 0, so #2
  // chooses gamma, and @beta finds row 1.
  const ScriptRun run = RunScript({u"dialog 1 101=two words 103#2 104@beta 105+"});
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(scriptSeen.first, u"two words");
  EXPECT_EQ(scriptSeen.list, 2);
  EXPECT_TRUE(ScriptSaw(103, LBN_SELCHANGE));
  EXPECT_EQ(scriptSeen.combo, 1);
  EXPECT_TRUE(ScriptSaw(104, CBN_SELCHANGE));
  EXPECT_EQ(scriptSeen.check, BST_CHECKED);
  EXPECT_TRUE(ScriptSaw(105, BN_CLICKED));
  // The box starts unchecked, so the pair ends at BST_UNCHECKED if the actions run left to right;
  // the other order would leave it checked.
  EXPECT_EQ(RunScript({u"dialog 1 105+ 105-"}).result, IDOK);
  EXPECT_EQ(scriptSeen.check, BST_UNCHECKED);
}

TEST(DialogScript, RowsOfAListOfSeveralChoicesAddUpAndAClickMayBeDouble) {
  // The third number of the click is its count: 2 makes LBN_DBLCLK, and without it the click is
  // single.
  const ScriptRun run = RunScript({u"dialog 1 107#0 107#2 103^4,4,2"});
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(scriptSeen.chosen, (std::vector<int>{0, 2}));
  EXPECT_TRUE(ScriptSaw(103, LBN_DBLCLK));
  // A single click is no double click.
  RunScript({u"dialog 1 103^4,4"});
  EXPECT_FALSE(ScriptSaw(103, LBN_DBLCLK));
}

TEST(DialogScript, TypedTextIsKeyInputAndMovingTheFocusChecksTheFieldLeft) {
  // Typed keys: A, b, blank, c, then Backspace takes the c away and d follows, giving Ab d.
  const ScriptRun run = RunScript({u"dialog 1 101:Ab c{BACKSPACE}d 102:x{TAB}"});
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(scriptSeen.first, u"Ab d");
  EXPECT_EQ(scriptSeen.secret, u"x");
  EXPECT_TRUE(ScriptSaw(101, EN_KILLFOCUS));  // left for 102
  EXPECT_TRUE(ScriptSaw(102, EN_KILLFOCUS));  // left by Tab
}

TEST(DialogScript, AClickedButtonsBoxTakesTheNextLine) {
  // The first line drives the dialog, whose click on 106 opens the box; the box then takes the
  // second line, and 6 is IDYES.
  const ScriptRun run = RunScript({u"dialog 1 !106", u"box 6"});
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(scriptSeen.boxAnswer, IDYES);
}

TEST(DialogScript, AWrongTextOrAMissingEntryCancelsWithOneLine) {
  ScriptRun run = RunScript({u"dialog 1 101=abc ?101=abd"});
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_NE(run.log.find("item 101 holds \"abc\", not \"abd\" -> cancel"), std::string::npos) << run.log;
  run = RunScript({u"dialog 1 104@delta"});
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_NE(run.log.find("item 104 lists no \"delta\" -> cancel"), std::string::npos) << run.log;
  EXPECT_EQ(RunScript({u"dialog 1 101=abc ?101=abc"}).result, IDOK);
  // Within reach, or out of it.
  EXPECT_EQ(RunScript({u"dialog 1 ?101+ ?105+"}).result, IDOK);
  // The minus asks for an item out of reach; 101 is visible and enabled, so the check fails.
  run = RunScript({u"dialog 1 ?101-"});
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_NE(run.log.find("item 101 is within reach -> cancel"), std::string::npos) << run.log;
}

TEST(DialogScript, ButtonZeroPressesNothingAndAnOpenDialogIsCancelled) {
  // Nothing in the script ends the dialog, so it is cancelled from outside; the text is still read
  // because the procedure treats IDCANCEL like IDOK.
  const ScriptRun run = RunScript({u"dialog 0 101=kept"});
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_EQ(scriptSeen.first, u"kept");
  EXPECT_NE(run.log.find("still open after its answer -> cancel"), std::string::npos) << run.log;
  // Here the script clicks Cancel itself, as IDCANCEL is 2.
  EXPECT_EQ(RunScript({u"dialog 0 !2"}).result, IDCANCEL);
}

TEST(DialogScript, APasswordNeverShowsInTheLog) {
  const ScriptRun run = RunScript({u"dialog 1 102=secret 101=open"});
  EXPECT_EQ(scriptSeen.secret, u"secret");
  EXPECT_EQ(run.log.find("secret"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("-> 1 102=****** 101=open"), std::string::npos) << run.log;
  // The compare fails, so the line about the cancelled dialog has two texts to hide, the one typed
  // and the one expected.
  const ScriptRun typed = RunScript({u"dialog 1 102:secret ?102=public"});
  EXPECT_EQ(typed.log.find("secret"), std::string::npos) << typed.log;
  EXPECT_EQ(typed.log.find("public"), std::string::npos) << typed.log;
}

}  // namespace
}  // namespace vorn
