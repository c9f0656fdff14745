// The debugger's language driver after start-up: the driver named by
// [CommandSettings] LDriver of its own settings file or, when that is
// empty, by the database engine's "Langdriver" registry value becomes the
// current locale. The start-up failure text (string 36403 filled with
// 36402 for a library of the wrong version, 36401 otherwise) ends the
// program when a driver cannot be made current.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn::debugger {

// The driver the engine's settings in the registry name (empty: none).
std::u16string EngineRegistryDriver();
// 0 when the current locale stays or the named driver became current, else
// the error (a name longer than 8 characters is refused with 1, never cut
// into another driver's name).
int32_t ApplyDebuggerLanguageDriver(std::u16string_view setting);
// The start-up failure message for an error, from the library's strings.
std::u16string LanguageStartupFailureText(int32_t error, const std::function<std::u16string(UINT)>& loadString);

}  // namespace vorn::debugger
