// CDbAdminDialog: the database administration of the session's default
// database: the table type whose referential integrity and security are
// administered ("TAZRA" or "CANTRIX" for the local database, the driver of
// any other), and the buttons that open those builders and add a database
// to the session (the select-database dialog).
#pragma once
#include "host/framework/dialog.h"

namespace vorn {

namespace data {
class CDatabase;
}

inline constexpr UINT kDbAdminTemplate = 1400;
inline constexpr int kDbAdminIntegrity = 200, kDbAdminSecurity = 201, kDbAdminSelect = 202, kDbAdminName = 205,
                     kDbAdminTypes = 206, kDbAdminTypesLabel = 207;

class CDbAdminDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  // `database` null: no current database; `isDefault`: it is the session's
  // own (local) default.
  CDbAdminDialog(CWnd* owner, data::CDatabase* database, bool isDefault);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 1485; }

 private:
  void UpdateButtons();
  void OnIntegrity();
  void OnSecurity();
  void OnSelectDatabase();
  data::CDatabase* database_;
  bool isDefault_;
};

void RunDbAdminDialog(HWND owner);

}  // namespace vorn
