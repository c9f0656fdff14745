// Fuzz target for the index file readers: the .mdx header, tag table and tag
// headers, the .ndx header, and the walk of every tag's B-tree pages (child
// pointers past the end, loops, overfull pages, keys out of order), then the
// writer on what was read. Built with clang's libFuzzer by tests/fuzz/build.sh.
//
// Input: one byte (even: .mdx, odd: .ndx), then the file, which lives in a
// memory file, so a run touches no folder.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "vxe/file_io.h"
#include "vxe/index_file.h"
#include "vxe/result_codes.h"

using namespace vorn::vxe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool mdx = (data[0] & 1) == 0;
  const int fd = memfd_create("index", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size > 1 && !WriteAt(fd, 0, data + 1, size - 1)) {
    close(fd);
    return 0;
  }
  IndexFile file;
  if (ReadIndexFile("/proc/self/fd/" + std::to_string(fd), mdx, file) == kOk) {
    bool all = true;
    for (auto& tag : file.tags) all = LoadKeys(file, *tag, 0xFFFFFFFF) == kOk && all;
    if (all) EncodeIndexFile(file);
  }
  close(fd);
  ClearErrorChain();
  return 0;
}
