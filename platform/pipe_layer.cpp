#include "platform/pipe_layer.h"

#include "host/os/errors.h"
#include "host/os/modules.h"

namespace vorn {
namespace {

using CreateFileAFn = HANDLE (*)(const char*, DWORD, DWORD, void*, DWORD, DWORD, HANDLE);
using CreateFileWFn = HANDLE (*)(const char16_t*, DWORD, DWORD, void*, DWORD, DWORD, HANDLE);
using ReadFileFn = BOOL (*)(HANDLE, void*, DWORD, DWORD*, void*);
using WriteFileFn = BOOL (*)(HANDLE, const void*, DWORD, DWORD*, void*);
using PeekNamedPipeFn = BOOL (*)(HANDLE, void*, DWORD, DWORD*, DWORD*, DWORD*);
using HandleFn = BOOL (*)(HANDLE);
using CreateNamedPipeAFn = HANDLE (*)(const char*, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, void*);
using CreateNamedPipeWFn = HANDLE (*)(const char16_t*, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, void*);
using ConnectNamedPipeFn = BOOL (*)(HANDLE, void*);
using SetNamedPipeHandleStateFn = BOOL (*)(HANDLE, DWORD*, DWORD*, DWORD*);
using WaitNamedPipeAFn = BOOL (*)(const char*, DWORD);
using WaitNamedPipeWFn = BOOL (*)(const char16_t*, DWORD);

struct PipeFunctions {
  CreateFileAFn createFileA;
  CreateFileWFn createFileW;
  ReadFileFn readFile;
  WriteFileFn writeFile;
  PeekNamedPipeFn peekNamedPipe;
  HandleFn flushFileBuffers;
  HandleFn closeHandle;
  CreateNamedPipeAFn createNamedPipeA;
  CreateNamedPipeWFn createNamedPipeW;
  ConnectNamedPipeFn connectNamedPipe;
  SetNamedPipeHandleStateFn setNamedPipeHandleState;
  HandleFn disconnectNamedPipe;
  WaitNamedPipeAFn waitNamedPipeA;
  WaitNamedPipeWFn waitNamedPipeW;
  bool complete;
};

template <typename Fn>
void Look(HMODULE kernel, const char* name, Fn& slot, bool& complete) {
  slot = kernel ? reinterpret_cast<Fn>(GetProcAddress(kernel, name)) : nullptr;
  if (!slot) complete = false;
}

// Looked up once per process (a function-local static: the debugger link's
// threads may make the first call).
const PipeFunctions& Functions() {
  static const PipeFunctions functions = [] {
    const DWORD savedError = GetLastError();
    PipeFunctions f{};
    f.complete = true;
    HMODULE kernel = GetModuleHandleW(u"KERNEL32");
    // name                        slot
    Look(kernel, "CreateFileA", f.createFileA, f.complete);
    Look(kernel, "CreateFileW", f.createFileW, f.complete);
    Look(kernel, "ReadFile", f.readFile, f.complete);
    Look(kernel, "WriteFile", f.writeFile, f.complete);
    Look(kernel, "PeekNamedPipe", f.peekNamedPipe, f.complete);
    Look(kernel, "FlushFileBuffers", f.flushFileBuffers, f.complete);
    Look(kernel, "CloseHandle", f.closeHandle, f.complete);
    Look(kernel, "CreateNamedPipeA", f.createNamedPipeA, f.complete);
    Look(kernel, "CreateNamedPipeW", f.createNamedPipeW, f.complete);
    Look(kernel, "ConnectNamedPipe", f.connectNamedPipe, f.complete);
    Look(kernel, "SetNamedPipeHandleState", f.setNamedPipeHandleState, f.complete);
    Look(kernel, "DisconnectNamedPipe", f.disconnectNamedPipe, f.complete);
    Look(kernel, "WaitNamedPipeA", f.waitNamedPipeA, f.complete);
    Look(kernel, "WaitNamedPipeW", f.waitNamedPipeW, f.complete);
    SetLastError(savedError);  // the lookup is no call of the caller's
    return f;
  }();
  return functions;
}

// Calls the entry when it was found; else fails as the function would.
template <typename Fn, typename Failure, typename... Args>
auto Forward(Fn fn, Failure failure, Args... args) {
  if (!fn) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return failure;
  }
  return fn(args...);
}

}  // namespace

bool LoadPipeFunctions() { return Functions().complete; }

bool IsInProcessPipeName(const char16_t*) { return false; }

HANDLE PipeCreateFileA(const char* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                       HANDLE templateFile) {
  return Forward(Functions().createFileA, INVALID_HANDLE_VALUE, name, access, share, security, disposition, flags,
                 templateFile);
}
HANDLE PipeCreateFileW(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                       DWORD flags, HANDLE templateFile) {
  return Forward(Functions().createFileW, INVALID_HANDLE_VALUE, name, access, share, security, disposition, flags,
                 templateFile);
}
BOOL PipeReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* bytesRead, void* overlapped) {
  return Forward(Functions().readFile, BOOL{0}, file, buffer, bytes, bytesRead, overlapped);
}
BOOL PipeWriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* bytesWritten, void* overlapped) {
  return Forward(Functions().writeFile, BOOL{0}, file, buffer, bytes, bytesWritten, overlapped);
}
BOOL PipePeekNamedPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* bytesRead, DWORD* totalAvailable,
                       DWORD* bytesLeftThisMessage) {
  return Forward(Functions().peekNamedPipe, BOOL{0}, pipe, buffer, size, bytesRead, totalAvailable,
                 bytesLeftThisMessage);
}
BOOL PipeFlushFileBuffers(HANDLE file) { return Forward(Functions().flushFileBuffers, BOOL{0}, file); }
BOOL PipeCloseHandle(HANDLE handle) { return Forward(Functions().closeHandle, BOOL{0}, handle); }
HANDLE PipeCreateNamedPipeA(const char* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                            DWORD inSize, DWORD timeout, void* security) {
  return Forward(Functions().createNamedPipeA, INVALID_HANDLE_VALUE, name, openMode, pipeMode, instances, outSize,
                 inSize, timeout, security);
}
HANDLE PipeCreateNamedPipeW(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                            DWORD inSize, DWORD timeout, void* security) {
  return Forward(Functions().createNamedPipeW, INVALID_HANDLE_VALUE, name, openMode, pipeMode, instances, outSize,
                 inSize, timeout, security);
}
BOOL PipeConnectNamedPipe(HANDLE pipe, void* overlapped) {
  return Forward(Functions().connectNamedPipe, BOOL{0}, pipe, overlapped);
}
BOOL PipeDisconnectNamedPipe(HANDLE pipe) { return Forward(Functions().disconnectNamedPipe, BOOL{0}, pipe); }
BOOL PipeSetNamedPipeHandleState(HANDLE pipe, DWORD* mode, DWORD* maxCollectionCount, DWORD* collectDataTimeout) {
  return Forward(Functions().setNamedPipeHandleState, BOOL{0}, pipe, mode, maxCollectionCount, collectDataTimeout);
}
BOOL PipeWaitNamedPipeA(const char* name, DWORD timeout) {
  return Forward(Functions().waitNamedPipeA, BOOL{0}, name, timeout);
}
BOOL PipeWaitNamedPipeW(const char16_t* name, DWORD timeout) {
  return Forward(Functions().waitNamedPipeW, BOOL{0}, name, timeout);
}

}  // namespace vorn
