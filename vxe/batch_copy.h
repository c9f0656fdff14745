// Whole-table copies out of an open cursor's table: chosen fields of chosen
// records (in the order given) written as a new table in one sequential
// pass, replacing a table of that name only once it is complete; the order
// of records by sort keys; and the fixed-width (SDF) and delimited text
// files that tables are copied to and appended from. Called by the data
// layer's COPY TO, SORT and APPEND FROM.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

// `records`: physical record numbers, in the order to write; `fields`:
// 1-based field numbers of the source, in the order to write (empty: every
// field). With `withProduction`, the source's production tags whose key
// fields come along are built on the new table. `copied` counts the records.
// `patch`, when given, may change each record (by its index among those
// written) in the new table's layout before it is written. `level` 0 makes
// a DBF of the source's level; a lower one (3: a table whose memo file is of
// the first level) takes each field as that level has it.
struct DbfLayout;
using RecordPatch = std::function<void(uint32_t index, const DbfLayout& layout, uint8_t* record)>;
Result CopyRecordsToNewTable(CursorHandle source, const std::vector<uint32_t>& records,
                             const std::vector<uint16_t>& fields, DatabaseHandle db, const std::string& target,
                             bool withProduction, uint32_t& copied, const RecordPatch* patch = nullptr,
                             int level = 0);

// Seals the plain table `target` (with its memo and production index) as
// the protected table of the open cursor `source` is: under its key and
// users file, with its rights, each field right going to the target's field
// of the same name. kInvalidParameter when the source is not protected.
Result SealCopyLikeSource(CursorHandle source, DatabaseHandle db, const std::string& target);

// A new empty file for a table beside the cursor's table: `prefix` and the
// first free four-digit number from 0001, ".dbf" (its memo name free too).
// Copying into the path replaces the empty file.
Result NewTableNameBeside(CursorHandle beside, const std::string& prefix, std::string& path);

// A record per run of records with one key value (in the order given): the
// run's first record, its memo-kind fields left out, with `sumFields`
// (1-based) holding the run's totals. A total too wide for its field is
// written as asterisks; `overflowed` then receives that field's number
// (1-based, in the source), once.
Result TotalRecordsToNewTable(CursorHandle source, const std::vector<uint32_t>& records, uint16_t keyField,
                              const std::vector<uint16_t>& sumFields, DatabaseHandle db, const std::string& target,
                              uint32_t& written, std::vector<uint16_t>* overflowed = nullptr);

// JOIN: a record per pair (a record number of each table, in the order
// given) holding the chosen fields of both tables.
struct JoinField {
  bool second = false;  // a field of the second table
  uint16_t field = 0;   // 1-based
};
Result JoinRecordsToNewTable(CursorHandle first, CursorHandle second,
                             const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                             const std::vector<JoinField>& fields, DatabaseHandle db, const std::string& target,
                             uint32_t& written);

// The program's comparison of two character keys over a length (the
// double-byte collations of SORT's /S options).
using KeyCompareFn = int (*)(void* context, const char* left, const char* right, int length);
struct SortKey {
  uint16_t field = 0;  // 1-based
  bool descending = false;
  bool caseInsensitive = false;
  KeyCompareFn compare = nullptr;
};
// Orders the record numbers by the keys (a stable sort: equal keys keep
// their order); character keys by their compare function, else by the
// table's collation.
Result SortRecordNumbers(CursorHandle source, std::vector<uint32_t>& records, const std::vector<SortKey>& keys);

// Text files: delimiter 0 is fixed width (SDF); any other character is put
// around character values, with "," between the values (DELIMITED). Lines
// end with CR LF; dates are YYYYMMDD, numbers keep their width in SDF
// (longs, doubles and time stamps take columns as wide as their longest
// text; a time stamp reads YYYYMMDD hh:mm:ss). Memo fields are left out.
// `textCodePage` other than 0 and the table's own: the file's texts are in
// that code page, the same characters as the table's.
Result CopyRecordsToText(CursorHandle source, const std::vector<uint32_t>& records,
                         const std::vector<uint16_t>& fields, const std::string& path, char delimiter,
                         uint32_t& copied, uint16_t textCodePage = 0);
// Reads a text file line by line into records of `target`'s layout (its
// non-memo fields in order take the columns); `each` gets every record
// buffer and may stop the reading by answering non-zero. A line shorter
// than the record leaves the rest blank; a quoted value without its closing
// quote runs to the end of its line.
Result ReadTextRecords(CursorHandle target, const std::string& path, char delimiter,
                       const std::function<Result(uint8_t* record)>& each, uint16_t textCodePage = 0);

}  // namespace vorn::vxe
