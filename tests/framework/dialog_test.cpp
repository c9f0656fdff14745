// Dialogs of the framework: modal runs answered by the modal script,
// modeless dialogs, data exchange that writes members only when every item
// read back, and the templates that cannot be shown.
#include <string>

#include <gtest/gtest.h>

#include "host/framework/dialog.h"
#include "host/framework/exceptions.h"
#include "host/framework/win_app.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Builds a set of in-memory dialog templates and a dialog class, then checks what modeless and
// modal runs do with them. Item makes the controls for TestTemplates, the fixture makes that
// module the current resource handle, and ExchangeDialog finds its template there by name. The
// control ids tie the template, the data exchange and the checks together, so a changed id has to
// change in all of them. Modal runs need their answer pushed before DoModal, while modeless
// dialogs are driven by messages to their controls.
ItemTemplate Item(const char16_t* cls, WORD id, DWORD style, short y) {
  ItemTemplate item;
  item.className = cls;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
  item.x = 4;
  item.y = y;
  item.cx = 60;
  item.cy = 10;
  return item;
}

// A module of the tests' own templates: "EXCHANGE" with every exchange
// kind, "BROKEN" whose bytes are not a template.
HMODULE TestTemplates() {
  // The lambda runs on the first call alone, so the module and its two resources are registered
  // once and every later SetUp gets the same handle.
  static HMODULE module = [] {
    HMODULE m = RegisterPseudoModule(u"FRAMEWORK_TEMPLATES.DLL");
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 140;
    t.title = u"Exchange";
    // The order of items is also the tab order, which the focus test relies on for 101 and 102.
    // WS_GROUP on 201 opens the radio group and WS_GROUP on 301 ends it, so 201 to 203 exclude one
    // another.
    t.items = {Item(u"Edit", 101, 0, 4),
               Item(u"Edit", 102, 0, 16),
               Item(u"Button", 103, BS_AUTOCHECKBOX, 28),
               Item(u"Button", 201, BS_AUTORADIOBUTTON | WS_GROUP, 40),
               Item(u"Button", 202, BS_AUTORADIOBUTTON, 52),
               Item(u"Button", 203, BS_AUTORADIOBUTTON, 64),
               Item(u"ListBox", 301, WS_GROUP, 76),
               Item(u"ComboBox", 302, CBS_DROPDOWNLIST, 88),
               Item(u"Button", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 110),
               Item(u"Button", IDCANCEL, BS_PUSHBUTTON, 122)};
    RegisterResource(m, MAKEINTRESOURCEW(RT_DIALOG), u"EXCHANGE", BuildDialogTemplate(t));
    // Three bytes are shorter than a template's fixed header. The resource is found but cannot be
    // read, which gives another error than a missing name.
    RegisterResource(m, MAKEINTRESOURCEW(RT_DIALOG), u"BROKEN", std::string("\x01\x02\x03", 3));
    return m;
  }();
  return module;
}

class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(u"EXCHANGE") {}
  std::u16string name = u"first";
  // radio counts from 0 within its group and is not a control id: 2 stands for button 203.
  int count = 7, checked = 1, radio = 2, listIndex = 1, comboIndex = 0;
  int initialised = 0;

  bool OnInitDialog() override {
    ++initialised;
    // The lists are filled before the base call, which moves the members into the controls:
    // selecting row 1 needs that row to exist.
    for (const char16_t* s : {u"a", u"b", u"c"}) {
      SendDlgItemMessageW(hwnd, 301, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessageW(hwnd, 302, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(DataExchange& dx) override {
    // The text comes before the integer, so a bad integer is met after item 101 was handled. The
    // modeless test uses this to show that name stays unchanged as well.
    dx.Text(101, name);
    dx.Int(102, count);
    dx.Check(103, checked);
    dx.Radio(201, radio);
    dx.ListIndex(301, listIndex);
    dx.ComboIndex(302, comboIndex);
  }
};

std::u16string ItemText(HWND dialog, int id) {
  // Text is cut to 63 characters plus the terminator, and the zeroed buffer yields an empty string
  // when nothing is copied.
  char16_t buffer[64] = {};
  GetDlgItemTextW(dialog, id, buffer, 64);
  return buffer;
}

struct Dialogs : testing::Test {
  void SetUp() override {
    // Dialogs look up their templates through this handle, so it is set before a test makes one.
    // Clearing the answers keeps a leftover script from answering the next test's modal run.
    SetCurrentResourceHandle(TestTemplates());
    ClearModalAnswers();
  }
  void TearDown() override { SetCurrentResourceHandle(nullptr); }
};

TEST_F(Dialogs, ModelessExchangeBothWays) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_EQ(dialog.initialised, 1);
  HWND d = dialog.hwnd;
  // Members into the controls.
  EXPECT_EQ(ItemText(d, 101), u"first");
  EXPECT_EQ(ItemText(d, 102), u"7");
  EXPECT_EQ(IsDlgButtonChecked(d, 103), 1u);
  EXPECT_EQ(IsDlgButtonChecked(d, 203), 1u);
  EXPECT_EQ(IsDlgButtonChecked(d, 201), 0u);
  EXPECT_EQ(SendDlgItemMessageW(d, 301, LB_GETCURSEL, 0, 0), 1);
  // Controls into the members.
  SetDlgItemTextW(d, 101, u"second");
  // Spaces around the number and a minus sign are accepted, so this reads as -42.
  SetDlgItemTextW(d, 102, u" -42 ");
  CheckDlgButton(d, 103, 0);
  CheckRadioButton(d, 201, 203, 201);
  SendDlgItemMessageW(d, 301, LB_SETCURSEL, 2, 0);
  SendDlgItemMessageW(d, 302, CB_SETCURSEL, 1, 0);
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.name, u"second");
  EXPECT_EQ(dialog.count, -42);
  EXPECT_EQ(dialog.checked, 0);
  EXPECT_EQ(dialog.radio, 0);
  EXPECT_EQ(dialog.listIndex, 2);
  EXPECT_EQ(dialog.comboIndex, 1);

  // An integer item that does not read: one message, the focus there, no member written.
  SetDlgItemTextW(d, 101, u"third");
  SetDlgItemTextW(d, 102, u"12x");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(dialog.UpdateData(true));
  const std::string log = testing::internal::GetCapturedStderr();
  // The first and last "box" are at the same place when the word occurs once. They would also
  // agree if it were absent, so the next check proves that a message was written.
  EXPECT_EQ(log.find("box"), log.rfind("box")) << log;
  EXPECT_NE(log.find("Please enter an integer."), std::string::npos) << log;
  EXPECT_EQ(GetFocus(), GetDlgItem(d, 102));
  EXPECT_EQ(dialog.name, u"second");
  EXPECT_EQ(dialog.count, -42);

  dialog.DestroyWindow();
  EXPECT_EQ(dialog.hwnd, nullptr);
  // A destroyed dialog must also leave the map from window handles to objects.
  EXPECT_EQ(CWnd::PermanentCount(), 0u);
}

TEST_F(Dialogs, ModalRunsTakeTheScriptsAnswer) {
  ExchangeDialog dialog;
  // The number is the result of the run: 2 is IDCANCEL.
  PushModalAnswer(u"dialog 2");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.initialised, 1);
  EXPECT_EQ(dialog.hwnd, nullptr);
  // OK exchanges the typed text into the member.
  ExchangeDialog accepted;
  // After the result, 1 for IDOK, come pairs of control id and text. The exchange on OK then turns
  // count from 7 into 5.
  PushModalAnswer(u"dialog 1 101=typed 102=5");
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_EQ(accepted.name, u"typed");
  EXPECT_EQ(accepted.count, 5);
  EXPECT_EQ(CWnd::PermanentCount(), 0u);
}

TEST_F(Dialogs, TheLanguageLibrarysPanel) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  // Replaces the fixture's module for this test, so 1160 and AboutBox are looked up in the
  // language library; TearDown resets the handle.
  SetCurrentResourceHandle(library);
  struct Panel : CDialog {
    Panel() : CDialog(1160) {}
    bool ran = false;
    // The assignment is also the return value: ran becomes true only when this was called and the
    // base call succeeded.
    bool OnInitDialog() override { return ran = CDialog::OnInitDialog(); }
  } panel;
  PushModalAnswer(u"dialog 2");
  EXPECT_EQ(panel.DoModal(), 2);
  EXPECT_TRUE(panel.ran);
  CDialog about(u"AboutBox");
  EXPECT_EQ(about.DoModal(), IDCANCEL);  // no script: cancelled
}

TEST_F(Dialogs, TemplatesThatCannotBeShown) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100}, nullptr, 0));
  struct Case {
    CDialog dialog;
    DWORD error;
  };
  Case missingNumber{CDialog(4711, &owner), ERROR_RESOURCE_NAME_NOT_FOUND};
  Case missingName{CDialog(u"NOSUCH", &owner), ERROR_RESOURCE_NAME_NOT_FOUND};
  Case broken{CDialog(u"BROKEN", &owner), ERROR_INVALID_PARAMETER};
  for (Case* c : {&missingNumber, &missingName, &broken}) {
    // Cleared on each turn, so an error left by the previous case cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(c->dialog.DoModal(), -1);
    EXPECT_EQ(GetLastError(), c->error);
    EXPECT_FALSE(c->dialog.CreateModeless());
    // A modal run disables its owner, so a run that fails must leave it enabled or the user could
    // not go on.
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    EXPECT_EQ(CWnd::PermanentCount(), 1u);  // the owner alone
  }
  owner.DestroyWindow();
}

TEST_F(Dialogs, FocusMovesAndTheDialogFont) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  dialog.GotoDlgCtrl(dialog.GetDlgItem(101));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.hwnd, 101));
  dialog.NextDlgCtrl();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.hwnd, 102));
  dialog.PrevDlgCtrl();
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.hwnd, 101));
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  CDialog::ApplyFont(dialog.hwnd, font);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(dialog.hwnd, 101, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(dialog.hwnd, IDOK, WM_GETFONT, 0, 0)), font);
  dialog.DestroyWindow();
}

TEST_F(Dialogs, TheApplicationsDialogColours) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  HDC hdc = GetDC(dialog.hwnd);
  const WPARAM context = reinterpret_cast<WPARAM>(hdc);
  {
    // The application ends with this block, before the dialog is destroyed, so the comparisons
    // with its brush have to stay inside.
    CWinApp app(u"colours");
    EXPECT_NE(dialog.SendMessage(WM_CTLCOLORDLG, context), 0);  // the dialog manager's own
    app.SetDialogColors(RGB(192, 192, 192), RGB(0, 0, 0));
    EXPECT_EQ(dialog.SendMessage(WM_CTLCOLORSTATIC, context), reinterpret_cast<LRESULT>(app.DialogBrush()));
    // The message returns the brush and also sets the background colour in the device context
    // passed as wParam.
    EXPECT_EQ(GetBkColor(hdc), RGB(192, 192, 192));
    EXPECT_EQ(dialog.SendMessage(WM_CTLCOLORDLG, context), reinterpret_cast<LRESULT>(app.DialogBrush()));
  }
  ReleaseDC(dialog.hwnd, hdc);
  dialog.DestroyWindow();
}

TEST_F(Dialogs, TheHelpCommandAsksForTheDialogsContext) {
  struct Helped : ExchangeDialog {
    UINT HelpContext(UINT) override { return 77; }
  } helped;
  CWinApp app(u"help");
  app.helpPath = u"VORN.HLP";
  ASSERT_TRUE(helped.CreateModeless());
  helped.SendMessage(WM_COMMAND, 1038);
  EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
  EXPECT_EQ(LastHelpRequest().file, u"VORN.HLP");
  helped.DestroyWindow();
}

TEST(FrameworkExceptions, OneFamilyAndFileCauses) {
  int caught = 0;
  // The unary plus turns each lambda into a plain function pointer. Without it the three closure
  // types differ and the list has no common type.
  for (auto thrower : {+[] { throw CUserException(); }, +[] { throw CResourceException(); },
                       +[] { CFileException::ThrowOsError(2, u"gone.dbf"); }}) {
    try {
      thrower();
    } catch (const CException& e) {
      // The exception is caught by reference and belongs to the language runtime, so Delete must
      // leave the object's storage alone.
      e.Delete();
      ++caught;
    }
  }
  EXPECT_EQ(caught, 3);
  try {
    CFileException::ThrowOsError(2, u"gone.dbf");
  } catch (const CFileException& e) {
    EXPECT_EQ(e.cause, CFileException::fileNotFound);
    EXPECT_EQ(e.osError, 2);
    EXPECT_EQ(e.fileName, u"gone.dbf");
  }
  // The arguments are Windows error codes. One without a mapping, tried here with 9999, becomes
  // genericException.
  EXPECT_EQ(CFileException::OsErrorToCause(32), CFileException::sharingViolation);
  EXPECT_EQ(CFileException::OsErrorToCause(112), CFileException::diskFull);
  EXPECT_EQ(CFileException::OsErrorToCause(9999), CFileException::genericException);
}

}  // namespace
}  // namespace vorn
