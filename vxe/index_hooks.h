// What the cursor and table units ask of the index unit: the production
// index at open, ordered steps, key maintenance around writes, and the
// rebuild after a pack. Not for callers outside vxe/.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

struct Cursor;
struct IndexTag;
struct IndexFile;
struct CantrixIndexDef;

// Opens the production index of a table whose header asks for one.
Result OpenProductionIndex(Cursor& c);
// Writes what changed and lets go of the cursor's index files.
Result CloseCursorIndexes(Cursor& c);
// Writes the changes of the cursor's index files (Flush).
Result FlushCursorIndexes(Cursor& c);
// Around an engine call that writes records (Insert, Modify, an SQL
// statement): at the end of the outermost one, the index changes of shared
// tables are written unless the program promised a flush point at the end
// of its statement (RegisterIndexFlushNotice), so that no writer lock stays
// held by a call that no flush point follows.
void EnterWriteCall();
Result LeaveWriteCall(Result result);
// Before a transaction level commits: the index changes still waiting for
// their flush point are written now, whatever call is open, so that a
// level never counts as kept while its keys are only in memory (a failure
// leaves the level open, for the caller to roll back).
Result FlushIndexChangesForCommit();
// One step in the controlling order (the cursor's `ordered` is set).
Result OrderedStep(Cursor& c, int direction, bool lock, uint8_t* buffer, RecordProps* props);

// The keys a write changes, computed before the record is written so that a
// key that cannot be made leaves the table unchanged.
struct KeyChange {
  std::shared_ptr<IndexFile> file;
  std::shared_ptr<IndexTag> tag;
  std::vector<uint8_t> oldKey, newKey;
  bool oldIn = false, newIn = false;
};
using KeyChanges = std::vector<KeyChange>;
// Before an insert of a shared table takes the table's append lock: every
// index file of the cursor is taken for this writer (and marked), so that
// writers always take an index file before the append lock and never wait
// for each other the other way round.
Result BeginIndexWrites(Cursor& c);
// oldRecord null: an insert. The index files the changes touch are marked
// on disk (and a shared table's taken for this writer) before it answers,
// so that the record is written after the mark.
Result PrepareKeyChanges(Cursor& c, const uint8_t* oldRecord, const uint8_t* newRecord, KeyChanges& changes);
void ApplyKeyChanges(Cursor& c, uint32_t recordNo, KeyChanges& changes);
// A clone's indexes: the same open files and controlling order, no range.
Result CloneIndexState(const Cursor& from, Cursor& to);
// After a pack or an empty: every open index rebuilt from the records.
Result RebuildCursorIndexes(Cursor& c);
// Whether the cursor has the index file (a canonical path) open.
bool CursorHasIndexFile(const Cursor& c, const std::string& canonicalPath);
// A rollback on a shared table does not write an index file back (others'
// keys share its pages): when no cursor of this process has it open (those
// that have rebuilt it with their table), it is marked on disk as not
// agreeing with its table, and the next cursor of this process to open it
// rebuilds it.
void IndexNotWrittenBack(const std::string& canonicalPath);

// The indexes of a .db table's working copy: made from their definitions
// (at open, and by AddIndex), kept on the cursor, never written as index
// files of their own; the table unit writes the format's files from
// CantrixIndexesOf when it saves the table. A primary or unique index
// refuses a second record of the same key (kKeyViolation).
Result AttachCantrixIndex(Cursor& c, const CantrixIndexDef& def);
std::vector<CantrixIndexDef> CantrixIndexesOf(const Cursor& c);

}  // namespace vorn::vxe
