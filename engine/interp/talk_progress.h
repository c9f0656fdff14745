// The progress texts of long commands under SET TALK: a running count in the
// status line (every SET ODOMETER records), the final count, clearing it.
// Nothing is shown while TALK is OFF. The preprocessor and the commands that
// walk records call it.
#pragma once
#include <string_view>

namespace vorn {

void ShowProgressCount(long n, std::u16string_view format);
void ShowProgressFinal(long n, std::u16string_view format);
void ClearProgress();
void ShowProgressText(std::u16string_view text, unsigned flags);

}  // namespace vorn
