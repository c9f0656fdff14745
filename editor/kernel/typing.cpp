// Typing and line editing at the current view's cursor: inserting
// characters, Enter with auto-indent, Tab, the smart tab, Delete and
// Backspace with auto-outdent, indentation and the clean-up of a line.
// Every change reserves its memory first, then records its undo, then
// changes the text, so a failing allocation leaves nothing half-recorded.
#include <algorithm>
#include <iterator>

#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/undo_fields.h"

namespace vorn::editor {

namespace field = undo_field;
using undo_field::PutPosition;

KernelPosition EditKernel::GetCursorLine() {
  KernelPosition at{};
  if (view->cursorLine >= 1 && view->cursorLine <= docLines.GetLineCount()) {
    int padding;
    at = KernelPosition{static_cast<int16_t>(ColumnToIndex(view->cursorLine, view->cursorColumn, &padding)),
                        view->cursorLine};
  }
  docLines.Set(0, at);
  return at;
}

// The result says whether the line may be changed, but the changed flag is set even on a protected
// line. Line numbers outside the document count as changeable.
bool EditKernel::MarkLineChanged(int32_t line) {
  if (line < 1 || line > docLines.GetLineCount()) return true;
  LineRecordRef r = docLines.GetLine(line);
  bool changeable = (r.Flags() & kLineProtected) == 0;
  r.SetFlags(r.Flags() | kLineChanged);
  return changeable;
}

// A count of zero or less changes and records nothing; SetIndent relies on this when an
// indentation needs no tabs or no spaces. One undo record covers the whole run, however many
// chunks it takes.
void EditKernel::InsertChars(KernelPosition at, char16_t c, int count) {
  if (count <= 0) return;
  docLines.ReserveForChars(at.line, count);
  Changing();
  if (UndoRecord r = PushRecord(kInsertCharsUndoOp); r.at != nullptr) {
    PutPosition(r, field::kPosition, at);
    r.Put<char16_t>(field::kInsertChar, c);
    r.Put<int16_t>(field::kInsertCount, static_cast<int16_t>(count));
  }
  char16_t chunk[64];
  std::fill(std::begin(chunk), std::end(chunk), c);
  // The run goes in through a fixed buffer, so 150 characters are inserted as 64, 64 and 22, each
  // chunk placed after the one before. The line list is told once, afterwards, about the full
  // count.
  for (int done = 0; done < count;) {
    int n = std::min(64, count - done);
    docLines.InsertCharsRaw(KernelPosition{static_cast<int16_t>(at.index + done), at.line}, chunk, n);
    done += n;
  }
  docLines.CharsInserted(at, count);
  RepaintLine(at.line, PositionToColumn(at));
  UpdateLexState(at.line);
}

// The range is half open: the character at `from` goes, the one at `to` stays.
void EditKernel::DeleteChars(int32_t line, int from, int to) {
  DeleteRange(KernelPosition{static_cast<int16_t>(from), line}, KernelPosition{static_cast<int16_t>(to), line},
              true, true);
}

// An empty or reversed range returns before anything is marked or recorded. With `record` off the
// text goes without an undo record, and with `markChanged` off the call to Changing is left out,
// as TrimTrailingBlanks needs.
void EditKernel::DeleteRange(KernelPosition start, KernelPosition end, bool record, bool markChanged) {
  if (ComparePositions(start, end) >= 0) return;
  if (markChanged) Changing();
  if (record) {
    if (UndoRecord r = PushRecord(kDeleteBlockUndoOp); r.at != nullptr) {
      PutPosition(r, field::kPosition, start);
      PutPosition(r, field::kDeleteEnd, end);
      r.at[field::kDeleteBlockType] = 3;
      // The range has to be parked while it is still in the document, so this comes before the
      // deletion below.
      ParkRange(r, start, end, true);
    }
  }
  docLines.DeleteRange(start, end);
  LinesShifted(end.line, start.line - end.line);
  if (start.line == end.line)
    RepaintLine(start.line, PositionToColumn(start));
  else
    RepaintFrom(start.line);
  UpdateLexState(start.line);
}

// Records no undo itself; TypeChar reserves the memory and pushes the line-end record before
// calling it. Both halves need their lexical state updated, since each now holds different text.
void EditKernel::SplitLineAt(KernelPosition at) {
  docLines.SplitLine(at);
  LinesShifted(at.line + 1, 1);
  RepaintFrom(at.line);
  UpdateLexState(at.line);
  UpdateLexState(at.line + 1);
}

// When the line list declines the join, false is returned before any line shift or repaint is
// reported. As with SplitLineAt, the caller pushes the undo record.
bool EditKernel::JoinLineAt(KernelPosition at) {
  if (!docLines.JoinLine(at)) return false;
  LinesShifted(at.line + 1, -1);
  RepaintFrom(at.line);
  UpdateLexState(at.line);
  return true;
}

bool EditKernel::TypeChar(char16_t c) {
  int32_t line = view->cursorLine;
  if (line < 1 || line > docLines.GetLineCount()) return false;
  int padding;
  int index = ColumnToIndex(line, view->cursorColumn, &padding);
  int length = docLines.GetLine(line).Length();
  bool lineEnd = c == 13 || c == 10;
  KernelPosition at{static_cast<int16_t>(index), line};
  // Notes whether the visible persistent block ends exactly at the cursor. If so, the end saved
  // here is put back after the insertion, so that the typed character stays outside the block.
  bool keepBlockEnd = (modes & kModePersistentBlock) && !(modes & kModeBlockHidden) && blockType == 3 &&
                      ComparePositions(docLines.Get(3), at) == 0;
  KernelPosition blockEnd = docLines.Get(3);
  // A line end is exempt from the length limits because splitting a line never makes it longer.
  if (!lineEnd && (LineWidth(line) > maxLineLength || length >= docLines.MaxLineLength())) return Refuse();
  // A cursor beyond the line's end first has the gap filled with spaces. With length 3 and padding
  // 3, three spaces go in at index 3 and the character lands at index 6, so the limits are checked
  // for 3 + 3 + 1 characters. Replay skips this, as the padding has an undo record of its own.
  if (!lineEnd && !undo.replaying && index >= length && padding > 0) {
    if (length + padding + 1 > docLines.MaxLineLength() || LineWidth(line) + padding + 1 > maxLineLength)
      return Refuse();
    InsertChars(KernelPosition{static_cast<int16_t>(length), line}, u' ', padding);
    length += padding;
    index = length;
    at.index = static_cast<int16_t>(index);
  }
  if (lineEnd) {
    // In overwrite mode Enter only moves to the start of the next line. On the last line there is
    // none to move to, so the split is placed at the line's end and adds an empty line. Character
    // 10 splits in either mode.
    if (!(modes & kModeInsert) && c == 13) {
      if (line == docLines.GetLineCount()) {
        at.index = static_cast<int16_t>(length);
      } else {
        view->cursorColumn = 1;
        view->cursorLine = line + 1;
        return true;
      }
    }
    LineRecordRef r = docLines.GetLine(line);
    int leading = CountLeadingBlanks(shared, r.Chars(), r.Length());
    // When the split falls within the leading blanks, the real text moves to the second line and
    // the first keeps blanks at most. The snapshot number and flags are then exchanged so that
    // they follow the text, and the undo record notes the exchange.
    bool exchange = docLines.GetSnapshotLine(line) != 0 && at.index <= leading;
    docLines.ReserveForSplit(at);
    Changing();
    if (UndoRecord u = PushRecord(kLineEndUndoOp); u.at != nullptr) {
      u.at[field::kSplitMade] = 1;
      u.at[field::kSplitSwapped] = exchange ? 1 : 0;
      PutPosition(u, field::kSplitPosition, at);
    }
    SplitLineAt(at);
    if (exchange) {
      int32_t n1 = docLines.GetSnapshotLine(line), n2 = docLines.GetSnapshotLine(line + 1);
      uint16_t f1 = docLines.GetLine(line).Flags(), f2 = docLines.GetLine(line + 1).Flags();
      docLines.SetSnapshotLine(line, n2);
      docLines.SetSnapshotLine(line + 1, n1);
      docLines.GetLine(line).SetFlags(f2);
      docLines.GetLine(line + 1).SetFlags(f1);
    }
    view->cursorColumn = 1;
    view->firstVisibleColumn = 1;
    view->cursorLine = line + 1;
    return true;
  }
  // Overwriting at the line's end has no character to replace, so it inserts as well.
  if ((modes & kModeInsert) || index >= length) {
    InsertChars(at, c, 1);
  } else {
    Changing();
    LineRecordRef r = docLines.GetLine(line);
    if (UndoRecord u = PushRecord(kOvertypeUndoOp); u.at != nullptr) {
      PutPosition(u, field::kPosition, at);
      u.Put<char16_t>(field::kOvertypeChar, r.Chars()[index]);
    }
    r = docLines.GetLine(line);
    r.Chars()[index] = c;
    // The old or the new character may be a tab, which changes the columns of everything after it,
    // so cached tab data has to go before columns are computed again.
    docLines.ResetTabCache(line);
    RepaintLine(line, PositionToColumn(at));
    UpdateLexState(line);
  }
  view->cursorColumn = static_cast<int16_t>(PositionToColumn(KernelPosition{static_cast<int16_t>(index + 1), line}));
  if (keepBlockEnd) {
    // The saved index is limited to the line's present length so that the block end cannot point
    // past the text.
    blockEnd.index = std::min<int16_t>(blockEnd.index, docLines.GetLine(blockEnd.line).Length());
    docLines.Set(3, blockEnd);
  }
  return true;
}

// Handles Enter with auto-indent and Tab typed as spaces, and passes everything else to TypeChar
// unchanged. A false result means that a character was refused.
bool EditKernel::TypeKey(char16_t c) {
  int32_t line = view->cursorLine;
  bool exists = line >= 1 && line <= docLines.GetLineCount();
  if (c == 13 && (modes & kModeAutoIndent) && exists) {
    LineRecordRef r = docLines.GetLine(line);
    int length = r.Length();
    int leading = CountLeadingBlanks(shared, r.Chars(), length);
    int column = view->cursorColumn;
    // With the cursor in the indentation, the split is made at column 1, so the line moves down
    // with its blanks intact and needs no new ones. For four leading blanks and cursor column 3,
    // the cursor ends at column 3 of the line below.
    if (leading > 0 && column <= PositionToColumn(KernelPosition{static_cast<int16_t>(leading), line})) {
      view->cursorColumn = 1;
      bool done = TypeChar(13);
      view->cursorColumn = static_cast<int16_t>(column);
      return done;
    }
    int padding;
    bool atEnd = ColumnToIndex(line, column, &padding) >= length;
    if (!TypeChar(13)) return false;
    int32_t newLine = view->cursorLine;
    if (newLine == line) return true;
    int indent = 1;
    // The search starts with the line just left and passes over empty lines only. A line made up
    // of blanks does count, and its full width becomes the indentation.
    for (int32_t l = newLine - 1; l >= 1; --l) {
      LineRecordRef above = docLines.GetLine(l);
      if (above.Length() == 0) continue;
      int blanks = CountLeadingBlanks(shared, above.Chars(), above.Length());
      indent = PositionToColumn(KernelPosition{static_cast<int16_t>(blanks), l});
      break;
    }
    if (indent > 1) {
      if (modes & kModeInsert) {
        // With option 0x10 and a split at the line's end, only the cursor is indented and the new
        // line stays empty. TypeChar fills the gap with spaces once something is typed there.
        if (!((options & 0x10) && atEnd)) SetIndent(newLine, 0, indent);
        view->cursorColumn = static_cast<int16_t>(indent);
      } else {
        LineRecordRef here = docLines.GetLine(newLine);
        int blanks = CountLeadingBlanks(shared, here.Chars(), here.Length());
        view->cursorColumn = static_cast<int16_t>(PositionToColumn(KernelPosition{static_cast<int16_t>(blanks), newLine}));
      }
    }
    return true;
  }
  if (c == 9 && !(modes & kModeTabChars)) {
    // The count is fixed before typing because each TypeChar moves the cursor. From column 3 with
    // the next stop at 9, six spaces are typed; in overwrite mode they replace existing
    // characters.
    int n = Tabs().NextStop(view->cursorColumn) - view->cursorColumn;
    for (int i = 0; i < n; ++i)
      if (!TypeChar(u' ')) return false;
    return true;
  }
  return TypeChar(c);
}

// The modes are switched for the whole string, so the text is inserted and its tabs stay tabs
// whatever the user has set, and they are restored at the end. A refused character does not stop
// the loop.
void EditKernel::TypeLiteral(const char16_t* text) {
  uint16_t saved = modes;
  modes = static_cast<uint16_t>((modes | kModeInsert | kModeTabChars | kModeLiteral) & ~kModeOptimalFill);
  for (const char16_t* p = text; *p != 0; ++p) TypeKey(*p);
  modes = saved;
}

void EditKernel::TypeString(const char16_t* text) {
  ReplaceBlockIfTyping(true);
  TypeLiteral(text);
}

void EditKernel::TypeNarrowString(const char* text) {
  uint16_t saved = modes;
  modes = static_cast<uint16_t>((modes | kModeInsert | kModeTabChars | kModeLiteral) & ~kModeOptimalFill);
  ReplaceBlockIfTyping(true);
  // The step through unsigned char prevents sign extension where char is signed: byte 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (const char* p = text; *p != 0; ++p) TypeKey(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  modes = saved;
}

// Aligns the cursor with the next word of the nearest line above that is wider than the cursor
// column. With "name   value" above and the cursor in column 1, the scan passes the word and the
// blanks to index 7, so the target is column 8 and seven spaces go in. If no line above is wide
// enough, nothing happens.
void EditKernel::SmartTab() {
  int column = view->cursorColumn;
  int32_t line = view->cursorLine;
  if (line < 1 || line > docLines.GetLineCount()) return;
  int target = Tabs().NextStop(column);
  bool found = false;
  for (int32_t l = line - 1; l >= 1 && !found; --l) {
    if (LineWidth(l) <= column) continue;
    found = true;
    int padding;
    int i = ColumnToIndex(l, column, &padding);
    LineRecordRef r = docLines.GetLine(l);
    i = SkipNonBlanksForward(shared, r.Chars(), r.Length(), i);
    i = SkipBlanksForward(shared, r.Chars(), r.Length(), i);
    int reached = PositionToColumn(KernelPosition{static_cast<int16_t>(i), l});
    if (reached > column) target = reached;
  }
  if (!found) return;
  int padding;
  int index = ColumnToIndex(line, column, &padding);
  int length = docLines.GetLine(line).Length();
  // Past the line's end the insertion starts at the end of the text, so the gap up to the cursor
  // is added to the distance.
  int n = target - column + (index >= length ? padding : 0);
  if (length + n > docLines.MaxLineLength() || LineWidth(line) + n > maxLineLength) {
    Refuse();
    return;
  }
  InsertChars(KernelPosition{static_cast<int16_t>(std::min(index, length)), line}, u' ', n);
  view->cursorColumn = static_cast<int16_t>(target);
}

void EditKernel::DeleteCharAtCursor() {
  KernelPosition at = GetCursorLine();
  if (at.line == 0) return;
  int32_t line = at.line;
  int padding;
  int index = ColumnToIndex(line, view->cursorColumn, &padding);
  int length = docLines.GetLine(line).Length();
  // Spaces fill the gap up to the cursor first, so that the text of a joined line starts at the
  // cursor's column.
  if (index >= length && padding > 0 && !undo.replaying && length + padding <= docLines.MaxLineLength()) {
    InsertChars(KernelPosition{static_cast<int16_t>(length), line}, u' ', padding);
    length += padding;
    index = length;
  }
  if (index < length) {
    DeleteChars(line, index, index + 1);
    return;
  }
  if (line >= docLines.GetLineCount()) return;
  LineRecordRef next = docLines.GetLine(line + 1);
  if (length + next.Length() > docLines.MaxLineLength()) {
    Refuse();
    return;
  }
  KernelPosition joinAt{static_cast<int16_t>(length), line};
  docLines.ReserveForChars(line, next.Length());
  Changing();
  // A join uses the same record kind as a split, told apart by the zero in the first field. The
  // second line's snapshot number, kind and flags are saved because that line ceases to exist, and
  // a later split could not recover them.
  if (UndoRecord u = PushRecord(kLineEndUndoOp); u.at != nullptr) {
    u.at[field::kSplitMade] = 0;
    u.Put<int32_t>(field::kSplitSnapshot, docLines.GetSnapshotLine(line + 1));
    next = docLines.GetLine(line + 1);
    u.at[field::kSplitKind] = next.Kind();
    u.Put<uint16_t>(field::kSplitFlags, next.Flags());
    PutPosition(u, field::kSplitPosition, joinAt);
  }
  JoinLineAt(joinAt);
}

void EditKernel::Backspace() {
  int32_t line = view->cursorLine;
  int column = view->cursorColumn;
  if (column <= 1) {
    if (line <= 1 || line > docLines.GetLineCount()) return;
    // In column 1 the cursor goes to just after the last character of the line above, where the
    // delete finds no character and joins the two lines.
    view->cursorLine = line - 1;
    view->cursorColumn = static_cast<int16_t>(LineWidth(line - 1) + 1);
    DeleteCharAtCursor();
    return;
  }
  if (line > docLines.GetLineCount()) {
    view->cursorColumn = static_cast<int16_t>(column - 1);
    return;
  }
  LineRecordRef r = docLines.GetLine(line);
  int length = r.Length();
  int leading = CountLeadingBlanks(shared, r.Chars(), length);
  int firstColumn = PositionToColumn(KernelPosition{static_cast<int16_t>(leading), line});
  // Outdenting applies when the cursor stands on the first non-blank character or the line holds
  // nothing but blanks; an empty line counts too.
  if ((modes & kModeAutoOutdent) && (leading > 0 || length == 0) && (column == firstColumn || leading == length)) {
    int target = 1;
    for (int32_t l = line - 1; l >= 1; --l) {
      LineRecordRef above = docLines.GetLine(l);
      int blanks = CountLeadingBlanks(shared, above.Chars(), above.Length());
      if (blanks == above.Length()) continue;
      int indent = PositionToColumn(KernelPosition{static_cast<int16_t>(blanks), l});
      // Only a smaller indentation will do. With the cursor in column 9 and lines above starting
      // at columns 9 and 5, the first is passed over and the target is 5. Without a match it stays
      // at column 1.
      if (indent < column) {
        target = indent;
        break;
      }
    }
    SetIndent(line, leading, target);
    view->cursorColumn = static_cast<int16_t>(target);
    return;
  }
  view->cursorColumn = static_cast<int16_t>(column - 1);
  int padding;
  int index = ColumnToIndex(line, view->cursorColumn, &padding);
  // Beyond the text there is nothing to delete, so moving the cursor left was the whole effect.
  if (index >= length) return;
  DeleteCharAtCursor();
}

// Replaces the first `blanks` characters with an indentation that puts the text at `column`.
// Columns count from 1, so a column below 2 means no indentation, and column 5 takes four spaces
// when tabs are not used.
bool EditKernel::SetIndent(int32_t line, int blanks, int column) {
  if (blanks > 0) DeleteChars(line, 0, blanks);
  if (column < 2) return true;
  int tabs = 0, spaces = column - 1;
  if ((modes & kModeOptimalFill) && (modes & kModeTabChars)) tabs = Tabs().CountStops(column, &spaces);
  int length = docLines.GetLine(line).Length();
  if (length + tabs + spaces > docLines.MaxLineLength() || LineWidth(line) + column - 1 > maxLineLength)
    return Refuse();
  // Both runs go in at index 0, so the spaces must come first for the tabs to end up before them.
  InsertChars(KernelPosition{0, line}, u' ', spaces);
  InsertChars(KernelPosition{0, line}, u'\t', tabs);
  return true;
}

void EditKernel::RetabIndent() {
  if (!((modes & kModeOptimalFill) && (modes & kModeTabChars))) return;
  int32_t line = view->cursorLine;
  if (line < 1 || line > docLines.GetLineCount() || !CanModifyCurrentLine()) return;
  LineRecordRef r = docLines.GetLine(line);
  int leading = CountLeadingBlanks(shared, r.Chars(), r.Length());
  int column = PositionToColumn(KernelPosition{static_cast<int16_t>(leading), line});
  int spaces;
  int tabs = Tabs().CountStops(column, &spaces);
  // The indentation is rewritten only if it differs from tabs followed by spaces in the computed
  // numbers. Otherwise a line already in order would gain undo records for no change.
  bool canonical = leading == tabs + spaces;
  r = docLines.GetLine(line);
  for (int i = 0; canonical && i < leading; ++i) canonical = r.Chars()[i] == (i < tabs ? u'\t' : u' ');
  if (!canonical) SetIndent(line, leading, column);
}

void EditKernel::TrimTrailingBlanks() {
  if (modes & kModeLiteral) return;
  int32_t line = view->cursorLine;
  if (line < 1 || line > docLines.GetLineCount() || !CanModifyCurrentLine()) return;
  LineRecordRef r = docLines.GetLine(line);
  int length = r.Length();
  int end = length;
  while (end > 0 && shared.IsBlank(r.Chars()[end - 1])) --end;
  // Nothing was trimmed, so no undo record is made. A line of blanks alone gets here with `end` at
  // 0 and is emptied below.
  if (end == length) return;
  // Recorded for undo, yet neither the text-changed flag nor the modified bits.
  DeleteRange(KernelPosition{static_cast<int16_t>(end), line}, KernelPosition{static_cast<int16_t>(length), line},
              true, false);
}

void EditKernel::PadToCursorLine() {
  if (options & 0x2) AppendLinesUpTo(view->cursorLine);
}

void EditKernel::AppendLinesUpTo(int32_t line) {
  int32_t count = docLines.GetLineCount();
  int32_t missing = line - count;
  if (missing <= 0) return;
  KernelPosition s, e;
  docLines.EnsureFirstLine();
  textChanged = 1;
  if (UndoRecord u = PushRecord(kAddLinesUndoOp); u.at != nullptr) u.Put<int32_t>(field::kAddLinesCount, missing);
  for (int32_t i = 0; i < missing; ++i) docLines.AppendLine(nullptr, 0, s, e);
  // The line end moves with the end of the text.
  if (docLines.GetLine(count).Kind() == kEndNone) docLines.GetLine(count).SetKind(kEndEdited);
  docLines.GetLine(count + missing).SetKind(kEndNone);
}

}  // namespace vorn::editor
