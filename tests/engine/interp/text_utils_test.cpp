#include <gtest/gtest.h>

#include <string>

#include "engine/interp/text_utils.h"

namespace vorn {
namespace {

TEST(TextUtils, Wildcards) {
  struct Case { const char16_t* text; const char16_t* pattern; int expected; } cases[] = {
      {u"report.prg", u"*.prg", 1}, {u"abc", u"a?", 0}, {u"xabc", u"abc", 1}, {u"abc", u"a*c", 1},
      {u"abc", u"*", 1}, {u"ab", u"a??", 0}, {u"Report.PRG", u"*.prg", 0}, {u"a.b.prg", u"*.*g", 1}};
  for (auto [text, pattern, expected] : cases)
    EXPECT_EQ(WildcardMatch(text, pattern), expected) << std::string(text, text + std::char_traits<char16_t>::length(text));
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
