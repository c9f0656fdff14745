// Print jobs and page ends: PRINTJOB ... ENDPRINTJOB apply the printing
// variables (page range, copies, ejects before and after, the start and end
// codes), EJECT moves the printer to the top of its next page, EJECT PAGE
// ends the streaming page and runs ON PAGE. A job whose routine is left
// without ENDPRINTJOB ends there. The interpreter's start-up calls
// RegisterPrintJobHandlers.
#pragma once

namespace vorn {

void RegisterPrintJobHandlers();

// Clears the job state and tells the printers the job was cut short (the
// label and report programs call it when they end).
void EndPrintJobState();

}  // namespace vorn
