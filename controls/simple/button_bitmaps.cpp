/*
 * Turns a picture text into a loaded bitmap, an image count and a normalised text.
 * LoadButtonBitmap splits off the first word, ImageCountOf takes the count from it, and the kind
 * then selects FromFile or FromResource for the rest. Failures leave by exception, so a result
 * that comes back has an image unless the text was blank.
 */
#include "controls/simple/button_bitmaps.h"

#include "forms/core/control_base.h"
#include "forms/core/icon_text.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/modules.h"
#include "platform/char_services.h"

namespace vorn {

namespace {


// Only the space character is cut, not tabs. The result is a view into the caller's text, which
// must outlive it.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

std::u16string Unquote(std::u16string_view text) {
  // Removes one pair of equal quotes: 'a b.bmp' gives a b.bmp, while a lone or unmatched quote
  // stays.
  if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return std::u16string(text);
}

// The kind word splits into its name and the count after ":" (1 without one).
int ImageCountOf(const std::u16string& word, std::u16string* kind) {
  // FILENAME:2 gives the kind FILENAME and the count 2. The count is compared as text, so
  // FILENAME:02 and FILENAME: with nothing after it are errors.
  const size_t colon = word.find(u':');
  *kind = word.substr(0, colon);
  if (colon == std::u16string::npos) return 1;
  const std::u16string count = word.substr(colon + 1);
  if (count == u"1") return 1;
  if (count == u"2") return 2;
  ThrowRuntimeError(kErrorUnallowedPhrase, word);
}

HBITMAP FromFile(const std::u16string& name, std::u16string* fullName) {
  char16_t buffer[1024] = {};
  // Returns 0 on failure and the needed size when 1024 characters are too few; in both cases the
  // name is used as given.
  const DWORD length = GetFullPathNameW(name.c_str(), 1024, buffer, nullptr);
  *fullName = length > 0 && length < 1024 ? std::u16string(buffer, length) : name;
  auto* image = static_cast<HBITMAP>(LoadImageW(nullptr, reinterpret_cast<LPCWSTR>(fullName->c_str()), IMAGE_BITMAP,
                                                0, 0, LR_LOADFROMFILE));
  if (!image) ThrowRuntimeError(kErrorFileNotValid, *fullName);
  return image;
}

HBITMAP FromResource(std::u16string_view rest) {
  rest = Trim(rest);
  // The first blank ends the id and the rest is the library, blanks included: "#120 my pics.dll"
  // gives #120 and my pics.dll.
  const size_t blank = rest.find(u' ');
  std::u16string id(Trim(rest.substr(0, blank)));
  // "#120" is resource 120, as the picture texts of the other controls write it.
  if (id.size() > 1 && id[0] == u'#' && id.find_first_not_of(u"0123456789", 1) == std::u16string::npos) id = id.substr(1);
  std::u16string library = blank == std::u16string_view::npos ? std::u16string() : Unquote(Trim(rest.substr(blank)));
  // Without a library the program's own pictures are meant: the language
  // resource library beside it (the program file itself holds none).
  if (library.empty()) library = DefaultResourceLibrary();
  HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) ThrowRuntimeError(kErrorFileMissing, library);
  const bool loaded = true;
  // An id of digits alone is looked up by number, any other by name.
  const bool numeric = !id.empty() && id.find_first_not_of(u"0123456789") == std::u16string::npos;
  LPCWSTR name = numeric ? MAKEINTRESOURCEW(std::stoi(std::string(id.begin(), id.end())))
                         : reinterpret_cast<LPCWSTR>(id.c_str());
  auto* image = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  // The bitmap is loaded without sharing and does not depend on the module, so the library can go
  // before the image is tested.
  if (loaded) FreeLibrary(module);
  if (!image) ThrowRuntimeError(kErrorResourceMissing, id);
  return image;
}

}  // namespace

ButtonBitmap LoadButtonBitmap(std::u16string_view text) {
  ButtonBitmap result;
  text = Trim(text);
  // A blank text is no error: the image stays null and the count 1.
  if (text.empty()) return result;
  const size_t blank = text.find(u' ');
  const std::u16string word = UpperText(text.substr(0, blank));
  const std::u16string_view rest = blank == std::u16string_view::npos ? std::u16string_view() : Trim(text.substr(blank));
  std::u16string kind;
  result.imageCount = ImageCountOf(word, &kind);
  // Keeps the count as written, so "filename:2 a.bmp" is stored as filename:2 and the full path.
  const std::u16string countSuffix = word.size() > kind.size() ? word.substr(kind.size()) : std::u16string();
  if (!kind.empty() && CPellanPanelObject::MatchesKeywordAbbrev(kind, u"FILENAME")) {
    std::u16string fullName;
    result.image = FromFile(Unquote(rest), &fullName);
    result.text = u"filename" + countSuffix + u" " + fullName;
  } else if (!kind.empty() && CPellanPanelObject::MatchesKeywordAbbrev(kind, u"RESOURCE")) {
    result.image = FromResource(rest);
    // Unlike a file text, this keeps the kind word as typed, but in upper case: "resource:2 120"
    // becomes "RESOURCE:2 120".
    result.text = word + u" " + std::u16string(rest);
  } else {
    ThrowRuntimeError(kErrorUnallowedPhrase, word);
  }
  return result;
}

}  // namespace vorn
