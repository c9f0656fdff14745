// The record stream's bytes: lengths, terminating zeros, pieces, the head
// and end marks, and texts the code page cannot hold.
#include "html/web/record_stream.h"

#include "tests/html/web/stream_fixture.h"

namespace vorn {
namespace {

using RecordStreamTest = StreamTest;

std::string Le(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return s;
}

TEST_F(RecordStreamTest, TextsBecomeRecordsOfTheirLength) {
  const struct {
    bool immediate;
    size_t size;         // bytes of the text ('x' repeated)
    std::string expect;  // the stream after the text and a flush
  } cases[] = {
      {true, 0, Le(1) + std::string(1, '\0')},                           // empty record in immediate mode
      {false, 0, ""},                                                    // nothing pending: nothing written
      {true, 3, Le(4) + "xxx" + std::string(1, '\0')},
      {false, 16379, Le(16380) + std::string(16379, 'x') + std::string(1, '\0')},  // fills the buffer exactly
      {false, 16380, Le(16380) + std::string(16380, 'x')},               // one more: a raw piece, no zero
      {false, 40000, Le(16384) + std::string(16384, 'x') + Le(16384) + std::string(16384, 'x') + Le(7232) +
                         std::string(7232, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ASSERT_EQ(SetFilePointer(file_, 0, nullptr, FILE_BEGIN), 0u);
    ASSERT_TRUE(SetEndOfFile(file_));
    SetHtmlImmediateMode(c.immediate);
    WriteHtmlText(std::u16string(c.size, u'x'));
    if (!c.immediate) FlushHtmlRecord(false);
    EXPECT_TRUE(Bytes() == c.expect) << Bytes().size() << " bytes";
  }
  EXPECT_FALSE(OutputChannelFailed());
}

TEST_F(RecordStreamTest, BufferedTextsAreJoinedUntilTheBufferIsFull) {
  WriteHtmlText(u"<tr>");
  WriteHtmlText(u"</tr>");
  WriteHtmlText(std::u16string(16380 - 9, u'y'));  // does not fit beside the pending 9 bytes and a zero
  FlushHtmlRecord(false);
  const auto records = Records(Bytes());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].bytes, std::string("<tr></tr>") + '\0');
  EXPECT_EQ(records[1].length, 16372);
}

TEST_F(RecordStreamTest, PageHeadAndEndMarks) {
  IHTML* html = GetHtmlRenderer();
  html->WritePageHead(0x0000FF, nullptr, u"Title", u"<meta>", u"blue", nullptr, u"", nullptr, u"Start", nullptr);
  html->WritePageBody(0, u"never written");  // no element: no table, no field, no trailer
  html->EndHtmlPage();
  const std::string bytes = Bytes();
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 4), Le(0));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\xFF'));
  const auto records = Records(bytes);
  ASSERT_EQ(records.size(), 11u);
  const char* texts[] = {"Title", "", "<meta>", "ff0000", "", "blue", "",
                         " language=\"javascript\" onLoad=\"Start()\"", ""};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(records[i + 1].bytes, std::string(texts[i]) + '\0') << i;
  EXPECT_EQ(records[10].length, -1);
}

TEST_F(RecordStreamTest, RawDataAndUnconvertibleTexts) {
  IHTML* html = GetHtmlRenderer();
  EXPECT_EQ(html->WriteRawLength(3), 4);
  EXPECT_EQ(html->WriteRawData("GIF", 3), 3);
  SetHtmlImmediateMode(true);
  WriteHtmlText(u"a\u4E00b\u00E9");  // outside code page 1252, then inside it
  EXPECT_EQ(Bytes(), Le(3) + "GIF" + Le(5) + "a?b\xE9" + std::string(1, '\0'));
}

TEST_F(RecordStreamTest, AFailedWriteIsRemembered) {
  IHTML* html = GetHtmlRenderer();
  SetOutputTarget(nullptr);  // the channel of a process that never set one
  EXPECT_EQ(html->WriteRawLength(7), 0);
  SetHtmlImmediateMode(false);
  WriteHtmlText(std::u16string(20000, u'z'));  // pieces that the channel refuses end at once
  EXPECT_TRUE(OutputChannelFailed());
  EXPECT_EQ(OutputChannelError(), ERROR_INVALID_HANDLE);
  RestoreOutputTarget();
  EXPECT_EQ(OutputTarget(), file_);
  SetOutputTarget(file_);  // directing the channel again starts afresh
  EXPECT_FALSE(OutputChannelFailed());
  EXPECT_EQ(Bytes(), "");
}

}  // namespace
}  // namespace vorn
