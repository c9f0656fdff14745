// The edit windows' text on the window layer's clipboard (CF_UNICODETEXT):
// false when the clipboard cannot be opened or holds no text, so that the
// caller sounds the platform's default beep.
#pragma once
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

bool ReadClipboardText(HWND owner, std::u16string& text);
bool WriteClipboardText(HWND owner, std::u16string_view text);

}  // namespace vorn
