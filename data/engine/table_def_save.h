// The data driver's create and restructure of a table from a table
// definition (TableDef): the definition's fields (name, type text, length,
// decimals), its primary key and its index objects (new ones added, changed
// ones rebuilt, deleted ones dropped; those on a field renamed or dropped
// go) become a structure model that creates the table, or changes the
// loaded one into a new file swapped in with backups (.dbk, .mbk, .tbk).
// Both answer false with the engine's result kept in the driver (or a
// pending run-time error: 122 for two autoincrement fields), and change
// nothing under the table's name unless the whole new table took its place.
#pragma once
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::data {

class CTableDef;
class CVXEDataDriver;

struct TableDefSaveResult {
  bool ok = false;
  vxe::Result result = 0;   // the engine's result when it refused
  int pendingError = 0;     // a run-time error the failure leaves pending
  std::u16string pendingText;
};

TableDefSaveResult CreateTableFromDef(CTableDef& def);
// The names of an index object's field list ("A;B" or "A+B"), trimmed,
// empty ones left out.
std::vector<std::u16string> KeyFieldNames(std::u16string_view list);
TableDefSaveResult RestructureTableFromDef(CTableDef& def);

}  // namespace vorn::data
