/*
 * Hands out numbered records from one shared table, each with its own global memory block.
 * Acquiring takes a free record while memory suffices and otherwise evicts unlocked ones, telling
 * their release callbacks first. The table is built on the first acquire if start-up has not done
 * so; until then lookups answer null and resets raise an error.
 */
#include "engine/services/memory_buffers.h"

#include <memory>

#include "engine/interp/errors.h"
#include "host/os/global_memory.h"

namespace vorn {

namespace {

constexpr unsigned kErrorMemory = 107, kErrorBadBuffer = 151;
constexpr int32_t kHighestOwnerKind = 14;

struct BufferTable {
  std::unique_ptr<MemoryBufferRecord[]> records;
  uint32_t counter = 0;
};
BufferTable table;

bool InUseUnlocked(const MemoryBufferRecord& r) { return r.ownerKind != 0 && !r.locked; }

// A record taken back keeps nothing of its old owner.
void Clear(MemoryBufferRecord& r) {
  // A handle other than -1 means the table does not own the block, so it is only forgotten here.
  if (r.handle == -1 && r.block) GlobalUnlockFree(r.block);
  r = MemoryBufferRecord{};
}

void GiveBack(MemoryBufferRecord& r) {
  if (r.release) r.release(r);
}

// Every unlocked record in use is given back; the first of them answers
// when memory now reaches `minimum`.
int EvictAll(uint32_t minimum) {
  int first = -1;
  for (int k = 0; k < kMemoryBufferCount; ++k) {
    MemoryBufferRecord& r = table.records[k];
    if (!InUseUnlocked(r)) continue;
    GiveBack(r);
    // Taken back at once, so that its memory counts as available.
    Clear(r);
    if (first < 0) first = k;
  }
  return first >= 0 && AvailableMemory(minimum) >= minimum ? first : -1;
}

int EvictLeastRecentlyUsed(uint32_t minimum) {
  int oldest = -1;
  for (int k = 0; k < kMemoryBufferCount; ++k) {
    const MemoryBufferRecord& r = table.records[k];
    // Only a block that covers the request by itself qualifies: for 4096 bytes, an older record of
    // 1000 is passed over.
    if (InUseUnlocked(r) && r.size >= minimum && (oldest < 0 || r.sequence < table.records[oldest].sequence))
      oldest = k;
  }
  if (oldest < 0) return EvictAll(minimum);
  GiveBack(table.records[oldest]);
  return oldest;
}

}  // namespace

void InitMemoryBuffers() {
  table.records.reset(new (std::nothrow) MemoryBufferRecord[kMemoryBufferCount]);
  if (!table.records) RaiseErrorArg(kErrorMemory, "MemBlockInit");
  table.counter = 0;
}

int AcquireMemoryBuffer(int32_t ownerKind, uint32_t size) {
  if (!table.records) InitMemoryBuffers();
  int found = -1;
  if (AvailableMemory(size) < size) {
    found = EvictLeastRecentlyUsed(size);
  } else {
    for (int k = 0; k < kMemoryBufferCount && found < 0; ++k)
      if (table.records[k].ownerKind == 0) found = k;
    // Memory suffices and only a record is lacking, so a minimum of 1 lets the oldest non-empty
    // one go.
    if (found < 0) found = EvictLeastRecentlyUsed(1);
  }
  if (found < 0) return -1;
  MemoryBufferRecord& r = table.records[found];
  // An evicted record still holds its old block here; freeing it first makes room for the new one.
  Clear(r);
  // A zero size still gets a one-byte block, though the record keeps size 0.
  void* block = GlobalAllocLock(size ? size : 1);
  if (!block) return -1;
  r.block = block;
  r.ownerKind = ownerKind;
  r.sequence = ++table.counter;
  r.size = size;
  return found;
}

void ResetMemoryBuffer(int record) {
  if (!table.records || record < 0 || record >= kMemoryBufferCount) RaiseError(kErrorBadBuffer);
  MemoryBufferRecord& r = table.records[record];
  if (r.ownerKind > kHighestOwnerKind) RaiseError(kErrorBadBuffer);
  Clear(r);
}

MemoryBufferRecord* MemoryBufferAt(int record) {
  if (!table.records || record < 0 || record >= kMemoryBufferCount) return nullptr;
  return &table.records[record];
}

}  // namespace vorn
