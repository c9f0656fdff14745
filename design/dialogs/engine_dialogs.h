// The dialogs the data layer opens in the middle of its work, registered as
// its prompts at start-up (RegisterEngineDialogs):
//   CFenwaError     the engine's input request: one radio per option
//                   (templates 1060 for two options, 1061 for three, 1062
//                   otherwise), the choice and its save flag written back;
//   CFenwaWarning   the two steps of the table-open language check (1063,
//                   1064): OK, OK with box 220 ticked, or Cancel;
//   COpenDatabase   the log-in of a database (1046): the user name and the
//                   password, tried on the database before the dialog ends;
//   CCommitWarning  commit or roll back a pending transaction (1132), with
//                   or without the choice to keep it open.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data_dialog_help.h"
#include "data/workarea/engine_prompts.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/save_position_dialog.h"

namespace vorn {

inline constexpr UINT kInputRequestTemplate2 = 1060, kInputRequestTemplate3 = 1061, kInputRequestTemplate4 = 1062;
inline constexpr UINT kWarningFirstTemplate = 1063, kWarningSecondTemplate = 1064;
inline constexpr UINT kOpenDatabaseTemplate = 1046, kCommitWarningTemplate = 1132;
// The input request's items: option i (1 to 4) is radio 219 + i.
inline constexpr int kFirstOptionRadio = 220, kSaveChoiceBox = 225, kRequestMessage = 226;
inline constexpr int kWarningCheckBox = 220;
inline constexpr int kLoginUser = 201, kLoginPassword = 202, kLoginDatabase = 203;
inline constexpr int kCommitButton = 201, kRollBackButton = 202;

// The template of an input request with `count` options.
UINT InputRequestTemplate(int count);
// The caption string of a request kind: 1 to 4 strings 32160 to 32163, 6
// string 32212, any other 32213.
unsigned InputRequestCaptionString(uint32_t kind);

class CFenwaError : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CFenwaError(const data::EngineInputRequest& request, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 0; }

  std::array<std::u16string, 4> keyWords, helpTexts;  // up to 32 and 128 characters
  std::u16string caption, message;
  int count = 0;        // 0 to 4 options shown
  int selection = 0;    // 1-based; 0 while nothing was chosen
  int saveChoice = 0;
  CMsgButton saveBox;

 private:
  void OnOptionClicked(UINT id);
};

class CFenwaWarning : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CFenwaWarning(bool secondStep, CWnd* parent = nullptr);
  void OnOK() override;
  bool done = false;
  bool checked = false;
};

class COpenDatabase : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  COpenDatabase(std::u16string_view databaseName, std::u16string_view login, data::DatabaseLogin* database,
                CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(0); }
  UINT HelpContext(UINT) override { return DataDialogHelpContext(574); }

  std::u16string user, databaseName, password;
  data::DatabaseLogin* database;
  CMsgEdit userEdit, passwordEdit;

 private:
  LRESULT OnClose(WPARAM, LPARAM);
};

class CCommitWarning : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CCommitWarning(bool mayCancel, CWnd* parent);
  bool OnInitDialog() override;
  void OnCancel() override { EndDialog(3); }
  UINT HelpContext(UINT) override { return DataDialogHelpContext(60); }

  bool mayCancel;
  CMsgGButton commitButton, rollBackButton;

 private:
  void OnCommit() { EndDialog(1); }
  void OnRollBack() { EndDialog(2); }
  LRESULT OnClose(WPARAM, LPARAM);
};

// The prompts of the data layer (see data/workarea/engine_prompts.h).
bool ShowEngineErrorDialog(data::EngineInputRequest& request);
int ShowEngineWarningDialog(int& answer);
// Raises 241 when `database` is null, before any dialog.
bool ShowOpenDatabaseDialog(std::u16string_view databaseName, std::u16string& login, data::DatabaseLogin* database,
                            HWND parent);
int ShowCommitWarning(bool mayCancel, HWND parent);
// A yes/no question with the message table's entry 55 as caption: the name,
// a blank and string 32165; No is the default. True for Yes.
bool AskQuestionWithName(std::u16string_view name);

void RegisterEngineDialogs();

}  // namespace vorn
