// Index files in memory and on disk: the tags of an .mdx or the one index of
// an .ndx, each held as its sorted keys, read from the file's B-tree pages
// when first needed and written back as a new tree, bottom-up, into a fresh
// file that replaces the old one in one rename. Not for callers outside vxe/.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "vxe/index.h"
#include "vxe/langdriver.h"

namespace vorn::vxe {

// Sorted (key, record number) entries, in chunks so that an insert or a
// delete moves a few hundred entries, never the whole tag.
struct KeyPosition {
  size_t chunk = 0, at = 0;
};

struct IndexTag;
// <0, 0, >0 over `length` bytes of two keys of the tag (defined below).
int CompareTagKeys(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length);
// CompareTagKeys of the keys that are not text in a collation.
int CompareOtherTagKeys(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length);
// Whether the entries of the keys that begin with the same `length` bytes
// may lie apart: text cut short in a collation that weighs the primaries of
// the whole key before its other levels ("Ba", "bb", "Bc", "bd" order so,
// and the keys beginning "b" have one beginning "B" between them). The
// entries whose first bytes have the same primary weights do lie together:
// a search finds that group and passes over the entries in it that differ.
bool PrefixScattered(const IndexTag& tag, size_t length);
// The order of those groups: CompareTagKeys over `length` bytes, at the
// primary level alone where the prefix is scattered.
int CompareKeyGroups(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length);

class KeyList {
 public:
  void Reset(size_t keyLength);
  size_t KeyLength() const { return keyLength_; }
  size_t Size() const { return size_; }
  // Takes entries already in order.
  void Assign(std::vector<uint8_t>&& entries, size_t count);
  // Adds an entry (key, then the record number) after the last one.
  void Append(const uint8_t* entry);
  const uint8_t* KeyAt(KeyPosition p) const { return chunks_[p.chunk].data() + p.at * entrySize_; }
  uint32_t RecordAt(KeyPosition p) const;
  bool Valid(KeyPosition p) const { return p.chunk < chunks_.size() && p.at * entrySize_ < chunks_[p.chunk].size(); }
  KeyPosition First() const { return {0, 0}; }
  KeyPosition End() const { return {chunks_.size(), 0}; }
  bool Next(KeyPosition& p) const;  // false past the last
  bool Prior(KeyPosition& p) const; // false before the first
  KeyPosition Last() const;
  // The first entry whose key (first `length` bytes) is not below `key`
  // (with `recordNo`, entries of an equal key before that record are below).
  // A scattered prefix (PrefixScattered): the first entry of its group.
  KeyPosition LowerBound(const IndexTag& tag, const uint8_t* key, size_t length, uint32_t recordNo = 0) const;
  // The first entry whose key prefix is above `key` (a scattered prefix:
  // the first past its group).
  KeyPosition UpperBound(const IndexTag& tag, const uint8_t* key, size_t length) const;
  void Insert(const IndexTag& tag, const uint8_t* key, uint32_t recordNo);
  // Removes the entry of (key, record); false when there is none.
  bool Erase(const IndexTag& tag, const uint8_t* key, uint32_t recordNo);
  // Every entry in order, key then record number (little-endian).
  template <typename F>
  void ForEach(F f) const {
    for (const std::vector<uint8_t>& c : chunks_)
      for (size_t i = 0; i < c.size() / entrySize_; ++i) f(c.data() + i * entrySize_, RecordOf(c.data() + i * entrySize_));
  }

 private:
  uint32_t RecordOf(const uint8_t* entry) const;
  template <typename Before>
  KeyPosition Partition(Before before) const;
  template <bool Upper>
  KeyPosition TextPartition(const IndexTag& tag, const uint8_t* key, size_t length) const;
  static bool WeightedText(const IndexTag& tag);
  size_t Count(size_t chunk) const { return chunks_[chunk].size() / entrySize_; }
  void RebuildLastEntries();
  void SyncLastEntry(size_t chunk);  // after a change of that chunk
  size_t keyLength_ = 0, entrySize_ = 4, size_ = 0;
  std::vector<std::vector<uint8_t>> chunks_;
  // The last entry of every chunk, side by side: the first steps of a
  // search stay in this small array instead of visiting each chunk.
  std::vector<uint8_t> lastEntries_;
};

// One field of a key made of several (the indexes of .db tables): its key
// form and where it lies in the key.
struct KeyPart {
  int field = 0;  // 0-based
  uint16_t type = kKeyChar, offset = 0, length = 0;
};

struct IndexTag {
  std::string name;            // tag name (upper case); empty in an .ndx; a .db table's index name
  std::string keyExpression, forExpression;
  uint16_t keyType = kKeyChar;
  uint16_t keyLength = 0;
  uint16_t unique = 0;
  bool primary = false;        // the table's primary key (a distinct tag; a .db table's primary index)
  bool descending = false;
  int keyField = -1;           // 0-based field when the key is one field of the table
  std::vector<KeyPart> parts;  // a key of several fields (then keyField is -1)
  // A .db table's primary or unique index: a second live record of a key
  // is refused, and every entry is kept (a deleted record's too).
  bool refuseDuplicates = false;
  const LanguageDriverDesc* driver = nullptr;  // the collation of character keys
  uint32_t headerBlock = 0;    // where the tag header was read
  uint32_t rootBlock = 0;
  bool loaded = false;         // keys read from the file
  uint64_t version = 0;        // raised by every change of the keys
  KeyList keys;
  ExpObj* keyObject = nullptr;  // made when keys are first built from records
  ExpObj* forObject = nullptr;
  CursorHandle objectOwner = 0;
};

// Keys of several fields, part by part, each by its own kind.
int CompareCompositeKeys(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length);

// Text keys are compared here, inline: every step of a key search asks.
inline int CompareTagKeys(const IndexTag& tag, const uint8_t* a, const uint8_t* b, size_t length) {
  if (!tag.parts.empty()) return CompareCompositeKeys(tag, a, b, length);
  if ((tag.keyType != kKeyChar && tag.keyType != kKeyLogical) || !tag.driver)
    return CompareOtherTagKeys(tag, a, b, length);
  int c = CompareNative(*tag.driver, reinterpret_cast<const char*>(a), length, reinterpret_cast<const char*>(b), length);
  c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return tag.descending ? -c : c;
}

struct IndexFile {
  std::string path;
  bool mdx = true;
  // An index of a .db table's working copy: one tag, never written as a
  // file of its own (the table unit writes the format's index files).
  bool cantrix = false;
  bool production = false;
  uint32_t blockSize = 1024;   // bytes per page (.ndx: 512)
  std::string tableName;       // .mdx: the data file's name without extension
  uint8_t created[3] = {};     // YY MM DD
  std::vector<std::shared_ptr<IndexTag>> tags;
  bool dirty = false;
  int users = 0;               // cursors that have it open
};

// Opens and checks a file: header, tag table and tag headers (kHeaderCorrupt
// or kIndexMissing with the index's name). Keys are read later (LoadKeys).
Result ReadIndexFile(const std::string& path, bool mdx, IndexFile& file);
// Reads a tag's pages: kFileCorrupt when a page points outside the file,
// into a loop, or holds more keys than fit, or when a key names record 0 or
// one past `recordCount` (an index of other records than the table's).
Result LoadKeys(const IndexFile& file, IndexTag& tag, uint32_t recordCount);
// Writes the whole file anew (every tag's keys must be loaded).
Result WriteIndexFile(IndexFile& file);
// The bytes of one file as WriteIndexFile writes it (for the writer and tests).
std::vector<uint8_t> EncodeIndexFile(const IndexFile& file);

}  // namespace vorn::vxe
