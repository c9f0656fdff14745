// The table converter library as COPY TO loads it: its export called on
// tables the engine made in the test (the library reaches the test's own
// engine), the worksheet checked byte for byte and read back by an outside
// spreadsheet program where one is installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/os/codepage.h"
#include "host/os/modules.h"
#include "tableconvert/worksheet_writer.h"
#include "tests/vxe/vxe_fixture.h"

namespace vorn::vxe {
namespace {

using ConvertFn = uint32_t (*)(const char*, const char*, uint32_t);

ConvertFn Converter() {
  static ConvertFn convert = [] {
    const std::string path = VORN_TABLECAST;
    HMODULE module = LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
    return module ? reinterpret_cast<ConvertFn>(GetProcAddress(module, "DbiExFileConvert")) : nullptr;
  }();
  return convert;
}

// One record of the worksheet: its opcode and data bytes.
struct SheetRecord {
  uint16_t opcode = 0;
  std::vector<uint8_t> data;
  uint16_t Word(size_t at) const { return static_cast<uint16_t>(data[at] | data[at + 1] << 8); }
  uint16_t Column() const { return Word(1); }
  uint16_t Row() const { return Word(3); }
  double Number() const {
    double d;
    std::memcpy(&d, &data[5], sizeof d);
    return d;
  }
  std::string Label() const { return std::string(data.begin() + 6, data.end() - 1); }
};

std::vector<SheetRecord> Records(const std::vector<uint8_t>& bytes) {
  std::vector<SheetRecord> out;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    SheetRecord r;
    r.opcode = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    const size_t length = static_cast<size_t>(bytes[at + 2] | bytes[at + 3] << 8);
    EXPECT_LE(at + 4 + length, bytes.size());
    r.data.assign(bytes.begin() + static_cast<long>(at + 4), bytes.begin() + static_cast<long>(at + 4 + length));
    out.push_back(std::move(r));
    at += 4 + length;
  }
  EXPECT_EQ(at, bytes.size());
  return out;
}

class TableExportTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    ASSERT_NE(Converter(), nullptr);
  }
  void TearDown() override {
    SetHostCodePage(1252);
    VxeTest::TearDown();
  }
  uint32_t Convert(const std::string& table, const std::string& target, uint32_t flag = 0) {
    return Converter()(Path(table).c_str(), Path(target).c_str(), flag);
  }
  void Append(CursorHandle c, const std::vector<FieldValue>& values) { AppendValues(c, values); }
  static EngineDate Date(int year, int month, int day) {
    EngineDate d;
    EXPECT_EQ(DateEncode(static_cast<uint16_t>(month), static_cast<uint16_t>(day), static_cast<int16_t>(year), d), kOk);
    return d;
  }
  // NAME A10, QTY short, PRICE number, DAY date, OK logical (a .db table,
  // whose short integers are the 16-bit kind) with "Apple", -7, 12.5,
  // 2000-01-01, true.
  void MakeFixture(const std::string& name) {
    TableDesc t;
    t.name = name;
    t.fields = {Field("NAME", kLogicalString, 10), Field("QTY", kLogicalInt16), Field("PRICE", kLogicalFloat),
                Field("DAY", kLogicalDate), Field("OK", kLogicalBool)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    CursorHandle c = Open(name);
    Append(c, {std::string("Apple"), int32_t{-7}, 12.5, Date(2000, 1, 1), int16_t{1}});
    ASSERT_EQ(CloseCursor(c), kOk);
  }
};

std::vector<uint8_t> FixtureBytes(uint8_t version) {
  return {
      0x00, 0x00, 0x02, 0x00, version, 0x06,                                          // beginning
      0x06, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00,         // range
      0x0F, 0x00, 0x0B, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, '\'', 'N', 'A', 'M', 'E', 0x00,
      0x0F, 0x00, 0x0A, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x00, '\'', 'Q', 'T', 'Y', 0x00,
      0x0F, 0x00, 0x0C, 0x00, 0xFF, 0x02, 0x00, 0x00, 0x00, '\'', 'P', 'R', 'I', 'C', 'E', 0x00,
      0x0F, 0x00, 0x0A, 0x00, 0xFF, 0x03, 0x00, 0x00, 0x00, '\'', 'D', 'A', 'Y', 0x00,
      0x0F, 0x00, 0x09, 0x00, 0xFF, 0x04, 0x00, 0x00, 0x00, '\'', 'O', 'K', 0x00,
      0x0F, 0x00, 0x0C, 0x00, 0xFF, 0x00, 0x00, 0x01, 0x00, '\'', 'A', 'p', 'p', 'l', 'e', 0x00,
      0x0D, 0x00, 0x0A, 0x00, 0xFF, 0x01, 0x00, 0x01, 0x00, 0xF9, 0xFF, 0xFF, 0xFF, 0x00,  // -7
      0x0E, 0x00, 0x0E, 0x00, 0xFF, 0x02, 0x00, 0x01, 0x00,                               // 12.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40, 0x00,
      0x0E, 0x00, 0x0E, 0x00, 0xF2, 0x03, 0x00, 0x01, 0x00,                               // 36526, a date
      0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 0x00,
      0x0F, 0x00, 0x08, 0x00, 0xFF, 0x04, 0x00, 0x01, 0x00, '\'', 'T', 0x00,
      0x01, 0x00, 0x00, 0x00,  // end
  };
}

TEST_F(TableExportTest, WritesTheFixtureByteForByte) {
  MakeFixture("fix.db");
  ASSERT_EQ(Convert("fix.db", "out.wj2", 0), 0u);
  EXPECT_EQ(Bytes("out.wj2"), FixtureBytes(0x01));
  ASSERT_EQ(Convert("fix.db", "out.wj3", 1), 0u);
  EXPECT_EQ(Bytes("out.wj3"), FixtureBytes(0x02));
  // The file is written beside the target under another name and renamed:
  // nothing else is left in the folder.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.path().extension() == ".tmp";
  EXPECT_EQ(files, 0u);
}

// Serial days by the worksheet's rule; a blank date is what the engine
// leaves in the buffer (zero, no date), which gives 0.
TEST_F(TableExportTest, DatesBecomeSerialDays) {
  TableDesc t;
  t.name = "days";
  t.fields = {Field("DAY", kNativeDate)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("days");
  const struct {
    int year, month, day;
    double serial;
  } cases[] = {{1900, 1, 1, 1}, {2000, 1, 1, 36526}, {1900, 3, 1, 60}, {2024, 2, 29, 45351}, {1899, 12, 31, 365}};
  for (const auto& k : cases) Append(c, {Date(k.year, k.month, k.day)});
  Append(c, {std::monostate{}});
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(Convert("days.dbf", "days.wj2"), 0u);
  std::vector<double> serials;
  for (const SheetRecord& r : Records(Bytes("days.wj2"))) {
    if (r.opcode != tableconvert::kOpNumber) continue;
    EXPECT_EQ(r.data[0], tableconvert::kFormatDate);
    EXPECT_EQ(r.Row(), serials.size() + 1);
    serials.push_back(r.Number());
  }
  EXPECT_EQ(serials, (std::vector<double>{1, 36526, 60, 45351, 365, 0}));
}

// Cells only in columns 0-254 and rows 0-8191, the range stating the full
// counts (the row word 65535 past that); a field of another kind (a memo)
// leaves its column empty and the fields after it keep theirs.
TEST_F(TableExportTest, CellLimitsAndSkippedKinds) {
  TableDesc wide;
  wide.name = "wide";
  wide.level = 7;
  for (int i = 0; i < 300; ++i) wide.fields.push_back(Field(("F" + std::to_string(i)).c_str(), kNativeNumeric, 4));
  ASSERT_EQ(CreateTable(db_, false, wide), kOk);
  CursorHandle c = Open("wide");
  Append(c, std::vector<FieldValue>(300, FieldValue{1.0}));
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(Convert("wide.dbf", "wide.wj2"), 0u);
  std::vector<SheetRecord> records = Records(Bytes("wide.wj2"));
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[1].Word(4), 299);
  EXPECT_EQ(records[1].Word(6), 1);
  size_t names = 0, numbers = 0;
  for (const SheetRecord& r : records) {
    if (r.opcode != tableconvert::kOpLabel && r.opcode != tableconvert::kOpNumber) continue;
    EXPECT_LE(r.Column(), 254);
    (r.opcode == tableconvert::kOpLabel ? names : numbers)++;
  }
  EXPECT_EQ(names, 255u);
  EXPECT_EQ(numbers, 255u);

  TableDesc tall;
  tall.name = "tall";
  tall.fields = {Field("N", kNativeNumeric, 6), Field("NOTE", kNativeMemo), Field("T", kNativeChar, 2)};
  ASSERT_EQ(CreateTable(db_, false, tall), kOk);
  c = Open("tall", true);
  for (int i = 1; i <= 70000; ++i) Append(c, {double(i), std::monostate{}, std::string("x")});
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(Convert("tall.dbf", "tall.wj2"), 0u);
  records = Records(Bytes("tall.wj2"));
  EXPECT_EQ(records[1].Word(4), 2);
  EXPECT_EQ(records[1].Word(6), 65535);
  uint16_t lastRow = 0;
  size_t cells = 0;
  for (const SheetRecord& r : records) {
    if (r.opcode != tableconvert::kOpLabel && r.opcode != tableconvert::kOpNumber) continue;
    ++cells;
    if (r.Row() > 0) {
      EXPECT_NE(r.Column(), 1) << "the memo's column";
      EXPECT_EQ(r.opcode == tableconvert::kOpNumber ? 0 : 2, r.Column());
    }
    if (r.opcode == tableconvert::kOpNumber) {
      EXPECT_EQ(r.Number(), r.Row());
    }
    lastRow = std::max(lastRow, r.Row());
  }
  EXPECT_EQ(lastRow, 8191);
  EXPECT_EQ(cells, 3u + 8191u * 2u);
}

// A label keeps 241 bytes at most, and a double-byte character is never
// cut between its two bytes.
TEST(WorksheetLabels, CutAtCharacterBoundaries) {
  using tableconvert::LabelCut;
  EXPECT_EQ(LabelCut(std::string(300, 'a'), 1252), 241u);
  EXPECT_EQ(LabelCut(std::string(241, 'a'), 932), 241u);
  // Bytes 240 and 241 are one character: the text ends before it.
  EXPECT_EQ(LabelCut(std::string(240, 'a') + "\x82\xa0" + std::string(20, 'b'), 932), 240u);
  // A pair at 239-240 ends at 241, a boundary.
  EXPECT_EQ(LabelCut(std::string(239, 'a') + "\x82\xa0" + std::string(20, 'b'), 932), 241u);
  // A trail byte in the lead range is paired, not taken for a lead.
  std::string pairs;
  for (int i = 0; i < 130; ++i) pairs += "\x88\x9f";
  EXPECT_EQ(LabelCut(pairs, 932), 240u);
}

TEST_F(TableExportTest, LongTextsThroughTheLibrary) {
  ASSERT_TRUE(SetHostCodePage(932));
  TableDesc t;
  t.name = "texts";
  t.fields = {Field("T", kNativeChar, 254)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("texts");
  Append(c, {std::string(254, 'a')});
  Append(c, {std::string(240, 'a') + "\x82\xa0" + "bb"});
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(Convert("texts.dbf", "texts.wj2"), 0u);
  std::vector<size_t> lengths;
  for (const SheetRecord& r : Records(Bytes("texts.wj2")))
    if (r.opcode == tableconvert::kOpLabel && r.Row() > 0) lengths.push_back(r.Label().size());
  EXPECT_EQ(lengths, (std::vector<size_t>{241, 240}));
}

// Failures answer the engine's result and leave no worksheet: a table that
// does not open, a target that cannot be made, a target that cannot be
// replaced (a folder of that name, which stays as it was).
TEST_F(TableExportTest, FailuresLeaveNoWorksheet) {
  EXPECT_EQ(Convert("nosuch.dbf", "a.wj2"), kTableNotFound);
  EXPECT_FALSE(std::filesystem::exists(Path("a.wj2")));
  MakeFixture("fix.db");
  EXPECT_EQ(Convert("fix.db", "missing/b.wj2"), 0x2406u);
  ASSERT_TRUE(std::filesystem::create_directory(Path("c.wj2")));
  EXPECT_EQ(Convert("fix.db", "c.wj2"), 0x2406u);
  EXPECT_TRUE(std::filesystem::is_directory(Path("c.wj2")));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.path().extension() == ".tmp";
  EXPECT_EQ(files, 0u);
  // An existing worksheet is replaced whole.
  WriteBytes("d.wj2", std::vector<uint8_t>(5000, 0xAA));
  ASSERT_EQ(Convert("fix.db", "d.wj2"), 0u);
  EXPECT_EQ(Bytes("d.wj2"), FixtureBytes(0x01));
}

// A write that fails (here the file-size limit of the process, in a child)
// answers the engine's error and leaves neither the worksheet nor the
// temporary file.
TEST_F(TableExportTest, AFailedWriteAnswersItsError) {
  TableDesc t;
  t.name = "many";
  t.fields = {Field("T", kNativeChar, 200)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("many", true);
  for (int i = 0; i < 50; ++i) Append(c, {std::string(200, 'x')});
  ASSERT_EQ(CloseCursor(c), kOk);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(Convert("many.dbf", "many.wj2") == kDiskFull ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::exists(Path("many.wj2")));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.path().extension() == ".tmp";
  EXPECT_EQ(files, 0u);
}

// An empty table: the names, a range of last row 0, the end.
TEST_F(TableExportTest, EmptyTableHasItsNamesOnly) {
  TableDesc t;
  t.name = "empty";
  t.fields = {Field("A", kNativeChar, 3)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  ASSERT_EQ(Convert("empty.dbf", "empty.wj2"), 0u);
  EXPECT_EQ(Bytes("empty.wj2"), (std::vector<uint8_t>{0x00, 0x00, 0x02, 0x00, 0x01, 0x06, 0x06, 0x00, 0x08, 0x00,
                                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00,
                                                       0x08, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, '\'', 'A', 0x00,
                                                       0x01, 0x00, 0x00, 0x00}));
}

// An outside spreadsheet program reads the records (it knows them under
// the version words of its own kind, so a copy is given 0x0406).
class OutsideReaderTest : public TableExportTest {
 protected:
  std::string ReadBack(const std::string& sheet) {
    std::vector<uint8_t> bytes = Bytes(sheet);
    bytes[4] = 0x06;
    bytes[5] = 0x04;
    WriteBytes("patched.wk1", bytes);
    const std::string csv = Path("patched.csv");
    testing_files::RunShell("HOME=" + folder_ + " ssconvert --export-type=Gnumeric_stf:stf_csv " +
                            Path("patched.wk1") + " " + csv + " 2>/dev/null");
    std::ifstream in(csv);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(OutsideReaderTest, SpreadsheetProgramReadsTheWorksheet) {
  if (access("/usr/bin/ssconvert", X_OK) != 0) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  MakeFixture("fix.db");
  ASSERT_EQ(Convert("fix.db", "fix.wj2"), 0u);
  EXPECT_EQ(ReadBack("fix.wj2"), "NAME,QTY,PRICE,DAY,OK\nApple,-7,12.5,2000/01/01,T\n");
  TableDesc t;
  t.name = "fifty";
  t.fields = {Field("N", kNativeNumeric, 4), Field("S", kNativeChar, 6)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("fifty");
  std::string expected = "N,S\n";
  for (int i = 1; i <= 50; ++i) {
    Append(c, {double(i * 3), "r" + std::to_string(i)});
    expected += std::to_string(i * 3) + ",r" + std::to_string(i) + "\n";
  }
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(Convert("fifty.dbf", "fifty.wj2"), 0u);
  EXPECT_EQ(ReadBack("fifty.wj2"), expected);
}

}  // namespace
}  // namespace vorn::vxe
