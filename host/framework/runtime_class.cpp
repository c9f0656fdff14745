#include "host/framework/runtime_class.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "host/framework/command_target.h"

namespace vorn {

namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, const CRuntimeClass*> byName;
};

Registry& Classes() {
  static Registry registry;
  return registry;
}

}  // namespace

CRuntimeClass::CRuntimeClass(const char* name, const CRuntimeClass* baseClass, CommandTarget* (*createOperation)())
    : className(name), base(baseClass), create(createOperation) {
  Registry& registry = Classes();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.byName[name] = this;
}

CommandTarget* CRuntimeClass::CreateObject() const { return create ? create() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* other) const {
  for (const CRuntimeClass* c = this; c; c = c->base)
    if (c == other) return true;
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  Registry& registry = Classes();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto it = registry.byName.find(std::string(name));
  return it == registry.byName.end() ? nullptr : it->second;
}

CommandTarget* CRuntimeClass::CreateObject(std::string_view name) {
  const CRuntimeClass* record = FromName(name);
  return record ? record->CreateObject() : nullptr;
}

const CRuntimeClass CommandTarget::runtimeClass{"CommandTarget", nullptr, nullptr};

bool CommandTarget::IsKindOf(const CRuntimeClass* record) const { return GetRuntimeClass()->IsDerivedFrom(record); }

}  // namespace vorn
