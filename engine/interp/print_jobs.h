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

// Counts a new line of the output devices in _PLINENO: past the ON PAGE line
// it runs the ON PAGE command (unless runOnPage is false or the command is
// running), otherwise at _PLENGTH the next page begins (_PAGENO goes up and
// a print job's page range is checked again).
// lineStep: the new line's height in lines (a printer's may differ from 1).
void CountNewLine(bool runOnPage, double lineStep = 1.0);

}  // namespace vorn
