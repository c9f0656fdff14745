// Fuzz target for the readers of files that come from outside: the DBF
// header (prefix, field descriptors, the record count against the file, the
// recovery scan past the count), field values of the first records, the
// .dbt memo reader, the security block of a protected table's header, and
// the same bytes as the .dbt read as a users file (its header and the
// listing of its entries). Built with clang's libFuzzer by tests/fuzz/build.sh.
//
// Input: a 2-byte little-endian length n, then n bytes of .dbf, then the .dbt.
// Both live in memory files, so a run touches no folder.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/dbt_memo.h"
#include "vxe/file_io.h"
#include "tests/fuzz/memory_file.h"
#include "host/os/packed_decimal.h"
#include "vxe/protected_table.h"
#include "vxe/result_codes.h"
#include "vxe/users_file.h"

using namespace vorn::vxe;

namespace {

std::string PathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t dbfSize = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
  const uint8_t* dbf = data + 2;
  const uint8_t* dbt = dbf + dbfSize;
  const size_t dbtSize = size - 2 - dbfSize;

  // The packed-decimal parser takes texts from tables too.
  vorn::PackedDecimal bcd;
  vorn::ParseDecimalToBcd(std::string(reinterpret_cast<const char*>(dbf), std::min<size_t>(dbfSize, 40)).c_str(), bcd);
  vorn::BcdToDouble(bcd);

  const int tableFd = MemoryFile("dbf", dbf, dbfSize);
  const int memoFd = MemoryFile("dbt", dbt, dbtSize);
  if (tableFd < 0 || memoFd < 0) {
    if (tableFd >= 0) close(tableFd);
    if (memoFd >= 0) close(memoFd);
    return 0;
  }
  DbfLayout layout;
  TableRepair repair;
  MemoFile memo;
  if (LoadLayout(tableFd, layout, &repair) == kOk) {
    const bool level3 = layout.version == 0x83;
    const bool memoOpen = memo.Open(PathOf(memoFd), level3, false) == kOk;
    std::vector<uint8_t> record(layout.recordSize);
    for (uint32_t n = 1; n <= layout.recordCount && n <= 64; ++n) {
      const uint64_t at = layout.headerSize + static_cast<uint64_t>(n - 1) * layout.recordSize;
      if (!ReadAt(tableFd, at, record.data(), record.size())) break;
      for (const DbfField& f : layout.fields) {
        if (f.offset + f.width > record.size()) __builtin_trap();  // the header check must prevent this
        const uint8_t* bytes = record.data() + f.offset;
        FieldValue value;
        bool blank = false;
        DecodeFieldValue(f, bytes, kTranslateLogical, value, blank, layout.level);
        DecodeFieldValue(f, bytes, kTranslateNative, value, blank, layout.level);
        uint32_t block = 0;
        std::string text;
        if (IsMemoLetter(f.type) && memoOpen && MemoBlockOf(f, bytes, block)) memo.Read(block, text);
      }
    }
  }
  // The memo reader on its own, at blocks named by the input.
  for (const bool level3 : {true, false}) {
    if (memo.Open(PathOf(memoFd), level3, false) != kOk) continue;
    std::string text;
    for (uint32_t block : {1u, 2u, dbfSize > 4 ? Get32(dbf) : 3u}) memo.Read(block, text);
  }
  memo.Close();
  TableRights rights;
  ReadProtectedRights(PathOf(tableFd), rights);
  UsersFileHandle users = 0;
  if (OpenUsersFile(PathOf(memoFd), "", users) == kOk) {
    for (uint16_t entry = 1; entry <= 64; ++entry) {
      UserRecord user;
      user.entry = entry;
      const Result r = GetUser(users, user);
      if (r != kOk && r != kRecordDeleted) break;
    }
    CloseUsersFile(users);
  }
  close(tableFd);
  close(memoFd);
  ClearErrorChain();
  return 0;
}
