// The cost of a transaction's rollback journal: N record rewrites (one
// numeric field each, as REPLACE does) without a transaction and inside one,
// then the commit, and the same rewrites again ended by a rollback. Each
// rewrite inside a transaction first saves and syncs the record's old bytes,
// so the figure is mostly the disk's sync time. Then S rewrites of the table
// open shared (as REPLACE ALL under SET EXCLUSIVE OFF: each record locked,
// inside the transaction kept locked until its commit), without a
// transaction (the anchor) and inside one. Not a test: run it by hand or
// from bench/README.md. Last, a 50,000-row SQL UPDATE of a table in the
// database's folder (the statement's own transaction level journals it)
// alternated with the same UPDATE of a copy in a folder of its own (no
// level covers it), U times each: the median wall and CPU milliseconds of
// each and their ratio. Usage:
//   vxe_journal_bench [folder] [records] [shared records] [updates]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/vxe/bench_support.h"
#include "vxe/vxe.h"

using namespace vorn::vxe;
using namespace vorn::vxe::bench;

namespace {

// Rewrites the AMOUNT of records 1..count; seconds.
double Rewrite(CursorHandle c, uint32_t count, double amount) {
  std::vector<uint8_t> rec(100);
  const auto start = Clock::now();
  for (uint32_t n = 1; n <= count; ++n) {
    Check("SetToRecordNo", SetToRecordNo(c, n));
    Check("GetCurrent", GetCurrent(c, false, rec.data(), nullptr));
    const FieldValue v = amount + n;
    Check("PutField", PutField(c, 2, rec.data(), &v));
    Check("Modify", Modify(c, rec.data(), false));
  }
  return Seconds(start);
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A table `name` of 50,000 rows as the SQL phase's UPDATE table.
void MakeUpdateTable(DatabaseHandle db, const char* name) {
  CursorHandle c = CreateAndOpen(db, name, {Field("NAME", kNativeChar, 20), Field("QTY", kNativeNumeric, 8),
                                            Field("PRICE", kNativeNumeric, 10, 2), Field("GRP", kNativeNumeric, 4)});
  std::vector<uint8_t> rec(100);
  for (uint32_t n = 1; n <= 50000; ++n) {
    Check("InitRecord", InitRecord(c, rec.data()));
    FieldValue v = static_cast<double>(n);
    Check("PutField", PutField(c, 2, rec.data(), &v));
    v = (n % 1000) / 4.0;
    Check("PutField", PutField(c, 3, rec.data(), &v));
    Check("Insert", Insert(c, false, rec.data()));
  }
  Check("CloseCursor", CloseCursor(c));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/vorn_journal_bench";
  const uint32_t count = argc > 2 ? static_cast<uint32_t>(std::atol(argv[2])) : 100000;
  const uint32_t sharedCount = std::min(count, argc > 3 ? static_cast<uint32_t>(std::atol(argv[3])) : 5000u);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  CursorHandle c = CreateBenchTable(db);
  std::vector<uint8_t> rec(100);
  Check("InitRecord", InitRecord(c, rec.data()));
  for (uint32_t n = 0; n < count; ++n) Check("Insert", Insert(c, false, rec.data()));
  Check("CloseCursor", CloseCursor(c));
  OpenTableArgs a;
  a.name = "bench";
  a.exclusive = true;
  Check("OpenTable", OpenTable(db, a, c));

  const double plain = Rewrite(c, count, 1);
  TransactionHandle tx = 0;
  Check("BeginTransaction", BeginTransaction(db, 0, tx));
  const double journaled = Rewrite(c, count, 2);
  auto start = Clock::now();
  Check("EndTransaction", EndTransaction(tx, true));
  const double commit = Seconds(start);
  Check("BeginTransaction", BeginTransaction(db, 0, tx));
  Rewrite(c, count, 3);
  start = Clock::now();
  Check("EndTransaction", EndTransaction(tx, false));
  const double rollback = Seconds(start);
  Check("CloseCursor", CloseCursor(c));

  a.exclusive = false;
  Check("OpenTable", OpenTable(db, a, c));
  const double sharedPlain = Rewrite(c, sharedCount, 4);
  start = Clock::now();
  Check("BeginTransaction", BeginTransaction(db, 0, tx));
  Rewrite(c, sharedCount, 5);
  Check("EndTransaction", EndTransaction(tx, true));
  const double sharedJournaled = Seconds(start);
  Check("CloseCursor", CloseCursor(c));

  std::printf("rewrites        %u records\n", count);
  std::printf("no transaction  %.3f s  %.2f us/record\n", plain, plain * 1e6 / count);
  std::printf("in transaction  %.3f s  %.2f us/record  (%.1f x)\n", journaled, journaled * 1e6 / count,
              journaled / plain);
  std::printf("commit          %.3f s\n", commit);
  std::printf("rollback        %.3f s\n", rollback);
  std::printf("shared rewrites %u records\n", sharedCount);
  std::printf("no transaction  %.3f s  %.2f us/record\n", sharedPlain, sharedPlain * 1e6 / sharedCount);
  std::printf("in transaction  %.3f s  %.2f us/record  (%.1f x, commit included)\n", sharedJournaled,
              sharedJournaled * 1e6 / sharedCount, sharedJournaled / sharedPlain);
  const int updates = argc > 4 ? std::atoi(argv[4]) : 21;
  std::filesystem::create_directories(folder + "/aside");
  MakeUpdateTable(db, "supdate");
  MakeUpdateTable(db, "aside/supdate");
  StatementHandle journaledUpdate = 0, plainUpdate = 0;
  Check("AllocStatement", AllocStatement(db, kQueryLanguageSql, journaledUpdate));
  Check("Prepare", Prepare(journaledUpdate, "UPDATE supdate SET price = price + 1"));
  Check("AllocStatement", AllocStatement(db, kQueryLanguageSql, plainUpdate));
  Check("Prepare", Prepare(plainUpdate, "UPDATE \"aside/supdate\" SET price = price + 1"));
  std::vector<double> wall[2], cpu[2];
  for (int i = 0; i < updates; ++i) {
    for (int which = 0; which < 2; ++which) {
      const double cpuStart = CpuSeconds();
      start = Clock::now();
      Check("Execute", Execute(which == 0 ? journaledUpdate : plainUpdate, nullptr));
      wall[which].push_back(Seconds(start) * 1e3);
      cpu[which].push_back((CpuSeconds() - cpuStart) * 1e3);
    }
  }
  Check("FreeStatement", FreeStatement(journaledUpdate));
  Check("FreeStatement", FreeStatement(plainUpdate));
  std::printf("SQL UPDATE      50000 rows, %d times each, alternated (medians)\n", updates);
  std::printf("journaled       %.1f ms wall  %.1f ms CPU\n", Median(wall[0]), Median(cpu[0]));
  std::printf("plain           %.1f ms wall  %.1f ms CPU\n", Median(wall[1]), Median(cpu[1]));
  std::printf("ratio           %.2f x wall  %.2f x CPU\n", Median(wall[0]) / Median(wall[1]),
              Median(cpu[0]) / Median(cpu[1]));
  std::filesystem::remove_all(folder);
  return 0;
}
