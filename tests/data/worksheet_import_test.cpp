/*
 * Builds worksheet files in memory, record by record, and checks how the importer reads them.
 * Small byte builders nest into one another to give records, which the tests join into whole files
 * after kBof. The scan tests pass these bytes to ScanWorksheet; the column test takes its result
 * on through SettleWorksheetRange and DecideWorksheetColumns. The last test writes the bytes to
 * disk, runs ImportWorksheet over them and has Python read the resulting table.
 */
#include "data/workarea/commands/worksheet_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "tests/data/data_fixture.h"

namespace vorn::data {
namespace {

// Low byte first: Word(0x0406) gives the bytes 06 04. The braces matter, since parentheses would
// take the first character as a repeat count.
std::string Word(uint16_t w) { return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)}; }
// The length counts the data alone, not the four bytes of type and length before it. It has 16
// bits, so data beyond 65535 bytes would get a wrapped length.
std::string Record(uint16_t type, const std::string& data) { return Word(type) + Word(static_cast<uint16_t>(data.size())) + data; }
// Five bytes (format, column, row) precede the value; column and row count from 0.
std::string Cell(uint16_t type, uint8_t format, uint16_t column, uint16_t row, const std::string& value) {
  return Record(type, std::string(1, static_cast<char>(format)) + Word(column) + Word(row) + value);
}
// Copies the eight bytes in the host's own order, so zero bytes inside the number survive.
std::string Double(double d) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &d, 8);
  return s;
}
// The text is stored between a leading apostrophe and a closing NUL, neither of which the scan
// returns. The NUL is added as a counted string because appending the literal "\0" would add
// nothing.
std::string Label(uint16_t column, uint16_t row, const std::string& text) {
  return Cell(15, 0xFF, column, row, "'" + text + std::string(1, '\0'));
}
std::string Number(uint8_t format, uint16_t column, uint16_t row, double d) { return Cell(14, format, column, row, Double(d)); }
const std::string kBof = Record(0, Word(0x0406));
std::string Range(uint16_t c1, uint16_t r1, uint16_t c2, uint16_t r2) {
  return Record(6, Word(c1) + Word(r1) + Word(c2) + Word(r2));
}

TEST(WorksheetScan, DamagedAndRefusedFilesGiveTheirErrors) {
  const std::string body = Range(0, 0, 1, 1) + Label(0, 0, "A") + Record(1, "");
  // An expected 0 means the file is accepted. "Length past the end" announces 50 bytes and
  // supplies 3; "short cell" has 2 data bytes where the cell's fixed part alone takes 5. The range
  // record is 4 + 8 = 12 bytes long, so substr(0, 12) puts the later password record directly
  // behind it.
  const struct {
    const char* what;
    std::string bytes;
    unsigned expected;
  } cases[] = {
      {"empty", "", 11},
      {"first record not the beginning", Label(0, 0, "A") + kBof + body, 11},
      {"length past the end", kBof + Range(0, 0, 1, 1) + Word(15) + Word(50) + "'AB", 11},
      {"header cut short", kBof + Range(0, 0, 1, 1) + "\x0f", 11},
      {"no active range", kBof + Label(0, 0, "A") + Record(1, ""), 11},
      {"short cell", kBof + Range(0, 0, 1, 1) + Record(14, "\xff\x01"), 11},
      {"password second", kBof + Record(75, "pw") + body, 247},
      {"password later is no protection", kBof + body.substr(0, 12) + Record(75, "pw") + body.substr(12), 0},
      {"a long record is skipped", kBof + Record(99, std::string(3000, 'x')) + body, 0},
  };
  for (const auto& c : cases) {
    WorksheetScan scan;
    EXPECT_EQ(ScanWorksheet(c.bytes, scan), c.expected) << c.what;
  }
}

TEST(WorksheetScan, ReadsTheRangeNamesAndCells) {
  // The name is padded to 16 bytes (6 + 10 NULs) before its corners: column 1, row 2 to column 3,
  // row 4 reads as B3:D5. The type 16 cell holds NaN, and the type 51 record after it supplies its
  // text.
  const std::string bytes = kBof + Range(0, 0, 27, 9) +
                            Record(11, std::string("TOTALS").append(10, '\0') + Word(1) + Word(2) + Word(3) + Word(4)) +
                            Label(0, 0, "NAME") + Cell(16, 0xFF, 1, 0, Double(std::nan("")) + Word(0)) +
                            Record(51, std::string("\xff") + Word(1) + Word(0) + "DONE" + std::string(1, '\0')) +
                            Number(0x72, 2, 3, 45000) + Record(1, "") + Label(5, 5, "after the end");
  WorksheetScan scan;
  ASSERT_EQ(ScanWorksheet(bytes, scan), 0u);
  EXPECT_EQ(scan.first, "A1");
  EXPECT_EQ(scan.last, "AB10");
  ASSERT_EQ(scan.names.size(), 2u);
  EXPECT_EQ(scan.names[0].first + ":" + scan.names[0].last, "A1:AB10");
  EXPECT_EQ(scan.names[1].name + " " + scan.names[1].first + ":" + scan.names[1].last, "TOTALS B3:D5");
  // Three, not five: "DONE" joins the cell before it, and the label behind the type 1 record is
  // not read.
  ASSERT_EQ(scan.cells.size(), 3u);
  EXPECT_EQ(scan.cells[0].text, "NAME");
  EXPECT_TRUE(scan.cells[1].textResult);
  EXPECT_EQ(scan.cells[1].text, "DONE");
  EXPECT_EQ(scan.cells[2].row, 3);
  EXPECT_EQ(scan.cells[2].number, 45000);
}

TEST(WorksheetRange, CellReferencesAndRanges) {
  // IV is the last column, 9 * 26 + 22 - 1 = 255, so IW is refused; row 8192 becomes 8191. Lower
  // case is accepted, but CellReference writes capitals, hence the comparison with the upper-cased
  // text.
  const struct {
    const char* text;
    bool valid;
    uint16_t column, row;
  } refs[] = {{"A1", true, 0, 0},     {"z9", true, 25, 8},  {"AA1", true, 26, 0}, {"IV8192", true, 255, 8191},
              {"IW1", false, 0, 0},   {"1A", false, 0, 0},  {"A0", false, 0, 0},  {"A", false, 0, 0},
              {"", false, 0, 0},      {"A1B", false, 0, 0}, {"ABC1", false, 0, 0}, {"A99999999", false, 0, 0}};
  for (const auto& r : refs) {
    uint16_t column = 0, row = 0;
    ASSERT_EQ(ParseCellReference(r.text, column, row), r.valid) << r.text;
    if (!r.valid) continue;
    EXPECT_EQ(column, r.column) << r.text;
    EXPECT_EQ(row, r.row) << r.text;
    std::string upper = r.text;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(CellReference(column, row), upper);
  }
  WorksheetRange range;
  // Columns and rows are put in order separately: C5 and A2 give columns 0 to 2 and rows 1 to 4.
  ASSERT_EQ(SettleWorksheetRange("C5", "A2", range), 0u);  // given in reverse
  EXPECT_EQ(range.firstColumn, 0);
  EXPECT_EQ(range.lastColumn, 2);
  EXPECT_EQ(range.firstRow, 1);
  EXPECT_EQ(range.lastRow, 4);
  EXPECT_EQ(SettleWorksheetRange("1A", "C5", range), 9985u);
  EXPECT_EQ(SettleWorksheetRange("A1", "", range), 9985u);
}

TEST(WorksheetColumns, TypesFollowTheCellsOfEachColumn) {
  WorksheetScan scan;
  const std::string bytes =
      kBof + Range(0, 0, 5, 2) + Label(0, 0, "  First name") + Label(1, 0, "AGE") + Label(2, 0, "BORN") +
      Label(3, 0, "PAID") + Label(4, 0, "MIXED") + Label(0, 1, "ANN") + Label(0, 2, "BARBARA") +
      Cell(13, 0xFF, 1, 1, Word(31)) + Number(0x02, 1, 2, 42.5) + Number(0x72, 2, 1, 45000) +
      Number(0xF3, 2, 2, 45001) + Number(0x22, 3, 1, 9.5) + Number(0x00, 4, 1, 123456) + Label(4, 2, "ok") +
      Record(1, "");
  ASSERT_EQ(ScanWorksheet(bytes, scan), 0u);
  WorksheetRange range;
  ASSERT_EQ(SettleWorksheetRange(scan.first, scan.last, range), 0u);
  const std::vector<WorksheetColumn> header = DecideWorksheetColumns(scan, range, true, 4, 254);
  ASSERT_EQ(header.size(), 6u);
  // Leading blanks leave the label, and the header does not widen its column: "First name" gets 7
  // from BARBARA. MIXED turns to text because of "ok" and needs 6 for 123456. The sixth column has
  // no cells, so it gets a numbered name and width 1.
  const struct {
    const char* name;
    char type;
    int width, decimals;
  } expected[] = {{"First name", 'C', 7, 0}, {"AGE", 'N', 15, 4}, {"BORN", 'D', 8, 0},
                  {"PAID", 'N', 15, 2},      {"MIXED", 'C', 6, 0}, {"FIELD006", 'C', 1, 0}};
  for (size_t i = 0; i < header.size(); ++i) {
    EXPECT_EQ(header[i].name, expected[i].name) << i;
    EXPECT_EQ(header[i].type, expected[i].type) << i;
    EXPECT_EQ(header[i].width, expected[i].width) << i;
    EXPECT_EQ(header[i].decimals, expected[i].decimals) << i;
  }
  // Without a header row its labels are data: every column is text, and
  // named by its number.
  const std::vector<WorksheetColumn> plain = DecideWorksheetColumns(scan, range, false, 4, 5);
  EXPECT_EQ(plain[0].name, "FIELD001");
  EXPECT_EQ(plain[1].type, 'C');
  EXPECT_EQ(plain[0].width, 5);  // cut at the widest a field may be
}

// The import makes its table in the current folder; a header row's labels
// name the fields unless the engine refuses one of them.
class WorksheetImportTest : public DataLayerTest {};

TEST_F(WorksheetImportTest, HeaderLabelsNameTheFieldsOrAllAreNumbered) {
  Start();
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  // The blank in "First name" makes the engine refuse it, and then AGE loses its label too. The
  // closing 2 is the record count, without the header row.
  const struct {
    const char* first;
    const char* fields;
  } cases[] = {{"NAME", "NAME AGE 2"}, {"First name", "FIELD001 FIELD002 2"}};
  for (const auto& c : cases) {
    const std::string bytes = kBof + Range(0, 0, 1, 2) + Label(0, 0, c.first) + Label(1, 0, "AGE") +
                              Label(0, 1, "ANN") + Cell(13, 0xFF, 1, 1, Word(31)) + Label(0, 2, "BOB") +
                              Cell(13, 0xFF, 1, 2, Word(42)) + Record(1, "");
    WriteBytes("h.wj2", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    std::string table;
    EXPECT_EQ(RaisedError([&] { ImportWorksheet(Path("h.wj2"), 0x9002, table); }), 0u) << c.first;
    // The import chooses the table's name itself and returns the full path; the leaf after the
    // slash is what RunPython takes.
    ASSERT_EQ(table.rfind(folder_ + "/ZQV", 0), 0u) << table;
    const std::string leaf = table.substr(folder_.size() + 1);
    EXPECT_EQ(RunPython(leaf, "t = dbfread.DBF(path)\nprint(' '.join(t.field_names), len(list(t)))"),
              std::string(c.fields) + "\n");
    std::remove(table.c_str());
  }
  // A range outside what a worksheet can hold and a wrong mode.
  std::string table;
  EXPECT_EQ(RaisedError([&] { ImportWorksheet(Path("h.wj2"), 0x9000, table, std::make_pair("A1", "1A")); }), 9985u);
  EXPECT_EQ(RaisedError([&] { ImportWorksheet(Path("h.wj2"), 0x3000, table); }), 11u);
  // Neither failed call has put a name into the output argument.
  EXPECT_TRUE(table.empty());
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
}  // namespace vorn::data
