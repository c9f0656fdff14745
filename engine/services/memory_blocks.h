// The application's memory-block allocator: reference-counted blocks of a
// given kind. Texts of value cells, code blocks and compiled code live here.
// Operations: allocate, release (freed at zero references), add a reference,
// reference count; the header carries a last-use stamp, an in-use mark and an
// optional owner callback.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

struct MemoryBlockHeader {
  uint32_t refs;       // references; the block is freed when this drops to 0
  uint16_t kind;       // what the block holds (3 string text, 4 shared text, ...)
  uint8_t inUse;       // in-use mark kept by the owner
  uint8_t reserved;
  uint32_t stamp;      // last-use stamp
  uint32_t bytes;      // usable size
  void (*owner)(void* data);  // told before the block is freed, when set
  void* link;          // back reference kept by the owner (code-block entry)
};

// The kind of the blocks that hold the texts of value cells.
constexpr uint16_t kStringTextBlock = 3;

// Whether a block of `bytes` may be had: false when it is large (64 MB and
// more) and more than the system has left. The allocators below ask it.
bool MemBlockMemoryLeftFor(size_t bytes);
// Allocates `bytes` zero-filled bytes of `kind` with one reference.
// Raises error 107 when memory is short.
void* MemBlockAlloc(size_t bytes, uint16_t kind);
// The same, answering null when memory is short (for callers with another way).
void* MemBlockAllocOrNull(size_t bytes, uint16_t kind);
// Without the zero fill, for callers that write every byte they will read.
void* MemBlockAllocUnfilledOrNull(size_t bytes, uint16_t kind);
void MemBlockAddRef(void* data);
void MemBlockRelease(void* data);
uint32_t MemBlockRefCount(const void* data);
// The header sits just before the data, rounded up to 16 bytes.
constexpr size_t kMemBlockHeaderSize = (sizeof(MemoryBlockHeader) + 15) & ~size_t(15);
inline MemoryBlockHeader* MemBlockHeaderOf(const void* data) {
  return reinterpret_cast<MemoryBlockHeader*>(const_cast<char*>(static_cast<const char*>(data)) - kMemBlockHeaderSize);
}
// Number of live blocks (for leak checks in tests).
size_t MemBlockLiveCount();

// The allocator as the application object offers it to the layers above:
// blocks by the caller's tag (its kind), with their references counted.
// Out of memory raises error 107.
class IMemoryBlock {
 public:
  virtual ~IMemoryBlock() = default;
  virtual void* AllocateCopy(const void* data, size_t length, uint16_t tag) = 0;
  virtual void* Allocate(size_t length, uint16_t tag) = 0;
  virtual void Release(void* block) = 0;
  virtual void AddRef(void* block) = 0;
  virtual uint32_t RefCount(const void* block) = 0;
};
IMemoryBlock& GetMemoryBlock();

}  // namespace vorn
