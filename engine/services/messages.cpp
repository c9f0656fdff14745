#include "engine/services/messages.h"

#include <csignal>
#include <deque>
#include <unordered_map>

namespace vorn {

namespace {

std::deque<QueuedMessage>& Queue() {
  static std::deque<QueuedMessage> queue;
  return queue;
}

std::unordered_map<uint32_t, MessageHandler>& Handlers() {
  static std::unordered_map<uint32_t, MessageHandler> handlers;
  return handlers;
}

volatile std::sig_atomic_t interruptKeyWaiting = 0;
// Queued messages other than the deferred-task one: what the interrupt check
// has to look at. Counted as the queue changes, so the loops' look is cheap.
size_t interruptingMessages = 0;

void Count(const QueuedMessage& m, int delta) {
  if (m.message != kMsgRunDeferredTask) interruptingMessages += static_cast<size_t>(delta);
}

}  // namespace

void NoteInterruptKey() { interruptKeyWaiting = 1; }

bool TakeInterruptKey() {
  if (!interruptKeyWaiting) return false;
  interruptKeyWaiting = 0;
  return true;
}

bool InputWaiting() { return interruptKeyWaiting || interruptingMessages > 0; }

void PostMainMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, uintptr_t window) {
  Queue().push_back({window, message, wParam, lParam});
  Count(Queue().back(), 1);
}

void PostMainMessageFirst(const QueuedMessage& message) {
  Queue().push_front(message);
  Count(message, 1);
}

std::optional<QueuedMessage> PeekMainMessage(uint32_t first, uint32_t last, bool remove) {
  auto& queue = Queue();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->message < first || it->message > last) continue;
    QueuedMessage found = *it;
    if (remove) {
      queue.erase(it);
      Count(found, -1);
    }
    return found;
  }
  return std::nullopt;
}

size_t PendingMainMessages() { return Queue().size(); }

void DiscardMainMessages() {
  Queue().clear();
  interruptingMessages = 0;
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

bool DispatchMainMessages() {
  auto& queue = Queue();
  while (!queue.empty()) {
    const QueuedMessage next = queue.front();
    queue.pop_front();
    Count(next, -1);
    if (next.message == kMsgQuit) return true;
    DispatchMainMessage(next);
  }
  return false;
}

}  // namespace vorn
