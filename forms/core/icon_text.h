// Icon texts, as forms and controls take their icons: "filename x.ico" or
// "resource #5 [library]", the keyword matched on at least its first four
// letters. Used by the form's icon and the TreeView's pictures.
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

}  // namespace vorn
