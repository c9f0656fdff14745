// The handlers of the SET commands that change how a work area's records
// are seen or linked: SET FILTER, SET RELATION, SET SKIP and SET CARRY. They
// decode the operands and call the table driver's filter and relation
// operations. Registered by the work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterRelationCommandHandlers();

}  // namespace vorn::data
