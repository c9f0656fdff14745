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

void* MemBlockAllocOrNull(size_t bytes, uint16_t kind) {
  if (!MemBlockMemoryLeftFor(bytes)) return nullptr;
  return NewBlock(std::calloc(1, kHeaderSize + bytes), bytes, kind);
}

void* MemBlockAllocUnfilledOrNull(size_t bytes, uint16_t kind) {
  if (!MemBlockMemoryLeftFor(bytes)) return nullptr;
  return NewBlock(std::malloc(kHeaderSize + bytes), bytes, kind);
}

void MemBlockAddRef(void* data) { ++MemBlockHeaderOf(data)->refs; }

void MemBlockRelease(void* data) {
  MemoryBlockHeader* h = MemBlockHeaderOf(data);
  if (h->refs == 0 || --h->refs != 0) return;
  if (h->owner) h->owner(data);
  --liveBlocks;
  std::free(h);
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
