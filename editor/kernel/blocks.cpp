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

constexpr int kMarkedRange = 12, kMarkedHidden = 25;

void PutBlock(UndoRecord r, int offset, const BlockInfo& b) {
  r.at[offset] = b.columns;
  undo_field::PutPosition(r, offset + 1, b.begin);
  undo_field::PutPosition(r, offset + 7, b.end);
}

BlockInfo GetBlock(UndoRecord r, int offset) {
  return BlockInfo{r.at[offset], undo_field::GetPosition(r, offset + 1), undo_field::GetPosition(r, offset + 7)};
}

}  // namespace

BlockInfo EditKernel::GetBlockInfo() {
  if (blockType == 2) return BlockInfo{1, columnBlockBegin, columnBlockEnd};
  return BlockInfo{0, docLines.Get(2), docLines.Get(3)};
}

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
  return blockType == 3 ? order < 0 : order <= 0;
}

bool EditKernel::IsBlockActive(const BlockInfo& b) {
  if ((modes & kModeBlockHidden) || !IsBlockWellFormed(b)) return false;
  if ((modes & kModePersistentBlock) || marking) return true;
  ViewPosition* v = view;
  if (b.columns)
    return (v->cursorLine == b.begin.line || v->cursorLine == b.end.line) &&
           (v->cursorColumn == b.begin.index || v->cursorColumn == b.end.index);
  int padding;
  KernelPosition at{static_cast<int16_t>(ColumnToIndex(v->cursorLine, v->cursorColumn, &padding)), v->cursorLine};
  return ComparePositions(at, b.begin) == 0 || ComparePositions(at, b.end) == 0;
}

void EditKernel::NormalizeBlockEnd(BlockInfo& b) {
  int32_t last = docLines.GetLineCount();
  if (b.columns || b.end.line < 1 || b.end.line > last) return;
  int length = docLines.GetLine(b.end.line).Length();
  if (blockType == 1) {
    b.begin.index = 0;
    b.end = b.end.line < last ? KernelPosition{0, b.end.line + 1} : KernelPosition{static_cast<int16_t>(length), last};
  } else if (blockType == 0) {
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
  int32_t last = std::min(b.end.line, std::max(docLines.GetLineCount(), LastShownLine()));
  for (int32_t line = b.begin.line; line <= last; ++line) {
    int column = 1;
    if (line == b.begin.line) column = b.columns ? b.begin.index : PositionToColumn(b.begin);
    RepaintLine(line, std::max(column, 1));
  }
}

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

void EditKernel::DropBlockIfInactive() {
  if (IsBlockValid() && !(modes & kModeBlockHidden) && !(modes & kModePersistentBlock) && !marking) CollapseBlock();
}

void EditKernel::RecordBlock() {
  UndoRecord r = PushRecord(kMarkedRangeUndoOp);
  if (r.at == nullptr) return;
  PutBlock(r, kMarkedRange, GetBlockInfo());
  r.at[kMarkedHidden] = (modes & kModeBlockHidden) ? 1 : 0;
}

void EditKernel::ReplayMarkedRange(UndoRecord r) {
  BlockInfo stored = GetBlock(r, kMarkedRange);
  bool hidden = r.at[kMarkedHidden] != 0;
  RepaintBlock();
  PutBlock(r, kMarkedRange, GetBlockInfo());
  r.at[kMarkedHidden] = (modes & kModeBlockHidden) ? 1 : 0;
  SetBlockInfo(stored);
  modes = static_cast<uint16_t>(hidden ? (modes | kModeBlockHidden) : (modes & ~kModeBlockHidden));
  RepaintBlock();
}

void EditKernel::BeginMarking() {
  ViewPosition* v = view;
  if (v->cursorLine > docLines.GetLineCount()) return;
  BlockInfo b = GetBlockInfo();
  KernelPosition cursor = GetCursorLine();
  KernelPosition corner{v->cursorColumn, v->cursorLine};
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
  marking = 1;
}

void EditKernel::ExtendMarking() {
  if (!marking) return;
  marking = 0;
  BlockInfo old = GetBlockInfo();
  if (old.begin.line == 0 || old.end.line == 0) return;
  ViewPosition* v = view;
  int32_t last = docLines.GetLineCount();
  KernelPosition cursor, corner{v->cursorColumn, v->cursorLine};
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

int EditKernel::DeleteBlock(int scratch) {
  uint8_t savedType = blockType;
  BlockInfo b;
  if (scratch == 1) {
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
    if (LineWidth(line) < b.begin.index) {
      RepaintLine(line, 1);
      continue;
    }
    // An edge inside a tab: spaces before the tab put the edge between characters.
    auto edge = [&](int column) {
      int padding;
      int index = ColumnToIndex(line, column, &padding);
      if (padding > 0 && index < docLines.GetLine(line).Length()) {
        InsertChars(KernelPosition{static_cast<int16_t>(index), line}, u' ', padding);
        index += padding;
      }
      return index;
    };
    int from = edge(b.begin.index);
    int to = edge(b.end.index + 1);
    DeleteChars(line, from, to);
  }
}

}  // namespace vorn::editor
