/*
 * Hands the engine its heaps and shared OS objects, and keeps a table of event ids, each with its
 * list of handlers. `EVENTMGRINIT` gives the factory, whose Create places a manager in a heap that
 * must outlive it. Send looks the event's id up and Dispatch runs its handlers, with a frame on
 * the stack marking that id as busy. Changes to a busy id queue in its frame until the pass ends;
 * changes to other ids go straight into the tables and may move them.
 */
#include "editor/host_services.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vorn::editor {

// ---- heaps ----

void* IDEHeapImpl::Alloc(uint32_t size) { return std::malloc(size == 0 ? 1 : size); }
void IDEHeapImpl::Free(void* block) { std::free(block); }
// A null block makes this a plain allocation, which is how the manager's tables start. Size 0
// becomes 1 because realloc with 0 may free the block and return null.
void* IDEHeapImpl::Realloc(uint32_t size, void* block) { return std::realloc(block, size == 0 ? 1 : size); }

void* IDEGenericHeap::Alloc(uint32_t size) {
  if ((GetFlags() & 1) != 0) return std::calloc(1, size == 0 ? 1 : size);
  return IDEHeapImpl::Alloc(size);
}

// ---- OS services ----

IDEOSImpl& IDEOSImpl::Instance() {
  // Made on first use and never destroyed: the engine's interfaces may be
  // released by other objects' destructors at exit.
  static IDEOSImpl* os = new IDEOSImpl;
  return *os;
}

IDEHeap* IDEOSImpl::CreateHeap(uint32_t kind) { return kind <= 2 ? new IDEGenericHeap : nullptr; }

// Deletes the heap, so it must come from CreateHeap; the default heap is a member of IDEOSImpl and
// must not be passed here.
void IDEOSImpl::ReleaseHeap(uint32_t kind, IDEHeap** heap) {
  if (kind > 2 || heap == nullptr) return;
  delete *heap;
  *heap = nullptr;
}

void* IDEOSImpl::GetObject(uint32_t kind) {
  switch (kind) {
    case 0: return &criticalSection_;
    case 1: return &semaphore_;
    case 2: return &event_;
    case 3: return &thread_;
    // Cast to the base first, because callers turn the void pointer straight back into an IDEHeap
    // pointer.
    case 4: return static_cast<IDEHeap*>(&defaultHeap_);
    case 5: return &mutex_;
    default: return nullptr;
  }
}

// ---- event manager ----

namespace {

// Must stay trivially copyable: the lists move records with memmove and Realloc.
struct HandlerRecord {
  uint8_t kind = 0;  // 0 plain function, 1 method of an object
  void* function = nullptr;
  uint32_t objectOffset = 0;
  uint32_t indirectionOffset = 0;
  void* userData = nullptr;  // or the object
  uint32_t priority = 0;
  // Priority is left out, so Unregister, which isn't told the priority, still finds its record.
  bool SameHandler(const HandlerRecord& other) const {
    return kind == other.kind && function == other.function && objectOffset == other.objectOffset &&
           indirectionOffset == other.indirectionOffset && userData == other.userData;
  }
};

// A handler list: records in ascending priority, registration order kept
// among equal priorities.
struct HandlerList {
  uint16_t count = 0;
  uint16_t capacity = 0;
  HandlerRecord* records = nullptr;
};

// A registration or removal held back while its id is being dispatched; applied in the order
// requested.
struct DeferredChange {
  DeferredChange* next = nullptr;
  uint8_t add = 0;
  HandlerRecord record;
};

// One running Dispatch, linked to the one it is nested in. It lives on that call's stack.
struct DispatchFrame {
  DispatchFrame* next = nullptr;
  uint32_t id = 0;
  DeferredChange* first = nullptr;
  DeferredChange* last = nullptr;
};

class EventMgrImpl final : public EventMgr {
 public:
  EventMgrImpl(IDEOS* os, IDEHeap* heap) : os_(os), heap_(heap) {}
  ~EventMgrImpl() override {
    Clear();
    if (lockReady_) Lock()->Delete();
  }

  void Clear() override {
    for (uint16_t i = 0; i < idCount_; ++i) {
      heap_->Free(lists_[i].records);
    }
    heap_->Free(ids_);
    heap_->Free(lists_);
    ids_ = nullptr;
    lists_ = nullptr;
    idCount_ = idCapacity_ = 0;
  }

  // Takes effect when a table is next allocated from empty. Zero becomes 1, since Add would
  // otherwise write into a table with no room.
  EventMgr* SetCapacities(uint16_t listCapacity, uint16_t idCapacity) override {
    listInitial_ = listCapacity == 0 ? 1 : listCapacity;
    idInitial_ = idCapacity == 0 ? 1 : idCapacity;
    return this;
  }

  void Send(EventRecord* event) override {
    IDEOSSyncObject* lock = Lock();
    if (!lockReady_) {
      lock->Initialise();
      lockReady_ = true;
    }
    lock->Enter();
    uint32_t id = event->status;
    // Without this check a handler that sends its own id would recurse without end. The inner
    // event is dropped with its status unchanged.
    if (FrameFor(id) != nullptr) {  // a handler of this id sent it again
      lock->Leave();
      return;
    }
    int at = Find(id);
    if (at >= 0) {
      Dispatch(event, id, at);
      while (event->status == kEventRestart) {
        // The handler overwrote the id with the restart code, so it is put back before the
        // handlers see the event again. Changes queued in the previous pass are already in the
        // list by now.
        event->status = id;
        at = Find(id);
        if (at < 0) break;
        Dispatch(event, id, at);
      }
    }
    // The catch-all id is the largest 32-bit value, so in the sorted table it can only be last.
    // Its handlers run even when an earlier handler set the status to 0.
    if (id != kEventCatchAll && idCount_ > 0 && ids_[idCount_ - 1] == kEventCatchAll)
      Dispatch(event, kEventCatchAll, idCount_ - 1);
    lock->Leave();
  }

  void Register(void* userData, EventFunction function, uint32_t priority, uint32_t id) override {
    HandlerRecord r;
    r.function = reinterpret_cast<void*>(function);
    r.userData = userData;
    r.priority = priority;
    Change(true, r, id);
  }
  void Unregister(void* userData, EventFunction function, uint32_t id) override {
    HandlerRecord r;
    r.function = reinterpret_cast<void*>(function);
    r.userData = userData;
    Change(false, r, id);
  }
  void RegisterMethod(void* object, EventMethod method, uint32_t objectOffset, uint32_t indirectionOffset,
                      uint32_t priority, uint32_t id) override {
    HandlerRecord r{1, reinterpret_cast<void*>(method), objectOffset, indirectionOffset, object, priority};
    Change(true, r, id);
  }
  void UnregisterMethod(void* object, EventMethod method, uint32_t objectOffset, uint32_t indirectionOffset,
                        uint32_t id) override {
    HandlerRecord r{1, reinterpret_cast<void*>(method), objectOffset, indirectionOffset, object, 0};
    Change(false, r, id);
  }

  IDEHeap* Heap() const { return heap_; }

 private:
  IDEOSSyncObject* Lock() { return static_cast<IDEOSSyncObject*>(os_->GetObject(0)); }

  DispatchFrame* FrameFor(uint32_t id) const {
    for (DispatchFrame* f = frames_; f != nullptr; f = f->next)
      if (f->id == id) return f;
    return nullptr;
  }

  // The index of an id in the sorted table, or -1.
  int Find(uint32_t id) const {
    // Signed bounds let an empty table start with hi at -1 and skip the loop.
    int lo = 0, hi = int(idCount_) - 1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (ids_[mid] == id) return mid;
      if (ids_[mid] < id) lo = mid + 1;
      else hi = mid - 1;
    }
    return -1;
  }

  void Dispatch(EventRecord* event, uint32_t id, int at) {
    DispatchFrame frame;
    frame.next = frames_;
    frame.id = id;
    frames_ = &frame;
    // Changes to this id wait in the frame, so the list stays as it is; other
    // ids may grow the tables, so the list is found again after each call.
    for (uint16_t i = 0;; ++i) {
      int slot = Find(id);
      if (slot < 0 || i >= lists_[slot].count) break;
      // Copied, because the handler may cause the tables to be reallocated or cleared while it
      // runs.
      HandlerRecord r = lists_[slot].records[i];
      if (r.kind == 0) {
        reinterpret_cast<EventFunction>(r.function)(r.userData, event);
      } else {
        char* object = static_cast<char*>(r.userData);
        // The offset is stored plus one so that 0 can mean no indirection. With 9 here and an
        // object offset of 16, the pointer at object + 8 is read and the method is called on that
        // pointer + 16.
        if (r.indirectionOffset != 0) std::memcpy(&object, object + r.indirectionOffset - 1, sizeof object);
        reinterpret_cast<EventMethod>(r.function)(object + r.objectOffset, event);
      }
      if (event->status == 0 || event->status == kEventRestart) break;
    }
    (void)at;
    // Unlinked before the frame's storage goes away; from here on, changes to this id are made
    // directly.
    frames_ = frame.next;
    for (DeferredChange* c = frame.first; c != nullptr;) {
      DeferredChange* next = c->next;
      if (c->add) Add(c->record, id);
      else Remove(c->record, id);
      delete c;
      c = next;
    }
  }

  void Change(bool add, const HandlerRecord& r, uint32_t id) {
    // Searches all the frames, so a change made from a nested dispatch of another id still waits
    // for the outer one.
    if (DispatchFrame* f = FrameFor(id)) {
      auto* c = new DeferredChange{nullptr, uint8_t(add ? 1 : 0), r};
      if (f->last != nullptr) f->last->next = c;
      else f->first = c;
      f->last = c;
      return;
    }
    if (add) Add(r, id);
    else Remove(r, id);
  }

  template <typename T>
  T* Grow(T* table, uint32_t count) {
    return static_cast<T*>(heap_->Realloc(uint32_t(sizeof(T) * count), table));
  }

  void Add(const HandlerRecord& r, uint32_t id) {
    int at = Find(id);
    if (at < 0) {
      if (idCount_ == idCapacity_) {
        uint16_t capacity = idCapacity_ == 0 ? idInitial_ : uint16_t(idCapacity_ + idGrowth_);
        uint32_t* ids = Grow(ids_, capacity);
        if (ids == nullptr) return;
        // Stored at once, as Realloc may have freed the old block. If growing the second table
        // then fails, the capacity is still the old one and the next Add grows both again.
        ids_ = ids;
        HandlerList* lists = Grow(lists_, capacity);
        if (lists == nullptr) return;
        lists_ = lists;
        idCapacity_ = capacity;
      }
      at = 0;
      while (at < idCount_ && ids_[at] < id) ++at;
      // `ids_` and `lists_` are parallel, so both shift by one at the same index.
      std::memmove(ids_ + at + 1, ids_ + at, sizeof(uint32_t) * (idCount_ - at));
      std::memmove(lists_ + at + 1, lists_ + at, sizeof(HandlerList) * (idCount_ - at));
      ids_[at] = id;
      lists_[at] = HandlerList{};
      ++idCount_;
    }
    HandlerList& list = lists_[at];
    if (list.count == list.capacity) {
      uint16_t capacity = list.capacity == 0 ? listInitial_ : uint16_t(list.capacity + listGrowth_);
      HandlerRecord* records = Grow(list.records, capacity);
      if (records == nullptr) return;
      list.records = records;
      list.capacity = capacity;
    }
    // Goes after records of equal priority: with 10, 20, 20 in the list, a new 10 lands at index 1
    // and a new 20 at index 3.
    uint16_t pos = 0;
    while (pos < list.count && list.records[pos].priority <= r.priority) ++pos;
    std::memmove(list.records + pos + 1, list.records + pos, sizeof(HandlerRecord) * (list.count - pos));
    list.records[pos] = r;
    ++list.count;
  }

  // Takes out the first match, so a handler registered twice needs two removals. The id keeps its
  // slot even when its list becomes empty.
  void Remove(const HandlerRecord& r, uint32_t id) {
    int at = Find(id);
    if (at < 0) return;
    HandlerList& list = lists_[at];
    for (uint16_t i = 0; i < list.count; ++i) {
      if (!list.records[i].SameHandler(r)) continue;
      std::memmove(list.records + i, list.records + i + 1, sizeof(HandlerRecord) * (list.count - i - 1));
      --list.count;
      return;
    }
  }

  // With these values the id table grows 30, 35, 40 and a handler list 1, 4, 7.
  uint16_t idInitial_ = 30, idGrowth_ = 5, listInitial_ = 1, listGrowth_ = 3;
  DispatchFrame* frames_ = nullptr;
  uint32_t* ids_ = nullptr;
  HandlerList* lists_ = nullptr;
  uint16_t idCount_ = 0, idCapacity_ = 0;
  bool lockReady_ = false;
  IDEOS* os_;
  IDEHeap* heap_;
};

class EventMgrFactoryImpl final : public EventMgrFactory {
 public:
  EventMgr* Create(IDEOS* os, IDEHeap* heap) override {
    if (os == nullptr) os = &IDEOSImpl::Instance();
    if (heap == nullptr) heap = static_cast<IDEHeap*>(os->GetObject(4));
    void* memory = heap->Alloc(sizeof(EventMgrImpl));
    if (memory == nullptr) return nullptr;
    return new (memory) EventMgrImpl(os, heap);
  }
  bool Destroy(EventMgr** manager) override {
    if (manager == nullptr || *manager == nullptr) return true;
    auto* impl = static_cast<EventMgrImpl*>(*manager);
    // Read before the destructor runs, since the manager's own memory goes back to this heap.
    IDEHeap* heap = impl->Heap();
    impl->~EventMgrImpl();
    heap->Free(impl);
    *manager = nullptr;
    return true;
  }
};

}  // namespace

}  // namespace vorn::editor

extern "C" vorn::editor::EventMgrFactory* EVENTMGRINIT(uint32_t version) {
  static vorn::editor::EventMgrFactoryImpl* factory = new vorn::editor::EventMgrFactoryImpl;
  // Compares the upper halves: 0x01000005 is accepted, 0x01010000 gets null.
  if ((version >> 16) != (vorn::editor::kEventMgrVersion >> 16)) return nullptr;
  return factory;
}
