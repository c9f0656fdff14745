// Index engine speed against the raw limit measured in the same run:
//   build - AddIndex of a tag on a C(10) field over a table of N records
//           (1M by default: keys made, sorted, the tree written), against
//           reading the table and writing the index's bytes with plain 64 KiB
//           reads and writes;
//   seek  - exact SetToKey of existing keys in random order on that tag (warm),
//           in nanoseconds a seek, against a binary search over the same keys
//           held in a plain sorted array.
// Not a test: run it by hand (bench/README.md). Usage:
//   vxe_index_bench [folder] [records]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/vxe/bench_support.h"
#include "vxe/index.h"
#include "vxe/vxe.h"

using namespace vorn::vxe;
using namespace vorn::vxe::bench;

namespace {

std::string KeyOf(uint32_t i) {
  // Ten letters from a scrambled number: distinct keys in no order.
  uint64_t x = (static_cast<uint64_t>(i) * 2654435761u) % 141167095653376ull;
  std::string s(10, 'A');
  for (int j = 9; j >= 0; --j, x /= 26) s[static_cast<size_t>(j)] = static_cast<char>('A' + x % 26);
  return s;
}

double RawReadWrite(const std::string& readPath, const std::string& writePath, uint64_t writeBytes) {
  std::vector<char> block(64 * 1024, 'x');
  const auto start = Clock::now();
  const int in = open(readPath.c_str(), O_RDONLY);
  while (read(in, block.data(), block.size()) > 0) {
  }
  close(in);
  const int out = open(writePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (uint64_t done = 0; done < writeBytes;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), writeBytes - done));
    if (write(out, block.data(), n) != static_cast<ssize_t>(n)) break;
    done += n;
  }
  close(out);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/vxe_index_bench";
  const uint32_t count = argc > 2 ? static_cast<uint32_t>(std::atol(argv[2])) : 1000000;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  TableDesc t;
  t.name = "keys";
  t.level = 4;
  FieldDesc f;
  f.name = "NAME";
  f.type = kNativeChar;
  f.units1 = 10;
  t.fields = {f};
  Check("CreateTable", CreateTable(db, true, t));
  OpenTableArgs a;
  a.name = "keys";
  a.exclusive = true;
  CursorHandle c = 0;
  Check("OpenTable", OpenTable(db, a, c));
  std::vector<uint8_t> rec(11, ' ');
  for (uint32_t i = 0; i < count; ++i) {
    const std::string k = KeyOf(i);
    std::memcpy(rec.data() + 1, k.data(), 10);
    Check("Insert", Insert(c, false, rec.data()));
  }
  Check("Flush", Flush(c));

  IndexDesc d;
  d.tagName = "NAME";
  d.keyExpression = "NAME";
  auto start = Clock::now();
  Check("AddIndex", AddIndex(db, c, d));
  const double build = Seconds(start);
  const uint64_t indexBytes = std::filesystem::file_size(folder + "/keys.mdx");
  const double raw = RawReadWrite(folder + "/keys.dbf", folder + "/raw.bin", indexBytes);
  std::printf("build  %u keys: %.3f s (%.2f M keys/s), raw read + write %.3f s, ratio %.1f (target: <= 1.5 s, within 10x)\n",
              count, build, count / build / 1e6, raw, build / raw);

  Check("SwitchToIndex", SwitchToIndex(c, "", "NAME", false));
  std::vector<std::string> probes;
  std::mt19937 rng(1);
  const uint32_t seeks = std::min<uint32_t>(count, 1000000);
  for (uint32_t i = 0; i < seeks; ++i) probes.push_back(KeyOf(rng() % count));
  for (uint32_t i = 0; i < 1000; ++i) SetToKey(c, 0, reinterpret_cast<const uint8_t*>(probes[i].data()), 10);
  start = Clock::now();
  for (const std::string& p : probes) {
    if (SetToKey(c, 0, reinterpret_cast<const uint8_t*>(p.data()), 10) != kOk) Check("SetToKey", 0x2206);
  }
  const double seekTime = Seconds(start);
  std::vector<std::string> sorted = probes;
  std::sort(sorted.begin(), sorted.end());
  start = Clock::now();
  size_t hits = 0;
  for (const std::string& p : probes) hits += std::binary_search(sorted.begin(), sorted.end(), p);
  const double plain = Seconds(start);
  std::printf("seek   %u exact: %.0f ns a seek (%.2f M/s), plain sorted-array search %.0f ns (target: <= 2000 ns)\n",
              seeks, seekTime / seeks * 1e9, seeks / seekTime / 1e6, plain / seeks * 1e9);
  if (hits != probes.size()) std::fprintf(stderr, "(plain search missed)\n");
  Check("CloseCursor", CloseCursor(c));
  DbiExit();
  std::filesystem::remove_all(folder);
  return 0;
}
