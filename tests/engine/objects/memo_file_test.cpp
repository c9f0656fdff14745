/*
 * Checks a file object that reads and writes a memo field through the registered field services,
 * here backed by memory. The fixture registers its blob before each test, and each file opened on
 * field_ then works on that blob's bytes. The recorded read counts show how a large read is split
 * into parts. Failures surface in two ways: seeks and the opening constructor throw, while
 * OpenOnField returns false and fills in an error.
 */
#include "engine/objects/memo_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/services/blob_fields.h"
#include "tests/engine/objects/memory_blob.h"

namespace vorn {
namespace {

using TestBlob = testing::MemoryBlob;

// The registered pointer refers to a member of the fixture, so it is withdrawn before the fixture
// goes. Files are locals of the test bodies and are closed before that.
class MemoFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBlobFields(&blob_); }
  void TearDown() override { RegisterBlobFields(nullptr); }
  // Turns a thrown seek failure into a value that can be compared; None means the seek succeeded.
  FileCause SeekCause(CMemoFile& file, int64_t offset, int origin) {
    try {
      file.Seek(offset, origin);
    } catch (const CFileException& e) {
      return static_cast<FileCause>(e.cause);
    }
    return FileCause::None;
  }
  TestBlob blob_;
  VarType field_{};
};

TEST_F(MemoFileTest, ReadsInPartsAndSeeksOnlyInsideTheContents) {
  blob_.bytes.assign(70000, 'm');
  blob_.bytes[69999] = 'z';
  CMemoFile file(&field_, kModeRead);
  std::vector<char> buffer(80000);
  EXPECT_EQ(file.Read(buffer.data(), 80000), 70000u);
  // 80000 splits into 32768 + 32768 + 14464. The last part finds only 70000 - 65536 = 4464 bytes.
  EXPECT_EQ(buffer[69999], 'z');
  // The last part came back short, so reading stopped there.
  EXPECT_EQ(blob_.reads, (std::vector<uint32_t>{32768, 32768, 14464}));
  // Origin 2 counts from the end. The end itself is a valid position, but one byte beyond it or
  // before the start throws. An unknown origin answers -1 instead, and none of these failures
  // moves the position.
  EXPECT_EQ(file.Seek(0, 2), 70000);
  EXPECT_EQ(SeekCause(file, 1, 2), FileCause::BadSeek);
  EXPECT_EQ(SeekCause(file, -1, 0), FileCause::BadSeek);
  EXPECT_EQ(file.Seek(0, 7), -1);
  EXPECT_EQ(file.GetPosition(), 70000u);
}

TEST_F(MemoFileTest, AnExactReadArrivesInThreeParts) {
  blob_.bytes.assign(70000, 'm');
  CMemoFile file(&field_, kModeRead);
  std::vector<char> buffer(70000);
  EXPECT_EQ(file.Read(buffer.data(), 70000), 70000u);
  // The third part asks for exactly what is left, and no further read follows to look for the end.
  EXPECT_EQ(blob_.reads, (std::vector<uint32_t>{32768, 32768, 4464}));
}

TEST_F(MemoFileTest, NoCurrentRecordReadsNothing) {
  blob_.bytes = "abc";
  CMemoFile file(&field_, kModeRead);
  // Moves off 0 first, so that the check below can tell a kept position from a reset one.
  file.Seek(1, 0);
  blob_.noRecord = true;
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 3), 0u);
  EXPECT_EQ(file.GetPosition(), 1u);
  EXPECT_TRUE(blob_.reads.empty());
}

TEST_F(MemoFileTest, CreateEmptiesTheFieldAndWritesGrowIt) {
  blob_.bytes = "old contents";
  CMemoFile file(&field_, kModeCreate | kModeWrite);
  EXPECT_EQ(blob_.bytes, "");
  EXPECT_EQ(file.GetLength(), 0u);
  const std::string text(40000, 'w');
  file.Write(text.data(), 40000);
  EXPECT_EQ(file.GetLength(), 40000u);
  EXPECT_EQ(blob_.bytes, text);
}

TEST_F(MemoFileTest, OpenFailuresCarryTheirCause) {
  struct Case {
    uint32_t code;
    FileCause cause;
  };
  const Case cases[] = {{8705, FileCause::BadSeek},   {8711, FileCause::EndOfFile},
                        {8714, FileCause::FileNotFound}, {9475, FileCause::DiskFull},
                        {10038, FileCause::BadPath},  {10250, FileCause::LockViolation},
                        {8713, FileCause::Generic}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    blob_.openError = c.code;
    CMemoFile file;
    FileException error;
    EXPECT_FALSE(file.OpenOnField(&field_, kModeRead, &error));
    EXPECT_EQ(error.cause, c.cause);
    EXPECT_FALSE(file.IsOpen());
  }
  // The blob still reports the last row's open error. The constructor has no return value to
  // signal it, so it throws.
  EXPECT_THROW(CMemoFile(&field_, kModeRead), CFileException);
}

}  // namespace
}  // namespace vorn
