// Searching and replacing: preparing a pattern and its range, one step
// forward or backward through the lines of the range, the match mark that a
// found text leaves, replacing the match (groups expanded for regular
// expressions), quiet replacing with one repaint at the end, and searching
// a caller's text.
//
// MatchMarkUndo (20 bytes): the header (6), then
//   offset size  meaning
//   6      1     1 made by ending a mark, 0 made by a search that set one
//   7      1     the mark's flag byte (1: display columns)
//   8      2     begin column      10  4  begin line
//   14     2     end column        16  4  end line
#include "editor/kernel/search.h"

#include <algorithm>
#include <new>
#include <string>

#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {

namespace {

// A search asks the host whether to stop at every so many lines.
constexpr int32_t kStopCheckLines = 256;

constexpr int kMarkFlag = 6, kMarkBytes = 7;

void PutMark(UndoRecord r, const BlockInfo& mark) {
  r.at[kMarkBytes] = mark.columns;
  r.Put<int16_t>(kMarkBytes + 1, mark.begin.index);
  r.Put<int32_t>(kMarkBytes + 3, mark.begin.line);
  r.Put<int16_t>(kMarkBytes + 7, mark.end.index);
  r.Put<int32_t>(kMarkBytes + 9, mark.end.line);
}

BlockInfo GetMark(UndoRecord r) {
  return BlockInfo{r.at[kMarkBytes], KernelPosition{r.Get<int16_t>(kMarkBytes + 1), r.Get<int32_t>(kMarkBytes + 3)},
                   KernelPosition{r.Get<int16_t>(kMarkBytes + 7), r.Get<int32_t>(kMarkBytes + 9)}};
}

bool IsPatternSpecial(char16_t c) {
  switch (c) {
    case u'[': case u'\\': case u']': case u'^': case u'{': case u'|': case u'}': case u'?':
    case u'$': case u'(': case u')': case u'*': case u'+': case u'.':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool PrepareSearchPattern(const KernelShared& shared, uint16_t options, const char16_t* pattern, char16_t* buffer,
                          int32_t size) {
  int32_t n = 0;
  auto put = [&](char16_t c) {
    if (n >= size - 1) return false;
    buffer[n++] = c;
    return true;
  };
  if ((options & kSearchWholeWord) && !(put(u'\\') && put(u'<'))) return false;
  for (const char16_t* p = pattern; *p != 0; ++p) {
    if (!(options & kSearchRegExp) && IsPatternSpecial(*p) && !put(u'\\')) return false;
    if (!put(*p)) return false;
  }
  if ((options & kSearchWholeWord) && !(put(u'\\') && put(u'>'))) return false;
  buffer[n] = 0;
  if (options & kSearchCaseSensitive) return true;
  // Upper-cased, except the letter that an escaping backslash makes c, d, t
  // or x (a backslash escaped by another one escapes nothing).
  for (int32_t i = 0; i < n; ++i) {
    if (buffer[i] == u'\\' && i + 1 < n) {
      char16_t e = buffer[i + 1];
      if (e != u'c' && e != u'd' && e != u't' && e != u'x') buffer[i + 1] = shared.host->toUpper(e);
      ++i;
      continue;
    }
    buffer[i] = shared.host->toUpper(buffer[i]);
  }
  return true;
}

// ---- the match mark ----

void EditKernel::RepaintMatchMark() {
  if (matchMark.begin.line <= 0 || matchMark.end.line < matchMark.begin.line) return;
  for (int32_t line = matchMark.begin.line; line <= matchMark.end.line; ++line)
    RepaintLine(line, line == matchMark.begin.line ? std::max<int>(matchMark.begin.index, 1) : 1);
}

void EditKernel::ClearMatchMark() {
  matchMarkPending = 0;
  matchMark = BlockInfo{1, {}, {}};
}

void EditKernel::EndMatchMark() {
  if (!matchMarkPending) return;
  if (UndoRecord r = PushRecord(kMatchMarkUndo); r.at != nullptr) {
    r.at[kMarkFlag] = 1;
    PutMark(r, matchMark);
  }
  RepaintMatchMark();
  ClearMatchMark();
}

void EditKernel::ReplayMatchMark(UndoRecord r, int mode) {
  if (mode == 2) return;
  RepaintMatchMark();
  bool pending = (r.at[kMarkFlag] == 1) == (mode == 0);
  if (pending) {
    matchMarkPending = 1;
    matchMark = GetMark(r);
  } else {
    ClearMatchMark();
  }
  RepaintMatchMark();
}

// ---- preparing ----

void EditKernel::FreeSearch(Search* s) {
  if (s == nullptr) return;
  s->re.Release();
  if (s->pattern != nullptr) shared.storage.Free(s->pattern, s->patternUnits * 2);
  s->~Search();
  shared.storage.Free(s, sizeof(Search));
}

// A new search over its range with its pattern compiled; none with the
// result (1 cursor outside the block, 2 no block, 5 pattern too long, or a
// pattern error).
Search* EditKernel::NewSearch(uint16_t options, const char16_t* pattern, int& result) {
  result = 0;
  BlockInfo b = GetBlockInfo();
  if (!(options & kSearchWholeText)) {
    if (!IsBlockActive(b)) {
      result = 2;
      return nullptr;
    }
    if (options & kSearchFromCursor) {
      ViewPosition* v = view;
      bool inside;
      if (b.columns) {
        inside = v->cursorLine >= b.begin.line && v->cursorLine <= b.end.line && v->cursorColumn >= b.begin.index &&
                 v->cursorColumn <= b.end.index;
      } else {
        int padding;
        KernelPosition at{static_cast<int16_t>(ColumnToIndex(v->cursorLine, v->cursorColumn, &padding)),
                          v->cursorLine};
        int fromBegin = ComparePositions(at, b.begin), toEnd = ComparePositions(at, b.end);
        inside = fromBegin >= 0 && (toEnd < 0 || (toEnd == 0 && blockType == 3));
      }
      if (!inside) {
        result = 1;
        return nullptr;
      }
    }
  }
  void* memory = shared.AllocOrRaise(sizeof(Search));
  if (memory == nullptr) {
    result = kErrorOutOfMemory;
    return nullptr;
  }
  auto* s = new (memory) Search(&shared);
  s->options = options;
  s->patternUnits = std::max<int32_t>(maxLineLength, 16);
  s->pattern = static_cast<char16_t*>(shared.storage.Alloc(s->patternUnits * 2));
  if (s->pattern == nullptr) {
    FreeSearch(s);
    shared.exception.Raise(kErrorOutOfMemory);
    result = kErrorOutOfMemory;
    return nullptr;
  }
  if (!PrepareSearchPattern(shared, options, pattern != nullptr ? pattern : u"", s->pattern, s->patternUnits)) {
    FreeSearch(s);
    result = 5;
    return nullptr;
  }
  int32_t last = docLines.GetLineCount();
  if (options & kSearchWholeText) {
    s->startLine = 1;
    s->endLine = last;
  } else if (b.columns) {
    s->columns = true;
    s->startLine = b.begin.line;
    s->endLine = std::min(b.end.line, last);
    s->startColumn = b.begin.index;
    s->endColumn = b.end.index;
  } else {
    NormalizeBlockEnd(b);
    s->startLine = b.begin.line;
    s->startIndex = b.begin.index;
    s->endLine = std::min(b.end.line, last);
    s->endIndex = b.end.line > last ? -1 : b.end.index;
  }
  DropBlockIfLoose();
  bool forward = (options & kSearchForward) != 0;
  if (options & kSearchFromCursor) {
    int padding;
    s->line = std::clamp(view->cursorLine, s->startLine, s->endLine);
    s->position = s->line == view->cursorLine ? ColumnToIndex(s->line, view->cursorColumn, &padding) : -1;
  } else {
    s->line = forward ? s->startLine : s->endLine;
    s->position = -1;
  }
  int16_t code = RunUnderFrame(shared.exception, [&] { s->re.Compile(s->pattern, (options & kSearchCaseSensitive) != 0); });
  if (code != 0) {
    FreeSearch(s);
    if (code == kErrorOutOfMemory) shared.exception.Raise(code);
    result = code;
    return nullptr;
  }
  return s;
}

// ---- one step ----

void EditKernel::SearchLineBounds(const Search& s, int32_t line, int& from, int& to) {
  int length = docLines.GetLine(line).Length();
  from = 0;
  to = length;
  if (s.columns) {
    int padding;
    from = ColumnToIndex(line, s.startColumn, &padding);
    to = ColumnToIndex(line, s.endColumn + 1, &padding);
    return;
  }
  if (line == s.startLine) from = std::min(s.startIndex, length);
  if (line == s.endLine && s.endIndex >= 0) to = std::min(s.endIndex, length);
}

// Finds the next match in the range; false (the cursor left alone) when
// there is none before the range's end.
bool EditKernel::StepSearch(Search& s, const char16_t* text, int textLength) {
  bool forward = (s.options & kSearchForward) != 0;
  int32_t firstLine = text != nullptr ? 1 : s.startLine, lastLine = text != nullptr ? 1 : s.endLine;
  // The match's groups as offsets in the line, kept before the next try.
  auto saveGroups = [&](const char16_t* chars) {
    for (int g = 0; g < kRegGroups; ++g) {
      s.groupStart[g] = s.re.starts[g] != nullptr ? int(s.re.starts[g] - chars) : -1;
      s.groupEnd[g] = s.re.ends[g] != nullptr ? int(s.re.ends[g] - chars) : -1;
    }
    s.matchCursor = s.re.cursor != nullptr ? int(s.re.cursor - chars) : -1;
  };
  for (int32_t line = s.line; forward ? line <= lastLine : line >= firstLine; line += forward ? 1 : -1) {
    // A search of many lines stops when the host asks (the interrupt key).
    if ((line & (kStopCheckLines - 1)) == 0 && shared.StopRequested()) shared.exception.Raise(kErrorStopped);
    int lo = 0, hi = textLength;
    const char16_t* chars = text;
    if (text == nullptr) {
      if (line < 1 || line > docLines.GetLineCount()) continue;
      SearchLineBounds(s, line, lo, hi);
      chars = docLines.GetLine(line).Chars();
    }
    bool continuing = line == s.line && s.position >= 0;
    bool found = false;
    int start = 0, end = 0;
    if (forward) {
      int from = continuing ? std::max(s.position + (s.lastEmpty ? 1 : 0), lo) : lo;
      if (from > hi) continue;
      found = s.re.Execute(chars + lo, hi - lo, from - lo);
    } else {
      if (continuing) hi = std::min(hi, s.position);
      if (hi < lo) continue;
      // Every match of the subject; the last one wins.
      for (int p = 0; p <= hi - lo && s.re.Execute(chars + lo, hi - lo, p);) {
        found = true;
        saveGroups(chars);
        p = int(s.re.starts[0] - chars) - lo + 1;
      }
    }
    if (!found) continue;
    if (forward) saveGroups(chars);
    start = s.groupStart[0];
    end = s.groupEnd[0];
    s.matchLine = line;
    s.matchStart = start;
    s.matchEnd = end;
    s.line = line;
    s.lastEmpty = start == end;
    // An empty match backward lets the next step end one character earlier.
    s.position = forward ? end : (start == end ? start - 1 : start);
    if (!forward && s.position < lo) {
      s.line = line - 1;
      s.position = -1;
    }
    return true;
  }
  return false;
}

int EditKernel::FindNextText(Search* s, uint8_t* found) {
  if (found != nullptr) *found = 0;
  if (s == nullptr) return 0;
  bool hit = false;
  int16_t code = RunUnderFrame(shared.exception, [&] { hit = StepSearch(*s, nullptr, 0); });
  if (code == kErrorOutOfMemory) shared.exception.Raise(code);
  if (code != 0) return code;
  if (!hit) return 0;
  if (found != nullptr) *found = 1;
  bool quiet = (s->options & kSearchQuiet) != 0;
  if (!quiet) RepaintMatchMark();
  KernelPosition b{static_cast<int16_t>(s->matchStart), s->matchLine}, e{static_cast<int16_t>(s->matchEnd), s->matchLine};
  matchMarkPending = 1;
  matchMark = BlockInfo{1, KernelPosition{static_cast<int16_t>(PositionToColumn(b)), b.line},
                        KernelPosition{static_cast<int16_t>(PositionToColumn(e)), e.line}};
  view->cursorLine = s->matchLine;
  int at = s->matchCursor >= 0 ? s->matchCursor : (s->options & kSearchForward) ? s->matchEnd : s->matchStart;
  SetCursorColumn(PositionToColumn(KernelPosition{static_cast<int16_t>(at), s->matchLine}));
  if (!quiet) {
    if (UndoRecord r = PushRecord(kMatchMarkUndo); r.at != nullptr) {
      r.at[kMarkFlag] = 0;
      PutMark(r, matchMark);
    }
    RepaintMatchMark();
  }
  return 0;
}

int EditKernel::FindText(uint16_t options, const char16_t* pattern, Search** handle, uint8_t* found) {
  if (found != nullptr) *found = 0;
  int result;
  Search* s = NewSearch(options, pattern, result);
  if (s == nullptr) return result;
  *handle = s;
  RecordBlock();
  return FindNextText(s, found);
}

void EditKernel::EndSearch(Search** handle) {
  Search* s = *handle;
  if (s == nullptr) return;
  if ((s->options & kSearchQuiet) && s->replaced) {
    int32_t last = s->lineDelta != 0 ? std::max(LastShownLine(), s->lastChanged) : s->lastChanged;
    for (int32_t line = s->firstChanged; line <= std::min(last, docLines.GetLineCount()); ++line) RepaintLine(line, 1);
    UpdateLexState(s->firstChanged);
  }
  FreeSearch(s);
  *handle = nullptr;
  notificationMask = 0xFFFF;
}

int EditKernel::FindInString(uint16_t options, const char16_t* text, const char16_t* pattern, int16_t* offset,
                             int16_t* length) {
  *offset = 0;
  *length = 0;
  int result;
  Search* s = NewSearch(static_cast<uint16_t>(options | kSearchWholeText), pattern, result);
  if (s == nullptr) return result;
  int n = 0;
  while (text[n] != 0 && n < 0x7FFF) ++n;
  s->line = 1;
  s->position = (options & kSearchForward) ? 0 : n;
  bool hit = false;
  int16_t code = RunUnderFrame(shared.exception, [&] { hit = StepSearch(*s, text, n); });
  if (hit) {
    *offset = static_cast<int16_t>(s->matchStart);
    *length = static_cast<int16_t>(s->matchEnd - s->matchStart);
  }
  FreeSearch(s);
  if (code == kErrorOutOfMemory) shared.exception.Raise(code);
  return code;
}

// ---- replacing ----

int EditKernel::ReplaceText(Search* s, const char16_t* replacement) {
  if (s == nullptr || !matchMarkPending || s->matchLine < 1 || s->matchLine > docLines.GetLineCount()) return 1;
  int32_t line = s->matchLine;
  if (docLines.GetLine(line).Flags() & kLineProtected) return 255;
  bool quiet = (s->options & kSearchQuiet) != 0;
  if (!s->replaced) {
    notificationMask = 66;
    textChanged = 1;
    s->firstChanged = line;
    s->lastChanged = line;
    s->lineDelta = 0;
  }
  s->replaced = true;
  // The text to insert, groups expanded while the match is still there.
  std::u16string text;
  const char16_t* chars = docLines.GetLine(line).Chars();
  for (const char16_t* p = replacement != nullptr ? replacement : u""; *p != 0; ++p) {
    if (!(s->options & kSearchRegExp) || *p != u'\\') {
      text.push_back(*p);
      continue;
    }
    char16_t e = *++p;
    if (e == 0) break;  // a trailing backslash is dropped
    if (e >= u'0' && e <= u'8') {
      int g = e - u'0' + 1;
      if (s->groupStart[g] >= 0 && s->groupEnd[g] >= s->groupStart[g])
        text.append(chars + s->groupStart[g], chars + s->groupEnd[g]);
    } else if (e == u'9') {
    } else if (e == u'$' || e == u'n' || e == u'r') {
      text.push_back(13);
    } else if (e == u't') {
      text.push_back(u'\t');
    } else {
      text.push_back(e);
    }
  }
  // Quiet replacing collects its repaint for the end of the search.
  struct Quiet {
    bool& flag;
    bool saved;
    ~Quiet() { flag = saved; }
  } quietGuard{suppressRepaint, suppressRepaint};
  if (quiet) suppressRepaint = true;
  KernelPosition start{static_cast<int16_t>(s->matchStart), line}, end{static_cast<int16_t>(s->matchEnd), line};
  // The lines the insertion would make: the line's head with the first
  // piece, the last piece with the line's tail.
  int length = docLines.GetLine(line).Length(), longest = 0, piece = s->matchStart;
  for (char16_t c : text) {
    if (c == 13) {
      longest = std::max(longest, piece);
      piece = 0;
    } else {
      ++piece;
    }
  }
  longest = std::max(longest, piece + length - s->matchEnd);
  MarkModified();
  DeleteRange(start, end, true, true);
  view->cursorLine = line;
  SetCursorColumn(PositionToColumn(start));
  if (longest > maxLineLength)
    Notify(kNotifyLineTooLong);  // the match stays removed; undo brings it back
  else
    TypeLiteral(text.c_str());
  int32_t cursorLine = view->cursorLine;
  int padding;
  int after = ColumnToIndex(cursorLine, view->cursorColumn, &padding);
  int32_t added = cursorLine - line;
  // The range and the continuation follow the edit.
  if (s->endLine == line && s->endIndex >= 0 && added == 0) s->endIndex += after - s->matchEnd;
  s->endLine += added;
  if (s->options & kSearchForward) {
    s->line = cursorLine;
    s->position = after;
    s->lastEmpty = s->matchStart == s->matchEnd;
  }
  s->firstChanged = std::min(s->firstChanged, line);
  s->lastChanged = std::max(s->lastChanged + added, cursorLine);
  s->lineDelta += added;
  if (!quiet) RepaintMatchMark();
  ClearMatchMark();
  return 0;
}

}  // namespace vorn::editor
