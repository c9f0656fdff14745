#include "platform/pipe_layer.h"

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/pipes.h"

namespace vorn {
namespace {
const PipeServices* pipeServices = nullptr;
}  // namespace

void SetPipeServices(const PipeServices* services) { pipeServices = services; }

HANDLE PipeCreateFileW(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                       DWORD flags, HANDLE templateFile) {
  HANDLE result = INVALID_HANDLE_VALUE;
  if (pipeServices && pipeServices->createFile &&
      pipeServices->createFile(name, access, share, security, disposition, flags, templateFile, &result))
    return result;
  return CreateFileW(name, access, share, security, disposition, flags, templateFile);
}

HANDLE PipeCreateNamedPipeW(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                            DWORD inSize, DWORD timeout, void* security) {
  HANDLE result = INVALID_HANDLE_VALUE;
  if (pipeServices && pipeServices->createNamedPipe &&
      pipeServices->createNamedPipe(name, openMode, pipeMode, instances, outSize, inSize, timeout, security, &result))
    return result;
  return CreateNamedPipeW(name, openMode, pipeMode, instances, outSize, inSize, timeout, security);
}

BOOL PipeWaitNamedPipeW(const char16_t* name, DWORD timeout) {
  BOOL result = 0;
  if (pipeServices && pipeServices->waitNamedPipe && pipeServices->waitNamedPipe(name, timeout, &result)) return result;
  return WaitNamedPipeW(name, timeout);
}

}  // namespace vorn
