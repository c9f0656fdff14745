// The validity checks of a .db table: kept in its .val file, read when the
// table opens, applied to every record the cursor writes (a required value,
// a minimum and a maximum) and to every new record (the default). Used by
// the table unit (create, open, delete) and the cursor unit (writes).
//
// The .val file is kept in the layout of the table itself (cantrix_format.h)
// with file type 8 and one record per check: S "Field" (1-based), L
// "Required", then A(255) "Minimum", "Maximum", "Default" and A(175)
// "Picture". A value is a text: empty for none, else a letter for its kind
// and the value: "'" and the text, "N" a number (%.17g), "S" or "I" a 16- or
// 32-bit integer, "D" an engine day number, "@" a timestamp in engine
// milliseconds (%.17g). The companion takes the case of the table's
// extension (".db" gives ".val", ".DB" ".VAL").
#pragma once
#include <string>
#include <vector>
#include "vxe/cantrix_format.h"
#include "vxe/types.h"

namespace vorn::vxe {

struct Cursor;

std::string CantrixChecksPathOf(const std::string& dbPath);
// The checks in the table's .val file (none without one); a damaged file
// is kFileCorrupt with its name, a check of a field the table does not
// have or of a value of the wrong kind kHeaderCorrupt.
Result ReadCantrixChecks(const std::string& dbPath, const CantrixLayout& table, std::vector<ValidityCheck>& checks);
// Writes the .val file anew (removes it when there are no checks). A check
// the table cannot take (no such field, a blob field, a value that does not
// fit the field) is kInvalidParameter and nothing is written.
Result WriteCantrixChecks(const std::string& dbPath, const CantrixLayout& table, const std::vector<ValidityCheck>& checks);
// Whether a record of the working copy passes every check: kValueRequired,
// kBelowMinimum or kAboveMaximum with the field's name otherwise.
Result CheckCantrixRecord(const Cursor& c, const uint8_t* record);
// The same for one value of a field (1-based; no value: a blank).
Result CheckCantrixValue(const Cursor& c, uint16_t field, const FieldValue& value);
// Puts the checks' defaults into a blank record of the working copy.
void ApplyCantrixDefaults(const Cursor& c, uint8_t* record);

}  // namespace vorn::vxe
