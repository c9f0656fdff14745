// Protecting the table of the selected work area: RebuildTableWithRights
// copies the table (with its memo and production index) to a temporary
// table, gives the copy the rights record (which encrypts it), moves the
// table's files to their backup names and copies the protected table back
// under the table's own name. The work area's table stays closed. Called
// when a table-rights record is saved without a table name.
#pragma once
#include "vxe/database.h"

namespace vorn::data {

// The engine result of the final copy (0: done). Engine errors of the copy
// and the protection are raised; a file that cannot be moved aside raises 10
// with its name after the files moved before it are back.
vxe::Result RebuildTableWithRights(const vxe::TableRights& rights);

}  // namespace vorn::data
