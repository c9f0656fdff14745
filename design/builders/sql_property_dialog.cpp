#include "design/builders/sql_property_dialog.h"

#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/the_app.h"
#include "data/objects/sql_text.h"
#include "design/builders/small_tools.h"
#include "app/browse_file.h"
#include "design/dialogs/dialog_items.h"
#include "design/inspector/keeping_errors.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {

const MessageMapEntry CSQLToolDialog::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kSqlStatementRadio, CSQLToolDialog::OnStatementClicked),
    VORN_CONTROL(BN_CLICKED, kSqlFileRadio, CSQLToolDialog::OnFileClicked),
    VORN_CONTROL(EN_CHANGE, kSqlText, CSQLToolDialog::OnSqlChanged),
    VORN_CONTROL(EN_CHANGE, kSqlFileName, CSQLToolDialog::OnFileChanged),
    VORN_CONTROL(EN_KILLFOCUS, kSqlFileName, CSQLToolDialog::OnFileLeft),
    VORN_CONTROL(BN_CLICKED, kSqlBrowse, CSQLToolDialog::OnBrowse),
    VORN_CONTROL(BN_CLICKED, kSqlDesignNew, CSQLToolDialog::OnDesignNew),
    VORN_CONTROL(BN_CLICKED, kSqlDesignFile, CSQLToolDialog::OnDesignFile),
};
const MessageMap CSQLToolDialog::messageMap{"CSQLToolDialog", &CDialog::messageMap, CSQLToolDialog::messageEntries};

namespace {

constexpr int kSqlTextCapacity = 0x7FFF, kSqlNameCapacity = 260;
constexpr FileKind kSqlFileKind = 32, kQueryFileKind = 33;
constexpr unsigned kDesignFileCommand = 35122, kDesignNewCommand = 35123;

bool HasKindExtension(std::u16string_view name, FileKind kind) {
  const std::u16string_view extension = GetFileKindExtension(kind);
  return name.size() >= extension.size() &&
         EqualsAsciiNoCase(name.substr(name.size() - extension.size()), extension);
}

// A designer command as the desktop runs it: typed into the command
// window when there is one, else run at once; its errors are shown.
void RunDesignerCommand(const std::u16string& command) {
  if (CTheApp* app = TheApp()) {
    app->RunCommandString(command);
    if (CWnd* frame = app->mainWindow) SetActiveWindow(frame->hwnd);
    return;
  }
  std::u16string argument;
  if (const unsigned error = RunKeepingError([&] { RunCommandLine(command); }, &argument))
    ShowErrorText(error, argument);
}

}  // namespace

std::u16string SqlOnOneLine(std::u16string_view typed) {
  std::u16string line(typed);
  for (char16_t& c : line)
    if (c == u'\r' || c == u'\n') c = u' ';
  return line;
}

CSQLToolDialog::CSQLToolDialog(std::u16string& edited, CWnd* parent) : CDialog(kSqlToolTemplate, parent), text(edited) {}

std::u16string CSQLToolDialog::FileName() const {
  return TrimBlanks(DialogItemText(hwnd, kSqlFileName, kSqlNameCapacity));
}

bool CSQLToolDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  sqlEdit.Attach(kSqlText, this, 0, 0);
  fileEdit.Attach(kSqlFileName, this, 0, 0);
  SendDlgItemMessageW(hwnd, kSqlText, EM_LIMITTEXT, kSqlTextCapacity, 0);
  SendDlgItemMessageW(hwnd, kSqlFileName, EM_LIMITTEXT, kSqlNameCapacity - 1, 0);
  const std::u16string value(std::u16string_view(text).substr(std::min(text.find_first_not_of(u' '), text.size())));
  bool named = false;
  showing_ = true;
  if (value.size() > 1 && value[0] == u'@' && FileExists(TrimBlanks(value.substr(1)))) {
    SetDlgItemTextW(hwnd, kSqlFileName, TrimBlanks(value.substr(1)).c_str());
    named = true;
  } else if (!value.empty()) {
    SetDlgItemTextW(hwnd, kSqlText, value.c_str());
  }
  showing_ = false;
  EnableDialogItem(hwnd, kSqlDesignFile, !FileName().empty());
  // A value that names an existing file opens on the file and its statement.
  const int option = named ? kSqlFileRadio : kSqlStatementRadio;
  CheckRadioButton(hwnd, kSqlStatementRadio, kSqlFileRadio, option);
  ChooseOption(option);
  if (named) ShowFileStatement();
  return result;
}

void CSQLToolDialog::ChooseOption(int radio) {
  CheckRadioButton(hwnd, kSqlStatementRadio, kSqlFileRadio, radio);
  const bool file = radio == kSqlFileRadio;
  if (file && HasKindExtension(FileName(), kQueryFileKind)) SetDlgItemTextW(hwnd, kSqlFileName, u"");
  const bool filled = file ? !FileName().empty() : !DialogItemText(hwnd, kSqlText, kSqlTextCapacity).empty();
  EnableDialogItem(hwnd, IDOK, filled);
  EnableDialogItem(hwnd, kSqlFileName, file);
  EnableDialogItem(hwnd, kSqlBrowse, file);
}

void CSQLToolDialog::OnSqlChanged() {
  if (showing_) return;
  EnableDialogItem(hwnd, IDOK, !DialogItemText(hwnd, kSqlText, kSqlTextCapacity).empty());
  if (IsDlgButtonChecked(hwnd, kSqlStatementRadio) != BST_CHECKED) ChooseOption(kSqlStatementRadio);
}

void CSQLToolDialog::OnFileChanged() {
  const bool named = !FileName().empty();
  EnableDialogItem(hwnd, IDOK, named);
  EnableDialogItem(hwnd, kSqlDesignFile, named);
}

void CSQLToolDialog::OnFileLeft() {
  const std::u16string name = FileName();
  if (!name.empty() && FileExists(name)) ShowFileStatement();
}

void CSQLToolDialog::OnBrowse() {
  CWnd* edit = CWnd::FromHandle(::vorn::GetDlgItem(hwnd, kSqlFileName));
  if (BrowseFileIntoEdit(edit, kSqlFileKind, true, this)) ShowFileStatement();
}

void CSQLToolDialog::ShowFileStatement() {
  showing_ = true;
  SetDlgItemTextW(hwnd, kSqlText, u"");
  std::u16string statement;
  try {
    statement = TrimBlanks(data::ReadSqlFileText(FileName()));
  } catch (const RuntimeError&) {
    statement.clear();
  }
  if (statement.empty()) SetDlgItemTextW(hwnd, kSqlFileName, u"");
  SetDlgItemTextW(hwnd, kSqlText, statement.c_str());
  showing_ = false;
  EnableDialogItem(hwnd, IDOK, !statement.empty());
  EnableDialogItem(hwnd, kSqlDesignFile, !statement.empty());
}

void CSQLToolDialog::OnOK() {
  if (IsDlgButtonChecked(hwnd, kSqlStatementRadio) == BST_CHECKED) {
    text = SqlOnOneLine(DialogItemText(hwnd, kSqlText, kSqlTextCapacity));
  } else if (IsDlgButtonChecked(hwnd, kSqlFileRadio) == BST_CHECKED) {
    const std::u16string name = FileName();
    if (name.empty() || !FileExists(name)) {
      ShowErrorText(kErrorFileMissing, name);
      ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kSqlFileName));
      return;
    }
    text = u"@" + name;
  }
  EndDialog(IDOK);
}

void CSQLToolDialog::OnDesignFile() {
  const std::u16string name = FileName();
  if (IsDlgButtonChecked(hwnd, kSqlFileRadio) == BST_CHECKED && !name.empty() && FileExists(name)) {
    text = name;
    EndDialog(kSqlResultDesignFile);
    return;
  }
  EndDialog(kSqlResultDesignNew);
}

bool RunSQLPropertyDialog(std::u16string& text, ISupports*, HWND owner) {
  std::u16string edited = text;
  CSQLToolDialog dialog(edited, OwnerOf(owner));
  switch (dialog.DoModal()) {
    case IDOK:
      text = edited;
      return true;
    case kSqlResultDesignFile: {
      // The name goes into the command as a string literal: nothing in it
      // can add to the command.
      const std::optional<std::u16string> quoted = QuoteQelWord(edited);
      if (quoted) RunDesignerCommand(FormatString(kDesignFileCommand, {*quoted}));
      return false;
    }
    case kSqlResultDesignNew:
      RunDesignerCommand(std::u16string(ResourceString(kDesignNewCommand)));
      return false;
    default:
      return false;
  }
}

}  // namespace vorn
