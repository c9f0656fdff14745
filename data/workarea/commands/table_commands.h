// The handlers of SELECT, ZAP, PACK, INSERT, CONVERT, DISPLAY STRUCTURE
// and UNLOCK. Registered by the work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterTableCommandHandlers();

}  // namespace vorn::data
