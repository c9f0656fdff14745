#include "engine/services/messages.h"

#include <csignal>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::unordered_map<uint32_t, MessageHandler>& Handlers() {
  static std::unordered_map<uint32_t, MessageHandler> handlers;
  return handlers;
}

// Marks the end of the queue while a message is put in front of it.
constexpr UINT kMsgPostFirstMarker = 889;

// The hidden main window's procedure: its handler table; messages without
// a handler are dropped, the life-cycle ones get the default handling.
LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Handlers().find(message);
  if (it != Handlers().end()) {
    it->second({0, message, wParam, lParam});
    return 0;
  }
  if (message == WM_CLOSE || message == WM_QUERYENDSESSION || message == WM_PAINT || message >= WM_USER) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MainWindow() {
  static HWND main = nullptr;
  if (main && IsWindow(main)) return main;
  static const bool registered = [] {
    SetQuietMessage(kMsgRunDeferredTask);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainWindowProc;
    wc.lpszClassName = u"VornMainWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  main = CreateWindowExW(0, u"VornMainWindow", u"VORN", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  CountQueueAttentionInto(InputAttention);
  return main;
}

HWND TargetOf(uintptr_t window) { return window ? reinterpret_cast<HWND>(window) : MainWindow(); }

QueuedMessage FromMsg(const MSG& m) {
  const uintptr_t window = m.hwnd == MainWindow() ? 0 : reinterpret_cast<uintptr_t>(m.hwnd);
  return {window, m.message, m.wParam, m.lParam};
}

}  // namespace

constinit std::atomic<uint32_t> InputAttention{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free);

void NoteInterruptKey() { InputAttention.fetch_or(kInterruptKeyBit, std::memory_order_relaxed); }

bool TakeInterruptKey() {
  if (!InterruptKeyNoted()) return false;
  return InputAttention.fetch_and(~kInterruptKeyBit, std::memory_order_relaxed) & kInterruptKeyBit;
}

void NoteKeyInput() { InputAttention.fetch_or(kKeyInputBit, std::memory_order_relaxed); }

bool TakeKeyInput() {
  if (!(InputAttention.load(std::memory_order_relaxed) & kKeyInputBit)) return false;
  return InputAttention.fetch_and(~kKeyInputBit, std::memory_order_relaxed) & kKeyInputBit;
}

uintptr_t MainWindowHandle() { return reinterpret_cast<uintptr_t>(MainWindow()); }

void PostMainMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, uintptr_t window) {
  PostMessageW(TargetOf(window), message, wParam, lParam);
}

// The message goes behind a marker; then everything before the marker is
// taken off and posted again behind the message.
void PostMainMessageFirst(const QueuedMessage& message) {
  HWND main = MainWindow();
  PostMessageW(main, kMsgPostFirstMarker, 0, 0);
  PostMessageW(TargetOf(message.window), message.message, message.wParam, message.lParam);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE)) {
    if (m.message == kMsgPostFirstMarker && m.hwnd == main) break;
    PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
  }
}

std::optional<QueuedMessage> PeekMainMessage(uint32_t first, uint32_t last, bool remove) {
  MainWindow();
  MSG m;
  if (!PeekMessageW(&m, nullptr, first, last, (remove ? PM_REMOVE : PM_NOREMOVE) | PM_NOYIELD)) return std::nullopt;
  return FromMsg(m);
}

bool MainMessagesWaiting() {
  MainWindow();
  return (GetQueueStatus(QS_ALLINPUT | QS_ALLPOSTMESSAGE) & 0xFFFF) != 0;
}

size_t PendingMainMessages() {
  MainWindow();
  return QueuedMessageCount();
}

void DiscardMainMessages() {
  MainWindow();
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE | PM_QS_INPUT)) {
  }
}

void SetMessageHandler(uint32_t message, MessageHandler handler) {
  if (handler)
    Handlers()[message] = handler;
  else
    Handlers().erase(message);
}

void DispatchMainMessage(const QueuedMessage& message) {
  auto it = Handlers().find(message.message);
  if (it != Handlers().end()) it->second(message);
}

namespace {

// Takes and dispatches the messages of the kinds given (PeekMessage's QS_
// choice) until none is left; true when a WM_QUIT came out.
bool DispatchKinds(UINT kinds, bool onceEachTimer) {
  MSG m;
  std::vector<WPARAM> timers;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE | (kinds << 16))) {
    if (m.message == WM_QUIT) return true;
    const bool again = m.message == WM_TIMER && std::find(timers.begin(), timers.end(), m.wParam) != timers.end();
    if (m.message == WM_TIMER) timers.push_back(m.wParam);
    DispatchMessageW(&m);
    if (again && onceEachTimer) break;
  }
  return false;
}

}  // namespace

// What waits is dispatched in the queue's order; timers that are due give
// one tick each, so that a handler slower than its timer cannot keep the
// drain from ending; what the ticks queued is dispatched after them.
bool DispatchMainMessages() {
  MainWindow();
  constexpr UINT kAllButTimers = (QS_ALLINPUT | QS_ALLPOSTMESSAGE) & ~QS_TIMER;
  return DispatchKinds(kAllButTimers, false) || DispatchKinds(QS_TIMER, true) || DispatchKinds(kAllButTimers, false);
}

}  // namespace vorn
