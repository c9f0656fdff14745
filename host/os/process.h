// Processes: CreateProcess runs a program with the argv parsed from a
// Windows command line (posix_spawn, never a shell), except the command
// interpreter form "<COMSPEC> /c line" that RUN and DOS use on purpose, which
// runs the line through /bin/sh -c (through the shell COMSPEC names, with -c,
// when it is set). Exit codes, waits, termination, the
// command line and the process facts callers ask for.
#pragma once
#include <string>
#include <vector>

#include "host/os/win_types.h"

namespace vorn {

inline constexpr DWORD CREATE_NEW_CONSOLE = 0x10;
inline constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
inline constexpr DWORD CREATE_UNICODE_ENVIRONMENT = 0x400;
inline constexpr DWORD STARTF_USESHOWWINDOW = 0x1;

struct STARTUPINFOW {
  DWORD cb;
  char16_t* lpReserved;
  char16_t* lpDesktop;
  char16_t* lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
};

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};

// `application` (may be null) names the program; `commandLine` is parsed
// into argv by the Windows rules; `environment` is a block of "NAME=value"
// strings ended by an empty one (wide with CREATE_UNICODE_ENVIRONMENT).
BOOL CreateProcessW(const char16_t* application, char16_t* commandLine, void* processSecurity,
                    void* threadSecurity, BOOL inheritHandles, DWORD creationFlags, void* environment,
                    const char16_t* currentDirectory, STARTUPINFOW* startup, PROCESS_INFORMATION* info);
// STILL_ACTIVE (259) while the process runs.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
const char16_t* GetCommandLineW();
void GetStartupInfoW(STARTUPINFOW* startup);

// The argv of a Windows command line (backslashes and quotes as the C
// runtime reads them); the inverse quotes an argument when it must.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);
std::u16string QuoteArgument(std::u16string_view argument);

// Whether standard input is a terminal (an interactive shell can own it).
bool StandardInputIsTerminal();
// The user's interactive shell: $SHELL, else /bin/sh.
std::u16string InteractiveShell();

DWORD GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, DWORD size);
BOOL SetEnvironmentVariableW(const char16_t* name, const char16_t* value);
// "%NAME%" replaced by the variable's value (unknown names stay as written);
// answers the characters needed with the terminator.
DWORD ExpandEnvironmentStringsW(const char16_t* source, char16_t* buffer, DWORD size);

}  // namespace vorn
