// Index files in memory and on disk: the tags of an .mdx or the one index of
// an .ndx, each held as its sorted keys, read from the file's B-tree pages
// when first needed. A tag read from or written to a file holds its keys
// leaf by leaf as the file does, with the branch pages above them, so that
// the pages a change touched are written back alone (index_pages.cpp); a
// bulk change writes the whole file anew. Not for callers outside vxe/.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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

// One leaf page of a list that mirrors a file: how many entries of its chunk
// it holds, its block in the file (0: none yet), the branch page above it
// (0: it is the root) and whether it changed since it was last written.
struct LeafPage {
  uint32_t count = 0;
  uint32_t block = 0;
  uint32_t parent = 0;
  bool dirty = false;
};
// A leaf by where it lies: its chunk, and its place among the chunk's leaves.
struct LeafRef {
  size_t chunk = 0, leaf = 0;
};
// What an insert or an erase did to the leaves of a list that mirrors a file.
struct KeyEdit {
  LeafRef at;                // the leaf that took or lost the entry
  bool split = false;        // a new leaf (no block yet) follows `at`
  bool removed = false;      // the leaf at `at` lost its last entry and is gone: `gone` was it
  LeafPage gone;
  bool lastChanged = false;  // the last entry of the leaf at `at` is another one now
};

class KeyList {
 public:
  // leafCapacity > 0: the list mirrors a file's leaf pages of that many
  // entries at most (see LeafPage); 0: chunks of its own size.
  void Reset(size_t keyLength, size_t leafCapacity = 0);
  size_t KeyLength() const { return keyLength_; }
  size_t LeafCapacity() const { return leafCapacity_; }
  size_t Size() const { return size_; }
  // Takes entries already in order (in full leaves when the list mirrors pages).
  void Assign(std::vector<uint8_t>&& entries, size_t count);
  // Adds an entry (key, then the record number) after the last one.
  void Append(const uint8_t* entry);
  const uint8_t* KeyAt(KeyPosition p) const { return chunks_[p.chunk].bytes.data() + p.at * entrySize_; }
  uint32_t RecordAt(KeyPosition p) const;
  bool Valid(KeyPosition p) const { return p.chunk < chunks_.size() && p.at * entrySize_ < chunks_[p.chunk].bytes.size(); }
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
  KeyEdit Insert(const IndexTag& tag, const uint8_t* key, uint32_t recordNo);
  // Removes the entry of (key, record); false when there is none.
  bool Erase(const IndexTag& tag, const uint8_t* key, uint32_t recordNo, KeyEdit* edit = nullptr);
  // Every entry in order, key then record number (little-endian).
  template <typename F>
  void ForEach(F f) const {
    for (const Chunk& c : chunks_)
      for (size_t i = 0; i < c.bytes.size() / entrySize_; ++i)
        f(c.bytes.data() + i * entrySize_, RecordOf(c.bytes.data() + i * entrySize_));
  }

  // ---- the leaves of a list that mirrors a file ----
  // The leaves as read from a file, their entries in order; each leaf's
  // count tells how many of them it holds.
  void AssignLeaves(std::vector<uint8_t>&& entries, const std::vector<LeafPage>& leaves);
  size_t LeafTotal() const { return leafTotal_; }
  bool FirstLeaf(LeafRef& r) const;  // false: no leaf
  bool NextLeaf(LeafRef& r) const;   // false past the last
  bool PriorLeaf(LeafRef& r) const;  // false before the first
  LeafPage& Leaf(LeafRef r) { return chunks_[r.chunk].leaves[r.leaf]; }
  const LeafPage& Leaf(LeafRef r) const { return chunks_[r.chunk].leaves[r.leaf]; }
  // The leaf that holds the entry at p (past the last entry: the last leaf).
  LeafRef LeafHolding(KeyPosition p) const;
  const uint8_t* LeafEntries(LeafRef r) const;  // the leaf's first entry
  const uint8_t* LeafLast(LeafRef r) const;     // its last entry
  void MarkDirty(LeafRef r);
  size_t DirtyLeafCount() const { return dirtyLeaves_; }
  // The leaves changed since the last call, their flags cleared.
  std::vector<LeafRef> TakeDirtyLeaves();
  // The entries of a leaf replaced by `count` (at least one) others, as
  // another process rewrote its page; the leaf keeps its place.
  void ReplaceLeaf(LeafRef r, const uint8_t* entries, uint32_t count);
  // Leaves of a list made anew from a file's pages (ResyncLeaves): a run of
  // this list's own leaves, unchanged, or one leaf read again.
  struct LeafSource {
    LeafPage page;               // not kept: the leaf's page
    std::vector<uint8_t> bytes;  // not kept: its entries
    bool kept = false;
    LeafRef old, lastRef;        // kept: the run's first and last leaf of this list
    size_t run = 1;              // kept: how many leaves
    uint32_t parent = 0;         // kept: the branch above them now
  };
  // Makes the list the leaves given, in order; chunks whose leaves all stay
  // are moved, not copied. False (the list then unusable) when a leaf of
  // this list is named twice.
  bool ResyncLeaves(std::vector<LeafSource>&& leaves);

 private:
  struct Chunk {
    std::vector<uint8_t> bytes;
    std::vector<LeafPage> leaves;  // lists that mirror a file: the leaves the bytes fill
  };
  uint32_t RecordOf(const uint8_t* entry) const;
  template <typename Before>
  KeyPosition Partition(Before before) const;
  template <bool Upper>
  KeyPosition TextPartition(const IndexTag& tag, const uint8_t* key, size_t length) const;
  template <bool Upper, bool Group, bool Descending>
  KeyPosition WeightedPartition(const LanguageDriverDesc& driver, const uint8_t* key, size_t length) const;
  static bool WeightedText(const IndexTag& tag);
  size_t Count(size_t chunk) const { return chunks_[chunk].bytes.size() / entrySize_; }
  // The leaf of chunk `chunk` that holds entry `at` of it (an entry one past
  // the chunk's last: its last leaf), and where the leaf begins.
  size_t LeafOf(size_t chunk, size_t at, size_t& start) const;
  void InsertChunk(size_t at, Chunk&& chunk);
  void EraseChunk(size_t at);
  void SplitChunk(size_t chunk);  // at the leaf boundary nearest its middle
  void RebuildLastEntries();
  void SyncLastEntry(size_t chunk);  // after a change of that chunk
  size_t keyLength_ = 0, entrySize_ = 4, size_ = 0;
  size_t leafCapacity_ = 0, leafTotal_ = 0;
  std::vector<Chunk> chunks_;
  // The last entry of every chunk, side by side: the first steps of a
  // search stay in this small array instead of visiting each chunk.
  std::vector<uint8_t> lastEntries_;
  // Chunks that hold a dirty leaf, and how many leaves are dirty.
  std::vector<size_t> dirtyChunks_;
  size_t dirtyLeaves_ = 0;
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
  // The branch pages of a loaded tag, by block: the pages below each (in
  // order), the last key under each of them and the branch above (0: the
  // root). Leaves are the key list's (LeafPage).
  struct Branch {
    uint32_t parent = 0;
    std::vector<uint32_t> children;
    std::vector<uint8_t> lastKeys;  // keyLength bytes a child
    bool dirty = false;
  };
  std::unordered_map<uint32_t, Branch> branches;
  std::vector<uint32_t> dirtyBranches;
  bool headerDirty = false;     // the tag header (its root) is to be written
  bool emptyRootDirty = false;  // the tag lost its last key: its root leaf is to be written empty
  // The keys mirror the file's pages, so that a change is written page by
  // page (else the next flush writes the whole file).
  bool shaped = false;
  uint32_t storedKeyCount = 0;  // the key count the file's header gives (when it gives one)
  bool hasStoredKeyCount = false;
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

// What this engine keeps in the header bytes outside readers pass over
// (index_pages.cpp gives the layout): the mark "not known to agree with its
// table", a change counter, where the log of the blocks the latest flushes
// wrote lies, the table's record count the keys were made for and each tag's
// key count.
struct ChangeArea {
  bool ours = false;     // the bytes are this engine's (else all below is as if zero)
  bool mark = false;
  uint32_t counter = 0;
  uint32_t floor = 0;    // readers that last saw a counter below this read every page again
  uint32_t agreedCount = 0;
  uint32_t logBlock = 0;  // the change log's first block (0: none yet)
  uint16_t logHead = 0, logUsed = 0;  // its next slot, and the slots in use
  std::vector<uint32_t> keyCounts;    // by tag
  // The log's entries as read (ReadChangeLog): (counter of the flush,
  // block), oldest first.
  std::vector<std::pair<uint32_t, uint32_t>> ring;
};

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
  // Held open while the file is in use: its locks and page writes.
  int fd = -1;
  bool writable = false;
  uint32_t nextBlock = 0;      // the next block past the file's pages
  std::vector<uint32_t> freeBlocks;  // pages no tag points at any more
  // The change area of the header (index_pages.cpp) as last read or written.
  ChangeArea area;
  // The cursor and its call (Cursor::entries) that last found the change
  // counter where this process left it.
  CursorHandle checkedBy = 0;
  uint64_t checkedIn = 0;
  bool marked = false;         // this process set the mark and has not cleared it yet
  bool wholeDue = false;       // the next flush writes the whole file
  bool rebuildDue = false;     // the keys are to be made again from the records
  bool stale = false;          // found not to agree with its table when first opened
  bool writerLock = false;     // this process holds the writer region
  bool pending = false;        // in the list of files the next flush point writes
  std::vector<CursorHandle> writers;  // cursors whose writes it waits for
};

// Opens and checks a file (or reads the one open on `fd`): header, tag
// table and tag headers (kIndexMissing with the index's name). Keys are read
// later (LoadKeys).
Result ReadIndexFile(const std::string& path, bool mdx, IndexFile& file, int fd = -1);
// The tags' key counts as the change area gives them.
void ApplyStoredKeyCounts(IndexFile& file);
// Most keys a page of the file holds for a key of `keyLength` bytes.
uint16_t KeysPerPage(const IndexFile& file, uint16_t keyLength);
// Reads a tag's pages (index_pages.cpp): kIndexMissing with the file's name
// when a page points outside the file or into a loop, holds more keys than
// fit or none where keys must be, when the keys are out of order or fewer
// than the header gives, or when a key names record 0 or one past
// `recordCount` (then `pastTable` is set: an index of more records than the
// table's).
Result LoadKeys(const IndexFile& file, IndexTag& tag, uint32_t recordCount, bool* pastTable = nullptr);
uint16_t KeyItemLength(const IndexFile& file, uint16_t keyLength);
// Writes the whole file anew (every tag's keys must be loaded): into a new
// file that replaces the old in one rename, or over the old file in place
// (`inPlace`, header last), for a file others have open. Afterwards the tags
// mirror the pages written.
Result WriteIndexFile(IndexFile& file, bool inPlace = false);
// The bytes of one file as WriteIndexFile writes it (for the writer and
// tests); with `shape` the tags take the pages' blocks (and the file the
// change area written), as WriteIndexFile needs.
std::vector<uint8_t> EncodeIndexFile(IndexFile& file, bool shape = false);

// Page bytes (blockSize of them) as the file holds them: a leaf of `count`
// entries (key, then record number, as a KeyList holds them); a branch over
// `children` with the last key below each; a tag header of an .mdx; the file
// header (.mdx: header and tag table, 2048 bytes; .ndx: its one page) with
// the change area given.
void EncodeLeaf(const IndexFile& file, const IndexTag& tag, const uint8_t* entries, uint32_t count, uint8_t* page);
void EncodeBranch(const IndexFile& file, const IndexTag& tag, const std::vector<uint32_t>& children,
                  const uint8_t* lastKeys, uint8_t* page);
void EncodeTagHeader(const IndexFile& file, const IndexTag& tag, uint8_t* page);
void EncodeFileHeader(const IndexFile& file, const ChangeArea& area, uint8_t* header);
size_t FileHeaderSize(const IndexFile& file);
void EncodeChangeArea(const ChangeArea& area, bool mdx, uint8_t* header);
void DecodeChangeArea(const uint8_t* header, bool mdx, size_t tags, ChangeArea& area);

// ---- page by page (index_pages.cpp) ----
// Bookkeeping of the pages after an insert or an erase of a tag's key.
void NotePageEdit(IndexFile& file, IndexTag& tag, const KeyEdit& edit);
// Whether the next flush should write the whole file (a tag not mirrored
// page by page, or changes to a large part of it).
bool WholeFileDue(const IndexFile& file);
// Writes the pages the tags' changes touched, children before the pages that
// point at them, the header last with the mark cleared and the counter raised.
// `shared`: others may have the file open, and the blocks written go to the
// change log, for them to read again.
Result WriteChangedPages(IndexFile& file, uint32_t agreedCount, bool shared);
// Reads the entries of the change log an area names into its ring.
Result ReadChangeLog(IndexFile& file, ChangeArea& area);
// Reads the file header (FileHeaderSize bytes) and its change area from the file.
Result ReadChangeArea(IndexFile& file, std::vector<uint8_t>& header, ChangeArea& area);
// Sets the mark on disk (before a record changes).
Result WriteMark(IndexFile& file);
// Whether the file's change counter moved since this process read or wrote
// it (another process flushed): one small read.
bool ChangeCounterMoved(const IndexFile& file);
// Brings the loaded tags up to the file as another process left it: the
// pages the change area names since this process's counter read again, or
// every tag dropped (to be read again when needed) when it names too few.
Result ResyncTags(IndexFile& file, const std::vector<uint8_t>& header, const ChangeArea& area, uint32_t recordCount);

}  // namespace vorn::vxe
