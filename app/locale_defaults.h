// The SET defaults that come from the user's locale at the application's
// start: the currency symbol and its side, the date format and separator,
// four-digit years, the decimal point, the thousands separator, the number
// of decimals and the 24-hour clock. A fact the locale lacks keeps its
// default. The facts come through a source that tests replace.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "host/os/win_types.h"

namespace vorn {

// The text of a LOCALE_ fact, nothing when the locale has none.
using LocaleFactSource = std::function<std::optional<std::u16string>(DWORD fact)>;
LocaleFactSource HostLocaleFacts();  // the host's user locale
void ReadWindowsLocaleSettings(const LocaleFactSource& source);

}  // namespace vorn
