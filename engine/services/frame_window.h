// The main frame window as the engine reaches it for the language's
// FrameWindow object (_app.frameWin): its handle, caption, visibility and
// window state, and the list of forms it shows as subforms. The frame
// registers itself while it exists; without one these are properties that
// only a frame has. Also the HTML renderer's request operation, which the
// frame runs on the UI thread for the web link's thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct ISupports;

// The forms shown as subforms of the frame. Entries are not counted: a
// form takes itself out before it goes.
struct ISubFormList {
  virtual ~ISubFormList() = default;
  virtual int32_t Count() = 0;
  virtual ISupports* Item(int32_t index) = 0;  // 1-based; null out of range
  virtual void Append(ISupports* form) = 0;
  virtual void Remove(ISupports* form) = 0;    // every entry equal to it
};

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
  virtual ISubFormList* SubForms() { return nullptr; }
};

inline IFrameWindowServices*& RegisteredFrameWindow() {
  static IFrameWindowServices* services = nullptr;
  return services;
}
// Null takes the registration away.
inline void RegisterFrameWindowServices(IFrameWindowServices* services) { RegisteredFrameWindow() = services; }

// A request the web link's thread received, handed over by the frame.
using WebRequestOperation = void (*)(std::u16string_view request);
inline WebRequestOperation& RegisteredWebRequestOperation() {
  static WebRequestOperation operation = nullptr;
  return operation;
}

}  // namespace vorn
