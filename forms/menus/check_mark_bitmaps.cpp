/*
 * Keeps two maps under the same normalised text, one counting uses and one holding the bitmap
 * handle. The lookup hands out the stored handle without counting it, so a handle is good only
 * while some acquire of that text is still unreleased.
 */
#include "forms/menus/check_mark_bitmaps.h"

#include "controls/simple/button_bitmaps.h"
#include "host/framework/string_map.h"
#include "host/os/gdi.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

bool SameKey(std::u16string_view a, std::u16string_view b) { return StrCollate(a, b) == 0; }

struct ImageCache {
  CMapString<int32_t> uses{SameKey};
  CMapString<HBITMAP> images{SameKey};
  size_t loads = 0;
};
ImageCache& Cache() {
  static ImageCache cache;
  return cache;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

// With blanks around and between, " filename   My Pic.bmp " becomes "FILENAME My Pic.bmp": the
// case of the rest and the blanks inside it stay as written.
std::u16string NormalizeImageText(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::u16string out = UpperText(std::u16string(text.substr(0, end)));
  size_t next = end;
  while (next < text.size() && IsBlank(text[next])) ++next;
  if (next < text.size()) {
    out += u' ';
    out.append(text.substr(next));
  }
  return out;
}

void AcquireCheckMarkImage(std::u16string_view text) {
  if (text.empty()) return;
  const std::u16string key = NormalizeImageText(text);
  ImageCache& cache = Cache();
  if (int32_t* uses = cache.uses.Lookup(key)) {
    ++*uses;
    return;
  }
  // Loaded as a PushButton loads its bitmaps, with the same errors.
  HBITMAP image = LoadButtonBitmap(key).image;
  // Reached only when the load raised nothing, so after an error both maps are unchanged and the
  // next acquire tries the load again.
  ++cache.loads;
  cache.images.SetAt(key, image);
  cache.uses.SetAt(key, 1);
}

void ReleaseCheckMarkImage(std::u16string_view text) {
  if (text.empty()) return;
  const std::u16string key = NormalizeImageText(text);
  ImageCache& cache = Cache();
  int32_t* uses = cache.uses.Lookup(key);
  // A text that is not in use is ignored; with 2 uses the count falls to 1 and the image stays.
  if (!uses || --*uses > 0) return;
  if (HBITMAP* image = cache.images.Lookup(key); image && *image) DeleteObject(*image);
  cache.images.RemoveKey(key);
  cache.uses.RemoveKey(key);
}

HBITMAP CheckMarkImage(std::u16string_view text) {
  if (text.empty()) return nullptr;
  HBITMAP* image = Cache().images.Lookup(NormalizeImageText(text));
  return image ? *image : nullptr;
}

size_t CheckMarkImageCount() { return Cache().images.GetCount(); }
size_t CheckMarkImageLoads() { return Cache().loads; }

}  // namespace vorn
