// The project explorer's document. It keeps no project data: the project
// control its view hosts owns the project file, its folders and files, the
// selection and the build settings, and every read and write goes to the
// control by member name through the wrappers below (one table of the
// members and their types). Beside them: the document's life (new, save,
// ask to save, close), the parameter and definition splitters, and the
// target lists the builds use.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ide/explorer/activex_doc.h"

namespace vorn {

// The control's members the explorer uses, in the table's order.
enum class ProjectMember : uint8_t {
  RegistryRootKey, GlobalSettingsFileName, FileName, ProjectLocation, ProjectsRootLocation, IsModified,
  ProjectPropertiesModified, MainProjectFileExtensions, ExcludeFromBuildExtensions, MainProjectFileName,
  BuildFileName, IconFileName, BmpFileName, LogFileName, Parameters, Defines, Author, Description, WebApplication,
  ListViewType, IsMainProjectFileSelectedItem, ExcludeFromBuildSelectedItems, IncludeInTargetSelectedItems,
  SelectedFolderName, SelectedFolderExtensions, SelectedFolderIsCustom,
  // Methods.
  OpenDocument, NewDocument, SaveDocument, CloseDocument, GetFileNames, GetSelectedFileNames,
  GetSelectedFileNamesAsTitle, GetBuildFileNames, GetFileNamesForTarget, GetPossibleMainFileNames,
  GetPossibleIconFileNames, GetPossibleBmpFileNames, AddFileName, RefreshViewerForSelectedFile, AddFolder,
  DeleteSelectedItems, CanDeleteSelectedItems, CanExcludeFromBuilSelectedItems, CanIncludeInTargetSelectedItems,
  CanSetSelectedAsMainProjectFile, CanChangeListViewType, IsSelectedFolderRoot, UpdateListViewInfo,
  UpdateForSelectedFolderChange,
  Count
};

// What a member is and how it is called.
enum class MemberKind : uint8_t { Text, Flag, Short, Long, BoolMethod, StringMethod, ListMethod };
struct ProjectMemberRow {
  ProjectMember member;
  const char16_t* name;
  MemberKind kind;
  bool hasTitleForm;  // a member of the same name with "AsTitle" after it
};
const ProjectMemberRow& ProjectMemberInfo(ProjectMember member);

// The arguments of a parameter text: separated by blanks and commas, an
// argument in double or single quotes keeps them; an unclosed quote drops
// its argument and ends the list.
std::vector<std::u16string> SplitProjectParameters(std::u16string_view text);
// The definitions of a definition text: NAME, NAME=VALUE (a quoted value
// keeps its quotes), separated by commas and blanks; one value per name.
bool SplitProjectDefines(std::u16string_view text, std::vector<std::u16string>& names,
                         std::vector<std::u16string>& values);

// While the explorer builds its project's executable.
bool BuildingFromExplorer();

class CProjectExplorerDoc : public CActiveXDoc {
  VORN_DECLARE_DYNCREATE(CProjectExplorerDoc)
  VORN_MESSAGE_MAP()

 public:
  // The New Project dialog: the project file and folder, false when cancelled.
  using NewProjectDialog = std::function<bool(std::u16string& file, std::u16string& folder)>;
  static void SetNewProjectDialog(NewProjectDialog dialog);
  // The program-wide flag: the last new project was cancelled.
  static bool NewProjectCancelled();
  static void ClearNewProjectCancelled();

  std::u16string GetOpenMethodName() const override;

  // Properties. A missing member reads as false or leaves the text; the
  // location reader empties its output first.
  bool GetText(ProjectMember member, std::u16string& out, bool asTitle = false);
  bool SetText(ProjectMember member, std::u16string_view text);
  bool GetFlag(ProjectMember member);
  bool SetFlag(ProjectMember member, bool value);
  // The list view type (a short) and the web flag (a long).
  bool GetNumber(ProjectMember member, int32_t& out);
  bool SetNumber(ProjectMember member, int32_t value);
  // Methods.
  bool Call(ProjectMember member);
  bool CallWithText(ProjectMember member, std::u16string_view text);
  bool GetList(ProjectMember member, std::vector<std::u16string>& list, bool asTitle = false);

  std::u16string GetFileName();
  std::u16string GetProjectLocation();
  bool GetIsModified() { return GetFlag(ProjectMember::IsModified); }
  bool SaveDocument();
  // Adds a file; when the control does not answer true and `refresh` is
  // set, a first selected file of that name has its viewer refreshed.
  bool AddFileName(std::u16string_view file, bool reportExisting, bool refresh);
  bool AddFolder(std::u16string_view name, std::u16string_view extensions);

  std::vector<std::u16string> ParseParameters();
  std::u16string JoinParameters(char16_t separator);
  bool ParseDefines(std::vector<std::u16string>& names, std::vector<std::u16string>& values);
  // The build files' compiled names, the main file's first; then with the
  // control's other files for the executable.
  std::vector<std::u16string> GetTargetObjectFileNames();
  std::vector<std::u16string> GetTargetFileNames();

  // The document's life. Opening reads nothing: the control reads the file.
  bool LoadContents(const std::string&) override { return true; }
  bool OnNewDocument() override;
  bool SaveModified() override;
  void OnCloseDocument() override;
  // The project file is held in use while the explorer shows it (the
  // file-name manager knows it, so nothing else opens it to write); a
  // project saved under another name moves the hold to that name.
  void ReserveProjectFile(const std::u16string& file);
  // The registry's and the built-in verbs, and the two extension lists
  // that follow from them, at the view's first update.
  void LoadProjectVerbs();

  // Compiling, running and building.
  bool ActOnFiles(const std::vector<std::u16string>& files, int action);
  bool CompileFiles(const std::vector<std::u16string>& files);
  // The build files whose compiled files are older (SET DEVELOPMENT on for the check).
  std::vector<std::u16string> OutOfDateBuildFiles();
  bool CompileOutOfDateFiles();
  void BuildProjectExecutable();
  void RunFileActionOnFile(const std::u16string& file, int action, bool withParameters);
  bool FileCommandEnabled(UINT command, std::vector<std::u16string>& titles);
  void DeleteSelectedItems(bool recycle);

  // The commands.
  void OnSaveCommand();
  void OnToggleFlag(UINT id);
  void OnUpdateToggleFlag(CommandUpdate* update);
  void OnFileCommand(UINT id);
  void OnUpdateFileCommand(CommandUpdate* update);
  void OnBuild();
  void OnUpdateBuild(CommandUpdate* update);
  void OnRebuildAll();
  void OnUpdateRebuildAll(CommandUpdate* update);
  void OnRunMain(UINT id);
  void OnUpdateRunMain(CommandUpdate* update);
  void OnRunExecutable();
  void OnUpdateRunExecutable(CommandUpdate* update);
  void OnListViewType(UINT id);
  void OnUpdateListViewType(CommandUpdate* update);
  void OnDeleteRecycle();
  void OnDeleteOutright();
  void OnUpdateDelete(CommandUpdate* update);
  void OnAddFiles();
  void OnProjectProperties();
  void OnNewFolder();
  void OnFolderProperties();
  void OnUpdateFolderProperties(CommandUpdate* update);
  void OnFileProperties();
  void OnUpdateFileProperties(CommandUpdate* update);
  HWND DialogOwner() const;

  const std::u16string& NewProjectFile() const { return newFile_; }
  const std::u16string& NewProjectFolder() const { return newFolder_; }

 private:
  std::u16string MemberName(ProjectMember member, bool asTitle) const;
  std::u16string newFile_, newFolder_, reservedFile_;
};

}  // namespace vorn
