#include "ide/navigator/file_item.h"

#include <algorithm>

namespace vorn::navigator {

namespace {

size_t SkipBlanks(std::u16string_view text, size_t at) {
  while (at < text.size() && text[at] == u' ') ++at;
  return at;
}

// The longest start of the word that fits, at least one character so that
// every step makes progress.
size_t FittingLength(std::u16string_view word, int limit, const TextWidth& width) {
  size_t n = word.size();
  while (n > 1 && width(word.substr(0, n)) > limit) --n;
  return n;
}

}  // namespace

CProjectFileItem::CProjectFileItem(std::u16string name, std::u16string path, uint16_t date, uint16_t time,
                                   int32_t size, uint32_t attributes, int type, int subtype, bool noSource,
                                   bool serverTable)
    : name(std::move(name)),
      path(std::move(path)),
      date(date),
      time(time),
      size(size),
      attributes(attributes),
      type(type),
      subtype(subtype),
      noSource(noSource),
      serverTable(serverTable) {}

std::u16string NameWithoutExtension(std::u16string_view name) {
  const size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos || dot == 0) return std::u16string(name);
  return std::u16string(name.substr(0, dot));
}

void CProjectFileItem::WrapName(bool showExtension, int limit, const TextWidth& width) {
  nameLines.clear();
  std::u16string text = showExtension ? name : NameWithoutExtension(name);
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) text.clear();
  else text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
  std::u16string_view rest = text;
  size_t start = 0;  // the line's start in `rest`
  bool wordBreak = false;
  size_t lastBlank = 0;  // the last blank of the line so far
  size_t scan = 0;
  while (true) {
    const size_t blank = rest.find(u' ', scan);
    if (blank == std::u16string_view::npos) break;
    const std::u16string_view candidate = rest.substr(start, blank - start);
    if (width(candidate) < limit) {
      wordBreak = true;
      lastBlank = blank;
      scan = SkipBlanks(rest, blank);
      continue;
    }
    size_t end = blank;
    if (width(candidate) > limit) {
      if (wordBreak) end = lastBlank;
      else end = start + FittingLength(candidate, limit, width);
    }
    nameLines.emplace_back(rest.substr(start, end - start));
    start = SkipBlanks(rest, end);
    scan = start;
    wordBreak = false;
  }
  std::u16string_view last = rest.substr(start);
  if (!last.empty()) {
    if (width(last) <= limit) {
      nameLines.emplace_back(last);
    } else {
      size_t end;
      if (wordBreak) end = lastBlank - start;
      else end = FittingLength(last, limit, width);
      nameLines.emplace_back(last.substr(0, end));
      const std::u16string_view tail = last.substr(SkipBlanks(last, end));
      if (!tail.empty()) nameLines.emplace_back(tail);
    }
  }
  lines = std::max<int>(1, static_cast<int>(nameLines.size()));
}

int CProjectFileItem::MaxLineWidth(const TextWidth& width) const {
  if (nameLines.empty()) return width(name);
  int widest = 0;
  for (const std::u16string& line : nameLines) widest = std::max(widest, width(line));
  return widest;
}

}  // namespace vorn::navigator
