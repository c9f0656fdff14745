// The handlers of COUNT, SUM, AVERAGE and CALCULATE (with the accumulation
// step of CALCULATE's aggregate code): each pops what its statement compiler
// pushed, walks the scope of the selected work area and stores the results
// in variables or an array, or shows them. Registered with the interpreter
// when the work areas start.
#pragma once

namespace vorn::data {

void RegisterAggregateCommandHandlers();

}  // namespace vorn::data
