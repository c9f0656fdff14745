// The second table format beside DBF in one run: appending N records
// (create, open, Insert each, close: for a .db the close writes the table) and a
// sequential scan (open read-only, GetNext to the end, close: for a .db the
// open reads the whole table into the cursor's working copy). Records are
// about 100 bytes: text 40, a number, a date, a logical, text 38. Then
// transaction levels around the table open for writing (exclusively): 200
// begun and committed that leave it alone, and 200 that change one record
// each (a .db level keeps its working copy at its first change to it).
// Usage: vxe_cantrix_bench [records, default 1000000]
#include <unistd.h>

#include <filesystem>

#include "bench/vxe/bench_support.h"

using namespace vorn::vxe;
using namespace vorn::vxe::bench;

namespace {

double Append(DatabaseHandle db, const char* name, const char* type, uint32_t count) {
  const Clock::time_point start = Clock::now();
  CursorHandle c = CreateAndOpen(db, name, BenchFields(), type);
  CursorProps p;
  Check("GetCursorProps", GetCursorProps(c, p));
  std::vector<uint8_t> rec(p.recordSize);
  EngineDate day;
  DateEncode(3, 9, 2024, day);
  for (uint32_t i = 0; i < count; ++i) {
    Check("InitRecord", InitRecord(c, rec.data()));
    const FieldValue name = std::string("NAME ") + std::to_string(i), amount = i * 0.25, born = day,
                     ok = int16_t{static_cast<int16_t>(i & 1)}, code = std::string("CODE");
    Check("PutField", PutField(c, 1, rec.data(), &name));
    Check("PutField", PutField(c, 2, rec.data(), &amount));
    Check("PutField", PutField(c, 3, rec.data(), &born));
    Check("PutField", PutField(c, 4, rec.data(), &ok));
    Check("PutField", PutField(c, 5, rec.data(), &code));
    Check("Insert", Insert(c, false, rec.data()));
  }
  Check("CloseCursor", CloseCursor(c));
  return Seconds(start);
}

// The table opened for reading (or exclusively, for writing), with a
// buffer of its record size.
CursorHandle OpenWithRecord(DatabaseHandle db, const char* name, bool exclusive, std::vector<uint8_t>& rec) {
  OpenTableArgs a;
  a.name = name;
  a.readOnly = !exclusive;
  a.exclusive = exclusive;
  CursorHandle c = 0;
  Check("OpenTable", OpenTable(db, a, c));
  CursorProps p;
  Check("GetCursorProps", GetCursorProps(c, p));
  rec.assign(p.recordSize, 0);
  return c;
}

double Scan(DatabaseHandle db, const char* name, uint32_t& seen) {
  const Clock::time_point start = Clock::now();
  std::vector<uint8_t> rec;
  CursorHandle c = OpenWithRecord(db, name, false, rec);
  seen = 0;
  while (GetNext(c, false, rec.data(), nullptr) == kOk) ++seen;
  Check("CloseCursor", CloseCursor(c));
  return Seconds(start);
}

// Seconds for `rounds` levels begun and committed around the open table,
// with one record changed in each or not.
double Levels(DatabaseHandle db, const char* name, int rounds, bool change) {
  std::vector<uint8_t> rec;
  CursorHandle c = OpenWithRecord(db, name, true, rec);
  Check("SetToBegin", SetToBegin(c));
  Check("GetNext", GetNext(c, false, rec.data(), nullptr));
  const FieldValue code = std::string("LEVEL");
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    TransactionHandle tx = 0;
    Check("BeginTransaction", BeginTransaction(db, 0, tx));
    if (change) {
      Check("PutField", PutField(c, 5, rec.data(), &code));
      Check("Modify", Modify(c, rec.data(), false));
    }
    Check("EndTransaction", EndTransaction(tx, true));
  }
  const double seconds = Seconds(start);
  Check("CloseCursor", CloseCursor(c));
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  char pattern[] = "/tmp/vxe_cantrix_bench_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const DatabaseHandle db = StartEngine(folder);
  struct Row {
    const char* label;
    const char* name;
    const char* type;
  } rows[] = {{"DBF", "bench.dbf", "TAZRA"}, {".db", "bench.db", "CANTRIX"}};
  for (const Row& r : rows) {
    const double append = Append(db, r.name, r.type, count);
    uint32_t seen = 0;
    Scan(db, r.name, seen);  // warm the page cache
    double scan = 1e9;
    for (int i = 0; i < 3; ++i) scan = std::min(scan, Scan(db, r.name, seen));
    if (seen != count) Die("Scan count", kFileCorrupt);
    std::printf("%-4s append %u records: %.3f s (%.2f M/s); scan: %.3f s (%.2f M/s)\n", r.label, count, append,
                count / append / 1e6, scan, count / scan / 1e6);
  }
  for (const Row& r : rows) {
    const double untouched = Levels(db, r.name, 200, false), changed = Levels(db, r.name, 200, true);
    std::printf("%-4s 200 levels around the open table: untouched %.3f s, one record changed in each %.3f s\n",
                r.label, untouched, changed);
  }
  DbiExit();
  std::filesystem::remove_all(folder);
  return 0;
}
