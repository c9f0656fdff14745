// The main frame's bars as the engine reaches them: the status bar's
// message pane for the status texts of the output devices, its progress
// bar for long table work, its state around modal dialogs, and the
// visibility of the status bar and the tool bars for the Application
// object's statusBar and speedBar. The frame registers itself while it
// exists; without one status texts and progress go nowhere and the
// properties are ones that only a frame has.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct IStatusBarServices {
  virtual ~IStatusBarServices() = default;
  virtual void ShowStatusText(std::u16string_view text) = 0;
  virtual bool StatusBarVisible() = 0;
  // Flips the bar through the frame's toggle command; answers whether it shows afterwards.
  virtual bool ToggleStatusBar() = 0;
  // The Application object's speedBar: the standard tool bar's state, and
  // setting it, which shows or hides the bars of the window in front.
  virtual bool SpeedBar() = 0;
  virtual bool SetSpeedBar(bool visible) = 0;
  // The progress bar in the message pane (see StatusBarProgress in app.h).
  virtual void Progress(std::u16string_view label, int64_t total, int64_t current, bool throttled) = 0;
  virtual void RemoveProgress() = 0;
  // Whether the status bar shows, so that a modal dialog empties its
  // message pane and gives the active window's panes back when it closes.
  virtual bool InUse() = 0;
  virtual void ResetText() = 0;
  virtual void ApplyActivePanes() = 0;
};

inline IStatusBarServices*& RegisteredStatusBar() {
  static IStatusBarServices* services = nullptr;
  return services;
}
// Null takes the registration away.
inline void RegisterStatusBarServices(IStatusBarServices* services) { RegisteredStatusBar() = services; }

}  // namespace vorn
