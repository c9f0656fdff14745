// .dbt memo files. All numbers little-endian.
//
// Block 0, the header (one block):
//   0  4  next free block
//   4  4  reserved (0)
//   8  8  table base name, zero-padded (levels 4+; zero at level 3)
//   16 1  0x03 at level 3; levels 4+: 16 4 reserved (00 00 02 01)
//   20 2  block size (levels 4+; level 3 blocks are always 512)
//   rest  zero to the end of the block
// Values start on a block boundary; the field holds the block number as text.
//   level 3:  the bytes, then 0x1A 0x1A; zero-padded to the block end
//   level 4+: 0 2 FF FF, 2 2 08 00, 4 4 length counting these 8 bytes, then
//             the bytes; zero-padded to the block end
#include "vxe/dbt_memo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "vxe/dbf_format.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

constexpr uint32_t kLevel3BlockSize = 512;
constexpr uint8_t kValueSignature[4] = {0xFF, 0xFF, 0x08, 0x00};

std::vector<uint8_t> HeaderBlock(bool level3, uint32_t blockSize, uint32_t nextFree, const std::string& baseName) {
  std::vector<uint8_t> block(level3 ? kLevel3BlockSize : blockSize, 0);
  Put32(block.data(), nextFree);
  if (level3) {
    block[16] = 0x03;
  } else {
    for (size_t i = 0; i < 8 && i < baseName.size(); ++i) block[8 + i] = static_cast<uint8_t>(baseName[i]);
    block[18] = 0x02;
    block[19] = 0x01;
    Put16(block.data() + 20, static_cast<uint16_t>(blockSize));
  }
  return block;
}

// The memo file's append lock, held while new blocks are taken and the
// header's next free block is written.
struct AppendLock {
  int fd = -1;
  Result Take(int file) {
    if (!TakeShortLock(file, kAppendRegion)) return Fail(kFileLocked);
    fd = file;
    return kOk;
  }
  ~AppendLock() {
    if (fd >= 0) Unlock(fd, kAppendRegion);
  }
};

}  // namespace

MemoFile::~MemoFile() { Close(); }

Result MemoFile::Create(const std::string& path, bool level3, uint32_t blockSize, const std::string& tableBaseName) {
  if (!level3 && (blockSize < 64 || blockSize > 32768 || blockSize % 64 != 0)) return Fail(kInvalidParameter);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(errno == EACCES ? kNoWriteAccess : kPathNotFound, kContextFile, path, errno);
  const std::vector<uint8_t> header = HeaderBlock(level3, blockSize, 1, tableBaseName);
  const bool ok = WriteAt(fd, 0, header.data(), header.size());
  close(fd);
  return ok ? kOk : Fail(0x2406, kContextFile, path, errno);
}

Result MemoFile::Open(const std::string& path, bool level3, bool writable) {
  Close();
  fd_ = open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd_ < 0) return Fail(kMemoMissing, kContextFile, path, errno);
  path_ = path;
  level3_ = level3;
  writable_ = writable;
  if (Result r = ReadHeader()) {
    Close();
    return r;
  }
  return kOk;
}

Result MemoFile::ReadHeader() {
  uint8_t header[24];
  uint64_t size = 0;
  if (!FileSize(fd_, size) || !ReadAt(fd_, 0, header, sizeof header)) return Fail(kMemoCorrupt);
  nextFree_ = Get32(header);
  if (level3_) {
    blockSize_ = kLevel3BlockSize;
  } else {
    blockSize_ = Get16(header + 20);
    // Some writers leave the size at 0: their blocks are 512 bytes.
    if (blockSize_ == 0) blockSize_ = kLevel3BlockSize;
    if (blockSize_ < 64 || blockSize_ % 64 != 0) return Fail(kMemoCorrupt);
  }
  // Never trust the next-free word to lie inside the file's used blocks.
  const uint64_t usedBlocks = (size + blockSize_ - 1) / blockSize_;
  if (nextFree_ < usedBlocks) nextFree_ = static_cast<uint32_t>(std::min<uint64_t>(usedBlocks, 0xFFFFFFFFu));
  if (nextFree_ == 0) nextFree_ = 1;
  return kOk;
}

void MemoFile::Close() {
  CloseLocked(fd_);
  fd_ = -1;
}

Result MemoFile::Read(uint32_t block, std::string& value) {
  value.clear();
  if (block == 0) return kOk;
  if (fd_ < 0) return Fail(kMemoMissing);
  uint64_t size = 0;
  if (!FileSize(fd_, size)) return Fail(kMemoCorrupt);
  const uint64_t start = static_cast<uint64_t>(block) * blockSize_;
  if (start >= size) return Fail(kMemoCorrupt);
  if (!level3_) {
    uint8_t head[8];
    if (!ReadAt(fd_, start, head, 8) || std::memcmp(head, kValueSignature, 4) != 0) return Fail(kMemoCorrupt);
    const uint32_t length = Get32(head + 4);
    if (length < 8 || start + length > size) return Fail(kMemoCorrupt);
    value.resize(length - 8);
    if (!value.empty() && !ReadAt(fd_, start + 8, value.data(), value.size())) return Fail(kMemoCorrupt);
    return kOk;
  }
  // Level 3: up to the first 0x1A, or the end of the file.
  std::vector<char> chunk(kLevel3BlockSize);
  uint64_t at = start;
  while (at < size) {
    const long long n = ReadSomeAt(fd_, at, chunk.data(), chunk.size());
    if (n <= 0) return Fail(kMemoCorrupt);
    const void* end = std::memchr(chunk.data(), kEndOfData, static_cast<size_t>(n));
    if (end) {
      value.append(chunk.data(), static_cast<size_t>(static_cast<const char*>(end) - chunk.data()));
      return kOk;
    }
    value.append(chunk.data(), static_cast<size_t>(n));
    at += static_cast<uint64_t>(n);
  }
  return kOk;
}

Result MemoFile::Write(const std::string& value, uint32_t oldBlock, uint32_t& block) {
  block = 0;
  if (fd_ < 0) return Fail(kMemoMissing);
  if (!writable_) return Fail(kTableReadOnly);
  if (value.empty()) return kOk;
  std::vector<uint8_t> bytes;
  if (level3_) {
    if (value.find(static_cast<char>(kEndOfData)) != std::string::npos) return Fail(kInvalidParameter);
    bytes.assign(value.begin(), value.end());
    bytes.push_back(kEndOfData);
    bytes.push_back(kEndOfData);
  } else {
    if (value.size() > 0xFFFFFFFFull - 8) return Fail(kValueTooBig);
    bytes.resize(8 + value.size());
    std::memcpy(bytes.data(), kValueSignature, 4);
    Put32(bytes.data() + 4, static_cast<uint32_t>(bytes.size()));
    std::memcpy(bytes.data() + 8, value.data(), value.size());
  }
  const uint64_t blocks = (bytes.size() + blockSize_ - 1) / blockSize_;
  bytes.resize(blocks * blockSize_, 0);
  uint32_t target = 0;
  if (!level3_ && oldBlock != 0) {
    // In place when the old value's blocks hold the new one.
    uint8_t head[8];
    uint64_t size = 0;
    const uint64_t start = static_cast<uint64_t>(oldBlock) * blockSize_;
    if (FileSize(fd_, size) && start < size && ReadAt(fd_, start, head, 8) &&
        std::memcmp(head, kValueSignature, 4) == 0) {
      const uint64_t oldBlocks = (Get32(head + 4) + blockSize_ - 1) / blockSize_;
      if (oldBlocks >= blocks && start + oldBlocks * blockSize_ <= size) target = oldBlock;
    }
  }
  bool append = target == 0;
  AppendLock lock;
  if (append) {
    // Other cursors, of this process or another, may have added blocks since
    // this one read the header: the new blocks are taken under the memo
    // file's append lock from the header and size as they are now.
    if (Result r = lock.Take(fd_)) return r;
    if (Result r = ReadHeader()) return r;
    if (static_cast<uint64_t>(nextFree_) + blocks > 0xFFFFFFFFull) return Fail(kValueTooBig);
    target = nextFree_;
  }
  if (!WriteAt(fd_, static_cast<uint64_t>(target) * blockSize_, bytes.data(), bytes.size())) {
    return Fail(0x2406, kContextFile, path_, errno);
  }
  if (append) {
    nextFree_ = static_cast<uint32_t>(target + blocks);
    uint8_t word[4];
    Put32(word, nextFree_);
    if (!WriteAt(fd_, 0, word, 4)) return Fail(0x2406, kContextFile, path_, errno);
  }
  block = target;
  return kOk;
}

Result MemoFile::Reset(const std::string& tableBaseName) {
  if (fd_ < 0) return Fail(kMemoMissing);
  if (!writable_) return Fail(kTableReadOnly);
  const std::vector<uint8_t> header = HeaderBlock(level3_, blockSize_, 1, tableBaseName);
  if (!CutFile(fd_, 0) || !WriteAt(fd_, 0, header.data(), header.size())) return Fail(0x2406, kContextFile, path_, errno);
  nextFree_ = 1;
  return kOk;
}

}  // namespace vorn::vxe
