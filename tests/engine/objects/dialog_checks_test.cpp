/*
 * Checks the helpers behind dialog input: splitting a sort order from a name, making display names
 * and captions, and judging names, ranges and expressions. The text helpers return or fill in
 * strings, while the checks answer yes or no. The expression checks run real program code, so the
 * interpreter is started once before the first test.
 */
#include "engine/objects/dialog_checks.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/interp/startup.h"

namespace vorn {
namespace {

class DialogChecks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
};

// The order is written only when there is more than one word: DESC for a known order word, empty
// for an unknown one, which then stays in the name. A single word leaves the caller's value alone.
TEST_F(DialogChecks, SortOrdersSplitOffTheirWord) {
  struct Case {
    const char16_t* text;
    const char16_t* name;
    const char16_t* order;  // "untouched" stands for what the caller passed
  };
  const Case cases[] = {
      {u"  name desc ", u"name", u"DESC"},  {u"name x", u"name x", u""}, {u"name", u"name", u"untouched"},
      {u"a b Ascending", u"a b", u"ASCENDING"},
  };
  for (const Case& c : cases) {
    std::u16string name, order = u"untouched";
    SplitSortOrder(c.text, name, order);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(DialogChecks, NamesOfTablesAndTexts) {
  EXPECT_EQ(TableDisplayName(u":mydb:dbo.orders"), u"Orders");
  EXPECT_EQ(TableDisplayName(u":mydb:ORDERS.DBF"), u"Orders");
  EXPECT_EQ(TableDisplayName(u"CUSTOMER.dbf"), u"Customer");
  EXPECT_EQ(TableDisplayName(u"\"C:\\data\\my table.db\""), u"My table");
  // A file's caption: its title, " - " and the caption; a name that is no
  // valid file name loses its folder and an extension of a file kind.
  EXPECT_EQ(MakeFileCaption(u"Report Designer", u"C:\\data\\Sales.rep"), u"Sales.rep - Report Designer");
  EXPECT_EQ(MakeFileCaption(u"Report Designer", u"data/a*b.rep"), u"a*b - Report Designer");
  EXPECT_EQ(MakeFileCaption(u"Report Designer", u"data/a*b.xyz"), u"a*b.xyz - Report Designer");
  // Here each word gets its capital, while TableDisplayName raises only the first letter.
  EXPECT_EQ(CapitalizeWords(u"hELLO big world"), u"Hello Big World");
  EXPECT_EQ(SpacesToAddSigns(u"a b c"), u"a+b+c");
}

TEST_F(DialogChecks, InputChecks) {
  struct NameCase {
    const char16_t* text;
    bool valid;
  };
  const NameCase names[] = {{u"_a1", true}, {u" ~x  ", true}, {u":data:", true}, {u"1a", false},
                            {u"::", false}, {u"a b", false},  {u"", false}};
  for (const NameCase& c : names) EXPECT_EQ(ValidateNameText(c.text, false), c.valid) << std::u16string(c.text).size();
  // The sense is reversed here: 0 accepts the text and 1 refuses it. One dot is allowed, two are
  // not.
  EXPECT_EQ(IsSingleIdentifier(u"name"), 0);
  EXPECT_EQ(IsSingleIdentifier(u"form.name"), 0);
  EXPECT_EQ(IsSingleIdentifier(u"a.b.c"), 1);
  EXPECT_EQ(IsSingleIdentifier(u" name"), 1);
  EXPECT_EQ(IsSingleIdentifier(u"a+b"), 1);
  // The arguments are low, high and value, and the upper limit itself is in range.
  EXPECT_FALSE(CheckValueInRange(1, 10, 11, false));
  EXPECT_TRUE(CheckValueInRange(1, 10, 10, false));
  EXPECT_TRUE(EvaluateLogicalExpression(u"1 < 2", false));
  EXPECT_FALSE(EvaluateLogicalExpression(u"1 + 2", false)) << "numeric where logical is asked";
  // The mask lists the accepted result types, and DATE() fits through its date bit.
  EXPECT_TRUE(EvaluateExpressionOfType(u"DATE()", kAllowNumeric | kAllowDate, false, true));
  EXPECT_FALSE(EvaluateExpressionChecked(u"1 +", false)) << "a syntax error";
  EXPECT_TRUE(EvaluateCharacterExpression(u"\"a\" + \"b\"", false, false));
}

}  // namespace
}  // namespace vorn
