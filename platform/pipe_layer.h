// What the text-API layer needs of the process-link pipe layer: opening a
// name that may be one of the system's in-process pipes. The pipe layer
// registers its services at start-up; until it does, every call goes to the
// host's own files and Unix-socket pipes.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

struct PipeServices {
  // Each answers whether it handled the name; when it did, `result` holds
  // the handle (or the BOOL of the wait).
  bool (*createFile)(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                     DWORD flags, HANDLE templateFile, HANDLE* result);
  bool (*createNamedPipe)(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                          DWORD inSize, DWORD timeout, void* security, HANDLE* result);
  bool (*waitNamedPipe)(const char16_t* name, DWORD timeout, BOOL* result);
};

void SetPipeServices(const PipeServices* services);

HANDLE PipeCreateFileW(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                       DWORD flags, HANDLE templateFile);
HANDLE PipeCreateNamedPipeW(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                            DWORD inSize, DWORD timeout, void* security);
BOOL PipeWaitNamedPipeW(const char16_t* name, DWORD timeout);

}  // namespace vorn
