// The progress texts of long commands under SET TALK: a running count on the
// progress line (at the first record and every SET ODOMETER records), a
// text there (the engine's reports), the final count written as output, and
// clearing the line. Nothing is shown while TALK is OFF. The preprocessor,
// the commands that walk records and the engine's progress callback call it.
#pragma once
#include <string_view>

namespace vorn {

void ShowProgressCount(long n, std::u16string_view format);
void ShowProgressFinal(long n, std::u16string_view format);
void ClearProgress();
void ShowProgressText(std::u16string_view text, unsigned flags);

}  // namespace vorn
