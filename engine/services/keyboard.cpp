/*
 * Every queue operation first looks for a registered queue and hands the call over; otherwise it
 * works on a local queue of key codes. WaitKey joins the queue with the registered waiter, taking
 * queued keys before it waits for a new one. The last key word is kept apart and is not changed by
 * queue operations.
 */
#include "engine/services/keyboard.h"

#include <algorithm>
#include <deque>

#include "engine/builtins/set_state.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

constexpr size_t kStartRecords = 200, kRecordsPerKey = 2;

struct KeyboardState {
  std::deque<int32_t> queue;
  size_t records = kStartRecords;  // the room of the queue
  KeyWaiter waiter = nullptr;
  ITypeAheadQueue* registered = nullptr;
};

KeyboardState& Keyboard() {
  static KeyboardState state;
  return state;
}

// The stored SET TYPEAHEAD value counts two records a key.
size_t TypeAheadLimit() {
  // A stored 40 allows 20 keys; 1, 0 or a negative value still allows one.
  const int32_t stored = GetSetState().typeAhead;
  return stored > 1 ? static_cast<size_t>(stored / 2) : 1;
}

}  // namespace

void RegisterTypeAheadQueue(ITypeAheadQueue* queue) { Keyboard().registered = queue; }

void FlushTypeAhead() {
  if (ITypeAheadQueue* registered = Keyboard().registered) return registered->Flush();
  Keyboard().queue.clear();
}

void SetTypeAheadLimit(size_t n) {
  KeyboardState& keyboard = Keyboard();
  if (keyboard.registered) return keyboard.registered->SetLimit(n);
  const size_t records = 2 * n + 8;
  // From the initial 200 records, n = 20 asks for 48 and changes nothing, while n = 100 gives 208,
  // room for 104 keys. A following n = 50 shrinks that to 108, and from then on the room can only
  // grow.
  if (records == keyboard.records || (records < keyboard.records && keyboard.records <= kStartRecords)) return;
  keyboard.records = records;
  if (keyboard.queue.size() > records / kRecordsPerKey) keyboard.queue.resize(records / kRecordsPerKey);
}

bool PutKey(int32_t keyCode) {
  KeyboardState& keyboard = Keyboard();
  if (keyboard.registered) return keyboard.registered->Put(keyCode);
  auto& queue = keyboard.queue;
  // Both limits hold: a stored setting of 300 allows 150 keys, but the initial 200 records stop
  // the queue at 100.
  if (queue.size() >= TypeAheadLimit() || queue.size() >= keyboard.records / kRecordsPerKey) return false;
  queue.push_back(keyCode);
  return true;
}

void StuffKeyboardText(std::u16string_view text) {
  // Results are ignored, so characters that find the queue full are dropped. A character outside
  // the 16-bit range is queued as two keys.
  for (char16_t ch : text) PutKey(ch);
}

namespace {
uint32_t& LastKey() {
  static uint32_t word = 0;
  return word;
}
}  // namespace

void SetLastKeyWord(uint32_t word) { LastKey() = word; }
uint32_t LastKeyWord() { return LastKey(); }

std::optional<int32_t> PeekKey(size_t n) {
  if (ITypeAheadQueue* registered = Keyboard().registered) return registered->Peek(n);
  const auto& queue = Keyboard().queue;
  // Zero must be refused here, since n - 1 would wrap around.
  if (n == 0 || n > queue.size()) return std::nullopt;
  return queue[n - 1];
}

std::optional<int32_t> TakeKey() {
  if (ITypeAheadQueue* registered = Keyboard().registered) return registered->Take();
  auto& queue = Keyboard().queue;
  if (queue.empty()) return std::nullopt;
  const int32_t key = queue.front();
  queue.pop_front();
  return key;
}

bool TakeWaitingKey(int32_t keyCode) {
  if (ITypeAheadQueue* registered = Keyboard().registered) return registered->TakeWaiting(keyCode);
  auto& queue = Keyboard().queue;
  const auto at = std::find(queue.begin(), queue.end(), keyCode);
  if (at == queue.end()) return false;
  queue.erase(at);
  return true;
}

void RegisterKeyWaiter(KeyWaiter waiter) { Keyboard().waiter = waiter; }
bool OutputWindowExists() { return Keyboard().waiter != nullptr; }

int32_t WaitKey(uint32_t milliseconds) {
  // The application's queue serves its keys with or without an output
  // window; without one, a timed wait that finds none answers 0 at once.
  if (Keyboard().registered) {
    if (std::optional<int32_t> key = TakeKey()) return *key;
    // A wait without a time limit (0) goes on to the blank below when there is no window.
    if (!OutputWindowExists() && milliseconds != 0) return 0;
  }
  // On the local queue this comes before any key is taken, so stuffed keys stay queued while there
  // is no window.
  if (!OutputWindowExists()) return u' ';
  if (std::optional<int32_t> key = TakeKey()) return *key;
  // While the user is awaited, the tables' files are as the tables are.
  WorkAreas().SettleTableFiles();
  return Keyboard().waiter(milliseconds);
}

}  // namespace vorn
