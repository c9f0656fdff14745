// Icon texts, as forms and controls take their icons: "filename x.ico" or
// "resource #5 [library]", the keyword matched on at least its first four
// letters. Used by the form's icon and the TreeView's pictures; the same
// texts name the background pictures of forms and report pages.
#pragma once
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

// "  file   x.ico " -> keyword "FILE" (in capitals), rest "x.ico".
void SplitImageText(std::u16string_view text, std::u16string& keyword, std::u16string& rest);
// At least four letters typed, all of them the keyword's beginning.
bool ImageKeywordMatches(std::u16string_view typed, std::u16string_view keyword);
// The icon a text names, with the library it came from (null for a file;
// the caller frees it); raises 97, 7, 187, 265 or the library's load
// error. Nothing is kept when it fails.
HICON LoadIconFromText(std::u16string_view text, HMODULE* library);
// The library a resource text without one means: the program's folder and
// the file string 33723 names (the language resource library).
std::u16string DefaultResourceLibrary();
// The bitmap a background text names ("filename x.bmp", or the file name
// alone after another keyword); null for a text without a keyword (none),
// error 233 for a file that cannot be read as a picture. The caller frees it.
HBITMAP LoadBackgroundBitmap(std::u16string_view text);

}  // namespace vorn
