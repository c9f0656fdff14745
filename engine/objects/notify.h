// CNotify: the notification sink of an object (interface 19), a short list
// of native callbacks that components subscribe to be told when the object
// changes or goes away. It carries no Qel code. The property bag makes one
// on the first query for 19 with itself as sender (through the factory that
// InstallNotifySinks sets); other owners make their own.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn {

// Flags of a subscription.
enum : uint16_t {
  kSinkTellChange = 0x1,
  kSinkTellRelease = 0x2,
  kSinkDisabledMark = 0x8000,  // set by EnableSink(off); delivery ignores it
};

struct NotifySink {
  NotifyCallback callback = nullptr;
  uint32_t word1 = 0, word2 = 0;  // kept for the subscriber, never read here
  uintptr_t userData = 0;         // the first argument of every callback
  uint16_t flags = 0;
};

class CNotify final : public CSupports1, public INotify {
 public:
  explicit CNotify(ISupports* sender) : sender_(sender) {}

  ISupports* QueryInterface(int id) override { return id == kIidNotify ? static_cast<INotify*>(this) : nullptr; }
  uint32_t AddRef() override { return CSupports1::AddRef(); }
  uint32_t Release() override { return CSupports1::Release(); }

  // Answers the cookie: the first free index, else the former size.
  uint32_t Advise(uint32_t flags, NotifyCallback callback, uint32_t word1, uint32_t word2,
                  uintptr_t userData) override;
  void Unadvise(uint32_t cookie) override;
  void EnableSink(uint32_t cookie, int on) override;
  bool IsEmpty() override;
  // Change sinks get the code with bit 0 set; release sinks get 2.
  void FireChange(uint32_t code) override;
  void FireRelease() override;
  void SetSender(ISupports* sender) override { sender_ = sender; }
  void SetSinkData(uint32_t cookie, uintptr_t userData) override;

  const NotifySink* SinkAt(uint32_t cookie) const;

 private:
  ~CNotify() override = default;
  void Deliver(uint16_t bit, uint32_t code);

  std::vector<std::unique_ptr<NotifySink>> sinks_;
  ISupports* sender_;
};

// A new sink list with the sender, answered as its ISupports.
ISupports* NewNotifySink(ISupports* sender);
// Makes property bags answer 19 with a CNotify.
void InstallNotifySinks();

}  // namespace vorn
