// The display lines of a memo's text at a width (SET MEMOWIDTH): a carriage
// return ends a line, a line feed is skipped, character 141 before a line
// feed is a soft break, character 26 ends the text; a full line breaks at its
// last blank (the word moves on), and a word longer than the width is cut.
// Used by STORE MEMO ... TO ARRAY and the memo listings. MemoTextOf reads
// the whole text of a memo field of the current record.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"

namespace vorn::data {

std::u16string MemoTextOf(const VarType& field);

std::vector<std::u16string> MemoDisplayLines(std::u16string_view text, size_t width);

}  // namespace vorn::data
