// Appends of an exclusively open table through a shared file mapping of the
// file's end. Each record is stored in the page cache at once, so a process
// killed between appends loses none it reported as inserted, while an append
// costs a copy instead of a system call. The space ahead is reserved with
// posix_fallocate (a full disk is an error code, never a fault on a page);
// finishing cuts the file back to the end mark. Used by the cursor unit.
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
  // Stores `size` bytes at file offset `at` when the window maps all of
  // them (an edit of a record appended through it); false, storing
  // nothing, when it does not.
  bool Overwrite(uint64_t at, const uint8_t* bytes, size_t size);
  // Unmaps and, when the window reserved space, cuts the file at `end`.
  // Records no error chain: the caller does, with errno.
  Result Finish(int fd, uint64_t end);
  // A mapping is held or the file was grown: Finish has work to do.
  bool Pending() const { return base_ != nullptr || reserved_; }

 private:
  void Unmap();
  uint8_t* base_ = nullptr;
  uint64_t start_ = 0;    // file offset of base_
  size_t length_ = 0;
  size_t nextLength_ = 2 * 1024 * 1024;  // doubles up to 16 MiB
  bool reserved_ = false;           // the file was extended past its records
  bool unavailable_ = false;        // a window could not be made: until Finish, none is tried
};

}  // namespace vorn::vxe
