/*
 * Turns icon and picture texts into loaded handles. LoadIconFromText and LoadBackgroundBitmap both
 * split the text with SplitImageText and test its first word with ImageKeywordMatches; icons then
 * come from a file or a library's resources, bitmaps from a file. Failed loads are raised as
 * runtime errors instead of returning null. For a resource icon the library stays loaded and
 * passes to the caller.
 */
#include "forms/core/icon_text.h"

#include <cwctype>
#include <string>

#include "engine/builtins/source_aliases.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/modules.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kDefaultLibraryString = 33723;
constexpr DWORD kLoadAsData = 0x2;

HICON IconFromFile(std::u16string rest) {
  // A leading colon marks a source alias; one that does not resolve stays as typed and goes on to
  // the file check.
  if (!rest.empty() && rest[0] == u':') {
    std::u16string resolved;
    if (ResolveSourceAlias(rest, resolved)) rest = resolved;
  }
  if (!FileExists(rest)) ThrowRuntimeError(kErrorFileMissing, rest);
  HICON icon = static_cast<HICON>(LoadImageW(nullptr, rest.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  if (!icon) ThrowRuntimeError(kErrorFileNotValid, rest);
  return icon;
}

}  // namespace

std::u16string DefaultResourceLibrary() {
  char16_t path[260] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, 260);
  std::u16string folder(path, n);
  const size_t slash = folder.find_last_of(u"\\/");
  // The slash is kept so that the library's name can be appended directly.
  folder = slash == std::u16string::npos ? std::u16string() : folder.substr(0, slash + 1);
  return folder + std::u16string(ResourceString(kDefaultLibraryString));
}

namespace {

HICON IconFromResource(const std::u16string& rest, HMODULE* library) {
  std::u16string name = rest, file;
  // The last blank divides name from library: "#5 icons.dll" gives "#5" and "icons.dll", so a
  // library path here cannot contain a blank.
  const size_t blank = rest.rfind(u' ');
  if (blank != std::u16string::npos) {
    name = rest.substr(0, blank);
    file = rest.substr(blank + 1);
  } else {
    file = DefaultResourceLibrary();
  }
  if (!FileExists(file)) ThrowRuntimeError(kErrorFileMissing, file);
  const UINT oldMode = SetErrorMode(1);
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr, kLoadAsData);
  SetErrorMode(oldMode);
  if (!module) FileResolver().raiseFileError(GetLastError(), 0, file);
  LPCWSTR resource = name.c_str();
  // "#5" becomes the integer id 5 in the pointer's place; a lone "#" stays a name.
  if (name.size() > 1 && name[0] == u'#')
    resource = reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(std::stoul(std::string(name.begin() + 1, name.end()))));
  HICON icon = LoadIconW(module, resource);
  // The library is freed before the raise, since the caller receives its handle only on success.
  if (!icon) {
    FreeLibrary(module);
    ThrowRuntimeError(kErrorResourceMissing, name);
  }
  *library = module;
  return icon;
}

}  // namespace

void SplitImageText(std::u16string_view text, std::u16string& keyword, std::u16string& rest) {
  const size_t first = text.find_first_not_of(u' ');
  // A blank text leaves both outputs untouched, so callers pass in empty strings.
  if (first == std::u16string_view::npos) return;
  const size_t last = text.find_last_not_of(u' ');
  text = text.substr(first, last - first + 1);
  const size_t blank = text.find(u' ');
  keyword = std::u16string(text.substr(0, blank));
  for (char16_t& c : keyword) c = static_cast<char16_t>(std::towupper(c));
  if (blank != std::u16string_view::npos) {
    const size_t restAt = text.find_first_not_of(u' ', blank);
    if (restAt != std::u16string_view::npos) rest = std::u16string(text.substr(restAt));
  }
}

bool ImageKeywordMatches(std::u16string_view typed, std::u16string_view keyword) {
  // The comparison is exact, so the typed word must already be in capitals. FILE matches FILENAME,
  // FIL is too short.
  return typed.size() >= 4 && typed.size() <= keyword.size() && keyword.substr(0, typed.size()) == typed;
}

HBITMAP LoadBackgroundBitmap(std::u16string_view text) {
  constexpr unsigned kErrorBadImage = 233;
  std::u16string keyword, rest;
  SplitImageText(text, keyword, rest);
  if (keyword.empty()) return nullptr;
  std::u16string file = rest.empty() ? std::u16string(text) : rest;
  // Another first word belongs to the file name: "my photo.bmp" is loaded whole.
  if (!ImageKeywordMatches(keyword, u"FILENAME")) file = std::u16string(text);
  auto* image = static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!image) ThrowRuntimeError(kErrorBadImage);
  return image;
}

HICON LoadIconFromText(std::u16string_view text, HMODULE* library) {
  *library = nullptr;
  std::u16string keyword, rest;
  SplitImageText(text, keyword, rest);
  if (ImageKeywordMatches(keyword, u"FILENAME")) return IconFromFile(rest);
  if (ImageKeywordMatches(keyword, u"RESOURCE")) return IconFromResource(rest, library);
  ThrowRuntimeError(kErrorUnallowedPhrase, text);
}

}  // namespace vorn
