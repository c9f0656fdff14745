// The output window's key wait on the terminal: one key read in raw mode
// (the terminal's settings come back on every way out, an interrupt
// included), escape sequences turned into the language's key codes.
// main registers it when standard input is a terminal.
#pragma once

namespace vorn {

void RegisterTerminalKeyWaiter();

}  // namespace vorn
