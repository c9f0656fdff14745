#include <gtest/gtest.h>

#include <string>

#include "engine/interp/text_utils.h"

namespace vorn {
namespace {

TEST(TextUtils, Wildcards) {
  struct Case { const char16_t* text; const char16_t* pattern; int expected; } cases[] = {
      {u"report.prg", u"*.prg", 1}, {u"abc", u"a?", 0}, {u"xabc", u"abc", 1}, {u"abc", u"a*c", 1},
      {u"abc", u"*", 1}, {u"ab", u"a??", 0}, {u"Report.PRG", u"*.prg", 0}, {u"a.b.prg", u"*.*g", 1},
      // A "*" in the text is a character like any other; "*" in the pattern
      // gives back what it took when a later literal fails.
      {u"a*c", u"a?c", 1}, {u"abc", u"a*d", 0}, {u"aab", u"*ab", 1}, {u"aaab", u"*aab", 1},
      {u"xxy", u"*x*y", 1}, {u"a", u"?*?", 0}, {u"", u"**", 1}, {u"", u"*a*", 0},
      {u"abxbcd", u"*b?d", 1}, {u"aXcYb", u"a*b*c", 0}, {u"a", u"", 1}, {u"", u"?", 0}};
  for (auto [text, pattern, expected] : cases)
    EXPECT_EQ(WildcardMatch(text, pattern), expected) << std::string(text, text + std::char_traits<char16_t>::length(text));
  // Many "*" over a long text that does not match: one pass, not a search
  // of every way to share the text among them.
  const std::u16string text(5000, u'a');
  EXPECT_EQ(WildcardMatch(text, u"*a*a*a*a*a*a*a*a*a*a*a*a*b"), 0);
  EXPECT_EQ(WildcardMatch(text + u"b", u"*a*a*a*a*a*a*a*a*a*a*a*a*b"), 1);
  const std::string narrow(5000, 'a');
  EXPECT_EQ(WildcardMatchA(narrow, "*a*a*a*a*a*a*a*a*a*a*a*a*?b"), 0);
}

TEST(TextUtils, SqueezeKeepsQuotedParts) {
  std::u16string s = u"  a   b  \"x   y\" ";
  SqueezeBlanks(s);
  EXPECT_EQ(s, u"a b \"x   y\"");
}

TEST(TextUtils, StringHelpers) {
  std::u16string s = u"\"\"quoted\"";
  StripDoubleQuotes(s);
  EXPECT_EQ(s, u"quoted");
  s = u"first_name_x";
  UnderscoresToBlanks(s);
  EXPECT_EQ(s, u"First Name X");
  s = u"a  b   c";
  CollapseDoubleBlanks(s);
  EXPECT_EQ(s, u"a b c");
  EXPECT_EQ(CenterText(u"ab", 6, u'*'), u"**ab**");
}

}  // namespace
}  // namespace vorn
