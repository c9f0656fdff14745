// Appends and record rewrites of an exclusively open table through shared
// file mappings: one of the file's end for appends, one of the records
// already in the file for rewrites. Each record is stored in the page cache
// at once, so a process killed between writes loses none it reported as
// written, while a write costs a copy instead of a system call (a positioned
// write of a few bytes into a page cache of large folios walks every block of
// its folio). The space ahead of appends is reserved with posix_fallocate (a
// full disk is an error code, never a fault on a page); finishing cuts the
// file back to the end mark. Used by the cursor unit.
#pragma once
#include <cstddef>
#include <cstdint>
#include "vxe/types.h"

namespace vorn::vxe {

class AppendWindow {
 public:
  AppendWindow() = default;
  AppendWindow(const AppendWindow&) = delete;
  AppendWindow& operator=(const AppendWindow&) = delete;
  ~AppendWindow();  // unmaps; the file keeps its reserved tail

  // Stores `size` record bytes at file offset `at` and the end mark 0x1A
  // after them. The record's first byte (the deletion flag, which takes the
  // place of the previous end mark) is stored last, so at any moment the
  // first end mark at a record boundary follows the last completed record.
  // `remapped` tells that the window moved on (a good moment to publish the
  // record count). Fails when the space cannot be reserved or mapped; the
  // caller then writes through the descriptor instead.
  Result Append(int fd, uint64_t at, const uint8_t* record, size_t size, bool& remapped);
  // Stores `size` bytes at file offset `at`, all of them inside the file:
  // through the append mapping when it holds them (an edit of a record
  // appended through it), else through the rewrite mapping of the stretch of
  // the file around them (made or moved on here). False, storing nothing,
  // when no mapping can hold them: the caller writes through the descriptor.
  bool Overwrite(int fd, uint64_t at, const uint8_t* bytes, size_t size);
  // Gives the rewrite mapping up (the file may have been cut behind it).
  void DropRewrites();
  // Unmaps both and, when the window reserved space, cuts the file at `end`.
  // Records no error chain: the caller does, with errno.
  Result Finish(int fd, uint64_t end);
  // A mapping is held or the file was grown: Finish has work to do.
  bool Pending() const { return base_ != nullptr || reserved_ || edits_ != nullptr; }

 private:
  void Unmap();
  bool MapRewrites(int fd, uint64_t at, size_t size);
  uint8_t* base_ = nullptr;
  uint64_t start_ = 0;    // file offset of base_
  size_t length_ = 0;
  size_t nextLength_ = 2 * 1024 * 1024;  // doubles up to 16 MiB
  bool reserved_ = false;           // the file was extended past its records
  bool unavailable_ = false;        // a window could not be made: until Finish, none is tried
  uint8_t* edits_ = nullptr;        // the rewrite mapping
  uint64_t editsStart_ = 0;
  size_t editsLength_ = 0;
  bool editsUnavailable_ = false;   // as unavailable_, for the rewrite mapping
};

}  // namespace vorn::vxe
