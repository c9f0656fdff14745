// The commands with decisions of their own: switching the block type,
// position marks and bookmarks, the previous position, bracket and
// delimiter matching, and choosing the colouring language.
#include <algorithm>
#include <cstring>

#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/keyword_languages.h"

namespace vorn::editor {

// Block ends live in two forms: for type 2 the two columnBlock corners hold display columns in
// their index field, for the other types markers 2 and 3 hold character indexes. Entering or
// leaving type 2 converts one form into the other; if an end is unset, the target form keeps its
// former values.
void EditKernel::SetBlockType(uint8_t type) {
  if (type == blockType || type > 3) return;
  // The record carries the type being left, so it must be filled before blockType changes.
  if (UndoRecord r = PushRecord(kSetBlockTypeUndoOp); r.at != nullptr) r.at[6] = blockType;
  bool shown = IsBlockShown();
  if (shown) RepaintBlock();
  if (type == 2) {
    // The display columns of the two ends, the smaller one left.
    KernelPosition b = docLines.Get(2), e = docLines.Get(3);
    if (b.line > 0 && e.line > 0) {
      int left = PositionToColumn(b), right = PositionToColumn(e);
      if (left > right) std::swap(left, right);
      columnBlockBegin = KernelPosition{static_cast<int16_t>(left), std::min(b.line, e.line)};
      columnBlockEnd = KernelPosition{static_cast<int16_t>(right), std::max(b.line, e.line)};
    }
  } else if (blockType == 2 && columnBlockBegin.line > 0 && columnBlockEnd.line > 0) {
    // From the upper-left to the lower-right corner.
    int padding;
    docLines.Set(2, KernelPosition{static_cast<int16_t>(ColumnToIndex(columnBlockBegin.line, columnBlockBegin.index,
                                                                       &padding)),
                                   columnBlockBegin.line});
    docLines.Set(3, KernelPosition{static_cast<int16_t>(ColumnToIndex(columnBlockEnd.line, columnBlockEnd.index,
                                                                       &padding)),
                                   columnBlockEnd.line});
  }
  blockType = type;
  if (IsBlockShown()) RepaintBlock();
}

void EditKernel::SetMarkerToCursor(int marker) {
  KernelPosition at{};
  if (view->cursorLine >= 1 && view->cursorLine <= docLines.GetLineCount()) {
    int padding;
    at = KernelPosition{static_cast<int16_t>(ColumnToIndex(view->cursorLine, view->cursorColumn, &padding)),
                        view->cursorLine};
  }
  docLines.Set(marker, at);
}

void EditKernel::SetBlockEnd(int marker) {
  if (blockType == 2) {
    KernelPosition corner{view->cursorColumn, view->cursorLine};
    (marker == 2 ? columnBlockBegin : columnBlockEnd) = corner;
  } else {
    SetMarkerToCursor(marker);
  }
  if (IsBlockShown()) RepaintBlock();
}

void EditKernel::GotoMarker(int marker) {
  PushRecord(kEkUndoOp);
  if (blockType == 2 && (marker == 2 || marker == 3)) {
    // A corner's index is already a display column and is passed on as it is, while a marker's
    // character index has to be converted first.
    KernelPosition corner = marker == 2 ? columnBlockBegin : columnBlockEnd;
    MoveToPosition(corner.index, corner.line > 0 ? corner.line : 1);
    return;
  }
  KernelPosition at = docLines.Get(marker);
  if (at.line <= 0) at = KernelPosition{0, 1};
  // The line is limited first, because the column must be computed on the line the cursor will go
  // to.
  int32_t line = LimitCursorLine(at.line);
  MoveToPosition(PositionToColumn(KernelPosition{at.index, line}), line);
}

// Codes below 16 jump to the marker of that number, codes 16 to 31 set marker code - 16 (18 sets
// marker 2), and higher ones are ignored.
void EditKernel::MarkPosition(int code) {
  if (code < 16) return GotoMarker(code);
  if (code > 31) return;
  int marker = code - 16;
  if (marker == 2 || marker == 3) {
    RecordBlock();
    SetBlockEnd(marker);
  } else {
    SetMarkerToCursor(marker);
  }
}

// Marker 0 serves as scratch space for the cursor position, so its former value is lost. A
// bookmark slot holds a marker number, with 0 for none.
void EditKernel::SetMark(int n) {
  if (n < 0 || n > 9) return;
  SetMarkerToCursor(0);
  KernelPosition at = docLines.Get(0);
  if (bookmarks[n] != 0) docLines.Remove(bookmarks[n]);
  bookmarks[n] = docLines.Add(at);
}

// Answers 0 after a move and 1 when the bookmark is missing or its position is unset.
int EditKernel::MoveToMark(int n) {
  if (n < 0 || n > 9 || bookmarks[n] == 0) return 1;
  KernelPosition at = docLines.Get(bookmarks[n]);
  if (at.line <= 0) return 1;
  int32_t line = LimitCursorLine(at.line);
  MoveToPosition(PositionToColumn(KernelPosition{at.index, line}), line);
  return 0;
}

void EditKernel::SwapPrevPos() {
  // Read before marker 1 is overwritten with the cursor; calling again therefore leads back.
  KernelPosition old = docLines.Get(1);
  SetMarkerToCursor(1);
  PushRecord(kEkUndoOp);
  if (old.line > 0) {
    int32_t line = LimitCursorLine(old.line);
    MoveToPosition(PositionToColumn(KernelPosition{old.index, line}), line);
  }
}

namespace {

// One entry of the host's pair table (11 bytes).
struct PairEntry {
  uint8_t nesting;
  bool twoCharacters;
  char16_t open1, open2, close1, close2;
};

// The 16-bit characters start at odd offsets within an entry, so they are copied out bytewise
// instead of being read through a pointer.
PairEntry ReadPair(const uint8_t* at) {
  PairEntry e{};
  e.nesting = at[0];
  e.twoCharacters = at[2] != 0;
  std::memcpy(&e.open1, at + 3, 2);
  std::memcpy(&e.open2, at + 5, 2);
  std::memcpy(&e.close1, at + 7, 2);
  std::memcpy(&e.close2, at + 9, 2);
  return e;
}

}  // namespace

// Answers 1 if a delimiter is under the cursor (move false) or its partner was reached (move
// true), otherwise 0.
int EditKernel::MatchPair(bool forward, int startDepth, bool move) {
  int32_t line = view->cursorLine;
  if (line < 1 || line > docLines.GetLineCount() || bracketPairs == nullptr || bracketPairCount <= 0) return 0;
  int padding;
  int index = ColumnToIndex(line, view->cursorColumn, &padding);
  LineRecordRef r = docLines.GetLine(line);
  if (index >= r.Length()) return 0;
  char16_t c = r.Chars()[index];
  char16_t next = index + 1 < r.Length() ? r.Chars()[index + 1] : 0;
  char16_t previous = index > 0 ? r.Chars()[index - 1] : 0;
  const auto* table = static_cast<const uint8_t*>(bracketPairs);
  PairEntry e{};
  bool matched = false;
  for (int i = 0; i < bracketPairCount && !matched; ++i) {
    e = ReadPair(table + 11 * i);
    // Forward needs the cursor on the opener's first character, backward on the closer's last one;
    // a zero second or first character matches anything.
    matched = forward ? c == e.open1 && (e.open2 == 0 || e.open2 == next)
                      : c == e.close2 && (e.close1 == 0 || e.close1 == previous);
  }
  if (!matched) return 0;
  if (!move) return 1;
  char16_t opener[2] = {e.open1, e.open2}, closer[2] = {e.close1, e.close2};
  int length = e.twoCharacters ? 2 : 1;
  // One-character entries use the opener's first and the closer's last character.
  const char16_t* target = forward ? (e.twoCharacters ? closer : closer + 1) : opener;
  const char16_t* same = forward ? opener : (e.twoCharacters ? closer : closer + 1);
  // Depth 0 stops at the first target. Depth 1 counts nesting: in "(a(b)c)" from index 0 it rises
  // to 2 at index 2, falls to 1 at 4 and reaches 0 at 6.
  int depth = e.nesting == 0 ? 0 : e.nesting == 1 ? 1 : startDepth;
  auto at = [&](const char16_t* chars, int i, const char16_t* seq) {
    return chars[i] == seq[0] && (length == 1 || chars[i + 1] == seq[1]);
  };
  // The first place looked at lies past the delimiter under the cursor.
  int32_t l = line;
  // Backward with two characters and index 10, the closer fills 9 and 10, so the search starts at
  // 7.
  int i = forward ? index + length : index - 2 * length + 1;
  int32_t last = docLines.GetLineCount();
  for (;;) {
    LineRecordRef lr = docLines.GetLine(l);
    int n = lr.Length();
    const char16_t* chars = lr.Chars();
    for (; forward ? i + length <= n : i >= 0; i += forward ? 1 : -1) {
      if (i + length > n) continue;
      if (at(chars, i, target)) {
        if (depth == 0 || --depth == 0) {
          // Recorded only once the target is found, so a failed search adds no undo record.
          PushRecord(kEkUndoOp);
          MoveToPosition(PositionToColumn(KernelPosition{static_cast<int16_t>(i), l}), l);
          return 1;
        }
      } else if (depth != 0 && at(chars, i, same)) {
        ++depth;
      }
    }
    l += forward ? 1 : -1;
    if (l < 1 || l > last) return 0;
    // Negative for a line shorter than the delimiter, which skips the inner loop. Delimiters are
    // not matched across a line end.
    i = forward ? 0 : docLines.GetLine(l).Length() - length;
  }
}

void EditKernel::SetSyntaxMode(uint8_t id) {
  if (id == language || !Engine::IsLanguageDefined(id, api)) return;
  language = id;
  languageRecord = Engine::FindLanguage(api, id);
  // The stored states belong to the former language, so every line goes back to "not computed".
  for (int32_t l = 1; l <= docLines.GetLineCount(); ++l) docLines.GetLine(l).SetLexState(255);
  PaintScreen();
  lexValidLine = 0;
  UpdateLexState(1);
}

}  // namespace vorn::editor
