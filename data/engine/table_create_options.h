// The named options of a table create or restructure: the memo and index
// block sizes from SET MBLOCK and SET IBLOCK, the level, the level-7 field
// attribute text and the language driver; and the field attribute text
// itself. Called by the table structure's save and the worksheet import.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vorn::data {

using TableOptions = std::vector<std::pair<std::string, std::string>>;

// Flags: 4 adds "LANGDRIVER" even when the name is empty; 8 adds "LEVEL".
// The block sizes and the attribute text are for "TAZRA" tables only.
TableOptions BuildTableCreateOptions(const std::string& tableType, unsigned flags, const std::string& languageDriver,
                                     int level, const std::string& fieldAttributes);

// One field's attribute properties, in order.
struct FieldAttributes {
  std::string field;
  std::vector<std::pair<std::string, std::string>> properties;  // name, value as text
};
// "NAME:a=1;b=2;AGE:c=3": ":" and ";" inside a value are written "\:" and "\;", property
// names are cut to 65 characters.
std::string FieldAttributeText(const std::vector<FieldAttributes>& fields);

}  // namespace vorn::data
