// One SQL text run on a database through the engine's statement calls:
// converted to the database's character set, prepared, executed and freed.
// A failure raises its mapped language error (an SQL text the executor
// refuses: 239 with the executor's words). Used by the embedded SQL
// statements and the Database object's executeSQL.
#pragma once
#include <string_view>
#include "vxe/types.h"

namespace vorn::data {

// Runs `text`; with `answer` given, an answer set is opened there (0 when
// the statement has none), else it is dropped. `live` asks for a live answer
// (the table itself, limited to the statement's records) where the statement
// allows one; the others are canned.
void RunSqlText(vxe::DatabaseHandle db, std::u16string_view text, vxe::CursorHandle* answer = nullptr,
                bool live = false);

}  // namespace vorn::data
