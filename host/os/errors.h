// The per-thread last error, the Linux errno -> Windows error number map, and
// the layer's own message texts for FormatMessage. Every host function that
// fails sets the last error; callers read it with GetLastError.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

DWORD GetLastError();
void SetLastError(DWORD code);
// The process's error mode (which failures the system reports in a box of
// its own): kept and answered, as nothing here shows such boxes.
UINT SetErrorMode(UINT mode);

// The Windows error number for an errno value (ERROR_ACCESS_DENIED for the
// permission family, ERROR_SHARING_VIOLATION for a busy file, ...); 31
// (ERROR_GEN_FAILURE) for what has no closer number.
DWORD ErrorFromErrno(int err);
// Sets the last error from errno and answers it.
DWORD SetLastErrorFromErrno(int err);

// The layer's text for a system error number ("The system cannot find the
// file specified."), empty for numbers it does not know.
const char16_t* SystemErrorText(DWORD code);

}  // namespace vorn
