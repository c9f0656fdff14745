#include "forms/menus/check_mark_bitmaps.h"

#include <algorithm>

#include "engine/interp/errors.h"
#include "host/framework/string_map.h"
#include "host/os/gdi.h"
#include "host/os/modules.h"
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

// The keyword abbreviation rule: both upper-cased, compared on their first
// max(4, word length) characters.
bool MatchesKeyword(std::u16string_view word, std::u16string_view keyword) {
  const size_t n = std::max<size_t>(4, word.size());
  return word.size() <= keyword.size() && UpperText(word) == keyword.substr(0, n);
}

std::u16string Unquoted(std::u16string_view text) {
  if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return std::u16string(text);
}

// Loads the image a normalised specification names (errors as the bitmap
// loaders of push buttons raise them).
HBITMAP LoadSpecification(const std::u16string& spec) {
  const size_t blank = spec.find(u' ');
  const std::u16string_view word = std::u16string_view(spec).substr(0, blank);
  const std::u16string rest = blank == std::u16string::npos ? std::u16string() : spec.substr(blank + 1);
  if (MatchesKeyword(word, u"FILENAME")) {
    const std::u16string file = Unquoted(rest);
    auto* image = static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!image) ThrowRuntimeError(187, file);
    return image;
  }
  if (MatchesKeyword(word, u"RESOURCE")) {
    const size_t gap = rest.find(u' ');
    std::u16string id = rest.substr(0, gap);
    const std::u16string library = gap == std::u16string::npos ? std::u16string() : Unquoted(rest.substr(gap + 1));
    HMODULE module = library.empty() ? nullptr : LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!library.empty() && !module) ThrowRuntimeError(7, library);
    const bool numeric = !id.empty() && id.find_first_not_of(u"0123456789") == std::u16string::npos;
    HBITMAP image = LoadBitmapW(module, numeric ? reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(std::stoi(
                                                      std::string(id.begin(), id.end()))))
                                                : id.c_str());
    if (module) FreeLibrary(module);
    if (!image) ThrowRuntimeError(265, id);
    return image;
  }
  ThrowRuntimeError(187, spec);
}

}  // namespace

std::u16string NormalizeBitmapSpecification(std::u16string_view text) {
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
  const std::u16string key = NormalizeBitmapSpecification(text);
  ImageCache& cache = Cache();
  if (int32_t* uses = cache.uses.Lookup(key)) {
    ++*uses;
    return;
  }
  HBITMAP image = LoadSpecification(key);
  ++cache.loads;
  cache.images.SetAt(key, image);
  cache.uses.SetAt(key, 1);
}

void ReleaseCheckMarkImage(std::u16string_view text) {
  if (text.empty()) return;
  const std::u16string key = NormalizeBitmapSpecification(text);
  ImageCache& cache = Cache();
  int32_t* uses = cache.uses.Lookup(key);
  if (!uses || --*uses > 0) return;
  if (HBITMAP* image = cache.images.Lookup(key); image && *image) DeleteObject(*image);
  cache.images.RemoveKey(key);
  cache.uses.RemoveKey(key);
}

HBITMAP CheckMarkImage(std::u16string_view text) {
  if (text.empty()) return nullptr;
  HBITMAP* image = Cache().images.Lookup(NormalizeBitmapSpecification(text));
  return image ? *image : nullptr;
}

size_t CheckMarkImageCount() { return Cache().images.GetCount(); }
size_t CheckMarkImageLoads() { return Cache().loads; }

}  // namespace vorn
