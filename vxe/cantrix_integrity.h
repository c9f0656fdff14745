// Referential integrity between .db tables, and between level-7 DBF
// tables: a rule links fields of one table (its own rule, kind 0) to a key
// of another (which keeps the same rule as kind 1); both are kept in the
// tables' .val files (cantrix_checks.h), or in the DBF headers' field
// properties (field_properties.h), where a rule's key is a one-field tag of
// the production index of the table referred to. Rules are added and dropped through the restructure
// call while neither table is in use. A cursor's writes keep them: a record
// whose linked fields are not all blank needs a record of the other table
// with those values; a record that records of another table refer to can be
// neither deleted nor given another key. The other table is read as its
// writer in this process holds it, else as it is on disk. Used by the
// restructure unit and the cursor unit.
#pragma once
#include <string>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

struct Cursor;

// Operations: 1 adds `rule` (of kind 0, its other table named without a
// folder, found beside the table), 4 drops the table's own rule of that
// name. The tables' existing records must keep the rule (kMasterMissing
// otherwise); kNoSuchObject for a rule to drop that the table lacks, the
// rule's name taken already kInvalidParameter, the linked fields of two
// kinds kInvalidParameter with the field's name, the delete flag on a .db
// rule and a rule between a .db and a DBF kNotSupported, a DBF below level 7
// kNotSupported, a DBF rule whose referred table has no tag of its one key
// field kInvalidParameter. On failure neither table's rules change.
struct IntegrityChange {
  uint16_t operation = 1;
  IntegrityRule rule;
};
Result ChangeCantrixRules(DatabaseHandle db, const std::string& path, const std::vector<IntegrityChange>& changes);

// A .db renamed from `from` to `to` keeps its links: the tables it is
// linked with name it anew. Called before the move with `move` false (a
// linked table in use is kTableInUse, and nothing should move), after it
// with `move` true.
Result RelinkCantrixRules(const std::string& from, const std::string& to, bool move);

// A .db about to go (deleted, or replaced by another table of its name):
// the tables it is linked with forget its rules. A linked table in use is
// kTableInUse and nothing changes; a table whose rules cannot be read goes
// without that.
Result UnlinkCantrixRules(const std::string& path);

// Whether a write of the cursor keeps its table's rules: `before` null for
// an insert, `after` null for a delete, both for a modify (records of the
// working copy). kMasterMissing or kMasterHasDetails with the other table's
// name. A modify that gives a referred record another key under a rule
// with the update flag passes when the referring table is free (kTableInUse
// otherwise) and leaves in `cascades` what the referring records need.
// A delete of a DBF record under a rule with the delete flag leaves the same
// with `remove`: the referring records are deleted.
struct CantrixCascade {
  std::string path;                    // the referring table
  std::vector<uint16_t> fields, keys;  // its fields, and the cursor's fields they take
  std::vector<FieldValue> oldKey;
  bool remove = false;
};
// The rules the cursor's table keeps (none for a table without them).
std::vector<IntegrityRule> CursorRules(const Cursor& c);
Result CheckCantrixLinks(Cursor& c, const uint8_t* before, const uint8_t* after,
                         std::vector<CantrixCascade>* cascades = nullptr);
// Whether the cursor's table may lose every record (ZAP): kMasterHasDetails
// with the other table's name while records of another table refer to it.
Result CheckCantrixEmptying(Cursor& c);
// After the cursor wrote `record`: the referring records of each cascade
// take its new key (the referring table is opened, changed and saved).
Result ApplyCantrixCascades(Cursor& c, const uint8_t* record, const std::vector<CantrixCascade>& cascades);

}  // namespace vorn::vxe
