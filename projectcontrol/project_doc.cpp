// The project document's lifecycle, its project file and its paths
// (project_doc.h); the entries are in project_entries.cpp, the viewers in
// project_viewers.cpp.
#include "projectcontrol/project_doc.h"

#include <cstdio>

#include "host/os/clock.h"
#include "host/os/com.h"
#include "host/os/errors.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/profile.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_paths.h"
#include "projectcontrol/project_strings.h"
#include "projectcontrol/project_text.h"
#include "projectcontrol/project_views.h"

namespace vorn::project {

namespace {

// Keys of the [Project] section in the order they are tried and written.
enum class ProjectKey {
  DefaultDir, MainProjectFileName, Parameters, Author, Description, Preprocessor, LogFileName,
  TargetFileName, IconFileName, SplashFileName, MostRecentSelectedFileName, WebApplication,
};
struct ProjectKeyRow {
  const char* name;
  ProjectKey key;
};
const ProjectKeyRow kProjectKeys[] = {
    {"DefaultDir=", ProjectKey::DefaultDir},
    {"MainProjectFileName=", ProjectKey::MainProjectFileName},
    {"Parameters=", ProjectKey::Parameters},
    {"Author=", ProjectKey::Author},
    {"Description=", ProjectKey::Description},
    {"Preprocessor=", ProjectKey::Preprocessor},
    {"LogFileName=", ProjectKey::LogFileName},
    {"TargetFileName=", ProjectKey::TargetFileName},
    {"IconFileName=", ProjectKey::IconFileName},
    {"SplashFileName=", ProjectKey::SplashFileName},
    {"MostRecentSelectedFileName=", ProjectKey::MostRecentSelectedFileName},
    {"WebApplication=", ProjectKey::WebApplication},
};

constexpr size_t kMaxProjectFileBytes = 64u << 20;

bool StartsWithNoCase(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && SameText(line.substr(0, key.size()), key);
}

// The lines of a text read in text mode: CR LF ends a line, each line is cut
// at its first NUL.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r' && end < bytes.size()) line.pop_back();
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

std::string DateLine() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char rest[64];
  std::snprintf(rest, sizeof rest, " %02u, %04u, %02u:%02u", now.wDay, now.wYear, now.wHour, now.wMinute);
  return ToNarrow(ProjectString(kStringFileGenerated) + ProjectMonthName(now.wMonth)) + rest;
}

}  // namespace

CProjectViewer::~CProjectViewer() { Hide(); }

void CProjectViewer::Hide() {
  if (control) control->Release();
  control = nullptr;
  if (host) DestroyWindow(host);
  host = nullptr;
  visible = false;
}

std::vector<CViewerChoice>& ViewerChoices() {
  static std::vector<CViewerChoice> choices;
  return choices;
}

CProjectDoc::CProjectDoc() = default;
CProjectDoc::~CProjectDoc() = default;

void CProjectDoc::SetPathName(std::string_view path) {
  if (path.empty()) {
    path_.clear();
    return;
  }
  const std::u16string wide = ToWide(path);
  char16_t buffer[1024];
  const DWORD n = GetFullPathNameW(wide.c_str(), 1024, buffer, nullptr);
  path_ = n > 0 && n < 1024 ? ToNarrow(std::u16string_view(buffer, n)) : std::string(path);
}

// ---- settings file ----

std::string CProjectDoc::ReadSetting(const char* section, const char* key, const char* fallback,
                                     size_t maxChars) const {
  if (settingsFile.empty()) return fallback;
  std::u16string buffer(maxChars + 1, u'\0');
  const std::u16string s = ToWide(section), k = ToWide(key), d = ToWide(fallback), f = ToWide(settingsFile);
  const DWORD n = GetPrivateProfileStringW(s.c_str(), k.c_str(), d.c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()), f.c_str());
  return ToNarrow(std::u16string_view(buffer.data(), n));
}

bool CProjectDoc::WriteSetting(const char* section, const char* key, std::string_view value) const {
  if (settingsFile.empty()) return false;
  const std::u16string s = ToWide(section), k = ToWide(key), v = ToWide(value), f = ToWide(settingsFile);
  return WritePrivateProfileStringW(s.c_str(), k.c_str(), v.c_str(), f.c_str()) != 0;
}

void CProjectDoc::ReadDefaultAuthor() {
  std::string name = ReadSetting("ProjectExplorer", "Author", "", 200);
  if (name.empty()) name = ReadSetting("Install", "Username", "", 200);
  if (!name.empty()) author = name;
}

bool CProjectDoc::WriteAuthorSetting() {
  if (!propertiesModified) return true;
  return WriteSetting("ProjectExplorer", "Author", author);
}

// ---- lifecycle ----

bool CProjectDoc::ResetProject() {
  // The image lists start with the closed folder, the open folder and the blank document.
  imageCount = 3;
  foreign = false;
  mainFile = iconFile = bitmapFile = nullptr;
  if (listView) listView->ClearRows();
  if (treeView) treeView->DeleteAllItems();
  entries_.clear();
  keysBuilt_ = false;
  viewers_.clear();
  if (!LoadFolderDefinitions()) return false;
  LoadCustomFolders();
  LoadViewerDefinitions();
  ReadExtensionDefaults(RegisterViewerExtensions());
  return true;
}

bool CProjectDoc::OnNewDocument() {
  if (!ResetProject()) return false;
  if (treeView) treeView->OnInitialUpdate();
  SetListViewType(32780 + listViewType);
  ReadDefaultAuthor();
  SetModifiedFlag(true);
  return true;
}

bool CProjectDoc::OnOpenDocument(std::string_view path) {
  SetPathName(path);
  const bool ok = ResetProject() && ReadProjectFile(path_);
  if (targetName.empty()) SetDefaultTargetName();
  if (!ok) return false;
  if (treeView) treeView->OnInitialUpdate();
  SetListViewType(32780 + listViewType);
  SetModifiedFlag(false);
  return true;
}

bool CProjectDoc::OnSaveDocument(std::string_view path) {
  if (!WriteProjectFile(path)) return false;
  if (settingsFile.empty()) return true;
  return WriteCustomFolders() && WriteAuthorSetting();
}

void CProjectDoc::ShowFileError(std::string_view path, const char* what) const {
  const std::string text = std::string(what) + " " + std::string(path) + ".";
  const std::u16string wide = ToWide(text);
  MessageBoxW(nullptr, wide.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// ---- reading ----

bool CProjectDoc::ReadProjectFile(std::string_view path) {
  const std::u16string wide = ToWide(path);
  // Opened for reading and writing, as the document will be saved in place.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    ShowFileError(path, error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                            ? "Cannot find the project file"
                            : "Cannot open the project file");
    return false;
  }
  std::string bytes;
  int64_t size = 0;
  bool ok = GetFileSizeEx(file, &size) && size >= 0 && static_cast<uint64_t>(size) <= kMaxProjectFileBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    DWORD got = 0;
    ok = size == 0 || (ReadFile(file, bytes.data(), static_cast<DWORD>(size), &got, nullptr) && got == size);
  }
  CloseHandle(file);
  if (!ok) {
    ShowFileError(path, "Cannot read the project file");
    return false;
  }
  const std::vector<std::string> lines = TextLines(bytes);
  size_t at = 0;
  if (at < lines.size() && lines[at].find("Kestrune") != std::string::npos) foreign = true;
  if (at < lines.size()) ++at;
  while (at < lines.size() && !SameText(lines[at], "[Project]")) ++at;
  bool inContents = false;
  if (at < lines.size()) {
    for (++at; at < lines.size(); ++at) {
      if (lines[at].empty()) break;
      if (SameText(lines[at], "[Contents]")) {
        inContents = true;
        break;
      }
      ParseProjectLine(lines[at]);
    }
  }
  if (!inContents)
    while (at < lines.size() && !SameText(lines[at], "[Contents]")) ++at;
  std::vector<std::string> existing;
  if (at < lines.size()) {
    for (++at; at < lines.size(); ++at) {
      if (lines[at].empty()) break;
      ParseContentsLine(lines[at], existing);
    }
  }
  ReportExistingFiles(existing);
  return true;
}

void CProjectDoc::ParseProjectLine(std::string_view line) {
  for (const ProjectKeyRow& row : kProjectKeys) {
    if (!StartsWithNoCase(line, row.name)) continue;
    const std::string value = TrimBlanks(line.substr(std::string_view(row.name).size()));
    switch (row.key) {
      case ProjectKey::DefaultDir: SetProjectLocation(value); break;
      case ProjectKey::MainProjectFileName: pendingMain = value; break;
      case ProjectKey::Parameters: parameters = value; break;
      case ProjectKey::Author: author = value; break;
      case ProjectKey::Description: description = value; break;
      case ProjectKey::Preprocessor: defines = value; break;
      case ProjectKey::LogFileName: logName = value.empty() ? value : MakeRelativePath(value, location); break;
      case ProjectKey::TargetFileName:
        if (value.empty())
          SetDefaultTargetName();
        else
          targetName = MakeRelativePath(value, location);
        break;
      case ProjectKey::IconFileName: pendingIcon = value; break;
      case ProjectKey::SplashFileName: pendingBitmap = value; break;
      case ProjectKey::MostRecentSelectedFileName: mostRecentFile = value; break;
      case ProjectKey::WebApplication: webApplication = SameText(value, "true"); break;
    }
    return;
  }
}

void CProjectDoc::ParseContentsLine(std::string_view line, std::vector<std::string>& existing) {
  const std::string text = TrimBlanks(line);
  // The two flags are the last two fields, so a name holding commas keeps them.
  std::string name = text;
  bool excluded = false, included = false;
  const size_t last = text.rfind(',');
  if (last != std::string::npos) {
    const size_t before = last == 0 ? std::string::npos : text.rfind(',', last - 1);
    if (before != std::string::npos) {
      name = text.substr(0, before);
      excluded = std::atoi(text.c_str() + before + 1) != 0;
      included = std::atoi(text.c_str() + last + 1) != 0;
    } else {
      name = text.substr(0, last);
      excluded = std::atoi(text.c_str() + last + 1) != 0;
    }
  }
  AddFile(name, excluded, included, existing);
}

// ---- writing ----

std::string CProjectDoc::ProjectFileText() {
  std::string mostRecent;
  const std::vector<CProjectEntry*> selected = GetSelectedFiles();
  if (!selected.empty()) {
    mostRecent = RelativeName(*selected[0]);
    mostRecentFile = AbsoluteName(*selected[0]);
  }
  const auto relativeToLocation = [&](const std::string& stored) {
    return stored.empty() ? stored : MakeRelativePath(ResolvePath(stored, location, true), location);
  };
  std::string out;
  const auto line = [&](std::string_view key, std::string_view value) {
    out.append(key).append(value).append("\r\n");
  };
  line(DateLine(), "");
  line("", "");
  line("[Project]", "");
  line("DefaultDir=", GetDefaultDirValue());
  line("MainProjectFileName=", mainFile ? RelativeName(*mainFile) : "");
  line("Parameters=", parameters);
  line("Author=", author);
  line("Description=", description);
  line("Preprocessor=", defines);
  line("LogFileName=", relativeToLocation(logName));
  line("TargetFileName=", relativeToLocation(targetName));
  line("IconFileName=", iconFile ? RelativeName(*iconFile) : "");
  line("SplashFileName=", bitmapFile ? RelativeName(*bitmapFile) : "");
  line("MostRecentSelectedFileName=", mostRecent);
  line("WebApplication=", webApplication ? "true" : "false");
  line("", "");
  line("[Contents]", "");
  for (const auto& entry : entries_) {
    if (!entry->IsFile()) continue;
    char flags[16];
    std::snprintf(flags, sizeof flags, ",%d,%d", entry->IsExcluded() ? 1 : 0, entry->IsIncluded() ? 1 : 0);
    line(entry->GetName(), flags);
  }
  return out;
}

bool CProjectDoc::WriteProjectFile(std::string_view path) {
  if (!foreign) {
    const std::string text = ProjectFileText();
    const std::string host = ResolveWindowsPathForCreate(ToWide(path));
    // Written beside the old file and renamed over it: a failed write keeps the old project.
    if (host.empty() || ReplaceFileContents(host, text, false) != 0) {
      ShowFileError(path, "Cannot write the project file");
      return false;
    }
  }
  SetModifiedFlag(false);
  return true;
}

// ---- paths ----

std::string CProjectDoc::GetProjectFolder() const {
  const size_t slash = path_.rfind('\\');
  return slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
}

void CProjectDoc::SetProjectLocation(std::string_view value) {
  if (value.empty() || value == ".") {
    location = GetProjectFolder();
  } else {
    location = value.size() < 2 || value[1] != ':' ? NormalizePath(GetProjectFolder() + std::string(value))
                                                   : std::string(value);
    if (location.empty() || location.back() != '\\') location += '\\';
  }
  keysBuilt_ = false;
  if (targetName.empty()) SetDefaultTargetName();
}

std::string CProjectDoc::GetDefaultDirValue() const {
  const std::string folder = GetProjectFolder();
  if (SameText(location, folder)) return ".";
  std::string value = MakeRelativePath(location, folder);
  if (!value.empty() && value.back() != '\\') value += '\\';
  return value;
}

void CProjectDoc::SetDefaultTargetName() {
  targetName = location;
  const size_t slash = path_.rfind('\\'), dot = path_.rfind('.');
  if (slash != std::string::npos && slash > 0 && dot != std::string::npos && dot > 1 && dot > slash)
    targetName += path_.substr(slash + 1, dot - slash - 1) + ".exe";
}

std::string CProjectDoc::EntryName(const CProjectEntry& entry, NameForm form) const {
  if (!entry.IsFile()) return entry.GetName();
  std::string_view name = entry.GetName();
  if (StartsWithNoCase(name, "file:///.\\")) name.remove_prefix(10);
  switch (form) {
    case NameForm::Absolute: return ResolvePath(name, location, true);
    // From the absolute name, so that a stored relative name gives its path
    // below the location, not its bare file name.
    case NameForm::Title: return ResolvePath(ResolvePath(name, location, true), location, false);
    case NameForm::Relative: break;
  }
  const std::string absolute = ResolvePath(name, location, true);
  return absolute.empty() ? absolute : MakeRelativePath(absolute, location);
}

std::string CProjectDoc::AbsoluteName(const CProjectEntry& entry) const {
  return EntryName(entry, NameForm::Absolute);
}
std::string CProjectDoc::TitleName(const CProjectEntry& entry) const { return EntryName(entry, NameForm::Title); }
std::string CProjectDoc::RelativeName(const CProjectEntry& entry) const {
  return EntryName(entry, NameForm::Relative);
}

std::string CProjectDoc::BuildFileName() const { return ResolvePath(targetName, location, true); }
std::string CProjectDoc::LogFileName() const { return ResolvePath(logName, location, true); }

}  // namespace vorn::project
