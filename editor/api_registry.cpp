/*
 * Each get or release of an interface becomes an ApiRequest event that an event manager sends to
 * the callbacks registered for its number. The event code is number + 1, so registering, sending
 * and unregistering must all apply the same shift. TheIdeApi makes the process registry on first
 * use and gives it the providers queued so far; AddStandardProvider queues before that moment and
 * registers directly after it.
 */
#include "editor/api_registry.h"

#include <vector>

namespace vorn::editor {

// Without a factory or a manager the object still exists: gets then answer null and the other
// calls do nothing.
IDEApiImpl::IDEApiImpl() {
  factory_ = EVENTMGRINIT(kEventMgrVersion);
  IDEOS* os = &IDEOSImpl::Instance();
  auto* heap = static_cast<IDEHeap*>(os->GetObject(4));
  if (factory_ != nullptr) manager_ = factory_->Create(os, heap);
  if (manager_ != nullptr) manager_->SetCapacities(1, 60);
}

IDEApiImpl::~IDEApiImpl() {
  if (factory_ != nullptr) factory_->Destroy(&manager_);
}

void* IDEApiImpl::GetApi(void* context, uint32_t version, uint32_t number) {
  if (manager_ == nullptr) return nullptr;
  ApiRequest request;
  request.status = number + 1;
  request.create = 1;
  request.version = version;
  // The null stays the answer unless a callback fills the field in during Send.
  request.result = nullptr;
  request.context = context;
  manager_->Send(reinterpret_cast<EventRecord*>(&request));
  return request.result;
}

void IDEApiImpl::ReleaseApi(void* api, uint32_t number) {
  if (manager_ == nullptr) return;
  ApiRequest request;
  request.status = number + 1;
  request.create = 0;
  request.version = 0;
  request.result = api;
  request.context = nullptr;
  manager_->Send(reinterpret_cast<EventRecord*>(&request));
}

void IDEApiImpl::RegisterProvider(void* userData, ApiProvider callback, uint32_t number) {
  if (manager_ != nullptr) manager_->Register(userData, callback, 0x7FFFFFFF, number + 1);
}

void IDEApiImpl::UnregisterProvider(void* userData, ApiProvider callback, uint32_t number) {
  if (manager_ != nullptr) manager_->Unregister(userData, callback, number + 1);
}

void IDEApiImpl::RegisterHookPair(void* userA, ApiProvider callbackA, void* userB, ApiProvider callbackB,
                                  uint32_t number) {
  if (manager_ == nullptr) return;
  // The third argument places the callback: B at 0, ordinary providers at 0x7FFFFFFF, A at
  // 0xFFFFFFFF, as unsigned values.
  manager_->Register(userB, callbackB, 0, number + 1);
  manager_->Register(userA, callbackA, 0xFFFFFFFF, number + 1);
}

void IDEApiImpl::UnregisterHookPair(void* userA, ApiProvider callbackA, void* userB, ApiProvider callbackB,
                                    uint32_t number) {
  if (manager_ == nullptr) return;
  manager_->Unregister(userB, callbackB, number + 1);
  manager_->Unregister(userA, callbackA, number + 1);
}

namespace {

void ProvideOs(void*, EventRecord* event) {
  ApiRequest* r = AsApiRequest(event);
  // Any version from 0x01000000 to 0x0100FFFF gets the one shared instance, so a release has
  // nothing to destroy.
  if (r->create == 1 && SameMajorVersion(r->version, 0x01000000)) r->result = static_cast<IDEOS*>(&IDEOSImpl::Instance());
}

void ProvideRegistry(void*, EventRecord* event) {
  ApiRequest* r = AsApiRequest(event);
  // Each get makes a fresh registry, without the providers of the process one; the client holds it
  // until its release deletes it.
  if (r->create == 1) r->result = static_cast<IDEAPI*>(new IDEApiImpl);
  else delete static_cast<IDEAPI*>(r->result);
}

struct StandardProvider {
  uint32_t number;
  ApiProvider callback;
  void* userData;
};

// A function's static is made on its first call, so static constructors elsewhere can already
// queue here.
std::vector<StandardProvider>& PendingProviders() {
  static std::vector<StandardProvider>* list = new std::vector<StandardProvider>;
  return *list;
}

IDEApiImpl*& RegistryCell() {
  static IDEApiImpl* registry = nullptr;
  return registry;
}

}  // namespace

IDEAPI& TheIdeApi() {
  IDEApiImpl*& registry = RegistryCell();
  if (registry == nullptr) {
    // Never destroyed: interfaces may be released from other objects'
    // destructors at exit.
    registry = new IDEApiImpl;
    registry->RegisterProvider(nullptr, &ProvideRegistry, kApiRegistry);
    registry->RegisterProvider(nullptr, &ProvideOs, kApiOperatingSystem);
    for (const StandardProvider& p : PendingProviders()) registry->RegisterProvider(p.userData, p.callback, p.number);
  }
  return *registry;
}

void AddStandardProvider(uint32_t number, ApiProvider callback, void* userData) {
  if (RegistryCell() != nullptr) {
    RegistryCell()->RegisterProvider(userData, callback, number);
    return;
  }
  PendingProviders().push_back({number, callback, userData});
}

}  // namespace vorn::editor
