// Restructuring a DBF table: fields kept, added, changed or dropped (each
// new field names the field it comes from), deleted records left out on
// request, the production index's tags kept, dropped or added. The changed
// table is written whole as a new table beside the old one (under the
// save-as name, or a ZQV temporary name made exclusively), its records
// converted field by field and its indexes built; the old table is only
// read. The caller swaps the new files in (keeping backups). Called by the
// data layer's table restructure.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "vxe/cantrix_integrity.h"
#include "vxe/field_properties.h"
#include "vxe/index.h"
#include "vxe/types.h"

namespace vorn::vxe {

// Field operations.
constexpr uint16_t kFieldKeep = 0;
constexpr uint16_t kFieldAdd = 1;
constexpr uint16_t kFieldModify = 3;
constexpr uint16_t kFieldDrop = 4;

struct RestructureField {
  FieldDesc field;            // the field as it is to be (native or logical type, width, decimals)
  uint16_t operation = kFieldKeep;
  uint16_t formerNumber = 0;  // 1-based field of the table as it was; 0 for an added field
};

// Index operations: 0 keep (a tag of the production index, by tag name),
// 1 add (the whole description), 3 modify (drop and add), 4 drop.
struct RestructureIndex {
  uint16_t operation = 0;
  IndexDesc desc;
};

struct RestructureDesc {
  std::string name;        // the table on the database
  std::string driverType;  // "TAZRA" or empty
  int level = 0;           // 0: the table's own
  bool pack = false;       // leave the deleted records out
  // The new structure, in order; dropped fields are left out (a kFieldDrop
  // row is accepted and skipped). Empty: the fields as they are.
  std::vector<RestructureField> fields;
  // Tags of the production index not named here are kept when the fields
  // of their key are kept; an expression tag is kept as it is.
  std::vector<RestructureIndex> indexes;
  std::string saveAs;      // the new table's name; empty: a temporary name beside the table
  // A DBF table's new language driver: its header names it and the text of
  // its character and memo fields moves into the driver's character set
  // (empty: the table's own driver).
  std::string languageDriver;
  // Referential-integrity rules added (1) or dropped (4) on a .db table
  // (cantrix_integrity.h). With no field or index changes they are all the
  // restructure does, in place: nothing is made and nothing swapped.
  std::vector<IntegrityChange> integrity;
  // A level-7 table's validity checks as they are to be (fields by their
  // new numbers, 0 a table constraint); without them the checks of the
  // kept fields and the table's constraints are carried.
  std::optional<std::vector<FieldCheck>> checks;
  // A .db table's validity checks as they are to be (fields by their new
  // numbers); without them the checks follow their kept fields.
  std::optional<std::vector<ValidityCheck>> cantrixChecks;
  // A level-7 table's field attributes given anew (fields by their new
  // numbers): each takes the place of the old ones of its name; an entry of
  // field 0 only names an attribute that goes from every field.
  std::optional<std::vector<CustomProperty>> attributes;
  // A .db table's password given anew (1 to 31 characters; empty removes
  // it): the rebuilt family's records and blobs are scrambled under it.
  // Without it the table keeps its own.
  std::optional<std::string> password;
};

// The files the restructure made (empty when not made).
struct RestructuredFiles {
  std::string table, memo, index;
  // A .db table's further files beside the new table: its index files and
  // validity checks, under the new table's stem.
  std::vector<std::string> family;
};

// Nothing under the table's name changes. On failure nothing new is left.
// A .db table is rebuilt into a new .db family (a fresh name beside it, or
// the save-as name): its fields' types are the format's own native types
// (or DBF ones, turned into the format's), an index is named by its file
// name (or tag name), and its validity checks follow their fields.
Result RestructureTable(DatabaseHandle db, const RestructureDesc& desc, RestructuredFiles& made);

}  // namespace vorn::vxe
