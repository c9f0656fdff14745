// Indexes of DBF tables: the production .mdx (up to 47 tags) that opens with
// its table, further .mdx and single-index .ndx files, the controlling order
// of a cursor, key search (exact, nearest, partial), key ranges, key
// extraction and comparison, and the rebuild of every open index. Keys that
// are an expression the engine cannot read itself are made by the program
// through the index-expression callback it registers at start-up. Called by
// the data layer's table drivers and cursors.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

// Key types (the engine's codes; the key bytes are given with each).
constexpr uint16_t kKeyChar = 513;        // blank-padded text, the table's collation
constexpr uint16_t kKeyNumericField = 514; // 8-byte double (single-index files)
constexpr uint16_t kKeyLogical = 516;     // "T" or "F"
constexpr uint16_t kKeyDate = 517;        // 8-byte double, Julian day; blank 1e100
constexpr uint16_t kKeyTime = 523;        // 4 bytes, big-endian with the sign bit flipped
constexpr uint16_t kKeyDateTime = 524;    // 8 bytes, see index_keys.h
constexpr uint16_t kKeyDouble = 525;      // 8 bytes in the byte-comparable form
constexpr uint16_t kKeyNumber = 528;      // 8-byte double
constexpr uint16_t kKeyBcd = 529;         // 12-byte packed decimal

// Expression objects: made by the program's callback (type 15), called by
// the engine for every key, ended by the engine with keyEnd. The 32-bit
// value of keyGen and recFilter is the record number of the record buffer.
struct ExpObj;
using KeyGenFn = uint16_t (*)(ExpObj*, const uint8_t* record, uint32_t, uint8_t* key);
using RecFilterFn = uint16_t (*)(ExpObj*, const uint8_t* record, uint32_t, uint32_t* result);
using KeyInfoFn = uint16_t (*)(ExpObj*, uint16_t* keyType, uint16_t* keyLength, uint32_t*, uint32_t*);
using ExprEqualFn = uint16_t (*)(ExpObj*, const char* text);
using SetExactFn = uint16_t (*)(ExpObj*, uint32_t, uint16_t);
using GetExactFn = uint16_t (*)(ExpObj*, uint32_t, uint16_t*);
using KeyEndFn = uint16_t (*)(ExpObj*);
struct ExpObj {
  KeyGenFn keyGen = nullptr;
  RecFilterFn recFilter = nullptr;
  KeyInfoFn keyInfo = nullptr;
  ExprEqualFn exprEqual = nullptr;
  SetExactFn setExact = nullptr;
  GetExactFn getExact = nullptr;
  KeyEndFn keyEnd = nullptr;
  void* state = nullptr;
};

// What the engine hands the index-expression callback. Type 14 asks the
// program to make room (the engine then fills text, fields and driver name);
// type 15 asks for the expression object.
constexpr uint16_t kCbIndexBuffers = 14;
constexpr uint16_t kCbIndexObject = 15;
struct IndexCallbackInfo {
  std::string expression;        // engine character set
  uint16_t fieldCount = 0;
  std::vector<FieldDesc> fields;  // native descriptors of the table
  std::string languageDriver;
  uint8_t flags = 0;             // any of bits 0-6: 12-byte packed decimal numeric keys
  uint16_t keyType = 0, keyLength = 0;
  ExpObj* object = nullptr;      // out of type 15
};
// Answers 0 done, 2 refused (the program's error, if any, stays pending with it).
using IndexExpressionCallback = uint16_t (*)(uint16_t type, uintptr_t clientData, IndexCallbackInfo* info);
void RegisterIndexExpressionCallback(IndexExpressionCallback callback, uintptr_t clientData);

// Builds tags on a table the engine itself opened for a moment (the new
// table of a restructure): tags whose keys are expressions only the
// program can evaluate, on the table at `path` (closed while it runs).
// Registered by the program; without one the engine builds them itself.
using ExpressionTagBuilder = Result (*)(DatabaseHandle db, const std::string& path,
                                        const std::vector<IndexDesc>& tags);
void RegisterExpressionTagBuilder(ExpressionTagBuilder builder);
ExpressionTagBuilder RegisteredExpressionTagBuilder();

// The failure of a key callback: the program's pending error tells what.
constexpr Result kKeyCallbackFailed = 0x2738;
// A key no index can hold: a field of a kind without keys, or a key longer
// than the index file allows.
constexpr Result kUnusableKey = 0x2727;
constexpr Result kIndexExists = 0x272B;
constexpr Result kIndexAlreadyOpen = 0x272C;
constexpr Result kUnknownIndex = 0x270D;

// Adds an index: a tag of the table's production .mdx (empty file name), of
// another .mdx, or a new .ndx; built from every record at once. The new
// index is open on the cursor afterwards (not controlling).
Result AddIndex(DatabaseHandle db, CursorHandle cursor, const IndexDesc& desc);
// Deletes a tag (of an open .mdx; an empty file the production one) or an
// .ndx file; an empty tag and file deletes every tag of the production index.
Result DeleteIndex(DatabaseHandle db, CursorHandle cursor, const std::string& file, const std::string& tag);
Result OpenIndex(CursorHandle cursor, const std::string& file);
Result CloseIndex(CursorHandle cursor, const std::string& file);
// Makes an index the controlling order; empty names: natural order. With
// keepPosition the cursor stays on its record (kOutOfRange when it cannot).
Result SwitchToIndex(CursorHandle cursor, const std::string& file, const std::string& tag, bool keepPosition);
// Index n (1-based, in the order of IndexSeqNo); 0 the controlling one
// (kUnknownIndex in natural order).
Result GetIndexDesc(CursorHandle cursor, uint16_t n, IndexDesc& desc);
uint16_t IndexCount(CursorHandle cursor);
// The key type and length of the controlling index, without the rest of its
// descriptor (kUnknownIndex in natural order): what a key search needs.
Result GetKeyShape(CursorHandle cursor, uint16_t& keyType, uint16_t& keyLength);
// The number of an open index by file and tag (0 when it is not open).
Result GetIndexSeqNo(CursorHandle cursor, const std::string& file, const std::string& tag, uint16_t& seqNo);
// Makes the expression objects of every open index that has none yet
// (after an open, when the program's callbacks can answer).
Result PrepareIndexExpressions(CursorHandle cursor);
// Rebuilds every open index from the records (REINDEX); the file agrees
// with its table afterwards.
Result RegenerateIndexes(CursorHandle cursor);

// Keys change with their records in memory; the index pages they touched go
// to disk at a flush point, once for a command however many records it
// changed. The flush point: every index change of this process is written
// (the table's record count first, the header with the mark "not known to
// agree with its table" cleared last) and a shared table's writer lock is
// given up.
Result FlushIndexChanges();
// The program's side registers `notice`: the engine calls it when a write
// leaves index changes to be written, and it answers true when it will call
// FlushIndexChanges at the end of the statement that runs. Without one (or
// when it answers false) a shared table's changes are written at the end of
// the engine call that made them, an exclusive table's at the next flush
// point, Flush or close.
using IndexFlushNotice = bool (*)();
void RegisterIndexFlushNotice(IndexFlushNotice notice);
// Puts off the upkeep of the open indexes for the cursor's own writes
// (APPEND FROM ... REINDEX): until it resumes they keep the keys they had,
// except distinct tags, which go on refusing repeated keys. Resuming
// rebuilds every open index. Needs exclusive use (kNeedExclusive).
Result DeferIndexUpkeep(CursorHandle cursor, bool defer);

// Key search on the controlling index. Mode 0 exact, 1 after, 2 nearest (the
// first key at or after). `length` bytes of the key are matched (0: the
// whole key). Exact: kOk and the cursor on the record, or kRecordNotFound
// and the cursor unmoved. Nearest: on the first key at or after; kOk even
// when no key matches exactly. `exact` (when given) tells whether the key
// stood there, `recordNo` the record the cursor stands on.
constexpr Result kRecordNotFound = 0x2206;
Result SetToKey(CursorHandle cursor, uint16_t mode, const uint8_t* key, uint16_t length, bool* exact = nullptr,
                uint32_t* recordNo = nullptr);
// Whether a key (its first `length` bytes) is in an index (0: the
// controlling one), without moving the cursor.
Result LookupKey(CursorHandle cursor, uint16_t index, const uint8_t* key, uint16_t length, bool& found);
// Limits the controlling order to the keys from low to high (their first
// lowLength and highLength bytes), both ends included unless `inclusive` is
// false; a null end is open. The ends are given in key-value order, also on
// a descending index. The cursor stands before the range's first record
// afterwards.
Result SetRange(CursorHandle cursor, const uint8_t* low, uint16_t lowLength, const uint8_t* high,
                uint16_t highLength, bool inclusive);
Result ResetRange(CursorHandle cursor);
// The key of a record buffer (null: the current record) in the controlling index.
Result ExtractKey(CursorHandle cursor, const uint8_t* record, std::vector<uint8_t>& key);
// Where key field n (0-based) of the controlling index lies in its key: a
// key of several fields joins their bytes in order (kNoSuchObject past the
// last field).
Result KeyFieldSpan(CursorHandle cursor, uint16_t n, uint16_t& offset, uint16_t& length);
// order of two keys of the controlling index over `length` bytes (0: whole).
Result CompareKeys(CursorHandle cursor, const uint8_t* a, const uint8_t* b, uint16_t length, int& order);
// CompareKeys at the level the order keeps for any length: 0 also for two
// text prefixes that differ only in what counts after the rest of the key
// (case, accents), among whose entries the matches of either may lie.
Result CompareKeysByGroup(CursorHandle cursor, const uint8_t* a, const uint8_t* b, uint16_t length, int& order);

}  // namespace vorn::vxe
