/*
 * Moves a descriptor numbered 0 to 2 up to 3 or above, keeping fcntl's errno across the close.
 */
#include "host/os/descriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vorn {

int KeepAboveStandardDescriptors(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  const int saved = errno;
  close(fd);
  errno = saved;
  return high;
}

}  // namespace vorn
