/*
 * Maps HANDLE values to shared objects through one table guarded by g_lock. InsertHandle files an
 * object under a fresh id, LookupHandle and CloseHandle turn the handle back into that id, and
 * waiting goes through LookupHandle. The lock is released before an object's own Wait or Closing
 * runs, so a long wait does not block the table. The shared pointer a lookup returns keeps its
 * object alive if another thread closes the handle meanwhile.
 */
#include "host/os/kernel_objects.h"

#include <mutex>
#include <unordered_map>

#include "host/os/errors.h"

namespace vorn {
namespace {

std::mutex g_lock;
std::unordered_map<uint32_t, std::shared_ptr<KernelObject>> g_objects;
uint32_t g_next = 0x100;  // multiples of 4, as Windows hands them out

}  // namespace

DWORD KernelObject::Wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE InsertHandle(std::shared_ptr<KernelObject> object) {
  std::lock_guard<std::mutex> guard(g_lock);
  do {
    g_next += 4;
    // Wraps before the id reaches the sign bit of a 32-bit value; the loop then skips ids still
    // open.
    if (g_next >= 0x7FFFFFF0) g_next = 0x104;
  } while (g_objects.count(g_next));
  g_objects.emplace(g_next, std::move(object));
  return HandleFromId(g_next);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_objects.find(IdOfHandle(handle));
  if (it == g_objects.end() || reinterpret_cast<uintptr_t>(handle) > 0xFFFFFFFFu) return nullptr;
  return it->second;
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> object;  // destroyed outside the lock
  {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = reinterpret_cast<uintptr_t>(handle) > 0xFFFFFFFFu ? g_objects.end() : g_objects.find(IdOfHandle(handle));
    if (it == g_objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    object = std::move(it->second);
    g_objects.erase(it);
  }
  object->Closing();
  return 1;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<KernelObject> object = LookupHandle(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->Wait(milliseconds);
}

}  // namespace vorn
