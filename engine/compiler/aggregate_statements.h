// The aggregate commands COUNT, SUM, AVERAGE and CALCULATE: a frame of four
// cells (the TO target or the value code, NEXT/RECORD n, FOR, WHILE), the TO
// targets on top, the expression texts, then the opcode. The work-area layer
// runs them.
#pragma once

namespace vorn {

void RegisterAggregateStatements();

}  // namespace vorn
