// One editable text: the document and temporary line lists, the undo stack,
// the editing modes, tab stops, the modified state and the host's
// notification hooks. The host holds the instance by the address of its
// shared state block (`EditKernelState`), which it may read directly.
#pragma once

#include <cstdint>

#include "editor/kernel/line_list.h"
#include "editor/kernel/undo_stack.h"

namespace vorn::editor {

struct Search;

struct NotificationHook {
  uint16_t mask = 0;
  void (*callback)(void* userData, uint16_t bits, EditKernelState* kernel) = nullptr;
  void* userData = nullptr;
};

// Notification bits.
enum : uint16_t {
  kNotifyTextChanged = 1,
  kNotifyUndoState = 2,
  kNotifyBlockShown = 4,
  kNotifyDestroyed = 8,
  kNotifyLocked = 16,
  kNotifyUnlocked = 32,
  kNotifyLineTooLong = 64,
};

// Mode word bits.
enum : uint16_t {
  kModeInsert = 0x001,
  kModeAutoIndent = 0x002,
  kModeTabChars = 0x004,
  kModeBlockHidden = 0x008,
  kModeAutoOutdent = 0x010,
  kModeLiteral = 0x020,
  kModeOptimalFill = 0x040,
  kModeCursorThroughTabs = 0x080,
  kModeJoinSameClass = 0x100,
  kModePersistentBlock = 0x200,
  kModeTypingReplacesBlock = 0x400,
  kModeNoUndoWhileRunning = 0x800,
};

// Tab stops (4 + 2 x count bytes where the host reads them): the number of
// explicit stops, the repeat interval, then the explicit stop columns in
// ascending order.
struct TabStops {
  int16_t count = 0;
  int16_t interval = 8;
  int16_t stops[1] = {};  // `count` entries are allocated
  static int32_t Bytes(int count) { return 4 + 2 * (count > 0 ? count : 1); }
  int NextStop(int c) const;
  int PreviousStop(int c) const;
  // Stops passed before column c and the columns left after the last of them.
  int CountStops(int c, int* remainder) const;
};

struct EditKernelState {
  int32_t lineCount = 1;
  uint16_t modified = 0;
  uint16_t modes = 0x2DF;
  uint16_t options = 0;
  int16_t maxLineLength = 4096;
  uint8_t reportedCanUndo = 0;
  uint8_t reportedCanRedo = 0;
  int16_t changeLock = 0;
  uint32_t reserved1 = 0;
  NotificationHook hooks[3];
  void* bracketPairs = nullptr;
  int16_t bracketPairCount = 0;
  int16_t reserved2 = 1;
  int16_t rightMargin = 80;
  int16_t reserved3 = 0;
  ViewPosition* view = nullptr;
  TabStops* tabStops = nullptr;
  uint8_t marking = 0;
  uint8_t blockType = 3;
  uint8_t macroRecording = 0;
  uint8_t language = 0;
  LanguageRecord* languageRecord = nullptr;
  int32_t undoLimit = 256;
  int32_t undoGroupCount = 0;
  int32_t bookmarks[10] = {};
  int32_t lexValidLine = 0;
  uint8_t undoClassSet = 0;
  uint8_t undoClass = 0;
  uint16_t notificationMask = 0xFFFF;
  uint8_t endOfFileMark = 0;
  uint8_t textChanged = 0;
  uint8_t pendingRelease = 0;
  KernelPosition pendingStart;
  KernelPosition pendingEnd;
  // The published line count at the end of the last list (lexer upkeep).
  int32_t publishedLineCount = 0;
  // Block bounds while the block type is 2 (display column, line).
  KernelPosition columnBlockBegin, columnBlockEnd, columnAnchor;
  uint8_t matchMarkPending = 0;
  // Views that share the instance; the last one to close it destroys it.
  uint16_t references = 1;
  // The editor's option word (its low bits are the modes above).
  uint32_t optionWord = 0;
};

// A block or range: positions (character index, line) or, with the column
// flag, display columns.
struct BlockInfo {
  uint8_t columns = 0;
  KernelPosition begin, end;
};

// A caller-held reading position in the document's text with its line ends:
// the byte offset, the character index in the line (past the line's length:
// inside its line end), the line, and whether the narrow form stopped inside
// a two-byte character.
struct ReadingPosition {
  int32_t offset = 0;
  int16_t index = 0;
  int32_t line = 1;
  uint8_t halfChar = 0;
};

// Walks a list without running it: 2 when a command changes text, exactly 1
// at an invalid opcode, else 0.
uint16_t CheckCommandList(const uint8_t* list, ViewPosition* view);

class EditKernel : public EditKernelState {
 public:
  // The entry points; `Create` answers 1 and links the view, or 0.
  static int Create(int16_t blockSize, ViewPosition* view, KernelApi* api);
  static int Destroy(EditKernelState* handle);
  static EditKernel* From(EditKernelState* handle) { return static_cast<EditKernel*>(handle); }
  // Runs a command list for a view; answers the RunStatus: bit 1 a command was
  // refused by the change lock, bit 2 out of memory, bit 3 another error, the
  // high byte the OR of the result bytes; exactly 1 for an invalid opcode.
  static uint16_t RunCommands(const uint8_t* list, ViewPosition* view);
  static int GetBlockForPaint(int32_t value, LinePaintInfo* info, ViewPosition* view);
  static int GetLineForPaint(LinePaintInfo* info, int32_t line, ViewPosition* view);
  // A line's colour runs from the language's classifier (one plain run
  // without one), a last run of class 0 to the painted width; 0 when the
  // table is full.
  int BuildColourRuns(int32_t line, PaintRun* runs, int capacity, int16_t width);
  // Runs split at a highlight's columns [from, to], the covered pieces given
  // the attribute; the new count, 0 when the table is full.
  static int OverlayHighlight(PaintRun* runs, int count, int capacity, int from, int to, uint8_t attribute);
  // The condition evaluator of the conditional commands.
  int16_t Inquire(int kind);
  uint16_t Run(uint8_t* list);

  KernelShared shared;
  LineList docLines;
  LineList tempLines;
  UndoStk undo;
  KernelApi* api = nullptr;
  bool stepHasRecords = false;  // the open undo step pushed a record

  void MarkModified();
  void MarkSaved() { modified = static_cast<uint16_t>((modified & ~1u) | 2u); }
  void Notify(uint16_t bits);
  // A new undo record of a kind, header filled (group, class, cursor); none
  // when recording is off or replaying.
  UndoRecord PushRecord(UndoKind kind);
  void BeginUndoStep();
  void CloseStep();
  bool Undo();
  bool Redo();
  void SetUndoLimit(int32_t limit);

  void ReleaseSavedRange(KernelPosition start, KernelPosition end);
  void FinishPendingRelease();
  // Parks a range of the document in the temporary list for a record that
  // restores it (its start and end markers), and lets it go again.
  void ParkRange(UndoRecord record, KernelPosition start, KernelPosition end, bool keepNumbers);
  void DiscardParked(UndoRecord record);

  // Column model: display columns are 1-based, a tab goes to the next stop.
  int PositionToColumn(KernelPosition at);
  // The index of the character covering a column on a line, and the padding
  // columns a change there needs (between the line's end or the tab's start
  // and the column).
  int ColumnToIndex(int32_t line, int column, int* padding);
  int LineWidth(int32_t line);  // column after the last character, minus 1

  // Views.
  void RepaintLine(int32_t line, int column);
  void RepaintFrom(int32_t line);
  // Lines from `line` on moved by `count`: views whose top is there follow,
  // rows showing them record the shift, and removed lines dirty the last row.
  void LinesShifted(int32_t line, int32_t count);
  int32_t LastShownLine();
  void ResetViews();

  // Lexer states.
  void UpdateLexState(int32_t line);
  int32_t ScanLexStates(int32_t from, int32_t stopBefore, int32_t to);

  // Typing and line editing.
  KernelPosition GetCursorLine();
  void InsertChars(KernelPosition at, char16_t c, int count);
  void DeleteChars(int32_t line, int from, int to);
  // Deletes a stream range, parking its text in the temporary list for undo.
  void DeleteRange(KernelPosition start, KernelPosition end, bool record, bool markChanged);
  bool TypeChar(char16_t c);
  bool TypeKey(char16_t c);
  bool KeyIn(char16_t c) {
    ReplaceBlockIfTyping(true);
    return TypeKey(c);
  }
  // With typing-replaces-block on, a loose shown block is deleted (true);
  // off, a loose block is dropped.
  bool ReplaceBlockIfTyping(bool fixCursor);
  void TypeString(const char16_t* text);
  void TypeNarrowString(const char* text);
  void SmartTab();
  void DeleteCharAtCursor();
  void DeleteKey() { DeleteCharAtCursor(); }
  void Backspace();
  bool SetIndent(int32_t line, int blanks, int column);
  void RetabIndent();
  void TrimTrailingBlanks();
  void PadToCursorLine();
  void AppendLinesUpTo(int32_t line);  // empty lines up to `line`, recorded
  bool MarkLineChanged(int32_t line);
  bool CanModifyCurrentLine() { return MarkLineChanged(view->cursorLine); }
  void SplitLineAt(KernelPosition at);
  bool JoinLineAt(KernelPosition at);
  bool IsBlockShown();
  void ResetDocument();

  // Text streams: 1 when the reader failed (what was read stays) or the
  // writer asked to stop, else 0.
  int LoadDocument(TextReader reader, uint32_t user);
  // Inserts the reader's text at the cursor with undo; it becomes the block.
  int InsertFromReader(TextReader reader, uint32_t user);
  // Inserts another instance's active block at the cursor; it becomes the block.
  int InsertBlockFrom(EditKernel& other);
  int PadCursorIndex();
  int TypeAtColumn(int32_t line, int column, const char16_t* chars, int length);
  void InsertTempText(KernelPosition at, KernelPosition from, KernelPosition to);
  // Reading the text with its line ends from a caller's position: the bytes
  // put into the buffer; moving the position (mode 0 absolute, 1 relative,
  // else to the end).
  int32_t ReadText(ReadingPosition& position, void* buffer, int32_t byteCount, bool keepLineEnds);
  void SeekText(ReadingPosition& position, int32_t offset, int mode);
  int ReadLineEnd(int32_t line, bool keepLineEnds, char16_t out[2]);
  int WriteDocument(TextWriter writer, uint32_t user, bool keepLineEnds);
  int WriteRange(TextWriter writer, uint32_t user, BlockInfo range, bool keepLineEnds, bool block);
  // 2 when no block is active; a column block row by row, each row ended by CR LF.
  int WriteBlock(TextWriter writer, uint32_t user, bool keepLineEnds);
  // The character at marker 4, which moves on: CR at a line's end, LF
  // between lines, 0 after the last line.
  char16_t NextChar();
  void PaintScreen();  // every row of every view to repaint

  // Cursor movement of the current view (every cursor command first records
  // the cursor and drops a loose block).
  void PrepareCursorCommand();
  int32_t LimitCursorLine(int32_t line);
  void LeaveLine();  // the leave-line clean-up of a modified document
  void SetCursorLine(int32_t line);
  void SetCursorColumn(int column);
  int VisibleColumns(int32_t line);
  void FixScreenPos();
  void CenterFixScreenPos();
  void FixCursorPos();
  void StepColumn(int step, bool leaveTabs);
  void MoveVertically(int step);
  // Modes 0-3 left over a class (word, non-word, white, non-white), 4-7 the
  // same rightward, 8 line start, 9 line end, 10 and 11 one character left or
  // right; 0x100 crosses line ends.
  void SkipCursor(int mode);
  void PageUp();
  void PageDown();
  void MoveToPosition(int column, int32_t line);

  // Blocks.
  BlockInfo GetBlockInfo();
  void SetBlockInfo(const BlockInfo& block);
  bool IsBlockWellFormed(const BlockInfo& block);
  bool IsBlockValid() { return IsBlockWellFormed(GetBlockInfo()); }
  bool IsBlockActive(const BlockInfo& block);
  void NormalizeBlockEnd(BlockInfo& block);
  void HideBlock();
  void ShowBlock();
  void RecordHideToggle();
  void CollapseBlock();
  void DropBlockIfLoose();
  void DropBlockIfInactive();
  void RecordBlock();
  void RepaintBlock();
  void BeginMarking();
  void ExtendMarking();
  int DeleteBlock(int scratch);
  void DeleteColumns(const BlockInfo& block);
  // The index where a column of a line starts, after spaces that put a column
  // inside a tab (and, with padEnd, one past the line's end) on a character edge.
  int SplitAtColumn(int32_t line, int column, bool padEnd);
  // A column block copied or moved to the cursor column of the lines from the
  // cursor line on, line by line with undo; the rectangle there becomes the block.
  void TransferColumns(const BlockInfo& block, bool move);
  bool ColumnTargetChangeable(const BlockInfo& block);
  void ReplayMarkedRange(UndoRecord record);
  bool BlockHasProtectedLine(const BlockInfo& block);
  // Indents (n > 0) or outdents every line of the shown block; 255 when a
  // line of it is protected.
  int ShiftBlock(int n);
  // Case modes: 0 upper, 1 lower, 2 toggle.
  int ChangeBlockCase(int mode);
  void ChangeCaseInLine(int mode, int32_t line, int from, int to);
  void ConvertCase(int mode, int32_t line, int from, int to);
  void ReplayCase(UndoRecord record, int mode);
  void CopyRangeInDocument(KernelPosition target, KernelPosition from, KernelPosition to, KernelPosition& outStart,
                           KernelPosition& outEnd);
  KernelPosition EndInBlockConvention(KernelPosition start, KernelPosition end);
  // Copies the active stream or line block to the cursor; the copy becomes
  // the block, hidden, and the cursor stays after it. 255 when the cursor
  // line is protected.
  int CopyBlock();
  void FinishTransfer(KernelPosition start, KernelPosition end);
  // A stream range copied or moved to a target with its undo record; out the
  // range of the copied or moved text.
  void CopyRange(KernelPosition target, const BlockInfo& range, KernelPosition& start, KernelPosition& end);
  void MoveRange(KernelPosition target, const BlockInfo& range, KernelPosition& start, KernelPosition& end);
  void ReplayCopy(UndoRecord record, int mode);
  // Moves a range to a target through the temporary list; the moved text's range.
  void MoveText(KernelPosition target, KernelPosition from, KernelPosition to, KernelPosition& outStart,
                KernelPosition& outEnd);
  // Moves the active stream or line block to the cursor (not into itself).
  int MoveBlock();
  void ReplayMove(UndoRecord record, int mode);

  // Searching and the match mark (display columns on the match's line).
  BlockInfo matchMark{1, {}, {}};
  bool suppressRepaint = false;  // quiet replacing collects its repaint
  // Results: 0, 1 cursor outside the block, 2 no block, 5 pattern too long,
  // or a pattern error.
  int FindText(uint16_t options, const char16_t* pattern, Search** handle, uint8_t* found);
  int FindNextText(Search* search, uint8_t* found);
  int ReplaceText(Search* search, const char16_t* replacement);
  void EndSearch(Search** handle);
  int FindInString(uint16_t options, const char16_t* text, const char16_t* pattern, int16_t* offset, int16_t* length);
  void EndMatchMark();
  void ClearMatchMark();
  void RepaintMatchMark();
  void ReplayMatchMark(UndoRecord record, int mode);
  Search* NewSearch(uint16_t options, const char16_t* pattern, int& result);
  void FreeSearch(Search* search);
  void SearchLineBounds(const Search& search, int32_t line, int& from, int& to);
  bool StepSearch(Search& search, const char16_t* text, int textLength);
  // Types a text in literal mode (insert, tab characters, no optimal fill).
  void TypeLiteral(const char16_t* text);

  // Block type, marks, bookmarks, brackets, language.
  void SetBlockType(uint8_t type);
  void MarkPosition(int code);
  void SetMark(int n);
  int MoveToMark(int n);
  void SwapPrevPos();
  int MatchPair(bool forward, int depth, bool move);
  void SetSyntaxMode(uint8_t language);
  void SetMarkerToCursor(int marker);
  void SetBlockEnd(int marker);
  void GotoMarker(int marker);

  // Replay of the records this part pushes.
  void ReplayRecord(UndoRecord record, int mode);

  TabStops& Tabs() { return *tabStops; }

 private:
  EditKernel(KernelApi* api, int16_t maxLine);
  bool Refuse() {
    Notify(kNotifyLineTooLong);
    return false;
  }
  void SwapCursor(UndoRecord record);
  void RestoreReplayModes(uint16_t saved);
  bool ReadWholeDocument(TextReader reader, uint32_t user, bool& tooLong);
  void Changing();  // text-changed flag and the modified bits
};

}  // namespace vorn::editor
