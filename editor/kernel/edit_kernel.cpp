/*
 * Holds the kernel's life cycle, undo bookkeeping and replay, column arithmetic, repaint marks and
 * lexer states. An edit marks the text as modified and pushes records into the open step;
 * CloseStep counts the step against the limit, and Undo and Redo hand the stack's records back to
 * ReplayRecord. Deleted text is parked in the temporary line list and reached through markers kept
 * in the record, so the records and that list must be cleared together. Views form a ring through
 * nextView, and the repaint functions walk it until they return to the current view.
 */
#include "editor/kernel/edit_kernel.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "editor/kernel/undo_fields.h"

namespace vorn::editor {

using undo_field::GetPosition;

void ReplayUndoRecord(EditKernel& kernel, UndoRecord record, int mode) { kernel.ReplayRecord(record, mode); }

// ---- tab stops ----

int TabStops::NextStop(int c) const {
  for (int i = 0; i < count; ++i)
    if (stops[i] > c) return stops[i];
  int last = count > 0 ? stops[count - 1] : 1;
  // Past the explicit stops the interval repeats from the last of them, or from column 1 when
  // there are none. With interval 8 and no stops, column 10 gives 18 - 17 % 8 = 17. The interval
  // must not be zero.
  return c + interval - ((c + interval - last) % interval);
}

int TabStops::PreviousStop(int c) const {
  for (int i = 0; i < count; ++i)
    if (stops[i] >= c) return i > 0 ? stops[i - 1] : 1;
  int last = count > 0 ? stops[count - 1] : 1;
  // A column that is itself a repeated stop goes back a whole interval: with interval 8 and no
  // explicit stops, 17 gives 9, and so does 10.
  int r = (c - last) % interval;
  return c - (r == 0 ? interval : r);
}

int TabStops::CountStops(int c, int* remainder) const {
  int n = 0, last = 1;
  for (int i = 0; i < count; ++i) {
    if (stops[i] >= c) {
      *remainder = c - last;
      return n;
    }
    // A stop at column 1 is where the line begins, so it is not counted as passed.
    if (stops[i] != 1) ++n;
    last = stops[i];
  }
  // With interval 8 and no explicit stops, column 20 has passed two stops (9 and 17) and leaves a
  // remainder of 3.
  n += (c - last) / interval;
  *remainder = (c - last) % interval;
  return n;
}

// ---- creation and destruction ----

EditKernel::EditKernel(KernelApi* kernelApi, int16_t maxLine)
    : docLines(&shared, maxLine), tempLines(&shared, maxLine), undo(&shared), api(kernelApi) {
  // The lists and the undo stack are constructed with the address of shared before its host and
  // storage are set here, so their constructors must not allocate through it.
  maxLineLength = maxLine;
  shared.host = &kernelApi->host;
  shared.storage.Bind(&kernelApi->host);
}

int EditKernel::Create(int16_t blockSize, ViewPosition* view, KernelApi* api) {
  void* memory = api->host.allocate(sizeof(EditKernel));
  if (memory == nullptr) return 0;
  auto* k = new (memory) EditKernel(api, api->maxLineLength);
  if (blockSize > 0) {
    k->docLines.SetBlockSize(blockSize);
    k->tempLines.SetBlockSize(blockSize);
  }
  // Allocation failures inside the frame come back as a nonzero code. The tab stops may or may not
  // exist by then, hence the null check before they are freed.
  int16_t code = RunUnderFrame(k->shared.exception, [&] {
    void* tabs = k->shared.AllocOrRaise(TabStops::Bytes(0));
    k->tabStops = new (tabs) TabStops{};
    k->docLines.EnsureFirstLine();
  });
  if (code != 0) {
    if (k->tabStops != nullptr) k->shared.storage.Free(k->tabStops, TabStops::Bytes(0));
    k->~EditKernel();
    api->host.release(memory);
    return 0;
  }
  // The view is touched only after everything has succeeded. It is linked to itself as a ring of
  // one, which is what ends the loops over the views.
  view->nextView = view;
  view->kernel = k;
  k->view = view;
  k->ResetViews();
  return 1;
}

int EditKernel::Destroy(EditKernelState* handle) {
  EditKernel* k = From(handle);
  if (k->changeLock > 0) return 0;
  // The hooks are told first, while the text can still be read through the handle.
  k->Notify(kNotifyDestroyed);
  k->tempLines.Clear();
  k->docLines.Clear();
  k->undo.Clear();
  k->shared.storage.Free(k->tabStops, TabStops::Bytes(k->tabStops->count));
  k->tabStops = nullptr;
  // The host pointer is copied out because shared is destroyed with the kernel, and the host's
  // release is needed after that.
  const HostServices* host = k->shared.host;
  k->~EditKernel();
  host->release(k);
  return 1;
}

// ---- modified state, notifications, undo steps ----

void EditKernel::MarkModified() {
  uint16_t before = modified;
  modified |= 3;
  // Normally only the first change after a save records the old bits, so undoing that change also
  // brings back the unmodified state. Option bit 4 records them at every call.
  if (((before & 1) == 0 || (options & 4) != 0) && undo.enabled && !undo.replaying) {
    UndoRecord r = PushRecord(kModifiedUndoOp);
    if (r.at != nullptr) r.Put<uint16_t>(undo_field::kModifiedBits, static_cast<uint16_t>(before & 3));
  }
}

void EditKernel::Changing() {
  textChanged = 1;
  // During a replay the modified bits come from the kModifiedUndoOp records, so they must not be
  // set here as well.
  if (!undo.replaying) MarkModified();
}

void EditKernel::Notify(uint16_t bits) {
  bits &= notificationMask;
  if (bits == 0) return;
  for (auto& hook : hooks)
    if ((hook.mask & bits) != 0 && hook.callback != nullptr) hook.callback(hook.userData, bits, this);
}

UndoRecord EditKernel::PushRecord(UndoKind kind) {
  // Callers that write fields of their own must check for a null address: it is returned when
  // recording is off, during a replay, and when the stack gives no room.
  if (!undo.enabled || undo.replaying) return UndoRecord{};
  UndoRecord r = undo.Push(*this, kUndoKinds[kind].size);
  if (r.at == nullptr) return r;
  r.Put<uint32_t>(0, kind);
  undo.StampGroupStart(r);
  r.at[5] = undoClass;
  if (kUndoKinds[kind].cursor) {
    // SwapCursor relies on these same offsets, column at 6 and line at 8.
    r.Put<int16_t>(6, view->cursorColumn);
    r.Put<int32_t>(8, view->cursorLine);
  }
  stepHasRecords = true;
  return r;
}

void EditKernel::BeginUndoStep() {
  if (!undo.enabled) return;
  undo.groupPending = true;
  undo.groupOpen = false;
}

void EditKernel::CloseStep() {
  if (!undo.enabled) return;
  undo.CloseGroup();
  // A step that pushed nothing is not counted against the limit.
  if (!macroRecording && stepHasRecords) {
    // The count stops at the limit; from there each new step pushes out the oldest one. With a
    // limit of 256, step 257 leaves the count at 256.
    if (undoGroupCount < undoLimit)
      ++undoGroupCount;
    else
      undo.DropOldestGroup(*this);
  }
  stepHasRecords = false;
  undo.groupOpen = false;
  undoClassSet = 0;
}

// Replay types literally with a persistent block and without optimal fill;
// afterwards the mode word comes back except the block's hidden bit, which
// keeps what the replay made of it.
void EditKernel::RestoreReplayModes(uint16_t saved) {
  // Replaying a kHideBlockUndo record toggles the hidden bit in modes, and copying the whole saved
  // word back would cancel that.
  modes = static_cast<uint16_t>((saved & ~kModeBlockHidden) | (modes & kModeBlockHidden));
}

bool EditKernel::Undo() {
  uint16_t saved = modes;
  modes = static_cast<uint16_t>((modes | kModeLiteral | kModePersistentBlock) & ~kModeOptimalFill);
  bool done = undo.Replay(*this, 0, (saved & kModeJoinSameClass) != 0);
  RestoreReplayModes(saved);
  if (done && !macroRecording && undoGroupCount > 0) --undoGroupCount;
  return done;
}

bool EditKernel::Redo() {
  uint16_t saved = modes;
  modes = static_cast<uint16_t>((modes | kModeLiteral | kModePersistentBlock) & ~kModeOptimalFill);
  bool done = undo.Replay(*this, 1, (saved & kModeJoinSameClass) != 0);
  RestoreReplayModes(saved);
  if (done && !macroRecording) ++undoGroupCount;
  return done;
}

void EditKernel::SetUndoLimit(int32_t limit) {
  if (limit > 0) {
    undo.enabled = true;
    // Lowering the limit gives up the oldest steps at once: with ten steps and a new limit of 4,
    // six are dropped.
    while (undoGroupCount > limit) {
      undo.DropOldestGroup(*this);
      --undoGroupCount;
    }
    undoLimit = limit;
    return;
  }
  // A limit of zero or less switches undo off. The temporary lines go too, since the records that
  // refer to them are gone, and the pending range no longer names anything.
  undo.Clear();
  tempLines.Clear();
  pendingRelease = 0;
  undo.enabled = false;
  undoLimit = 0;
  undoGroupCount = 0;
  reportedCanUndo = reportedCanRedo = 0;
}

void EditKernel::ReleaseSavedRange(KernelPosition start, KernelPosition end) {
  if (pendingRelease) {
    if (start.line == pendingEnd.line + 1) {
      pendingEnd = end;
      return;
    }
    if (end.line == pendingStart.line - 1) {
      pendingStart = start;
      return;
    }
    tempLines.RemoveRange(pendingStart, pendingEnd);
  }
  pendingRelease = 1;
  pendingStart = start;
  pendingEnd = end;
}

void EditKernel::ParkRange(UndoRecord r, KernelPosition start, KernelPosition end, bool keepNumbers) {
  using namespace undo_field;
  // The record stays inert (no markers) until the text is parked.
  KernelPosition s, e;
  tempLines.AppendRange(docLines, start, end, s, e, keepNumbers);
  int32_t startMarker = tempLines.Add(s);
  int32_t endMarker = tempLines.Add(e);
  // The start marker is written last because ReplayRecord tests only that one: a record with a
  // start marker has its end marker as well.
  r.Put<int32_t>(kSavedEnd, endMarker);
  r.Put<int32_t>(kSavedStart, startMarker);
}

void EditKernel::DiscardParked(UndoRecord r) {
  using namespace undo_field;
  // Both positions are read before their markers are removed; afterwards the markers could no
  // longer lead to the text.
  int32_t startMarker = r.Get<int32_t>(kSavedStart), endMarker = r.Get<int32_t>(kSavedEnd);
  KernelPosition s = tempLines.Get(startMarker), e = tempLines.Get(endMarker);
  tempLines.Remove(endMarker);
  tempLines.Remove(startMarker);
  ReleaseSavedRange(s, e);
}

void EditKernel::FinishPendingRelease() {
  if (!pendingRelease) return;
  // The flag goes down before the removal, so the same range cannot be removed twice.
  pendingRelease = 0;
  tempLines.RemoveRange(pendingStart, pendingEnd);
}

// ---- replay ----

void EditKernel::SwapCursor(UndoRecord r) {
  // Exchanging the values lets one record serve both directions. The fields are set directly
  // because SetCursorLine could run the leave-line clean-up and change text in the middle of a
  // replay.
  int16_t column = r.Get<int16_t>(6);
  int32_t line = r.Get<int32_t>(8);
  r.Put<int16_t>(6, view->cursorColumn);
  r.Put<int32_t>(8, view->cursorLine);
  view->cursorColumn = column;
  view->cursorLine = line;
}

void EditKernel::ReplayRecord(UndoRecord r, int mode) {
  using namespace undo_field;
  // Mode 0 undoes, 1 redoes and 2 lets the record go without touching the document. Cases that
  // break go on to the cursor exchange at the end; cases that return skip it.
  switch (r.Kind()) {
    case kEkUndoOp:
      break;
    case kInsertCharsUndoOp: {
      if (mode == 2) return;
      KernelPosition at = GetPosition(r, kPosition);
      int count = r.Get<int16_t>(kInsertCount);
      if (mode == 0) {
        docLines.DeleteRange(at, KernelPosition{static_cast<int16_t>(at.index + count), at.line});
        RepaintLine(at.line, 1);
        UpdateLexState(at.line);
      } else {
        InsertChars(at, r.Get<char16_t>(kInsertChar), count);
      }
      break;
    }
    case kOvertypeUndoOp: {
      if (mode == 2) return;
      KernelPosition at = GetPosition(r, kPosition);
      LineRecordRef line = docLines.GetLine(at.line);
      // The old and new characters change places in the record, so undo and redo are the same
      // step.
      char16_t old = line.Chars()[at.index];
      line.Chars()[at.index] = r.Get<char16_t>(kOvertypeChar);
      r.Put<char16_t>(kOvertypeChar, old);
      docLines.ResetTabCache(at.line);  // a tab may have come or gone
      RepaintLine(at.line, 1);
      UpdateLexState(at.line);
      break;
    }
    case kLineEndUndoOp: {
      if (mode == 2) return;
      KernelPosition at = GetPosition(r, kSplitPosition);
      // A recorded split is split again by redo and joined by undo; a recorded join is the other
      // way round. With kSplitMade zero and mode 0 both sides are false, so the line is split.
      bool split = (r.at[kSplitMade] != 0) == (mode == 1);
      bool swapped = r.at[kSplitSwapped] != 0;
      auto exchange = [&] {
        int32_t n1 = docLines.GetSnapshotLine(at.line), n2 = docLines.GetSnapshotLine(at.line + 1);
        uint16_t f1 = docLines.GetLine(at.line).Flags(), f2 = docLines.GetLine(at.line + 1).Flags();
        docLines.SetSnapshotLine(at.line, n2);
        docLines.SetSnapshotLine(at.line + 1, n1);
        docLines.GetLine(at.line).SetFlags(f2);
        docLines.GetLine(at.line + 1).SetFlags(f1);
      };
      if (split) {
        SplitLineAt(at);
        if (r.at[kSplitMade] != 0) {
          if (swapped) exchange();
        } else {
          // Joining lost the second line's snapshot number, kind and flags, so they are put back
          // from the record.
          docLines.SetSnapshotLine(at.line + 1, r.Get<int32_t>(kSplitSnapshot));
          LineRecordRef second = docLines.GetLine(at.line + 1);
          second.SetKind(r.at[kSplitKind]);
          second.SetFlags(r.Get<uint16_t>(kSplitFlags));
          if (swapped) exchange();
        }
      } else {
        // The exchange needs both lines and so has to come before the join.
        if (swapped) exchange();
        JoinLineAt(at);
      }
      break;
    }
    case kSavedTempLinesUndoOp:
    case kDeleteBlockUndoOp: {
      int32_t startMarker = r.Get<int32_t>(kSavedStart), endMarker = r.Get<int32_t>(kSavedEnd);
      if (startMarker == 0) return;  // nothing was parked: the deletion never happened
      KernelPosition at = GetPosition(r, kPosition);
      if (mode == 2) return DiscardParked(r);
      bool inverted = r.Kind() == kDeleteBlockUndoOp && r.at[kDeleteInverted] != 0;
      // An inverted record stands for text that was put in, so undo deletes it and redo restores
      // it; an ordinary one restores on undo. The markers stay in the record, ready for the next
      // replay.
      bool restore = (mode == 0) != inverted;
      if (restore) {
        textChanged = 1;
        KernelPosition s = tempLines.Get(startMarker), e = tempLines.Get(endMarker), outStart, outEnd;
        docLines.CopyRangeFrom(tempLines, at, s, e, outStart, outEnd, s.line != e.line);
        LinesShifted(at.line + 1, e.line - s.line);
        RepaintFrom(at.line);
        UpdateLexState(at.line);
      } else if (r.Kind() == kDeleteBlockUndoOp) {
        DeleteRange(at, GetPosition(r, kDeleteEnd), false, true);
      }
      break;
    }
    case kAddLinesUndoOp: {
      if (mode == 2) return;
      int32_t count = r.Get<int32_t>(kAddLinesCount);
      if (mode == 0) {
        int32_t last = docLines.GetLineCount();
        int32_t first = std::max<int32_t>(1, last - count);
        docLines.DeleteRange(KernelPosition{docLines.GetLine(first).Length(), first},
                             KernelPosition{docLines.GetLine(last).Length(), last});
      } else {
        KernelPosition s, e;
        for (int32_t i = 0; i < count; ++i) docLines.AppendLine(nullptr, 0, s, e);
      }
      return;
    }
    case kModifiedUndoOp: {
      if (mode == 2) return;
      uint16_t stored = r.Get<uint16_t>(kModifiedBits);
      r.Put<uint16_t>(kModifiedBits, static_cast<uint16_t>(modified & 3));
      modified = static_cast<uint16_t>((modified & ~3u) | (stored & 3));
      return;
    }
    case kCaseBlockUndoOp:
      // This is called for mode 2 as well, unlike most other cases.
      ReplayCase(r, mode);
      if (mode == 2) return;
      break;
    case kCopyBlockUndoOp:
      if (mode == 2) return;
      ReplayCopy(r, mode);
      break;
    case kMoveBlockUndoOp:
      if (mode == 2) return;
      ReplayMove(r, mode);
      break;
    case kMarkedRangeUndoOp:
      if (mode == 2) return;
      ReplayMarkedRange(r);
      break;
    case kHideBlockUndo:
      if (mode == 2) return;
      modes ^= kModeBlockHidden;
      RepaintBlock();
      return;
    case kMatchMarkUndo:
      ReplayMatchMark(r, mode);
      return;
    case kSetBlockTypeUndoOp: {
      if (mode == 2) return;
      uint8_t stored = r.at[6];
      r.at[6] = blockType;
      // The type decides which bounds count as the block, so the old area is repainted before the
      // change and the new one after it.
      if (IsBlockShown()) RepaintBlock();
      blockType = stored;
      if (IsBlockShown()) RepaintBlock();
      return;
    }
    case kClientUndoRedoOp: {
      void (*callback)(int, uint32_t);
      // The pointer sits at byte 6, which is not aligned for it, so it is copied out. Its 32-bit
      // argument follows directly, at byte 14 with 8-byte pointers. The callback is also called
      // with mode 2.
      std::memcpy(&callback, r.at + 6, sizeof callback);
      if (callback != nullptr) callback(mode, r.Get<uint32_t>(6 + sizeof callback));
      return;
    }
    default:
      // Bracket records: nothing to do here.
      return;
  }
  if (mode != 2 && kUndoKinds[r.Kind()].cursor) SwapCursor(r);
}

// ---- column model ----

int EditKernel::PositionToColumn(KernelPosition at) {
  if (at.line < 1 || at.line > docLines.GetLineCount()) return at.index + 1;
  LineHandle h = docLines.GetLineInfo(at.line);
  int length = h.record.Length();
  if (h.tabs == 0) return at.index + 1;
  const char16_t* c = h.record.Chars();
  int column = 1;
  // Positions beyond the line's end count one column each. With stops every 8 columns, a tab
  // followed by "ab" gives column 9 for index 1 and 10 for index 2.
  for (int i = 0; i < at.index; ++i) column = (i < length && c[i] == u'\t') ? Tabs().NextStop(column) : column + 1;
  return column;
}

int EditKernel::ColumnToIndex(int32_t line, int column, int* padding) {
  int length = 0;
  const char16_t* c = nullptr;
  int tabs = 0;
  if (line >= 1 && line <= docLines.GetLineCount()) {
    LineHandle h = docLines.GetLineInfo(line);
    length = h.record.Length();
    c = h.record.Chars();
    tabs = h.tabs;
  }
  if (tabs == 0) {
    *padding = std::max(0, column - 1 - length);
    // On a five-character line without tabs, column 10 gives index 5 and padding 4. A line that
    // does not exist behaves like an empty one.
    return std::min(column - 1, length);
  }
  int col = 1;
  for (int i = 0; i < length; ++i) {
    int next = c[i] == u'\t' ? Tabs().NextStop(col) : col + 1;
    // The character covers columns col to next - 1. For a tab over 1 to 8, column 4 gives the
    // tab's index and padding 3, while column 1 needs none.
    if (column < next) {
      *padding = (c[i] == u'\t' && column > col) ? column - col : 0;
      return i;
    }
    col = next;
  }
  *padding = column - col;
  return length;
}

int EditKernel::LineWidth(int32_t line) {
  if (line < 1 || line > docLines.GetLineCount()) return 0;
  return PositionToColumn(KernelPosition{docLines.GetLine(line).Length(), line}) - 1;
}

// ---- views ----

void EditKernel::RepaintLine(int32_t line, int column) {
  ViewPosition* v = view;
  if (v == nullptr || suppressRepaint) return;
  do {
    if (v->rows != nullptr && line >= v->firstVisibleLine && line < v->firstVisibleLine + v->windowHeight) {
      RowRepaint& row = v->rows[line - v->firstVisibleLine];
      // A left column of 0 means the row is clean; otherwise the smallest column wins, so several
      // changes to a row add up to one repaint.
      if (row.leftColumn == 0 || row.leftColumn > column) row.leftColumn = static_cast<int16_t>(column);
    }
    v = v->nextView;
  } while (v != nullptr && v != view);
}

void EditKernel::LinesShifted(int32_t line, int32_t count) {
  if (count == 0) return;
  ViewPosition* v = view;
  if (v == nullptr) return;
  do {
    int32_t top = v->paintedTopLine > 0 ? v->paintedTopLine : v->firstVisibleLine;
    if (v->rows != nullptr)
      for (int32_t r = std::max<int32_t>(0, line - top); r < v->windowHeight; ++r) v->rows[r].shift += count;
    if (top >= line) {
      v->firstVisibleLine = std::max<int32_t>(1, v->firstVisibleLine + count);
      if (v->paintedTopLine > 0) v->paintedTopLine = std::max<int32_t>(1, v->paintedTopLine + count);
    }
    // Lines taken out pull new text into the last row.
    if (count < 0 && v->rows != nullptr && v->windowHeight > 0) v->rows[v->windowHeight - 1].leftColumn = 1;
    v = v->nextView;
  } while (v != nullptr && v != view);
}

int32_t EditKernel::LastShownLine() {
  int32_t last = 0;
  ViewPosition* v = view;
  if (v == nullptr) return 0;
  do {
    last = std::max(last, v->firstVisibleLine + v->windowHeight - 1);
    v = v->nextView;
  } while (v != nullptr && v != view);
  return last;
}

void EditKernel::RepaintFrom(int32_t line) {
  int32_t last = std::min(LastShownLine(), docLines.GetLineCount());
  for (int32_t l = line; l <= last; ++l) RepaintLine(l, 1);
}

void EditKernel::ResetViews() {
  ViewPosition* v = view;
  if (v == nullptr) return;
  do {
    v->cursorColumn = 1;
    v->cursorLine = 1;
    v->firstVisibleColumn = 1;
    v->firstVisibleLine = 1;
    v->preferredXValid = 0;
    v = v->nextView;
  } while (v != nullptr && v != view);
}

// ---- lexer states ----

int32_t EditKernel::ScanLexStates(int32_t from, int32_t stopBefore, int32_t to) {
  uint8_t state = from >= 1 ? docLines.GetLine(from).LexState() : 0;
  // 255 marks a state that is not known, and scanning goes on from it as if from 0.
  if (state == 255) state = 0;
  for (int32_t l = std::max<int32_t>(from + 1, 1); l <= to; ++l) {
    LineRecordRef r = docLines.GetLine(l);
    uint8_t computed = languageRecord->lexLine(this, r.Length(), r.Chars(), state);
    RepaintLine(l, 1);
    r = docLines.GetLine(l);
    // Once a line yields the state it already had, the lines below would not change either, but
    // this holds only up to stopBefore, where stored states are still valid. The result is the
    // line after the last one scanned.
    if (computed == r.LexState() && l <= stopBefore) return l + 1;
    r.SetLexState(computed);
    state = computed;
  }
  return to + 1;
}

void EditKernel::UpdateLexState(int32_t a) {
  if (language == 0 || languageRecord == nullptr || languageRecord->lexLine == nullptr) return;
  int32_t count = docLines.GetLineCount();
  if (a < 1 || a > count) return;
  // The invalid mark keeps the scan from stopping at this line, so its new state is always stored
  // and the next line is checked against it.
  docLines.GetLine(a).SetLexState(255);
  if (lexValidLine < a) {
    // A line below every window is left with its mark, and nothing is scanned for it now.
    if (a > LastShownLine()) return;
    ScanLexStates(lexValidLine, lexValidLine, a);
    lexValidLine = a;
  }
  if (a == lexValidLine) --lexValidLine;
  // One edit rescans at most six lines, a to a + 5. If the states have not settled by then, the
  // valid range ends there and the shown lines from a on are repainted.
  int32_t to = std::min(a + 5, count);
  int32_t end = ScanLexStates(a - 1, lexValidLine, to);
  if (end > to || count != publishedLineCount) {
    RepaintFrom(a);
    lexValidLine = end - 1;
  } else {
    lexValidLine = std::max(lexValidLine, end);
  }
}

// ---- blocks (state only; the block operations build on it) ----

bool EditKernel::IsBlockShown() {
  if (modes & kModeBlockHidden) return false;
  if (blockType == 2) return columnBlockBegin.line != 0 && columnBlockEnd.line != 0;
  KernelPosition b = docLines.Get(2), e = docLines.Get(3);
  if (b.line == 0 || e.line == 0) return false;
  // Type 3 needs at least one character or line end between the bounds; the other types also
  // accept equal bounds.
  return blockType == 3 ? ComparePositions(b, e) < 0 : ComparePositions(b, e) <= 0;
}

void EditKernel::ResetDocument() {
  tempLines.Clear();
  docLines.Clear();
  // The enabled flag is carried over Clear, so emptying the document does not change whether undo
  // is on.
  bool enabled = undo.enabled;
  undo.Clear();
  undo.enabled = enabled;
  pendingRelease = 0;
  docLines.EnsureFirstLine();
  std::fill(std::begin(bookmarks), std::end(bookmarks), 0);
  undoGroupCount = 0;
  blockType = 3;
  ResetViews();
  notificationMask = 0xFFFF;
  endOfFileMark = 0;
}

}  // namespace vorn::editor
