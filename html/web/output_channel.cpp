/*
 * Sends the record stream's bytes to one process-wide handle and keeps beside it the handle it
 * replaced and the first write failure since it was set.
 */
#include "html/web/output_channel.h"

#include "host/os/errors.h"
#include "html/web/html.h"
#include "platform/pipe_layer.h"

namespace vorn {
namespace {
HANDLE channel = nullptr;
HANDLE savedChannel = nullptr;
bool writeFailed = false;
DWORD failureError = 0;
}  // namespace

void SetOutputTarget(HANDLE handle) {
  GetHtmlRenderer();
  savedChannel = channel;
  channel = handle;
  writeFailed = false;
  failureError = 0;
}

void RestoreOutputTarget() { channel = savedChannel; }

HANDLE OutputTarget() { return channel; }

bool WriteToOutputChannel(const void* bytes, uint32_t count, uint32_t* written) {
  DWORD done = 0;
  // A short write counts as failed even when the pipe layer reports success.
  const bool ok = PipeWriteFile(channel, bytes, count, &done, nullptr) && done == count;
  if (written) *written = done;
  // Later failures leave the first one's error code in place.
  if (!ok && !writeFailed) {
    writeFailed = true;
    failureError = GetLastError();
  }
  return ok;
}

bool OutputChannelFailed() { return writeFailed; }
DWORD OutputChannelError() { return failureError; }

void GetFormHtmlTrailer(std::u16string*) {}

}  // namespace vorn
