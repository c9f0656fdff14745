// The field properties of level-7 tables: validity checks and field
// attributes written after the descriptors (exact bytes), read back, kept
// by a header rewrite, carried by a restructure; refused below level 7.
#include <gtest/gtest.h>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/cursor.h"
#include "vxe/field_properties.h"
#include "vxe/restructure.h"

namespace vorn::vxe {
namespace {

class FieldPropertiesTest : public VxeTest {
 protected:
  TableDesc People(int level) {
    TableDesc t;
    t.name = "people";
    t.level = level;
    t.fields = {Field("NAME", kNativeChar, 4), Field("AGE", kNativeNumeric, 3), Field("ID", kNativeAutoInc, 4)};
    FieldCheck name;
    name.field = 1;
    name.required = true;
    FieldCheck age;
    age.field = 2;
    age.minimum = "  1";
    age.defaultValue = " 18";
    t.checks = {name, age};
    t.options = {{"XBFLDATTRIB", "NAME:cap=a\\:b"}};
    return t;
  }
  // The header's bytes after the field terminator.
  std::vector<uint8_t> Structure() {
    const std::vector<uint8_t> b = Bytes("people.dbf");
    const size_t header = b[8] | b[9] << 8;
    const size_t terminator = 68 + 3 * 48;
    EXPECT_EQ(b[terminator], 0x0D);
    return std::vector<uint8_t>(b.begin() + terminator + 1, b.begin() + header);
  }
};

TEST_F(FieldPropertiesTest, WrittenReadKeptAndCarried) {
  ASSERT_EQ(CreateTable(db_, false, People(7)), kOk);
  const std::vector<uint8_t> expected = {
      // counts and starts: 3 standard at 16, 1 custom at 61, no integrity (75), data at 75, size 87
      3, 0, 16, 0, 1, 0, 61, 0, 0, 0, 75, 0, 75, 0, 87, 0,
      // NAME required
      1, 0, 1, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0,
      // AGE minimum "  1" at 75, default " 18" at 78
      1, 0, 2, 0, 2, 2, 2, 0, 0, 0, 0, 75, 0, 3, 0,
      1, 0, 2, 0, 4, 2, 2, 0, 0, 0, 0, 78, 0, 3, 0,
      // NAME's attribute cap (name at 81, 3 bytes) = "a:b" (at 84, 3 bytes)
      1, 0, 1, 0, 1, 0, 81, 0, 3, 0, 84, 0, 3, 0,
      ' ', ' ', '1', ' ', '1', '8', 'c', 'a', 'p', 'a', ':', 'b',
  };
  EXPECT_EQ(Structure(), expected);

  // Read back; a header rewrite (the next autoincrement value) keeps them.
  CursorHandle c = Open("people", true);
  ASSERT_EQ(SetCursorProp(c, kCursorNextAutoInc, PropValue{int64_t{7}}), kOk);
  FieldProperties read;
  ASSERT_EQ(GetFieldProperties(c, read), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(Structure(), expected);
  ASSERT_EQ(read.standard.size(), 3u);
  EXPECT_EQ(read.standard[2].kind, kPropertyDefault);
  EXPECT_EQ(read.standard[2].data, " 18");
  ASSERT_EQ(read.custom.size(), 1u);
  EXPECT_EQ(read.custom[0].name, "cap");
  EXPECT_EQ(read.custom[0].data, "a:b");

  // A restructure that drops NAME keeps AGE's checks, now on field 1.
  RestructureDesc d;
  d.name = "people";
  RestructureField age;
  age.field = Field("AGE", kNativeNumeric, 3);
  age.formerNumber = 2;
  RestructureField id;
  id.field = Field("ID", kNativeAutoInc, 4);
  id.formerNumber = 3;
  d.fields = {age, id};
  RestructuredFiles made;
  ASSERT_EQ(RestructureTable(db_, d, made), kOk);
  c = Open(made.table, true);
  ASSERT_EQ(GetFieldProperties(c, read), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(read.standard.size(), 2u);
  EXPECT_EQ(read.standard[0].field, 1);
  EXPECT_EQ(read.standard[0].data, "  1");
  EXPECT_TRUE(read.custom.empty());
}

TEST_F(FieldPropertiesTest, RefusedBelowLevelSevenAndForUnknownFields) {
  TableDesc t = People(4);
  t.fields.pop_back();  // no autoincrement at level 4
  EXPECT_EQ(CreateTable(db_, false, t), kNotSupported);
  t = People(7);
  t.options = {{"XBFLDATTRIB", "NOSUCH:a=1"}};
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidParameter);
  // A damaged structure is refused at the open, not read past its end.
  ASSERT_EQ(CreateTable(db_, false, People(7)), kOk);
  std::vector<uint8_t> b = Bytes("people.dbf");
  b[68 + 3 * 48 + 1] = 200;  // 200 standard properties
  WriteBytes("people.dbf", b);
  CursorHandle c = Open("people", true);
  FieldProperties read;
  EXPECT_EQ(GetFieldProperties(c, read), kHeaderCorrupt);
  ASSERT_EQ(CloseCursor(c), kOk);
  // A structure longer than the header that holds it: the header size is wrong.
  const size_t size = 68 + 3 * 48 + 1 + 14, longer = Structure().size() + 1;
  b[size] = static_cast<uint8_t>(longer & 0xFF);
  b[size + 1] = static_cast<uint8_t>(longer >> 8);
  WriteBytes("people.dbf", b);
  OpenTableArgs a;
  a.name = "people";
  EXPECT_EQ(OpenTable(db_, a, c), kHeaderCorrupt);
}

// A referential-integrity descriptor's exact bytes, and descriptors of
// another layout refused rather than misread.
TEST_F(FieldPropertiesTest, IntegrityDescriptorBytes) {
  IntegrityRule rule;
  rule.name = "KIDPAR";
  rule.kind = 1;
  rule.otherTable = "KID.DBF";
  rule.fields = {1};
  rule.otherFields = {2};
  rule.cascadeDelete = true;
  rule.index = 3;
  FieldProperties p;
  ASSERT_EQ(EncodeIntegrityDescriptors({rule}, p), kOk);
  std::vector<uint8_t> expected(168, 0);
  const uint8_t head[] = {1, 2, 3, 0, 0, 0, 1, 0, 'K', 'I', 'D', 'P', 'A', 'R'};
  std::copy(std::begin(head), std::end(head), expected.begin());
  std::copy_n("KID.DBF", 7, expected.begin() + 40);
  expected[104] = 1;
  expected[136] = 2;
  EXPECT_EQ(p.integrity, expected);
  EXPECT_EQ(p.integrityCount, 1);
  std::vector<IntegrityRule> back;
  ASSERT_EQ(DecodeIntegrityDescriptors(p, back), kOk);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, "KIDPAR");
  EXPECT_EQ(back[0].otherTable, "KID.DBF");
  EXPECT_TRUE(back[0].cascadeDelete && !back[0].cascadeUpdate);
  EXPECT_EQ(back[0].index, 3);
  EXPECT_EQ(back[0].otherFields, std::vector<uint16_t>{2});
  p.integrity.pop_back();
  EXPECT_EQ(DecodeIntegrityDescriptors(p, back), kHeaderCorrupt);
  rule.name = std::string(32, 'X');
  EXPECT_EQ(EncodeIntegrityDescriptors({rule}, p), kInvalidParameter);
}

// A value's escaped ":" and ";" come back whole; an unescaped ";" starts
// the next pair.
TEST(FieldAttributeTextTest, EscapedColonsAndSemicolonsStayInTheValue) {
  std::vector<DbfField> fields(2);
  fields[0].name = "NAME";
  fields[1].name = "AGE";
  std::vector<CustomProperty> out;
  ASSERT_EQ(ParseFieldAttributeText("NAME:a=x\\;y\\:z;b=2;AGE:c=3", fields, out), kOk);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].data, "x;y:z");
  EXPECT_EQ(std::make_pair(out[1].name, out[1].data), std::make_pair(std::string("b"), std::string("2")));
  EXPECT_EQ(out[2].field, 2);
}

}  // namespace
}  // namespace vorn::vxe

