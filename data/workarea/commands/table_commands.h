// The handlers of SELECT, ZAP, PACK, INSERT, CONVERT, DISPLAY STRUCTURE,
// and UNLOCK, and of the SQL definition statements (opcode 499:
// CREATE TABLE onto the engine's table creation). Registered by the
// work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterTableCommandHandlers();

}  // namespace vorn::data
