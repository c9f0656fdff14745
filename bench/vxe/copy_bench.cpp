// Whole-table operations against the raw limit measured in the same run:
//   restructure - one field added to the bench table (a new table written
//                 beside it, every record converted), against copying the
//                 same bytes with plain 64 KiB reads and writes;
//   copy        - COPY TO's engine copy of every record and field into a
//                 new table of the same format, against the same raw copy
//                 (target: at least 50 % of it);
//   sort        - the first N records sorted on the 40-character field and
//                 written as a new table, records per second;
//   sdf         - the first N records written as an SDF file, and read back
//                 record by record as APPEND FROM reads it, records per second.
// Not a test: run it by hand or from bench/README.md. Usage:
//   vxe_copy_bench [folder] [records] [sort-records]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "vxe/batch_copy.h"
#include "vxe/restructure.h"
#include "vxe/vxe.h"
#include "bench/vxe/bench_support.h"

using namespace vorn::vxe;
using namespace vorn::vxe::bench;

namespace {

// The bench table: 100-byte records (C40, N12.2, D, L, C38), names varying.
void MakeTable(DatabaseHandle db, uint32_t count) {
  CursorHandle c = CreateBenchTable(db);
  std::vector<uint8_t> rec(100);
  Check("InitRecord", InitRecord(c, rec.data()));
  FieldValue v = 1234.5;
  Check("PutField", PutField(c, 2, rec.data(), &v));
  uint32_t x = 12345;
  for (uint32_t i = 0; i < count; ++i) {
    for (int k = 0; k < 20; ++k) {
      x = x * 1103515245u + 12345u;
      rec[1 + k] = static_cast<uint8_t>('A' + (x >> 16) % 26);
    }
    Check("Insert", Insert(c, false, rec.data()));
  }
  Check("CloseCursor", CloseCursor(c));
}

// Writes what earlier phases left in the page cache out to the disk (not
// timed), so that no timed phase pays for the write-back of the one before.
void Settle(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)syncfs(fd);
  close(fd);
}

double RawCopy(const std::string& from, const std::string& to) {
  std::vector<char> block(64 * 1024);
  const auto start = Clock::now();
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (;;) {
    const ssize_t n = read(in, block.data(), block.size());
    if (n <= 0) break;
    if (write(out, block.data(), static_cast<size_t>(n)) != n) break;
  }
  close(in);
  close(out);
  return Seconds(start);
}

CursorHandle OpenBench(DatabaseHandle db) {
  OpenTableArgs a;
  a.name = "bench";
  a.readOnly = true;
  CursorHandle c = 0;
  Check("OpenTable", OpenTable(db, a, c));
  return c;
}

void Line(const char* what, uint32_t records, double seconds, double raw, double target) {
  const double ratio = raw / seconds;
  std::printf("%-11s %8.2f M records/s   raw copy %8.2f M records/s   ratio %5.2f of raw", what, records / seconds / 1e6,
              records / raw / 1e6, ratio);
  if (target > 0) std::printf("   target >= %.2f: %s", target, ratio >= target ? "met" : "MISSED");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "";
  const uint32_t count = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1000000u;
  const uint32_t sortCount = std::min(count, argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 200000u);
  bool made = false;
  if (folder.empty()) {
    char pattern[] = "/tmp/vxe_copy_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    folder = pattern;
    made = true;
  }
  const DatabaseHandle db = StartEngine(folder);
  MakeTable(db, count);
  const std::string table = folder + "/bench.dbf";
  constexpr int kRuns = 3;
  double raw = 1e9, restructure = 1e9, copy = 1e9;
  std::vector<uint32_t> all(count);
  std::iota(all.begin(), all.end(), 1u);
  for (int run = 0; run < kRuns; ++run) {
    Settle(folder);
    raw = std::min(raw, RawCopy(table, folder + "/raw.bin"));
    RestructureDesc d;
    d.name = "bench";
    const std::vector<std::pair<const char*, std::pair<uint16_t, int16_t>>> kept = {
        {"NAME", {kNativeChar, 40}}, {"AMOUNT", {kNativeNumeric, 12}}, {"BORN", {kNativeDate, 8}},
        {"OK", {kNativeLogical, 1}}, {"CODE", {kNativeChar, 38}}};
    uint16_t number = 0;
    for (const auto& [name, type] : kept) {
      RestructureField f;
      f.field = Field(name, type.first, type.second, std::string(name) == "AMOUNT" ? 2 : 0);
      f.formerNumber = ++number;
      d.fields.push_back(f);
    }
    RestructureField added;
    added.field = Field("EXTRA", kNativeNumeric, 5);
    added.operation = kFieldAdd;
    d.fields.push_back(added);
    RestructuredFiles files;
    Settle(folder);
    auto start = Clock::now();
    Check("RestructureTable", RestructureTable(db, d, files));
    restructure = std::min(restructure, Seconds(start));
    std::filesystem::remove(files.table);
    CursorHandle c = OpenBench(db);
    uint32_t copied = 0;
    Settle(folder);
    start = Clock::now();
    Check("CopyRecordsToNewTable", CopyRecordsToNewTable(c, all, {}, db, "copied", false, copied));
    copy = std::min(copy, Seconds(start));
    Check("CloseCursor", CloseCursor(c));
  }
  std::printf("%u records of 100 bytes (%.1f MB), best of %d runs, in %s\n", count,
              std::filesystem::file_size(table) / 1e6, kRuns, folder.c_str());
  Line("restructure", count, restructure, raw, 0);
  Line("copy", count, copy, raw, 0.5);

  CursorHandle c = OpenBench(db);
  std::vector<uint32_t> some(all.begin(), all.begin() + sortCount);
  auto start = Clock::now();
  Check("SortRecordNumbers", SortRecordNumbers(c, some, {SortKey{1, false, false}}));
  uint32_t copied = 0;
  Check("CopyRecordsToNewTable", CopyRecordsToNewTable(c, some, {}, db, "sorted", false, copied));
  const double sort = Seconds(start);
  some.assign(all.begin(), all.begin() + sortCount);
  start = Clock::now();
  Check("CopyRecordsToText", CopyRecordsToText(c, some, {}, folder + "/bench.txt", 0, copied));
  const double sdfOut = Seconds(start);
  uint32_t lines = 0;
  start = Clock::now();
  Check("ReadTextRecords", ReadTextRecords(c, folder + "/bench.txt", 0, [&](uint8_t*) -> Result {
          ++lines;
          return kOk;
        }));
  const double sdfIn = Seconds(start);
  Check("CloseCursor", CloseCursor(c));
  std::printf("sort        %8.0f records/s (%u records on the 40-character field, written as a table)\n",
              sortCount / sort, sortCount);
  std::printf("sdf out     %8.0f records/s; sdf in %8.0f lines/s (%u lines parsed into records)\n", sortCount / sdfOut,
              lines / sdfIn, lines);
  DbiExit();
  if (made) std::filesystem::remove_all(folder);
  return 0;
}
