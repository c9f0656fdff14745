// Cursor movement of the current view: column and character steps, word and
// white-space skipping, vertical moves that keep a preferred pixel position,
// window edges and pages, and the minimal scrolling that keeps the cursor in
// the window. Changing the cursor line runs the leave-line clean-up.
#include <algorithm>

#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {

namespace {

// The least scroll that brings an offset d into [0, n).
int32_t Scroll(int32_t d, int32_t n) {
  // With n = 10, an offset of -3 gives -3, 4 gives 0, and 12 gives 3, which brings the offset down
  // to 9, the last one inside.
  if (d < 0) return d;
  if (d < n) return 0;
  return d - n + 1;
}

}  // namespace

void EditKernel::PrepareCursorCommand() {
  PushRecord(kEkUndoOp);
  DropBlockIfInactive();
}

// Option bit 0x02 lets the cursor stand below the text, by at most the window height minus 2. The
// outer max keeps the answer at 1 or more even when the list has no lines.
int32_t EditKernel::LimitCursorLine(int32_t line) {
  int32_t last = docLines.GetLineCount();
  if (options & 0x02) last += std::max(0, view->windowHeight - 2);
  return std::max<int32_t>(1, std::min(line, last));
}

void EditKernel::LeaveLine() {
  if ((modified & 1) == 0 || changeLock != 0) return;
  int32_t line = view->cursorLine;
  // The cursor may stand below the last line (see LimitCursorLine), where there is no line to
  // clean up.
  if (line < 1 || line > docLines.GetLineCount()) return;
  RetabIndent();
  TrimTrailingBlanks();
}

void EditKernel::SetCursorLine(int32_t line) {
  line = LimitCursorLine(line);
  // The clean-up must run before cursorLine changes, because LeaveLine works on the view's cursor
  // line. The comparison uses the limited line, so a move that is clamped back to the same line
  // cleans nothing.
  if (line != view->cursorLine) LeaveLine();
  view->cursorLine = line;
}

void EditKernel::SetCursorColumn(int column) {
  view->cursorColumn = static_cast<int16_t>(std::clamp(column, 1, maxLineLength + 1));
}

int EditKernel::VisibleColumns(int32_t line) {
  ViewPosition* v = view;
  if (v->queries != nullptr && v->queries->visibleColumns != nullptr)
    return v->queries->visibleColumns(v, line, v->visibleWidth);
  return v->visibleWidth;
}

void EditKernel::FixScreenPos() {
  ViewPosition* v = view;
  int columns = VisibleColumns(v->cursorLine);
  // One column is held back from the visible width. With 80 visible columns the range is 79, so
  // from first column 1 a cursor in column 80 scrolls the view by one.
  columns = columns <= 1 ? 1 : columns - 1;
  v->firstVisibleColumn = static_cast<int16_t>(v->firstVisibleColumn + Scroll(v->cursorColumn - v->firstVisibleColumn, columns));
  // This drops the remembered pixel position, so a movement that ends here starts afresh;
  // MoveVertically has to set the flag again afterwards.
  v->preferredXValid = 0;
  v->cursorLine = LimitCursorLine(v->cursorLine);
  v->firstVisibleLine += Scroll(v->cursorLine - v->firstVisibleLine, v->windowHeight - 1);
}

void EditKernel::CenterFixScreenPos() {
  ViewPosition* v = view;
  v->cursorLine = LimitCursorLine(v->cursorLine);
  // Visibility is judged against the top line last painted, if there is one, and not against a top
  // line that has been changed since.
  int32_t top = v->paintedTopLine > 0 ? v->paintedTopLine : v->firstVisibleLine;
  if (v->cursorLine < top || v->cursorLine >= top + v->windowHeight - 1)
    v->firstVisibleLine = std::max<int32_t>(1, v->cursorLine - (v->windowHeight - 1) / 2);
  int e = VisibleColumns(v->cursorLine) - 1;
  if (v->cursorColumn >= v->firstVisibleColumn && v->cursorColumn < v->firstVisibleColumn + e) return;
  v->firstVisibleColumn = 1;
  // A far column is placed about three quarters across. With e = 79 and the cursor in column 100,
  // the first column becomes 100 - 59 = 41; columns below 79 keep the view at column 1.
  if (v->cursorColumn >= e) v->firstVisibleColumn = static_cast<int16_t>(std::max(1, v->cursorColumn - (3 * e) / 4));
}

// The opposite of FixScreenPos: the window stays and the cursor is pulled into it. The column is
// limited first, using the width of the line the cursor is still on.
void EditKernel::FixCursorPos() {
  ViewPosition* v = view;
  int right = v->firstVisibleColumn + VisibleColumns(v->cursorLine) - 1;
  SetCursorColumn(std::max<int>(v->firstVisibleColumn, std::min<int>(v->cursorColumn, right)));
  SetCursorLine(std::max(v->firstVisibleLine, std::min(v->cursorLine, v->firstVisibleLine + v->windowHeight - 2)));
}

void EditKernel::StepColumn(int step, bool leaveTabs) {
  ViewPosition* v = view;
  if (step > 0 && v->cursorColumn < maxLineLength + 1) ++v->cursorColumn;
  if (step < 0 && v->cursorColumn > 1) --v->cursorColumn;
  int32_t line = v->cursorLine;
  if (leaveTabs && !(modes & kModeCursorThroughTabs) && line >= 1 && line <= docLines.GetLineCount()) {
    int padding;
    int index = ColumnToIndex(line, v->cursorColumn, &padding);
    // Padding before the line's end means the column lies inside a tab. With a tab covering
    // columns 1 to 8, a step right from 1 lands on 2 and goes on to 9; a step left from 9 lands on
    // 8 and goes back to 1.
    if (padding > 0 && index < docLines.GetLine(line).Length()) {
      // Inside a tab's expansion: to its start going left, its stop going right.
      if (step < 0)
        SetCursorColumn(v->cursorColumn - padding);
      else
        SetCursorColumn(PositionToColumn(KernelPosition{static_cast<int16_t>(index + 1), line}));
    }
  }
  FixScreenPos();
}

void EditKernel::MoveVertically(int step) {
  ViewPosition* v = view;
  if (v->fixedPitch || v->queries == nullptr || v->queries->pixelOfColumn == nullptr ||
      v->queries->visibleColumns == nullptr) {
    SetCursorLine(v->cursorLine + step);
    FixScreenPos();
    return;
  }
  // The pixel position is taken from the old line before the move, and only when none is
  // remembered. A run of vertical moves therefore aims at the same x, even after passing through
  // lines where that x falls on another column.
  if (!v->preferredXValid) v->preferredX = v->queries->pixelOfColumn(v, v->cursorLine, v->cursorColumn) + v->pixelOffset;
  SetCursorLine(v->cursorLine + step);
  SetCursorColumn(v->firstVisibleColumn + v->queries->visibleColumns(v, v->cursorLine, v->preferredX));
  FixScreenPos();
  // FixScreenPos has just cleared this flag; without setting it again the next vertical move would
  // measure from the column reached here.
  v->preferredXValid = 1;
}

void EditKernel::SkipCursor(int mode) {
  ViewPosition* v = view;
  int32_t last = docLines.GetLineCount();
  if (v->cursorLine > last) {
    if (mode == 8 || mode == 9) {
      SetCursorColumn(1);
      return;
    }
    if (mode > 3 && mode != 10) return;
    SetCursorLine(last);
    SetCursorColumn(LineWidth(last) + 1);
  }
  bool crossing = (mode & 0x100) != 0;
  mode &= 0xFF;
  int32_t line = v->cursorLine;
  int padding;
  // The padding is ignored, so a cursor beyond the line's end counts as standing at the end. On a
  // five-character line without tabs, mode 10 from column 20 goes to column 5.
  int index = ColumnToIndex(line, v->cursorColumn, &padding);
  LineRecordRef r = docLines.GetLine(line);
  const int length = r.Length();
  auto chars = [&](int i) { return docLines.GetLine(line).Chars()[i]; };
  auto inClass = [&](int cls, char16_t c) {
    switch (cls) {
      case 0: return shared.host->isWordChar(c) != 0;
      case 1: return shared.host->isWordChar(c) == 0;
      case 2: return shared.host->isWhiteSpace(c) != 0;
      default: return shared.host->isWhiteSpace(c) == 0;
    }
  };
  int target = index;
  if (mode <= 3) {
    while (target > 0 && inClass(mode, chars(target - 1))) --target;
    // Crossing happens only when nothing was skipped and the cursor is already at column 1, so a
    // skip first stops at the line's start and the next one goes to the end of the line above.
    if (crossing && target == index && v->cursorColumn == 1 && line > 1) {
      SetCursorLine(line - 1);
      SetCursorColumn(LineWidth(line - 1) + 1);
      return;
    }
  } else if (mode <= 7) {
    while (target < length && inClass(mode - 4, chars(target))) ++target;
    if (crossing && index >= length && line < last) {
      SetCursorLine(line + 1);
      SetCursorColumn(1);
      return;
    }
  } else if (mode == 8) {
    target = 0;
  } else if (mode == 9) {
    target = length;
    // Outside literal mode the line end is the place after the last non-blank character, so a line
    // of blanks gives column 1.
    if (!(modes & kModeLiteral))
      while (target > 0 && shared.host->isWhiteSpace(chars(target - 1))) --target;
  } else if (mode == 10) {
    if (index > 0) {
      target = index - 1;
    } else if (line > 1) {
      SetCursorLine(line - 1);
      SetCursorColumn(LineWidth(line - 1) + 1);
      FixScreenPos();
      return;
    }
  } else if (mode == 11) {
    if (index < length) {
      target = index + 1;
    } else if (line < last) {
      SetCursorLine(line + 1);
      SetCursorColumn(1);
      FixScreenPos();
      return;
    }
  }
  // Going back through the column model makes one character step cross a tab's whole width.
  SetCursorColumn(PositionToColumn(KernelPosition{static_cast<int16_t>(target), line}));
  // The other modes leave the window where it is.
  if (mode == 10 || mode == 11) FixScreenPos();
}

void EditKernel::PageUp() {
  ViewPosition* v = view;
  int32_t top = std::max<int32_t>(1, v->firstVisibleLine - v->windowHeight + 2);
  if (v->firstVisibleLine == 1)
    SetCursorLine(1);
  else
    SetCursorLine(v->cursorLine + (top - v->firstVisibleLine));
  v->firstVisibleLine = top;
}

void EditKernel::PageDown() {
  ViewPosition* v = view;
  int32_t step = v->windowHeight - 2;
  // The top line stops at the last line, while the cursor is moved by the full step and limited
  // separately by SetCursorLine.
  v->firstVisibleLine = std::min(v->firstVisibleLine + step, docLines.GetLineCount());
  SetCursorLine(v->cursorLine + step);
}

void EditKernel::MoveToPosition(int column, int32_t line) {
  SetCursorLine(line);
  SetCursorColumn(column);
  FixScreenPos();
}

}  // namespace vorn::editor
