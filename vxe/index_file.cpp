// Index files: sorted key lists, key order by key type, and the .mdx and
// .ndx file layouts.
//
// Block numbers count 512-byte units from the start of the file in both
// kinds. All words are little-endian.
//
// .mdx (multi-tag file), block size B (SET IBLOCK x 512, at least 1024):
//   file header, offset 0 (the first 544 bytes of block 0):
//     0  1  version (2)
//     1  3  created YY MM DD (year from 1900)
//     4 16  data file name without extension, zero-padded
//    20  2  block size in 512-byte units
//    22  2  block size in bytes
//    24  1  production index (1: opens with its table)
//    25  1  tag table slots (48)
//    26  1  tag table entry length (32)
//    28  2  tags in use
//    32  4  blocks in the file (the next free block)
//    36  4  free list (0), 40 4 free blocks (0)
//    44  3  last update YY MM DD
//   tag table, offset 544, 47 entries of 32 bytes (ends at 2048, block 4):
//     0  4  block of the tag header
//     4 11  tag name, zero-padded
//    15  1  key format (0x10)
//    16  1  left, 17 right, 18 back thread: entry numbers (1-based) of the
//           tag names' binary search tree, 0 none
//    19  1  0x02
//    20  1  key type letter: C, N or D
//   tag header, one page at its block:
//     0  4  root page block
//     4  4  blocks the tag uses (header included)
//     8  1  key format: 0x08 descending, 0x40 unique
//     9  1  key type letter
//    10  2  the engine's key type (513 ...)
//    12  2  key length
//    14  2  most keys per page
//    18  2  key item length (4 + key length, rounded up to 4)
//    23  1  0x40 when unique
//    24 221 key expression, zero-terminated
//   246  1  1 when a FOR condition exists; 247 1 33 for distinct
//   248  1  1 when the distinct tag is the table's primary key
//   256 221 FOR condition, zero-terminated
//   page (B bytes):
//     0  4  number of keys n
//     4  4  0
//     8     n items of key item length: a 4-byte pointer then the key;
//           leaves point at record numbers and item n's pointer is 0;
//           branches point at child pages, item i's key being the last key
//           below child i, and item n holds only the pointer to the last child.
//
// .ndx (one index), 512-byte blocks:
//   header, block 0:
//     0  4  root page block
//     4  4  blocks in the file
//    12  2  key length
//    14  2  most keys per page
//    16  2  key type: 0 character, 1 numeric (doubles; dates as Julian days)
//    18  2  key item length (8 + key length, rounded up to 4)
//    20  2  the engine's key type (513 ...)
//    23  1  1 when unique
//    24     key expression, zero-terminated (at most 220 characters)
//   page: 0 4 number of keys n; then items: 4-byte child block (0 in
//   leaves), 4-byte record number (0 in branches), the key; a branch has an
//   item n with only its child pointer.
#include "vxe/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "vxe/dbf_format.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

constexpr size_t kChunkTarget = 256;
constexpr size_t kChunkMax = 512;
constexpr uint32_t kMdxHeaderBlocks = 4;
constexpr size_t kTagTableOffset = 544;
constexpr size_t kTagEntrySize = 32;
constexpr size_t kMaxTags = 47;
constexpr size_t kNdxBlock = 512;
constexpr size_t kExpressionRoom = 221;
constexpr int kMaxDepth = 32;

int CompareDoubles(const uint8_t* a, const uint8_t* b) {
  double x, y;
  std::memcpy(&x, a, 8);
  std::memcpy(&y, b, 8);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Packed decimals: sign, then the exponent of the normalised 0.ddd form,
// then the digits.
int CompareBcd(const uint8_t* a, const uint8_t* b) {
  auto sign = [](const uint8_t* p) {
    const uint16_t w = Get16(p);
    if (((w >> 10) & 0x1F) == 0) return 0;
    return (w & 0x8000) ? -1 : 1;
  };
  const int sa = sign(a), sb = sign(b);
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  int c = static_cast<int>(Get16(a) & 0x3FF) - static_cast<int>(Get16(b) & 0x3FF);
  if (c == 0) c = std::memcmp(a + 2, b + 2, 10);
  if (c == 0) return 0;
  return (c < 0 ? -1 : 1) * sa;
}

// Two texts of one length by the primary weights of their bytes alone.
int ComparePrimaries(const LanguageDriverDesc& driver, const uint8_t* a, const uint8_t* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const uint16_t pa = driver.primary[a[i]], pb = driver.primary[b[i]];
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  return 0;
}

uint16_t KeyItemLength(const IndexFile& file, uint16_t keyLength) {
  const uint32_t extra = file.mdx ? 4 : 8;
  return static_cast<uint16_t>((keyLength + extra + 3) / 4 * 4);
}

uint16_t KeysPerPage(const IndexFile& file, uint16_t keyLength) {
  const uint32_t item = KeyItemLength(file, keyLength);
  // The page keeps room for a branch's last pointer.
  const uint32_t header = file.mdx ? 8 : 4;
  return static_cast<uint16_t>((file.blockSize - header - (file.mdx ? 4 : 8)) / item);
}

char TypeLetter(uint16_t keyType) {
  switch (keyType) {
    case kKeyBcd: case kKeyNumber: case kKeyNumericField: return 'N';
    case kKeyDate: return 'D';
    default: return 'C';
  }
}

void PutText(uint8_t* at, const std::string& text, size_t room) {
  std::memcpy(at, text.data(), std::min(text.size(), room - 1));
}

std::string GetText(const uint8_t* at, size_t room) {
  const size_t n = strnlen(reinterpret_cast<const char*>(at), room);
  std::string s(reinterpret_cast<const char*>(at), n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Today(uint8_t out[3]) {
  const time_t now = time(nullptr);
  struct tm t;
  localtime_r(&now, &t);
  out[0] = static_cast<uint8_t>(t.tm_year);
  out[1] = static_cast<uint8_t>(t.tm_mon + 1);
  out[2] = static_cast<uint8_t>(t.tm_mday);
}

}  // namespace

int CompareOtherTagKeys(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length) {
  int c;
  const bool whole = length >= tag.keyLength;
  switch (tag.keyType) {
    case kKeyChar:
    case kKeyLogical:
      c = std::memcmp(a, b, length);
      break;
    case kKeyNumericField:
    case kKeyDate:
    case kKeyNumber:
      c = whole ? CompareDoubles(a, b) : std::memcmp(a, b, length);
      break;
    case kKeyBcd:
      c = whole ? CompareBcd(a, b) : std::memcmp(a, b, length);
      break;
    default:
      c = std::memcmp(a, b, length);
  }
  c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return tag.descending ? -c : c;
}

bool PrefixScattered(const IndexTag& tag, size_t length) {
  return length < tag.keyLength && tag.parts.empty() && (tag.keyType == kKeyChar || tag.keyType == kKeyLogical) &&
         tag.driver && tag.driver->weighted;
}

int CompareKeyGroups(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length) {
  if (!PrefixScattered(tag, length)) return CompareTagKeys(tag, a, b, length);
  const int c = ComparePrimaries(*tag.driver, a, b, length);
  return tag.descending ? -c : c;
}

int CompareCompositeKeys(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length) {
  int c = 0;
  for (const KeyPart& p : tag.parts) {
    if (p.offset >= length) break;
    const size_t n = std::min<size_t>(p.length, length - p.offset);
    const uint8_t* x = a + p.offset;
    const uint8_t* y = b + p.offset;
    if ((p.type == kKeyChar || p.type == kKeyLogical) && tag.driver) {
      c = CompareNative(*tag.driver, reinterpret_cast<const char*>(x), n, reinterpret_cast<const char*>(y), n);
    } else if ((p.type == kKeyDate || p.type == kKeyNumber || p.type == kKeyNumericField) && n == p.length) {
      c = CompareDoubles(x, y);
    } else {
      c = std::memcmp(x, y, n);
    }
    if (c != 0) break;
  }
  c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return tag.descending ? -c : c;
}

// ---- KeyList ----

void KeyList::Reset(size_t keyLength) {
  keyLength_ = keyLength;
  entrySize_ = keyLength + 4;
  size_ = 0;
  chunks_.clear();
  lastEntries_.clear();
}

void KeyList::RebuildLastEntries() {
  lastEntries_.resize(chunks_.size() * entrySize_);
  for (size_t i = 0; i < chunks_.size(); ++i)
    std::memcpy(lastEntries_.data() + i * entrySize_, chunks_[i].data() + chunks_[i].size() - entrySize_, entrySize_);
}

void KeyList::SyncLastEntry(size_t chunk) {
  if (lastEntries_.size() != chunks_.size() * entrySize_) return RebuildLastEntries();
  const std::vector<uint8_t>& c = chunks_[chunk];
  std::memcpy(lastEntries_.data() + chunk * entrySize_, c.data() + c.size() - entrySize_, entrySize_);
}

uint32_t KeyList::RecordAt(KeyPosition p) const { return Get32(KeyAt(p) + keyLength_); }
uint32_t KeyList::RecordOf(const uint8_t* entry) const { return Get32(entry + keyLength_); }

void KeyList::Assign(std::vector<uint8_t>&& entries, size_t count) {
  chunks_.clear();
  size_ = count;
  for (size_t i = 0; i < count; i += kChunkTarget) {
    const size_t n = std::min(kChunkTarget, count - i);
    chunks_.emplace_back(entries.begin() + static_cast<ptrdiff_t>(i * entrySize_),
                         entries.begin() + static_cast<ptrdiff_t>((i + n) * entrySize_));
  }
  RebuildLastEntries();
}

void KeyList::Append(const uint8_t* entry) {
  if (chunks_.empty() || Count(chunks_.size() - 1) >= kChunkTarget) {
    chunks_.emplace_back();
    chunks_.back().reserve(kChunkTarget * entrySize_);
  }
  chunks_.back().insert(chunks_.back().end(), entry, entry + entrySize_);
  ++size_;
  if (lastEntries_.size() < chunks_.size() * entrySize_) lastEntries_.resize(chunks_.size() * entrySize_);
  std::memcpy(lastEntries_.data() + (chunks_.size() - 1) * entrySize_, entry, entrySize_);
}

bool KeyList::Next(KeyPosition& p) const {
  if (p.chunk >= chunks_.size()) return false;
  if (++p.at < Count(p.chunk)) return true;
  p = {p.chunk + 1, 0};
  return p.chunk < chunks_.size();
}

bool KeyList::Prior(KeyPosition& p) const {
  if (p.at > 0 && p.chunk < chunks_.size()) {
    --p.at;
    return true;
  }
  if (p.chunk == 0) return false;
  p.chunk = std::min(p.chunk, chunks_.size()) - 1;
  p.at = Count(p.chunk) - 1;
  return true;
}

KeyPosition KeyList::Last() const {
  if (chunks_.empty()) return End();
  return {chunks_.size() - 1, Count(chunks_.size() - 1) - 1};
}

// The first entry for which `before` is false; entries for which it is
// true come first.
template <typename Before>
KeyPosition KeyList::Partition(Before before) const {
  size_t lo = 0, hi = chunks_.size();
  while (lo < hi) {  // the first chunk whose last entry is not before
    const size_t mid = (lo + hi) / 2;
    if (before(lastEntries_.data() + mid * entrySize_)) lo = mid + 1; else hi = mid;
  }
  if (lo == chunks_.size()) return End();
  size_t a = 0, b = Count(lo);
  while (a < b) {
    const size_t mid = (a + b) / 2;
    if (before(chunks_[lo].data() + mid * entrySize_)) a = mid + 1; else b = mid;
  }
  return {lo, a};
}

// Text keys in a weighted collation, the search of every SEEK: the tag's
// kind is looked at once, not at each step, and each step is the
// collation's shortcut inline (a prefix shorter than the key: its primary
// weights, the order its group keeps).
template <bool Upper>
KeyPosition KeyList::TextPartition(const IndexTag& tag, const uint8_t* key, size_t length) const {
  const LanguageDriverDesc& driver = *tag.driver;
  const char* k = reinterpret_cast<const char*>(key);
  const bool group = length < keyLength_;
  auto order = [&](const uint8_t* entry) {
    if (group) return ComparePrimaries(driver, entry, key, length);
    return CompareNative(driver, reinterpret_cast<const char*>(entry), length, k, length);
  };
  if (tag.descending) return Partition([&](const uint8_t* entry) { return Upper ? order(entry) >= 0 : order(entry) > 0; });
  return Partition([&](const uint8_t* entry) { return Upper ? order(entry) <= 0 : order(entry) < 0; });
}

bool KeyList::WeightedText(const IndexTag& tag) {
  return (tag.keyType == kKeyChar || tag.keyType == kKeyLogical) && tag.driver && tag.driver->weighted;
}

KeyPosition KeyList::LowerBound(const IndexTag& tag, const uint8_t* key, size_t length, uint32_t recordNo) const {
  if (recordNo == 0 && WeightedText(tag)) return TextPartition<false>(tag, key, length);
  return Partition([&](const uint8_t* entry) {
    const int c = CompareTagKeys(tag, entry, key, length);
    return c < 0 || (c == 0 && recordNo && Get32(entry + keyLength_) < recordNo);
  });
}

KeyPosition KeyList::UpperBound(const IndexTag& tag, const uint8_t* key, size_t length) const {
  if (WeightedText(tag)) return TextPartition<true>(tag, key, length);
  return Partition([&](const uint8_t* entry) { return CompareTagKeys(tag, entry, key, length) <= 0; });
}

void KeyList::Insert(const IndexTag& tag, const uint8_t* key, uint32_t recordNo) {
  KeyPosition p = LowerBound(tag, key, keyLength_, recordNo);
  if (chunks_.empty()) chunks_.emplace_back();
  if (p.chunk == chunks_.size()) p = {chunks_.size() - 1, Count(chunks_.size() - 1)};
  std::vector<uint8_t>& c = chunks_[p.chunk];
  uint8_t entry[512];
  std::memcpy(entry, key, keyLength_);
  Put32(entry + keyLength_, recordNo);
  c.insert(c.begin() + static_cast<ptrdiff_t>(p.at * entrySize_), entry, entry + entrySize_);
  ++size_;
  if (Count(p.chunk) > kChunkMax) {
    std::vector<uint8_t> tail(c.begin() + static_cast<ptrdiff_t>(kChunkTarget * entrySize_), c.end());
    c.resize(kChunkTarget * entrySize_);
    chunks_.insert(chunks_.begin() + static_cast<ptrdiff_t>(p.chunk + 1), std::move(tail));
  }
  SyncLastEntry(p.chunk);
}

bool KeyList::Erase(const IndexTag& tag, const uint8_t* key, uint32_t recordNo) {
  const KeyPosition p = LowerBound(tag, key, keyLength_, recordNo);
  if (!Valid(p) || RecordAt(p) != recordNo || CompareTagKeys(tag, KeyAt(p), key, keyLength_) != 0) return false;
  std::vector<uint8_t>& c = chunks_[p.chunk];
  c.erase(c.begin() + static_cast<ptrdiff_t>(p.at * entrySize_),
          c.begin() + static_cast<ptrdiff_t>((p.at + 1) * entrySize_));
  --size_;
  if (c.empty()) {
    chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(p.chunk));
    RebuildLastEntries();
  } else {
    SyncLastEntry(p.chunk);
  }
  return true;
}

// ---- reading ----

namespace {

struct Reader {
  int fd;
  uint64_t fileSize;
  const IndexFile& file;
  IndexTag& tag;
  std::vector<uint8_t> entries;
  size_t count = 0;
  std::vector<bool> seen;

  Result Page(uint32_t block, int depth) {
    const uint64_t at = static_cast<uint64_t>(block) * 512;
    if (block == 0 || (file.mdx && block < kMdxHeaderBlocks) || depth > kMaxDepth || at + file.blockSize > fileSize)
      return kFileCorrupt;
    if (seen.size() <= block) seen.resize(block + 1);
    if (seen[block]) return kFileCorrupt;
    seen[block] = true;
    std::vector<uint8_t> page(file.blockSize);
    if (!ReadAt(fd, at, page.data(), page.size())) return kFileCorrupt;
    const uint32_t n = Get32(page.data());
    const uint16_t item = KeyItemLength(file, tag.keyLength);
    const size_t first = file.mdx ? 8 : 4;
    if (n > KeysPerPage(file, tag.keyLength) + 1u || first + (n + 1) * static_cast<size_t>(item) > page.size() + item)
      return kFileCorrupt;
    auto itemAt = [&](size_t i) { return page.data() + first + i * item; };
    bool leaf;
    if (file.mdx) {
      leaf = first + n * static_cast<size_t>(item) + 4 > page.size() || Get32(itemAt(n)) == 0;
    } else {
      leaf = n == 0 || Get32(itemAt(0)) == 0;
    }
    const size_t keyOffset = file.mdx ? 4 : 8;
    if (leaf) {
      for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* it = itemAt(i);
        const uint32_t record = file.mdx ? Get32(it) : Get32(it + 4);
        entries.insert(entries.end(), it + keyOffset, it + keyOffset + tag.keyLength);
        uint8_t r[4];
        Put32(r, record);
        entries.insert(entries.end(), r, r + 4);
        ++count;
      }
      return kOk;
    }
    if (first + (n + 1) * static_cast<size_t>(item) > page.size() + item - 4) return kFileCorrupt;
    for (uint32_t i = 0; i <= n; ++i) {
      if (Result r = Page(Get32(itemAt(i)), depth + 1)) return r;
    }
    return kOk;
  }
};

}  // namespace

Result LoadKeys(const IndexFile& file, IndexTag& tag, uint32_t recordCount) {
  tag.keys.Reset(tag.keyLength);
  if (tag.rootBlock == 0) {  // no keys yet
    tag.loaded = true;
    return kOk;
  }
  const int fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kIndexMissing, kContextIndex, file.path, errno);
  uint64_t size = 0;
  FileSize(fd, size);
  Reader reader{fd, size, file, tag, {}, 0, {}};
  // At most as many keys as items fit in the file.
  reader.entries.reserve(static_cast<size_t>(size / KeyItemLength(file, tag.keyLength) + 1) * (tag.keyLength + 4u));
  const Result r = reader.Page(tag.rootBlock, 0);
  close(fd);
  if (r) return Fail(r, kContextIndex, file.path);
  // The pages must hold the keys in order, each of a record of the table.
  const size_t entry = tag.keyLength + 4u;
  for (size_t i = 0; i < reader.count; ++i) {
    const uint32_t record = Get32(reader.entries.data() + i * entry + tag.keyLength);
    if (record == 0 || record > recordCount) return Fail(kFileCorrupt, kContextIndex, file.path);
  }
  for (size_t i = 1; i < reader.count; ++i) {
    const uint8_t* a = reader.entries.data() + (i - 1) * entry;
    const uint8_t* b = a + entry;
    const int c = CompareTagKeys(tag, a, b, tag.keyLength);
    if (c > 0) return Fail(kFileCorrupt, kContextIndex, file.path);
  }
  tag.keys.Assign(std::move(reader.entries), reader.count);
  tag.loaded = true;
  return kOk;
}

namespace {

uint16_t EngineTypeOf(char letter, uint16_t stored, uint16_t keyLength, bool mdx) {
  if (stored >= kKeyChar && stored <= kKeyBcd) return stored;
  if (letter == 'N') return mdx && keyLength == 12 ? kKeyBcd : kKeyNumericField;
  if (letter == 'D') return kKeyDate;
  return kKeyChar;
}

bool KeyFits(uint16_t type, uint16_t length) {
  if (length == 0 || length > 240) return false;
  switch (type) {
    case kKeyBcd: return length == 12;
    case kKeyNumericField: case kKeyNumber: case kKeyDate: case kKeyDateTime: case kKeyDouble: return length == 8;
    case kKeyTime: return length == 4;
    case kKeyLogical: return length == 1;
    default: return true;
  }
}

}  // namespace

Result ReadIndexFile(const std::string& path, bool mdx, IndexFile& file) {
  file.path = path;
  file.mdx = mdx;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kIndexMissing, kContextIndex, path, errno);
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  uint64_t size = 0;
  FileSize(fd, size);
  auto corrupt = [&]() { return Fail(kIndexMissing, kContextIndex, path); };
  if (!mdx) {
    uint8_t h[kNdxBlock];
    if (size < kNdxBlock || !ReadAt(fd, 0, h, sizeof h)) return corrupt();
    file.blockSize = kNdxBlock;
    auto tag = std::make_shared<IndexTag>();
    tag->rootBlock = Get32(h);
    tag->keyLength = Get16(h + 12);
    tag->keyType = EngineTypeOf(Get16(h + 16) ? 'N' : 'C', Get16(h + 20), tag->keyLength, false);
    tag->unique = h[23] ? 1 : 0;
    tag->keyExpression = GetText(h + 24, kExpressionRoom);
    if (!KeyFits(tag->keyType, tag->keyLength) || Get16(h + 18) != KeyItemLength(file, tag->keyLength) ||
        static_cast<uint64_t>(Get32(h + 4)) * 512 > size + kNdxBlock)
      return corrupt();
    if (tag->rootBlock && static_cast<uint64_t>(tag->rootBlock) * 512 + kNdxBlock > size) return corrupt();
    file.tags.push_back(std::move(tag));
    return kOk;
  }
  uint8_t h[2048];
  if (size < sizeof h || !ReadAt(fd, 0, h, sizeof h)) return corrupt();
  file.blockSize = Get16(h + 22);
  const uint16_t tagCount = Get16(h + 28);
  if (h[0] != 2 || file.blockSize < 1024 || file.blockSize % 512 || Get16(h + 20) * 512u != file.blockSize ||
      tagCount > kMaxTags || static_cast<uint64_t>(Get32(h + 32)) * 512 > size)
    return corrupt();
  std::memcpy(file.created, h + 1, 3);
  file.tableName = GetText(h + 4, 16);
  file.production = h[24] == 1;
  std::vector<uint8_t> th(file.blockSize);
  for (uint16_t i = 0; i < tagCount; ++i) {
    const uint8_t* e = h + kTagTableOffset + i * kTagEntrySize;
    auto tag = std::make_shared<IndexTag>();
    tag->headerBlock = Get32(e);
    tag->name = GetText(e + 4, 11);
    const uint64_t at = static_cast<uint64_t>(tag->headerBlock) * 512;
    if (tag->headerBlock < kMdxHeaderBlocks || at + file.blockSize > size || !ReadAt(fd, at, th.data(), th.size()))
      return corrupt();
    tag->rootBlock = Get32(th.data());
    tag->keyLength = Get16(th.data() + 12);
    tag->keyType = EngineTypeOf(static_cast<char>(th[9]), Get16(th.data() + 10), tag->keyLength, true);
    tag->descending = (th[8] & 0x08) != 0;
    tag->unique = th[247] == 33 ? 33 : ((th[8] & 0x40) || th[23] ? 1 : 0);
    tag->primary = tag->unique == 33 && th[248] == 1;
    tag->keyExpression = GetText(th.data() + 24, kExpressionRoom);
    if (th[246]) tag->forExpression = GetText(th.data() + 256, kExpressionRoom);
    if (!KeyFits(tag->keyType, tag->keyLength) || Get16(th.data() + 18) != KeyItemLength(file, tag->keyLength))
      return corrupt();
    if (tag->rootBlock && static_cast<uint64_t>(tag->rootBlock) * 512 + file.blockSize > size) return corrupt();
    file.tags.push_back(std::move(tag));
  }
  return kOk;
}

// ---- writing ----

namespace {

struct Writer {
  const IndexFile& file;
  std::vector<uint8_t> out;
  uint32_t nextBlock = 0;

  uint32_t NewPage() {
    const uint32_t block = nextBlock;
    nextBlock += file.blockSize / 512;
    out.resize(static_cast<size_t>(nextBlock) * 512, 0);
    return block;
  }
  uint8_t* At(uint32_t block) { return out.data() + static_cast<size_t>(block) * 512; }

  // The tree of one tag, bottom-up; answers the root block (0: no keys).
  uint32_t Tree(const IndexTag& tag) {
    const uint16_t item = KeyItemLength(file, tag.keyLength);
    const uint16_t perPage = KeysPerPage(file, tag.keyLength);
    const size_t first = file.mdx ? 8 : 4;
    const size_t keyOffset = file.mdx ? 4 : 8;
    struct Child {
      uint32_t block;
      std::vector<uint8_t> lastKey;
      uint32_t lastRecord;
    };
    std::vector<Child> level;
    uint32_t page = 0, n = 0;
    auto closeLeaf = [&](const uint8_t* lastKey, uint32_t lastRecord) {
      Put32(At(page), n);
      level.push_back({page, std::vector<uint8_t>(lastKey, lastKey + tag.keyLength), lastRecord});
      n = 0;
    };
    const uint8_t* previous = nullptr;
    uint32_t previousRecord = 0;
    tag.keys.ForEach([&](const uint8_t* key, uint32_t record) {
      if (n == perPage) closeLeaf(previous, previousRecord);
      if (n == 0) page = NewPage();
      uint8_t* it = At(page) + first + static_cast<size_t>(n) * item;
      if (file.mdx) {
        Put32(it, record);
      } else {
        Put32(it + 4, record);
      }
      std::memcpy(it + keyOffset, key, tag.keyLength);
      ++n;
      previous = key;
      previousRecord = record;
    });
    if (n > 0) closeLeaf(previous, previousRecord);
    if (level.empty()) return 0;
    while (level.size() > 1) {
      std::vector<Child> upper;
      for (size_t i = 0; i < level.size();) {
        const size_t take = std::min<size_t>(perPage + 1u, level.size() - i);
        const uint32_t b = NewPage();
        uint8_t* p = At(b);
        Put32(p, static_cast<uint32_t>(take - 1));
        for (size_t j = 0; j < take; ++j) {
          uint8_t* it = p + first + j * item;
          Put32(it, level[i + j].block);
          if (j + 1 < take) std::memcpy(it + keyOffset, level[i + j].lastKey.data(), tag.keyLength);
        }
        upper.push_back({b, level[i + take - 1].lastKey, level[i + take - 1].lastRecord});
        i += take;
      }
      level = std::move(upper);
    }
    return level[0].block;
  }
};

// The tag names' binary search tree in the tag table: entry numbers are
// 1-based; each name goes left of a greater one.
void Threads(const IndexFile& file, uint8_t* table) {
  for (size_t i = 1; i < file.tags.size(); ++i) {
    size_t node = 0;
    for (;;) {
      uint8_t* e = table + node * kTagEntrySize;
      const bool left = file.tags[i]->name < file.tags[node]->name;
      uint8_t& link = e[left ? 16 : 17];
      if (link == 0) {
        link = static_cast<uint8_t>(i + 1);
        table[i * kTagEntrySize + 18] = static_cast<uint8_t>(node + 1);
        break;
      }
      node = link - 1u;
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeIndexFile(const IndexFile& file) {
  Writer w{file, {}, 0};
  // Room for every page at once: leaves full, a branch level above them.
  size_t pages = 8;
  for (const auto& t : file.tags) pages += 3 + t->keys.Size() * 11 / 10 / std::max<size_t>(1, KeysPerPage(file, t->keyLength));
  w.out.reserve(pages * file.blockSize);
  uint8_t today[3];
  Today(today);
  if (!file.mdx) {
    const IndexTag& tag = *file.tags.at(0);
    w.NewPage();
    uint32_t root = w.Tree(tag);
    // A tag without keys still has a root: an empty leaf.
    if (root == 0) root = w.NewPage();
    uint8_t* h = w.At(0);
    Put32(h, root);
    Put32(h + 4, w.nextBlock);
    Put16(h + 12, tag.keyLength);
    Put16(h + 14, KeysPerPage(file, tag.keyLength));
    Put16(h + 16, TypeLetter(tag.keyType) == 'C' ? 0 : 1);
    Put16(h + 18, KeyItemLength(file, tag.keyLength));
    Put16(h + 20, tag.keyType);
    h[23] = tag.unique ? 1 : 0;
    PutText(h + 24, tag.keyExpression, kExpressionRoom);
    return std::move(w.out);
  }
  w.nextBlock = kMdxHeaderBlocks;
  w.out.resize(kMdxHeaderBlocks * 512, 0);
  for (size_t i = 0; i < file.tags.size(); ++i) {
    const IndexTag& tag = *file.tags[i];
    const uint32_t start = w.nextBlock;
    const uint32_t header = w.NewPage();
    uint32_t root = w.Tree(tag);
    if (root == 0) root = w.NewPage();
    uint8_t* th = w.At(header);
    Put32(th, root);
    Put32(th + 4, w.nextBlock - start);
    th[8] = static_cast<uint8_t>((tag.descending ? 0x08 : 0) | (tag.unique ? 0x40 : 0));
    th[9] = static_cast<uint8_t>(TypeLetter(tag.keyType));
    Put16(th + 10, tag.keyType);
    Put16(th + 12, tag.keyLength);
    Put16(th + 14, KeysPerPage(file, tag.keyLength));
    Put16(th + 18, KeyItemLength(file, tag.keyLength));
    th[23] = tag.unique ? 0x40 : 0;
    PutText(th + 24, tag.keyExpression, kExpressionRoom);
    th[246] = tag.forExpression.empty() ? 0 : 1;
    th[247] = tag.unique == 33 ? 33 : 0;
    th[248] = tag.unique == 33 && tag.primary ? 1 : 0;
    PutText(th + 256, tag.forExpression, kExpressionRoom);
    uint8_t* e = w.At(0) + kTagTableOffset + i * kTagEntrySize;
    Put32(e, header);
    PutText(e + 4, tag.name, 12);
    e[15] = 0x10;
    e[19] = 0x02;
    e[20] = static_cast<uint8_t>(TypeLetter(tag.keyType));
  }
  uint8_t* h = w.At(0);
  Threads(file, h + kTagTableOffset);
  h[0] = 2;
  std::memcpy(h + 1, file.created[0] || file.created[1] ? file.created : today, 3);
  PutText(h + 4, file.tableName, 17);
  Put16(h + 20, static_cast<uint16_t>(file.blockSize / 512));
  Put16(h + 22, static_cast<uint16_t>(file.blockSize));
  h[24] = file.production ? 1 : 0;
  h[25] = 0x30;
  h[26] = kTagEntrySize;
  Put16(h + 28, static_cast<uint16_t>(file.tags.size()));
  Put32(h + 32, w.nextBlock);
  std::memcpy(h + 44, today, 3);
  return std::move(w.out);
}

Result WriteIndexFile(IndexFile& file) {
  if (file.cantrix) {
    file.dirty = false;
    return kOk;
  }
  const std::vector<uint8_t> bytes = EncodeIndexFile(file);
  std::string temp;
  const size_t slash = file.path.rfind('/');
  const std::string base = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
  const int fd = CreateUniqueBeside(file.path, "ZQV", ".tmp", temp);
  if (fd < 0) return Fail(0x2406, kContextIndex, file.path, errno);
  const bool ok = WriteAt(fd, 0, bytes.data(), bytes.size());
  struct stat st;
  // The new file keeps the old one's permissions.
  if (ok && stat(file.path.c_str(), &st) == 0) (void)fchmod(fd, st.st_mode & 07777);
  close(fd);
  // The new pages are complete before the name points at them: a killed
  // process leaves the old file or the new one, never a half-written index.
  if (!ok || rename(temp.c_str(), file.path.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    return Fail(0x2406, kContextIndex, base, e);
  }
  file.dirty = false;
  return kOk;
}

}  // namespace vorn::vxe
