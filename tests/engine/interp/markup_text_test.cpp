/*
 * Checks the flag that upper-cases the tag and the attribute's place after an equals sign.
 */
#include <gtest/gtest.h>

#include "engine/interp/markup_text.h"

namespace vorn {
namespace {

TEST(MarkupText, WrapInTag) {
  EXPECT_EQ(WrapInTag(u"x", u"b", u"", true), u"<B>x</B>");
  EXPECT_EQ(WrapInTag(u"x", u"font", u"\"3\"", false), u"<font=\"3\">x</font>");
}

}  // namespace
}  // namespace vorn
