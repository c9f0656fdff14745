// The text of a DBF numeric (N or F) value laid out again for a field of
// another width or number of decimals, as a restructure or a copy-based
// rebuild writes it: rounded, widened with zeros, turned into the exponent
// form when the integer part no longer fits, or "*" characters when not even
// that fits. Used by the restructure's record copy and by the data layer.
#pragma once
#include <string>

namespace vorn::vxe {

// `value` is the field's stored text (right-aligned, `value.size()` = the
// old width). Answers exactly `width` characters.
std::string RelayoutNumericText(const std::string& value, int width, int decimals);

// `value` rounded to `decimals` places (halves away from zero) in
// fixed-point text, right-aligned in `width`; "*" characters when it does
// not fit.
std::string FormatFixed(double value, int decimals, int width);

}  // namespace vorn::vxe
