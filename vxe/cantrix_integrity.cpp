/*
 * Keeps the links between tables: it adds, drops and renames rules, and checks record changes
 * against them. A link is stored twice, as a kind 0 rule in the referring table and a mirrored
 * kind 1 rule in the table referred to, so most changes load and save both. Record checks turn the
 * linked fields into normalized keys and look them up in a small cache of key sets read from the
 * other table. When a changed or deleted key may be followed, CheckCantrixLinks only notes a
 * cascade; ApplyCantrixCascades later opens the referring table and carries it out.
 */
#include "vxe/cantrix_integrity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <cctype>
#include <cerrno>
#include <functional>

#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_table.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/field_properties.h"
#include "vxe/file_io.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

namespace {

using Key = std::vector<FieldValue>;

// Values of the two tables compare as the kinds they stand for: numbers,
// days and times as doubles (linked fields are of one kind), texts without
// trailing blanks.
FieldValue Normal(const FieldValue& v) {
  // Integers of 16 and 32 bits fit a double exactly, so a short 5 in one table equals a long 5 in
  // the other.
  if (const EngineDate* d = std::get_if<EngineDate>(&v)) return static_cast<double>(d->days);
  if (const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&v)) return t->ms;
  if (const int16_t* s = std::get_if<int16_t>(&v)) return static_cast<double>(*s);
  if (const int32_t* i = std::get_if<int32_t>(&v)) return static_cast<double>(*i);
  if (const std::string* t = std::get_if<std::string>(&v)) {
    const size_t end = t->find_last_not_of(' ');
    // A text of blanks only becomes a blank value, so it counts as no link; "AB  " becomes "AB".
    return end == std::string::npos ? FieldValue{} : FieldValue{t->substr(0, end + 1)};
  }
  return v;
}

// Normal keys hold blanks, doubles and texts only.
bool Same(const Key& a, const Key& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Values of different kinds never match, so a blank is not equal to the number 0.
    if (a[i].index() != b[i].index()) return false;
    if (const double* d = std::get_if<double>(&a[i])) {
      if (*d != std::get<double>(b[i])) return false;
    } else if (const std::string* t = std::get_if<std::string>(&a[i])) {
      if (*t != std::get<std::string>(b[i])) return false;
    } else if (!std::holds_alternative<std::monostate>(a[i])) {
      return false;
    }
  }
  return true;
}

// Such a key refers to nothing and the callers skip it. A key with only some fields blank is still
// checked in full.
bool AllBlank(const Key& key) {
  return std::all_of(key.begin(), key.end(), [](const FieldValue& v) { return std::holds_alternative<std::monostate>(v); });
}

// The key of a working-copy record at the given fields (1-based).
Key KeyOf(const Cursor& c, const uint8_t* record, const std::vector<uint16_t>& fields) {
  Key key;
  for (uint16_t n : fields) {
    FieldValue v;
    bool blank = true;
    // A field number outside the table still takes its place as a blank, so the positions of the
    // other values don't shift.
    if (n == 0 || n > c.layout.fields.size()) {
      key.emplace_back();
      continue;
    }
    const DbfField& f = c.layout.fields[n - 1u];
    // A value that cannot be decoded is treated as blank instead of stopping the caller.
    if (DecodeFieldValue(f, record + f.offset, kTranslateLogical, v, blank, c.layout.level) != kOk || blank) v = {};
    key.push_back(Normal(v));
  }
  return key;
}

// The trailing slash is kept so that a file name can be appended directly; a bare name gives an
// empty folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Without a slash, npos + 1 wraps to 0 and the whole name is returned.
std::string LeafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return s;
}

bool IsCantrixPath(const std::string& path) {
  // At least one character must stand before the extension, so ".db" alone is not a table.
  return path.size() > 3 && strcasecmp(path.c_str() + path.size() - 3, ".db") == 0;
}

// A rule's other table as it is kept: upper case, no folder, ".DB" (".DBF"
// beside a DBF table) when the name has no extension.
std::string KeptName(const std::string& name, bool dbf) {
  std::string leaf = Upper(LeafOf(name));
  if (leaf.find('.') == std::string::npos) leaf += dbf ? ".DBF" : ".DB";
  return leaf;
}

// The cursor of this process that writes the table at `path`, if any: a
// .db table's working copy, or a DBF table's own file.
Cursor* WriterOf(const std::string& path) {
  Cursor* writer = nullptr;
  Cursors().ForEach([&](uint32_t, Cursor& c) {
    if (writer || c.readOnly) return;
    // A .db cursor is matched by the table it stands for, not by the path of its working copy. The
    // comparison is of plain strings, so callers must spell the path as the cursor does.
    if (c.cantrix ? c.cantrix->dbPath == path : (!c.protectedCopy && c.path == path)) writer = &c;
  });
  return writer;
}

// The records of a closed DBF table, live ones only, decoded at `fields`.
Result WalkDbfFile(int fd, const std::string& path, const std::vector<uint16_t>& fields,
                   const std::function<bool(const Key&)>& visit, bool& found) {
  DbfLayout l;
  if (Result r = LoadLayout(fd, l)) return Fail(r, kContextTable, path);
  // Field numbers are 1-based and are checked once here, before the loop subtracts one from them.
  for (uint16_t n : fields) {
    if (n == 0 || n > l.fields.size()) return Fail(kHeaderCorrupt, kContextTable, path);
  }
  std::vector<uint8_t> rec(l.recordSize);
  for (uint32_t n = 0; n < l.recordCount && !found; ++n) {
    // The record number is widened before it is multiplied, so offsets past 4 GB do not wrap.
    if (!ReadAt(fd, l.headerSize + static_cast<uint64_t>(n) * l.recordSize, rec.data(), rec.size()))
      return Fail(kFileCorrupt, kContextTable, path, errno);
    // A star in the first byte marks a deleted record, which can neither refer nor be referred to.
    if (rec[0] == '*') continue;
    Key key;
    for (uint16_t f : fields) {
      const DbfField& d = l.fields[f - 1u];
      FieldValue v;
      bool blank = true;
      if (DecodeFieldValue(d, rec.data() + d.offset, kTranslateLogical, v, blank, l.level) != kOk || blank) v = {};
      key.push_back(Normal(v));
    }
    found = visit(key);
  }
  return kOk;
}

// Walks the records of the table at `path` (the writer's records in this
// process when there is one) until `visit` answers true; `found` tells
// whether it did. A table that is not there has no records.
Result WalkRecords(const std::string& path, const std::vector<uint16_t>& fields,
                   const std::function<bool(const Key&)>& visit, bool& found) {
  found = false;
  // An open writer is read in preference to the file, since its records are the current ones for
  // this process.
  if (Cursor* writer = WriterOf(path)) {
    for (uint32_t n = 1; n <= writer->layout.recordCount && !found; ++n) {
      const uint8_t* bytes = nullptr;
      if (Result r = TableRecordBytes(*writer, n, bytes)) return r;
      if (bytes[0] == '*') continue;
      found = visit(KeyOf(*writer, bytes, fields));
    }
    return kOk;
  }
  ScopedFd in;
  in.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that is not there is no error: found stays false, as for an empty table.
  if (in.fd < 0) return errno == ENOENT ? kOk : Fail(kNoWriteAccess, kContextTable, path, errno);
  if (!IsCantrixPath(path)) return WalkDbfFile(in.fd, path, fields, visit, found);
  CantrixLayout l;
  std::vector<std::vector<uint8_t>> records;
  if (Result r = LoadCantrixLayout(in.fd, l)) return Fail(r, kContextTable, path);
  if (Result r = ReadCantrixRecords(in.fd, l, records)) return Fail(r, kContextTable, path);
  for (uint16_t n : fields) {
    if (n == 0 || n > l.fields.size()) return Fail(kHeaderCorrupt, kContextTable, path);
  }
  for (const std::vector<uint8_t>& rec : records) {
    Key key;
    for (uint16_t n : fields) {
      const CantrixField& f = l.fields[n - 1u];
      FieldValue v;
      bool blank = true;
      if (Result r = DecodeCantrixValue(f, rec.data() + f.offset, v, blank)) return Fail(r, kContextTable, path);
      key.push_back(blank ? FieldValue{} : Normal(v));
    }
    // The assignment is meant: the answer is kept in found and ends the walk when true.
    if ((found = visit(key))) break;
  }
  return kOk;
}

// A key as bytes, for the sets below.
std::string KeyBytes(const Key& key) {
  // Each value starts with a byte for its kind, and texts also carry their length, so different
  // keys cannot run together: ("ab", "c") and ("a", "bc") give different bytes.
  std::string out;
  for (const FieldValue& v : key) {
    if (const double* d = std::get_if<double>(&v)) {
      out += '\1';
      out.append(reinterpret_cast<const char*>(d), sizeof *d);
    } else if (const std::string* t = std::get_if<std::string>(&v)) {
      const uint32_t n = static_cast<uint32_t>(t->size());
      out += '\2';
      out.append(reinterpret_cast<const char*>(&n), sizeof n);
      out += *t;
    } else {
      out += '\0';
    }
  }
  return out;
}

// The keys of a linked table's fields, kept while the table is as it was
// when they were read (its writer here has made no write since, or the
// file on disk is the same), so that a run of writes reads it once.
struct KeySet {
  std::string path;
  std::vector<uint16_t> fields;
  // The answer of StampOf when the keys were read; the set is used only while a new stamp equals
  // it.
  std::array<uint64_t, 4> stamp{};
  std::set<std::string> keys;
};
std::vector<KeySet>& KeySets() {
  static std::vector<KeySet> sets;
  return sets;
}
// When a ninth table and field list comes along, the set at the front of the list makes room.
constexpr size_t kKeySetsKept = 8;

// The first number tells the source: 1 an open writer, 2 a file on disk, 0 no file. Keys read from
// a closed file are therefore never taken for those of a writer opened later, even if the other
// numbers happen to agree.
std::array<uint64_t, 4> StampOf(const std::string& path) {
  if (Cursor* writer = WriterOf(path)) {
    return {1, writer->self, writer->fileChanges ? *writer->fileChanges : 0,
            writer->layout.recordCount};
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return {0, 0, 0, 0};
  return {2, static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
          static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000ull + static_cast<uint64_t>(st.st_mtim.tv_nsec)};
}

Result HasRecordWith(const std::string& path, const std::vector<uint16_t>& fields, const Key& key, bool& found) {
  found = false;
  // Taken before the records are read. If the table changes during the walk, the next stamp
  // differs and the keys are read again; a stamp taken afterwards would hide the change.
  const std::array<uint64_t, 4> stamp = StampOf(path);
  std::vector<KeySet>& sets = KeySets();
  // The order of the fields matters too, as the key bytes are laid out in that order.
  auto it = std::find_if(sets.begin(), sets.end(), [&](const KeySet& k) { return k.path == path && k.fields == fields; });
  if (it == sets.end() || it->stamp != stamp) {
    KeySet fresh;
    fresh.path = path;
    fresh.fields = fields;
    fresh.stamp = stamp;
    bool unused = false;
    if (Result r = WalkRecords(path, fields, [&](const Key& k) {
          fresh.keys.insert(KeyBytes(k));
          // Answering false keeps the walk going to the last record, so the set is complete.
          return false;
        }, unused)) {
      // After a failed read the outdated set goes as well, so it cannot answer a later call.
      if (it != sets.end()) sets.erase(it);
      return r;
    }
    if (it == sets.end()) {
      if (sets.size() >= kKeySetsKept) sets.erase(sets.begin());
      sets.push_back(std::move(fresh));
      // push_back may move the elements, so the iterator is taken anew.
      it = sets.end() - 1;
    } else {
      *it = std::move(fresh);
    }
  }
  found = it->keys.count(KeyBytes(key)) != 0;
  return kOk;
}

// A table whose rules change: a .db with its .val file, or a level-7 DBF
// whose rules sit in its header.
struct TableFiles {
  std::string path;
  bool dbf = false;
  CantrixLayout layout;
  DbfLayout dbfLayout;
  FieldProperties properties;
  std::vector<ValidityCheck> checks;
  std::vector<IntegrityRule> rules;
  size_t FieldCount() const { return dbf ? dbfLayout.fields.size() : layout.fields.size(); }
};

Result LoadTable(const std::string& path, TableFiles& t) {
  // Path and format are set before anything can fail, because RelinkCantrixRules looks at dbf even
  // after an error.
  t.path = path;
  t.dbf = !IsCantrixPath(path);
  // Saving rules rewrites the table's files, so a table in use is turned away before it is opened.
  if (Result r = CheckNotInUse(path)) return r;
  ScopedFd in;
  in.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in.fd < 0) return Fail(errno == ENOENT ? kTableNotFound : kNoWriteAccess, kContextTable, path, errno);
  if (t.dbf) {
    if (Result r = LoadLayout(in.fd, t.dbfLayout)) return Fail(r, kContextTable, path);
    // Rules live in the field properties of level 7 only.
    if (t.dbfLayout.level != 7) return Fail(kNotSupported, kContextTable, path);
    if (Result r = DecodeFieldProperties(t.dbfLayout.afterFields, t.properties)) return Fail(r, kContextTable, path);
    // Descriptors of another layout stay as they are.
    if (DecodeIntegrityDescriptors(t.properties, t.rules) != kOk) return Fail(kNotSupported, kContextTable, path);
    return kOk;
  }
  if (Result r = LoadCantrixLayout(in.fd, t.layout)) return Fail(r, kContextTable, path);
  return ReadCantrixChecks(path, t.layout, t.checks, &t.rules);
}

// A DBF's header written anew with its rules: the table is written whole
// beside it (the header may grow) and then takes its place.
Result SaveDbfRules(const TableFiles& t) {
  FieldProperties p = t.properties;
  if (Result r = EncodeIntegrityDescriptors(t.rules, p)) return r;
  ScopedFd in;
  in.fd = open(t.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in.fd < 0) return Fail(kNoWriteAccess, kContextTable, t.path, errno);
  DbfLayout l;
  if (Result r = LoadLayout(in.fd, l)) return Fail(r, kContextTable, t.path);
  uint64_t size = 0;
  if (!FileSize(in.fd, size)) return Fail(kFileCorrupt, kContextTable, t.path, errno);
  // Everything behind the old header is read while headerSize still has its old value;
  // ComputeLayout below may change it.
  std::vector<uint8_t> rest(size - l.headerSize);
  if (!rest.empty() && !ReadAt(in.fd, l.headerSize, rest.data(), rest.size()))
    return Fail(kFileCorrupt, kContextTable, t.path, errno);
  // The properties have to be in place before the layout is computed, since the header's length
  // depends on them, and the header is encoded last.
  l.afterFields = EncodeFieldProperties(p, l.fields);
  ComputeLayout(l);
  const std::vector<uint8_t> header = EncodeDbfHeader(l);
  struct stat st;
  if (fstat(in.fd, &st) != 0) return Fail(kNoWriteAccess, kContextTable, t.path, errno);
  std::string temp;
  ScopedFd out;
  // The new file is made in the same folder because rename can only replace a file within one file
  // system.
  out.fd = CreateUniqueBeside(t.path, "ZQV", ".dbf", temp);
  if (out.fd < 0) return Fail(kNoWriteAccess, kContextFile, t.path, errno);
  // The mode is copied so that the replacement keeps the table's permissions, and fsync comes
  // before the rename so that the table's name does not come to stand for data not yet on disk.
  const bool written = WriteAt(out.fd, 0, header.data(), header.size()) &&
                       WriteAt(out.fd, header.size(), rest.data(), rest.size()) && fchmod(out.fd, st.st_mode & 07777) == 0 &&
                       fsync(out.fd) == 0;
  if (!written || rename(temp.c_str(), t.path.c_str()) != 0) {
    // Saved first, as unlink may overwrite errno.
    const int e = errno;
    unlink(temp.c_str());
    return Fail(kNoWriteAccess, kContextTable, t.path, e);
  }
  return kOk;
}

Result SaveRules(const TableFiles& t) {
  return t.dbf ? SaveDbfRules(t) : WriteCantrixChecks(t.path, t.layout, t.checks, t.rules);
}

// The production tags of a DBF: the 1-based tag number of each field that
// a tag has alone as its key (the first such tag).
Result FieldTags(DatabaseHandle db, const std::string& path, std::vector<std::pair<uint16_t, uint16_t>>& tags) {
  tags.clear();
  OpenTableArgs args;
  args.name = path;
  args.readOnly = true;
  CursorHandle h = 0;
  if (Result r = OpenTable(db, args, h)) return r;
  uint16_t tag = 0;
  for (uint16_t n = 1, count = IndexCount(h); n <= count; ++n) {
    IndexDesc d;
    // Only maintained indexes advance the tag number. A tag with an expression or a condition
    // takes a number but is not listed: with tag 1 on field 3, tag 2 an expression and tag 3 on
    // field 1, the result is (3, 1), (1, 3).
    if (GetIndexDesc(h, n, d) != kOk || !d.maintained) continue;
    ++tag;
    if (!d.expression && !d.hasFor && d.fieldCount == 1) tags.emplace_back(d.keyFields[0], tag);
  }
  return CloseCursor(h);
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A DBF rule's key: by the tags given, else by the fields, a tag of the
// referred table over the one field; the referring table's tag when it has one.
Result DbfRuleKey(DatabaseHandle db, const TableFiles& child, const std::string& parent, IntegrityRule& rule) {
  std::vector<std::pair<uint16_t, uint16_t>> childTags, parentTags;
  if (Result r = FieldTags(db, child.path, childTags)) return r;
  if (Result r = FieldTags(db, parent, parentTags)) return r;
  // Zero can stand for "none" in both lookups, because fields and tags count from 1.
  auto fieldOf = [](const std::vector<std::pair<uint16_t, uint16_t>>& tags, uint16_t tag) -> uint16_t {
    for (const auto& [field, t] : tags)
      if (t == tag) return field;
    return 0;
  };
  auto tagOf = [](const std::vector<std::pair<uint16_t, uint16_t>>& tags, uint16_t field) -> uint16_t {
    for (const auto& [f, tag] : tags)
      if (f == field) return tag;
    return 0;
  };
  // When both tags are given they decide, and any fields in the rule are replaced by the ones
  // behind the tags.
  if (rule.index && rule.otherIndex) {
    const uint16_t a = fieldOf(childTags, rule.index), b = fieldOf(parentTags, rule.otherIndex);
    if (!a) return Fail(kInvalidParameter, kContextTable, child.path);
    if (!b) return Fail(kInvalidParameter, kContextTable, parent);
    rule.fields = {a};
    rule.otherFields = {b};
    return kOk;
  }
  if (rule.fields.size() != 1 || rule.otherFields.size() != 1) return Fail(kInvalidParameter, kContextTable, child.path);
  rule.index = tagOf(childTags, rule.fields[0]);
  rule.otherIndex = tagOf(parentTags, rule.otherFields[0]);
  // The table referred to must have a tag on the field, whereas the referring table may go without
  // and keeps 0.
  if (!rule.otherIndex) return Fail(kInvalidParameter, kContextTable, parent);
  return kOk;
}

// Whether a field of each table can be linked: texts, numbers, dates and
// logicals of one kind, never a blob.
bool LinkableDbf(const DbfField& f, const DbfField& g) {
  // Number types may be mixed since Normal turns their values into doubles; other types must be
  // equal.
  const bool numbers = std::string("NFI+").find(f.type) != std::string::npos &&
                       std::string("NFI+").find(g.type) != std::string::npos;
  return !IsMemoLetter(f.type) && !IsMemoLetter(g.type) && (f.type == g.type || numbers);
}

Result AddRule(DatabaseHandle db, TableFiles& child, IntegrityRule rule) {
  if (rule.kind != 0) return Fail(kInvalidParameter, kContextTable, child.path);
  if (rule.cascadeDelete && !child.dbf) return Fail(kNotSupported, kContextTable, child.path);
  rule.otherTable = KeptName(rule.otherTable, child.dbf);
  for (const IntegrityRule& r : child.rules) {
    // Names need to differ only among the table's own kind 0 rules, without regard to case. A kind
    // 1 rule may bear the same name, as the mirror of a self-link does.
    if (r.kind == 0 && SameName(r.name, rule.name)) return Fail(kInvalidParameter, kContextTable, rule.name);
  }
  const std::string found = FindFileAnyCase(FolderOf(child.path) + rule.otherTable);
  if (found.empty()) return Fail(kTableNotFound, kContextTable, rule.otherTable);
  TableFiles parent;
  // A table linked to itself is not loaded twice. Both halves of the link go into one rule list
  // and are saved once, since two separate copies would overwrite each other.
  const bool selfLinked = found == child.path;
  if (!selfLinked) {
    if (Result r = LoadTable(found, parent)) return r;
  } else {
    parent = child;
  }
  // The two tables are of one format.
  if (parent.dbf != child.dbf) return Fail(kNotSupported, kContextTable, rule.otherTable);
  if (child.dbf) {
    // This must come before the field checks, because a rule given by tags has no usable fields
    // until now.
    if (Result r = DbfRuleKey(db, child, found, rule)) return r;
  }
  if (rule.fields.empty() || rule.fields.size() != rule.otherFields.size()) return Fail(kInvalidParameter, kContextTable, child.path);
  for (size_t i = 0; i < rule.fields.size(); ++i) {
    const uint16_t a = rule.fields[i], b = rule.otherFields[i];
    if (a == 0 || a > child.FieldCount()) return Fail(kInvalidParameter, kContextTable, child.path);
    if (b == 0 || b > parent.FieldCount()) return Fail(kInvalidParameter, kContextTable, found);
    if (child.dbf) {
      const DbfField& f = child.dbfLayout.fields[a - 1u];
      if (!LinkableDbf(f, parent.dbfLayout.fields[b - 1u])) return Fail(kInvalidParameter, kContextField, f.name);
      continue;
    }
    const CantrixField& f = child.layout.fields[a - 1u];
    const CantrixField& g = parent.layout.fields[b - 1u];
    const CantrixFieldType* t = FindCantrixType(f.type);
    // An auto-increment field holds a long value, so the two types may be linked either way round.
    const bool sameKind = f.type == g.type || (f.type == kCxAutoInc && g.type == kCxLong) ||
                          (f.type == kCxLong && g.type == kCxAutoInc);
    if (!t || t->blob || !sameKind) return Fail(kInvalidParameter, kContextField, f.name);
  }
  // The records already there must keep the rule.
  std::vector<Key> keys;
  bool unused = false;
  // The referring keys are gathered first and looked up afterwards. Blank keys are left out, as
  // they need no partner.
  if (Result r = WalkRecords(child.path, rule.fields, [&](const Key& k) {
        if (!AllBlank(k)) keys.push_back(k);
        return false;
      }, unused)) {
    return r;
  }
  for (const Key& k : keys) {
    bool present = false;
    if (Result r = HasRecordWith(found, rule.otherFields, k, present)) return r;
    if (!present) return Fail(kMasterMissing, kContextTable, rule.otherTable);
  }
  // The mirror for the other table: if field 2 here refers to field 1 there, the kind 1 rule has
  // fields {1} and otherFields {2}, seen from the table that stores it.
  IntegrityRule referred = rule;
  referred.kind = 1;
  referred.otherTable = Upper(LeafOf(child.path));
  std::swap(referred.fields, referred.otherFields);
  std::swap(referred.index, referred.otherIndex);
  if (selfLinked) {
    child.rules.push_back(rule);
    child.rules.push_back(referred);
    return SaveRules(child);
  }
  // The table referred to is saved first. If saving the referring table then fails, this copy is
  // written back so that no half link stays, and the first error is the one returned.
  const TableFiles parentBefore = parent;
  parent.rules.push_back(referred);
  if (Result r = SaveRules(parent)) return r;
  child.rules.push_back(rule);
  if (Result r = SaveRules(child)) {
    (void)SaveRules(parentBefore);
    return r;
  }
  return kOk;
}

Result DropRule(TableFiles& child, const std::string& name) {
  auto own = std::find_if(child.rules.begin(), child.rules.end(),
                          [&](const IntegrityRule& r) { return r.kind == 0 && SameName(r.name, name); });
  if (own == child.rules.end()) return Fail(kNoSuchObject, kContextTable, name);
  // Copied before the erase, which invalidates the iterator.
  const std::string otherTable = own->otherTable;
  child.rules.erase(own);
  const std::string childName = Upper(LeafOf(child.path));
  // The name alone is not enough, since another table may refer to the same parent under a rule of
  // the same name.
  auto referredBy = [&](const IntegrityRule& r) { return r.kind == 1 && SameName(r.name, name) && SameName(r.otherTable, childName); };
  const std::string found = FindFileAnyCase(FolderOf(child.path) + otherTable);
  if (found == child.path) {
    child.rules.erase(std::remove_if(child.rules.begin(), child.rules.end(), referredBy), child.rules.end());
    return SaveRules(child);
  }
  // A table referred to that has gone keeps nothing to take back.
  TableFiles parent;
  const bool hasParent = !found.empty();
  if (hasParent) {
    // The parent is loaded before the child is saved, so a parent in use stops the drop while
    // nothing has been written.
    if (Result r = LoadTable(found, parent)) return r;
  }
  if (Result r = SaveRules(child)) return r;
  if (hasParent) {
    parent.rules.erase(std::remove_if(parent.rules.begin(), parent.rules.end(), referredBy), parent.rules.end());
    if (Result r = SaveRules(parent)) return r;
  }
  return kOk;
}

}  // namespace

Result RelinkCantrixRules(const std::string& from, const std::string& to, bool move) {
  TableFiles table;
  // On a move the table already lies under its new name; otherwise it is still read under the old
  // one.
  if (Result r = LoadTable(move ? to : from, table)) {
    // A DBF that keeps no rules of ours (or none that can be read) has no links to carry.
    return table.dbf && r != kTableInUse ? kOk : r;
  }
  const std::string oldName = Upper(LeafOf(from)), newName = Upper(LeafOf(to));
  bool selfLinked = false;
  std::vector<std::string> others;
  for (IntegrityRule& rule : table.rules) {
    if (SameName(rule.otherTable, oldName)) {
      rule.otherTable = newName;
      selfLinked = true;
      continue;
    }
    const std::string other = FindFileAnyCase(FolderOf(from) + rule.otherTable);
    // Several rules may name one table, which is then loaded and saved just once.
    if (!other.empty() && std::find(others.begin(), others.end(), other) == others.end()) others.push_back(other);
  }
  for (const std::string& other : others) {
    TableFiles linked;
    if (Result r = LoadTable(other, linked)) return r;
    // Without a move this is a trial run: the linked tables are loaded, so one that is in use or
    // unreadable is reported, but no file is written.
    if (!move) continue;
    for (IntegrityRule& rule : linked.rules) {
      if (SameName(rule.otherTable, oldName)) rule.otherTable = newName;
    }
    if (Result r = SaveRules(linked)) return r;
  }
  // The table's own rules change only where it refers to itself, so other moves leave its file
  // alone.
  return move && selfLinked ? SaveRules(table) : kOk;
}

Result UnlinkCantrixRules(const std::string& path) {
  TableFiles table;
  // Only a table in use stops the call. One whose rules cannot be read has no links that could be
  // followed from here.
  if (Result r = LoadTable(path, table)) return r == kTableInUse ? r : kOk;
  const std::string name = Upper(LeafOf(path));
  // All linked tables are loaded before the first is saved, so one that is in use ends the call
  // with every file unchanged.
  std::vector<TableFiles> linked;
  for (const IntegrityRule& rule : table.rules) {
    const std::string other = FindFileAnyCase(FolderOf(path) + rule.otherTable);
    if (other.empty() || other == path) continue;
    if (std::any_of(linked.begin(), linked.end(), [&](const TableFiles& t) { return t.path == other; })) continue;
    TableFiles t;
    if (Result r = LoadTable(other, t)) {
      if (r == kTableInUse) return r;
      continue;
    }
    linked.push_back(std::move(t));
  }
  for (TableFiles& t : linked) {
    t.rules.erase(std::remove_if(t.rules.begin(), t.rules.end(),
                                 [&](const IntegrityRule& r) { return SameName(r.otherTable, name); }),
                  t.rules.end());
    (void)SaveRules(t);
  }
  return kOk;
}

Result ChangeCantrixRules(DatabaseHandle db, const std::string& path, const std::vector<IntegrityChange>& changes) {
  for (const IntegrityChange& change : changes) {
    TableFiles table;
    // Loaded anew for each change, so a second change sees the rules the first one saved. Changes
    // made before a failing one stay in force.
    if (Result r = LoadTable(path, table)) return r;
    Result r = kOk;
    // Operation 1 adds a rule and 4 drops one by name; other values are refused.
    if (change.operation == 1) r = AddRule(db, table, change.rule);
    else if (change.operation == 4) r = DropRule(table, change.rule.name);
    else r = Fail(kInvalidParameter, kContextTable, path);
    if (r != kOk) return r;
  }
  return kOk;
}

std::vector<IntegrityRule> CursorRules(const Cursor& c) {
  if (c.cantrix) return c.cantrix->rules;
  std::vector<IntegrityRule> rules;
  if (c.layout.level != 7 || c.layout.afterFields.empty()) return rules;
  FieldProperties p;
  // Rules that cannot be decoded count as none, and a partly filled list is cleared.
  if (DecodeFieldProperties(c.layout.afterFields, p) != kOk || DecodeIntegrityDescriptors(p, rules) != kOk) rules.clear();
  return rules;
}

Result CheckCantrixLinks(Cursor& c, const uint8_t* before, const uint8_t* after, std::vector<CantrixCascade>* cascades) {
  // A table of no database and without stored rules has nothing to check.
  if (!c.cantrix && (c.layout.level != 7 || c.layout.afterFields.empty())) return kOk;
  // Which records are given tells the change: only after for a new record, only before for a
  // deletion, both for an update.
  const std::vector<IntegrityRule> rules = CursorRules(c);
  if (rules.empty()) return kOk;
  const std::string folder = FolderOf(c.cantrix ? c.cantrix->dbPath : c.path);
  for (const IntegrityRule& rule : rules) {
    const std::string other = FindFileAnyCase(folder + rule.otherTable);
    if (rule.kind == 0 && after) {
      // The record's link needs its record in the other table.
      const Key key = KeyOf(c, after, rule.fields);
      // A link that has not changed is not looked up again, so editing other fields of a record
      // costs no read of the other table.
      if (AllBlank(key) || (before && Same(KeyOf(c, before, rule.fields), key))) continue;
      bool present = false;
      // If the other table's file is gone, present stays false and the record is refused.
      if (!other.empty()) {
        if (Result r = HasRecordWith(other, rule.otherFields, key, present)) return r;
      }
      if (!present) return Fail(kMasterMissing, kContextTable, rule.otherTable);
    } else if (rule.kind == 1 && before) {
      // Records of the other table refer to this one's key: it stays.
      const Key key = KeyOf(c, before, rule.fields);
      // Nothing can refer to a blank key, an unchanged key stays valid, and a referring table that
      // is gone holds no records to protect.
      if (AllBlank(key) || (after && Same(KeyOf(c, after, rule.fields), key)) || other.empty()) continue;
      bool referred = false;
      if (Result r = HasRecordWith(other, rule.otherFields, key, referred)) return r;
      if (!referred) continue;
      // An update asks for cascadeUpdate and a deletion for cascadeDelete. With the flag unset, or
      // with no list to note the cascade in, the change is refused.
      const bool follows = after ? rule.cascadeUpdate : rule.cascadeDelete;
      if (!follows || !cascades) return Fail(kMasterHasDetails, kContextTable, rule.otherTable);
      // The referring records follow the new key, or go: their table must be free.
      if (Result r = CheckNotInUse(other)) return r;
      // Only noted here, nothing is written yet. The first field list belongs to the referring
      // table, the second to this one, and the old key picks the records to change.
      cascades->push_back(CantrixCascade{other, rule.otherFields, rule.fields, key, !after});
    }
  }
  return kOk;
}

Result CheckCantrixEmptying(Cursor& c) {
  const std::string folder = FolderOf(c.cantrix ? c.cantrix->dbPath : c.path);
  for (const IntegrityRule& rule : CursorRules(c)) {
    if (rule.kind != 1) continue;
    const std::string other = FindFileAnyCase(folder + rule.otherTable);
    // References from within the table itself vanish together with its records, so they don't
    // count.
    if (other.empty() || other == (c.cantrix ? c.cantrix->dbPath : c.path)) continue;
    bool referring = false;
    // The walk stops at the first record with a key that is not all blank, whatever its value,
    // since emptying takes every possible partner away.
    if (Result r = WalkRecords(other, rule.otherFields, [](const Key& k) { return !AllBlank(k); }, referring)) return r;
    if (referring) return Fail(kMasterHasDetails, kContextTable, rule.otherTable);
  }
  return kOk;
}

Result ApplyCantrixCascades(Cursor& c, const uint8_t* record, const std::vector<CantrixCascade>& cascades) {
  for (const CantrixCascade& cascade : cascades) {
    std::vector<FieldValue> values;
    std::vector<bool> blanks;
    for (uint16_t n : cascade.keys) {
      // A deletion has no new values to pass on, so record is not read for it.
      if (cascade.remove) break;
      FieldValue v;
      bool blank = true;
      if (n == 0 || n > c.layout.fields.size()) return Fail(kInvalidParameter, kContextTable, c.path);
      const DbfField& f = c.layout.fields[n - 1u];
      if (Result r = DecodeFieldValue(f, record + f.offset, kTranslateLogical, v, blank, c.layout.level)) return r;
      values.push_back(std::move(v));
      blanks.push_back(blank);
    }
    OpenTableArgs args;
    args.name = cascade.path;
    // Opened for this process alone, so nobody else changes the referring records during the pass.
    args.exclusive = true;
    args.translateMode = kTranslateLogical;
    CursorHandle h = 0;
    if (Result r = OpenTable(c.database, args, h)) return r;
    CursorProps p;
    Result r = GetCursorProps(h, p);
    std::vector<uint8_t> rec(p.recordSize);
    Cursor* child = r == kOk ? FindCursor(h) : nullptr;
    while (r == kOk && child && GetNext(h, false, rec.data(), nullptr) == kOk) {
      // Only live records that still hold the old key are touched; the key is normalized just as
      // it was when the cascade was noted.
      if (rec[0] == '*' || !Same(KeyOf(*child, rec.data(), cascade.fields), cascade.oldKey)) continue;
      if (cascade.remove) {
        r = Delete(h);
        continue;
      }
      for (size_t i = 0; i < cascade.fields.size() && r == kOk; ++i) {
        // Values and fields run in parallel, the i-th key field here feeding the i-th linked field
        // there; a null pointer stands for a blank.
        r = PutField(h, cascade.fields[i], rec.data(), blanks[i] ? nullptr : &values[i]);
      }
      if (r == kOk) r = Modify(h, rec.data(), false);
    }
    const Result closed = CloseCursor(h);
    // The cursor is closed on errors too, and a failure to close is reported only when nothing
    // went wrong earlier.
    if (r == kOk) r = closed;
    if (r != kOk) return r;
  }
  return kOk;
}

}  // namespace vorn::vxe
