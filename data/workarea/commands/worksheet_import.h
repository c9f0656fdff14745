// Worksheets into tables, for APPEND FROM ... TYPE WJ2/WJ3: a worksheet file
// (the published cell-record stream: a type, a length and that many bytes
// per record) is read, its cell range chosen, each column given a field type
// from its cells, and a new temporary table made with one record per row.
// The file comes from outside: every length and position is checked against
// the file before it is used. The pure scan and typing are separate so that
// they can be tried on bytes alone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn::data {

// Zero-based corners of a cell range.
struct WorksheetRange {
  uint16_t firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

struct WorksheetCell {
  enum Kind : uint8_t { kBlank, kInteger, kNumber, kLabel, kFormula };
  Kind kind = kBlank;
  uint8_t format = 0;
  uint16_t column = 0, row = 0;
  double number = 0;
  bool textResult = false;  // a formula whose result is the text
  std::string text;         // a label's text (its alignment mark left out), or a formula's text result
};

struct WorksheetNamedRange {
  std::string name;
  std::string first, last;  // cell references, as "A1"
};

struct WorksheetScan {
  std::string first, last;  // the active range's corners, as "A1" and "C3"
  // The whole active range first (under its own name), then the ranges the
  // worksheet names, in order.
  std::vector<WorksheetNamedRange> names;
  std::vector<WorksheetCell> cells;
};

// 0, or 11 (not a worksheet, a record that runs past the end of the file,
// no active range) or 247 (a protected worksheet).
unsigned ScanWorksheet(const std::string& bytes, WorksheetScan& scan);

// "A1" to "IV65536": 0-based column and row; false for anything else.
bool ParseCellReference(const std::string& text, uint16_t& column, uint16_t& row);
std::string CellReference(uint16_t column, uint16_t row);
// The range of two corner texts, ordered; 9985 when either is not a cell.
unsigned SettleWorksheetRange(const std::string& first, const std::string& last, WorksheetRange& range);

// The field a column becomes: 'C' (width the longest text), 'N' (at least 15
// wide) or 'D'; names from the header row's labels when there is one.
struct WorksheetColumn {
  std::string name;
  char type = 'C';
  int width = 1;
  int decimals = 0;
};
std::vector<WorksheetColumn> DecideWorksheetColumns(const WorksheetScan& scan, const WorksheetRange& range,
                                                    bool headerRow, int setDecimals, int maxCharWidth);

// Imports the worksheet at `path` (a host path) into a new table in the
// current folder, named in `tempTable` (a host path) as soon as it exists:
// the caller deletes it, also when the import fails. `mode`: 0x9000 for WJ2,
// 0xA000 for WJ3, bit 0x02 for a header row. Failures are raised (11, 247,
// 9985, 2 for a file that cannot be read, or the engine's error).
void ImportWorksheet(const std::string& path, unsigned mode, std::string& tempTable,
                     const std::optional<std::pair<std::string, std::string>>& range = std::nullopt);

}  // namespace vorn::data
