/*
 * Reads a memo field into a string and cuts memo text into display lines of at most a given width.
 * The two functions share no state, and empty text gives no lines.
 */
#include "data/workarea/memo_lines.h"

#include "engine/interp/conversions.h"

namespace vorn::data {

std::u16string MemoTextOf(const VarType& field) {
  CVar text;
  text.MakeEmpty();
  text.CopyValueFrom(field);
  ValueLoadMemo(text);
  // The text is copied out before Clear, since View only refers to what the value holds.
  const std::u16string memo(text.Is(kFlagCharacter) ? text.View() : std::u16string_view());
  text.Clear();
  return memo;
}

std::vector<std::u16string> MemoDisplayLines(std::u16string_view text, size_t width) {
  if (width == 0) width = 1;
  std::vector<std::u16string> lines;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    std::u16string line;
    size_t lastBlank = std::u16string::npos;
    while (i < n) {
      const char16_t c = text[i];
      if (c == u'\r') {
        ++i;
        if (i < n && text[i] == u'\n') ++i;
        break;
      }
      if (c == u'\n') {
        ++i;
        continue;
      }
      if (c == 26) {
        i = n;
        break;
      }
      if (c == 141 && i + 1 < n && text[i + 1] == u'\n') {
        // A soft break: the blanks before it go.
        i += 2;
        while (!line.empty() && line.back() == u' ') line.pop_back();
        break;
      }
      if (line.size() == width) {
        // One blank at the break is dropped, so the next line does not start with it.
        if (c == u' ') {
          ++i;
        } else if (lastBlank != std::u16string::npos) {
          // The word moves to the next line.
          i -= line.size() - lastBlank - 1;
          line.resize(lastBlank);
        }
        break;
      }
      if (c == u' ') lastBlank = line.size();
      line.push_back(c);
      ++i;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vorn::data
