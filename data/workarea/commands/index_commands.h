// The handlers of the index commands: INDEX ON, REINDEX, SET INDEX TO,
// CLOSE INDEXES, SET ORDER TO, COPY TAG, COPY INDEXES, DELETE TAG, SET KEY
// TO, SEEK and FIND. They decode the operands and call the table driver's
// index operations. Registered by the work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterIndexCommandHandlers();

}  // namespace vorn::data
