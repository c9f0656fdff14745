// ALTER TABLE restructures a level-7 DBF table and a .db table the same way:
// the records, memos and binary values, the validity checks and the indexes
// of the fields that stay are kept, those of a dropped field go; a name
// without an extension finds the .db table when there is no DBF of it.
#include "tests/data/data_fixture.h"

namespace vorn::data {
namespace {

// Builds one table per format through the engine calls, alters it with SQL and reads everything
// back through a new cursor. The fixture helpers wrap the three recurring jobs: running a
// statement, opening a table and fetching a whole blob. Both formats go through the same loop, and
// a row of format data supplies the type codes and widths that differ. The last part relies on
// tc.db still being there after the loop.
class AlterTableTest : public DataLayerTest {
 protected:
  vxe::Result Sql(const std::string& text) {
    vxe::StatementHandle s = 0;
    // Any result but zero is a failure. Nothing has been allocated then, so there is no statement
    // to free.
    if (vxe::Result r = vxe::AllocStatement(Database()->handle, vxe::kQueryLanguageSql, s)) return r;
    vxe::Result r = vxe::Prepare(s, text);
    // A failed Prepare skips Execute, but the statement is freed on both paths and the first error
    // is what the caller gets.
    if (r == vxe::kOk) r = vxe::Execute(s, nullptr);
    vxe::FreeStatement(s);
    return r;
  }
  vxe::CursorHandle Open(const std::string& table) {
    vxe::OpenTableArgs a;
    a.name = table;
    vxe::CursorHandle c = 0;
    EXPECT_EQ(vxe::OpenTable(Database()->handle, a, c), 0);
    return c;
  }
  // The blob is opened, measured, read and freed against the same record buffer, so this must
  // finish before the caller loads the next record into it. An empty blob skips the read and gives
  // an empty string.
  static std::string Blob(vxe::CursorHandle c, std::vector<uint8_t>& rec, uint16_t field) {
    EXPECT_EQ(vxe::OpenBlob(c, rec.data(), field, 1), 0);
    uint32_t size = 0, read = 0;
    EXPECT_EQ(vxe::BlobSize(c, rec.data(), field, size), 0);
    std::string bytes(size, '\0');
    if (size) {
      EXPECT_EQ(vxe::GetBlob(c, rec.data(), field, 0, size, bytes.data(), read), 0);
    }
    vxe::FreeBlob(c, rec.data(), field);
    return bytes;
  }
};

// A level of 0 marks the .db table; the test derives its dbf switch from that.
struct Format {
  const char* table;
  int level;
  uint16_t alpha, number, memo, binary;
  int16_t memoWidth;
};

TEST_F(AlterTableTest, BothFormatsKeepRecordsBlobsChecksAndIndexes) {
  Start();
  const Format formats[] = {
      {"t7.dbf", 7, vxe::kNativeChar, vxe::kNativeNumeric, vxe::kNativeMemo, vxe::kNativeBinary, 10},
      {"tc.db", 0, 0x101, 0x102, 0x106, 0x107, 1},
  };
  // The length is passed because the first byte is NUL, which would end a plain C string at once.
  // The control bytes and the CR LF show that binary data is not treated as text.
  const std::string picture("\x00\x01\x1A\r\n\xFF tail", 10);
  for (const Format& f : formats) {
    SCOPED_TRACE(f.table);
    const bool dbf = f.level != 0;
    vxe::TableDesc t;
    t.name = f.table;
    t.level = f.level;
    t.fields = {TableField("NAME", f.alpha, 10), TableField("AGE", f.number, dbf ? 3 : 0),
                TableField("NOTES", f.memo, f.memoWidth), TableField("PIC", f.binary, dbf ? 10 : 0)};
    if (dbf) {
      // Same rules as in the other branch, but with the limits and the default as text: NAME is
      // required, AGE runs from 0 to 130 and defaults to 18.
      t.checks = {vxe::FieldCheck{1, true, {}, {}, {}, {}}, vxe::FieldCheck{2, false, "0", "130", "18", {}}};
    } else {
      vxe::ValidityCheck name, age;
      name.field = 1;
      name.required = true;
      age.field = 2;
      age.hasMin = age.hasMax = age.hasDefault = true;
      age.minimum = 0.0, age.maximum = 130.0, age.defaultValue = 18.0;
      t.validity = {name, age};
    }
    ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
    // The tag exists before the first insert, so the records enter the index as they are added.
    AddTag(f.table, "BYNAME", 1);
    vxe::CursorHandle c = Open(f.table);
    vxe::CursorProps p;
    ASSERT_EQ(vxe::GetCursorProps(c, p), 0);
    std::vector<uint8_t> rec(p.recordSize);
    // Inserted against the alphabet, so that reading ANN first later proves the index order and
    // not the record order.
    for (const char* name : {"BOB", "ANN"}) {
      ASSERT_EQ(vxe::InitRecord(c, rec.data()), 0);
      const vxe::FieldValue n = std::string(name), age = 40.0;
      ASSERT_EQ(vxe::PutField(c, 1, rec.data(), &n), 0);
      ASSERT_EQ(vxe::PutField(c, 2, rec.data(), &age), 0);
      const std::string notes = std::string("notes of ") + name + "\r\n";
      ASSERT_EQ(vxe::OpenBlob(c, rec.data(), 3, 0), 0);
      ASSERT_EQ(vxe::PutBlob(c, rec.data(), 3, 0, static_cast<uint32_t>(notes.size()), notes.data()), 0);
      ASSERT_EQ(vxe::OpenBlob(c, rec.data(), 4, 0), 0);
      ASSERT_EQ(vxe::PutBlob(c, rec.data(), 4, 0, static_cast<uint32_t>(picture.size()), picture.data()), 0);
      ASSERT_EQ(vxe::Insert(c, false, rec.data()), 0);
    }
    ASSERT_EQ(vxe::CloseCursor(c), 0);

    // The name is quoted because it contains a dot.
    ASSERT_EQ(Sql(std::string("ALTER TABLE \"") + f.table + "\" ADD email CHAR(20)"), 0);
    ASSERT_EQ(Sql(std::string("ALTER TABLE \"") + f.table + "\" DROP age"), 0);
    c = Open(f.table);
    // Adding and dropping fields changes the record layout, so the properties are fetched again
    // for the new buffer size.
    ASSERT_EQ(vxe::GetCursorProps(c, p), 0);
    // The name's check stays; the age's went with its field.
    if (dbf) {
      vxe::FieldProperties props;
      ASSERT_EQ(vxe::GetFieldProperties(c, props), 0);
      ASSERT_EQ(props.standard.size(), 1u);
      EXPECT_EQ(props.standard[0].field, 1);
      EXPECT_EQ(props.standard[0].kind, vxe::kPropertyRequired);
    } else {
      std::vector<vxe::ValidityCheck> checks;
      ASSERT_EQ(vxe::GetValidityChecks(c, checks), 0);
      ASSERT_EQ(checks.size(), 1u);
      EXPECT_EQ(checks[0].field, 1);
      EXPECT_TRUE(checks[0].required);
    }
    std::vector<vxe::FieldDesc> fields;
    ASSERT_EQ(vxe::GetFieldDescs(c, fields), 0);
    std::vector<std::string> names;
    for (const vxe::FieldDesc& d : fields) names.push_back(d.name);
    // The new column was written as "email"; upper case on both sides keeps the check independent
    // of the case a format stores.
    for (std::string& n : names)
      for (char& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(names, (std::vector<std::string>{"NAME", "NOTES", "PIC", "EMAIL"}));
    // In the order of the kept index.
    ASSERT_EQ(vxe::SwitchToIndex(c, "", "BYNAME", false), 0);
    rec.assign(p.recordSize, 0);
    std::vector<std::string> read;
    // Any nonzero result ends the loop, an error as well as the end of the table; the comparison
    // of the names afterwards catches a loop that stopped early.
    while (vxe::GetNext(c, false, rec.data(), nullptr) == 0) {
      vxe::FieldValue v;
      bool blank = false;
      ASSERT_EQ(vxe::GetField(c, 1, rec.data(), v, blank), 0);
      std::string name = std::get<std::string>(v);
      // Cuts trailing blanks: "BOB" followed by blanks has its last other character at 2, so
      // erasing starts at 3. An all-blank name gives npos, which wraps to 0 and empties the
      // string.
      name.erase(name.find_last_not_of(' ') + 1);
      read.push_back(name);
      // With AGE gone, the memo has moved from field 3 to 2 and the picture from 4 to 3.
      EXPECT_EQ(Blob(c, rec, 2), "notes of " + name + "\r\n");
      EXPECT_EQ(Blob(c, rec, 3), picture);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"ANN", "BOB"}));
    ASSERT_EQ(vxe::CloseCursor(c), 0);
  }
  // Without an extension the .db table is found, as an open finds it.
  EXPECT_EQ(Sql("ALTER TABLE tc ADD x CHAR(1)"), 0);
  vxe::CursorHandle c = Open("tc.db");
  vxe::CursorProps p;
  ASSERT_EQ(vxe::GetCursorProps(c, p), 0);
  // Four fields at first, plus email, minus age, plus x.
  EXPECT_EQ(p.fieldCount, 5);
  ASSERT_EQ(vxe::CloseCursor(c), 0);
  EXPECT_EQ(Sql("ALTER TABLE nosuch ADD x CHAR(1)"), vxe::kTableNotFound);
}

}  // namespace
}  // namespace vorn::data
