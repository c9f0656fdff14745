// The validated-field protocol over a test dialog whose check refuses the
// text "bad": clicks, Tab, Enter, Alt+letter and Escape never act on an
// invalid field, Cancel and an exempt mnemonic act without the check.
#include <string>

#include "design/dialogs/valid_controls.h"
#include "host/framework/dialog.h"
#include "host/os/nonclient.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Injects real keys and clicks into a dialog to see which commands run while its field is invalid.
// When the focus leaves the field, the kill-focus handler sets the shared error flag for "bad" and
// posts a recheck message, whose handler brings the focus back and counts a report. The buttons
// are attached to the same flag, so they can tell that their press must not act. Each Open makes a
// new dialog, with its counters at zero.
class CheckedDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CheckedDialog(CWnd* parent) : CDialog(kFieldsDialog, parent) {}
  bool OnInitDialog() override {
    AttachDialogButtons(buttons, this);
    // The field and the other button both get the address of the flag inside buttons, so a refusal
    // is seen in one place.
    AttachMsgEdit(field, kFirstEdit, &buttons.errorFlag, this, nullptr, vorn::GetDlgItem(hwnd, IDCANCEL), 0, 0);
    other.Attach(kOtherButton, this, 0, &buttons.errorFlag, nullptr, false);
    return CDialog::OnInitDialog();
  }
  // OnOK and OnCancel do not call the base class, so the dialog stays open and a test can read the
  // counters and destroy it itself.
  void OnOK() override { ++oks; }
  void OnCancel() override { ++cancels; }
  ValidatedDialogButtons buttons;
  CMsgValidEdit field;
  CMsgValidSButton other;
  int oks = 0, cancels = 0, others = 0, reports = 0;

 private:
  void OnFieldKillFocus() {
    if (!IsFocusInDialog(&buttons.errorFlag, this)) return;
    if (field.GetWindowText() == u"bad") {
      buttons.errorFlag = 1;
      // The recheck is posted because this code runs in the middle of a focus change; setting the
      // focus back from here would interfere with the change still under way.
      PostMessage(kRecheckFieldMessage, kFirstEdit);
    }
  }
  LRESULT OnRecheck(WPARAM, LPARAM) {
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kFirstEdit));
    ++reports;
    return 1;
  }
  void OnOther() { ++others; }
};

const MessageMapEntry CheckedDialog::messageEntries[] = {
    VORN_CONTROL(EN_KILLFOCUS, kFirstEdit, CheckedDialog::OnFieldKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CheckedDialog::OnRecheck),
    VORN_COMMAND(kOtherButton, CheckedDialog::OnOther),
};
const MessageMap CheckedDialog::messageMap{"CheckedDialog", &CDialog::messageMap, CheckedDialog::messageEntries};

struct ValidatedTest : KitFixture {
  std::unique_ptr<CheckedDialog> d;
  void Open(const std::u16string& text) {
    d = std::make_unique<CheckedDialog>(frame);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
    // The text is in place before the field gets the focus, and the queue is emptied afterwards,
    // so a test starts with no activation or focus messages pending.
    SetWindowTextW(GetDlgItem(dialog, kFirstEdit), text.c_str());
    SetFocus(GetDlgItem(dialog, kFirstEdit));
    Pump();
  }
  void TearDown() override {
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    KitFixture::TearDown();
  }
  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  bool FocusInField() const { return GetFocus() == Item(kFirstEdit); }
};

TEST_F(ValidatedTest, OkActsOnlyOnAValidFieldAndCancelNeverChecks) {
  Open(u"bad");
  Click(Item(IDOK));
  EXPECT_EQ(d->oks, 0);
  EXPECT_EQ(d->reports, 1);
  EXPECT_TRUE(FocusInField());
  Click(Item(IDCANCEL));
  EXPECT_EQ(d->cancels, 1);
  // The field still holds "bad", so an unchanged count shows that Cancel ran no check.
  EXPECT_EQ(d->reports, 1);
  d->DestroyWindow();

  Open(u"good");
  Click(Item(IDOK));
  EXPECT_EQ(d->oks, 1);
  EXPECT_EQ(d->reports, 0);
}

TEST_F(ValidatedTest, ABlockedMnemonicKeepsTheFocusWithoutABeepAndLeavesTheLabel) {
  Open(u"bad");
  const UINT beeps = MessageBeepCount();
  // T is the mnemonic of the "O&ther" button.
  KeyWith(VK_MENU, 'T');
  EXPECT_TRUE(FocusInField());
  EXPECT_EQ(d->others, 0);
  EXPECT_EQ(MessageBeepCount(), beeps);
  EXPECT_EQ(Text(kOtherButton), u"O&ther");
  EXPECT_TRUE(GetWarningBeep());  // restored
  EXPECT_EQ(d->reports, 1);
}

TEST_F(ValidatedTest, AnExemptMnemonicSendsItsCommandWithoutTheCheck) {
  // Both texts must give the same result, which shows that the exempt mnemonic does not depend on
  // the field.
  for (const char16_t* text : {u"bad", u"good"}) {
    Open(text);
    KeyWith(VK_MENU, 'C');
    EXPECT_EQ(d->cancels, 1) << Utf16ToUtf8(text);
    EXPECT_EQ(d->reports, 0) << Utf16ToUtf8(text);
    EXPECT_EQ(Text(IDCANCEL), u"&Cancel");
    d->DestroyWindow();
  }
}

TEST_F(ValidatedTest, AValidMnemonicMovesTheFocusAsUsual) {
  Open(u"good");
  KeyWith(VK_MENU, 'T');
  EXPECT_EQ(d->others, 1);
  EXPECT_FALSE(FocusInField());
}

TEST_F(ValidatedTest, EnterPressesOkOnceOnlyInAValidField) {
  Open(u"good");
  Key(VK_RETURN);
  EXPECT_EQ(d->oks, 1);
  // Enter runs OK while the focus stays in the field, unlike the mnemonic, which moves it.
  EXPECT_TRUE(FocusInField());
  d->DestroyWindow();
  Open(u"bad");
  Key(VK_RETURN);
  EXPECT_EQ(d->oks, 0);
  EXPECT_EQ(d->reports, 1);
  EXPECT_TRUE(FocusInField());
}

TEST_F(ValidatedTest, TabLeavesOnlyAValidFieldAndEscapeCancels) {
  Open(u"bad");
  Key(VK_TAB);
  EXPECT_TRUE(FocusInField());
  EXPECT_EQ(d->reports, 1);
  // Escape is pressed with "bad" still in the field, so cancelling does not need a valid text.
  Key(VK_ESCAPE);
  EXPECT_EQ(d->cancels, 1);
  d->DestroyWindow();
  Open(u"good");
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), Item(kSecondEdit));
}

TEST_F(ValidatedTest, AButtonPressedAndReleasedOutsideExecutesNothing) {
  for (const char16_t* text : {u"bad", u"good"}) {
    Open(text);
    RECT r{};
    GetWindowRect(Item(IDOK), &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    InjectMouseMove(x, y);
    Pump();
    InjectMouseButton(0, true, x, y);
    Pump();
    EXPECT_TRUE(FocusInField());  // the field is not checked yet
    // 40 pixels below the button's lower edge is outside it, so the release there is no click.
    InjectMouseMove(x, r.bottom + 40);
    Pump();
    InjectMouseButton(0, false, x, r.bottom + 40);
    Pump();
    EXPECT_EQ(d->oks, 0) << Utf16ToUtf8(text);
    const bool valid = std::u16string(text) == u"good";
    // The press still tries to move the focus: with "good" it ends on OK, with "bad" it returns to
    // the field.
    EXPECT_EQ(GetFocus() == Item(IDOK), valid) << Utf16ToUtf8(text);
    // A capture left behind would keep sending later mouse input to the button.
    EXPECT_EQ(GetCapture(), nullptr);
    d->DestroyWindow();
  }
}

TEST(WarningBeep, SwitchedOffItIsSilentAndReadsBack) {
  SetWarningBeep(false);
  EXPECT_FALSE(GetWarningBeep());
  const UINT before = MessageBeepCount();
  MessageBeep(MB_ICONWARNING);
  EXPECT_EQ(MessageBeepCount(), before);
  // The setting outlasts this test, so it is switched on again for those that follow.
  SetWarningBeep(true);
  EXPECT_TRUE(GetWarningBeep());
  MessageBeep(MB_ICONWARNING);
  EXPECT_EQ(MessageBeepCount(), before + 1);
}

}  // namespace
}  // namespace vorn::kit_tests
