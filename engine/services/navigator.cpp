/*
 * Forwards each navigator call to the one registered implementation through a pointer that is
 * never null, so callers need no check.
 */
#include "engine/services/navigator.h"

namespace vorn {

namespace {
// No navigator: nothing to refresh and nothing selected.
INavigatorServices noNavigator;
INavigatorServices* currentNavigator = &noNavigator;
}  // namespace

void RefreshNavigator() { currentNavigator->RefreshNavigator(); }
void RefreshNavigatorIfIdle() { currentNavigator->RefreshNavigatorIfIdle(); }
void NotifyNavigatorFileChanged(std::u16string_view path) { currentNavigator->NotifyNavigatorFileChanged(path); }
void RepaintNavigatorFile(std::u16string_view path) { currentNavigator->RepaintNavigatorFile(path); }
std::u16string SelectedNavigatorPath() { return currentNavigator->SelectedNavigatorPath(); }
bool DeleteListedFile(std::u16string_view path, bool isFile, bool isCompiledSource, bool isServerTable, bool recycle) {
  return currentNavigator->DeleteListedFile(path, isFile, isCompiledSource, isServerTable, recycle);
}
// The object is not owned here: it must outlive its registration, so register null or another one
// before destroying it.
void RegisterNavigatorServices(INavigatorServices* services) {
  currentNavigator = services ? services : &noNavigator;
}

// The table is built on the first call, so even another file's static initialiser can fill it in.
NavigatorDialogs& RegisteredNavigatorDialogs() {
  static NavigatorDialogs dialogs;
  return dialogs;
}

}  // namespace vorn
