// What the two terminal programs (vorn and vornrun) share around a run:
// running the main window's queue, the start-up command that DOes a named
// program with its arguments, and the end of a run that closes what the
// program left open and settles the exit status.
#pragma once
#include <string>
#include <vector>

#include "app/command_line.h"
#include "programs/vorn/terminal_app.h"

namespace vorn {

enum class CommandLine { Run, Help, Version, BadUsage };

// Reads the switches in front of the program name: GNU-style --help and
// --version, then -C, -X, -U and -P (any case); any other "-" letter ends
// the switches and begins the program's part. `rest` gets the program name
// and its arguments, each as the shell split them.
CommandLine ParseTerminalSwitches(int argc, char** argv, StartupSwitches& switches, std::vector<std::string>& rest);

// Runs what the main window's queue holds (deferred tasks one per message);
// an error in a task goes back to the prompt like an error in a command.
// True when a WM_QUIT came out: the application ends.
bool DrainMessages(int& status);

// DO of the file or program `program` names, each argument passed as a
// value, never as command text; the start-up command's errors show once.
void RunStartupCommand(const std::u16string& program, const std::vector<std::u16string>& arguments);

// The exit status of an exception that ended the run (1 for a failure); a
// run-time error before the engine runs is shown once.
int StatusOfEndedRun(TerminalApplication& app);

// Saves coverage, closes the tables, low-level files, printer and alternate
// file and ends the last output line; output that never reached standard
// output fails the run. The final exit status.
int FinishTerminalRun(TerminalApplication& app, int status);

}  // namespace vorn
