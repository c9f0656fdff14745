// DISPLAY STATUS and LIST STATUS (opcode 218): the report of the
// interpreter's state on the output devices, and in a file with TO FILE:
// the main settings, the ON/OFF switches in four columns. Open work areas
// and ON commands have no state to report here yet. The interpreter's
// start-up registers the handler.
#pragma once
#include <string>
#include <vector>

namespace vorn {

// The lines of the report, in order.
std::vector<std::u16string> StatusReportLines();

void RegisterDisplayStatusHandler();

}  // namespace vorn
