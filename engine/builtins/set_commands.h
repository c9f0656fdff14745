// The run-time side of the SET statements: the opcode handlers of the ON/OFF
// switches (set_commands.cpp) and of the settings with values
// (set_value_commands.cpp), and the operand readers they share. The
// interpreter's start-up calls RegisterSetCommandHandlers; the handlers write
// the SET state (set_state.h).
#pragma once
#include <string>

namespace vorn {

void RegisterSetCommandHandlers();
void RegisterSetValueHandlers();  // called by RegisterSetCommandHandlers

// Sets ON/OFF setting `number` (0 to 45) to `value` with the side effects
// that the settings dialog and the start-up load of stored settings share:
// DELETED and EXACT tell the open work areas, ECHO and STEP set the debug-run
// flag, a changed CURSOR shows or hides the caret. False for a number that
// is no setting.
bool ApplyOnOffSetting(int number, int value);

// SET DEFAULT TO's operand: a drive letter (a colon may follow) or a rooted
// name, whose root becomes the default folder (a drive that does not exist:
// the folder of the start). Any other text raises 211 with it.
void ApplyDefaultDrive(std::u16string text);

// Pops the top value as a setting number in [low, high]: an integer, or a
// number compared as a double and then truncated; a null number counts as 0.
// Out of range: 192; any other kind: 163. False when the error returned
// (the handler then changes nothing).
bool PopSettingNumber(int low, int high, int& value);
// Pops the top value as a text; any other kind: 163 (false when it returns).
bool PopSettingText(std::u16string& text);
// Whether the instruction's frame still holds a value to pop; 147 (and
// false when it returns) when damaged code left none.
bool HasSettingOperand();
// Ends a command handler: the restart point after the instruction and the
// interrupt check.
void EndSetCommand();

}  // namespace vorn
