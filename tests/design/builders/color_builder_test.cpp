// The colour builder on the system colour dialog: the parts a colour text
// opens with, the text OK writes, the red, green and blue fields naming the
// part being edited, and the title; answered by the modal script.
#include <string>

#include "design/builders/color_tool.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "report/output/colors.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct ColorBuilder : KitFixture {
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
    InitColorTable();
  }
};

TEST_F(ColorBuilder, AColorTextSplitsIntoItsParts) {
  struct Row {
    std::u16string text;
    int count;
    std::u16string foreground, background, third;
  } rows[] = {
      {u"", 2, u"N", u"W*", u""},
      {u"R+", 1, u"R+", u"", u""},
      {u"W+/B", 2, u"W+", u"B", u""},
      {u"R/G/B", 3, u"R", u"G", u"B"},
      {u"RED/GREEN/BLUE/WHITE", 3, u"RED", u"GREEN", u"BLUE/WHITE"},
      // Cut to 30 characters before the split.
      {u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA/BBBB", 1, u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", u"", u""},
  };
  for (const Row& row : rows) {
    const ColorParts parts = SplitColorText(row.text);
    EXPECT_EQ(parts.count, row.count) << Utf16ToUtf8(row.text);
    EXPECT_EQ(parts.part[0], row.foreground);
    EXPECT_EQ(parts.part[1], row.background);
    EXPECT_EQ(parts.part[2], row.third);
  }
}

TEST_F(ColorBuilder, OKWritesThePartsTheDialogHolds) {
  const std::u16string navy = LookupColorName(0x800000, true);
  struct Row {
    const char16_t* text;
    const char16_t* answer;
    std::u16string written;  // empty: cancelled
  } rows[] = {
      {u"", u"dialog 1 ?101=N ?102=W*", u"N/W*"},
      {u"R+", u"dialog 1 ?101=R+ 102=G", u"R+"},  // no background part: none written
      {u"W+/B", u"dialog 1 102=GR", u"W+/GR"},
      {u"R/G/B", u"dialog 1 ?103=B 114+ 103=W", u"R/G/W"},
      {u"R/G", u"dialog 1 706=0 707=0 708=128", navy + u"/G"},
      {u"R/G", u"dialog 1 113+ 706=0 707=0 708=128", u"R/" + navy},
      {u"NOSUCH/G", u"dialog 1 ?101=NOSUCH", u"NOSUCH/G"},
      {u"R/G", u"dialog 2 101=B", u""},
  };
  for (const Row& row : rows) {
    std::u16string text = row.text;
    PushModalAnswer(row.answer);
    const bool chosen = RunColorPropertyDialog(u"", text, frameHandle);
    EXPECT_EQ(chosen, !row.written.empty()) << Utf16ToUtf8(row.answer);
    EXPECT_EQ(text, row.written.empty() ? std::u16string(row.text) : row.written) << Utf16ToUtf8(row.answer);
    EXPECT_FALSE(TakeModalAnswer(u"dialog")) << "the answer was taken";
  }
  EXPECT_FALSE(navy.empty());
}

TEST_F(ColorBuilder, TheFieldsFollowThePartBeingEdited) {
  // Choosing the background loads its colour into the fields; a part set
  // from the fields takes their colour without a comparison.
  std::u16string text = u"R/G";
  const std::u16string green = LookupColorName(0x008000, true);
  PushModalAnswer(u"dialog 1 113+ ?706=0 ?707=128 ?708=0 !107");
  ASSERT_TRUE(RunColorPropertyDialog(u"Pick", text, frameHandle));
  EXPECT_EQ(text, green + u"/G");
}

}  // namespace
}  // namespace vorn::kit_tests
