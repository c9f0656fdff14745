// The UpdateSet class: NEW UpdateSet([parent]) with `source` (a Rowset or a
// table name), `destination` (the same), `indexName`, `transliterate`, the
// names of the key-violation, problem and changed tables, and the methods
// that move the source's records into the destination in one operation:
// `append`, `copy`, and by the key of the destination's index `update`,
// `appendUpdate` and `delete`. A destination table name that does not exist is
// created with the source's structure. RegisterUpdateSetClass runs at
// data-layer start-up.
#pragma once
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

void NativeNewUpdateSet(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterUpdateSetClass();

}  // namespace vorn::data
