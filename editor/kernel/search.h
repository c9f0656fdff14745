// Searching and replacing in the document or a caller's text: a `Search`
// holds the prepared pattern, its compiled program, the range and where the
// next step goes on. The host keeps it through a pointer-wide handle between
// `FindText`, `FindNextText`, `ReplaceText` and `EndSearch`.
#pragma once

#include <cstdint>

#include "editor/kernel/regexp.h"

namespace vorn::editor {

// Search options.
enum : uint16_t {
  kSearchWholeText = 0x01,
  kSearchFromCursor = 0x02,
  kSearchForward = 0x04,
  kSearchCaseSensitive = 0x08,
  kSearchWholeWord = 0x10,
  kSearchRegExp = 0x20,
  kSearchQuiet = 0x40,
};

struct Search {
  explicit Search(KernelShared* shared) : re(shared) {}
  uint16_t options = 0;
  RegExp re;
  char16_t* pattern = nullptr;
  int32_t patternUnits = 0;
  // The range: lines, and on its first and last line the character indexes
  // (an end of -1: the line's end); a column range uses display columns on
  // every line.
  int32_t startLine = 1, endLine = 1;
  int startIndex = 0, endIndex = -1;
  bool columns = false;
  int startColumn = 0, endColumn = 0;
  // Where the next step goes on: the line and an index (forward: the
  // earliest start; backward: the latest end), -1 for the line's bound.
  int32_t line = 1;
  int position = -1;
  bool lastEmpty = false;
  // The last match: line, character indexes, groups as offsets (-1 none).
  int32_t matchLine = 0;
  int matchStart = 0, matchEnd = 0, matchCursor = -1;
  int groupStart[kRegGroups] = {}, groupEnd[kRegGroups] = {};
  // Replacing.
  bool replaced = false;
  int32_t firstChanged = 0, lastChanged = 0, lineDelta = 0;
};

// Puts the pattern into the buffer as the options prepare it (whole-word
// edges, escaped when literal, upper-cased when not case-sensitive); false
// when it does not fit.
bool PrepareSearchPattern(const KernelShared& shared, uint16_t options, const char16_t* pattern, char16_t* buffer,
                          int32_t size);

}  // namespace vorn::editor
