#include "design/dialogs/open_table_dialog.h"

#include "app/data_dialog_help.h"
#include "app/language_file_dialog.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_database.h"
#include "data/objects/app_databases.h"
#include "data/objects/database_names.h"
#include "data/objects/database_object.h"
#include "data/workarea/work_areas.h"
#include "design/dialogs/dialog_items.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNoDatabaseText = 32148, kNoTableText = 31650, kReplaceText = 32183, kOverwriteText = 32184;
constexpr int kNameLimit = 260, kMessageCaptionLimit = 79;
constexpr UINT kHelpOpenExisting = 577, kHelpNewTable = 884;
constexpr FileKind kTableFileKind = 30;
// List 101's item data: the high word tells that the database is open in
// the current data session (the low word, lower-case table names, is never
// set).
constexpr LPARAM kOpenMark = 0x10000;

data::CDbSession* CurrentSession() { return data::CurrentWorkAreaSet().Session(); }

LRESULT ItemMessage(HWND dialog, int item, UINT message, WPARAM w = 0, LPARAM l = 0) {
  return SendDlgItemMessageW(dialog, item, message, w, l);
}

// The session's current database when it is not the session's own folder
// database: the one a table dialog starts in.
std::u16string DefaultDatabaseName() {
  data::CDbSession* session = CurrentSession();
  if (!session || !session->currentDatabase || session->currentDatabase == session->defaultDatabase) return {};
  return session->currentDatabase->databaseName;
}

data::CDatabase* ActiveSessionDatabase(std::u16string_view name) {
  data::CDbSession* session = CurrentSession();
  if (!session) return nullptr;
  for (data::CDatabase* d : session->Databases())
    if (EqualNoCase(d->databaseName, name) && d->Active(false, false)) return d;
  return nullptr;
}

std::vector<std::u16string> EngineAliases() {
  data::CDatabaseNamesArray names;
  names.Fill();
  std::vector<std::u16string> out;
  for (const auto& item : names.Items())
    if (item.engine == 1) out.push_back(item.name);
  return out;
}

// The table names of a database (its engine's list); the engine's error
// is shown and none listed when it cannot give them.
std::vector<std::u16string> TablesOf(data::CDatabase& database) {
  try {
    return database.Native().GetSchema(u"tables");
  } catch (const RuntimeError& e) {
    Errors().current = 0;
    ShowErrorText(e.number, e.argument);
    return {};
  }
}

bool TableExistsIn(data::CDatabase& database, std::u16string_view table) {
  bool exists = false;
  try {
    database.Native().CanOpenTable(table, 8, false, exists);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return false;
  }
  return exists;
}

// A message of the dialog: the exclamation icon under its caption (at most
// 79 characters).
void Tell(HWND dialog, const std::u16string& text) {
  const std::u16string caption = controls::WindowText(dialog).substr(0, kMessageCaptionLimit);
  MessageBoxW(dialog, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The database of that name, active in the current session: found, or
// made, opened and made current; null after the engine's refusal was said.
data::CDatabase* FindOrOpenNamedDatabase(std::u16string_view name) {
  if (data::CDatabase* open = ActiveSessionDatabase(name)) return open;
  ISupports* object = nullptr;
  try {
    if (!data::FindOrOpenDatabase(&object, name, 1)) return nullptr;
  } catch (const RuntimeError& e) {
    Errors().current = 0;
    ShowErrorText(e.number, e.argument);
    return nullptr;
  }
  return data::DatabaseOfObject(object);
}

bool HasPattern(std::u16string_view text) { return text.find_first_of(u"?*") != std::u16string_view::npos; }

}  // namespace

// ---- COpenTable

const MessageMapEntry COpenTable::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kOpenTableList, COpenTable::OnTableSelected),
    VORN_CONTROL(LBN_DBLCLK, kOpenTableList, COpenTable::OnTableDoubleClick),
    VORN_CONTROL(LBN_DBLCLK, kOpenDatabaseList, COpenTable::OnDatabaseDoubleClick),
    VORN_CONTROL(BN_CLICKED, kOpenTableSwitch, COpenTable::OnSwitch),
};
const MessageMap COpenTable::messageMap{"COpenTable", &CDialog::messageMap, COpenTable::messageEntries};

COpenTable::COpenTable(UINT templateId, OpenTableRequest* request, CWnd* parent)
    : CDialog(templateId, parent), request_(request) {}

UINT COpenTable::HelpContext(UINT) { return DataDialogHelpContext(request_->openExisting ? kHelpOpenExisting : kHelpNewTable); }

bool COpenTable::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  ItemMessage(hwnd, kOpenTableName, EM_LIMITTEXT, kNameLimit);
  filter_ = u"*";
  FillDatabaseList();
  const std::u16string start = !request_->database.empty() ? request_->database : DefaultDatabaseName();
  if (start.empty() || !SelectDatabase(start)) ClearDatabase();
  if (!request_->caption.empty()) SetWindowText(request_->caption);
  CenterWindow();
  // Without a way to the file dialog, Help takes the switch's place.
  HWND switchButton = vorn::GetDlgItem(hwnd, kOpenTableSwitch);
  if (switchButton && !request_->fromFileDialog && !request_->fileDialog) {
    if (HWND help = vorn::GetDlgItem(hwnd, kOpenTableHelp)) {
      const RECT place = ItemRectInDialog(hwnd, switchButton);
      vorn::MoveWindow(help, place.left, place.top, place.right - place.left, place.bottom - place.top, kTrue);
      HideHelpButton(hwnd);
    }
    vorn::DestroyWindow(switchButton);
  }
  if (request_->kindChoice) {
    SetDlgItemTextW(hwnd, kOpenTableKindFirst, FileKindRunVerb(kTableFileKind).c_str());
    SetDlgItemTextW(hwnd, kOpenTableKindSecond, FileKindDesignVerb(kTableFileKind).c_str());
    CheckRadioButton(hwnd, kOpenTableKindSecond, kOpenTableKindFirst, kOpenTableKindFirst);
  }
  return result;
}

std::vector<std::u16string> COpenTable::DatabaseNames() { return EngineAliases(); }

void COpenTable::FillDatabaseList() {
  for (const std::u16string& name : DatabaseNames()) {
    const LRESULT at = ItemMessage(hwnd, kOpenDatabaseList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (at >= 0) ItemMessage(hwnd, kOpenDatabaseList, LB_SETITEMDATA, at, DatabaseIsOpen(name) ? kOpenMark : 0);
  }
}

bool COpenTable::DatabaseIsOpen(const std::u16string& name) { return ActiveSessionDatabase(name) != nullptr; }

data::CDatabase* COpenTable::OpenDatabase(const std::u16string& name) { return FindOrOpenNamedDatabase(name); }

int COpenTable::DatabaseEntry(const std::u16string& name) const {
  const LRESULT at = ItemMessage(hwnd, kOpenDatabaseList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(name.c_str()));
  return static_cast<int>(at);
}

void COpenTable::MarkOpen(const std::u16string& name, bool open) {
  const int at = DatabaseEntry(name);
  if (at >= 0) ItemMessage(hwnd, kOpenDatabaseList, LB_SETITEMDATA, at, open ? kOpenMark : 0);
}

void COpenTable::ClearDatabase() {
  ItemMessage(hwnd, kOpenTableList, LB_RESETCONTENT);
  current_.clear();
  SetDlgItemTextW(hwnd, kOpenDatabaseName, u"");
  EnableDialogItem(hwnd, kOpenTableName, false);
}

bool COpenTable::SelectDatabase(const std::u16string& name) {
  data::CDatabase* database = OpenDatabase(name);
  const int at = DatabaseEntry(name);
  if (at >= 0) ItemMessage(hwnd, kOpenDatabaseList, LB_SETCURSEL, at);
  MarkOpen(name, database != nullptr);
  if (!database) {
    ClearDatabase();
    SetFocus();
    return false;
  }
  FillTableList(*database, name, u"*");
  return true;
}

void COpenTable::FillTableList(data::CDatabase& database, const std::u16string& name, const std::u16string& pattern) {
  current_ = name;
  EnableDialogItem(hwnd, kOpenTableName, true);
  ItemMessage(hwnd, kOpenTableList, LB_RESETCONTENT);
  const std::u16string lowerPattern = LowerText(pattern);
  for (const std::u16string& table : TablesOf(database))
    if (WildcardMatch(LowerText(table), lowerPattern))
      ItemMessage(hwnd, kOpenTableList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.c_str()));
  SetDlgItemTextW(hwnd, kOpenDatabaseName, database.databaseName.c_str());
  MarkOpen(name, true);
  ItemMessage(hwnd, kOpenTableName, EM_LIMITTEXT, kNameLimit);
  if (HWND list = vorn::GetDlgItem(hwnd, kOpenDatabaseList)) vorn::InvalidateRect(list, nullptr, kTrue);
}

void COpenTable::OnTableSelected() {
  const LRESULT index = ItemMessage(hwnd, kOpenTableList, LB_GETCURSEL);
  if (index < 0) return;
  const std::u16string name = ListBoxItemText(vorn::GetDlgItem(hwnd, kOpenTableList), static_cast<int>(index));
  SetDlgItemTextW(hwnd, kOpenTableName, name.c_str());
  ItemMessage(hwnd, kOpenTableName, EM_SETSEL, 0, -1);
}

void COpenTable::OnTableDoubleClick() {
  OnTableSelected();
  OnOK();
}

void COpenTable::OnDatabaseDoubleClick() {
  const LRESULT index = ItemMessage(hwnd, kOpenDatabaseList, LB_GETCURSEL);
  if (index < 0) return;
  const std::u16string name = ListBoxItemText(vorn::GetDlgItem(hwnd, kOpenDatabaseList), static_cast<int>(index));
  if (!EqualNoCase(name, current_)) SelectDatabase(name);
}

void COpenTable::OnOK() {
  // Enter with the focus in the database list opens that database.
  if (vorn::GetFocus() == vorn::GetDlgItem(hwnd, kOpenDatabaseList)) {
    OnDatabaseDoubleClick();
    return;
  }
  const std::u16string text = DialogItemText(hwnd, kOpenTableName, kNameLimit);
  if (!text.empty() && AcceptTableName(text)) {
    if (request_->kindChoice)
      *request_->kindChoice =
          IsDlgButtonChecked(hwnd, kOpenTableKindSecond) == BST_CHECKED ? kOpenTableKindSecond : kOpenTableKindFirst;
    EndDialog(IDOK);
    return;
  }
  ItemMessage(hwnd, kOpenTableName, EM_SETSEL, 0, -1);
}

bool COpenTable::AcceptTableName(const std::u16string& text) {
  filter_ = u"*";
  data::CDatabase* database = current_.empty() ? nullptr : ActiveSessionDatabase(current_);
  if (HasPattern(text)) {
    if (database) FillTableList(*database, current_, text);
    filter_ = text;
    return false;
  }
  if (!database) return false;
  if (request_->openExisting) {
    if (!TableExistsIn(*database, text)) {
      Tell(hwnd, FormatMessageText(ResourceString(kNoTableText), {current_, text}));
      return false;
    }
  } else if (GetSetState().switches[kSetSafety] && TableExistsIn(*database, text)) {
    const std::u16string question =
        FormatMessageText(ResourceString(request_->overwriteQuestion ? kOverwriteText : kReplaceText), {text});
    if (AskYesNo(CompilerMessage(55), question, u"", false) != 2) return false;
  } else {
    std::u16string legal;
    try {
      database->Native().ValidateName(text, 0, legal, true);
    } catch (const RuntimeError& e) {
      Errors().current = 0;
      Tell(hwnd, ErrorMessageText(e.number, e.argument));
      return false;
    }
  }
  request_->table = text;
  request_->database = current_;
  return true;
}

// The file dialog instead: from a file dialog that opened this one, back
// to it; else it runs here and its end is this dialog's.
void COpenTable::OnSwitch() {
  if (request_->fromFileDialog) {
    EndDialog(kOpenTableSwitched);
    return;
  }
  if (!request_->fileDialog) return;
  ShowWindow(SW_HIDE);
  const intptr_t end = request_->fileDialog();
  EndDialog(end);
}

intptr_t RunOpenTableDialog(OpenTableRequest& request) {
  COpenTable dialog(request.kindChoice ? kOpenTableChoiceTemplate : kOpenTableTemplate, &request, nullptr);
  return dialog.DoModal();
}

// ---- CSelectDatabase

const MessageMapEntry CSelectDatabase::messageEntries[] = {
    VORN_CONTROL(LBN_DBLCLK, kOpenDatabaseList, CSelectDatabase::OnDatabaseDoubleClick),
};
const MessageMap CSelectDatabase::messageMap{"CSelectDatabase", &COpenTable::messageMap,
                                             CSelectDatabase::messageEntries};

CSelectDatabase::CSelectDatabase(UINT templateId, const std::u16string* prompt, std::u16string& chosen, CWnd* parent)
    : COpenTable(templateId, &own_, parent), prompt_(prompt), chosen_(chosen) {
  own_.database = chosen;
}

bool CSelectDatabase::OnInitDialog() {
  const std::u16string start = own_.database.empty() ? DefaultDatabaseName() : own_.database;
  // The base lists the databases; the one to start with is only selected.
  own_.database.clear();
  const bool result = CDialog::OnInitDialog();
  FillDatabaseList();
  if (!prompt_) {
    const std::u16string none(ResourceString(kNoDatabaseText));
    ItemMessage(hwnd, kOpenDatabaseList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
    ItemMessage(hwnd, kOpenDatabaseList, LB_SETITEMDATA, 0, 0);
  }
  const int at = start.empty() ? -1 : DatabaseEntry(start);
  ItemMessage(hwnd, kOpenDatabaseList, LB_SETCURSEL, at >= 0 ? at : 0);
  const std::u16string format = DialogItemText(hwnd, kSelectDatabaseLabel, 256);
  const std::u16string label = prompt_ ? FormatMessageText(format, {*prompt_, u" "}) : FormatMessageText(format, {u"", u""});
  SetDlgItemTextW(hwnd, kSelectDatabaseLabel, label.c_str());
  CenterWindow();
  return result;
}

void CSelectDatabase::OnOK() {
  const LRESULT index = ItemMessage(hwnd, kOpenDatabaseList, LB_GETCURSEL);
  if (index < 0) return;
  const std::u16string text = ListBoxItemText(vorn::GetDlgItem(hwnd, kOpenDatabaseList), static_cast<int>(index));
  const bool none = !prompt_ && index == 0;
  if (!none && !EqualNoCase(text, current_)) SelectDatabase(text);
  if (none) {
    chosen_.clear();
    EndDialog(IDOK);
    return;
  }
  if (ItemMessage(hwnd, kOpenDatabaseList, LB_GETITEMDATA, index) & kOpenMark) {
    chosen_ = text;
    EndDialog(IDOK);
  }
}

bool RunSelectDatabase(const std::u16string* prompt, std::u16string& chosen) {
  std::u16string answer = chosen;
  CSelectDatabase dialog(kSelectDatabaseTemplate, prompt, answer, nullptr);
  if (dialog.DoModal() != IDOK) return false;
  chosen = answer;
  return true;
}

// ---- the file dialog's look-in

namespace {

struct FileDialogDatabases final : ILookInDatabases {
  std::vector<std::u16string> DatabaseNames() override { return EngineAliases(); }
  bool TableNames(std::u16string_view name, std::vector<std::u16string>& names) override {
    data::CDatabase* database = FindOrOpenNamedDatabase(name);
    if (!database) return false;
    names = TablesOf(*database);
    return true;
  }
  bool TableExists(std::u16string_view name, std::u16string_view table) override {
    data::CDatabase* database = ActiveSessionDatabase(name);
    return database && TableExistsIn(*database, table);
  }
};

}  // namespace

void RegisterFileDialogDatabases() {
  static FileDialogDatabases databases;
  RegisterLookInDatabases(&databases);
  RegisterTableDialog(RunOpenTableDialog);
}

}  // namespace vorn
