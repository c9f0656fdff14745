#include "ide/navigator/navigator_model.h"

#include <algorithm>

#include "app/file_actions.h"
#include "app/locale_defaults.h"
#include "engine/builtins/file_functions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/dir_listing.h"
#include "host/os/locale_info.h"
#include "ide/navigator/file_delete.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::navigator {

namespace {

constexpr size_t kMaxFolder = 260;

std::u16string ExtensionOf(std::u16string_view path) {
  const size_t dot = GetFileExtension(path);
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(dot));
}

// The kind an item command works on: a table of a database is kind 30.
FileKind KindOfItem(const CProjectFileItem& item) {
  if (!item.IsNewItem() && item.path.size() > 1 && item.path[0] == u':' &&
      item.path.find(u':', 1) != std::u16string::npos)
    return 30;
  const std::u16string extension = ExtensionOf(item.path);
  return extension.empty() ? kFileKindUnknown : FileKindFromName(extension);
}

int CompareNames(const CProjectFileItem& a, const CProjectFileItem& b) {
  // A server table's name sorts upper-cased.
  const int c = a.serverTable || b.serverTable
                    ? StrCollate(a.serverTable ? UpperText(a.name) : a.name, b.serverTable ? UpperText(b.name) : b.name)
                    : StrCollate(a.name, b.name);
  return c ? c : StrCollate(a.path, b.path);
}

int CompareTypes(const CProjectFileItem& a, const CProjectFileItem& b) {
  if (a.type != b.type) return a.type < b.type ? -1 : 1;
  if (HasSubtypes(a.type) && a.subtype != b.subtype) return a.subtype < b.subtype ? -1 : 1;
  if (const int c = StrCollate(ExtensionOf(a.path), ExtensionOf(b.path))) return c;
  return CompareNames(a, b);
}

// The number of new items a tab starts with, which go first in type order.
int NewItemsOfTab(int tab) {
  switch (tab) {
    case 0: return 14;
    case 2: return 4;
    case 3: return 3;
    case 7: return 2;
    default: return 0;
  }
}

// The subtype's new command of a new item of types 2, 3 and 7.
int NewCommandOfSubtype(int subtype) {
  switch (subtype) {
    case 9: return 4401;
    case 10: return 4406;
    case 11: return 4410;
    case 12: return 4407;
    case 13: return 4417;
    case 14: return 4418;
    default: return kNoCommand;
  }
}

// subtype | run command, for types 2, 3, 7 and 9
struct SubtypeRun { int subtype, command; };
constexpr SubtypeRun kSubtypeRuns[] = {
    {9, 4432}, {10, 4442}, {11, 4461}, {12, 4445}, {13, 4520}, {14, 4521},
    {15, 4524}, {16, 4500}, {17, 4525}, {18, 4522}, {19, 4523},
};

// kinds | menu of a new item | menu otherwise
struct KindMenu { std::initializer_list<FileKind> kinds; int newMenu, menu; };
const KindMenu kKindMenus[] = {
    {{2}, 1300, 1350}, {{3, 4}, 1301, 1351}, {{5, 6}, 1302, 1352}, {{7, 8}, 1303, 1353}, {{10}, 1310, 1360},
    {{11, 12}, 1311, 1361}, {{17, 18}, 1312, 1362}, {{39}, 1324, 1374}, {{40, 41}, 1325, 1375},
};

// command(s) | action | kind (-1: the item's)
struct CommandAction { std::initializer_list<int> commands; int action; FileKind kind; };
const CommandAction kCommandActions[] = {
    {{4400, 4405, 4407, 4408, 4409, 4411, 4414, 4417, 4418, 4419}, kActionNew, -1},
    {{4401}, kActionNew, 3},
    {{4406}, kActionNew, 11},
    {{4410}, kActionNew, 40},
    {{4413}, kActionNew, 32},
    {{4430, 4440, 4445, 4450, 4470, 4480, 4490, 4500, 4510, 4522, 4523, 4524, 4530}, kActionRun, -1},
    {{4431, 4432, 4441, 4442, 4446, 4460, 4461, 4471, 4481, 4491, 4520, 4521}, kActionDesign, -1},
    {{4525}, kActionText, 64},
    {{2451}, kActionText, -1},
    {{2454}, kActionExecute35166, 23},  // compile
    {{2455}, kActionText35162, -1},     // debug
};

bool Contains(std::initializer_list<int> list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::u16string ExpandAlsoLookInPath(std::u16string_view pathText) {
  std::u16string expanded;
  size_t start = 0;
  while (start <= pathText.size()) {
    size_t end = pathText.find_first_of(u";,", start);
    if (end == std::u16string_view::npos) end = pathText.size();
    std::u16string_view entry = pathText.substr(start, std::min(end - start, kMaxFolder));
    while (!entry.empty() && entry.front() == u' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == u' ') entry.remove_suffix(1);
    if (entry.size() >= 2 && entry.front() == u'"' && entry.back() == u'"') entry = entry.substr(1, entry.size() - 2);
    if (!entry.empty()) {
      std::u16string full;
      if (!MakeFullPath(entry, full)) full = std::u16string(entry);
      if (full.back() != u'\\' && full.back() != u'/') full += u'\\';
      expanded += full;
      expanded += u';';
    }
    start = end + 1;
  }
  return expanded;
}

std::u16string BuildSearchPath(std::u16string_view currentDirectory, bool searchPathOn,
                               std::u16string_view alsoLookIn) {
  std::u16string current(currentDirectory);
  if (!current.empty() && current.back() != u'\\' && current.back() != u'/') current += u'\\';
  current += u';';
  if (!searchPathOn) return current;
  const std::u16string expanded = ExpandAlsoLookInPath(alsoLookIn);
  // The current folder is listed once, wherever the list names it.
  const std::u16string upperList = u";" + UpperText(expanded);
  if (upperList.find(u";" + UpperText(current)) != std::u16string::npos) return expanded;
  return current + expanded;
}

std::vector<std::u16string> SplitSearchPath(std::u16string_view searchPath) {
  std::vector<std::u16string> folders;
  size_t start = 0;
  while (start < searchPath.size()) {
    size_t end = searchPath.find(u';', start);
    if (end == std::u16string_view::npos) end = searchPath.size();
    if (end > start) folders.emplace_back(searchPath.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

bool ItemBefore(int order, const CProjectFileItem& a, const CProjectFileItem& b) {
  switch (order) {
    case kSortType:
      return CompareTypes(a, b) < 0;
    case kSortSize:
      if (a.size != b.size) return a.size < b.size;
      return CompareNames(a, b) < 0;
    case kSortDate:
      if (a.date != b.date) return a.date < b.date;
      if (a.time != b.time) return a.time < b.time;
      return CompareNames(a, b) < 0;
    default:
      return CompareNames(a, b) < 0;
  }
}

bool RefreshRunsNow(bool shown, bool interactive) { return shown && interactive; }
bool IdleRefreshRunsNow(bool shown, bool interactive, int currentTab) {
  return shown && interactive && (currentTab == 0 || currentTab == kTablesType);
}

CNavigatorModel::CNavigatorModel() {
  for (int t = 1; t <= kTypeCount; ++t) types_[static_cast<size_t>(t - 1)] = std::make_unique<CProjectFileType>(t);
}

void CNavigatorModel::ReadSettings() {
  fileSort = std::clamp(GetNavigatorFileSort(), 0, 3);
  iconType = std::clamp(GetNavigatorIconType(), 0, 2);
  showFileExtensions = GetNavigatorShowFileExtensions() != 0;
  showBackupFiles = GetDesktopShowBackupFiles() != 0;
  searchPathOn = GetNavigatorSearchPath() != 0;
}

void CNavigatorModel::UpdateSearchPath() {
  searchPath = BuildSearchPath(GetCurrentDirectoryName(), searchPathOn, GetSetState().path);
}

void CNavigatorModel::ReloadFiles() {
  ++reloads;
  const std::u16string remembered = GetSelectedPath();
  list_.clear();
  FillContext context;
  context.searchFolders = SplitSearchPath(searchPath);
  context.showBackupFiles = showBackupFiles;
  context.showFileExtensions = showFileExtensions;
  context.otherPatterns = ParsePatternList(GetOtherFilesPatterns());
  context.database = database && !database->name.empty() ? &*database : nullptr;
  context.width = width;
  context.wrapLimit = wrapLimit;
  FolderListings listings;
  context.listings = &listings;
  for (auto& type : types_) {
    type->DeleteAllItems();
    type->Fill(context);
    type->selected = 0;
  }
  tab0Selected_ = 0;
  refreshPending = false;
  RebuildList(currentTab_);
  if (remembered.empty()) return;
  for (size_t i = 0; i < list_.size(); ++i)
    if (UpperText(list_[i]->path) == UpperText(remembered)) {
      SetSelection(static_cast<int>(i));
      break;
    }
}

void CNavigatorModel::RebuildList(int tab) {
  ++listBuilds;
  list_.clear();
  tab = std::clamp(tab, 0, kTabCount - 1);
  for (int t = 1; t <= kTypeCount; ++t)
    if (tab == 0 || tab == t)
      for (const auto& item : Type(t).Items()) list_.push_back(item.get());
  bool sortedByName = false;
  if ((tab == 0 || tab == kOtherType) && !ParsePatternList(GetOtherFilesPatterns()).empty()) {
    // A file that a type and the Other patterns both match is listed once.
    std::sort(list_.begin(), list_.end(), [](auto* a, auto* b) { return ItemBefore(kSortName, *a, *b); });
    sortedByName = true;
    std::vector<CProjectFileItem*> kept;
    for (CProjectFileItem* item : list_)
      if (kept.empty() || item->IsNewItem() || StrCollate(kept.back()->path, item->path) != 0) kept.push_back(item);
    list_ = std::move(kept);
  }
  currentTab_ = tab;
  if (!(sortedByName && fileSort == kSortName)) {
    const int order = fileSort;
    std::sort(list_.begin(), list_.end(), [order](auto* a, auto* b) { return ItemBefore(order, *a, *b); });
  }
  const auto newItems = static_cast<ptrdiff_t>(std::min<size_t>(NewItemsOfTab(tab), list_.size()));
  std::sort(list_.begin(), list_.begin() + newItems, [](auto* a, auto* b) { return ItemBefore(kSortType, *a, *b); });
}

int CNavigatorModel::Selection() const { return currentTab_ == 0 ? tab0Selected_ : Type(currentTab_).selected; }

void CNavigatorModel::SetSelection(int index) {
  if (index == -1) return;
  (currentTab_ == 0 ? tab0Selected_ : Type(currentTab_).selected) = index;
}

CProjectFileItem* CNavigatorModel::GetSelectedItem() const {
  const int index = Selection();
  if (index < 0 || static_cast<size_t>(index) >= list_.size()) return nullptr;
  return list_[static_cast<size_t>(index)];
}

std::u16string CNavigatorModel::GetSelectedPath() const {
  const CProjectFileItem* item = GetSelectedItem();
  return item ? item->path : std::u16string();
}

int CNavigatorModel::DefaultVerbCommand(bool run) const {
  const CProjectFileItem* item = GetSelectedItem();
  if (!item) return kNoCommand;
  const NavigatorTypeRow& row = NavigatorType(item->type);
  if (item->IsNewItem()) {
    if (item->type == 2 || item->type == 3 || item->type == 7)
      if (const int command = NewCommandOfSubtype(item->subtype); command != kNoCommand) return command;
    return row.newCommand;
  }
  int runCommand = row.runCommand;
  if (HasSubtypes(item->type))
    for (const SubtypeRun& entry : kSubtypeRuns)
      if (entry.subtype == item->subtype) runCommand = entry.command;
  int designCommand = row.designCommand;
  if (designCommand == kNoCommand)
    designCommand = IsTextSourceKind(KindOfItem(*item)) ? static_cast<int>(kCommandOpenAsText) : runCommand;
  if (runCommand == kNoCommand || !run) return designCommand;
  return runCommand;
}

std::optional<ItemAction> CNavigatorModel::ItemCommandAction(int command) const {
  const CProjectFileItem* item = GetSelectedItem();
  if (!item) return std::nullopt;
  for (const CommandAction& entry : kCommandActions)
    if (Contains(entry.commands, command)) return ItemAction{entry.action, entry.kind < 0 ? KindOfItem(*item) : entry.kind};
  return std::nullopt;
}

void CNavigatorModel::RunItemCommand(int command) {
  const std::optional<ItemAction> action = ItemCommandAction(command);
  const CProjectFileItem* item = GetSelectedItem();
  if (!action || !item) return;
  if (runner) runner(action->kind, action->action, item->path);
}

void CNavigatorModel::RunSelectedItem(bool run) {
  const int command = DefaultVerbCommand(run);
  if (command != kNoCommand) RunItemCommand(command);
}

void CNavigatorModel::KeepFirstItems(size_t count) {
  if (count >= list_.size()) return;
  list_.resize(count);
  if (Selection() >= static_cast<int>(count)) SetSelection(count == 0 ? 0 : static_cast<int>(count) - 1);
}

ItemMenu CNavigatorModel::ItemMenuOf(const CProjectFileItem& item) const {
  ItemMenu menu;
  menu.menu = NavigatorType(item.type).menu - (item.IsNewItem() ? 50 : 0);
  if (menu.menu == 1400) menu.menu = SubtypeMenuAndImage(item.subtype).menu;
  const FileKind kind = item.serverTable ? 30 : KindOfItem(item);
  for (const KindMenu& entry : kKindMenus)
    if (std::find(entry.kinds.begin(), entry.kinds.end(), kind) != entry.kinds.end())
      menu.menu = item.IsNewItem() ? entry.newMenu : entry.menu;
  if (!item.IsNewItem() && (IsTextSourceKind(kind) || menu.menu == 1400 || menu.menu == 1403)) {
    menu.openAsText = true;
    menu.compile = IsCompiledSourceKindNotHeader(kind);
    menu.debug = IsRunnableFileKind(kind);
  }
  return menu;
}

bool CNavigatorModel::CanRunSelected() const {
  const CProjectFileItem* item = GetSelectedItem();
  if (!item || item->IsNewItem()) return false;
  if (item->path[0] == u':') return true;
  const std::u16string extension = ExtensionOf(item->path);
  return !extension.empty() && (item->subtype == 19 || HasRunVerb(FileKindFromName(extension)));
}

bool CNavigatorModel::CanDesignSelected() const {
  const CProjectFileItem* item = GetSelectedItem();
  if (!item || item->noSource) return false;
  if (item->IsNewItem() || item->path[0] == u':') return true;
  const std::u16string extension = ExtensionOf(item->path);
  return !extension.empty() && FileKindLabelId(FileKindFromName(extension)) != -1;
}

bool CNavigatorModel::CanDeleteSelected() const {
  const CProjectFileItem* item = GetSelectedItem();
  return item && !item->IsNewItem() && !IsFileInUse(item->path);
}

bool CNavigatorModel::DeleteSelectedFile(bool recycle) {
  const CProjectFileItem* item = GetSelectedItem();
  if (!item || item->IsNewItem()) return false;
  const bool table = item->type == kTablesType;
  const bool compiled = !table && IsCompiledSourceKindNotHeader(KindOfItem(*item));
  const std::u16string path = item->path;
  if (!DeleteNavigatorFile(path, !table, compiled, item->serverTable, recycle)) return false;
  const int last = static_cast<int>(list_.size()) - 1;
  if (Selection() > last - 1 && Selection() > 0) SetSelection(Selection() - 1);
  if (!table) ReloadFiles();
  return true;
}

int CNavigatorModel::ItemImageIndex(const CProjectFileItem& item) {
  if (HasSubtypes(item.type) && item.subtype != -1) return SubtypeMenuAndImage(item.subtype).image;
  if (item.serverTable) return 18;
  return NavigatorType(item.type).image;
}

TimeConventions TimeConventionsOfLocale() {
  TimeConventions conventions;
  const LocaleFactSource facts = HostLocaleFacts();
  if (auto v = facts(LOCALE_ITIME)) conventions.hour24 = *v == u"1";
  if (auto v = facts(LOCALE_ITLZERO)) conventions.leadingZero = *v == u"1";
  if (auto v = facts(LOCALE_STIME)) conventions.separator = *v;
  if (auto v = facts(LOCALE_S1159)) conventions.am = v->substr(0, 3);
  if (auto v = facts(LOCALE_S2359)) conventions.pm = v->substr(0, 3);
  return conventions;
}

std::u16string NavigatorTimeText(uint16_t packedTime, const TimeConventions& conventions) {
  int hour = packedTime >> 11;
  const int minute = (packedTime >> 5) & 63;
  std::u16string designator = conventions.pm;
  if (!conventions.hour24) {
    designator = hour >= 12 ? conventions.pm : conventions.am;
    if (hour >= 13) hour -= 12;
    // Midnight's hour is 12 on a 12-hour clock, not 0.
    if (hour == 0) hour = 12;
  }
  auto digits = [](int n, bool two) {
    std::u16string text;
    if (two || n >= 10) text += static_cast<char16_t>(u'0' + n / 10 % 10);
    text += static_cast<char16_t>(u'0' + n % 10);
    return text;
  };
  return digits(hour, conventions.leadingZero) + conventions.separator + digits(minute, true) + designator;
}

int NextFocusControl(int from, bool forward, bool searchPathOn, bool otherTab, bool itemSelected) {
  if (from == kFocusLookInEdit || (from == kFocusList && !itemSelected)) from = kFocusLookIn;
  switch (from) {
    case kFocusLookIn:
      return forward ? kFocusBrowse : itemSelected ? kFocusList : otherTab ? kFocusPatterns : kFocusTabs;
    case kFocusBrowse: return forward ? (searchPathOn ? kFocusAlsoLookIn : kFocusTabs) : kFocusLookIn;
    case kFocusAlsoLookIn: return forward ? kFocusAddFolder : kFocusBrowse;
    case kFocusAddFolder: return forward ? kFocusTabs : kFocusAlsoLookIn;
    case kFocusTabs:
      if (!forward) return searchPathOn ? kFocusAddFolder : kFocusBrowse;
      return otherTab ? kFocusPatterns : itemSelected ? kFocusList : kFocusLookIn;
    case kFocusPatterns: return forward ? (itemSelected ? kFocusList : kFocusLookIn) : kFocusTabs;
    case kFocusList: return forward ? kFocusLookIn : otherTab ? kFocusPatterns : kFocusTabs;
    default: return kFocusLookIn;
  }
}

int MnemonicControl(char16_t key, bool searchPathOn, bool otherTab) {
  const std::u16string mark = u"&" + UpperText(std::u16string(1, key));
  const struct {
    unsigned label;
    bool shown;
    int control;
  } labels[] = {{31306, searchPathOn, kFocusAlsoLookIn}, {31305, true, kFocusLookIn}, {32127, otherTab, kFocusPatterns}};
  for (const auto& entry : labels)
    if (entry.shown && UpperText(ResourceString(entry.label)).find(mark) != std::u16string::npos) return entry.control;
  return 0;
}

ControlHelp HelpOfControl(int control, int currentTab, int selectedType) {
  switch (control) {
    case kFocusAlsoLookIn: return {715, 32105};
    case kFocusAddFolder: return {715, 32113};
    case kFocusTabs: return {718 + currentTab, 32102};
    case kFocusPatterns: return {714, 32114};
    case kFocusList: return {718 + selectedType, 32108};
    case kFocusLookIn:
    case kFocusLookInEdit: return {713, currentTab == kTablesType ? 32104 : 32103};
    case kFocusBrowse: return {713, 32112};
    default: return {569, 0};
  }
}

std::u16string ShortenListName(std::u16string_view name, const TextFits& fits) {
  std::u16string text(name);
  if (fits(text)) return text;
  while (!text.empty()) {
    text.pop_back();
    // No "." stays before the dots.
    while (!text.empty() && text.back() == u'.') text.pop_back();
    if (fits(text + u"...")) return text + u"...";
  }
  return u"...";
}

std::u16string ShortenTypeCaption(std::u16string_view caption, const TextFits& fits) {
  std::u16string text(caption.substr(0, 256));
  if (fits(text)) return text;
  const bool parenthesis = text.find(u'(') != std::u16string::npos;
  std::u16string candidate;
  while (!text.empty()) {
    if (text.back() == u',') text.pop_back();
    const size_t comma = text.rfind(u',');
    const bool atComma = comma != std::u16string::npos;
    if (atComma) text.resize(comma + 1);
    else if (!text.empty()) text.pop_back();
    candidate = text + (atComma ? u" " : u"") + u"..." + (parenthesis ? u")" : u"");
    if (fits(candidate)) return candidate;
  }
  return candidate;
}

std::u16string NavigatorDateText(uint16_t packedDate) { return PackedDateText(packedDate); }

std::u16string NavigatorSizeText(int32_t size) {
  std::u16string digits;
  for (char c : std::to_string(size)) digits += static_cast<char16_t>(c);
  if (!digits.empty() && digits[0] == u'-') return digits;
  InsertThousandsSeparators(digits);
  return digits;
}

}  // namespace vorn::navigator
