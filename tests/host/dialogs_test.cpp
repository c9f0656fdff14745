// The dialog manager and the drawn message box: keyboard navigation over a
// template of plain test controls, the modal loop with its owner and the
// modal script, templates that are not sound, and the message box's
// buttons, keys and picture.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Test controls answer WM_GETDLGCODE by their id as the real ones will:
// 101 an edit, 201-203 radio buttons, 1 the default button, 2 a button.
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The dialog manager asks with WM_GETDLGCODE before it treats a key as navigation. The edit
  // wants characters and arrows but not Tab, so Tab still moves the focus off it. The label, id
  // 0xFFFF, falls through to DLGC_STATIC, which lets its mnemonic pass on to the next control.
  if (message == WM_GETDLGCODE) {
    const int id = GetDlgCtrlID(hwnd);
    if (id == 101) return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (id >= 201 && id <= 203) return DLGC_RADIOBUTTON | DLGC_BUTTON;
    if (id == 1) return DLGC_DEFPUSHBUTTON | DLGC_BUTTON;
    if (id == 2) return DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON;
    return DLGC_STATIC;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<int> commands;
// Empty by default, and then a command leaves the dialog open.
std::function<void(HWND, int)> onCommand;  // what the dialog does with a command

// Never ends the dialog itself: a test does that through onCommand or onIdle, or leaves it to the
// modal script. Returning 1 for WM_INITDIALOG leaves the first focus to the dialog manager.
intptr_t RecordingDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return 1;
  if (message == WM_COMMAND) {
    commands.push_back(LOWORD(wParam));
    if (onCommand) onCommand(dialog, LOWORD(wParam));
    return 1;
  }
  return 0;
}

// One WM_ENTERIDLE as the owner got it. The enabled state is taken at that moment because it
// changes back once the modal loop ends.
struct Idle {
  WPARAM wParam;
  HWND dialog;
  bool ownerEnabled;
};
std::vector<Idle> idles;
// Runs inside the modal loop with the dialog still open, so a test can act on it from here; n
// counts from 1.
std::function<void(HWND dialog, size_t n)> onIdle;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE) {
    idles.push_back({wParam, reinterpret_cast<HWND>(lParam), IsWindowEnabled(hwnd) != 0});
    if (onIdle) onIdle(reinterpret_cast<HWND>(lParam), idles.size());
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::string NavigationTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  t.cx = 200;
  t.cy = 100;
  t.title = u"Navigation";
  t.pointSize = 8;
  t.face = u"MS Shell Dlg";
  // WS_GROUP on 201 and on 1 bounds the group 201 to 203, in which the arrow keys move. Only 101,
  // 201, 1 and 2 are tab stops. The label has no tab stop and stands right before 101, the item
  // its mnemonic leads to.
  struct Row {
    WORD id;
    const char16_t* text;
    DWORD style;
  } rows[] = {
      {0xFFFF, u"&Name", 0},
      {101, u"", WS_TABSTOP},
      {201, u"&First", WS_TABSTOP | WS_GROUP},
      {202, u"&Second", 0},
      {203, u"&Third", 0},
      {1, u"OK", WS_TABSTOP | WS_GROUP},
      {2, u"Cancel", WS_TABSTOP},
  };
  short y = 5;
  for (const Row& r : rows) {
    ItemTemplate item;
    item.className = u"VornDialogControl";
    item.title = r.text;
    item.id = r.id;
    item.style = r.style | WS_VISIBLE;
    item.x = 5;
    item.y = y;
    item.cx = 60;
    item.cy = 12;
    y = static_cast<short>(y + 13);
    t.items.push_back(item);
  }
  return BuildDialogTemplate(t);
}

class DialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (auto [name, proc] : {std::pair<const char16_t*, WNDPROC>{u"VornDialogControl", ControlProc},
                              std::pair<const char16_t*, WNDPROC>{u"VornDialogOwner", OwnerProc}}) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = proc;
      wc.lpszClassName = name;
      RegisterClassExW(&wc);
    }
  }
  // The recorders and the modal answers outlive a test, so they are emptied here. The owner is
  // made active to give the tests of activation a known start.
  void SetUp() override {
    commands.clear();
    idles.clear();
    onCommand = nullptr;
    onIdle = nullptr;
    ClearModalAnswers();
    owner_ = CreateWindowExW(0, u"VornDialogOwner", u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 400,
                             nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(owner_);
  }
  // The hooks go first: they may refer to locals of the test, which are gone by now, and
  // destroying the owner still sends messages. The pump then takes what is left in the queue.
  void TearDown() override {
    onIdle = nullptr;
    onCommand = nullptr;
    DestroyWindow(owner_);
    Pump(nullptr);
    ClearModalAnswers();
  }
  // A message IsDialogMessageW has handled must not be dispatched again, or the control would get
  // the key a second time. With a null dialog the messages go the plain way.
  static void Pump(HWND dialog) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog && IsDialogMessageW(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Alt goes down before the key and up after it, so the key arrives as a mnemonic. The injected
  // input is handled by the pump before this returns.
  static void Key(HWND dialog, int vk, bool alt = false) {
    if (alt) InjectKey(VK_MENU, true);
    InjectKey(vk, true);
    InjectKey(vk, false);
    if (alt) InjectKey(VK_MENU, false);
    Pump(dialog);
  }
  HWND owner_ = nullptr;
};

TEST_F(DialogTest, KeyboardNavigation) {
  const std::string bytes = NavigationTemplate();
  HWND dialog = CreateDialogFromTemplate(nullptr, bytes.data(), bytes.size(), owner_, RecordingDialog, 0);
  ASSERT_NE(dialog, nullptr);
  SetActiveWindow(dialog);
  auto item = [&](int id) { return GetDlgItem(dialog, id); };
  EXPECT_EQ(GetFocus(), item(101));
  // The high word says that there is a default button, the low word is its id, 1.
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), 0x534B0001);
  // A focusFirst of 0 goes on from the step before, so the first four steps walk one full Tab
  // round: 101, 201, 1, 2 and back to 101. Return in the edit presses the default button, Escape
  // sends 2, and Alt+N goes through the label to 101.
  struct Step {
    int focusFirst;  // 0: where it is
    int vk;
    bool alt;
    int focusAfter;
    int command;  // the WM_COMMAND it sends, 0 none
  } steps[] = {
      {101, VK_TAB, false, 201, 0}, {0, VK_TAB, false, 1, 0},     {0, VK_TAB, false, 2, 0},
      {0, VK_TAB, false, 101, 0},   {201, VK_DOWN, false, 202, 0}, {101, VK_RETURN, false, 101, 1},
      {101, VK_ESCAPE, false, 101, 2}, {2, 'N', true, 101, 0},
  };
  for (const Step& s : steps) {
    if (s.focusFirst) SetFocus(item(s.focusFirst));
    commands.clear();
    Key(dialog, s.vk, s.alt);
    EXPECT_EQ(GetFocus(), item(s.focusAfter)) << "key " << s.vk << " from " << s.focusFirst;
    EXPECT_EQ(commands, s.command ? std::vector<int>{s.command} : std::vector<int>{}) << "key " << s.vk;
  }
  RECT r{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dialog, &r));
  EXPECT_GT(r.right, 0);
  DestroyWindow(dialog);
}

TEST_F(DialogTest, TheModalLoopDisablesItsOwnerAndSendsItIdle) {
  const std::string bytes = NavigationTemplate();
  // 5 is no button's id, so the result can only have come through EndDialog.
  onIdle = [](HWND dialog, size_t) { EndDialog(dialog, 5); };
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, bytes.data(), owner_, RecordingDialog, 0), 5);
  ASSERT_FALSE(idles.empty());
  EXPECT_EQ(idles[0].wParam, MSGF_DIALOGBOX);
  EXPECT_NE(idles[0].dialog, nullptr);
  EXPECT_FALSE(idles[0].ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(GetActiveWindow(), owner_);
  EXPECT_FALSE(IsWindow(idles[0].dialog));
}

// A box owned by one window while another top-level window is active gives
// the activation back to that window; one that has gone by then, or is
// disabled, leaves it to the owner.
TEST_F(DialogTest, TheModalLoopGivesTheActivationBackToTheWindowActiveBeforeIt) {
  HWND other = CreateWindowExW(0, u"VornDialogOwner", u"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  const std::string bytes = NavigationTemplate();
  // 0 leaves the other window usable, 1 disables it and 2 hides it while the dialog is open; just
  // in the first case it becomes active again.
  for (int ending : {0, 1, 2}) {
    SetActiveWindow(other);
    EnableWindow(other, kTrue);
    onIdle = [&](HWND dialog, size_t) {
      if (ending == 1) EnableWindow(other, kFalse);
      if (ending == 2) ShowWindow(other, SW_HIDE);
      EndDialog(dialog, 5);
    };
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, bytes.data(), owner_, RecordingDialog, 0), 5);
    EXPECT_EQ(GetActiveWindow(), ending == 0 ? other : owner_) << ending;
    ShowWindow(other, SW_SHOWNA);
  }
  DestroyWindow(other);
}

// A dialog procedure that throws, while the dialog starts or while it runs,
// ends the dialog: the exception reaches the caller, the owner is enabled
// again and no dialog window is left.
TEST_F(DialogTest, AProcedureThatThrowsLeavesNoDialogAndFreesItsOwner) {
  const std::string bytes = NavigationTemplate();
  // Static because the lambda must capture nothing to turn into a procedure pointer. made also
  // gives the handle of a dialog whose creating call throws and so returns none.
  static UINT throwOn = 0;
  static HWND made = nullptr;
  auto proc = [](HWND dialog, UINT message, WPARAM, LPARAM) -> intptr_t {
    made = dialog;
    if (message == throwOn) throw std::runtime_error("dialog failed");
    return message == WM_INITDIALOG ? 1 : 0;
  };
  for (UINT message : {static_cast<UINT>(WM_INITDIALOG), static_cast<UINT>(WM_COMMAND)}) {
    throwOn = message;
    made = nullptr;
    // The scripted press of button 1 is what brings WM_COMMAND in the second round.
    PushModalAnswer(u"dialog 1");
    EXPECT_THROW(DialogBoxIndirectParamW(nullptr, bytes.data(), owner_, proc, 0), std::runtime_error) << message;
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(IsWindow(made)) << message;
    EXPECT_TRUE(IsWindowEnabled(owner_)) << message;
  }
  throwOn = WM_INITDIALOG;
  EXPECT_THROW(CreateDialogIndirectParamW(nullptr, bytes.data(), owner_, proc, 0), std::runtime_error);
  EXPECT_FALSE(IsWindow(made));
  throwOn = 0;
}

TEST_F(DialogTest, TheModalScriptSetsItemsThenPressesTheButton) {
  const std::string bytes = NavigationTemplate();
  std::vector<std::u16string> read;
  // An empty name keeps the dialog open after button 1, so the modal loop has to take a further
  // answer.
  onCommand = [&](HWND dialog, int id) {
    char16_t text[64];
    GetDlgItemTextW(dialog, 101, text, 64);
    read.push_back(text);
    if (id == 1 && text[0]) EndDialog(dialog, 1);  // the dialog's own check: a name is needed
  };
  // read holds the name at each command. In the second case the first answer gives an empty name
  // and is turned down, the second ends the dialog with 1. Without answers the procedure gets
  // IDCANCEL and ends nothing, yet the call still returns IDCANCEL.
  struct Case {
    std::vector<const char16_t*> script;
    intptr_t result;
    std::vector<std::u16string> read;
  } cases[] = {
      {{u"dialog 1 101=abc"}, 1, {u"abc"}},
      {{u"dialog 1 101=", u"dialog 1 101=two words 202=x"}, 1, {u"", u"two words"}},
      {{}, IDCANCEL, {u""}},                  // cancelled: the dialog gets IDCANCEL and ignores it
      {{u"dialog 1 101="}, IDCANCEL, {u"", u""}},  // the check keeps it open, then no answer is left
  };
  for (const Case& c : cases) {
    read.clear();
    for (const char16_t* line : c.script) PushModalAnswer(line);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, bytes.data(), owner_, RecordingDialog, 0), c.result);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, c.read);
  }
}

TEST_F(DialogTest, TemplatesThatAreNotSoundAreRefused) {
  const std::string good = NavigationTemplate();
  std::string manyItems = good;
  // Bytes 8 and 9 are the item count, low byte first. With both set it reads 0xFFFF, while the
  // data holds seven items.
  manyItems[8] = '\xFF';  // an item count of 0xFF07 items
  manyItems[9] = '\xFF';
  for (const std::string& bad : {good.substr(0, 12), good.substr(0, good.size() - 3), manyItems})
    EXPECT_EQ(CreateDialogFromTemplate(nullptr, bad.data(), bad.size(), owner_, RecordingDialog, 0), nullptr);
  // This template is well formed, but its item's class is not registered: no dialog is made at
  // all, not one without the item.
  DialogTemplate unknown;
  ItemTemplate item;
  item.className = u"NoSuchClass";
  unknown.items.push_back(item);
  const std::string missing = BuildDialogTemplate(unknown);
  EXPECT_EQ(CreateDialogFromTemplate(nullptr, missing.data(), missing.size(), owner_, RecordingDialog, 0), nullptr);
}

TEST_F(DialogTest, TheMessageBoxButtonsAndKeys) {
  // Without a Cancel button Escape and WM_CLOSE do nothing, so MB_YESNO takes three idles until Y
  // answers it. A box with OK alone takes Escape as OK.
  struct Case {
    UINT type;
    std::vector<int> keys;  // one per idle; 0 posts WM_CLOSE to the box
    int answer;
    size_t idlesAtLeast;
  } cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, {'N'}, IDNO, 1},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL, 1},
      {MB_YESNO, {VK_ESCAPE, 0, 'Y'}, IDYES, 3},
      {MB_OK, {VK_ESCAPE}, IDOK, 1},
  };
  for (const Case& c : cases) {
    // onIdle picks its key by the number of idles, so the count starts again for each case.
    idles.clear();
    std::vector<RECT> buttons;
    int focused = 0;
    LONG defaultStyle = 0;
    RECT units{0, 0, 50, 14};
    onIdle = [&](HWND box, size_t n) {
      if (n == 1) {
        // An absent button still adds an empty rectangle, which keeps the places fixed: 0 Yes, 1
        // No, 2 Cancel.
        for (int id : {IDYES, IDNO, IDCANCEL}) {
          RECT r{};
          if (HWND b = GetDlgItem(box, id)) GetWindowRect(b, &r);
          buttons.push_back(r);
        }
        focused = GetDlgCtrlID(GetFocus());
        defaultStyle = GetWindowLongW(GetDlgItem(box, IDYES), GWL_STYLE);
        MapDialogRect(box, &units);
      }
      if (n > c.keys.size()) return;
      const int vk = c.keys[n - 1];
      if (vk == 0) {
        PostMessageW(box, WM_CLOSE, 0, 0);
        return;
      }
      InjectKey(vk, true);
      InjectKey(vk, false);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(owner_, u"Save changes?", u"VORN", c.type), c.answer) << c.type;
    testing::internal::GetCapturedStderr();
    EXPECT_GE(idles.size(), c.idlesAtLeast) << c.type;
    // The low four bits name the set of buttons; the icon bits above them would spoil the
    // comparison.
    if ((c.type & 0xF) == MB_YESNOCANCEL) {
      EXPECT_LT(buttons[0].left, buttons[1].left);
      EXPECT_LT(buttons[1].left, buttons[2].left);
      EXPECT_EQ(buttons[0].right - buttons[0].left, units.right);  // 50 x 14 dialog units
      EXPECT_EQ(buttons[0].bottom - buttons[0].top, units.bottom);
      EXPECT_TRUE(defaultStyle & BS_DEFPUSHBUTTON);
      EXPECT_EQ(focused, IDYES);
    }
  }
}

TEST_F(DialogTest, TheMessageBoxLooksAsItShould) {
  char folder[] = "/tmp/vorn-snapshots-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  setenv("VORN_SNAPSHOTS", folder, 1);
  testing::internal::CaptureStderr();
  // No script line and no key is given, so the box answers with its default button, and 6 in the
  // log is IDYES.
  EXPECT_EQ(MessageBoxW(nullptr, u"Save changes?", u"VORN", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "box: VORN: Save changes? -> 6\n");
  unsetenv("VORN_SNAPSHOTS");
  const std::string shot = std::string(folder) + "/box-1.png";
  const PngDifference d = ComparePng(shot, std::string(HOST_FIXTURES) + "/message_box_question.png", 16);
  ASSERT_TRUE(d.loaded) << shot;
  EXPECT_TRUE(d.sameSize);
  // At most one pixel in 200 may differ: 100 of 20000 pass, 101 do not.
  EXPECT_LE(d.differing * 200, d.total) << d.differing << " of " << d.total << " pixels differ";
  std::remove(shot.c_str());
  rmdir(folder);
}

// A snapshot folder that does not exist is named once, and every box still answers.
TEST_F(DialogTest, AMissingSnapshotFolderIsToldOnce) {
  const std::string folder = "/tmp/vorn-no-such-folder-" + std::to_string(getpid()) + "/shots";
  setenv("VORN_SNAPSHOTS", folder.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, u"First", u"VORN", MB_OK), IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, u"Second", u"VORN", MB_OK), IDOK);
  const std::string told = testing::internal::GetCapturedStderr();
  unsetenv("VORN_SNAPSHOTS");
  // The whole log is compared, so a second complaint before the second box would fail the test.
  EXPECT_EQ(told, "VORN_SNAPSHOTS: cannot save snapshots in " + folder +
                      ": No such file or directory\nbox: VORN: First -> 1\nbox: VORN: Second -> 1\n");
}

}  // namespace
}  // namespace vorn
