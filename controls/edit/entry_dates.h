// The entry-date routine of the entry fields: an entered date's digits read
// at the SET DATE positions by the display formatter's DateTextToDigits,
// which the date check before a commit asks for. Registered once at the
// start of the forms layer.
#pragma once

namespace vorn {

void RegisterEntryDates();

}  // namespace vorn
