/*
 * Checks the stream classes on files, memo fields, string cells, memory text and the binary form
 * file. Reads and writes go through a shared stream interface, while each class decides how text
 * is converted, where a seek stops and what the end means. The safe-save calls run in a fixed
 * order: begin, write, then commit or abort, and an uncommitted save on disk must leave the old
 * file alone. The memo, cell and memory streams work directly on their store, so there the effect
 * is visible at once.
 */
#include "engine/objects/file_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/objects/form_binary_stream.h"
#include "engine/services/blob_fields.h"
#include "tests/engine/objects/memory_blob.h"
#include "engine/services/output.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// A single read of at most 64 characters from the current position, so longer texts would be cut.
// The string is built from the returned count and needs no terminator.
std::u16string ReadAll(IStreamTazra& stream) {
  char16_t buffer[64];
  uint32_t n = stream.ReadText(buffer, 64);
  return {buffer, n};
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FileStreamTest : public testing::QelTest {};

// A file of code page 1252 read as text, replaced safely: a replacement
// abandoned half way (aborted, or the stream gone without a commit) leaves
// the old file as it was and no new file beside it; a committed one holds
// the new text in code page 1252 and keeps the old file as the backup.
TEST_F(FileStreamTest, ACodePage1252FileRoundTripsThroughSafeReplacement) {
  testing::ScratchFolder folder("stream", testing::ScratchFolder::kEnter);
  // The bytes are chosen where code page 1252 differs from ASCII: E9 is é and 80 is the euro sign,
  // each one byte in the file and one character in memory. In the new text 96, 93 and 94 are the
  // dash and the two curly quotes.
  const std::string old = "caf\xE9 \x80 10";
  folder.Write("t.txt", old);
  const std::u16string newText = u"na\u00EFve \u2013 \u201Cnew\u201D";
  const std::string newBytes = "na\xEFve \x96 \x93new\x94";
  {
    CFileStream s;
    FileException error;
    ASSERT_TRUE(s.Open(u"t.txt", kModeRead | kShareDenyWrite, &error));
    EXPECT_EQ(ReadAll(s), u"caf\u00E9 \u20AC 10");
    EXPECT_TRUE(s.AtEnd());
    s.BeginSafeSave();
    // Just four characters are written, so the new file is incomplete when the save is given up.
    s.WriteText(newText.data(), 4);
    EXPECT_EQ(Names(folder.Path()).size(), 2u) << "the new file is made beside the old one";
    EXPECT_EQ(folder.Read("t.txt"), old) << "the old file is untouched while the new one is written";
    s.AbortSafeSave();
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"t.txt"});
    EXPECT_EQ(ReadAll(s), u"caf\u00E9 \u20AC 10") << "after the abort the old file is open again";
  }
  {
    CFileStream s;
    ASSERT_TRUE(s.Open(u"t.txt", kModeRead, nullptr));
    // The stream goes out of scope with the save still open, so the destructor has to do the
    // clean-up that AbortSafeSave did above.
    s.BeginSafeSave();
    s.WriteText(newText.data(), 4);
  }
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"t.txt"}) << "no commit: the new file goes";
  EXPECT_EQ(folder.Read("t.txt"), old);
  CFileStream s;
  ASSERT_TRUE(s.Open(u"t.txt", kModeRead, nullptr));
  s.BeginSafeSave();
  EXPECT_EQ(s.WriteText(newText.data(), static_cast<uint32_t>(newText.size())), newText.size());
  // The argument true keeps the old file under its backup name.
  s.CommitSafeSave(true);
  EXPECT_EQ(folder.Read("t.txt"), newBytes);
  EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Backup of t.txt", "t.txt"}));
  EXPECT_EQ(folder.Read("Backup of t.txt"), old);
  // The position is moved back first, since ReadAll starts wherever the stream stands.
  s.SeekToBegin();
  EXPECT_EQ(ReadAll(s), newText) << "the committed file is open for reading";
  s.Close();
  // A read-only file is refused before any new file is made.
  ASSERT_EQ(::chmod((folder / "t.txt").c_str(), 0444), 0);
  // Opening for reading succeeds on a read-only file. The refusal has to come from BeginSafeSave,
  // as error 108.
  ASSERT_TRUE(s.Open(u"t.txt", kModeRead, nullptr));
  try {
    s.BeginSafeSave();
    ADD_FAILURE() << "a read-only file was taken";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 108u);
  }
  EXPECT_EQ(Names(folder.Path()).size(), 2u);
}

TEST_F(FileStreamTest, AtEndIsTheLengthAtTheOpen) {
  testing::ScratchFolder folder("stream-end", testing::ScratchFolder::kEnter);
  folder.Write("e.bin", "abc");
  CFileStream s;
  ASSERT_TRUE(s.Open(u"e.bin", kModeReadWrite, nullptr));
  EXPECT_EQ(s.SeekToEnd(), 3);
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ(s.Write("def", 3), 3u);
  // The stream compares its position with the length 3 remembered from the open. After the write
  // the position is 6, so it does not count as the end.
  EXPECT_FALSE(s.AtEnd()) << "writing past the length it had does not move the end";
  FileException error;
  EXPECT_FALSE(s.Open(u"missing.bin", kModeRead, &error));
  EXPECT_EQ(error.cause, FileCause::FileNotFound);
}

// A memo whose table's character set turns each character into its low byte.
struct MemoBlob final : testing::MemoryBlob {
  std::u16string TextOfBytes(VarType&, std::string_view b) override { return std::u16string(b.begin(), b.end()); }
  std::string BytesOfText(VarType&, std::u16string_view t) override {
    std::string out;
    // For example U+0141 becomes 41, the letter A, so the result differs from what a real code
    // page would give and shows whose conversion was used.
    for (char16_t c : t) out += static_cast<char>(c & 0xFF);
    return out;
  }
};

TEST_F(FileStreamTest, AMemoStreamConvertsByItsTableAndOpensOnlyOnAField) {
  MemoBlob blob;
  blob.bytes = "old memo";
  // The fake is local to the test, so it must be registered before the field is opened and taken
  // out again before the function returns.
  RegisterBlobFields(&blob);
  VarType field{};
  CMemoFileStream s;
  FileException error;
  EXPECT_FALSE(s.Open(u"memo.txt", kModeRead, &error));
  EXPECT_EQ(error.cause, FileCause::AccessDenied);
  ASSERT_TRUE(s.OpenOnField(&field, kModeReadWrite, &error));
  EXPECT_EQ(ReadAll(s), u"old memo");
  EXPECT_TRUE(s.AtEnd());
  // A memo has no second copy to write to: beginning the save prepares the field and empties it
  // right away.
  s.BeginSafeSave();
  EXPECT_TRUE(blob.prepared);
  EXPECT_EQ(blob.bytes, "") << "a rewrite starts from an empty memo";
  const std::u16string text = u"\u0141x";
  s.WriteText(text.data(), 2);
  EXPECT_EQ(blob.bytes, "\x41x") << "the table's conversion, not the current locale's";
  s.SeekToBegin();
  EXPECT_EQ(ReadAll(s), u"Ax");
  RegisterBlobFields(nullptr);
}

TEST(VarFileStream, SeeksStayInsideTheText) {
  Cell cell;
  cell->SetString(u"hello");
  CVarFileStream stream;
  stream.Attach(&*cell);
  struct Case {
    int64_t offset;
    int origin;
    int64_t expected;
  };
  // The rows share one stream and depend on their order. From 0 the position goes to 2, 3 and 4,
  // then is held at the length 5 twice (100, and 5 + 10), then at 0 for 5 - 100. Origin 3 is
  // unknown and answers -1.
  const Case cases[] = {
      {2, 0, 2}, {1, 1, 3}, {-1, 2, 4}, {100, 0, 5}, {10, 2, 5}, {-100, 1, 0}, {1, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " from " + std::to_string(c.origin));
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected);
  }
  // The unknown origin left the position where it was.
  EXPECT_EQ(stream.Seek(0, 1), 0);
  EXPECT_FALSE(stream.AtEnd());
  EXPECT_EQ(stream.SeekToEnd(), 5);
  EXPECT_TRUE(stream.AtEnd());
}

TEST(VarFileStream, WritesOverAndBeyondTheText) {
  Cell cell;
  cell->SetString(u"abcdef");
  CVarFileStream stream;
  stream.Attach(&*cell);
  stream.Seek(2, 0);
  EXPECT_EQ(stream.WriteText(u"XY", 2), 2u);
  EXPECT_EQ(cell->View(), u"abXYef");
  // Position 5 holds the last character. The first digit replaces the f and the other two extend
  // the text, so six characters become eight.
  stream.Seek(5, 0);
  EXPECT_EQ(stream.WriteText(u"123", 3), 3u);
  EXPECT_EQ(cell->View(), u"abXYe123");
  EXPECT_TRUE(stream.AtEnd());
  stream.SeekToBegin();
  EXPECT_EQ(ReadAll(stream), u"abXYe123");

  FileException error;
  EXPECT_FALSE(stream.Open(u"x.txt", kModeRead, &error));
  EXPECT_EQ(error.cause, FileCause::AccessDenied);
  stream.Close();
  // After Close the stream no longer reaches the cell: the write reports 0 characters and the text
  // stays as it was.
  EXPECT_EQ(stream.WriteText(u"z", 1), 0u);
  EXPECT_EQ(cell->View(), u"abXYe123");
}

TEST(MemTextFileStream, ReadLineTellsAnEmptyLineFromTheEndOnlyByTheFlag) {
  CMemTextFileStream stream;
  stream.WriteString(u"a\n\nb");
  char16_t buffer[16];
  ASSERT_NE(stream.ReadLine(buffer, -1), nullptr);
  EXPECT_EQ(std::u16string(buffer), u"a");
  EXPECT_FALSE(stream.AtEnd());
  // The second line is empty and gives null, exactly as the read past the end does further down. A
  // reading loop must therefore stop on AtEnd, not on null.
  EXPECT_EQ(stream.ReadLine(buffer, -1), nullptr);
  EXPECT_FALSE(stream.AtEnd());
  ASSERT_NE(stream.ReadLine(buffer, -1), nullptr);
  EXPECT_EQ(std::u16string(buffer), u"b");
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadLine(buffer, -1), nullptr);
  // The seeks leave the flag alone, and stay inside the text.
  EXPECT_EQ(stream.Seek(-10, 2), 0);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.Seek(50, 0), 4);
}

TEST(MemTextFileStream, LinesKeepTheirCarriageReturnAndLongLinesComeInPieces) {
  CMemTextFileStream stream;
  stream.WriteLine(u"one");
  stream.WriteString(u"abcdef\n");
  EXPECT_EQ(stream.Text(), u"one\r\nabcdef\n");
  char16_t buffer[16];
  // Only the line feed is removed, so a line written by WriteLine comes back with its carriage
  // return.
  stream.ReadLine(buffer, -1);
  EXPECT_EQ(std::u16string(buffer), u"one\r");
  // The limit counts characters without the terminator, so a limit of 4 fills five places of the
  // buffer. The rest of the line waits for the next call.
  stream.ReadLine(buffer, 4);
  EXPECT_EQ(std::u16string(buffer), u"abcd");
  stream.ReadLine(buffer, 4);
  EXPECT_EQ(std::u16string(buffer), u"ef");
  EXPECT_TRUE(stream.AtEnd());
  stream.BeginSafeSave();
  EXPECT_EQ(stream.Text(), u"");
}

TEST(FormBinaryFile, IsMadeOnTheFirstItemWithItsHeader) {
  const testing::ScratchFolder folder{"formbin"};
  const std::string path = (folder / "design.bin").string();
  const std::u16string name = FromUtf8(path);
  CFormBinaryOutputStream stream;
  stream.SetFileName(name);
  // Naming a file and closing it without writing an item must not create anything on disk.
  stream.Close();
  EXPECT_FALSE(fs::exists(path));

  stream.SetFileName(name);
  // The position is already 56 although nothing is written yet, because the header's length is
  // counted ahead: 22 + 2 + 6 + 4 + 2 + 20 bytes. The item adds 4 and makes 60.
  EXPECT_EQ(stream.PositionText(), name + u" 56");
  stream.WriteLong(5);
  stream.Close();
  std::string expected = "Tazra Form Binary File";
  // Parts holding zero bytes are built with an explicit length, since a plain literal would end at
  // the first zero. The final part is the value 5 as four bytes, lowest first.
  expected += std::string("\x1A\0", 2) + std::string(6, '\0') + "\x0D\xF0\xAD\xDE" +
              std::string("\x01\0", 2) + std::string(20, '\0') + std::string("\x05\0\0\0", 4);
  EXPECT_EQ(testing::ReadFile(path), expected);
  EXPECT_EQ(expected.size(), 60u);
}

TEST(FormBinaryFile, AFailedOpenIsReportedByTheWrite) {
  const testing::ScratchFolder folder{"formbin"};
  CFormBinaryOutputStream stream;
  // Setting a name whose folder does not exist raises nothing, because the file is not opened
  // until the first item is written.
  stream.SetFileName(FromUtf8((folder / "missing" / "design.bin").string()));
  EXPECT_NE(ErrorOf([&] { stream.WriteLong(1); }), 0u);
}

}  // namespace
}  // namespace vorn
