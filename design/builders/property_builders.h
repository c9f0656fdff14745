// The builders of the design tools, registered as the property pickers
// that the inspector's builder buttons and the controls' own builder slots
// call (forms/services/builders.h). A builder not built yet raises 198 with
// its launcher's name.
#pragma once

namespace vorn {

void RegisterPropertyBuilders();

}  // namespace vorn
