// Field offsets of the undo records that typing and line editing push,
// shared by the code that fills them and the code that replays them.
//   InsertCharsUndoOp    12 position, 18 character, 20 count
//   OvertypeUndoOp       12 position, 18 former character
//   LineEndUndoOp        12 made by split, 13 identity exchanged, 14 second
//                        line's snapshot number, 18 its line-end kind, 19 its
//                        line flags, 21 position
//   SavedTempLinesUndoOp 12 position, 18 start marker, 22 end marker (in the
//                        temporary list; 0 = nothing parked), 26 make block
//   DeleteBlockUndoOp    as SavedTempLinesUndoOp, 27 end position, 33 show
//                        block on undo, 34 inverted, 35 block type
//   ModifiedUndoOp       6 the two modified bits
//   AddLinesUndoOp       6 line count
#pragma once

#include "editor/kernel/undo_stack.h"

namespace vorn::editor::undo_field {

constexpr int kPosition = 12;
constexpr int kInsertChar = 18, kInsertCount = 20;
constexpr int kOvertypeChar = 18;
constexpr int kSplitMade = 12, kSplitSwapped = 13, kSplitSnapshot = 14, kSplitKind = 18, kSplitFlags = 19,
              kSplitPosition = 21;
constexpr int kSavedStart = 18, kSavedEnd = 22, kSavedMakeBlock = 26;
constexpr int kDeleteEnd = 27, kDeleteShow = 33, kDeleteInverted = 34, kDeleteBlockType = 35;
constexpr int kModifiedBits = 6;
constexpr int kAddLinesCount = 6;

inline KernelPosition GetPosition(UndoRecord r, int offset) {
  return KernelPosition{r.Get<int16_t>(offset), r.Get<int32_t>(offset + 2)};
}
inline void PutPosition(UndoRecord r, int offset, KernelPosition p) {
  r.Put<int16_t>(offset, p.index);
  r.Put<int32_t>(offset + 2, p.line);
}

}  // namespace vorn::editor::undo_field
