// The passwords of .db tables:
//   CCantrixPassword         the password of a table being opened (1452),
//                            asked by the data layer (AskTablePassword);
//   CCantrixSecurityDialog   the .db tables of the current folder or
//                            database (frame 1410 with the tables page 1412),
//                            one chosen to get, change or lose its password;
//   CSetCtrixPasswordDialog  the new password typed twice (1451), or the
//                            password removed (103).
// The format's password only scrambles the table's records: it keeps casual
// readers out, not a determined one (the table security of DBF tables
// encrypts). No box shows a password; typed texts are wiped.
#pragma once
#include <string>

#include "app/data_dialog_help.h"
#include "data/engine/vxe_database.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/paged_dialog.h"
#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kTablePasswordTemplate = 1452, kSetTablePasswordTemplate = 1451;
inline constexpr int kTablePasswordBox = 100, kNewPasswordBox = 100, kConfirmPasswordBox = 102,
                     kRemovePasswordButton = 103;

class CCantrixPassword : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CCantrixPassword(std::u16string tableName, CWnd* parent);
  ~CCantrixPassword() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(47); }

  std::u16string tableName;
  std::u16string password;  // after OK, at most 31 characters
  CMsgEdit passwordEdit;

 private:
  void OnChange();
};

class CSetCtrixPasswordDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CSetCtrixPasswordDialog(std::u16string fileName, const data::CVXEDatabase::TableSecurityInfo& info,
                          data::CVXEDatabase& database, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1487; }

  std::u16string fileName;
  data::CVXEDatabase::TableSecurityInfo info;
  data::CVXEDatabase& database;
  CMsgEdit newEdit, confirmEdit;
  bool okEnabled = false;

 private:
  void OnNewChange();
  void OnRemove();
  // Sets (or with an empty text removes) the password; false when the engine refused.
  bool Apply(const std::u16string& password);
};

class CCantrixSecurityDialog : public CPagedDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CCantrixSecurityDialog(CWnd* parent);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 1498; }

  bool hasTables = false;

 private:
  void OnEditTable();
};

// The password of the .db table at `path` that is being opened; true with a
// password typed.
bool AskTablePassword(std::u16string_view path, std::u16string& password);
// False when the dialog could not show (no frame).
bool RunCantrixSecurityDialog(CWnd* parent);

}  // namespace vorn
