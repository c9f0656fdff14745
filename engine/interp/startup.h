// The interpreter's start-up: the shared cells, the value stack, the name
// table with the system memory variables, and the opcode handlers of every
// family, registered from one list in a fixed order.
#pragma once

namespace vorn {

void InitInterpreter();

}  // namespace vorn
