// The UpdateSet class: NEW UpdateSet([parent]) with `source` (a Rowset or a
// table name), `destination` (the same), `indexName`, `transliterate`, the
// names of the key-violation, problem and changed tables, and the methods
// that move the source's records into the destination in one operation:
// `append`, `copy`, and by the key of the destination's index `update`,
// `appendUpdate` and `delete`. A destination table name that does not exist is
// created with the source's structure. RegisterUpdateSetClass runs at
// data-layer start-up.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

void NativeNewUpdateSet(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

// The sort the development environment's sort dialog asks of an update set
// (an UpdateSet object): the records of its `source` Rowset written in the
// order of `fields` as the table its `destination` names, in the default
// database. Each field: flag bits 0 descending, 1 case-insensitive, 2-4 a
// double-byte collation kind (1-5; only on a double-byte system), and the
// 0-based field number. Errors 379 and 60 (source), 380 (destination), 236
// (a source without an engine cursor), 244 (no default database).
struct UpdateSetSortField {
  uint8_t flags = 0;
  uint16_t field = 0;
};
void UpdateSetSort(ISupports* updateSet, const std::vector<UpdateSetSortField>& fields);
// The same sort of a Rowset object into the table of that name, through an
// update set made for it.
void SortRowsetIntoTable(ISupports* rowsetObject, std::u16string_view table,
                         const std::vector<UpdateSetSortField>& fields);
void RegisterUpdateSetClass();

}  // namespace vorn::data
