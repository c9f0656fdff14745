/*
 * Hands out zero-filled heap blocks, counts the bytes they hold against an optional limit, and
 * builds the global and local memory handles on top. The lower layer deals in plain addresses and
 * finds a block's size in a header before it. The upper layer keeps two tables: fixed blocks,
 * whose handle is their address, and movable ones, whose tagged number leads to an address that
 * may change. Each layer has its own mutex; resizing takes the handle lock first and the counting
 * lock inside it, so code holding the counting lock must not reach for the handle lock.
 */
#include "host/os/global_memory.h"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vorn {
namespace {

// Each block carries its size in front, so that resizing and the limit of
// the test hook know what a block holds.
struct alignas(16) BlockHeader {
  // The size the caller asked for, without the header. The alignment makes the header 16 bytes
  // long, so the block behind it is aligned as the header is.
  size_t bytes;
};

std::mutex g_lock;
size_t g_inUse = 0;
// SIZE_MAX means no limit.
size_t g_limit = SIZE_MAX;

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

bool Reserve(size_t add) {
  std::lock_guard<std::mutex> guard(g_lock);
  // Comparing with g_limit - add avoids overflow in g_inUse + add, and the test before it keeps
  // that subtraction from wrapping. With a limit of 100 and 70 in use, 30 more pass and 31 are
  // refused.
  if (g_limit != SIZE_MAX && (add > g_limit || g_inUse > g_limit - add)) return false;
  g_inUse += add;
  return true;
}

void Unreserve(size_t sub) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_inUse -= sub;
}

}  // namespace

void* GlobalAllocLock(size_t bytes) {
  // The size check comes first: it keeps the header's addition from wrapping, and a refused size
  // is never counted.
  if (bytes > SIZE_MAX / 2 || !Reserve(bytes)) return nullptr;
  auto* h = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + bytes));
  if (!h) {
    Unreserve(bytes);
    return nullptr;
  }
  h->bytes = bytes;
  return h + 1;
}

void GlobalUnlockFree(void* block) {
  if (!block) return;
  BlockHeader* h = HeaderOf(block);
  Unreserve(h->bytes);
  std::free(h);
}

void* GlobalReAllocLocked(void* block, size_t bytes) {
  // Failure is the all-ones address here, not null as in GlobalAllocLock. The old block then stays
  // valid, with its size and its count unchanged.
  void* const failed = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
  if (!block) {
    void* fresh = GlobalAllocLock(bytes);
    return fresh ? fresh : failed;
  }
  BlockHeader* h = HeaderOf(block);
  const size_t old = h->bytes;
  if (bytes > SIZE_MAX / 2) return failed;
  // Growth is counted before the resize, shrinkage only after it succeeded. From 100 to 150 bytes
  // reserves 50 ahead; from 100 to 60 gives back 40 at the end.
  if (bytes > old && !Reserve(bytes - old)) return failed;
  auto* moved = static_cast<BlockHeader*>(std::realloc(h, sizeof(BlockHeader) + bytes));
  if (!moved) {
    if (bytes > old) Unreserve(bytes - old);
    return failed;
  }
  if (bytes < old) Unreserve(old - bytes);
  // realloc leaves the added tail undefined; clearing it keeps grown blocks zero-filled like new
  // ones.
  if (bytes > old) std::memset(reinterpret_cast<char*>(moved + 1) + old, 0, bytes - old);
  // The header still holds the old size, and freeing the block subtracts whatever stands here.
  moved->bytes = bytes;
  return moved + 1;
}

// Available physical memory (MemAvailable, which counts reclaimable caches)
// and free swap, from /proc/meminfo; sysinfo's figures when it cannot be read.
static uint64_t SystemAvailableBytes() {
  uint64_t available = 0, swapFree = 0;
  bool found = false;
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      unsigned long long kb = 0;
      // The blank in the format matches any run of spaces, so the column padding of the file does
      // not matter.
      if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
        available = kb * 1024;
        found = true;
      } else if (std::sscanf(line, "SwapFree: %llu kB", &kb) == 1) {
        swapFree = kb * 1024;
      }
    }
    std::fclose(f);
  }
  if (found) return available + swapFree;
  struct sysinfo info {};
  // The figures are counts of mem_unit bytes; widening first makes the sum and product 64-bit.
  if (sysinfo(&info) == 0) return (static_cast<uint64_t>(info.freeram) + info.freeswap) * info.mem_unit;
  return 0;
}

uint32_t AvailableMemory(size_t /*bytesWanted*/) {
  uint64_t avail = SystemAvailableBytes();
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // A set limit replaces the system's figure altogether, and usage above it reads as 0.
    if (g_limit != SIZE_MAX) avail = g_limit > g_inUse ? g_limit - g_inUse : 0;
  }
  // Clamped, not cut off: 8 GiB would otherwise truncate to 0.
  return avail > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(avail);
}

size_t BlockSizeFor(size_t bytes) {
  // The usable part of a power of two, 16 bytes being the header's size: 496 bytes fit the first
  // step, 497 give 1008.
  size_t size = 512;
  while (size - 16 < bytes && size < (SIZE_MAX >> 1)) size <<= 1;
  return size - 16;
}

void SetGlobalMemoryLimit(size_t bytes) {
  std::lock_guard<std::mutex> guard(g_lock);
  // Blocks already held stay, even above a lower limit; only further reservations fail.
  g_limit = bytes;
}

size_t GlobalMemoryInUse() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_inUse;
}

}  // namespace vorn

// ---- Handle-based blocks

#include <unordered_map>
#include <unordered_set>

#include "host/os/errors.h"

namespace vorn {
namespace {

struct Movable {
  void* block;
  unsigned locks;
};

// Movable handles carry a tag in their high bits so that they never equal
// the address of a fixed block.
constexpr uint32_t kMovableTag = 0xA0000000u;
// Guards both tables, the lock counts and g_nextMovable.
std::mutex g_handleLock;
// The handle tables are never destroyed: a block held for the life of the
// process (the system printer's set-up) stays reachable to the end, and a
// block given back by another static destructor while the process ends
// still finds its table.
std::unordered_map<uint32_t, Movable>& MovableBlocks() {
  static auto* blocks = new std::unordered_map<uint32_t, Movable>;
  return *blocks;
}
std::unordered_set<const void*>& FixedBlocks() {
  static auto* blocks = new std::unordered_set<const void*>;
  return *blocks;
}
uint32_t g_nextMovable = 0;

bool IsMovable(HGLOBAL h, Movable** out) {
  const auto v = reinterpret_cast<uintptr_t>(h);
  // Both tests are needed: the mask looks at bits 28 to 31 only, and a 64-bit address may have the
  // tag's pattern there with more bits above.
  if ((v & 0xF0000000u) != kMovableTag || v > 0xFFFFFFFFu) return false;
  auto it = MovableBlocks().find(static_cast<uint32_t>(v));
  if (it == MovableBlocks().end()) return false;
  *out = &it->second;
  return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  // A request for 0 bytes gets a block of 1, so GlobalSize answers 1 for it.
  void* block = GlobalAllocLock(bytes ? bytes : 1);  // always zero-filled
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(g_handleLock);
  if (!(flags & GMEM_MOVEABLE)) {
    FixedBlocks().insert(block);
    return block;
  }
  // Steps through multiples of 4 below 2^28, starting with handle 0xA0000004. After the wrap 0 is
  // skipped, as are numbers still in use.
  do g_nextMovable = (g_nextMovable + 4) & 0x0FFFFFFCu;
  while (g_nextMovable == 0 || MovableBlocks().count(kMovableTag | g_nextMovable));
  MovableBlocks()[kMovableTag | g_nextMovable] = Movable{block, 0};
  return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(kMovableTag | g_nextMovable));
}

void* GlobalLock(HGLOBAL h) {
  std::lock_guard<std::mutex> guard(g_handleLock);
  Movable* m = nullptr;
  if (IsMovable(h, &m)) {
    ++m->locks;
    return m->block;
  }
  if (FixedBlocks().count(h)) return h;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

BOOL GlobalUnlock(HGLOBAL h) {
  std::lock_guard<std::mutex> guard(g_handleLock);
  Movable* m = nullptr;
  if (IsMovable(h, &m)) {
    // The count stops at 0. The answer is 1 while locks remain, and 0 for the last one, for a
    // fixed block and for an unknown handle.
    if (m->locks) --m->locks;
    return m->locks ? 1 : 0;
  }
  return 0;
}

// Null means success; a handle not in the tables comes back with the error set. The entry leaves
// its table under the lock before the memory is freed, so a second call with the same handle finds
// nothing to free.
HGLOBAL GlobalFree(HGLOBAL h) {
  if (!h) return nullptr;
  void* block = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_handleLock);
    Movable* m = nullptr;
    if (IsMovable(h, &m)) {
      block = m->block;
      MovableBlocks().erase(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)));
    } else if (FixedBlocks().erase(h)) {
      block = h;
    } else {
      SetLastError(ERROR_INVALID_HANDLE);
      return h;
    }
  }
  GlobalUnlockFree(block);
  return nullptr;
}

size_t GlobalSize(HGLOBAL h) {
  std::lock_guard<std::mutex> guard(g_handleLock);
  Movable* m = nullptr;
  void* block = IsMovable(h, &m) ? m->block : FixedBlocks().count(h) ? h : nullptr;
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return HeaderOf(block)->bytes;
}

HGLOBAL GlobalReAlloc(HGLOBAL h, size_t bytes, UINT flags) {
  void* const failed = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
  std::lock_guard<std::mutex> guard(g_handleLock);
  Movable* m = nullptr;
  if (IsMovable(h, &m)) {
    // The handle lock is held throughout, so no other thread can look up the old address while the
    // block moves.
    void* moved = GlobalReAllocLocked(m->block, bytes ? bytes : 1);
    if (moved == failed) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    m->block = moved;
    return h;
  }
  if (!FixedBlocks().count(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A fixed block moves only when the caller allows it.
  if (!(flags & GMEM_MOVEABLE) && bytes > HeaderOf(h)->bytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* moved = GlobalReAllocLocked(h, bytes ? bytes : 1);
  if (moved == failed) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Erase before insert: when the block did not move both addresses are equal, and the other order
  // would drop it from the table.
  FixedBlocks().erase(h);
  FixedBlocks().insert(moved);
  return moved;
}

HGLOBAL GlobalHandle(const void* address) {
  std::lock_guard<std::mutex> guard(g_handleLock);
  if (FixedBlocks().count(address)) return const_cast<void*>(address);
  // A linear search that matches only the start of a block, not an address inside it.
  for (const auto& [id, m] : MovableBlocks())
    if (m.block == address) return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(id));
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

// The local calls share the global tables, so a handle from either family works with both.
HLOCAL LocalAlloc(UINT flags, size_t bytes) { return GlobalAlloc(flags, bytes); }
void* LocalLock(HLOCAL memory) { return GlobalLock(memory); }
BOOL LocalUnlock(HLOCAL memory) { return GlobalUnlock(memory); }
HLOCAL LocalFree(HLOCAL memory) { return GlobalFree(memory); }
size_t LocalSize(HLOCAL memory) { return GlobalSize(memory); }

}  // namespace vorn
