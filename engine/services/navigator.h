// What the rest of the system needs of the file navigator: the refresh
// services that keep its list current whenever a file or table of the
// current location may have changed, and the path of the item it has
// selected (the File New command's default kind). The development
// environment registers the navigator's implementation at start-up; until
// then, and in the runtime program, which has no navigator, every service
// does nothing and no path is selected.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

// Each service does nothing by default: a navigator overrides them all, a
// test what it watches.
struct INavigatorServices {
  virtual ~INavigatorServices() = default;
  // Something of the current location may have changed: the list is built
  // again at once while the navigator is shown and the user is at the
  // command level, else when it is next activated or resized.
  virtual void RefreshNavigator() {}
  // The default database may have changed: the same, on the all and the
  // tables tabs only, and without moving the focus.
  virtual void RefreshNavigatorIfIdle() {}
  // A database command changed the default database (the path is not used).
  virtual void NotifyNavigatorFileChanged(std::u16string_view) {}
  // The file started or stopped being in use: its item is drawn again.
  virtual void RepaintNavigatorFile(std::u16string_view) {}
  // The path of the selected item, or empty text.
  virtual std::u16string SelectedNavigatorPath() { return {}; }
  // Deletes what the navigator lists (a file with the compiled file beside
  // a compiled source, or a table once the user said Yes), to the recycle
  // folder or outright: true when it is gone. Nothing is deleted without a
  // navigator.
  virtual bool DeleteListedFile(std::u16string_view, bool /*isFile*/, bool /*isCompiledSource*/,
                                bool /*isServerTable*/, bool /*recycle*/) {
    return false;
  }
};

void RefreshNavigator();
void RefreshNavigatorIfIdle();
void NotifyNavigatorFileChanged(std::u16string_view path);
void RepaintNavigatorFile(std::u16string_view path);
std::u16string SelectedNavigatorPath();
bool DeleteListedFile(std::u16string_view path, bool isFile, bool isCompiledSource, bool isServerTable, bool recycle);
void RegisterNavigatorServices(INavigatorServices* services);  // null restores the default

// The navigator's properties dialogs, which the designers' dialogs fill in
// (until then its commands raise 198): its own options (the flag in and
// out; true for OK) and the facts of one file.
struct NavigatorItemFacts {
  int iconIndex = 0;
  std::u16string typeDescription, path, dateText, timeText, sizeText;
  uint32_t attributes = 0;
};
struct NavigatorDialogs {
  bool (*properties)(HWND owner, bool& showExtensions) = nullptr;
  void (*itemProperties)(HWND owner, const NavigatorItemFacts& item) = nullptr;
};
NavigatorDialogs& RegisteredNavigatorDialogs();

}  // namespace vorn
