// Which lines of a source text can hold a breakpoint. The engine tells
// that exactly (its breakable-line list); until it has, the text itself
// is read: comments ("*", "&&", "//", block comments), "#" directives,
// blank lines and the lines that open a PROCEDURE or FUNCTION are passed
// over, every other line can.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::debugger {

// A line, upper-cased and without its leading white space, tested in
// order: `inComment` carries the block-comment state from line to line;
// `commentEnded` (optional) is set when the line closes a block comment.
bool IsExecutableLine(std::u16string_view text, bool& inComment, bool* commentEnded = nullptr);

// The first line at or after `start` (at least 1) that can hold a
// breakpoint, of the lines 1 to `lastLine`: with a known list (`breakable`,
// the listed line numbers, not empty) the first listed line from `start`
// to `lastLine` in list order, else `start` itself; without one the text's
// lines read by `lineText` (1-based) from `start`, and one past the last
// line when none can.
int32_t NextExecutableLine(int32_t start, int32_t lastLine, const std::vector<int32_t>* breakable,
                           const std::function<const std::u16string&(int32_t)>& lineText);

// The engine's reply to the breakable-line request: element 0 the count,
// then the lines. False for an empty reply, a negative count or one larger
// than the reply holds; lines of 0 or below are dropped, the rest sorted.
bool ReadBreakableLines(const std::vector<int32_t>& reply, std::vector<int32_t>& lines);

}  // namespace vorn::debugger
