// The line store on its own: records, blocks, splits and joins with their
// identity rules, snapshot numbers, the block-table limit.
#include "editor/kernel/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/kernel/test_host.h"

namespace vorn::editor {
namespace {

using test::Text;

// Drives LineList directly and checks the text, line numbers and record bytes it leaves behind.
// Fill builds the starting text with the same split and insert calls that are under test, and Line
// reads one line back as a narrow string. Lines count from 1, indexes within a line from 0.
// CheckInvariants answers nullptr when the structure is sound, so damage that a text comparison
// would miss still shows.
class LineListTest : public ::testing::Test, protected test::SharedServices {
 protected:
  // A list holding the lines given (the last without a line end).
  void Fill(LineList& list, const std::vector<std::string>& lines) {
    list.EnsureFirstLine();
    for (size_t i = 0; i < lines.size(); ++i) {
      // Here i is the 1-based number of the line filled in the round before. Splitting it at its
      // end opens line i + 1 for the next text.
      if (i > 0) list.SplitLine(KernelPosition{list.GetLine(int32_t(i)).Length(), int32_t(i)});
      std::u16string t = Text(lines[i].c_str());
      list.InsertCharsRaw(KernelPosition{0, int32_t(i + 1)}, t.data(), int(t.size()));
    }
  }
  std::string Line(LineList& list, int32_t n) {
    LineRecordRef r = list.GetLine(n);
    std::string s;
    for (int i = 0; i < r.Length(); ++i) s.push_back(char(r.Chars()[i]));
    return s;
  }
};

TEST_F(LineListTest, NewListAndRecordSizes) {
  LineList doc(&shared, 4096), temp(&shared, 4096);
  doc.EnsureFirstLine();
  EXPECT_EQ(doc.GetLineCount(), 1);
  EXPECT_EQ(doc.GetLine(1).Length(), 0);
  EXPECT_EQ(doc.GetLine(1).Kind(), kEndNone);
  EXPECT_EQ(temp.GetLineCount(), 0);
  // A record is a 10-byte header plus two bytes per character, rounded up to a multiple of four:
  // 10 and 12 both give 12, while two characters need 14 and so take 16.
  EXPECT_EQ(RecordSize(0), 12);
  EXPECT_EQ(RecordSize(1), 12);
  EXPECT_EQ(RecordSize(2), 16);
  EXPECT_EQ(doc.CheckInvariants(), nullptr);
}

TEST_F(LineListTest, RecordHeaderBytesAtTheirOffsets) {
  LineList doc(&shared, 4096);
  Fill(doc, {"ab"});
  doc.SetSnapshotLine(1, 0x01020304);
  doc.GetLine(1).SetFlags(0x80);
  const uint8_t* at = doc.GetLine(1).at;
  // The text begins at byte 10. The snapshot number 0x01020304 is expected low byte first, so the
  // comparison assumes a little-endian machine.
  const uint8_t expected[] = {2, 0, 4, 3, 2, 1, 0x05, 0x04, 0, 0, 'a', 0, 'b', 0};
  EXPECT_EQ(std::memcmp(at, expected, sizeof expected), 0);
}

TEST_F(LineListTest, JoiningALineThatGrowsFindsTheNextLineDeepInTheBlock) {
  // Far into a block lines are found through its skip entries; a join that
  // grows the first record moves the ones behind it, and the second line
  // must still be found where it now is, whichever record starts a stride.
  for (int32_t at = 30; at <= 60; ++at) {
    LineList doc(&shared, 4096);
    std::vector<std::string> lines(64, "x");
    // Vector index at is line at + 1, so the join pulls "tail" up into line at. By RecordSize that
    // record grows from 12 to 20 bytes.
    lines[size_t(at)] = "tail";
    Fill(doc, lines);
    ASSERT_TRUE(doc.JoinLines(KernelPosition{1, at}));
    EXPECT_EQ(Line(doc, at), "xtail") << at;
    EXPECT_EQ(Line(doc, at + 1), "x") << at;
    EXPECT_EQ(doc.GetLineCount(), 63);
    EXPECT_EQ(doc.CheckInvariants(), nullptr) << at;
  }
}

TEST_F(LineListTest, EditsInAnyOrderKeepTheTextThatAPlainListOfLinesKeeps) {
  // Splits, joins, typed and deleted characters and deleted ranges, chosen
  // by a fixed seed over a text long enough for skip entries and several
  // blocks, against a list of strings doing the same.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    LineList doc(&shared, 4096);
    doc.SetBlockSize(600);
    std::vector<std::string> model(70, "line");
    for (size_t i = 0; i < model.size(); ++i) model[i] += std::to_string(i);
    Fill(doc, model);
    unsigned state = seed;
    auto next = [&](unsigned n) {
      // A linear congruential step in wrapping unsigned arithmetic, so a seed gives the same edits
      // on each run. The low bits of such a generator repeat quickly, hence the shift before the
      // remainder.
      state = state * 1103515245u + 12345u;
      return (state >> 8) % n;
    };
    for (int step = 0; step < 300; ++step) {
      const int32_t count = int32_t(model.size());
      const int32_t line = int32_t(next(unsigned(count))) + 1;
      std::string& text = model[size_t(line - 1)];
      // The + 1 lets the position fall behind the last character and keeps the remainder from
      // dividing by zero on an empty line.
      const int at = int(next(unsigned(text.size()) + 1));
      switch (next(5)) {
        case 0:
          doc.SplitLine(KernelPosition{int16_t(at), line});
          // As line is 1-based, begin() + line is the slot after the split line. The insertion may
          // reallocate the vector and leave the reference text dangling, so the resize goes
          // through model again.
          model.insert(model.begin() + line, text.substr(size_t(at)));
          model[size_t(line - 1)].resize(size_t(at));
          break;
        case 1:
          // The last line has nothing after it to join. The model changes only when the list
          // reports success, so a refused join leaves both sides equal.
          if (line < count && doc.JoinLines(KernelPosition{int16_t(text.size()), line})) {
            model[size_t(line - 1)] += model[size_t(line)];
            model.erase(model.begin() + line);
          }
          break;
        case 2: {
          const std::u16string typed = u"abcdefgh";
          const int n = int(next(8)) + 1;
          doc.InsertCharsRaw(KernelPosition{int16_t(at), line}, typed.data(), n);
          text.insert(size_t(at), "abcdefgh", size_t(n));
          break;
        }
        case 3:
          // The end may lie past the line, and the list must then stop at the line's end as erase
          // does: with 5 characters and at = 4, one is removed.
          doc.DeleteChars(line, at, at + 3);
          text.erase(size_t(at), 3);
          break;
        default: {
          const int32_t last = std::min(count, line + int32_t(next(4)));
          if (last == line) break;
          const std::string& end = model[size_t(last - 1)];
          const int endAt = int(next(unsigned(end.size()) + 1));
          doc.DeleteRange(KernelPosition{int16_t(at), line}, KernelPosition{int16_t(endAt), last});
          model[size_t(line - 1)] = text.substr(0, size_t(at)) + end.substr(size_t(endAt));
          model.erase(model.begin() + line, model.begin() + last);
          break;
        }
      }
      // Checked after each step and before the lines are read, so a failure points at the edit
      // that caused it.
      ASSERT_EQ(doc.CheckInvariants(), nullptr) << "seed " << seed << " step " << step;
      ASSERT_EQ(doc.GetLineCount(), int32_t(model.size())) << "seed " << seed << " step " << step;
      for (int32_t n = 1; n <= int32_t(model.size()); ++n)
        ASSERT_EQ(Line(doc, n), model[size_t(n - 1)]) << "seed " << seed << " step " << step << " line " << n;
    }
  }
}

TEST_F(LineListTest, JoinRefusedAboveTheLineLimit) {
  LineList doc(&shared, 10);
  Fill(doc, {"abcde", "fghijk", "xyz"});
  // 5 + 6 characters make 11, one over the limit, and both lines stay whole. After one deletion
  // the sum is exactly 10, which is allowed.
  EXPECT_FALSE(doc.JoinLine(KernelPosition{5, 1}));
  EXPECT_EQ(Line(doc, 1), "abcde");
  EXPECT_EQ(Line(doc, 2), "fghijk");
  doc.DeleteChars(2, 0, 1);
  EXPECT_TRUE(doc.JoinLine(KernelPosition{5, 1}));
  EXPECT_EQ(Line(doc, 1), "abcdeghijk");
  EXPECT_EQ(doc.GetLineCount(), 2);
  EXPECT_EQ(doc.CheckInvariants(), nullptr);
}

TEST_F(LineListTest, SplittingTheLastLineAtItsEnd) {
  LineList doc(&shared, 4096);
  Fill(doc, {"abc"});
  doc.SplitLine(KernelPosition{3, 1});
  EXPECT_EQ(doc.GetLineCount(), 2);
  EXPECT_EQ(doc.GetLine(1).Kind(), kEndEdited);
  EXPECT_EQ(doc.GetLine(2).Kind(), kEndNone);
  EXPECT_EQ(doc.GetLine(2).Length(), 0);
  // Joined back, the text again ends without a line end.
  EXPECT_TRUE(doc.JoinLine(KernelPosition{3, 1}));
  EXPECT_EQ(doc.GetLine(1).Kind(), kEndNone);
}

TEST_F(LineListTest, DeleteFromLeadingBlanksTakesTheLastLinesIdentity) {
  LineList doc(&shared, 4096);
  Fill(doc, {"one", "two", "    three", "four", "fivefive", "six"});
  doc.SnapshotLineNumbers();
  doc.GetLine(5).SetFlags(0x80);  // materializes nothing by itself: set after snapshot
  doc.SetSnapshotLine(5, 5);
  doc.GetLine(5).SetFlags(0x81);
  doc.DeleteRange(KernelPosition{2, 3}, KernelPosition{4, 5});
  EXPECT_EQ(Line(doc, 3), "  five");
  EXPECT_EQ(doc.GetSnapshotLine(3), 5);
  EXPECT_EQ(doc.GetLine(3).Flags(), 0x81);
  EXPECT_EQ(Line(doc, 4), "six");
  EXPECT_EQ(doc.GetSnapshotLine(4), 6);
  EXPECT_EQ(doc.CheckInvariants(), nullptr);
}

TEST_F(LineListTest, SnapshotNumbersFollowInsertedLines) {
  LineList doc(&shared, 4096), other(&shared, 4096);
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("line" + std::to_string(i));
  Fill(doc, lines);
  Fill(other, {"new1", "new2", ""});
  doc.SnapshotLineNumbers();
  KernelPosition s, e;
  doc.CopyRangeFrom(other, KernelPosition{0, 10}, KernelPosition{0, 1}, KernelPosition{0, 3}, s, e, false);
  EXPECT_EQ(doc.GetLineCount(), 22);
  EXPECT_EQ(Line(doc, 10), "new1");
  EXPECT_EQ(Line(doc, 12), "line10");
  EXPECT_EQ(doc.GetSnapshotLine(12), 10);
  EXPECT_EQ(doc.FindSnapshotLine(10), 12);
  EXPECT_EQ(doc.GetSnapshotLine(10), 0);
  EXPECT_EQ(doc.GetSnapshotLine(11), 0);
  EXPECT_EQ(doc.GetSnapshotLine(9), 9);
  EXPECT_EQ(doc.GetSnapshotLine(23), 0);
  EXPECT_EQ(doc.CheckInvariants(), nullptr);
}

TEST_F(LineListTest, LongLinesMoveToNewBlocks) {
  LineList doc(&shared, 4096);
  std::u16string full(4096, u'x');
  KernelPosition s, e;
  doc.AppendLine(full.data(), 4096, s, e);  // an L-character record fits an empty block
  doc.AppendLine(full.data(), 4000, s, e);  // too long for the rest: a new block
  // The empty first line sits in one block, and the two long lines take one each.
  EXPECT_EQ(doc.BlockCount(), 3);
  EXPECT_EQ(doc.GetLine(2).Length(), 4096);
  // Growing a line past the rest of its block moves it.
  std::u16string more(3000, u'y');
  doc.InsertCharsRaw(KernelPosition{0, 1}, more.data(), 3000);
  EXPECT_EQ(doc.GetLine(1).Length(), 3000);
  EXPECT_EQ(doc.CheckInvariants(), nullptr);
}

TEST_F(LineListTest, TheThousandthBlockRaisesOutOfMemory) {
  LineList doc(&shared, 4096);
  std::u16string full(4096, u'z');
  KernelPosition s, e;
  int16_t code = RunUnderFrame(shared.exception, [&] {
    // The loop has no exit of its own: it ends when AppendLine raises, and RunUnderFrame returns
    // the code.
    for (;;) doc.AppendLine(full.data(), 4096, s, e);
  });
  EXPECT_EQ(code, kErrorOutOfMemory);
  EXPECT_EQ(doc.BlockCount(), kMaxBlocks);
  EXPECT_EQ(doc.CheckInvariants(), nullptr);
  // Still usable.
  doc.DeleteChars(2, 0, 10);
  EXPECT_EQ(doc.GetLine(2).Length(), 4086);
  doc.Clear();
  EXPECT_EQ(shared.storage.Bytes(), 0);
  EXPECT_EQ(shared.storage.Blocks(), 0);
}

}  // namespace
}  // namespace vorn::editor
