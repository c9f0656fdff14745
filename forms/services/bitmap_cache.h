// The bitmap cache: the palette pictures of the registration records come
// from a few large bitmap resources (400 and 430 for the built-in classes,
// others from the libraries of custom classes). Each (resource id, module)
// is loaded once and shared, counting its holders; a null module means the
// language resource library. A bitmap that does not load still gets an item
// (with no handle): its users draw nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "host/framework/gdi_object.h"

namespace vorn {

class CBitmapCacheItem : public CBitmap {
 public:
  int32_t id = 0;
  HMODULE module = nullptr;
  int32_t count = 0;
};

class CBitmapCache {
 public:
  // The item of the id and module, its count one higher; loaded and
  // appended with count 1 when there is none.
  CBitmapCacheItem* Get(int32_t id, HMODULE module);
  // One holder less; at 0 the bitmap and its item go. Nothing happens when
  // no item matches.
  void Release(int32_t id, HMODULE module);
  const std::vector<std::unique_ptr<CBitmapCacheItem>>& Items() const { return items_; }

 private:
  CBitmapCacheItem* Find(int32_t id, HMODULE module) const;
  std::vector<std::unique_ptr<CBitmapCacheItem>> items_;
};

// The process's cache (it lives until the process ends).
CBitmapCache& TheBitmapCache();

}  // namespace vorn
