// The project's entries: folder definitions, custom folders, adding and
// removing files, the main, icon and bitmap references (project_doc.h).
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "host/os/modal_answers.h"
#include "host/os/registry.h"
#include "projectcontrol/project_doc.h"
#include "projectcontrol/project_paths.h"
#include "projectcontrol/project_registry.h"
#include "projectcontrol/project_strings.h"
#include "projectcontrol/project_text.h"
#include "projectcontrol/project_views.h"

namespace vorn::project {

namespace {

// A text value of an open key, cut to `maxBytes` of 8-bit text; empty when missing.
std::string RegistryText(HKEY key, const char16_t* name, size_t maxBytes) {
  char16_t buffer[512] = {};
  DWORD type = 0, size = sizeof buffer - sizeof(char16_t);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return {};
  std::u16string text(buffer, size / 2);
  while (!text.empty() && text.back() == 0) text.pop_back();
  std::string narrow = ToNarrow(text);
  if (narrow.size() >= maxBytes) narrow.resize(maxBytes - 1);
  return narrow;
}

DWORD RegistryNumber(HKEY key, const char16_t* name, bool& present) {
  DWORD value = 0, type = 0, size = sizeof value;
  present = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
            type == REG_DWORD;
  return present ? value : 0;
}

}  // namespace

std::string ReadRegistryText(HKEY key, const char16_t* name, size_t maxBytes) {
  return RegistryText(key, name, maxBytes);
}
bool ReadRegistryFlag(HKEY key, const char16_t* name) {
  bool present = false;
  return RegistryNumber(key, name, present) != 0;
}
bool ForEachSubkey(const std::string& path, const std::function<void(HKEY, int)>& visit) {
  const std::u16string wide = ToWide(path);
  HKEY parent = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide.c_str(), 0, KEY_READ, &parent) != ERROR_SUCCESS) return false;
  for (DWORD index = 0;; ++index) {
    char16_t name[101] = {};
    DWORD nameSize = 101;
    if (RegEnumKeyExW(parent, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub = nullptr;
    // A subkey that cannot be opened is skipped.
    if (RegOpenKeyExW(parent, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    visit(sub, std::atoi(ToNarrow(name).c_str()));
    RegCloseKey(sub);
  }
  RegCloseKey(parent);
  return true;
}

// ---- folders ----

bool CProjectDoc::LoadFolderDefinitions() {
  const bool opened = ForEachSubkey(registryRoot + "\\Project Folders", [&](HKEY folder, int order) {
    const std::string text = RegistryText(folder, u"Text", 100);
    const std::string extensions = RegistryText(folder, u"Extensions", 100);
    bool present = false;
    const int level = static_cast<int>(RegistryNumber(folder, u"Level", present));
    const bool expand = RegistryNumber(folder, u"Expand", present) != 0;
    AddFolderEntry(text, extensions, level, expand, order, false);
  });
  if (!opened) return false;
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return a->GetOrder() < b->GetOrder(); });
  return true;
}

void CProjectDoc::AddFolderEntry(std::string name, std::string_view extensions, int level, bool expanded, int order,
                                 bool custom) {
  entries_.push_back(std::make_unique<CProjectFolderEntry>(std::move(name), SplitExtensionList(extensions), level,
                                                           expanded, order, custom));
}

bool CProjectDoc::LoadCustomFolders() {
  const int count = std::atoi(ReadSetting("ProjectCustomFolders", "Count", "0", 20).c_str());
  for (int i = 0; i < count; ++i) {
    const std::string text = ReadSetting("ProjectCustomFolders", std::to_string(i).c_str(), "", 200);
    if (!text.empty()) ParseCustomFolder(text);
  }
  return true;
}

void CProjectDoc::ParseCustomFolder(std::string_view text) {
  const std::string trimmed = TrimBlanks(text);
  const size_t comma = trimmed.find(',');
  if (comma == std::string::npos) return;
  const std::string name = trimmed.substr(0, comma), extensions = trimmed.substr(comma + 1);
  if (!name.empty() && !extensions.empty()) AddFolderEntry(name, extensions, 1, false, 99, true);
}

bool CProjectDoc::WriteCustomFolders() {
  int written = 0;
  for (const auto& entry : entries_) {
    if (entry->IsFile() || !entry->IsCustom()) continue;
    const bool ok = WriteSetting("ProjectCustomFolders", std::to_string(written).c_str(),
                                 entry->GetName() + "," + entry->GetExtensionText(false));
    ++written;
    if (!ok) break;
  }
  return WriteSetting("ProjectCustomFolders", "Count", std::to_string(written));
}

// ---- files ----

std::string CProjectDoc::NormalizedKey(std::string_view name) const {
  if (name.size() >= 10 && SameText(name.substr(0, 10), "file:///.\\")) name.remove_prefix(10);
  return UpperText(ResolvePath(name, location, true));
}

bool CProjectDoc::AddFile(std::string_view name, bool excluded, bool included, std::vector<std::string>& existing) {
  // Names are compared resolved against the location, so a relative name of
  // a file already listed is found as well as its absolute one.
  if (!keysBuilt_) {
    fileKeys_.clear();
    imageOfExtension_.clear();
    for (const auto& entry : entries_)
      if (entry->IsFile()) {
        fileKeys_.insert(UpperText(AbsoluteName(*entry)));
        imageOfExtension_.emplace(UpperText(entry->GetExtension()), entry->GetImage());
      }
    keysBuilt_ = true;
  }
  std::string key = NormalizedKey(name);
  if (fileKeys_.count(key)) {
    existing.emplace_back(name);
    return false;
  }
  CreateFileEntry(name, excluded, included);
  fileKeys_.insert(std::move(key));
  SetModifiedFlag(true);
  return true;
}

CProjectFileEntry* CProjectDoc::CreateFileEntry(std::string_view name, bool excluded, bool included) {
  auto entry = std::make_unique<CProjectFileEntry>(std::string(name));
  entry->SetName(RelativeName(*entry));
  entry->SetPending(true);
  entry->SetExcluded(excluded);
  entry->SetIncluded(included);
  if (!mainFile && pendingMain.empty() && CanBeMainFile(*entry)) mainFile = entry.get();
  // Forms share one image; every icon and program keeps its own picture.
  const std::string extension = entry->GetExtension();
  int image = -1;
  const bool ownImage = SameText(extension, "ico") || SameText(extension, "exe");
  if (!ownImage && keysBuilt_) {
    const auto found = imageOfExtension_.find(UpperText(extension));
    if (found != imageOfExtension_.end()) image = found->second;
  } else if (!ownImage) {
    for (const auto& other : entries_)
      if (other->IsFile() && SameText(other->GetExtension(), extension)) {
        image = other->GetImage();
        break;
      }
  }
  if (image == 2) image = -1;
  if (image < 0) image = imageCount++;
  entry->SetImage(image);
  if (keysBuilt_) imageOfExtension_.emplace(UpperText(extension), image);
  entries_.push_back(std::move(entry));
  return static_cast<CProjectFileEntry*>(entries_.back().get());
}

void CProjectDoc::ReportExistingFiles(const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::u16string text = ProjectString(kStringAlreadyExist);
  for (const std::string& name : names) text += ToWide(name) + u"\n";
  MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK);
}

void CProjectDoc::SetReference(CProjectEntry*& reference, std::string_view name, NameForm form, bool markMain) {
  if (name.empty()) {
    if (!reference) return;
    reference = nullptr;
    SetModifiedFlag(true);
  } else {
    CProjectEntry* found = nullptr;
    for (const auto& entry : entries_)
      if (entry->IsFile() && SameText(EntryName(*entry, form), name)) {
        found = entry.get();
        break;
      }
    if (!found) return;
    reference = found;
    if (form != NameForm::Relative) SetModifiedFlag(true);
  }
  if (markMain && treeView) treeView->MarkMainFile(treeView->GetRootItem(), false);
}

void CProjectDoc::SetMainFile(std::string_view name, NameForm form) { SetReference(mainFile, name, form, true); }
void CProjectDoc::SetIconFile(std::string_view name, NameForm form) { SetReference(iconFile, name, form, false); }
void CProjectDoc::SetBitmapFile(std::string_view name, NameForm form) {
  SetReference(bitmapFile, name, form, false);
}

bool CProjectDoc::DeleteEntries(const std::vector<CProjectEntry*>& entries) {
  if (treeView) treeView->DeleteAllItems();
  if (listView) listView->ClearRows();
  if (!entries.empty()) SetModifiedFlag(true);
  for (CProjectEntry* gone : entries) {
    if (mainFile == gone) mainFile = nullptr;
    if (iconFile == gone) iconFile = nullptr;
    if (bitmapFile == gone) bitmapFile = nullptr;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == gone; }),
                   entries_.end());
  }
  keysBuilt_ = false;
  if (treeView) {
    treeView->BuildFolderTree();
    treeView->InsertEntries(3);
  }
  return !entries.empty();
}

void CProjectDoc::RebuildTree() { DeleteEntries({}); }

// ---- roles ----

bool CProjectDoc::CanExcludeFromBuild(const CProjectEntry& file) const {
  return MatchesExtensions(file.GetExtension(), buildExtensions);
}
bool CProjectDoc::IsBuildFile(const CProjectEntry& file) const {
  return CanExcludeFromBuild(file) && !file.IsExcluded();
}
bool CProjectDoc::CanIncludeInTarget(const CProjectEntry& file) const {
  return MatchesExtensions(file.GetExtension(), targetExtensions) && !file.IsExcluded();
}
bool CProjectDoc::CanBeMainFile(const CProjectEntry& file) const {
  return MatchesExtensions(file.GetExtension(), mainExtensions) && !file.IsExcluded();
}
bool CProjectDoc::IsIconCandidate(const CProjectEntry& file) const {
  return MatchesExtensions(file.GetExtension(), iconExtensions);
}
bool CProjectDoc::IsBitmapCandidate(const CProjectEntry& file) const {
  return MatchesExtensions(file.GetExtension(), bitmapExtensions);
}

}  // namespace vorn::project
