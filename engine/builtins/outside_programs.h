// Outside programs: RUN and ! run a command line through the command
// interpreter and wait for it, RUN() also answers its exit status, DOS opens
// an interactive shell. The interrupt key is served while a command runs.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

// The flags of RunDosCommand.
inline constexpr unsigned kRunQuiet = 0x01;        // no error for a failed start
inline constexpr unsigned kRunThroughShell = 0x02; // COMSPEC (else "COMMAND") " /c " and the command
inline constexpr unsigned kRunWait = 0x08;         // wait for the program to end

// Starts the command; with kRunWait waits for it and, when exitCode is
// given, stores its exit status there. Answers 0, or the system error code
// of a start that failed (errors 160 or 112 unless kRunQuiet). An interrupt
// while it waits ends the program, which is stopped too.
uint32_t RunDosCommand(std::u16string_view command, unsigned flags, uint32_t* exitCode = nullptr);

// RUN([direct,] command[, logical]).
void BuiltinRUN();

void RegisterOutsideProgramHandlers();

}  // namespace vorn
