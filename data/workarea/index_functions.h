// The handlers of the index functions (KEY() to TARGET()) and of SEEK(),
// KEYMATCH() and LOOKUP(), registered over the function table's pending
// entries by the work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterIndexFunctions();

}  // namespace vorn::data
