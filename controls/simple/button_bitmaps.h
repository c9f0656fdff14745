// The bitmap texts of a PushButton ("filename[:n] file" or
// "resource[:n] id [library]"): normalising a text and loading the image it
// names. Errors: 97 with the kind word for an unknown kind or a count not 1
// or 2, 187 with the full name for a file of no known format, 7 with the
// name for a library that cannot be read, 265 with the id for a bitmap the
// library does not hold. A library is only ever read as data.
#pragma once
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"

namespace vorn {

struct ButtonBitmap {
  HBITMAP image = nullptr;  // owned by the caller
  std::u16string text;      // the text as stored
  int imageCount = 1;
};

ButtonBitmap LoadButtonBitmap(std::u16string_view text);

}  // namespace vorn
