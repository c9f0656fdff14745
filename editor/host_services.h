// The host's side of the editor engine's system interfaces: the OS services
// (`IDEOS`, a process-wide singleton whose synchronisation objects do
// nothing: the engine runs on the user-interface thread only), the heaps
// (`IDEHeap`) and the event manager that dispatches numbered events to
// handlers in priority order, with its factory reached by `EVENTMGRINIT`.
#pragma once

#include <cstdint>

namespace vorn::editor {

class IDEHeap {
 public:
  virtual ~IDEHeap() = default;
  virtual void* Alloc(uint32_t size) = 0;
  virtual void Free(void* block) = 0;
  virtual void* Realloc(uint32_t size, void* block) = 0;
  virtual uint16_t GetFlags() = 0;
  virtual IDEHeap* SetFlags(uint16_t value) = 0;
  virtual bool Check() { return true; }
  virtual bool CheckBlock(void*) { return true; }
  virtual bool CheckBlockAgain(void*) { return true; }
};

// The default heap: the C heap; its flags are only stored.
class IDEHeapImpl : public IDEHeap {
 public:
  void* Alloc(uint32_t size) override;
  void Free(void* block) override;
  void* Realloc(uint32_t size, void* block) override;
  uint16_t GetFlags() override { return flags_; }
  IDEHeap* SetFlags(uint16_t value) override {
    flags_ = value;
    return this;
  }

 private:
  uint16_t flags_ = 0;
};

// A heap made by CreateHeap: flag bit 0 zero-fills every allocation.
class IDEGenericHeap : public IDEHeapImpl {
 public:
  void* Alloc(uint32_t size) override;
};

// One of the five synchronisation objects; every operation does nothing.
struct IDEOSSyncObject {
  void Initialise() {}
  void Enter() {}
  void Leave() {}
  void Delete() {}
  uint32_t Wait(uint32_t) { return 0; }
  uint32_t Signal() { return 0; }
};

class IDEOS {
 public:
  virtual ~IDEOS() = default;
  virtual uint32_t Reserved() { return 0; }
  virtual uint32_t PlatformKind() = 0;
  virtual uint32_t MajorVersion() = 0;
  virtual uint32_t MinorVersion() = 0;
  virtual IDEHeap* CreateHeap(uint32_t kind) = 0;
  virtual void ReleaseHeap(uint32_t kind, IDEHeap** heap) = 0;
  // 0 critical section, 1 semaphore, 2 event, 3 thread, 4 the default heap,
  // 5 mutex; other kinds none.
  virtual void* GetObject(uint32_t kind) = 0;
};

class IDEOSImpl : public IDEOS {
 public:
  static IDEOSImpl& Instance();  // made on first use, lives to the end
  uint32_t PlatformKind() override { return 3; }
  uint32_t MajorVersion() override { return 4; }
  uint32_t MinorVersion() override { return 0; }
  IDEHeap* CreateHeap(uint32_t kind) override;
  void ReleaseHeap(uint32_t kind, IDEHeap** heap) override;
  void* GetObject(uint32_t kind) override;

 private:
  IDEOSSyncObject criticalSection_, semaphore_, mutex_, event_, thread_;
  IDEHeapImpl defaultHeap_;
};

// The record a sender passes: the status word holds the event id when sent;
// a handler sets it to 0 to stop the dispatch or to kEventRestart to have the
// list dispatched again from the start. What follows belongs to the event.
struct EventRecord {
  uint32_t status = 0;
};
inline constexpr uint32_t kEventRestart = 0xFFFFFFFE;  // -2
inline constexpr uint32_t kEventCatchAll = 0xFFFFFFFF;

using EventFunction = void (*)(void* userData, EventRecord* event);
using EventMethod = void (*)(void* object, EventRecord* event);

class EventMgr {
 public:
  virtual ~EventMgr() = default;
  virtual void Clear() = 0;
  virtual EventMgr* SetCapacities(uint16_t listCapacity, uint16_t idCapacity) = 0;
  virtual void Send(EventRecord* event) = 0;
  virtual void Register(void* userData, EventFunction function, uint32_t priority, uint32_t id) = 0;
  virtual void Unregister(void* userData, EventFunction function, uint32_t id) = 0;
  // The method is called on object + objectOffset; with a non-zero
  // indirection offset the object is first replaced by the pointer stored at
  // object + indirectionOffset - 1.
  virtual void RegisterMethod(void* object, EventMethod method, uint32_t objectOffset, uint32_t indirectionOffset,
                              uint32_t priority, uint32_t id) = 0;
  virtual void UnregisterMethod(void* object, EventMethod method, uint32_t objectOffset,
                                uint32_t indirectionOffset, uint32_t id) = 0;
};

class EventMgrFactory {
 public:
  virtual ~EventMgrFactory() = default;
  virtual EventMgr* Create(IDEOS* os, IDEHeap* heap) = 0;
  virtual bool Destroy(EventMgr** manager) = 0;
};

inline constexpr uint32_t kEventMgrVersion = 0x01000000;

}  // namespace vorn::editor

// The process's event-manager factory when the version's upper 16 bits are
// those of kEventMgrVersion, else null. Exported by the programs by name.
extern "C" vorn::editor::EventMgrFactory* EVENTMGRINIT(uint32_t version);
