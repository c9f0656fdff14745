#include "engine/builtins/source_aliases.h"

#include <map>

#include "engine/interp/text_utils.h"

namespace vorn {

namespace {

std::map<std::u16string, std::u16string>& Aliases() {
  static std::map<std::u16string, std::u16string> aliases;
  return aliases;
}

}  // namespace

void SetSourceAlias(std::u16string_view alias, std::u16string_view folder) {
  if (folder.empty())
    Aliases().erase(AsciiUpperText(alias));
  else
    Aliases()[AsciiUpperText(alias)] = std::u16string(folder);
}

void ClearSourceAliases() { Aliases().clear(); }

bool ResolveSourceAlias(std::u16string_view path, std::u16string& out, size_t capacity) {
  if (path.size() < 3 || path[0] != u':') return false;
  size_t close = path.find(u':', 1);
  if (close == path.npos || close == 1 || close + 1 >= path.size()) return false;
  auto it = Aliases().find(AsciiUpperText(path.substr(1, close - 1)));
  if (it == Aliases().end() || it->second.empty()) return false;
  std::u16string result = it->second;
  if (result.back() != u'\\' && result.back() != u'/') result += u'/';
  result += path.substr(close + 1);
  if (result.size() > capacity) return false;
  out = std::move(result);
  return true;
}

}  // namespace vorn
