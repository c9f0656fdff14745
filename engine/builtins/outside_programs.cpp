#include "engine/builtins/outside_programs.h"

#include <cstdlib>
#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/loader.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_access.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "host/os/errors.h"
#include "host/os/kernel_objects.h"
#include "host/os/process.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextTypeExit = 20560;
// How often a wait looks at the interrupt key, in milliseconds.
constexpr DWORD kWaitSlice = 50;

// The command interpreter: COMSPEC, or "COMMAND" when it is not set.
std::u16string CommandInterpreter() {
  const char* comspec = std::getenv("COMSPEC");
  return comspec && *comspec ? FromUtf8(comspec) : std::u16string(u"COMMAND");
}

// Starts the command line; the process handle, or null with the system's
// error code in `error`.
HANDLE StartProcess(std::u16string line, DWORD& error) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = 5;
  PROCESS_INFORMATION info{};
  SetLastError(0);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, &startup, &info)) {
    error = GetLastError();
    return nullptr;
  }
  if (info.hThread) CloseHandle(info.hThread);
  return info.hProcess;
}

// Waits for the process with the interrupt key served: an interrupt stops
// the process and ends the program as it would without one.
DWORD WaitServingInterrupts(HANDLE process) {
  struct Owner {
    HANDLE process;
    bool ended = false;
    ~Owner() {
      if (!ended) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
      }
      CloseHandle(process);
    }
  } owner{process};
  while (WaitForSingleObject(process, kWaitSlice) == WAIT_TIMEOUT) App().InterruptCheck();
  owner.ended = true;
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

// Output written so far goes out before the program writes its own.
void StartOutputLine() {
  IOutputDevices& out = GetOutputDevices();
  out.OutputToDevices(0);
  out.EndLineForMessage();
}

// 314 RUN command, ! command: the command text on top.
void OpRun() {
  CVar& top = *Regs.sp;
  ValueCoerceToString(top);
  const std::u16string command(top.View());
  VmDrop();
  StartOutputLine();
  RunDosCommand(command, kRunThroughShell | kRunWait);
}

// 223 DOS: an interactive shell. It needs the terminal, so it runs only when
// standard input is one, and in the foreground, waited for; a Ctrl+C typed
// in it belongs to the shell.
void OpDos() {
  StartOutputLine();
  OutputText(ResourceString(kTextTypeExit));
  OutputText(u"\n");
  GetOutputDevices().EndLineForMessage();
  if (!StandardInputIsTerminal()) return;
  DWORD error = 0;
  HANDLE shell = StartProcess(QuoteArgument(InteractiveShell()), error);
  if (!shell) RaiseErrorArg(error ? 160 : 112, error ? IntegerText(error) : std::u16string());
  WaitForSingleObject(shell, INFINITE);
  CloseHandle(shell);
  TakeInterruptKey();
}

}  // namespace

uint32_t RunDosCommand(std::u16string_view commandIn, unsigned flags, uint32_t* exitCode) {
  // What nothing runs is unloaded first: the outside program may change
  // the files (an editor, a compiler).
  UnloadUnusedPrograms();
  // The outside program sees each table's file as the table is.
  WorkAreas().SettleTableFiles();
  std::u16string command(commandIn);
  command.erase(0, command.find_first_not_of(u' '));
  if (flags & kRunThroughShell) command = QuoteArgument(CommandInterpreter()) + u" /c " + command;
  DWORD error = 0;
  // A program waited for has the terminal as the user left it meanwhile.
  struct Foreground {
    bool taken;
    explicit Foreground(bool wait) : taken(wait) {
      if (taken) App().OutsideProgramStarts();
    }
    ~Foreground() {
      if (taken) App().OutsideProgramEnded();
    }
  } foreground((flags & kRunWait) != 0);
  HANDLE process = StartProcess(command, error);
  if (!process) {
    if (!(flags & kRunQuiet)) RaiseErrorArg(error ? 160 : 112, error ? IntegerText(error) : std::u16string());
    return error ? error : 1;
  }
  if (!(flags & kRunWait)) {
    CloseHandle(process);
    return 0;
  }
  const DWORD code = WaitServingInterrupts(process);
  if (exitCode) *exitCode = code;
  return 0;
}

// RUN([direct,] command[, logical]): a text second argument makes the first
// the direct flag; a logical after the command is not used. The waiting form
// answers the command's exit status, the direct one (started, not waited
// for) 0; a failed start answers the system's error code.
void BuiltinRUN() {
  const uint32_t count = PopArgumentCount();
  const bool directGiven = count >= 2 && ArgumentCell(count, 1)->Is(kFlagCharacter);
  CVar& commandCell = *ArgumentCell(count, directGiven ? 1 : 0);
  const bool direct = directGiven && ValueToLogical(*ArgumentCell(count, 0));
  if (!commandCell.Is(kFlagCharacter)) {
    DropArguments(count);
    RaiseWrongKind(131);
    PushIntegerResult(0);
    return;
  }
  const std::u16string command(commandCell.View());
  DropArguments(count);
  if (NullValueFlag) {
    PushIntegerResult(0);
    return;
  }
  uint32_t status = 0;
  const uint32_t error = direct ? RunDosCommand(command, kRunQuiet)
                                : RunDosCommand(command, kRunQuiet | kRunThroughShell | kRunWait, &status);
  PushIntegerResult(static_cast<int32_t>(error ? error : status));
}

void RegisterOutsideProgramHandlers() {
  RegisterOpcodeHandler(OP_RUN, OpRun);
  RegisterOpcodeHandler(OP_DOS, OpDos);
}

}  // namespace vorn
