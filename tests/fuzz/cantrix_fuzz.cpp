// Fuzz target for the readers of the second table format: the .db header
// and field list, the walk along the chain of data blocks (links past the
// end or back to a block already read must stop it), the stored values of
// every record read, the .MB blob reader at the pointers the records hold,
// and the .val reader (validity checks and integrity rules) over the same
// bytes as the .MB, against the table's fields.
// Built with clang's libFuzzer by tests/fuzz/build.sh.
//
// Input: a 2-byte little-endian length n, then n bytes of .db, then the .MB.
// Both live in memory files, so a run touches no folder.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_format.h"
#include "vxe/file_io.h"
#include "tests/fuzz/memory_file.h"
#include "vxe/result_codes.h"

using namespace vorn::vxe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t dbSize = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
  const int tableFd = MemoryFile("db", data + 2, dbSize);
  const int blobFd = MemoryFile("mb", data + 2 + dbSize, size - 2 - dbSize);
  CantrixLayout layout;
  if (tableFd >= 0 && blobFd >= 0 && LoadCantrixLayout(tableFd, layout) == kOk) {
    std::vector<std::vector<uint8_t>> records;
    ReadCantrixRecords(tableFd, layout, records);
    // A failed walk keeps what it read so far: decode those too.
    for (size_t n = 0; n < records.size() && n < 64; ++n) {
      if (records[n].size() != layout.recordSize) __builtin_trap();
      for (const CantrixField& f : layout.fields) {
        if (f.offset + f.size > records[n].size()) __builtin_trap();  // the header check must prevent this
        const uint8_t* raw = records[n].data() + f.offset;
        if (FindCantrixType(f.type)->blob) {
          std::string text;
          GetCantrixBlob(blobFd, f, raw, text);
          continue;
        }
        FieldValue value;
        bool blank = false;
        DecodeCantrixValue(f, raw, value, blank);
      }
    }
    EncodeCantrixHeader(layout);
    std::vector<ValidityCheck> checks;
    std::vector<IntegrityRule> rules;
    // A .val read against the table, or (a checks file given as the table)
    // against itself.
    const int valFd = layout.fileType == 8 ? tableFd : blobFd;
    if (DecodeCantrixChecks(valFd, "val", layout, checks, &rules) == kOk) {
      for (const IntegrityRule& r : rules) {
        if (r.fields.size() != r.otherFields.size()) __builtin_trap();
        for (uint16_t f : r.fields) {
          if (f == 0 || f > layout.fields.size()) __builtin_trap();
        }
      }
    }
  }
  if (tableFd >= 0) close(tableFd);
  if (blobFd >= 0) close(blobFd);
  ClearErrorChain();
  return 0;
}
