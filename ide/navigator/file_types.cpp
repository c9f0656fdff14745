#include "ide/navigator/file_types.h"

#include <algorithm>

#include "engine/builtins/file_functions.h"
#include "engine/builtins/settings_store.h"
#include "host/os/files.h"
#include "platform/char_services.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::navigator {

namespace {

constexpr unsigned kBackupPrefix = 34210;
constexpr uint32_t kOrdinaryFiles = 0x80;  // no hidden or system files, no folders

// clang-format off
// name, label, caption | letter | source kinds | compiled kinds | image | menu | new | run | design
const NavigatorTypeRow kTypes[kTypeCount] = {
    {31292, 31293, 31294, u'P', {0}, {}, 8, 1382, 4419, 4510, 4510},                                 // 1 projects
    {31274, 31275, 31276, u'F', {1, 3, 5, 7}, {2, 4, 6, 8}, 2, 1350, 4400, 4430, 4431},              // 2 forms
    {31277, 31278, 31279, u'R', {9, 11, 17}, {10, 12, 18}, 3, 1360, 4405, 4440, 4441},               // 3 reports
    // 31283 is the command window's running title: the programs' name takes 31289.
    {31289, 31284, 31285, u'P', {23}, {24}, 5, 1370, 4408, 4450, 2451},                              // 4 programs
    {31267, 31269, 31270, u'T', {30, 31}, {}, 0, 1376, 4411, 4470, 4471},                            // 5 tables
    {31271, 31272, 31273, u'Q', {32}, {}, 1, 1377, 4413, 4480, 4481},                                // 6 SQL queries
    {31300, 31301, 31302, u'T', {38, 40}, {39, 41}, 19, 1374, 4409, kNoCommand, 4460},               // 7 data modules
    {31286, 31287, 31288, u'I', {42, 44, 43, 45, 46, 47, 55, 48, 49, 50, 51, 52, 53, 54}, {}, 6, 1380, 4414, 4490,
     4491},                                                                                          // 8 images
    {31297, 31297, 31297, u'O', {64}, {}, 17, 1400, kNoCommand, kNoCommand, kNoCommand},             // 9 other files
};

// subtype | image | menu
struct SubtypeRow { int subtype; SubtypeLook look; };
const SubtypeRow kSubtypes[] = {
    {2, {1350, 2}},    // form
    {3, {1360, 3}},    // report
    {7, {1374, 19}},   // data module
    {9, {1351, 9}},    // custom form class
    {10, {1361, 10}},  // custom report class
    {11, {1375, 20}},  // custom data module
    {12, {1362, 4}},   // label
    {13, {1352, 11}},  // menu
    {14, {1353, 12}},  // popup menu
    {15, {1404, 13}},  // class source and controls
    {16, {1406, 7}},   // sound
    {17, {1401, 14}},  // text
    {18, {1402, 15}},  // program files
    {19, {1403, 16}},  // a file with an associated program
    {20, {1400, 17}},  // header, no extension, any other file
};

// kinds | subtype
struct KindSubtype { std::initializer_list<FileKind> kinds; int subtype; };
const KindSubtype kKindSubtypes[] = {
    {{1, 2}, 2}, {{3, 4}, 9}, {{5, 6}, 13}, {{7, 8}, 14}, {{9, 10}, 3}, {{11, 12}, 10}, {{17, 18}, 12},
    {{38, 39}, 7}, {{40, 41}, 11}, {{56, 57, 66}, 15}, {{58}, 20}, {{60, 61, 62}, 18}, {{63}, 16}, {{64}, 17},
};

// Further new items after the first: kind and subtype.
struct NewItemRow { int type; FileKind kind; int subtype; };
const NewItemRow kFurtherNewItems[] = {
    {2, 3, 9}, {2, 5, 13}, {2, 7, 14}, {3, 11, 10}, {3, 17, 12}, {7, 40, 11},
};
// clang-format on

// The kinds of the built-in Other list, in its order.
constexpr FileKind kDefaultOtherKinds[] = {56, 58, 25, 27, 26, 60, 63, 64};

bool Holds(std::initializer_list<FileKind> kinds, FileKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::optional<std::u16string>& KeptOtherPatterns() {
  static std::optional<std::u16string> kept;
  return kept;
}

// A plain table name: a letter, "_" or "~", then letters, digits, "_" and ".".
bool IsPlainTableName(std::u16string_view name) {
  if (name.empty()) return false;
  auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (!letter(name[0]) && name[0] != u'_' && name[0] != u'~') return false;
  for (char16_t c : name.substr(1))
    if (!letter(c) && !IsAsciiDigit(c) && c != u'_' && c != u'.') return false;
  return true;
}

struct FoundFacts {
  uint16_t date = 0, time = 0;
  int32_t size = 0;
  uint32_t attributes = 0;
};

FoundFacts FactsOf(const CFindFile& found) {
  FoundFacts facts;
  // A time the conversion cannot give stays zero.
  if (found.DosWriteTime(&facts.date, &facts.time)) facts.date = facts.time = 0;
  facts.size = static_cast<int32_t>(static_cast<uint32_t>(found.Size()));
  facts.attributes = found.Data().dwFileAttributes;
  return facts;
}

}  // namespace

const NavigatorTypeRow& NavigatorType(int type) { return kTypes[std::clamp(type, 1, kTypeCount) - 1]; }

SubtypeLook SubtypeMenuAndImage(int subtype) {
  for (const SubtypeRow& row : kSubtypes)
    if (row.subtype == subtype) return row.look;
  return {1400, 17};
}

namespace {

int TypeOfKind(FileKind kind) {
  for (int t = 1; t < kOtherType; ++t)
    if (Holds(kTypes[t - 1].sourceKinds, kind) || Holds(kTypes[t - 1].compiledKinds, kind)) return t;
  return kOtherType;
}

int SubtypeOfKind(int type, FileKind kind, std::u16string_view path) {
  if (!HasSubtypes(type)) return type;
  for (const KindSubtype& row : kKindSubtypes)
    if (Holds(row.kinds, kind)) return row.subtype;
  return HasExecutableAssociation(path) ? 19 : 20;
}

// "*.ext" without further wildcards: the extension, else empty.
std::u16string PlainExtensionOfMask(std::u16string_view mask) {
  if (mask.size() < 3 || mask[0] != u'*' || mask[1] != u'.') return {};
  if (mask.substr(1).find_first_of(u"*?") != std::u16string_view::npos) return {};
  return UpperText(mask.substr(1));
}

// Whether a found name matches the mask; a mask of one extension compares
// the upper-cased name's end only.
bool EntryMatches(const FolderEntry& entry, std::u16string_view mask, const std::u16string& plainExtension) {
  if (plainExtension.empty()) return MatchesWildcard(mask, entry.name);
  return entry.upper.size() > plainExtension.size() && entry.upper.ends_with(plainExtension);
}

}  // namespace

int ClassifyFileName(std::u16string_view path, bool wantSubtype) {
  const size_t dot = GetFileExtension(path);
  if (dot == std::u16string_view::npos) return wantSubtype ? 20 : kOtherType;
  const FileKind kind = FileKindFromName(path.substr(dot));
  const int type = TypeOfKind(kind);
  return wantSubtype ? SubtypeOfKind(type, kind, path) : type;
}

std::u16string DefaultOtherFilesPatterns() {
  std::u16string list;
  for (FileKind kind : kDefaultOtherKinds) {
    if (!list.empty()) list += u',';
    list += FileKindPattern(kind);
  }
  return list;
}

std::u16string GetOtherFilesPatterns() {
  std::optional<std::u16string>& kept = KeptOtherPatterns();
  // The whole text the edit allows is read back, not the first 79 characters.
  if (!kept) kept = ReadSettingString(u"Navigator", u"OtherFilesSkeletonList", u"?", kMaxPatternText + 1);
  if (UpperText(*kept) == u"?") return DefaultOtherFilesPatterns();
  return *kept;
}

void SetOtherFilesPatterns(std::u16string_view text) {
  const std::u16string value(text.substr(0, kMaxPatternText));
  KeptOtherPatterns() = value;
  SetNavigatorOtherFilesSkeletonList(value);
}

void ForgetOtherFilesPatterns() { KeptOtherPatterns().reset(); }

bool IsDefaultOtherFilesText(std::u16string_view text) {
  return UpperText(text) == UpperText(DefaultOtherFilesPatterns());
}

std::u16string ParsePatternList(std::u16string_view text) {
  std::u16string out;
  bool afterSeparator = true;  // blanks at the start go as after a separator
  for (char16_t c : text) {
    if (c == u',' || c == u';') {
      if (!out.empty() && out.back() == u';' && afterSeparator) continue;
      out += u';';
      afterSeparator = true;
    } else if (c == u' ' && afterSeparator) {
      continue;
    } else {
      out += c;
      afterSeparator = false;
    }
    if (out.size() >= kMaxPatternText) break;
  }
  return out;
}

std::u16string DisplayNameOf(std::u16string_view found) {
  std::u16string name = LowerText(found);
  if (!name.empty()) name[0] = UpperText(name.substr(0, 1))[0];
  return name;
}

std::u16string DatabaseTablePath(const NavigatorDatabase& database, std::u16string_view table) {
  std::u16string path = u":" + database.name + u":";
  if (!database.IsServer()) {
    path += table.substr(GetFileNamePart(table));
  } else if ((!table.empty() && table.front() == u'"') || IsPlainTableName(table)) {
    path += table;
  } else {
    path += u"\"";
    path += table;
    path += u"\"";
  }
  return path;
}

int CProjectFileType::NewItemCount() const {
  if (type_ == kOtherType) return 0;
  int n = 1;
  for (const NewItemRow& row : kFurtherNewItems) n += row.type == type_;
  return n;
}

void CProjectFileType::AddItem(std::unique_ptr<CProjectFileItem> item, const FillContext& context) {
  if (context.width) item->WrapName(context.showFileExtensions, context.wrapLimit, context.width);
  items_.push_back(std::move(item));
}

void CProjectFileType::Fill(const FillContext& context) {
  const bool databaseMode = type_ == kTablesType && context.database && !context.database->name.empty();
  const bool server = databaseMode && context.database->IsServer();
  if (type_ != kOtherType) {
    const FileKind first = *row_->sourceKinds.begin();
    AddItem(std::make_unique<CProjectFileItem>(u"", std::u16string(GetFileKindExtension(first)), 0, 0, 0, 0, type_,
                                               -1, false, server),
            context);
    for (const NewItemRow& row : kFurtherNewItems)
      if (row.type == type_)
        AddItem(std::make_unique<CProjectFileItem>(u"", std::u16string(GetFileKindExtension(row.kind)), 0, 0, 0, 0,
                                                   type_, row.subtype, false, false),
                context);
  }
  if (databaseMode) {
    FillDatabaseTables(*context.database, context);
    return;
  }
  for (const std::u16string& folder : context.searchFolders) FillFolder(folder, context);
}

void CProjectFileType::FillFolder(const std::u16string& folder, const FillContext& context) {
  FolderListings own;
  FolderListings& listings = context.listings ? *context.listings : own;
  std::vector<std::u16string> patterns;
  if (type_ == kOtherType) {
    std::u16string_view list = context.otherPatterns;
    while (!list.empty()) {
      const size_t end = list.find(u';');
      std::u16string_view pattern = list.substr(0, end);
      // A blank before a separator is not part of the pattern.
      while (!pattern.empty() && pattern.back() == u' ') pattern.remove_suffix(1);
      if (!pattern.empty()) patterns.emplace_back(pattern);
      if (end == std::u16string_view::npos) break;
      list.remove_prefix(end + 1);
    }
  } else {
    for (FileKind kind : row_->sourceKinds) patterns.push_back(FileKindPattern(kind));
  }
  // The kind of each pattern of a type's own list is known beforehand.
  auto patternKind = row_->sourceKinds.begin();
  const std::u16string backupPrefix(ResourceString(kBackupPrefix));
  auto isBackup = [&](const std::u16string& name) {
    return !context.showBackupFiles && !backupPrefix.empty() && name.starts_with(backupPrefix);
  };
  for (const std::u16string& pattern : patterns) {
    // A pattern with a folder part lists that folder (below the search
    // folder, or itself when it has a root).
    const std::u16string full = PathHasRoot(pattern) ? pattern : folder + pattern;
    const size_t namePart = GetFileNamePart(full);
    const std::u16string itemFolder = full.substr(0, namePart);
    const std::u16string_view mask = std::u16string_view(full).substr(namePart);
    const std::u16string plainExtension = PlainExtensionOfMask(mask);
    const FileKind ownKind = type_ == kOtherType ? kFileKindUnknown : *patternKind++;
    for (const FolderEntry& entry : listings.Of(itemFolder)) {
      if (!EntryMatches(entry, mask, plainExtension)) continue;
      const std::u16string name = DisplayNameOf(entry.name);
      if (isBackup(name)) continue;
      const std::u16string path = itemFolder + entry.name;
      const FileKind kind = type_ == kOtherType ? FileKindOfName(path) : ownKind;
      const bool noExtension = GetFileExtension(path) == std::u16string::npos;
      const int type = type_ != kOtherType ? type_ : noExtension ? kOtherType : TypeOfKind(kind);
      const int subtype = !HasSubtypes(type) ? -1 : noExtension ? 20 : SubtypeOfKind(type, kind, path);
      const bool noSource = HasWildcard(GetFileKindExtension(kind));
      AddItem(std::make_unique<CProjectFileItem>(name, path, entry.date, entry.time, entry.size, entry.attributes, type,
                                                 subtype, noSource, false),
              context);
    }
  }
  // Compiled files whose source is not there are listed as themselves.
  auto source = row_->sourceKinds.begin();
  for (FileKind compiled : row_->compiledKinds) {
    const FileKind sourceKind = *source++;
    const std::u16string mask = FileKindPattern(compiled);
    const std::u16string plainExtension = PlainExtensionOfMask(mask);
    for (const FolderEntry& entry : listings.Of(folder)) {
      if (!EntryMatches(entry, mask, plainExtension)) continue;
      std::u16string sourceName = entry.name;
      if (listings.Holds(folder, ChangeExtensionToKind(sourceName, sourceKind))) continue;
      const std::u16string name = DisplayNameOf(entry.name);
      if (isBackup(name)) continue;
      AddItem(std::make_unique<CProjectFileItem>(name, folder + entry.name, entry.date, entry.time, entry.size,
                                                 entry.attributes, type_, -1, true, false),
              context);
    }
  }
}

FolderListings::Listing& FolderListings::ListingOf(const std::u16string& folder) {
  const std::u16string key = UpperText(folder);
  for (auto& [name, listing] : listings_)
    if (name == key) return listing;
  Listing listing;
  CFindFile found;
  for (bool none = found.First(folder + u"*", kOrdinaryFiles); !none; none = found.Next()) {
    FolderEntry entry;
    entry.name = found.Name();
    entry.upper = UpperText(entry.name);
    const FoundFacts facts = FactsOf(found);
    entry.date = facts.date;
    entry.time = facts.time;
    entry.size = facts.size;
    entry.attributes = facts.attributes;
    listing.sortedUpper.push_back(entry.upper);
    listing.entries.push_back(std::move(entry));
  }
  std::sort(listing.sortedUpper.begin(), listing.sortedUpper.end());
  listings_.emplace_back(key, std::move(listing));
  return listings_.back().second;
}

const std::vector<FolderEntry>& FolderListings::Of(const std::u16string& folder) { return ListingOf(folder).entries; }

bool FolderListings::Holds(const std::u16string& folder, std::u16string_view name) {
  const Listing& listing = ListingOf(folder);
  return std::binary_search(listing.sortedUpper.begin(), listing.sortedUpper.end(), UpperText(name));
}

void CProjectFileType::FillDatabaseTables(const NavigatorDatabase& database, const FillContext& context) {
  const bool server = database.IsServer();
  std::u16string folder = server ? std::u16string() : database.folder;
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  for (const std::u16string& table : database.tables) {
    std::u16string name = table;
    FoundFacts facts;
    if (!server && !folder.empty()) {
      name = DisplayNameOf(table.substr(GetFileNamePart(table)));
      CFindFile found;
      if (!found.First(folder + table, kOrdinaryFiles)) facts = FactsOf(found);
    }
    AddItem(std::make_unique<CProjectFileItem>(name, DatabaseTablePath(database, table), facts.date, facts.time,
                                               facts.size, facts.attributes, kTablesType, -1, false, server),
            context);
  }
}

}  // namespace vorn::navigator
