// The worksheet file the table converter writes: a stream of cell records
// (beginning, range, labels, integers, numbers, end) into a file created
// under a temporary name beside the target and renamed over it when the
// whole stream is on disk, so that a failure leaves no partial worksheet
// and an existing file as it was. Also the serial day number of a date and
// the cut of a label text at a character boundary. Used by the export of
// the converter library (table_export.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::tableconvert {

// Record stream, all numbers little-endian. Each record:
//   offset size  meaning
//   0      2     opcode
//   2      2     length of the data that follows
//   4      ...   data
// Records in file order:
//   beginning  opcode 0,    length 2:  version word (0x0601 for flag 0, else 0x0602)
//   range      opcode 6,    length 8:  first column 0, first row 0, last column,
//                                      last row (four words; the last row is
//                                      the record count, 65535 when it is more)
//   label      opcode 0x0F, length 7 + text bytes: cell header, "'", text, 0
//   integer    opcode 0x0D, length 10: cell header, int32, 0
//   number     opcode 0x0E, length 14: cell header, IEEE double, 0
//   end        opcode 1,    length 0
// Cell header (5 bytes): format byte (0xFF; 0xF2 for a date), column and
// row as 16-bit words, both from 0.
constexpr uint16_t kOpBeginning = 0x00, kOpEnd = 0x01, kOpRange = 0x06;
constexpr uint16_t kOpInteger = 0x0D, kOpNumber = 0x0E, kOpLabel = 0x0F;
constexpr uint8_t kFormatPlain = 0xFF, kFormatDate = 0xF2;
constexpr uint16_t kVersionFirst = 0x0601, kVersionSecond = 0x0602;
// Cells beyond these are left out; the range still states the full counts.
constexpr uint16_t kLastCellColumn = 254, kLastCellRow = 8191;
// The longest label text: "'", the text and the zero byte fit 244 bytes.
constexpr size_t kLongestLabel = 241;

// The serial day number of a date: day + days before the month (Gregorian
// leap years) + 365 x year + (year - 1897) div 4 - 693500 from 1900 on
// (the year part 0 before), never below 0; 0 for a month outside 1-12.
int32_t SerialDay(int year, int month, int day);

// How many bytes of `text` a label keeps: all of it up to kLongestLabel,
// else the longest prefix that ends on a character boundary of `codePage`
// (a double-byte page pairs a lead byte with the byte after it).
size_t LabelCut(std::string_view text, unsigned codePage);

class WorksheetWriter {
 public:
  WorksheetWriter() = default;
  WorksheetWriter(const WorksheetWriter&) = delete;
  WorksheetWriter& operator=(const WorksheetWriter&) = delete;
  ~WorksheetWriter();  // an unfinished file is removed

  // Creates the temporary file beside `target` (a host path); errno kept
  // for the caller when it fails.
  bool Create(const std::string& target);
  bool Created() const { return fd_ >= 0; }

  void Beginning(uint16_t version);
  void Range(uint16_t lastColumn, uint16_t lastRow);
  // Cells at the current column and row, when within the limits.
  void Label(std::string_view text);  // OEM bytes, cut by LabelCut
  void Integer(int32_t value);
  void Number(double value, uint8_t format = kFormatPlain);
  void NextColumn() { ++column_; }
  void NextRow() {
    column_ = 0;
    ++row_;
  }
  void End();

  // Writes what is buffered and renames the file over the target: false
  // (errno kept, nothing left behind) when a write or the rename failed.
  bool Finish();
  // The system error of the first failure, 0 for none.
  int Error() const { return error_; }
  void SetCodePage(unsigned codePage) { codePage_ = codePage; }

 private:
  bool CellFits() const { return column_ <= kLastCellColumn && row_ <= kLastCellRow; }
  void Header(uint16_t opcode, uint16_t length);
  void CellHeader(uint8_t format);
  void Word(uint16_t value);
  void Flush();

  int fd_ = -1;
  int error_ = 0;
  std::string temporary_, target_;
  std::string buffer_;
  uint32_t column_ = 0, row_ = 0;
  unsigned codePage_ = 0;
};

}  // namespace vorn::tableconvert
