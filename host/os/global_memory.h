// Fixed global memory: zero-filled blocks that stay locked for their whole
// life, the allocation-size rule and the free-memory query. Used by the name
// table, the movable pools and the compiler message table. Plain heap below.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

// Zero-filled fixed memory of `bytes` bytes, or null when none can be had.
void* GlobalAllocLock(size_t bytes);
// Frees a block from GlobalAllocLock (null is ignored).
void GlobalUnlockFree(void* block);
// Resizes a block in place or by moving it; the added bytes are zero. Answers
// the block, or reinterpret_cast<void*>(-1) when it fails (the old block kept).
void* GlobalReAllocLocked(void* block, size_t bytes);
// Free physical and page-file memory, capped at 0xFFFFFFFF. `bytesWanted` is
// the amount the caller hopes for (a hint only).
uint32_t AvailableMemory(size_t bytesWanted = 0);
// The smallest power of two from 512 upward whose size less 16 holds `bytes`,
// less 16: the size an allocation of `bytes` really takes.
size_t BlockSizeFor(size_t bytes);

// Test hook: at most this many bytes may be live in global memory at once
// (SIZE_MAX, the default, for no limit), so that out-of-memory paths can be
// exercised.
void SetGlobalMemoryLimit(size_t bytes);
size_t GlobalMemoryInUse();

}  // namespace vorn
