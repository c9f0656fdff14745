// The keyboard API: the frame API (one a program) turns key messages into
// the key map's key codes and dispatches them through the loaded map,
// records keys for a keyboard macro and gives the shortcut texts of
// commands; a child API (one an editor window) binds its window to a
// key-map mode and selects the mode while the window has the focus. Both
// are handed out by the engine's registry as interfaces 11 and 12.
#pragma once

#include <cstdint>
#include <string>

#include "editor/keymap/key_macro_engine.h"
#include "host/os/user_types.h"
#include "host/os/win_types.h"

namespace vorn::editor {

// Key-code bits.
enum : uint32_t {
  kKeyNavigation = 0x80000,
  kKeyCtrl = 0x100000,
  kKeyAlt = 0x200000,
  kKeyShift = 0x400000,
  kKeyVirtual = 0x800000,
};

inline constexpr uint32_t kFrameApiVersion = 0x01020000;
inline constexpr uint32_t kChildApiVersion = 0x01010000;
inline constexpr int kRecordedKeyLimit = 512;

// The key map of the process: resource 966 of the module as the built-in
// map over the host table; false when it could not be loaded.
bool LoadKeyMapResource(void* module, const KeyMapHost& host);
KeyMacroEngine* TheKeyMap();
void ReleaseKeyMap();

class IDEKBDFrameAPIImpl {
 public:
  using BeginCallback = void* (*)(void* userData);
  using EndCallback = void (*)(int handled, void* userData, void* context);

  IDEKBDFrameAPIImpl();
  ~IDEKBDFrameAPIImpl();
  void SetHost(void* userData, EndCallback end, BeginCallback begin);
  int PlayKey(uint32_t key, int flag);
  // Message 0: the key code is high x 65536 + low. Otherwise a key-down
  // message with its virtual key and repeat count (the low word).
  int TranslateKey(bool raw, uint16_t high, uint16_t low, uint32_t virtualKey, uint32_t message);
  int DispatchKey(void* context, uint32_t key, int flag);
  // A tab, a space, the key's name (and a second key's) and a space; empty
  // when no key runs the command.
  std::string GetShortcutText(uint16_t command);
  // Recording keys for a keyboard macro.
  void SetRecording(bool on) { recording_ = on ? 1 : 0; }
  bool Recording() const { return recording_ != 0; }
  void ClearRecorded() { recordedCount_ = 0; }
  // False when the record is full.
  bool AppendRecorded(uint32_t key) {
    if (recordedCount_ >= kRecordedKeyLimit) return false;
    recorded_[recordedCount_++] = key;
    return true;
  }
  int RecordedCount() const { return recordedCount_; }
  uint32_t RecordedKey(int i) const { return recorded_[i]; }
  void SetSuppressRefresh(bool on) { suppressRefresh_ = on ? 1 : 0; }
  bool SuppressRefresh() const { return suppressRefresh_ != 0; }
  // The engine's key code of a WM_KEYDOWN or WM_SYSKEYDOWN (0: none; 1: left
  // to the character message).
  uint32_t KeyCodeOf(bool raw, uint32_t virtualKey, uint32_t message);

  static IDEKBDFrameAPIImpl* Latest();
  void* currentWindow = nullptr;
  class IDEKBDChildAPIImpl* currentChild = nullptr;

 private:
  uint8_t recording_ = 0;
  uint8_t suppressRefresh_ = 0;
  int16_t recordedCount_ = 0;
  uint32_t recorded_[kRecordedKeyLimit] = {};
  uint8_t altGrRule_ = 1;
  // The system character of the key being translated, taken from the
  // queue: put back when no binding takes the key, so that the window's
  // default handling (the menu's mnemonic) still sees it.
  bool sysCharTaken_ = false;
  HWND sysCharWindow_ = nullptr;
  WPARAM sysChar_ = 0;
  LPARAM sysCharData_ = 0;
  BeginCallback begin_ = nullptr;
  EndCallback end_ = nullptr;
  void* userData_ = nullptr;
};

class IDEKBDChildAPIImpl {
 public:
  IDEKBDChildAPIImpl() = default;
  ~IDEKBDChildAPIImpl();
  void Init(const char* modeName);
  void Activate(void* window);
  void Deactivate();
  void SelectMode();
  // The frame's translation, retried with the top key tables popped one by
  // one; the active stack is the same afterwards.
  int TranslateKey(uint16_t high, uint16_t low, uint32_t virtualKey, uint32_t message);
  bool Active() const { return active_ != 0; }
  const char* ModeName() const { return modeName_; }

 private:
  IDEKBDFrameAPIImpl* frame_ = nullptr;
  const char* modeName_ = "Editor";
  uint8_t active_ = 0;
  uint8_t focused_ = 0;
  bool* destroyedFlag_ = nullptr;
};

// Registers the providers of interfaces 11 and 12 with the registry.
void RegisterKeyboardProviders();

}  // namespace vorn::editor
