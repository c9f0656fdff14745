/*
 * Pins which texts pass as an alias name, with the second argument off and on, and how a field
 * reference around `->` is rewritten in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/interp/alias_names.h"

namespace vorn {
namespace {

TEST(AliasNames, UserAliases) {
  struct Case { const char16_t* text; int expected; } cases[] = {
      {u"B", 0}, {u"b", 1}, {u"K", 1}, {u"_3", 0}, {u"SQL_226", 0}, {u"SQL_227", 1}, {u"CUSTOMER", 1},
      {u"_0", 1}, {u"9ABC", 0}};
  for (auto [text, expected] : cases) EXPECT_EQ(IsValidAliasName(text, false), expected);
  // The same text was refused above, so the second argument alone admits the leading digit.
  EXPECT_EQ(IsValidAliasName(u"9ABC", true), 1);
}

TEST(AliasNames, FieldReferenceQuotesNamesWithBlanks) {
  std::u16string s = u" cust -> name ";
  NormalizeFieldReference(s);
  EXPECT_EQ(s, u"cust->name");
  s = u"my table->name";
  NormalizeFieldReference(s);
  EXPECT_EQ(s, u":my table:->name");
}

}  // namespace
}  // namespace vorn
