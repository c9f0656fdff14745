/*
 * Checks the focused control before another one acts on a key or a click. The check is mostly a
 * WM_KILLFOCUS sent to that control while it keeps the focus: an int is cleared before, and a
 * non-zero value afterwards counts as an error. Enter, Alt+letter and mouse clicks go through it
 * and are held back on an error, unless an exemption applies. The attach functions give each
 * control a pointer to that int, so the controls of a dialog have to share one, and it has to
 * outlive them.
 */
#include "design/dialogs/valid_controls.h"

#include "engine/objects/dialog_checks.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr size_t kMnemonicTextCapacity = 63;  // at most 62 characters
// Set in a key message when the key was already down, so holding Alt+letter does not start the
// check again and again.
constexpr LPARAM kRepeatBit = 1 << 30;         // bit 14 of the key flags
// Read as characters these key codes are the letters a to i: 97 is keypad 1 and also 'a'. The
// letter test alone would let them through.
constexpr WPARAM kFirstKeypadDigit = 96, kLastKeypadDigit = 105;

std::u16string ClassOf(HWND window, int capacity) {
  char16_t name[32] = {};
  GetClassNameW(window, name, capacity);
  return name;
}

std::u16string TextOf(HWND window, size_t capacity) {
  std::u16string text(capacity, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(capacity))));
  return text;
}

void SendCommand(CWnd* dialog, HWND control) {
  if (!dialog || !control) return;
  dialog->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), reinterpret_cast<LPARAM>(control));
}

bool PointOver(HWND window, LPARAM clientPoint) {
  POINT p{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
  ClientToScreen(window, &p);
  RECT r{};
  GetWindowRect(window, &r);
  return PtInRect(&r, p);
}

// The mouse protocol of the validating push buttons (both kinds).
template <class Button>
LRESULT ValidButtonDown(Button& b) {
  // With the focus in an edit, default handling is bypassed because it would move the focus to the
  // button before the edit had been checked. The button is only drawn pressed, and the capture
  // brings the release back here even from outside.
  if (!IsFocusInEdit()) return b.Default();
  b.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  b.SendMessage(BM_SETSTATE, 1);
  SetCapture(b.hwnd);
  return 0;
}

template <class Button>
LRESULT ValidButtonUp(Button& b, LPARAM lParam) {
  if (!IsFocusInEdit()) return b.Default();
  b.SendMessage(BM_SETSTATE, 0);
  ReleaseCapture();
  // Released outside the button, no command is sent. The focus still moves to the button if the
  // edit passes the check; otherwise the default look given on the press is taken back.
  if (!PointOver(b.hwnd, lParam)) {
    if (ValidateFocus(b.errorFlag))
      SetFocus(b.hwnd);
    else
      b.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, 1);
    return 0;
  }
  HWND focus = GetFocus();
  // The command goes out with the focus still in the edit. noValidation or an exempt window
  // holding the focus skips the check; otherwise a failed check drops the click.
  if (!b.noValidation && focus && focus != b.exempt && !ValidateFocus(b.errorFlag)) return 0;
  SendCommand(b.dialog, b.hwnd);
  return 0;
}

}  // namespace

bool ValidateFocus(int* errorFlag) {
  int scratch = 0;
  int* flag = errorFlag ? errorFlag : &scratch;
  *flag = 0;
  // Sent, not posted, so the handler has finished when the flag is read, and the focus itself does
  // not move. With a null errorFlag only the local scratch is read, and the answer is true.
  if (HWND focus = GetFocus()) SendMessageW(focus, WM_KILLFOCUS, 0, 0);
  return *flag == 0;
}

// ---- the edits' shared part

bool CValidEditControl::PreChar(CWnd& edit, WPARAM ch) {
  // A true answer means the character is used up. GetDlgCode asks for all keys, so the dialog
  // manager does not act on Tab and Enter for the edit and it has to be done here.
  if (ch == u'\t') {
    if (dialog) dialog->SendMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
    return true;
  }
  if (ch == u'\r') {
    int scratch = 0;
    int* flag = errorFlag ? errorFlag : &scratch;
    *flag = 0;
    // The focus never really left, so WM_SETFOCUS follows at once to undo what the edit does on
    // losing it. IDOK goes to the parent only if the flag is still 0.
    edit.SendMessage(WM_KILLFOCUS, 0, 0);
    edit.SendMessage(WM_SETFOCUS, 0, 0);
    if (*flag == 0)
      if (CWnd* parent = edit.GetParent()) parent->SendMessage(WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

LRESULT CValidEditControl::GetDlgCode(LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  const bool escape = msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
                      (msg->wParam == VK_ESCAPE || msg->wParam == 27);
  // Escape is not claimed, which leaves it to the dialog manager to turn into IDCANCEL. A query
  // without a message also gets only DLGC_HASSETSEL.
  if (!msg || escape) return DLGC_HASSETSEL;
  return DLGC_WANTALLKEYS | DLGC_HASSETSEL;
}

// Alt+N looks for a control with "&N" in its text. No match, or a match after a passed check, goes
// on to default processing as usual. After a failed check, or for an exempt target,
// SuppressMnemonic first takes the mnemonic away; for an exempt target RestoreMnemonic later sends
// the command itself.
LRESULT CValidEditControl::OnSysKeyDownFor(CWnd& edit, WPARAM key, LPARAM flags) {
  const char16_t letter = static_cast<char16_t>(key);
  if (!IsAlphaCharStrict(letter) || (flags & kRepeatBit) || (key >= kFirstKeypadDigit && key <= kLastKeypadDigit))
    return edit.Default();
  std::u16string mnemonic = u"&";
  mnemonic += CharToUpper(letter);
  HWND found = FindMnemonicControl(dialog, mnemonic);
  if (!found) return edit.Default();
  if (!IsExempt(found)) {
    int scratch = 0;
    int* flag = errorFlag ? errorFlag : &scratch;
    *flag = 0;
    edit.SendMessage(WM_KILLFOCUS, 0, 0);
    if (*flag == 0) {
      edit.SendMessage(WM_SETFOCUS, 0, 0);
      return edit.Default();
    }
  }
  SuppressMnemonic(edit, found, letter);
  return edit.Default();
}

void CValidEditControl::SuppressMnemonic(CWnd& edit, HWND mnemonicTarget, char16_t letter) {
  target = mnemonicTarget;
  savedText = TextOf(target, kMnemonicTextCapacity);
  std::u16string stripped = savedText;
  std::u16string upper = u"&", lower = u"&";
  upper += CharToUpper(letter);
  lower += CharToLower(letter);
  // FindMnemonicControl compares in upper case, so the real text may hold either form. Removing
  // just the ampersand turns "&Next" into "Next", and the WM_SYSCHAR that follows finds no
  // mnemonic there.
  size_t at = stripped.find(upper);
  if (at == std::u16string::npos) at = stripped.find(lower);
  if (at != std::u16string::npos) stripped.erase(at, 1);
  SendMessageW(target, WM_SETREDRAW, 0, 0);
  SetWindowTextW(target, stripped.c_str());
  edit.SendMessage(WM_SETFOCUS, 0, 0);
  // Posted rather than sent: the WM_SYSCHAR of this key press is already queued and has to be
  // handled while the ampersand is missing.
  edit.PostMessage(kRestoreMnemonicMessage);
  // An Alt+letter that matches nothing makes Windows beep, so the beep is off until
  // RestoreMnemonic puts the saved state back.
  savedBeep = GetWarningBeep();
  SetWarningBeep(false);
}

void CValidEditControl::RestoreMnemonic() {
  if (!target) {
    return;
  }
  HWND restored = target;
  // Cleared before any message goes out, so that a second restore message finds nothing to do.
  target = nullptr;
  if (IsWindow(restored)) {
    SetWindowTextW(restored, savedText.c_str());
    SendMessageW(restored, WM_SETREDRAW, 1, 0);
  }
  SetWarningBeep(savedBeep);
  if (IsExempt(restored) && IsWindow(restored)) SendCommand(dialog, restored);
}

void CValidEditControl::Bind(int* flag, CWnd* owner, HWND exemptFirst, HWND exemptSecond) {
  errorFlag = flag;
  dialog = owner;
  exempt1 = exemptFirst;
  exempt2 = exemptSecond;
}

// ---- CMsgValidEdit

const MessageMapEntry CMsgValidEdit::messageEntries[] = {
    VORN_MESSAGE(WM_CHAR, CMsgValidEdit::OnCharValid),
    VORN_MESSAGE(WM_SYSKEYDOWN, CMsgValidEdit::OnSysKeyDown),
    VORN_MESSAGE(WM_GETDLGCODE, CMsgValidEdit::OnGetDlgCode),
    VORN_MESSAGE(kRestoreMnemonicMessage, CMsgValidEdit::OnRestoreMnemonic),
    VORN_MESSAGE(WM_LBUTTONDOWN, CMsgValidEdit::OnLButtonDown),
};
const MessageMap CMsgValidEdit::messageMap{"CMsgValidEdit", &CMsgEdit::messageMap, CMsgValidEdit::messageEntries};

bool CMsgValidEdit::AttachPlain(UINT itemId, int* flag, CWnd* owner, HWND exemptFirst, HWND exemptSecond) {
  Bind(flag, owner, exemptFirst, exemptSecond);
  return hwnd ? true : SubclassDlgItem(itemId, owner);
}

LRESULT CMsgValidEdit::OnCharValid(WPARAM wParam, LPARAM lParam) {
  if (PreChar(*this, wParam)) return 0;
  return CMsgEdit::OnChar(wParam, lParam);
}

LRESULT CMsgValidEdit::OnSysKeyDown(WPARAM wParam, LPARAM lParam) { return OnSysKeyDownFor(*this, wParam, lParam); }
LRESULT CMsgValidEdit::OnGetDlgCode(WPARAM, LPARAM lParam) { return GetDlgCode(lParam); }

LRESULT CMsgValidEdit::OnRestoreMnemonic(WPARAM, LPARAM) {
  RestoreMnemonic();
  return 0;
}

LRESULT CMsgValidEdit::OnLButtonDown(WPARAM, LPARAM) {
  if (vorn::GetFocus() != hwnd && dialog) {
    int scratch = 0;
    int* flag = errorFlag ? errorFlag : &scratch;
    *flag = 0;
    // Here the focus really moves: with lParam 1, wParam names the window to focus. If the flag is
    // set during that move, the click is dropped.
    dialog->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd), 1);
    if (*flag) return 0;
  }
  return Default();
}

// ---- CValidSpin

const MessageMapEntry CValidSpin::messageEntries[] = {
    VORN_MESSAGE(WM_CHAR, CValidSpin::OnCharValid),
    VORN_MESSAGE(WM_SYSKEYDOWN, CValidSpin::OnSysKeyDown),
    VORN_MESSAGE(WM_GETDLGCODE, CValidSpin::OnGetDlgCode),
    VORN_MESSAGE(kRestoreMnemonicMessage, CValidSpin::OnRestoreMnemonic),
};
const MessageMap CValidSpin::messageMap{"CValidSpin", &CSpinBoxEdit::messageMap, CValidSpin::messageEntries};

LRESULT CValidSpin::OnCharValid(WPARAM wParam, LPARAM lParam) {
  if (PreChar(*this, wParam)) return 0;
  return CSpinBoxEdit::OnChar(wParam, lParam);
}

LRESULT CValidSpin::OnSysKeyDown(WPARAM wParam, LPARAM lParam) { return OnSysKeyDownFor(*this, wParam, lParam); }
LRESULT CValidSpin::OnGetDlgCode(WPARAM, LPARAM lParam) { return GetDlgCode(lParam); }

LRESULT CValidSpin::OnRestoreMnemonic(WPARAM, LPARAM) {
  RestoreMnemonic();
  return 0;
}

// ---- buttons, list and combo box

const MessageMapEntry CMsgValidSButton::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CMsgValidSButton::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CMsgValidSButton::OnLButtonUp),
};
const MessageMap CMsgValidSButton::messageMap{"CMsgValidSButton", &CMsgButton::messageMap,
                                              CMsgValidSButton::messageEntries};

bool CMsgValidSButton::Attach(UINT itemId, CWnd* owner, uint32_t message, int* flag, HWND exemptWindow,
                              bool noValidationFlag) {
  // The fields are filled before subclassing, since the mouse handlers can read them from then on.
  messageId = message;
  exempt = exemptWindow;
  errorFlag = flag;
  dialog = owner;
  noValidation = noValidationFlag;
  return SubclassDlgItem(itemId, owner);
}

LRESULT CMsgValidSButton::OnLButtonDown(WPARAM, LPARAM) { return ValidButtonDown(*this); }
LRESULT CMsgValidSButton::OnLButtonUp(WPARAM, LPARAM lParam) { return ValidButtonUp(*this, lParam); }

const MessageMapEntry CMsgValidGButton::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CMsgValidGButton::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CMsgValidGButton::OnLButtonUp),
};
const MessageMap CMsgValidGButton::messageMap{"CMsgValidGButton", &CMsgGButton::messageMap,
                                              CMsgValidGButton::messageEntries};

LRESULT CMsgValidGButton::OnLButtonDown(WPARAM, LPARAM) { return ValidButtonDown(*this); }
LRESULT CMsgValidGButton::OnLButtonUp(WPARAM, LPARAM lParam) { return ValidButtonUp(*this, lParam); }

const MessageMapEntry CMsgValidButton::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CMsgValidButton::OnLButtonDown),
};
const MessageMap CMsgValidButton::messageMap{"CMsgValidButton", &CMsgButton::messageMap,
                                             CMsgValidButton::messageEntries};

LRESULT CMsgValidButton::OnLButtonDown(WPARAM, LPARAM) {
  // A button that already has the focus skips the check, which would otherwise send WM_KILLFOCUS
  // to the button itself.
  if (vorn::GetFocus() != hwnd && !ValidateFocus(errorFlag)) return 0;
  return Default();
}

const MessageMapEntry CValidListBox::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CValidListBox::OnLButtonDown),
};
const MessageMap CValidListBox::messageMap{"CValidListBox", &CListBox::messageMap, CValidListBox::messageEntries};

LRESULT CValidListBox::OnLButtonDown(WPARAM, LPARAM) {
  if (vorn::GetFocus() != hwnd && !ValidateFocus(errorFlag)) return 0;
  return Default();
}

const MessageMapEntry CMsgValidCombo::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CMsgValidCombo::OnLButtonDown),
};
const MessageMap CMsgValidCombo::messageMap{"CMsgValidCombo", &CMsgCombo::messageMap, CMsgValidCombo::messageEntries};

bool CMsgValidCombo::Attach(UINT itemId, CWnd* owner, uint32_t message, int* flag) {
  messageId = message;
  errorFlag = flag;
  return SubclassDlgItem(itemId, owner);
}

LRESULT CMsgValidCombo::OnLButtonDown(WPARAM, LPARAM) {
  HWND focus = vorn::GetFocus();
  // The focus may sit in the combo box's own edit child. A click on the arrow does not leave the
  // combo box then, so no check is made.
  if (focus != hwnd && !IsChild(hwnd, focus) && !ValidateFocus(errorFlag)) return 0;
  return Default();
}

// ---- attaching and the small routines

bool AttachMsgEdit(CMsgValidEdit& edit, UINT itemId, int* errorFlag, CWnd* dialog, HWND exempt1, HWND exempt2,
                   uint32_t messageId, uint32_t style) {
  // An edit attached earlier only gets the new message and style. Bind comes last, so a failed
  // attach leaves the earlier binding as it was.
  if (edit.hwnd) {
    edit.SetMessage(messageId, style);
  } else if (!edit.Attach(itemId, dialog, messageId, style)) {
    return false;
  }
  edit.Bind(errorFlag, dialog, exempt1, exempt2);
  return true;
}

bool AttachSpinControl(CValidSpin& spin, UINT itemId, int* errorFlag, CWnd* dialog, HWND exempt2, int32_t minimum,
                       int32_t maximum, int32_t initialValue, uint32_t messageId) {
  if (!spin.AttachInteger(itemId, dialog, minimum, maximum, initialValue, messageId)) return false;
  spin.Bind(errorFlag, dialog, nullptr, exempt2);
  return true;
}

bool AttachSpinControlReal(CValidSpin& spin, UINT itemId, int* errorFlag, CWnd* dialog, HWND exempt2, float minimum,
                           float maximum, float initialValue, uint32_t messageId) {
  if (!spin.AttachReal(itemId, dialog, minimum, maximum, initialValue, messageId)) return false;
  spin.Bind(errorFlag, dialog, nullptr, exempt2);
  return true;
}

bool AttachMsgControl4(CMsgValidGButton& button, UINT itemId, CWnd* dialog, uint32_t messageId, int* errorFlag,
                       HWND exemptWindow, bool noValidation) {
  button.messageId = messageId;
  button.exempt = exemptWindow;
  button.errorFlag = errorFlag;
  button.dialog = dialog;
  button.noValidation = noValidation;
  return button.SubclassDlgItem(itemId, dialog);
}

bool AttachMsgControl3(CMsgValidButton& button, UINT itemId, CWnd* dialog, uint32_t messageId, int* errorFlag) {
  button.messageId = messageId;
  button.errorFlag = errorFlag;
  return button.SubclassDlgItem(itemId, dialog);
}

bool AttachMsgControl5(CValidListBox& list, UINT itemId, CWnd* dialog, int* errorFlag) {
  list.errorFlag = errorFlag;
  list.dialog = dialog;
  return list.SubclassDlgItem(itemId, dialog);
}

// Can be called again: buttons already attached, or absent from the dialog, are skipped. Cancel
// alone gets noValidation, so it works while an edit holds a bad value. The buttons structure has
// to live as long as the dialog, because each button keeps a pointer to its errorFlag.
void AttachDialogButtons(ValidatedDialogButtons& buttons, CWnd* dialog) {
  struct Row {
    CMsgValidSButton* button;
    UINT id;
    bool noValidation;
  } rows[] = {{&buttons.ok, IDOK, false}, {&buttons.cancel, IDCANCEL, true}, {&buttons.help, 9, false}};
  for (const Row& row : rows)
    if (!row.button->hwnd && GetDlgItem(dialog->hwnd, static_cast<int>(row.id)))
      row.button->Attach(row.id, dialog, 0, &buttons.errorFlag, nullptr, row.noValidation);
}

bool IsFocusInDialog(int* errorFlag, CWnd* dialog) {
  HWND focus = GetFocus();
  if (!focus || !dialog || !IsChild(dialog->hwnd, focus)) return false;
  if (errorFlag) *errorFlag = 0;
  return true;
}

bool ValidateNumericField(CSpinBoxEdit& spinEdit, bool report) {
  char16_t buffer[30] = {};
  GetWindowTextW(spinEdit.hwnd, buffer, 30);
  const std::optional<int32_t> value = ParseFieldInteger(buffer);
  // For a range of 1 to 10, text that is no whole number is reported as the value 0. The
  // subtraction is done in double so that a minimum at the low end of int32_t does not wrap.
  if (!value) {
    // No whole number: outside the range, said as any value outside it is.
    CheckValueInRange(spinEdit.minimum, spinEdit.maximum, static_cast<double>(spinEdit.minimum) - 1, report);
    return false;
  }
  return CheckValueInRange(spinEdit.minimum, spinEdit.maximum, *value, report);
}

bool IsFocusInEdit() {
  HWND focus = GetFocus();
  // Six with the terminator leaves five characters, enough to tell "Edit" from longer names that
  // begin with it. A subclassed edit keeps its class name and counts too.
  return focus && ClassOf(focus, 6) == u"Edit";
}

// The beep setting belongs to the whole session, not to this process, so whoever turns it off has
// to put the old state back.
void SetWarningBeep(bool on) { SystemParametersInfoW(SPI_SETBEEP, on ? 1 : 0, nullptr, SPIF_SENDWININICHANGE); }

bool GetWarningBeep() {
  BOOL on = kTrue;
  SystemParametersInfoW(SPI_GETBEEP, 0, &on, 0);
  return on != 0;
}

// The mnemonic has to come in upper case, as the child texts are folded to it: "&Next" becomes
// "&NEXT", which holds "&N". Edits are passed over because their text is content, not a label. The
// first enabled match in z-order wins.
HWND FindMnemonicControl(CWnd* dialog, const std::u16string& mnemonic) {
  if (!dialog) return nullptr;
  for (HWND child = GetWindow(dialog->hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowEnabled(child) || ClassOf(child, 32) == u"Edit") continue;
    std::u16string text = TextOf(child, kMnemonicTextCapacity);
    for (char16_t& c : text) c = CharToUpper(c);
    if (text.find(mnemonic) != std::u16string::npos) return child;
  }
  return nullptr;
}

}  // namespace vorn
