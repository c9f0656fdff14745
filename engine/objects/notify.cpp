/*
 * Keeps the subscriber list of one object and calls the subscribers' callbacks with that object as
 * sender. Advise hands out an index into the list as the cookie, and Unadvise, EnableSink,
 * SetSinkData and SinkAt find the sink by it, so entries are emptied but not moved or erased.
 * FireChange and FireRelease both go through Deliver, which selects sinks by a flag bit.
 */
#include "engine/objects/notify.h"

#include "engine/objects/property_bag.h"

namespace vorn {

uint32_t CNotify::Advise(uint32_t flags, NotifyCallback callback, uint32_t word1, uint32_t word2,
                         uintptr_t userData) {
  auto sink = std::make_unique<NotifySink>();
  sink->flags = static_cast<uint16_t>(flags);
  sink->callback = callback;
  sink->word1 = word1;
  sink->word2 = word2;
  sink->userData = userData;
  // Emptied slots are taken again: after cookies 0, 1 and 2 and Unadvise(1), the next Advise
  // answers 1, so a cookie must not be used once given back.
  for (size_t i = 0; i < sinks_.size(); ++i)
    if (!sinks_[i]) {
      sinks_[i] = std::move(sink);
      return static_cast<uint32_t>(i);
    }
  sinks_.push_back(std::move(sink));
  return static_cast<uint32_t>(sinks_.size() - 1);
}

void CNotify::Unadvise(uint32_t cookie) {
  if (cookie < sinks_.size()) sinks_[cookie].reset();
}

void CNotify::EnableSink(uint32_t cookie, int on) {
  if (cookie >= sinks_.size() || !sinks_[cookie]) return;
  uint16_t& flags = sinks_[cookie]->flags;
  flags = on ? static_cast<uint16_t>(flags & ~kSinkDisabledMark) : static_cast<uint16_t>(flags | kSinkDisabledMark);
}

bool CNotify::IsEmpty() {
  for (const auto& sink : sinks_)
    if (sink) return false;
  return true;
}

void CNotify::Deliver(uint16_t bit, uint32_t code) {
  // A callback may subscribe or unsubscribe: walk by index over the live list.
  for (size_t i = 0; i < sinks_.size(); ++i) {
    NotifySink* sink = sinks_[i].get();
    // The callback may free this sink through Unadvise, so nothing of it is read after the call.
    if (sink && (sink->flags & bit) && sink->callback) sink->callback(sink->userData, sender_, code);
  }
}

void CNotify::FireChange(uint32_t code) { Deliver(kSinkTellChange, code | 1); }

void CNotify::FireRelease() { Deliver(kSinkTellRelease, 2); }

void CNotify::SetSinkData(uint32_t cookie, uintptr_t userData) {
  if (cookie < sinks_.size() && sinks_[cookie]) sinks_[cookie]->userData = userData;
}

const NotifySink* CNotify::SinkAt(uint32_t cookie) const {
  return cookie < sinks_.size() ? sinks_[cookie].get() : nullptr;
}

ISupports* NewNotifySink(ISupports* sender) { return static_cast<CSupports1*>(new CNotify(sender)); }

void InstallNotifySinks() { SetNotifySinkFactory(NewNotifySink); }

}  // namespace vorn
