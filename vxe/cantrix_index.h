// The index files of a .db table: the primary index (.PX) and the secondary
// indexes (.X?? with their .Y??), each kept in the same file layout as the
// table itself (header, chain of data blocks, byte-comparable values; see
// cantrix_format.h), so one reader serves them all. Used by the table unit
// when it opens (the definitions) and saves (every file written anew from
// the records) a .db table.
//
// File types (header byte 0x04) and what their records hold:
//   1 .PX   the primary index. Fields: the table's key fields (the first
//           "key field count" fields of the table, same names, types and
//           sizes), then S "Block", S "Count", S "Unused". One record per
//           data block of the .db, in chain order: the key of the block's
//           first record, the block's number, how many records it holds, 0.
//           A table with key fields is kept in key order, so the .PX tells
//           in which block a key lies.
//   3 .Xnn  a secondary index of one field under that field's name (nn: the
//           field's number in two hex digits, 01 the first field);
//   6 .XGn  any other secondary index (n: 0-9, then A-Z, in the order made).
//           Fields: the index's fields (the table's, same names, types and
//           sizes), then I "Seq". One record per table record: its index
//           fields and its sequence number in the .db (1-based), ordered by
//           the index fields as stored bytes (descending indexes from the
//           highest), then by sequence number. Header 0x23 (key field
//           count) is the number of index fields; 0x2A holds the flags
//           (bit 0 unique, bit 1 descending); the table-name slot holds the
//           index's name.
//   4 .Ynn, 7 .YGn  the upper level of the .X file of the same suffix.
//           Fields: the index fields, then S "Block", S "Count", S "Unused".
//           One record per data block of the .X: its first entry's index
//           fields, the block's number, the entries it holds, 0.
// A protected table's index files are obfuscated with its password word,
// like the table (they hold its key values).
// The companion files take the case of the table's extension (".db" gives
// ".px", ".x01", ".y01"; ".DB" gives ".PX", ".X01", ".Y01").
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "vxe/cantrix_format.h"
#include "vxe/types.h"

namespace vorn::vxe {

struct CantrixIndexDef {
  std::string name;              // empty for the primary index
  std::vector<uint16_t> fields;  // 0-based fields of the table
  bool primary = false;
  bool unique = false;
  bool descending = false;
};

// The index files beside a .db (every .PX, .X?? and .Y?? of its name).
std::vector<std::string> CantrixIndexFilesOf(const std::string& dbPath);
// The definitions kept in the table's index files: the primary one first
// when the table has key fields (its .PX must then be there), then every
// .X?? file. A missing, damaged or out-of-date file is kIndexMissing with
// the file's name; a block chain that cannot be read is its corruption code.
Result ReadCantrixIndexes(const std::string& dbPath, const CantrixLayout& table, std::vector<CantrixIndexDef>& defs);
// Whether a definition fits the table (fields there and indexable, a
// primary index on the leading fields).
bool CantrixIndexFits(const CantrixLayout& table, const CantrixIndexDef& def);
// Orders records by the table's key fields (stable; nothing without them).
void SortByPrimaryKey(const CantrixLayout& table, std::vector<std::vector<uint8_t>>& records);
// The index files of a table written anew, first under temporary names
// beside it: the table's writer swaps them in with the table, all or
// none, only once the table and every index are written, so a failure
// part way (a full disk) leaves the table with the indexes that agree
// with it. What is still listed goes with the object.
struct StagedIndexes {
  std::string dbPath;
  std::vector<std::pair<std::string, std::string>> files;  // the temporary name, the file it becomes
  StagedIndexes() = default;
  StagedIndexes(const StagedIndexes&) = delete;
  StagedIndexes& operator=(const StagedIndexes&) = delete;
  ~StagedIndexes();
};
// Writes the index files of `records` (as the .db holds them) under
// temporary names.
Result StageCantrixIndexes(const std::string& dbPath, const CantrixLayout& table,
                           const std::vector<std::vector<uint8_t>>& records, const std::vector<CantrixIndexDef>& defs,
                           StagedIndexes& staged);

}  // namespace vorn::vxe
