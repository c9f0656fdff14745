// Loading and writing texts through readers and writers: line-end kinds, the
// end-of-file character, chunk boundaries, over-long lines and failures, in
// the 16-bit and the narrow form.
#include "tests/editor/kernel/kernel_fixture.h"
#include "tests/editor/kernel/stream_host.h"

namespace vorn::editor::test {
namespace {

// Drives loading, writing, inserting and position-based reading through command lists, with the
// reader and writer both working on slot 0 of the global slot table. Load refills that slot and
// keeps the command's answer in loadResult; Write collects from the same slot, in the form the
// last Load left there. Both need an instance, so a test calls Make first. The tests then compare
// lines, line-end kinds, marks and the modified state, or feed the written text to the range
// reader as the expected result.
class StreamTest : public KernelTest {
 protected:
  // Slot 0 made afresh with a text delivered in chunks of a size.
  static StreamSlot& Source(const std::string& bytes, int chunk = 4096) {
    // The whole slot is replaced, so no position, failure count or form is left from an earlier
    // load. Settings such as narrow, failAfter or overAnswer must therefore be made on the
    // returned reference, after this call.
    StreamSlot& s = g_streamSlots[0];
    s = StreamSlot{};
    s.bytes = bytes;
    s.chunk = chunk;
    return s;
  }
  uint16_t Load(const std::string& bytes, bool narrow = false, int chunk = 4096) {
    Source(bytes, chunk).narrow = narrow;
    // The flag and the slot's narrow field have to change together: the reader fills one byte a
    // unit in the narrow form and two in the wide one, and the kernel must count the same way.
    api->hostFlag = narrow ? 0 : 1;
    CommandListBuilder list;
    list.Add("LoadText", {Ptr(&SlotReader), 0}).Add("EndList");
    uint16_t status = Run(list);
    loadResult = list.Result(0);
    return status;
  }
  // Only the collected text is cleared. writeCalls and failWriteAt stay as they are, so that a
  // test can arm a failing write before it calls this.
  std::string Write(bool keep) {
    StreamSlot& s = g_streamSlots[0];
    s.written.clear();
    CommandListBuilder list;
    list.Add("WriteText", {Ptr(&SlotWriter), 0, keep ? 1ull : 0ull}).Add("EndList");
    Run(list);
    writeResult = list.Result(0);
    return s.written;
  }
  // Line numbers start at 1. The kinds seen in the cases are 1 for CR, 2 for LF, 3 for CR LF, 4
  // for LF CR and 5 for a line without a line end.
  std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (int32_t n = 1; n <= k->docLines.GetLineCount(); ++n) kinds.push_back(k->docLines.GetLine(n).Kind());
    return kinds;
  }
  uint8_t loadResult = 0, writeResult = 0;
};

// An empty lines list skips the comparison of line texts, and an empty written means that the text
// must come back unchanged.
struct StreamCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
  std::vector<int> kinds;
  bool endOfFile;
  std::string written = "";  // written back with kept line ends, when not the text itself
};

// In "ab\x1a\r\ncd\r\n" the mark stands right before a line end, so the text stops there: one line
// of kind 3, and the mark is written back after its CR LF. The literal "a\x1a" "b" is in two parts
// because b is a hex digit and would otherwise join the escape.
const StreamCase kStreamCases[] = {
    {"crlf then text", "a\r\nb", {"a", "b"}, {3, 5}, false},
    {"final crlf adds no line", "a\r\nb\r\n", {"a", "b"}, {3, 3}, false},
    {"lf cr", "a\n\rb", {"a", "b"}, {4, 5}, false},
    {"cr cr", "a\r\rb", {"a", "", "b"}, {1, 1, 5}, false},
    {"lone lf", "x\ny", {"x", "y"}, {2, 5}, false},
    {"two eof characters", "abc\x1a\x1a", {"abc"}, {5}, true, "abc\x1a"},
    {"text after an eof line is ignored", "ab\x1a\r\ncd\r\n", {"ab"}, {3}, true, "ab\r\n\x1a"},
    {"eof mark after the last line end", "ab\r\n\x1a", {"ab"}, {3}, true},
    {"eof mark alone", "\x1a", {""}, {5}, true},
    {"eof inside a line is data", "a\x1a" "b", {"a\x1a" "b"}, {5}, false},
    {"empty text", "", {""}, {5}, false},
    {"blank lines", "\r\n\r\n", {"", ""}, {3, 3}, false},
    {"high bytes", "\xe9t\r\n\xff", {}, {3, 5}, false},
};

// Small chunks cut line ends in two: with chunk 2, "a\r\nb" arrives as "a\r" and "\nb" and must
// still give one CR LF, not a CR line and an LF line.
TEST_F(StreamTest, LinesKindsAndWritingBackInBothFormsAndEveryChunkSize) {
  for (const StreamCase& c : kStreamCases) {
    for (bool narrow : {false, true}) {
      for (int chunk : {4096, 1, 2, 3}) {
        SCOPED_TRACE(std::string(c.name) + (narrow ? " narrow" : " wide") + " chunk " + std::to_string(chunk));
        // One instance serves all the cases, so each load must also replace the text and the
        // end-of-file mark of the one before.
        if (k == nullptr) Make();
        ASSERT_EQ(Load(c.text, narrow, chunk), 0);
        EXPECT_EQ(loadResult, 0);
        if (!c.lines.empty() && !narrow) {
          EXPECT_EQ(Lines(), c.lines);
        }
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(k->endOfFileMark, c.endOfFile ? 1 : 0);
        // A load that takes in everything leaves both low bits clear; a cut line or a failing
        // reader sets bit 0, as later tests show.
        EXPECT_EQ(k->modified & 3, 0);
        EXPECT_EQ(Write(true), c.written.empty() ? c.text : c.written);
        EXPECT_EQ(writeResult, 0);
      }
    }
  }
}

// The bytes E9 74 become the one character 0x74E9. Chunk size 1 brings them in separate reads, so
// the first byte has to be held until the second comes.
TEST_F(StreamTest, NarrowHighBytesJoinIntoOneCharacterFirstByteLow) {
  Make();
  ASSERT_EQ(Load("\xe9t\r\n\xff", true, 1), 0);
  ASSERT_EQ(k->docLines.GetLine(1).Length(), 1);
  EXPECT_EQ(k->docLines.GetLine(1).Chars()[0], char16_t(0x74E9));
  EXPECT_EQ(k->docLines.GetLine(2).Chars()[0], char16_t(0x00FF));  // a lead byte at the end stands alone
}

// The last line, which had no line end, gets one too. The second write shows that the first left
// the stored kinds alone.
TEST_F(StreamTest, WithoutKeptLineEndsEveryLineGetsCrLf) {
  Make();
  Load("a\rb\nc");
  EXPECT_EQ(Write(false), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(Write(true), "a\rb\nc");
}

TEST_F(StreamTest, AWrittenBlockNeverEndsWithALineEndAfterItsLastLine) {
  Make();
  Load("abc\r\ndef\nghi");
  auto writeBlock = [&](bool keep) {
    g_streamSlots[0].written.clear();
    CommandListBuilder list;
    list.Add("WriteBlockText", {Ptr(&SlotWriter), 0, keep ? 1ull : 0ull}).Add("EndList");
    Run(list);
    writeResult = list.Result(0);
    return g_streamSlots[0].written;
  };
  EXPECT_EQ(writeBlock(true), "");
  EXPECT_EQ(writeResult, 2);  // no active block
  // Stream marks count from 0 and the end is exclusive: index 2 of "abc" begins at c, and index 2
  // of "def" stops before f.
  k->docLines.Set(2, {2, 1});
  k->docLines.Set(3, {2, 2});
  k->modes = static_cast<uint16_t>(k->modes & ~kModeBlockHidden);
  EXPECT_EQ(writeBlock(true), "c\r\nde");
  EXPECT_EQ(writeBlock(false), "c\r\nde");
  k->blockType = 1;
  EXPECT_EQ(writeBlock(true), "abc\r\ndef\n");  // whole lines, their line ends with them
  k->blockType = 2;
  k->columnBlockBegin = {2, 2};
  k->columnBlockEnd = {3, 3};
  EXPECT_EQ(writeBlock(true), "ef\r\nhi\r\n");
}

TEST_F(StreamTest, InsertingAStreamSplitsTheLineAndTheInsertedTextBecomesTheBlock) {
  Make({"1234"});
  Source("x\r\ny", 1);
  Cursor(3, 1);
  CommandListBuilder list;
  list.Add("BeginUndoStep").Add("InsertFromReader", {Ptr(&SlotReader), 0}).Add("EndAndCommit");
  Run(list);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"12x", "y34"}));
  EXPECT_EQ(k->docLines.Get(2).index, 2);
  EXPECT_EQ(k->docLines.Get(2).line, 1);
  EXPECT_EQ(k->docLines.Get(3).index, 1);
  EXPECT_EQ(k->docLines.Get(3).line, 2);
  EXPECT_EQ(view.cursorLine, 2);
  EXPECT_EQ(view.cursorColumn, 2);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1234"}));
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"12x", "y34"}));
}

TEST_F(StreamTest, InsertingInColumnModeAddsTheLinesThatAreMissing) {
  std::vector<std::string> lines(10, "abcdefgh");
  Make(lines);
  k->blockType = 2;
  Source("XY\r\nXY\r\nXY");
  Cursor(5, 9);
  CommandListBuilder list;
  list.Add("InsertFromReader", {Ptr(&SlotReader), 0}).Add("EndList");
  Run(list);
  EXPECT_EQ(k->docLines.GetLineCount(), 11);
  EXPECT_EQ(Line(9), "abcdXYefgh");
  EXPECT_EQ(Line(10), "abcdXYefgh");
  EXPECT_EQ(Line(11), "    XY");
}

// The excess "efgh" is dropped and not wrapped to a new line. One long line gives one
// notification.
TEST_F(StreamTest, LongLinesAreCutNotifiedAndMarkTheDocumentModified) {
  Make({}, 4);
  HookLog log;
  k->hooks[0] = {kNotifyLineTooLong, &Hook, &log};
  Load("abcdefgh\r\nxy");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "xy"}));
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(k->modified & 1, 1);
}

TEST_F(StreamTest, AFailingReaderKeepsWhatWasReadAndAnswersOne) {
  Make({"old"});
  StreamSlot& s = Source("ab\r\ncd\r\nef", 5);
  // With chunk 5 the one good read delivers "ab\r\nc" and the next answers -1, so the c already
  // read stays as a line and "old" is gone.
  s.failAfter = 1;
  CommandListBuilder list;
  list.Add("LoadText", {Ptr(&SlotReader), 0}).Add("EndList");
  Run(list);
  EXPECT_EQ(list.Result(0), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "c"}));
  EXPECT_EQ(k->modified & 1, 1);
}

TEST_F(StreamTest, AReaderAnsweringMoreThanAskedIsCutToTheRequest) {
  Make();
  // The reader copies no more units than it was asked for but answers 100000 more, so a kernel
  // that believed the count would take in data nobody wrote.
  Source(std::string(5000, 'x')).overAnswer = 100000;
  CommandListBuilder list;
  list.Add("LoadText", {Ptr(&SlotReader), 0}).Add("EndList");
  Run(list);
  EXPECT_EQ(k->docLines.GetLine(1).Length(), 4096);  // cut to L, never written past
}

TEST_F(StreamTest, AWriterThatStopsAnswersOneAndGetsNothingMore) {
  Make();
  Load(std::string(20000, 'y'));
  // Armed after Load, because Load resets the slot. With both numbers at 0 the first call to the
  // writer is the one refused.
  g_streamSlots[0].failWriteAt = 0;
  g_streamSlots[0].writeCalls = 0;
  EXPECT_EQ(Write(true), "");
  EXPECT_EQ(writeResult, 1);
  EXPECT_EQ(g_streamSlots[0].writeCalls, 1);
}

TEST_F(StreamTest, LoadingPutsTheCursorHomeAndRepaintsEveryRow) {
  Make({"x"});
  Cursor(3, 1);
  // Row 5 lies below the three loaded lines, so the value 1 afterwards shows that rows without
  // text are repainted too.
  rows[5].leftColumn = 0;
  Load("one\r\ntwo\r\nthree");
  EXPECT_EQ(view.cursorLine, 1);
  EXPECT_EQ(view.cursorColumn, 1);
  EXPECT_EQ(rows[5].leftColumn, 1);
  EXPECT_TRUE(k->docLines.Numbered());
}

TEST_F(StreamTest, ReadNextCharStepsThroughLinesAndLineEnds) {
  Make({"ab"});
  std::vector<int> got;
  char16_t c = 0;
  // One command a run, to read each answer.
  for (int i = 0; i < 6; ++i) {
    CommandListBuilder one;
    one.Add("ReadNextChar", {Ptr(&c)}).Add("EndList");
    Run(one);
    got.push_back(c);
  }
  EXPECT_EQ(got, (std::vector<int>{'a', 'b', 13, 10, 0, 0}));
}

// Reading through a caller's position: every buffer size gives the text as
// written with kept line ends (without the end-of-file mark), even a buffer
// too small for a whole line end, and a seek lands where the same offset of
// that text lies.
TEST_F(StreamTest, ReadTextRangeAndSeekFollowTheWrittenText) {
  const char* texts[] = {"a\r\nb", "a\r\nb\r\n", "a\n\rb", "a\r\rb", "", "\r\n\r\n", "\xe9t\r\n\xff" "z"};
  for (const char* text : texts) {
    for (bool narrow : {false, true}) {
      SCOPED_TRACE(std::string(text) + (narrow ? " narrow" : " wide"));
      if (k == nullptr) Make();
      ASSERT_EQ(Load(text, narrow), 0);
      std::string expected = Write(true);
      int unit = narrow ? 1 : 2;
      // Collects reads until one gives nothing; the guard ends a read that never finishes. Only
      // the first byte of a unit is kept, which is enough as the expected text has one byte a
      // unit.
      auto readAll = [&](ReadingPosition& at, int size) {
        std::string got;
        std::vector<uint8_t> buffer(size_t(size) + 1);
        for (int guard = 0; guard < 200; ++guard) {
          int32_t n = -1;
          CommandListBuilder list;
          list.Add("ReadTextRange", {Ptr(&at), Ptr(buffer.data()), uint64_t(size), Ptr(&n)}).Add("EndList");
          Run(list);
          EXPECT_LE(n, size);
          if (n <= 0) break;
          for (int32_t i = 0; i < n; i += unit) got.push_back(char(buffer[size_t(i)]));
        }
        return got;
      };
      for (int size : {1, 2, 3, 4, 7, 4096}) {
        if (size < unit) continue;  // a buffer below one unit holds nothing
        ReadingPosition at;
        EXPECT_EQ(readAll(at, size), expected) << "buffer " << size;
        EXPECT_EQ(at.offset, int32_t(expected.size()) * unit);
      }
      for (size_t from = 0; from <= expected.size(); ++from) {
        ReadingPosition at;
        CommandListBuilder seek;
        // The first seek goes one unit from the start, the second moves from there. For from = 0
        // the unsigned product wraps to the bit pattern of minus one unit, so this also tests a
        // step backwards.
        seek.Add("SeekTextPosition", {Ptr(&at), uint64_t(unit), 0}).Add("SeekTextPosition", {Ptr(&at), (from - 1) * unit, 1});
        seek.Add("EndList");
        Run(seek);
        EXPECT_EQ(at.offset, int32_t(from) * unit);
        EXPECT_EQ(readAll(at, 4096), expected.substr(from)) << "from " << from;
      }
      ReadingPosition end;
      CommandListBuilder toEnd;
      // Origin 2 with distance 0 is the end of the text, where a read must give nothing.
      toEnd.Add("SeekTextPosition", {Ptr(&end), 0, 2}).Add("EndList");
      Run(toEnd);
      EXPECT_EQ(end.offset, int32_t(expected.size()) * unit);
      EXPECT_EQ(readAll(end, 16), "");
    }
  }
}

// A two-byte character of the narrow form cut by the buffer's end is
// finished by the next read.
TEST_F(StreamTest, ANarrowReadCutsATwoByteCharacterAndFinishesIt) {
  Make();
  api->hostFlag = 0;
  // The character 0x4241 goes out as A (0x41) and then B (0x42), so four one-byte reads give the
  // text and the last two of the six give nothing.
  k->docLines.InsertCharsRaw({0, 1}, u"a\x4241" "b", 3);
  ReadingPosition at;
  std::string got;
  for (int i = 0; i < 6; ++i) {
    uint8_t byte = 0;
    int32_t n = 0;
    CommandListBuilder list;
    list.Add("ReadTextRange", {Ptr(&at), Ptr(&byte), 1, Ptr(&n)}).Add("EndList");
    Run(list);
    if (n == 1) got.push_back(char(byte));
  }
  EXPECT_EQ(got, "aABb");
}

}  // namespace
}  // namespace vorn::editor::test
