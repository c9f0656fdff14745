// In-memory files for the fuzz targets: the input's bytes behind a
// descriptor, so that a run touches no folder.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "vxe/file_io.h"

inline int MemoryFile(const char* name, const uint8_t* data, size_t size) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd >= 0 && size > 0 && !vorn::vxe::WriteAt(fd, 0, data, size)) {
    close(fd);
    return -1;
  }
  return fd;
}
