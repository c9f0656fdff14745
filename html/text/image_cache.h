// The process's cache of the pictures formatted text shows: one decoded
// viewer per lower-cased file name, shared by every record and view, so a
// file is read once. Its users (the views, and model-only users such as a
// measurement) count themselves; the cache is emptied and its viewers
// deleted when the last user goes.
#pragma once
#include <cstddef>
#include <string_view>

namespace vorn {

class CImageViewer;

// The viewer of the file, read and decoded on first use; null when the
// file cannot be read or is no picture the image layer decodes.
CImageViewer* CachedImage(std::u16string_view fileName);
size_t CachedImageCount();
// How many times files were read into the cache since the process began.
size_t CachedImageReads();

void AddImageCacheUser();
void ReleaseImageCacheUser();  // the last release empties the cache

// A user for as long as it lives.
class ImageCacheUser {
 public:
  ImageCacheUser() { AddImageCacheUser(); }
  ~ImageCacheUser() { ReleaseImageCacheUser(); }
  ImageCacheUser(const ImageCacheUser&) = delete;
  ImageCacheUser& operator=(const ImageCacheUser&) = delete;
};

}  // namespace vorn
