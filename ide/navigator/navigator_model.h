// The navigator's model: what its view shows and does, apart from the
// windows. It owns the nine file types, the search path and the display
// list of the current tab (built, de-duplicated and sorted), keeps each
// tab's selection, and decides what an item offers: its item menu, its
// default verb, the file action each item command runs, whether run,
// design and delete apply, and the deletion itself. The refresh rule of the
// system's refresh services is here too. The view (project_view.h) paints
// this model and feeds it the user's input.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/navigator/file_types.h"

namespace vorn::navigator {

enum SortOrder : int { kSortName = 0, kSortType = 1, kSortSize = 2, kSortDate = 3 };
enum IconType : int { kLargeIcons = 0, kSmallIcons = 1, kDetails = 2 };

// The view's commands that act on the selected item.
enum ItemCommand : int {
  kCommandOpenAsText = 2451, kCommandCompile = 2454, kCommandDebug = 2455,
  kCommandItemProperties = 2205, kCommandDeleteRecycle = 4421, kCommandDeleteNoRecycle = 4425,
};

// The item menu: its resource and the entries added to its first submenu.
struct ItemMenu {
  int menu = 0;
  bool openAsText = false, compile = false, debug = false;
};

// What an item command runs: a file action (app/file_actions.h) on a kind.
struct ItemAction {
  int action = 0;
  FileKind kind = kFileKindUnknown;
  bool operator==(const ItemAction&) const = default;
};

// Runs a file action on the item's path (by default the frame's
// RunFileAction on the main window).
using FileActionRunner = std::function<void(FileKind kind, int action, const std::u16string& path)>;

// The also-look-in list as folders: each entry split off at ";" or ",",
// made a full path, ended in a backslash and followed by ";"; blanks
// trimmed and one pair of enclosing quotes removed.
std::u16string ExpandAlsoLookInPath(std::u16string_view pathText);
// The current folder and, when the search path is on, the also-look-in
// folders (the current folder once, however the list names it).
std::u16string BuildSearchPath(std::u16string_view currentDirectory, bool searchPathOn,
                               std::u16string_view alsoLookIn);
std::vector<std::u16string> SplitSearchPath(std::u16string_view searchPath);

// The order of two items under a sort order; ties fall to the name and
// then the path, so that no result depends on the sort being stable.
bool ItemBefore(int order, const CProjectFileItem& a, const CProjectFileItem& b);

// Whether a refresh request runs at once: the navigator shown and not
// minimized, at the command level (no program running); the idle form only
// on the all and the tables tabs.
bool RefreshRunsNow(bool shown, bool interactive);
bool IdleRefreshRunsNow(bool shown, bool interactive, int currentTab);

class CNavigatorModel {
 public:
  CNavigatorModel();

  // Copies of the settings ("Navigator" and "Desktop" sections).
  int fileSort = kSortName;
  int iconType = kSmallIcons;
  bool showFileExtensions = true;
  bool showBackupFiles = false;
  bool searchPathOn = false;
  void ReadSettings();

  // The database the tables tab lists, when one with a name is current.
  std::optional<NavigatorDatabase> database;
  // Measures names for the large-icon view; null leaves them unwrapped.
  TextWidth width;
  int wrapLimit = 0;

  std::u16string searchPath;  // "folder\;folder\;"
  // Builds the search path from the current folder and the PATH setting.
  void UpdateSearchPath();

  CProjectFileType& Type(int type) { return *types_[static_cast<size_t>(type - 1)]; }
  const CProjectFileType& Type(int type) const { return *types_[static_cast<size_t>(type - 1)]; }
  const std::vector<CProjectFileItem*>& DisplayList() const { return list_; }

  // Fills every type from the folders (or the database) again, keeping
  // the selection on the same path when it is still listed.
  void ReloadFiles();
  // The display list of a tab from the types' items, de-duplicated on the
  // all and Other tabs, sorted by the sort order, new items first.
  void RebuildList(int tab);
  int CurrentTab() const { return currentTab_; }
  // Keeps the display list's first `count` items (a list whose picture
  // cannot be made is cut); the selection stays inside it.
  void KeepFirstItems(size_t count);
  int listBuilds = 0;  // how often the list was built
  int reloads = 0;     // how often the types were filled again (tests count refreshes)
  bool refreshPending = false;

  // The current tab's selection (an index into the display list).
  int Selection() const;
  void SetSelection(int index);
  CProjectFileItem* GetSelectedItem() const;
  std::u16string GetSelectedPath() const;

  // The command the default verb sends for the selected item (run, or
  // design when `run` is false); kNoCommand for none.
  int DefaultVerbCommand(bool run) const;
  // What an item command does on the selected item; nothing for a command
  // that runs no file action.
  std::optional<ItemAction> ItemCommandAction(int command) const;
  // Runs an item command: a file action through the runner.
  void RunItemCommand(int command);
  void RunSelectedItem(bool run);
  FileActionRunner runner;

  ItemMenu ItemMenuOf(const CProjectFileItem& item) const;
  bool CanRunSelected() const;
  bool CanDesignSelected() const;
  // An item is selected that is neither new nor in use.
  bool CanDeleteSelected() const;
  // Deletes the selected file or table (nothing for a new item); true when
  // it went. The list is reloaded after a file went.
  bool DeleteSelectedFile(bool recycle);

  // The image of an item in the list: its subtype's, a server table's, or
  // its type's.
  static int ItemImageIndex(const CProjectFileItem& item);

 private:
  std::array<std::unique_ptr<CProjectFileType>, kTypeCount> types_;
  std::vector<CProjectFileItem*> list_;
  int currentTab_ = 0;
  int tab0Selected_ = 0;
};

// The time of a packed DOS time in the locale's form: the hour (two digits
// with the leading-zero flag), the separator, two-digit minutes and the
// designator (in 12-hour form the afternoon one from 12:00 on).
struct TimeConventions {
  bool hour24 = true;
  bool leadingZero = true;
  std::u16string separator = u":";
  std::u16string am = u"AM", pm = u"PM";
};
TimeConventions TimeConventionsOfLocale();
std::u16string NavigatorTimeText(uint16_t packedTime, const TimeConventions& conventions);
// The controls of the view that the keyboard moves between: the look-in
// combo (its edit child 1001 counts as it), its browse button, the
// also-look-in edit and button, the tabs, the Other patterns edit and the
// file list.
enum FocusTarget : int {
  kFocusLookIn = 2025, kFocusLookInEdit = 1001, kFocusBrowse = 2026, kFocusAlsoLookIn = 11, kFocusAddFolder = 14,
  kFocusTabs = 17, kFocusPatterns = 18, kFocusList = 19,
};
// Where Tab (forward) or Shift+Tab goes from a control: the also-look-in
// row only while the search path is on, the patterns edit only on the Other
// tab, the list only while an item is selected.
int NextFocusControl(int from, bool forward, bool searchPathOn, bool otherTab, bool itemSelected);
// The control whose label has Alt+`key` as its mnemonic, 0 for none.
int MnemonicControl(char16_t key, bool searchPathOn, bool otherTab);
// The status string and help context of the focused control.
struct ControlHelp {
  int helpContext;
  int statusString;  // 0: none
};
ControlHelp HelpOfControl(int control, int currentTab, int selectedType);

// Whether a text fits the room it is drawn in.
using TextFits = std::function<bool(std::u16string_view)>;
// A list name too wide for its column: characters go from its end, a "."
// left before the cut goes too, and "..." follows, until it fits.
std::u16string ShortenListName(std::u16string_view name, const TextFits& fits);
// The type caption too wide for its control: whole patterns go from the
// end of the list, each cut marked "..." before the closing ")"; without a
// "," characters go one by one.
std::u16string ShortenTypeCaption(std::u16string_view caption, const TextFits& fits);

// The packed DOS date as the SET DATE form writes it.
std::u16string NavigatorDateText(uint16_t packedDate);
// The size in decimal with thousands separators.
std::u16string NavigatorSizeText(int32_t size);

}  // namespace vorn::navigator
