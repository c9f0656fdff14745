// The log-on dialogs of table security and their entry points, registered
// with the data layer (RegisterSecurityDialogs):
//   CLogonToProtectDialog  the security administrator's password (1450):
//                          three tries; the first time it is chosen and
//                          confirmed once more, which creates the users file;
//   CUserDialog            one user of the users file (1441): new, or an
//                          existing one's full name, level and password;
//   CUserLogonDialog       a user's group, user name and password (1453),
//                          checked and made the session's log-on, or only
//                          collected for the engine's own log-on request.
// Every password box masks its text; typed passwords live in buffers that
// are wiped and go only to the data layer.
#pragma once
#include <string>

#include "app/data_dialog_help.h"
#include "data/engine/db_system.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/range_dialog.h"
#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kLogonToProtectTemplate = 1450, kUserTemplate = 1441, kUserLogonTemplate = 1453;
inline constexpr int kAdminPasswordBox = 204, kAdminPrompt = 209;
inline constexpr int kUserNameBox = 221, kUserGroupBox = 211, kUserPasswordBox = 204, kUserFullNameBox = 203,
                     kUserLevelBox = 205, kUserNameLabel = 207, kUserGroupLabel = 206;
inline constexpr int kLogonGroupBox = 201, kLogonUserBox = 203, kLogonPasswordBox = 205;

// Wipes a typed secret before it is let go.
void WipeSecret(std::u16string& text);
// An item's text, at most `capacity` characters, read without leaving a copy behind.
std::u16string SecretItemText(HWND dialog, int item, int capacity);
// A message box of string `id` over the dialog, with the dialog's caption.
void ShowSecurityMessage(CDialog& dialog, unsigned id);

class CLogonToProtectDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  // `firstText`: in confirmation mode, the text of the first dialog.
  CLogonToProtectDialog(bool confirmation, data::IDbSystem& system, CWnd* parent, std::u16string firstText = {});
  ~CLogonToProtectDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(1484); }

  bool confirmation;
  data::IDbSystem& system;
  CMsgEdit passwordEdit;
  std::u16string typed;  // the first dialog's text (confirmation mode)
  int failures = 0;

 private:
  void OnPasswordChange();
};

class CUserDialog : public CDialog, public MDbRangeDialog2 {
  VORN_MESSAGE_MAP()

 public:
  CUserDialog(bool isNew, data::SecurityUserRecord& record, data::IDbSystem& system, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(1483); }

  bool isNew;
  data::SecurityUserRecord& record;
  data::IDbSystem& system;
  CValidSpin level;
  CMsgEdit userEdit, groupEdit, passwordEdit, fullNameEdit;
  CMsgValidGButton okButton, cancelButton;

 private:
  bool LevelInRange(bool report) const;
  void OnLevelKillFocus();
  LRESULT OnRecheckLevel(WPARAM itemId, LPARAM lParam);
};

class CUserLogonDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CUserLogonDialog(data::IDbSystem& system, bool collectOnly, CWnd* parent);
  ~CUserLogonDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(1493); }

  data::IDbSystem& system;
  int failures = 0;
  bool collectOnly;
  CMsgEdit groupEdit, userEdit, passwordEdit;
  std::u16string group, user, password;  // what a collect-only dialog collected
};

// The administrator's log-on (or the first choice of the password), then the
// administration (protect_dialog.h).
// For .db tables (type 2) the .db security dialog instead.
void RunProtectAdministration(data::IDbSystem& system, int tableType);
// The log-on dialog in verifying or collect-only mode; true on OK.
bool RunUserLogon(data::IDbSystem& system, data::SecurityUserRecord& record, bool collectOnly, HWND parent);

// Registers the dialogs with the data layer.
void RegisterSecurityDialogs();

}  // namespace vorn
