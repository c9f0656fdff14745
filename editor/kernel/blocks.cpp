// The block: its bounds (markers 2 and 3, or display columns for a column
// block), the hidden, persistent and marking states, marking from an anchor
// with the shifted cursor keys, and deleting the block.
//
// MarkedRangeUndoOp (26 bytes): the header with the cursor (12), then
//   offset size  meaning
//   12     1     column flag
//   13     2     begin index or column
//   15     4     begin line
//   19     2     end index or column
//   21     4     end line
//   25     1     the hidden bit (0 or 1)
#include <algorithm>

#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/undo_fields.h"

namespace vorn::editor {

namespace {

// A stored BlockInfo takes 13 bytes, one flag and two positions of 6, so the block at 12 ends just
// before the hidden bit at 25.
constexpr int kMarkedRange = 12, kMarkedHidden = 25;
// CaseBlockUndoOp: as SavedTempLinesUndoOp, then 27 case mode (32), 31 end index (16).
constexpr int kCaseMode = 27, kCaseEnd = 31;
// CopyBlockUndoOp: the header with the cursor, 12 source range, 25 the copy's range.
constexpr int kCopySource = 12, kCopyCopy = 25;
// MoveBlockUndoOp: the header with the cursor, 12 the former place, 18 the
// moved text's new range, 31 the move target, 37 the former range.
constexpr int kMoveFormerPlace = 12, kMoveNewRange = 18, kMoveTarget = 31, kMoveFormerRange = 37;

// Begin and end go 1 and 7 bytes after the flag. GetBlock reads the same places, so the two
// functions must change together.
void PutBlock(UndoRecord r, int offset, const BlockInfo& b) {
  r.at[offset] = b.columns;
  undo_field::PutPosition(r, offset + 1, b.begin);
  undo_field::PutPosition(r, offset + 7, b.end);
}

BlockInfo GetBlock(UndoRecord r, int offset) {
  return BlockInfo{r.at[offset], undo_field::GetPosition(r, offset + 1), undo_field::GetPosition(r, offset + 7)};
}

}  // namespace

// The end comes back in the convention of the block type, not as an exclusive end. Callers that
// edit text pass the result through NormalizeBlockEnd first; for type 2 the index fields hold
// display columns.
BlockInfo EditKernel::GetBlockInfo() {
  if (blockType == 2) return BlockInfo{1, columnBlockBegin, columnBlockEnd};
  return BlockInfo{0, docLines.Get(2), docLines.Get(3)};
}

// The flag in b chooses the destination, not blockType, so a record written for a column block
// goes back into the column fields whatever the type is at replay.
void EditKernel::SetBlockInfo(const BlockInfo& b) {
  if (b.columns) {
    columnBlockBegin = b.begin;
    columnBlockEnd = b.end;
  } else {
    docLines.Set(2, b.begin);
    docLines.Set(3, b.end);
  }
}

bool EditKernel::IsBlockWellFormed(const BlockInfo& b) {
  if (b.begin.line <= 0 || b.end.line <= 0) return false;
  if (b.columns) return b.end.line >= b.begin.line && b.end.index >= b.begin.index;
  int order = ComparePositions(b.begin, b.end);
  // Type 3 has an exclusive end, so equal bounds are empty and refused. For the other text types
  // equal bounds still cover something: with type 0, begin and end at index 4 mean the character
  // at 4.
  return blockType == 3 ? order < 0 : order <= 0;
}

bool EditKernel::IsBlockActive(const BlockInfo& b) {
  if ((modes & kModeBlockHidden) || !IsBlockWellFormed(b)) return false;
  // A persistent block, or one being marked, counts wherever the cursor is. Otherwise the cursor
  // must stand on one of its bounds, or on one of the four corners of a column block.
  if ((modes & kModePersistentBlock) || marking) return true;
  ViewPosition* v = view;
  if (b.columns)
    return (v->cursorLine == b.begin.line || v->cursorLine == b.end.line) &&
           (v->cursorColumn == b.begin.index || v->cursorColumn == b.end.index);
  int padding;
  // The bounds are text indexes and the cursor is a display column, so it is converted before
  // comparing. The padding plays no part in this test.
  KernelPosition at{static_cast<int16_t>(ColumnToIndex(v->cursorLine, v->cursorColumn, &padding)), v->cursorLine};
  return ComparePositions(at, b.begin) == 0 || ComparePositions(at, b.end) == 0;
}

// Turns the end of a type 0 or 1 block into an exclusive one. Call it once on bounds fresh from
// GetBlockInfo: for type 0 a second call would take in one more character.
void EditKernel::NormalizeBlockEnd(BlockInfo& b) {
  int32_t last = docLines.GetLineCount();
  if (b.columns || b.end.line < 1 || b.end.line > last) return;
  int length = docLines.GetLine(b.end.line).Length();
  if (blockType == 1) {
    b.begin.index = 0;
    // A line block runs to the start of the next line, which takes the line break with it. The
    // last line has no successor, so there the end is its length.
    b.end = b.end.line < last ? KernelPosition{0, b.end.line + 1} : KernelPosition{static_cast<int16_t>(length), last};
  } else if (blockType == 0) {
    // With a line of length 10, an end at 4 becomes 5, and an end at 10 becomes the start of the
    // next line. On the last line an end at the length stays.
    if (b.end.index < length)
      ++b.end.index;
    else if (b.end.line < last)
      b.end = KernelPosition{0, b.end.line + 1};
  }
}

void EditKernel::RepaintBlock() {
  BlockInfo b = GetBlockInfo();
  if (!IsBlockWellFormed(b)) return;
  NormalizeBlockEnd(b);
  // A column block may reach below the last document line, so shown lines past the end are
  // repainted too. The limit keeps a very tall block from looping over lines that are neither in
  // the document nor on screen.
  int32_t last = std::min(b.end.line, std::max(docLines.GetLineCount(), LastShownLine()));
  for (int32_t line = b.begin.line; line <= last; ++line) {
    int column = 1;
    if (line == b.begin.line) column = b.columns ? b.begin.index : PositionToColumn(b.begin);
    RepaintLine(line, std::max(column, 1));
  }
}

// Flips the bit without looking at it and pushes a record every time. HideBlock and ShowBlock test
// the bit first, so that a call which changes nothing leaves no record.
void EditKernel::RecordHideToggle() {
  modes ^= kModeBlockHidden;
  PushRecord(kHideBlockUndo);
  if (IsBlockValid()) RepaintBlock();
}

void EditKernel::HideBlock() {
  if (!(modes & kModeBlockHidden)) RecordHideToggle();
}

void EditKernel::ShowBlock() {
  if (modes & kModeBlockHidden) RecordHideToggle();
}

void EditKernel::CollapseBlock() {
  // Hiding comes before the bounds move, because the repaint in RecordHideToggle reads them: it
  // must still find the lines that were highlighted.
  HideBlock();
  ViewPosition* v = view;
  if (blockType == 2) {
    columnBlockBegin = columnBlockEnd = KernelPosition{v->cursorColumn, v->cursorLine};
    return;
  }
  KernelPosition at = GetCursorLine();
  docLines.Set(2, at);
  docLines.Set(3, at);
}

void EditKernel::DropBlockIfLoose() {
  if (IsBlockShown() && !(modes & kModePersistentBlock) && !marking) CollapseBlock();
}

// With the mode off, typing leaves the text alone and only collapses a loose block. With it on,
// the shown block is deleted, unless it is persistent or still being marked.
bool EditKernel::ReplaceBlockIfTyping(bool fixCursor) {
  if (!(modes & kModeTypingReplacesBlock)) {
    DropBlockIfLoose();
    return false;
  }
  if (!IsBlockShown() || (modes & kModePersistentBlock) || marking) return false;
  DeleteBlock(0);
  // The deletion can leave fewer lines than before, so the cursor line is passed through
  // LimitCursorLine before the caller types there.
  if (fixCursor) view->cursorLine = LimitCursorLine(view->cursorLine);
  return true;
}

// Differs from DropBlockIfLoose in its first test: it asks for valid bounds and a clear hidden bit
// itself instead of calling IsBlockShown.
void EditKernel::DropBlockIfInactive() {
  if (IsBlockValid() && !(modes & kModeBlockHidden) && !(modes & kModePersistentBlock) && !marking) CollapseBlock();
}

// Stores the bounds as GetBlockInfo gives them, before normalization, together with the hidden
// bit. Callers record before they hide or move the block, so that the record holds the state to
// return to.
void EditKernel::RecordBlock() {
  UndoRecord r = PushRecord(kMarkedRangeUndoOp);
  if (r.at == nullptr) return;
  PutBlock(r, kMarkedRange, GetBlockInfo());
  r.at[kMarkedHidden] = (modes & kModeBlockHidden) ? 1 : 0;
}

// Exchanges the stored state with the current one. After each replay the record holds what was
// just replaced, so the same code serves undo and redo.
void EditKernel::ReplayMarkedRange(UndoRecord r) {
  BlockInfo stored = GetBlock(r, kMarkedRange);
  bool hidden = r.at[kMarkedHidden] != 0;
  // Painted once with the old bounds and once with the new, since lines that leave the block need
  // redrawing as much as lines that enter it.
  RepaintBlock();
  PutBlock(r, kMarkedRange, GetBlockInfo());
  r.at[kMarkedHidden] = (modes & kModeBlockHidden) ? 1 : 0;
  SetBlockInfo(stored);
  modes = static_cast<uint16_t>(hidden ? (modes | kModeBlockHidden) : (modes & ~kModeBlockHidden));
  RepaintBlock();
}

// First half of marking: it fixes the anchor, the cursor then moves, and ExtendMarking spans the
// block from the anchor to the new place. Marker 1 is the anchor for text, columnAnchor for
// columns.
void EditKernel::BeginMarking() {
  ViewPosition* v = view;
  if (v->cursorLine > docLines.GetLineCount()) return;
  BlockInfo b = GetBlockInfo();
  KernelPosition cursor = GetCursorLine();
  KernelPosition corner{v->cursorColumn, v->cursorLine};
  // A block that was never set starts as an empty one at the cursor, so that RecordBlock and the
  // tests below have real bounds to work with.
  if (b.begin.line == 0 || b.end.line == 0) {
    b.begin = b.end = b.columns ? corner : cursor;
    SetBlockInfo(b);
  }
  RecordBlock();
  if (IsBlockActive(b)) {
    if (b.columns) {
      columnAnchor = corner;
      bool onBeginLine = corner.line == b.begin.line, onEndLine = corner.line == b.end.line;
      bool onBeginColumn = corner.index == b.begin.index, onEndColumn = corner.index == b.end.index;
      if ((onBeginLine || onEndLine) && (onBeginColumn || onEndColumn))
        columnAnchor = KernelPosition{onBeginColumn ? b.end.index : b.begin.index,
                                      onBeginLine ? b.end.line : b.begin.line};
      else
        CollapseBlock();
    } else if (ComparePositions(cursor, b.begin) == 0) {
      // The cursor stands on one bound, so the other one stays fixed and the existing block is
      // extended instead of a new one begun.
      docLines.Set(1, b.end);
    } else if (ComparePositions(cursor, b.end) == 0) {
      docLines.Set(1, b.begin);
    } else {
      docLines.Set(1, cursor);
      CollapseBlock();
    }
  } else {
    if (b.columns)
      columnAnchor = corner;
    else
      docLines.Set(1, cursor);
    CollapseBlock();
  }
  // Set last, because IsBlockActive above would otherwise accept a shown block at any cursor
  // place. While it is set, the DropBlock methods and ReplaceBlockIfTyping leave the block alone.
  marking = 1;
}

void EditKernel::ExtendMarking() {
  if (!marking) return;
  // Cleared before the early return, so marking ends even when the block has no bounds.
  marking = 0;
  BlockInfo old = GetBlockInfo();
  if (old.begin.line == 0 || old.end.line == 0) return;
  ViewPosition* v = view;
  int32_t last = docLines.GetLineCount();
  KernelPosition cursor, corner{v->cursorColumn, v->cursorLine};
  // A cursor below the text marks up to the end of the last line; for a column block only the line
  // is pulled back and the column stays.
  if (v->cursorLine > last) {
    cursor = KernelPosition{docLines.GetLine(last).Length(), last};
    corner.line = last;
  } else {
    cursor = GetCursorLine();
  }
  BlockInfo now = old;
  if (old.columns) {
    KernelPosition anchor = columnAnchor.line != 0 ? columnAnchor : corner;
    now.begin = KernelPosition{std::min(anchor.index, corner.index), std::min(anchor.line, corner.line)};
    now.end = KernelPosition{std::max(anchor.index, corner.index), std::max(anchor.line, corner.line)};
  } else {
    KernelPosition anchor = docLines.Get(1);
    if (anchor.line == 0) anchor = cursor;
    now.begin = ComparePositions(anchor, cursor) <= 0 ? anchor : cursor;
    now.end = ComparePositions(anchor, cursor) <= 0 ? cursor : anchor;
  }
  RepaintBlock();
  SetBlockInfo(now);
  // The marked block is the selection: it is shown.
  if (IsBlockWellFormed(now)) ShowBlock();
  RepaintBlock();
}

// Deletes the visible block, or with scratch 1 the range between markers 4 and 5. Returns 255 with
// the text unchanged when a line in the range is protected, else 0, also when there was nothing to
// delete.
int EditKernel::DeleteBlock(int scratch) {
  uint8_t savedType = blockType;
  BlockInfo b;
  if (scratch == 1) {
    // Type 3 is borrowed for the test alone, so that the scratch range is held to an exclusive,
    // non-empty form. The real type is back before any return.
    blockType = 3;
    b = BlockInfo{0, docLines.Get(4), docLines.Get(5)};
    bool wellFormed = IsBlockWellFormed(b);
    blockType = savedType;
    if (!wellFormed) return 0;
  } else {
    b = GetBlockInfo();
    if (!IsBlockActive(b)) return 0;
  }
  for (int32_t line = b.begin.line; line <= b.end.line && line <= docLines.GetLineCount(); ++line)
    if (docLines.GetLine(line).Flags() & kLineProtected) return 255;
  // Only the user's block has an end to normalize and a state worth recording. The scratch range
  // is exclusive already and leaves the block's bounds and hidden bit out of it.
  if (scratch == 0) {
    NormalizeBlockEnd(b);
    RecordBlock();
  }
  GetCursorLine();  // marker 0 keeps the cursor's place across the deletion
  if (b.columns) {
    DeleteColumns(b);
  } else {
    DeleteRange(b.begin, b.end, true, true);
  }
  if (scratch == 0) HideBlock();
  KernelPosition at = docLines.Get(0);
  if (at.line != 0) {
    view->cursorLine = at.line;
    SetCursorColumn(PositionToColumn(at));
  }
  return 0;
}

void EditKernel::DeleteColumns(const BlockInfo& b) {
  int32_t last = std::min(b.end.line, docLines.GetLineCount());
  for (int32_t line = b.begin.line; line <= last; ++line) {
    // A line that ends left of the block has nothing to delete, but is repainted since the
    // highlight may have covered it.
    if (LineWidth(line) < b.begin.index) {
      RepaintLine(line, 1);
      continue;
    }
    // An edge inside a tab: spaces before the tab put the edge between characters.
    int from = SplitAtColumn(line, b.begin.index, false);
    // The right column belongs to the block, hence the 1. The left edge is split first: spaces put
    // in at the right edge lie at or after it and leave that index valid.
    int to = SplitAtColumn(line, b.end.index + 1, false);
    DeleteChars(line, from, to);
  }
}

// Returns the index at which a column begins, making one if the column falls inside a tab. At
// index 0 with padding 3, three spaces go in before the tab and the result is 3. A column past the
// line's end is padded only when padEnd is set.
int EditKernel::SplitAtColumn(int32_t line, int column, bool padEnd) {
  int padding;
  int index = ColumnToIndex(line, column, &padding);
  if (padding > 0 && (padEnd || index < docLines.GetLine(line).Length())) {
    InsertChars(KernelPosition{static_cast<int16_t>(index), line}, u' ', padding);
    index += padding;
  }
  return index;
}

void EditKernel::TransferColumns(const BlockInfo& b, bool move) {
  int32_t top = view->cursorLine;
  int column = view->cursorColumn;
  int32_t height = b.end.line - b.begin.line + 1;
  // All target lines must exist before the loop, which splits and writes them without asking
  // again.
  AppendLinesUpTo(top + height - 1);
  // Never read a line already written: upwards when the block lies above.
  bool upwards = b.begin.line < top;
  for (int32_t i = upwards ? height - 1 : 0; upwards ? i >= 0 : i < height; i += upwards ? -1 : 1) {
    int32_t source = b.begin.line + i, target = top + i;
    if (source > docLines.GetLineCount()) continue;
    if (LineWidth(source) < b.begin.index) continue;
    // The target first: splitting a tab keeps every column where it was, so
    // the source's columns hold even when it is the same line.
    KernelPosition at{static_cast<int16_t>(SplitAtColumn(target, column, true)), target};
    int from, to;
    if (move) {
      // The moved span covers the columns exactly, as when it is deleted.
      from = SplitAtColumn(source, b.begin.index, false);
      to = SplitAtColumn(source, b.end.index + 1, false);
    } else {
      // The source stays as it is: a tab across an edge comes along whole.
      int padding;
      from = ColumnToIndex(source, b.begin.index, &padding);
      to = ColumnToIndex(source, b.end.index + 1, &padding);
      if (padding > 0 && to < docLines.GetLine(source).Length()) ++to;
    }
    KernelPosition begin{static_cast<int16_t>(from), source}, end{static_cast<int16_t>(to), source};
    KernelPosition start, stop;
    if (move) {
      MoveRange(at, BlockInfo{0, begin, end}, start, stop);
    } else {
      CopyRange(at, BlockInfo{0, begin, end}, start, stop);
    }
  }
  // The block now covers the target rectangle with its former size: columns 3 to 5 placed at
  // column 10 become 10 to 12.
  columnBlockBegin = KernelPosition{static_cast<int16_t>(column), top};
  columnBlockEnd = KernelPosition{static_cast<int16_t>(column + b.end.index - b.begin.index), top + height - 1};
  view->cursorLine = top;
  SetCursorColumn(column);
}

// Every line a column block would occupy at the cursor can be changed.
bool EditKernel::ColumnTargetChangeable(const BlockInfo& b) {
  // Only the line numbers matter to the check, so column 1 stands for the whole width. Lines below
  // the document's end do not count as protected.
  int32_t top = view->cursorLine;
  return !BlockHasProtectedLine(BlockInfo{1, KernelPosition{1, top}, KernelPosition{1, top + b.end.line - b.begin.line}});
}

bool EditKernel::BlockHasProtectedLine(const BlockInfo& b) {
  for (int32_t line = b.begin.line; line <= b.end.line && line <= docLines.GetLineCount(); ++line)
    if (docLines.GetLine(line).Flags() & kLineProtected) return true;
  return false;
}

int EditKernel::ShiftBlock(int n) {
  if (!IsBlockShown() || n == 0) return 0;
  BlockInfo b = GetBlockInfo();
  if (BlockHasProtectedLine(b)) return 255;
  int32_t last = std::min(b.end.line, docLines.GetLineCount());
  if (b.columns) {
    for (int32_t line = b.begin.line; line <= last; ++line) {
      // Lines too short to reach the left column are left as they are instead of being padded out
      // to it.
      if (LineWidth(line) + 1 < b.begin.index) continue;
      int padding;
      int index = ColumnToIndex(line, b.begin.index, &padding);
      if (n > 0) {
        InsertChars(KernelPosition{static_cast<int16_t>(index), line}, u' ', padding + n);
        continue;
      }
      LineRecordRef r = docLines.GetLine(line);
      // A negative shift eats blanks from the left column on and stops at other text: with n at -4
      // and two blanks there, two are removed.
      int end = index;
      while (end < r.Length() && end - index < -n && (r.Chars()[end] == u' ' || r.Chars()[end] == u'\t')) ++end;
      DeleteChars(line, index, end);
    }
    return 0;
  }
  bool persistent = (modes & kModePersistentBlock) != 0;
  // Marker 0 takes the cursor's text position before the indents change, so that the cursor can be
  // put back on the same character afterwards. A persistent block leaves the cursor at its column.
  if (!persistent) GetCursorLine();
  NormalizeBlockEnd(b);
  RecordBlock();
  last = std::min(b.end.line, docLines.GetLineCount());
  // An end at index 0 covers no character of its line, so that line is not indented.
  if (b.end.index == 0 && b.end.line > b.begin.line) last = std::min(last, b.end.line - 1);
  for (int32_t line = b.begin.line; line <= last; ++line) {
    LineRecordRef r = docLines.GetLine(line);
    int leading = CountLeadingBlanks(shared, r.Chars(), r.Length());
    if (leading == r.Length()) continue;  // blank lines keep their blanks
    int column = PositionToColumn(KernelPosition{static_cast<int16_t>(leading), line});
    // The indent never goes left of column 1: text at column 3 shifted by -4 starts at column 1.
    SetIndent(line, leading, std::max(1, column + n));
  }
  if (!persistent) {
    KernelPosition at = docLines.Get(0);
    if (at.line != 0) {
      view->cursorLine = at.line;
      SetCursorColumn(PositionToColumn(at));
    }
  }
  return 0;
}

// Mode 0 makes upper case, 1 lower, 2 swaps each character. The line is changed in place and keeps
// its length, so positions in it stay valid.
void EditKernel::ConvertCase(int mode, int32_t line, int from, int to) {
  LineRecordRef r = docLines.GetLine(line);
  const HostServices& host = *shared.host;
  for (int i = from; i < to && i < r.Length(); ++i) {
    char16_t c = r.Chars()[i];
    bool upper = mode == 0 || (mode == 2 && !host.isUpper(c));
    r.Chars()[i] = upper ? host.toUpper(c) : host.toLower(c);
  }
  docLines.ResetTabCache(line);
  RepaintLine(line, 1);
  UpdateLexState(line);
}

void EditKernel::ChangeCaseInLine(int mode, int32_t line, int from, int to) {
  if (from >= to) return;
  KernelPosition start{static_cast<int16_t>(from), line}, end{static_cast<int16_t>(to), line};
  textChanged = 1;
  if (!undo.replaying) MarkModified();
  if (UndoRecord r = PushRecord(kCaseBlockUndoOp); r.at != nullptr) {
    undo_field::PutPosition(r, undo_field::kPosition, start);
    r.Put<int32_t>(kCaseMode, mode);
    r.Put<int16_t>(kCaseEnd, static_cast<int16_t>(to));
    // The old text is parked before it is overwritten, because case cannot be worked back: both
    // "aB" and "Ab" become "AB".
    ParkRange(r, start, end, false);
  }
  ConvertCase(mode, line, from, to);
}

// Mode 0 puts the parked text back, 1 converts again from the stored case mode, 2 gives up the
// parked text. A start marker of 0 means that nothing was parked.
void EditKernel::ReplayCase(UndoRecord r, int mode) {
  using namespace undo_field;
  int32_t startMarker = r.Get<int32_t>(kSavedStart);
  if (startMarker == 0) return;
  if (mode == 2) return DiscardParked(r);
  KernelPosition at = GetPosition(r, kPosition);
  int end = r.Get<int16_t>(kCaseEnd);
  if (mode == 1) {
    ConvertCase(r.Get<int32_t>(kCaseMode), at.line, at.index, end);
    return;
  }
  KernelPosition saved = tempLines.Get(startMarker);
  LineRecordRef source = tempLines.GetLine(saved.line);
  LineRecordRef target = docLines.GetLine(at.line);
  // The count is held to what both lines really have, so the copy cannot run past either of them.
  int count = std::min<int>(end - at.index, std::min<int>(source.Length() - saved.index, target.Length() - at.index));
  if (count > 0) std::memcpy(target.Chars() + at.index, source.Chars() + saved.index, 2 * size_t(count));
  docLines.ResetTabCache(at.line);
  RepaintLine(at.line, 1);
  UpdateLexState(at.line);
}

int EditKernel::ChangeBlockCase(int mode) {
  BlockInfo b = GetBlockInfo();
  if (!IsBlockActive(b)) return 0;
  if (BlockHasProtectedLine(b)) return 255;
  NormalizeBlockEnd(b);
  // The block state is recorded once, then each line with something to convert pushes its own
  // record through ChangeCaseInLine.
  RecordBlock();
  int32_t last = std::min(b.end.line, docLines.GetLineCount());
  for (int32_t line = b.begin.line; line <= last; ++line) {
    int from, to;
    if (b.columns) {
      int padding;
      from = ColumnToIndex(line, b.begin.index, &padding);
      to = ColumnToIndex(line, b.end.index + 1, &padding);
    } else {
      from = line == b.begin.line ? b.begin.index : 0;
      to = line == b.end.line ? b.end.index : docLines.GetLine(line).Length();
    }
    ChangeCaseInLine(mode, line, from, std::min<int>(to, docLines.GetLine(line).Length()));
  }
  return 0;
}

void EditKernel::CopyRangeInDocument(KernelPosition target, KernelPosition from, KernelPosition to,
                                     KernelPosition& outStart, KernelPosition& outEnd) {
  // Through the temporary list, so that a target inside the source is safe.
  KernelPosition s, e;
  tempLines.AppendRange(docLines, from, to, s, e, false);
  docLines.CopyRangeFrom(tempLines, target, s, e, outStart, outEnd, false);
  tempLines.RemoveRange(s, e);
  // Lines after the target moved down by as many line breaks as the copy brought in, which is the
  // distance between its start and end.
  LinesShifted(target.line + 1, outEnd.line - outStart.line);
  RepaintFrom(target.line);
  UpdateLexState(target.line);
}

// The block's end back in its type's convention after a copy made it an
// exclusive range: inclusive for type 0, the last whole line for type 1.
KernelPosition EditKernel::EndInBlockConvention(KernelPosition start, KernelPosition end) {
  if (blockType != 0 && blockType != 1) return end;
  if (ComparePositions(start, end) >= 0) return end;
  if (end.index > 0) {
    if (blockType == 0) --end.index;
    return end;
  }
  int32_t line = end.line - 1;
  int16_t length = docLines.GetLine(line).Length();
  return KernelPosition{blockType == 0 ? static_cast<int16_t>(std::max(0, length - 1)) : int16_t{0}, line};
}

// The transferred text becomes the block; the cursor comes back to marker 0,
// which stayed with the text it stood on.
void EditKernel::FinishTransfer(KernelPosition start, KernelPosition end) {
  docLines.Set(2, start);
  docLines.Set(3, EndInBlockConvention(start, end));
  KernelPosition at = docLines.Get(0);
  view->cursorLine = at.line;
  SetCursorColumn(PositionToColumn(at));
}

int EditKernel::CopyBlock() {
  BlockInfo b = GetBlockInfo();
  if (!IsBlockActive(b)) return 0;
  if (!CanModifyCurrentLine()) return 255;
  if (b.columns) {
    if (!ColumnTargetChangeable(b)) return 255;
    RecordBlock();
    HideBlock();
    TransferColumns(b, false);
    return 0;
  }
  // Padding comes before NormalizeBlockEnd, which treats the end differently on the last line and
  // so depends on the line count.
  PadToCursorLine();
  NormalizeBlockEnd(b);
  RecordBlock();
  HideBlock();
  ViewPosition* v = view;
  int32_t line = v->cursorLine;
  if (line > docLines.GetLineCount()) return 0;
  // Whole lines are inserted at the start of the cursor line, whatever the cursor's column. Other
  // types go to the cursor, with spaces added if it stands past the line's end.
  KernelPosition target{0, line};
  if (blockType != 1) {
    int padding;
    int index = ColumnToIndex(line, v->cursorColumn, &padding);
    if (padding > 0 && index >= docLines.GetLine(line).Length()) {
      InsertChars(KernelPosition{static_cast<int16_t>(index), line}, u' ', padding);
      index += padding;
    }
    target.index = static_cast<int16_t>(index);
  }
  // FinishTransfer reads the cursor from marker 0, so it has to be set before the text moves.
  docLines.Set(0, target);
  KernelPosition start, end;
  CopyRange(target, b, start, end);
  FinishTransfer(start, end);
  return 0;
}

void EditKernel::CopyRange(KernelPosition target, const BlockInfo& range, KernelPosition& start,
                           KernelPosition& end) {
  CopyRangeInDocument(target, range.begin, range.end, start, end);
  Changing();
  if (UndoRecord r = PushRecord(kCopyBlockUndoOp); r.at != nullptr) {
    PutBlock(r, kCopySource, range);
    PutBlock(r, kCopyCopy, BlockInfo{0, start, end});
  }
}

void EditKernel::MoveRange(KernelPosition target, const BlockInfo& range, KernelPosition& start,
                           KernelPosition& end) {
  int32_t formerMarker = docLines.Add(range.begin);
  MoveText(target, range.begin, range.end, start, end);
  KernelPosition former = docLines.Get(formerMarker);
  docLines.Remove(formerMarker);
  Changing();
  if (UndoRecord r = PushRecord(kMoveBlockUndoOp); r.at != nullptr) {
    undo_field::PutPosition(r, kMoveFormerPlace, former);
    PutBlock(r, kMoveNewRange, BlockInfo{0, start, end});
    undo_field::PutPosition(r, kMoveTarget, target);
    PutBlock(r, kMoveFormerRange, range);
  }
}

// Undo deletes exactly the range the copy got; redo copies the source again to where that range
// began. The source range is in positions from before the copy, which is the state redo starts
// from.
void EditKernel::ReplayCopy(UndoRecord r, int mode) {
  BlockInfo source = GetBlock(r, kCopySource), copy = GetBlock(r, kCopyCopy);
  if (mode == 0) {
    docLines.DeleteRange(copy.begin, copy.end);
    LinesShifted(copy.end.line, copy.begin.line - copy.end.line);
    RepaintFrom(copy.begin.line);
    UpdateLexState(copy.begin.line);
  } else {
    KernelPosition start, end;
    CopyRangeInDocument(copy.begin, source.begin, source.end, start, end);
  }
  textChanged = 1;
}

// Copies first and deletes afterwards. Four markers hold both ranges, since the copy can shift the
// source and the deletion can shift the copy; the results are read from the markers at the end.
void EditKernel::MoveText(KernelPosition target, KernelPosition from, KernelPosition to, KernelPosition& outStart,
                         KernelPosition& outEnd) {
  int32_t fromMarker = docLines.Add(from), toMarker = docLines.Add(to);
  CopyRangeInDocument(target, from, to, outStart, outEnd);
  int32_t startMarker = docLines.Add(outStart), endMarker = docLines.Add(outEnd);
  KernelPosition a = docLines.Get(fromMarker), b = docLines.Get(toMarker);
  docLines.DeleteRange(a, b);
  LinesShifted(b.line, a.line - b.line);
  RepaintFrom(std::min(a.line, outStart.line));
  UpdateLexState(a.line);
  outStart = docLines.Get(startMarker);
  outEnd = docLines.Get(endMarker);
  for (int32_t m : {endMarker, startMarker, toMarker, fromMarker}) docLines.Remove(m);
}

int EditKernel::MoveBlock() {
  BlockInfo b = GetBlockInfo();
  if (!IsBlockActive(b)) return 0;
  if (!CanModifyCurrentLine() || BlockHasProtectedLine(b)) return 255;
  ViewPosition* v = view;
  if (b.columns) {
    // Onto its own lines it would move into itself: refused without a word.
    int32_t top = v->cursorLine, height = b.end.line - b.begin.line + 1;
    if (top <= b.end.line && top + height - 1 >= b.begin.line) return 0;
    if (!ColumnTargetChangeable(b)) return 255;
    RecordBlock();
    HideBlock();
    TransferColumns(b, true);
    return 0;
  }
  int32_t line = v->cursorLine;
  if (line > docLines.GetLineCount()) return 0;
  NormalizeBlockEnd(b);
  int padding;
  int index = ColumnToIndex(line, v->cursorColumn, &padding);
  KernelPosition target{blockType == 1 ? int16_t{0} : static_cast<int16_t>(index), line};
  // Into the block itself: refused without a word.
  if (ComparePositions(target, b.begin) >= 0 &&
      (ComparePositions(target, b.end) < 0 || (ComparePositions(target, b.end) == 0 && padding == 0)))
    return 0;
  RecordBlock();
  HideBlock();
  if (blockType != 1 && padding > 0 && index >= docLines.GetLine(line).Length()) {
    InsertChars(target, u' ', padding);
    target.index = static_cast<int16_t>(target.index + padding);
    // The spaces may have shifted the block on its own line, so its bounds are read again from the
    // markers and normalized from that fresh state.
    if (b.begin.line == line) NormalizeBlockEnd(b = GetBlockInfo());
  }
  docLines.Set(0, target);
  KernelPosition start, end;
  MoveRange(target, b, start, end);
  FinishTransfer(start, end);
  return 0;
}

// Both directions are a MoveText: undo sends the new range to the former place, redo sends the
// former range to the original target. Each set of positions fits the text as it stands at that
// moment.
void EditKernel::ReplayMove(UndoRecord r, int mode) {
  KernelPosition start, end;
  if (mode == 0) {
    BlockInfo now = GetBlock(r, kMoveNewRange);
    MoveText(undo_field::GetPosition(r, kMoveFormerPlace), now.begin, now.end, start, end);
  } else {
    BlockInfo former = GetBlock(r, kMoveFormerRange);
    MoveText(undo_field::GetPosition(r, kMoveTarget), former.begin, former.end, start, end);
  }
  textChanged = 1;
}

}  // namespace vorn::editor
