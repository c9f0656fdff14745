// Print jobs and page ends: PRINTJOB ... ENDPRINTJOB apply the printing
// variables (page range, copies, ejects before and after, the start and end
// codes), EJECT moves the printer to the top of its next page, EJECT PAGE
// ends the streaming page and runs ON PAGE. A job whose routine is left
// without ENDPRINTJOB ends there. The interpreter's start-up calls
// RegisterPrintJobHandlers.
#pragma once
#include <cstdint>

#include "engine/services/print_device.h"

namespace vorn {

void RegisterPrintJobHandlers();

// Clears the job state and tells the printers the job was cut short (the
// label and report programs call it when they end).
void EndPrintJobState();

// Counts a new line of the output devices in _PLINENO: past the ON PAGE line
// it runs the ON PAGE command (unless flags hold it, kOutputHoldsOnPage, or
// the command is running), otherwise at _PLENGTH the next page begins
// (_PAGENO goes up). Then, unless flags have kOutputNoPageCheck, a print
// job's page range is checked again after a page change and the keyboard is
// polled (throttled: a listing stays interruptible at little cost a line).
// lineStep: the new line's height in lines (a printer's may differ from 1).
void CountNewLine(uint32_t flags, double lineStep = 1.0);

}  // namespace vorn
