// Threads and the objects they wait on: CreateThread with a kernel handle
// (its exit code, STILL_ACTIVE while it runs), events, mutexes and
// semaphores, and the waits over any kernel handle, the thread's message
// queue included (MsgWaitForMultipleObjects). Events and mutexes, named or
// not, live in this process. A named semaphore is this user's and crosses
// processes (POSIX named semaphores under a name that holds the uid); the
// semaphores of kExclusiveSemaphores are lock files instead, which the
// kernel frees when their holder dies. Used by the debugger link, the
// runtime's connect thread and the UI hand-over of message 4033.
#pragma once
#include <string>
#include <string_view>

#include "host/os/kernel_objects.h"  // WaitForSingleObject, CloseHandle
#include "host/os/win_types.h"

namespace vorn {

inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
inline constexpr DWORD CREATE_SUSPENDED = 0x4;
inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD ERROR_TOO_MANY_POSTS = 298;
inline constexpr DWORD SEMAPHORE_ALL_ACCESS = 0x1F0003;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

// The thread runs `start(parameter)`; its answer becomes the exit code.
// With CREATE_SUSPENDED it waits for ResumeThread.
HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId);
DWORD ResumeThread(HANDLE thread);  // the suspend count before the call
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

HANDLE CreateEventW(void* security, BOOL manualReset, BOOL initialState, const char16_t* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// The mutex's owner may take it again; each take needs its release.
HANDLE CreateMutexW(void* security, BOOL initialOwner, const char16_t* name);
BOOL ReleaseMutex(HANDLE mutex);
// A name already in use opens that semaphore (ERROR_ALREADY_EXISTS).
HANDLE CreateSemaphoreW(void* security, LONG initialCount, LONG maximumCount, const char16_t* name);
HANDLE OpenSemaphoreW(DWORD access, BOOL inherit, const char16_t* name);
BOOL ReleaseSemaphore(HANDLE semaphore, LONG count, LONG* previousCount);

// WAIT_OBJECT_0 + i for the first object taken (all of them with
// `waitAll`), WAIT_TIMEOUT, or WAIT_FAILED for a bad handle.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
// As above, and WAIT_OBJECT_0 + count when the thread's queue has received
// messages of the QS_ kinds of `wakeMask` since the queue was last looked at.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);

// This user's private folder for sockets and lock files: $XDG_RUNTIME_DIR/vorn,
// else vorn-<uid> under TMPDIR (or /tmp); made with mode 0700 and refused
// (empty) when it exists as something else or belongs to another user.
std::string UserRuntimeFolder();
// A kernel-object or pipe name spelt for a host file name: letters, digits,
// '-' and '.' stay, every other byte of its UTF-8 form becomes "_xx".
std::string HostSpellingOfName(std::u16string_view name);

}  // namespace vorn
