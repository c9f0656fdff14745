// The code-buffer table: 512 records over fixed global memory that the
// compiler and the interpreter take code buffers from. A record has an
// owner kind (0 free), its block, a use sequence number, its size, a lock
// (a locked record is never taken back), a release callback and a handle
// (-1 while the table owns the block). When memory runs short, or no record
// is free, the least recently taken unlocked record is given back (its
// callback is told) and reused.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

inline constexpr int kMemoryBufferCount = 512;

struct MemoryBufferRecord {
  int32_t ownerKind = 0;  // 0: free
  void* block = nullptr;
  uint32_t sequence = 0;
  uint32_t size = 0;
  int32_t locked = 0;
  void (*release)(MemoryBufferRecord& record) = nullptr;
  intptr_t handle = -1;
  uint8_t flags[3] = {};
};

// At engine start: every record free, the sequence counter at 0 (error 107
// "MemBlockInit" when the table cannot be had).
void InitMemoryBuffers();
// A record with a fixed block of `size` bytes for `ownerKind`; -1 when none
// can be had (every record in use and locked, or no memory), taking nothing.
int AcquireMemoryBuffer(int32_t ownerKind, uint32_t size);
// Frees the record's block (when the table owns it) and the record. A record
// number outside 0-511 or an owner kind above 14 raises error 151.
void ResetMemoryBuffer(int record);
// The record, for its owner (null outside 0-511).
MemoryBufferRecord* MemoryBufferAt(int record);

}  // namespace vorn
