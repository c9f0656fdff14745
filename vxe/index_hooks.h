// What the cursor and table units ask of the index unit: the production
// index at open, ordered steps, key maintenance around writes, and the
// rebuild after a pack. Not for callers outside vxe/.
#pragma once
#include <memory>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

struct Cursor;
struct IndexTag;
struct CantrixIndexDef;

// Opens the production index of a table whose header asks for one.
Result OpenProductionIndex(Cursor& c);
// Writes what changed and lets go of the cursor's index files.
Result CloseCursorIndexes(Cursor& c);
Result FlushCursorIndexes(Cursor& c);
// One step in the controlling order (the cursor's `ordered` is set).
Result OrderedStep(Cursor& c, int direction, bool lock, uint8_t* buffer, RecordProps* props);

// The keys a write changes, computed before the record is written so that a
// key that cannot be made leaves the table unchanged.
struct KeyChange {
  std::shared_ptr<IndexTag> tag;
  std::vector<uint8_t> oldKey, newKey;
  bool oldIn = false, newIn = false;
};
using KeyChanges = std::vector<KeyChange>;
// oldRecord null: an insert.
Result PrepareKeyChanges(Cursor& c, const uint8_t* oldRecord, const uint8_t* newRecord, KeyChanges& changes);
void ApplyKeyChanges(Cursor& c, uint32_t recordNo, KeyChanges& changes);
// A clone's indexes: the same open files and controlling order, no range.
Result CloneIndexState(const Cursor& from, Cursor& to);
// After a pack or an empty: every open index rebuilt from the records.
Result RebuildCursorIndexes(Cursor& c);

// The indexes of a .db table's working copy: made from their definitions
// (at open, and by AddIndex), kept on the cursor, never written as index
// files of their own; the table unit writes the format's files from
// CantrixIndexesOf when it saves the table. A primary or unique index
// refuses a second record of the same key (kKeyViolation).
Result AttachCantrixIndex(Cursor& c, const CantrixIndexDef& def);
std::vector<CantrixIndexDef> CantrixIndexesOf(const Cursor& c);

}  // namespace vorn::vxe
