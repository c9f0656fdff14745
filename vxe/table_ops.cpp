// Whole-table operations: create, delete, copy, rename, empty and pack.
// New files are written under a temporary name made with O_EXCL and swapped
// in with rename(2), so a failure leaves the original files as they were.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vxe/config.h"
#include "vxe/cursor.h"
#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_integrity.h"
#include "vxe/field_properties.h"
#include "vxe/cantrix_table.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/file_io.h"
#include "vxe/index.h"
#include "vxe/journal.h"
#include "vxe/index_hooks.h"
#include "vxe/progress.h"
#include "vxe/protected_table.h"
#include "vxe/result_codes.h"
#include "vxe/session.h"

namespace vorn::vxe {
namespace {

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = leaf.find_last_of('.');
  return dot == std::string::npos ? leaf : leaf.substr(0, dot);
}

}  // namespace

Result CheckNotInUse(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kOk : Fail(kNoWriteAccess, kContextTable, path, errno);
  const bool free = TryLock(fd, true, kOpenModeRegion);
  CloseLocked(fd);
  return free ? kOk : Fail(kTableInUse, kContextTable, path);
}

bool TableOpenInThisProcess(const std::string& path, bool& exclusive) {
  bool found = false;
  exclusive = false;
  Cursors().ForEach([&](uint32_t, const Cursor& c) {
    if (c.path != path && !(c.cantrix && c.cantrix->dbPath == path)) return;
    found = true;
    exclusive = exclusive || c.exclusive;
  });
  return found;
}

std::string ProductionIndexPathOf(const std::string& tablePath) {
  const std::string memo = MemoPathOf(tablePath);
  return memo.substr(0, memo.size() - 4) + (memo.back() == 'T' ? ".MDX" : ".mdx");
}

Result NameIndexTable(const std::string& indexPath, const std::string& tablePath) {
  std::string name = BaseNameOf(tablePath).substr(0, 15);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  char field[16] = {};
  std::memcpy(field, name.data(), name.size());
  const int fd = open(indexPath.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kNoWriteAccess, kContextFile, indexPath, errno);
  const bool ok = pwrite(fd, field, sizeof field, 4) == static_cast<ssize_t>(sizeof field);
  const int e = errno;
  close(fd);
  return ok ? kOk : Fail(kNoWriteAccess, kContextFile, indexPath, e);
}

namespace {

// Removes a temporary file made by this unit.
void Discard(int fd, const std::string& path) {
  if (fd >= 0) close(fd);
  if (!path.empty()) unlink(path.c_str());
}

Result CopyFileTo(const std::string& from, int toFd) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(kTableNotFound, kContextFile, from, errno);
  std::vector<char> block(64 * 1024);
  uint64_t at = 0;
  Result result = kOk;
  for (;;) {
    const long long n = ReadSomeAt(in, at, block.data(), block.size());
    if (n < 0) {
      result = Fail(0x2406, kContextFile, from, errno);
      break;
    }
    if (n == 0) break;
    if (!WriteAt(toFd, at, block.data(), static_cast<size_t>(n))) {
      result = Fail(0x2406, kContextFile, from, errno);
      break;
    }
    at += static_cast<uint64_t>(n);
  }
  close(in);
  if (result == kOk && fdatasync(toFd) != 0) result = Fail(0x2406, 0, {}, errno);
  return result;
}

}  // namespace

Result MakeDbfField(const FieldDesc& d, int level, DbfField& f) {
  const DbfFieldType* t = DbfFieldTypeOfNative(d.type);
  int width = d.units1, decimals = d.units2;
  if (!t) {
    char letter = 0;
    switch (d.type) {
      case kLogicalString: letter = 'C'; break;
      case kLogicalFloat: letter = level == 7 && d.units1 == 0 ? 'O' : 'N'; break;
      case kLogicalBcd: letter = 'N'; break;
      case kLogicalDate: letter = 'D'; break;
      case kLogicalBool: letter = 'L'; break;
      case kLogicalInt16:
      case kLogicalInt32:
        if (level == 7) {
          letter = d.subType == kSubTypeAutoIncrement ? '+' : 'I';
        } else {
          letter = 'N';
          if (width == 0) width = d.type == kLogicalInt16 ? 6 : 11;
        }
        break;
      case kLogicalTimeStamp: letter = '@'; break;
      case kLogicalBlob:
        letter = d.subType == kSubTypeBinary ? 'B' : (d.subType == kSubTypeOle ? 'G' : 'M');
        break;
      default: return Fail(kInvalidParameter, kContextField, d.name);
    }
    t = FindDbfFieldType(letter);
  }
  // A type of one width has no decimals of its own either: what a caller
  // carries over for it (a width, the number of places shown) is not its.
  if (t->minWidth == t->maxWidth) {
    width = t->minWidth;
    if (t->maxDecimals == 0) decimals = 0;
  }
  if (t->minLevel > level) return FieldLevelFailure(t->minLevel, d.name);
  if (width < t->minWidth || width > t->maxWidth) return Fail(kInvalidParameter, kContextField, d.name);
  if (decimals < 0 || decimals > t->maxDecimals || (decimals > 0 && decimals > width - 2)) {
    return Fail(kInvalidParameter, kContextField, d.name);
  }
  if (!ValidFieldName(d.name, level)) return Fail(kInvalidFieldName, kContextField, d.name);
  f = DbfField{};
  f.name = d.name;
  for (char& ch : f.name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  f.type = t->letter;
  f.width = static_cast<uint8_t>(width);
  f.decimals = static_cast<uint8_t>(decimals);
  if (f.type == '+') f.nextAutoIncrement = 1;
  return kOk;
}

void FitFieldToLevel(FieldDesc& f, int level) {
  if (level >= 7) return;
  switch (f.type) {
    case kNativeBinary:
    case kNativeOle:
      if (level < 5) f.type = kNativeMemo;
      break;
    case kNativeFloat:
      if (level < 4) f.type = kNativeNumeric;
      break;
    case kNativeLong:
    case kNativeAutoInc:
      f.type = kNativeNumeric;
      f.units1 = 11;
      f.units2 = 0;
      break;
    case kNativeDouble:
      f.type = kNativeNumeric;
      f.units1 = 19;
      f.units2 = 4;
      break;
    case kNativeTimeStamp:
      f.type = kNativeDate;
      f.units1 = 8;
      break;
    default: break;
  }
  if (f.type == kNativeNumeric && f.units1 > 19) f.units1 = 19;
  if (f.name.size() > MaxNameLength(level)) f.name.resize(MaxNameLength(level));
}

Result SwapIn(const std::string& temp, const std::string& target) {
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    return Fail(0x2406, kContextFile, target, e);
  }
  return kOk;
}

namespace {
// A companion file (any case) that a new table does not own goes; inside a
// transaction it waits aside, so that a rollback brings it back.
Result DropLeftover(const std::string& path) {
  const std::string stale = FindFileAnyCase(path);
  if (stale.empty()) return kOk;
  if (FileInTransaction(stale)) return DropFileInTransaction(stale);
  unlink(stale.c_str());
  return kOk;
}
}  // namespace

Result SwapInAlone(const std::string& temp, const std::string& target, const std::string& memo) {
  if (Result r = SwapIn(temp, target)) return r;
  return DropLeftover(memo);
}

Result SwapInPair(const std::string& tableTemp, const std::string& table, const std::string& memoTemp,
                  const std::string& memo) {
  std::string backup;
  const bool hadMemo = access(memo.c_str(), F_OK) == 0;
  if (hadMemo) {
    const int fd = CreateUniqueBeside(memo, "ZQV", ".bak", backup);
    if (fd < 0 || rename(memo.c_str(), backup.c_str()) != 0) {
      const int e = errno;
      if (fd >= 0) Discard(fd, backup);
      Discard(-1, tableTemp);
      Discard(-1, memoTemp);
      return Fail(kNoWriteAccess, kContextFile, memo, e);
    }
    close(fd);
  }
  if (rename(memoTemp.c_str(), memo.c_str()) != 0) {
    const int e = errno;
    if (hadMemo) rename(backup.c_str(), memo.c_str());
    Discard(-1, tableTemp);
    Discard(-1, memoTemp);
    return Fail(0x2406, kContextFile, memo, e);
  }
  if (rename(tableTemp.c_str(), table.c_str()) != 0) {
    const int e = errno;
    if (hadMemo)
      rename(backup.c_str(), memo.c_str());
    else
      unlink(memo.c_str());
    Discard(-1, tableTemp);
    return Fail(0x2406, kContextFile, table, e);
  }
  if (hadMemo) unlink(backup.c_str());
  return kOk;
}

namespace {

Result Exclusive(CursorHandle h, Cursor*& c) {
  c = FindCursor(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->readOnly) return Fail(kTableReadOnly, kContextTable, c->path);
  if (!c->exclusive) return Fail(kNeedExclusive, kContextTable, c->path);
  if (Result r = RefuseWhileBusy(*c)) return r;
  return BeforeTableChange(*c);
}

// Starts the rewrite of the table open exclusively in `h` (its cursor in
// `c`): `layout` becomes its layout with no records and today's date, and a
// new file beside it, held exclusively before it takes the table's name, gets
// the table's own permissions (a private table stays private) and that
// header (header bytes past the descriptors, where some writers keep data,
// are kept). Answers the descriptor, or -1 with the failure in `result`.
// `right` is the protected table's right the rewrite needs (3 delete for
// emptying and packing, which take records away).
int BeginRewrite(CursorHandle h, Cursor*& c, DbfLayout& layout, std::string& temp, Result& result, int right = 3) {
  if ((result = Exclusive(h, c)) != kOk) return -1;
  if (c->protectedCopy && (result = CheckProtectedRight(*c->protectedCopy, right)) != kOk) return -1;
  if (TableDamageSeen(c->path)) {
    result = Fail(kMemoCorrupt, kContextTable, c->path);
    return -1;
  }
  // The new file takes the table's place whole: a rollback could not take that back.
  if (FileInTransaction(c->path)) {
    result = Fail(kInTransaction, kContextTable, c->path);
    return -1;
  }
  if ((result = FinishAppends(*c)) != kOk) return -1;
  layout = c->layout;
  layout.recordCount = 0;
  StampToday(layout);
  const int fd = CreateUniqueBeside(c->path, "ZQV", ".tmp", temp);
  if (fd < 0) {
    result = Fail(kNoWriteAccess, kContextFile, c->path, errno);
    return -1;
  }
  TryLock(fd, true, kOpenModeRegion);
  struct stat st;
  if (fstat(c->fd, &st) == 0) fchmod(fd, st.st_mode & 07777);
  std::vector<uint8_t> header = EncodeDbfHeader(layout);
  if (c->layout.headerSize > header.size()) header.resize(c->layout.headerSize, 0);
  if (!WriteAt(fd, 0, header.data(), header.size())) {
    result = Fail(0x2406, 0, {}, errno);
    Discard(fd, temp);
    return -1;
  }
  return fd;
}

// The rewritten file, now under the table's name, replaces the old one
// under the cursor.
void AdoptRewrite(Cursor& c, int fd, const DbfLayout& layout) {
  ReleaseLentRecord(c);
  CloseLocked(c.fd);
  c.fd = fd;
  c.layout = layout;
  c.headerDirty = false;
  c.cacheCount = 0;
  c.blobs.clear();
  c.where = Cursor::Where::kBeforeFirst;
}

}  // namespace

namespace {
// `durable`: the new file's bytes reach the disk before it takes its name
// (a table that replaces one must never be found half written after a crash).
Result CreateTableFile(DatabaseHandle db, bool overwrite, const TableDesc& table, std::string& path,
                       bool durable = true);
}  // namespace

Result CreateScratchTable(DatabaseHandle db, const TableDesc& table) {
  std::string path;
  return CreateTableFile(db, false, table, path, false);
}

// The table first (fields only), then its tags on the empty table; a tag
// the engine refuses takes the new table away again.
Result CreateTable(DatabaseHandle db, bool overwrite, const TableDesc& given) {
  TableDesc table = given;
  uint32_t mdxBlock = 0;
  for (const auto& [name, value] : given.options) {
    const unsigned long number = std::strtoul(value.c_str(), nullptr, 10);
    if (strcasecmp(name.c_str(), "MEMO FILE BLOCK SIZE") == 0) table.memoBlockSize = static_cast<uint32_t>(number);
    else if (strcasecmp(name.c_str(), "MDX BLOCK SIZE") == 0) mdxBlock = static_cast<uint32_t>(number);
    else if (strcasecmp(name.c_str(), "LEVEL") == 0 && number != 0) table.level = static_cast<int>(number);
    else if (strcasecmp(name.c_str(), "LANGDRIVER") == 0 && !value.empty()) table.languageDriver = value;
  }
  std::string path;
  bool cantrix = false, exists = false;
  if (!EngineStarted()) return Fail(kNotStarted);
  if (Result r = ResolveTableName(db, table.name, table.driverType, path, exists, &cantrix)) return r;
  // A rollback could not take away a table made outside what it covers.
  if (OutsideProgramTransaction(db, path)) return Fail(kInTransaction, kContextTable, path);
  if (cantrix) {
    if (!table.indexes.empty()) return Fail(kNotSupported, kContextTable, table.name);
    return CreateCantrixTable(table, path, overwrite);
  }
  // Inside a transaction a table the new one replaces waits aside until the
  // commit, and a rollback removes the new one.
  const bool journaled = FileInTransaction(path);
  if (journaled && exists && overwrite) {
    for (const std::string& member :
         {path, FindFileAnyCase(MemoPathOf(path)), FindFileAnyCase(ProductionIndexPathOf(path))})
      if (!member.empty())
        if (Result r = DropFileInTransaction(member)) return r;
  }
  const std::string memoPath = MemoPathOf(path);
  if (journaled) {
    if (Result r = MarkFileCreated(path)) return r;
    if (Result r = MarkFileCreated(memoPath)) {
      UnmarkFileCreated(path);
      return r;
    }
  }
  if (Result r = CreateTableFile(db, overwrite, table, path)) {
    UnmarkFileCreated(path);
    UnmarkFileCreated(memoPath);
    return r;
  }
  if (journaled) {
    RecordFileCreated(path);
    const std::string memo = FindFileAnyCase(memoPath);
    if (!memo.empty()) RecordFileCreated(memo);
    if (memo != memoPath) UnmarkFileCreated(memoPath);
  }
  // The new header names no production index: one left by a table it replaced goes.
  const std::string stale = FindFileAnyCase(ProductionIndexPathOf(path));
  if (!stale.empty()) unlink(stale.c_str());
  if (table.indexes.empty()) return kOk;
  OpenTableArgs args;
  args.name = path;
  args.exclusive = true;
  CursorHandle c = 0;
  Result r = OpenTable(db, args, c);
  for (size_t i = 0; r == kOk && i < table.indexes.size(); ++i) {
    IndexDesc d = table.indexes[i];
    d.fileName.clear();
    if (d.blockSize == 0) d.blockSize = static_cast<uint16_t>(std::min<uint32_t>(mdxBlock, 32768));
    r = AddIndex(db, c, d);
  }
  if (c) {
    const Result closed = CloseCursor(c);
    if (r == kOk) r = closed;
  }
  if (r != kOk) {
    unlink(path.c_str());
    const std::string memo = FindFileAnyCase(MemoPathOf(path));
    if (!memo.empty()) unlink(memo.c_str());
    const std::string index = FindFileAnyCase(ProductionIndexPathOf(path));
    if (!index.empty()) unlink(index.c_str());
  }
  return r;
}

namespace {
// The validity checks and the field attributes ("XBFLDATTRIB") of a new
// level-7 table, into the header after its fields; other levels have none.
Result BuildFieldProperties(const TableDesc& table, DbfLayout& layout) {
  FieldProperties p;
  for (const auto& [name, value] : table.options)
    if (strcasecmp(name.c_str(), "XBFLDATTRIB") == 0 && !value.empty())
      if (Result r = ParseFieldAttributeText(value, layout.fields, p.custom)) return r;
  if (Result r = CheckProperties(table.checks, layout.fields, p.standard)) return r;
  if (p.Empty()) return kOk;
  if (layout.level != 7) return Fail(kNotSupported, kContextTable, table.name);
  layout.afterFields = EncodeFieldProperties(p, layout.fields);
  return kOk;
}

Result CreateTableFile(DatabaseHandle db, bool overwrite, const TableDesc& table, std::string& path, bool durable) {
  if (!EngineStarted()) return Fail(kNotStarted);
  bool exists = false;
  if (Result r = ResolveTableName(db, table.name, table.driverType, path, exists)) return r;
  if (exists && !overwrite) return Fail(kTargetExists, kContextTable, table.name);
  if (exists) {
    if (Result r = CheckNotInUse(path)) return r;
  }
  DbfLayout layout;
  layout.level = table.level != 0 ? table.level : ConfiguredDbfLevel();
  if (layout.level != 3 && layout.level != 4 && layout.level != 5 && layout.level != 7) return Fail(kInvalidParameter);
  if (table.fields.empty() || table.fields.size() > MaxFieldCount(layout.level)) return Fail(kInvalidParameter);
  bool hasMemo = false;
  for (const FieldDesc& d : table.fields) {
    DbfField f;
    if (Result r = MakeDbfField(d, layout.level, f)) return r;
    for (const DbfField& other : layout.fields) {
      if (strcasecmp(other.name.c_str(), f.name.c_str()) == 0) return Fail(kInvalidFieldName, kContextField, d.name);
    }
    hasMemo |= IsMemoLetter(f.type);
    layout.fields.push_back(f);
  }
  if (Result r = BuildFieldProperties(table, layout)) return r;
  ComputeLayout(layout);
  if (layout.recordSize > kMaxRecordSize) return Fail(kValueTooBig, kContextTable, table.name);
  const std::string driverName =
      table.languageDriver.empty() ? ConfigValue("DRIVERS", "TAZRA", "INIT", "LANGDRIVER", "TZWINUS0")
                                   : table.languageDriver;
  const LanguageDriverDesc* driver = FindLanguageDriver(driverName);
  if (!driver) return Fail(kNoSuchObject, 0, {}, 0);
  layout.languageByte = driver->dbfLanguageByte;
  if (layout.level == 7) layout.languageDriverName = driver->name;
  layout.version = DbfVersionByte(layout.level, hasMemo);
  StampToday(layout);
  uint32_t blockSize = table.memoBlockSize;
  if (blockSize == 0) {
    // The setting counts 64-byte units; a plain byte count is accepted too.
    const unsigned long configured =
        std::strtoul(ConfigValue("DRIVERS", "TAZRA", "TABLE CREATE", "MEMO FILE BLOCK SIZE", "512").c_str(), nullptr, 10);
    blockSize = static_cast<uint32_t>(configured < 64 ? configured * 64 : configured);
  }
  std::vector<uint8_t> bytes = EncodeDbfHeader(layout);
  bytes.push_back(kEndOfData);
  std::string temp, memoTemp;
  const int fd = CreateUniqueBeside(path, "ZQV", ".tmp", temp);
  if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  if (!WriteAt(fd, 0, bytes.data(), bytes.size()) || (durable && fdatasync(fd) != 0)) {
    const int e = errno;
    Discard(fd, temp);
    return Fail(0x2406, kContextFile, path, e);
  }
  close(fd);
  if (hasMemo) {
    const int mfd = CreateUniqueBeside(path, "ZQV", ".tmt", memoTemp);
    if (mfd < 0) {
      Discard(-1, temp);
      return Fail(kNoWriteAccess, kContextFile, path, errno);
    }
    close(mfd);
    if (Result r = MemoFile::Create(memoTemp, layout.level == 3, blockSize, BaseNameOf(path))) {
      Discard(-1, temp);
      Discard(-1, memoTemp);
      return r;
    }
    std::string memoPath = FindFileAnyCase(MemoPathOf(path));
    if (memoPath.empty()) memoPath = MemoPathOf(path);
    return SwapInPair(temp, path, memoTemp, memoPath);
  }
  return SwapInAlone(temp, path, MemoPathOf(path));
}

}  // namespace

Result DeleteTable(DatabaseHandle db, const std::string& name, const std::string& driverType) {
  if (!EngineStarted()) return Fail(kNotStarted);
  std::string path;
  bool exists = false;
  bool cantrix = false;
  if (Result r = ResolveTableName(db, name, driverType, path, exists, &cantrix)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, name);
  // Nor bring back one dropped there.
  if (OutsideProgramTransaction(db, path)) return Fail(kInTransaction, kContextTable, path);
  if (cantrix) return DeleteCantrixTable(path);
  if (Result r = CheckNotInUse(path)) return r;
  const std::string memo = FindFileAnyCase(MemoPathOf(path));
  const std::string index = FindFileAnyCase(ProductionIndexPathOf(path));
  // Inside a transaction the family waits aside until the commit: a rollback brings it back.
  if (FileInTransaction(path)) {
    if (Result r = DropFileInTransaction(path)) return r;
    for (const std::string& member : {memo, index})
      if (!member.empty()) (void)DropFileInTransaction(member);
    return kOk;
  }
  // The tables it is linked with forget its rules.
  if (Result r = UnlinkCantrixRules(path)) return r;
  if (unlink(path.c_str()) != 0) return Fail(kNoWriteAccess, kContextTable, path, errno);
  if (!memo.empty()) unlink(memo.c_str());
  if (!index.empty()) unlink(index.c_str());
  return kOk;
}

namespace {
// The copy of a .db table: the table, its blob file and its index files byte
// for byte (a protected table stays protected), and its validity checks;
// its referential rules stay with the tables they were made for.
Result CopyCantrixTable(const std::string& from, const std::string& to, bool toExists) {
  // Inside a transaction a rollback could not take the new family back.
  if (FileInTransaction(to)) return Fail(kInTransaction, kContextTable, to);
  if (toExists) {
    if (Result r = DeleteCantrixTable(to)) return r;
  }
  // The source must be whole: a shared lock keeps exclusive writers away.
  ScopedFd guard;
  guard.fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (guard.fd < 0) return Fail(kTableNotFound, kContextTable, from, errno);
  if (!TryLock(guard.fd, false, kOpenModeRegion)) return Fail(kFileLocked, kContextTable, from);
  CantrixLayout layout;
  if (Result r = LoadCantrixLayout(guard.fd, layout)) return Fail(r, kContextTable, from);
  std::vector<ValidityCheck> checks;
  std::vector<IntegrityRule> rules;
  if (Result r = ReadCantrixChecks(from, layout, checks, &rules)) return r;
  const auto stemOf = [](const std::string& p) { return p.substr(0, p.find_last_of('.')); };
  std::vector<std::string> members = CantrixIndexFilesOf(from);
  members.push_back(FindFileAnyCase(BlobPathOf(from)));
  struct Member {
    std::string from, to, temp;
  };
  std::vector<Member> family;
  for (const std::string& m : members)
    if (!m.empty()) family.push_back({m, stemOf(to) + m.substr(m.find_last_of('.')), {}});
  family.push_back({from, to, {}});  // the table takes its name last
  Result r = kOk;
  for (Member& m : family) {
    const int fd = CreateUniqueBeside(m.to, "ZQV", ".tmp", m.temp);
    if (fd < 0) {
      r = Fail(kNoWriteAccess, kContextFile, m.to, errno);
      break;
    }
    r = CopyFileTo(m.from, fd);
    close(fd);
    if (r != kOk) break;
  }
  for (Member& m : family) {
    if (r == kOk) r = SwapIn(m.temp, m.to);
    else Discard(-1, m.temp);
  }
  if (r == kOk) r = WriteCantrixChecks(to, layout, checks);
  // A family that did not arrive whole goes.
  if (r != kOk) {
    for (const Member& m : family) unlink(m.to.c_str());
  }
  return r;
}
}  // namespace

Result CopyTable(DatabaseHandle db, const std::string& source, const std::string& driverType, const std::string& target,
                 bool overwrite) {
  if (!EngineStarted()) return Fail(kNotStarted);
  std::string from, to;
  bool fromExists = false, toExists = false, cantrix = false, toCantrix = false;
  if (Result r = ResolveTableName(db, source, driverType, from, fromExists, &cantrix)) return r;
  if (!fromExists) return Fail(kTableNotFound, kContextTable, source);
  if (Result r = ResolveTableName(db, target, driverType, to, toExists, &toCantrix)) return r;
  // A copy keeps the table's format.
  if (toCantrix != cantrix) return Fail(kUnknownTableType, kContextTable, target);
  if (toExists && !overwrite) return Fail(kTargetExists, kContextTable, target);
  if (OutsideProgramTransaction(db, to)) return Fail(kInTransaction, kContextTable, to);
  if (toExists) {
    if (Result r = CheckNotInUse(to)) return r;
  }
  if (cantrix) return CopyCantrixTable(from, to, toExists);
  // The source must be whole: a shared lock keeps exclusive writers away.
  const int guard = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (guard < 0) return Fail(kTableNotFound, kContextTable, source, errno);
  if (!TryLock(guard, false, kOpenModeRegion)) {
    close(guard);
    return Fail(kFileLocked, kContextTable, from);
  }
  DbfLayout layout;
  if (Result r = LoadLayout(guard, layout)) {
    close(guard);
    return Fail(r, kContextTable, from);
  }
  const bool sealed = HeaderSaysProtected(guard);
  Result result = kOk;
  std::string temp, memoTemp;
  const std::string fromMemo = FindFileAnyCase(MemoPathOf(from));
  int fd = CreateUniqueBeside(to, "ZQV", ".tmp", temp);
  if (fd < 0) {
    result = Fail(kNoWriteAccess, kContextFile, to, errno);
  } else if ((result = CopyFileTo(from, fd)) == kOk && !fromMemo.empty()) {
    const int mfd = CreateUniqueBeside(to, "ZQV", ".tmt", memoTemp);
    if (mfd < 0) {
      result = Fail(kNoWriteAccess, kContextFile, to, errno);
    } else {
      result = CopyFileTo(fromMemo, mfd);
      close(mfd);
    }
  }
  if (fd >= 0) close(fd);
  // The production index comes along, under a temporary name until the table is in place.
  const std::string fromIndex = FindFileAnyCase(ProductionIndexPathOf(from));
  std::string indexTemp;
  if (result == kOk && !fromIndex.empty()) {
    const int ifd = CreateUniqueBeside(to, "ZQV", ".tmx", indexTemp);
    if (ifd < 0) {
      result = Fail(kNoWriteAccess, kContextFile, to, errno);
    } else {
      result = CopyFileTo(fromIndex, ifd);
      close(ifd);
      // A protected index is sealed as it is; its working copy is named at open.
      if (result == kOk && !sealed) result = NameIndexTable(indexTemp, to);
    }
  }
  // Inside a transaction the family the copy replaces waits aside until
  // the commit, and a rollback removes the copy's files.
  const bool journaled = result == kOk && FileInTransaction(to);
  if (journaled) {
    // The copy's files are new: a rollback or the next open removes them whole.
    std::vector<std::string> made;
    for (const std::string& file : {temp, memoTemp, indexTemp})
      if (!file.empty()) made.push_back(file);
    ForgetJournals(made);
    for (const std::string& member :
         {FindFileAnyCase(to), FindFileAnyCase(MemoPathOf(to)), FindFileAnyCase(ProductionIndexPathOf(to))})
      if (!member.empty() && result == kOk) result = DropFileInTransaction(member);
  }
  const std::string toMemo = FindFileAnyCase(MemoPathOf(to)), memoTarget = toMemo.empty() ? MemoPathOf(to) : toMemo;
  const std::string markedIndex = ProductionIndexPathOf(to);
  if (journaled && result == kOk) {
    result = MarkFileCreated(to);
    if (result == kOk && !memoTemp.empty()) result = MarkFileCreated(memoTarget);
    if (result == kOk && !indexTemp.empty()) result = MarkFileCreated(markedIndex);
  }
  if (result == kOk && !memoTemp.empty()) {
    result = SwapInPair(temp, to, memoTemp, memoTarget);
  } else if (result == kOk) {
    result = SwapInAlone(temp, to, MemoPathOf(to));
  } else {
    Discard(-1, temp);
    Discard(-1, memoTemp);
  }
  std::string indexTarget;
  if (!indexTemp.empty()) {
    const std::string toIndex = FindFileAnyCase(ProductionIndexPathOf(to));
    indexTarget = toIndex.empty() ? ProductionIndexPathOf(to) : toIndex;
    if (result == kOk) result = SwapIn(indexTemp, indexTarget);
    else Discard(-1, indexTemp);
  } else if (result == kOk) {
    // The copy names no production index: one left by the table it replaced goes.
    result = DropLeftover(ProductionIndexPathOf(to));
  }
  if (journaled && result == kOk) {
    RecordFileCreated(to);
    if (!memoTemp.empty()) RecordFileCreated(memoTarget);
    if (!indexTemp.empty()) RecordFileCreated(indexTarget);
  }
  // Markers nobody took over (a failure, or a name the move gave another case) go.
  for (const std::string& marked : {to, memoTarget, markedIndex}) UnmarkFileCreated(marked);
  close(guard);
  return result;
}

Result RenameTable(DatabaseHandle db, const std::string& oldName, const std::string& driverType,
                   const std::string& newName) {
  if (!EngineStarted()) return Fail(kNotStarted);
  std::string from, to;
  bool fromExists = false, toExists = false, cantrix = false;
  if (Result r = ResolveTableName(db, oldName, driverType, from, fromExists, &cantrix)) return r;
  if (!fromExists) return Fail(kTableNotFound, kContextTable, oldName);
  bool toCantrix = false;
  if (Result r = ResolveTableName(db, newName, driverType, to, toExists, &toCantrix)) return r;
  // A rename keeps the table's format.
  if (toCantrix != cantrix) return Fail(kUnknownTableType, kContextTable, newName);
  if (toExists) return Fail(kTargetExists, kContextTable, newName);
  for (const std::string* p : {&from, &to})
    if (OutsideProgramTransaction(db, *p)) return Fail(kInTransaction, kContextTable, *p);
  if (Result r = CheckNotInUse(from)) return r;
  // The family moves together: the table, its memo file and its production index.
  struct Member {
    std::string from, to;
  };
  std::vector<Member> family{{from, to}};
  std::string fromIndex, toIndex;
  if (cantrix) {
    // A .db table's family: its blob file, index files and validity checks,
    // each keeping its extension.
    const auto stemOf = [](const std::string& p) { return p.substr(0, p.find_last_of('.')); };
    std::vector<std::string> members = CantrixIndexFilesOf(from);
    members.push_back(FindFileAnyCase(BlobPathOf(from)));
    members.push_back(FindFileAnyCase(CantrixChecksPathOf(from)));
    for (const std::string& m : members) {
      if (!m.empty()) family.push_back({m, stemOf(to) + m.substr(m.find_last_of('.'))});
    }
  } else {
    if (std::string memo = FindFileAnyCase(MemoPathOf(from)); !memo.empty()) family.push_back({memo, MemoPathOf(to)});
    fromIndex = FindFileAnyCase(ProductionIndexPathOf(from));
    toIndex = ProductionIndexPathOf(to);
    if (!fromIndex.empty()) family.push_back({fromIndex, toIndex});
  }
  for (size_t i = 1; i < family.size(); ++i)
    if (access(family[i].to.c_str(), F_OK) == 0) return Fail(kTargetExists, kContextFile, family[i].to);
  // The tables it is linked with must be free to learn its new name.
  if (Result r = RelinkCantrixRules(from, to, false)) return r;
  // Inside a transaction each member's move is marked on disk first.
  const bool journaled = FileInTransaction(from);  // the same folder as `to`, which is not there yet
  auto unmark = [&] {
    for (const Member& m : family) UnmarkFileMove(m.from);
  };
  if (journaled)
    for (const Member& m : family)
      if (Result r = MarkFileMove(m.from, m.to)) {
        unmark();
        return r;
      }
  // link + unlink never replaces a file that appeared meanwhile; a member
  // that cannot be linked takes back the links made before it.
  for (size_t i = 0; i < family.size(); ++i) {
    if (link(family[i].from.c_str(), family[i].to.c_str()) == 0) continue;
    const int e = errno;
    for (size_t j = 0; j < i; ++j) unlink(family[j].to.c_str());
    unmark();
    return Fail(e == EEXIST ? kTargetExists : kNoWriteAccess, i == 0 ? kContextTable : kContextFile, family[i].to, e);
  }
  for (const Member& m : family) unlink(m.from.c_str());
  if (journaled)
    for (const Member& m : family) RecordFileMove(m.from, m.to);
  if (Result r = RelinkCantrixRules(from, to, true)) return r;
  if (!fromIndex.empty()) return NameIndexTable(toIndex, to);
  return kOk;
}

Result EmptyTable(CursorHandle h) {
  Cursor* c = nullptr;
  // Records of other tables that refer to this one's keep it from emptying.
  if (Exclusive(h, c) == kOk) {
    if (Result r = CheckCantrixEmptying(*c)) return r;
    c->deletedListKnown = false;
  }
  DbfLayout emptied;
  std::string temp;
  Result result = kOk;
  const int fd = BeginRewrite(h, c, emptied, temp, result);
  if (fd < 0) return result;
  const uint8_t end = kEndOfData;
  if (!WriteAt(fd, c->layout.headerSize, &end, 1) || fdatasync(fd) != 0) {
    const int e = errno;
    Discard(fd, temp);
    return Fail(0x2406, kContextTable, c->path, e);
  }
  if (!c->memo.IsOpen()) {
    if ((result = SwapIn(temp, c->path)) != kOk) {
      close(fd);
      return result;
    }
    AdoptRewrite(*c, fd, emptied);
    return RebuildCursorIndexes(*c);
  }
  // The memo file is emptied beside the table as well and the two change
  // places together.
  const std::string memo = FindFileAnyCase(MemoPathOf(c->path));
  std::string memoTemp;
  const int memoFd = CreateUniqueBeside(memo, "ZQV", ".tmp", memoTemp);
  if (memoFd < 0) {
    const int e = errno;
    Discard(fd, temp);
    return Fail(kNoWriteAccess, kContextFile, memo, e);
  }
  struct stat st;
  if (stat(memo.c_str(), &st) == 0) fchmod(memoFd, st.st_mode & 07777);
  close(memoFd);
  result = MemoFile::Create(memoTemp, c->memoLevel3, c->memo.BlockSize(), BaseNameOf(c->path));
  if (result == kOk) {
    result = SwapInPair(temp, c->path, memoTemp, memo);
  } else {
    unlink(memoTemp.c_str());
  }
  if (result != kOk) {
    Discard(fd, temp);
    return result;
  }
  AdoptRewrite(*c, fd, emptied);
  if (Result r = RebuildCursorIndexes(*c)) return r;
  return c->memo.Open(memo, c->memoLevel3, true);
}

namespace {

// Writes the records of the table open in `c` into the rewrite `fd` begun
// by BeginRewrite, in the order `source` gives (the record number for each
// position 1..count), those marked deleted left out when `dropDeleted`; then
// puts the new file in the table's place and makes every open index again,
// as record numbers changed. `progress`, when given, steps once a record
// and may cancel before the new file goes in.
template <typename Source>
Result RewriteRecords(Cursor& c, int fd, const std::string& temp, DbfLayout& layout, uint32_t count,
                      Source source, bool dropDeleted, ProgressReport* progress) {
  c.deletedListKnown = false;
  Result result = kOk;
  std::vector<uint8_t> out;
  out.reserve(64 * 1024 + c.layout.recordSize);
  uint64_t at = c.layout.headerSize;
  for (uint32_t i = 1; result == kOk && i <= count; ++i) {
    const uint8_t* bytes = nullptr;
    if ((result = ReadRecordBytes(c, source(i), bytes)) != kOk) break;
    if (!dropDeleted || bytes[0] != '*') {
      out.insert(out.end(), bytes, bytes + c.layout.recordSize);
      ++layout.recordCount;
    }
    if (out.size() >= 64 * 1024 || i == count) {
      if (!WriteAt(fd, at, out.data(), out.size())) result = Fail(0x2406, 0, {}, errno);
      at += out.size();
      out.clear();
    }
    if (progress && !progress->Step()) result = Fail(kCancelled);
  }
  const uint8_t end = kEndOfData;
  if (result == kOk && (!WriteAt(fd, at, &end, 1) || !WritePrefix(fd, layout) || fdatasync(fd) != 0)) {
    result = Fail(0x2406, 0, {}, errno);
  }
  if (result == kOk && rename(temp.c_str(), c.path.c_str()) != 0) result = Fail(0x2406, kContextTable, c.path, errno);
  if (result != kOk) {
    Discard(fd, temp);
    return result;
  }
  AdoptRewrite(c, fd, layout);
  return RebuildCursorIndexes(c);
}

}  // namespace

Result PackTable(CursorHandle h) {
  Cursor* c = nullptr;
  DbfLayout packed;
  std::string temp;
  Result result = kOk;
  const int fd = BeginRewrite(h, c, packed, temp, result);
  if (fd < 0) return result;
  const uint32_t total = c->layout.recordCount;
  // Reported by the records passed; the last report comes before the new
  // file takes the table's place, so that it may still be cancelled. The
  // indexes made again after that report nothing.
  ProgressReport progress(h, total);
  return RewriteRecords(*c, fd, temp, packed, total, [](uint32_t n) { return n; }, true, &progress);
}

Result InsertInPlace(CursorHandle h, uint8_t* buffer) {
  Cursor* c = FindCursor(h);
  if (!c) return Fail(kInvalidHandle);
  // A .db table places a record by its key; a table with no current record
  // (empty, or at its end) takes it at the end.
  if (c->cantrix || c->where != Cursor::Where::kOn || c->recordNo == 0) return Insert(h, false, buffer);
  if (Result r = Exclusive(h, c)) return r;
  if (FileInTransaction(c->path)) return Fail(kInTransaction, kContextTable, c->path);
  const uint32_t at = c->recordNo;
  // The record is appended first, with its blobs, keys and checks as any
  // other; only then do the records move, through a copy that takes the
  // table's place in one rename. An interruption before that leaves the new
  // record at the end of a whole table.
  if (Result r = Insert(h, false, buffer)) return r;
  DbfLayout moved;
  std::string temp;
  Result result = kOk;
  const int fd = BeginRewrite(h, c, moved, temp, result, 1);
  if (fd < 0) return result;
  const uint32_t total = c->layout.recordCount;
  // New order: 1 .. at-1, the appended record, at .. total-1.
  auto placed = [at, total](uint32_t i) { return i < at ? i : i == at ? total : i - 1; };
  if (Result r = RewriteRecords(*c, fd, temp, moved, total, placed, false, nullptr)) return r;
  return SetToRecordNo(h, at);
}

}  // namespace vorn::vxe
