#include "app/type_ahead_keys.h"

#include "engine/builtins/key_labels.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr uint32_t kStrokeShift = 0x100, kStrokeCharacter = 0x3000, kStrokeAlt = 0x400;
constexpr int kPutCharacter = 0x2000;  // PutChar's mode-0 mark of a character

bool IsModifierKey(WPARAM key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL; }

bool IsCharacterCode(int32_t code) { return code >= 32 && code != 127; }

}  // namespace

std::optional<int32_t> RecordKeyCode(const TypeAheadRecord& record) {
  const MSG& msg = record.msg;
  const uint32_t alt = (record.flags & kQueAlt) ? kStrokeAlt : 0;
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    if (msg.wParam > 0xFF) return static_cast<int32_t>(msg.wParam);
    return KeyStrokeToKeyCode(kStrokeCharacter | alt | static_cast<uint32_t>(msg.wParam));
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return std::nullopt;
  const WPARAM key = msg.wParam & 0xFF;
  if (IsModifierKey(key)) return std::nullopt;
  uint32_t stroke = static_cast<uint32_t>(key) | static_cast<uint32_t>(record.flags & 7) << 8;
  // A letter typed with Caps Lock on reads as Shift would make it, and Shift undoes it.
  if (key >= 'A' && key <= 'Z' && (record.flags & kQueCapsLock)) stroke ^= kStrokeShift;
  return KeyStrokeToKeyCode(stroke);
}

void TypeAheadKeys::SetLimit(size_t n) { queue_.Resize(static_cast<int>(2 * n + 8)); }

bool TypeAheadKeys::Put(int32_t keyCode) {
  const int before = queue_.Count();
  if (IsCharacterCode(keyCode)) {
    if (keyCode > 0xFF)
      queue_.PutChar(keyCode, 1);
    else
      queue_.PutChar(kPutCharacter | keyCode, 0);
  } else {
    // The stroke that types the code (its second stroke means the same key).
    const uint32_t strokes = KeyCodeToKeyStroke(keyCode, false);
    if (strokes == 0) return false;
    queue_.PutChar(static_cast<int>(strokes & 0xFFFF), 0);
  }
  return queue_.Count() > before;
}

int TypeAheadKeys::FindKey(size_t n, int32_t* code) const {
  if (n == 0) return -1;
  for (int i = 0; i < queue_.Count(); ++i) {
    const TypeAheadRecord& record = queue_.At(i);
    if (!(record.flags & kQueTyped)) continue;
    const std::optional<int32_t> key = RecordKeyCode(record);
    if (!key || --n > 0) continue;
    if (code) *code = *key;
    return i;
  }
  return -1;
}

// Keys typed while a program runs wait in the thread's queue until they are looked for.
void TypeAheadKeys::PumpTypedKeys() {
  if (HIWORD(GetQueueStatus(QS_KEY))) queue_.PumpKeys();
}

std::optional<int32_t> TypeAheadKeys::Peek(size_t n) {
  PumpTypedKeys();
  int32_t code = 0;
  if (FindKey(n, &code) < 0) return std::nullopt;
  return code;
}

std::optional<int32_t> TypeAheadKeys::Take() {
  PumpTypedKeys();
  int32_t code = 0;
  const int at = FindKey(1, &code);
  if (at < 0) return std::nullopt;
  // The key-ups and modifier records before the key go with it.
  for (int i = at; i >= 0; --i)
    if (queue_.At(i).flags & kQueTyped) queue_.RemoveAt(i);
  return code;
}

bool TypeAheadKeys::TakeWaiting(int32_t keyCode) {
  for (size_t n = 1;; ++n) {
    int32_t code = 0;
    const int at = FindKey(n, &code);
    if (at < 0) return false;
    if (code != keyCode) continue;
    queue_.RemoveAt(at);
    return true;
  }
}

}  // namespace vorn
