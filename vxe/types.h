// Public types of the database engine: result codes, 32-bit handles, property
// values and the typed records the calls fill. Included by every vxe header;
// callers are the data layers (sessions, cursors, table drivers).
#pragma once
#include <array>
#include <cstdint>
#include <strings.h>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vorn::vxe {

// 0 is success; the other values are the codes of result_codes.h. The engine
// never throws: every call answers one of these.
using Result = uint16_t;

// Handles are 32-bit ids looked up in typed tables, never addresses. 0 is
// "no handle".
using SessionHandle = uint32_t;
using DatabaseHandle = uint32_t;
using CursorHandle = uint32_t;
using ListHandle = uint32_t;
using LanguageDriverHandle = uint32_t;

// Property values of sessions, databases and cursors: numbers, doubles
// (timestamps) or texts in the engine's narrow character set.
using PropValue = std::variant<int64_t, double, std::string>;

// Logical field types (translate mode 2).
enum LogicalType : uint16_t {
  kLogicalString = 1,
  kLogicalDate = 2,
  kLogicalBlob = 3,
  kLogicalBool = 4,
  kLogicalInt16 = 5,
  kLogicalInt32 = 6,
  kLogicalFloat = 7,
  kLogicalBcd = 8,
  kLogicalBytes = 9,
  kLogicalTime = 10,
  kLogicalTimeStamp = 11,
  kLogicalUInt16 = 12,
  kLogicalUInt32 = 13,
  kLogicalLockInfo = 16,
};
// Blob subtypes of logical type 3.
enum BlobSubType : uint16_t {
  kSubTypeNone = 0,
  kSubTypeMemo = 22,
  kSubTypeBinary = 23,
  kSubTypeOle = 25,
  kSubTypeGraphic = 26,
  kSubTypeAutoIncrement = 29,  // of kLogicalInt32
};
// Native Tazra (DBF) field types (translate mode 0): 0x200 + the type.
enum NativeType : uint16_t {
  kNativeChar = 513,       // C
  kNativeNumeric = 514,    // N
  kNativeMemo = 515,       // M
  kNativeLogical = 516,    // L
  kNativeDate = 517,       // D
  kNativeFloat = 518,      // F
  kNativeLockInfo = 519,   // _TAZRALOCK (kLockInfoFieldName)
  kNativeOle = 520,        // G
  kNativeBinary = 521,     // B
  kNativeLong = 523,       // I
  kNativeTimeStamp = 524,  // @
  kNativeDouble = 525,     // O
  kNativeAutoInc = 526,    // +
};
// The name of a DBF table's lock-information field (the engine's change
// counter and last lock holder, written by the engine itself).
constexpr char kLockInfoFieldName[] = "_TAZRALOCK";

// Translate modes of a cursor (property 0x50005).
constexpr uint32_t kTranslateNative = 0;
constexpr uint32_t kTranslateLogical = 2;

// A field descriptor, as FieldDescs answers and CreateTable takes.
struct FieldDesc {
  uint16_t number = 0;     // 1-based
  std::string name;        // at most 31 characters
  uint16_t type = 0;       // logical or native, by the cursor's translate mode
  uint16_t subType = 0;
  int16_t units1 = 0;      // width
  int16_t units2 = 0;      // decimals
  uint16_t offset = 0;     // in the record buffer
  uint16_t length = 0;     // in the record buffer
  uint32_t checkKind = 0;  // 1 = the field has a validity check
  uint16_t rights = 0;     // 0 full, 1 read-only, 2 none
};

// The lock-information field of a DBF table: of its logical or native type,
// or the one CONVERT added under its name (a character field).
inline bool IsLockInfoField(const FieldDesc& d) {
  return d.type == kLogicalLockInfo || d.type == kNativeLockInfo ||
         strcasecmp(d.name.c_str(), kLockInfoFieldName) == 0;
}

// Cursor properties (CursorProps).
struct CursorProps {
  std::string tableName;     // as opened, with extension
  std::string tableType;     // "TAZRA"
  uint16_t fieldCount = 0;
  uint16_t recordSize = 0;   // record buffer size, deletion byte included
  uint16_t indexCount = 0;
  uint16_t checkCount = 0;
  uint16_t refCount = 0;
  uint16_t bookmarkSize = 0;
  uint32_t openMode = 0;     // 0 read-write, 1 read-only
  uint32_t shareMode = 0;    // 0 shared, 1 exclusive
  int16_t orderedByIndex = 0;
  int16_t numberingKind = 0; // 0 physical record numbers
  int16_t deletedVisible = 1;
  uint32_t translateMode = kTranslateLogical;
  uint16_t rights = 31;
  uint16_t codePage = 0;
  int16_t isProtected = 0;
  int16_t level = 0;
  std::string languageDriver;
  int16_t filterCount = 0;
  int16_t isTemporary = 0;
  int16_t isSqlResult = 0;
};

// Properties of the current record, filled by every read.
struct RecordProps {
  uint32_t seqNo = 0;
  uint32_t physicalNo = 0;
  uint16_t status = 0;
  uint16_t deleted = 0;
};

// A place in a table; CompareBookmarks orders two of them.
struct Bookmark {
  uint32_t recordNo = 0;
};

// Engine date: day 1 is 1 January of year 1 (proleptic Gregorian calendar).
struct EngineDate {
  int32_t days = 0;
};
// Engine timestamp: milliseconds since the start of engine day 0.
struct EngineTimeStamp {
  double ms = 0;
};

// A field value in the cursor's translate mode. Logical mode: text for
// kLogicalString, double for kLogicalFloat, int16_t for kLogicalBool, int32_t
// for kLogicalInt32, EngineDate, EngineTimeStamp. Native mode: the raw field
// bytes as a string. Blob fields have no value here (OpenBlob reads them).
using FieldValue = std::variant<std::monostate, std::string, double, int16_t, int32_t,
                                EngineDate, EngineTimeStamp>;

// What a cursor stands for when it is opened.
struct OpenTableArgs {
  std::string name;           // relative to the database folder; extension optional
  std::string driverType;     // "TAZRA", or empty: from the extension, else the session default
  bool readOnly = false;
  bool exclusive = false;
  uint32_t translateMode = kTranslateLogical;
};

// The engine's description of one index (IDXDesc).
struct IndexDesc {
  std::string fileName;     // .mdx or .ndx, as opened (full path)
  std::string tagName;      // empty for a single-index file
  uint16_t primary = 0;
  uint16_t unique = 0;      // 0 none, 1 unique, 33 distinct
  uint16_t descending = 0;
  uint16_t maintained = 0;  // a tag of the production index
  uint16_t hasFor = 0;
  uint16_t expression = 0;  // the key is an expression, else key fields
  uint16_t fieldCount = 0;
  uint16_t keyLength = 0;
  uint16_t keyType = 0;
  std::array<uint16_t, 16> keyFields{};  // 1-based
  std::string keyExpression;  // at most 220 characters
  std::string forExpression;  // at most 220 characters
  uint16_t blockSize = 0;     // bytes, for a new multi-tag file (0: configured)
};

// A validity check of a level-7 table: a field's (1-based; 0 a table
// constraint in `constraint`) required flag and its minimum, maximum and
// default in the field's stored form (empty: none).
struct FieldCheck {
  uint16_t field = 0;
  bool required = false;
  std::string minimum, maximum, defaultValue, constraint;
};

// A validity check of a table's field (field numbers 1-based): a value is
// required, lies between its minimum and maximum (each end given or not),
// and a new record starts with the default. Values are in the logical form
// of the field (text, double, 16/32-bit integers, EngineDate, ...).
struct ValidityCheck {
  uint16_t field = 0;
  bool required = false;
  bool hasMin = false, hasMax = false, hasDefault = false;
  FieldValue minimum, maximum, defaultValue;
  std::string picture;  // kept, not applied
};

// A referential-integrity rule of a .db or level-7 DBF table, as each of its two tables
// keeps it: kind 0 on the table whose fields refer to a record of the other
// (the rule's own), kind 1 on the table referred to. `fields` are this
// table's, `otherFields` the other's, pair by pair (1-based).
struct IntegrityRule {
  std::string name;        // at most 31 characters
  uint16_t kind = 0;
  std::string otherTable;  // file name without folder, upper case
  std::vector<uint16_t> fields, otherFields;
  // The two flags: a changed key of the referred record goes on to the
  // records that refer to it (update); a removed one would take them with
  // it (delete: not kept by .db tables). Without them such a change is
  // refused while records refer.
  bool cascadeUpdate = false, cascadeDelete = false;
  // A DBF rule's key tags in each table's production index (1-based; 0:
  // none). Its key is one field, that of the referred table's tag.
  uint16_t index = 0, otherIndex = 0;
};

// What CreateTable makes. Field types may be native (513...) or logical
// (1...); units are width and decimals.
struct TableDesc {
  std::string name;
  std::string driverType;     // "TAZRA" or empty
  int level = 0;              // 3, 4, 5 or 7; 0 = the configured "LEVEL"
  std::string languageDriver; // empty = the configured "LANGDRIVER"
  uint32_t memoBlockSize = 0; // bytes; 0 = the configured "MEMO FILE BLOCK SIZE" x 64
  std::vector<FieldDesc> fields;
  // Tags of the production index, built on the new (empty) table.
  std::vector<IndexDesc> indexes;
  std::vector<FieldCheck> checks;  // level 7 only
  // Validity checks of a .db table (kept in its .val file).
  std::vector<ValidityCheck> validity;
  // Named options, as "MEMO FILE BLOCK SIZE" = "512": "MEMO FILE BLOCK SIZE"
  // and "MDX BLOCK SIZE" (bytes), "LEVEL", "LANGDRIVER" and "XBFLDATTRIB";
  // "PASSWORD" for a .db table (the format's own obfuscation).
  // They take the place of the members above when given.
  std::vector<std::pair<std::string, std::string>> options;
};

}  // namespace vorn::vxe
