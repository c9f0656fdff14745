// The editor library's entry: QueryOpen makes the editor form a borderless
// child filling nothing yet of `parent` (the host sizes it), tells the host
// the four grids' cell editors by GQM_REGISTEREDIT (select, where, having,
// join) and answers the form's window, or null when no form was made. The
// file name and database a host passes are not used.
#pragma once
#include "host/os/user_types.h"

namespace vorn::queryeditor {
HWND OpenQueryEditor(HWND parent);
}  // namespace vorn::queryeditor

// The library's export, as a host finds it by name.
extern "C" {
using QueryOpenFunction = vorn::HWND (*)(vorn::HWND parent, const char* fileName, const char* database);
}
