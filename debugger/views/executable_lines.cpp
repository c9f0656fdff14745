/*
 * Finds the lines that can hold a breakpoint, from the engine's list when there is one and from
 * the text otherwise. ReadBreakableLines turns the engine's reply into the sorted list that
 * NextExecutableLine searches. Without a list, NextExecutableLine trims and upper-cases each line
 * for IsExecutableLine, which carries the block-comment state from one call to the next.
 */
#include "debugger/views/executable_lines.h"

#include <algorithm>

#include "platform/char_services.h"

namespace vorn::debugger {

namespace {

bool StartsWith(std::u16string_view text, std::u16string_view head) { return text.substr(0, head.size()) == head; }

// PROC, PROCED, PROCEDURE (and FUNC ... FUNCTION): the first four letters
// exactly, then only letters that go on with the keyword, up to a blank.
bool OpensRoutine(std::u16string_view text) {
  for (std::u16string_view keyword : {std::u16string_view(u"PROCEDURE"), std::u16string_view(u"FUNCTION")}) {
    if (!StartsWith(text, keyword.substr(0, 4))) continue;
    size_t end = 0;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t') ++end;
    // PROCED passes, as its 6 letters are the keyword's first 6; PROCX fails at the fifth letter,
    // and PROCEDURES is longer than the keyword.
    if (end <= keyword.size() && text.substr(0, end) == keyword.substr(0, end)) return true;
  }
  return false;
}

}  // namespace

bool IsExecutableLine(std::u16string_view text, bool& inComment, bool* commentEnded) {
  if (commentEnded) *commentEnded = false;
  size_t searchFrom = 0;
  if (!inComment) {
    if (!StartsWith(text, u"/*")) {
      if (text.empty() || StartsWith(text, u"#") || StartsWith(text, u"//") || StartsWith(text, u"&&") ||
          StartsWith(text, u"*"))
        return false;
      return !OpensRoutine(text);
    }
    inComment = true;
    searchFrom = 2;
  }
  if (text.find(u"*/", searchFrom) != std::u16string_view::npos) {
    inComment = false;
    if (commentEnded) *commentEnded = true;
  }
  // Code behind a closing mark on the same line does not count: such a line is passed over too.
  return false;
}

int32_t NextExecutableLine(int32_t start, int32_t lastLine, const std::vector<int32_t>* breakable,
                           const std::function<const std::u16string&(int32_t)>& lineText) {
  if (start < 1) start = 1;
  if (breakable && !breakable->empty()) {
    for (int32_t line : *breakable)
      if (line > 0 && line >= start && line <= lastLine) return line;
    return start;
  }
  bool inComment = false;
  for (int32_t line = start; line <= lastLine; ++line) {
    const std::u16string& raw = lineText(line);
    size_t lead = 0;
    while (lead < raw.size() && (raw[lead] == u' ' || raw[lead] == u'\t')) ++lead;
    if (IsExecutableLine(UpperText(std::u16string_view(raw).substr(lead)), inComment)) return line;
  }
  return lastLine + 1;
}

bool ReadBreakableLines(const std::vector<int32_t>& reply, std::vector<int32_t>& lines) {
  lines.clear();
  // The subtraction cannot wrap, as an empty reply is turned away first; {3, 10, 12} fails because
  // it promises 3 lines and holds 2.
  if (reply.empty() || reply[0] < 0 || static_cast<size_t>(reply[0]) > reply.size() - 1) return false;
  for (size_t i = 1; i <= static_cast<size_t>(reply[0]); ++i)
    if (reply[i] > 0) lines.push_back(reply[i]);
  // The engine lists block by block: ascending, the first listed line at or
  // after a start is the nearest one.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return true;
}

}  // namespace vorn::debugger
