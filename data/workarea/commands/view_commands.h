// CREATE VIEW ... FROM ENVIRONMENT (opcode 202) and SET VIEW TO (403): the
// data environment saved into a view file and restored from one. The data
// layer's start-up registers the handlers.
#pragma once

namespace vorn::data {

void RegisterViewCommandHandlers();

}  // namespace vorn::data
