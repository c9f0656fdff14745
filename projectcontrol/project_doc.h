// CProjectDoc, the project control's document: the project's properties,
// its entries (standard folders from the registry, custom folders from the
// host's settings file, the files), the viewer definitions, and the project
// file it reads and writes:
//
//   line  content (every line ends in CR LF; 8-bit text of the code page)
//   1     string 201 and the local time "%B %d, %Y, %H:%M"
//   2     empty
//   3     [Project]
//   4-15  DefaultDir= MainProjectFileName= Parameters= Author= Description=
//         Preprocessor= LogFileName= TargetFileName= IconFileName=
//         SplashFileName= MostRecentSelectedFileName= WebApplication=
//         (names relative to the project location, DefaultDir relative to
//         the project file's folder, "true" or "false")
//   16    empty
//   17    [Contents]
//   18... one "%s,%d,%d" line per file: stored name, excluded, included
//
// A file whose first line names the other product ("Kestrune") opens but is
// never written. A save replaces the file atomically, so a failed write keeps
// the old project. The views (project_views.h) show the entries and give the
// selection sets that the control's members work on.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/os/user_types.h"
#include "projectcontrol/project_entry.h"

namespace vorn {
struct IDispatch;
}

namespace vorn::project {

class CProjectTreeView;
class CProjectListView;
class CProjectTabView;
struct TreeItem;

// One viewer definition of <registry root>\Project Viewers.
struct CProjectViewer {
  std::vector<std::string> extensions;
  std::string text, progId, propertyName;
  bool propertyValue = false;
  std::string methodName;
  bool treatFileAsUrl = false, initialDefault = false;
  int order = 0;
  // The created viewer control, the window that holds it (none when the
  // viewer was refreshed with no window to show it in) and whether it shows.
  IDispatch* control = nullptr;
  HWND host = nullptr;
  bool visible = false;
  ~CProjectViewer();
  // Lets the control and its window go.
  void Hide();
};

// The chosen viewer tab of one extension, shared by every control of the process.
struct CViewerChoice {
  std::string extension;
  int index = 0;
};
std::vector<CViewerChoice>& ViewerChoices();

enum class NameForm { Absolute, Title, Relative };

class CProjectDoc {
 public:
  CProjectDoc();
  ~CProjectDoc();
  CProjectDoc(const CProjectDoc&) = delete;
  CProjectDoc& operator=(const CProjectDoc&) = delete;

  // ---- the plain document: path and modified flag ----
  const std::string& GetPathName() const { return path_; }
  // The path as a full name (relative names against the current folder).
  void SetPathName(std::string_view path);
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }

  // ---- lifecycle and the project file ----
  bool OnNewDocument();
  bool OnOpenDocument(std::string_view path);
  bool OnSaveDocument(std::string_view path);
  bool ResetProject();
  bool ReadProjectFile(std::string_view path);
  bool WriteProjectFile(std::string_view path);
  void ParseProjectLine(std::string_view line);
  void ParseContentsLine(std::string_view line, std::vector<std::string>& existing);
  std::string ProjectFileText();

  // ---- paths ----
  std::string GetProjectFolder() const;
  void SetProjectLocation(std::string_view value);
  std::string GetDefaultDirValue() const;
  void SetDefaultTargetName();
  void ReadDefaultAuthor();
  bool WriteAuthorSetting();
  std::string AbsoluteName(const CProjectEntry& entry) const;
  std::string TitleName(const CProjectEntry& entry) const;
  std::string RelativeName(const CProjectEntry& entry) const;
  std::string EntryName(const CProjectEntry& entry, NameForm form) const;
  std::string BuildFileName() const;
  std::string LogFileName() const;

  // ---- entries and folders ----
  bool LoadFolderDefinitions();
  bool LoadCustomFolders();
  bool WriteCustomFolders();
  void AddFolderEntry(std::string name, std::string_view extensions, int level, bool expanded, int order,
                      bool custom);
  void ParseCustomFolder(std::string_view text);
  bool AddFile(std::string_view name, bool excluded, bool included, std::vector<std::string>& existing);
  CProjectFileEntry* CreateFileEntry(std::string_view name, bool excluded, bool included);
  void ReportExistingFiles(const std::vector<std::string>& names);
  void SetMainFile(std::string_view name, NameForm form);
  void SetIconFile(std::string_view name, NameForm form);
  void SetBitmapFile(std::string_view name, NameForm form);
  bool DeleteEntries(const std::vector<CProjectEntry*>& entries);
  void RebuildTree();
  const std::vector<std::unique_ptr<CProjectEntry>>& Entries() const { return entries_; }

  // Roles of a file entry by the project's extension lists.
  bool CanExcludeFromBuild(const CProjectEntry& file) const;
  bool IsBuildFile(const CProjectEntry& file) const;
  bool CanIncludeInTarget(const CProjectEntry& file) const;
  bool CanBeMainFile(const CProjectEntry& file) const;
  bool IsIconCandidate(const CProjectEntry& file) const;
  bool IsBitmapCandidate(const CProjectEntry& file) const;

  // ---- viewers ----
  bool LoadViewerDefinitions();
  // Appends the viewers' extensions the process list lacks; answers how many it had.
  size_t RegisterViewerExtensions();
  // The settings' choice for the extensions of the list from `from` on: a
  // choice made in this run is kept when another project is opened.
  void ReadExtensionDefaults(size_t from = 0);
  bool WriteExtensionDefaults();
  std::vector<CProjectViewer*> ViewersForExtension(std::string_view extension) const;
  const std::vector<std::unique_ptr<CProjectViewer>>& Viewers() const { return viewers_; }
  // Shows the viewer of the current tab for the selected file in a window of
  // `parent` (none: the control gets the file without a window of its own)
  // and lets the other viewers go.
  void RefreshViewer(HWND parent = nullptr);
  // The viewer tab chosen for a file entry's extension (0 for folders).
  int GetViewerIndex(const CProjectEntry& entry) const;
  void SetViewerIndex(const CProjectEntry& entry, int index);
  void SetListViewType(int command);

  // ---- selection sets (from the views) ----
  std::vector<CProjectEntry*> GetSelectedFiles() const;
  std::vector<CProjectEntry*> GetSelectedEntries() const;
  std::vector<CProjectEntry*> GetSelectedFolders() const;

  // ---- the settings file ----
  std::string ReadSetting(const char* section, const char* key, const char* fallback, size_t maxChars) const;
  bool WriteSetting(const char* section, const char* key, std::string_view value) const;

  // ---- fields ----
  std::string registryRoot = "Software\\Tazra\\VORN\\Series1";
  std::string location;
  std::string projectsRoot = "\\My Projects\\";
  bool foreign = false;
  CProjectEntry* mainFile = nullptr;
  CProjectEntry* iconFile = nullptr;
  CProjectEntry* bitmapFile = nullptr;
  std::string targetName, parameters, author, description, defines, logName;
  std::string pendingMain, pendingIcon, pendingBitmap, mostRecentFile;
  std::string settingsFile;
  std::string buildExtensions, targetExtensions, mainExtensions;
  std::string iconExtensions = "ico", bitmapExtensions = "bmp";
  int listViewType = 1;
  bool propertiesModified = false, webApplication = false;
  // Images handed out so far: 0-2 are the folder and blank document images.
  int imageCount = 0;
  CProjectTreeView* treeView = nullptr;
  CProjectListView* listView = nullptr;
  CProjectTabView* tabView = nullptr;

 private:
  void SetReference(CProjectEntry*& reference, std::string_view name, NameForm form, bool markMain);
  std::string NormalizedKey(std::string_view name) const;
  void ShowFileError(std::string_view path, const char* what) const;

  std::string path_;
  bool modified_ = false;
  std::vector<std::unique_ptr<CProjectEntry>> entries_;
  std::vector<std::unique_ptr<CProjectViewer>> viewers_;
  // Upper-case normalised absolute names of the files, for the duplicate
  // check; rebuilt when the entries or the location change.
  std::unordered_set<std::string> fileKeys_;
  // The image of the first file of each extension (upper case).
  std::unordered_map<std::string, int> imageOfExtension_;
  bool keysBuilt_ = false;
};

}  // namespace vorn::project
