// The query model's field lists read from the engine: a table of the given
// database (or of the database named with it) is opened for reading, its
// field names taken and closed again.
#pragma once
#include "vxe/statement_model/sql_model.h"
#include "vxe/types.h"

namespace vorn::vxe::sqlmodel {

FieldCatalog EngineCatalog(DatabaseHandle db);

}  // namespace vorn::vxe::sqlmodel
