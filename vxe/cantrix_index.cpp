/*
 * Reads, checks and rebuilds the index files that lie beside a .db table. Reading scans the
 * folder, turns the primary file and each X file back into a definition, and compares field lists
 * and record counts with the table, so an index that no longer agrees is reported instead of used.
 * Writing builds entries from the table's records, sorts them as raw bytes, derives the block
 * level from the sorted result and leaves the files under temporary names. Block and sequence
 * numbers come from position alone, so the records must be passed in the order the .db will hold
 * them.
 */
#include "vxe/cantrix_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "vxe/dbf_table.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

namespace {

constexpr uint8_t kTypePrimary = 1, kTypeFieldIndex = 3, kTypeFieldUpper = 4, kTypeNamedIndex = 6,
                  kTypeNamedUpper = 7;
constexpr uint8_t kFlagUnique = 1, kFlagDescending = 2;
// One character numbers a named index: ten digits and 26 letters.
constexpr size_t kMaxNamedIndexes = 36;

// A bare file name gives ".", which opendir can take.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A dot before the last slash belongs to a folder name: "/a.b/t" stays whole, while "/a.b/t.db"
// becomes "/a.b/t".
std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// Only the exact extension "DB" counts as upper case; "Db" gets lower-case companions.
bool UpperCase(const std::string& dbPath) {
  const size_t dot = dbPath.find_last_of('.');
  return dot != std::string::npos && dbPath.substr(dot + 1) == "DB";
}

// Only the suffix changes case, the stem stays as it is: "/d/Tab.DB" with "x01" gives
// "/d/Tab.X01".
std::string Companion(const std::string& dbPath, std::string suffix) {
  for (char& c : suffix) c = static_cast<char>(UpperCase(dbPath) ? std::toupper(c) : std::tolower(c));
  return Stem(dbPath) + "." + suffix;
}

// Holds for n below 36: 9 gives '9', 10 gives 'A', 35 gives 'Z'.
char Digit(size_t n) { return static_cast<char>(n < 10 ? '0' + n : 'A' + (n - 10)); }

// The suffix of a secondary index's files without their X/Y letter; empty
// when no more named indexes fit.
std::vector<std::string> Suffixes(const CantrixLayout& table, const std::vector<CantrixIndexDef>& defs) {
  std::vector<std::string> out;
  size_t named = 0;
  for (const CantrixIndexDef& d : defs) {
    // The primary index takes an empty slot so that the result stays parallel to defs. The caller
    // handles primary definitions first and so doesn't mistake this for a lack of room.
    if (d.primary) {
      out.emplace_back();
      continue;
    }
    // An index over one field that bears the field's own name is known by the field's number:
    // 0-based field 9 gives "0A". An index over one field under another name counts as a named
    // one.
    if (d.fields.size() == 1 && strcasecmp(d.name.c_str(), table.fields[d.fields[0]].name.c_str()) == 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02X", d.fields[0] + 1u);
      out.emplace_back(hex);
    } else {
      out.push_back(named < kMaxNamedIndexes ? std::string("G") + Digit(named) : std::string());
      ++named;
    }
  }
  return out;
}

// Key bytes of a record over some fields, as stored.
std::vector<uint8_t> KeyOf(const CantrixLayout& table, const std::vector<uint16_t>& fields, const uint8_t* record) {
  // The fields are laid end to end in index order, which is also how they lie at the start of an
  // index record.
  std::vector<uint8_t> key;
  for (uint16_t f : fields) {
    const CantrixField& field = table.fields[f];
    key.insert(key.end(), record + field.offset, record + field.offset + field.size);
  }
  return key;
}

// The offset is still unset here; ComputeCantrixLayout has to run before the field is used to
// encode. The type must be one FindCantrixType knows, as its answer is dereferenced.
CantrixField Extra(const char* name, uint8_t type) {
  CantrixField f;
  f.name = name;
  f.type = type;
  f.size = FindCantrixType(type)->minSize;
  return f;
}

// Larger numbers are held at 32767 instead of wrapping to a negative short.
int16_t ShortOf(size_t n) { return static_cast<int16_t>(std::min<size_t>(n, 32767)); }

void PutShort(const CantrixField& f, size_t n, uint8_t* record) {
  EncodeCantrixValue(f, FieldValue{ShortOf(n)}, record + f.offset);
}

// The block level over sorted entries: the key of each block's first entry.
std::vector<std::vector<uint8_t>> UpperLevel(const CantrixLayout& lower, size_t keySize,
                                             const std::vector<std::vector<uint8_t>>& entries, CantrixLayout& upper) {
  // The block size is that of the lower file, not of the one being built. With 25 entries and 10
  // to a block, the records say block 1 count 10, block 2 count 10 and block 3 count 5. A perBlock
  // of zero yields no records and keeps the loop from standing still.
  const uint32_t perBlock = lower.RecordsPerBlock();
  std::vector<std::vector<uint8_t>> out;
  for (size_t at = 0; perBlock && at < entries.size(); at += perBlock) {
    std::vector<uint8_t> rec(upper.recordSize, 0);
    std::memcpy(rec.data(), entries[at].data(), keySize);
    // The three block fields are found from the end, since the number of key fields before them
    // varies.
    const size_t n = upper.fields.size();
    PutShort(upper.fields[n - 3], at / perBlock + 1, rec.data());
    PutShort(upper.fields[n - 2], std::min<size_t>(perBlock, entries.size() - at), rec.data());
    PutShort(upper.fields[n - 1], 0, rec.data());
    out.push_back(std::move(rec));
  }
  return out;
}

// The password has to be carried over, as ReadIndexTable refuses an index whose password differs
// from the table's. The copied fields still have the table's offsets until the caller runs
// ComputeCantrixLayout on the finished layout.
CantrixLayout IndexLayout(const CantrixLayout& table, const std::vector<uint16_t>& fields, uint8_t type,
                          const std::string& name) {
  CantrixLayout l;
  l.fileType = type;
  l.password = table.password;
  l.codePage = table.codePage;
  l.sortName = table.sortName;
  l.tableName = name;
  for (uint16_t f : fields) l.fields.push_back(table.fields[f]);
  l.keyFields = static_cast<uint16_t>(fields.size());
  return l;
}

// UpperLevel fills these by position from the end, so their order must stay and nothing may be
// added after them.
void AddBlockFields(CantrixLayout& l) {
  l.fields.push_back(Extra("Block", kCxShort));
  l.fields.push_back(Extra("Count", kCxShort));
  l.fields.push_back(Extra("Unused", kCxShort));
}

// Reads an index file's header and records; anything amiss is reported
// against the file.
Result ReadIndexTable(const std::string& path, const CantrixLayout& table, CantrixLayout& l,
                      std::vector<std::vector<uint8_t>>& records) {
  const std::string leaf = path.substr(path.find_last_of('/') + 1);
  ScopedFd in;
  in.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in.fd < 0) return Fail(kIndexMissing, kContextIndex, leaf, errno);
  if (LoadCantrixLayout(in.fd, l) != kOk || l.password != table.password) return Fail(kIndexMissing, kContextIndex, leaf);
  // A failure in the block chain keeps its own code, whereas an unreadable header or another
  // password above counts as a missing index.
  if (Result r = ReadCantrixRecords(in.fd, l, records)) return Fail(r, kContextIndex, leaf);
  return kOk;
}

// The table fields an index file names (its first keyFields fields), each
// the same as the table's.
bool MatchFields(const CantrixLayout& table, const CantrixLayout& l, std::vector<uint16_t>& fields) {
  fields.clear();
  // Sixteen fields is also the limit in CantrixIndexFits.
  if (l.keyFields == 0 || l.keyFields > 16 || l.keyFields > l.fields.size()) return false;
  for (uint16_t i = 0; i < l.keyFields; ++i) {
    const CantrixField& f = l.fields[i];
    bool found = false;
    for (size_t j = 0; j < table.fields.size() && !found; ++j) {
      const CantrixField& t = table.fields[j];
      // Name (case included), type and size must all agree, so an index made before a field was
      // resized no longer matches.
      if (t.name == f.name && t.type == f.type && t.size == f.size) {
        fields.push_back(static_cast<uint16_t>(j));
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

bool IsIndexSuffix(const std::string& ext) {
  if (strcasecmp(ext.c_str(), "px") == 0) return true;
  return ext.size() == 3 && (ext[0] == 'x' || ext[0] == 'X' || ext[0] == 'y' || ext[0] == 'Y') &&
         std::isalnum(static_cast<unsigned char>(ext[1])) && std::isalnum(static_cast<unsigned char>(ext[2]));
}

}  // namespace

std::vector<std::string> CantrixIndexFilesOf(const std::string& dbPath) {
  std::vector<std::string> out;
  const std::string folder = FolderOf(dbPath);
  const std::string stem = Stem(dbPath).substr(Stem(dbPath).find_last_of('/') + 1);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.substr(0, dot) != stem || !IsIndexSuffix(name.substr(dot + 1))) continue;
    out.push_back(folder + "/" + name);
  }
  closedir(dir);
  // readdir gives no fixed order. Sorting puts field numbers before the G names and these by their
  // digit, so Suffixes numbers them in the same sequence at the next save.
  std::sort(out.begin(), out.end());
  return out;
}

bool CantrixIndexFits(const CantrixLayout& table, const CantrixIndexDef& def) {
  if (def.fields.empty() || def.fields.size() > 16) return false;
  for (size_t i = 0; i < def.fields.size(); ++i) {
    const uint16_t f = def.fields[i];
    if (f >= table.fields.size() || FindCantrixType(table.fields[f].type)->blob) return false;
    // A primary index must list fields 0, 1, 2 and so on without a gap: {0, 1} fits, {1} or {1, 0}
    // does not. SortByPrimaryKey and the primary key copy rely on the key being the start of the
    // record.
    if (def.primary && f != i) return false;
  }
  return true;
}

void SortByPrimaryKey(const CantrixLayout& table, std::vector<std::vector<uint8_t>>& records) {
  if (table.keyFields == 0 || table.keyFields > table.fields.size()) return;
  const CantrixField& last = table.fields[table.keyFields - 1u];
  // Key fields lead the record, so one comparison from byte 0 to the end of the last key field
  // covers them all. Records with equal keys keep their order.
  const size_t size = last.offset + last.size;
  std::stable_sort(records.begin(), records.end(), [size](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return std::memcmp(a.data(), b.data(), size) < 0;
  });
}

Result ReadCantrixIndexes(const std::string& dbPath, const CantrixLayout& table, std::vector<CantrixIndexDef>& defs) {
  defs.clear();
  const std::vector<std::string> files = CantrixIndexFilesOf(dbPath);
  auto named = [&](const std::string& suffix) {
    for (const std::string& f : files) {
      if (strcasecmp(f.substr(f.find_last_of('.') + 1).c_str(), suffix.c_str()) == 0) return f;
    }
    return std::string();
  };
  const std::string dbLeaf = dbPath.substr(dbPath.find_last_of('/') + 1);
  // Rounded up: 21 records at 10 to a block make 3 blocks, and the primary index must then hold
  // exactly 3 records.
  const uint32_t tableBlocks = table.RecordsPerBlock() ? (table.recordCount + table.RecordsPerBlock() - 1) / table.RecordsPerBlock() : 0;
  if (table.keyFields > 0) {
    const std::string px = named("px");
    if (px.empty()) return Fail(kIndexMissing, kContextIndex, Companion(dbLeaf, "px"));
    const std::string leaf = px.substr(px.find_last_of('/') + 1);
    CantrixLayout l;
    std::vector<std::vector<uint8_t>> records;
    if (Result r = ReadIndexTable(px, table, l, records)) return r;
    CantrixIndexDef d;
    d.primary = d.unique = true;
    // Beyond type and fields, the record count must equal the table's block count, which exposes
    // an index left behind by a table that has since grown or shrunk.
    if (l.fileType != kTypePrimary || !MatchFields(table, l, d.fields) || l.keyFields != table.keyFields ||
        l.fields.size() != l.keyFields + 3u || !CantrixIndexFits(table, d) || records.size() != tableBlocks) {
      return Fail(kIndexMissing, kContextIndex, leaf);
    }
    defs.push_back(std::move(d));
  }
  for (const std::string& f : files) {
    const std::string ext = f.substr(f.find_last_of('.') + 1);
    // Y files are passed over here and looked up through their X partner below.
    if (ext[0] != 'x' && ext[0] != 'X') continue;
    const std::string leaf = f.substr(f.find_last_of('/') + 1);
    CantrixLayout l;
    std::vector<std::vector<uint8_t>> records;
    if (Result r = ReadIndexTable(f, table, l, records)) return r;
    CantrixIndexDef d;
    d.name = l.tableName;
    d.unique = (l.indexFlags & kFlagUnique) != 0;
    d.descending = (l.indexFlags & kFlagDescending) != 0;
    const bool oneField = l.fileType == kTypeFieldIndex;
    // An X file holds one entry per table record, so any other count means it is out of date.
    if ((!oneField && l.fileType != kTypeNamedIndex) || !MatchFields(table, l, d.fields) ||
        l.fields.size() != l.keyFields + 1u || !CantrixIndexFits(table, d) || records.size() != table.recordCount ||
        d.name.empty() || (oneField && d.fields.size() != 1)) {
      return Fail(kIndexMissing, kContextIndex, leaf);
    }
    const std::string upper = named(std::string(ext[0] == 'x' ? "y" : "Y") + ext.substr(1));
    if (upper.empty()) return Fail(kIndexMissing, kContextIndex, Companion(leaf, std::string("y") + ext.substr(1)));
    CantrixLayout ul;
    std::vector<std::vector<uint8_t>> blocks;
    if (Result r = ReadIndexTable(upper, table, ul, blocks)) return r;
    const uint32_t perBlock = l.RecordsPerBlock();
    // The Y file must have one record per block of its X file, rounded up as in UpperLevel.
    if (ul.fileType != (oneField ? kTypeFieldUpper : kTypeNamedUpper) || perBlock == 0 ||
        blocks.size() != (records.size() + perBlock - 1) / perBlock) {
      return Fail(kIndexMissing, kContextIndex, upper.substr(upper.find_last_of('/') + 1));
    }
    defs.push_back(std::move(d));
  }
  return kOk;
}

StagedIndexes::~StagedIndexes() {
  // The results of unlink are ignored: a temporary name already renamed is simply no longer there.
  for (const auto& [temp, path] : files) unlink(temp.c_str());
}

Result StageCantrixIndexes(const std::string& dbPath, const CantrixLayout& table,
                           const std::vector<std::vector<uint8_t>>& records, const std::vector<CantrixIndexDef>& defs,
                           StagedIndexes& staged) {
  staged.dbPath = dbPath;
  // Each file goes under a temporary name of its own, kept for the rename.
  auto stage = [&](const std::string& path, CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& rows) {
    std::string temp;
    const Result r = StageCantrixFile(path, layout, rows, temp);
    // Listed only once staged, so the destructor removes what earlier calls wrote when a later
    // index fails.
    if (r == kOk) staged.files.emplace_back(temp, path);
    return r;
  };
  const std::vector<std::string> suffixes = Suffixes(table, defs);
  for (size_t i = 0; i < defs.size(); ++i) {
    const CantrixIndexDef& d = defs[i];
    // A definition that no longer fits the table is dropped without an error.
    if (!CantrixIndexFits(table, d)) continue;
    if (d.primary) {
      if (table.keyFields != d.fields.size()) continue;
      CantrixLayout px = IndexLayout(table, d.fields, kTypePrimary, "");
      AddBlockFields(px);
      if (Result r = ComputeCantrixLayout(px)) return Fail(r, kContextIndex, dbPath);
      const CantrixField& last = table.fields[d.fields.back()];
      std::vector<std::vector<uint8_t>> keys;
      for (const auto& rec : records) keys.emplace_back(rec.begin(), rec.begin() + last.offset + last.size);
      // The blocks are those of the table itself, so its records must already be in key order for
      // each first key to be the lowest of its block.
      const std::vector<std::vector<uint8_t>> blocks = UpperLevel(table, last.offset + last.size, keys, px);
      const std::string path = Companion(dbPath, "px");
      if (Result r = stage(path, px, blocks)) return r;
      continue;
    }
    if (suffixes[i].empty()) return Fail(kInvalidParameter, kContextIndex, d.name);
    // Hex digits end at F, so a leading G can only be a named index.
    const bool oneField = suffixes[i][0] != 'G';
    CantrixLayout x = IndexLayout(table, d.fields, oneField ? kTypeFieldIndex : kTypeNamedIndex, d.name);
    x.indexFlags = static_cast<uint8_t>((d.unique ? kFlagUnique : 0) | (d.descending ? kFlagDescending : 0));
    x.fields.push_back(Extra("Seq", kCxLong));
    if (Result r = ComputeCantrixLayout(x)) return Fail(r, kContextIndex, dbPath);
    const CantrixField& seq = x.fields.back();
    std::vector<std::vector<uint8_t>> entries;
    entries.reserve(records.size());
    for (size_t n = 0; n < records.size(); ++n) {
      std::vector<uint8_t> e = KeyOf(table, d.fields, records[n].data());
      e.resize(x.recordSize, 0);
      EncodeCantrixValue(seq, FieldValue{static_cast<int32_t>(n + 1)}, e.data() + seq.offset);
      entries.push_back(std::move(e));
    }
    // Seq follows the key fields directly, so its offset is the length of the key.
    const size_t keySize = seq.offset;
    const bool descending = d.descending;
    std::sort(entries.begin(), entries.end(), [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
      const int c = std::memcmp(a.data(), b.data(), keySize);
      if (c != 0) return descending ? c > 0 : c < 0;
      // Equal keys fall back to the four Seq bytes, ascending even in a descending index.
      // Descending keys B, A, B with numbers 1, 2, 3 come out as B1, B3, A2.
      return std::memcmp(a.data() + keySize, b.data() + keySize, 4) < 0;
    });
    const std::string xPath = Companion(dbPath, "x" + suffixes[i]);
    if (Result r = stage(xPath, x, entries)) return r;
    CantrixLayout y = IndexLayout(table, d.fields, oneField ? kTypeFieldUpper : kTypeNamedUpper, d.name);
    y.indexFlags = x.indexFlags;
    AddBlockFields(y);
    if (Result r = ComputeCantrixLayout(y)) return Fail(r, kContextIndex, dbPath);
    const std::string yPath = Companion(dbPath, "y" + suffixes[i]);
    if (Result r = stage(yPath, y, UpperLevel(x, keySize, entries, y))) return r;
  }
  return kOk;
}

}  // namespace vorn::vxe
