// Index operations of cursors: the open index files of a cursor, the
// controlling order, key building (fields by the engine, expressions through
// the program's callback), bulk builds by sort, key search, ranges and the
// maintenance of every open index on writes.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <numeric>
#include <set>
#include <unordered_map>

#include "vxe/cantrix_table.h"
#include "vxe/config.h"
#include "vxe/dbf_table.h"
#include "vxe/file_io.h"
#include "vxe/filter_chain.h"
#include "vxe/index.h"
#include "vxe/index_file.h"
#include "vxe/index_hooks.h"
#include "host/os/packed_decimal.h"
#include "vxe/key_sort.h"
#include "vxe/progress.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {

// The open indexes of one cursor and where it stands in the controlling one.
struct CursorIndexState {
  std::vector<std::shared_ptr<IndexFile>> files;  // in the order of opening
  std::shared_ptr<IndexFile> currentFile;
  std::shared_ptr<IndexTag> current;              // null: natural order
  KeyPosition position;
  uint64_t positionVersion = ~0ull;
  bool rangeSet = false;
  std::vector<uint8_t> low, high;                 // empty: that end is open
  bool inclusive = true;
  // The controlling order as a cached-updates layer's cache sees it: the
  // tag's keys with each cached record at its cached key and the cache's
  // new records in their places. Made again when the tag changed or the
  // cache was emptied; a change of the cache moves only the changed
  // records' keys (the log entries from logApplied on).
  struct CachedOrder {
    std::shared_ptr<IndexTag> tag;
    uint64_t tagVersion = 0, viewVersion = 0, logStart = 0;
    size_t logApplied = 0;
    const CachedView* view = nullptr;
    uint64_t version = 0;
    KeyList keys;
    // The key each record moved by the cache has in `keys` (empty: none).
    std::unordered_map<uint32_t, std::vector<uint8_t>> placed;
  } cachedOrder;
};

namespace {

constexpr size_t kMaxTagsPerFile = 47;
constexpr size_t kMaxExpression = 220;

struct IndexGlobals {
  IndexExpressionCallback callback = nullptr;
  uintptr_t clientData = 0;
  // Index files open in this process, shared by every cursor that opens them.
  std::map<std::string, std::weak_ptr<IndexFile>> files;
  // Files with changes the next flush point writes.
  std::vector<std::shared_ptr<IndexFile>> pending;
  IndexFlushNotice notice = nullptr;
  bool promised = false;  // the program will call FlushIndexChanges when its statement ends
  int callDepth = 0;      // engine calls that write records, nested
  // A flush point met inside such a call (a key expression of the program
  // ran statements): the call's end is the flush point.
  bool flushAfterCall = false;
  // Index files a rollback left marked as not agreeing with their tables
  // (canonical paths): a cursor of this process that opens one rebuilds
  // it, also on a shared table.
  std::set<std::string> rebuildWanted;
};
// Inlined: every record written asks it a few times.
[[gnu::always_inline]] inline IndexGlobals& G() {
  static IndexGlobals g;
  return g;
}

Cursor* Find(CursorHandle h) {
  Cursor* c = FindCursor(h);
  if (c) c->entries = ++CursorEntries;
  return c;
}

CursorIndexState& State(Cursor& c) {
  if (!c.indexes) c.indexes = std::make_shared<CursorIndexState>();
  return *c.indexes;
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && Upper(s.substr(s.size() - tail.size())) == Upper(tail);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || name.find('/', dot) != std::string::npos ? name : name.substr(0, dot);
}

// The production index beside a table: its name with ".mdx" in the case of
// the table's own extension.
std::string ProductionPathOf(const Cursor& c) {
  const std::string stem = WithoutExtension(c.path);
  const std::string ext = c.path.size() > stem.size() ? c.path.substr(stem.size()) : ".dbf";
  const bool upper = ext.size() > 1 && std::isupper(static_cast<unsigned char>(ext[1]));
  return stem + (upper ? ".MDX" : ".mdx");
}

// A name the caller gave, resolved beside the table when it has no folder.
std::string ResolveIndexPath(const Cursor& c, const std::string& name, bool& mdx) {
  std::string path = name;
  if (path.find('/') == std::string::npos) {
    const size_t slash = c.path.rfind('/');
    if (slash != std::string::npos) path = c.path.substr(0, slash + 1) + path;
  }
  if (EndsWithNoCase(path, ".ndx")) {
    mdx = false;
  } else if (EndsWithNoCase(path, ".mdx")) {
    mdx = true;
  } else {
    const std::string asMdx = FindFileAnyCase(path + ".mdx");
    const std::string asNdx = FindFileAnyCase(path + ".ndx");
    mdx = !asMdx.empty() || asNdx.empty();
    return !asMdx.empty() ? asMdx : (!asNdx.empty() ? asNdx : path + (mdx ? ".mdx" : ".ndx"));
  }
  const std::string found = FindFileAnyCase(path);
  return found.empty() ? path : found;
}

// ---- writing index files at flush points ----

// Waits for an index lock region: others hold one for the length of a
// command at most.
bool WaitIndexLock(int fd, bool write, uint64_t region) { return WaitForRegion(fd, write, region, 10000); }

std::shared_ptr<IndexFile> SharedFile(const IndexFile& f) {
  auto it = G().files.find(f.path);
  return it == G().files.end() ? nullptr : it->second.lock();
}

void DropPending(IndexFile& f) {
  if (!f.pending) return;
  f.pending = false;
  auto& list = G().pending;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &f; }), list.end());
}

// Every change of the file is on disk and its mark cleared.
void Settle(IndexFile& f) {
  f.marked = false;
  f.wholeDue = false;
  f.writers.clear();
  DropPending(f);
}

void GiveUpWriter(IndexFile& f) {
  if (!f.writerLock) return;
  Unlock(f.fd, kIndexWriterRegion);
  f.writerLock = false;
}

Result BuildKeys(Cursor& c, const IndexFile& file, IndexTag& tag, KeyList& out);

// A mark no live writer holds, found by a shared writer that holds the writer
// region: the writer died between its records and their keys. No other
// writer can be at work, so the keys are made anew from the records and the
// whole file written in place under the pages region (readers wait for it),
// its counter past the one on disk so that every other process reads it
// again. `area` is the change area read from the file.
Result RepairAfterDeadWriter(Cursor& c, IndexFile& f, const ChangeArea& area) {
  RefreshRecordCount(c);
  std::vector<KeyList> fresh(f.tags.size());
  for (size_t i = 0; i < f.tags.size(); ++i) {
    if (Result r = BuildKeys(c, f, *f.tags[i], fresh[i])) return r;
  }
  if (!WaitIndexLock(f.fd, true, kIndexPagesRegion)) return Fail(kFileLocked, kContextIndex, BaseName(f.path));
  for (size_t i = 0; i < f.tags.size(); ++i) {
    IndexTag& t = *f.tags[i];
    t.keys = std::move(fresh[i]);
    t.loaded = true;
    t.shaped = false;
    t.branches.clear();
    t.dirtyBranches.clear();
    ++t.version;
  }
  const ChangeArea mine = f.area;
  f.area = area;
  f.area.counter = std::max(area.counter, mine.counter);
  Result r = PublishRecordCount(c);
  f.area.agreedCount = c.layout.recordCount;
  if (r == kOk) r = WriteIndexFile(f, true);
  Unlock(f.fd, kIndexPagesRegion);
  return r;
}

// Before the first record change after a flush point: a shared writer takes
// the writer region and reads again what another process changed; the mark
// goes to disk. `rebuilding`: the keys are about to be made anew, so a mark
// left by a writer that died does not stop it.
Result BeginIndexChange(Cursor& c, IndexFile& f, bool rebuilding = false) {
  if (f.cantrix) return kOk;
  if (f.marked && !c.exclusive && !f.writerLock) {
    // A flush of this process failed and gave the region up; its mark
    // keeps every other writer out, and the region is taken again.
    if (!WaitIndexLock(f.fd, true, kIndexWriterRegion)) return Fail(kFileLocked, kContextIndex, BaseName(f.path));
    f.writerLock = true;
  }
  if (!f.marked) {
    if (f.fd < 0 || !f.writable) return Fail(kTableReadOnly, kContextIndex, f.path);
    if (!c.exclusive) {
      if (!WaitIndexLock(f.fd, true, kIndexWriterRegion)) return Fail(kFileLocked, kContextIndex, BaseName(f.path));
      f.writerLock = true;
      std::vector<uint8_t> header;
      ChangeArea area;
      Result r = ReadChangeArea(f, header, area);
      // A mark that no live writer holds: a writer died between its records
      // and their keys; this writer sets the file right and goes on. What
      // cannot be set right is said as the index not matching its table.
      bool repaired = false;
      if (r == kOk && area.ours && area.mark && !rebuilding) {
        r = RepairAfterDeadWriter(c, f, area);
        if (r && r != kDiskFull) r = Fail(kIndexMismatch, kContextIndex, BaseName(f.path));
        repaired = r == kOk;
      }
      if (r == kOk && !repaired && (area.ours != f.area.ours || area.counter != f.area.counter)) {
        RefreshRecordCount(c);
        r = ResyncTags(f, header, area, c.layout.recordCount);
      }
      if (r) {
        GiveUpWriter(f);
        return r;
      }
    }
    if (Result r = WriteMark(f)) {
      GiveUpWriter(f);
      return r;
    }
    f.marked = true;
    if (!f.pending) {
      if (std::shared_ptr<IndexFile> shared = SharedFile(f)) {
        f.pending = true;
        G().pending.push_back(std::move(shared));
      }
    }
  }
  if (std::find(f.writers.begin(), f.writers.end(), c.self) == f.writers.end()) f.writers.push_back(c.self);
  IndexGlobals& g = G();
  if (!g.promised && g.notice) g.promised = g.notice();
  return kOk;
}

// Writes a file's changes: the writers' record counts first, then the pages
// (or the whole file), the header last; gives up the writer region.
// `closing`: a cursor on its way out (no longer found by its handle).
Result FlushFile(IndexFile& f, Cursor* closing = nullptr) {
  if (!f.marked) {
    DropPending(f);
    GiveUpWriter(f);
    return kOk;
  }
  uint32_t agreed = f.area.agreedCount;
  bool shared = f.writerLock;
  Cursor* counter = nullptr;
  auto publish = [&](Cursor& c) -> Result {
    if (Result r = PublishRecordCount(c)) return r;
    agreed = std::max(agreed, c.layout.recordCount);
    shared = shared || !c.exclusive;
    counter = &c;
    return kOk;
  };
  for (CursorHandle h : f.writers) {
    Cursor* c = closing && h == closing->self ? closing : Cursors().Find(h);
    if (!c) continue;
    // Keys put off (APPEND FROM ... REINDEX) are not there yet: the mark stays.
    if (c->keysDeferred) return kOk;
    if (Result r = publish(*c)) return r;
  }
  if (closing && !counter) {
    if (Result r = publish(*closing)) return r;
  }
  Result r = kOk;
  if (shared && !WaitIndexLock(f.fd, true, kIndexPagesRegion)) r = Fail(kFileLocked, kContextIndex, BaseName(f.path));
  if (r == kOk) {
    if (WholeFileDue(f)) {
      for (auto& t : f.tags) {
        if (!t->loaded && r == kOk) r = LoadKeys(f, *t, counter ? counter->layout.recordCount : agreed);
      }
      f.area.agreedCount = agreed;
      if (r == kOk) r = WriteIndexFile(f, shared);
    } else {
      r = WriteChangedPages(f, agreed, shared);
    }
    if (shared) Unlock(f.fd, kIndexPagesRegion);
  }
  if (r == kOk) Settle(f);
  GiveUpWriter(f);
  return r;
}

// ---- keys ----

// The field whose name is the whole key expression, or -1.
int FieldOfExpression(const Cursor& c, const std::string& expression) {
  const std::string e = Upper(Trim(expression));
  for (size_t i = 0; i < c.layout.fields.size(); ++i) {
    if (Upper(c.layout.fields[i].name) == e) return static_cast<int>(i);
  }
  return -1;
}

// The key type and length of a one-field key; false for fields no key can take.
// The key lengths an index file takes: up to 240 bytes in a multiple-index
// file, 100 in a single-index file.
bool KeyLengthFits(bool mdx, uint16_t length) { return length > 0 && length <= (mdx ? 240 : 100); }

bool FieldKeyShape(const DbfField& f, bool mdx, uint16_t& type, uint16_t& length) {
  switch (f.type) {
    case 'C': type = kKeyChar; length = f.width; return f.width > 0;
    case 'N': case 'F': type = mdx ? kKeyBcd : kKeyNumericField; length = mdx ? 12 : 8; return true;
    case 'D': type = kKeyDate; length = 8; return true;
    case 'L': type = kKeyLogical; length = 1; return true;
    case 'I': case '+': type = kKeyTime; length = 4; return true;
    case '@': type = kKeyDateTime; length = 8; return true;
    case 'O': type = kKeyDouble; length = 8; return true;
    default: return false;
  }
}

void FieldKey(const DbfField& f, uint16_t keyType, uint16_t keyLength, const uint8_t* record, uint8_t* key) {
  const char* text = reinterpret_cast<const char*>(record + f.offset);
  switch (f.type) {
    case 'C':
      std::memcpy(key, text, std::min<size_t>(f.width, keyLength));
      if (f.width < keyLength) std::memset(key + f.width, ' ', keyLength - f.width);
      return;
    case 'N':
    case 'F': {
      // A text that holds no number keys as 0, the value it reads as.
      const uint8_t* bytes = record + f.offset;
      if (keyType == kKeyBcd) {
        PackedDecimal bcd;
        ParseDecimalToBcd(NumberKeyText(bytes, f.width).c_str(), bcd);
        std::memcpy(key, bcd.data(), 12);
      } else {
        double d;
        ReadNumberText(bytes, f.width, d);
        std::memcpy(key, &d, 8);
      }
      return;
    }
    case 'D': {
      double d = 1e100;
      int y = 0, m = 0, day = 0;
      if (f.width >= 8 && std::sscanf(std::string(text, 8).c_str(), "%4d%2d%2d", &y, &m, &day) == 3) {
        EngineDate date;
        if (DateEncode(static_cast<uint16_t>(m), static_cast<uint16_t>(day), static_cast<int16_t>(y), date) == kOk)
          d = JulianDayOf(date);
      }
      std::memcpy(key, &d, 8);
      return;
    }
    case 'L':
      key[0] = std::strchr("TtYy", text[0]) && text[0] ? 'T' : 'F';
      return;
    default:
      std::memcpy(key, text, keyLength);
  }
}

// The table's fields as native descriptors, for the program's callback.
std::vector<FieldDesc> NativeFields(const Cursor& c) {
  std::vector<FieldDesc> out;
  uint16_t n = 0;
  for (const DbfField& f : c.layout.fields) {
    FieldDesc d;
    d.number = ++n;
    d.name = f.name;
    const DbfFieldType* t = FindDbfFieldType(f.type);
    d.type = t ? t->nativeType : static_cast<uint16_t>(kNativeChar);
    d.units1 = f.width;
    d.units2 = f.decimals;
    d.offset = f.offset;
    d.length = f.width;
    out.push_back(d);
  }
  return out;
}

void EndObject(ExpObj*& object) {
  if (object && object->keyEnd) object->keyEnd(object);
  object = nullptr;
}

void EndObjects(IndexTag& tag) {
  EndObject(tag.keyObject);
  EndObject(tag.forObject);
  tag.objectOwner = 0;
}

// An expression object from the program; kKeyCallbackFailed when refused.
Result MakeObject(Cursor& c, const std::string& expression, bool bcd, ExpObj*& object, uint16_t* type,
                  uint16_t* length) {
  IndexGlobals& g = G();
  if (!g.callback) return Fail(kKeyCallbackFailed);
  IndexCallbackInfo info;
  info.fieldCount = static_cast<uint16_t>(c.layout.fields.size());
  if (g.callback(kCbIndexBuffers, g.clientData, &info) != 0) return Fail(kKeyCallbackFailed);
  info.expression = expression;
  info.fields = NativeFields(c);
  info.languageDriver = c.driver ? c.driver->name : std::string();
  info.flags = bcd ? 1 : 0;
  const uint16_t answer = g.callback(kCbIndexObject, g.clientData, &info);
  if (answer != 0 || !info.object) {
    // A refused object may still exist (an unsupported key kind): it is
    // ended here, once, as nobody else holds it.
    EndObject(info.object);
    return Fail(kKeyCallbackFailed);
  }
  object = info.object;
  if (type && length) {
    uint32_t unused1 = 0, unused2 = 0;
    object->keyInfo(object, type, length, &unused1, &unused2);
  }
  return kOk;
}

Result EnsureObjects(Cursor& c, const IndexFile& file, IndexTag& tag) {
  if (tag.keyField < 0 && tag.parts.empty() && !tag.keyObject) {
    uint16_t type = 0, length = 0;
    if (Result r = MakeObject(c, tag.keyExpression, file.mdx, tag.keyObject, &type, &length)) return r;
    tag.objectOwner = c.self;
    if (type != tag.keyType || length != tag.keyLength) {
      EndObjects(tag);
      return Fail(kIndexMissing, kContextIndex, BaseName(file.path));
    }
  }
  if (!tag.forExpression.empty() && !tag.forObject) {
    if (Result r = MakeObject(c, tag.forExpression, file.mdx, tag.forObject, nullptr, nullptr)) return r;
    tag.objectOwner = c.self;
  }
  return kOk;
}

// The key of a record in a tag, and whether the tag's FOR condition takes it.
Result TagKey(Cursor& c, const IndexFile& file, IndexTag& tag, const uint8_t* record, uint32_t recordNo, uint8_t* key,
              bool& in) {
  in = true;
  if (Result r = EnsureObjects(c, file, tag)) return r;
  if (tag.keyField >= 0) {
    FieldKey(c.layout.fields[static_cast<size_t>(tag.keyField)], tag.keyType, tag.keyLength, record, key);
  } else if (!tag.parts.empty()) {
    for (const KeyPart& p : tag.parts)
      FieldKey(c.layout.fields[static_cast<size_t>(p.field)], p.type, p.length, record, key + p.offset);
  } else if (tag.keyObject->keyGen(tag.keyObject, record, recordNo, key) != 0) {
    return Fail(kKeyCallbackFailed);
  }
  if (tag.forObject) {
    uint32_t result = 0;
    tag.forObject->recFilter(tag.forObject, record, recordNo, &result);
    in = result == 1;
  }
  return kOk;
}

// Every record's key, sorted; duplicates dropped from a unique tag (the
// first record of a key stays).
Result BuildKeys(Cursor& c, const IndexFile& file, IndexTag& tag, KeyList& out) {
  const size_t entry = tag.keyLength + 4u;
  const uint32_t count = c.layout.recordCount;
  BuildArray<uint8_t> entries(static_cast<size_t>(count) * entry);
  size_t taken = 0;
  for (uint32_t n = 1; n <= count; ++n) {
    const uint8_t* bytes = nullptr;
    if (Result r = ReadRecordBytes(c, n, bytes)) return r;
    uint8_t* at = entries.data() + taken * entry;
    bool in = true;
    if (Result r = TagKey(c, file, tag, bytes, n, at, in)) return r;
    if (!ProgressStep()) return Fail(kCancelled);
    if (!in) continue;
    Put32(at + tag.keyLength, n);
    ++taken;
  }
  std::vector<uint32_t> order(taken);
  std::iota(order.begin(), order.end(), 0u);
  const uint8_t* base = entries.data();
  // Character keys sort first by the primary weights of eight characters
  // (the first eight after what all keys share), each as its rank among the
  // driver's weights and read as one number (bytes where keys are in byte
  // order): that decides most comparisons without touching the keys; equal
  // prefixes are compared in full, then by record.
  const LanguageDriverDesc* driver = tag.driver;
  bool prefixed = (tag.keyType == kKeyChar || tag.keyType == kKeyLogical) && driver && taken > 0 &&
                  (driver->weighted || !driver->locale);
  BuildArray<SortItem> items(prefixed ? taken : 0);
  if (prefixed) {
    // Bytes every key shares weigh the same in all of them: the prefix is
    // taken after them.
    size_t common = tag.keyLength;
    for (uint32_t i = 1; i < taken && common > 0; ++i) {
      while (common > 0 && std::memcmp(base, base + i * entry, common) != 0) --common;
    }
    if (common == tag.keyLength) common = 0;
    const size_t chars = std::min<size_t>(8, tag.keyLength - common);
    for (uint32_t i = 0; i < taken; ++i) {
      const uint8_t* text = base + i * entry + common;
      uint64_t p = 0;
      for (size_t j = 0; j < 8; ++j)
        p = p << 8 | (j >= chars ? 0u : driver->weighted ? driver->primaryRank[text[j]] : text[j]);
      items[i] = {tag.descending ? ~p : p, i};
    }
  }
  if (prefixed) {
    // Runs of one prefix are ordered by the whole key, then by record.
    SortByPrefixThen(items, [&](const SortItem& a, const SortItem& b) {
      const int c = CompareTagKeys(tag, base + a.index * entry, base + b.index * entry, tag.keyLength);
      return c != 0 ? c < 0 : a.index < b.index;
    });
    for (uint32_t i = 0; i < taken; ++i) order[i] = items[i].index;
  } else {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return CompareTagKeys(tag, base + a * entry, base + b * entry, tag.keyLength) < 0;
    });
  }
  // The entries are read ahead as they lie scattered. An index file's keys
  // are kept in its leaves.
  out.Reset(tag.keyLength, file.cantrix ? 0 : KeysPerPage(file, tag.keyLength));
  const uint8_t* last = nullptr;
  for (uint32_t i = 0; i < taken; ++i) {
    if (i + 16 < taken) __builtin_prefetch(base + static_cast<size_t>(order[i + 16]) * entry);
    const uint8_t* e = base + static_cast<size_t>(order[i]) * entry;
    if (tag.unique && !tag.refuseDuplicates && last && CompareTagKeys(tag, last, e, tag.keyLength) == 0) continue;
    out.Append(e);
    last = e;
  }
  return kOk;
}

// Writes the whole file from the tags' keys (all loaded): over the old one
// under the writer region when others may have it open, else as a new file
// put in its place. Every change of the file is on disk afterwards.
Result WriteWholeFile(Cursor& c, IndexFile& f) {
  if (f.cantrix) return WriteIndexFile(f);
  const bool inPlace = !c.exclusive && f.fd >= 0;
  if (inPlace) {
    if (Result r = BeginIndexChange(c, f, true)) return r;
  }
  Result r = PublishRecordCount(c);
  f.area.agreedCount = c.layout.recordCount;
  if (r == kOk) r = WriteIndexFile(f, inPlace);
  if (r == kOk) Settle(f);
  GiveUpWriter(f);
  return r;
}

// Makes every tag of a file anew from the records and writes the whole file,
// which then agrees with its table (REINDEX, a pack, an index found not to
// agree with its table at an exclusive open).
Result RebuildFileNow(Cursor& c, IndexFile& f);

// The program's key expressions run while the keys are made: no flush point
// may come in the middle.
Result RebuildFile(Cursor& c, IndexFile& f) {
  EnterWriteCall();
  return LeaveWriteCall(RebuildFileNow(c, f));
}

Result RebuildFileNow(Cursor& c, IndexFile& f) {
  if (!f.cantrix && !c.exclusive) {
    if (Result r = BeginIndexChange(c, f, true)) return r;
  }
  for (auto& t : f.tags) {
    KeyList keys;
    if (Result r = BuildKeys(c, f, *t, keys)) {
      GiveUpWriter(f);
      return r;
    }
    t->keys = std::move(keys);
    t->loaded = true;
    t->branches.clear();
    t->dirtyBranches.clear();
    ++t->version;
  }
  f.rebuildDue = false;
  if (f.cantrix) return kOk;
  const Result r = WriteWholeFile(c, f);
  // A rebuild a rollback left to this process is done.
  if (char canonical[PATH_MAX]; r == kOk && !G().rebuildWanted.empty() && realpath(f.path.c_str(), canonical))
    G().rebuildWanted.erase(canonical);
  return r;
}

// A shared table's tag is read again where another process flushed into
// the file since this process last read it, before its keys are used: the
// pages another process wrote (or the whole tag), under the pages region,
// with the record count taken after them.
Result EnsureLoaded(Cursor& c, IndexFile& file, IndexTag& tag) {
  if (file.rebuildDue && !c.readOnly) return RebuildFile(c, file);
  const bool shared = !c.exclusive && !file.marked && !file.cantrix && file.fd >= 0;
  // Within one call (a statement's scan: from one start to the next) the
  // file is read as the first look found it.
  const uint64_t call = c.scanAhead ? c.scanEntry : c.entries;
  const bool checked = tag.loaded && file.checkedBy == c.self && file.checkedIn == call;
  if (shared && !checked && (!tag.loaded || ChangeCounterMoved(file))) {
    // A mark that no live writer holds: the writer died, perhaps half way
    // through its pages. A cursor that may write takes the writer region and
    // makes the keys anew before anything is read from them.
    if (!c.readOnly && file.writable) {
      std::vector<uint8_t> header;
      ChangeArea area;
      if (ReadChangeArea(file, header, area) == kOk && area.ours && area.mark &&
          TryLock(file.fd, true, kIndexWriterRegion)) {
        Result r = ReadChangeArea(file, header, area);
        const bool dead = r == kOk && area.ours && area.mark;
        if (dead) {
          r = RepairAfterDeadWriter(c, file, area);
          if (r && r != kDiskFull) r = Fail(kIndexMismatch, kContextIndex, BaseName(file.path));
        }
        Unlock(file.fd, kIndexWriterRegion);
        if (r) return r;
        if (dead) {
          file.checkedBy = c.self, file.checkedIn = call;
          return kOk;
        }
      }
    }
    if (!WaitIndexLock(file.fd, false, kIndexPagesRegion)) return Fail(kFileLocked, kContextIndex, BaseName(file.path));
    RefreshRecordCount(c);
    Result r = kOk;
    if (ChangeCounterMoved(file)) {
      std::vector<uint8_t> header;
      ChangeArea area;
      r = ReadChangeArea(file, header, area);
      if (r == kOk) r = ResyncTags(file, header, area, c.layout.recordCount);
    }
    if (r == kOk && !tag.loaded) r = LoadKeys(file, tag, c.layout.recordCount);
    Unlock(file.fd, kIndexPagesRegion);
    if (r == kOk) file.checkedBy = c.self, file.checkedIn = call;
    return r;
  }
  if (shared && tag.loaded) file.checkedBy = c.self, file.checkedIn = call;
  if (tag.loaded) return kOk;
  RefreshRecordCount(c);
  bool past = false;
  const Result r = LoadKeys(file, tag, c.layout.recordCount, &past);
  // An index of more records than the table has (the table was put back
  // from an older copy): made anew when the table is open exclusively.
  if (r && past && c.exclusive && !c.readOnly) {
    ClearErrorChain();
    return RebuildFile(c, file);
  }
  return r;
}

// The descriptor a file is held open by: read-write for a cursor that may write.
Result OpenIndexDescriptor(IndexFile& file, bool write) {
  int fd = write ? open(file.path.c_str(), O_RDWR | O_CLOEXEC) : -1;
  const bool writable = fd >= 0;
  if (fd < 0) fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kIndexMissing, kContextIndex, BaseName(file.path), errno);
  CloseLocked(file.fd);
  file.fd = fd;
  file.writable = writable;
  return kOk;
}

Result AcquireFile(Cursor& c, const std::string& path, bool mdx, std::shared_ptr<IndexFile>& out) {
  std::shared_ptr<IndexFile> file = G().files[path].lock();
  if (file && !file->writable && !c.readOnly && !file->writerLock) {
    if (Result r = OpenIndexDescriptor(*file, true)) return r;
  }
  if (!file) {
    file = std::make_shared<IndexFile>();
    file->path = path;
    Result r = OpenIndexDescriptor(*file, !c.readOnly);
    // The header is read under the writer region when no writer holds it,
    // so that a mark read then is a mark no live writer will clear.
    // A live writer may be writing pages: the header is read under the pages
    // region.
    const bool writerLive = r == kOk && !TryLock(file->fd, false, kIndexWriterRegion);
    const bool pagesHeld = r == kOk && WaitIndexLock(file->fd, false, kIndexPagesRegion);
    if (r == kOk) r = pagesHeld ? ReadIndexFile(path, mdx, *file, file->fd) : Fail(kFileLocked, kContextIndex, BaseName(path));
    if (pagesHeld) Unlock(file->fd, kIndexPagesRegion);
    if (file->fd >= 0 && !writerLive) Unlock(file->fd, kIndexWriterRegion);
    if (r) {
      CloseLocked(file->fd);
      G().files.erase(path);
      return r;
    }
    // A mark no live writer holds, or keys made for more records than the
    // table has: the file does not agree with its table.
    if (file->area.ours) {
      if (!c.exclusive) RefreshRecordCount(c);
      file->stale = (file->area.mark && !writerLive) || file->area.agreedCount > c.layout.recordCount;
    }
    for (auto& tag : file->tags) {
      tag->driver = c.driver;
      const int field = FieldOfExpression(c, tag->keyExpression);
      uint16_t type = 0, length = 0;
      if (field >= 0 && FieldKeyShape(c.layout.fields[static_cast<size_t>(field)], mdx, type, length) &&
          type == tag->keyType && length == tag->keyLength)
        tag->keyField = field;
    }
    G().files[path] = file;
  }
  ++file->users;
  out = std::move(file);
  return kOk;
}

Result ReleaseFile(Cursor& c, std::shared_ptr<IndexFile>& file) {
  Result r = kOk;
  for (auto& tag : file->tags) {
    if (tag->objectOwner == c.self) EndObjects(*tag);
  }
  // A writer that goes writes what it changed first.
  const bool writer = std::find(file->writers.begin(), file->writers.end(), c.self) != file->writers.end();
  if (file->marked && (writer || file->users <= 1)) r = FlushFile(*file, &c);
  file->writers.erase(std::remove(file->writers.begin(), file->writers.end(), c.self), file->writers.end());
  if (--file->users <= 0) {
    DropPending(*file);
    GiveUpWriter(*file);
    CloseLocked(file->fd);
    file->fd = -1;
    G().files.erase(file->path);
  }
  file.reset();
  return r;
}

// The numbering of indexes: single-index files first, then the tags of the
// multi-tag files, each in the order of opening.
struct Numbered {
  std::shared_ptr<IndexFile> file;
  std::shared_ptr<IndexTag> tag;
};
std::vector<Numbered> Numbering(CursorIndexState& s) {
  std::vector<Numbered> out;
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& f : s.files) {
      if (f->mdx != (pass == 1)) continue;
      for (auto& t : f->tags) out.push_back({f, t});
    }
  }
  return out;
}

void FillDesc(const IndexFile& file, const IndexTag& tag, IndexDesc& d) {
  d = IndexDesc{};
  if (file.cantrix) {
    // A .db table's index goes by its name; the primary one without a name
    // is "Primary".
    d.fileName = tag.primary && tag.name.empty() ? "Primary" : tag.name;
    d.primary = tag.primary ? 1 : 0;
    d.unique = tag.unique;
    d.descending = tag.descending ? 1 : 0;
    d.maintained = 1;
    d.fieldCount = static_cast<uint16_t>(tag.parts.empty() ? 1 : tag.parts.size());
    if (tag.parts.empty()) d.keyFields[0] = static_cast<uint16_t>(tag.keyField + 1);
    for (size_t i = 0; i < tag.parts.size(); ++i) d.keyFields[i] = static_cast<uint16_t>(tag.parts[i].field + 1);
    d.keyLength = tag.keyLength;
    d.keyType = tag.parts.empty() ? tag.keyType : tag.parts[0].type;
    d.keyExpression = tag.keyExpression;
    return;
  }
  d.fileName = file.path;
  d.tagName = file.mdx ? tag.name : std::string();
  d.unique = tag.unique;
  d.primary = tag.primary ? 1 : 0;
  d.descending = tag.descending ? 1 : 0;
  d.maintained = file.production ? 1 : 0;
  d.hasFor = tag.forExpression.empty() ? 0 : 1;
  d.expression = tag.keyField < 0 ? 1 : 0;
  d.fieldCount = tag.keyField < 0 ? 0 : 1;
  if (tag.keyField >= 0) d.keyFields[0] = static_cast<uint16_t>(tag.keyField + 1);
  d.keyLength = tag.keyLength;
  d.keyType = tag.keyType;
  d.keyExpression = tag.keyExpression;
  d.forExpression = tag.forExpression;
  d.blockSize = static_cast<uint16_t>(file.blockSize);
}

// Where a key stands to the cursor's range: inside; outside it but among the
// entries of the group of an end whose prefix is scattered (PrefixScattered),
// which a walk passes over; or past an end, where a walk stops.
enum class RangePlace { kInside, kAmong, kPast };
RangePlace PlaceInRange(const CursorIndexState& s, const IndexTag& tag, const uint8_t* key) {
  if (!s.rangeSet) return RangePlace::kInside;
  // An exclusive range leaves out the keys equal to either end.
  const int floor = s.inclusive ? 0 : 1;
  RangePlace place = RangePlace::kInside;
  auto outside = [&](const std::vector<uint8_t>& end, int sign) {
    if (end.empty()) return false;
    const int c = CompareTagKeys(tag, key, end.data(), end.size()) * sign;
    if (c >= floor) return false;
    if (!PrefixScattered(tag, end.size()) || CompareKeyGroups(tag, key, end.data(), end.size()) * sign < 0) return true;
    place = RangePlace::kAmong;
    return false;
  };
  if (outside(s.low, 1) || outside(s.high, -1)) return RangePlace::kPast;
  return place;
}

void ResetPosition(CursorIndexState& s) { s.positionVersion = ~0ull; }

// The keys the cursor's moves walk in the controlling tag, and the version
// a remembered position belongs to.
struct OrderKeys {
  const KeyList& keys;
  uint64_t version;
};

// Versions of cached orders never meet a tag's.
uint64_t NextCachedOrderVersion() {
  static uint64_t next = 1ull << 63;
  return ++next;
}

// Puts record n at the key of its cached bytes in the cached order,
// remembering the key it got (none when the tag leaves the record out or,
// in a unique tag, an entry of that key is there already).
Result PlaceCachedKey(Cursor& c, CursorIndexState& s, const uint8_t* bytes, uint32_t n) {
  CursorIndexState::CachedOrder& o = s.cachedOrder;
  IndexTag& tag = *s.current;
  std::vector<uint8_t>& key = o.placed[n];
  key.assign(tag.keyLength, 0);
  bool in = true;
  if (Result r = TagKey(c, *s.currentFile, tag, bytes, n, key.data(), in)) return r;
  const KeyPosition at = in ? o.keys.LowerBound(tag, key.data(), tag.keyLength) : KeyPosition{};
  const bool taken = in && tag.unique && o.keys.Valid(at) &&
                     CompareTagKeys(tag, o.keys.KeyAt(at), key.data(), tag.keyLength) == 0;
  if (!in || taken) key.clear();
  else o.keys.Insert(tag, key.data(), n);
  return kOk;
}

// Takes the key of table record n (as the table file holds it) out of the
// cached order.
Result EraseTableKey(Cursor& c, CursorIndexState& s, uint32_t n) {
  IndexTag& tag = *s.current;
  const uint8_t* bytes = nullptr;
  if (Result r = TableRecordBytes(c, n, bytes)) return r;
  std::vector<uint8_t> key(tag.keyLength);
  bool in = true;
  if (Result r = TagKey(c, *s.currentFile, tag, bytes, n, key.data(), in)) return r;
  if (in) s.cachedOrder.keys.Erase(tag, key.data(), n);
  return kOk;
}

void FinishCachedOrder(CursorIndexState& s, const CachedView& view) {
  CursorIndexState::CachedOrder& o = s.cachedOrder;
  o.tag = s.current;
  o.tagVersion = s.current->version;
  o.view = &view;
  o.viewVersion = view.version;
  o.logStart = view.logStart;
  o.logApplied = view.log.size();
  o.version = NextCachedOrderVersion();
}

Result MakeCachedOrder(Cursor& c, CursorIndexState& s, const CachedView& view) {
  CursorIndexState::CachedOrder& o = s.cachedOrder;
  o.keys = s.current->keys;
  o.placed.clear();
  for (const auto& [n, record] : view.changed) {
    if (!record.rewritten) continue;  // a deletion mark moves no key
    if (Result r = EraseTableKey(c, s, n)) return r;
    if (Result r = PlaceCachedKey(c, s, record.bytes.data(), n)) return r;
  }
  for (size_t i = 0; i < view.added.size(); ++i) {
    if (Result r = PlaceCachedKey(c, s, view.added[i].bytes.data(), kCachedRecordBase + static_cast<uint32_t>(i)))
      return r;
  }
  FinishCachedOrder(s, view);
  return kOk;
}

// The cached order brought up to the cache's latest changes: each record
// the log names since the order was made leaves its old place for the key
// of its cached bytes now. A unique tag is made again instead (which of two
// records of one key stays in depends on the order they are placed in).
Result CatchUpCachedOrder(Cursor& c, CursorIndexState& s, const CachedView& view) {
  CursorIndexState::CachedOrder& o = s.cachedOrder;
  IndexTag& tag = *s.current;
  if (tag.unique) return MakeCachedOrder(c, s, view);
  std::vector<uint8_t> tableBytes;  // a table record's bytes, kept over the reads below
  for (size_t i = o.logApplied; i < view.log.size(); ++i) {
    const uint32_t n = view.log[i];
    const uint8_t* bytes = nullptr;
    if (IsCachedNewRecord(n)) {
      if (n - kCachedRecordBase >= view.added.size()) continue;
      bytes = view.added[n - kCachedRecordBase].bytes.data();
    } else {
      const auto it = view.changed.find(n);
      if (it != view.changed.end() && it->second.rewritten) {
        bytes = it->second.bytes.data();
      } else {
        if (Result r = TableRecordBytes(c, n, bytes)) return r;
        tableBytes.assign(bytes, bytes + c.layout.recordSize);
        bytes = tableBytes.data();
      }
    }
    if (const auto was = o.placed.find(n); was != o.placed.end()) {
      if (!was->second.empty()) o.keys.Erase(tag, was->second.data(), n);
    } else if (!IsCachedNewRecord(n)) {
      if (Result r = EraseTableKey(c, s, n)) return r;
    }
    if (Result r = PlaceCachedKey(c, s, bytes, n)) return r;
  }
  FinishCachedOrder(s, view);
  return kOk;
}

Result KeysFor(Cursor& c, CursorIndexState& s, const KeyList*& keys, uint64_t& version) {
  IndexTag& tag = *s.current;
  const CachedView* view = ActiveView(c);
  if (!view || (view->changed.empty() && view->added.empty())) {
    keys = &tag.keys;
    version = tag.version;
    return kOk;
  }
  CursorIndexState::CachedOrder& o = s.cachedOrder;
  if (o.tag != s.current || o.tagVersion != tag.version || o.view != view || o.logStart != view->logStart) {
    o.tag.reset();
    if (Result r = MakeCachedOrder(c, s, *view)) return r;
  } else if (o.viewVersion != view->version) {
    o.tag.reset();
    if (Result r = CatchUpCachedOrder(c, s, *view)) return r;
  }
  keys = &o.keys;
  version = o.version;
  return kOk;
}

// Where the cursor's record stands in the controlling tag: its entry, or
// the place it would have; `exact` tells which.
Result Locate(Cursor& c, CursorIndexState& s, const KeyList& keys, uint64_t version, KeyPosition& p, bool& exact) {
  IndexTag& tag = *s.current;
  if (s.positionVersion == version && keys.Valid(s.position) && keys.RecordAt(s.position) == c.recordNo) {
    p = s.position;
    exact = true;
    return kOk;
  }
  const uint8_t* bytes = nullptr;
  if (Result r = ReadRecordBytes(c, c.recordNo, bytes)) return r;
  std::vector<uint8_t> key(tag.keyLength);
  bool in = true;
  if (Result r = TagKey(c, *s.currentFile, tag, bytes, c.recordNo, key.data(), in)) return r;
  p = keys.LowerBound(tag, key.data(), tag.keyLength, c.recordNo);
  exact = in && keys.Valid(p) && keys.RecordAt(p) == c.recordNo;
  return kOk;
}

Result StandOn(Cursor& c, CursorIndexState& s, const KeyList& keys, uint64_t version, KeyPosition p, bool lock,
               uint8_t* buffer, RecordProps* props) {
  s.position = p;
  s.positionVersion = version;
  return ArriveAt(c, keys.RecordAt(p), lock, buffer, props);
}

// Moves from p in `direction` to the first visible entry inside the range
// (p itself included when `includeStart`).
Result WalkFrom(Cursor& c, CursorIndexState& s, const KeyList& keys, uint64_t version, KeyPosition p, int direction,
                bool includeStart, bool lock, uint8_t* buffer, RecordProps* props) {
  IndexTag& tag = *s.current;
  bool have = includeStart ? keys.Valid(p) : (direction > 0 ? keys.Next(p) : keys.Prior(p));
  while (have) {
    const RangePlace place = PlaceInRange(s, tag, keys.KeyAt(p));
    if (place == RangePlace::kPast) break;
    Result error;
    if (place == RangePlace::kInside && !RecordHiddenAt(c, keys.RecordAt(p), error)) {
      if (error) return error;
      // The cursor's filters see the records in the order's sequence.
      uint16_t verdict = kFilterPass;
      if (c.filters.Active()) {
        if (Result r = ScreenRecord(c, keys.RecordAt(p), verdict)) return r;
      }
      if (verdict == kFilterStop) break;
      if (verdict == kFilterPass) return StandOn(c, s, keys, version, p, lock, buffer, props);
    }
    have = direction > 0 ? keys.Next(p) : keys.Prior(p);
  }
  ResetPosition(s);
  if (direction > 0) {
    c.where = Cursor::Where::kAfterLast;
    return Fail(kEndOfFile);
  }
  c.where = Cursor::Where::kBeforeFirst;
  return Fail(kBeginOfFile);
}

// The first entry of the range (or of the tag); an end whose prefix is
// scattered: its whole group, where keys on both sides of it lie.
KeyPosition RangeStart(const CursorIndexState& s, const KeyList& keys) {
  const IndexTag& tag = *s.current;
  if (!s.rangeSet || s.low.empty()) return keys.First();
  return s.inclusive || PrefixScattered(tag, s.low.size()) ? keys.LowerBound(tag, s.low.data(), s.low.size())
                                                            : keys.UpperBound(tag, s.low.data(), s.low.size());
}

KeyPosition RangeEnd(const CursorIndexState& s, const KeyList& keys) {
  const IndexTag& tag = *s.current;
  if (!s.rangeSet || s.high.empty()) return keys.End();
  // One past the last.
  return s.inclusive || PrefixScattered(tag, s.high.size()) ? keys.UpperBound(tag, s.high.data(), s.high.size())
                                                             : keys.LowerBound(tag, s.high.data(), s.high.size());
}

Result ControllingTag(Cursor& c, CursorIndexState*& s) {
  s = c.indexes.get();
  if (!s || !s->current) return Fail(kUnknownIndex);
  return EnsureLoaded(c, *s->currentFile, *s->current);
}

// No other cursor, of this process or another, has the table open: the
// open-mode region of a shared cursor takes a write lock, and goes back to
// its read lock at once.
bool TableAlone(const Cursor& c) {
  if (c.exclusive) return true;
  if (c.fd < 0 || !TryLock(c.fd, true, kOpenModeRegion)) return false;
  (void)TryLock(c.fd, false, kOpenModeRegion);
  return true;
}

Result OpenOnCursor(Cursor& c, const std::string& path, bool mdx, bool production) {
  CursorIndexState& s = State(c);
  for (auto& f : s.files) {
    if (f->path == path) return Fail(kIndexAlreadyOpen, kContextIndex, BaseName(path));
  }
  std::shared_ptr<IndexFile> file;
  if (Result r = AcquireFile(c, path, mdx, file)) return r;
  if (file->stale) {
    // Not known to agree with its table (a writer died between its records
    // and their keys): made anew from the records when no one else has the
    // table open, however this cursor opened it, or when a rollback of this
    // process left it so (once the program's key callbacks answer, see
    // EnsureLoaded); refused while others have the table open, as what they
    // hold of its keys cannot be set right from here.
    char canonical[PATH_MAX];
    const bool wanted = realpath(path.c_str(), canonical) && G().rebuildWanted.count(canonical);
    if ((!wanted && !TableAlone(c)) || c.readOnly) {
      ReleaseFile(c, file);
      return Fail(kIndexMissing, kContextIndex, BaseName(path));
    }
    file->stale = false;
    file->rebuildDue = true;
  }
  if (production) file->production = true;
  if (production) {
    s.files.insert(s.files.begin(), std::move(file));
  } else {
    s.files.push_back(std::move(file));
  }
  return kOk;
}

// Sets the production flag of the table header (byte 28) and of the fields
// that are whole keys of its tags.
Result MarkProduction(Cursor& c, const IndexFile* production) {
  const uint8_t flag = production && !production->tags.empty() ? 1 : 0;
  bool changed = c.layout.productionIndex != flag;
  c.layout.productionIndex = flag;
  for (size_t i = 0; i < c.layout.fields.size(); ++i) {
    uint8_t keyed = 0;
    if (production) {
      for (auto& t : production->tags) keyed |= t->keyField == static_cast<int>(i) ? 1 : 0;
    }
    changed |= c.layout.fields[i].productionIndexFlag != keyed;
    c.layout.fields[i].productionIndexFlag = keyed;
  }
  if (!changed || c.readOnly) return kOk;
  if (Result r = FinishAppends(c)) return r;
  const std::vector<uint8_t> header = EncodeDbfHeader(c.layout);
  if (!WriteAt(c.fd, 0, header.data(), header.size())) return Fail(0x2406, kContextTable, c.path, errno);
  return kOk;
}

// ---- the indexes of .db tables ----

// The name an index of a .db table goes by (as FillDesc gives it).
std::string CantrixShownName(const IndexTag& t) { return t.primary && t.name.empty() ? "Primary" : t.name; }

std::shared_ptr<IndexFile> FindCantrixIndex(CursorIndexState& s, const std::string& name) {
  const std::string want = Upper(Trim(name));
  for (auto& f : s.files) {
    if (f->cantrix && !f->tags.empty() && Upper(CantrixShownName(*f->tags[0])) == want) return f;
  }
  return nullptr;
}

bool LiveRecord(Cursor& c, uint32_t n) {
  const uint8_t* bytes = nullptr;
  return ReadRecordBytes(c, n, bytes) == kOk && bytes[0] != '*';
}

// Whether a live record other than `self` has this key.
bool KeyTakenByOther(Cursor& c, const IndexTag& t, const uint8_t* key, uint32_t self) {
  KeyPosition p = t.keys.LowerBound(t, key, t.keyLength);
  for (; t.keys.Valid(p) && CompareTagKeys(t, t.keys.KeyAt(p), key, t.keyLength) == 0; t.keys.Next(p)) {
    const uint32_t n = t.keys.RecordAt(p);
    if (n != self && LiveRecord(c, n)) return true;
  }
  return false;
}

Result BuildCantrixTag(Cursor& c, const CantrixIndexDef& def, std::shared_ptr<IndexTag>& out) {
  auto tag = std::make_shared<IndexTag>();
  tag->name = def.name;
  tag->primary = def.primary;
  tag->unique = def.primary ? 33 : def.unique ? 1 : 0;
  tag->refuseDuplicates = def.primary || def.unique;
  tag->descending = def.descending;
  tag->driver = c.driver;
  if (def.fields.empty() || def.fields.size() > 16) return Fail(kInvalidParameter, kContextIndex, def.name);
  uint16_t offset = 0;
  for (uint16_t field : def.fields) {
    if (field >= c.layout.fields.size()) return Fail(kInvalidParameter, kContextIndex, def.name);
    const DbfField& f = c.layout.fields[field];
    KeyPart part;
    part.field = field;
    part.offset = offset;
    const std::string name = c.cantrix && field < c.cantrix->layout.fields.size() ? c.cantrix->layout.fields[field].name : f.name;
    if (!FieldKeyShape(f, false, part.type, part.length)) return Fail(kInvalidParameter, kContextField, name);
    offset = static_cast<uint16_t>(offset + part.length);
    tag->parts.push_back(part);
    tag->keyExpression += (tag->keyExpression.empty() ? "" : ",") + name;
  }
  tag->keyLength = offset;
  if (tag->parts.size() == 1) {
    tag->keyField = tag->parts[0].field;
    tag->keyType = tag->parts[0].type;
    tag->parts.clear();
  } else {
    tag->keyType = tag->parts[0].type;
  }
  IndexFile probe;
  probe.mdx = false;
  probe.cantrix = true;
  KeyList keys;
  if (Result r = BuildKeys(c, probe, *tag, keys)) return r;
  tag->keys = std::move(keys);
  tag->loaded = true;
  if (tag->refuseDuplicates) {
    // Two live records of one key: the index cannot be made.
    const KeyList& keys = tag->keys;
    for (KeyPosition p = keys.First(); keys.Valid(p);) {
      KeyPosition e = p;
      uint32_t run = 0;
      for (; keys.Valid(e) && (run == 0 || CompareTagKeys(*tag, keys.KeyAt(p), keys.KeyAt(e), tag->keyLength) == 0);
           keys.Next(e))
        ++run;
      if (run > 1) {
        uint32_t live = 0;
        for (KeyPosition q = p; !(q.chunk == e.chunk && q.at == e.at); keys.Next(q)) live += LiveRecord(c, keys.RecordAt(q)) ? 1 : 0;
        if (live > 1) return Fail(kKeyViolation, kContextIndex, CantrixShownName(*tag));
      }
      p = e;
    }
  }
  out = std::move(tag);
  return kOk;
}

Result AddCantrixIndex(Cursor& c, const IndexDesc& desc) {
  if (desc.hasFor) return Fail(kNotSupported, kContextIndex, desc.fileName);
  CantrixIndexDef def;
  if (desc.expression) {
    const int field = FieldOfExpression(c, desc.keyExpression);
    if (field < 0) return Fail(kNotSupported, kContextIndex, desc.keyExpression);
    def.fields.push_back(static_cast<uint16_t>(field));
  } else {
    if (desc.fieldCount == 0 || desc.fieldCount > 16) return Fail(kInvalidParameter);
    for (uint16_t i = 0; i < desc.fieldCount; ++i) {
      if (desc.keyFields[i] == 0) return Fail(kInvalidParameter);
      def.fields.push_back(static_cast<uint16_t>(desc.keyFields[i] - 1));
    }
  }
  def.primary = desc.primary != 0;
  def.unique = desc.unique != 0;
  def.descending = desc.descending != 0;
  def.name = def.primary ? std::string() : Trim(desc.fileName.empty() ? desc.tagName : desc.fileName);
  if (def.primary) {
    // The primary key is the table's leading fields, in order.
    for (size_t i = 0; i < def.fields.size(); ++i)
      if (def.fields[i] != i) return Fail(kInvalidParameter, kContextIndex, "Primary");
    def.descending = false;
  } else if (def.name.empty()) {
    if (def.fields.size() != 1 || !c.cantrix) return Fail(kInvalidParameter);
    def.name = c.cantrix->layout.fields[def.fields[0]].name;
  }
  if (Result r = AttachCantrixIndex(c, def)) return r;
  if (c.cantrix) c.cantrix->indexesChanged = true;
  return kOk;
}

}  // namespace

Result AttachCantrixIndex(Cursor& c, const CantrixIndexDef& def) {
  CursorIndexState& s = State(c);
  for (auto& f : s.files) {
    if (!f->cantrix || f->tags.empty()) continue;
    const IndexTag& t = *f->tags[0];
    if ((def.primary && t.primary) || (!def.primary && !t.primary && Upper(t.name) == Upper(def.name)))
      return Fail(kIndexExists, kContextIndex, def.primary ? "Primary" : def.name);
  }
  std::shared_ptr<IndexTag> tag;
  if (Result r = BuildCantrixTag(c, def, tag)) return r;
  auto file = std::make_shared<IndexFile>();
  file->path = c.path + "#" + (def.primary ? std::string("Primary") : def.name);
  file->mdx = false;
  file->cantrix = true;
  file->tags.push_back(std::move(tag));
  file->users = 1;
  if (def.primary) {
    s.files.insert(s.files.begin(), std::move(file));
  } else {
    s.files.push_back(std::move(file));
  }
  return kOk;
}

std::vector<CantrixIndexDef> CantrixIndexesOf(const Cursor& c) {
  std::vector<CantrixIndexDef> out;
  if (!c.indexes) return out;
  for (const auto& f : c.indexes->files) {
    if (!f->cantrix || f->tags.empty()) continue;
    const IndexTag& t = *f->tags[0];
    CantrixIndexDef d;
    d.name = t.primary ? std::string() : t.name;
    if (t.parts.empty()) d.fields.push_back(static_cast<uint16_t>(t.keyField));
    for (const KeyPart& p : t.parts) d.fields.push_back(static_cast<uint16_t>(p.field));
    d.primary = t.primary;
    d.unique = t.unique != 0 && !t.primary;
    d.descending = t.descending;
    out.push_back(std::move(d));
  }
  return out;
}

// ---- hooks of the cursor unit ----

Result CloneIndexState(const Cursor& from, Cursor& to) {
  if (!from.indexes) return kOk;
  auto s = std::make_shared<CursorIndexState>();
  for (const auto& f : from.indexes->files) {
    ++f->users;
    s->files.push_back(f);
  }
  s->current = from.indexes->current;
  s->currentFile = from.indexes->currentFile;
  to.indexes = std::move(s);
  to.ordered = from.ordered;
  UpdatePlainScan(to);
  return kOk;
}

Result OpenProductionIndex(Cursor& c) {
  if (!c.layout.productionIndex) return kOk;
  const std::string path = FindFileAnyCase(ProductionPathOf(c));
  if (path.empty()) return Fail(kIndexMissing, kContextIndex, BaseName(ProductionPathOf(c)));
  if (Result r = OpenOnCursor(c, path, true, true)) {
    if (r == kIndexMissing) return Fail(kIndexMissing, kContextIndex, BaseName(path));
    return r;
  }
  return kOk;
}

Result CloseCursorIndexes(Cursor& c) {
  if (!c.indexes) return kOk;
  CursorIndexState& s = *c.indexes;
  Result result = kOk;
  s.current.reset();
  s.currentFile.reset();
  c.ordered = false;
  UpdatePlainScan(c);
  for (auto& f : s.files) {
    if (Result r = ReleaseFile(c, f); r && !result) result = r;
  }
  s.files.clear();
  return result;
}

Result FlushCursorIndexes(Cursor& c) {
  if (!c.indexes || c.readOnly) return kOk;
  for (auto& f : c.indexes->files) {
    if (Result r = FlushFile(*f)) return r;
  }
  return kOk;
}

void EnterWriteCall() { ++G().callDepth; }

Result LeaveWriteCall(Result result) {
  IndexGlobals& g = G();
  if (--g.callDepth > 0) return result;
  if (g.flushAfterCall) {
    g.flushAfterCall = false;
    const Result r = FlushIndexChanges();
    return result ? result : r;
  }
  if (g.promised) return result;
  // No flush point follows: a shared table's changes are written now, so
  // that its writer region is not held after the call.
  const std::vector<std::shared_ptr<IndexFile>> files = g.pending;
  for (const auto& f : files) {
    if (!f->writerLock) continue;
    if (Result r = FlushFile(*f); r && !result) result = r;
  }
  return result;
}

Result OrderedStep(Cursor& c, int direction, bool lock, uint8_t* buffer, RecordProps* props) {
  CursorIndexState* s = nullptr;
  if (Result r = ControllingTag(c, s)) return r;
  const KeyList* keys = nullptr;
  uint64_t version = 0;
  if (Result r = KeysFor(c, *s, keys, version)) return r;
  if (c.where == Cursor::Where::kBeforeFirst) {
    if (direction < 0) return Fail(kBeginOfFile);
    return WalkFrom(c, *s, *keys, version, RangeStart(*s, *keys), 1, true, lock, buffer, props);
  }
  if (c.where == Cursor::Where::kAfterLast) {
    if (direction > 0) return Fail(kEndOfFile);
    return WalkFrom(c, *s, *keys, version, RangeEnd(*s, *keys), -1, false, lock, buffer, props);
  }
  KeyPosition p;
  bool exact = false;
  if (Result r = Locate(c, *s, *keys, version, p, exact)) return r;
  // A record that is not in the order (its FOR condition refuses it) steps
  // to the entries around the place its key would have.
  if (!exact && direction > 0) return WalkFrom(c, *s, *keys, version, p, 1, true, lock, buffer, props);
  return WalkFrom(c, *s, *keys, version, p, direction, false, lock, buffer, props);
}

Result BeginIndexWrites(Cursor& c) {
  if (!c.indexes || c.exclusive) return kOk;
  for (auto& f : c.indexes->files) {
    if (Result r = BeginIndexChange(c, *f)) return r;
  }
  return kOk;
}

Result PrepareKeyChanges(Cursor& c, const uint8_t* oldRecord, const uint8_t* newRecord, KeyChanges& changes) {
  changes.clear();
  if (!c.indexes) return kOk;
  for (auto& f : c.indexes->files) {
    for (auto& t : f->tags) {
      if (c.keysDeferred && t->unique != 33) continue;
      if (Result r = EnsureLoaded(c, *f, *t)) return r;
      KeyChange k;
      k.file = f;
      k.tag = t;
      k.newKey.resize(t->keyLength);
      const uint32_t n = oldRecord ? c.recordNo : c.layout.recordCount + 1;
      if (Result r = TagKey(c, *f, *t, newRecord, n, k.newKey.data(), k.newIn)) return r;
      if (oldRecord) {
        k.oldKey.resize(t->keyLength);
        if (Result r = TagKey(c, *f, *t, oldRecord, n, k.oldKey.data(), k.oldIn)) return r;
        if (k.oldIn == k.newIn && k.oldKey == k.newKey) continue;
      }
      changes.push_back(std::move(k));
    }
  }
  // The files the keys change in are marked before the record is written
  // (a shared one taken for this writer and read again where another
  // process changed it), so the checks below see every process's keys.
  for (KeyChange& k : changes) {
    Result r = BeginIndexChange(c, *k.file);
    if (r == kOk) r = EnsureLoaded(c, *k.file, *k.tag);
    if (r) {
      changes.clear();
      return r;
    }
  }
  for (KeyChange& k : changes) {
    const std::shared_ptr<IndexTag>& t = k.tag;
    {
      // A .db table's primary or unique index refuses a key that a live
      // record has; a distinct tag takes a key once. Either is refused
      // before anything is written.
      if (t->refuseDuplicates) {
        if (k.newIn && KeyTakenByOther(c, *t, k.newKey.data(), oldRecord ? c.recordNo : 0)) {
          changes.clear();
          return Fail(kKeyViolation, kContextIndex, CantrixShownName(*t));
        }
      } else if (t->unique == 33 && k.newIn) {
        const KeyPosition at = t->keys.LowerBound(*t, k.newKey.data(), t->keyLength);
        if (t->keys.Valid(at) && CompareTagKeys(*t, t->keys.KeyAt(at), k.newKey.data(), t->keyLength) == 0) {
          changes.clear();
          return Fail(kKeyViolation, kContextIndex, t->name);
        }
      }
    }
  }
  return kOk;
}

void ApplyKeyChanges(Cursor& c, uint32_t recordNo, KeyChanges& changes) {
  if (!c.indexes) return;
  for (KeyChange& k : changes) {
    IndexTag& t = *k.tag;
    IndexFile& f = *k.file;
    KeyEdit edit;
    if (k.oldIn && t.keys.Erase(t, k.oldKey.data(), recordNo, &edit)) NotePageEdit(f, t, edit);
    if (k.newIn) {
      const KeyPosition at = t.keys.LowerBound(t, k.newKey.data(), t.keyLength);
      const bool taken = t.unique && !t.refuseDuplicates && t.keys.Valid(at) && CompareTagKeys(t, t.keys.KeyAt(at), k.newKey.data(), t.keyLength) == 0;
      if (!taken) NotePageEdit(f, t, t.keys.Insert(t, k.newKey.data(), recordNo));
    }
    ++t.version;
    f.dirty = true;
  }
}

namespace {
// Whether `file` is `canonicalPath`.
bool SameFile(const IndexFile& file, const std::string& canonicalPath) {
  char canonical[PATH_MAX];
  return realpath(file.path.c_str(), canonical) && canonicalPath == canonical;
}
}  // namespace

bool CursorHasIndexFile(const Cursor& c, const std::string& canonicalPath) {
  if (!c.indexes) return false;
  return std::any_of(c.indexes->files.begin(), c.indexes->files.end(),
                     [&](const auto& f) { return SameFile(*f, canonicalPath); });
}

void IndexNotWrittenBack(const std::string& canonicalPath) {
  // A recovery names every file of the table's family: only index files hold keys.
  if (!EndsWithNoCase(canonicalPath, ".mdx") && !EndsWithNoCase(canonicalPath, ".ndx")) return;
  for (const auto& [path, weak] : G().files) {
    // Open here: the cursors of its table made its keys again already.
    if (const auto file = weak.lock(); file && SameFile(*file, canonicalPath)) return;
  }
  // Best effort: an index that cannot be marked keeps its keys, and the
  // next rebuild (REINDEX) sets it right.
  IndexFile file;
  file.path = canonicalPath;
  file.fd = open(canonicalPath.c_str(), O_RDWR | O_CLOEXEC);
  if (file.fd < 0) return;
  const bool mdx = EndsWithNoCase(canonicalPath, ".mdx");
  if (WaitIndexLock(file.fd, true, kIndexWriterRegion)) {
    if (ReadIndexFile(canonicalPath, mdx, file, file.fd) == kOk && WriteMark(file) == kOk)
      G().rebuildWanted.insert(canonicalPath);
    Unlock(file.fd, kIndexWriterRegion);
  }
  CloseLocked(file.fd);
  file.fd = -1;
}

Result RebuildCursorIndexes(Cursor& c) {
  if (!c.indexes) return kOk;
  Result result = kOk;
  for (auto& f : c.indexes->files) {
    // Keys that could not be made now (another writer held the file too
    // long) are made at their next use instead.
    if (Result r = RebuildFile(c, *f)) {
      f->rebuildDue = !f->cantrix;
      if (result == kOk) result = r;
    }
  }
  return result;
}

// ---- the calls ----

void RegisterIndexExpressionCallback(IndexExpressionCallback callback, uintptr_t clientData) {
  G().callback = callback;
  G().clientData = clientData;
}

namespace {
ExpressionTagBuilder& TagBuilder() {
  static ExpressionTagBuilder builder = nullptr;
  return builder;
}
}  // namespace

void RegisterExpressionTagBuilder(ExpressionTagBuilder builder) { TagBuilder() = builder; }
ExpressionTagBuilder RegisteredExpressionTagBuilder() { return TagBuilder(); }

namespace {
Result AddIndexNow(CursorHandle h, const IndexDesc& desc);
}  // namespace

// The program's key expression runs while the keys are made: no flush
// point may come in the middle.
Result AddIndex(DatabaseHandle, CursorHandle h, const IndexDesc& desc) {
  EnterWriteCall();
  return LeaveWriteCall(AddIndexNow(h, desc));
}

namespace {

Result AddIndexNow(CursorHandle h, const IndexDesc& desc) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->readOnly) return Fail(kTableReadOnly, kContextTable, c->path);
  if (Result r = RefuseWhileBusy(*c)) return r;
  // A build cancelled from its progress report leaves no tag behind.
  ProgressReport progress(h, c->layout.recordCount);
  if (desc.keyExpression.size() > kMaxExpression || desc.forExpression.size() > kMaxExpression)
    return Fail(kInvalidParameter);
  if (c->cantrix) return AddCantrixIndex(*c, desc);
  CursorIndexState& s = State(*c);
  // Where the index goes.
  const bool toNdx = desc.tagName.empty();
  bool mdx = true;
  std::string path;
  bool production = false;
  if (toNdx) {
    if (desc.fileName.empty()) return Fail(kInvalidParameter);
    path = ResolveIndexPath(*c, desc.fileName, mdx);
    mdx = false;
    if (!EndsWithNoCase(path, ".ndx") && FindFileAnyCase(path).empty()) path = WithoutExtension(path) + ".ndx";
  } else if (desc.fileName.empty()) {
    production = true;
    const std::string found = FindFileAnyCase(ProductionPathOf(*c));
    path = found.empty() ? ProductionPathOf(*c) : found;
  } else {
    path = ResolveIndexPath(*c, desc.fileName, mdx);
    if (!mdx) return Fail(kInvalidParameter);
    production = path == FindFileAnyCase(ProductionPathOf(*c)) || path == ProductionPathOf(*c);
  }
  const std::string tagName = Upper(Trim(desc.tagName));
  std::shared_ptr<IndexFile> file;
  for (auto& f : s.files) {
    if (f->path == path) file = f;
  }
  if (toNdx && (file || !FindFileAnyCase(path).empty())) return Fail(kIndexExists, kContextIndex, BaseName(path));
  if (!file && !toNdx && !FindFileAnyCase(path).empty()) {
    if (Result r = OpenOnCursor(*c, path, true, production)) return r;
    for (auto& f : s.files) {
      if (f->path == path) file = f;
    }
  }
  if (file) {
    for (auto& t : file->tags) {
      if (t->name == tagName) return Fail(kIndexExists, kContextIndex, tagName);
    }
    if (file->tags.size() >= kMaxTagsPerFile) return Fail(kInvalidParameter, kContextIndex, BaseName(path));
    for (auto& t : file->tags) {
      if (Result r = EnsureLoaded(*c, *file, *t)) return r;
    }
  }
  // The key.
  auto tag = std::make_shared<IndexTag>();
  tag->name = mdx ? tagName : std::string();
  tag->keyExpression = desc.keyExpression;
  tag->forExpression = desc.forExpression;
  tag->unique = desc.primary ? 33 : desc.unique;
  tag->primary = desc.primary != 0;
  tag->descending = desc.descending != 0;
  tag->driver = c->driver;
  int field = desc.expression || desc.fieldCount != 1 ? FieldOfExpression(*c, desc.keyExpression)
                                                      : static_cast<int>(desc.keyFields[0]) - 1;
  if (field >= static_cast<int>(c->layout.fields.size())) return Fail(kInvalidParameter);
  if (field >= 0) {
    const DbfField& f = c->layout.fields[static_cast<size_t>(field)];
    // A character field wider than an index page's key item refuses as a key
    // expression of that length does: the file could not be read again.
    if (!FieldKeyShape(f, mdx, tag->keyType, tag->keyLength) || !KeyLengthFits(mdx, tag->keyLength))
      return Fail(kUnusableKey, kContextField, f.name);
    tag->keyField = field;
    if (tag->keyExpression.empty()) tag->keyExpression = f.name;
  } else {
    if (Result r = MakeObject(*c, tag->keyExpression, mdx, tag->keyObject, &tag->keyType, &tag->keyLength)) return r;
    tag->objectOwner = c->self;
    if (!KeyLengthFits(mdx, tag->keyLength)) {
      EndObjects(*tag);
      return Fail(kUnusableKey);
    }
  }
  IndexFile probe;
  probe.mdx = mdx;
  KeyList keys;
  const Result built = BuildKeys(*c, file ? *file : probe, *tag, keys);
  if (built) {
    EndObjects(*tag);
    return built;
  }
  tag->keys = std::move(keys);
  tag->loaded = true;
  bool fresh = false;
  if (!file) {
    fresh = true;
    file = std::make_shared<IndexFile>();
    file->path = path;
    file->mdx = mdx;
    file->production = production;
    if (mdx) {
      uint32_t block = desc.blockSize;
      if (block == 0) block = static_cast<uint32_t>(std::atoi(ConfigValue("DRIVERS", "TAZRA", "INIT", "MDX BLOCK SIZE", "1024").c_str()));
      file->blockSize = std::max<uint32_t>(1024, std::min<uint32_t>(32768, block / 512 * 512));
      file->tableName = Upper(WithoutExtension(BaseName(c->path))).substr(0, 15);
    } else {
      file->blockSize = 512;
    }
  }
  file->tags.push_back(tag);
  file->dirty = true;
  if (fresh) file->writable = true;
  if (Result r = WriteWholeFile(*c, *file)) {
    file->tags.pop_back();
    EndObjects(*tag);
    if (fresh) unlink(path.c_str());
    return r;
  }
  if (fresh) {
    G().files[path] = file;
    file->users = 1;
    if (production) {
      s.files.insert(s.files.begin(), file);
    } else {
      s.files.push_back(file);
    }
  }
  if (production) return MarkProduction(*c, file.get());
  return kOk;
}

}  // namespace

Result DeleteIndex(DatabaseHandle, CursorHandle h, const std::string& fileName, const std::string& tagName) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  // Removing a tag rewrites (or removes) the table's index files.
  if (c->readOnly) return Fail(kTableReadOnly, kContextTable, c->path);
  if (Result r = RefuseWhileBusy(*c)) return r;
  CursorIndexState& s = State(*c);
  if (c->cantrix) {
    const std::string name = fileName.empty() ? tagName : fileName;
    std::shared_ptr<IndexFile> file = FindCantrixIndex(s, name);
    if (!file) return Fail(kUnknownIndex, kContextIndex, name);
    if (s.currentFile == file) {
      s.current.reset();
      s.currentFile.reset();
      c->ordered = false;
      UpdatePlainScan(*c);
    }
    s.files.erase(std::find(s.files.begin(), s.files.end(), file));
    ReleaseFile(*c, file);
    c->cantrix->indexesChanged = true;
    return kOk;
  }
  std::shared_ptr<IndexFile> file;
  std::string path;
  bool mdx = true;
  if (fileName.empty()) {
    file = s.files.empty() || !s.files[0]->production ? nullptr : s.files[0];
    if (!file) return Fail(kUnknownIndex, kContextIndex, tagName);
  } else {
    path = ResolveIndexPath(*c, fileName, mdx);
    for (auto& f : s.files) {
      if (f->path == path) file = f;
    }
  }
  if (!file) {
    // A single-index file that is not open is simply removed.
    if (!mdx && !FindFileAnyCase(path).empty()) return unlink(path.c_str()) == 0 ? kOk : Fail(kNoWriteAccess, kContextIndex, path, errno);
    return Fail(kUnknownIndex, kContextIndex, tagName.empty() ? fileName : tagName);
  }
  const std::string tag = Upper(Trim(tagName));
  auto drop = [&](const std::shared_ptr<IndexTag>& t) {
    if (s.current == t) {
      s.current.reset();
      s.currentFile.reset();
      c->ordered = false;
      UpdatePlainScan(*c);
    }
    EndObjects(*t);
  };
  if (!file->mdx || (tag.empty() && file->production)) {
    for (auto& t : file->tags) drop(t);
    const bool production = file->production;
    const std::string p = file->path;
    file->dirty = false;
    s.files.erase(std::find(s.files.begin(), s.files.end(), file));
    ReleaseFile(*c, file);
    if (unlink(p.c_str()) != 0) return Fail(kNoWriteAccess, kContextIndex, p, errno);
    return production ? MarkProduction(*c, nullptr) : kOk;
  }
  auto it = std::find_if(file->tags.begin(), file->tags.end(), [&](auto& t) { return t->name == tag; });
  if (it == file->tags.end()) return Fail(kUnknownIndex, kContextIndex, tag);
  for (auto& t : file->tags) {
    if (Result r = EnsureLoaded(*c, *file, *t)) return r;
  }
  drop(*it);
  file->tags.erase(it);
  if (file->tags.empty()) {
    const bool production = file->production;
    const std::string p = file->path;
    file->dirty = false;
    s.files.erase(std::find(s.files.begin(), s.files.end(), file));
    ReleaseFile(*c, file);
    unlink(p.c_str());
    return production ? MarkProduction(*c, nullptr) : kOk;
  }
  file->dirty = true;
  if (Result r = WriteWholeFile(*c, *file)) return r;
  return file->production ? MarkProduction(*c, file.get()) : kOk;
}

Result OpenIndex(CursorHandle h, const std::string& name) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  bool mdx = true;
  const std::string path = ResolveIndexPath(*c, name, mdx);
  // A file that is not there carries the system's "no such file" below the
  // code, which a damaged one does not.
  if (FindFileAnyCase(path).empty()) return Fail(kIndexMissing, kContextIndex, BaseName(path), ENOENT);
  return OpenOnCursor(*c, path, mdx, false);
}

Result CloseIndex(CursorHandle h, const std::string& name) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState& s = State(*c);
  bool mdx = true;
  const std::string path = ResolveIndexPath(*c, name, mdx);
  for (auto it = s.files.begin(); it != s.files.end(); ++it) {
    if ((*it)->path != path) continue;
    std::shared_ptr<IndexFile> file = *it;
    if (s.currentFile == file) {
      s.current.reset();
      s.currentFile.reset();
      c->ordered = false;
      UpdatePlainScan(*c);
    }
    s.files.erase(it);
    return ReleaseFile(*c, file);
  }
  return Fail(kUnknownIndex, kContextIndex, BaseName(path));
}

Result SwitchToIndex(CursorHandle h, const std::string& fileName, const std::string& tagName, bool keepPosition) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SwitchToIndex(fileName, tagName, keepPosition); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState& s = State(*c);
  s.rangeSet = false;
  s.low.clear();
  s.high.clear();
  ResetPosition(s);
  const std::string tag = Upper(Trim(tagName));
  if (fileName.empty() && tag.empty()) {
    s.current.reset();
    s.currentFile.reset();
    c->ordered = false;
    UpdatePlainScan(*c);
  } else if (c->cantrix) {
    const std::string name = fileName.empty() ? tag : fileName;
    std::shared_ptr<IndexFile> file = FindCantrixIndex(s, name);
    if (!file) return Fail(kUnknownIndex, kContextIndex, name);
    s.current = file->tags[0];
    s.currentFile = file;
    c->ordered = true;
    UpdatePlainScan(*c);
  } else {
    std::string path;
    bool mdx = true;
    if (!fileName.empty()) path = ResolveIndexPath(*c, fileName, mdx);
    std::shared_ptr<IndexFile> file;
    std::shared_ptr<IndexTag> found;
    for (auto& f : s.files) {
      if (!path.empty() && f->path != path) continue;
      for (auto& t : f->tags) {
        if (found) break;
        if (!f->mdx ? tag.empty() || Upper(WithoutExtension(BaseName(f->path))) == tag : t->name == tag) {
          file = f;
          found = t;
        }
      }
    }
    if (!found) return Fail(kUnknownIndex, kContextIndex, tag.empty() ? fileName : tag);
    if (Result r = EnsureLoaded(*c, *file, *found)) return r;
    s.current = found;
    s.currentFile = file;
    c->ordered = true;
    UpdatePlainScan(*c);
  }
  if (!keepPosition) c->where = Cursor::Where::kBeforeFirst;
  return kOk;
}

uint16_t IndexCount(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c || !c->indexes) return 0;
  return static_cast<uint16_t>(Numbering(*c->indexes).size());
}

Result GetKeyShape(CursorHandle h, uint16_t& keyType, uint16_t& keyLength) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const CursorIndexState* s = c->indexes.get();
  if (!s || !s->current) return Fail(kUnknownIndex);
  keyType = s->current->keyType;
  keyLength = s->current->keyLength;
  // A key of several fields is sought by its first one.
  if (!s->current->parts.empty()) keyLength = s->current->parts[0].length;
  return kOk;
}

Result GetIndexDesc(CursorHandle h, uint16_t n, IndexDesc& desc) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState& s = State(*c);
  if (n == 0) {
    if (!s.current) return Fail(kUnknownIndex);
    FillDesc(*s.currentFile, *s.current, desc);
    return kOk;
  }
  const std::vector<Numbered> all = Numbering(s);
  if (n > all.size()) return Fail(kNoSuchObject);
  FillDesc(*all[n - 1].file, *all[n - 1].tag, desc);
  return kOk;
}

Result GetIndexSeqNo(CursorHandle h, const std::string& fileName, const std::string& tagName, uint16_t& seqNo) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState& s = State(*c);
  seqNo = 0;
  const std::vector<Numbered> all = Numbering(s);
  const std::string tag = Upper(Trim(tagName));
  if (c->cantrix && !(fileName.empty() && tag.empty())) {
    const std::shared_ptr<IndexFile> file = FindCantrixIndex(s, fileName.empty() ? tag : fileName);
    for (size_t i = 0; file && i < all.size(); ++i) {
      if (all[i].file == file) seqNo = static_cast<uint16_t>(i + 1);
    }
    return seqNo ? kOk : Fail(kUnknownIndex, kContextIndex, fileName.empty() ? tag : fileName);
  }
  std::string path;
  bool mdx = true;
  if (!fileName.empty()) path = ResolveIndexPath(*c, fileName, mdx);
  for (size_t i = 0; i < all.size(); ++i) {
    if (fileName.empty() && tag.empty()) {
      if (all[i].tag == s.current) seqNo = static_cast<uint16_t>(i + 1);
      continue;
    }
    if (!path.empty() && all[i].file->path != path) continue;
    if (!tag.empty() && all[i].file->mdx && all[i].tag->name != tag) continue;
    seqNo = static_cast<uint16_t>(i + 1);
    return kOk;
  }
  return seqNo ? kOk : Fail(kUnknownIndex, kContextIndex, tag);
}

Result PrepareIndexExpressions(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!c->indexes) return kOk;
  for (auto& f : c->indexes->files) {
    for (auto& t : f->tags) {
      if (Result r = EnsureObjects(*c, *f, *t)) return r;
    }
    // An index found not to agree with its table is made anew now that
    // its expressions can be evaluated.
    if (f->rebuildDue && !c->readOnly) {
      if (Result r = RebuildFile(*c, *f)) return r;
    }
  }
  return kOk;
}

// Writes the pages every index file still holds; the first failure is the answer.
static Result FlushPendingFiles() {
  Result result = kOk;
  const std::vector<std::shared_ptr<IndexFile>> files = G().pending;
  for (const auto& f : files) {
    if (Result r = FlushFile(*f); r && !result) result = r;
  }
  return result;
}

Result FlushIndexChanges() {
  IndexGlobals& g = G();
  // Not in the middle of a write: the record and its keys are half done.
  if (g.callDepth > 0) {
    g.flushAfterCall = true;
    return kOk;
  }
  g.promised = false;
  return FlushPendingFiles();
}

Result FlushIndexChangesForCommit() { return FlushPendingFiles(); }

void RegisterIndexFlushNotice(IndexFlushNotice notice) { G().notice = notice; }

Result DeferIndexUpkeep(CursorHandle h, bool defer) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (defer) {
    if (!c->exclusive) return Fail(kNeedExclusive, kContextTable, c->path);
    c->keysDeferred = c->indexes != nullptr;
    // Until the upkeep resumes the files do not agree with the table.
    if (c->indexes) {
      for (auto& f : c->indexes->files) {
        if (Result r = BeginIndexChange(*c, *f)) return r;
      }
    }
    return kOk;
  }
  if (!c->keysDeferred) return kOk;
  c->keysDeferred = false;
  return RebuildCursorIndexes(*c);
}

Result RegenerateIndexes(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->readOnly) return Fail(kTableReadOnly, kContextTable, c->path);
  if (Result r = RefuseWhileBusy(*c)) return r;
  ProgressReport progress(h, uint64_t{c->layout.recordCount} * IndexCount(h));
  return RebuildCursorIndexes(*c);
}

Result SetToKey(CursorHandle h, uint16_t mode, const uint8_t* key, uint16_t length, bool* exact,
                uint32_t* recordNo) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetToKey(mode, key, length, exact, recordNo); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState* s = nullptr;
  if (Result r = ControllingTag(*c, s)) return r;
  IndexTag& tag = *s->current;
  if (length == 0 || length > tag.keyLength) length = tag.keyLength;
  const KeyList* order = nullptr;
  uint64_t version = 0;
  if (Result r = KeysFor(*c, *s, order, version)) return r;
  const KeyList& keys = *order;
  // The first visible entry from p on; with `matching`, only among the
  // entries of the key, whose group ends the search.
  auto search = [&](KeyPosition p, bool matching, bool& stood) -> Result {
    stood = false;
    for (; keys.Valid(p); keys.Next(p)) {
      const RangePlace place = PlaceInRange(*s, tag, keys.KeyAt(p));
      if (place == RangePlace::kPast) break;
      if (place == RangePlace::kAmong) continue;
      // Whether the entry is the key sought (asked once: a match found it so).
      int same = -1;
      if (matching) {
        same = CompareTagKeys(tag, keys.KeyAt(p), key, length) == 0 ? 1 : 0;
        if (!same) {
          if (CompareKeyGroups(tag, keys.KeyAt(p), key, length) != 0) break;
          continue;
        }
      }
      Result error;
      if (RecordHiddenAt(*c, keys.RecordAt(p), error)) continue;
      if (error) return error;
      // A key search finds only what the cursor's filters let through, as
      // its moves do.
      uint16_t verdict = kFilterPass;
      if (c->filters.Active()) {
        if (Result r = ScreenRecord(*c, keys.RecordAt(p), verdict)) return r;
      }
      if (verdict == kFilterStop) break;
      if (verdict == kFilterReject) continue;
      if (exact) *exact = same >= 0 ? same == 1 : CompareTagKeys(tag, keys.KeyAt(p), key, length) == 0;
      if (recordNo) *recordNo = keys.RecordAt(p);
      s->position = p;
      s->positionVersion = version;
      c->where = Cursor::Where::kOn;
      c->recordNo = keys.RecordAt(p);
      stood = true;
      return kOk;
    }
    return kOk;
  };
  bool stood = false;
  if (mode == 1) {
    if (Result r = search(keys.UpperBound(tag, key, length), false, stood)) return r;
  } else if (mode == 0 || !PrefixScattered(tag, length)) {
    if (Result r = search(keys.LowerBound(tag, key, length), mode == 0, stood)) return r;
  } else {
    // Nearest to a scattered prefix: its first visible entry in the group,
    // else the first entry after the place the key has among the group's.
    KeyPosition p = keys.LowerBound(tag, key, length);
    if (Result r = search(p, true, stood)) return r;
    while (!stood && keys.Valid(p) && CompareKeyGroups(tag, keys.KeyAt(p), key, length) == 0 &&
           CompareTagKeys(tag, keys.KeyAt(p), key, length) <= 0)
      keys.Next(p);
    if (!stood) {
      if (Result r = search(p, false, stood)) return r;
    }
  }
  if (stood) return kOk;
  if (mode == 0) return Fail(kRecordNotFound);
  ResetPosition(*s);
  c->where = Cursor::Where::kAfterLast;
  return Fail(kEndOfFile);
}

Result LookupKey(CursorHandle h, uint16_t index, const uint8_t* key, uint16_t length, bool& found) {
  found = false;
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState& s = State(*c);
  std::shared_ptr<IndexFile> file = s.currentFile;
  std::shared_ptr<IndexTag> tag = s.current;
  if (index > 0) {
    const std::vector<Numbered> all = Numbering(s);
    if (index > all.size()) return Fail(kNoSuchObject);
    file = all[index - 1].file;
    tag = all[index - 1].tag;
  }
  if (!tag) return Fail(kUnknownIndex);
  if (Result r = EnsureLoaded(*c, *file, *tag)) return r;
  if (length == 0 || length > tag->keyLength) length = tag->keyLength;
  KeyPosition p = tag->keys.LowerBound(*tag, key, length);
  for (; tag->keys.Valid(p) && CompareKeyGroups(*tag, tag->keys.KeyAt(p), key, length) == 0; tag->keys.Next(p)) {
    if (CompareTagKeys(*tag, tag->keys.KeyAt(p), key, length) != 0) continue;
    Result error;
    if (!RecordHiddenAt(*c, tag->keys.RecordAt(p), error)) {
      found = true;
      break;
    }
    if (error) return error;
  }
  return kOk;
}

Result SetRange(CursorHandle h, const uint8_t* low, uint16_t lowLength, const uint8_t* high, uint16_t highLength,
                bool inclusive) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetRange(low, lowLength, high, highLength, inclusive); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState* s = nullptr;
  if (Result r = ControllingTag(*c, s)) return r;
  const uint16_t full = s->current->keyLength;
  s->rangeSet = true;
  s->inclusive = inclusive;
  s->low.assign(low, low ? low + std::min<uint16_t>(lowLength ? lowLength : full, full) : low);
  s->high.assign(high, high ? high + std::min<uint16_t>(highLength ? highLength : full, full) : high);
  // A descending order meets the high end first: the ends trade places.
  if (s->current->descending) std::swap(s->low, s->high);
  ResetPosition(*s);
  c->where = Cursor::Where::kBeforeFirst;
  return kOk;
}

Result ResetRange(CursorHandle h) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.ResetRange(); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState& s = State(*c);
  if (!s.rangeSet) return Fail(kNoRange);
  s.rangeSet = false;
  s.low.clear();
  s.high.clear();
  ResetPosition(s);
  return kOk;
}

Result ExtractKey(CursorHandle h, const uint8_t* record, std::vector<uint8_t>& key) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState* s = nullptr;
  if (Result r = ControllingTag(*c, s)) return r;
  if (!record) {
    if (c->where != Cursor::Where::kOn) return Fail(c->where == Cursor::Where::kAfterLast ? kEndOfFile : kBeginOfFile);
    if (Result r = ReadRecordBytes(*c, c->recordNo, record)) return r;
  }
  key.assign(s->current->keyLength, 0);
  bool in = true;
  return TagKey(*c, *s->currentFile, *s->current, record, c->recordNo, key.data(), in);
}

Result KeyFieldSpan(CursorHandle h, uint16_t n, uint16_t& offset, uint16_t& length) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState* s = c->indexes.get();
  if (!s || !s->current) return Fail(kUnknownIndex);
  const IndexTag& tag = *s->current;
  if (tag.parts.empty()) {
    if (n > 0) return Fail(kNoSuchObject);
    offset = 0;
    length = tag.keyLength;
    return kOk;
  }
  if (n >= tag.parts.size()) return Fail(kNoSuchObject);
  offset = tag.parts[n].offset;
  length = tag.parts[n].length;
  return kOk;
}

namespace {
Result CompareKeysAt(CursorHandle h, const uint8_t* a, const uint8_t* b, uint16_t length, bool byGroup, int& order) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  CursorIndexState* s = c->indexes.get();
  if (!s || !s->current) return Fail(kUnknownIndex);
  const uint16_t full = s->current->keyLength;
  if (length == 0 || length > full) length = full;
  order = byGroup ? CompareKeyGroups(*s->current, a, b, length) : CompareTagKeys(*s->current, a, b, length);
  return kOk;
}
}  // namespace

Result CompareKeys(CursorHandle h, const uint8_t* a, const uint8_t* b, uint16_t length, int& order) {
  return CompareKeysAt(h, a, b, length, false, order);
}

Result CompareKeysByGroup(CursorHandle h, const uint8_t* a, const uint8_t* b, uint16_t length, int& order) {
  return CompareKeysAt(h, a, b, length, true, order);
}

}  // namespace vorn::vxe
