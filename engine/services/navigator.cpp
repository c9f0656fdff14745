#include "engine/services/navigator.h"

namespace vorn {

namespace {
// No navigator: nothing to refresh and nothing selected.
struct NoNavigator : INavigatorServices {
  void RefreshNavigator() override {}
  void RefreshNavigatorIfIdle() override {}
  void NotifyNavigatorFileChanged(std::u16string_view) override {}
  void RepaintNavigatorFile(std::u16string_view) override {}
  std::u16string SelectedNavigatorPath() override { return {}; }
};
NoNavigator noNavigator;
INavigatorServices* currentNavigator = &noNavigator;
}  // namespace

void RefreshNavigator() { currentNavigator->RefreshNavigator(); }
void RefreshNavigatorIfIdle() { currentNavigator->RefreshNavigatorIfIdle(); }
void NotifyNavigatorFileChanged(std::u16string_view path) { currentNavigator->NotifyNavigatorFileChanged(path); }
void RepaintNavigatorFile(std::u16string_view path) { currentNavigator->RepaintNavigatorFile(path); }
std::u16string SelectedNavigatorPath() { return currentNavigator->SelectedNavigatorPath(); }
void RegisterNavigatorServices(INavigatorServices* services) {
  currentNavigator = services ? services : &noNavigator;
}

NavigatorDialogs& RegisteredNavigatorDialogs() {
  static NavigatorDialogs dialogs;
  return dialogs;
}

}  // namespace vorn
