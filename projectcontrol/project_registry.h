// Reading the project control's definitions from the registry stand-in: the
// subkeys of a key below HKEY_LOCAL_MACHINE with the number their names
// start with, and their text and flag values.
#pragma once
#include <functional>
#include <string>

#include "host/os/win_types.h"

namespace vorn::project {

// False when the key cannot be opened; a subkey that cannot be opened is skipped.
bool ForEachSubkey(const std::string& path, const std::function<void(HKEY, int)>& visit);
// A text value cut to `maxBytes` - 1 bytes of 8-bit text; empty when missing.
std::string ReadRegistryText(HKEY key, const char16_t* name, size_t maxBytes);
// A DWORD value: true when present and not 0.
bool ReadRegistryFlag(HKEY key, const char16_t* name);

}  // namespace vorn::project
