/*
 * Runs the modal database administration. RunDbAdminDialog takes the current database from the
 * work area session and hands it to the dialog, which keeps the pointer while it runs.
 * OnInitDialog fills the type combo from that database, and the integrity and security handlers
 * later read the combo's row back to pick the table type. A RuntimeError raised by what a button
 * starts is caught in its handler and shown as a message, so the dialog stays open.
 */
#include "design/properties/db_admin_dialog.h"

#include <string>

#include "data/engine/data_objects.h"
#include "data/objects/app_databases.h"
#include "data/workarea/session_security.h"
#include "data/workarea/work_areas.h"
#include "design/dialogs/open_table_dialog.h"
#include "design/properties/property_pages.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "engine/services/designer.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kNoDatabaseText = 32148;
}  // namespace

const MessageMapEntry CDbAdminDialog::messageEntries[] = {
    VORN_CONTROL(CBN_SELCHANGE, kDbAdminTypes, CDbAdminDialog::UpdateButtons),
    VORN_CONTROL(BN_CLICKED, kDbAdminIntegrity, CDbAdminDialog::OnIntegrity),
    VORN_CONTROL(BN_CLICKED, kDbAdminSecurity, CDbAdminDialog::OnSecurity),
    VORN_CONTROL(BN_CLICKED, kDbAdminSelect, CDbAdminDialog::OnSelectDatabase),
};
const MessageMap CDbAdminDialog::messageMap{"CDbAdminDialog", &CDialog::messageMap, CDbAdminDialog::messageEntries};

CDbAdminDialog::CDbAdminDialog(CWnd* owner, data::CDatabase* database, bool isDefault)
    : CDialog(kDbAdminTemplate, owner), database_(database), isDefault_(isDefault) {}

bool CDbAdminDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  // A missing database and the session's default both show the resource text instead of a name; it
  // is appended to the text the label already has.
  const std::u16string name = !database_ || isDefault_ ? std::u16string(ResourceString(kNoDatabaseText))
                                                       : database_->databaseName;
  SetDlgItemTextW(hwnd, kDbAdminName, (ItemTextOf(hwnd, kDbAdminName) + name).c_str());
  HWND types = ::vorn::GetDlgItem(hwnd, kDbAdminTypes);
  if (!database_ || database_->IsLocal()) {
    SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"TAZRA"));
    SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"CANTRIX"));
    // The row order is a contract with OnIntegrity and OnSecurity, which take row 1 for CANTRIX:
    // the combo has to keep TAZRA at 0 and CANTRIX at 1. The row preselected follows the session's
    // table type.
    SendMessageW(types, CB_SETCURSEL, GetSetState().dbType == kDbTypeTazra ? 0 : 1, 0);
  } else {
    SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(database_->driverName.c_str()));
    SendMessageW(types, CB_SETCURSEL, 0, 0);
    // Any other database has one fixed driver, so the combo shows it but offers no choice.
    EnableDialogItem(hwnd, kDbAdminTypes, false);
    EnableDialogItem(hwnd, kDbAdminTypesLabel, false);
  }
  UpdateButtons();
  return result;
}

// Integrity and security are administered for the local tables; without
// a current database neither is.
void CDbAdminDialog::UpdateButtons() {
  const bool local = database_ && database_->IsLocal();
  EnableDialogItem(hwnd, kDbAdminIntegrity, local);
  EnableDialogItem(hwnd, kDbAdminSecurity, local);
}

void CDbAdminDialog::OnIntegrity() {
  // A combo without a selection answers -1, which is not 1 and so counts as TAZRA.
  const bool cantrix = SendDlgItemMessageW(hwnd, kDbAdminTypes, CB_GETCURSEL, 0, 0) == 1;
  try {
    DataDesignDialogs().RunIntegrityRulesDialog(hwnd, cantrix ? u"CANTRIX" : u"TAZRA");
  } catch (const RuntimeError& error) {
    ShowErrorText(error.number, error.argument);
  }
}

// The table type's security: PROTECT's administration, or the .db
// security dialog.
void CDbAdminDialog::OnSecurity() {
  const bool cantrix = SendDlgItemMessageW(hwnd, kDbAdminTypes, CB_GETCURSEL, 0, 0) == 1;
  try {
    data::ProtectCommand(cantrix ? kDbTypeCantrix : kDbTypeTazra);
  } catch (const RuntimeError& error) {
    Errors().current = 0;
    ShowErrorText(error.number, error.argument);
  }
}

// A database chosen joins the session (opened when it is not) and is the
// current one.
void CDbAdminDialog::OnSelectDatabase() {
  // The name goes in and comes back through the same variable; after a refusal or with an empty
  // name no database is opened here.
  std::u16string name = database_ && !isDefault_ ? database_->databaseName : std::u16string();
  if (!RunSelectDatabase(nullptr, name) || name.empty()) return;
  ISupports* object = nullptr;
  try {
    data::FindOrOpenDatabase(&object, name, 1);
  } catch (const RuntimeError& error) {
    Errors().current = 0;
    ShowErrorText(error.number, error.argument);
  }
}

void RunDbAdminDialog(HWND owner) {
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  data::CDatabase* database = session ? session->CurrentOrDefaultDatabase() : nullptr;
  // The default is recognised by its pointer, not by its name; without a session or a database the
  // flag is false.
  const bool isDefault = database && session && database == session->defaultDatabase;
  CDbAdminDialog dialog(CWnd::FromHandle(owner), database, isDefault);
  dialog.DoModal();
}

}  // namespace vorn
