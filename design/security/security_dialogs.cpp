/*
 * Runs three modal dialogs over the shared security system object: the administrator's log-on, the
 * entry of one user and a user's log-on. RunProtectAdministration opens the administration frame
 * only after the administrator's log-on has ended with IDOK, while .db tables take a separate
 * dialog. RunUserLogon either verifies a user and makes him the session's user, or just collects
 * what was typed and hands it back in the record. RegisterSecurityDialogs gives these entry points
 * to the data layer as callbacks. Each OnOK reads its boxes afresh, refuses empty or wrong input
 * while the dialog stays open, and ends the dialog once the system has accepted the entry.
 */
#include "design/security/security_dialogs.h"

#include <initializer_list>
#include <string>

#include "data/engine/engine_text.h"
#include "data/workarea/session_security.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/spin_box_edit.h"
#include "design/security/cantrix_password.h"
#include "design/security/protect_dialog.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kConfirmPrompt = 33497, kAdminPasswordMessage = 33498, kPasswordsDiffer = 33501,
                   kUserExists = 33505, kNoPassword = 33506, kNoGroup = 33507, kNoUserName = 33508,
                   kUserNameMessage = 33509, kGroupMessage = 33510, kPasswordMessage = 33511,
                   kFullNameMessage = 33512, kLogonUserMessage = 33513, kLogonGroupMessage = 33514,
                   kLogonPasswordMessage = 33515, kLogonRefused = 33521, kAdminRefused = 33522,
                   kAdministeredElsewhere = 33526, kRetryRefusedQuestion = 33527, kLevelMessage = 33488,
                   kLogonCaption = 20616;
// Counted in characters. The password limit serves both as the box's typing limit and as the
// capacity SecretItemText reads with, so the two must stay equal: a smaller capacity there would
// silently cut a password.
constexpr int kNameLimit = 8, kPasswordLimit = 16, kFullNameLimit = 31;
constexpr int kMostTries = 3;

// Selecting from 0 to -1 marks the whole text, so the next key typed replaces the old entry.
void SelectWholeText(HWND dialog, int item) {
  HWND box = vorn::GetDlgItem(dialog, item);
  vorn::SetFocus(box);
  SendMessageW(box, EM_SETSEL, 0, -1);
}

void FocusItem(HWND dialog, int item) { vorn::SetFocus(vorn::GetDlgItem(dialog, item)); }

void Limit(HWND dialog, int item, int limit) { SendDlgItemMessageW(dialog, item, EM_LIMITTEXT, limit, 0); }

// A box that must not be empty: its message and the item the focus goes to.
struct RequiredItem {
  // Worked out by the caller while the list is built, so a condition can depend on more than the
  // box, as with a password that only a new user must give.
  bool missing;
  unsigned message;
  int item;
};

// The first missing item is told and focused: true when one is.
bool RefusedAsEmpty(CDialog& dialog, std::initializer_list<RequiredItem> items) {
  // The order of the list decides what is told: with both user name and group empty, only the
  // entry listed first gets its message and the focus. The caller must return on true and leave
  // the dialog open.
  for (const RequiredItem& check : items) {
    if (!check.missing) continue;
    ShowSecurityMessage(dialog, check.message);
    FocusItem(dialog.hwnd, check.item);
    return true;
  }
  return false;
}

CWnd* OwnerOf(HWND parent) { return parent ? CWnd::FromHandle(parent) : FocusedDialog(); }

}  // namespace

void WipeSecret(std::u16string& text) {
  // Through a volatile pointer, so that the stores are not left out as dead.
  volatile char16_t* p = text.data();
  // The overwriting has to come before clear(), after which size() is 0 and the loop would touch
  // nothing.
  for (size_t i = 0; i < text.size(); ++i) p[i] = u'\0';
  text.clear();
}

// The result is the caller's to wipe; the working buffer is wiped here. An empty box and a failed
// read both give an empty string.
std::u16string SecretItemText(HWND dialog, int item, int capacity) {
  std::u16string buffer(static_cast<size_t>(capacity) + 1, u'\0');
  // The count passed to Windows includes the closing null: for a capacity of 16 the buffer has 17
  // places and at most 16 characters come back.
  const int n = GetDlgItemTextW(dialog, item, buffer.data(), capacity + 1);
  std::u16string text(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
  WipeSecret(buffer);
  return text;
}

// The message box carries the title of the dialog it belongs to.
void ShowSecurityMessage(CDialog& dialog, unsigned id) {
  App().MessageBox(ResourceString(id), dialog.GetWindowText(), kMbOk | kMbIconExclamation);
}

// ---- the administrator's log-on

const MessageMapEntry CLogonToProtectDialog::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kAdminPasswordBox, CLogonToProtectDialog::OnPasswordChange),
};
const MessageMap CLogonToProtectDialog::messageMap{"CLogonToProtectDialog", &CDialog::messageMap,
                                                   CLogonToProtectDialog::messageEntries};

CLogonToProtectDialog::CLogonToProtectDialog(bool confirm, data::IDbSystem& security, CWnd* parent,
                                             std::u16string firstText)
    : CDialog(kLogonToProtectTemplate, parent), confirmation(confirm), system(security), typed(std::move(firstText)) {}

// The confirming dialog holds its own copy of the first entry, which goes when the dialog does.
CLogonToProtectDialog::~CLogonToProtectDialog() { WipeSecret(typed); }

bool CLogonToProtectDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  RemoveHelpButton(hwnd);
  passwordEdit.Attach(kAdminPasswordBox, this, kAdminPasswordMessage, 0);
  Limit(hwnd, kAdminPasswordBox, kPasswordLimit);
  // The box starts empty, so OK starts disabled. OnPasswordChange enables it with the first
  // character and disables it again when the last one is deleted.
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), kFalse);
  if (confirmation) SetDlgItemTextW(hwnd, kAdminPrompt, std::u16string(ResourceString(kConfirmPrompt)).c_str());
  CenterWindow();
  return result;
}

void CLogonToProtectDialog::OnPasswordChange() {
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), GetWindowTextLengthW(vorn::GetDlgItem(hwnd, kAdminPasswordBox)) > 0);
}

void CLogonToProtectDialog::OnOK() {
  std::u16string text = SecretItemText(hwnd, kAdminPasswordBox, kPasswordLimit);
  // An empty entry counts as giving up, not as a failed try.
  if (text.empty()) {
    EndDialog(IDCANCEL);
    return;
  }
  if (confirmation) {
    // Told apart without case, as the log-on upper-cases what it is given.
    const bool same = data::UpperWide(text) == data::UpperWide(typed);
    if (!same) {
      // Only the confirming dialog ends here. The one beneath it gets IDCANCEL and stays open, so
      // the first password can be entered again.
      WipeSecret(text);
      ShowSecurityMessage(*this, kPasswordsDiffer);
      EndDialog(IDCANCEL);
      return;
    }
    const bool created = system.CreateSecurity(text);
    WipeSecret(text);
    EndDialog(created ? IDOK : IDCANCEL);
    return;
  }
  if (!system.IsInstalled()) {
    // The first administrator: the password is typed once more.
    CLogonToProtectDialog confirm(true, system, this, text);
    // The confirming dialog already has its copy, so this one need not outlive the wait in
    // DoModal.
    WipeSecret(text);
    // On IDOK the inner dialog has already called CreateSecurity, so this one closes without going
    // through OpenAsAdministrator.
    if (confirm.DoModal() == IDOK) EndDialog(IDOK);
    return;
  }
  const bool opened = system.OpenAsAdministrator(text);
  WipeSecret(text);
  if (opened) {
    EndDialog(IDOK);
    return;
  }
  // Has to be asked after OpenAsAdministrator, whose failure it explains. A refusal of this kind
  // says nothing about the password, so it does not use up a try and the dialog stays open.
  if (system.WasRefused()) {
    ShowSecurityMessage(*this, kAdministeredElsewhere);
    return;
  }
  // Tries that bring the count to 1 or 2 get the message and a selected box; the one that reaches
  // 3 closes the dialog without a message.
  if (++failures >= kMostTries) {
    EndDialog(IDCANCEL);
    return;
  }
  ShowSecurityMessage(*this, kAdminRefused);
  SelectWholeText(hwnd, kAdminPasswordBox);
}

// ---- one user

const MessageMapEntry CUserDialog::messageEntries[] = {
    VORN_CONTROL(EN_KILLFOCUS, kUserLevelBox, CUserDialog::OnLevelKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CUserDialog::OnRecheckLevel),
};
const MessageMap CUserDialog::messageMap{"CUserDialog", &CDialog::messageMap, CUserDialog::messageEntries};

// The record is held by reference and changed on OK, so it must outlive the dialog. The error flag
// is shared with the buttons and the level box attached in OnInitDialog.
CUserDialog::CUserDialog(bool fresh, data::SecurityUserRecord& user, data::IDbSystem& security, CWnd* parent)
    : CDialog(kUserTemplate, parent), isNew(fresh), record(user), system(security) {
  Init(this, &errorFlag);
}

bool CUserDialog::OnInitDialog() {
  bool result = CDialog::OnInitDialog();
  RemoveHelpButton(hwnd);
  AttachMsgControl4(okButton, IDOK, this, 0, &errorFlag, nullptr, false);
  AttachMsgControl4(cancelButton, IDCANCEL, this, 0, &errorFlag, nullptr, true);
  // Comes after the buttons because it takes the Cancel button's window handle. A new user starts
  // at level 1, an existing one at the stored level.
  AttachSpinControl(level, kUserLevelBox, &errorFlag, this, cancelButton.hwnd, 1, 8, isNew ? 1 : record.level,
                    kLevelMessage);
  userEdit.Attach(kUserNameBox, this, kUserNameMessage, 0);
  groupEdit.Attach(kUserGroupBox, this, kGroupMessage, 0);
  passwordEdit.Attach(kUserPasswordBox, this, kPasswordMessage, 0);
  fullNameEdit.Attach(kUserFullNameBox, this, kFullNameMessage, 0);
  Limit(hwnd, kUserNameBox, kNameLimit);
  Limit(hwnd, kUserGroupBox, kNameLimit);
  Limit(hwnd, kUserPasswordBox, kPasswordLimit);
  Limit(hwnd, kUserFullNameBox, kFullNameLimit);
  if (!isNew) {
    SetDlgItemTextW(hwnd, kUserNameBox, record.user.c_str());
    SetDlgItemTextW(hwnd, kUserGroupBox, record.group.c_str());
    // Name and group are fixed once the user exists. OnOK still reads them from the disabled
    // boxes, so ModifyUser gets the user and group the dialog was opened with.
    for (int id : {kUserNameBox, kUserGroupBox, kUserNameLabel, kUserGroupLabel})
      vorn::EnableWindow(vorn::GetDlgItem(hwnd, id), kFalse);
    // The users file keeps no password to show: the box stays empty, and
    // left empty it keeps the stored one.
    SetDlgItemTextW(hwnd, kUserFullNameBox, record.fullName.c_str());
    SelectWholeText(hwnd, kUserPasswordBox);
    // The focus has been set by hand; returning true would let Windows move it to the default
    // control.
    result = false;
  }
  CenterWindow();
  return result;
}

bool CUserDialog::LevelInRange(bool report) const {
  // Text that yields no number is checked as 0, which lies outside 1 to 8, so it is refused in the
  // same way as a 9.
  const std::optional<int32_t> value = ParseFieldInteger(DialogItemText(hwnd, kUserLevelBox, 30));
  return CheckValueInRange(1, 8, value ? static_cast<double>(*value) : 0.0, report) && value.has_value();
}

// The check is silent here, and the complaint is posted to OnRecheckLevel: a message box or a
// focus change inside the kill-focus notification would disturb the change still under way.
void CUserDialog::OnLevelKillFocus() {
  if (!IsFocusInDialog(&errorFlag, this)) return;
  if (!LevelInRange(false)) {
    errorFlag = 1;
    PostMessage(kRecheckFieldMessage, kUserLevelBox);
  }
}

LRESULT CUserDialog::OnRecheckLevel(WPARAM itemId, LPARAM) {
  if (itemId != static_cast<WPARAM>(kUserLevelBox)) return 1;
  // The focus returns to the box before the second, reporting check, so the user is back at the
  // wrong value after the message.
  FocusItem(hwnd, kUserLevelBox);
  LevelInRange(true);
  return 1;
}

void CUserDialog::OnOK() {
  data::SecurityUserRecord typed;
  typed.user = DialogItemText(hwnd, kUserNameBox, kNameLimit);
  typed.group = DialogItemText(hwnd, kUserGroupBox, kNameLimit);
  typed.password = SecretItemText(hwnd, kUserPasswordBox, kPasswordLimit);
  typed.fullName = DialogItemText(hwnd, kUserFullNameBox, kFullNameLimit);
  if (RefusedAsEmpty(*this, {{typed.user.empty(), kNoUserName, kUserNameBox},
                              {typed.group.empty(), kNoGroup, kUserGroupBox},
                              {isNew && typed.password.empty(), kNoPassword, kUserPasswordBox}}))
    return;
  // Pressing Enter can bring control here without the level box losing the focus, so
  // OnLevelKillFocus may not have checked the value yet.
  if (!LevelInRange(false)) {
    FocusItem(hwnd, kUserLevelBox);
    LevelInRange(true);
    return;
  }
  typed.level = ParseFieldInteger(DialogItemText(hwnd, kUserLevelBox, 11)).value_or(1);
  // Names and groups are passed on and listed in upper case: "smith" becomes "SMITH". The password
  // goes on as typed.
  typed.user = data::UpperWide(typed.user);
  typed.group = data::UpperWide(typed.group);
  // The system is asked before the caller's record is touched, so a refused entry leaves the
  // record as it was and the dialog open with its text.
  if (isNew) {
    if (!system.AddUser(typed)) {
      ShowSecurityMessage(*this, kUserExists);
      return;
    }
  } else if (!system.ModifyUser(typed)) {
    ShowSecurityMessage(*this, kUserExists);
    return;
  }
  // The list's record keeps everything but the password.
  record.user = typed.user;
  record.group = typed.group;
  record.fullName = typed.fullName;
  record.level = typed.level;
  WipeSecret(record.password);
  EndDialog(IDOK);
}

// ---- a user's log-on

CUserLogonDialog::CUserLogonDialog(data::IDbSystem& security, bool collect, CWnd* parent)
    : CDialog(kUserLogonTemplate, parent), system(security), collectOnly(collect || InSendMessage()) {}

CUserLogonDialog::~CUserLogonDialog() { WipeSecret(password); }

bool CUserLogonDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  HideHelpButton(hwnd);
  SetWindowText(std::u16string(ResourceString(kLogonCaption)));
  groupEdit.Attach(kLogonGroupBox, this, kLogonGroupMessage, 0);
  userEdit.Attach(kLogonUserBox, this, kLogonUserMessage, 0);
  passwordEdit.Attach(kLogonPasswordBox, this, kLogonPasswordMessage, 0);
  Limit(hwnd, kLogonGroupBox, kNameLimit);
  Limit(hwnd, kLogonUserBox, kNameLimit);
  Limit(hwnd, kLogonPasswordBox, kPasswordLimit);
  CenterWindow();
  return result;
}

// There are no entries of its own: everything goes to CDialog, and OK arrives through the virtual
// OnOK.
const MessageMap CUserLogonDialog::messageMap{"CUserLogonDialog", &CDialog::messageMap};

void CUserLogonDialog::OnOK() {
  data::SecurityUserRecord typed;
  typed.group = DialogItemText(hwnd, kLogonGroupBox, kNameLimit);
  typed.user = DialogItemText(hwnd, kLogonUserBox, kNameLimit);
  typed.password = SecretItemText(hwnd, kLogonPasswordBox, kPasswordLimit);
  if (RefusedAsEmpty(*this, {{typed.group.empty(), kNoGroup, kLogonGroupBox},
                              {typed.user.empty(), kNoUserName, kLogonUserBox},
                              {typed.password.empty(), kNoPassword, kLogonPasswordBox}}))
    return;
  // Nothing is verified in this mode and no session user is set; IDOK then means only that all
  // three boxes were filled.
  if (collectOnly) {
    group = typed.group;
    user = typed.user;
    WipeSecret(password);
    password = typed.password;
    EndDialog(IDOK);
    return;
  }
  // Every try costs the data layer's password check; the third wrong one ends the dialog.
  if (!system.VerifyUser(typed)) {
    // The message comes before the count, so the last wrong try is told as well, unlike in the
    // administrator's log-on.
    ShowSecurityMessage(*this, kLogonRefused);
    if (++failures >= kMostTries) EndDialog(IDCANCEL);
    return;
  }
  // Reached only after VerifyUser has accepted the same group, user and password.
  system.SetSessionUser(typed);
  EndDialog(IDOK);
}

// ---- the entry points

void RunProtectAdministration(data::IDbSystem& system, int tableType) {
  // .db tables: their passwords are what protects them.
  if (tableType == kDbTypeCantrix) {
    // The .db branch returns before the administrator's log-on, so the users file plays no part in
    // it.
    if (!RunCantrixSecurityDialog(FocusedDialog())) RaiseNotAvailable(u"table security dialog");
    return;
  }
  CLogonToProtectDialog logon(false, system, FocusedDialog());
  const intptr_t answer = logon.DoModal();
  // Without a frame (the terminal) no dialog can show: said, not passed over.
  if (answer < 0) RaiseNotAvailable(u"table security dialog");
  if (answer != IDOK) return;
  // By now the system has been opened, or newly created, with the administrator's password, which
  // the frame's pages rely on.
  CProtectDialog dialog(system, FocusedDialog());
  dialog.DoModal();
}

// False means the dialog did not end with IDOK, and the record is unchanged. True after a verified
// log-on also leaves the record alone, as the user has gone to the session.
bool RunUserLogon(data::IDbSystem& system, data::SecurityUserRecord& record, bool collectOnly, HWND parent) {
  CUserLogonDialog dialog(system, collectOnly, OwnerOf(parent));
  if (dialog.DoModal() != IDOK) return false;
  // The dialog's own flag is asked, not the parameter: its constructor also turns collecting on
  // while a message sent from another thread is being handled. A caller that passed false can
  // therefore still get an unverified record back.
  if (dialog.collectOnly) {
    record.group = dialog.group;
    record.user = dialog.user;
    WipeSecret(record.password);
    record.password = dialog.password;
  }
  return true;
}

void RegisterSecurityDialogs() {
  data::SecurityDialogs dialogs;
  dialogs.userLogon = RunUserLogon;
  dialogs.protect = RunProtectAdministration;
  dialogs.askTablePassword = AskTablePassword;
  dialogs.askRetryRefused = [] {
    return AskYesNo(CompilerMessage(55), ResourceString(kRetryRefusedQuestion), u"", true) == 2;
  };
  data::RegisterSecurityDialogs(dialogs);
}

}  // namespace vorn
