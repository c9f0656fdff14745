// The memo window of the Text control over a memo in memory that counts its
// reads and holds its text as UTF-8.
#include "html/text/memo_string.h"

#include <gtest/gtest.h>

#include "host/os/text.h"
#include "tests/engine/objects/memory_blob.h"

namespace vorn {
namespace {

// Decodes the bytes as UTF-8, so a character of two bytes becomes one unit in the window.
struct Utf8Blob : testing::MemoryBlob {
  std::u16string TextOfBytes(VarType&, std::string_view bytes) override { return Utf8ToUtf16(bytes); }
};

class MemoStringTest : public ::testing::Test {
 protected:
  void SetUp() override { field_.MakeEmpty(); }
  CVar field_;
  Utf8Blob blob_;
};

TEST_F(MemoStringTest, AWindowOfTheMemoGrownOnlyWhenAskedBeyondIt) {
  for (int i = 0; i < 40000; ++i) blob_.bytes += static_cast<char>('a' + i % 26);
  CMemoString memo(field_, u"", u"", &blob_);
  // One more than the 4096 characters read, for the zero that ends the buffer.
  EXPECT_EQ(memo.Capacity(), 4097);
  EXPECT_EQ(memo.MemoLength(), 40000u);
  ASSERT_EQ(blob_.reads, std::vector<uint32_t>{4096});
  EXPECT_EQ(memo.Buffer()[4095], u'a' + 4095 % 26);
  EXPECT_EQ(memo.Buffer()[4096], 0);

  EXPECT_EQ(*memo.EnsureCapacity(10, 100), u'k');
  EXPECT_EQ(*memo.EnsureCapacity(-5, -1), u'a') << "below 0 counts as 0";
  EXPECT_EQ(blob_.reads.size(), 1u) << "a request inside the window reads nothing";

  // Asking beyond the window reads again from its start, 32000 characters at once. The returned
  // pointer is used from here on, not one from before the call.
  const char16_t* text = memo.EnsureCapacity(0, 32000);
  EXPECT_EQ(memo.Capacity(), 32001);
  EXPECT_EQ(blob_.reads.back(), 32000u);
  EXPECT_EQ(text[31999], u'a' + 31999 % 26);
  EXPECT_EQ(text[32000], 0);

  // 35000 lies behind the 32001 units held, so the window now begins there, at the cost of a third
  // read.
  EXPECT_EQ(*memo.EnsureCapacity(35000, 10), u'a' + 35000 % 26) << "a position past the window moves it";
  EXPECT_EQ(memo.WindowStart(), 35000);
  EXPECT_EQ(blob_.reads.size(), 3u);
}

TEST_F(MemoStringTest, FunctionUpperCasesTheNarrowCharactersAndShortMemosEndInZeros) {
  // The literal is split because "c" would otherwise be read as another digit of the hex escape.
  blob_.bytes = "ab\xC4\x81" "c";  // "abāc"
  CMemoString memo(field_, u"", u"!", &blob_);
  // Five bytes give four characters. The letters a, b and c are raised, while U+0101 stays as it
  // is.
  EXPECT_EQ(std::u16string(memo.Buffer()), u"AB\u0101C");
  for (int i = 4; i < memo.Capacity(); ++i) ASSERT_EQ(memo.Buffer()[i], 0) << i;

  blob_.openError = 7;
  EXPECT_ANY_THROW(CMemoString(field_, u"", u"", &blob_));
}

}  // namespace
}  // namespace vorn
