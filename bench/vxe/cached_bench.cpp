// The cost of cached updates in an index order: every record of the bench
// table is rewritten in the order of a tag on AMOUNT, its key moved to the
// end of the order, once through the plain cursor (the anchor: each rewrite
// goes to the table and its index) and once through a cached-updates cursor
// (each rewrite stays in memory and moves the record's key in the cursor's
// own copy of the order); then the cached rewrites are written to the table.
// Not a test: run it by hand or from bench/README.md. Usage:
//   vxe_cached_bench [folder] [records]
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

// Walks the order from the top, giving each record the amount `base` + its
// place: each rewritten record leaves for the end of the order, and the
// next one is the new first. Seconds.
double RewriteInOrder(CursorHandle c, uint32_t count, double base) {
  std::vector<uint8_t> rec(100);
  const auto start = Clock::now();
  for (uint32_t n = 1; n <= count; ++n) {
    Check("SetToBegin", SetToBegin(c));
    Check("GetNext", GetNext(c, false, rec.data(), nullptr));
    const FieldValue v = base + n;
    Check("PutField", PutField(c, 2, rec.data(), &v));
    Check("Modify", Modify(c, rec.data(), false));
  }
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/vorn_cached_bench";
  const uint32_t count = argc > 2 ? static_cast<uint32_t>(std::atol(argv[2])) : 100000;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  CursorHandle c = CreateBenchTable(db);
  std::vector<uint8_t> rec(100);
  Check("InitRecord", InitRecord(c, rec.data()));
  for (uint32_t n = 1; n <= count; ++n) {
    const FieldValue v = static_cast<double>(n);
    Check("PutField", PutField(c, 2, rec.data(), &v));
    Check("Insert", Insert(c, false, rec.data()));
  }
  IndexDesc tag;
  tag.tagName = "AMOUNT";
  tag.keyExpression = "AMOUNT";
  tag.expression = 1;
  Check("AddIndex", AddIndex(db, c, tag));
  Check("SwitchToIndex", SwitchToIndex(c, "", "AMOUNT", false));

  const double plain = RewriteInOrder(c, count, 1e6);
  CursorHandle cached = 0;
  Check("BeginCachedUpdates", BeginCachedUpdates(c, cached));
  const double inCache = RewriteInOrder(cached, count, 2e6);
  auto start = Clock::now();
  Check("ApplyCachedUpdates", ApplyCachedUpdates(cached, kCachedWrite));
  Check("ApplyCachedUpdates", ApplyCachedUpdates(cached, kCachedAccept));
  const double apply = Seconds(start);
  Check("EndCachedUpdates", EndCachedUpdates(cached, c));
  Check("CloseCursor", CloseCursor(c));

  std::printf("rewrites in index order  %u records\n", count);
  std::printf("plain cursor   %.3f s  %.2f us/record\n", plain, plain * 1e6 / count);
  std::printf("cached         %.3f s  %.2f us/record  (%.2f x)\n", inCache, inCache * 1e6 / count, inCache / plain);
  std::printf("apply          %.3f s\n", apply);
  std::filesystem::remove_all(folder);
  return 0;
}
