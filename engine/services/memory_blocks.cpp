#include "engine/services/memory_blocks.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/interp/errors.h"
#include "host/os/global_memory.h"

namespace vorn {

namespace {
size_t liveBlocks = 0;
uint32_t stampCounter = 0;
constexpr size_t kHeaderSize = kMemBlockHeaderSize;
}  // namespace

void* MemBlockAlloc(size_t bytes, uint16_t kind) {
  void* data = MemBlockAllocOrNull(bytes, kind);
  if (!data) RaiseError(107);
  return data;
}

namespace {
void* NewBlock(void* raw, size_t bytes, uint16_t kind) {
  if (!raw) return nullptr;
  auto* h = static_cast<MemoryBlockHeader*>(raw);
  *h = MemoryBlockHeader{};
  h->refs = 1;
  h->kind = kind;
  h->stamp = ++stampCounter;
  h->bytes = static_cast<uint32_t>(bytes);
  ++liveBlocks;
  return static_cast<char*>(raw) + kHeaderSize;
}
}  // namespace

// A block larger than the memory the system has left is refused at once
// rather than promised by the system and failing, or ending the process,
// when it is filled; small blocks are not worth the question.
bool MemBlockMemoryLeftFor(size_t bytes) {
  constexpr size_t kAskFrom = size_t(64) * 1024 * 1024;
  return bytes < kAskFrom || bytes <= AvailableMemory(bytes);
}

namespace {

// Small blocks (the texts a statement makes and drops, a few a pass) come
// and go at a high rate: a freed one is kept for the next block of its size
// class instead of going back to the C library. Each class's blocks are
// allocated at the class's full size, so any kept block fits any request of
// its class. The lists are the thread's own.
constexpr size_t kSmallClassBytes = 32;
constexpr size_t kSmallClasses = 8;  // usable sizes up to 256 bytes
constexpr uint32_t kKeptPerClass = 32;
struct SmallBlocks {
  void* kept[kSmallClasses][kKeptPerClass];
  uint32_t count[kSmallClasses];
};
thread_local SmallBlocks smallBlocks;

constexpr size_t SmallClassOf(size_t bytes) { return bytes ? (bytes - 1) / kSmallClassBytes : 0; }

// A raw block of header and `bytes`, from a class's list when one is kept.
void* RawBlock(size_t bytes) {
  if (bytes > kSmallClasses * kSmallClassBytes) return std::malloc(kHeaderSize + bytes);
  const size_t k = SmallClassOf(bytes);
  SmallBlocks& small = smallBlocks;
  if (small.count[k]) return small.kept[k][--small.count[k]];
  return std::malloc(kHeaderSize + (k + 1) * kSmallClassBytes);
}

void FreeRawBlock(MemoryBlockHeader* h) {
  if (h->bytes <= kSmallClasses * kSmallClassBytes) {
    const size_t k = SmallClassOf(h->bytes);
    SmallBlocks& small = smallBlocks;
    if (small.count[k] < kKeptPerClass) {
      small.kept[k][small.count[k]++] = h;
      return;
    }
  }
  std::free(h);
}

}  // namespace

void* MemBlockAllocOrNull(size_t bytes, uint16_t kind) {
  if (!MemBlockMemoryLeftFor(bytes)) return nullptr;
  if (bytes > kSmallClasses * kSmallClassBytes) return NewBlock(std::calloc(1, kHeaderSize + bytes), bytes, kind);
  void* data = NewBlock(RawBlock(bytes), bytes, kind);
  if (data) std::memset(data, 0, bytes);
  return data;
}

void* MemBlockAllocUnfilledOrNull(size_t bytes, uint16_t kind) {
  if (!MemBlockMemoryLeftFor(bytes)) return nullptr;
  return NewBlock(RawBlock(bytes), bytes, kind);
}

void MemBlockAddRef(void* data) { ++MemBlockHeaderOf(data)->refs; }

void MemBlockRelease(void* data) {
  MemoryBlockHeader* h = MemBlockHeaderOf(data);
  if (h->refs == 0 || --h->refs != 0) return;
  if (h->owner) h->owner(data);
  --liveBlocks;
  FreeRawBlock(h);
}

uint32_t MemBlockRefCount(const void* data) { return MemBlockHeaderOf(data)->refs; }

size_t MemBlockLiveCount() { return liveBlocks; }

namespace {

// A face over the functions above, never a second allocator.
class CMemoryBlock final : public IMemoryBlock {
 public:
  void* AllocateCopy(const void* data, size_t length, uint16_t tag) override {
    void* block = MemBlockAllocUnfilledOrNull(length, tag);
    if (!block) block = MemBlockAlloc(length, tag);  // raises 107 when memory is short
    if (length) std::memcpy(block, data, length);
    return block;
  }
  void* Allocate(size_t length, uint16_t tag) override { return MemBlockAlloc(length, tag); }
  void Release(void* block) override { MemBlockRelease(block); }
  void AddRef(void* block) override { MemBlockAddRef(block); }
  uint32_t RefCount(const void* block) override { return MemBlockRefCount(block); }
};

}  // namespace

IMemoryBlock& GetMemoryBlock() {
  static CMemoryBlock blocks;
  return blocks;
}

}  // namespace vorn
