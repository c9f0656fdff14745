/*
 * Turns editor requests into short command lists and runs them through the caller's run entry on a
 * view position. Each request makes a PatchedList from a constant template, fills in operands by
 * command index and operand index, and runs it. Answers come back as the run's status or through
 * the addresses of locals written into the operands. Text moves in and out in chunks through
 * callbacks, which find their state by a StreamContext id that travels as an operand.
 */
#include "editor/requests.h"

#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {

namespace {

VORN_LIST_TEMPLATE(HasValidBlockList, .Add("InqCondition", {8, 1}).Add("EndAndCommit"))
VORN_LIST_TEMPLATE(InsertTextList, .Add("EndMatchMark").Add("InsertFromReader").Add("EndList"))
VORN_LIST_TEMPLATE(BlockTextList, .Add("WriteBlockText").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(OpenUndoGroupList, .Add("BeginUndoGroup").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(CloseUndoGroupList, .Add("EndUndoGroup").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(RefreshList, .Add("EndAndCommit"))
VORN_LIST_TEMPLATE(UndoList, .Add("UnDo").Add("FixScreenPos").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(RedoList, .Add("ReDo").Add("FixScreenPos").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(ClearUndoList, .Add("GetUndoLimit").Add("SetUndoLimit", {0}).Add("SetUndoLimit").Add("EndList"))
VORN_LIST_TEMPLATE(GetBlockTypeList, .Add("GetBlockType").Add("EndList"))
VORN_LIST_TEMPLATE(TestConditionList, .Add("InqCondition", {14, 1}).Add("EndList"))
VORN_LIST_TEMPLATE(SetBlockTypeList, .Add("SetBlockType").Add("EndList"))
VORN_LIST_TEMPLATE(GetSyntaxModeList, .Add("GetSyntaxMode").Add("EndList"))
VORN_LIST_TEMPLATE(DeleteBlockList, .Add("EndMatchMark").Add("DeleteBlock", {0}).Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(MatchEndList, .Add("MoveToMatchEnd").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(FixScreenList, .Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(FindList, .Add("EndMatchMark").Add("FindText").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(EndSearchList, .Add("EndSearch").Add("FixScreenPos").Add("EndList"))

uint16_t RunPlain(const ListTemplate& t, RunEntry run, ViewPosition* view) {
  PatchedList list(t);
  return list.Run(run, view);
}

// A boolean request: the low byte of the run's answer becomes the flag.
bool RunFlag(const ListTemplate& t, int command, RunEntry run, ViewPosition* view) {
  PatchedList list(t);
  uint8_t flag = 0;
  // The operand holds the address of a local, so it is valid only until this function returns. The
  // run's status is dropped: a run that writes nothing reads as false.
  list.Set(command, 2, &flag);
  list.Run(run, view);
  return flag != 0;
}

// A query whose first command writes one byte through its first operand.
uint8_t RunByteQuery(const ListTemplate& t, RunEntry run, ViewPosition* view) {
  PatchedList list(t);
  uint8_t value = 0;
  // 0 is also the answer when the run fails before the byte is written.
  list.Set(0, 0, &value);
  list.Run(run, view);
  return value;
}

// Hands out a zero-terminated text in chunks; after the chunk that reached
// the end the cursor is cleared, so the next call answers 0.
struct TextCursor {
  const char16_t* next;
};
int32_t ReadTextChunks(int32_t count, void* buffer, uint32_t user) {
  auto* cursor = static_cast<TextCursor*>(StreamContext::Get(user));
  if (cursor == nullptr || cursor->next == nullptr) return 0;
  auto* out = static_cast<char16_t*>(buffer);
  int32_t n = 0;
  while (n < count && cursor->next[n] != 0) {
    out[n] = cursor->next[n];
    ++n;
  }
  // With "abcde" and a count of 3, the first call copies "abc", the second copies "de", sees the
  // zero and clears next, and the third answers 0. The zero itself is not copied. A text of
  // exactly count characters also ends in one chunk, because next[n] is looked at after the loop.
  if (cursor->next[n] == 0) cursor->next = nullptr;
  else cursor->next += n;
  return n;
}

struct CountingWriter {
  int32_t total = 0;
};
int32_t CountChunks(int32_t count, const void*, uint32_t user) {
  auto* w = static_cast<CountingWriter*>(StreamContext::Get(user));
  if (w == nullptr) return -1;
  w->total += count;
  // The whole chunk is reported as taken although nothing is stored, so that the kernel goes on to
  // the end of the block.
  return count;
}

struct CopyingWriter {
  char16_t* at;
  int32_t space;
};
int32_t CopyChunks(int32_t count, const void* buffer, uint32_t user) {
  auto* w = static_cast<CopyingWriter*>(StreamContext::Get(user));
  if (w == nullptr) return -1;
  // Text beyond the space is dropped: with room for 5 and two chunks of 3, the second call copies
  // 2 and answers 2, and a further one answers 0.
  int32_t n = count < w->space ? count : w->space;
  if (n <= 0) return 0;
  // count and space are in characters of two bytes, the copy is in bytes.
  std::memcpy(w->at, buffer, size_t(n) * 2);
  w->at += n;
  w->space -= n;
  return n;
}

}  // namespace

bool IDEApi_HasValidBlock(RunEntry run, ViewPosition* view) { return RunFlag(HasValidBlockList(), 0, run, view); }

uint16_t IDEApi_InsertText(RunEntry run, ViewPosition* view, const char16_t* text) {
  // Empty text is a success without a run, so not even the EndMatchMark of the list takes effect.
  if (text == nullptr || text[0] == 0) return 0;
  TextCursor cursor{text};
  StreamContext context(&cursor);
  // Without an id the callback could not find its cursor, so nothing is run and the answer is a
  // nonzero status.
  if (context.Id() == 0) return 4;
  PatchedList list(InsertTextList());
  // Command 1 is InsertFromReader: operand 0 is the callback and operand 1 the id it is called
  // with. Cursor and context are locals that live until the run has returned.
  list.Set(1, 0, reinterpret_cast<void*>(&ReadTextChunks)).Set(1, 1, context.Id());
  return list.Run(run, view);
}

int32_t IDEApi_GetBlockTextLength(RunEntry run, ViewPosition* view) {
  CountingWriter writer;
  StreamContext context(&writer);
  if (context.Id() == 0) return 0;
  PatchedList list(BlockTextList());
  list.Set(0, 0, reinterpret_cast<void*>(&CountChunks)).Set(0, 1, context.Id()).Set<uint8_t>(0, 2, 1);
  list.Run(run, view);
  // The length is in characters and leaves out a terminating zero; a caller that allocates for
  // IDEApi_GetBlockText adds one place.
  return writer.total;
}

bool IDEApi_GetBlockText(RunEntry run, ViewPosition* view, int32_t n, char16_t* buffer) {
  if (buffer == nullptr) return false;
  // n leaves out the terminating zero, which is written behind the last character copied, so the
  // buffer needs n + 1 places. A negative n counts as 0, and without a context the buffer becomes
  // an empty string.
  CopyingWriter writer{buffer, n < 0 ? 0 : n};
  StreamContext context(&writer);
  if (context.Id() != 0) {
    PatchedList list(BlockTextList());
    list.Set(0, 0, reinterpret_cast<void*>(&CopyChunks)).Set(0, 1, context.Id()).Set<uint8_t>(0, 2, 1);
    list.Run(run, view);
  }
  *writer.at = 0;
  return true;
}

uint16_t IDEApi_OpenUndoGroup(RunEntry run, ViewPosition* view) { return RunPlain(OpenUndoGroupList(), run, view); }
uint16_t IDEApi_CloseUndoGroup(RunEntry run, ViewPosition* view) { return RunPlain(CloseUndoGroupList(), run, view); }
uint16_t IDEApi_Refresh(RunEntry run, ViewPosition* view) { return RunPlain(RefreshList(), run, view); }
uint16_t IDEApi_Undo(RunEntry run, ViewPosition* view) { return RunPlain(UndoList(), run, view); }
uint16_t IDEApi_Redo(RunEntry run, ViewPosition* view) { return RunPlain(RedoList(), run, view); }

uint16_t IDEApi_ClearUndo(RunEntry run, ViewPosition* view) {
  PatchedList list(ClearUndoList());
  // The first command writes the old limit into the third one's operand.
  uint8_t* third = list.Data() + ClearUndoList().Offset(2);
  // The address points into this list's own bytes. During the run the old limit is written there,
  // the second command sets the limit to 0, and the third reads the old limit back as its operand.
  list.Set(0, 0, static_cast<void*>(third + OperandOffset(third[0], 0)));
  return list.Run(run, view);
}

uint8_t IDEApi_GetBlockType(RunEntry run, ViewPosition* view) { return RunByteQuery(GetBlockTypeList(), run, view); }

bool IDEApi_TestCondition(RunEntry run, ViewPosition* view) { return RunFlag(TestConditionList(), 0, run, view); }

uint16_t IDEApi_SetBlockType(RunEntry run, ViewPosition* view, uint8_t type) {
  PatchedList list(SetBlockTypeList());
  list.Set(0, 0, type);
  return list.Run(run, view);
}

uint8_t IDEApi_GetSyntaxMode(RunEntry run, ViewPosition* view) { return RunByteQuery(GetSyntaxModeList(), run, view); }

uint16_t IDEApi_DeleteBlock(RunEntry run, ViewPosition* view) { return RunPlain(DeleteBlockList(), run, view); }

uint16_t IDEApi_RevealMatchEnds(RunEntry run, ViewPosition* view) {
  EditKernelState* kernel = view->kernel;
  uint16_t savedOptions = kernel->options;
  int16_t column = view->cursorColumn;
  int32_t line = view->cursorLine;
  // The option bit is on only for the two moves below; the old word is put back whatever the moves
  // answer.
  kernel->options = uint16_t(savedOptions | 0x800);
  PatchedList toBegin(MatchEndList());
  // Operand 1 takes the cursor to one end of the match, and 0 in the second list to the other.
  // Each list ends with FixScreenPos, so both ends are brought to the screen in turn.
  toBegin.Set<uint8_t>(0, 0, 1);
  toBegin.Run(run, view);
  PatchedList toEnd(MatchEndList());
  toEnd.Set<uint8_t>(0, 0, 0);
  toEnd.Run(run, view);
  kernel->options = savedOptions;
  // The cursor is restored before the last FixScreenPos, so that the view settles on the user's
  // own place and not on an end of the match.
  view->cursorColumn = column;
  view->cursorLine = line;
  return RunPlain(FixScreenList(), run, view);
}

bool IDEApi_Find(RunEntry run, ViewPosition* view, bool flag, uint8_t* code, Search** handle,
                 const SearchOptions& options) {
  // Option i becomes bit i: with flag set and options 0 and 2 on, the word is 0x40 + 0x01 + 0x04 =
  // 0x45.
  uint16_t flags = flag ? 0x40 : 0;
  for (int i = 0; i < 6; ++i)
    if (options.options[i] != 0) flags = uint16_t(flags | (1u << i));
  uint8_t found = 0;
  PatchedList list(FindList());
  list.Set(1, 0, flags).Set(1, 1, static_cast<const void*>(options.pattern)).Set(1, 2, static_cast<void*>(handle));
  list.Set(1, 3, static_cast<void*>(&found));
  uint16_t status = list.Run(run, view);
  // False has two meanings that code tells apart: after a failed run it holds the result of the
  // FindText command, after a run that merely found nothing it is 0.
  if (status != 0) {
    if (code != nullptr) *code = list.Result(1);
    return false;
  }
  if (code != nullptr) *code = 0;
  return found != 0;
}

bool IDEApi_FindNext(RunEntry run, ViewPosition* view, uint8_t* code, Search** handle, const SearchOptions& options) {
  // The same list without bit 0x40; the caller passes the handle of its search along again.
  return IDEApi_Find(run, view, false, code, handle, options);
}

uint16_t IDEApi_EndSearch(RunEntry run, ViewPosition* view, Search** handle) {
  PatchedList list(EndSearchList());
  list.Set(0, 0, static_cast<void*>(handle));
  return list.Run(run, view);
}

}  // namespace vorn::editor
