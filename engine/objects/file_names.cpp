#include "engine/objects/file_names.h"

#include "engine/interp/text_utils.h"

namespace vorn {

namespace {

std::u16string Key(std::u16string_view name) { return AsciiUpperText(name); }

}  // namespace

void CFileNameManager::Reserve(std::u16string_view name) {
  if (!name.empty()) ++uses_[Key(name)];
}

void CFileNameManager::Release(std::u16string_view name) {
  auto it = uses_.find(Key(name));
  if (it != uses_.end() && --it->second == 0) uses_.erase(it);
}

bool CFileNameManager::Holds(std::u16string_view name) const { return uses_.count(Key(name)) != 0; }

CFileNameManager& GetFileNameManager() {
  static CFileNameManager manager;
  return manager;
}

}  // namespace vorn
