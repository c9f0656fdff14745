/*
 * Turns block sizes, level, field attributes and language driver into name and value texts,
 * appended in a fixed order, with the block sizes read from the SET state at the moment of the
 * call.
 */
#include "data/engine/table_create_options.h"

#include <strings.h>

#include "engine/builtins/set_state.h"

namespace vorn::data {

TableOptions BuildTableCreateOptions(const std::string& tableType, unsigned flags, const std::string& languageDriver,
                                     int level, const std::string& fieldAttributes) {
  TableOptions options;
  if (strcasecmp(tableType.c_str(), "TAZRA") == 0) {
    // The setting counts 64-byte units: 8 gives "512".
    options.emplace_back("MEMO FILE BLOCK SIZE", std::to_string(GetSetState().memoBlockSize * 64));
    // IBLOCK counts 512-byte units; 1 is taken as 2, so never below 1024.
    const int iblock = GetSetState().indexBlockSize < 2 ? 2 : GetSetState().indexBlockSize;
    options.emplace_back("MDX BLOCK SIZE", std::to_string(iblock * 512));
    if ((flags & 8) && level != 0) options.emplace_back("LEVEL", std::to_string(level));
    // Depends on the level alone, not on flag 8, so the attributes can go out without a "LEVEL"
    // option.
    if (level == 7 && !fieldAttributes.empty()) options.emplace_back("XBFLDATTRIB", fieldAttributes);
  }
  if (!languageDriver.empty() || (flags & 4)) options.emplace_back("LANGDRIVER", languageDriver);
  return options;
}

std::string FieldAttributeText(const std::vector<FieldAttributes>& fields) {
  std::string text;
  for (const FieldAttributes& f : fields) {
    // A field without properties leaves no trace, not even its name, so no stray ";" appears.
    if (f.properties.empty()) continue;
    if (!text.empty()) text += ';';
    text += f.field;
    text += ':';
    bool first = true;
    for (const auto& [name, value] : f.properties) {
      // The same ";" parts properties and fields; the first property follows the field's ":"
      // directly.
      if (!first) text += ';';
      first = false;
      text += name.substr(0, 65);
      text += '=';
      for (char c : value) {
        if (c == ':' || c == ';') text += '\\';
        text += c;
      }
    }
  }
  return text;
}

}  // namespace vorn::data
