// Restructuring tables: the numeric relayout, the record copy with its
// conversions, kept and dropped tags, and a failed copy that leaves nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/numeric_relayout.h"
#include "vxe/restructure.h"

namespace vorn::vxe {
namespace {

// Checks restructuring at two levels: first the relayout of numeric text as plain function calls,
// then whole restructures of small tables on disk. The fixture builds a source table, describes
// the new field list with Keep and Add, and hands the description to RestructureTable, which
// reports the files it made in RestructuredFiles. Results are read back through cursors and, for
// the file format itself, through the Python dbfread package as a second reader. Failures are
// judged by comparing the folder listing and file bytes taken before the call with those found
// after it.
TEST(NumericRelayout, Cases) {
  struct Case {
    const char* stored;  // the old field's bytes
    // The decimals are an upper limit that gives way to the width: 12345 with two decimals would
    // need eight characters, so at width 7 one is dropped.
    int width, decimals;
    // In each row exactly `width` characters long, padding included, because the text fills a
    // fixed-width field. In the exponent form the mantissa is rounded to the room left: -123456789
    // at width 9 keeps four digits, and .12345 becomes .1235.
    const char* expected;
  } cases[] = {
      {"123456", 4, 0, "****"},             // no room even for an exponent
      {"1234.567", 6, 2, "1234.6"},         // the integer part takes the room of a decimal
      {"12345", 7, 2, "12345.0"},           // seven characters, one decimal only
      {"    1.25", 8, 3, "   1.250"},       // zeros added
      {"123456789", 8, 0, " .123E+9"},      // the exponent form
      {"-123456789", 9, 0, "-.1235E+9"},
      {"**", 5, 0, "     "},                // a value that did not fit becomes blanks when widened
      {"****", 3, 0, "***"},
      {"  3.14159", 6, 2, "  3.14"},
      {"  2.5", 5, 0, "    3"},             // halves round away from zero
      {"0.000123", 6, 2, " .1E-3"},         // below 1 with more zeros than decimals
      {"     ", 8, 2, "        "},          // blank stays blank
      {"  42", 6, 1, "  42.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RelayoutNumericText(c.stored, c.width, c.decimals), c.expected) << c.stored << " -> " << c.width;
  }
  // A negative value that rounds to zero must lose its sign, or the field would show -0.00.
  EXPECT_EQ(FormatFixed(-0.004, 2, 6), "  0.00");
  // 1.25 is exact in binary, so this is a true tie; rounding half to even would give -1.2 instead.
  EXPECT_EQ(FormatFixed(-1.25, 1, 6), "  -1.3");
}

class RestructureTest : public VxeTest {
 protected:
  // people.dbf: NAME C10, AGE N3 (ANN 31, BOB 42, CID 27), with a NAME tag.
  void MakePeople(int level = 4) {
    TableDesc t;
    t.name = "people";
    t.level = level;
    t.fields = {Field("NAME", kNativeChar, 10), Field("AGE", kNativeNumeric, 3)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    CursorHandle c = Open("people", true);
    for (auto [name, age] : {std::pair{"ANN", 31.0}, {"BOB", 42.0}, {"CID", 27.0}}) {
      // One byte for the deletion mark, ten for NAME and three for AGE; the size must follow the
      // field list above.
      std::vector<uint8_t> rec(1 + 10 + 3);
      ASSERT_EQ(InitRecord(c, rec.data()), kOk);
      FieldValue v = std::string(name);
      ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
      v = age;
      ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
      ASSERT_EQ(Insert(c, false, rec.data()), kOk);
    }
    // The tag is added after the inserts, so it is built from the three records already present.
    // Key fields are numbered from 1, as in PutField.
    IndexDesc tag;
    tag.tagName = "NAME";
    tag.fieldCount = 1;
    tag.keyFields[0] = 1;
    ASSERT_EQ(AddIndex(db_, c, tag), kOk);
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  // The former number ties the new field to its source, so name, type and width may all change
  // without losing the data. A former field that no entry refers to is dropped.
  static RestructureField Keep(uint16_t former, const char* name, uint16_t type, int16_t width, int16_t dec = 0) {
    RestructureField f;
    f.field = Field(name, type, width, dec);
    f.operation = kFieldModify;
    f.formerNumber = former;
    return f;
  }
  static RestructureField Add(const char* name, uint16_t type, int16_t width = 0) {
    RestructureField f;
    // Without a former field there is nothing to copy, so the new field starts blank. The default
    // width of 0 suits a date, which comes out as 8.
    f.field = Field(name, type, width);
    f.operation = kFieldAdd;
    return f;
  }
  std::vector<std::string> Leaves() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename());
    // Directory iteration has no defined order, so two listings can only be compared once sorted.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RestructureTest, WidensAddsAndKeepsTheTagInANewFileBesideTheTable) {
  MakePeople();
  const std::vector<uint8_t> before = Bytes("people.dbf");
  RestructureDesc d;
  d.name = "people";
  d.fields = {Keep(1, "NAME", kNativeChar, 20), Keep(2, "AGE", kNativeNumeric, 3), Add("BORN", kNativeDate)};
  RestructuredFiles made;
  ASSERT_EQ(RestructureTable(db_, d, made), kOk);
  EXPECT_EQ(Bytes("people.dbf"), before);  // the table itself is only read
  ASSERT_FALSE(made.table.empty());
  // Without a saveAs name the table gets a generated one; the offset skips the folder and its
  // slash.
  EXPECT_EQ(made.table.substr(folder_.size() + 1, 3), "ZQV");
  EXPECT_TRUE(made.memo.empty());
  ASSERT_FALSE(made.index.empty());
  // Standard error is joined to the output, so a Python failure shows up in the compared text. A
  // blank date reads as None.
  EXPECT_EQ(testing_files::RunShell("/usr/bin/python3 -c \"import dbfread\n"
                "t = dbfread.DBF('" + made.table + "')\n"
                "print([(f.name, f.type, f.length) for f in t.fields])\n"
                "for r in t: print(repr(r['NAME']), r['AGE'], r['BORN'])\" 2>&1"),
            "[('NAME', 'C', 20), ('AGE', 'N', 3), ('BORN', 'D', 8)]\n"
            "'ANN' 31 None\n'BOB' 42 None\n'CID' 27 None\n");
  // The NAME tag was built on the new table.
  CursorHandle c = Open(made.table, true);
  ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
  // The key must be padded to the new width of NAME: 3 letters and 17 blanks make 20.
  const std::string key = "BOB" + std::string(17, ' ');
  uint32_t recordNo = 0;
  EXPECT_EQ(SetToKey(c, 0, reinterpret_cast<const uint8_t*>(key.data()), 0, nullptr, &recordNo), kOk);
  EXPECT_EQ(recordNo, 2u);
  ASSERT_EQ(CloseCursor(c), kOk);
}

TEST_F(RestructureTest, AValueTheNewTypeCannotTakeFailsAndLeavesNothing) {
  MakePeople();
  const std::vector<std::string> before = Leaves();
  const std::vector<uint8_t> bytes = Bytes("people.dbf"), index = Bytes("people.mdx");
  RestructureDesc d;
  d.name = "people";
  // NAME holds letters, so already the first record, ANN, has no numeric value.
  d.fields = {Keep(1, "NAME", kNativeNumeric, 10), Keep(2, "AGE", kNativeNumeric, 3)};
  RestructuredFiles made;
  EXPECT_EQ(RestructureTable(db_, d, made), kValueNotConvertible);
  // The listing would also reveal a partly written table under a generated name.
  EXPECT_EQ(Leaves(), before);
  EXPECT_EQ(Bytes("people.dbf"), bytes);
  EXPECT_EQ(Bytes("people.mdx"), index);
  // A field name too long for level 4 is refused before anything is written.
  d.fields = {Keep(1, "AVERYLONGNAM", kNativeChar, 10)};
  // The field keeps its type and width here, so the twelve-character name is the only ground for
  // refusal.
  EXPECT_EQ(RestructureTable(db_, d, made), kInvalidFieldName);
  EXPECT_EQ(Leaves(), before);
}

TEST_F(RestructureTest, DroppedKeyFieldDropsItsTagAndPackLeavesDeletedRecordsOut) {
  MakePeople();
  CursorHandle c = Open("people", true);
  ASSERT_EQ(SetToRecordNo(c, 2), kOk);
  ASSERT_EQ(Delete(c), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  RestructureDesc d;
  d.name = "people";
  d.pack = true;
  // NAME is not carried over, and the tag keyed on it goes too. Width 5 with one decimal turns 31
  // into " 31.0", which the raw read below shows with its leading blank.
  d.fields = {Keep(2, "AGE", kNativeNumeric, 5, 1)};
  RestructuredFiles made;
  ASSERT_EQ(RestructureTable(db_, d, made), kOk);
  EXPECT_TRUE(made.index.empty());
  EXPECT_EQ(testing_files::RunShell("/usr/bin/python3 -c \"import dbfread\n"
                "for r in dbfread.DBF('" + made.table + "', raw=True): print(r['AGE'])\" 2>&1"),
            "b' 31.0'\nb' 27.0'\n");
}

TEST_F(RestructureTest, AutoincrementNumbersAreKeptAndTheNextFollowsTheHighest) {
  TableDesc t;
  t.name = "ids";
  t.level = 7;
  t.fields = {Field("ID", kNativeAutoInc), Field("NAME", kNativeChar, 10)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("ids", true);
  std::vector<uint8_t> rec(1 + 4 + 10);
  // The gap before 5 tells kept numbers from renumbered ones, which would run 1, 2, 3.
  for (int64_t next : {1, 2, 5}) {
    ASSERT_EQ(SetCursorProp(c, kCursorNextAutoInc, PropValue{next}), kOk);
    ASSERT_EQ(InitRecord(c, rec.data()), kOk);
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  }
  ASSERT_EQ(CloseCursor(c), kOk);
  RestructureDesc d;
  d.name = "ids";
  d.fields = {Keep(1, "ID", kNativeAutoInc, 4), Keep(2, "NAME", kNativeChar, 20)};
  d.saveAs = "ids2";
  RestructuredFiles made;
  ASSERT_EQ(RestructureTable(db_, d, made), kOk);
  EXPECT_EQ(made.table, Path("ids2.dbf"));
  c = Open("ids2", true);
  // The new record takes 1 + 4 + 20 = 25 bytes; the 15-byte buffer used for the old table would be
  // overrun.
  rec.assign(1 + 4 + 20, 0);  // NAME is wider now
  ASSERT_EQ(InitRecord(c, rec.data()), kOk);
  ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  ASSERT_EQ(SetToBegin(c), kOk);
  std::vector<int32_t> ids;
  while (GetNext(c, false, rec.data(), nullptr) == kOk) {
    FieldValue v;
    bool blank;
    ASSERT_EQ(SetCursorProp(c, kCursorTranslateMode, PropValue{int64_t{2}}), kOk);
    ASSERT_EQ(GetField(c, 1, rec.data(), v, blank), kOk);
    ids.push_back(std::get<int32_t>(v));
  }
  // The inserted record gets 6, one past the highest copied number, although only three records
  // were copied.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 5, 6}));
  ASSERT_EQ(CloseCursor(c), kOk);
  // The save-as name must be new.
  EXPECT_EQ(RestructureTable(db_, d, made), kTargetExists);
}

}  // namespace
}  // namespace vorn::vxe
