#include "editor/keyboard_api.h"

#include <utility>
#include <vector>

#include "editor/api_registry.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn::editor {

namespace {

KeyMacroEngine* g_keyMap = nullptr;
IDEKBDFrameAPIImpl* g_latestFrame = nullptr;

bool Down(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool IsNavigationKey(uint32_t vk) { return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E; }

// Keys coded as virtual keys with no character of their own: Backspace,
// Tab, Clear, Enter, Escape, Space, Select, Print, Execute, Print Screen,
// Help and the keypad operators and function keys (106 to 135).
bool IsCommandKey(uint32_t vk) {
  return vk == 0x08 || vk == 0x09 || vk == 0x0C || vk == 0x0D || vk == 0x1B || vk == 0x20 ||
         (vk >= 0x29 && vk <= 0x2C) || vk == 0x2F || (vk >= 106 && vk <= 135);
}

// The US character of an OEM key, for Ctrl and Alt combinations.
uint32_t OemCharacter(uint32_t vk) {
  switch (vk) {
    case 186: return ';';
    case 187: return '=';
    case 188: return ',';
    case 189: return '-';
    case 190: return '.';
    case 191: return '/';
    case 192: return '`';
    case 219: return '[';
    case 220: return '\\';
    case 221: return ']';
    case 222: return '\'';
    default: return vk;
  }
}

}  // namespace

bool LoadKeyMapResource(void* module, const KeyMapHost& host) {
  auto handle = static_cast<HMODULE>(module);
  HRSRC found = module != nullptr ? FindResourceW(handle, MAKEINTRESOURCEW(966), u"BINARY") : nullptr;
  HGLOBAL loaded = found != nullptr ? LoadResource(handle, found) : nullptr;
  const auto* bytes = loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) return false;
  ReleaseKeyMap();
  g_keyMap = INITKBDMAC(bytes, &host, kKeyMacroEngineVersion);
  return g_keyMap != nullptr;
}

KeyMacroEngine* TheKeyMap() { return g_keyMap; }

void ReleaseKeyMap() {
  if (g_keyMap != nullptr) g_keyMap->Destroy();
  g_keyMap = nullptr;
}

// ---- the frame API ----

IDEKBDFrameAPIImpl* IDEKBDFrameAPIImpl::Latest() { return g_latestFrame; }

IDEKBDFrameAPIImpl::IDEKBDFrameAPIImpl() { g_latestFrame = this; }
IDEKBDFrameAPIImpl::~IDEKBDFrameAPIImpl() {
  if (g_latestFrame == this) g_latestFrame = nullptr;
}

void IDEKBDFrameAPIImpl::SetHost(void* userData, EndCallback end, BeginCallback begin) {
  userData_ = userData;
  end_ = end;
  begin_ = begin;
}

int IDEKBDFrameAPIImpl::DispatchKey(void* context, uint32_t key, int flag) {
  (void)context;
  if (g_keyMap == nullptr) return 0;
  KeyBinding binding = g_keyMap->LookupKey(key);
  if (binding.callback == nullptr) return 0;
  bool wasRecording = recording_ != 0;
  int result = binding.callback(flag, binding.data, key, g_keyMap);
  if (flag == 0 && result != 0 && wasRecording && recording_ && recordedCount_ < kRecordedKeyLimit)
    recorded_[recordedCount_++] = key;
  return result;
}

int IDEKBDFrameAPIImpl::PlayKey(uint32_t key, int flag) {
  void* context = begin_ != nullptr ? begin_(userData_) : nullptr;
  int result = DispatchKey(context, key, flag);
  if (end_ != nullptr) end_(1, userData_, context);
  return result;
}

uint32_t IDEKBDFrameAPIImpl::KeyCodeOf(bool raw, uint32_t vk, uint32_t message) {
  bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL), alt = Down(VK_MENU);
  uint32_t modifiers = (shift ? uint32_t(kKeyShift) : 0u) | (ctrl ? uint32_t(kKeyCtrl) : 0u) | (alt ? uint32_t(kKeyAlt) : 0u);
  UINT charMessage = message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  UINT deadMessage = message == WM_KEYDOWN ? WM_DEADCHAR : WM_SYSDEADCHAR;
  if ((vk >= 1 && vk <= 4) || vk == VK_PAUSE || vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL) return 0;
  if (vk == VK_SHIFT) return 0xC00000;
  if (vk == VK_CONTROL) return 0x900000;
  if (vk == VK_MENU) return 0xA00000;
  MSG msg;
  if (IsCommandKey(vk) || IsNavigationKey(vk)) {
    uint32_t code = vk == VK_ESCAPE ? 27 : vk + kKeyVirtual;
    if (vk != VK_ESCAPE) code |= modifiers;
    if (IsNavigationKey(vk)) code |= kKeyNavigation;
    if (vk == VK_SPACE && modifiers == 0) {
      if (PeekMessageW(&msg, nullptr, charMessage, charMessage, PM_NOREMOVE)) return 1;
    } else {
      PeekMessageW(&msg, nullptr, charMessage, charMessage, PM_REMOVE);
    }
    return code;
  }
  if (PeekMessageW(&msg, nullptr, deadMessage, deadMessage, PM_REMOVE)) return 1;
  if (!PeekMessageW(&msg, nullptr, charMessage, charMessage, PM_NOREMOVE)) {
    MSG key{};
    key.message = message;
    key.wParam = vk;
    key.hwnd = GetFocus();
    TranslateMessage(&key);
  }
  int held = int(shift) + int(ctrl) + int(alt);
  if ((!altGrRule_ || !alt) && held < 2 && PeekMessageW(&msg, nullptr, charMessage, charMessage, PM_REMOVE)) {
    uint32_t c = uint32_t(msg.wParam) & 0xFFFF;
    if (ctrl && (c == 27 || c == 28 || c == 29)) {
      vk = c == 27 ? '[' : c == 28 ? '\\' : ']';
    } else {
      (void)raw;  // characters arrive wide here: no code-page conversion
      if (charMessage == WM_SYSCHAR) {
        sysCharTaken_ = true;
        sysCharWindow_ = msg.hwnd;
        sysChar_ = msg.wParam;
        sysCharData_ = msg.lParam;
        PeekMessageW(&msg, nullptr, WM_SYSKEYUP, WM_SYSKEYUP, PM_REMOVE);
        if (c >= 'a' && c <= 'z') c -= 32;
        return c + kKeyVirtual + (shift ? 0x600000 : 0x200000);
      }
      return KeyMacroEngine::MakeKeyCode(0, c);
    }
  }
  if (ctrl || alt) vk = OemCharacter(vk);
  uint32_t code = vk + (alt ? 0xA00000u : uint32_t(kKeyVirtual));
  if (ctrl) code += kKeyCtrl;
  if (shift) code += kKeyShift;
  return code;
}

int IDEKBDFrameAPIImpl::TranslateKey(bool raw, uint16_t high, uint16_t low, uint32_t virtualKey, uint32_t message) {
  if (message == 0) return PlayKey(uint32_t(high) << 16 | low, 0);
  sysCharTaken_ = false;
  uint32_t code = KeyCodeOf(raw, virtualKey, message);
  if (code <= 1) return int(code);
  int repeat = low == 0 ? 1 : low;
  void* context = begin_ != nullptr ? begin_(userData_) : nullptr;
  int result = 0;
  for (int i = 0; i < repeat; ++i) result = DispatchKey(context, code, 0);
  if (end_ != nullptr) end_(result, userData_, context);
  if (result == 0 && std::exchange(sysCharTaken_, false))
    PostMessageW(sysCharWindow_, WM_SYSCHAR, sysChar_, sysCharData_);
  return result;
}

std::string IDEKBDFrameAPIImpl::GetShortcutText(uint16_t command) {
  uint32_t key = 0, second = 0;
  if (g_keyMap == nullptr || !g_keyMap->FindIdShortcut(command, &key, &second)) return {};
  // The key-name table of this host is empty: the menus' texts are built
  // by the document template.
  return "\t ";
}

// ---- the child API ----

IDEKBDChildAPIImpl::~IDEKBDChildAPIImpl() {
  if (destroyedFlag_ != nullptr) *destroyedFlag_ = true;
  if (frame_ != nullptr && frame_->currentChild == this) {
    frame_->currentChild = nullptr;
    frame_->currentWindow = nullptr;
  }
}

void IDEKBDChildAPIImpl::Init(const char* modeName) {
  frame_ = IDEKBDFrameAPIImpl::Latest();
  modeName_ = modeName;
  active_ = focused_ = 0;
}

void IDEKBDChildAPIImpl::SelectMode() {
  if (g_keyMap != nullptr) g_keyMap->SelectMode(modeName_);
  active_ = 1;
}

void IDEKBDChildAPIImpl::Activate(void* window) {
  if (!active_) SelectMode();
  focused_ = 1;
  if (frame_ != nullptr) {
    frame_->currentWindow = window;
    frame_->currentChild = this;
  }
}

void IDEKBDChildAPIImpl::Deactivate() {
  if (active_ && g_keyMap != nullptr) g_keyMap->RemoveKeyTables(modeName_);
  active_ = 0;
  focused_ = 0;
  if (frame_ != nullptr && frame_->currentChild == this) {
    frame_->currentWindow = nullptr;
    frame_->currentChild = nullptr;
  }
}

int IDEKBDChildAPIImpl::TranslateKey(uint16_t high, uint16_t low, uint32_t virtualKey, uint32_t message) {
  if (frame_ == nullptr) return 0;
  bool destroyed = false;
  destroyedFlag_ = &destroyed;
  std::vector<KeyTable*> popped;
  int handled = frame_->TranslateKey(true, high, low, virtualKey, message);
  // A key a prefix or mode table above does not bind may be bound below it.
  while (!handled && g_keyMap != nullptr && g_keyMap->Top() != nullptr && g_keyMap->Top()->link != nullptr) {
    popped.push_back(g_keyMap->Top());
    g_keyMap->PopKeyTable();
    handled = frame_->TranslateKey(true, high, low, virtualKey, message);
  }
  if (g_keyMap != nullptr)
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) g_keyMap->PushKeyTable(*it);
  if (!destroyed) destroyedFlag_ = nullptr;
  return handled;
}

// ---- providers ----

namespace {

void ProvideFrameApi(void*, EventRecord* event) {
  ApiRequest* r = AsApiRequest(event);
  if (r->create == 1) {
    if (SameMajorVersion(r->version, kFrameApiVersion)) r->result = new IDEKBDFrameAPIImpl;
  } else {
    delete static_cast<IDEKBDFrameAPIImpl*>(r->result);
  }
}

void ProvideChildApi(void*, EventRecord* event) {
  ApiRequest* r = AsApiRequest(event);
  if (r->create == 1) {
    if (SameMajorVersion(r->version, kChildApiVersion)) r->result = new IDEKBDChildAPIImpl;
  } else {
    delete static_cast<IDEKBDChildAPIImpl*>(r->result);
  }
}

}  // namespace

void RegisterKeyboardProviders() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddStandardProvider(kApiKeyboardFrame, &ProvideFrameApi, nullptr);
  AddStandardProvider(kApiKeyboardChild, &ProvideChildApi, nullptr);
}

}  // namespace vorn::editor
