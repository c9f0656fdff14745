// .dbt memo files beside DBF tables: checked reads of memo values by block
// number, writes that reuse a value's blocks when it still fits (new blocks
// are taken under a lock, so that cursors sharing the file never take the
// same ones), and the empty file of a new or emptied table. Used by the
// cursor unit's blob calls.
#pragma once
#include <cstdint>
#include <string>
#include "vxe/types.h"

namespace vorn::vxe {

class MemoFile {
 public:
  MemoFile() = default;
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;
  ~MemoFile();

  // Creates (truncates) the file: `level3` selects 512-byte blocks ended by
  // 0x1A 0x1A, else `blockSize` (a multiple of 64, 64..32768) with headed values.
  static Result Create(const std::string& path, bool level3, uint32_t blockSize, const std::string& tableBaseName);
  Result Open(const std::string& path, bool level3, bool writable);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // The value at `block` (block 0 = none: empty). kMemoCorrupt for a block
  // past the end, a bad value header or a length past the end of the file.
  Result Read(uint32_t block, std::string& value);
  // Writes `value` and answers its block (0 for an empty value). `oldBlock`
  // is overwritten in place when the value fits in its blocks (level 4+).
  Result Write(const std::string& value, uint32_t oldBlock, uint32_t& block);
  // Back to the empty file (ZAP).
  Result Reset(const std::string& tableBaseName);
  uint32_t BlockSize() const { return blockSize_; }
  // Reads the header again (the file was written back behind this object).
  Result Reload() { return ReadHeader(); }

 private:
  Result ReadHeader();
  int fd_ = -1;
  std::string path_;  // named by a failed write (a full disk)
  bool level3_ = false;
  bool writable_ = false;
  uint32_t blockSize_ = 512;
  uint32_t nextFree_ = 1;
};

}  // namespace vorn::vxe
