/*
 * Shares loaded bitmaps by resource id and module, counting holders: two calls of Get leave a
 * count of 2, and the second Release erases the item.
 */
#include "forms/services/bitmap_cache.h"

#include "host/framework/win_app.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {

HMODULE ModuleOrLanguageLibrary(HMODULE module) { return module ? module : CurrentResourceHandle(); }

}  // namespace

CBitmapCacheItem* CBitmapCache::Find(int32_t id, HMODULE module) const {
  for (const auto& item : items_)
    if (item->id == id && item->module == module) return item.get();
  return nullptr;
}

CBitmapCacheItem* CBitmapCache::Get(int32_t id, HMODULE module) {
  // Resolved before the search, so a null module and the explicit language library handle meet in
  // one item. Release does the same.
  module = ModuleOrLanguageLibrary(module);
  if (CBitmapCacheItem* item = Find(id, module)) {
    ++item->count;
    return item;
  }
  auto item = std::make_unique<CBitmapCacheItem>();
  item->id = id;
  item->module = module;
  item->count = 1;
  item->Attach(UniLoadBitmap(module, MAKEINTRESOURCEW(id)));
  items_.push_back(std::move(item));
  // The vector holds pointers to items, so this address stays valid when later items make it grow.
  return items_.back().get();
}

void CBitmapCache::Release(int32_t id, HMODULE module) {
  module = ModuleOrLanguageLibrary(module);
  for (auto at = items_.begin(); at != items_.end(); ++at)
    if ((*at)->id == id && (*at)->module == module) {
      if (--(*at)->count <= 0) items_.erase(at);
      return;
    }
}

CBitmapCache& TheBitmapCache() {
  static auto* cache = new CBitmapCache();
  return *cache;
}

}  // namespace vorn
