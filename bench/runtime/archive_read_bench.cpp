// Reading every file of a built application's archive through the runtime's
// reader: the first pass decompresses each page once, the second copies
// from the pages already loaded. Prints decompressed megabytes a second of
// each pass (the best of five runs, each on a freshly opened archive) beside
// a plain copy of the same bytes.
// Usage: runtime_archive_bench APPLICATION-FILE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/page_file_system.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Buffers for every entry, touched before the clock runs.
std::vector<std::vector<char>> Buffers(const vorn::CPageFileSystem& archive) {
  std::vector<std::vector<char>> buffers;
  for (const auto& e : archive.Entries()) buffers.emplace_back(e.size, '\1');
  return buffers;
}

// Reads every entry whole into `into`; the bytes read.
size_t ReadAll(vorn::CPageFileSystem& archive, std::vector<std::vector<char>>& into) {
  size_t total = 0;
  const auto& entries = archive.Entries();
  for (size_t i = 0; i < entries.size(); ++i) total += archive.ReadEntry(entries[i], 0, into[i].data(), into[i].size());
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: runtime_archive_bench APPLICATION-FILE\n");
    return 2;
  }
  double first = 1e9, second = 1e9, copy = 1e9;
  size_t bytes = 0, files = 0, pages = 0;
  for (int run = 0; run < 5; ++run) {
    vorn::CPageFileSystem archive;
    if (archive.Open(argv[1]) != 0) {
      std::fprintf(stderr, "%s: no sound archive\n", argv[1]);
      return 1;
    }
    files = archive.Entries().size();
    std::vector<std::vector<char>> into = Buffers(archive), again = Buffers(archive);
    auto start = Clock::now();
    bytes = ReadAll(archive, into);
    first = std::min(first, Seconds(start));
    pages = archive.LoadedPages();
    start = Clock::now();
    if (ReadAll(archive, again) != bytes) return std::fprintf(stderr, "second read differs\n"), 1;
    second = std::min(second, Seconds(start));
    start = Clock::now();
    for (size_t i = 0; i < files; ++i) std::memcpy(again[i].data(), into[i].data(), into[i].size());
    copy = std::min(copy, Seconds(start));
  }
  const double mb = bytes / 1e6;
  std::printf("%zu files, %.1f MB in %zu pages\n", files, mb, pages);
  std::printf("first read  %8.1f MB/s   (target at least 200)\n", mb / first);
  std::printf("second read %8.1f MB/s   (target at least 2000)\n", mb / second);
  std::printf("plain copy  %8.1f MB/s\n", mb / copy);
  return 0;
}
