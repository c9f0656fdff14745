// Named pipes between processes of this user: "\\.\pipe\NAME" (NAME
// regardless of case) is a Unix stream socket in this user's 0700 runtime
// folder (sync.h), and each side checks that its peer runs as the same user.
// A server end binds and listens (a lock file beside the socket tells a live
// server from a stale socket, which is cleared); ConnectNamedPipe accepts; a
// client end comes from CreateFile on the name. ReadFile on either end
// waits until the whole count has arrived or the peer has gone (then
// ERROR_BROKEN_PIPE), since callers frame their records by count. Used by
// the debugger link and the text-API layer's pipe wrappers; the KERNEL32
// pseudo-module answers these functions by name.
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "host/os/modules.h"
#include "host/os/win_types.h"

namespace vorn {

inline constexpr DWORD PIPE_ACCESS_INBOUND = 0x1, PIPE_ACCESS_OUTBOUND = 0x2, PIPE_ACCESS_DUPLEX = 0x3;
inline constexpr DWORD PIPE_TYPE_BYTE = 0x0, PIPE_TYPE_MESSAGE = 0x4, PIPE_READMODE_BYTE = 0x0,
                       PIPE_READMODE_MESSAGE = 0x2, PIPE_WAIT = 0x0, PIPE_NOWAIT = 0x1;
inline constexpr DWORD PIPE_UNLIMITED_INSTANCES = 255;
inline constexpr DWORD NMPWAIT_USE_DEFAULT_WAIT = 0, NMPWAIT_WAIT_FOREVER = 0xFFFFFFFF;
inline constexpr DWORD ERROR_PIPE_LISTENING = 536;

// Whether `name` has the form "\\.\pipe\NAME".
bool IsPipeName(std::u16string_view name);
// The client end of a pipe (CreateFile on a pipe name): ERROR_FILE_NOT_FOUND
// when no server listens.
HANDLE OpenPipeClient(std::u16string_view name, DWORD access);

HANDLE CreateNamedPipeW(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                        DWORD inSize, DWORD timeout, void* security);
// Waits for a client: TRUE, or FALSE with ERROR_PIPE_CONNECTED when one was
// already there before the call (the pipe is connected either way).
BOOL ConnectNamedPipe(HANDLE pipe, void* overlapped);
BOOL DisconnectNamedPipe(HANDLE pipe);
// TRUE when a server of the name listens; ERROR_FILE_NOT_FOUND when none.
BOOL WaitNamedPipeW(const char16_t* name, DWORD timeout);
// What waits to be read, without taking it.
BOOL PeekNamedPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* bytesRead, DWORD* totalAvailable,
                   DWORD* bytesLeftThisMessage);
BOOL SetNamedPipeHandleState(HANDLE pipe, DWORD* mode, DWORD* maxCollectionCount, DWORD* collectDataTimeout);

// The file and pipe functions of KERNEL32 by their names, narrow forms included.
std::vector<std::pair<const char*, FARPROC>> KernelModuleFunctions();

}  // namespace vorn
