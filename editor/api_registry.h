// The registry that hands out the editor engine's interfaces by number and
// version. A provider registers a callback for a number; a client's GetApi
// sends a request event through the registry's event manager and gets what
// the provider filled in (null when no provider accepts the version).
// Numbers of this program: 11 keyboard frame API, 12 keyboard child API,
// 34 OS services, 45 a further registry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/host_services.h"

namespace vorn::editor {

enum : uint32_t {
  kApiKeyboardFrame = 11,
  kApiKeyboardChild = 12,
  kApiOperatingSystem = 34,
  kApiRegistry = 45,
};

// The request record (packed): status word (number + 1 when sent), create
// (1 get, 0 release), version asked for, result, the client's context.
#pragma pack(push, 1)
struct ApiRequest {
  uint32_t status = 0;
  uint8_t create = 0;
  uint32_t version = 0;
  void* result = nullptr;
  void* context = nullptr;
};
#pragma pack(pop)
static_assert(offsetof(ApiRequest, create) == 4 && offsetof(ApiRequest, version) == 5 &&
              offsetof(ApiRequest, result) == 9, "the request record is packed");

// A provider receives (user data, request); on get it fills the result when
// it accepts the version; on release it destroys the given interface.
using ApiProvider = void (*)(void* userData, EventRecord* request);
inline ApiRequest* AsApiRequest(EventRecord* e) { return reinterpret_cast<ApiRequest*>(e); }
// Whether the upper 16 bits of two versions agree.
inline bool SameMajorVersion(uint32_t a, uint32_t b) { return (a >> 16) == (b >> 16); }

class IDEAPI {
 public:
  virtual ~IDEAPI() = default;
  virtual void* GetApi(void* context, uint32_t version, uint32_t number) = 0;
  virtual void ReleaseApi(void* api, uint32_t number) = 0;
  virtual void RegisterProvider(void* userData, ApiProvider callback, uint32_t number) = 0;
  virtual void UnregisterProvider(void* userData, ApiProvider callback, uint32_t number) = 0;
  // B runs before every provider of the number, A after every provider.
  virtual void RegisterHookPair(void* userA, ApiProvider callbackA, void* userB, ApiProvider callbackB,
                                uint32_t number) = 0;
  virtual void UnregisterHookPair(void* userA, ApiProvider callbackA, void* userB, ApiProvider callbackB,
                                  uint32_t number) = 0;
};

class IDEApiImpl final : public IDEAPI {
 public:
  IDEApiImpl();
  ~IDEApiImpl() override;
  void* GetApi(void* context, uint32_t version, uint32_t number) override;
  void ReleaseApi(void* api, uint32_t number) override;
  void RegisterProvider(void* userData, ApiProvider callback, uint32_t number) override;
  void UnregisterProvider(void* userData, ApiProvider callback, uint32_t number) override;
  void RegisterHookPair(void* userA, ApiProvider callbackA, void* userB, ApiProvider callbackB,
                        uint32_t number) override;
  void UnregisterHookPair(void* userA, ApiProvider callbackA, void* userB, ApiProvider callbackB,
                          uint32_t number) override;

 private:
  EventMgrFactory* factory_ = nullptr;
  EventMgr* manager_ = nullptr;
};

// The process's registry, made on first use with the providers of this
// program registered (not by static constructors, whose order across
// libraries is not fixed).
IDEAPI& TheIdeApi();

// Registers a further provider with the process registry when it is first
// made; the keyboard part adds its providers this way. Providers added after
// the registry exists are registered at once.
void AddStandardProvider(uint32_t number, ApiProvider callback, void* userData);

// Holds an interface got from the process registry and releases it with
// its number when destroyed.
template <typename T, uint32_t Number>
class ApiPtr {
 public:
  ApiPtr() = default;
  ApiPtr(void* context, uint32_t version) { Acquire(context, version); }
  ~ApiPtr() { Reset(); }
  ApiPtr(const ApiPtr&) = delete;
  ApiPtr& operator=(const ApiPtr&) = delete;
  T* Acquire(void* context, uint32_t version) {
    Reset();
    api_ = static_cast<T*>(TheIdeApi().GetApi(context, version, Number));
    return api_;
  }
  void Reset() {
    if (api_ != nullptr) TheIdeApi().ReleaseApi(api_, Number);
    api_ = nullptr;
  }
  T* get() const { return api_; }
  T* operator->() const { return api_; }
  explicit operator bool() const { return api_ != nullptr; }

 private:
  T* api_ = nullptr;
};

}  // namespace vorn::editor
