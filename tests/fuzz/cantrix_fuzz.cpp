// Fuzz target for the readers of the second table format and of what lies
// beside such a table: a rollback journal a dead process left (a damaged one
// must stop the recovery with the table as it was), the .db header and field
// list, the walk along the chain of data blocks (links past the end or back
// to a block already read must stop it), the stored values of every record
// read, the .MB blob reader at the pointers the records hold, the index
// files (.PX, one .X?? and one .XG?) and the .VAL checks and rules (a
// checks file given as the table is read against itself).
// Built with clang's libFuzzer by tests/fuzz/build.sh.
//
// Input: parts, each a 2-byte little-endian length n and n bytes (the last
// one takes what is left): the .db, the .MB, the .PX, the .X02, the .XG0,
// the .VAL and the .db's journal. An empty part is no file. The files live
// in a scratch folder of the process's own, emptied before every input.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_format.h"
#include "vxe/cantrix_index.h"
#include "vxe/file_io.h"
#include "vxe/journal.h"
#include "vxe/result_codes.h"

using namespace vorn::vxe;

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

void EmptyFolder() {
  DIR* dir = opendir(Folder().c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") unlink((Folder() + "/" + name).c_str());
  }
  closedir(dir);
}

void RemoveFolder() {
  EmptyFolder();
  rmdir(Folder().c_str());
}

std::vector<uint8_t> Contents(const std::string& path) {
  std::vector<uint8_t> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  uint64_t size = 0;
  if (FileSize(fd, size)) {
    bytes.resize(size);
    if (!ReadAt(fd, 0, bytes.data(), size)) bytes.clear();
  }
  close(fd);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char scratch[] = "/tmp/cantrix_fuzz.XXXXXX";
  if (!mkdtemp(scratch)) std::abort();
  Folder() = scratch;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EmptyFolder();
  const std::string db = Folder() + "/t.db";
  const char* names[] = {"t.db", "t.mb", "t.px", "t.x02", "t.xg0", "t.val", "t.db.jnl"};
  for (const char* name : names) {
    if (size == 0) break;
    size_t n = size;
    if (size >= 2) {
      n = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
      data += 2;
      size -= 2;
    }
    if (n > 0) {
      const int fd = open((Folder() + "/" + name).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
      if (fd < 0 || !WriteAt(fd, 0, data, n)) std::abort();
      close(fd);
    }
    data += n;
    size -= n;
  }
  // A journal that cannot be applied leaves the table as it was.
  const std::vector<uint8_t> before = Contents(db);
  if (RecoverFamily(db) != kOk && Contents(db) != before) __builtin_trap();

  const int tableFd = open(db.c_str(), O_RDONLY | O_CLOEXEC);
  const int blobFd = open((Folder() + "/t.mb").c_str(), O_RDONLY | O_CLOEXEC);
  CantrixLayout layout;
  if (tableFd >= 0 && LoadCantrixLayout(tableFd, layout) == kOk) {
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
    std::vector<CantrixIndexDef> defs;
    ReadCantrixIndexes(db, layout, defs);
    for (const CantrixIndexDef& d : defs)
      if (!CantrixIndexFits(layout, d)) __builtin_trap();  // the reader must refuse what does not fit
    // The .val against the table, or (a checks file given as the table)
    // against itself.
    std::vector<ValidityCheck> checks;
    std::vector<IntegrityRule> rules;
    const Result read = layout.fileType == 8 ? DecodeCantrixChecks(tableFd, "val", layout, checks, &rules)
                                             : ReadCantrixChecks(db, layout, checks, &rules);
    if (read == kOk) {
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
