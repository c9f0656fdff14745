// The administration of table security (PROTECT), after the administrator's
// log-on:
//   CProtectDialog        the frame 1410 with three pages: the users (1411:
//                         CUserListBox of user name and group, new, modify,
//                         delete, the log-on requirement), the tables of the
//                         current folder or database (1412: one opened for
//                         its rights) and a page about protection (1413);
//   CTableSecurityDialog  the rights of one DBF table (1442): its group,
//                         the access levels that may read, append, edit and
//                         delete, and per field and level full, read-only or
//                         no access. An unprotected table is rebuilt as a
//                         protected one when the rights are saved.
// The users file stays open for administration throughout, so the rights
// of a protected table are read and written with the administration's key.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/data_dialog_help.h"
#include "controls/classes/owner_drawn_lists.h"
#include "data/engine/db_system.h"
#include "data/engine/engine_config.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/lookin_controls.h"
#include "design/dialogs/paged_dialog.h"
#include "design/dialogs/range_dialog.h"

namespace vorn {

namespace data {
class CFenwaDriver;
}

inline constexpr int kProtectFrameTemplate = 1410, kProtectUsersPage = 1411, kProtectTablesPage = 1412,
                     kProtectAboutPage = 1413;
inline constexpr UINT kTableRightsTemplate = 1442;
inline constexpr int kProtectTabs = 200, kUserList = 201, kGroupHeading = 206, kNewUserButton = 212,
                     kModifyUserButton = 213, kDeleteUserButton = 214, kLogonRequiredRadio = 224,
                     kNoLogonRadio = 225, kLookInLabel = 208, kTableList = 217, kEditTableButton = 218,
                     kLookInBox = 2025, kLookInBrowse = 2026;
inline constexpr int kRightsGroupBox = 201, kFirstLevelBox = 202, kRightsFieldList = 206, kFirstRightRadio = 207,
                     kLastRightRadio = 230;

// The user list: "user name<TAB>group", the record as the entry's data.
class CUserListBox : public CTabbedListBox {
 public:
  data::SecurityUserRecord* RecordAt(int index) const;
};

// The tables page's look-in box (2025, browse 2026) lists the recent folders
// while the default database is the folder of table files: a folder chosen
// there becomes the current one and its tables are listed; Cancel goes
// back to the folder the dialog opened in. For another database it only
// shows the database.
class CProtectDialog : public CPagedDialog, public CDirectoryAndDatabaseControls {
  VORN_MESSAGE_MAP()

 public:
  CProtectDialog(data::IDbSystem& system, CWnd* parent);
  ~CProtectDialog() override;
  bool OnInitDialog() override;
  void OnCancel() override;
  CPagedDialog* ShowPage(uint32_t index) override;
  UINT HelpContext(UINT) override {
    return DataDialogHelpContext(currentPage == 0 ? 1492 : currentPage == 1 ? 1491 : 1490);
  }

  // The tables of the current location (file names of `extension`).
  static std::vector<std::u16string> ListTables(std::u16string_view extension);
  // The current location in the look-in box (the database, or the current
  // folder for the folder of table files), which stays as it is.
  static void ShowLocation(CDialog& dialog);

  data::IDbSystem& system;
  CUserListBox users;
  CMsgButton requireRadio, noLogonRadio;
  bool hasTables = false;
  std::vector<std::unique_ptr<data::SecurityUserRecord>> records;

 private:
  void FillUsers();
  void FillTables();
  void EnableUserButtons();
  void AddUserEntry(std::unique_ptr<data::SecurityUserRecord> record, bool select);
  void OnTabChange(NMHDR*, LRESULT* result);
  void OnLocationChange();
  void OnBrowseLocation();
  void OnNewUser();
  void OnModifyUser();
  void OnDeleteUser();
  void OnLogonRequired() { system.SetLogonRequired(true); }
  void OnNoLogon() { system.SetLogonRequired(false); }
  void OnEditTable();
  // Opens the table in a free work area and runs the rights dialog on it.
  void EditTableRights(const std::u16string& table);
};

class CTableSecurityDialog : public CDialog, public MDbRangeDialog2 {
  VORN_MESSAGE_MAP()

 public:
  CTableSecurityDialog(CWnd* parent, data::CFenwaDriver& driver, std::u16string table, data::IDbSystem& system,
                       const std::vector<std::unique_ptr<data::SecurityUserRecord>>& users);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(1486); }

  data::CFenwaDriver& driver;
  std::u16string table;
  data::IDbSystem& system;
  const std::vector<std::unique_ptr<data::SecurityUserRecord>>& users;
  bool wasProtected;
  std::unique_ptr<data::CTazraTableRights> rights;
  CMsgCombo groupBox;
  std::array<CValidSpin, 4> levels;
  std::array<CMsgButton, 24> radios;
  CMsgValidGButton okButton, cancelButton;
  // Per field number: the right (0 full, 1 read-only, 2 none) of levels 1 to 8.
  std::vector<std::array<int, 8>> fieldRights;

 private:
  int SelectedField() const;
  void ShowFieldRights();
  void OnRadio(UINT id);
  void OnLevelKillFocus(UINT id);
  LRESULT OnRecheckLevel(WPARAM itemId, LPARAM lParam);
  bool LevelInRange(int item, bool report) const;
};

}  // namespace vorn
