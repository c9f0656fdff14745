#include "html/text/image_cache.h"

#include <map>
#include <memory>
#include <string>

#include "media/images/image_viewer.h"
#include "platform/char_services.h"

namespace vorn {
namespace {

struct ImageCache {
  std::map<std::u16string, std::unique_ptr<CImageViewer>> viewers;
  size_t users = 0;
  size_t reads = 0;
};

ImageCache& Cache() {
  static ImageCache cache;
  return cache;
}

}  // namespace

CImageViewer* CachedImage(std::u16string_view fileName) {
  ImageCache& cache = Cache();
  std::u16string key = LowerText(fileName);
  auto found = cache.viewers.find(key);
  if (found != cache.viewers.end()) return found->second.get();
  CImageReader reader;
  if (!reader.OpenFile(fileName)) return nullptr;
  ++cache.reads;
  std::unique_ptr<CImageViewer> viewer = CImageViewer::FromReader(reader);
  if (!viewer || !viewer->IsDecoded()) return nullptr;
  CImageViewer* shown = viewer.get();
  cache.viewers.emplace(std::move(key), std::move(viewer));
  return shown;
}

size_t CachedImageCount() { return Cache().viewers.size(); }
size_t CachedImageReads() { return Cache().reads; }

void AddImageCacheUser() { ++Cache().users; }

void ReleaseImageCacheUser() {
  ImageCache& cache = Cache();
  if (cache.users > 0 && --cache.users == 0) cache.viewers.clear();
}

}  // namespace vorn
