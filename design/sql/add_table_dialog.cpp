/*
 * Shows a picker that lists the tables of one database and passes the chosen one to the query
 * editor window. The look-in controls change the session's current database, and each change is
 * followed by a swap of the counted database reference and a refill of the list. Adding a table
 * packs its name, location, driver and connection handle into a record and sends it as a message
 * to the editor. The new-query flag decides how free the location is: the first added table clears
 * it and narrows the choice.
 */
#include "design/sql/add_table_dialog.h"

#include <string>

#include "data/engine/data_objects.h"
#include "data/engine/vxe_database.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/folder_commands.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "queryeditor/query_messages.h"

namespace vorn {

namespace {

// Gives null when the current work area set has no session; SetDatabase and FillTables both accept
// that, and the list is then just empty.
data::CDatabase* SessionCurrentDatabase() {
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  return session ? session->CurrentOrDefaultDatabase() : nullptr;
}

}  // namespace

// Both combo notifications lead to one handler, which ignores those that arrive while the list is
// still dropped down.
const MessageMapEntry CVisualSqlAddTableDialog::messageEntries[] = {
    VORN_CONTROL(CBN_SELENDOK, kLookInComboId, CVisualSqlAddTableDialog::OnLookInChanged),
    VORN_CONTROL(CBN_SELCHANGE, kLookInComboId, CVisualSqlAddTableDialog::OnLookInChanged),
    VORN_CONTROL(BN_CLICKED, kLookInBrowseId, CVisualSqlAddTableDialog::OnBrowseFolder),
    VORN_CONTROL(BN_CLICKED, kAddTableButtonId, CVisualSqlAddTableDialog::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, kAddTableListId, CVisualSqlAddTableDialog::OnAdd),
    VORN_MESSAGE(WM_DESTROY, CVisualSqlAddTableDialog::OnDestroyDialog),
};
const MessageMap CVisualSqlAddTableDialog::messageMap{"CVisualSqlAddTableDialog", &CDialog::messageMap,
                                                      CVisualSqlAddTableDialog::messageEntries};

CVisualSqlAddTableDialog::CVisualSqlAddTableDialog(HWND editorWindow, data::CDatabase* database, bool newQuery,
                                                   CWnd* parent)
    : CDialog(kAddTableTemplate, parent), editor_(editorWindow), newQuery_(newQuery) {
  SetDatabase(database);
}

// Gives back the last counted reference, so a caller may read Database() after DoModal as long as
// the dialog object lives.
CVisualSqlAddTableDialog::~CVisualSqlAddTableDialog() { SetDatabase(nullptr); }

// The new database is counted before the old one is released, and the same pointer returns early,
// so the reference held is never dropped and taken again. Null just lets go of the old one.
void CVisualSqlAddTableDialog::SetDatabase(data::CDatabase* database) {
  if (database == database_) return;
  if (database) database->AddRef();
  if (database_) database_->Release();
  database_ = database;
}

// No database at all also counts as the default, so such a query is treated as a folder query.
bool CVisualSqlAddTableDialog::DatabaseIsDefault() const {
  return !database_ || (database_->session && database_->session->defaultDatabase == database_);
}

bool CVisualSqlAddTableDialog::OnInitDialog() {
  // An edited query on the local database keeps to folders.
  if (!newQuery_ && DatabaseIsDefault()) databaseMode = listDatabases = false;
  CDirectoryAndDatabaseControls::Attach(this);
  tables_.Attach(vorn::GetDlgItem(hwnd, kAddTableListId));
  if (!newQuery_ && !DatabaseIsDefault()) FixLocation();
  FillTables();
  return CDialog::OnInitDialog();
}

// The list and the look-in controls are detached before the default handling of WM_DESTROY runs.
void CVisualSqlAddTableDialog::OnDestroyDialog() {
  if (tables_.hwnd) tables_.Detach();
  CDirectoryAndDatabaseControls::Detach();
  Default();
}

// The location of a database query cannot change.
void CVisualSqlAddTableDialog::FixLocation() {
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, static_cast<int>(kLookInComboId)), 0);
  HWND browseButton = vorn::GetDlgItem(hwnd, static_cast<int>(kLookInBrowseId));
  vorn::EnableWindow(browseButton, 0);
  vorn::ShowWindow(browseButton, SW_HIDE);
}

// The list is emptied first, so with no database it stays empty. An error during the walk is
// shown, and the names added before it remain in the list.
void CVisualSqlAddTableDialog::FillTables() {
  tables_.ResetContent();
  if (!database_) return;
  try {
    std::u16string name;
    for (bool more = database_->Native().FirstTable(0, name); more; more = database_->Native().NextTable(name))
      tables_.AddString(name);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
}

std::vector<std::u16string> CVisualSqlAddTableDialog::ListedTables() const {
  std::vector<std::u16string> out;
  for (int i = 0; i < tables_.GetCount(); ++i) out.push_back(tables_.GetText(i));
  return out;
}

void CVisualSqlAddTableDialog::OnLookInChanged() {
  // While the list is down the choice is not made yet.
  if (combo.SendMessage(CB_GETDROPPEDSTATE)) return;
  // A selection that did not take effect leaves the database and the list as they were.
  if (!OnSelectionChanged()) return;
  SetDatabase(SessionCurrentDatabase());
  FillTables();
}

void CVisualSqlAddTableDialog::OnBrowseFolder() {
  if (!BrowseForDirectory(this)) return;
  SetDatabase(SessionCurrentDatabase());
  FillTables();
}

void CVisualSqlAddTableDialog::OnAdd() {
  // With nothing selected the index is negative, and Add does nothing.
  const int index = tables_.GetCurSel();
  if (index < 0 || !database_) return;
  CHourGlass waiting;
  const std::u16string table = tables_.GetText(index);
  std::u16string location;
  if (DatabaseIsDefault()) {
    // A folder query is located by the look-in text, or by the current directory when that is
    // missing or empty; another database is located by its own name.
    if (!GetSelectedText(location) || location.empty()) location = CurrentDirectoryText();
  } else {
    location = database_->databaseName;
  }
  // The editor's 8-bit copies, which live for the call.
  const std::string narrowTable = Utf16ToUtf8(table), narrowLocation = Utf16ToUtf8(location),
                    narrowDriver = Utf16ToUtf8(database_->driverName);
  queryeditor::GqmSourceRecord record{narrowTable.c_str(), narrowLocation.c_str(), narrowDriver.c_str(),
                                      static_cast<uintptr_t>(database_->handle)};
  // Sent, not posted: the record points into local strings, so the editor has to be done with it
  // before this method returns.
  SendMessageW(editor_, queryeditor::GQM_LOADSQL, queryeditor::kLoadSqlTable, reinterpret_cast<LPARAM>(&record));
  if (!newQuery_) return;
  // Only the first table of a new query gets here. A second Add sends its table and returns above,
  // since the location was already settled.
  newQuery_ = false;
  if (DatabaseIsDefault()) {
    databaseMode = listDatabases = false;
    FillList(this, nullptr);
  } else {
    FixLocation();
  }
}

}  // namespace vorn
