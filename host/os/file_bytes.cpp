/*
 * Loads a file whole into a string, and replaces one by writing a temporary sibling and renaming
 * it over the target. The two functions share no state; both open their descriptors close-on-exec
 * and carry on after a signal interrupts a read or write.
 */
#include "host/os/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vorn {

bool ReadFileCapped(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return false;
  }
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
    if (bytes.size() > maxBytes) break;  // the file grew while it was read
  }
  ::close(fd);
  return true;
}

int ReplaceFileContents(const std::string& target, const std::string& bytes, bool privateWhenNew) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // The temporary lives in the target's own folder because rename cannot cross file systems.
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  mode_t mode;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else if (privateWhenNew) {
    mode = 0600;
  } else {
    // umask can be read only by setting it, so it is zeroed and put back at once; a mask of 022
    // turns 0666 into 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    // write may take fewer bytes than asked, so done advances by what was taken and the loop sends
    // the rest.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  const int err = errno;
  if (ok && fsync(fd) != 0) ok = false;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
    const int e = ok ? errno : err;
    ::unlink(temp.c_str());
    return e ? e : EIO;
  }
  return 0;
}

}  // namespace vorn
