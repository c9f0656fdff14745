/*
 * Puts the data layer's questions to the user in modal dialogs and turns the way each one ended
 * into the answer its caller works with. Calls arrive through DialogPrompts, which forwards them
 * to the free functions or the Run helpers. Those run a dialog held on the stack and then read its
 * end code or its public fields, so a handler must store its results before it calls EndDialog. A
 * negative end code means the dialog could not show; the warning and commit prompts then fall back
 * on the base class.
 */
#include "design/dialogs/engine_dialogs.h"

#include <algorithm>
#include <string>

#include "app/status_bar.h"
#include "data/engine/engine_text.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/status_messages.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "engine/services/program_kind.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kSaveChoiceMessage = 32159, kCommitMessage = 31820, kRollBackMessage = 31821;
constexpr unsigned kQuestionWithName = 32165, kErrorNoDatabase = 241;
constexpr int kLoginCapacity = 31;

CFrameWnd* EngineDialogFrame() {
  CWinApp* app = CurrentWinApp();
  return app ? dynamic_cast<CFrameWnd*>(app->mainWindow) : nullptr;
}

}  // namespace

UINT InputRequestTemplate(int count) {
  return count == 2 ? kInputRequestTemplate2 : count == 3 ? kInputRequestTemplate3 : kInputRequestTemplate4;
}

// kind is unsigned, so 0 fails the range test and ends at 32213, as 5 does. Kind 3 gives 32160 + 2
// = 32162.
unsigned InputRequestCaptionString(uint32_t kind) {
  if (kind >= 1 && kind <= 4) return 32160 + (kind - 1);
  return kind == 6 ? 32212 : 32213;
}

// ---- the engine's input request

const MessageMapEntry CFenwaError::messageEntries[] = {
    VORN_COMMAND_RANGE(kFirstOptionRadio, kFirstOptionRadio + 3, CFenwaError::OnOptionClicked),
};
const MessageMap CFenwaError::messageMap{"CFenwaError", &CDialog::messageMap, CFenwaError::messageEntries};

// The texts are copied out of the request, so the dialog does not hold on to the record. The clamp
// appears twice because the base class needs its template before count can be set.
CFenwaError::CFenwaError(const data::EngineInputRequest& request, CWnd* parent)
    : CDialog(InputRequestTemplate(std::min<int>(request.optionCount, 4)), parent) {
  // The record holds four options at most: more are shown as four.
  count = std::min<int>(request.optionCount, 4);
  for (int i = 0; i < count; ++i) {
    keyWords[i] = data::CurrentToWide(request.keyWords[i]).substr(0, 32);
    helpTexts[i] = data::CurrentToWide(request.helpTexts[i]).substr(0, 128);
  }
  message = data::CurrentToWide(request.message);
  caption = std::u16string(ResourceString(InputRequestCaptionString(request.kind)));
}

// Fits the template to the options: with one option radio 220 stays and 221 to 223 are hidden. The
// dialog opens as if the first option had been clicked, with its radio checked and its help text
// shown.
bool CFenwaError::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  for (int i = 0; i < 4; ++i) {
    HWND radio = vorn::GetDlgItem(hwnd, kFirstOptionRadio + i);
    if (!radio) continue;
    if (i < count) SetWindowTextW(radio, keyWords[i].c_str());
    else vorn::ShowWindow(radio, SW_HIDE);
  }
  if (count > 0) SetStatusText(EngineDialogFrame(), helpTexts[0], false);
  // An empty message is shown as a lone full stop. The empty test must come first, since back() on
  // an empty string is undefined.
  std::u16string shown = message;
  if (shown.empty() || shown.back() != u'.') shown += u'.';
  SetDlgItemTextW(hwnd, kRequestMessage, shown.c_str());
  SetWindowText(caption);
  CheckDlgButton(hwnd, kFirstOptionRadio, BST_CHECKED);
  AttachMsgControl(saveBox, kSaveChoiceBox, this, kSaveChoiceMessage);
  return result;
}

// The message map sends all four radio ids here whatever count is, hence the range test. Id 222
// gives option 2, the third one.
void CFenwaError::OnOptionClicked(UINT id) {
  const int option = static_cast<int>(id) - kFirstOptionRadio;
  if (option < 0 || option >= count) return;
  CheckRadioButton(hwnd, kFirstOptionRadio, kFirstOptionRadio + count - 1, static_cast<int>(id));
  SetStatusText(EngineDialogFrame(), helpTexts[option], false);
}

// Reads the radios instead of remembering clicks: radio 222 gives i = 2 and selection 3, and no
// checked radio counts as the first. Selection leaves 0 here, so a dialog ended another way
// reports no choice.
void CFenwaError::OnOK() {
  selection = 1;
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(hwnd, kFirstOptionRadio + i) == BST_CHECKED) selection = i + 1;
  saveChoice = IsDlgButtonChecked(hwnd, kSaveChoiceBox) == BST_CHECKED ? 1 : 0;
  ClearControlMessage();
  EndDialog(IDOK);
}

// DoModal's result is not looked at: a cancelled dialog and one that could not show both leave
// selection at 0, which is written back and returned as false.
bool ShowEngineErrorDialog(data::EngineInputRequest& request) {
  CFenwaError dialog(request);
  dialog.DoModal();
  ClearControlMessage();
  int selection = dialog.selection;
  // For this kind the third way on is handed back as the first.
  if (request.kind == 6 && selection == 3) selection = 1;
  request.selection = static_cast<uint16_t>(selection);
  request.saveChoice = static_cast<uint16_t>(dialog.saveChoice);
  return selection != 0;
}

// ---- the language check's warning

const MessageMap CFenwaWarning::messageMap{"CFenwaWarning", &CDialog::messageMap};

CFenwaWarning::CFenwaWarning(bool secondStep, CWnd* parent)
    : CDialog(secondStep ? kWarningSecondTemplate : kWarningFirstTemplate, parent) {}

void CFenwaWarning::OnOK() {
  done = true;
  HWND box = vorn::GetDlgItem(hwnd, kWarningCheckBox);
  checked = box && IsDlgButtonChecked(hwnd, kWarningCheckBox) == BST_CHECKED;
  EndDialog(IDOK);
}

namespace {
// The warning's run: the dialog's end, -1 when it cannot show.
intptr_t RunEngineWarning(int& answer) {
  // answer goes in as the step and comes out as the reply: 2 on entry picks the second template;
  // on return 1 is OK, 3 is OK with the box ticked and 2 is anything else. A dialog that could not
  // show also gives 2, so the end code is needed to tell it from Cancel.
  CFenwaWarning dialog(answer == 2);
  const intptr_t ended = dialog.DoModal();
  answer = ended == IDOK ? (dialog.checked ? 3 : 1) : 2;
  return ended;
}

// Returns 1 for commit, 2 for roll back, 3 for keep open, or a negative code when the dialog
// cannot show.
intptr_t RunCommitWarning(bool mayCancel, HWND parent) {
  CWnd* owner = parent ? CWnd::FromHandle(parent) : nullptr;
  // Without the choice to keep it the transaction must end: the question
  // comes back until it is answered (a bounded number of times, so that a
  // run nobody answers cannot hang).
  constexpr int kMostAsks = 100;
  intptr_t answer = 3;
  for (int asked = 0; asked < kMostAsks; ++asked) {
    CCommitWarning dialog(mayCancel, owner);
    answer = dialog.DoModal();
    if (answer == 1 || answer == 2 || answer < 0 || mayCancel) break;
  }
  // With mayCancel any other end code, such as 0, counts as 3. Without it, another code here means
  // that all 100 asks went unanswered, and the result is 2, roll back.
  return answer == 1 || answer == 2 || answer < 0 ? answer : mayCancel ? 3 : 2;
}
}  // namespace

int ShowEngineWarningDialog(int& answer) {
  RunEngineWarning(answer);
  return 1;
}

// ---- the log-in of a database

const MessageMapEntry COpenDatabase::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, COpenDatabase::OnClose),
};
const MessageMap COpenDatabase::messageMap{"COpenDatabase", &CDialog::messageMap, COpenDatabase::messageEntries};

// The user name is the part of login before the slash: "user/word" gives "user". Without a slash
// find returns npos and the whole text is taken. The password part is not kept.
COpenDatabase::COpenDatabase(std::u16string_view name, std::u16string_view login, data::DatabaseLogin* db,
                             CWnd* parent)
    : CDialog(kOpenDatabaseTemplate, parent), user(login.substr(0, login.find(u'/'))), databaseName(name),
      database(db) {}

bool COpenDatabase::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  RemoveHelpButton(hwnd);
  userEdit.Attach(kLoginUser, this, 0, 0);
  passwordEdit.Attach(kLoginPassword, this, 0, 0);
  SendDlgItemMessageW(hwnd, kLoginUser, EM_LIMITTEXT, kLoginCapacity, 0);
  SendDlgItemMessageW(hwnd, kLoginPassword, EM_LIMITTEXT, kLoginCapacity, 0);
  SetDlgItemTextW(hwnd, kLoginDatabase, databaseName.c_str());
  SetDlgItemTextW(hwnd, kLoginUser, user.c_str());
  return result;
}

// Tries the log-in while the dialog is still up. A code other than 0 returns without EndDialog, so
// the dialog stays open; 0, or no database to ask, ends it with IDOK.
void COpenDatabase::OnOK() {
  user = DialogItemText(hwnd, kLoginUser, kLoginCapacity);
  password = DialogItemText(hwnd, kLoginPassword, kLoginCapacity);
  if (database) {
    std::u16string login = user + u"/" + password;
    const int code = database->LogIn(databaseName, login);
    // Just the joined copy is overwritten here. The password member must keep its text, because
    // ShowOpenDatabaseDialog builds the caller's login from it after the dialog has ended.
    login.assign(login.size(), u'\0');
    if (code != 0) {
      // The engine's reason; the user may try again.
      App().MessageBox(database->ErrorText(code), CompilerMessage(55), kMbOk | kMbIconExclamation);
      return;
    }
  }
  EndDialog(IDOK);
}

LRESULT COpenDatabase::OnClose(WPARAM, LPARAM) {
  EndDialog(0);
  return 0;
}

// login serves both ways: its user part fills the dialog, and after OK it is replaced by the name
// and password the database accepted. After any other end it is left as it was.
bool ShowOpenDatabaseDialog(std::u16string_view databaseName, std::u16string& login, data::DatabaseLogin* database,
                            HWND parent) {
  if (!database) RaiseError(kErrorNoDatabase);
  CWnd* owner = parent ? CWnd::FromHandle(parent) : FocusedDialog();
  COpenDatabase dialog(databaseName, login, database, owner);
  const bool ok = dialog.DoModal() == IDOK;
  if (ok) login = dialog.user + u"/" + dialog.password;
  // Has to follow the line above, which still reads the password; it runs after Cancel as well.
  dialog.password.assign(dialog.password.size(), u'\0');
  return ok;
}

// ---- commit or roll back

const MessageMapEntry CCommitWarning::messageEntries[] = {
    VORN_COMMAND(kCommitButton, CCommitWarning::OnCommit),
    VORN_COMMAND(kRollBackButton, CCommitWarning::OnRollBack),
    VORN_MESSAGE(WM_CLOSE, CCommitWarning::OnClose),
};
const MessageMap CCommitWarning::messageMap{"CCommitWarning", &CSavePositionDialog::messageMap,
                                            CCommitWarning::messageEntries};

CCommitWarning::CCommitWarning(bool cancel, CWnd* parent)
    : CSavePositionDialog(kCommitWarningTemplate, parent, nullptr), mayCancel(cancel) {}

// The two buttons are attached first because the layout reads their window handles. Each rectangle
// is taken before its button moves, since a later read would give the new place. With Help shown
// and Cancel allowed nothing moves.
bool CCommitWarning::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  AttachMsgControl2(commitButton, kCommitButton, this, kCommitMessage);
  AttachMsgControl2(rollBackButton, kRollBackButton, this, kRollBackMessage);
  HWND cancel = vorn::GetDlgItem(hwnd, IDCANCEL);
  HWND help = vorn::GetDlgItem(hwnd, kHelpButtonId);
  const auto moveTo = [](HWND item, const RECT& place) {
    vorn::MoveWindow(item, place.left, place.top, place.right - place.left, place.bottom - place.top, kTrue);
  };
  if (help && RuntimeOffersNoHelp()) {
    // A built application without a help file offers no Help: the buttons
    // close up from the right, each into the place of the one after it.
    const RECT helpPlace = ItemRectInDialog(hwnd, help), rollBackPlace = ItemRectInDialog(hwnd, rollBackButton.hwnd);
    vorn::ShowWindow(help, SW_HIDE);
    if (mayCancel && cancel) {
      const RECT cancelPlace = ItemRectInDialog(hwnd, cancel);
      moveTo(cancel, helpPlace);
      moveTo(rollBackButton.hwnd, cancelPlace);
    } else {
      if (cancel) vorn::ShowWindow(cancel, SW_HIDE);
      moveTo(rollBackButton.hwnd, helpPlace);
    }
    moveTo(commitButton.hwnd, rollBackPlace);
  } else if (!mayCancel && cancel) {
    // Roll back takes Cancel's place and commit roll back's.
    const RECT cancelPlace = ItemRectInDialog(hwnd, cancel), rollBackPlace = ItemRectInDialog(hwnd, rollBackButton.hwnd);
    vorn::ShowWindow(cancel, SW_HIDE);
    vorn::MoveWindow(rollBackButton.hwnd, cancelPlace.left, cancelPlace.top, cancelPlace.right - cancelPlace.left,
                     cancelPlace.bottom - cancelPlace.top, kTrue);
    vorn::MoveWindow(commitButton.hwnd, rollBackPlace.left, rollBackPlace.top, rollBackPlace.right - rollBackPlace.left,
                     rollBackPlace.bottom - rollBackPlace.top, kTrue);
  }
  return result;
}

// Gives the same code as Cancel. Where the transaction may not stay open, RunCommitWarning
// responds to it by asking again.
LRESULT CCommitWarning::OnClose(WPARAM, LPARAM) {
  EndDialog(3);
  return 0;
}

int ShowCommitWarning(bool mayCancel, HWND parent) {
  const intptr_t answer = RunCommitWarning(mayCancel, parent);
  return answer < 0 ? (mayCancel ? 3 : 2) : static_cast<int>(answer);
}

bool AskQuestionWithName(std::u16string_view name) {
  return AskYesNo(CompilerMessage(55), std::u16string(name) + u" " + std::u16string(ResourceString(kQuestionWithName)),
                  u"", false) == 2;
}

// ---- registration

namespace {
// Where a dialog cannot show (a front end without dialogs), the question
// is put as it is without them.
struct DialogPrompts : data::IEnginePrompts {
  // The vorn:: prefix is needed: the bare name would find this member and the call would recurse
  // without end.
  bool ShowEngineErrorDialog(data::EngineInputRequest& request) override { return vorn::ShowEngineErrorDialog(request); }
  int ShowEngineWarningDialog(int& answer, std::u16string_view table, std::u16string_view driver) override {
    // When the dialog cannot show, RunEngineWarning has already set answer to 2. The saved value
    // is put back so that the base class gets what the caller passed in.
    const int asked = answer;
    if (RunEngineWarning(answer) >= 0) return 1;
    answer = asked;
    return IEnginePrompts::ShowEngineWarningDialog(answer, table, driver);
  }
  bool ShowOpenDatabaseDialog(std::u16string_view name, std::u16string& login, data::DatabaseLogin* database,
                              HWND parent) override {
    return vorn::ShowOpenDatabaseDialog(name, login, database, parent);
  }
  int ShowCommitWarning(bool mayCancel, HWND parent) override {
    // The free ShowCommitWarning turns a negative code into 2 or 3, which would hide that the base
    // class has to be asked.
    const intptr_t answer = RunCommitWarning(mayCancel, parent);
    return answer < 0 ? IEnginePrompts::ShowCommitWarning(mayCancel, parent) : static_cast<int>(answer);
  }
};
DialogPrompts dialogPrompts;
}  // namespace

void RegisterEngineDialogs() { data::RegisterEnginePrompts(&dialogPrompts); }

}  // namespace vorn
