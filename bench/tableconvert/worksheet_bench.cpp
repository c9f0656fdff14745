// The table converter against its targets, measured in one run:
//   convert - a table of 100,000 records and 10 fields (texts, numbers,
//             dates, logical values) written as a worksheet by the
//             library's export; rows past the worksheet's last are read,
//             not written, so the time is mostly the engine's reads
//             (target: at most 1 s);
//   output  - the same table cut to the 8,191 records a worksheet holds,
//             worksheet bytes written per second (target: at least 50 MB/s).
// Not a test: run it by hand (release build) or from bench/README.md. Usage:
//   tableconvert_bench [folder] [records]
#include <dlfcn.h>
#include <unistd.h>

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

// A table of `count` records of the ten fields.
void MakeTable(DatabaseHandle db, const char* name, uint32_t count) {
  CursorHandle c = CreateAndOpen(db, name,
                                 {Field("NAME", kNativeChar, 20), Field("CITY", kNativeChar, 16),
                                  Field("QTY", kNativeNumeric, 6), Field("PRICE", kNativeNumeric, 10, 2),
                                  Field("TOTAL", kNativeNumeric, 12, 2), Field("BORN", kNativeDate, 8),
                                  Field("SINCE", kNativeDate, 8), Field("OK", kNativeLogical, 1),
                                  Field("PAID", kNativeLogical, 1), Field("CODE", kNativeChar, 8)});
  CursorProps p;
  Check("GetCursorProps", GetCursorProps(c, p));
  std::vector<uint8_t> rec(p.recordSize);
  for (uint32_t i = 0; i < count; ++i) {
    Check("InitRecord", InitRecord(c, rec.data()));
    const FieldValue values[] = {std::string("Customer ") + std::to_string(i), std::string("Springfield"),
                                 double(i % 1000), 12.5 + i % 100, 1234.75 + i, EngineDate{730000 + int32_t(i % 9000)},
                                 EngineDate{735000}, int16_t(i % 2), int16_t(1), std::string("C") + std::to_string(i)};
    for (uint16_t f = 0; f < 10; ++f) Check("PutField", PutField(c, f + 1, rec.data(), &values[f]));
    Check("Insert", Insert(c, false, rec.data()));
  }
  Check("CloseCursor", CloseCursor(c));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/tableconvert_bench";
  const uint32_t records = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 100000;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  MakeTable(db, "sheet", records);
  MakeTable(db, "rows", std::min<uint32_t>(records, 8191));
  void* library = dlopen(VORN_TABLECAST, RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  using ConvertFn = uint32_t (*)(const char*, const char*, uint32_t);
  auto convert = reinterpret_cast<ConvertFn>(dlsym(library, "DbiExFileConvert"));
  // The best of three conversions of a table; the worksheet's size.
  auto measure = [&](const char* name, double& bytes) {
    const std::string table = folder + "/" + name + ".dbf", target = folder + "/" + name + ".wj2";
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      const Clock::time_point start = Clock::now();
      if (uint32_t r = convert(table.c_str(), target.c_str(), 0)) Die("DbiExFileConvert", static_cast<Result>(r));
      best = std::min(best, Seconds(start));
    }
    bytes = static_cast<double>(std::filesystem::file_size(target));
    return best;
  };
  double bytes = 0;
  const double whole = measure("sheet", bytes);
  std::printf("convert  %u records x 10 fields: %.3f s (target at most 1 s)\n", records, whole);
  const double written = measure("rows", bytes);
  std::printf("output   %.0f bytes of worksheet in %.3f s: %.1f MB/s (target at least 50 MB/s)\n", bytes, written,
              bytes / written / 1e6);
  DbiExit();
  std::filesystem::remove_all(folder);
  return 0;
}
