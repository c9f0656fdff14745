/*
 * Asks for the password of a table that is being opened, and lets the user pick a .db table of the
 * current database to set, change or remove its password. AskTablePassword runs the first dialog
 * and hands the typed text to its caller. RunCantrixSecurityDialog shows the table list; an edit
 * there first makes sure that no work area holds the table, reads its security state afresh and
 * then opens the dialog that takes the new password twice. Typed passwords are wiped as soon as
 * they have been compared, applied or handed on.
 */
#include "design/security/cantrix_password.h"

#include <string>

#include "design/dialogs/dialog_items.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/table_driver.h"
#include "data/workarea/work_areas.h"
#include "design/security/protect_dialog.h"
#include "design/security/security_dialogs.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "engine/services/program_kind.h"
#include "host/framework/exceptions.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kTablePasswordsDiffer = 33581, kNewPasswordMessage = 33582, kConfirmMessage = 33583;
constexpr unsigned kPasswordTableInUse = 231;
constexpr int kTablePasswordLimit = 31, kCantrixKind = 2;

// "NAME - caption": the table's file name before the template's caption.
void CaptionWithTable(CDialog& dialog, std::u16string_view table) {
  const std::u16string caption = dialog.GetWindowText();
  dialog.SetWindowText(std::u16string(table) + u" - " + caption);
}

// Cuts after the last backslash, slash or colon, so C:\data\a.db and C:a.db both give a.db; a name
// with none of them comes back whole.
std::u16string FileNamePartOf(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"\\/:");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

// Null when there is no session, so callers must test the result before they use it.
data::CDatabase* CurrentDatabaseObject() {
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  return session ? session->CurrentOrDefaultDatabase() : nullptr;
}

}  // namespace

// ---- the password of a table being opened

const MessageMapEntry CCantrixPassword::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kTablePasswordBox, CCantrixPassword::OnChange),
};
const MessageMap CCantrixPassword::messageMap{"CCantrixPassword", &CDialog::messageMap, CCantrixPassword::messageEntries};

CCantrixPassword::CCantrixPassword(std::u16string name, CWnd* parent)
    : CDialog(kTablePasswordTemplate, parent), tableName(std::move(name)) {}

// Wipes the dialog's own copy however the dialog ended; the copy that AskTablePassword made
// belongs to its caller.
CCantrixPassword::~CCantrixPassword() { WipeSecret(password); }

bool CCantrixPassword::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  RemoveHelpButton(hwnd);
  passwordEdit.Attach(kTablePasswordBox, this, 0, 0);
  SendDlgItemMessageW(hwnd, kTablePasswordBox, EM_LIMITTEXT, kTablePasswordLimit, 0);
  CaptionWithTable(*this, data::UpperWide(tableName));
  // The box starts empty, so OK starts disabled; OnChange enables it while there is at least one
  // character.
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), kFalse);
  CenterWindow();
  return result;
}

void CCantrixPassword::OnChange() {
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), GetWindowTextLengthW(vorn::GetDlgItem(hwnd, kTablePasswordBox)) > 0);
}

// The text is read before EndDialog, while the box still exists, and an earlier password is wiped
// before it is replaced.
void CCantrixPassword::OnOK() {
  WipeSecret(password);
  password = SecretItemText(hwnd, kTablePasswordBox, kTablePasswordLimit);
  EndDialog(IDOK);
}

bool AskTablePassword(std::u16string_view path, std::u16string& password) {
  // A web application has nobody to ask: the open goes on with what the
  // caller holds.
  if (RunningAsWebApplication()) return !password.empty();
  // The caller's old password is wiped before the dialog shows, so a cancel returns false and does
  // not leave the old text in use.
  WipeSecret(password);
  CCantrixPassword dialog(FileNamePartOf(path), FocusedDialog());
  if (dialog.DoModal() != IDOK) return false;
  password = dialog.password;
  return !password.empty();
}

// ---- a table's new password

const MessageMapEntry CSetCtrixPasswordDialog::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kNewPasswordBox, CSetCtrixPasswordDialog::OnNewChange),
    VORN_COMMAND(kRemovePasswordButton, CSetCtrixPasswordDialog::OnRemove),
};
const MessageMap CSetCtrixPasswordDialog::messageMap{"CSetCtrixPasswordDialog", &CDialog::messageMap,
                                                     CSetCtrixPasswordDialog::messageEntries};

CSetCtrixPasswordDialog::CSetCtrixPasswordDialog(std::u16string name,
                                                 const data::CVXEDatabase::TableSecurityInfo& security,
                                                 data::CVXEDatabase& db, CWnd* parent)
    : CDialog(kSetTablePasswordTemplate, parent), fileName(std::move(name)), info(security), database(db) {}

// Removing is offered only for a table that has a password. Until something is typed, Enter
// presses Remove for such a table and Cancel for another; OK waits for OnNewChange.
bool CSetCtrixPasswordDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  CaptionWithTable(*this, data::UpperWide(FileNamePartOf(fileName)));
  newEdit.Attach(kNewPasswordBox, this, kNewPasswordMessage, 0);
  confirmEdit.Attach(kConfirmPasswordBox, this, kConfirmMessage, 0);
  SendDlgItemMessageW(hwnd, kNewPasswordBox, EM_LIMITTEXT, kTablePasswordLimit, 0);
  SendDlgItemMessageW(hwnd, kConfirmPasswordBox, EM_LIMITTEXT, kTablePasswordLimit, 0);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kRemovePasswordButton), info.hasPassword ? kTrue : kFalse);
  SendMessage(DM_SETDEFID, static_cast<WPARAM>(info.hasPassword ? kRemovePasswordButton : IDCANCEL));
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), kFalse);
  CenterWindow();
  return result;
}

// Watches only the first box; whether the second matches is not checked until OK. Emptying the box
// again brings back the default button that the dialog started with.
void CSetCtrixPasswordDialog::OnNewChange() {
  okEnabled = GetWindowTextLengthW(vorn::GetDlgItem(hwnd, kNewPasswordBox)) > 0;
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), okEnabled ? kTrue : kFalse);
  SendMessage(DM_SETDEFID,
              static_cast<WPARAM>(okEnabled ? IDOK : info.hasPassword ? kRemovePasswordButton : IDCANCEL));
}

// OnOK and OnRemove both end here. The exception is released and turned into false, so OnOK always
// gets to wipe its text after an engine error, and both callers know whether to close.
bool CSetCtrixPasswordDialog::Apply(const std::u16string& password) {
  try {
    database.SetTablePassword(fileName, password);
    return true;
  } catch (const CException& failure) {
    // The engine's error was reported as it was raised; the dialog stays.
    failure.Delete();
    return false;
  }
}

void CSetCtrixPasswordDialog::OnOK() {
  std::u16string first = SecretItemText(hwnd, kNewPasswordBox, kTablePasswordLimit);
  std::u16string second = SecretItemText(hwnd, kConfirmPasswordBox, kTablePasswordLimit);
  // The comparison has to come before the second text is wiped; from here on only the first is
  // needed, and each path below wipes it.
  const bool same = first == second;
  WipeSecret(second);
  // An empty text must not reach Apply, where it would mean removing the password; that is left to
  // OnRemove.
  if (first.empty()) {
    WipeSecret(first);
    return;
  }
  if (!same) {
    WipeSecret(first);
    ShowSecurityMessage(*this, kTablePasswordsDiffer);
    return;
  }
  const bool set = Apply(first);
  WipeSecret(first);
  if (set) EndDialog(IDOK);
}

void CSetCtrixPasswordDialog::OnRemove() {
  if (!info.hasPassword) return;
  if (Apply(u"")) EndDialog(IDOK);
}

// ---- the tables whose passwords are set

const MessageMapEntry CCantrixSecurityDialog::messageEntries[] = {
    VORN_COMMAND(kEditTableButton, CCantrixSecurityDialog::OnEditTable),
    VORN_CONTROL(LBN_DBLCLK, kTableList, CCantrixSecurityDialog::OnEditTable),
};
const MessageMap CCantrixSecurityDialog::messageMap{"CCantrixSecurityDialog", &CDialog::messageMap,
                                                    CCantrixSecurityDialog::messageEntries};

// The same page is given as first and last, because this dialog borrows the frame of the
// protection dialog for its tables page alone.
CCantrixSecurityDialog::CCantrixSecurityDialog(CWnd* parent)
    : CPagedDialog(kProtectTablesPage, kProtectTablesPage, kProtectFrameTemplate, parent) {}

bool CCantrixSecurityDialog::OnInitDialog() {
  const bool result = CPagedDialog::OnInitDialog();
  HWND tabs = vorn::GetDlgItem(hwnd, kProtectTabs);
  // With a single page there is nothing to switch to, so the tab strip is hidden and also disabled
  // to keep the keyboard off it.
  vorn::ShowWindow(tabs, SW_HIDE);
  vorn::EnableWindow(tabs, kFalse);
  CProtectDialog::ShowLocation(*this);
  HWND list = vorn::GetDlgItem(hwnd, kTableList);
  // The extension is compared with the end of the name, so ORDERS.DBF does not match .db and stays
  // out of the list.
  for (const std::u16string& name : CProtectDialog::ListTables(u".db"))
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  hasTables = SendMessageW(list, LB_GETCOUNT, 0, 0) > 0;
  if (hasTables) SendMessageW(list, LB_SETCURSEL, 0, 0);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kEditTableButton), hasTables ? kTrue : kFalse);
  SendMessage(DM_SETDEFID, static_cast<WPARAM>(hasTables ? kEditTableButton : IDCANCEL));
  ShowPage(0);
  CenterWindow();
  return result;
}

void CCantrixSecurityDialog::OnEditTable() {
  HWND list = vorn::GetDlgItem(hwnd, kTableList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  data::CDatabase* database = CurrentDatabaseObject();
  // LB_GETCURSEL gives -1 when no row is selected, as after a double click in an empty list.
  if (at < 0 || !database) return;
  // The length leaves out the closing null that LB_GETTEXT also writes; it lands on the string's
  // own terminator.
  std::u16string name(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0)), u'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name.data()));
  try {
    // The request is not used to open anything here: it only gives IsSameTable a settled name and
    // kind to compare with each open table.
    data::TableOpenRequest request;
    data::SettleTableNameAsGiven(name, request);
    request.tableKind = kCantrixKind;
    // A table open in a work area is not rebuilt under it.
    data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
    for (int area = 0; area < data::CWorkAreaContext::kAreaCount; ++area) {
      data::CFenwaDriver* driver = set.DriverOf(area);
      if (driver && driver->IsSameTable(request, false)) {
        ShowErrorText(kPasswordTableInUse, data::UpperWide(name));
        return;
      }
    }
    data::CVXEDatabase::TableSecurityInfo info;
    // The state is read on each edit, so a password set a moment ago is seen and Remove is then
    // enabled. A table whose password may not be changed ends the edit without a dialog.
    if (!database->Native().TableSecurity(name, info) || !info.mayChange) return;
    CSetCtrixPasswordDialog dialog(name, info, database->Native(), this);
    dialog.DoModal();
  } catch (const CException& failure) {
    // An error ends only this edit; the list stays open for another table.
    failure.Delete();
  }
}

bool RunCantrixSecurityDialog(CWnd* parent) {
  CCantrixSecurityDialog dialog(parent);
  // Cancel counts as shown too, as IDCANCEL is a positive result; only a negative one from DoModal
  // gives false.
  return dialog.DoModal() >= 0;
}

}  // namespace vorn
