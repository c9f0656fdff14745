// The SET values the user keeps in the settings file, applied at start:
// [OnOffCommandSettings] holds "ON"/"OFF" under each ON/OFF setting's
// keyword ("LEFT"/"RIGHT" for CURRENCY), [CommandSettings] the values of
// the SET ... TO commands as text. A value that fails its check is skipped
// without a message, and an error while applying one (a procedure file that
// does not compile) is dropped; the other values still apply. The front
// end calls LoadCommandSettings once the interpreter and the settings file
// are ready.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

void LoadCommandSettings();

// (The ON/OFF settings go through set_commands.h's ApplyOnOffSetting.)
// One [CommandSettings] value: numbers for BELL (two), BLOCKSIZE, DECIMALS,
// EPOCH, IBLOCK, MARGIN, MBLOCK, MEMOWIDTH, ODOMETER, PRECISION, REFRESH,
// REPROCESS and TYPEAHEAD; texts for the others (ERROR takes two; TIME
// sets the clock as SET TIME does). False
// when the value fails its check (nothing changes then).
bool ApplyNumericCommandSetting(std::u16string_view keyword, int first, int second);
bool ApplyTextCommandSetting(std::u16string_view keyword, std::u16string_view first, std::u16string_view second);

}  // namespace vorn
