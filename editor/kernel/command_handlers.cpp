/*
 * Each handler reads its operands from a command, calls the kernel, and answers through the result
 * byte or through pointers the caller supplied. At the end of the file a table maps opcodes to
 * handlers, and an opcode without a row raises an error. Commands that type text first go through
 * PrepareTyping, which refuses a cursor line that can't be changed. Cursor moves are wrapped in
 * CursorCommand in the table, so that the common preparation runs before them. All lasting state
 * lives in the kernel passed in.
 */
#include "editor/kernel/command_handlers.h"

#include <algorithm>
#include <array>

#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/search.h"

namespace vorn::editor {

namespace {

// The same value that the block methods return for protected lines, so callers see one code for
// both kinds of refusal.
constexpr uint8_t kRefused = 255;

// Writes six packed bytes, the index in 2 and the line in 4, copied bytewise because the caller's
// address need not be aligned. SetMarkPosition reads the same layout.
void WritePosition(void* to, KernelPosition p) {
  auto* bytes = static_cast<uint8_t*>(to);
  std::memcpy(bytes, &p.index, 2);
  std::memcpy(bytes + 2, &p.line, 4);
}

// The type given at the call fixes how many bytes the caller's variable receives, so it must match
// that variable's width and not the type of the expression.
template <typename T>
void WriteTo(void* to, T value) {
  std::memcpy(to, &value, sizeof value);
}

// Commands that change text at the cursor check the cursor line first and pad
// a cursor that stands below the last line.
bool PrepareTyping(EditKernel& k, Command c) {
  if (!k.CanModifyCurrentLine()) {
    c.SetResult(kRefused);
    return false;
  }
  // Padding changes the document, so it may only happen once the refusal above is ruled out.
  k.PadToCursorLine();
  return true;
}

// Its rows in the table let opcodes 0, 35 and 128 succeed without effect, where a missing row
// would raise an error.
void NoOp(EditKernel&, Command) {}

// A command this kernel has no handler for yet fails its list's command
// (status bit 8) rather than answering as if it had run.
void NotBuilt(EditKernel& k, Command) { k.shared.exception.Raise(kErrorNotBuilt); }

bool LineExists(EditKernel& k, int32_t line) { return line >= 1 && line <= k.docLines.GetLineCount(); }

// The storage of both lists is merged only while no lock is held. The undo step is closed in
// either case.
void EndAndCommit(EditKernel& k, Command) {
  if (k.changeLock == 0) {
    k.docLines.MergeBlocks();
    k.tempLines.MergeBlocks();
  }
  k.CloseStep();
}

// Group brackets are records without content of their own; the bits tell an opening one from a
// closing one. If no record was given there is nothing to mark.
void PushBracket(EditKernel& k, uint8_t groupBits) {
  UndoRecord r = k.PushRecord(kKeyMacUndoOp);
  if (r.at != nullptr) r.SetGroup(groupBits);
}

void BeginUndoGroup(EditKernel& k, Command) {
  PushBracket(k, kMacroBracket | kGroupBegin);
  k.macroRecording = 1;
}

void EndUndoGroup(EditKernel& k, Command) {
  // The closing bracket carries no kGroupBegin, which is its only difference from the opening one.
  // It is pushed before CloseStep so that it belongs to the step being closed.
  PushBracket(k, kMacroBracket);
  k.macroRecording = 0;
  k.CloseStep();
}

void SnapshotLineNumbers(EditKernel& k, Command) { k.docLines.SnapshotLineNumbers(); }

// Looks up where a line of the snapshot stands now. A result of 1 with the cursor unmoved means
// that it was not found; otherwise the cursor goes to the first column of that line.
void GotoSavedLine(EditKernel& k, Command c) {
  int32_t line = k.docLines.FindSnapshotLine(c.Get<int32_t>(0));
  if (line == 0) {
    c.SetResult(1);
    return;
  }
  k.view->cursorLine = line;
  k.view->cursorColumn = 1;
}

void GetSavedLine(EditKernel& k, Command c) {
  WriteTo<int32_t>(c.Pointer<void>(1), k.docLines.GetSnapshotLine(c.Get<int32_t>(0)));
}

// The caller's array must have room for count numbers of 4 bytes. A count of zero or less writes
// nothing.
void GetSavedLines(EditKernel& k, Command c) {
  int32_t first = c.Get<int32_t>(0), count = c.Get<int32_t>(1);
  auto* out = c.Pointer<uint8_t>(2);
  for (int32_t i = 0; i < count; ++i) WriteTo<int32_t>(out + 4 * i, k.docLines.GetSnapshotLine(first + i));
}

void SetSavedLines(EditKernel& k, Command c) {
  int32_t first = c.Get<int32_t>(0), count = c.Get<int32_t>(1);
  const auto* in = c.Pointer<uint8_t>(2);
  int32_t last = k.docLines.GetLineCount();
  for (int32_t i = 0; i < count && first + i <= last; ++i) {
    if (first + i < 1) continue;
    int32_t number;
    std::memcpy(&number, in + 4 * i, 4);
    k.docLines.SetSnapshotLine(first + i, number);
  }
}

void InqLineSnapshot(EditKernel& k, Command c) { WriteTo<uint8_t>(c.Pointer<void>(0), k.docLines.Numbered()); }
void DropLineSnapshot(EditKernel& k, Command) { k.docLines.ClearLineNumbers(); }

// The bit is a template argument, so each mode gets a function of its own with the plain signature
// the table needs.
template <uint16_t bit>
void ToggleMode(EditKernel& k, Command) {
  k.modes ^= bit;
}
template <uint16_t bit>
void SetMode(EditKernel& k, Command) {
  k.modes |= bit;
}

// An active block takes precedence over the character at the cursor. The cursor line is checked
// first in both cases, even when the block lies elsewhere.
void DeleteChar(EditKernel& k, Command c) {
  if (!k.CanModifyCurrentLine()) return c.SetResult(kRefused);
  if (k.IsBlockActive(k.GetBlockInfo())) {
    c.SetResult(static_cast<uint8_t>(k.DeleteBlock(0)));
    return;
  }
  k.DeleteKey();
}

void BackspaceDelete(EditKernel& k, Command c) {
  if (!k.CanModifyCurrentLine()) return c.SetResult(kRefused);
  k.Backspace();
}

void InsertInlineText(EditKernel& k, Command c) {
  if (!PrepareTyping(k, c)) return;
  uint16_t saved = k.modes;
  // These bits hold for every TypeKey call below, so inline text goes in by insertion, with
  // optimal fill off, whatever modes the user has chosen.
  k.modes = static_cast<uint16_t>((k.modes | kModeInsert | kModeTabChars | kModeLiteral) & ~kModeOptimalFill);
  k.ReplaceBlockIfTyping(true);
  // The text lies unaligned in the list: read it unit by unit.
  for (const uint8_t* p = c.at + 2;; p += 2) {
    char16_t ch;
    std::memcpy(&ch, p, 2);
    if (ch == 0) break;
    k.TypeKey(ch);
  }
  k.modes = saved;
}

void InsertChar(EditKernel& k, Command c) {
  if (!PrepareTyping(k, c)) return;
  k.KeyIn(c.Get<char16_t>(0));
}

void InsertString(EditKernel& k, Command c) {
  if (!PrepareTyping(k, c)) return;
  k.TypeString(c.Pointer<const char16_t>(0));
}

void InsertNarrowString(EditKernel& k, Command c) {
  if (!PrepareTyping(k, c)) return;
  k.TypeNarrowString(c.Pointer<const char>(0));
}

void SmartTab(EditKernel& k, Command c) {
  if (!PrepareTyping(k, c)) return;
  k.SmartTab();
}

// An empty document still holds one line record, with length 0 and no line ending, and is reported
// as 0 lines. A single empty line that has an ending counts as 1.
void GetLineCount(EditKernel& k, Command c) {
  int32_t count = k.docLines.GetLineCount();
  if (count == 1 && k.docLines.GetLine(1).Length() == 0 && k.docLines.GetLine(1).Kind() == kEndNone) count = 0;
  WriteTo<int32_t>(c.Pointer<void>(0), count);
}

// Fills 14 packed bytes in the caller's record, at offsets 0, 4, 6 and 10, so the caller must
// supply at least that much.
void LockText(EditKernel& k, Command c) {
  auto* record = c.Pointer<uint8_t>(0);
  WriteTo<int32_t>(record, 0);
  WriteTo<int16_t>(record + 4, 0);
  WriteTo<int32_t>(record + 6, 1);
  WriteTo<int32_t>(record + 10, 0);
  // A counter, so locks nest: EndAndCommit merges storage again only when each lock has been
  // matched by UnlockText.
  ++k.changeLock;
  k.Notify(kNotifyLocked);
}

void UnlockText(EditKernel& k, Command) {
  --k.changeLock;
  k.Notify(kNotifyUnlocked);
}

void SetModified(EditKernel& k, Command) {
  // Undo and redo run through the same editing code and must not mark the text as changed by the
  // user; ChangeCaseInLine has a similar test.
  if (k.undo.replaying) return;
  k.MarkModified();
  k.textChanged = 1;
}

void ClearModified(EditKernel& k, Command) { k.MarkSaved(); }

void GetUndoLimit(EditKernel& k, Command c) { WriteTo<int32_t>(c.Pointer<void>(0), k.undoLimit); }
void SetUndoLimit(EditKernel& k, Command c) { k.SetUndoLimit(c.Get<int32_t>(0)); }
void BeginUndoStep(EditKernel& k, Command) { k.BeginUndoStep(); }

// The operands are not passed on in their own order: operand 4 goes second, before 1, 2 and 3.
// Operand 5 is the address of a function taking two pointers.
void AddPositionList(EditKernel& k, Command c) {
  k.docLines.AddPositionList(c.Pointer<void>(0), c.Get<int32_t>(4), c.Get<uint8_t>(1), c.Get<uint8_t>(2),
                             c.Get<int16_t>(3), reinterpret_cast<void (*)(void*, void*)>(c.Get<void*>(5)),
                             c.Pointer<void>(6));
}

void RemovePositionList(EditKernel& k, Command c) { k.docLines.RemovePositionList(c.Pointer<void>(0)); }

void GetMarkPosition(EditKernel& k, Command c) { WritePosition(c.Pointer<void>(1), k.docLines.Get(c.Get<int32_t>(0))); }

// The new position lies in the command itself, six bytes at the place of operand 1, not behind a
// pointer as in GetMarkPosition.
void SetMarkPosition(EditKernel& k, Command c) {
  uint8_t* at = c.at + OperandOffset(c.Opcode(), 1);
  KernelPosition p;
  std::memcpy(&p.index, at, 2);
  std::memcpy(&p.line, at + 2, 4);
  k.docLines.Set(c.Get<int32_t>(0), p);
}


// A line outside the document answers 0 instead of reaching for a record that does not exist.
// SetLineFlags ignores such a line.
void GetLineFlags(EditKernel& k, Command c) {
  int32_t line = c.Get<int32_t>(0);
  WriteTo<uint16_t>(c.Pointer<void>(1), LineExists(k, line) ? k.docLines.GetLine(line).Flags() : 0);
}

void SetLineFlags(EditKernel& k, Command c) {
  int32_t line = c.Get<int32_t>(0);
  if (LineExists(k, line)) k.docLines.GetLine(line).SetFlags(c.Get<uint16_t>(1));
}

// A length of 0 can mean an empty line or a line that does not exist; GetLineCount tells them
// apart.
void GetLineLength(EditKernel& k, Command c) {
  int32_t line = c.Get<int32_t>(0);
  WriteTo<int16_t>(c.Pointer<void>(1), LineExists(k, line) ? k.docLines.GetLine(line).Length() : 0);
}

// Both sides are cut to 16 unsigned bits before comparing, so an operand of -1 matches an inquiry
// that gives 65535.
void InqCondition(EditKernel& k, Command c) {
  bool equal = static_cast<uint16_t>(k.Inquire(c.Get<uint8_t>(0))) == static_cast<uint16_t>(c.Get<int16_t>(1));
  WriteTo<uint8_t>(c.Pointer<void>(2), equal ? 1 : 0);
}

// Operand 0 is the address of the caller's reader function and operand 1 a value handed on with
// it. The caller has to keep the function callable for the length of the load.
void LoadText(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(k.LoadDocument(reinterpret_cast<TextReader>(c.Get<void*>(0)), c.Get<uint32_t>(1))));
}

void WriteText(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(
      k.WriteDocument(reinterpret_cast<TextWriter>(c.Get<void*>(0)), c.Get<uint32_t>(1), c.Get<uint8_t>(2) != 0)));
}

// Unlike LoadText this puts text in at the cursor, so it needs the same line check and padding as
// typing.
void InsertFromReader(EditKernel& k, Command c) {
  if (!PrepareTyping(k, c)) return;
  c.SetResult(static_cast<uint8_t>(k.InsertFromReader(reinterpret_cast<TextReader>(c.Get<void*>(0)), c.Get<uint32_t>(1))));
}

void WriteBlockText(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(
      k.WriteBlock(reinterpret_cast<TextWriter>(c.Get<void*>(0)), c.Get<uint32_t>(1), c.Get<uint8_t>(2) != 0)));
}

void PaintScreen(EditKernel& k, Command) { k.PaintScreen(); }

// The reading position belongs to the caller and is passed by reference, so nothing about it has
// to be kept in the handler between commands.
void SeekTextPosition(EditKernel& k, Command c) {
  k.SeekText(*c.Pointer<ReadingPosition>(0), c.Get<int32_t>(1), c.Get<uint16_t>(2));
}

void ReadTextRange(EditKernel& k, Command c) {
  int32_t n = k.ReadText(*c.Pointer<ReadingPosition>(0), c.Pointer<void>(1), c.Get<uint16_t>(2), true);
  WriteTo<int32_t>(c.Pointer<void>(3), n);
}

// The other instance is reached through the view it is given; while it
// gives its block the view is its current one.
void CopyFromKernel(EditKernel& k, Command c) {
  auto* otherView = c.Pointer<ViewPosition>(0);
  if (otherView == nullptr || otherView->kernel == nullptr) return;
  EditKernel& other = *EditKernel::From(otherView->kernel);
  // Copying a kernel's block into itself is left to CopyBlock. This return and the one above set
  // no result.
  if (&other == &k) return;
  if (!PrepareTyping(k, c)) return;
  // Whether a block is active depends on the cursor of the kernel's current view, so the view must
  // be in place before the block is asked for.
  other.view = otherView;
  c.SetResult(static_cast<uint8_t>(k.InsertBlockFrom(other)));
}
void ReadNextChar(EditKernel& k, Command c) { WriteTo<char16_t>(c.Pointer<void>(0), k.NextChar()); }

// Cursor commands: the common preparation, then the move.
template <void (*move)(EditKernel&, Command)>
void CursorCommand(EditKernel& k, Command c) {
  k.PrepareCursorCommand();
  move(k, c);
}

void Right(EditKernel& k, Command) { k.StepColumn(+1, false); }
void Left(EditKernel& k, Command) { k.StepColumn(-1, false); }
void SwitchedRight(EditKernel& k, Command) { k.StepColumn(+1, true); }
void SwitchedLeft(EditKernel& k, Command) { k.StepColumn(-1, true); }
template <int mode>
void Skip(EditKernel& k, Command) { k.SkipCursor(mode); }
// The low four bits give the mode, bit 0x10 adds 4, and the sum is held to 11. Code 0x13 gives 3 +
// 4 = 7, and 0x1A gives 14, cut to 11. Bit 0x20 is passed on as 0x100.
void SkipByCode(EditKernel& k, Command c) {
  uint8_t code = c.Get<uint8_t>(0);
  int mode = std::min((code & 0x0F) + ((code & 0x10) ? 4 : 0), 11);
  k.SkipCursor(mode | ((code & 0x20) ? 0x100 : 0));
}
void Up(EditKernel& k, Command) { k.MoveVertically(-1); }
void Down(EditKernel& k, Command) { k.MoveVertically(+1); }
// The view moves one line towards the end of the text while the cursor stays. The last document
// line is the furthest that can become the first visible one.
void ScrollUp(EditKernel& k, Command) {
  k.view->firstVisibleLine = std::min(k.view->firstVisibleLine + 1, k.docLines.GetLineCount());
}
void ScrollDown(EditKernel& k, Command) {
  if (k.view->firstVisibleLine > 1) --k.view->firstVisibleLine;
}
void WindowUp(EditKernel& k, Command) {
  k.view->firstVisibleLine = std::max<int32_t>(1, k.view->firstVisibleLine - (k.view->windowHeight - 1));
}
void WindowDown(EditKernel& k, Command) {
  k.view->firstVisibleLine = std::min(k.view->firstVisibleLine + k.view->windowHeight, k.docLines.GetLineCount());
}
void TopOfScreen(EditKernel& k, Command) { k.SetCursorLine(k.view->firstVisibleLine); }
void BottomOfScreen(EditKernel& k, Command) { k.SetCursorLine(k.view->firstVisibleLine + k.view->windowHeight - 2); }
void Home(EditKernel& k, Command) {
  k.SetCursorLine(1);
  k.SetCursorColumn(1);
}
void End(EditKernel& k, Command) {
  k.SetCursorLine(k.docLines.GetLineCount());
  // Mode 9 is also what the RightOfLine command uses, so the cursor ends up behind the last line's
  // text.
  k.SkipCursor(9);
}
void FixCursor(EditKernel& k, Command) { k.FixCursorPos(); }
// Entered in the table without CursorCommand, as is CenterFixScreen, so PrepareCursorCommand does
// not run for them. FixCursor does have the wrapper.
void FixScreen(EditKernel& k, Command) { k.FixScreenPos(); }
void CenterFixScreen(EditKernel& k, Command) { k.CenterFixScreenPos(); }
void PageUpMove(EditKernel& k, Command) { k.PageUp(); }
void PageDownMove(EditKernel& k, Command) { k.PageDown(); }
void ToPosition(EditKernel& k, Command c) { k.MoveToPosition(c.Get<int16_t>(0), c.Get<int32_t>(1)); }
// The operand is a text index, while MoveToPosition wants a display column. The two differ on a
// line with tabs, so the index is converted on the target line first.
void ToTextPosition(EditKernel& k, Command c) {
  int32_t line = c.Get<int32_t>(1);
  k.MoveToPosition(k.PositionToColumn(KernelPosition{c.Get<int16_t>(0), line}), line);
}
// The cursor may stand below the last line, where no record exists. Handlers that read the line
// ask this first.
bool CursorLineExists(EditKernel& k) { return k.view->cursorLine >= 1 && k.view->cursorLine <= k.docLines.GetLineCount(); }
void LineToTop(EditKernel& k, Command) {
  if (CursorLineExists(k)) k.view->firstVisibleLine = k.view->cursorLine;
}
void LineToBottom(EditKernel& k, Command) {
  k.view->firstVisibleLine = std::max<int32_t>(1, k.view->cursorLine - k.view->windowHeight + 2);
}
void CenterLine(EditKernel& k, Command) {
  int32_t top = k.view->cursorLine - k.view->windowHeight / 2;
  k.view->firstVisibleLine = std::min(std::max<int32_t>(top, 1), std::max<int32_t>(1, k.docLines.GetLineCount()));
}
// In column 1 there is no earlier stop, so nothing happens and the screen is not adjusted either.
void BackTab(EditKernel& k, Command) {
  if (k.view->cursorColumn < 2) return;
  k.SetCursorColumn(k.Tabs().PreviousStop(k.view->cursorColumn));
  k.FixScreenPos();
}
void ForeTab(EditKernel& k, Command) {
  k.SetCursorColumn(k.Tabs().NextStop(k.view->cursorColumn));
  k.FixScreenPos();
}
void LeftOfScreen(EditKernel& k, Command) { k.SetCursorColumn(k.view->firstVisibleColumn); }
// The first visible column counts as one of the visible ones, hence the 1: 80 columns starting at
// 11 end at 90.
void RightOfScreen(EditKernel& k, Command) {
  k.SetCursorColumn(k.view->firstVisibleColumn + k.VisibleColumns(k.view->cursorLine) - 1);
}
// On a line of nothing but white space the loop stops at the length, so the cursor goes to the
// line's end. The index is turned into a column because tabs may precede it.
void FirstNonBlank(EditKernel& k, Command) {
  if (!CursorLineExists(k)) return;
  LineRecordRef r = k.docLines.GetLine(k.view->cursorLine);
  int i = 0;
  while (i < r.Length() && k.shared.host->isWhiteSpace(r.Chars()[i])) ++i;
  k.SetCursorColumn(k.PositionToColumn(KernelPosition{static_cast<int16_t>(i), k.view->cursorLine}));
}
void RightMargin(EditKernel& k, Command) { k.SetCursorColumn(k.rightMargin); }

// Answers 0 when the cursor is exactly at a character or at the line's end, 1 when it is inside a
// tab, and 2 when it is past the end or on a line that does not exist.
void GetCursorTabState(EditKernel& k, Command c) {
  uint8_t state = 2;
  if (CursorLineExists(k)) {
    int padding;
    int index = k.ColumnToIndex(k.view->cursorLine, k.view->cursorColumn, &padding);
    int length = k.docLines.GetLine(k.view->cursorLine).Length();
    state = padding == 0 ? 0 : (index < length ? 1 : 2);
  }
  WriteTo<uint8_t>(c.Pointer<void>(0), state);
}

// Block commands.
void HighlightBlock(EditKernel& k, Command) { k.ShowBlock(); }
void ToggleHideBlock(EditKernel& k, Command) { k.RecordHideToggle(); }
void HideBlockCommand(EditKernel& k, Command) { k.HideBlock(); }
// Only an operand of 1 selects the scratch range between markers 4 and 5. Every other value
// deletes the user's block.
void DeleteBlockCommand(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(k.DeleteBlock(c.Get<uint8_t>(0) == 1 ? 1 : 0)));
}
void CopyBlockCommand(EditKernel& k, Command c) { c.SetResult(static_cast<uint8_t>(k.CopyBlock())); }
void MoveBlockCommand(EditKernel& k, Command c) { c.SetResult(static_cast<uint8_t>(k.MoveBlock())); }
void ShiftBlockCommand(EditKernel& k, Command c) { c.SetResult(static_cast<uint8_t>(k.ShiftBlock(c.Get<int16_t>(0)))); }
// The numbers are those of ConvertCase, 0 for upper, 1 for lower and 2 for swapping, and must stay
// in step with it.
template <int mode>
void CaseBlock(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(k.ChangeBlockCase(mode)));
}
void ExtendBlockBeg(EditKernel& k, Command) { k.BeginMarking(); }
void ExtendBlockEnd(EditKernel& k, Command) { k.ExtendMarking(); }
void GetBlockValid(EditKernel& k, Command c) { WriteTo<uint8_t>(c.Pointer<void>(0), k.IsBlockShown() ? 1 : 0); }
void GetBlockType(EditKernel& k, Command c) { WriteTo<uint8_t>(c.Pointer<void>(0), k.blockType); }

void CompactLines(EditKernel& k, Command c) {
  bool moved = k.docLines.Compact();
  // Compact stands on the left so that it runs even when the first list has moved already; with
  // the operands exchanged, the temporary list would then be skipped.
  moved = k.tempLines.Compact() || moved;
  WriteTo<uint8_t>(c.Pointer<void>(0), moved ? 1 : 0);
}

void ClearDocument(EditKernel& k, Command) {
  k.ResetDocument();
  // Column bounds and the column anchor are kept outside the markers, in positions of their own,
  // so they have to be cleared separately.
  k.columnBlockBegin = k.columnBlockEnd = k.columnAnchor = KernelPosition{};
  k.textChanged = 1;
  k.PaintScreen();
}

void GetSyntaxMode(EditKernel& k, Command c) { WriteTo<uint8_t>(c.Pointer<void>(0), k.language); }
// Hands out the kernel's own table, not a copy. SetTabStops frees that table, so the pointer must
// not be kept beyond the next change of tab stops.
void GetTabStops(EditKernel& k, Command c) { WriteTo<TabStops*>(c.Pointer<void>(0), k.tabStops); }

// The caller's table is copied by its real size, 4 + 2 x count bytes; a
// table without a positive interval or with an impossible count is refused.
void SetTabStops(EditKernel& k, Command c) {
  const auto* table = c.Pointer<const uint8_t>(0);
  int16_t count, interval;
  std::memcpy(&count, table, 2);
  std::memcpy(&interval, table + 2, 2);
  // Checked before anything is allocated or freed, so a refused table leaves the current stops in
  // force.
  if (count < 0 || count > k.maxLineLength || interval < 1) return c.SetResult(kRefused);
  void* copy = k.shared.AllocOrRaise(TabStops::Bytes(count));
  // The allocated size may exceed the 4 + 2 x count bytes copied, for instance 10 for three stops,
  // so the rest is cleared first.
  std::memset(copy, 0, TabStops::Bytes(count));
  std::memcpy(copy, table, 4 + 2 * size_t(count));
  // The old size is worked out from the old table's own count, which is why this comes before the
  // pointer is replaced.
  k.shared.storage.Free(k.tabStops, TabStops::Bytes(k.tabStops->count));
  k.tabStops = static_cast<TabStops*>(copy);
  k.PaintScreen();
}

void GetMemoryUsage(EditKernel& k, Command c) {
  WriteTo<int32_t>(c.Pointer<void>(0), k.shared.storage.Bytes() + 1859);
  WriteTo<int32_t>(c.Pointer<void>(1), k.shared.storage.Blocks() + 1);
}

// At most `count` units are written, the terminating zero included.
void GetLineText(EditKernel& k, Command c) {
  int16_t column = c.Get<int16_t>(0), count = c.Get<int16_t>(2);
  int32_t line = c.Get<int32_t>(1);
  auto* out = c.Pointer<char16_t>(3);
  // Here the caller's buffer is left untouched, without even a terminating zero.
  if (!LineExists(k, line) || count <= 0) return;
  int padding;
  int from = k.ColumnToIndex(line, std::max<int>(column, 1), &padding);
  LineRecordRef r = k.docLines.GetLine(line);
  // With a count of 5 and ten units left in the line, four are copied and the zero takes the fifth
  // place. A start at or past the line's end gives an empty string.
  int n = std::max(0, std::min<int>(r.Length() - from, count - 1));
  std::memcpy(out, r.Chars() + from, 2 * size_t(n));
  char16_t zero = 0;
  std::memcpy(out + n, &zero, 2);
}

void RepaintLineCommand(EditKernel& k, Command c) { k.RepaintLine(c.Get<int32_t>(0), 1); }

// Searching: the handle variable is the caller's pointer-wide variable.
void FindText(EditKernel& k, Command c) {
  auto** handle = c.Pointer<Search*>(2);
  c.SetResult(static_cast<uint8_t>(
      k.FindText(c.Get<uint16_t>(0), c.Pointer<const char16_t>(1), handle, c.Pointer<uint8_t>(3))));
}
void FindNextText(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(k.FindNextText(*c.Pointer<Search*>(0), c.Pointer<uint8_t>(1))));
}
void ReplaceTextCommand(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(k.ReplaceText(*c.Pointer<Search*>(0), c.Pointer<const char16_t>(1))));
}
void EndSearch(EditKernel& k, Command c) {
  // The variable's address is handed on, not the handle in it. A null address is ignored.
  auto** handle = c.Pointer<Search*>(0);
  if (handle != nullptr) k.EndSearch(handle);
}
void FindInString(EditKernel& k, Command c) {
  // Both start at 0 and are written back whatever the result, so the caller should look at the
  // result before using them.
  int16_t offset = 0, length = 0;
  int result = k.FindInString(c.Get<uint16_t>(0), c.Pointer<const char16_t>(1), c.Pointer<const char16_t>(2), &offset,
                              &length);
  WriteTo<int16_t>(c.Pointer<void>(3), offset);
  WriteTo<int16_t>(c.Pointer<void>(4), length);
  c.SetResult(static_cast<uint8_t>(result));
}
void MoveToMatchEnd(EditKernel& k, Command c) {
  if (!k.matchMarkPending) return;
  // A nonzero operand goes to the beginning of the match, zero to its end. The index of matchMark
  // is used as a display column without conversion. With no match mark pending the cursor stays.
  KernelPosition at = c.Get<uint8_t>(0) != 0 ? k.matchMark.begin : k.matchMark.end;
  k.view->cursorColumn = at.index;
  k.view->cursorLine = at.line;
}
void EndMatchMark(EditKernel& k, Command) { k.EndMatchMark(); }

// Block type, marks, bookmarks, brackets and the language.
void SetBlockType(EditKernel& k, Command c) { k.SetBlockType(c.Get<uint8_t>(0)); }
void MarkPosition(EditKernel& k, Command c) { k.MarkPosition(c.Get<uint8_t>(0)); }
void SwapPrevPos(EditKernel& k, Command) { k.SwapPrevPos(); }
void MoveToMark(EditKernel& k, Command c) { c.SetResult(static_cast<uint8_t>(k.MoveToMark(c.Get<int16_t>(0)))); }
void SetMark(EditKernel& k, Command c) { k.SetMark(c.Get<int16_t>(0)); }
void GetBookmarkId(EditKernel& k, Command c) {
  uint8_t n = c.Get<uint8_t>(0);
  // There are ten bookmarks, 0 to 9. A higher number answers 0 instead of reading past the array.
  WriteTo<int32_t>(c.Pointer<void>(1), n < 10 ? k.bookmarks[n] : 0);
}
void MatchPair(EditKernel& k, Command c) {
  c.SetResult(static_cast<uint8_t>(k.MatchPair(c.Get<uint8_t>(0) != 0, c.Get<uint8_t>(1), c.Get<uint8_t>(2) != 0)));
}
void SetSyntaxMode(EditKernel& k, Command c) { k.SetSyntaxMode(c.Get<uint8_t>(0)); }

// Undo.
void UnDo(EditKernel& k, Command) {
  if (k.undo.enabled) k.Undo();
}
void ReDo(EditKernel& k, Command) {
  if (k.undo.enabled) k.Redo();
}
// The flag records that a class was given, so that a class of 0 can be told from none. With undo
// disabled both stay as they are.
void SetUndoClass(EditKernel& k, Command c) {
  if (!k.undo.enabled) return;
  k.undoClassSet = 1;
  k.undoClass = c.Get<uint8_t>(0);
}
// The callback is called with 0 on undo, 1 on redo and 2 when the record is dropped.
void PushClientUndo(EditKernel& k, Command c) {
  UndoRecord r = k.PushRecord(kClientUndoRedoOp);
  if (r.at == nullptr) return;
  void* callback = c.Get<void*>(0);
  // The callback's address lies at offset 6 and the client's value right behind it, at 14 with
  // 8-byte pointers and at 10 with 4-byte ones. Whatever reads the record must derive the offset
  // from the pointer size in the same way.
  std::memcpy(r.at + 6, &callback, sizeof callback);
  r.Put<uint32_t>(6 + sizeof callback, c.Get<uint32_t>(1));
}

struct HandlerRow {
  uint8_t opcode;
  CommandHandler handler;
};

// The handlers of this part of the kernel, by opcode.
constexpr HandlerRow kHandlerRows[] = {
    {0, NoOp},                                        // NullCmd
    {1, EndAndCommit},                                // EndAndCommit
    {2, BeginUndoGroup},                              // BeginUndoGroup
    {3, EndUndoGroup},                                // EndUndoGroup
    {4, LoadText},                                    // LoadText
    {5, WriteText},                                   // WriteText
    {6, InsertFromReader},                            // InsertFromReader
    {7, WriteBlockText},                              // WriteBlockText
    {8, PaintScreen},                                 // PaintScreen
    {9, FindText},                                    // FindText
    {10, FindNextText},                               // FindNextText
    {11, SnapshotLineNumbers},                        // SnapshotLineNumbers
    {12, CompactLines},                               // CompactLines
    {13, ClearDocument},                              // ClearDocument
    {14, GotoSavedLine},                              // GotoSavedLine
    {15, GetSavedLine},                               // GetSavedLine
    {16, CursorCommand<Right>},                       // CursorRight
    {17, CursorCommand<Left>},                        // CursorLeft
    {18, CursorCommand<Skip<11>>},                    // CursorCharRight
    {19, CursorCommand<Skip<10>>},                    // CursorCharLeft
    {20, CursorCommand<Up>},                          // CursorUp
    {21, CursorCommand<Down>},                        // CursorDown
    {22, CursorCommand<ScrollUp>},                    // ScrollScreenUp
    {23, CursorCommand<ScrollDown>},                  // ScrollScreenDown
    {24, CursorCommand<WindowUp>},                    // PageWindowUp
    {25, CursorCommand<WindowDown>},                  // PageWindowDown
    {26, CursorCommand<Skip<8>>},                     // LeftOfLine
    {27, CursorCommand<Skip<9>>},                     // RightOfLine
    {28, CursorCommand<TopOfScreen>},                 // TopOfScreen
    {29, CursorCommand<BottomOfScreen>},              // BottomOfScreen
    {30, CursorCommand<Home>},                        // HomeCursor
    {31, CursorCommand<End>},                         // EndCursor
    {32, ToggleMode<kModeInsert>},                    // ToggleInsert
    {33, SetMode<kModeInsert>},                       // SetInsertMode
    {35, NoOp},                                       // EndList
    {36, DeleteChar},                                 // DeleteChar
    {37, BackspaceDelete},                            // BackspaceDelete
    {38, HighlightBlock},                             // HighlightBlock
    {39, ToggleHideBlock},                            // ToggleHideBlock
    {40, CopyBlockCommand},                           // CopyBlock
    {41, MoveBlockCommand},                           // MoveBlock
    {42, DeleteBlockCommand},                         // DeleteBlock
    {43, SwapPrevPos},                                // SwapPrevPos
    {44, MoveToMark},                                 // MoveToMark
    {45, SetMark},                                    // SetMark
    {46, InsertInlineText},                           // InsertInlineText
    {47, InsertChar},                                 // InsertChar
    {48, SeekTextPosition},                           // SeekTextPosition
    {49, ReadTextRange},                              // ReadTextRange
    {50, GetLineCount},                               // GetLineCount
    {51, CursorCommand<FixCursor>},                   // FixCursorPos
    {52, FixScreen},                                  // FixScreenPos
    {53, CenterFixScreen},                            // CenterFixScreenPos
    {54, ReplaceTextCommand},                         // ReplaceText
    {55, ReadNextChar},                               // ReadNextChar
    {56, InsertString},                               // InsertString
    {57, ShiftBlockCommand},                          // ShiftBlock
    {58, ToggleMode<kModeAutoIndent>},                // ToggleAutoIndent
    {59, SetMode<kModeAutoIndent>},                   // SetAutoIndent
    {60, ToggleMode<kModeAutoOutdent>},               // ToggleAutoOutdent
    {61, SetMode<kModeAutoOutdent>},                  // SetAutoOutdent
    {62, MatchPair},                                  // MatchPair
    {63, HideBlockCommand},                           // HideBlock
    {64, SetMode<kModeTabChars>},                     // SetTabbingMode
    {65, ToggleMode<kModeTabChars>},                  // ToggleTabbingMode
    {66, SetMode<kModeOptimalFill>},                  // SetOptimalFillMode
    {67, ToggleMode<kModeOptimalFill>},               // ToggleOptimalFillMode
    {68, SmartTab},                                   // SmartTab
    {69, CursorCommand<SwitchedRight>},               // CursorSwitchedRight
    {70, CursorCommand<SwitchedLeft>},                // CursorSwitchedLeft
    {71, CursorCommand<PageUpMove>},                  // PageUp
    {72, CursorCommand<PageDownMove>},                // PageDown
    {73, ToggleMode<kModeCursorThroughTabs>},         // ToggleCursorThroughTabMode
    {74, SetMode<kModeCursorThroughTabs>},            // SetCursorThroughTabMode
    {75, EndSearch},                                  // EndSearch
    {76, GetSyntaxMode},                              // GetSyntaxMode
    {77, SetSyntaxMode},                              // SetSyntaxMode
    {78, UnDo},                                       // UnDo
    {79, ReDo},                                       // ReDo
    {80, LockText},                                   // LockText
    {81, UnlockText},                                 // UnlockText
    {82, SetModified},                                // SetModified
    {83, ClearModified},                              // ClearModified
    {84, CursorCommand<ToPosition>},                  // MoveToPosition
    {85, ExtendBlockBeg},                             // ExtendBlockBeg
    {86, ExtendBlockEnd},                             // ExtendBlockEnd
    {87, GetSavedLines},                              // GetSavedLines
    {88, SetSavedLines},                              // SetSavedLines
    {89, InqLineSnapshot},                            // InqLineSnapshot
    {90, GetTabStops},                                // GetTabStops
    {91, SetTabStops},                                // SetTabStops
    {92, CursorCommand<LineToTop>},                   // CursorLineToWindowTop
    {93, CursorCommand<LineToBottom>},                // CursorLineToWindowBottom
    {94, CursorCommand<BackTab>},                     // BackTab
    {95, CaseBlock<0>},                               // UpperCaseBlock
    {96, CaseBlock<1>},                               // LowerCaseBlock
    {97, SetBlockType},                               // SetBlockType
    {98, GetUndoLimit},                               // GetUndoLimit
    {99, SetUndoLimit},                               // SetUndoLimit
    {100, GetMemoryUsage},                            // GetMemoryUsage
    {101, BeginUndoStep},                             // BeginUndoStep
    {102, GetBlockValid},                             // GetBlockValid
    {103, AddPositionList},                           // AddPositionList
    {104, RemovePositionList},                        // RemovePositionList
    {105, CursorCommand<ToTextPosition>},             // MoveToTextPosition
    {106, CursorCommand<ForeTab>},                    // ForeTab
    {107, CursorCommand<LeftOfScreen>},               // LeftOfScreen
    {108, CursorCommand<RightOfScreen>},              // RightOfScreen
    {109, CursorCommand<CenterLine>},                 // CenterLineInWindow
    {111, MarkPosition},                              // MarkPosition
    {112, CursorCommand<SkipByCode>},                 // SkipCursor
    {113, GetMarkPosition},                           // GetMarkPosition
    {114, SetMarkPosition},                           // SetMarkPosition
    {115, CursorCommand<FirstNonBlank>},              // FirstNonBlank
    {116, CaseBlock<2>},                              // ToggleCase
    {117, PushClientUndo},                            // PushClientUndo
    {118, InsertNarrowString},                        // InsertNarrowString
    {119, GetLineText},                               // GetLineText
    {120, GetBlockType},                              // GetBlockType
    {121, GetLineFlags},                              // GetLineFlags
    {122, SetLineFlags},                              // SetLineFlags
    {123, GetBookmarkId},                             // GetBookmarkId
    {124, RepaintLineCommand},                        // RepaintLine
    {125, CopyFromKernel},                            // CopyFromKernel
    {126, DropLineSnapshot},                          // DropLineSnapshot
    {127, GetCursorTabState},                         // GetCursorTabState
    {128, NoOp},                                      // PadCommand
    {129, GetLineLength},                             // GetLineLength
    {130, FindInString},                              // FindInString
    {131, MoveToMatchEnd},                            // MoveToMatchEnd
    {132, EndMatchMark},                              // EndMatchMark
    {133, InqCondition},                              // InqCondition
    {134, CursorCommand<RightMargin>},                // MoveToRightMargin
    {135, SetUndoClass},                              // SetUndoClass
};

// Every entry starts as NotBuilt and the rows then replace their own, so gaps such as 34 and 110
// raise an error instead of calling a null pointer. If two rows had the same opcode, the later one
// would win. kOpcodeCount must be above the highest opcode listed, 135, since the index is not
// checked.
const std::array<CommandHandler, kOpcodeCount> kTable = [] {
  std::array<CommandHandler, kOpcodeCount> table{};
  table.fill(NotBuilt);
  for (const HandlerRow& row : kHandlerRows) table[row.opcode] = row.handler;
  return table;
}();

}  // namespace

// Defined after kTable because objects in one source file are initialized from top to bottom. The
// array has static lifetime, so the pointer stays valid while the program runs.
const CommandHandler* const kCommandHandlers = kTable.data();

}  // namespace vorn::editor
