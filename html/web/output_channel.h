// The process-wide output channel of the HTML record stream: a handle of a
// file, a pipe or standard output, 0 until a caller sets it. Whoever wants a
// page directs the channel to its handle (SetOutputTarget saves the current
// one, a single level), renders, and puts it back (RestoreOutputTarget);
// nothing here closes a handle. A write that the channel refuses is
// remembered until the next SetOutputTarget, so that the caller can report
// the file error instead of leaving a truncated page behind as success.
#pragma once
#include <cstdint>
#include <string>

#include "host/os/win_types.h"

namespace vorn {

void SetOutputTarget(HANDLE handle);
void RestoreOutputTarget();
HANDLE OutputTarget();

// Writes all bytes to the channel through the pipe layer; false (and the
// failure remembered) when the channel took fewer.
bool WriteToOutputChannel(const void* bytes, uint32_t count, uint32_t* written = nullptr);
// Whether a write failed since the channel was last set, and the last error
// of that write.
bool OutputChannelFailed();
DWORD OutputChannelError();

// The trailer hook of the form's page: leaves the text as it is.
void GetFormHtmlTrailer(std::u16string* text);

}  // namespace vorn
