// The navigator's nine file types, one a tab: the built-in type table (the
// kinds each lists, their compiled kinds, texts, image, item menu and the
// commands that create, run and design its files), the classification of a
// file into a type and a subtype, the Other tab's pattern list, and
// CProjectFileType, which owns the items found for its type: its new items,
// then the files of every folder of the search path (or, on the tables tab
// while a database is current, the database's tables).
#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/navigator/file_item.h"
#include "platform/file_kinds.h"

namespace vorn::navigator {

constexpr int kTypeCount = 9;   // types 1 to 9; tab 0 shows all
constexpr int kTabCount = 10;
constexpr int kTablesType = 5, kOtherType = 9;
constexpr int kNoCommand = -1;

struct NavigatorTypeRow {
  int nameId, labelId, captionId;
  char16_t letter;
  std::initializer_list<FileKind> sourceKinds;
  std::initializer_list<FileKind> compiledKinds;  // parallel to the source kinds
  int image;
  int menu;
  int newCommand, runCommand, designCommand;
};

// Row of type 1 to 9.
const NavigatorTypeRow& NavigatorType(int type);

struct SubtypeLook {
  int menu;
  int image;
};
SubtypeLook SubtypeMenuAndImage(int subtype);
// The type of a file (1-9) or, with `wantSubtype`, its subtype (types 2,
// 3, 7 and 9 only; any other type answers the type itself).
int ClassifyFileName(std::u16string_view path, bool wantSubtype);
// Whether types of this number carry a subtype.
inline bool HasSubtypes(int type) { return type == 2 || type == 3 || type == 7 || type == 9; }

// ---- the Other tab's patterns ----

constexpr size_t kMaxPatternText = 300;
// "*.cc,*.h,*.iwz,*.htm,*.html,*.exe,*.wav,*.txt".
std::u16string DefaultOtherFilesPatterns();
// The setting, or the built-in list when it is "?" (case ignored). Read
// once in full (up to 300 characters) and kept.
std::u16string GetOtherFilesPatterns();
// Stores the full text (the setting and the kept copy).
void SetOtherFilesPatterns(std::u16string_view text);
// Forgets the kept copy: the next read takes the setting again (a new
// settings file, or a later start).
void ForgetOtherFilesPatterns();
bool IsDefaultOtherFilesText(std::u16string_view text);
// "," and ";" become one ";"; blanks at the start and after a separator go;
// at most 300 characters.
std::u16string ParsePatternList(std::u16string_view text);

// ---- filling ----

// The current database as the tables tab lists it.
struct NavigatorDatabase {
  std::u16string name;
  std::u16string folder;      // where a local database's table files lie
  int driverKind = 1;         // 1 the engine's local tables
  std::u16string driverName;
  std::vector<std::u16string> tables;
  bool IsServer() const { return driverKind != 1; }
};

// The ordinary files of a folder as one directory search found them, so
// that the nine types of one reload read each folder once.
struct FolderEntry {
  std::u16string name;   // as found
  std::u16string upper;  // upper-cased, for the look-ups
  uint16_t date = 0, time = 0;
  int32_t size = 0;
  uint32_t attributes = 0;
};
class FolderListings {
 public:
  // The entries of the folder (ending in a separator), searched on first use.
  const std::vector<FolderEntry>& Of(const std::u16string& folder);
  // Whether the folder holds a file of that name (case ignored).
  bool Holds(const std::u16string& folder, std::u16string_view name);

 private:
  struct Listing {
    std::vector<FolderEntry> entries;
    std::vector<std::u16string> sortedUpper;
  };
  Listing& ListingOf(const std::u16string& folder);
  std::vector<std::pair<std::u16string, Listing>> listings_;
};

// What a fill reads of the view.
struct FillContext {
  std::vector<std::u16string> searchFolders;  // each ending in a backslash
  bool showBackupFiles = false;
  bool showFileExtensions = true;
  std::u16string otherPatterns;               // normalised
  const NavigatorDatabase* database = nullptr;  // with a name, or null
  int wrapLimit = 0;                           // the large-icon line width
  TextWidth width;                             // null: names are not wrapped
  FolderListings* listings = nullptr;          // null: each fill searches again
};

class CProjectFileType {
 public:
  CProjectFileType(int type) : type_(type), row_(&NavigatorType(type)) {}
  int Type() const { return type_; }
  const NavigatorTypeRow& Row() const { return *row_; }
  int selected = 0;  // the selection while its tab is current

  const std::vector<std::unique_ptr<CProjectFileItem>>& Items() const { return items_; }
  CProjectFileItem* Item(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
  void DeleteAllItems() { items_.clear(); }
  // Builds the type's items: new items, then the tables of the database
  // (tables tab, a database given) or the files of every search folder.
  void Fill(const FillContext& context);
  // The number of new items the type starts with.
  int NewItemCount() const;

 private:
  void AddItem(std::unique_ptr<CProjectFileItem> item, const FillContext& context);
  void FillFolder(const std::u16string& folder, const FillContext& context);
  void FillDatabaseTables(const NavigatorDatabase& database, const FillContext& context);
  int type_;
  const NavigatorTypeRow* row_;
  std::vector<std::unique_ptr<CProjectFileItem>> items_;
};

// ":db:table" for a table of a database: a local table by its file-name
// part; a server table in double quotes unless it is quoted already or a
// plain name.
std::u16string DatabaseTablePath(const NavigatorDatabase& database, std::u16string_view table);
// Lower case with the first letter upper-cased ("MyFile.PRG" -> "Myfile.prg").
std::u16string DisplayNameOf(std::u16string_view found);

}  // namespace vorn::navigator
