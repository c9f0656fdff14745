/*
 * Runs three modal dialogs; each has a free function that copies the caller's values into a dialog
 * object, shows it and copies the results back only when it ends with IDOK. In the New Project
 * dialog the name drives the folder, and name and folder drive the file, until the user edits the
 * folder or file directly; the edit controls' own modified flags remember that. Derived texts are
 * written with this flag cleared and with updating_ set, so that their change notifications do not
 * start another derivation. Field changes also decide whether OK may be pressed, and OnOK moves
 * the controls' contents into the public fields that the run function reads.
 */
#include "ide/explorer/project_dialogs.h"

#include <iterator>
#include <vector>

#include "app/browse_file.h"
#include "app/folder_dialog.h"
#include "engine/builtins/source_aliases.h"
#include "host/framework/dialog.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/explorer/control_hints.h"
#include "ide/explorer/project_explorer_wnd.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {
namespace {

// The ids on these three lines must equal the control ids in the dialog templates: GetDlgItem
// gives null for an id the template lacks, and reading its text gives an empty string.
constexpr int kName = 250, kFolder = 255, kFolderPick = 256, kFile = 276, kFilePick = 277, kDefaults = 275;
constexpr int kFileName = 260, kExclude = 261, kInclude = 262, kClear = 263;
constexpr int kFolderName = 270, kFolderExtensions = 271, kFolderNote = 272;

// The hints of the three dialogs' controls.
// clang-format off
const ControlHint kNewProjectHints[] = {
    {kName, 35300}, {kFolder, 35270}, {kFolderPick, 35271}, {kFile, 35305}, {kFilePick, 35306}, {kDefaults, 35301},
};
const ControlHint kFilePropertiesHints[] = {{kExclude, 35311}, {kInclude, 35312}, {kClear, 35313}};
const ControlHint kFolderPropertiesHints[] = {{kFolderName, 35315}, {kFolderExtensions, 35316}};
// clang-format on

bool IsListBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A text of blanks alone comes out empty, so the OK checks, which read through ItemText, treat it
// like an empty field.
std::u16string Trim(std::u16string text) {
  while (!text.empty() && IsListBlank(text.front())) text.erase(0, 1);
  while (!text.empty() && IsListBlank(text.back())) text.pop_back();
  return text;
}

// Holds up to 1023 characters and the terminator; a longer text is cut there. The zeroed buffer
// makes a missing control read as empty.
std::u16string ItemText(HWND dialog, int id) {
  char16_t buffer[1024] = {};
  GetDlgItemTextW(dialog, id, buffer, 1024);
  return Trim(buffer);
}

// An empty folder stays empty instead of becoming a lone backslash, which would mean the root of
// the current drive and would pass the check for a filled field.
std::u16string WithBackslash(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

// The edit control sets this flag itself when the user types, so no separate record of hand-edited
// fields is needed.
bool UserChanged(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), EM_GETMODIFY, 0, 0) != 0; }

// OK or Cancel is the default as OK may be pressed or not.
void SetOkAllowed(HWND dialog, bool allowed) {
  HWND ok = GetDlgItem(dialog, IDOK);
  // The fields report every keystroke; leaving when the state already fits spares the buttons
  // needless restyling and redrawing.
  if (!ok || (IsWindowEnabled(ok) != 0) == allowed) return;
  // The default moves before OK is disabled, so Enter is not left pointing at a disabled button.
  // The BM_SETSTYLE messages then redraw both borders, since changing the default id alone may
  // leave the old button looking like the default.
  SendMessageW(dialog, DM_SETDEFID, allowed ? IDOK : IDCANCEL, 0);
  SendMessageW(ok, BM_SETSTYLE, allowed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, kTrue);
  SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_SETSTYLE, allowed ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, kTrue);
  EnableWindow(ok, allowed ? kTrue : kFalse);
}

// The text without touching the user's modified flag.
void SetProgramText(HWND dialog, int id, const std::u16string& text) {
  // Setting an edit control's text raises EN_CHANGE at once, from inside SetWindowTextW and before
  // the flag is cleared on the next line. Callers in the New Project dialog therefore set
  // updating_ around this call.
  HWND item = GetDlgItem(dialog, id);
  SetWindowTextW(item, text.c_str());
  SendMessageW(item, EM_SETMODIFY, 0, 0);
}

// folder and file are filled only by a successful OnOK, folder with a closing backslash and file
// as a resolved name. root_ is the folder under which a typed name makes the project's own folder;
// it also ends in a backslash.
class CNewProjectDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CNewProjectDialog() : CDialog(kNewProjectTemplate) {}
  std::u16string folder, file;

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    AttachControlHints(hwnd, kNewProjectHints, std::size(kNewProjectHints));
    root_ = WithBackslash(GetProjectsRootFolder());
    updating_ = true;
    SetProgramText(hwnd, kFolder, root_);
    updating_ = false;
    // The name is still empty here, so the file field receives just the root folder. That has no
    // file name part, and OK therefore starts disabled.
    UpdateFileFromFolder();
    UpdateOkButton();
    return true;
  }
  void OnOK() override {
    // The OK command can also arrive without a click on the button, so the button's state is
    // tested again.
    if (!vorn::IsWindowEnabled(vorn::GetDlgItem(hwnd, IDOK))) return;
    const std::u16string chosen = WithBackslash(ItemText(hwnd, kFolder));
    // A folder that cannot be made keeps the dialog open with the user's entries untouched; the
    // user has been told by then.
    if (!MakeFolders(chosen)) return;
    const std::u16string text = ItemText(hwnd, kFile);
    std::u16string resolved;
    try {
      // An exception and an empty result are handled alike: the focus goes to the file field and
      // the dialog stays open, with neither public field written.
      resolved = ResolveFileName(0, text, 32);
    } catch (const std::exception&) {
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kFile));
      return;
    }
    if (resolved.empty()) {
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kFile));
      return;
    }
    file = resolved;
    folder = chosen;
    CDialog::OnOK();
  }

 private:
  // The order matters: the file is derived from the folder field's text, so the folder must be
  // rewritten first, and the OK check reads the finished texts.
  void OnNameChanged() {
    if (updating_) return;
    UpdateFolderFromName();
    UpdateFileFromFolder();
    UpdateOkButton();
  }
  // Runs for typing and, called directly, after a folder has been browsed for. The folder now
  // differs from what the name gave, so only the file is derived again.
  void OnFolderChanged() {
    if (updating_) return;
    UpdateFileFromFolder();
    UpdateNameEnabled();
    UpdateOkButton();
  }
  void OnFileChanged() {
    if (updating_) return;
    UpdateNameEnabled();
    UpdateOkButton();
  }
  // A folder chosen goes into the folder field with its backslash, as if typed.
  void OnBrowseFolder() {
    // The picker starts from the field's folder without its closing slashes; WithBackslash puts
    // one back afterwards. A cancelled picker leaves the field as it was.
    std::u16string folder = ItemText(hwnd, kFolder);
    while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
    if (!BrowseForFolder(folder, hwnd)) return;
    HWND item = vorn::GetDlgItem(hwnd, kFolder);
    vorn::SetWindowTextW(item, WithBackslash(folder).c_str());
    // SetWindowTextW leaves the modified flag off, and its EN_CHANGE has already run
    // OnFolderChanged in that state. Setting the flag marks the folder as the user's, and the
    // direct call below repeats the updates with the flag on.
    SendMessageW(item, EM_SETMODIFY, 1, 0);
    OnFolderChanged();
  }
  // A project file chosen replaces the file field's text, as if typed.
  void OnBrowseFile() {
    if (BrowseFileIntoEdit(vorn::GetDlgItem(hwnd, kFile), 0, true, hwnd)) OnFileChanged();
  }
  // Clearing the modified flags of folder and file is what lets UpdateFileFromFolder write the
  // file field again. root_ changes too, so later names are put under the loaded home folder's
  // project directory and not under the root read at start.
  void OnDefaults() {
    updating_ = true;
    SetProgramText(hwnd, kName, u"");
    root_ = WithBackslash(LoadedHomeFolder() + std::u16string(ResourceString(33722)));
    SetProgramText(hwnd, kFolder, root_);
    SetProgramText(hwnd, kFile, u"");
    updating_ = false;
    UpdateFileFromFolder();
    UpdateOkButton();
  }
  // With root_ "C:\Work\" and the name "Shop" the folder becomes "C:\Work\Shop"; an emptied name
  // brings back the bare root. A folder edited by the user is left alone.
  void UpdateFolderFromName() {
    if (UserChanged(hwnd, kFolder)) return;
    updating_ = true;
    SetProgramText(hwnd, kFolder, root_ + ItemText(hwnd, kName));
    updating_ = false;
  }
  // Folder "C:\Work\Shop" and name "Shop" give "C:\Work\Shop\Shop" plus the extension of file kind
  // 0. Without a name only the folder and its backslash are written, which keeps OK disabled.
  void UpdateFileFromFolder() {
    if (UserChanged(hwnd, kFile)) return;
    const std::u16string name = ItemText(hwnd, kName);
    std::u16string text = WithBackslash(ItemText(hwnd, kFolder));
    if (!name.empty()) text += name + std::u16string(GetFileKindExtension(0));
    updating_ = true;
    SetProgramText(hwnd, kFile, text);
    updating_ = false;
  }
  // Once folder and file are both the user's, a name could no longer change anything, so its field
  // is disabled.
  void UpdateNameEnabled() {
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kName), UserChanged(hwnd, kFolder) && UserChanged(hwnd, kFile) ? kFalse : kTrue);
  }
  // GetFileNamePart gives the offset where the file name starts; an offset at the end of the text
  // means there is only a folder. The name field is not consulted, as folder and file may have
  // been entered by hand.
  void UpdateOkButton() {
    const std::u16string f = ItemText(hwnd, kFile);
    const bool namePart = GetFileNamePart(f) < f.size();
    SetOkAllowed(hwnd, !ItemText(hwnd, kFolder).empty() && namePart);
  }
  // Level by level from the root; a level that cannot be made is told with
  // the system's text and cancels the OK.
  bool MakeFolders(const std::u16string& path) {
    bool ok = true;
    std::u16string built;
    size_t start = 0;
    // A drive prefix is copied without being tested, since "C:" is not a folder to create. For
    // "C:\a\b\" the levels tested are then "C:\a" and "C:\a\b".
    if (path.size() >= 2 && path[1] == u':') {
      built = path.substr(0, 2);
      start = 2;
    }
    while (start < path.size()) {
      size_t next = path.find_first_of(u"\\/", start);
      // A separator at the start of a piece, as after the drive or where two stand together, is
      // carried over without creating a level.
      if (next == start) {
        built += u'\\';
        ++start;
        continue;
      }
      if (next == std::u16string::npos) next = path.size();
      built += path.substr(start, next - start);
      const DWORD attributes = GetFileAttributesW(built.c_str());
      // CreateDirectoryW makes just one level, its parent having to exist, which is why the path
      // is built up from the left. Levels already present are passed over.
      if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(built.c_str(), nullptr)) {
        MessageBoxW(hwnd, (u"The folder " + built + u" cannot be created.").c_str(), u"", MB_OK | MB_ICONHAND);
        ok = false;
      }
      if (next < path.size()) built += u'\\';
      start = next + 1;
    }
    return ok;
  }

  std::u16string root_;
  // True while the program itself writes a field; the three change handlers return at once then.
  bool updating_ = false;
};

const MessageMapEntry CNewProjectDialog::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kName, CNewProjectDialog::OnNameChanged),
    VORN_CONTROL(EN_CHANGE, kFolder, CNewProjectDialog::OnFolderChanged),
    VORN_CONTROL(EN_CHANGE, kFile, CNewProjectDialog::OnFileChanged),
    VORN_CONTROL(BN_CLICKED, kDefaults, CNewProjectDialog::OnDefaults),
    VORN_CONTROL(BN_CLICKED, kFolderPick, CNewProjectDialog::OnBrowseFolder),
    VORN_CONTROL(BN_CLICKED, kFilePick, CNewProjectDialog::OnBrowseFile),
};
// Messages without an entry in the table above go on to CDialog's map, named here as the base.
const MessageMap CNewProjectDialog::messageMap{"CNewProjectDialog", &CDialog::messageMap,
                                               CNewProjectDialog::messageEntries};

// exclude and include carry the check marks in and out. The two changeable flags are input only
// and decide which box the user may alter.
class CFilePropertiesDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CFilePropertiesDialog() : CDialog(kFilePropertiesTemplate) {}
  std::u16string fileName;
  bool exclude = false, include = false, excludeChangeable = false, includeChangeable = false;

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    AttachControlHints(hwnd, kFilePropertiesHints, std::size(kFilePropertiesHints));
    vorn::SetDlgItemTextW(hwnd, kFileName, fileName.c_str());
    vorn::CheckDlgButton(hwnd, kExclude, exclude ? BST_CHECKED : BST_UNCHECKED);
    vorn::CheckDlgButton(hwnd, kInclude, include ? BST_CHECKED : BST_UNCHECKED);
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kExclude), excludeChangeable ? kTrue : kFalse);
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kInclude), includeChangeable ? kTrue : kFalse);
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kClear), excludeChangeable || includeChangeable ? kTrue : kFalse);
    return true;
  }
  void OnOK() override {
    // A disabled box is read as well; nothing here has altered it, so its value goes back as it
    // came in.
    exclude = vorn::IsDlgButtonChecked(hwnd, kExclude) == BST_CHECKED;
    include = vorn::IsDlgButtonChecked(hwnd, kInclude) == BST_CHECKED;
    CDialog::OnOK();
  }

 private:
  // Leaves a box the user may not alter as it is. Only the controls change, so Cancel still
  // discards the clearing.
  void OnClear() {
    if (excludeChangeable) vorn::CheckDlgButton(hwnd, kExclude, BST_UNCHECKED);
    if (includeChangeable) vorn::CheckDlgButton(hwnd, kInclude, BST_UNCHECKED);
  }
};

const MessageMapEntry CFilePropertiesDialog::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kClear, CFilePropertiesDialog::OnClear),
};
const MessageMap CFilePropertiesDialog::messageMap{"CFilePropertiesDialog", &CDialog::messageMap,
                                                   CFilePropertiesDialog::messageEntries};

// With editable false the fields are shown disabled, and OK closes the dialog without changing
// name or extensions.
class CFolderPropertiesDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CFolderPropertiesDialog() : CDialog(kFolderPropertiesTemplate) {}
  std::u16string name, extensions;
  bool editable = false, root = false, newFolder = false;

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    AttachControlHints(hwnd, kFolderPropertiesHints, std::size(kFolderPropertiesHints));
    vorn::SetWindowTextW(hwnd, std::u16string(ResourceString(newFolder ? 35326 : 35325)).c_str());
    vorn::SetDlgItemTextW(hwnd, kFolderName, name.c_str());
    vorn::SetDlgItemTextW(hwnd, kFolderExtensions, extensions.c_str());
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kFolderName), editable ? kTrue : kFalse);
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kFolderExtensions), editable ? kTrue : kFalse);
    vorn::SetDlgItemTextW(hwnd, kFolderNote, std::u16string(ResourceString(editable ? 35320 : 35321)).c_str());
    // Filling the fields above already raised EN_CHANGE while one of them was still empty; this
    // call settles OK on the finished texts.
    if (editable) UpdateOkButton();
    return true;
  }
  void OnOK() override {
    if (!vorn::IsWindowEnabled(vorn::GetDlgItem(hwnd, IDOK))) return;
    if (editable) {
      name = ItemText(hwnd, kFolderName);
      extensions = NormalizeExtensionList(ItemText(hwnd, kFolderExtensions));
    }
    CDialog::OnOK();
  }

 private:
  void UpdateOkButton() {
    // The notifications from filling the fields also come when the dialog is read-only. Without
    // this return a folder with no extensions would have its OK disabled.
    if (!editable) return;
    // The list is tested after normalizing, so an entry such as "*.*" or ";" counts as empty.
    SetOkAllowed(hwnd, !ItemText(hwnd, kFolderName).empty() &&
                           !NormalizeExtensionList(ItemText(hwnd, kFolderExtensions)).empty());
  }
};

const MessageMapEntry CFolderPropertiesDialog::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kFolderName, CFolderPropertiesDialog::UpdateOkButton),
    VORN_CONTROL(EN_CHANGE, kFolderExtensions, CFolderPropertiesDialog::UpdateOkButton),
};
const MessageMap CFolderPropertiesDialog::messageMap{"CFolderPropertiesDialog", &CDialog::messageMap,
                                                     CFolderPropertiesDialog::messageEntries};

}  // namespace

std::u16string NormalizeExtensionList(std::u16string_view raw) {
  const std::u16string text = Trim(std::u16string(raw));
  std::u16string out;
  size_t i = 0;
  // The end position itself is allowed, as substr accepts it and gives an empty piece; this covers
  // an empty text and one ending in a separator. The last piece sets i to size + 1, which ends the
  // loop.
  while (i <= text.size()) {
    size_t end = text.find_first_of(u"; ,", i);
    if (end == std::u16string::npos) end = text.size();
    std::u16string piece = text.substr(i, end - i);
    while (!piece.empty() && (piece.front() == u'*' || piece.front() == u'.')) piece.erase(0, 1);
    if (!piece.empty()) out += (out.empty() ? u"" : u";") + piece;
    i = end + 1;
  }
  return out;
}

// parent may be null, in which case the dialog gets no parent window.
bool RunNewProjectDialog(HWND parent, std::u16string& file, std::u16string& folder) {
  CNewProjectDialog dialog;
  dialog.parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  if (dialog.DoModal() != IDOK) {
    file.clear();
    folder.clear();
    return false;
  }
  file = dialog.file;
  folder = dialog.folder;
  return true;
}

bool RunFilePropertiesDialog(HWND parent, std::u16string_view fileName, bool& exclude, bool& include,
                             bool excludeChangeable, bool includeChangeable) {
  CFilePropertiesDialog dialog;
  dialog.parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  dialog.fileName = fileName;
  dialog.exclude = exclude;
  dialog.include = include;
  dialog.excludeChangeable = excludeChangeable;
  dialog.includeChangeable = includeChangeable;
  // Unlike the New Project dialog, a cancel here leaves the caller's values unchanged.
  if (dialog.DoModal() != IDOK) return false;
  exclude = dialog.exclude;
  include = dialog.include;
  return true;
}

bool RunFolderPropertiesDialog(HWND parent, std::u16string& name, std::u16string& extensions, bool editable,
                               bool root, bool newFolder) {
  CFolderPropertiesDialog dialog;
  dialog.parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  dialog.name = name;
  dialog.extensions = extensions;
  dialog.editable = editable;
  dialog.root = root;
  dialog.newFolder = newFolder;
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.name;
  extensions = dialog.extensions;
  return true;
}

}  // namespace vorn
