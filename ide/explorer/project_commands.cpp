// The explorer document's commands: build flags, the main file, verbs on
// the selected files, compiling, running and building the project, the
// list view type and deleting.
#include <filesystem>

#include "app/command_line.h"
#include "app/file_actions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/compile_manager.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/program_driver.h"
#include "engine/services/app.h"
#include "engine/services/navigator.h"
#include "host/framework/command_target.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "host/os/text.h"
#include "host/framework/win_app.h"
#include "ide/explorer/project_dialogs.h"
#include "ide/explorer/project_explorer_doc.h"
#include "ide/explorer/project_verbs.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {
namespace {

using M = ProjectMember;

// True only while BuildProjectExecutable runs its action; other code asks for it through
// BuildingFromExplorer.
bool gBuildingFromExplorer = false;

// A definition's name as the COMPILE command takes it: letters, digits and
// underscores only.
bool PlainDefineName(std::u16string_view name) {
  if (name.empty()) return false;
  for (char16_t c : name)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')) return false;
  return true;
}

// A value as one token of the command: quoted values as they stand when no
// quote of their kind is inside, plain ones of letters, digits and ._-.
bool SafeDefineValue(std::u16string_view value) {
  // "a b" in double quotes passes with its space, while a further double quote between the outer
  // ones fails. A single quote character alone is too short for this case and fails the plain test
  // below. An empty value passes, and CompileFiles then writes the name without an equals sign.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2).find(value.front()) == std::u16string_view::npos;
  for (char16_t c : value)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
          c == u'.' || c == u'-'))
      return false;
  return true;
}

}  // namespace

bool BuildingFromExplorer() { return gBuildingFromExplorer; }

// The range handlers get the command's id and work out their case from it, so these numbers have
// to change together with those in FlagOfCommand, EnablerOfCommand, OnFileCommand, OnRunMain and
// OnListViewType.
const MessageMapEntry CProjectExplorerDoc::messageEntries[] = {
    VORN_COMMAND(2026, CProjectExplorerDoc::OnSaveCommand),
    VORN_COMMAND_RANGE(2502, 2504, CProjectExplorerDoc::OnToggleFlag),
    VORN_UPDATE_RANGE(2502, 2504, CProjectExplorerDoc::OnUpdateToggleFlag),
    VORN_COMMAND(2510, CProjectExplorerDoc::OnFileCommand),
    VORN_UPDATE(2510, CProjectExplorerDoc::OnUpdateFileCommand),
    VORN_COMMAND_RANGE(2450, 2489, CProjectExplorerDoc::OnFileCommand),
    VORN_UPDATE_RANGE(2450, 2489, CProjectExplorerDoc::OnUpdateFileCommand),
    VORN_COMMAND(2511, CProjectExplorerDoc::OnBuild),
    VORN_UPDATE(2511, CProjectExplorerDoc::OnUpdateBuild),
    VORN_COMMAND(2512, CProjectExplorerDoc::OnRebuildAll),
    VORN_UPDATE(2512, CProjectExplorerDoc::OnUpdateRebuildAll),
    VORN_COMMAND_RANGE(2515, 2516, CProjectExplorerDoc::OnRunMain),
    VORN_UPDATE_RANGE(2515, 2516, CProjectExplorerDoc::OnUpdateRunMain),
    VORN_COMMAND(2517, CProjectExplorerDoc::OnRunExecutable),
    VORN_UPDATE(2517, CProjectExplorerDoc::OnUpdateRunExecutable),
    VORN_COMMAND_RANGE(2530, 2533, CProjectExplorerDoc::OnListViewType),
    VORN_UPDATE_RANGE(2530, 2533, CProjectExplorerDoc::OnUpdateListViewType),
    VORN_COMMAND(57632, CProjectExplorerDoc::OnDeleteRecycle),
    VORN_UPDATE(57632, CProjectExplorerDoc::OnUpdateDelete),
    VORN_COMMAND(4425, CProjectExplorerDoc::OnDeleteOutright),
    VORN_COMMAND(2500, CProjectExplorerDoc::OnAddFiles),
    VORN_COMMAND(2501, CProjectExplorerDoc::OnNewFolder),
    VORN_COMMAND(2220, CProjectExplorerDoc::OnProjectProperties),
    VORN_COMMAND(2230, CProjectExplorerDoc::OnFolderProperties),
    VORN_UPDATE(2230, CProjectExplorerDoc::OnUpdateFolderProperties),
    VORN_COMMAND(2231, CProjectExplorerDoc::OnFileProperties),
    VORN_UPDATE(2231, CProjectExplorerDoc::OnUpdateFileProperties),
};
const MessageMap CProjectExplorerDoc::messageMap{"CProjectExplorerDoc", &CDocument::messageMap,
                                                 CProjectExplorerDoc::messageEntries};

void CProjectExplorerDoc::OnSaveCommand() { SaveDocument(); }

namespace {
// Any id but 2502 and 2503 counts as the third flag, which holds because the message map sends
// only 2502 to 2504 here.
M FlagOfCommand(UINT id) {
  return id == 2502 ? M::IsMainProjectFileSelectedItem
         : id == 2503 ? M::ExcludeFromBuildSelectedItems
                      : M::IncludeInTargetSelectedItems;
}
// Must pair with FlagOfCommand id by id: this member tells whether the flag of the same command
// may be changed.
M EnablerOfCommand(UINT id) {
  return id == 2502 ? M::CanSetSelectedAsMainProjectFile
         : id == 2503 ? M::CanExcludeFromBuilSelectedItems
                      : M::CanIncludeInTargetSelectedItems;
}
}  // namespace

void CProjectExplorerDoc::OnToggleFlag(UINT id) {
  SetFlag(FlagOfCommand(id), !GetFlag(FlagOfCommand(id)));
  if (id != 2502) Call(M::UpdateListViewInfo);
}

void CProjectExplorerDoc::OnUpdateToggleFlag(CommandUpdate* update) {
  update->Enable(Call(EnablerOfCommand(update->id)));
  update->SetCheck(GetFlag(FlagOfCommand(update->id)) ? 1 : 0);
}

// A command is enabled only when every selected file offers it, so one file without the verb
// disables it for the whole selection. The titles are left filled for the caller, which puts a
// single one in the menu text.
bool CProjectExplorerDoc::FileCommandEnabled(UINT command, std::vector<std::u16string>& titles) {
  GetList(M::GetSelectedFileNamesAsTitle, titles);
  if (titles.empty()) return false;
  for (const std::u16string& file : titles) {
    const std::vector<UINT> commands = ProjectVerbs().GetCommandsForFile(file);
    if (std::find(commands.begin(), commands.end(), command) == commands.end()) return false;
  }
  return true;
}

void CProjectExplorerDoc::OnUpdateFileCommand(CommandUpdate* update) {
  // 2510 and kVerbCompile are the same command under two ids; the verb list knows only the second,
  // and OnFileCommand joins them again in its switch.
  const UINT command = update->id == 2510 ? kVerbCompile : update->id;
  std::vector<std::u16string> titles;
  const bool enabled = FileCommandEnabled(command, titles);
  update->Enable(enabled);
  if (command == kVerbCompile) {
    std::u16string text = std::u16string(ResourceString(35355));
    if (enabled && titles.size() == 1) text += u" " + titles.front();
    update->SetText(text);
  }
}

void CProjectExplorerDoc::OnFileCommand(UINT id) {
  std::vector<std::u16string> files;
  GetList(M::GetSelectedFileNames, files);
  if (files.empty()) return;
  // These verbs start one program per selected file, and an id without a command line starts none.
  // They return here, before the built-in verbs.
  if (id >= kFirstRegistryVerb && id <= kLastRegistryVerb) {
    const std::u16string line = ProjectVerbs().GetCommandLine(id);
    if (line.empty()) return;
    for (const std::u16string& file : files) StartVerbProgram(line, file);
    return;
  }
  switch (id) {
    case 2510:
    case kVerbCompile: ActOnFiles(files, kActionExecute35166); break;
    case kVerbOpenInTool: ActOnFiles(files, kActionDesign); break;
    case kVerbEditSource: ActOnFiles(files, kActionText); break;
    case kVerbRun: {
      std::u16string main;
      GetText(M::MainProjectFileName, main);
      // The project's parameters go only to the main file run by itself. With several files
      // selected, or another file, the run takes no parameters, even if the main file is among
      // them.
      if (files.size() == 1 && !main.empty() && EqualNoCase(files.front(), main))
        RunFileActionOnFile(main, kActionRun, true);
      else
        ActOnFiles(files, kActionRun);
      break;
    }
    default: break;  // the rest of the verb range does nothing
  }
}

// With parameters the action becomes a command line built from a string resource; without them, or
// when the project has none, it goes to RunFileAction by the file's kind.
void CProjectExplorerDoc::RunFileActionOnFile(const std::u16string& file, int action, bool withParameters) {
  const std::vector<std::u16string> arguments = withParameters ? ParseParameters() : std::vector<std::u16string>();
  if (!arguments.empty()) {
    // The program's name and each parameter go in as Qel words of the safe
    // quoting helper (a parameter in quotes of its own stays as written),
    // so nothing in them can add a statement.
    const std::optional<std::u16string> quoted = QuoteQelWord(file);
    if (!quoted) return;
    std::u16string list;
    for (const std::u16string& argument : arguments) {
      std::optional<std::u16string> word;
      // 'a b' is taken as it stands. 'it's' has its own quote inside, so it goes through
      // QuoteQelWord like an unquoted parameter.
      if (argument.size() >= 2 && (argument.front() == u'"' || argument.front() == u'\'') &&
          argument.back() == argument.front() &&
          argument.substr(1, argument.size() - 2).find(argument.front()) == std::u16string::npos)
        word = argument;
      else
        word = QuoteQelWord(argument);
      // One parameter that cannot be quoted stops the whole action before anything has run.
      if (!word) return;
      list += (list.empty() ? u"" : u",") + *word;
    }
    RunCommandLine(FormatString(action == kActionRun ? 35167 : 35169, {*quoted, list}));
    return;
  }
  RunFileAction(nullptr, FileKindOfName(file), action, file);
}

// Only a compile reports its outcome; the other actions answer true whatever happened to the
// files.
bool CProjectExplorerDoc::ActOnFiles(const std::vector<std::u16string>& files, int action) {
  if (action != kActionExecute35166) {
    for (const std::u16string& file : files) RunFileActionOnFile(file, action, false);
    return true;
  }
  return CompileFiles(files);
}

// The files compiled in one list with the project's log and definitions,
// SET SAFETY off and SET TALK on meanwhile.
bool CProjectExplorerDoc::CompileFiles(const std::vector<std::u16string>& files) {
  // Nothing to compile counts as success, so OnRebuildAll still goes on to build the executable.
  if (files.empty()) return true;
  // Two files, a log and the definitions DEBUG with value 1 and TRIAL without one give: COMPILE,
  // the two quoted names parted by a comma, LOG and its quoted name, then /D DEBUG=1, TRIAL.
  std::u16string command = u"COMPILE ";
  for (size_t i = 0; i < files.size(); ++i) {
    std::u16string upper = files[i];
    // Only a to z are raised ('a' is 97 and becomes 65, 'A'); other letters, accented ones
    // included, stay as they are.
    for (char16_t& c : upper)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    const std::optional<std::u16string> quoted = QuoteQelWord(upper);
    if (!quoted) return false;
    command += (i ? u", " : u"") + *quoted;
  }
  std::u16string log;
  GetText(M::LogFileName, log);
  if (!log.empty()) {
    const std::optional<std::u16string> quoted = QuoteQelWord(log);
    if (!quoted) return false;
    command += u" LOG " + *quoted;
  }
  std::vector<std::u16string> names, values;
  if (ParseDefines(names, values)) {
    command += u" /D";
    for (size_t i = 0; i < names.size(); ++i) {
      // Definitions enter the command without further quoting, so one that is not a single plain
      // token ends the compile here, before the command runs and before the switches are touched.
      if (!PlainDefineName(names[i]) || !SafeDefineValue(values[i])) return false;
      command += (i ? u", " : u"") + names[i] + (values[i].empty() ? u"" : u"=" + values[i]);
    }
  }
  auto& switches = GetSetState().switches;
  // The switches are shared state, so the old values are kept and put back below; that code is
  // also reached after a std::exception, which the catch turns into a failed compile.
  const int safety = switches[kSetSafety], talk = switches[kSetTalk];
  switches[kSetSafety] = 0;
  switches[kSetTalk] = 1;
  bool compiled = false;
  try {
    RunCommandLine(command);
    // Read straight after the command, since the outcome is taken from the compile status and not
    // from the call. A file that failed counts even when no error was recorded.
    compiled = CompileStatus().errors == 0 && CompileStatus().filesFailed == 0;
  } catch (const std::exception&) {
    compiled = false;
  }
  switches[kSetSafety] = safety;
  switches[kSetTalk] = talk;
  return compiled;
}

std::vector<std::u16string> CProjectExplorerDoc::OutOfDateBuildFiles() {
  std::vector<std::u16string> files, stale;
  GetList(M::GetBuildFileNames, files);
  auto& switches = GetSetState().switches;
  // The check runs with SET DEVELOPMENT on whatever the current setting, which is put back before
  // the answer is returned.
  const int development = switches[kSetDevelopment];
  switches[kSetDevelopment] = 1;
  // The check only reads: each folder is listed once for the whole list
  // rather than once for every compiled file that does not exist yet.
  const ScopedFolderListings listings;
  for (const std::u16string& file : files) {
    // MakeCompiledFileName changes its argument in place, so it works on a copy; the list returned
    // holds the source names, as CompileFiles needs them.
    std::u16string compiled = file;
    MakeCompiledFileName(compiled);
    if (!ObjectFileIsCurrent(file, compiled)) stale.push_back(file);
  }
  switches[kSetDevelopment] = development;
  return stale;
}

bool CProjectExplorerDoc::CompileOutOfDateFiles() {
  const std::vector<std::u16string> stale = OutOfDateBuildFiles();
  // False only when a needed compile failed, which makes OnBuild stop before the executable; with
  // every file current nothing is compiled.
  return stale.empty() || ActOnFiles(stale, kActionExecute35166);
}

void CProjectExplorerDoc::BuildProjectExecutable() {
  gBuildingFromExplorer = true;
  try {
    RunFileActionOnFile(GetFileName(), kActionExecute35179, false);
  } catch (...) {
    // Cleared on this path too, or the flag would stay set after a failed build and later ones
    // would seem to come from the explorer.
    gBuildingFromExplorer = false;
    throw;
  }
  gBuildingFromExplorer = false;
  RefreshNavigator();
}

void CProjectExplorerDoc::OnBuild() {
  if (CompileOutOfDateFiles()) BuildProjectExecutable();
}

void CProjectExplorerDoc::OnUpdateBuild(CommandUpdate* update) {
  std::u16string main, executable;
  GetText(M::MainProjectFileName, main, true);
  GetText(M::BuildFileName, executable, true);
  update->SetText(std::u16string(ResourceString(35351)) + u" " + executable);
  update->Enable(!main.empty());
}

// Unlike OnBuild, it compiles the whole build list without asking which files are out of date. A
// project without a main file gets its files compiled but no executable.
void CProjectExplorerDoc::OnRebuildAll() {
  std::vector<std::u16string> files;
  GetList(M::GetBuildFileNames, files);
  if (!ActOnFiles(files, kActionExecute35166)) return;
  std::u16string main;
  GetText(M::MainProjectFileName, main, true);
  if (!main.empty()) BuildProjectExecutable();
}

void CProjectExplorerDoc::OnUpdateRebuildAll(CommandUpdate* update) {
  std::vector<std::u16string> files;
  GetList(M::GetBuildFileNames, files);
  update->Enable(!files.empty());
}

void CProjectExplorerDoc::OnRunMain(UINT id) {
  std::u16string main;
  GetText(M::MainProjectFileName, main);
  // 2515 and 2516 differ only in the action; both pass the project's parameters.
  if (!main.empty()) RunFileActionOnFile(main, id == 2515 ? kActionText35162 : kActionRun, true);
}

void CProjectExplorerDoc::OnUpdateRunMain(CommandUpdate* update) {
  std::u16string main;
  GetText(M::MainProjectFileName, main, true);
  std::u16string text(ResourceString(update->id == 2515 ? 35352 : 35353));
  if (!main.empty()) text += u" " + main;
  update->SetText(text);
  update->Enable(!main.empty());
}

void CProjectExplorerDoc::OnRunExecutable() {
  std::u16string executable;
  GetText(M::BuildFileName, executable);
  // Tested at the click because OnUpdateRunExecutable leaves the command enabled whether or not
  // the file has been built.
  if (!FileExists(executable)) {
    const std::u16string message = FormatString(35255, {executable});
    AppMessageBox(message, u"", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The executable and each parameter are arguments of their own: nothing
  // of them reaches a command processor.
  std::u16string line = QuoteArgument(executable);
  for (const std::u16string& argument : ParseParameters()) line += u" " + QuoteArgument(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // With no application name given, the program is taken from the first token of the line, so its
  // quoting matters for paths with spaces. CreateProcessW may write into the line, hence the
  // modifiable buffer.
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, kFalse, 0, nullptr, nullptr, &startup, &info)) {
    // Closing the handles does not end the program; it runs on by itself and nothing here waits
    // for it.
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
}

void CProjectExplorerDoc::OnUpdateRunExecutable(CommandUpdate* update) {
  std::u16string executable;
  GetText(M::BuildFileName, executable, true);
  update->SetText(std::u16string(ResourceString(35354)) + u" " + executable);
  update->Enable(true);
}

// The ids follow the type numbers: 2530 stores 0 and 2533 stores 3.
void CProjectExplorerDoc::OnListViewType(UINT id) { SetNumber(M::ListViewType, static_cast<int32_t>(id - 2530)); }

void CProjectExplorerDoc::OnUpdateListViewType(CommandUpdate* update) {
  // If no number is read, -1 gives 2529 below, which matches none of the four commands, so none is
  // marked.
  int32_t type = -1;
  GetNumber(M::ListViewType, type);
  update->SetRadio(static_cast<int32_t>(update->id) == type + 2530);
  update->Enable(Call(M::CanChangeListViewType));
}

// The references leave the project, then each file goes as the navigator
// deletes it (a compiled source with its compiled file; a table asked about).
void CProjectExplorerDoc::DeleteSelectedItems(bool recycle) {
  std::vector<std::u16string> files;
  // The names are collected before the project drops the selected items, because the loop below
  // still needs them to delete the files.
  GetList(M::GetSelectedFileNames, files);
  // Any answer but 2 leaves both the project and the files on disk untouched.
  if (AskYesNo(std::u16string(ResourceString(35265)),
               std::u16string(ResourceString(35266)), {}, false) != 2)
    return;
  Call(M::DeleteSelectedItems);
  for (const std::u16string& file : files) {
    const FileKind kind = FileKindOfName(file);
    const bool table = kind == 30 || kind == 31;
    if (DeleteListedFile(file, !table, IsCompiledSourceKindNotHeader(kind), false, recycle)) RefreshNavigator();
  }
}

void CProjectExplorerDoc::OnDeleteRecycle() { DeleteSelectedItems(true); }
void CProjectExplorerDoc::OnDeleteOutright() { DeleteSelectedItems(false); }
void CProjectExplorerDoc::OnUpdateDelete(CommandUpdate* update) { update->Enable(Call(M::CanDeleteSelectedItems)); }

void CProjectExplorerDoc::OnAddFiles() {
  FileDialogRequest request;
  request.pattern = u"*.*";
  request.title = ResourceString(35257);
  request.multiple = true;
  FileDialogAnswer answer;
  // Without an answer from the dialog nothing is added; otherwise each chosen name is added on its
  // own.
  if (!App().GetFileDialogFull(request, answer)) return;
  for (const std::u16string& name : answer.names) AddFileName(name, true, false);
}

void CProjectExplorerDoc::OnProjectProperties() { RunProjectDialog(DialogOwner(), this); }

void CProjectExplorerDoc::OnNewFolder() {
  std::u16string name, extensions;
  // The dialog starts with both texts empty, and the folder is added only when it is accepted.
  if (RunFolderPropertiesDialog(DialogOwner(), name, extensions, true, false, true)) AddFolder(name, extensions);
}

void CProjectExplorerDoc::OnFolderProperties() {
  std::u16string name, extensions;
  GetText(M::SelectedFolderName, name);
  GetText(M::SelectedFolderExtensions, extensions);
  const bool custom = GetFlag(M::SelectedFolderIsCustom), root = Call(M::IsSelectedFolderRoot);
  // A folder that is not custom can be looked at, but its name and extensions are never written
  // back, even when the dialog is accepted.
  if (!RunFolderPropertiesDialog(DialogOwner(), name, extensions, custom, root, false) || !custom) return;
  SetText(M::SelectedFolderName, name);
  SetText(M::SelectedFolderExtensions, extensions);
  // Called after both texts are set, so the update sees the new name together with the new
  // extensions.
  Call(M::UpdateForSelectedFolderChange);
}

void CProjectExplorerDoc::OnUpdateFolderProperties(CommandUpdate* update) {
  std::u16string name;
  GetText(M::SelectedFolderName, name);
  update->Enable(!name.empty());
}

void CProjectExplorerDoc::OnFileProperties() {
  bool exclude = GetFlag(M::ExcludeFromBuildSelectedItems), include = GetFlag(M::IncludeInTargetSelectedItems);
  const bool mayExclude = Call(M::CanExcludeFromBuilSelectedItems),
             mayInclude = Call(M::CanIncludeInTargetSelectedItems);
  std::vector<std::u16string> files;
  GetList(M::GetSelectedFileNames, files);
  // With several files selected the dialog gets an empty name, and the two flags then apply to the
  // whole selection.
  RunFilePropertiesDialog(DialogOwner(), files.size() == 1 ? files.front() : std::u16string(), exclude, include,
                          mayExclude, mayInclude);
  // Written back either way: a cancelled dialog leaves the values unchanged.
  if (mayExclude) SetFlag(M::ExcludeFromBuildSelectedItems, exclude);
  // A flag that the selection may not change is not written, whatever value it holds.
  if (mayInclude) SetFlag(M::IncludeInTargetSelectedItems, include);
  Call(M::UpdateListViewInfo);
}

void CProjectExplorerDoc::OnUpdateFileProperties(CommandUpdate* update) {
  std::vector<std::u16string> files;
  GetList(M::GetSelectedFileNames, files);
  update->Enable(!files.empty());
}

// Null when there is no application or main window yet, in which case the dialogs get no owner.
HWND CProjectExplorerDoc::DialogOwner() const {
  CWinApp* app = CurrentWinApp();
  return app && app->mainWindow ? app->mainWindow->hwnd : nullptr;
}

}  // namespace vorn
