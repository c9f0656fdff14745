// Table engine throughput against the raw limit measured in the same run:
//   scan   - GetNext into the record buffer over a 1M-record table opened
//            exclusively (as USE outside network mode), against
//            reading the same file with plain 64 KiB reads;
//   append - Insert into an unindexed table opened exclusively (close
//            included), against writing the same bytes with plain 64 KiB writes.
//   rowset - the data layer over the same table: an engine cursor's Move(1)
//            and one numeric field read per record beside the engine scan and
//            the raw read of the same run, and a table driver's APPEND BLANK
//            with five field stores per record.
//   filter - GetNext through a native filter tree on a numeric field,
//            beside the same positioning scan without a filter.
//   indexed - Insert with one and with two tags open, exclusively (the keys
//            reach the index file at the close), and into a shared table by
//            one, two and three processes, each append followed by its own
//            flush point, as a command of a program ends.
// Prints both figures, their ratio and the target. Not a test: run it by hand
// or from bench/README.md. Usage:
//   vxe_table_bench [folder] [records] [append|scan|rowset|indexed]
// (with "append", only the appends run; with "scan", one append and then the
// scans: for a profiler; "rowset" and "indexed" run their mode only).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/vxe/bench_support.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/interp/startup.h"
#include "vxe/index.h"
#include "vxe/vxe.h"

using namespace vorn::vxe;
using namespace vorn::vxe::bench;

namespace {

// 100-byte records: deletion byte, C(40), N(12,2), D, L, C(38).
constexpr uint32_t kRecordSize = 100;

// The bench table opened, exclusively or shared.
CursorHandle OpenBenchTable(DatabaseHandle db, bool exclusive) {
  OpenTableArgs a;
  a.name = "bench";
  a.exclusive = exclusive;
  CursorHandle c = 0;
  Check("OpenTable", OpenTable(db, a, c));
  return c;
}

// Seconds for one append run of `count` records (the table made anew).
double AppendRun(DatabaseHandle db, uint32_t count) {
  TableDesc t;
  t.name = "bench";
  t.level = 4;
  t.fields = {Field("NAME", kNativeChar, 40), Field("AMOUNT", kNativeNumeric, 12, 2), Field("BORN", kNativeDate, 8),
              Field("OK", kNativeLogical, 1), Field("CODE", kNativeChar, 38)};
  Check("CreateTable", CreateTable(db, true, t));
  CursorHandle c = OpenBenchTable(db, true);
  std::vector<uint8_t> rec(kRecordSize);
  Check("InitRecord", InitRecord(c, rec.data()));
  FieldValue v = std::string("A name of some length");
  Check("PutField", PutField(c, 1, rec.data(), &v));
  v = 1234.5;
  Check("PutField", PutField(c, 2, rec.data(), &v));
  const auto start = Clock::now();
  for (uint32_t i = 0; i < count; ++i) {
    rec[1] = static_cast<uint8_t>('A' + i % 26);
    if (Result r = Insert(c, false, rec.data())) Die("Insert", r);
  }
  Check("CloseCursor", CloseCursor(c));
  return Seconds(start);
}

// Seconds for one scan of the table into the record buffer; `seen` counts the records.
// Exclusive (and so writable), as USE opens a table outside network mode: a
// shared or read-only open reads every record afresh from the file, which
// another process may be changing.
double ScanRun(DatabaseHandle db, uint32_t& seen) {
  CursorHandle c = OpenBenchTable(db, true);
  std::vector<uint8_t> rec(kRecordSize);
  seen = 0;
  unsigned checksum = 0;
  const auto start = Clock::now();
  Check("SetToBegin", SetToBegin(c));
  while (GetNext(c, false, rec.data(), nullptr) == kOk) {
    ++seen;
    checksum += rec[1];
  }
  const double s = Seconds(start);
  Check("CloseCursor", CloseCursor(c));
  if (checksum == 0) std::fprintf(stderr, "(empty scan)\n");
  return s;
}

// Seconds for one positioning scan (no record copied), through a native
// filter tree "AMOUNT > 500" when `filtered`; `seen` counts what passed.
double FilterScanRun(DatabaseHandle db, bool filtered, uint32_t& seen) {
  CursorHandle c = OpenBenchTable(db, true);  // exclusive, as the scan above
  if (filtered) {
    FilterTreeWriter w;
    const std::vector<uint8_t> tree = w.Finish(w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(500)));
    FilterHandle f = 0;
    Check("AddFilter", AddFilter(c, nullptr, 9, false, tree.data(), nullptr, f));
    Check("ActivateFilter", ActivateFilter(c, f));
  }
  seen = 0;
  const auto start = Clock::now();
  Check("SetToBegin", SetToBegin(c));
  while (GetNext(c, false, nullptr, nullptr) == kOk) ++seen;
  const double s = Seconds(start);
  Check("CloseCursor", CloseCursor(c));
  return s;
}

// The indexed bench table: NAME carries a scrambled text (keys land all over
// the tag), AMOUNT the record's number (keys in append order).
void FillIndexedRecord(CursorHandle c, std::vector<uint8_t>& rec, uint32_t i) {
  char name[16];
  uint64_t x = (static_cast<uint64_t>(i) * 2654435761u) % 141167095653376ull;
  for (int j = 9; j >= 0; --j, x /= 26) name[j] = static_cast<char>('A' + x % 26);
  name[10] = 0;
  FieldValue v = std::string(name);
  Check("PutField", PutField(c, 1, rec.data(), &v));
  v = static_cast<double>(i);
  Check("PutField", PutField(c, 2, rec.data(), &v));
}

// The table made anew with `tags` tags (NAME, then AMOUNT), left closed.
void MakeIndexedTable(DatabaseHandle db, int tags) {
  CursorHandle c = CreateBenchTable(db);
  for (int t = 0; t < tags; ++t) {
    IndexDesc d;
    d.tagName = t == 0 ? "NAME" : "AMOUNT";
    d.keyExpression = d.tagName;
    d.expression = 1;
    Check("AddIndex", AddIndex(db, c, d));
  }
  Check("CloseCursor", CloseCursor(c));
}

// Seconds for `count` appends to the indexed table opened exclusively (the
// close, which writes the keys, included).
double IndexedAppendRun(DatabaseHandle db, uint32_t count, int tags) {
  MakeIndexedTable(db, tags);
  CursorHandle c = OpenBenchTable(db, true);
  std::vector<uint8_t> rec(kRecordSize);
  Check("InitRecord", InitRecord(c, rec.data()));
  const auto start = Clock::now();
  for (uint32_t i = 0; i < count; ++i) {
    FillIndexedRecord(c, rec, i + 1);
    if (Result r = Insert(c, false, rec.data())) Die("Insert", r);
  }
  Check("CloseCursor", CloseCursor(c));
  return Seconds(start);
}

// One process's share of a shared run: `count` appends to the table opened
// shared, each followed by the flush point.
void SharedAppends(DatabaseHandle db, uint32_t first, uint32_t count) {
  // The other process's appends are waited for, as a program's are.
  Check("SetLockRetryInterval", SetLockRetryInterval(1000));
  CursorHandle c = OpenBenchTable(db, false);
  std::vector<uint8_t> rec(kRecordSize);
  Check("InitRecord", InitRecord(c, rec.data()));
  for (uint32_t i = 0; i < count; ++i) {
    FillIndexedRecord(c, rec, first + i);
    if (Result r = Insert(c, false, rec.data())) Die("Insert", r);
    Check("FlushIndexChanges", FlushIndexChanges());
  }
  Check("CloseCursor", CloseCursor(c));
}

// Seconds for `processes` processes appending `count` records each to the
// shared table with two tags (started together, timed until the last ends).
double SharedAppendRun(DatabaseHandle db, uint32_t count, int processes) {
  MakeIndexedTable(db, 2);
  const auto start = Clock::now();
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      SharedAppends(db, 1 + static_cast<uint32_t>(p) * count, count);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Die("shared append process", 0);
  }
  const double s = Seconds(start);
  CursorHandle c = OpenBenchTable(db, false);
  uint32_t records = 0;
  Check("ExactCount", ExactCount(c, records));
  Check("CloseCursor", CloseCursor(c));
  if (records != count * static_cast<uint32_t>(processes)) Die("shared appends lost records", 0);
  return s;
}

int IndexedMode(DatabaseHandle db, uint32_t count) {
  constexpr int kRuns = 3;
  double one = 1e9, two = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    one = std::min(one, IndexedAppendRun(db, count, 1));
    two = std::min(two, IndexedAppendRun(db, count, 2));
  }
  const uint32_t shared = std::max<uint32_t>(1, count / 10);
  double single = 1e9, pair = 1e9, three = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    single = std::min(single, SharedAppendRun(db, shared, 1));
    pair = std::min(pair, SharedAppendRun(db, shared, 2));
    three = std::min(three, SharedAppendRun(db, shared, 3));
  }
  std::printf("exclusive Insert, %u records, best of %d: one tag %7.0f k/s, two tags %7.0f k/s   "
              "target one tag >= 400 k/s: %s\n",
              count, kRuns, count / one / 1e3, count / two / 1e3, count / one >= 4e5 ? "met" : "MISSED");
  std::printf("shared Insert + flush point, two tags, %u records a process: one process %7.1f k/s, "
              "two processes %7.1f k/s together, three %7.1f k/s\n",
              shared, shared / single / 1e3, 2 * shared / pair / 1e3, 3 * shared / three / 1e3);
  return 0;
}

// Seconds to write `bytes` bytes to a new file in 64 KiB writes.
double RawWrite(const std::string& path, uint64_t bytes) {
  std::vector<char> block(64 * 1024, 'x');
  std::filesystem::remove(path);
  const auto start = Clock::now();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Die("open raw", 0);
  for (uint64_t done = 0; done < bytes;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), bytes - done));
    if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) Die("write raw", 0);
    done += n;
  }
  close(fd);
  return Seconds(start);
}

// Seconds to read the whole file in 64 KiB reads.
double RawRead(const std::string& path) {
  std::vector<char> block(64 * 1024);
  const auto start = Clock::now();
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) Die("open raw", 0);
  unsigned checksum = 0;
  for (;;) {
    const ssize_t n = read(fd, block.data(), block.size());
    if (n <= 0) break;
    checksum += static_cast<unsigned char>(block[static_cast<size_t>(n) - 1]);
  }
  close(fd);
  if (checksum == 1) std::fprintf(stderr, " ");
  return Seconds(start);
}

void Report(const char* what, uint32_t records, uint64_t bytes, double engine, double raw, double target,
            bool higherIsBetter) {
  const double engineRate = records / engine, rawRate = bytes / raw / 1e6, engineMb = bytes / engine / 1e6;
  const double ratio = higherIsBetter ? raw / engine : engine / raw;
  const bool met = higherIsBetter ? ratio >= target : ratio <= target;
  std::printf("%-7s engine %8.2f M records/s (%7.1f MB/s)   raw %7.1f MB/s   ratio %5.2f %s   target %s %.2f: %s\n",
              what, engineRate / 1e6, engineMb, rawRate, ratio, higherIsBetter ? "of raw" : "x raw  ",
              higherIsBetter ? ">=" : "<=", target, met ? "met" : "MISSED");
}

// ---- the data layer over the same table ----

// Seconds for one scan through an engine cursor of a work area: Move(1) and
// one numeric field read per record; `seen` counts the records and `sum`
// adds the amounts.
[[gnu::noinline]] double RowsetScanRun(uint32_t& seen, double& sum) {
  using namespace vorn;
  using namespace vorn::data;
  CRowset* rowset = new CRowset();
  rowset->workArea = 0;
  ISupports* object = VxeEngine()->CreateObject(u"Rowset");
  auto* cursor = static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative));
  rowset->SetNative(cursor);
  cursor->Release();
  // Exclusive, as USE opens a table outside network mode.
  OpenTableIntoRowset(*rowset, *cursor, *DefaultSession()->defaultDatabase, u"bench", false, true);
  CVXEField& fields = cursor->Fields();
  VarType amount = cursor->FieldCellOf(1);
  seen = 0;
  sum = 0;
  const auto start = Clock::now();
  cursor->Navigate(CVXERowSet::kFirst, 0);
  for (bool on = cursor->OnUsableRecord(); on; on = cursor->Move(1) != 0) {
    ++seen;
    sum += fields.AsNumber(amount);
  }
  const double s = Seconds(start);
  rowset->Release();
  return s;
}

// Seconds for `count` APPEND BLANKs with five field stores each through a
// table driver (the table made anew, the close included). Plain: the blank
// record is appended, then edited and saved; fused: the stores go into the
// new record before its one save (APPEND BLANK followed by REPLACE).
double DriverAppendRun(uint32_t count, bool fused) {
  using namespace vorn;
  using namespace vorn::data;
  vxe::TableDesc t;
  t.name = "drv";
  t.level = 4;
  t.fields = {Field("NAME", kNativeChar, 40), Field("AMOUNT", kNativeNumeric, 12, 2), Field("BORN", kNativeDate, 8),
              Field("OK", kNativeLogical, 1), Field("CODE", kNativeChar, 38)};
  Check("CreateTable", CreateTable(DefaultSession()->defaultDatabase->handle, true, t));
  auto* driver = new CFenwaDriver(0);
  TableOpenRequest request;
  request.tableName = u"drv";
  if (driver->OpenTable(request, kOpenExclusive, -1)) Die("OpenTable", 0);
  CVar name{}, amount{}, born{}, ok{}, code{};
  name.SetString(std::u16string_view(u"A name of some length"));
  amount.SetDouble(1234.5);
  born.SetDate(2451545);
  ok.SetLogical(1);
  code.SetString(std::u16string_view(u"CODE-0001"));
  VarType* cells[5];
  for (size_t i = 0; i < 5; ++i) cells[i] = driver->FieldCellAt(i);
  const auto start = Clock::now();
  for (uint32_t i = 0; i < count; ++i) {
    if (fused) driver->BeginAppendRecord();
    else driver->AppendRecord(0);
    driver->StoreValueInField(*cells[0], name);
    driver->StoreValueInField(*cells[1], amount);
    driver->StoreValueInField(*cells[2], born);
    driver->StoreValueInField(*cells[3], ok);
    driver->StoreValueInField(*cells[4], code);
    if (fused) driver->SaveRecord();
  }
  driver->CloseTable();
  const double s = Seconds(start);
  driver->Release();
  for (CVar* v : {&name, &amount, &born, &ok, &code}) v->Clear();
  return s;
}

// The data-layer mode: the engine scan and the raw read beside the rowset
// scan, in the same run, and the driver's appends.
int DataLayerMode(const std::string& folder, uint32_t count, bool made) {
  vorn::InitInterpreter();
  vorn::data::InitDataLayer();
  vorn::data::CDatabase* database = vorn::data::DefaultSession()->defaultDatabase;
  const std::u16string wideFolder(folder.begin(), folder.end());
  Check("SetDirectory", vorn::data::EngineSetDirectory(database->handle, &wideFolder));
  const DatabaseHandle db = database->handle;
  AppendRun(db, count);
  const uint64_t fileBytes = std::filesystem::file_size(folder + "/bench.dbf");
  constexpr int kRuns = 3;
  double scan = 1e9, rawRead = 1e9, rowsetScan = 1e9, sum = 0;
  uint32_t seen = 0, rowsetSeen = 0;
  ScanRun(db, seen);  // warm the page cache
  for (int run = 0; run < kRuns; ++run) {
    scan = std::min(scan, ScanRun(db, seen));
    rawRead = std::min(rawRead, RawRead(folder + "/bench.dbf"));
    rowsetScan = std::min(rowsetScan, RowsetScanRun(rowsetSeen, sum));
  }
  if (seen != count || rowsetSeen != count || sum != 1234.5 * count) {
    std::fprintf(stderr, "scans saw %u and %u records (sum %.1f), expected %u\n", seen, rowsetSeen, sum, count);
    return 1;
  }
  double append = 1e9, fused = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    append = std::min(append, DriverAppendRun(count, false));
    fused = std::min(fused, DriverAppendRun(count, true));
  }
  std::printf("%u records of %u bytes (%.1f MB), best of %d runs, in %s\n", count, kRecordSize, fileBytes / 1e6, kRuns,
              folder.c_str());
  Report("scan", count, fileBytes, scan, rawRead, 0.25, true);
  const double rowsetRate = count / rowsetScan, rawRate = fileBytes / rawRead / 1e6;
  const double ratio = rawRead / rowsetScan;
  std::printf("rowset Move(1)+AsNumber %6.2f M records/s (%7.1f MB/s)   raw %7.1f MB/s   ratio %5.2f of raw   "
              "target >= 5.00 M/s and >= 0.25: %s\n",
              rowsetRate / 1e6, fileBytes / rowsetScan / 1e6, rawRate, ratio,
              rowsetRate >= 5e6 && ratio >= 0.25 ? "met" : "MISSED");
  std::printf("driver APPEND BLANK + 5 stores %6.2f M records/s (%.2f s for %u); "
              "fused (one append, one save) %6.2f M records/s\n",
              count / append / 1e6, append, count, count / fused / 1e6);
  vorn::data::ShutdownDataLayer();
  if (made) std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "";
  const uint32_t count = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1000000u;
  bool made = false;
  if (folder.empty()) {
    char pattern[] = "/tmp/vxe_bench_XXXXXX";
    if (!mkdtemp(pattern)) Die("mkdtemp", 0);
    folder = pattern;
    made = true;
  }
  const std::string only = argc > 3 ? argv[3] : "";
  if (only == "rowset") return DataLayerMode(folder, count, made);
  const DatabaseHandle db = StartEngine(folder);
  if (only == "indexed") {
    const int r = IndexedMode(db, count);
    DbiExit();
    if (made) std::filesystem::remove_all(folder);
    return r;
  }
  const std::string raw = folder + "/raw.bin";
  constexpr int kRuns = 3;
  double append = 1e9, rawWrite = 1e9, scan = 1e9, rawRead = 1e9;
  uint32_t seen = 0;
  for (int run = 0; run < (only == "scan" ? 1 : kRuns); ++run) {
    append = std::min(append, AppendRun(db, count));
    const uint64_t fileBytes = std::filesystem::file_size(folder + "/bench.dbf");
    rawWrite = std::min(rawWrite, RawWrite(raw, fileBytes));
  }
  if (only == "append") {
    Report("append", count, std::filesystem::file_size(folder + "/bench.dbf"), append, rawWrite, 3.0, false);
    DbiExit();
    if (made) std::filesystem::remove_all(folder);
    return 0;
  }
  const uint64_t fileBytes = std::filesystem::file_size(folder + "/bench.dbf");
  ScanRun(db, seen);  // warm the page cache
  for (int run = 0; run < (only == "scan" ? 10 : kRuns); ++run) {
    scan = std::min(scan, ScanRun(db, seen));
    rawRead = std::min(rawRead, RawRead(folder + "/bench.dbf"));
  }
  if (seen != count) {
    std::fprintf(stderr, "scan saw %u records, expected %u\n", seen, count);
    return 1;
  }
  std::printf("%u records of %u bytes (%.1f MB), best of %d runs, in %s\n", count, kRecordSize, fileBytes / 1e6,
              only == "scan" ? 10 : kRuns, folder.c_str());
  Report("scan", count, fileBytes, scan, rawRead, 0.25, true);
  Report("append", count, fileBytes, append, rawWrite, 3.0, false);
  double plain = 1e9, filtered = 1e9;
  uint32_t passed = 0;
  for (int run = 0; run < kRuns; ++run) {
    plain = std::min(plain, FilterScanRun(db, false, seen));
    filtered = std::min(filtered, FilterScanRun(db, true, passed));
  }
  std::printf("filter  tree AMOUNT > 500: %8.2f M records/s (%u passed), unfiltered %8.2f M records/s, ratio %.2f"
              "   target >= 3.00 M records/s: %s\n",
              count / filtered / 1e6, passed, count / plain / 1e6, plain / filtered,
              count / filtered >= 3e6 ? "met" : "MISSED");
  DbiExit();
  if (made) std::filesystem::remove_all(folder);
  return 0;
}
