// The pipe layer: every file-handle call that may meet a named pipe passes
// through these wrappers (the text-API layer's CreateFile, CreateNamedPipe
// and WaitNamedPipe entries, the debugger link, the HTML record stream).
// Each takes and answers exactly what the KERNEL32 function of its name
// does: handles, BOOL results and last errors are the host's own. The entry
// points are looked up by name in the KERNEL32 pseudo-module once per
// process (LoadPipeFunctions, at start-up, or on the first wrapper call); an
// entry the module lacks makes its wrapper fail as the function would
// (FALSE, or INVALID_HANDLE_VALUE) with ERROR_PROC_NOT_FOUND.
//
// This platform answers as the NT family: the host's named pipes serve every
// process of the system, so no name is an in-process pipe name and no
// shared-memory emulation exists.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

// Looks the fourteen entry points up (once; later calls do nothing) and
// answers whether every one was found.
bool LoadPipeFunctions();
// Whether the name is served by in-process pipes: never on this platform.
bool IsInProcessPipeName(const char16_t* name);

HANDLE PipeCreateFileA(const char* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                       HANDLE templateFile);
HANDLE PipeCreateFileW(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                       DWORD flags, HANDLE templateFile);
BOOL PipeReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* bytesRead, void* overlapped);
BOOL PipeWriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* bytesWritten, void* overlapped);
BOOL PipePeekNamedPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* bytesRead, DWORD* totalAvailable,
                       DWORD* bytesLeftThisMessage);
BOOL PipeFlushFileBuffers(HANDLE file);
BOOL PipeCloseHandle(HANDLE handle);
HANDLE PipeCreateNamedPipeA(const char* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                            DWORD inSize, DWORD timeout, void* security);
HANDLE PipeCreateNamedPipeW(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                            DWORD inSize, DWORD timeout, void* security);
BOOL PipeConnectNamedPipe(HANDLE pipe, void* overlapped);
BOOL PipeDisconnectNamedPipe(HANDLE pipe);
BOOL PipeSetNamedPipeHandleState(HANDLE pipe, DWORD* mode, DWORD* maxCollectionCount, DWORD* collectDataTimeout);
BOOL PipeWaitNamedPipeA(const char* name, DWORD timeout);
BOOL PipeWaitNamedPipeW(const char16_t* name, DWORD timeout);

}  // namespace vorn
