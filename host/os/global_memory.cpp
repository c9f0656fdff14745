#include "host/os/global_memory.h"

#include <sys/sysinfo.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vorn {
namespace {

// Each block carries its size in front, so that resizing and the limit of
// the test hook know what a block holds.
struct alignas(16) BlockHeader {
  size_t bytes;
};

std::mutex g_lock;
size_t g_inUse = 0;
size_t g_limit = SIZE_MAX;

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

bool Reserve(size_t add) {
  std::lock_guard<std::mutex> guard(g_lock);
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
  void* const failed = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
  if (!block) {
    void* fresh = GlobalAllocLock(bytes);
    return fresh ? fresh : failed;
  }
  BlockHeader* h = HeaderOf(block);
  const size_t old = h->bytes;
  if (bytes > SIZE_MAX / 2) return failed;
  if (bytes > old && !Reserve(bytes - old)) return failed;
  auto* moved = static_cast<BlockHeader*>(std::realloc(h, sizeof(BlockHeader) + bytes));
  if (!moved) {
    if (bytes > old) Unreserve(bytes - old);
    return failed;
  }
  if (bytes < old) Unreserve(old - bytes);
  if (bytes > old) std::memset(reinterpret_cast<char*>(moved + 1) + old, 0, bytes - old);
  moved->bytes = bytes;
  return moved + 1;
}

uint32_t AvailableMemory(size_t /*bytesWanted*/) {
  uint64_t avail = 0;
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    avail = (static_cast<uint64_t>(info.freeram) + info.freeswap) * info.mem_unit;
  }
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_limit != SIZE_MAX) avail = g_limit > g_inUse ? g_limit - g_inUse : 0;
  }
  return avail > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(avail);
}

size_t BlockSizeFor(size_t bytes) {
  size_t size = 512;
  while (size - 16 < bytes && size < (SIZE_MAX >> 1)) size <<= 1;
  return size - 16;
}

void SetGlobalMemoryLimit(size_t bytes) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_limit = bytes;
}

size_t GlobalMemoryInUse() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_inUse;
}

}  // namespace vorn
