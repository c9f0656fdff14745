// The table of kernel objects behind HANDLE values (files, find searches,
// processes, threads): 32-bit ids, thread-safe, closed with CloseHandle and
// waited on with WaitForSingleObject. Used by files, processes and later the
// synchronisation objects.
#pragma once
#include <memory>

#include "host/os/win_types.h"

namespace vorn {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Waits up to `milliseconds` (INFINITE: no limit) for the object to be
  // signalled: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
  virtual DWORD Wait(DWORD milliseconds);
  // CloseHandle has taken the object's handle away; a call still blocked
  // on it (another thread's) may end now.
  virtual void Closing() {}
};

// An object ReadFile, WriteFile and FlushFileBuffers serve besides files
// (the ends of named pipes). Each sets the last error when it fails.
class StreamObject : public KernelObject {
 public:
  virtual BOOL Read(void* buffer, DWORD bytes, DWORD* bytesRead) = 0;
  virtual BOOL Write(const void* buffer, DWORD bytes, DWORD* bytesWritten) = 0;
  virtual BOOL Flush() { return 1; }
};

HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

BOOL CloseHandle(HANDLE handle);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

}  // namespace vorn
