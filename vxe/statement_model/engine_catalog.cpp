/*
 * Makes the callback through which the query model learns a table's field names: each call opens a
 * read-only cursor, adds the names to the caller's list and closes it, passing an engine error
 * straight back.
 */
#include "vxe/statement_model/engine_catalog.h"

#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"

namespace vorn::vxe::sqlmodel {

FieldCatalog EngineCatalog(DatabaseHandle db) {
  return [db](const std::string& table, const std::string& database, const std::string& driver,
              std::vector<std::string>& fields) -> uint16_t {
    DatabaseHandle from = db;
    if (!database.empty())
      if (Result r = DatabaseHandleOf(database, from)) return r;
    OpenTableArgs args;
    args.name = table;
    args.driverType = driver;
    args.readOnly = true;
    CursorHandle cursor = 0;
    if (Result r = OpenTable(from, args, cursor)) return r;
    std::vector<FieldDesc> descs;
    const Result r = GetFieldDescs(cursor, descs);
    // Closed before the result is looked at, so a failed read does not leave the cursor open.
    CloseCursor(cursor);
    if (r) return r;
    for (const FieldDesc& d : descs) fields.push_back(d.name);
    return kOk;
  };
}

}  // namespace vorn::vxe::sqlmodel
