// The runtime's application archive reader on arbitrary bytes: the input is
// a whole application file (seeds: archives BUILD wrote, the launcher in
// front of each cut away and the page positions moved to match). It is
// opened as an archive and every entry is read whole and in pieces across
// its pages; the input is also decoded as one compressed page. Nothing may
// crash, read or write outside a buffer or claim memory beyond the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The reader's unit is compiled into the target: the runtime folder's
// other units need the application frame, which this group does not link.
#include "runtime/page_file_system.cpp"

namespace {

int ArchiveMemoryFile(const uint8_t* data, size_t size) {
  const int fd = memfd_create("archive", MFD_CLOEXEC);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd, data + done, size - done);
    if (put <= 0) {
      ::close(fd);
      return -1;
    }
    done += static_cast<size_t>(put);
  }
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // One page: its expected size from the input's length.
    std::vector<uint8_t> page(vorn::kArchivePageSize);
    vorn::DecodeArchivePage(data, size, page.data(), size % (vorn::kArchivePageSize + 1));
  }
  const int fd = ArchiveMemoryFile(data, size);
  if (fd < 0) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  vorn::CPageFileSystem archive;
  if (archive.Open(path) == 0) {
    std::string whole;
    std::vector<uint8_t> piece(5000);
    for (const vorn::CPageFileSystem::Entry& e : archive.Entries()) {
      archive.ReadWhole(e.name, whole);
      for (uint64_t at = 0; at <= e.size; at += 4999) archive.ReadEntry(e, at, piece.data(), piece.size());
      archive.ReadEntry(e, uint64_t(e.size) + 1, piece.data(), piece.size());
    }
    archive.Find(u"main.pro");
    archive.Find(u"..");
  }
  archive.Close();
  ::close(fd);
  return 0;
}
