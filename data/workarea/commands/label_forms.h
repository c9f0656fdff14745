// LABEL FORM (opcode 252): labels from a binary label file or a generated
// label program. The data layer's start-up registers the handler.
#pragma once

namespace vorn::data {

void RegisterLabelFormHandlers();

}  // namespace vorn::data
