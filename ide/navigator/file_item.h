// CProjectFileItem: one entry of the navigator's list: a file found in a
// folder of the search path, a table of the current database, or a new
// item (an empty name standing for creating a file of a kind, its path the
// kind's extension). It keeps what the list shows and sorts by (name, path,
// DOS date and time, size, attributes, type and subtype) and where it was
// last painted. The file types own their items.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::navigator {

// The width of a text in the list's font, in pixels.
using TextWidth = std::function<int(std::u16string_view)>;

class CProjectFileItem {
 public:
  CProjectFileItem(std::u16string name, std::u16string path, uint16_t date, uint16_t time, int32_t size,
                   uint32_t attributes, int type, int subtype, bool noSource, bool serverTable);

  std::u16string name;  // display name; empty for a new item
  std::u16string path;  // full path; ".wfm" for a new item; ":db:table" for a table
  uint16_t date = 0, time = 0;  // packed DOS date and time of the last write
  int32_t size = 0;
  uint32_t attributes = 0;
  int x = 0, y = 0;           // the cell, set when painted
  int width = 0, height = 0;  // the text area, set when painted
  int span = 1;               // cells the item takes in its row
  int lines = 1;              // name lines in the large-icon view
  int type = 0;               // 1-9
  int subtype = -1;
  bool noSource = false;      // a compiled file without its source
  bool serverTable = false;   // a table of a server database
  std::vector<std::u16string> nameLines;

  bool IsNewItem() const { return name.empty(); }
  bool IsDatabaseTableName() const { return !IsNewItem() && !path.empty() && path[0] == u':'; }

  // Breaks the display name into lines no wider than `limit` for the
  // large-icon view: at blanks while a line has one, else inside the word.
  // Without `showExtension` the extension is cut first.
  void WrapName(bool showExtension, int limit, const TextWidth& width);
  // The widest name line, or the whole name when there are none.
  int MaxLineWidth(const TextWidth& width) const;
};

// The display name without its extension ("My report.rep" -> "My report").
std::u16string NameWithoutExtension(std::u16string_view name);

}  // namespace vorn::navigator
