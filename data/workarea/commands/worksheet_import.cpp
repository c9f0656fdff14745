/*
 * Turns the bytes of a worksheet file into a new table in the current folder. ImportWorksheet
 * drives it: ScanWorksheet walks the records into cells and ranges, SettleWorksheetRange turns two
 * corner references into ordered numbers, DecideWorksheetColumns derives a field for each column,
 * and the rows are then inserted through the engine. Columns and rows are 0-based inside and take
 * the "A1" form as text. The scan returns error numbers, while the import raises them. The
 * worksheet is parsed in full before a file is created, so a damaged worksheet leaves no table
 * behind.
 */
#include "data/workarea/commands/worksheet_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "data/engine/data_objects.h"
#include "data/engine/error_mapping.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "host/langdriver/langdriver.h"
#include "host/os/text.h"
#include "platform/locale.h"
#include "resources/strings.h"
#include "vxe/cursor.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

// The values are the type words stored in the file. The five cell types must stay consecutive from
// kBlankCell to kFormulaCell, because ScanWorksheet indexes its table of least lengths by type -
// kBlankCell.
enum RecordType : uint16_t {
  kBeginningOfFile = 0,
  kEndOfFile = 1,
  kActiveRange = 6,
  kNamedRange = 11,
  kBlankCell = 12,
  kIntegerCell = 13,
  kNumberCell = 14,
  kLabelCell = 15,
  kFormulaCell = 16,
  kFormulaString = 51,
  kPassword = 75,
  kSkipped = 0xFFFF,  // a record too long to be one of ours
};
constexpr size_t kLongestRecord = 2080;
// Runtime error numbers: ScanWorksheet and SettleWorksheetRange return some of them as results,
// and 0 means success.
constexpr unsigned kNotAWorksheet = 11, kProtected = 247, kBadRange = 9985, kReadError = 187;
constexpr unsigned kNameOfWholeRange = 34020;
constexpr uint16_t kMaxColumn = 255;    // IV
constexpr uint32_t kMaxRow = 65535;     // 0-based

// Reads a little-endian word whatever the host's byte order: bytes 34 12 (hex) give 0x1234. The
// caller must have checked that at + 1 lies within the string.
uint16_t Word(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

// Reads the records one by one; a record that runs past the end of the file
// makes the file damaged.
class RecordReader {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}
  // 1 a record, 0 the end, -1 damaged.
  int Next(uint16_t& type, std::string& data) {
    if (pos_ == bytes_.size()) return 0;
    // Each record starts with a four-byte header, the type word and then the length word. One to
    // three bytes left over therefore count as damage, not as the end.
    if (bytes_.size() - pos_ < 4) return -1;
    type = Word(bytes_, pos_);
    const size_t length = Word(bytes_, pos_ + 2);
    pos_ += 4;
    // pos_ never exceeds the size, so this subtraction cannot wrap. The test comes before the
    // length limit: an overlong record that also passes the end of the file is damage, not
    // something to skip.
    if (bytes_.size() - pos_ < length) return -1;
    if (length > kLongestRecord) {
      // The record is stepped over but still returned with a type of its own, so the caller's loop
      // sees it and ignores it.
      type = kSkipped;
      data.clear();
    } else {
      data.assign(bytes_, pos_, length);
    }
    pos_ += length;
    return 1;
  }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

// Text up to its terminating zero (or the end of the record).
std::string ZeroEnded(const std::string& data, size_t from) {
  if (from >= data.size()) return {};
  const size_t end = data.find('\0', from);
  return data.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Assembles the eight bytes from the last down to the first, so the stored little-endian double is
// read correctly on any host byte order. The caller must have checked that at + 8 bytes exist.
double DoubleAt(const std::string& data, size_t at) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<uint8_t>(data[at + static_cast<size_t>(i)]);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The top bit of the format byte plays no part in the choice, so 0x72 and 0xF2 give the same
// answer.
bool IsDateFormat(uint8_t format) {
  switch (format & 0x7F) {
    case 0x72: case 0x73: case 0x74: case 0x79: case 0x7A: return true;
    default: return false;
  }
}
// True for 0x20 to 0x2F, with or without the top bit.
bool IsCurrencyFormat(uint8_t format) { return ((format >> 4) & 7) == 2 && (format & 0x70) != 0x70; }

// Both corners belong to the range.
bool InRange(const WorksheetCell& c, const WorksheetRange& r) {
  return c.column >= r.firstColumn && c.column <= r.lastColumn && c.row >= r.firstRow && c.row <= r.lastRow;
}

// A number as a character field shows it.
std::string NumberText(double value) {
  // Fifteen significant digits keep binary rounding noise out of the text: 0.1 gives "0.1", not
  // "0.10000000000000001".
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Each double-byte blank of the host code page becomes two single blanks.
std::string LabelText(const std::string& text) {
  // The replacement has as many bytes as what it replaces, so the result is as long as the input.
  // DecideWorksheetColumns measures and ImportWorksheet stores through this same function, which
  // keeps widths and contents in step.
  if (!IsDbcsSystem()) return text;
  const uint32_t codePage = HostAnsiCodePage();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    // A lead byte that ends the text has no partner and is copied as a single byte.
    if (HostIsLeadByte(codePage, b) && i + 1 < text.size()) {
      if (b == 0x81 && static_cast<uint8_t>(text[i + 1]) == 0x40) {
        out += "  ";
      } else {
        out += text.substr(i, 2);
      }
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Takes a 0-based index and numbers from one: 0 gives FIELD001 and 255 gives FIELD256.
std::string NumberedFieldName(size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "FIELD%03zu", i + 1);
  return name;
}

// Closes the cursor when the import leaves, by error or not.
struct OpenCursor {
  // Zero means that no cursor was opened, and the destructor then does nothing.
  vxe::CursorHandle handle = 0;
  ~OpenCursor() {
    if (handle) vxe::CloseCursor(handle);
  }
};

void Check(vxe::Result r) {
  if (r != 0) EngineCheck(r, true);
}

// A new empty file of a unique name in the current folder, from the two
// templates in turn; created exclusively, so that no file of the user's is
// taken over.
std::string MakeTemporaryTableName() {
  // Kept between calls, so the two prefixes alternate over the whole run and not just within one
  // call.
  static bool second = false;
  char folder[4096];
  if (!getcwd(folder, sizeof folder)) ThrowRuntimeError(107);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const char* prefix = second ? "ZQV2" : "ZQV";
    second = !second;
    char leaf[32];
    // The process number separates concurrent processes and the counter separates attempts.
    // Neither guarantees a free name, so a failed exclusive open leads to another attempt, ten in
    // all.
    const unsigned unique = (static_cast<unsigned>(getpid()) * 31u + ++counter * 7919u) % 1000000u;
    std::snprintf(leaf, sizeof leaf, "%s%06u.dbf", prefix, unique);
    const std::string path = std::string(folder) + "/" + leaf;
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd >= 0) {
      close(fd);
      return path;
    }
  }
  ThrowRuntimeError(107);
}

}  // namespace

// Returns 0 or an error number. The result is reset first, and after an error it may hold the part
// read so far.
unsigned ScanWorksheet(const std::string& bytes, WorksheetScan& scan) {
  scan = WorksheetScan();
  RecordReader reader(bytes);
  uint16_t type = 0;
  std::string data;
  if (reader.Next(type, data) != 1 || type != kBeginningOfFile) return kNotAWorksheet;
  bool haveRange = false, second = true;
  std::vector<WorksheetNamedRange> named;
  for (;;) {
    const int got = reader.Next(type, data);
    if (got < 0) return kNotAWorksheet;
    if (got == 0 || type == kEndOfFile) break;
    // A password record is recognised only directly after the beginning record; further on it
    // falls to the default case and is ignored.
    if (second && type == kPassword) return kProtected;
    second = false;
    switch (type) {
      case kActiveRange: {
        if (data.size() < 8) return kNotAWorksheet;
        const uint16_t c1 = Word(data, 0), r1 = Word(data, 2), c2 = Word(data, 4), r2 = Word(data, 6);
        // A bad column in the active range fails the whole scan, whereas a named range with one is
        // merely dropped.
        if (c1 > kMaxColumn || c2 > kMaxColumn) return kBadRange;
        // The corners are kept as text so that the file's own range and one given by the caller
        // take the same path through SettleWorksheetRange. A later active range replaces an
        // earlier one.
        scan.first = CellReference(c1, r1);
        scan.last = CellReference(c2, r2);
        haveRange = true;
        break;
      }
      case kNamedRange: {
        if (data.size() < 24) return kNotAWorksheet;
        const uint16_t c1 = Word(data, 16), r1 = Word(data, 18), c2 = Word(data, 20), r2 = Word(data, 22);
        if (c1 > kMaxColumn || c2 > kMaxColumn) break;  // a name of no cells: left out
        named.push_back({ZeroEnded(data.substr(0, 16), 0), CellReference(c1, r1), CellReference(c2, r2)});
        break;
      }
      case kBlankCell: case kIntegerCell: case kNumberCell: case kLabelCell: case kFormulaCell: {
        // Least lengths for blank, integer, number, label and formula, in type order. The first
        // five bytes are format, column and row; an integer adds two bytes (7) and a number eight
        // (13). The reads below rely on this check.
        static constexpr size_t kLeast[] = {5, 7, 13, 5, 15};
        if (data.size() < kLeast[type - kBlankCell]) return kNotAWorksheet;
        WorksheetCell cell;
        cell.format = static_cast<uint8_t>(data[0]);
        cell.column = static_cast<uint8_t>(data[1]);
        cell.row = Word(data, 3);
        if (type == kIntegerCell) {
          cell.kind = WorksheetCell::kInteger;
          cell.number = static_cast<int16_t>(Word(data, 5));
        } else if (type == kNumberCell) {
          cell.kind = WorksheetCell::kNumber;
          cell.number = DoubleAt(data, 5);
        } else if (type == kLabelCell) {
          cell.kind = WorksheetCell::kLabel;
          cell.text = ZeroEnded(data, 5);
          // The first character places the label in its cell.
          if (!cell.text.empty() && std::strchr("'\"^\\|", cell.text[0])) cell.text.erase(0, 1);
        } else if (type == kFormulaCell) {
          cell.kind = WorksheetCell::kFormula;
          cell.number = DoubleAt(data, 5);
          // A formula whose stored number is not a number has a text result, which is expected in
          // a formula string record after it.
          cell.textResult = std::isnan(cell.number);
        }
        scan.cells.push_back(std::move(cell));
        break;
      }
      case kFormulaString: {
        if (data.size() < 5) return kNotAWorksheet;
        // The string record carries no link to its cell, so it belongs to the last cell read. It
        // is ignored unless that cell is a formula awaiting text.
        if (!scan.cells.empty() && scan.cells.back().kind == WorksheetCell::kFormula && scan.cells.back().textResult) {
          scan.cells.back().text = ZeroEnded(data, 5);
        }
        break;
      }
      default:
        break;
    }
  }
  if (!haveRange) return kNotAWorksheet;
  const std::u16string_view whole = ResourceString(kNameOfWholeRange);
  std::string wholeName;
  for (char16_t ch : whole) wholeName += static_cast<char>(ch < 0x80 ? ch : '?');
  // The whole active range comes first in the list, followed by the named ranges in file order.
  scan.names.push_back({wholeName, scan.first, scan.last});
  scan.names.insert(scan.names.end(), named.begin(), named.end());
  return 0;
}

// Accepts one or two letters and then digits, in either case, and sets the outputs only on
// success. "IV65536" gives column (8 + 1) * 26 + 21 = 255 and row 65535.
bool ParseCellReference(const std::string& text, uint16_t& column, uint16_t& row) {
  size_t i = 0;
  auto letter = [&](size_t at) {
    return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
  };
  if (!letter(0)) return false;
  unsigned c = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(text[0])) - 'A');
  i = 1;
  if (letter(1)) {
    c = (c + 1) * 26 + static_cast<unsigned>(std::toupper(static_cast<unsigned char>(text[1])) - 'A');
    i = 2;
  }
  if (c > kMaxColumn || i == text.size()) return false;
  uint32_t r = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    r = r * 10 + static_cast<uint32_t>(text[i] - '0');
    // Testing after each digit stops a long run of digits before r can overflow.
    if (r > kMaxRow + 1) return false;
  }
  if (r == 0) return false;
  column = static_cast<uint16_t>(c);
  row = static_cast<uint16_t>(r - 1);
  return true;
}

// The inverse of ParseCellReference: column 26, row 0 gives "AA1", and column 255 gives 'I' (255 /
// 26 = 9) and 'V' (255 % 26 = 21).
std::string CellReference(uint16_t column, uint16_t row) {
  std::string text;
  if (column >= 26) text += static_cast<char>('A' + column / 26 - 1);
  text += static_cast<char>('A' + column % 26);
  return text + std::to_string(static_cast<uint32_t>(row) + 1);
}

unsigned SettleWorksheetRange(const std::string& first, const std::string& last, WorksheetRange& range) {
  uint16_t c1, r1, c2, r2;
  if (!ParseCellReference(first, c1, r1) || !ParseCellReference(last, c2, r2)) return kBadRange;
  // The corners may come in any order: "B5" and "A2" settle to columns 0 to 1 and rows 1 to 4.
  // Later code counts on first <= last.
  range.firstColumn = std::min(c1, c2);
  range.lastColumn = std::max(c1, c2);
  range.firstRow = std::min(r1, r2);
  range.lastRow = std::max(r1, r2);
  return 0;
}

// Expects a settled range and a maxCharWidth of at least 1. The result has one entry for each
// column of the range, with or without cells.
std::vector<WorksheetColumn> DecideWorksheetColumns(const WorksheetScan& scan, const WorksheetRange& range,
                                                    bool headerRow, int setDecimals, int maxCharWidth) {
  const size_t count = static_cast<size_t>(range.lastColumn - range.firstColumn) + 1;
  enum Kind { kNone, kChar, kNum, kDate };
  struct Seen {
    Kind kind = kNone;
    size_t textWidth = 0, numberWidth = 0;
    bool currency = false;
  };
  std::vector<Seen> seen(count);
  std::vector<WorksheetColumn> columns(count);
  for (const WorksheetCell& cell : scan.cells) {
    if (!InRange(cell, range)) continue;
    const size_t i = cell.column - range.firstColumn;
    if (headerRow && cell.row == range.firstRow) {
      if (cell.kind == WorksheetCell::kLabel) {
        const size_t start = cell.text.find_first_not_of(' ');
        // Leading blanks are dropped and at most 31 characters kept. A header cell that is blank,
        // numeric or a formula leaves the name empty, and the column gets a numbered name below.
        if (start != std::string::npos) columns[i].name = cell.text.substr(start, 31);
      }
      continue;
    }
    Seen& s = seen[i];
    const bool textual = cell.kind == WorksheetCell::kLabel || (cell.kind == WorksheetCell::kFormula && cell.textResult);
    if (cell.kind == WorksheetCell::kBlank) continue;
    if (textual) {
      // Text settles the column as character for good, since the steps below change only kNone and
      // kDate.
      s.kind = kChar;
      s.textWidth = std::max(s.textWidth, LabelText(cell.text).size());
      continue;
    }
    s.numberWidth = std::max(s.numberWidth, NumberText(cell.number).size());
    s.currency |= IsCurrencyFormat(cell.format);
    const bool date = IsDateFormat(cell.format);
    // Dates and plain numbers in one column make it numeric, whichever comes first.
    if (s.kind == kNone) s.kind = date ? kDate : kNum;
    else if (s.kind == kDate && !date) s.kind = kNum;
  }
  for (size_t i = 0; i < count; ++i) {
    WorksheetColumn& c = columns[i];
    const Seen& s = seen[i];
    if (c.name.empty()) c.name = NumberedFieldName(i);
    switch (s.kind) {
      case kNone:
        c.type = 'C';
        c.width = 1;
        break;
      case kChar:
        c.type = 'C';
        // Numbers count too, because in a character column they are stored as their text.
        c.width = static_cast<int>(std::clamp<size_t>(std::max(s.textWidth, s.numberWidth), 1,
                                                      static_cast<size_t>(maxCharWidth)));
        break;
      case kNum:
        c.type = 'N';
        c.decimals = s.currency ? 2 : std::clamp(setDecimals, 0, 15);
        // Room for the longest number text, the decimals and the point, held between 15 and 20: a
        // longest text of 15 with 2 decimals gives 18, while one of 6 gives 9 and is raised to 15.
        c.width = std::min(20, std::max<int>(15, static_cast<int>(s.numberWidth) + c.decimals + 1));
        break;
      case kDate:
        c.type = 'D';
        c.width = 8;
        break;
    }
  }
  return columns;
}

void ImportWorksheet(const std::string& path, unsigned mode, std::string& tempTable,
                     const std::optional<std::pair<std::string, std::string>>& rangeTexts) {
  if ((mode & 0x7FFC) != 0x1000 && (mode & 0x7FFC) != 0x2000) ThrowRuntimeError(kNotAWorksheet);
  std::ifstream file(path, std::ios::binary);
  if (!file) ThrowRuntimeError(2, Utf8ToUtf16(path));
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) ThrowRuntimeError(kReadError);
  WorksheetScan scan;
  if (const unsigned r = ScanWorksheet(bytes, scan)) ThrowRuntimeError(r);
  WorksheetRange range;
  const std::string first = rangeTexts ? rangeTexts->first : scan.first;
  const std::string last = rangeTexts ? rangeTexts->second : scan.last;
  if (SettleWorksheetRange(first, last, range) != 0) ThrowRuntimeError(kBadRange);
  // In a range of a single row that row is data, even when a header is asked for.
  const bool header = (mode & 0x02) != 0 && range.firstRow != range.lastRow;
  std::vector<WorksheetColumn> columns = DecideWorksheetColumns(scan, range, header, GetSetState().decimals, 254);

  CDbSession* session = CurrentWorkAreaSet().Session();
  CDatabase* database = session ? session->defaultDatabase : nullptr;
  if (!database) ThrowRuntimeError(244);
  // The caller's variable is set before the table is built, so the name is known to the caller
  // even if a later step raises an error.
  tempTable = MakeTemporaryTableName();
  vxe::TableDesc desc;
  desc.name = tempTable;
  desc.driverType = "TAZRA";
  for (int attempt = 0; attempt < 2; ++attempt) {
    desc.fields.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
      vxe::FieldDesc f;
      f.number = static_cast<uint16_t>(i + 1);
      f.name = columns[i].name;
      f.type = columns[i].type == 'N' ? vxe::kNativeNumeric : columns[i].type == 'D' ? vxe::kNativeDate
                                                                                    : vxe::kNativeChar;
      f.units1 = static_cast<int16_t>(columns[i].width);
      f.units2 = static_cast<int16_t>(columns[i].decimals);
      desc.fields.push_back(f);
    }
    const vxe::Result r = vxe::CreateTable(database->handle, true, desc);
    if (r == 0) break;
    // Only a refused field name on the first attempt leads to a retry; any other failure, or a
    // second refusal, goes to Check.
    if (r != vxe::kInvalidFieldName || attempt == 1) Check(r);
    // A header label the engine refuses as a field name: every field is
    // numbered instead.
    vxe::ClearErrorChain();
    for (size_t i = 0; i < columns.size(); ++i) columns[i].name = NumberedFieldName(i);
  }

  OpenCursor table;
  vxe::OpenTableArgs args;
  args.name = tempTable;
  args.driverType = "TAZRA";
  args.exclusive = true;
  Check(vxe::OpenTable(database->handle, args, table.handle));
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(table.handle, props));
  std::vector<uint8_t> record(props.recordSize);
  vxe::EngineDate dayZero;
  // Day 0 of the worksheet's day numbers, so that 36526 becomes 1 January 2000.
  Check(vxe::DateEncode(12, 30, 1899, dayZero));

  // The cells of each data row, in the order the file gives them (a later
  // cell of the same place wins).
  const uint16_t firstDataRow = static_cast<uint16_t>(range.firstRow + (header ? 1 : 0));
  // Pointers into scan.cells, which must not change while they are in use.
  std::vector<const WorksheetCell*> cells;
  for (const WorksheetCell& c : scan.cells) {
    if (InRange(c, range) && c.row >= firstDataRow && c.kind != WorksheetCell::kBlank) cells.push_back(&c);
  }
  // The sort must be stable: cells of one row keep their file order, and that lets the later of
  // two cells at the same place overwrite the earlier.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const WorksheetCell* a, const WorksheetCell* b) { return a->row < b->row; });
  size_t next = 0;
  // The counter is wider than the row type, so a range ending at row 65535 still ends the loop.
  // The cells are sorted and limited to these rows, so one pass of next uses them all. A row
  // without cells is still inserted, as an initialised record.
  for (uint32_t row = firstDataRow; row <= range.lastRow; ++row) {
    Check(vxe::InitRecord(table.handle, record.data()));
    for (; next < cells.size() && cells[next]->row == row; ++next) {
      const WorksheetCell& cell = *cells[next];
      const size_t i = cell.column - range.firstColumn;
      const uint16_t field = static_cast<uint16_t>(i + 1);
      const bool textual = cell.kind == WorksheetCell::kLabel || cell.textResult;
      vxe::FieldValue value;
      if (columns[i].type == 'C') {
        std::string text = textual ? LabelText(cell.text) : NumberText(cell.number);
        if (text.size() > static_cast<size_t>(columns[i].width)) text.resize(static_cast<size_t>(columns[i].width));
        value = text;
      } else if (textual) {
        continue;
      } else if (columns[i].type == 'D') {
        // The fraction, a time of day, is dropped. The test is written in the negative so that a
        // value that is not a number also fails it and leaves the field as InitRecord set it.
        const double day = std::floor(cell.number);
        if (!(day >= 1 && day < 3000000)) continue;
        value = vxe::EngineDate{dayZero.days + static_cast<int32_t>(day)};
      } else {
        if (!std::isfinite(cell.number)) continue;
        value = cell.number;
      }
      // A value the engine refuses costs that field alone: the error is cleared and the row is
      // still inserted.
      if (vxe::PutField(table.handle, field, record.data(), &value) != 0) vxe::ClearErrorChain();
    }
    Check(vxe::Insert(table.handle, false, record.data()));
  }
}

}  // namespace vorn::data
