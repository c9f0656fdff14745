/*
 * Runs the administration of users and table rights: a paged dialog lists the users, the .dbf
 * tables and the logon setting, and a second dialog edits the rights of one table. The user list's
 * rows point at records that CProtectDialog owns, so rows and records have to be added and removed
 * together. Editing a table opens it exclusively in a free work area, hands its driver and the
 * user records to CTableSecurityDialog, and then selects the earlier work area again. That dialog
 * collects changes in its own array and writes them only on OK. ListTables and ShowLocation also
 * serve the dialog for .db tables.
 */
#include "design/security/protect_dialog.h"


#include <algorithm>
#include <string>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_database.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/table_driver.h"
#include "data/workarea/work_areas.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/spin_box_edit.h"
#include "design/security/security_dialogs.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/dialog_checks.h"
#include "engine/services/app.h"
#include "host/framework/exceptions.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kUsersTab = 33485, kTablesTab = 33486, kAboutTab = 33516, kDeleteCaption = 33503,
                   kDeleteQuestion = 33504, kLogonRequiredMessage = 33517, kNoLogonMessage = 33518,
                   kNotTazraTable = 33499, kNoUsers = 33523, kOpenedReadOnly = 33524, kRightsGroupMessage = 33496,
                   kFirstLevelMessage = 33489, kFirstRightMessage = 33493;
constexpr unsigned kRightsTableInUse = 108, kDatabaseLabel = 33525;
constexpr int kTazraKind = 1;

// The current data session's current (or default) database.
data::CDatabase* CurrentDatabase() {
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  return session ? session->CurrentOrDefaultDatabase() : nullptr;
}

// The length test must come first, since text.size() - end.size() is unsigned and would wrap for a
// shorter text.
bool EndsWithNoCase(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && data::UpperWide(text.substr(text.size() - end.size())) == data::UpperWide(end);
}

void SetDefaultButton(HWND dialog, int id) { SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(id), 0); }

}  // namespace

// The row data is a borrowed pointer to a record that CProtectDialog owns, good only while that
// record is in its list. LB_GETITEMDATA answers LB_ERR for an index out of range, which becomes
// null here.
data::SecurityUserRecord* CUserListBox::RecordAt(int index) const {
  const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
  return data == LB_ERR ? nullptr : reinterpret_cast<data::SecurityUserRecord*>(data);
}

// ---- the administration

const MessageMapEntry CProtectDialog::messageEntries[] = {
    VORN_NOTIFY(TCN_SELCHANGE, kProtectTabs, CProtectDialog::OnTabChange),
    VORN_COMMAND(kNewUserButton, CProtectDialog::OnNewUser),
    VORN_COMMAND(kModifyUserButton, CProtectDialog::OnModifyUser),
    VORN_CONTROL(LBN_DBLCLK, kUserList, CProtectDialog::OnModifyUser),
    VORN_COMMAND(kDeleteUserButton, CProtectDialog::OnDeleteUser),
    VORN_CONTROL(BN_CLICKED, kLogonRequiredRadio, CProtectDialog::OnLogonRequired),
    VORN_CONTROL(BN_CLICKED, kNoLogonRadio, CProtectDialog::OnNoLogon),
    VORN_COMMAND(kEditTableButton, CProtectDialog::OnEditTable),
    VORN_CONTROL(CBN_SELCHANGE, kLookInBox, CProtectDialog::OnLocationChange),
    VORN_CONTROL(BN_CLICKED, kLookInBrowse, CProtectDialog::OnBrowseLocation),
    VORN_CONTROL(LBN_DBLCLK, kTableList, CProtectDialog::OnEditTable),
};
const MessageMap CProtectDialog::messageMap{"CProtectDialog", &CDialog::messageMap, CProtectDialog::messageEntries};

CProtectDialog::CProtectDialog(data::IDbSystem& security, CWnd* parent)
    : CPagedDialog(kProtectUsersPage, kProtectAboutPage, kProtectFrameTemplate, parent), system(security) {}

CProtectDialog::~CProtectDialog() {
  // A dialog destroyed before OnInitDialog ran has no list window attached, hence the test.
  if (users.hwnd) users.UnsubclassWindow();
  CDirectoryAndDatabaseControls::Detach();
}

bool CProtectDialog::OnInitDialog() {
  const bool result = CPagedDialog::OnInitDialog();
  HideHelpButton(hwnd);
  HWND tabs = vorn::GetDlgItem(hwnd, kProtectTabs);
  int index = 0;
  // The order of the tabs is the order of the pages: OnTabChange passes the tab's index straight
  // to ShowPage, so 0 is users, 1 tables and 2 the last page.
  for (unsigned id : {kUsersTab, kTablesTab, kAboutTab}) {
    // A local copy, because pszText wants a writable, null-terminated buffer; the tab control
    // takes its own copy while it handles the message.
    std::u16string text(ResourceString(id));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
  users.SubclassDlgItem(kUserList, this);
  // Groups line up under their heading.
  const RECT list = ItemRectInDialog(hwnd, users.hwnd), heading = ItemRectInDialog(hwnd, vorn::GetDlgItem(hwnd, kGroupHeading));
  // The tab stop is the heading's distance from the list's left edge: a heading at 120 over a list
  // at 20 puts the groups at 100. It matches the tab character that AddUserEntry writes into each
  // row.
  users.SetTabStop(0, heading.left - list.left);
  FillUsers();
  // Folders for the folder of table files; another database is only shown.
  data::CDatabase* database = CurrentDatabase();
  const bool folders = !database || database->IsLocal();
  // Kept for later: ShowPage relabels the location controls when no folders are listed, and
  // OnCancel puts back a folder only when they are.
  listFolders = folders;
  listDatabases = databaseMode = !folders;
  if (folders) CDirectoryAndDatabaseControls::Attach(this);
  else ShowLocation(*this);
  // Comes after the location is settled, since the tables listed depend on it, and before the
  // tables page is shown, which reads hasTables.
  FillTables();
  AttachMsgControl(requireRadio, kLogonRequiredRadio, this, kLogonRequiredMessage);
  AttachMsgControl(noLogonRadio, kNoLogonRadio, this, kNoLogonMessage);
  CheckRadioButton(hwnd, kLogonRequiredRadio, kNoLogonRadio,
                   system.GetLogonRequired() ? kLogonRequiredRadio : kNoLogonRadio);
  SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
  ShowPage(0);
  CenterWindow();
  return result;
}

// Rows go before records, because each row holds a bare pointer to its record and must not outlive
// it.
void CProtectDialog::FillUsers() {
  users.ResetContent();
  records.clear();
  auto record = std::make_unique<data::SecurityUserRecord>();
  // Each found record is moved into the list, so a fresh one has to be ready before GetNextUser
  // fills it. The last one, for which no user was found, is simply freed.
  for (bool more = system.GetFirstUser(*record); more; more = system.GetNextUser(*record)) {
    AddUserEntry(std::move(record), false);
    record = std::make_unique<data::SecurityUserRecord>();
  }
  if (users.GetCount() > 0) users.SetCurSel(0);
  EnableUserButtons();
}

void CProtectDialog::AddUserEntry(std::unique_ptr<data::SecurityUserRecord> record, bool select) {
  // The index that comes back is used instead of the count, so the data goes to the right row even
  // if the list box sorts its entries.
  const int at = users.AddString(record->user + u"\t" + record->group);
  // The pointer is taken before the record is moved away, after which record.get() would be null.
  // The object itself stays at its address when the vector grows, so the row's pointer remains
  // good.
  users.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(record.get()));
  records.push_back(std::move(record));
  if (select) users.SetCurSel(at);
}

// The logon radios follow the user count as well: without a user, requiring a logon makes no sense
// and can't be chosen.
void CProtectDialog::EnableUserButtons() {
  const BOOL any = users.GetCount() > 0 ? kTrue : kFalse;
  for (int id : {kModifyUserButton, kDeleteUserButton, kLogonRequiredRadio, kNoLogonRadio})
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, id), any);
}

// Walks the current database's tables and keeps the names with the given extension. No database
// gives an empty list; an engine error during the walk keeps the names found so far, which are
// still sorted.
std::vector<std::u16string> CProtectDialog::ListTables(std::u16string_view extension) {
  std::vector<std::u16string> names;
  data::CDatabase* database = CurrentDatabase();
  if (!database) return names;
  try {
    std::u16string name;
    for (bool more = database->Native().FirstTable(0, name); more; more = database->Native().NextTable(name))
      if (EndsWithNoCase(name, extension)) names.push_back(name);
  } catch (const CException& failure) {
    failure.Delete();
  }
  // Compared in upper case, so that names differing in case stand together instead of capitals
  // coming first.
  std::sort(names.begin(), names.end(),
            [](const std::u16string& a, const std::u16string& b) { return data::UpperWide(a) < data::UpperWide(b); });
  return names;
}

// Shows the location without letting it be changed: a database that isn't local by its name,
// otherwise the current folder. It needs only the dialog's window, so dialogs of other classes
// with the same controls can use it.
void CProtectDialog::ShowLocation(CDialog& dialog) {
  data::CDatabase* database = CurrentDatabase();
  std::u16string location = database && !database->IsLocal() ? database->databaseName : std::u16string();
  if (location.empty()) {
    char16_t folder[1024] = {};
    const DWORD n = GetCurrentDirectoryW(1024, folder);
    // GetCurrentDirectoryW returns 0 on failure and the size it needs when the buffer is too
    // small; both leave the location empty instead of showing a broken path.
    location.assign(folder, n < 1024 ? n : 0);
  }
  SetDlgItemTextW(dialog.hwnd, kLookInBox, location.c_str());
  vorn::EnableWindow(vorn::GetDlgItem(dialog.hwnd, kLookInBox), kFalse);
  vorn::ShowWindow(vorn::GetDlgItem(dialog.hwnd, kLookInBrowse), SW_HIDE);
}

// Refills the list from scratch at the start and after each change of location, selecting the
// first table. hasTables remembers the outcome, so that ShowPage can set the button again without
// asking the list.
void CProtectDialog::FillTables() {
  HWND list = vorn::GetDlgItem(hwnd, kTableList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const std::u16string& name : ListTables(u".dbf"))
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  hasTables = SendMessageW(list, LB_GETCOUNT, 0, 0) > 0;
  if (hasTables) SendMessageW(list, LB_SETCURSEL, 0, 0);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kEditTableButton), hasTables ? kTrue : kFalse);
}

CPagedDialog* CProtectDialog::ShowPage(uint32_t index) {
  CPagedDialog* shown = CPagedDialog::ShowPage(index);
  if (!shown || !hwnd) return shown;
  // The default goes back to Cancel on each switch, or the tables page's Edit button would stay
  // the default on the other pages. The tables page then claims it again if it has a table.
  SetDefaultButton(hwnd, IDCANCEL);
  if (index == 0) EnableUserButtons();
  if (index == 1) {
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kEditTableButton), hasTables ? kTrue : kFalse);
    if (hasTables) SetDefaultButton(hwnd, kEditTableButton);
    // For a database the location is only text: browsing is hidden, the label is changed to name a
    // database, and both label and box are disabled. This is repeated whenever the page is shown.
    if (!listFolders) {
      vorn::ShowWindow(vorn::GetDlgItem(hwnd, kLookInBrowse), SW_HIDE);
      SetDlgItemTextW(hwnd, kLookInLabel, std::u16string(ResourceString(kDatabaseLabel)).c_str());
      vorn::EnableWindow(vorn::GetDlgItem(hwnd, kLookInLabel), kFalse);
      vorn::EnableWindow(vorn::GetDlgItem(hwnd, kLookInBox), kFalse);
    }
  }
  return shown;
}

void CProtectDialog::OnLocationChange() {
  // The tables are listed again only when the location was really taken; otherwise the list and
  // its selection stay.
  if (OnSelectionChanged()) FillTables();
}

void CProtectDialog::OnBrowseLocation() {
  if (BrowseForDirectory(this)) FillTables();
}

// The folder the dialog opened in is current again.
void CProtectDialog::OnCancel() {
  // Both tests matter: for a database no folder controls were attached, and the combo may have no
  // window.
  if (listFolders && combo.hwnd) ApplyCurrentLocation();
  CPagedDialog::OnCancel();
}

void CProtectDialog::OnTabChange(NMHDR*, LRESULT* result) {
  const LRESULT page = SendDlgItemMessageW(hwnd, kProtectTabs, TCM_GETCURSEL, 0, 0);
  // The tab control answers -1 when no tab is selected, which must not be cast to a page number.
  if (page >= 0) ShowPage(static_cast<uint32_t>(page));
  *result = 0;
}

void CProtectDialog::OnNewUser() {
  // The record lives on the heap from the start, so that the dialog can work on the same object
  // the list will own. Any result but OK frees it and no row is added.
  auto record = std::make_unique<data::SecurityUserRecord>();
  CUserDialog dialog(true, *record, system, this);
  if (dialog.DoModal() != IDOK) return;
  AddUserEntry(std::move(record), true);
  // The first user makes the Modify and Delete buttons and the logon radios available.
  EnableUserButtons();
}

void CProtectDialog::OnModifyUser() {
  const int at = users.GetCurSel();
  // No selection and a row without a record both end as null, and nothing is opened.
  data::SecurityUserRecord* record = at >= 0 ? users.RecordAt(at) : nullptr;
  if (!record) return;
  CUserDialog dialog(false, *record, system, this);
  dialog.DoModal();
}

void CProtectDialog::OnDeleteUser() {
  const int at = users.GetCurSel();
  data::SecurityUserRecord* record = at >= 0 ? users.RecordAt(at) : nullptr;
  if (!record) return;
  // Only the answer 2 goes on to delete; anything else leaves the user in place.
  if (AskYesNo(ResourceString(kDeleteCaption), ResourceString(kDeleteQuestion), u"", false) != 2) return;
  // The order matters: the system needs the record's contents to delete the user, then the row
  // with its pointer goes, and the record itself is freed last.
  system.DeleteUser(*record);
  users.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(at));
  // Compares addresses, not names, so exactly the record of the deleted row is freed. The record
  // pointer must not be used after this.
  records.erase(std::remove_if(records.begin(), records.end(),
                               [record](const std::unique_ptr<data::SecurityUserRecord>& r) { return r.get() == record; }),
                records.end());
  const int left = users.GetCount();
  if (left > 0) {
    // The row that moved up is selected, or the new last one: deleting row 1 of four selects 1
    // again, deleting row 3 selects 2.
    users.SetCurSel(std::min(at, left - 1));
    return;
  }
  // Without users nobody could log on: the requirement goes with the last.
  EnableUserButtons();
  CheckRadioButton(hwnd, kLogonRequiredRadio, kNoLogonRadio, kNoLogonRadio);
  // CheckRadioButton only changes what is shown; this call tells the security system.
  system.SetLogonRequired(false);
  // The Delete button has just been disabled and a disabled control takes no keys, so the focus
  // moves to one that still works.
  vorn::SetFocus(vorn::GetDlgItem(hwnd, kNewUserButton));
}

void CProtectDialog::OnEditTable() {
  // The rights dialog builds its choice of groups from the users, so without any there would be no
  // group to give the table to.
  if (records.empty()) {
    ShowSecurityMessage(*this, kNoUsers);
    return;
  }
  HWND list = vorn::GetDlgItem(hwnd, kTableList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  std::u16string name(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0)), u'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name.data()));
  EditTableRights(name);
}

// Opens the table in a work area of its own, lets the rights be edited there and closes it. The
// area selected before is selected again at the end, after an error, and when the table proves to
// be in use.
void CProtectDialog::EditTableRights(const std::u16string& table) {
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  const int saved = set.Selected();
  try {
    const int area = data::FindFreeWorkArea(true, -1);
    data::TableOpenRequest request;
    data::SettleTableNameAsGiven(table, request);
    request.tableKind = kTazraKind;
    // A table open in another work area is not rebuilt under it.
    for (int other = 0; other < data::CWorkAreaContext::kAreaCount; ++other) {
      // This search has to run before UseTable below, or the area opened here would itself match
      // the request. Areas without a driver are skipped.
      data::CFenwaDriver* driver = set.DriverOf(other);
      if (driver && driver->IsSameTable(request, false)) {
        ShowErrorText(kRightsTableInUse, data::UpperWide(table));
        data::SelectWorkArea(saved);
        return;
      }
    }
    data::SelectWorkArea(area);
    // Opened exclusively, because saving rights rebuilds or reseals the table's files and nobody
    // else may be using them.
    data::UseTable(area, request, data::kOpenExclusive | data::kOpenNoNotify);
    data::CFenwaDriver& driver = data::GetTableDriver(area);
    // The two refusals only show a message and fall through, so the area is closed and the old one
    // selected again just as after the dialog.
    if (!driver.IsTazraTable()) {
      ShowSecurityMessage(*this, kNotTazraTable);
    } else if (driver.SecurityCheck(5, 0)) {
      ShowSecurityMessage(*this, kOpenedReadOnly);
    } else {
      // The dialog holds references to the driver, the system and the records, so all of them have
      // to outlive it; as it is modal, they do.
      CTableSecurityDialog dialog(this, driver, table, system, records);
      dialog.DoModal();
    }
    data::CloseWorkArea(area);
  } catch (const CException& failure) {
    // The work-area layer reported its error as it raised it.
    failure.Delete();
  }
  data::SelectWorkArea(saved);
}

// ---- the rights of one table

const MessageMapEntry CTableSecurityDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kRightsFieldList, CTableSecurityDialog::ShowFieldRights),
    VORN_COMMAND_RANGE(kFirstRightRadio, kLastRightRadio, CTableSecurityDialog::OnRadio),
    VORN_CONTROL(EN_KILLFOCUS, kFirstLevelBox, CTableSecurityDialog::OnLevelKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kFirstLevelBox + 1, CTableSecurityDialog::OnLevelKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kFirstLevelBox + 2, CTableSecurityDialog::OnLevelKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kFirstLevelBox + 3, CTableSecurityDialog::OnLevelKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CTableSecurityDialog::OnRecheckLevel),
};
const MessageMap CTableSecurityDialog::messageMap{"CTableSecurityDialog", &CDialog::messageMap,
                                                  CTableSecurityDialog::messageEntries};

// wasProtected is read once, before anything changes the table. It decides whether stored rights
// are kept or reset, whether the group can be chosen, and which way OnOK writes.
CTableSecurityDialog::CTableSecurityDialog(CWnd* parent, data::CFenwaDriver& tableDriver, std::u16string name,
                                           data::IDbSystem& security,
                                           const std::vector<std::unique_ptr<data::SecurityUserRecord>>& list)
    : CDialog(kTableRightsTemplate, parent),
      driver(tableDriver),
      table(std::move(name)),
      system(security),
      users(list),
      wasProtected(tableDriver.IsSecured() != 0) {
  Init(this, &errorFlag);
  data::CDatabase* database = CurrentDatabase();
  rights = std::make_unique<data::CTazraTableRights>(database ? database->handle : 0, table);
  // A table not yet protected starts from reset rights instead of any read for it.
  if (!wasProtected) rights->Reset();
}

bool CTableSecurityDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  RemoveHelpButton(hwnd);
  AttachMsgControl4(okButton, IDOK, this, 0, &errorFlag, nullptr, false);
  // Attached before the level boxes, which are given this button's window below.
  AttachMsgControl4(cancelButton, IDCANCEL, this, 0, &errorFlag, nullptr, true);
  for (int i = 0; i < 4; ++i)
    AttachSpinControl(levels[i], static_cast<UINT>(kFirstLevelBox + i), &errorFlag, this, cancelButton.hwnd, 1, 8,
                      rights->GetLevel(i), kFirstLevelMessage + static_cast<unsigned>(i));
  // The 24 radios are eight rights with three choices each. i % 3 gives the same choice the same
  // message in each group: radio 7 has message 33493 + 1.
  for (int i = 0; i < 24; ++i)
    AttachMsgControl(radios[static_cast<size_t>(i)], static_cast<UINT>(kFirstRightRadio + i), this,
                     kFirstRightMessage + static_cast<unsigned>(i % 3));
  groupBox.Attach(kRightsGroupBox, this, kRightsGroupMessage);
  // Each group of the listed users once, in list order.
  for (const auto& user : users)
    if (groupBox.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(user->group.c_str())) ==
        CB_ERR)
      groupBox.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(user->group.c_str()));
  // A protected table shows the group it belongs to, which stays.
  const std::u16string owner = rights->GetGroupName();
  // Row 0 is the choice for a table without a group. A group that no listed user belongs to is
  // added, so that the table's owner can still be shown.
  LRESULT chosen = 0;
  if (!owner.empty()) {
    chosen = groupBox.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(owner.c_str()));
    if (chosen == CB_ERR) chosen = groupBox.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(owner.c_str()));
  }
  groupBox.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen));
  // The rights by field number; the list names the fields, each entry
  // carrying its number.
  HWND list = vorn::GetDlgItem(hwnd, kRightsFieldList);
  // Fields beyond the number that the rights object can hold are left out.
  const int count = std::min<int>(driver.FieldCount(), data::CTazraTableRights::kFields);
  fieldRights.assign(static_cast<size_t>(count), {});
  for (int f = 0; f < count; ++f) {
    // Rights are loaded before the tests below, so a field that gets no row still has its values
    // here and OnOK writes them back unchanged.
    for (int k = 0; k < 8; ++k) fieldRights[static_cast<size_t>(f)][static_cast<size_t>(k)] = rights->GetFieldRight(f, k);
    // The lock-information field has no rights of its own to set.
    const vxe::FieldDesc* desc = driver.FieldDescPtr(static_cast<size_t>(f));
    if (desc && vxe::IsLockInfoField(*desc)) continue;
    VarType* cell = driver.FieldCellAt(static_cast<size_t>(f));
    if (!cell) continue;
    const std::u16string name = driver.FieldNameWide(*cell);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // A skipped field makes row and field number differ: if field 2 is left out, row 2 stands for
    // field 3. The number therefore travels with the row.
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(f));
  }
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  ShowFieldRights();
  if (wasProtected) vorn::EnableWindow(groupBox.hwnd, kFalse);
  CenterWindow();
  return result;
}

// Turns the selected row into its field number, or -1 when no row is selected or the stored number
// lies outside fieldRights. Callers do nothing on -1.
int CTableSecurityDialog::SelectedField() const {
  HWND list = vorn::GetDlgItem(hwnd, kRightsFieldList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (at < 0) return -1;
  const LRESULT field = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  return field >= 0 && static_cast<size_t>(field) < fieldRights.size() ? static_cast<int>(field) : -1;
}

void CTableSecurityDialog::ShowFieldRights() {
  const int field = SelectedField();
  if (field < 0) return;
  for (int k = 0; k < 8; ++k) {
    // Right k owns three radios in a row and its value picks one of them: k = 2 with value 1
    // checks the radio at offset 7 of the group from 6 to 8.
    const int first = kFirstRightRadio + 3 * k;
    CheckRadioButton(hwnd, first, first + 2, first + fieldRights[static_cast<size_t>(field)][static_cast<size_t>(k)]);
  }
}

// The reverse of ShowFieldRights: offset 7 is right 7 / 3 = 2 with value 7 % 3 = 1. Only the
// dialog's array changes, so Cancel drops the choice.
void CTableSecurityDialog::OnRadio(UINT id) {
  const int field = SelectedField();
  if (field < 0) return;
  const int offset = static_cast<int>(id) - kFirstRightRadio;
  fieldRights[static_cast<size_t>(field)][static_cast<size_t>(offset / 3)] = offset % 3;
  // offset / 3 * 3 rounds down to the first radio of the group, so 7 clears and sets within 6 to
  // 8.
  CheckRadioButton(hwnd, kFirstRightRadio + offset / 3 * 3, kFirstRightRadio + offset / 3 * 3 + 2, static_cast<int>(id));
}

// Text that is no number is checked as 0, which lies outside 1 to 8, so it is reported in the same
// way as a wrong number. The range check stands first so that this report is not skipped.
bool CTableSecurityDialog::LevelInRange(int item, bool report) const {
  const std::optional<int32_t> value = ParseFieldInteger(DialogItemText(hwnd, item, 30));
  return CheckValueInRange(1, 8, value ? static_cast<double>(*value) : 0.0, report) && value.has_value();
}

// Leaving the dialog altogether is no reason to complain, so only a focus that stays inside it is
// checked.
void CTableSecurityDialog::OnLevelKillFocus(UINT id) {
  if (!IsFocusInDialog(&errorFlag, this)) return;
  if (!LevelInRange(static_cast<int>(id), false)) {
    errorFlag = 1;
    // Posted, not handled here: moving the focus or showing a message while the focus is still
    // changing would upset that change. OnRecheckLevel does both afterwards.
    PostMessage(kRecheckFieldMessage, id);
  }
}

LRESULT CTableSecurityDialog::OnRecheckLevel(WPARAM itemId, LPARAM) {
  const int item = static_cast<int>(itemId);
  // The number comes in with a message, so anything but the four level boxes is ignored.
  if (item < kFirstLevelBox || item > kFirstLevelBox + 3) return 1;
  vorn::SetFocus(vorn::GetDlgItem(hwnd, item));
  LevelInRange(item, true);
  return 1;
}

// Checks everything first and writes only then. All four levels are tested again, because a box
// that still has the focus was not checked on leaving; the first bad one gets the focus and the
// message, and the dialog stays open.
void CTableSecurityDialog::OnOK() {
  for (int i = 0; i < 4; ++i) {
    if (LevelInRange(kFirstLevelBox + i, false)) continue;
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kFirstLevelBox + i));
    LevelInRange(kFirstLevelBox + i, true);
    return;
  }
  const LRESULT chosen = groupBox.SendMessage(CB_GETCURSEL);
  // Stays empty when the combo has no selection, which happens if there was no group to list.
  std::u16string group;
  if (chosen >= 0) {
    group.assign(static_cast<size_t>(groupBox.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen))), u'\0');
    groupBox.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(group.data()));
  }
  rights->SetGroupName(group);
  for (int i = 0; i < 4; ++i)
    rights->SetLevel(i, static_cast<uint16_t>(
                            ParseFieldInteger(DialogItemText(hwnd, kFirstLevelBox + i, 11)).value_or(8)));
  // Covers the fields without a row too; their values are the ones loaded at the start.
  for (size_t f = 0; f < fieldRights.size(); ++f)
    for (int k = 0; k < 8; ++k) rights->SetFieldRight(static_cast<int>(f), k, fieldRights[f][static_cast<size_t>(k)]);
  try {
    // The two ways differ in what they need: Write works on the closed files by the table's name,
    // while Save takes the table as it is open in the work area.
    if (wasProtected) {
      // The files are sealed anew under the new rights: the table is closed first.
      driver.CloseTable();
      rights->Write(table);
    } else {
      // The open table is rebuilt as a protected one under these rights
      // (its work area is left closed).
      rights->Save(table, false);
    }
  } catch (const CException& failure) {
    // The engine's error was reported as it was raised; the dialog closes.
    failure.Delete();
  }
  EndDialog(IDOK);
}

}  // namespace vorn
