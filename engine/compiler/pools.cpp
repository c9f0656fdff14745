#include "engine/compiler/pools.h"

#include <cstring>

#include "engine/interp/errors.h"
#include "host/os/global_memory.h"

namespace vorn {

// Sizes of account and the bytes really stored.
//
// Block: the record PoolBlock, then the item storage. Its capacity of
// account is what a block of the same size always held (2s - 37 bytes for s
// characters); the item storage is large enough for any mix of items, since
// an item stored here takes at most 14/9 of its bytes of account.
//
// Item, as stored (little-endian host order, read through memcpy):
//   offset 0, 8 bytes: owner, the address of the pointer to the data
//   offset 8, 4 bytes: length in characters
//   offset 12, 1 byte: state (0 allocated, 1 freed, 2 marked live)
//   offset 13, 1 byte: unused
//   offset 14: the data, 2 x length bytes
// Of account an item takes 2 x length + 9 bytes.
namespace {

constexpr uint32_t kBlockHeaderBytes = 21;
constexpr uint32_t kItemHeaderBytes = 9;
constexpr uint32_t kStoredHeaderBytes = 14;
constexpr uint32_t kAllocatorReserve = 16;

MovablePool poolSet[5];
PoolRelocationHook relocate = nullptr;

uint32_t AccountBytes(uint32_t chars) { return 2 * chars + kItemHeaderBytes; }
uint32_t StoredBytes(uint32_t chars) { return 2 * chars + kStoredHeaderBytes; }

unsigned char* HeaderOf(const void* data) {
  return const_cast<unsigned char*>(static_cast<const unsigned char*>(data)) - kStoredHeaderBytes;
}
void** OwnerAt(const unsigned char* item) {
  void** owner;
  std::memcpy(&owner, item, sizeof owner);
  return owner;
}
void SetOwnerAt(unsigned char* item, void** owner) { std::memcpy(item, &owner, sizeof owner); }
uint32_t LengthAt(const unsigned char* item) {
  uint32_t n;
  std::memcpy(&n, item + 8, sizeof n);
  return n;
}
uint8_t& StateAt(unsigned char* item) { return item[12]; }

size_t StorageFor(uint32_t capacity) {
  return (static_cast<size_t>(capacity) * kStoredHeaderBytes + kItemHeaderBytes - 1) /
             kItemHeaderBytes + 16;
}

unsigned char* FillOf(PoolBlock* b) { return b->Items() + b->physicalFill; }

// Tells an item's owner (and for code, the interpreter) where its data is now.
void ItemMoved(int32_t kind, unsigned char* item, void* oldData) {
  void* newData = item + kStoredHeaderBytes;
  if (void** owner = OwnerAt(item)) *owner = newData;
  if (relocate && (kind == kPoolRuntimeCode || kind == kPoolOnCommands)) {
    relocate(kind, oldData, newData);
  }
}

void* PlaceItem(PoolBlock* b, uint32_t n, void** owner) {
  unsigned char* item = FillOf(b);
  SetOwnerAt(item, owner);
  std::memcpy(item + 8, &n, sizeof n);
  StateAt(item) = kItemAllocated;
  item[13] = 0;
  b->used += AccountBytes(n);
  b->physicalFill += StoredBytes(n);
  void* data = item + kStoredHeaderBytes;
  if (owner) *owner = data;
  return data;
}

// Slides the kept items of one block together.
void CompactBlock(PoolBlock* b) {
  unsigned char* read = b->Items();
  unsigned char* const end = FillOf(b);
  unsigned char* write = b->Items();
  uint32_t used = 0;
  while (read < end) {
    const uint32_t n = LengthAt(read);
    const uint32_t stored = StoredBytes(n);
    if (StateAt(read) == b->liveMark) {
      StateAt(read) = kItemAllocated;
      if (write != read) {
        void* oldData = read + kStoredHeaderBytes;
        std::memmove(write, read, stored);
        ItemMoved(b->kind, write, oldData);
      }
      write += stored;
      used += AccountBytes(n);
    }
    read += stored;
  }
  b->physicalFill = static_cast<uint32_t>(write - b->Items());
  b->used = used;
}

// Moves the live items of `from` into the free room of `to`.
void MoveLiveItems(PoolBlock* to, PoolBlock* from) {
  unsigned char* read = from->Items();
  unsigned char* const end = FillOf(from);
  while (read < end && to->RoomLeft() > 11) {
    const uint32_t n = LengthAt(read);
    const uint32_t stored = StoredBytes(n);
    if (StateAt(read) == from->liveMark && AccountBytes(n) < to->RoomLeft()) {
      void* oldData = read + kStoredHeaderBytes;
      void* data = PlaceItem(to, n, OwnerAt(read));
      std::memcpy(data, oldData, 2 * static_cast<size_t>(n));
      StateAt(read) = kItemFreed;
      ItemMoved(to->kind, HeaderOf(data), oldData);
    }
    read += stored;
  }
}

PoolBlock* FirstWithRoom(MovablePool& pool, uint32_t need) {
  for (PoolBlock* b = pool.first; b; b = b->next) {
    if (need < b->RoomLeft()) return b;
  }
  return nullptr;
}

// Size in characters of a new block for a request of r bytes.
uint32_t NewBlockChars(const MovablePool& pool, uint32_t r) {
  const uint32_t c = pool.first->capacity;
  uint64_t size;
  if (static_cast<uint64_t>(r) + 9 < c) {
    size = static_cast<uint64_t>(c) + kBlockHeaderBytes;
    if (size <= 1008) size = 2032;
  } else {
    const uint64_t want = static_cast<uint64_t>(r) + 30;
    if (want <= 8176) {
      size = 512 - 16;
      for (uint64_t p = 512; p - 16 < want; p <<= 1) size = (p << 1) - 16;
    } else {
      size = 8176;
      while (size < want) size += 4096;
    }
  }
  size += 16;
  return size > 0x7FFFFFF0u ? 0x7FFFFFF0u : static_cast<uint32_t>(size);
}

PoolBlock* AddBlock(MovablePool& pool, uint32_t n) {
  const uint32_t r = 2 * n;
  PoolBlock* b = NewMovablePool(NewBlockChars(pool, r), r + 30, pool.liveMark, pool.kind);
  if (!b) return nullptr;
  b->next = pool.current->next;
  pool.current->next = b;
  pool.current = b;
  return b;
}

}  // namespace

PoolBlock* NewMovablePool(uint32_t chars, uint32_t minimumBytes, uint8_t liveMark, int32_t kind) {
  if (chars > 0x7FFFFFF0u / 2) return nullptr;
  uint32_t bytes = 2 * chars > kAllocatorReserve ? 2 * chars - kAllocatorReserve : 0;
  if (bytes < kBlockHeaderBytes + 1) return nullptr;
  auto allocate = [&](uint32_t accountBytes) -> PoolBlock* {
    const uint32_t capacity = accountBytes - kBlockHeaderBytes;
    void* memory = GlobalAllocLock(sizeof(PoolBlock) + StorageFor(capacity));
    if (!memory) return nullptr;
    auto* b = static_cast<PoolBlock*>(memory);
    b->next = nullptr;
    b->capacity = capacity;
    b->used = 0;
    b->kind = kind;
    b->liveMark = liveMark;
    b->physicalFill = 0;
    return b;
  };
  if (PoolBlock* b = allocate(bytes)) return b;
  // Short of memory: the largest amount that is still enough.
  const uint64_t avail = AvailableMemory(bytes) * uint64_t(kItemHeaderBytes) / kStoredHeaderBytes;
  const uint64_t minimum = static_cast<uint64_t>(minimumBytes) + kBlockHeaderBytes;
  if (avail < minimum) return nullptr;
  return allocate(static_cast<uint32_t>(avail < bytes ? avail : bytes));
}

void FreeMovablePoolBlock(PoolBlock* block) { GlobalUnlockFree(block); }

bool MovablePool::Create(uint32_t firstBlockChars, uint8_t mark, int32_t poolKind) {
  Destroy();
  liveMark = mark;
  kind = poolKind;
  first = current = NewMovablePool(firstBlockChars, 0, mark, poolKind);
  return first != nullptr;
}

void MovablePool::Destroy() {
  for (PoolBlock* b = first; b;) {
    PoolBlock* next = b->next;
    FreeMovablePoolBlock(b);
    b = next;
  }
  first = current = nullptr;
}

void MovablePool::Reset() {
  if (!first) return;
  for (PoolBlock* b = first->next; b;) {
    PoolBlock* next = b->next;
    FreeMovablePoolBlock(b);
    b = next;
  }
  first->next = nullptr;
  first->used = 0;
  first->physicalFill = 0;
  current = first;
}

int MovablePool::BlockCount() const {
  int n = 0;
  for (PoolBlock* b = first; b; b = b->next) ++n;
  return n;
}

void InitMovablePools() {
  struct Setup {
    uint32_t chars;
    uint8_t liveMark;
    int32_t kind;
  };
  // first block (characters), live mark, kind
  static constexpr Setup kSetup[5] = {
      {4096, 0, kPoolNames},
      {1024, 2, kPoolInterpreter},
      {1024, 0, kPoolSnippets},
      {1024, 0, kPoolOnCommands},
      {512, 0, kPoolRuntimeCode},
  };
  for (int i = 0; i < 5; ++i) {
    if (!poolSet[i].Create(kSetup[i].chars, kSetup[i].liveMark, kSetup[i].kind)) {
      RaiseError(107);
      return;
    }
  }
}

MovablePool& PoolOfKind(int32_t kind) {
  switch (kind) {
    case kPoolInterpreter: return poolSet[1];
    case kPoolSnippets: return poolSet[2];
    case kPoolOnCommands: return poolSet[3];
    case kPoolRuntimeCode: return poolSet[4];
    default: return poolSet[0];
  }
}

void* MovablePoolAlloc(MovablePool& pool, uint32_t n, void** owner) {
  if (!pool.current) return nullptr;
  if (n > 0x3FFFFFF0u) {
    if (pool.kind != kPoolNames) RaiseError(pool.kind == kPoolInterpreter ? 114 : 107);
    return nullptr;
  }
  const uint32_t need = AccountBytes(n);
  if (need < pool.current->RoomLeft()) return PlaceItem(pool.current, n, owner);

  bool compacted = false;
  // The interpreter pool moves nothing: no one marks its live items.
  if (pool.kind != kPoolInterpreter && pool.kind != kPoolNames) {
    MovablePoolCompact(pool);
    compacted = true;
  }
  PoolBlock* b = compacted && need < pool.current->RoomLeft() ? pool.current : nullptr;
  if (!b) b = FirstWithRoom(pool, need);
  if (b) {
    pool.current = b;
  } else {
    b = AddBlock(pool, n);
  }
  if (!b) {
    switch (pool.kind) {
      case kPoolNames: return nullptr;
      case kPoolInterpreter: RaiseError(114); return nullptr;
      case kPoolOnCommands: RaiseError(150); return nullptr;
      default: RaiseError(107); return nullptr;
    }
  }
  return PlaceItem(b, n, owner);
}

char16_t* MovablePoolStore(MovablePool& pool, const char16_t* text, uint32_t n, void** owner) {
  auto* data = static_cast<char16_t*>(MovablePoolAlloc(pool, n, owner));
  if (!data || n == 0) return data;
  std::memcpy(data, text, 2 * static_cast<size_t>(n - 1));
  data[n - 1] = 0;
  return data;
}

void MovablePoolFree(void* data) {
  if (data) StateAt(HeaderOf(data)) = kItemFreed;
}

void MovablePoolMark(void* data) {
  if (data) StateAt(HeaderOf(data)) = kItemMarked;
}

void MovablePoolSetOwner(void* data, void** owner) {
  if (data) SetOwnerAt(HeaderOf(data), owner);
}

uint8_t MovablePoolItemState(const void* data) { return StateAt(HeaderOf(data)); }
uint32_t MovablePoolItemLength(const void* data) { return LengthAt(HeaderOf(data)); }

PoolBlock* MovablePoolCompact(MovablePool& pool) {
  if (!pool.first) return nullptr;
  CompactBlock(pool.first);
  PoolBlock* before = pool.first;
  while (PoolBlock* b = before->next) {
    MoveLiveItems(before, b);
    CompactBlock(b);
    if (b->used == 0) {
      before->next = b->next;
      FreeMovablePoolBlock(b);
    } else {
      before = b;
    }
  }
  pool.current = before;
  return before;
}

void SetPoolRelocationHook(PoolRelocationHook hook) { relocate = hook; }

}  // namespace vorn
