// The SET statement: CompileSet dispatches on the keyword after SET. The
// ON/OFF settings compile into a switch instruction with the setting's
// number; the value settings (SET x TO ...) into one instruction for a value
// and, for most, a second one for SET x TO with nothing, which restores the
// default; the work-area settings (FIELDS, FILTER, INDEX, ORDER, RELATION,
// SKIP, KEY) into their argument frames. The compiler's start-up registers
// CompileSet for the SET keyword; the run-time side is set_commands.*.
#pragma once

namespace vorn {

void CompileSet();
// SET name ON|OFF for setting n.
void CompileSetSwitch(int n);
// SET name TO [value]: `valueOpcode` after a value, `resetOpcode` for TO
// alone (549 when the setting has no reset form: a value is required).
void CompileSetValueOption(unsigned valueOpcode, unsigned resetOpcode);

void RegisterSetStatements();

}  // namespace vorn
