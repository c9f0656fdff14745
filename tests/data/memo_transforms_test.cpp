// The memo and BLOB transforms over the engine's request protocol: line
// breaks between the memo kinds, formatted memo headers, a translation
// table, pairs copied as they are, a directory that is not converted; and a
// restructure that changes a field's blob kind.
#include <gtest/gtest.h>

#include <string>

#include "data/engine/table_structure.h"
#include "data/workarea/memo_transforms.h"
#include "tests/data/data_fixture.h"
#include "vxe/blob_transform.h"
#include "vxe/cursor.h"

namespace vorn::data {
namespace {

std::string Formatted(const std::string& text) {
  const uint32_t n = static_cast<uint32_t>(text.size());
  std::string h = {1, 0, 0, 0, static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                   static_cast<char>(n >> 24)};
  return h + text;
}

class MemoTransformTest : public DataLayerTest {
 protected:
  void SetUp() override {
    DataLayerTest::SetUp();
    Start();
  }
  std::string Transform(uint16_t from, uint16_t to, const std::string& value, bool* transformed = nullptr,
                        const uint8_t* table = nullptr) {
    vxe::BlobTransformSource source;
    source.bytes = &value;
    source.translation = table;
    std::string out;
    bool done = false;
    EXPECT_EQ(vxe::TransformBlobValue(0, from, to, source, out, done), 0);
    if (transformed) *transformed = done;
    return out;
  }
};

TEST_F(MemoTransformTest, CasesOverTheRequestProtocol) {
  struct Case {
    uint16_t from, to;
    std::string value, expected;
    bool transformed;
  } cases[] = {
      // Lone LFs become CR LF, pairs stay.
      {262, 515, "a\nb\r\nc\n", "a\r\nb\r\nc\r\n", true},
      // The text ends at NUL (or end of file); CR LF becomes LF.
      {264, 262, Formatted(std::string("x\r\ny\0junk", 9)), "x\ny", true},
      {264, 262, Formatted("one\x1atwo"), "one", true},
      // CR LF becomes LF, soft returns go, another control byte ends the value.
      {515, 262, "a\r\nb\x8d\ncd\x01" "ef", "a\nbcd", true},
      {515, 262, std::string("t\tu\x14\x15\x0c\rv\0w", 11), std::string("t\tu\x14\x15\x0c\rv\0w", 11), true},
      // Into a formatted memo: the header 1, 0 and the text's length first.
      {262, 264, "ab\ncd", Formatted("ab\r\ncd"), true},
      {515, 264, "ab\r\ncd", Formatted("ab\r\ncd"), true},
      // An OLE or binary value into a memo: its 8-byte header left out.
      {520, 515, std::string("\xff\xff\x08\x00\x0d\x00\x00\x00hello", 13), "hello", true},
      {521, 515, "12345678rest", "rest", true},
      // Pairs the table does not list are copied as they are.
      {262, 266, "a\nb", "a\nb", false},
      {515, 521, "raw\nbytes", "raw\nbytes", false},
      // An OLE directory of three entries is not converted.
      {265, 520, std::string("\x03\x00", 2) + std::string(20, 'x'), "", true},
  };
  for (const Case& c : cases) {
    bool transformed = false;
    EXPECT_EQ(Transform(c.from, c.to, c.value, &transformed), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(transformed, c.transformed) << c.from << " -> " << c.to;
  }
}

TEST_F(MemoTransformTest, BufferBoundariesAndTranslation) {
  const std::string as(4095, 'a');
  // A LF that ends a full buffer, and a CR LF pair split by it.
  EXPECT_EQ(Transform(262, 515, as + "\nb"), as + "\r\nb");
  EXPECT_EQ(Transform(262, 515, as + "\r\nb"), as + "\r\nb");
  // A text that ends with a LF, and one that is empty.
  EXPECT_EQ(Transform(262, 515, "end\n"), "end\r\n");
  EXPECT_EQ(Transform(262, 515, std::string(8192, 'z')), std::string(8192, 'z'));
  // A soft return split by the buffer's end.
  EXPECT_EQ(Transform(515, 262, std::string(4095, 'q') + "\x8d\nr"), std::string(4095, 'q') + "r");
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  table['a'] = 'A';
  EXPECT_EQ(Transform(262, 515, "abc\na", nullptr, table), "Abc\r\nA");
}

TEST_F(MemoTransformTest, ARestructureConvertsBlobKinds) {
  TableStructure create(Database()->handle, "blobs", 0, 7);
  ASSERT_TRUE(create.AddField("DATA", 'B', 10, 0));
  ASSERT_TRUE(create.AddField("TEXT", 'M', 10, 0));
  ASSERT_EQ(create.Save(), 0);
  vxe::OpenTableArgs a;
  a.name = "blobs";
  vxe::CursorHandle c = 0;
  ASSERT_EQ(vxe::OpenTable(Database()->handle, a, c), 0);
  std::vector<uint8_t> rec(1 + 10 + 10);
  ASSERT_EQ(vxe::InitRecord(c, rec.data()), 0);
  const std::string data = "raw\nbytes", text = "memo text";
  ASSERT_EQ(vxe::OpenBlob(c, rec.data(), 1, 0), 0);
  ASSERT_EQ(vxe::PutBlob(c, rec.data(), 1, 0, static_cast<uint32_t>(data.size()), data.data()), 0);
  ASSERT_EQ(vxe::OpenBlob(c, rec.data(), 2, 0), 0);
  ASSERT_EQ(vxe::PutBlob(c, rec.data(), 2, 0, static_cast<uint32_t>(text.size()), text.data()), 0);
  ASSERT_EQ(vxe::Insert(c, false, rec.data()), 0);
  ASSERT_EQ(vxe::CloseCursor(c), 0);

  // Binary into memo (its block header left out), memo into binary (as it is).
  TableStructure s(Database()->handle, "blobs", 1);
  ASSERT_EQ(s.Load(), 0);
  s.SetFieldType(0, 'M');
  s.SetFieldType(1, 'B');
  ASSERT_EQ(s.Save(), 0);
  ASSERT_EQ(vxe::OpenTable(Database()->handle, a, c), 0);
  ASSERT_EQ(vxe::SetToBegin(c), 0);
  ASSERT_EQ(vxe::GetNext(c, false, rec.data(), nullptr), 0);
  for (uint16_t field : {1, 2}) {
    ASSERT_EQ(vxe::OpenBlob(c, rec.data(), field, 1), 0);
    char out[64] = {};
    uint32_t read = 0;
    vxe::GetBlob(c, rec.data(), field, 0, sizeof out, out, read);
    EXPECT_EQ(std::string(out, read), field == 1 ? data : text) << field;
  }
  vxe::FreeBlob(c, rec.data(), 0);
  ASSERT_EQ(vxe::CloseCursor(c), 0);
}

TEST_F(MemoTransformTest, HelpersScanTranslateAndCheck) {
  MemoTransformContext c;
  uint8_t buffer[16] = {'a', 'b', 9, 'c', 13, 10, 'd'};
  c.work = buffer;
  c.inBuffer = 7;
  c.scanFlags = 2;
  EXPECT_EQ(MemoScanLine(c), 2);
  EXPECT_EQ(c.scanPosition, 4);
  EXPECT_EQ(c.controlCount, 2);
  c.work = nullptr;
  const uint8_t words[] = {0x01, 0x02, 0x03, 0x04};
  // The words' XOR (0x0602), its high byte folded into its low one.
  EXPECT_EQ(MemoChecksum(words, 4), 0x04);
  // An odd first byte alone: 0x01 ^ 0x0302 = 0x0303.
  EXPECT_EQ(MemoChecksum(words, 3), 0x00);
}

}  // namespace
}  // namespace vorn::data
