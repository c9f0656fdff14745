// The handlers of APPEND FROM ARRAY, REPLACE FROM ARRAY and GENERATE: rows
// of an array into new or existing records of the selected work area, and
// records of random values. Registered when the work areas start.
#pragma once

namespace vorn::data {

void RegisterArrayTransferHandlers();

}  // namespace vorn::data
