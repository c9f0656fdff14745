// The display text of any value cell (?, LIST, assignment echo, inspector,
// error texts), the TYPE() letters of a value and the display of numbers.
// The string helpers are in text_utils.h, the SET TALK progress texts in
// talk_progress.h.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

// The display text of a cell. Numbers follow SET DECIMALS, dates SET DATE.
std::u16string ValueToText(const VarType& cell, bool withProperties = false, ISupports* context = nullptr);
// The same into a caller's string (grows as needed).
void ValueToCString(std::u16string& out, const VarType& cell, bool withProperties = false,
                    ISupports* context = nullptr);
// TYPE() letters (shortForm) or the long kind name.
std::u16string TypeLetter(const VarType& cell, bool shortForm);
// A number laid out for display with the given display width (0 = default).
std::u16string NumericDisplayText(const VarType& cell, int width);
// Length of a text in the narrow character set of the active language driver.
uint32_t NarrowLength(std::u16string_view text);

}  // namespace vorn
