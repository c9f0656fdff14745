#include "vxe/cantrix_table.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "vxe/blob_transform.h"
#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_integrity.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/database.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/family_swap.h"
#include "vxe/file_io.h"
#include "vxe/index.h"
#include "vxe/index_hooks.h"
#include "vxe/journal.h"
#include "vxe/langdriver.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

namespace {

constexpr Result kPasswordNeeded = 0x2902;
constexpr size_t kDefaultMemoLeader = 10;

// Closes a cursor of ours on every way out.
struct Closer {
  CursorHandle h = 0;
  ~Closer() {
    if (h) CloseCursor(h);
  }
};

std::string StemOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = leaf.find_last_of('.');
  return dot == std::string::npos ? leaf : leaf.substr(0, dot);
}

// FNV-1a over a file's bytes (0 for a missing file).
uint64_t DigestOf(const std::string& path, uint64_t h) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return h;
  std::vector<uint8_t> chunk(1 << 16);
  uint64_t at = 0;
  for (long long got; (got = ReadSomeAt(fd, at, chunk.data(), chunk.size())) > 0; at += static_cast<uint64_t>(got)) {
    for (long long i = 0; i < got; ++i) h = (h ^ chunk[static_cast<size_t>(i)]) * 0x100000001B3ull;
  }
  close(fd);
  return h;
}

// Which file a descriptor reaches, as it is now (its device and inode,
// its time of change and size).
uint64_t FileIdentityOf(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return 0;
  uint64_t h = 0xCBF29CE484222325ull;
  for (const uint64_t v : {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                           static_cast<uint64_t>(st.st_mtim.tv_sec), static_cast<uint64_t>(st.st_mtim.tv_nsec),
                           static_cast<uint64_t>(st.st_size)})
    h = (h ^ v) * 0x100000001B3ull;
  return h;
}

uint64_t CopyDigest(const std::string& copyPath) {
  return DigestOf(MemoPathOf(copyPath), DigestOf(copyPath, 0xCBF29CE484222325ull));
}

// A # field's working-copy field: N(20, places).
constexpr uint16_t kBcdCopyWidth = 20;
constexpr uint16_t kMaxBcdCopyPlaces = 18;

// The working copy's field for a field of the format.
Result DbfDescOf(const CantrixField& f, const std::string& name, FieldDesc& d) {
  d = FieldDesc{};
  d.name = name;
  switch (f.type) {
    case kCxAlpha:
    case kCxBytes:
      if (f.size > 254) return Fail(kNotSupported, kContextField, f.name);
      d.type = kNativeChar, d.units1 = f.size;
      break;
    case kCxNumber:
    case kCxMoney: d.type = kNativeDouble, d.units1 = 8; break;
    case kCxBcd:
      // A numeric text field of the working copy holds the value at the
      // field's places; it is as wide as DBF numbers go.
      if (f.places > kMaxBcdCopyPlaces) return Fail(kNotSupported, kContextField, f.name);
      d.type = kNativeNumeric, d.units1 = kBcdCopyWidth, d.units2 = f.places;
      break;
    case kCxDate: d.type = kNativeDate, d.units1 = 8; break;
    case kCxShort:
    case kCxLong:
    case kCxTime: d.type = kNativeLong, d.units1 = 4; break;
    case kCxAutoInc: d.type = kNativeAutoInc, d.units1 = 4; break;
    case kCxTimeStamp: d.type = kNativeTimeStamp, d.units1 = 8; break;
    case kCxLogical: d.type = kNativeLogical, d.units1 = 1; break;
    case kCxMemo:
    case kCxFormattedMemo: d.type = kNativeMemo, d.units1 = 10; break;
    case kCxOle: d.type = kNativeOle, d.units1 = 10; break;
    case kCxBlob:
    case kCxGraphic: d.type = kNativeBinary, d.units1 = 10; break;
    default: return Fail(kNotSupported, kContextField, f.name);
  }
  return kOk;
}

// The format's field for a caller's descriptor (its own native types, DBF
// native types or logical types).
Result CantrixFieldOf(const FieldDesc& d, CantrixField& f) {
  f = CantrixField{};
  f.name = d.name;
  if (f.name.empty() || f.name.size() > 25 || f.name.find('\0') != std::string::npos) {
    return Fail(kInvalidFieldName, kContextField, d.name);
  }
  uint8_t type = 0;
  int size = -1;
  if (const CantrixFieldType* t = CantrixTypeOfNative(d.type)) {
    type = t->stored;
    if (t->blob) size = static_cast<int>(kCantrixBlobPointer) + (t->stored == kCxMemo && d.units1 <= 0 ? 1 : d.units1);
    else if (t->minSize != t->maxSize) size = d.units1;
    if (t->stored == kCxBcd) {
      if (d.units2 > kMaxBcdCopyPlaces) return Fail(kInvalidParameter, kContextField, d.name);
      f.places = static_cast<uint8_t>(d.units2);
    }
  } else if (const DbfFieldType* t = DbfFieldTypeOfNative(d.type)) {
    switch (t->letter) {
      case 'C': type = kCxAlpha, size = d.units1; break;
      case 'N': case 'F': case 'O': type = kCxNumber; break;
      case 'D': type = kCxDate; break;
      case 'L': type = kCxLogical; break;
      case 'M': type = kCxMemo, size = static_cast<int>(kCantrixBlobPointer + kDefaultMemoLeader); break;
      case 'B': type = kCxBlob, size = kCantrixBlobPointer; break;
      case 'G': type = kCxOle, size = kCantrixBlobPointer; break;
      case 'I': type = kCxLong; break;
      case '+': type = kCxAutoInc; break;
      case '@': type = kCxTimeStamp; break;
      default: type = kCxAlpha, size = d.units1; break;  // the lock field keeps its text
    }
  } else {
    switch (d.type) {
      case kLogicalString: type = kCxAlpha, size = d.units1; break;
      case kLogicalDate: type = kCxDate; break;
      case kLogicalBool: type = kCxLogical; break;
      case kLogicalInt16: type = kCxShort; break;
      case kLogicalInt32: type = d.subType == kSubTypeAutoIncrement ? kCxAutoInc : kCxLong; break;
      case kLogicalFloat:
      case kLogicalBcd:
      case kLogicalUInt32: type = kCxNumber; break;
      case kLogicalUInt16: type = kCxLong; break;
      case kLogicalBytes: type = kCxBytes, size = d.units1; break;
      case kLogicalTime: type = kCxTime; break;
      case kLogicalTimeStamp: type = kCxTimeStamp; break;
      case kLogicalBlob:
        type = d.subType == kSubTypeBinary ? kCxBlob
               : d.subType == kSubTypeOle  ? kCxOle
               : d.subType == kSubTypeGraphic ? kCxGraphic
                                              : kCxMemo;
        size = static_cast<int>(kCantrixBlobPointer) + (type == kCxMemo ? static_cast<int>(kDefaultMemoLeader) : 0);
        break;
      default: return Fail(kInvalidParameter, kContextField, d.name);
    }
  }
  const CantrixFieldType* t = FindCantrixType(type);
  if (size < 0) size = t->minSize;
  if (size < t->minSize || size > t->maxSize) return Fail(kInvalidParameter, kContextField, d.name);
  f.type = type;
  f.size = static_cast<uint8_t>(size);
  return kOk;
}

Result CheckFieldNames(const std::vector<CantrixField>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (strcasecmp(fields[i].name.c_str(), fields[j].name.c_str()) == 0) {
        return Fail(kInvalidFieldName, kContextField, fields[i].name);
      }
    }
  }
  return kOk;
}

// Whether a password given to the database's session (AddPassword) opens a
// table with this password word.
bool SessionKnowsPassword(DatabaseHandle db, uint32_t word) {
  const Database* d = Databases().Find(db);
  const Session* s = d ? Sessions().Find(d->session) : nullptr;
  if (!s) return false;
  for (const std::string& p : s->passwords) {
    if (CantrixPasswordWord(p) == word) return true;
  }
  return false;
}

// Persistent locks of this process, by the .db's path: the descriptor that
// holds the write lock on the open-mode region. A forked child holds none.
struct PersistentHold {
  int fd = -1;
  pid_t owner = 0;
  // Earlier files of the table a transaction may yet put back, as a copy's.
  std::vector<int> earlierFds;
};
std::map<std::string, PersistentHold>& PersistentHolds() {
  static std::map<std::string, PersistentHold> holds;
  return holds;
}

bool HoldsPersistentLock(const std::string& path) {
  const auto it = PersistentHolds().find(path);
  return it != PersistentHolds().end() && it->second.owner == getpid();
}

// The working copies of this process that hold locks on a .db.
std::set<CantrixCopy*>& LiveCopies() {
  static std::set<CantrixCopy*> copies;
  return copies;
}

bool SameFile(int fd, const struct stat& file) {
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino;
}

// Closes the descriptors of `fds` whose files no name leads to any more:
// no rollback can bring those back. One on a file still named (a stash a
// rollback may yet put back) keeps its lock.
void DropGoneFiles(std::vector<int>& fds) {
  fds.erase(std::remove_if(fds.begin(), fds.end(),
                           [](int fd) {
                             struct stat st;
                             if (fstat(fd, &st) == 0 && st.st_nlink > 0) return false;
                             close(fd);
                             return true;
                           }),
            fds.end());
}

// After a level ends: a holder whose file a rollback took away holds on
// again through its descriptor on the file now at the path, so that the
// next write-back finds it there and carries its locks over.
void HoldOnFileAtPath(const std::string& path, int& fd, std::vector<int>& earlier) {
  struct stat current;
  if (fd >= 0 && stat(path.c_str(), &current) == 0 && !SameFile(fd, current)) {
    const auto back = std::find_if(earlier.begin(), earlier.end(), [&](int e) { return SameFile(e, current); });
    if (back != earlier.end()) std::swap(fd, *back);
  }
  DropGoneFiles(earlier);
}

// Every lock this process holds on a .db (its cursors' and its persistent
// one), taken on the file about to take the table's name before it does,
// so that no other process finds the new file unlocked between the swap
// and the next open. Commit, once the swap is done, puts the new
// descriptors in place of the old ones; without it they go.
class LocksOnNewFile {
 public:
  Result Take(const std::string& path, const std::string& made, bool inTransaction) {
    inTransaction_ = inTransaction;
    struct stat current;
    if (stat(path.c_str(), &current) != 0) return kOk;  // a new table: nobody holds it
    const auto take = [&](int* holder, bool openMode, bool exclusive, bool writer, std::vector<int>* earlier) -> Result {
      const int flags = fcntl(*holder, F_GETFL);
      const int fd = open(made.c_str(), ((flags & O_ACCMODE) == O_RDONLY ? O_RDONLY : O_RDWR) | O_CLOEXEC);
      if (fd < 0) return Fail(kNoWriteAccess, kContextFile, made, errno);
      if ((openMode && !TryLock(fd, exclusive, kOpenModeRegion)) || (writer && !TryLock(fd, true, kCantrixWriterRegion))) {
        close(fd);
        return Fail(kFileLocked, kContextTable, path);
      }
      moved_.push_back({holder, fd, earlier});
      return kOk;
    };
    for (CantrixCopy* copy : LiveCopies()) {
      if (copy->lockFd < 0 || !SameFile(copy->lockFd, current)) continue;
      if (Result r = take(&copy->lockFd, copy->openModeLocked, copy->openModeExclusive, copy->writerLocked,
                          &copy->earlierLockFds))
        return r;
    }
    for (auto& [held, hold] : PersistentHolds()) {
      if (hold.owner != getpid() || !SameFile(hold.fd, current)) continue;
      if (Result r = take(&hold.fd, true, true, false, &hold.earlierFds)) return r;
    }
    return kOk;
  }
  void Commit() {
    for (Moved& m : moved_) {
      // Inside a transaction the old file may come back by a rollback,
      // still locked; one that is gone for good lets its lock go.
      if (inTransaction_) {
        m.earlier->push_back(*m.holder);
        DropGoneFiles(*m.earlier);
      } else {
        CloseLocked(*m.holder);
      }
      *m.holder = m.fd;
    }
    moved_.clear();
  }
  ~LocksOnNewFile() {
    for (const Moved& m : moved_) close(m.fd);
  }

 private:
  struct Moved {
    int* holder;  // the descriptor that holds the locks on the old file
    int fd;       // the same locks on the new one
    std::vector<int>* earlier;  // the holder's descriptors on earlier files
  };
  std::vector<Moved> moved_;
  bool inTransaction_ = false;
};

Result ResolveCantrix(DatabaseHandle db, const std::string& name, const std::string& driverType, std::string& path) {
  if (strcasecmp(driverType.c_str(), "CANTRIX") != 0 && !driverType.empty()) return Fail(kNotSupported, kContextTable, name);
  bool exists = false, cantrix = false;
  if (Result r = ResolveTableName(db, name, "CANTRIX", path, exists, &cantrix)) return r;
  if (!cantrix) return Fail(kNotSupported, kContextTable, name);
  if (!exists) return Fail(kTableNotFound, kContextTable, name);
  return kOk;
}

bool HasBlobs(const CantrixLayout& l) {
  for (const CantrixField& f : l.fields) {
    if (FindCantrixType(f.type)->blob) return true;
  }
  return false;
}

// The whole value of a blob field of the record in `buffer`.
Result ReadBlob(CursorHandle h, uint8_t* buffer, uint16_t field, std::string& data) {
  data.clear();
  if (Result r = OpenBlob(h, buffer, field, 1)) return r;
  uint32_t size = 0;
  Result r = BlobSize(h, buffer, field, size);
  if (r == kOk && size > 0) {
    data.resize(size);
    uint32_t read = 0;
    r = GetBlob(h, buffer, field, 0, size, data.data(), read);
    data.resize(read);
  }
  FreeBlob(h, buffer, field);
  return r;
}

// The family a table written anew brings: the table, its blob file (none:
// an old one goes), its index files, and the old index files no index of
// it names any more (they go). Each takes the name its old file has, in
// whatever case.
std::vector<SwapMember> NewFamily(const std::string& path, const std::string& tableTemp, const std::string& blobTemp,
                                  const StagedIndexes& indexes) {
  std::vector<SwapMember> family;
  AddFamilyMember(family, path, tableTemp);
  AddFamilyMember(family, BlobPathOf(path), blobTemp);
  for (const auto& [temp, final] : indexes.files) AddFamilyMember(family, final, temp);
  for (const std::string& old : CantrixIndexFilesOf(path)) AddFamilyMember(family, old, {});
  return family;
}

// Writes the table, its blob file and its indexes beside `path`, and only
// once every one of them is written swaps them in, all or none: a failure
// on the way (a full disk, a rename refused) leaves the table's files as
// they were, and a process killed part way leaves a swap journal the next
// open finishes.
Result WriteFiles(CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& records,
                  const std::vector<CantrixIndexDef>& defs, const std::string& tableTemp, int tableFd,
                  const std::string& blobTemp, const std::string& path) {
  Result r = WriteCantrixTable(tableFd, layout, records);
  if (r == kOk && fdatasync(tableFd) != 0 && errno != EINVAL) r = Fail(kNoWriteAccess, kContextFile, path, errno);
  close(tableFd);
  StagedIndexes indexes;
  if (r == kOk) r = StageCantrixIndexes(path, layout, records, defs, indexes);
  if (r != kOk) {
    unlink(tableTemp.c_str());
    if (!blobTemp.empty()) unlink(blobTemp.c_str());
    return Fail(r, kContextTable, path);
  }
  std::vector<SwapMember> family = NewFamily(path, tableTemp, blobTemp, indexes);
  indexes.files.clear();  // the swap puts them in place or removes them
  const bool inTransaction = FileInTransaction(path);
  LocksOnNewFile locks;
  if (Result locked = locks.Take(path, tableTemp, inTransaction)) {
    for (const SwapMember& m : family)
      if (!m.made.empty()) unlink(m.made.c_str());
    return locked;
  }
  if (!inTransaction) {
    r = SwapFamilyIn(path, family);
  } else {
    // The new files are the transaction's own whole: nothing of them is
    // taken back byte by byte. Forgotten together, so that the
    // transaction's master journal stays while any of them still names it.
    std::vector<std::string> made;
    for (const SwapMember& m : family)
      if (!m.made.empty()) made.push_back(m.made);
    ForgetJournals(made);
    r = SwapFamilyInTransaction(family);
  }
  if (r == kOk) locks.Commit();
  return r;
}

// A field copied out of a .db comes back as it was there: the working copy
// holds shorts, longs and times as long integers, money as a number, bytes
// as characters, BCD as a numeric text, formatted memos and graphics as
// memos and binaries. Where the DBF field is the one the former field goes
// out as, the former type, size and places come back under the DBF's name.
void TakeFormerField(const CantrixField& former, const FieldDesc& d, CantrixField& f) {
  if (former.type == 0) return;
  FieldDesc out;
  if (DbfDescOf(former, d.name, out) != kOk) return;
  if (out.type != d.type || out.units1 != d.units1 || out.units2 != d.units2) return;
  f.type = former.type;
  f.size = former.size;
  f.places = former.places;
}

// A short that came back from a long of the working copy stays a long when
// a value there no longer fits a short (a sum of TOTAL), rather than the
// copy failing on it.
Result WidenOverfullShorts(CursorHandle in, const std::vector<CantrixField>& formerFields, CantrixLayout& layout) {
  std::vector<size_t> shorts;
  for (size_t i = 0; i < layout.fields.size() && i < formerFields.size(); ++i)
    if (layout.fields[i].type == kCxShort && formerFields[i].type == kCxShort) shorts.push_back(i);
  if (shorts.empty()) return kOk;
  CursorProps props;
  if (Result r = GetCursorProps(in, props)) return r;
  std::vector<uint8_t> buffer(props.recordSize);
  Result r = SetToBegin(in);
  while (r == kOk && !shorts.empty()) {
    r = GetNext(in, false, buffer.data(), nullptr);
    if (r == kEndOfFile) {
      ClearErrorChain();
      r = kOk;
      break;
    }
    for (size_t k = 0; r == kOk && k < shorts.size();) {
      FieldValue v;
      bool blank = false;
      r = GetField(in, static_cast<uint16_t>(shorts[k] + 1), buffer.data(), v, blank);
      const int32_t* n = std::get_if<int32_t>(&v);
      if (r == kOk && !blank && n && (*n < -32767 || *n > 32767)) {
        layout.fields[shorts[k]].type = kCxLong;
        layout.fields[shorts[k]].size = 4;
        shorts.erase(shorts.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
  }
  return r;
}

// The records of a DBF table turned into the format's records; `keep` is
// the layout they go back into, or null for one made from the DBF's fields.
Result ConvertDbf(DatabaseHandle db, const std::string& dbfPath, const std::string& path, const CantrixLayout* keep,
                  const std::vector<CantrixIndexDef>& indexes, bool convertMemos,
                  const std::vector<CantrixField>& formerFields = {}) {
  // A .db of another folder than its database's lies outside what the
  // database's transaction takes back: not rewritten while one is open.
  if (OutsideProgramTransaction(db, path)) return Fail(kInTransaction, kContextTable, path);
  OpenTableArgs args;
  args.name = dbfPath;
  args.driverType = "TAZRA";
  args.readOnly = true;
  Closer in;
  if (Result r = OpenTable(db, args, in.h)) return r;
  std::vector<FieldDesc> descs;
  if (Result r = SetCursorProp(in.h, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}})) return r;
  if (Result r = GetFieldDescs(in.h, descs)) return r;
  if (Result r = SetCursorProp(in.h, kCursorTranslateMode, PropValue{int64_t{kTranslateLogical}})) return r;
  if (Result r = SetCursorProp(in.h, kCursorShowDeleted, PropValue{int64_t{0}})) return r;
  CantrixLayout layout;
  std::vector<CantrixIndexDef> defs;
  if (keep && keep->fields.size() == descs.size()) {
    layout = *keep;
    layout.keyFields = 0;
    for (const CantrixIndexDef& d : indexes) {
      if (!CantrixIndexFits(layout, d)) continue;
      if (d.primary) layout.keyFields = static_cast<uint16_t>(d.fields.size());
      defs.push_back(d);
    }
    layout.fileType = layout.keyFields ? 0 : 2;
  } else {
    for (const FieldDesc& d : descs) {
      CantrixField f;
      if (Result r = CantrixFieldOf(d, f)) return r;
      const size_t i = layout.fields.size();
      if (i < formerFields.size()) TakeFormerField(formerFields[i], d, f);
      layout.fields.push_back(std::move(f));
    }
    if (Result r = CheckFieldNames(layout.fields)) return r;
    if (Result r = WidenOverfullShorts(in.h, formerFields, layout)) return r;
    layout.tableName = StemOf(path) + ".db";
    // The texts go over byte for byte: the new table names their code page.
    CursorProps from;
    if (Result r = GetCursorProps(in.h, from)) return r;
    if (from.codePage != 0) layout.codePage = from.codePage;
  }
  if (Result r = ComputeCantrixLayout(layout)) return Fail(r, kContextTable, path);
  CursorProps props;
  if (Result r = GetCursorProps(in.h, props)) return r;
  PropValue next;
  if (GetCursorProp(in.h, kCursorNextAutoInc, next) == kOk) layout.autoIncrement = static_cast<uint32_t>(std::get<int64_t>(next));
  ClearErrorChain();
  std::string tableTemp, blobTemp;
  const int tableFd = CreateUniqueBeside(path, "ZQV", ".db", tableTemp);
  if (tableFd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  ScopedFd blob;
  auto fail = [&](Result r) {
    close(tableFd);
    unlink(tableTemp.c_str());
    if (!blobTemp.empty()) unlink(blobTemp.c_str());
    return r;
  };
  if (HasBlobs(layout)) {
    blob.fd = CreateUniqueBeside(path, "ZQV", ".mb", blobTemp);
    if (blob.fd < 0) return fail(Fail(kNoWriteAccess, kContextFile, path, errno));
    if (Result r = CreateBlobFile(blob.fd)) return fail(r);
  }
  std::vector<std::vector<uint8_t>> records;
  std::vector<uint8_t> buffer(props.recordSize);
  std::string data;
  Result r = SetToBegin(in.h);
  while (r == kOk) {
    r = GetNext(in.h, false, buffer.data(), nullptr);
    if (r == kEndOfFile) {
      ClearErrorChain();
      r = kOk;
      break;
    }
    if (r != kOk) break;
    std::vector<uint8_t> raw(layout.recordSize, 0);
    for (size_t i = 0; r == kOk && i < layout.fields.size(); ++i) {
      const CantrixField& f = layout.fields[i];
      const uint16_t number = static_cast<uint16_t>(i + 1);
      if (FindCantrixType(f.type)->blob) {
        r = ReadBlob(in.h, buffer.data(), number, data);
        if (r == kOk && convertMemos && !data.empty()) {
          // A DBF memo becomes a memo of the format: the program converts
          // its line breaks.
          BlobTransformSource source;
          source.bytes = &data;
          std::string converted;
          bool transformed = false;
          r = TransformBlobValue(in.h, descs[i].type, FindCantrixType(f.type)->nativeType, source, converted, transformed);
          if (r == kOk && transformed) data = std::move(converted);
        }
        if (r == kOk) r = PutCantrixBlob(blob.fd, f, data, raw.data() + f.offset);
        continue;
      }
      FieldValue v;
      bool blank = false;
      r = GetField(in.h, number, buffer.data(), v, blank);
      if (r == kOk && !blank) r = EncodeCantrixValue(f, v, raw.data() + f.offset);
      if (r != kOk) r = Fail(r, kContextField, f.name);
    }
    records.push_back(std::move(raw));
  }
  if (r != kOk) return fail(r);
  // A keyed table keeps its records in key order.
  SortByPrimaryKey(layout, records);
  return WriteFiles(layout, records, defs, tableTemp, tableFd, blobTemp, path);
}

}  // namespace

namespace {

// Reads the .db at `path` into a new working copy: locks it as the open
// asks, reads its layout, records, indexes and checks, and writes the
// records into the copy's DBF.
Result LoadWorkingCopy(DatabaseHandle db, const OpenTableArgs& args, const std::string& path, CantrixCopy& copy) {
  copy.dbPath = path;
  const bool exclusive = args.exclusive && !args.readOnly;
  copy.lockFd = open(path.c_str(), (args.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (copy.lockFd < 0) {
    const int e = errno;
    if (!args.readOnly && (e == EACCES || e == EROFS || e == EPERM)) return Fail(kNoWriteAccess, kContextTable, path, e);
    return Fail(e == ENOENT ? kTableNotFound : 0x2406, kContextTable, path, e);
  }
  LiveCopies().insert(&copy);
  copy.openModeLocked = !HoldsPersistentLock(path);
  copy.openModeExclusive = exclusive;
  if (copy.openModeLocked && !TryLock(copy.lockFd, exclusive, kOpenModeRegion)) {
    return Fail(exclusive ? kTableInUse : kFileLocked, kContextTable, path);
  }
  // Every cursor works on a copy of its own and writes it back whole, so a
  // second writer would overwrite what the first one wrote: while one
  // writable cursor has the table, another writable open is refused
  // (readers still open it, each with the table as it was then).
  copy.writerLocked = !args.readOnly;
  if (copy.writerLocked && !TryLock(copy.lockFd, true, kCantrixWriterRegion)) {
    return Fail(kFileLocked, kContextTable, path);
  }
  CantrixLayout& layout = copy.layout;
  if (Result r = LoadCantrixLayout(copy.lockFd, layout)) return Fail(r, kContextTable, path);
  copy.dbIdentity = FileIdentityOf(copy.lockFd);
  if (layout.fileType != 0 && layout.fileType != 2) return Fail(kUnknownTableType, kContextTable, path);
  if (layout.password != 0 && !SessionKnowsPassword(db, layout.password)) return Fail(kPasswordNeeded, kContextTable, path);
  ScopedFd blob;
  if (HasBlobs(layout)) {
    copy.blobPath = FindFileAnyCase(BlobPathOf(path));
    if (copy.blobPath.empty()) return Fail(kMemoMissing, kContextFile, BlobPathOf(path));
    blob.fd = open(copy.blobPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (blob.fd < 0) return Fail(kMemoMissing, kContextFile, copy.blobPath, errno);
  }
  std::vector<std::vector<uint8_t>> records;
  if (Result r = ReadCantrixRecords(copy.lockFd, layout, records)) return Fail(r, kContextTable, path);
  if (Result r = ReadCantrixIndexes(path, layout, copy.indexes)) return r;
  if (Result r = ReadCantrixChecks(path, layout, copy.checks, &copy.rules)) return r;
  // The working copy: field names the DBF cannot take are numbered.
  TableDesc desc;
  desc.driverType = "TAZRA";
  desc.level = 7;
  // The copy reads its texts in the table's own code page.
  if (const LanguageDriverDesc* driver = DriverOfCodePage(layout.codePage)) desc.languageDriver = driver->name;
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    std::string name = layout.fields[i].name;
    if (!ValidFieldName(name, 7)) name = "F" + std::to_string(i + 1);
    for (const FieldDesc& taken : desc.fields) {
      if (strcasecmp(taken.name.c_str(), name.c_str()) == 0) name = "F" + std::to_string(i + 1);
    }
    FieldDesc d;
    if (Result r = DbfDescOf(layout.fields[i], name, d)) return Fail(r, kContextTable, path);
    desc.fields.push_back(std::move(d));
  }
  if (Result r = MakeCantrixFolder(copy.folder)) return r;
  copy.copyPath = copy.folder + "/" + "copy.dbf";
  desc.name = copy.copyPath;
  if (Result r = CreateTable(db, false, desc)) return r;
  {
    OpenTableArgs writeArgs;
    writeArgs.name = copy.copyPath;
    writeArgs.driverType = "TAZRA";
    writeArgs.exclusive = true;
    Closer out;
    if (Result r = OpenTable(db, writeArgs, out.h)) return r;
    CursorProps props;
    if (Result r = GetCursorProps(out.h, props)) return r;
    std::vector<uint8_t> buffer(props.recordSize);
    int64_t counter = 1;
    std::string data;
    for (const std::vector<uint8_t>& raw : records) {
      if (Result r = InitRecord(out.h, buffer.data())) return r;
      for (size_t i = 0; i < layout.fields.size(); ++i) {
        const CantrixField& f = layout.fields[i];
        const uint16_t number = static_cast<uint16_t>(i + 1);
        const uint8_t* at = raw.data() + f.offset;
        if (FindCantrixType(f.type)->blob) {
          if (Result r = GetCantrixBlob(blob.fd, f, at, data)) return Fail(r, kContextField, f.name);
          if (data.empty()) continue;
          const FieldValue v = data;
          if (Result r = PutField(out.h, number, buffer.data(), &v)) return r;
          continue;
        }
        FieldValue v;
        bool blank = false;
        if (Result r = DecodeCantrixValue(f, at, v, blank)) return Fail(r, kContextField, f.name);
        if (blank) continue;
        if (const int16_t* s = std::get_if<int16_t>(&v); s && f.type != kCxLogical) v = static_cast<int32_t>(*s);
        if (f.type == kCxAutoInc) {
          // The copy numbers its appends: it is told the number each record has.
          const int64_t n = std::get<int32_t>(v);
          if (n != counter && n > 0) {
            if (Result r = SetCursorProp(out.h, kCursorNextAutoInc, PropValue{n})) return r;
          }
          counter = n + 1;
          continue;
        }
        if (Result r = PutField(out.h, number, buffer.data(), &v)) return r;
      }
      if (Result r = Insert(out.h, false, buffer.data())) return r;
    }
    if (layout.autoIncrement > counter) {
      PropValue next;
      if (GetCursorProp(out.h, kCursorNextAutoInc, next) == kOk) {
        SetCursorProp(out.h, kCursorNextAutoInc, PropValue{static_cast<int64_t>(layout.autoIncrement)});
      }
      ClearErrorChain();
    }
    const Result closed = CloseCursor(out.h);
    if (closed != kOk) return closed;
  }
  copy.digest = CopyDigest(copy.copyPath);
  return kOk;
}

}  // namespace

CantrixCopy::~CantrixCopy() {
  LiveCopies().erase(this);
  CloseLocked(lockFd);
  for (const int fd : earlierLockFds) CloseLocked(fd);
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

namespace {

// The open transaction levels of each database, outermost first.
std::map<DatabaseHandle, std::vector<uint32_t>>& OpenLevels() {
  static std::map<DatabaseHandle, std::vector<uint32_t>> levels;
  return levels;
}

// The files of a working copy (the table and its memo file, when there is one).
std::vector<std::string> CopyFiles(const CantrixCopy& copy) {
  std::vector<std::string> files = {copy.copyPath};
  const std::string memo = MemoPathOf(copy.copyPath);
  if (access(memo.c_str(), F_OK) == 0) files.push_back(memo);
  return files;
}

std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Writes `from` into `to` in place (the cursor keeps its descriptor of it).
Result CopyInPlace(const std::string& from, const std::string& to, bool create) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(kNoWriteAccess, kContextFile, from, errno);
  const int out = open(to.c_str(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), 0600);
  if (out < 0) {
    const int e = errno;
    close(in);
    return Fail(kNoWriteAccess, kContextFile, to, e);
  }
  std::vector<char> buffer(1 << 16);
  uint64_t at = 0;
  bool ok = true;
  for (ssize_t n; ok && (n = read(in, buffer.data(), buffer.size())) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = pwrite(out, buffer.data() + done, static_cast<size_t>(n - done), static_cast<off_t>(at));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else {
        done += w;
        at += static_cast<uint64_t>(w);
      }
    }
  }
  if (ok && ftruncate(out, static_cast<off_t>(at)) != 0) ok = false;
  const int e = errno;
  close(in);
  close(out);
  return ok ? kOk : Fail(kNoWriteAccess, kContextFile, to, e);
}

// A table opened inside a level that wrote it before: the level's rollback
// put back the .db as the level found it, and the working copy (as the
// table was when it opened) reads it again, so that the work area shows
// what the .db holds and its close writes back nothing the rollback took
// away. A table the level made is gone with it: the copy writes nothing back.
Result ReadAgainIfPutBack(DatabaseHandle db, Cursor& c) {
  CantrixCopy& copy = *c.cantrix;
  const int fd = open(copy.dbPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) copy.tableGone = true;
    return kOk;
  }
  const uint64_t identity = FileIdentityOf(fd);
  close(fd);
  if (identity == copy.dbIdentity) return kOk;
  CantrixCopy fresh;
  OpenTableArgs args;
  args.exclusive = !c.cantrixShared;
  if (Result r = LoadWorkingCopy(db, args, copy.dbPath, fresh)) return r;
  for (const std::string& f : CopyFiles(fresh)) {
    const std::string to = copy.folder + "/" + BaseOf(f);
    if (Result r = CopyInPlace(f, to, access(to.c_str(), F_OK) != 0)) return r;
  }
  std::swap(copy.lockFd, fresh.lockFd);
  copy.openModeLocked = fresh.openModeLocked;
  copy.openModeExclusive = fresh.openModeExclusive;
  copy.writerLocked = fresh.writerLocked;
  copy.dbIdentity = fresh.dbIdentity;
  copy.blobPath = fresh.blobPath;
  copy.layout = fresh.layout;
  copy.digest = CopyDigest(copy.copyPath);
  copy.indexes = fresh.indexes;
  copy.indexesChanged = false;
  copy.checks = fresh.checks;
  copy.rules = fresh.rules;
  // What the levels around kept of the copy was kept of it as it opened.
  for (const auto& snapshot : copy.snapshots) {
    std::error_code ignored;
    std::filesystem::remove_all(snapshot.second, ignored);
  }
  copy.snapshots.clear();
  copy.keptAt = 0;
  ReloadRestoredFile(copy.copyPath, true);
  return kOk;
}

// The .db cursors of a database that may change their working copies.
std::vector<CursorHandle> WritableCopiesOf(DatabaseHandle db) {
  std::vector<CursorHandle> handles;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (c.cantrix && !c.readOnly && c.database == db) handles.push_back(h);
  });
  return handles;
}

}  // namespace

void CantrixLevelBegun(DatabaseHandle db, uint32_t level) {
  OpenLevels()[db].push_back(level);
}

bool ProgramLevelsOpen(DatabaseHandle db) { return OpenLevels().count(db) != 0; }

bool OutsideProgramTransaction(DatabaseHandle db, const std::string& path) {
  return ProgramLevelsOpen(db) && !FileInTransaction(path) && !InPrivateFolder(path);
}

// Asks about the levels only when they changed since the copy was last
// kept (Keep records "nothing to keep" as well).
bool CantrixCopyUnkept(const CantrixCopy& copy, DatabaseHandle db) {
  return copy.keptAt != TransactionsVersion() && OpenLevels().count(db) != 0;
}

Result KeepCantrixCopy(CantrixCopy& copy, DatabaseHandle db) {
  std::vector<uint32_t> wanting;
  if (const auto levels = OpenLevels().find(db); levels != OpenLevels().end())
    for (uint32_t level : levels->second)
      if (std::none_of(copy.snapshots.begin(), copy.snapshots.end(), [&](const auto& s) { return s.first == level; }))
        wanting.push_back(level);
  if (!wanting.empty()) {
    // Nothing changed the copy since the outermost of them began (or since
    // it opened inside it): one copy serves them all.
    const std::string folder = copy.folder + "/level-" + std::to_string(wanting.front());
    if (mkdir(folder.c_str(), 0700) != 0) return Fail(kNoWriteAccess, kContextFile, folder, errno);
    for (const std::string& f : CopyFiles(copy)) {
      if (Result r = CopyInPlace(f, folder + "/" + BaseOf(f), true)) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return r;
      }
    }
    for (uint32_t level : wanting) copy.snapshots.emplace_back(level, folder);
  }
  copy.keptAt = TransactionsVersion();
  return kOk;
}

Result CantrixLevelEnded(uint32_t level, bool commit) {
  for (CantrixCopy* copy : LiveCopies()) HoldOnFileAtPath(copy->dbPath, copy->lockFd, copy->earlierLockFds);
  for (auto& [path, hold] : PersistentHolds())
    if (hold.owner == getpid()) HoldOnFileAtPath(path, hold.fd, hold.earlierFds);
  auto levels = std::find_if(OpenLevels().begin(), OpenLevels().end(),
                             [&](const auto& l) { return !l.second.empty() && l.second.back() == level; });
  if (levels == OpenLevels().end()) return kOk;
  const DatabaseHandle db = levels->first;
  levels->second.pop_back();
  if (levels->second.empty()) OpenLevels().erase(levels);
  Result result = kOk;
  for (CursorHandle h : WritableCopiesOf(db)) {
    Cursor* c = FindCursor(h);
    CantrixCopy& copy = *c->cantrix;
    auto it = std::find_if(copy.snapshots.begin(), copy.snapshots.end(), [&](const auto& s) { return s.first == level; });
    if (it != copy.snapshots.end()) {
      const std::string folder = it->second;
      copy.snapshots.erase(it);
      if (!commit) {
        Result r = kOk;
        for (const std::string& f : CopyFiles(copy)) {
          const std::string saved = folder + "/" + BaseOf(f);
          if (r == kOk && access(saved.c_str(), F_OK) == 0) r = CopyInPlace(saved, f, false);
        }
        if (r == kOk) ReloadRestoredFile(copy.copyPath, true);
        else if (result == kOk) result = r;
      }
      // The levels around it that first changed the copy in this one share it.
      if (std::none_of(copy.snapshots.begin(), copy.snapshots.end(), [&](const auto& s) { return s.second == folder; })) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    }
    if (!commit && std::count(copy.openedInside.begin(), copy.openedInside.end(), level)) {
      if (Result r = ReadAgainIfPutBack(db, *c); r && result == kOk) result = r;
    }
  }
  return result;
}

namespace {
std::vector<UnsavedCopy>& UnsavedCopies() {
  static std::vector<UnsavedCopy> unsaved;
  return unsaved;
}
UnsavedCopyHook unsavedCopyHook = nullptr;
}  // namespace

void SetUnsavedCopyHook(UnsavedCopyHook hook) { unsavedCopyHook = hook; }

void KeepUnsavedCopy(CantrixCopy& copy) {
  if (copy.folder.empty()) return;
  const std::string kept = copy.folder + "/" + StemOf(copy.dbPath) + ".dbf";
  std::string at = copy.copyPath;
  if (rename(copy.copyPath.c_str(), kept.c_str()) == 0) {
    at = kept;
    const std::string memo = MemoPathOf(copy.copyPath);
    if (access(memo.c_str(), F_OK) == 0) (void)rename(memo.c_str(), MemoPathOf(kept).c_str());
  }
  // Snapshots of transaction levels are of no use to anyone now.
  for (const auto& snapshot : copy.snapshots) {
    std::error_code ignored;
    std::filesystem::remove_all(snapshot.second, ignored);
  }
  copy.snapshots.clear();
  copy.folder.clear();  // stays when the copy goes
  if (unsavedCopyHook) unsavedCopyHook({copy.dbPath, at});
  else UnsavedCopies().push_back({copy.dbPath, at});
}

std::vector<UnsavedCopy> TakeUnsavedCopies() { return std::exchange(UnsavedCopies(), {}); }

std::string BlobPathOf(const std::string& dbPath) {
  const size_t dot = dbPath.find_last_of('.');
  const size_t slash = dbPath.find_last_of('/');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? dbPath.substr(0, dot) : dbPath;
  const bool upper = hasExt && dbPath.substr(dot + 1) == "DB";
  return stem + (upper ? ".MB" : ".mb");
}

Result MakeCantrixFolder(std::string& folder) {
  const char* tmp = std::getenv("TMPDIR");
  folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vxe-cantrix-XXXXXX";
  if (!mkdtemp(folder.data())) return Fail(kNoWriteAccess, kContextFile, folder, errno);
  NotePrivateFolder(folder);
  return kOk;
}

Result OpenCantrixTable(DatabaseHandle db, const OpenTableArgs& args, const std::string& path, CursorHandle& handle) {
  handle = 0;
  auto copy = std::make_shared<CantrixCopy>();
  if (Result r = LoadWorkingCopy(db, args, path, *copy)) return r;
  const bool exclusive = args.exclusive && !args.readOnly;
  if (auto levels = OpenLevels().find(db); levels != OpenLevels().end()) copy->openedInside = levels->second;
  OpenTableArgs copyArgs = args;
  copyArgs.name = copy->copyPath;
  copyArgs.driverType = "TAZRA";
  copyArgs.exclusive = !args.readOnly;  // the copy is the cursor's own
  if (Result r = OpenTable(db, copyArgs, handle)) return r;
  Cursor* c = FindCursor(handle);
  c->name = args.name;
  const std::vector<CantrixIndexDef> defs = copy->indexes;
  c->cantrix = std::move(copy);
  UpdatePlainScan(*c);
  c->cantrixShared = !exclusive;
  // The format keeps no deleted records: one deleted in the copy is gone.
  c->showDeleted = false;
  // The table's indexes are made on the copy; a keyed table opens in key order.
  for (const CantrixIndexDef& d : defs) {
    Result r = AttachCantrixIndex(*c, d);
    if (r == kOk && d.primary) r = SwitchToIndex(handle, "Primary", "", false);
    if (r != kOk) {
      c->cantrix.reset();
      UpdatePlainScan(*c);
      CloseCursor(handle);
      return Fail(r == kKeyViolation ? kIndexMissing : r, kContextIndex, StemOf(path));
    }
  }
  return kOk;
}

Result SaveCantrixCopy(DatabaseHandle db, const CantrixCopy& copy) {
  if (copy.tableGone) return kOk;
  if (CopyDigest(copy.copyPath) == copy.digest && !copy.indexesChanged) return kOk;
  return ConvertDbf(db, copy.copyPath, copy.dbPath, &copy.layout, copy.indexes, false);
}

Result PersistentLock(DatabaseHandle db, const std::string& name, const std::string& driverType) {
  std::string path;
  if (Result r = ResolveCantrix(db, name, driverType, path)) return r;
  if (HoldsPersistentLock(path)) return kOk;
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Fail(kNoWriteAccess, kContextTable, path, errno);
  if (!TryLock(fd, true, kOpenModeRegion)) {
    close(fd);
    return Fail(kTableInUse, kContextTable, path);
  }
  PersistentHolds()[path] = PersistentHold{fd, getpid(), {}};
  return kOk;
}

Result PersistentUnlock(DatabaseHandle db, const std::string& name, const std::string& driverType) {
  std::string path;
  if (Result r = ResolveCantrix(db, name, driverType, path)) return r;
  if (!HoldsPersistentLock(path)) return Fail(kNoLockHeld, kContextTable, path);
  PersistentHold& hold = PersistentHolds()[path];
  CloseLocked(hold.fd);
  for (const int fd : hold.earlierFds) CloseLocked(fd);
  PersistentHolds().erase(path);
  return kOk;
}

Result CreateCantrixTable(const TableDesc& table, const std::string& path, bool overwrite) {
  if (access(path.c_str(), F_OK) == 0) {
    if (!overwrite) return Fail(kTargetExists, kContextTable, table.name);
    if (Result r = CheckNotInUse(path)) return r;
  }
  CantrixLayout layout;
  for (const FieldDesc& d : table.fields) {
    CantrixField f;
    if (Result r = CantrixFieldOf(d, f)) return r;
    layout.fields.push_back(std::move(f));
  }
  if (Result r = CheckFieldNames(layout.fields)) return r;
  if (Result r = ComputeCantrixLayout(layout)) return Fail(r, kContextTable, table.name);
  layout.tableName = StemOf(path) + ".db";
  for (const auto& [name, value] : table.options) {
    if (strcasecmp(name.c_str(), "PASSWORD") != 0) continue;
    if (value.empty() || value.size() > 31) return Fail(kInvalidParameter, kContextTable, table.name);
    layout.password = CantrixPasswordWord(value);
  }
  std::string tableTemp, blobTemp;
  const int tableFd = CreateUniqueBeside(path, "ZQV", ".db", tableTemp);
  if (tableFd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  if (HasBlobs(layout)) {
    ScopedFd blob;
    blob.fd = CreateUniqueBeside(path, "ZQV", ".mb", blobTemp);
    Result r = blob.fd < 0 ? Fail(kNoWriteAccess, kContextFile, path, errno) : CreateBlobFile(blob.fd);
    if (r != kOk) {
      close(tableFd);
      unlink(tableTemp.c_str());
      if (!blobTemp.empty()) unlink(blobTemp.c_str());
      return r;
    }
  }
  if (Result r = WriteFiles(layout, {}, {}, tableTemp, tableFd, blobTemp, path)) return r;
  Result r = WriteCantrixChecks(path, layout, table.validity);
  // A table whose checks cannot be kept is not made.
  if (r != kOk) DeleteCantrixTable(path);
  return r;
}

Result WriteCantrixFromDbf(DatabaseHandle db, const std::string& dbfPath, const std::string& path, bool convertMemos,
                           const std::vector<CantrixField>& formerFields) {
  if (access(path.c_str(), F_OK) == 0) {
    if (Result r = CheckNotInUse(path)) return r;
    if (Result r = UnlinkCantrixRules(path)) return r;
  }
  if (Result r = ConvertDbf(db, dbfPath, path, nullptr, {}, convertMemos, formerFields)) return r;
  // A new table: no checks of one that had its name before.
  return WriteCantrixChecks(path, CantrixLayout{}, {});
}

Result WriteRebuiltCantrix(DatabaseHandle db, const std::string& dbfPath, const std::string& path,
                           const CantrixLayout& layout, const std::vector<CantrixIndexDef>& indexes,
                           const std::vector<ValidityCheck>& checks, const std::vector<IntegrityRule>& rules) {
  // Kept fields may carry new names: the format's rules hold for them too.
  for (const CantrixField& f : layout.fields)
    if (f.name.empty() || f.name.size() > 25 || f.name.find('\0') != std::string::npos)
      return Fail(kInvalidFieldName, kContextField, f.name);
  if (Result r = CheckFieldNames(layout.fields)) return r;
  if (Result r = ConvertDbf(db, dbfPath, path, &layout, indexes, false)) return r;
  CantrixLayout laid = layout;
  Result r = ComputeCantrixLayout(laid);
  if (r == kOk) r = WriteCantrixChecks(path, laid, checks, rules);
  if (r != kOk) DeleteCantrixTable(path);
  return r;
}

Result CantrixFieldFor(const FieldDesc& d, CantrixField& f) { return CantrixFieldOf(d, f); }

Result WorkingCopyFieldFor(const CantrixField& f, const std::string& name, FieldDesc& d) {
  return DbfDescOf(f, name, d);
}

Result DeleteCantrixTable(const std::string& path) {
  if (Result r = CheckNotInUse(path)) return r;
  if (Result r = UnlinkCantrixRules(path)) return r;
  // Inside a transaction the family waits aside: a rollback brings it back.
  if (FileInTransaction(path)) {
    std::vector<std::string> family = CantrixIndexFilesOf(path);
    family.insert(family.begin(), {path, FindFileAnyCase(BlobPathOf(path)), FindFileAnyCase(CantrixChecksPathOf(path))});
    for (const std::string& f : family)
      if (!f.empty())
        if (Result r = DropFileInTransaction(f)) return r;
    return kOk;
  }
  if (unlink(path.c_str()) != 0) return Fail(kNoWriteAccess, kContextTable, path, errno);
  const std::string blob = FindFileAnyCase(BlobPathOf(path));
  if (!blob.empty()) unlink(blob.c_str());
  for (const std::string& index : CantrixIndexFilesOf(path)) unlink(index.c_str());
  const std::string checks = FindFileAnyCase(CantrixChecksPathOf(path));
  if (!checks.empty()) unlink(checks.c_str());
  return kOk;
}

uint16_t CantrixNativeTypeOf(const Cursor& c, size_t field) {
  if (!c.cantrix || field >= c.cantrix->layout.fields.size()) return 0;
  return FindCantrixType(c.cantrix->layout.fields[field].type)->nativeType;
}

uint16_t CantrixLogicalTypeOf(const Cursor& c, size_t field) {
  if (!c.cantrix || field >= c.cantrix->layout.fields.size()) return 0;
  return c.cantrix->layout.fields[field].type == kCxTime ? kLogicalTime : 0;
}

}  // namespace vorn::vxe
