// The main window's message queue, as far as the engine posts to it and
// looks into it: the deferred-task message (4024), paints and the requests
// to close that a running program must notice. The queue is the host
// layer's queue of the thread's hidden main window (made on first use) and
// the handler table is that window's procedure: the application frame
// (today the terminal front end) drains it between commands; the interrupt
// check of a running program takes the paint and quit messages out of it.
// Handlers are registered by message number; a window value is a host
// window handle, 0 meaning the main window.
#pragma once
#include <atomic>
#include <csignal>
#include <cstdint>
#include <optional>

namespace vorn {

struct QueuedMessage {
  uintptr_t window = 0;  // 0: the main window (or no window, for WM_QUIT)
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Message numbers the engine relies on.
enum : uint32_t {
  kMsgPaint = 15,           // WM_PAINT
  kMsgClose = 16,           // WM_CLOSE
  kMsgQueryEndSession = 17, // WM_QUERYENDSESSION
  kMsgQuit = 18,            // WM_QUIT
  kMsgRunDeferredTask = 4024,
};

// The main window's host handle (made on first use): the window of the
// language's timers until the application frame has its own.
uintptr_t MainWindowHandle();

// Appends a message (PostMessage) or puts it at the front of the queue.
void PostMainMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0, uintptr_t window = 0);
void PostMainMessageFirst(const QueuedMessage& message);
// Takes (remove) or looks at the first message whose number lies in
// [first, last]; none when there is no such message.
std::optional<QueuedMessage> PeekMainMessage(uint32_t first, uint32_t last, bool remove);
size_t PendingMainMessages();
void DiscardMainMessages();

// Whether the interrupt check has something to do: the interrupt key waits
// (on a terminal, Ctrl+C) or a message other than the deferred-task one is
// queued. Conditional jumps look at this on every pass, so both live in one
// word read once: the main window's host queue counts its interrupting
// messages into the low bits, and the key is a bit of its own, which a
// signal handler may set (a lock-free atomic operation).
void NoteInterruptKey();
bool TakeInterruptKey();
constexpr uint32_t kInterruptKeyBit = 1u << 31;
// A key arrived on the front end's key stream while a program runs (on a
// terminal, bytes on standard input); a signal handler may set it too.
void NoteKeyInput();
bool TakeKeyInput();
constexpr uint32_t kKeyInputBit = 1u << 30;
extern std::atomic<uint32_t> InputAttention;
inline bool InterruptKeyNoted() { return InputAttention.load(std::memory_order_relaxed) & kInterruptKeyBit; }
// Inline at every use, also where link-time optimisation finds the caller large.
[[gnu::always_inline]] inline bool InputWaiting() { return InputAttention.load(std::memory_order_relaxed) != 0; }

// Whether the main loop has work: a message waits in the queue or a timer
// is due.
bool MainMessagesWaiting();

// What a message number does when the queue is drained.
using MessageHandler = void (*)(const QueuedMessage& message);
void SetMessageHandler(uint32_t message, MessageHandler handler);

// Runs the handler of one message (none: the message is dropped).
void DispatchMainMessage(const QueuedMessage& message);
// Dispatches queued messages in order until the queue is empty or a
// WM_QUIT comes out (answered true; the quit stays consumed); each timer
// that is due ticks once. Messages without a handler are dropped. Exceptions of handlers pass on, the
// messages behind them staying queued.
bool DispatchMainMessages();

}  // namespace vorn
