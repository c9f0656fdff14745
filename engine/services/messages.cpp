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

void Count(const QueuedMessage& m, int delta) {
  if (m.message != kMsgRunDeferredTask) InputWaitState.interruptingMessages += static_cast<size_t>(delta);
}

}  // namespace

constinit WaitingInput InputWaitState{0, 0};

void NoteInterruptKey() { InputWaitState.interruptKey = 1; }

bool TakeInterruptKey() {
  if (!InputWaitState.interruptKey) return false;
  InputWaitState.interruptKey = 0;
  return true;
}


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
  InputWaitState.interruptingMessages = 0;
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
