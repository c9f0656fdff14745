/*
 * Translates between ":alias:rest" names and real paths, with the settings section as the source
 * that lookups read afresh. An array object mirrors that section for programs, and a list of
 * folders sorted by length serves the search for an enclosing folder. SetSourceAliasPath keeps the
 * three in step: it writes the setting, updates the mirror, then marks the list stale so that the
 * next search rebuilds it. At start the home folder has to be settled first, because
 * LoadSourceAliases appends the default folders to it as it stands and expects a final separator.
 */
#include "engine/builtins/source_aliases.h"

#include <algorithm>

#include "engine/builtins/settings_store.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/property_bag.h"
#include "engine/services/program_kind.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr char16_t kSection[] = u"SourcePath";
constexpr size_t kMaxAliasName = 255;
// Folders are read into 255 characters for the start-up load and the
// reverse lookup, so at most 254 of them count.
constexpr size_t kFolderRead = 255;

// The folder has no leading separator, since it is appended to a home folder that already ends
// with one.
struct DefaultAlias {
  const char16_t* name;
  const char16_t* folder;  // below the home folder
};
// clang-format off
constexpr DefaultAlias kDefaultAliases[] = {
    {u"Forms",          u"QelClasses\\Forms"},
    {u"FormControls",   u"QelClasses\\FormControls"},
    {u"Reports",        u"QelClasses\\Reports"},
    {u"ReportControls", u"QelClasses\\ReportControls"},
    {u"Nonvisual",      u"QelClasses\\Nonvisual"},
    {u"Toolbars",       u"QelClasses\\Toolbars"},
    {u"DOS5Conv",       u"Converters\\RunFrom32bit\\DOS5FormConverter"},
    {u"Samples",        u"Samples"},
    {u"Examples",       u"Samples\\Examples"},
    {u"ProjExp",        u"bin\\QelCore\\ProjExp"},
    {u"ResView",        u"bin\\QelCore\\ResView"},
    {u"CoreShared",     u"bin\\QelCore\\Shared"},
    {u"Output",         u"Output"},
    {u"Orbesk",         u"bin\\QelCore\\Orbesk"},
    {u"Images",         u"Media\\Images"},
    {u"Movies",         u"Media\\Movies"},
    {u"WebWizards",     u"Web\\Wizards"},
};
// clang-format on

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The folders for the reverse lookup, by ascending length of the folder,
// rebuilt after every alias write.
struct AliasFolder {
  std::u16string name;
  std::u16string folder;  // upper-cased
};
// `array` keeps one reference of its own, so the mirror outlives its callers. `changed` starts
// true, which makes the first search for an enclosing folder build the list.
struct AliasState {
  ISupports* array = nullptr;
  std::vector<AliasFolder> folders;
  bool changed = true;
};
AliasState& Aliases() {
  static AliasState state;
  return state;
}

void RebuildFolderList() {
  AliasState& s = Aliases();
  s.folders.clear();
  for (std::u16string& name : ListSourceAliasNames())
    s.folders.push_back({name, UpperText(GetSourceAliasPath(name, kFolderRead))});
  // ToSourceAliasPath walks this list from its end to meet the longest folder first. The sort is
  // stable, so of two aliases for the same folder the later one in the section is met first on
  // that walk.
  std::stable_sort(s.folders.begin(), s.folders.end(),
                   [](const AliasFolder& a, const AliasFolder& b) { return a.folder.size() < b.folder.size(); });
  s.changed = false;
}

// `out` := ":" name ":" rest, when it fits with its terminator.
bool AliasForm(std::u16string_view name, std::u16string_view rest, std::u16string& out, size_t capacity) {
  // For example, "Forms" and "a.wfm" give ":Forms:a.wfm", 12 characters, which needs a capacity of
  // 13. On a failure `out` keeps its old text.
  std::u16string result = u":" + std::u16string(name) + u":" + std::u16string(rest);
  if (result.size() + 1 > capacity) return false;
  out = std::move(result);
  return true;
}

}  // namespace

std::u16string GetSourceAliasPath(std::u16string_view name, size_t capacity) {
  return ReadSettingString(kSection, name, u"", capacity);
}

// The result reports the settings write alone. A missing folder and an empty one differ in the
// settings file, but both take the entry out of the array, because ApplySourceAlias reads an empty
// folder as a removal.
bool SetSourceAliasPath(std::u16string_view name, std::optional<std::u16string_view> folder) {
  const bool written = folder ? WriteSettingString(kSection, name, *folder) : RemoveSetting(kSection, name);
  // A built application keeps no alias bookkeeping: the settings only.
  if (RunningAsRuntime()) return written;
  ApplySourceAlias(name, folder ? *folder : std::u16string_view());
  // Any write can alter a folder or its length, so the sorted list is discarded as a whole and not
  // patched.
  Aliases().changed = true;
  return written;
}

std::vector<std::u16string> ListSourceAliasNames() { return ReadSettingKeys(kSection); }

ISupports* SourceAliasesObject() {
  AliasState& s = Aliases();
  if (!s.array) s.array = NewAssocArrayDispatch(kSourceAliasArray);
  // The caller gets a reference besides the one the state keeps and has to release it, as
  // ApplySourceAlias does at its end.
  s.array->AddRef();
  return s.array;
}

void ApplySourceAlias(std::u16string_view name, std::u16string_view folder) {
  if (name.empty()) return;
  ISupports* object = SourceAliasesObject();
  auto* keys = QueryAs<IAssociativeArray>(object, kIidAssociativeArray);
  auto* index = QueryAs<IIndex>(object, kIidIndex);
  if (keys && index) {
    // The array is writable only between this call and the matching one below. Both branches must
    // reach the second call, so do not return from within this block.
    keys->SetReadOnly(false);
    const std::u16string key(name);
    if (folder.empty()) {
      keys->RemoveKey(&key);
    } else {
      CVar keyCell{}, value{};
      keyCell.SetString(key);
      value.SetString(folder);
      const VarType* subscripts[] = {&keyCell};
      uint32_t id = 0;
      // kSlotCreate lets one call serve a new alias and an existing one; the folder is stored only
      // when a slot was found or made.
      if (index->IndexIdOfKey(1, subscripts, &id, kSlotCreate)) index->IndexPutValue(id, value);
      keyCell.Clear();
      value.Clear();
    }
    keys->SetReadOnly(true);
  }
  object->Release();
}

// For ":Forms:main.wfm" the second colon is at 6, so the alias is "Forms" and the rest "main.wfm".
// With the folder "C:\App\Forms" the result is "C:\App\Forms\main.wfm".
bool ResolveSourceAlias(std::u16string_view name, std::u16string& out, size_t capacity) {
  if (name.size() < 2 || name[0] != u':') return false;
  const size_t close = name.find(u':', 1);
  // An alias with nothing after its second colon, such as ":Forms:", is refused.
  if (close == name.npos || close + 1 >= name.size()) return false;
  const std::u16string_view alias = name.substr(1, close - 1);
  if (alias.empty() || alias.size() > kMaxAliasName || capacity < 2) return false;
  std::u16string_view rest = name.substr(close + 1);
  // Reading with one less than the capacity leaves room for the joining separator and the
  // terminator. At 260 the folder has at most 258 characters, plus one separator and one
  // terminator. The test for `capacity < 2` above keeps this subtraction from reaching 0.
  std::u16string result = GetSourceAliasPath(alias, capacity - 1);
  if (result.empty()) return false;
  // Exactly one separator must stand at the joint: when both sides bring one, the rest loses its
  // own; when neither does, one is added; otherwise the two are joined as they are.
  const bool folderEnds = IsSeparator(result.back());
  const bool restStarts = !rest.empty() && IsSeparator(rest.front());
  if (folderEnds && restStarts)
    rest.remove_prefix(1);
  else if (!folderEnds && !restStarts)
    result += u'\\';
  result += rest;
  if (result.size() + 1 > capacity) return false;
  out = std::move(result);
  return true;
}

bool ToSourceAliasPath(std::u16string_view path, std::u16string& out, size_t capacity) {
  // A slash counts as the cut only when the path has no backslash at all.
  size_t cut = path.rfind(u'\\');
  if (cut == path.npos) cut = path.rfind(u'/');
  const bool hasRoot = path.size() >= 2 && path[1] == u':';
  if (cut == path.npos && !hasRoot) return false;
  // A path with a drive but no separator, such as "C:main.wfm", has the folder "C:", hence the
  // length 2.
  const size_t folderLength = cut == path.npos ? 2 : cut;
  // The comparison ignores case by upper-casing both sides. Lengths taken from the upper-cased
  // text are used below to cut the original path, so UpperText has to keep the length.
  const std::u16string folder = UpperText(path.substr(0, folderLength));
  // The alias whose folder is the path's own, the first in the section's order.
  const std::vector<std::u16string> names = ListSourceAliasNames();
  for (const std::u16string& name : names) {
    if (UpperText(GetSourceAliasPath(name, kFolderRead)) != folder) continue;
    std::u16string_view rest = path.substr(folderLength);
    if (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    return AliasForm(name, rest, out, capacity);
  }
  // Else the longest folder above it that ends at a separator (not in a
  // built application, which matches a folder exactly only).
  if (RunningAsRuntime()) return false;
  if (Aliases().changed) RebuildFolderList();
  const std::vector<AliasFolder>& folders = Aliases().folders;
  // From the end of the list, so the first folder that passes both tests is the longest.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    const std::u16string& f = it->folder;
    if (f.empty() || f.size() > folder.size() || folder.compare(0, f.size(), f) != 0) continue;
    // The match must stop at a folder boundary: "C:\App" holds "C:\App\Sub" but not "C:\Apple".
    if (!IsSeparator(f.back()) && (f.size() == folder.size() || !IsSeparator(folder[f.size()]))) continue;
    // The rest may start with a separator: with the folder "C:\App", the path "C:\App\Sub\x.prg"
    // becomes ":name:\Sub\x.prg". ResolveSourceAlias takes that form without doubling the
    // separator.
    return AliasForm(it->name, path.substr(f.size()), out, capacity);
  }
  return false;
}

namespace {
// A local static, so the string exists by the first call, whichever function makes it.
// LoadedHomeFolder hands out a reference to it, whose text changes when the setting is loaded
// again.
std::u16string& LoadedHomeFolderSlot() {
  static std::u16string home;
  return home;
}
}  // namespace

std::u16string LoadHomeFolderSetting(std::u16string_view programPath, int foldersUp) {
  std::u16string home = ReadSettingString(u"CommandSettings", u"_TZWINHOME", u"", 260);
  // An empty setting skips the query, and a name that belongs to a file and not a folder fails the
  // directory test; both lead to the program's own path.
  const DWORD attributes = home.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(home.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (!IsSeparator(home.back())) home += u'\\';
  } else {
    // The folder above the program's own: the path cut before its file
    // name, then before its last folder; a drive root keeps its separator.
    home = std::u16string(programPath);
    for (int i = 0; i < foldersUp; ++i) {
      const size_t cut = home.find_last_of(u"\\/");
      if (cut != home.npos) home.resize(cut);
    }
    // For "C:\prog.exe" and two levels the first cut leaves "C:", the second finds nothing to cut,
    // and the separator added here makes "C:\".
    if (home.size() > 3 || home.empty() || !IsSeparator(home.back())) home += u'\\';
  }
  // _TZWINHOME as this machine writes the folder.
  SetSystemVarText(kSysHome, HostPathText(home));
  LoadedHomeFolderSlot() = home;
  return home;
}

const std::u16string& LoadedHomeFolder() { return LoadedHomeFolderSlot(); }

void LoadSourceAliases(std::u16string_view homeFolder) {
  // Indexed in step with kDefaultAliases. An alias counts as present even when its folder is
  // empty, so a default that the user blanked is not written again.
  bool present[std::size(kDefaultAliases)] = {};
  for (const std::u16string& name : ListSourceAliasNames()) {
    ApplySourceAlias(name, GetSourceAliasPath(name, kFolderRead));
    const std::u16string upper = UpperText(name);
    for (size_t i = 0; i < std::size(kDefaultAliases); ++i)
      if (UpperText(kDefaultAliases[i].name) == upper) present[i] = true;
  }
  for (size_t i = 0; i < std::size(kDefaultAliases); ++i) {
    if (present[i]) continue;
    // Only a folder the installation has: a program run from its build
    // folder writes no aliases of folders that are not there.
    const std::u16string folder = std::u16string(homeFolder) + kDefaultAliases[i].folder;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // This goes through the normal write, so the settings, the array and the stale mark all
    // follow.
    SetSourceAliasPath(kDefaultAliases[i].name, HostPathText(folder));
  }
}

}  // namespace vorn
