/*
 * Finds where a full path begins inside a text, compares it with the folder in upper case, and
 * builds the shorter form from the original letters. Whatever stands before the drive letter or
 * share is carried over, so a leading word in the text stays.
 */
#include "design/designer/relative_path.h"

#include <algorithm>

#include "platform/char_services.h"

namespace vorn {

std::u16string MakeRelativeDesignPath(std::u16string_view folder, std::u16string_view path) {
  std::u16string result(path);
  if (folder.empty()) return result;
  // Where the full path starts: its drive letter, else a share's "\\".
  size_t start = std::u16string_view::npos;
  if (const size_t colon = path.find(u":\\"); colon != std::u16string_view::npos && colon > 0)
    start = colon - 1;
  else if (const size_t share = path.find(u"\\\\"); share != std::u16string_view::npos)
    start = share;
  if (start == std::u16string_view::npos) return result;
  const std::u16string full = UpperText(path.substr(start));
  const std::u16string base = UpperText(folder);
  if (full.size() >= base.size() && full.compare(0, base.size(), base) == 0)
    return std::u16string(path.substr(0, start)) + std::u16string(path.substr(start + base.size()));
  // The common part, up to its last "\".
  size_t common = 0;
  const size_t limit = std::min(full.size(), base.size());
  while (common < limit && full[common] == base[common]) ++common;
  const size_t lastSlash = full.substr(0, common).rfind(u'\\');
  if (common == 0 || lastSlash == std::u16string::npos) return result;
  const size_t after = lastSlash + 1;
  const size_t levels = std::max<size_t>(1, static_cast<size_t>(std::count(base.begin() + after, base.end(), u'\\')));
  std::u16string climb;
  for (size_t i = 0; i < levels; ++i) climb += u"..\\";
  return std::u16string(path.substr(0, start)) + climb + std::u16string(path.substr(start + after));
}

}  // namespace vorn
