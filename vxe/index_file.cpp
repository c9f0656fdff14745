// Index files: sorted key lists, key order by key type, and the .mdx and
// .ndx file layouts. Every tag has a root page, a tag without keys an
// empty leaf; only a root may be an empty page.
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
//    48 492 the change area: mark, change counter, ... (index_pages.cpp)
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
//   248 244 the change area (index_pages.cpp)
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
#include <tuple>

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
// Bytes alike weigh alike: the weights are looked up from the first byte
// that differs (a SEEK's every step of the search comes here).
[[gnu::always_inline]] inline int ComparePrimaries(const LanguageDriverDesc& driver, const uint8_t* a, const uint8_t* b,
                                                   size_t length) {
  for (size_t i = FirstDifference(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), length);
       i < length; ++i) {
    const uint16_t pa = driver.primary[a[i]], pb = driver.primary[b[i]];
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  return 0;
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

void KeyList::Reset(size_t keyLength, size_t leafCapacity) {
  keyLength_ = keyLength;
  entrySize_ = keyLength + 4;
  size_ = 0;
  leafCapacity_ = leafCapacity;
  leafTotal_ = 0;
  chunks_.clear();
  lastEntries_.clear();
  dirtyChunks_.clear();
  dirtyLeaves_ = 0;
}

void KeyList::RebuildLastEntries() {
  lastEntries_.resize(chunks_.size() * entrySize_);
  for (size_t i = 0; i < chunks_.size(); ++i)
    std::memcpy(lastEntries_.data() + i * entrySize_, chunks_[i].bytes.data() + chunks_[i].bytes.size() - entrySize_,
                entrySize_);
}

void KeyList::SyncLastEntry(size_t chunk) {
  if (lastEntries_.size() != chunks_.size() * entrySize_) return RebuildLastEntries();
  const std::vector<uint8_t>& c = chunks_[chunk].bytes;
  std::memcpy(lastEntries_.data() + chunk * entrySize_, c.data() + c.size() - entrySize_, entrySize_);
}

uint32_t KeyList::RecordAt(KeyPosition p) const { return Get32(KeyAt(p) + keyLength_); }
uint32_t KeyList::RecordOf(const uint8_t* entry) const { return Get32(entry + keyLength_); }

void KeyList::Assign(std::vector<uint8_t>&& entries, size_t count) {
  if (leafCapacity_) {
    std::vector<LeafPage> leaves;
    for (size_t i = 0; i < count; i += leafCapacity_)
      leaves.push_back({static_cast<uint32_t>(std::min(leafCapacity_, count - i)), 0, 0, false});
    return AssignLeaves(std::move(entries), leaves);
  }
  chunks_.clear();
  dirtyChunks_.clear();
  size_ = count;
  for (size_t i = 0; i < count; i += kChunkTarget) {
    const size_t n = std::min(kChunkTarget, count - i);
    Chunk c;
    c.bytes.assign(entries.begin() + static_cast<ptrdiff_t>(i * entrySize_),
                   entries.begin() + static_cast<ptrdiff_t>((i + n) * entrySize_));
    chunks_.push_back(std::move(c));
  }
  RebuildLastEntries();
}

void KeyList::AssignLeaves(std::vector<uint8_t>&& entries, const std::vector<LeafPage>& leaves) {
  chunks_.clear();
  dirtyChunks_.clear();
  dirtyLeaves_ = 0;
  size_ = 0;
  leafTotal_ = 0;
  size_t at = 0;
  for (const LeafPage& leaf : leaves) {
    if (leaf.count == 0) continue;  // an empty root: no entries
    if (chunks_.empty() || Count(chunks_.size() - 1) + leaf.count > kChunkTarget) chunks_.emplace_back();
    Chunk& c = chunks_.back();
    c.bytes.insert(c.bytes.end(), entries.begin() + static_cast<ptrdiff_t>(at * entrySize_),
                   entries.begin() + static_cast<ptrdiff_t>((at + leaf.count) * entrySize_));
    c.leaves.push_back(leaf);
    c.leaves.back().dirty = false;
    at += leaf.count;
    size_ += leaf.count;
    ++leafTotal_;
  }
  RebuildLastEntries();
}

void KeyList::Append(const uint8_t* entry) {
  const bool newChunk = chunks_.empty() || Count(chunks_.size() - 1) >= kChunkTarget;
  const bool newLeaf = leafCapacity_ && (newChunk || chunks_.back().leaves.back().count >= leafCapacity_);
  if (newChunk && (!leafCapacity_ || newLeaf)) {
    chunks_.emplace_back();
    chunks_.back().bytes.reserve(kChunkTarget * entrySize_);
  }
  Chunk& c = chunks_.back();
  if (newLeaf) {
    c.leaves.emplace_back();
    ++leafTotal_;
  }
  if (leafCapacity_) ++c.leaves.back().count;
  c.bytes.insert(c.bytes.end(), entry, entry + entrySize_);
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
[[gnu::always_inline]] inline KeyPosition KeyList::Partition(Before before) const {
  size_t lo = 0, hi = chunks_.size();
  while (lo < hi) {  // the first chunk whose last entry is not before
    const size_t mid = (lo + hi) / 2;
    if (before(lastEntries_.data() + mid * entrySize_)) lo = mid + 1; else hi = mid;
  }
  if (lo == chunks_.size()) return End();
  size_t a = 0, b = Count(lo);
  while (a < b) {
    const size_t mid = (a + b) / 2;
    if (before(chunks_[lo].bytes.data() + mid * entrySize_)) a = mid + 1; else b = mid;
  }
  return {lo, a};
}

// An entry against the key sought over `length` bytes in a weighted
// collation: by the primary weights alone for a prefix shorter than the key
// (`Group`), else as CompareNative orders texts of one length. Inline in
// the search, the first difference included: every step of a SEEK asks.
template <bool Group>
[[gnu::always_inline]] inline int WeightedOrder(const LanguageDriverDesc& driver, const uint8_t* entry, const uint8_t* key,
                                                size_t length) {
  size_t i = FirstDifferenceInline(reinterpret_cast<const char*>(entry), reinterpret_cast<const char*>(key), length);
  if (i == length) return 0;
  const uint16_t pa = driver.primary[entry[i]], pb = driver.primary[key[i]];
  if (pa != pb) return pa < pb ? -1 : 1;
  if constexpr (Group) {
    for (++i; i < length; ++i) {
      const uint16_t qa = driver.primary[entry[i]], qb = driver.primary[key[i]];
      if (qa != qb) return qa < qb ? -1 : 1;
    }
    return 0;
  } else {
    return CompareNativeRest(driver, reinterpret_cast<const char*>(entry) + i, length - i,
                             reinterpret_cast<const char*>(key) + i, length - i);
  }
}

template <bool Upper, bool Group, bool Descending>
KeyPosition KeyList::WeightedPartition(const LanguageDriverDesc& driver, const uint8_t* key, size_t length) const {
  return Partition([&](const uint8_t* entry) __attribute__((always_inline)) {
    const int c = WeightedOrder<Group>(driver, entry, key, length);
    if constexpr (Descending) return Upper ? c >= 0 : c > 0;
    return Upper ? c <= 0 : c < 0;
  });
}

// Text keys in a weighted collation, the search of every SEEK: the tag's
// kind is looked at once, not at each step, and each step is the
// collation's shortcut inline (a prefix shorter than the key: its primary
// weights, the order its group keeps).
template <bool Upper>
KeyPosition KeyList::TextPartition(const IndexTag& tag, const uint8_t* key, size_t length) const {
  const LanguageDriverDesc& driver = *tag.driver;
  const bool group = length < keyLength_;
  if (tag.descending) {
    return group ? WeightedPartition<Upper, true, true>(driver, key, length)
                 : WeightedPartition<Upper, false, true>(driver, key, length);
  }
  return group ? WeightedPartition<Upper, true, false>(driver, key, length)
               : WeightedPartition<Upper, false, false>(driver, key, length);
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

size_t KeyList::LeafOf(size_t chunk, size_t at, size_t& start) const {
  const std::vector<LeafPage>& leaves = chunks_[chunk].leaves;
  start = 0;
  for (size_t j = 0; j + 1 < leaves.size(); ++j) {
    if (at < start + leaves[j].count) return j;
    start += leaves[j].count;
  }
  return leaves.size() - 1;
}

void KeyList::InsertChunk(size_t at, Chunk&& chunk) {
  for (size_t& d : dirtyChunks_) d += d >= at ? 1 : 0;
  chunks_.insert(chunks_.begin() + static_cast<ptrdiff_t>(at), std::move(chunk));
  for (const LeafPage& leaf : chunks_[at].leaves) {
    if (leaf.dirty) {
      dirtyChunks_.push_back(at);
      break;
    }
  }
}

void KeyList::EraseChunk(size_t at) {
  dirtyChunks_.erase(std::remove(dirtyChunks_.begin(), dirtyChunks_.end(), at), dirtyChunks_.end());
  for (size_t& d : dirtyChunks_) d -= d > at ? 1 : 0;
  chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(at));
}

void KeyList::SplitChunk(size_t chunk) {
  Chunk& c = chunks_[chunk];
  const size_t half = Count(chunk) / 2;
  size_t cut = 1, start = c.leaves[0].count;
  while (cut + 1 < c.leaves.size() && start + c.leaves[cut].count <= half) start += c.leaves[cut++].count;
  Chunk tail;
  tail.bytes.assign(c.bytes.begin() + static_cast<ptrdiff_t>(start * entrySize_), c.bytes.end());
  tail.leaves.assign(c.leaves.begin() + static_cast<ptrdiff_t>(cut), c.leaves.end());
  c.bytes.resize(start * entrySize_);
  c.leaves.resize(cut);
  InsertChunk(chunk + 1, std::move(tail));
  RebuildLastEntries();
}

KeyEdit KeyList::Insert(const IndexTag& tag, const uint8_t* key, uint32_t recordNo) {
  KeyEdit edit;
  KeyPosition p = LowerBound(tag, key, keyLength_, recordNo);
  if (chunks_.empty()) {
    chunks_.emplace_back();
    if (leafCapacity_) {
      chunks_[0].leaves.emplace_back();
      leafTotal_ = 1;
    }
  }
  if (p.chunk == chunks_.size()) p = {chunks_.size() - 1, Count(chunks_.size() - 1)};
  size_t start = 0;
  const size_t j = leafCapacity_ ? LeafOf(p.chunk, p.at, start) : 0;
  std::vector<uint8_t>& c = chunks_[p.chunk].bytes;
  uint8_t entry[512];
  std::memcpy(entry, key, keyLength_);
  Put32(entry + keyLength_, recordNo);
  c.insert(c.begin() + static_cast<ptrdiff_t>(p.at * entrySize_), entry, entry + entrySize_);
  ++size_;
  if (!leafCapacity_) {
    if (Count(p.chunk) > kChunkMax) {
      Chunk tail;
      tail.bytes.assign(c.begin() + static_cast<ptrdiff_t>(kChunkTarget * entrySize_), c.end());
      c.resize(kChunkTarget * entrySize_);
      InsertChunk(p.chunk + 1, std::move(tail));
    }
    SyncLastEntry(p.chunk);
    return edit;
  }
  std::vector<LeafPage>& leaves = chunks_[p.chunk].leaves;
  LeafPage& leaf = leaves[j];
  const bool atEnd = p.at - start == leaf.count;
  ++leaf.count;
  edit.at = {p.chunk, j};
  edit.lastChanged = atEnd;
  MarkDirty(edit.at);
  if (leaf.count > leafCapacity_) {
    // A key past every other one starts a leaf of its own, so that keys
    // appended in order fill their leaves; elsewhere the leaf is halved.
    const bool lastLeaf = p.chunk + 1 == chunks_.size() && j + 1 == leaves.size();
    const uint32_t keep = lastLeaf && atEnd ? static_cast<uint32_t>(leafCapacity_) : leaf.count / 2;
    LeafPage added{leaf.count - keep, 0, leaf.parent, true};
    leaf.count = keep;
    edit.lastChanged = !(lastLeaf && atEnd);
    edit.split = true;
    leaves.insert(leaves.begin() + static_cast<ptrdiff_t>(j + 1), added);
    ++leafTotal_;
  }
  SyncLastEntry(p.chunk);
  if (Count(p.chunk) > kChunkMax && chunks_[p.chunk].leaves.size() > 1) {
    SplitChunk(p.chunk);
    const size_t stayed = chunks_[p.chunk].leaves.size();
    if (j >= stayed) edit.at = {p.chunk + 1, j - stayed};
  }
  return edit;
}

bool KeyList::Erase(const IndexTag& tag, const uint8_t* key, uint32_t recordNo, KeyEdit* edit) {
  const KeyPosition p = LowerBound(tag, key, keyLength_, recordNo);
  if (!Valid(p) || RecordAt(p) != recordNo || CompareTagKeys(tag, KeyAt(p), key, keyLength_) != 0) return false;
  KeyEdit local;
  KeyEdit& e = edit ? *edit : local;
  e = KeyEdit{};
  if (leafCapacity_) {
    size_t start = 0;
    const size_t j = LeafOf(p.chunk, p.at, start);
    std::vector<LeafPage>& leaves = chunks_[p.chunk].leaves;
    const bool wasLast = p.at - start + 1 == leaves[j].count;
    e.at = {p.chunk, j};
    if (--leaves[j].count == 0) {
      e.removed = true;
      e.gone = leaves[j];
      dirtyLeaves_ -= leaves[j].dirty ? 1 : 0;
      leaves.erase(leaves.begin() + static_cast<ptrdiff_t>(j));
      --leafTotal_;
    } else {
      e.lastChanged = wasLast;
      MarkDirty(e.at);
    }
  }
  std::vector<uint8_t>& c = chunks_[p.chunk].bytes;
  c.erase(c.begin() + static_cast<ptrdiff_t>(p.at * entrySize_),
          c.begin() + static_cast<ptrdiff_t>((p.at + 1) * entrySize_));
  --size_;
  if (c.empty()) {
    EraseChunk(p.chunk);
    RebuildLastEntries();
  } else {
    SyncLastEntry(p.chunk);
  }
  return true;
}

bool KeyList::FirstLeaf(LeafRef& r) const {
  r = {0, 0};
  return !chunks_.empty() && !chunks_[0].leaves.empty();
}

bool KeyList::NextLeaf(LeafRef& r) const {
  if (++r.leaf < chunks_[r.chunk].leaves.size()) return true;
  r = {r.chunk + 1, 0};
  return r.chunk < chunks_.size();
}

bool KeyList::PriorLeaf(LeafRef& r) const {
  if (r.leaf > 0) {
    --r.leaf;
    return true;
  }
  if (r.chunk == 0) return false;
  --r.chunk;
  r.leaf = chunks_[r.chunk].leaves.size() - 1;
  return true;
}

LeafRef KeyList::LeafHolding(KeyPosition p) const {
  if (p.chunk >= chunks_.size()) p = {chunks_.size() - 1, Count(chunks_.size() - 1)};
  size_t start = 0;
  return {p.chunk, LeafOf(p.chunk, p.at, start)};
}

const uint8_t* KeyList::LeafEntries(LeafRef r) const {
  const Chunk& c = chunks_[r.chunk];
  size_t start = 0;
  for (size_t j = 0; j < r.leaf; ++j) start += c.leaves[j].count;
  return c.bytes.data() + start * entrySize_;
}

const uint8_t* KeyList::LeafLast(LeafRef r) const {
  return LeafEntries(r) + (Leaf(r).count - 1) * entrySize_;
}

void KeyList::ReplaceLeaf(LeafRef r, const uint8_t* entries, uint32_t count) {
  Chunk& c = chunks_[r.chunk];
  const size_t start = static_cast<size_t>(LeafEntries(r) - c.bytes.data());
  LeafPage& leaf = c.leaves[r.leaf];
  const auto at = c.bytes.begin() + static_cast<ptrdiff_t>(start);
  c.bytes.erase(at, at + static_cast<ptrdiff_t>(leaf.count * entrySize_));
  c.bytes.insert(c.bytes.begin() + static_cast<ptrdiff_t>(start), entries, entries + count * entrySize_);
  size_ = size_ - leaf.count + count;
  leaf.count = count;
  SyncLastEntry(r.chunk);
}

void KeyList::MarkDirty(LeafRef r) {
  LeafPage& leaf = Leaf(r);
  if (leaf.dirty) return;
  leaf.dirty = true;
  ++dirtyLeaves_;
  if (std::find(dirtyChunks_.begin(), dirtyChunks_.end(), r.chunk) == dirtyChunks_.end()) dirtyChunks_.push_back(r.chunk);
}

std::vector<LeafRef> KeyList::TakeDirtyLeaves() {
  std::vector<LeafRef> out;
  std::sort(dirtyChunks_.begin(), dirtyChunks_.end());
  for (size_t k : dirtyChunks_) {
    if (k >= chunks_.size()) continue;
    std::vector<LeafPage>& leaves = chunks_[k].leaves;
    for (size_t j = 0; j < leaves.size(); ++j) {
      if (!leaves[j].dirty) continue;
      leaves[j].dirty = false;
      out.push_back({k, j});
    }
  }
  dirtyChunks_.clear();
  dirtyLeaves_ = 0;
  return out;
}

bool KeyList::ResyncLeaves(std::vector<LeafSource>&& sources) {
  std::vector<Chunk> out;
  std::vector<bool> moved(chunks_.size(), false);
  bool building = false;  // out.back() takes copied leaves
  auto copyIn = [&](const uint8_t* from, const LeafPage& page) {
    if (!building || out.back().bytes.size() / entrySize_ + page.count > kChunkTarget) {
      out.emplace_back();
      building = true;
    }
    Chunk& c = out.back();
    c.bytes.insert(c.bytes.end(), from, from + static_cast<size_t>(page.count) * entrySize_);
    c.leaves.push_back(page);
    c.leaves.back().dirty = false;
  };
  for (LeafSource& s : sources) {
    if (!s.kept) {
      if (s.page.count > 0) copyIn(s.bytes.data(), s.page);
      continue;
    }
    LeafRef at = s.old;
    for (size_t left = s.run; left > 0;) {
      if (at.chunk >= chunks_.size() || moved[at.chunk] || at.leaf >= chunks_[at.chunk].leaves.size()) return false;
      const size_t whole = chunks_[at.chunk].leaves.size();
      if (at.leaf == 0 && whole <= left) {
        // A chunk whose leaves all stay moves over whole.
        Chunk c = std::move(chunks_[at.chunk]);
        moved[at.chunk] = true;
        for (LeafPage& leaf : c.leaves) {
          leaf.parent = s.parent;
          leaf.dirty = false;
        }
        out.push_back(std::move(c));
        building = false;
        left -= whole;
        at = {at.chunk + 1, 0};
        continue;
      }
      LeafPage page = Leaf(at);
      page.parent = s.parent;
      copyIn(LeafEntries(at), page);
      if (--left > 0 && !NextLeaf(at)) return false;
    }
  }
  chunks_ = std::move(out);
  size_ = 0;
  leafTotal_ = 0;
  for (size_t i = 0; i < chunks_.size(); ++i) {
    size_ += Count(i);
    leafTotal_ += chunks_[i].leaves.size();
  }
  dirtyChunks_.clear();
  dirtyLeaves_ = 0;
  RebuildLastEntries();
  return true;
}

// ---- reading ----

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

Result ReadIndexFile(const std::string& path, bool mdx, IndexFile& file, int openFd) {
  file.path = path;
  file.mdx = mdx;
  const int fd = openFd >= 0 ? openFd : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kIndexMissing, kContextIndex, path, errno);
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) close(fd);
    }
  } closer{openFd >= 0 ? -1 : fd};
  uint64_t size = 0;
  FileSize(fd, size);
  auto corrupt = [&]() { return Fail(kIndexMissing, kContextIndex, path); };
  // Every tag has a root page past the header, also a tag without keys (an
  // empty leaf): a root of 0 is a damaged header.
  auto rootFits = [&](uint32_t root, uint32_t first) {
    return root >= first && static_cast<uint64_t>(root) * 512 + file.blockSize <= size;
  };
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
        static_cast<uint64_t>(Get32(h + 4)) * 512 > size + kNdxBlock || !rootFits(tag->rootBlock, 1))
      return corrupt();
    file.nextBlock = std::max<uint32_t>(Get32(h + 4), static_cast<uint32_t>((size + 511) / 512));
    DecodeChangeArea(h, false, 1, file.area);
    file.tags.push_back(std::move(tag));
    ApplyStoredKeyCounts(file);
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
  file.nextBlock = std::max<uint32_t>(Get32(h + 32), static_cast<uint32_t>((size + 511) / 512));
  DecodeChangeArea(h, true, tagCount, file.area);
  file.tags.clear();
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
    if (!KeyFits(tag->keyType, tag->keyLength) || Get16(th.data() + 18) != KeyItemLength(file, tag->keyLength) ||
        !rootFits(tag->rootBlock, kMdxHeaderBlocks))
      return corrupt();
    file.tags.push_back(std::move(tag));
  }
  ApplyStoredKeyCounts(file);
  return kOk;
}

void ApplyStoredKeyCounts(IndexFile& file) {
  for (size_t i = 0; i < file.tags.size(); ++i) {
    IndexTag& t = *file.tags[i];
    t.hasStoredKeyCount = file.area.ours && i < file.area.keyCounts.size();
    t.storedKeyCount = t.hasStoredKeyCount ? file.area.keyCounts[i] : 0;
  }
}

// ---- page bytes ----

namespace {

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


void EncodeLeaf(const IndexFile& file, const IndexTag& tag, const uint8_t* entries, uint32_t count, uint8_t* page) {
  std::memset(page, 0, file.blockSize);
  const uint16_t item = KeyItemLength(file, tag.keyLength);
  const size_t first = file.mdx ? 8 : 4, keyOffset = file.mdx ? 4 : 8, entry = tag.keyLength + 4u;
  Put32(page, count);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* it = page + first + static_cast<size_t>(i) * item;
    const uint8_t* e = entries + i * entry;
    Put32(file.mdx ? it : it + 4, Get32(e + tag.keyLength));
    std::memcpy(it + keyOffset, e, tag.keyLength);
  }
}

void EncodeBranch(const IndexFile& file, const IndexTag& tag, const std::vector<uint32_t>& children,
                  const uint8_t* lastKeys, uint8_t* page) {
  std::memset(page, 0, file.blockSize);
  const uint16_t item = KeyItemLength(file, tag.keyLength);
  const size_t first = file.mdx ? 8 : 4, keyOffset = file.mdx ? 4 : 8;
  Put32(page, static_cast<uint32_t>(children.size() - 1));
  for (size_t j = 0; j < children.size(); ++j) {
    uint8_t* it = page + first + j * item;
    Put32(it, children[j]);
    if (j + 1 < children.size()) std::memcpy(it + keyOffset, lastKeys + j * tag.keyLength, tag.keyLength);
  }
}

uint32_t TagBlocks(const IndexFile& file, const IndexTag& tag) {
  const size_t pages = 1 + std::max<size_t>(1, tag.keys.LeafTotal()) + tag.branches.size();
  return static_cast<uint32_t>(pages * (file.blockSize / 512));
}

void EncodeTagHeader(const IndexFile& file, const IndexTag& tag, uint8_t* th) {
  std::memset(th, 0, file.blockSize);
  Put32(th, tag.rootBlock);
  Put32(th + 4, TagBlocks(file, tag));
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
}

void EncodeFileHeader(const IndexFile& file, const ChangeArea& area, uint8_t* h) {
  uint8_t today[3];
  Today(today);
  if (!file.mdx) {
    const IndexTag& tag = *file.tags.at(0);
    std::memset(h, 0, kNdxBlock);
    Put32(h, tag.rootBlock);
    Put32(h + 4, file.nextBlock);
    Put16(h + 12, tag.keyLength);
    Put16(h + 14, KeysPerPage(file, tag.keyLength));
    Put16(h + 16, TypeLetter(tag.keyType) == 'C' ? 0 : 1);
    Put16(h + 18, KeyItemLength(file, tag.keyLength));
    Put16(h + 20, tag.keyType);
    h[23] = tag.unique ? 1 : 0;
    PutText(h + 24, tag.keyExpression, kExpressionRoom);
    EncodeChangeArea(area, false, h);
    return;
  }
  std::memset(h, 0, kMdxHeaderBlocks * 512);
  for (size_t i = 0; i < file.tags.size(); ++i) {
    const IndexTag& tag = *file.tags[i];
    uint8_t* e = h + kTagTableOffset + i * kTagEntrySize;
    Put32(e, tag.headerBlock);
    PutText(e + 4, tag.name, 12);
    e[15] = 0x10;
    e[19] = 0x02;
    e[20] = static_cast<uint8_t>(TypeLetter(tag.keyType));
  }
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
  Put32(h + 32, file.nextBlock);
  std::memcpy(h + 44, today, 3);
  EncodeChangeArea(area, true, h);
}

size_t FileHeaderSize(const IndexFile& file) { return file.mdx ? kMdxHeaderBlocks * 512 : kNdxBlock; }

// ---- writing the whole file ----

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

  // The tree of one tag, bottom-up: a leaf page for every leaf of its keys
  // (full leaves when they do not mirror pages yet), branches above them;
  // answers the root block (an empty leaf for a tag without keys). With
  // `shape`, the tag's leaves and branches take the blocks written.
  uint32_t Tree(IndexTag& tag, bool shape) {
    const uint16_t perPage = KeysPerPage(file, tag.keyLength);
    const size_t entry = tag.keyLength + 4u;
    struct Child {
      uint32_t block;
      const uint8_t* lastKey;
      bool leaf;
      LeafRef ref;
    };
    std::vector<Child> level;
    if (shape && tag.keys.LeafCapacity()) {
      tag.branches.clear();
      LeafRef r;
      for (bool more = tag.keys.FirstLeaf(r); more; more = tag.keys.NextLeaf(r)) {
        LeafPage& leaf = tag.keys.Leaf(r);
        const uint32_t b = NewPage();
        EncodeLeaf(file, tag, tag.keys.LeafEntries(r), leaf.count, At(b));
        leaf.block = b;
        leaf.parent = 0;
        leaf.dirty = false;
        level.push_back({b, tag.keys.LeafLast(r), true, r});
      }
      (void)tag.keys.TakeDirtyLeaves();
    } else {
      std::vector<uint8_t> run;
      uint32_t n = 0;
      auto closeLeaf = [&]() {
        const uint32_t b = NewPage();
        EncodeLeaf(file, tag, run.data(), n, At(b));
        level.push_back({b, nullptr, true, {}});
        n = 0;
        run.clear();
      };
      tag.keys.ForEach([&](const uint8_t* e, uint32_t) {
        run.insert(run.end(), e, e + entry);
        if (++n == perPage) closeLeaf();
      });
      if (n > 0) closeLeaf();
      // The last keys of the leaves just written, read back from their pages.
      for (Child& c : level) {
        const uint8_t* page = At(c.block);
        const uint32_t count = Get32(page);
        const uint16_t item = KeyItemLength(file, tag.keyLength);
        c.lastKey = page + (file.mdx ? 8 : 4) + (count - 1) * static_cast<size_t>(item) + (file.mdx ? 4 : 8);
      }
    }
    if (level.empty()) {
      const uint32_t b = NewPage();  // an empty leaf
      Put32(At(b), 0);
      return b;
    }
    while (level.size() > 1) {
      // As many branches as the children need, the children shared out
      // evenly: no branch is left with a single child.
      const size_t branches = (level.size() + perPage) / (perPage + 1u);
      std::vector<Child> upper;
      std::vector<uint8_t> keys;
      for (size_t i = 0, done = 0; i < branches; ++i) {
        const size_t take = (level.size() - done) / (branches - i);
        const uint32_t b = NewPage();
        std::vector<uint32_t> children;
        keys.clear();
        for (size_t j = done; j < done + take; ++j) {
          children.push_back(level[j].block);
          keys.insert(keys.end(), level[j].lastKey, level[j].lastKey + tag.keyLength);
        }
        EncodeBranch(file, tag, children, keys.data(), At(b));
        if (shape) {
          IndexTag::Branch& branch = tag.branches[b];
          branch.children = children;
          branch.lastKeys = keys;
          for (size_t j = done; j < done + take; ++j) {
            if (level[j].leaf) tag.keys.Leaf(level[j].ref).parent = b;
            else tag.branches[level[j].block].parent = b;
          }
        }
        upper.push_back({b, level[done + take - 1].lastKey, false, {}});
        done += take;
      }
      level = std::move(upper);
    }
    return level[0].block;
  }
};

}  // namespace

std::vector<uint8_t> EncodeIndexFile(IndexFile& file, bool shape) {
  Writer w{file, {}, 0};
  // Room for every page at once: leaves full, a branch level above them.
  size_t pages = 8;
  for (const auto& t : file.tags) pages += 3 + t->keys.Size() * 11 / 10 / std::max<size_t>(1, KeysPerPage(file, t->keyLength));
  w.out.reserve(pages * file.blockSize);
  w.nextBlock = static_cast<uint32_t>(FileHeaderSize(file) / 512);
  w.out.resize(FileHeaderSize(file), 0);
  // Without `shape` the tags keep where they are; the blocks written are
  // theirs only while the bytes are made.
  std::vector<std::pair<uint32_t, uint32_t>> kept;
  for (const auto& t : file.tags) kept.emplace_back(t->headerBlock, t->rootBlock);
  for (auto& t : file.tags) {
    IndexTag& tag = *t;
    if (file.mdx) tag.headerBlock = w.NewPage();
    tag.rootBlock = w.Tree(tag, shape);
    if (shape) {
      tag.shaped = tag.keys.LeafCapacity() != 0;
      tag.dirtyBranches.clear();
      tag.headerDirty = tag.emptyRootDirty = false;
    }
  }
  const uint32_t saved = file.nextBlock;
  file.nextBlock = w.nextBlock;
  // A whole file: its counter moves on and readers of an older one read it all again.
  ChangeArea area = file.area;
  area.ours = true;
  area.mark = false;
  area.counter = file.area.counter + 1;
  area.floor = area.counter;
  area.ring.clear();
  area.logBlock = 0;  // its blocks are pages of the new file
  area.logHead = area.logUsed = 0;
  area.keyCounts.clear();
  for (const auto& t : file.tags) area.keyCounts.push_back(static_cast<uint32_t>(t->keys.Size()));
  for (auto& t : file.tags) {
    if (file.mdx) {
      std::vector<uint8_t> th(file.blockSize);
      EncodeTagHeader(file, *t, th.data());
      std::memcpy(w.At(t->headerBlock), th.data(), th.size());
    }
  }
  EncodeFileHeader(file, area, w.out.data());
  if (shape) {
    file.area = area;
    file.freeBlocks.clear();
    ApplyStoredKeyCounts(file);
  } else {
    file.nextBlock = saved;
    for (size_t i = 0; i < file.tags.size(); ++i) std::tie(file.tags[i]->headerBlock, file.tags[i]->rootBlock) = kept[i];
  }
  return std::move(w.out);
}

Result WriteIndexFile(IndexFile& file, bool inPlace) {
  if (file.cantrix) {
    file.dirty = false;
    return kOk;
  }
  // The tags are written in full leaves, which their keys then mirror.
  for (auto& t : file.tags) {
    IndexTag& tag = *t;
    const uint16_t perPage = KeysPerPage(file, tag.keyLength);
    const size_t packed = (tag.keys.Size() + perPage - 1) / perPage;
    if (tag.keys.LeafCapacity() == perPage && tag.keys.LeafTotal() == packed) continue;
    KeyList fresh;
    fresh.Reset(tag.keyLength, perPage);
    tag.keys.ForEach([&](const uint8_t* e, uint32_t) { fresh.Append(e); });
    tag.keys = std::move(fresh);
    ++tag.version;
  }
  const ChangeArea before = file.area;
  const uint32_t nextBefore = file.nextBlock;
  const std::vector<uint8_t> bytes = EncodeIndexFile(file, true);
  // A write that fails names the whole path (a full disk says which disk).
  auto undo = [&](int e) {
    file.area = before;
    file.nextBlock = nextBefore;
    for (auto& t : file.tags) t->shaped = false;  // the next flush writes the whole file again
    return Fail(0x2406, kContextIndex, file.path, e);
  };
  if (inPlace && file.fd >= 0) {
    // Over the old file, the header last: until it is written the mark set
    // before tells every reader that the file is not to be trusted.
    // The room is taken first: a rewrite that stopped half way on a full
    // disk would leave pages of the new keys under the old header.
    const size_t head = FileHeaderSize(file);
    if (!ReserveRoom(file.fd, bytes.size())) return undo(errno);
    if (!WriteAt(file.fd, head, bytes.data() + head, bytes.size() - head) || !CutFile(file.fd, bytes.size()) ||
        !WriteAt(file.fd, 0, bytes.data(), head))
      return undo(errno);
    file.dirty = false;
    return kOk;
  }
  std::string temp;
  const int fd = CreateUniqueBeside(file.path, "ZQV", ".tmp", temp);
  if (fd < 0) return undo(errno);
  const bool ok = WriteAt(fd, 0, bytes.data(), bytes.size());
  struct stat st;
  // The new file keeps the old one's permissions.
  if (ok && stat(file.path.c_str(), &st) == 0) (void)fchmod(fd, st.st_mode & 07777);
  // The new pages are complete before the name points at them: a killed
  // process leaves the old file or the new one, never a half-written index.
  if (!ok || rename(temp.c_str(), file.path.c_str()) != 0) {
    const int e = errno;
    close(fd);
    unlink(temp.c_str());
    return undo(e);
  }
  // The descriptor held from now on is the new file's.
  CloseLocked(file.fd);
  if (file.writable) {
    file.fd = fd;
  } else {
    close(fd);
    file.fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  file.dirty = false;
  return kOk;
}

}  // namespace vorn::vxe
