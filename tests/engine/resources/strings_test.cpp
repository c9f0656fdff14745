// The string catalogue: lookups by number, the table's order, and the texts
// that the error raise and the compiler rely on.
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

// Copies the view into a string of its own, so expectations compare characters with the literal.
std::u16string Text(std::u16string_view v) { return std::u16string(v); }

TEST(StringsTest, LooksUpTextsByNumber) {
  EXPECT_EQ(Text(ResourceString(10007)), u"File does not exist");
  EXPECT_EQ(Text(ResourceString(10163)), u"Data type mismatch. Expecting");
  EXPECT_EQ(Text(ResourceString(10167)), u"Variable undefined");
  EXPECT_EQ(Text(CompilerMessage(130)), u"numeric");
  EXPECT_EQ(Text(CompilerMessage(57)), u"Y");
  // Compiler message n is resource string 20000 + n, so 29 must give the same text as 20029.
  EXPECT_EQ(CompilerMessage(29), ResourceString(20029));
}

TEST(StringsTest, MissingNumbersGiveEmptyText) {
  // Several of these sit right at a range's edge: 10000 and 10402 enclose the error texts 10001 to
  // 10401.
  for (unsigned id : {0u, 1u, 10000u, 10402u, 19999u, 20174u, 99999u, 0xFFFFFFFFu})
    EXPECT_TRUE(ResourceString(id).empty()) << id;
  EXPECT_TRUE(CompilerMessage(174).empty());
  EXPECT_TRUE(CompilerMessage(0xFFFFFFFFu).empty());  // no wrap into other ranges
}

TEST(StringsTest, IdsAreUniqueAndAscending) {
  // With an empty table the loop below would check nothing and still pass.
  ASSERT_GT(ResourceStringCount(), 0u);
  // Strictly ascending neighbours prove both order and uniqueness; starting at 1 keeps i - 1 from
  // wrapping.
  for (std::size_t i = 1; i < ResourceStringCount(); ++i)
    EXPECT_LT(ResourceStringIdAt(i - 1), ResourceStringIdAt(i)) << "row " << i;
  // An index one past the last row answers 0.
  EXPECT_EQ(ResourceStringIdAt(ResourceStringCount()), 0u);
}

TEST(StringsTest, EveryErrorNumberHasATextWithoutTrailingBlanks) {
  EXPECT_EQ(Text(ResourceString(10147)), u"Value stack underflow");
  EXPECT_EQ(Text(ResourceString(10148)), u"Value stack overflow");
  for (unsigned n = 1; n <= 401; ++n) {
    std::u16string_view text = ResourceString(10000 + n);
    // Must stop the test here, since back() on an empty view is undefined.
    ASSERT_FALSE(text.empty()) << "error " << n;
    EXPECT_NE(text.back(), u' ') << "error " << n;
  }
}

TEST(StringsTest, EveryCompilerMessageExistsAndFitsItsSlot) {
  for (unsigned i = 0; i < kCompilerMessageCount; ++i) {
    std::u16string_view text = CompilerMessage(i);
    EXPECT_FALSE(text.empty()) << "compiler message " << i;
    // The size counts UTF-16 units, not bytes; exactly 100 still passes.
    EXPECT_LE(text.size(), 100u) << "compiler message " << i;
  }
}

}  // namespace
}  // namespace vorn
