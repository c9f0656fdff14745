/*
 * Keeps two most-recent-first lists of opened paths with their actions, in memory and in the
 * settings store. AddFile filters an offered path, works out its kind from the name and hands it
 * to one of the lists, which moves it to the front. Load rebuilds a list through the same Add, and
 * Save writes entry i under key i. The lists and the manager are function-local statics shared by
 * their callers.
 */
#include "engine/builtins/recent_lists.h"

#include "engine/builtins/settings_store.h"
#include "engine/interp/text_utils.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "engine/objects/application_object.h"
#include "engine/services/program_kind.h"

namespace vorn {

namespace {

constexpr size_t kValueRead = 263;  // a value of at most 262 characters
constexpr int32_t kOpenProjectAction = 4;
constexpr int kProjectKind = 0;

std::u16string KeyOf(size_t n) { return IntegerText(static_cast<int64_t>(n)); }

}  // namespace

// The old entry is erased before the length test, so opening a listed path again pushes no other
// entry out: with size 3, A B C plus b gives b A C. `path` must not view an entry of this list,
// since the erase comes before the copy.
void CRecentList::Add(std::u16string_view path, int32_t action) {
  const int size = ListSize();
  if (size < 1) return;
  std::erase_if(items_, [&](const CRecentItem& item) { return StrCompareNoCase(item.path, path); });
  if (items_.size() >= static_cast<size_t>(size)) items_.resize(static_cast<size_t>(size) - 1);
  items_.insert(items_.begin(), CRecentItem{std::u16string(path), action});
}

void CRecentList::RemoveFrom(size_t index) {
  if (index < items_.size()) items_.resize(index);
}

void CRecentList::Load() {
  items_.clear();
  // Runs from the oldest key down to 0 because Add puts its entry at the front; key 0 thus ends up
  // first.
  for (int n = ListSize() - 1; n >= 0; --n) {
    const std::u16string value = ReadSettingString(SectionName(), KeyOf(n), u"", kValueRead);
    if (value.empty()) continue;
    // The last comma splits, since a path may hold commas itself: "C:\a,b.prg,4" gives
    // "C:\a,b.prg" and 4. Without a comma the whole value is the path and the action stays 0.
    const size_t comma = value.rfind(u',');
    const std::u16string path = comma == std::u16string::npos ? value : value.substr(0, comma);
    int32_t action = 0;
    if (comma != std::u16string::npos) {
      bool negative = false;
      size_t i = comma + 1;
      if (i < value.size() && value[i] == u'-') negative = ++i;
      for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) action = action * 10 + (value[i] - u'0');
      if (negative) action = -action;
    }
    Add(path, action);
  }
}

void CRecentList::Save() const {
  for (size_t i = 0; i < items_.size(); ++i)
    WriteSettingString(SectionName(), KeyOf(i), items_[i].path + u"," + IntegerText(items_[i].action));
}

int CRecentFiles::ListSize() const { return GetRecentFilesListSize(); }
void CRecentFiles::SetListSize(int size) {
  SetRecentFilesListSize(size);
  // A negative size empties the list; cast directly it would become a huge index and drop nothing.
  RemoveFrom(size < 0 ? 0 : static_cast<size_t>(size));
}

int CRecentProjects::ListSize() const { return GetRecentProjectsListSize(); }
void CRecentProjects::SetListSize(int size) {
  SetRecentProjectsListSize(size);
  RemoveFrom(size < 0 ? 0 : static_cast<size_t>(size));
}

CRecentFiles& RecentFiles() {
  static CRecentFiles list;
  return list;
}

CRecentProjects& RecentProjects() {
  static CRecentProjects list;
  return list;
}

void CMRUList::AddFile(std::u16string_view path, int, int32_t action) {
  // A built application keeps no recent files: its settings stay as they are.
  if (suspended_ || InterfaceQuiet() || path.empty() || RunningAsRuntime()) return;
  const size_t dot = path.rfind(u'.');
  if (dot != std::u16string_view::npos && StrCompareNoCase(path.substr(dot), u".TMP")) return;
  const bool databaseTable = path.front() == u':';
  if (!databaseTable && !FileExists(path)) return;
  // 30 differs from the project kind, so a database table goes to the files whatever its action.
  const int kind = databaseTable ? 30 : FileKindOfName(path);
  if (kind == kProjectKind && action == kOpenProjectAction)
    RecentProjects().Add(path, action);
  else
    RecentFiles().Add(path, action);
}

// Answers the old value so that a caller can put it back and suspensions can nest.
int CMRUList::SetSuspended(int value) {
  const int previous = suspended_;
  suspended_ = value;
  return previous;
}

CMRUList& RecentListManager() {
  static CMRUList manager;
  return manager;
}

void LoadRecentLists() {
  if (RunningAsRuntime()) return;
  RecentFiles().Load();
  RecentProjects().Load();
}

void SaveRecentLists() {
  if (RunningAsRuntime()) return;
  RecentFiles().Save();
  RecentProjects().Save();
}

}  // namespace vorn
