// The thin rows of the command set: queries of lines, tab stops, memory and
// saved numbers, answered through command lists.
#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor::test {
namespace {

// Runs commands through short lists and checks the answers they write through pointer operands, or
// the status in their result byte. Do() adds no undo step, so the command is number 0 in its list.
// Several tests stay at the edges: an empty document, lines outside the text, more lines asked for
// than are left.
class RowTest : public KernelTest {
 protected:
  uint8_t Do(const char* command, std::vector<unsigned long long> operands = {}) {
    CommandListBuilder list;
    list.Add(command, operands).Add("EndList");
    Run(list);
    return list.Result(0);
  }
};

TEST_F(RowTest, LineCountOfANewDocumentAndAfterOneCharacter) {
  Make();
  int32_t count = -1;
  Do("GetLineCount", {Ptr(&count)});
  EXPECT_EQ(count, 0);
  Type(u"x");
  Do("GetLineCount", {Ptr(&count)});
  EXPECT_EQ(count, 1);
}

TEST_F(RowTest, LineQueriesOutsideTheTextAnswerZero) {
  Make({"abc", "de"});
  k->docLines.GetLine(2).SetFlags(5);
  for (int32_t line : {0, 3, 1000}) {
    int16_t length = -1;
    uint16_t flags = 9;
    Do("GetLineLength", {uint64_t(line), Ptr(&length)});
    Do("GetLineFlags", {uint64_t(line), Ptr(&flags)});
    EXPECT_EQ(length, 0) << line;
    EXPECT_EQ(flags, 0) << line;
  }
  int16_t length = 0;
  uint16_t flags = 0;
  Do("GetLineLength", {2, Ptr(&length)});
  Do("GetLineFlags", {2, Ptr(&flags)});
  EXPECT_EQ(length, 2);
  EXPECT_EQ(flags, 5);
}

TEST_F(RowTest, DeleteCharOnAProtectedLineIsRefused) {
  Make({"abc"});
  k->docLines.GetLine(1).SetFlags(kLineProtected);
  EXPECT_EQ(Do("DeleteChar"), 255);
  EXPECT_EQ(Line(1), "abc");
}

TEST_F(RowTest, SavedLinesFromTheLastLineSetThatLine) {
  Make({"a", "b", "c"});
  Do("SnapshotLineNumbers");
  int32_t numbers[] = {70, 71, 72};
  Do("SetSavedLines", {3, 3, Ptr(numbers)});
  int32_t out[3] = {};
  Do("GetSavedLines", {1, 3, Ptr(out)});
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 70);
}

TEST_F(RowTest, MemoryUsageCountsTheInstance) {
  Make({"abc"});
  int32_t bytes = 0, blocks = 0;
  Do("GetMemoryUsage", {Ptr(&bytes), Ptr(&blocks)});
  EXPECT_EQ(bytes, k->shared.storage.Bytes() + 1859);
  EXPECT_EQ(blocks, k->shared.storage.Blocks() + 1);
}

TEST_F(RowTest, TabStopsAreCopiedByTheirRealSize) {
  Make({"a\tb"});
  // Three stops, and nothing readable after them: the copy takes 4 + 2 x 3 bytes.
  auto* table = static_cast<int16_t*>(std::malloc(10));
  table[0] = 3;
  table[1] = 4;
  table[2] = 3;
  table[3] = 5;
  table[4] = 11;
  EXPECT_EQ(Do("SetTabStops", {Ptr(table)}), 0);
  // Freed before the read below, so the values must come from the kernel's own copy.
  std::free(table);
  TabStops* got = nullptr;
  Do("GetTabStops", {Ptr(&got)});
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->count, 3);
  EXPECT_EQ(got->interval, 4);
  EXPECT_EQ(got->stops[2], 11);
  // With a stop at 3 the tab covers just column 2, which puts b, index 2, at column 3.
  EXPECT_EQ(k->PositionToColumn({2, 1}), 3);
  EXPECT_EQ(rows[0].leftColumn, 1);
  int16_t zero[2] = {0, 0};  // no interval: refused
  EXPECT_EQ(Do("SetTabStops", {Ptr(zero)}), 255);
}

TEST_F(RowTest, LineTextFromAColumnNeverPassesTheCount) {
  Make({"a\tbcdef"});
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // Column 9 is b, after the tab. The count 4 includes the terminator: three characters and a zero
  // fill elements 0 to 3, and element 4 keeps its mark.
  Do("GetLineText", {9, 1, 4, Ptr(buffer)});
  EXPECT_EQ(std::u16string(buffer), u"bcd");
  EXPECT_EQ(buffer[4], u'#');
}

}  // namespace
}  // namespace vorn::editor::test
