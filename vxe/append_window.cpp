// Appends through a shared mapping of the table's end.
#include "vxe/append_window.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "vxe/dbf_format.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

constexpr size_t kMaxWindow = 16 * 1024 * 1024;
// Windows start and end on this boundary, at an address on it too, so that
// the kernel may back them with large pages: one fault per 2 MiB instead of
// one per 4 KiB page, which is most of what a mapped append costs.
constexpr uint64_t kWindowAlign = 2 * 1024 * 1024;

// Maps `length` bytes of `fd` from `offset` at an address aligned like the offset.
void* MapAligned(int fd, uint64_t offset, size_t length) {
  void* area = mmap(nullptr, length + kWindowAlign, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (area == MAP_FAILED) return MAP_FAILED;
  const uintptr_t raw = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (raw + kWindowAlign - 1) / kWindowAlign * kWindowAlign;
  if (aligned > raw) munmap(area, aligned - raw);
  const uintptr_t slackEnd = raw + length + kWindowAlign;
  if (slackEnd > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), slackEnd - aligned - length);
  void* p = mmap(reinterpret_cast<void*>(aligned), length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd,
                 static_cast<off_t>(offset));
  if (p == MAP_FAILED) {
    munmap(reinterpret_cast<void*>(aligned), length);
    return MAP_FAILED;
  }
  madvise(p, length, MADV_HUGEPAGE);  // a hint: kernels without it just map small pages
  return p;
}

}  // namespace

AppendWindow::~AppendWindow() {
  Unmap();
  DropRewrites();
}

void AppendWindow::Unmap() {
  if (base_) munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
}

void AppendWindow::DropRewrites() {
  if (edits_) munmap(edits_, editsLength_);
  edits_ = nullptr;
  editsLength_ = 0;
  editsUnavailable_ = false;
}

// The rewrite mapping covers the aligned stretch of up to the largest
// window around the bytes, never past the file's end: a page of a mapping
// beyond the end would fault.
bool AppendWindow::MapRewrites(int fd, uint64_t at, size_t size) {
  if (editsUnavailable_) return false;
  DropRewrites();
  uint64_t fileSize = 0;
  const uint64_t start = at / kWindowAlign * kWindowAlign;
  if (!FileSize(fd, fileSize) || at + size > fileSize) return false;
  const size_t length = static_cast<size_t>(std::min<uint64_t>(kMaxWindow, fileSize - start));
  void* p = MapAligned(fd, start, length);
  if (p == MAP_FAILED) {
    editsUnavailable_ = true;
    return false;
  }
  edits_ = static_cast<uint8_t*>(p);
  editsStart_ = start;
  editsLength_ = length;
  return at + size <= start + length;
}

bool AppendWindow::Overwrite(int fd, uint64_t at, const uint8_t* bytes, size_t size) {
  if (base_ && at >= start_ && at + size <= start_ + length_) {
    std::memcpy(base_ + (at - start_), bytes, size);
    return true;
  }
  if (!(edits_ && at >= editsStart_ && at + size <= editsStart_ + editsLength_) && !MapRewrites(fd, at, size)) {
    return false;
  }
  std::memcpy(edits_ + (at - editsStart_), bytes, size);
  return true;
}

Result AppendWindow::Append(int fd, uint64_t at, const uint8_t* record, size_t size, bool& remapped) {
  remapped = false;
  if (size == 0) return Fail(kInvalidParameter);
  if (unavailable_) return kNotSupported;
  const uint64_t last = at + size;  // the end mark's offset
  if (!base_ || at < start_ || last >= start_ + length_) {
    Unmap();
    const uint64_t start = at / kWindowAlign * kWindowAlign;
    const uint64_t needed = last + 1 - start;
    const size_t length =
        std::max<size_t>(nextLength_, static_cast<size_t>((needed + kWindowAlign - 1) / kWindowAlign * kWindowAlign));
    nextLength_ = std::min(kMaxWindow, nextLength_ * 2);
    // Once a window cannot be made, this cursor writes through the file.
    unavailable_ = true;
    uint64_t fileSize = 0;
    if (!FileSize(fd, fileSize)) return Fail(0x2406, 0, {}, errno);
    if (fileSize < start + length) {
      // Reserve the blocks now: a page of the mapping without them would
      // fault. Even a failed reservation may have grown the file: Finish cuts it.
      reserved_ = true;
      const int e = posix_fallocate(fd, static_cast<off_t>(fileSize), static_cast<off_t>(start + length - fileSize));
      if (e != 0) return Fail(0x2406, 0, {}, e);
    }
    void* p = MapAligned(fd, start, length);
    if (p == MAP_FAILED) return Fail(0x2406, 0, {}, errno);
    unavailable_ = false;
    base_ = static_cast<uint8_t*>(p);
    start_ = start;
    length_ = length;
    remapped = true;
  }
  uint8_t* to = base_ + (at - start_);
  std::memcpy(to + 1, record + 1, size - 1);
  to[size] = kEndOfData;
  // Kept in this order by the compiler: a process stopped at any point has
  // either the old end mark or the whole record before the new one.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  to[0] = record[0];
  return kOk;
}

Result AppendWindow::Finish(int fd, uint64_t end) {
  Unmap();
  DropRewrites();
  nextLength_ = kWindowAlign;
  unavailable_ = false;
  if (!reserved_) return kOk;
  reserved_ = false;
  // A plain code (errno kept): also called while the program ends.
  if (!CutFile(fd, end)) return 0x2406;
  return kOk;
}

}  // namespace vorn::vxe
