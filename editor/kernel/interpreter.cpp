// The command-list interpreter: runs a list command by command, each under an
// error frame, with the conditional and nested forms and the closing steps
// of a run; the dry-run check; the condition evaluator.
#include <algorithm>

#include "editor/kernel/command_handlers.h"
#include "editor/kernel/command_table.h"
#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {

namespace {

constexpr uint8_t kOpEndAndCommit = 1, kOpCallCommands = 34, kOpEndList = 35, kOpIfCondition = 110;

bool IsEnd(uint8_t op) { return op == kOpEndAndCommit || op == kOpEndList; }

// Steps over n commands; none when an invalid opcode is met first.
uint8_t* SkipCommands(uint8_t* p, int n) {
  // The opcode is checked before CommandLength uses it, so a bad byte ends the walk. With n = 0
  // the result is p itself and nothing is read.
  for (int i = 0; i < n; ++i) {
    if (p[0] >= kOpcodeCount) return nullptr;
    p += CommandLength(p);
  }
  return p;
}

}  // namespace

uint16_t EditKernel::RunCommands(const uint8_t* list, ViewPosition* view) {
  // The host's list is its own writable copy: result bytes are written into it.
  EditKernel* k = From(view->kernel);
  k->view = view;
  return k->Run(const_cast<uint8_t*>(list));
}

// Runs up to the first end command and calls itself for called lists and taken branches, so the
// closing steps also happen at the end of each nested list. Low status bits: 1 invalid opcode, 2 a
// change refused by the lock, 4 out of memory, 8 another kernel error. The high byte collects the
// commands' result bytes by OR: results 1 and 2 give 0x0300.
uint16_t EditKernel::Run(uint8_t* list) {
  ViewPosition* runView = view;
  if (notificationMask & kNotifyTextChanged) textChanged = 0;
  bool rememberedRecording = (modes & kModeNoUndoWhileRunning) != 0;
  bool savedEnabled = undo.enabled;
  if (rememberedRecording) undo.enabled = false;
  bool blockWasShown = IsBlockShown();
  uint16_t status = 0;
  uint8_t* p = list;
  for (;;) {
    uint8_t op = p[0];
    // Commands before the bad opcode have already taken effect. This exit skips the closing steps,
    // so it has to restore undo recording itself.
    if (op >= kOpcodeCount) {
      if (rememberedRecording) undo.enabled = savedEnabled;
      return 1;
    }
    // Clears the result byte left by an earlier run of the same list, so a handler that writes no
    // result adds nothing to the status.
    p[1] = 0;
    uint8_t flags = CommandFlags(op);
    if (changeLock > 0 && (flags & kFlagChangesText)) {
      status |= 2;
    } else if (op == kOpCallCommands) {
      status |= Run(Command{p}.Pointer<uint8_t>(0));
      // The nested run may leave another view current, while the rest of this list and the closing
      // steps must work on the view this run began with.
      view = runView;
    } else if (op == kOpIfCondition) {
      Command c{p};
      int16_t expected = c.Get<int16_t>(1);
      int thenCount = c.Get<uint8_t>(2), elseCount = c.Get<uint8_t>(3);
      uint8_t* next;
      if (static_cast<uint16_t>(Inquire(c.Get<uint8_t>(0))) == static_cast<uint16_t>(expected)) {
        // The condition takes 7 bytes: opcode, result byte and 5 argument bytes. The then part
        // runs as a list of its own, so it needs its own end command, which thenCount includes.
        // With counts 2 and 1, a true condition runs from p + 7 and then skips 3 commands; a false
        // one skips 2 and carries on into the else command in this same loop.
        status |= Run(p + 7);
        view = runView;
        next = SkipCommands(p + 7, thenCount + elseCount);
      } else {
        next = SkipCommands(p + 7, thenCount);
      }
      if (next == nullptr) {
        if (rememberedRecording) undo.enabled = savedEnabled;
        return 1;
      }
      p = next;
      continue;
    } else {
      int depth = shared.exception.Depth();
      shared.exception.PushFrame();
      // The class is the upper four bits of the flags, so flags of 0x30 give class 3. A class
      // already marked as set is kept.
      if (!undoClassSet) undoClass = static_cast<uint8_t>(flags >> 4);
      try {
        kCommandHandlers[op](*this, Command{p});
        status |= static_cast<uint16_t>(p[1] << 8);
        shared.exception.PopFrame();
      } catch (const KernelError& error) {
        while (shared.exception.Depth() > depth) shared.exception.PopFrame();
        status |= error.code == kErrorOutOfMemory ? 4 : 8;
      }
    }
    // Tested after the dispatch, so the handler of an end command still gets its turn, and a
    // failure in it does not keep the loop going.
    if (IsEnd(op)) break;
    p += CommandLength(p);
  }
  // Closing steps.
  lineCount = docLines.GetLineCount();
  int32_t line = view->cursorLine;
  int limit = (options & 0x10) ? maxLineLength + 1
                               : (line >= 1 && line <= lineCount ? LineWidth(line) + 1 : 1);
  if (view->cursorColumn > limit) view->cursorColumn = static_cast<int16_t>(limit);
  uint16_t bits = 0;
  if (undo.enabled) {
    uint8_t canUndo = undo.CanUndo(), canRedo = undo.CanRedo();
    // Compared with the pair last reported, so an unchanged undo state sends no notice. Recording
    // is restored further down, after this test, so a run that leaves recording suppressed reports
    // no undo change.
    if (canUndo != reportedCanUndo || canRedo != reportedCanRedo) {
      reportedCanUndo = canUndo;
      reportedCanRedo = canRedo;
      bits |= kNotifyUndoState;
    }
  }
  if (blockWasShown != IsBlockShown()) bits |= kNotifyBlockShown;
  if (textChanged) bits |= kNotifyTextChanged;
  if (rememberedRecording) undo.enabled = savedEnabled;
  publishedLineCount = lineCount;
  if (bits) Notify(bits);
  // Removing parked text may need memory of its own: under a frame too.
  if (RunUnderFrame(shared.exception, [&] { FinishPendingRelease(); }) == kErrorOutOfMemory) status |= 4;
  return status;
}

// Walks the list without running a command. Answers 1 for an invalid opcode, here or in a called
// list, 2 when a command that changes text is met, and 0 otherwise. The change lock plays no part
// in the answer.
uint16_t CheckCommandList(const uint8_t* list, ViewPosition* view) {
  if (view->kernel != nullptr) view->kernel->view = view;
  uint16_t answer = 0;
  for (const uint8_t* p = list;; p += CommandLength(p)) {
    uint8_t op = p[0];
    if (op >= kOpcodeCount) return 1;
    if (CommandFlags(op) & kFlagChangesText) answer = 2;
    if (op == kOpCallCommands) {
      uint16_t nested = CheckCommandList(Command{const_cast<uint8_t*>(p)}.Pointer<uint8_t>(0), view);
      if (nested == 1) return 1;
      answer |= nested;
    }
    if (IsEnd(op)) return answer;
  }
}

// Answers for the cursor of the current view, and -1 for an unknown kind or where a question needs
// a text line and the cursor is outside the text. Run compares the answer with the condition's
// expected value.
int16_t EditKernel::Inquire(int kind) {
  int32_t line = view->cursorLine;
  int column = view->cursorColumn;
  bool beyond = line < 1 || line > docLines.GetLineCount();
  int width = beyond ? 0 : LineWidth(line);
  switch (kind) {
    case 0: return column == 1;
    case 1: return beyond ? column == 1 : column == width + 1;
    case 2: return line == view->firstVisibleLine;
    case 3: return line == view->firstVisibleLine + view->windowHeight - 2;
    case 4: return (modes & kModeAutoIndent) != 0;
    case 5: return (modes & kModeAutoOutdent) != 0;
    case 6: return (modes & kModeInsert) == 0;
    case 7: {
      if (beyond) return -1;
      int padding;
      int index = ColumnToIndex(line, column, &padding);
      LineRecordRef r = docLines.GetLine(line);
      // A cursor past the last character gives 0. Characters from 0x8000 up come out negative in
      // the 16-bit answer.
      return index < r.Length() ? static_cast<int16_t>(r.Chars()[index]) : 0;
    }
    case 8: return IsBlockShown();
    case 9: return blockType;
    case 10: return beyond || docLines.GetLine(line).Length() == 0;
    case 11: {
      KernelPosition a = docLines.Get(4), b = docLines.Get(5);
      return a.line != 0 && b.line != 0 && ComparePositions(a, b) < 0;
    }
    case 12: return beyond ? -1 : column > width;
    case 13: return beyond && line > 0;
    case 14: {
      if (beyond || !IsBlockShown()) return 0;
      // A type 2 block is a rectangle whose index fields hold display columns, so the cursor
      // column is compared directly, with the end column excluded. Other types compare lines or
      // character positions.
      if (blockType == 2)
        return line >= columnBlockBegin.line && line <= columnBlockEnd.line && column >= columnBlockBegin.index &&
               column < columnBlockEnd.index;
      KernelPosition b = docLines.Get(2), e = docLines.Get(3);
      if (blockType == 1) return line >= b.line && line <= e.line;
      int padding;
      KernelPosition at{static_cast<int16_t>(ColumnToIndex(line, column, &padding)), line};
      int toEnd = ComparePositions(at, e);
      // Type 3 excludes its end position. For a block from index 2 to 5 on one line, a cursor at
      // index 5 is outside under type 3 and inside under type 0.
      return ComparePositions(at, b) >= 0 && (blockType == 3 ? toEnd < 0 : toEnd <= 0);
    }
    case 15: return column > rightMargin;
    case 16: {
      if (IsBlockShown()) return 1;
      KernelPosition b = docLines.Get(2), e = docLines.Get(3);
      // An empty type 3 block, with begin and end equal, also counts here as long as blocks are
      // not hidden.
      return blockType == 3 && !(modes & kModeBlockHidden) && b.line != 0 && ComparePositions(b, e) == 0;
    }
    default: return -1;
  }
}

// ---- painting ----

int EditKernel::GetBlockForPaint(int32_t value, LinePaintInfo* info, ViewPosition* view) {
  EditKernel* k = From(view->kernel);
  k->view = view;
  info->value = value;
  info->language = k->language;
  info->blockShown = (k->modes & kModeBlockHidden) == 0;
  if (!info->blockShown) return 0;
  if (!k->IsBlockShown()) {
    info->blockShown = 0;
    return 1;
  }
  if (k->blockType == 2) {
    info->blockBeginColumn = k->columnBlockBegin.index;
    info->blockBeginLine = k->columnBlockBegin.line;
    info->blockEndColumn = k->columnBlockEnd.index;
    info->blockEndLine = k->columnBlockEnd.line;
    return 1;
  }
  KernelPosition b = k->docLines.Get(2), e = k->docLines.Get(3);
  int32_t count = k->docLines.GetLineCount();
  if (e.line > count) e = KernelPosition{k->docLines.GetLine(count).Length(), count};
  info->blockBeginColumn = static_cast<int16_t>(k->PositionToColumn(b));
  info->blockBeginLine = b.line;
  info->blockEndColumn = static_cast<int16_t>(k->PositionToColumn(e));
  info->blockEndLine = e.line;
  return 1;
}

// Returns 0 when the text or run buffer is too small. A line outside the text is no failure: it
// gives an empty row with the single default run set up first.
int EditKernel::GetLineForPaint(LinePaintInfo* info, int32_t line, ViewPosition* view) {
  EditKernel* k = From(view->kernel);
  k->view = view;
  if (info->runCapacity < 1) return 0;
  info->runs[0] = PaintRun{0, 14, k->maxLineLength};
  info->runCount = 1;
  if (line < 1 || line > k->docLines.GetLineCount()) {
    info->length = 0;
    info->columns = 0;
    if (info->textCapacity > 0) info->text[0] = 0;
    return 1;
  }
  if (k->language != 0 && k->languageRecord != nullptr && k->languageRecord->lexLine != nullptr &&
      k->lexValidLine < line - 1) {
    k->ScanLexStates(k->lexValidLine, k->lexValidLine, line - 1);
    k->lexValidLine = line - 1;
  }
  LineRecordRef r = k->docLines.GetLine(line);
  info->length = r.Length();
  info->lineFlags = r.Flags();
  info->chars = r.Chars();
  if (info->textCapacity < std::min<int>(r.Length(), k->docLines.MaxLineLength()) + 1) return 0;
  int column = 1, out = 0;
  for (int i = 0; i < r.Length() && out < info->textCapacity - 1; ++i) {
    char16_t c = r.Chars()[i];
    if (c == u'\t') {
      int next = k->Tabs().NextStop(column);
      // A tab becomes spaces up to the next stop: at column 3 with the next stop at 9 it writes
      // six. Expansion can outgrow the buffer, in which case the row is cut, leaving room for the
      // terminating zero.
      for (; column < next && out < info->textCapacity - 1; ++column) info->text[out++] = u' ';
    } else {
      info->text[out++] = c;
      ++column;
    }
  }
  info->text[out] = 0;
  info->columns = static_cast<int16_t>(out);
  int16_t width = std::max<int16_t>(k->maxLineLength, static_cast<int16_t>(out));
  int runs = k->BuildColourRuns(line, info->runs, info->runCapacity, width);
  if (runs == 0) return 0;
  LinePaintInfo block;
  if (GetBlockForPaint(0, &block, view) == 1 && block.blockShown && line >= block.blockBeginLine &&
      line <= block.blockEndLine) {
    int from = 1, to = width;
    if (k->blockType == 2) {
      from = block.blockBeginColumn;
      to = block.blockEndColumn;
    } else {
      if (line == block.blockBeginLine) from = block.blockBeginColumn;
      // An exclusive end column is the first one after the block.
      if (line == block.blockEndLine) to = block.blockEndColumn - (k->blockType == 0 ? 0 : 1);
    }
    runs = OverlayHighlight(info->runs, runs, info->runCapacity, from, to, 1);
    if (runs == 0) return 0;
  }
  // The match mark, an exclusive range of display columns on its line.
  if (k->matchMarkPending && line >= k->matchMark.begin.line && line <= k->matchMark.end.line &&
      k->matchMark.end.index > k->matchMark.begin.index) {
    // Laid over the runs after the block, so where the two overlap the match mark replaces the
    // block highlight.
    runs = OverlayHighlight(info->runs, runs, info->runCapacity, k->matchMark.begin.index, k->matchMark.end.index - 1, 2);
    if (runs == 0) return 0;
  }
  info->runCount = static_cast<int16_t>(runs);
  return 1;
}

int EditKernel::BuildColourRuns(int32_t line, PaintRun* runs, int capacity, int16_t width) {
  if (capacity < 1) return 0;
  LanguageRecord* language = this->language != 0 ? languageRecord : nullptr;
  if (language == nullptr || language->classify == nullptr) {
    runs[0] = PaintRun{0, 14, width};
    return 1;
  }
  LineRecordRef r = docLines.GetLine(line);
  int length = r.Length();
  uint8_t start = line > 1 ? docLines.GetLine(line - 1).LexState() : 0;
  if (start == 255) start = 0;
  uint8_t local[256];
  uint8_t* classes = length <= 256 ? local : static_cast<uint8_t*>(shared.AllocOrRaise(length));
  // Fetched again so that Chars() does not rest on a reference taken before the allocation.
  r = docLines.GetLine(line);
  language->classify(classes, static_cast<int16_t>(length), r.Chars(), start, language);
  int count = 0, column = 1;
  bool full = false;
  for (int i = 0; i < length && !full; ++i) {
    column = r.Chars()[i] == u'\t' ? Tabs().NextStop(column) : column + 1;
    if (count > 0 && runs[count - 1].colorClass == classes[i]) {
      // column is already the one after this character, so the run ends at column - 1. A tab at
      // column 3 with the next stop at 9 ends its run at 8.
      runs[count - 1].endColumn = static_cast<int16_t>(column - 1);
    } else if (count < capacity) {
      runs[count++] = PaintRun{0, classes[i], static_cast<int16_t>(column - 1)};
    } else {
      // Ends the loop instead of returning, so that a heap buffer is still freed below. One run
      // must also stay spare for the rest of the row, hence the test for count >= capacity.
      full = true;
    }
  }
  if (classes != local) shared.storage.Free(classes, length);
  if (full || count >= capacity) return 0;
  runs[count++] = PaintRun{0, 0, width};  // the rest of the row
  return count;
}

// Marks columns from to to, both inclusive, and keeps the colour classes. A run over columns 1 to
// 10 with a highlight from 4 to 6 becomes 1-3, 4-6 and 7-10. The pieces are built in a separate
// array because growing in place would overwrite runs not yet read; on overflow the result is 0
// and runs is unchanged.
int EditKernel::OverlayHighlight(PaintRun* runs, int count, int capacity, int from, int to, uint8_t attribute) {
  if (from > to) return count;
  PaintRun out[512];
  int n = 0, start = 1;
  for (int i = 0; i < count; ++i) {
    PaintRun run = runs[i];
    int end = run.endColumn;
    // Up to three pieces: before, inside and after the highlight.
    const int pieces[3][2] = {{start, std::min(end, from - 1)},
                              {std::max(start, from), std::min(end, to)},
                              {std::max(start, to + 1), end}};
    for (int piece = 0; piece < 3; ++piece) {
      if (pieces[piece][0] > pieces[piece][1]) continue;
      if (n >= capacity || n >= 512) return 0;
      out[n++] = PaintRun{piece == 1 ? attribute : run.highlight, run.colorClass,
                          static_cast<int16_t>(pieces[piece][1])};
    }
    start = end + 1;
  }
  std::memcpy(runs, out, sizeof(PaintRun) * size_t(n));
  return n;
}

}  // namespace vorn::editor
