// What the interpreter needs of the keyboard: the type-ahead queue of typed
// keys (language key codes, oldest first, at most the SET TYPEAHEAD limit)
// and the output window's wait for one key. The terminal front end registers
// the wait when standard input is a terminal; without it there is no output
// window, and a wait answers a blank at once. Callers: KEYBOARD, CLEAR
// TYPEAHEAD, WAIT, SLEEP and the keyboard functions.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

// The type-ahead queue. While the application runs with a frame, its queue
// of window messages registers itself here and these calls work on it, so
// that typed and stuffed keys share one queue; on a terminal they work on a
// queue of key codes of their own.
struct ITypeAheadQueue {
  virtual ~ITypeAheadQueue() = default;
  virtual void Flush() = 0;
  virtual void SetLimit(size_t n) = 0;
  virtual bool Put(int32_t keyCode) = 0;  // a stuffed key
  virtual std::optional<int32_t> Peek(size_t n) = 0;
  virtual std::optional<int32_t> Take() = 0;
  virtual bool TakeWaiting(int32_t keyCode) = 0;
};
void RegisterTypeAheadQueue(ITypeAheadQueue* queue);  // null: the key codes' own

void FlushTypeAhead();
// Resizes the queue for a limit of n keys: room for 2n + 8 records, a key
// taking two. A queue of up to 200 records never shrinks; a smaller one
// keeps its oldest keys, as many as fit.
void SetTypeAheadLimit(size_t n);
// Queues a key code; false when the queue is full.
bool PutKey(int32_t keyCode);
// Queues each character of a text as its key.
void StuffKeyboardText(std::u16string_view text);

// The program's last key as an entry field received it: the key-state
// flags (1 Shift, 2 Ctrl, 4 Alt) in bits 8 up, the virtual key below.
void SetLastKeyWord(uint32_t word);
uint32_t LastKeyWord();
// The n-th waiting key (1 for the oldest), nothing when there is none.
std::optional<int32_t> PeekKey(size_t n);
std::optional<int32_t> TakeKey();
// Takes the oldest waiting key of that code out of the queue, the others
// staying; false when none waits.
bool TakeWaitingKey(int32_t keyCode);

// The output window's key wait: answers the key code, 0 when the time ran
// out (milliseconds; 0 waits until a key comes), -1 when a wait was cut
// short by the interrupt key.
using KeyWaiter = int32_t (*)(uint32_t milliseconds);
void RegisterKeyWaiter(KeyWaiter waiter);  // null: no output window
bool OutputWindowExists();
// The next key: from the type-ahead queue, else from the output window
// within the time; a blank (32) without an output window.
int32_t WaitKey(uint32_t milliseconds);

}  // namespace vorn
