// The main frame window as the engine reaches it for the language's
// FrameWindow object (_app.frameWin): its handle, caption, visibility and
// window state. The frame registers itself while it exists; without one
// these are properties that only a frame has.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

struct IFrameWindowServices {
  virtual ~IFrameWindowServices() = default;
  virtual intptr_t FrameHandle() = 0;
  virtual std::u16string FrameText() = 0;
  // Keeps the text as the frame's title and shows it as the caption.
  virtual void SetFrameText(const std::u16string& text) = 0;
  virtual bool FrameVisible() = 0;
  virtual void ShowFrame(bool visible) = 0;
  // 2 maximized, 1 minimized, 0 otherwise.
  virtual int32_t FrameWindowState() = 0;
  virtual void SetFrameWindowState(int32_t state) = 0;
};

inline IFrameWindowServices*& RegisteredFrameWindow() {
  static IFrameWindowServices* services = nullptr;
  return services;
}
// Null takes the registration away.
inline void RegisterFrameWindowServices(IFrameWindowServices* services) { RegisteredFrameWindow() = services; }

}  // namespace vorn
