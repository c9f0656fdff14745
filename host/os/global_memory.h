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

// Handle-based global and local memory (clipboard and drag data, texts
// handed to the caller by FormatMessage): a movable block is a 32-bit handle
// that GlobalLock turns into its address; a fixed block's handle is its
// address. Same accounting and limit as the blocks above.
#include "host/os/win_types.h"

namespace vorn {

inline constexpr UINT GMEM_FIXED = 0x0;
inline constexpr UINT GMEM_MOVEABLE = 0x2;
inline constexpr UINT GMEM_ZEROINIT = 0x40;
inline constexpr UINT GHND = 0x42;
inline constexpr UINT GPTR = 0x40;
inline constexpr UINT LMEM_FIXED = 0x0;
inline constexpr UINT LMEM_MOVEABLE = 0x2;
inline constexpr UINT LMEM_ZEROINIT = 0x40;
inline constexpr UINT LPTR = 0x40;

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // null on success
size_t GlobalSize(HGLOBAL memory);
HGLOBAL GlobalReAlloc(HGLOBAL memory, size_t bytes, UINT flags);
HGLOBAL GlobalHandle(const void* address);
HLOCAL LocalAlloc(UINT flags, size_t bytes);
void* LocalLock(HLOCAL memory);
BOOL LocalUnlock(HLOCAL memory);
HLOCAL LocalFree(HLOCAL memory);
size_t LocalSize(HLOCAL memory);

}  // namespace vorn
