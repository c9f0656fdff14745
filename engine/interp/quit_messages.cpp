/*
 * Handles one waiting message per call: a close, end-session or quit request becomes a queued quit
 * plus an exception, while a paint message is dispatched or dropped.
 */
#include "engine/interp/quit_messages.h"

#include "engine/interp/exceptions.h"
#include "engine/objects/supports.h"
#include "engine/services/messages.h"

namespace vorn {

namespace {
WindowObjectLookup windowLookup = nullptr;
}  // namespace

void SetWindowObjectLookup(WindowObjectLookup lookup) { windowLookup = lookup; }

void HandleQuitDuringRun() {
  const std::optional<QueuedMessage> message = PeekMainMessage(kMsgPaint, kMsgQuit, true);
  if (!message) return;
  switch (message->message) {
    case kMsgPaint: {
      ISupports* window = windowLookup ? windowLookup(message->window) : nullptr;
      if (window && window->QueryInterface(kIidPaintBoxProps)) return;  // painted by its own events
      DispatchMainMessage(*message);
      return;
    }
    case kMsgClose:
    case kMsgQueryEndSession:
    case kMsgQuit:
      // Queued before the throw, because the exception leaves the function here; the original
      // close or end-session message is already off the queue.
      PostMainMessageFirst({0, kMsgQuit, 0, 0});
      throw CEndPromptException(0);
    default:
      PostMainMessageFirst(*message);
      return;
  }
}

}  // namespace vorn
