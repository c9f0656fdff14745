// The database the navigator's tables tab lists: the current database of
// the data session when it has a name (SET DATABASE TO, OPEN DATABASE),
// with its folder, driver and table names; nothing for the session's own
// unnamed database or when none is open.
#pragma once
#include <optional>

#include "ide/navigator/file_types.h"

namespace vorn::navigator {

std::optional<NavigatorDatabase> CurrentNavigatorDatabase();

}  // namespace vorn::navigator
