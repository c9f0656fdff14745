// The main frame's status bar as the engine reaches it: its message pane for
// the status texts of the output devices, and its visibility for the
// Application object's statusBar. The frame registers itself while it
// exists; without one status texts go nowhere and the property is one that
// only a frame has.
#pragma once
#include <string_view>

namespace vorn {

struct IStatusBarServices {
  virtual ~IStatusBarServices() = default;
  virtual void ShowStatusText(std::u16string_view text) = 0;
  virtual bool StatusBarVisible() = 0;
  // Flips the bar through the frame's toggle command; answers whether it shows afterwards.
  virtual bool ToggleStatusBar() = 0;
};

inline IStatusBarServices*& RegisteredStatusBar() {
  static IStatusBarServices* services = nullptr;
  return services;
}
// Null takes the registration away.
inline void RegisterStatusBarServices(IStatusBarServices* services) { RegisteredStatusBar() = services; }

}  // namespace vorn
