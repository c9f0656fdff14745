// The validity checks of a .db table: kept in its .val file, read when the
// table opens, applied to every record the cursor writes (a required value,
// a minimum and a maximum) and to every new record (the default). Used by
// the table unit (create, open, delete) and the cursor unit (writes).
//
// The .val file is kept in the layout of the table itself (cantrix_format.h)
// with file type 8 and one record per check or rule: S "Field" (1-based),
// L "Required", then A(255) "Minimum", "Maximum", "Default" and A(175)
// "Picture", S "Kind" (0 a validity check, 1 a referential-integrity rule
// of the table's own, 2 a rule of another table that refers to this one),
// A(31) "Rule" (its name), A(79) "Table" (the other table), A(63) "Fields"
// and "Keys" (the field numbers of this table and of the other, as "2,3"),
// L "Cascade" and "CascadeDel" (the rule's two flags). A check leaves the
// rule fields blank, a rule the check fields. A value is a text: empty for none, else a letter for its kind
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
// The checks (and rules, when asked) in the table's .val file (none
// without one); a damaged file is kFileCorrupt with its name, a check of a
// field the table does not have, of a value of the wrong kind, or a rule
// that is no rule kHeaderCorrupt.
Result ReadCantrixChecks(const std::string& dbPath, const CantrixLayout& table, std::vector<ValidityCheck>& checks,
                         std::vector<IntegrityRule>* rules = nullptr);
// The same from an open .val file (`leaf` names it in failures).
Result DecodeCantrixChecks(int fd, const std::string& leaf, const CantrixLayout& table,
                           std::vector<ValidityCheck>& checks, std::vector<IntegrityRule>* rules);
// Writes the .val file anew (removes it when there are neither checks nor
// rules). A check the table cannot take (no such field, a blob field, a
// value that does not fit the field) or a rule that does not fit its
// fields is kInvalidParameter and nothing is written.
Result WriteCantrixChecks(const std::string& dbPath, const CantrixLayout& table, const std::vector<ValidityCheck>& checks,
                          const std::vector<IntegrityRule>& rules = {});
// Whether a record of the working copy passes every check: kValueRequired,
// kBelowMinimum or kAboveMaximum with the field's name otherwise.
Result CheckCantrixRecord(const Cursor& c, const uint8_t* record);
// The same for one value of a field (1-based; no value: a blank).
Result CheckCantrixValue(const Cursor& c, uint16_t field, const FieldValue& value);
// Whether a value put into the working copy of a .db table will go back
// into the table's own field: the copy holds a short in a long, but the
// table stores -32767..32767 (the bytes of -32768 read as blank), and a
// long or a time leaves out -2147483648 for the same reason.
// kValueTooBig otherwise, refused when it is put rather than when the
// copy is written back.
Result CheckCantrixFits(const Cursor& c, uint16_t field, const FieldValue& value);
// Puts the checks' defaults into a blank record of the working copy.
void ApplyCantrixDefaults(const Cursor& c, uint8_t* record);

}  // namespace vorn::vxe
