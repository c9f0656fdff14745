// Index files page by page: reading a tag's B-tree into keys that mirror its
// leaves, the bookkeeping of the pages an insert or an erase touches, the
// writes of the changed pages at a flush point, the change area of the
// header, and bringing a tag up to the pages another process wrote.
//
// The change area: header bytes that outside readers pass over (.mdx: the
// file header's bytes 48-259; .ndx: its header page's bytes 248-275, after
// the room of the key expression). Offsets from its start:
//     0  1  mark: 1 while the file is not known to agree with its table
//     1  1  1: the area is this engine's (else every field reads as 0)
//     2  2  slots of the change log in use
//     4  4  change counter, raised by every flush
//     8  4  log floor: a reader that last saw a counter below it reads every
//           page again (the log no longer names all that was written since)
//    12  4  the table's record count the keys were last made for
//    16  4  the change log's first block (0: none yet)
//    20  2  the change log's next slot
//    24     the key count of each tag (.mdx: 47 words; .ndx: one)
// The change log: 4096 bytes of blocks no page points at, 512 slots of
// (counter, block) words, in a ring: the pages the latest flushes of a
// shared file wrote, for the other processes that have it open to read
// again. A flush of a file open exclusively writes none (no one else reads
// the file meanwhile): it moves the floor up to its counter.
//
// The write order. Keys change in memory with their records; at a flush
// point (the end of the command or statement that changed records, see
// FlushIndexChanges) the pages they touched go to disk:
//   1. before the first record changes after a flush point, the mark goes
//      to disk (WriteMark); a shared writer holds the writer region of the
//      index file from then until the mark is cleared;
//   2. the record changes are written, and the table's record count goes
//      to the table header before any key that names a new record is
//      written (the flush publishes it first);
//   3. the changed leaves, then the changed branches, the deepest first,
//      then tag headers whose root moved: a page is always on disk before
//      the page that points at it, and a new page takes a block past every
//      page in use (or one no page points at any more);
//   4. the header last, in one write: mark cleared, counter raised, the
//      blocks just written added to the ring, the key counts.
// A reader therefore never meets a key that points past the table: the
// records and the count are on disk before the keys that name them. A
// process killed anywhere between 1 and 4 leaves the mark set, and the next
// open that has the table to itself (exclusive or shared) rebuilds the index,
// one made while others use the table refuses it, instead of trusting pages
// half written. A change of a large part of a tag writes the
// whole file instead (WriteIndexFile), as a bulk build does.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "vxe/dbf_format.h"
#include "vxe/file_io.h"
#include "vxe/index_file.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

constexpr size_t kMdxAreaAt = 48, kNdxAreaAt = 248;
constexpr size_t kMdxKeyCounts = 47;
constexpr size_t kLogBytes = 4096, kLogSlots = kLogBytes / 8;
constexpr uint32_t kMdxHeaderBlocks = 4;
constexpr int kMaxDepth = 32;

size_t AreaAt(bool mdx) { return mdx ? kMdxAreaAt : kNdxAreaAt; }
size_t KeyCountSlots(bool mdx) { return mdx ? kMdxKeyCounts : 1; }
size_t AreaSize(bool mdx) { return 24 + 4 * KeyCountSlots(mdx); }

Result Damaged(const IndexFile& file) { return Fail(kIndexMissing, kContextIndex, file.path); }

}  // namespace

void EncodeChangeArea(const ChangeArea& area, bool mdx, uint8_t* header) {
  uint8_t* a = header + AreaAt(mdx);
  std::memset(a, 0, AreaSize(mdx));
  a[0] = area.mark ? 1 : 0;
  a[1] = 1;
  Put16(a + 2, area.logUsed);
  Put32(a + 4, area.counter);
  Put32(a + 8, area.floor);
  Put32(a + 12, area.agreedCount);
  Put32(a + 16, area.logBlock);
  Put16(a + 20, area.logHead);
  for (size_t i = 0; i < KeyCountSlots(mdx) && i < area.keyCounts.size(); ++i) Put32(a + 24 + 4 * i, area.keyCounts[i]);
}

void DecodeChangeArea(const uint8_t* header, bool mdx, size_t tags, ChangeArea& area) {
  area = ChangeArea{};
  const uint8_t* a = header + AreaAt(mdx);
  if (a[1] != 1) return;
  area.ours = true;
  area.mark = a[0] != 0;
  area.logUsed = static_cast<uint16_t>(std::min<size_t>(Get16(a + 2), kLogSlots));
  area.counter = Get32(a + 4);
  area.floor = Get32(a + 8);
  area.agreedCount = Get32(a + 12);
  area.logBlock = Get32(a + 16);
  area.logHead = static_cast<uint16_t>(Get16(a + 20) % kLogSlots);
  for (size_t i = 0; i < std::min(tags, KeyCountSlots(mdx)); ++i) area.keyCounts.push_back(Get32(a + 24 + 4 * i));
}

Result ReadChangeLog(IndexFile& file, ChangeArea& area) {
  area.ring.clear();
  if (!area.logBlock || !area.logUsed) return kOk;
  std::vector<uint8_t> log(kLogBytes);
  if (file.fd < 0 || !ReadAt(file.fd, static_cast<uint64_t>(area.logBlock) * 512, log.data(), log.size()))
    return Fail(kIndexMissing, kContextIndex, file.path);
  for (size_t i = 0; i < area.logUsed; ++i) {
    const size_t slot = (area.logHead + kLogSlots - area.logUsed + i) % kLogSlots;
    area.ring.emplace_back(Get32(log.data() + 8 * slot), Get32(log.data() + 8 * slot + 4));
  }
  return kOk;
}

// ---- reading a tag ----

namespace {

// The walk of one tag's pages into entries, leaves and branches. Each page
// is read once; `known` (while bringing a tag up to date) supplies the
// pages that did not change since they were last read.
struct TreeReader {
  const IndexFile& file;
  const IndexTag& tag;
  int fd;
  uint64_t fileSize;
  uint32_t recordCount;
  std::vector<uint8_t> entries;
  std::vector<LeafPage> leaves;
  std::unordered_map<uint32_t, IndexTag::Branch> branches;
  std::unordered_set<uint32_t> seen;
  bool regular = true;   // every leaf fits the tag's capacity
  bool pastTable = false;
  int leafDepth = -1;

  // Reads the page at `block`; answers the entries' count of a leaf or the
  // children of a branch.
  Result Read(uint32_t block, int depth, std::vector<uint8_t>& page, bool& leaf, uint32_t& n) {
    const uint64_t at = static_cast<uint64_t>(block) * 512;
    if (block == 0 || (file.mdx && block < kMdxHeaderBlocks) || depth > kMaxDepth || at + file.blockSize > fileSize)
      return Damaged(file);
    if (!seen.insert(block).second) return Damaged(file);
    page.resize(file.blockSize);
    if (!ReadAt(fd, at, page.data(), page.size())) return Damaged(file);
    n = Get32(page.data());
    const uint16_t item = KeyItemLength(file, tag.keyLength);
    const size_t first = file.mdx ? 8 : 4;
    if (n > KeysPerPage(file, tag.keyLength) + 1u || first + (n + 1) * static_cast<size_t>(item) > page.size() + item)
      return Damaged(file);
    auto itemAt = [&](size_t i) { return page.data() + first + i * item; };
    if (file.mdx) {
      leaf = first + n * static_cast<size_t>(item) + 4 > page.size() || Get32(itemAt(n)) == 0;
    } else {
      leaf = n == 0 || Get32(itemAt(0)) == 0;
    }
    if (!leaf && first + (n + 1) * static_cast<size_t>(item) > page.size() + item - 4) return Damaged(file);
    return kOk;
  }

  void TakeLeaf(const std::vector<uint8_t>& page, uint32_t n, std::vector<uint8_t>& out) {
    const uint16_t item = KeyItemLength(file, tag.keyLength);
    const size_t first = file.mdx ? 8 : 4, keyOffset = file.mdx ? 4 : 8;
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* it = page.data() + first + i * static_cast<size_t>(item);
      const uint32_t record = file.mdx ? Get32(it) : Get32(it + 4);
      out.insert(out.end(), it + keyOffset, it + keyOffset + tag.keyLength);
      uint8_t r[4];
      Put32(r, record);
      out.insert(out.end(), r, r + 4);
    }
  }

  // A leaf at the depth of every other: the tree is balanced.
  Result LeafAt(int depth) {
    if (leafDepth < 0) leafDepth = depth;
    return leafDepth == depth ? kOk : Damaged(file);
  }

  // The whole subtree at `block`; `last` gets the index of its last entry
  // (unchanged when it has none).
  Result Walk(uint32_t block, uint32_t parent, int depth, size_t& last) {
    std::vector<uint8_t> page;
    bool leaf = false;
    uint32_t n = 0;
    if (Result r = Read(block, depth, page, leaf, n)) return r;
    if (leaf) {
      // Only a root may be empty (a tag without keys): an empty page below
      // a branch is a page that lost its keys.
      if (n == 0 && parent != 0) return Damaged(file);
      if (Result r = LeafAt(depth)) return r;
      TakeLeaf(page, n, entries);
      leaves.push_back({n, block, parent, false});
      regular = regular && n <= KeysPerPage(file, tag.keyLength);
      if (n > 0) last = entries.size() / (tag.keyLength + 4u) - 1;
      return kOk;
    }
    IndexTag::Branch branch;
    branch.parent = parent;
    const uint16_t item = KeyItemLength(file, tag.keyLength);
    const size_t first = file.mdx ? 8 : 4;
    for (uint32_t i = 0; i <= n; ++i) branch.children.push_back(Get32(page.data() + first + i * static_cast<size_t>(item)));
    for (uint32_t child : branch.children) {
      size_t childLast = SIZE_MAX;
      if (Result r = Walk(child, block, depth + 1, childLast)) return r;
      if (childLast == SIZE_MAX) return Damaged(file);
      const uint8_t* key = entries.data() + childLast * (tag.keyLength + 4u);
      branch.lastKeys.insert(branch.lastKeys.end(), key, key + tag.keyLength);
      last = childLast;
    }
    branches[block] = std::move(branch);
    return kOk;
  }

  // The entries must be in order and each name a record of the table.
  Result Check(const uint8_t* from, size_t count) {
    const size_t entry = tag.keyLength + 4u;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t record = Get32(from + i * entry + tag.keyLength);
      if (record == 0) return Damaged(file);
      if (record > recordCount) {
        pastTable = true;
        return Damaged(file);
      }
      if (i > 0 && CompareTagKeys(tag, from + (i - 1) * entry, from + i * entry, tag.keyLength) > 0) return Damaged(file);
    }
    return kOk;
  }
};

int OpenFor(const IndexFile& file, bool& opened) {
  opened = file.fd < 0;
  return opened ? open(file.path.c_str(), O_RDONLY | O_CLOEXEC) : file.fd;
}

}  // namespace

Result LoadKeys(const IndexFile& file, IndexTag& tag, uint32_t recordCount, bool* pastTable) {
  if (pastTable) *pastTable = false;
  const uint16_t perPage = KeysPerPage(file, tag.keyLength);
  tag.keys.Reset(tag.keyLength, perPage);
  tag.branches.clear();
  tag.dirtyBranches.clear();
  tag.headerDirty = tag.emptyRootDirty = false;
  bool opened = false;
  const int fd = OpenFor(file, opened);
  if (fd < 0) return Fail(kIndexMissing, kContextIndex, file.path, errno);
  uint64_t size = 0;
  FileSize(fd, size);
  TreeReader reader{file, tag, fd, size, recordCount, {}, {}, {}, {}};
  // At most as many keys as items fit in the file.
  reader.entries.reserve(static_cast<size_t>(size / KeyItemLength(file, tag.keyLength) + 1) * (tag.keyLength + 4u));
  size_t last = SIZE_MAX;
  Result r = reader.Walk(tag.rootBlock, 0, 0, last);
  if (opened) close(fd);
  const size_t count = reader.entries.size() / (tag.keyLength + 4u);
  if (r == kOk) r = reader.Check(reader.entries.data(), count);
  // A page zeroed or cut short loses keys the header still counts.
  if (r == kOk && tag.hasStoredKeyCount && count != tag.storedKeyCount) r = Damaged(file);
  if (r) {
    if (pastTable) *pastTable = reader.pastTable;
    tag.keys.Reset(tag.keyLength, perPage);
    tag.branches.clear();
    return r;
  }
  tag.keys.AssignLeaves(std::move(reader.entries), reader.leaves);
  tag.branches = std::move(reader.branches);
  tag.shaped = reader.regular;
  tag.loaded = true;
  return kOk;
}

// ---- the pages an edit touches ----

namespace {

struct PageBook {
  IndexFile& file;
  IndexTag& tag;

  uint32_t Allocate() {
    if (!file.freeBlocks.empty()) {
      const uint32_t b = file.freeBlocks.back();
      file.freeBlocks.pop_back();
      return b;
    }
    const uint32_t b = file.nextBlock;
    file.nextBlock += file.blockSize / 512;
    return b;
  }
  void Dirty(uint32_t block) {
    IndexTag::Branch& b = tag.branches[block];
    if (b.dirty) return;
    b.dirty = true;
    tag.dirtyBranches.push_back(block);
  }
  // The keys of this tag no longer mirror the pages: the next flush writes
  // the whole file.
  void GiveUp() { tag.shaped = false; }
  static size_t IndexOf(const IndexTag::Branch& b, uint32_t child) {
    for (size_t i = b.children.size(); i-- > 0;)
      if (b.children[i] == child) return i;
    return SIZE_MAX;
  }
  IndexTag::Branch* BranchAt(uint32_t block) {
    auto it = tag.branches.find(block);
    return it == tag.branches.end() ? nullptr : &it->second;
  }
  // The last key below `child` is `key` now: the branches above take it, up
  // to the first where it is a key of the page (the last child's key is
  // not on its page).
  bool PassLastKey(uint32_t child, uint32_t parent, const uint8_t* key) {
    const size_t n = tag.keyLength;
    while (parent) {
      IndexTag::Branch* p = BranchAt(parent);
      const size_t i = p ? IndexOf(*p, child) : SIZE_MAX;
      if (i == SIZE_MAX) return false;
      uint8_t* at = p->lastKeys.data() + i * n;
      if (std::memcmp(at, key, n) == 0) return true;
      std::memcpy(at, key, n);
      if (i + 1 < p->children.size()) {
        Dirty(parent);
        return true;
      }
      child = parent;
      parent = p->parent;
    }
    return true;
  }
  // Sets the parent of the pages `children` of a branch: leaves (by the
  // leaf `anchor` at place `anchorAt` among the branch's children) or branches.
  bool Reparent(const std::vector<uint32_t>& children, size_t from, uint32_t parent, const LeafRef* anchor,
                size_t anchorAt) {
    if (!anchor) {
      for (size_t j = from; j < children.size(); ++j) {
        IndexTag::Branch* b = BranchAt(children[j]);
        if (!b) return false;
        b->parent = parent;
      }
      return true;
    }
    LeafRef r = *anchor;
    for (size_t j = anchorAt; j < from; ++j)
      if (!tag.keys.NextLeaf(r)) return false;
    for (size_t j = anchorAt; j > from; --j)
      if (!tag.keys.PriorLeaf(r)) return false;
    for (size_t j = from; j < children.size(); ++j) {
      if (tag.keys.Leaf(r).block != children[j]) return false;
      tag.keys.Leaf(r).parent = parent;
      if (j + 1 < children.size() && !tag.keys.NextLeaf(r)) return false;
    }
    return true;
  }
  // A branch with more children than a page holds is split in two, and the
  // new one goes beside it in the branch above (a new root over both when it
  // was the root).
  bool Split(uint32_t block, const LeafRef* anchor, size_t anchorAt) {
    const size_t n = tag.keyLength;
    const size_t most = KeysPerPage(file, tag.keyLength) + 1u;
    IndexTag::Branch* p = BranchAt(block);
    if (!p || p->children.size() <= most) return p != nullptr;
    const size_t keep = p->children.size() / 2;
    const uint32_t added = Allocate();
    IndexTag::Branch q;
    q.parent = p->parent;
    q.children.assign(p->children.begin() + static_cast<ptrdiff_t>(keep), p->children.end());
    q.lastKeys.assign(p->lastKeys.begin() + static_cast<ptrdiff_t>(keep * n), p->lastKeys.end());
    if (!Reparent(p->children, keep, added, anchor, anchorAt)) return false;
    p->children.resize(keep);
    p->lastKeys.resize(keep * n);
    const uint32_t parent = p->parent;
    std::vector<uint8_t> pLast(p->lastKeys.end() - static_cast<ptrdiff_t>(n), p->lastKeys.end());
    std::vector<uint8_t> qLast(q.lastKeys.end() - static_cast<ptrdiff_t>(n), q.lastKeys.end());
    tag.branches[added] = std::move(q);
    Dirty(block);
    Dirty(added);
    if (parent == 0) {
      const uint32_t root = Allocate();
      IndexTag::Branch r;
      r.children = {block, added};
      r.lastKeys = pLast;
      r.lastKeys.insert(r.lastKeys.end(), qLast.begin(), qLast.end());
      tag.branches[root] = std::move(r);
      tag.branches[block].parent = tag.branches[added].parent = root;
      Dirty(root);
      tag.rootBlock = root;
      tag.headerDirty = true;
      return true;
    }
    IndexTag::Branch* g = BranchAt(parent);
    const size_t i = g ? IndexOf(*g, block) : SIZE_MAX;
    if (i == SIZE_MAX) return false;
    g->children.insert(g->children.begin() + static_cast<ptrdiff_t>(i + 1), added);
    g->lastKeys.insert(g->lastKeys.begin() + static_cast<ptrdiff_t>((i + 1) * n), qLast.begin(), qLast.end());
    std::memcpy(g->lastKeys.data() + i * n, pLast.data(), n);
    Dirty(parent);
    return Split(parent, nullptr, 0);
  }
  bool AfterSplit(const KeyEdit& e) {
    const size_t n = tag.keyLength;
    LeafRef oldRef = e.at, newRef = e.at;
    if (!tag.keys.NextLeaf(newRef)) return false;
    LeafPage& fresh = tag.keys.Leaf(newRef);
    fresh.block = Allocate();
    const uint32_t parent = tag.keys.Leaf(oldRef).parent;
    const uint32_t oldBlock = tag.keys.Leaf(oldRef).block;
    if (parent == 0) {
      // The root leaf split: a branch over the two becomes the root.
      const uint32_t root = Allocate();
      IndexTag::Branch r;
      r.children = {oldBlock, fresh.block};
      r.lastKeys.assign(tag.keys.LeafLast(oldRef), tag.keys.LeafLast(oldRef) + n);
      r.lastKeys.insert(r.lastKeys.end(), tag.keys.LeafLast(newRef), tag.keys.LeafLast(newRef) + n);
      tag.branches[root] = std::move(r);
      tag.keys.Leaf(oldRef).parent = tag.keys.Leaf(newRef).parent = root;
      Dirty(root);
      tag.rootBlock = root;
      tag.headerDirty = true;
      return true;
    }
    fresh.parent = parent;
    IndexTag::Branch* p = BranchAt(parent);
    const size_t i = p ? IndexOf(*p, oldBlock) : SIZE_MAX;
    if (i == SIZE_MAX) return false;
    p->children.insert(p->children.begin() + static_cast<ptrdiff_t>(i + 1), fresh.block);
    p->lastKeys.insert(p->lastKeys.begin() + static_cast<ptrdiff_t>((i + 1) * n), tag.keys.LeafLast(newRef),
                       tag.keys.LeafLast(newRef) + n);
    std::memcpy(p->lastKeys.data() + i * n, tag.keys.LeafLast(oldRef), n);
    Dirty(parent);
    // The new leaf last under its branch: the last key of the subtree moved.
    if (i + 2 == p->children.size() && !PassLastKey(parent, p->parent, tag.keys.LeafLast(newRef))) return false;
    return Split(parent, &oldRef, i);
  }
  bool AfterRemoval(const KeyEdit& e) {
    if (tag.keys.Size() == 0) {
      // The tag's last key went: an empty root leaf remains.
      if (!tag.branches.empty() || e.gone.parent != 0) return false;
      tag.rootBlock = e.gone.block;
      tag.emptyRootDirty = true;
      return true;
    }
    IndexTag::Branch* p = BranchAt(e.gone.parent);
    // A branch left with a single child would read as a leaf: such a
    // change rewrites the whole file.
    if (!p || p->children.size() <= 2) return false;
    const size_t i = IndexOf(*p, e.gone.block);
    if (i == SIZE_MAX) return false;
    const size_t n = tag.keyLength;
    p->children.erase(p->children.begin() + static_cast<ptrdiff_t>(i));
    p->lastKeys.erase(p->lastKeys.begin() + static_cast<ptrdiff_t>(i * n),
                      p->lastKeys.begin() + static_cast<ptrdiff_t>((i + 1) * n));
    file.freeBlocks.push_back(e.gone.block);
    Dirty(e.gone.parent);
    if (i == p->children.size()) {
      const std::vector<uint8_t> last(p->lastKeys.end() - static_cast<ptrdiff_t>(n), p->lastKeys.end());
      return PassLastKey(e.gone.parent, p->parent, last.data());
    }
    return true;
  }
  bool Note(const KeyEdit& e) {
    if (e.removed) return AfterRemoval(e);
    LeafPage& leaf = tag.keys.Leaf(e.at);
    if (leaf.block == 0) {
      // The first key of an empty tag: its root leaf takes it.
      if (!tag.branches.empty() || tag.keys.LeafTotal() != 1 || tag.rootBlock == 0) return false;
      leaf.block = tag.rootBlock;
      leaf.parent = 0;
      tag.emptyRootDirty = false;
    }
    if (e.split) return AfterSplit(e);
    if (e.lastChanged) return PassLastKey(leaf.block, leaf.parent, tag.keys.LeafLast(e.at));
    return true;
  }
};

}  // namespace

void NotePageEdit(IndexFile& file, IndexTag& tag, const KeyEdit& edit) {
  if (!tag.shaped || !tag.keys.LeafCapacity()) {
    tag.shaped = false;
    return;
  }
  PageBook book{file, tag};
  if (!book.Note(edit)) book.GiveUp();
}

bool WholeFileDue(const IndexFile& file) {
  if (file.wholeDue) return true;
  size_t dirty = 0, pages = 0;
  for (const auto& t : file.tags) {
    // A tag not read whose key count the header does not give (a file
    // written elsewhere): the whole file, all of it read, gives the counts.
    if (!t->loaded) {
      if (!t->hasStoredKeyCount) return true;
      continue;
    }
    if (!t->shaped) return true;
    dirty += t->keys.DirtyLeafCount() + t->dirtyBranches.size();
    pages += t->keys.LeafTotal() + t->branches.size();
  }
  // Most of a large tag changed (a bulk change): one write of the whole
  // file costs less than a write for every page.
  return dirty > 64 && dirty * 2 > pages;
}

// ---- writing what changed ----

Result WriteChangedPages(IndexFile& file, uint32_t agreedCount, bool shared) {
  std::vector<uint8_t> page(file.blockSize);
  std::vector<uint32_t> written;
  auto put = [&](uint32_t block) {
    if (WriteAt(file.fd, static_cast<uint64_t>(block) * 512, page.data(), page.size())) {
      written.push_back(block);
      return true;
    }
    return false;
  };
  auto fail = [&]() {
    const int e = errno;
    // What is on disk now is unknown: the next flush writes everything.
    file.wholeDue = true;
    return Fail(0x2406, kContextIndex, file.path, e);
  };
  // Leaves first.
  for (auto& t : file.tags) {
    IndexTag& tag = *t;
    if (!tag.loaded) continue;
    for (const LeafRef& r : tag.keys.TakeDirtyLeaves()) {
      const LeafPage& leaf = tag.keys.Leaf(r);
      EncodeLeaf(file, tag, tag.keys.LeafEntries(r), leaf.count, page.data());
      if (!put(leaf.block)) return fail();
    }
    if (tag.emptyRootDirty) {
      EncodeLeaf(file, tag, nullptr, 0, page.data());
      if (!put(tag.rootBlock)) return fail();
      tag.emptyRootDirty = false;
    }
  }
  // Branches, the deepest first, so that each is written after its children.
  for (auto& t : file.tags) {
    IndexTag& tag = *t;
    std::vector<std::pair<int, uint32_t>> order;
    for (uint32_t b : tag.dirtyBranches) {
      int depth = 0;
      for (uint32_t at = b; depth <= kMaxDepth;) {
        auto it = tag.branches.find(at);
        if (it == tag.branches.end() || it->second.parent == 0) break;
        at = it->second.parent;
        ++depth;
      }
      order.emplace_back(-depth, b);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [depth, b] : order) {
      IndexTag::Branch& branch = tag.branches[b];
      branch.dirty = false;
      EncodeBranch(file, tag, branch.children, branch.lastKeys.data(), page.data());
      if (!put(b)) return fail();
    }
    tag.dirtyBranches.clear();
  }
  // Tag headers whose root moved.
  for (auto& t : file.tags) {
    if (!t->headerDirty) continue;
    if (file.mdx) {
      EncodeTagHeader(file, *t, page.data());
      if (!put(t->headerBlock)) return fail();
    }
    t->headerDirty = false;
  }
  // The header last.
  ChangeArea area = file.area;
  area.ours = true;
  area.mark = false;
  area.counter = file.area.counter + 1;
  area.agreedCount = agreedCount;
  std::sort(written.begin(), written.end());
  written.erase(std::unique(written.begin(), written.end()), written.end());
  if (!shared) {
    // No one else has the file open: no one reads the log.
    area.logUsed = 0;
    area.floor = area.counter;
  } else if (written.size() >= kLogSlots) {
    area.logUsed = 0;
    area.floor = area.counter;
  } else {
    if (!area.logBlock) {
      // The log takes blocks past every page, written empty at once so that
      // the file holds every block the header counts.
      const uint32_t blocks =
          static_cast<uint32_t>((kLogBytes + file.blockSize - 1) / file.blockSize * (file.blockSize / 512));
      const std::vector<uint8_t> empty(static_cast<size_t>(blocks) * 512, 0);
      if (!WriteAt(file.fd, static_cast<uint64_t>(file.nextBlock) * 512, empty.data(), empty.size())) return fail();
      area.logBlock = file.nextBlock;
      file.nextBlock += blocks;
      area.logHead = area.logUsed = 0;
    }
    const uint64_t logAt = static_cast<uint64_t>(area.logBlock) * 512;
    const size_t evicted = area.logUsed + written.size() > kLogSlots ? area.logUsed + written.size() - kLogSlots : 0;
    if (evicted) {
      // The newest entry pushed out: readers that saw less than its counter
      // no longer find every block written since.
      const size_t slot = (area.logHead + kLogSlots - area.logUsed + evicted - 1) % kLogSlots;
      uint8_t entry[8];
      if (!ReadAt(file.fd, logAt + 8 * slot, entry, sizeof entry)) return fail();
      area.floor = std::max(area.floor, Get32(entry));
    }
    // The new entries, in one write or two where the ring wraps.
    std::vector<uint8_t> entries(written.size() * 8);
    for (size_t i = 0; i < written.size(); ++i) {
      Put32(entries.data() + 8 * i, area.counter);
      Put32(entries.data() + 8 * i + 4, written[i]);
    }
    const size_t first = std::min(written.size(), kLogSlots - area.logHead);
    if (!WriteAt(file.fd, logAt + 8 * area.logHead, entries.data(), first * 8) ||
        (first < written.size() && !WriteAt(file.fd, logAt, entries.data() + first * 8, (written.size() - first) * 8)))
      return fail();
    area.logHead = static_cast<uint16_t>((area.logHead + written.size()) % kLogSlots);
    area.logUsed = static_cast<uint16_t>(std::min(kLogSlots, area.logUsed + written.size()));
  }
  area.keyCounts.clear();
  for (const auto& t : file.tags) {
    area.keyCounts.push_back(t->loaded ? static_cast<uint32_t>(t->keys.Size())
                                       : (t->hasStoredKeyCount ? t->storedKeyCount : 0));
  }
  std::vector<uint8_t> header(FileHeaderSize(file));
  EncodeFileHeader(file, area, header.data());
  // An .mdx's tag table (past the change area) stays as it was.
  const size_t changed = file.mdx ? AreaAt(true) + AreaSize(true) : header.size();
  if (!WriteAt(file.fd, 0, header.data(), changed)) return fail();
  area.ring.clear();
  file.area = area;
  ApplyStoredKeyCounts(file);
  file.dirty = false;
  return kOk;
}

Result ReadChangeArea(IndexFile& file, std::vector<uint8_t>& header, ChangeArea& area) {
  // The header up to the end of the change area (an .mdx's tag table past
  // it is read again only with the whole file).
  header.assign(FileHeaderSize(file), 0);
  const size_t wanted = file.mdx ? AreaAt(true) + AreaSize(true) : header.size();
  if (file.fd < 0 || !ReadAt(file.fd, 0, header.data(), wanted)) return Damaged(file);
  DecodeChangeArea(header.data(), file.mdx, file.mdx ? Get16(header.data() + 28) : 1, area);
  return kOk;
}

bool ChangeCounterMoved(const IndexFile& file) {
  uint8_t a[8];
  if (file.fd < 0 || !ReadAt(file.fd, AreaAt(file.mdx), a, sizeof a)) return true;
  return (a[1] == 1) != file.area.ours || (file.area.ours && Get32(a + 4) != file.area.counter);
}

Result WriteMark(IndexFile& file) {
  ChangeArea area = file.area;
  if (area.ours) {
    // The area is this engine's already: the mark byte alone.
    const uint8_t mark = 1;
    if (!WriteAt(file.fd, AreaAt(file.mdx), &mark, 1)) return Fail(0x2406, kContextIndex, file.path, errno);
    file.area.mark = true;
    return kOk;
  }
  {
    // A file written elsewhere: the area starts as this engine's.
    area = ChangeArea{};
    area.ours = true;
    for (const auto& t : file.tags) area.keyCounts.push_back(static_cast<uint32_t>(t->keys.Size()));
  }
  area.mark = true;
  std::vector<uint8_t> header(FileHeaderSize(file));
  EncodeChangeArea(area, file.mdx, header.data());
  if (!WriteAt(file.fd, AreaAt(file.mdx), header.data() + AreaAt(file.mdx), AreaSize(file.mdx)))
    return Fail(0x2406, kContextIndex, file.path, errno);
  file.area = area;
  return kOk;
}

// ---- the pages another process wrote ----

namespace {

// The blocks another process's flushes wrote, sorted, for quick lookups.
struct ChangedBlocks {
  std::vector<uint32_t> blocks;
  bool Has(uint32_t b) const { return std::binary_search(blocks.begin(), blocks.end(), b); }
};

// The common case of another process's flush: some of the tag's leaves
// rewritten in place, no branch and no root changed. Each is read again
// into its place; false when the change is of another kind (or does not fit
// what the tag holds), so that the tag is walked again.
bool ResyncLeavesOnly(IndexFile& file, IndexTag& tag, const ChangedBlocks& changed, uint32_t recordCount) {
  if (!tag.shaped) return false;
  for (uint32_t b : changed.blocks) {
    if (tag.branches.count(b) || (file.mdx && b == tag.headerBlock)) return false;
  }
  if (tag.keys.Size() == 0) return false;
  const size_t n = tag.keyLength, entry = n + 4u;
  uint64_t size = 0;
  FileSize(file.fd, size);
  // Each page written is found among the tag's leaves by its first entry,
  // which lies in that leaf or (its first entries gone) just past it; a
  // page of another tag of the file is found in none.
  std::vector<LeafRef> refs;
  std::vector<std::vector<uint8_t>> fresh;
  for (uint32_t block : changed.blocks) {
    TreeReader reader{file, tag, file.fd, size, recordCount, {}, {}, {}, {}};
    std::vector<uint8_t> page, bytes;
    bool leaf = false;
    uint32_t count = 0;
    if (reader.Read(block, 0, page, leaf, count)) {
      ClearErrorChain();
      continue;
    }
    if (!leaf || count == 0 || count > KeysPerPage(file, tag.keyLength)) continue;
    reader.TakeLeaf(page, count, bytes);
    LeafRef at = tag.keys.LeafHolding(tag.keys.LowerBound(tag, bytes.data(), n, Get32(bytes.data() + n)));
    LeafRef before = at;
    if (tag.keys.Leaf(at).block != block && (!tag.keys.PriorLeaf(before) || tag.keys.Leaf(before).block != block)) {
      // Not found where it would lie: another tag's page, or a leaf that
      // moved (then its branch changed too, and this is not the case here).
      continue;
    }
    if (tag.keys.Leaf(at).block != block) at = before;
    if (reader.Check(bytes.data(), count)) return false;
    if (std::find_if(refs.begin(), refs.end(), [&](const LeafRef& x) { return x.chunk == at.chunk && x.leaf == at.leaf; }) !=
        refs.end())
      return false;
    refs.push_back(at);
    fresh.push_back(std::move(bytes));
  }
  if (refs.empty()) return !tag.hasStoredKeyCount || tag.keys.Size() == tag.storedKeyCount;
  // Replaced from the last leaf back, so that the places found stay valid.
  std::vector<size_t> order(refs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return refs[a].chunk != refs[b].chunk ? refs[a].chunk < refs[b].chunk : refs[a].leaf < refs[b].leaf;
  });
  {
    std::vector<LeafRef> sortedRefs;
    std::vector<std::vector<uint8_t>> sortedFresh;
    for (size_t i : order) {
      sortedRefs.push_back(refs[i]);
      sortedFresh.push_back(std::move(fresh[i]));
    }
    refs = std::move(sortedRefs);
    fresh = std::move(sortedFresh);
  }
  // The leaves in place, then the last keys of the branches above: a leaf
  // last below its branch moves the branch's own last key, which its page
  // does not hold; any other last key is on a page that would have changed.
  for (size_t i = refs.size(); i-- > 0;) {
    tag.keys.ReplaceLeaf(refs[i], fresh[i].data(), static_cast<uint32_t>(fresh[i].size() / entry));
  }
  for (const LeafRef& ref : refs) {
    uint32_t child = tag.keys.Leaf(ref).block, parent = tag.keys.Leaf(ref).parent;
    const uint8_t* key = tag.keys.LeafLast(ref);
    while (parent) {
      auto it = tag.branches.find(parent);
      if (it == tag.branches.end()) return false;
      IndexTag::Branch& b = it->second;
      size_t at = b.children.size();
      while (at-- > 0 && b.children[at] != child) {
      }
      if (at >= b.children.size()) return false;
      if (std::memcmp(b.lastKeys.data() + at * n, key, n) == 0) break;
      if (at + 1 < b.children.size()) return false;
      std::memcpy(b.lastKeys.data() + at * n, key, n);
      child = parent;
      parent = b.parent;
    }
  }
  // In order across the leaves read again and their neighbours.
  for (const LeafRef& ref : refs) {
    LeafRef before = ref, after = ref;
    if (tag.keys.PriorLeaf(before) && CompareTagKeys(tag, tag.keys.LeafLast(before), tag.keys.LeafEntries(ref), n) > 0)
      return false;
    if (tag.keys.NextLeaf(after) && CompareTagKeys(tag, tag.keys.LeafLast(ref), tag.keys.LeafEntries(after), n) > 0)
      return false;
  }
  return !tag.hasStoredKeyCount || tag.keys.Size() == tag.storedKeyCount;
}

// What ResyncTag's walk answers when the tag's runs of leaves do not lie as
// its branches say: the walk is made again over every leaf.
constexpr Result kWalkEveryLeaf = 0xFFFF;

// One tag brought up to the pages the file holds now. The leaves below a
// branch lie together in the tag's keys: a branch that did not change, over
// leaves none of which changed, keeps its whole run of leaves; the pages
// that changed (and the leaves below a branch that did) are walked, the
// changed ones read again. `everyLeaf`: walk every leaf (when the runs do
// not lie as they should).
Result ResyncTag(IndexFile& file, IndexTag& tag, const ChangedBlocks& changed, uint32_t recordCount, bool everyLeaf) {
  const size_t n = tag.keyLength;
  // The runs of leaves by the branch above them (0: the root leaf).
  struct Run {
    LeafRef first, last;
    uint32_t leaves = 0;
    uint64_t entries = 0;
    bool touched = false;  // a leaf of it changed
  };
  std::unordered_map<uint32_t, Run> runs;
  uint32_t runParent = ~0u;
  LeafRef r;
  for (bool more = tag.keys.FirstLeaf(r); more; more = tag.keys.NextLeaf(r)) {
    const LeafPage& leaf = tag.keys.Leaf(r);
    if (leaf.parent != runParent) {
      runParent = leaf.parent;
      if (!runs.emplace(runParent, Run{r, r, 0, 0, everyLeaf}).second) {
        if (!everyLeaf) return ResyncTag(file, tag, changed, recordCount, true);
        return Damaged(file);
      }
    }
    Run& run = runs[runParent];
    run.last = r;
    ++run.leaves;
    run.entries += leaf.count;
    run.touched = run.touched || changed.Has(leaf.block);
  }
  // The leaves that may be met one by one: those of runs below a branch that
  // changed or with a leaf that changed.
  std::unordered_map<uint32_t, LeafRef> oldLeaves;
  for (const auto& [parent, run] : runs) {
    if (!run.touched && !changed.Has(parent) && !everyLeaf) continue;
    LeafRef at = run.first;
    for (uint32_t i = 0; i < run.leaves; ++i) {
      oldLeaves[tag.keys.Leaf(at).block] = at;
      if (i + 1 < run.leaves) tag.keys.NextLeaf(at);
    }
  }
  uint64_t size = 0;
  FileSize(file.fd, size);
  TreeReader reader{file, tag, file.fd, size, recordCount, {}, {}, {}, {}};
  std::vector<KeyList::LeafSource> sources;
  // Branches read again (they replace the tag's), and the branches kept
  // with the branch above them now: the tag's branches change only once
  // the walk is through.
  std::unordered_map<uint32_t, IndexTag::Branch> branches;
  std::vector<std::pair<uint32_t, uint32_t>> kept;
  uint64_t total = 0;
  // Answers the last key under `block` (empty: none).
  std::function<Result(uint32_t, uint32_t, int, std::vector<uint8_t>&)> walk =
      [&](uint32_t block, uint32_t parent, int depth, std::vector<uint8_t>& last) -> Result {
    if (depth > kMaxDepth) return Damaged(file);
    const bool fresh = changed.Has(block);
    std::vector<uint32_t> read;
    const std::vector<uint32_t>* children = &read;
    if (auto known = tag.branches.find(block); !fresh && known != tag.branches.end()) {
      if (!reader.seen.insert(block).second) return Damaged(file);
      children = &known->second.children;
      // A branch over an untouched run of its leaves: the run is kept whole.
      if (const auto it = runs.find(block); it != runs.end() && !it->second.touched &&
                                             it->second.leaves == children->size() && !everyLeaf) {
        const Run& run = it->second;
        if (Result e = reader.LeafAt(depth + 1)) return e;
        KeyList::LeafSource s;
        s.kept = true;
        s.old = run.first;
        s.run = run.leaves;
        s.parent = block;
        s.lastRef = run.last;
        sources.push_back(std::move(s));
        total += run.entries;
        kept.emplace_back(block, parent);
        const uint8_t* l = tag.keys.LeafLast(run.last);
        last.assign(l, l + n);
        return kOk;
      }
    } else if (const auto it = oldLeaves.find(block); !fresh && it != oldLeaves.end()) {
      if (!reader.seen.insert(block).second) return Damaged(file);
      if (Result e = reader.LeafAt(depth)) return e;
      KeyList::LeafSource s;
      s.kept = true;
      s.old = s.lastRef = it->second;
      s.parent = parent;
      total += tag.keys.Leaf(it->second).count;
      const uint8_t* l = tag.keys.LeafLast(it->second);
      last.assign(l, l + n);
      sources.push_back(std::move(s));
      return kOk;
    } else {
      if (!fresh && tag.keys.LeafTotal() && !everyLeaf && !tag.branches.count(block)) {
        // A leaf of an untouched run met one by one: the runs do not lie as
        // the branches say.
        return kWalkEveryLeaf;
      }
      std::vector<uint8_t> page;
      bool leaf = false;
      uint32_t count = 0;
      if (Result e = reader.Read(block, depth, page, leaf, count)) return e;
      if (leaf) {
        if (count == 0 && parent != 0) return Damaged(file);
        if (Result e = reader.LeafAt(depth)) return e;
        KeyList::LeafSource s;
        s.page = {count, block, parent, false};
        reader.TakeLeaf(page, count, s.bytes);
        if (Result e = reader.Check(s.bytes.data(), count)) return e;
        if (count > 0) last.assign(s.bytes.end() - static_cast<ptrdiff_t>(n + 4), s.bytes.end() - 4);
        total += count;
        sources.push_back(std::move(s));
        return kOk;
      }
      const uint16_t item = KeyItemLength(file, tag.keyLength);
      const size_t first = file.mdx ? 8 : 4;
      for (uint32_t i = 0; i <= count; ++i) read.push_back(Get32(page.data() + first + i * static_cast<size_t>(item)));
    }
    IndexTag::Branch branch;
    branch.parent = parent;
    branch.children = *children;
    for (uint32_t child : branch.children) {
      std::vector<uint8_t> childLast;
      if (Result e = walk(child, block, depth + 1, childLast)) return e;
      if (childLast.empty()) return Damaged(file);
      branch.lastKeys.insert(branch.lastKeys.end(), childLast.begin(), childLast.end());
      last = childLast;
    }
    branches[block] = std::move(branch);
    return kOk;
  };
  std::vector<uint8_t> last;
  if (Result e = walk(tag.rootBlock, 0, 0, last)) {
    if (e == kWalkEveryLeaf && !everyLeaf) return ResyncTag(file, tag, changed, recordCount, true);
    return e;
  }
  if (tag.hasStoredKeyCount && total != tag.storedKeyCount) return Damaged(file);
  // In order from one source to the next.
  auto entryCount = [&](const KeyList::LeafSource& s) { return s.kept ? tag.keys.Leaf(s.lastRef).count : s.page.count; };
  auto lastOf = [&](const KeyList::LeafSource& s) {
    return s.kept ? tag.keys.LeafLast(s.lastRef) : s.bytes.data() + (s.page.count - 1) * (n + 4);
  };
  auto firstOf = [&](const KeyList::LeafSource& s) { return s.kept ? tag.keys.LeafEntries(s.old) : s.bytes.data(); };
  for (size_t i = 1; i < sources.size(); ++i) {
    if (entryCount(sources[i - 1]) && entryCount(sources[i]) &&
        CompareTagKeys(tag, lastOf(sources[i - 1]), firstOf(sources[i]), n) > 0)
      return Damaged(file);
  }
  if (!tag.keys.ResyncLeaves(std::move(sources))) return Damaged(file);
  for (auto& [block, parent] : kept) {
    IndexTag::Branch& b = tag.branches[block];
    b.parent = parent;
    b.dirty = false;
    branches[block] = std::move(b);
  }
  tag.branches = std::move(branches);
  tag.dirtyBranches.clear();
  tag.headerDirty = tag.emptyRootDirty = false;
  tag.shaped = tag.shaped && reader.regular;
  ++tag.version;
  return kOk;
}

void DropKeys(IndexTag& tag) {
  tag.loaded = false;
  tag.keys.Reset(tag.keyLength);
  tag.branches.clear();
  tag.dirtyBranches.clear();
  tag.headerDirty = tag.emptyRootDirty = false;
  ++tag.version;
}

}  // namespace

Result ResyncTags(IndexFile& file, const std::vector<uint8_t>& header, const ChangeArea& given, uint32_t recordCount) {
  ChangeArea area = given;
  // The log names every block written since this process's counter, or
  // the tags are read again.
  const bool incremental = file.area.ours && area.ours && area.floor <= file.area.counter &&
                           area.counter >= file.area.counter &&
                           (!file.mdx || Get16(header.data() + 28) == file.tags.size()) &&
                           ReadChangeLog(file, area) == kOk;
  if (!incremental) {
    // Too much changed to tell which pages: the tags are read again when needed.
    IndexFile fresh;
    if (Result r = ReadIndexFile(file.path, file.mdx, fresh, file.fd)) return r;
    if (fresh.tags.size() != file.tags.size()) return Damaged(file);
    for (size_t i = 0; i < file.tags.size(); ++i) {
      IndexTag& t = *file.tags[i];
      const IndexTag& f = *fresh.tags[i];
      if (f.name != t.name || f.keyLength != t.keyLength || f.keyType != t.keyType ||
          f.keyExpression != t.keyExpression || f.forExpression != t.forExpression)
        return Damaged(file);
      t.headerBlock = f.headerBlock;
      t.rootBlock = f.rootBlock;
      DropKeys(t);
    }
    file.area = fresh.area;
    file.nextBlock = fresh.nextBlock;
    file.freeBlocks.clear();
    ApplyStoredKeyCounts(file);
    return kOk;
  }
  ChangedBlocks changed;
  for (const auto& [counter, block] : area.ring)
    if (counter > file.area.counter) changed.blocks.push_back(block);
  std::sort(changed.blocks.begin(), changed.blocks.end());
  changed.blocks.erase(std::unique(changed.blocks.begin(), changed.blocks.end()), changed.blocks.end());
  file.area = area;
  file.nextBlock = std::max<uint32_t>(file.nextBlock, Get32(header.data() + (file.mdx ? 32 : 4)));
  ApplyStoredKeyCounts(file);
  for (auto& t : file.tags) {
    IndexTag& tag = *t;
    const uint32_t root = tag.rootBlock;
    if (!file.mdx) {
      tag.rootBlock = Get32(header.data());
    } else if (changed.Has(tag.headerBlock)) {
      std::vector<uint8_t> th(file.blockSize);
      if (!ReadAt(file.fd, static_cast<uint64_t>(tag.headerBlock) * 512, th.data(), th.size())) return Damaged(file);
      tag.rootBlock = Get32(th.data());
    }
    if (!tag.loaded) continue;
    // A tag that cannot be brought up to date page by page is read again when needed.
    const bool resynced = tag.rootBlock == root && ResyncLeavesOnly(file, tag, changed, recordCount);
    if (resynced) {
      ++tag.version;
    } else if (ResyncTag(file, tag, changed, recordCount, false) != kOk) {
      ClearErrorChain();
      DropKeys(tag);
    }
  }
  return kOk;
}

}  // namespace vorn::vxe
