#include "engine/objects/file_streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/objects/form_binary_stream.h"
#include "engine/services/output.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

std::u16string ReadAll(IStreamTazra& stream) {
  char16_t buffer[64];
  uint32_t n = stream.ReadText(buffer, 64);
  return {buffer, n};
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
  stream.ReadLine(buffer, -1);
  EXPECT_EQ(std::u16string(buffer), u"one\r");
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
  stream.Close();
  EXPECT_FALSE(fs::exists(path));

  stream.SetFileName(name);
  EXPECT_EQ(stream.PositionText(), name + u" 56");
  stream.WriteLong(5);
  stream.Close();
  std::string expected = "Tazra Form Binary File";
  expected += std::string("\x1A\0", 2) + std::string(6, '\0') + "\x0D\xF0\xAD\xDE" +
              std::string("\x01\0", 2) + std::string(20, '\0') + std::string("\x05\0\0\0", 4);
  EXPECT_EQ(testing::ReadFile(path), expected);
  EXPECT_EQ(expected.size(), 60u);
}

TEST(FormBinaryFile, AFailedOpenIsReportedByTheWrite) {
  const testing::ScratchFolder folder{"formbin"};
  CFormBinaryOutputStream stream;
  stream.SetFileName(FromUtf8((folder / "missing" / "design.bin").string()));
  EXPECT_NE(ErrorOf([&] { stream.WriteLong(1); }), 0u);
}

}  // namespace
}  // namespace vorn
