/*
 * Builds tagged text by concatenation, keeping no state; the word-initial function calls the
 * general wrapper once per word.
 */
#include "engine/interp/markup_text.h"

#include "engine/interp/text_utils.h"

namespace vorn {

std::u16string WrapInTag(std::u16string_view text, std::u16string_view tag, std::u16string_view value, bool upper) {
  const std::u16string t = upper ? AsciiUpperText(tag) : std::u16string(tag);
  std::u16string v(value);
  StripDoubleQuotes(v);
  // The test uses the value as passed, so one made only of quotes still yields an attribute.
  std::u16string open = value.empty() ? u"<" + t + u">" : u"<" + t + u"=\"" + v + u"\">";
  return open + std::u16string(text) + u"</" + t + u">";
}

std::u16string InitialsInFontTag(std::u16string_view text, std::u16string_view size) {
  std::u16string out;
  bool first = true;
  for (char16_t c : text) {
    // Only a space starts a new word: "ab-c d" has a and d wrapped.
    if (c == u' ') {
      out.push_back(c);
      first = true;
    } else if (first) {
      out += WrapInTag(std::u16string(1, c), u"font size", size, false);
      first = false;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace vorn
