// The engine's small fixed editing requests on a kernel instance: each one
// runs a constant command list, copied and patched with the caller's
// operands, through the kernel's run entry with a view position, and reads
// the cells the commands filled.
#pragma once

#include <cstdint>

#include "editor/command_lists.h"

namespace vorn::editor {

struct Search;

// The search options record: the pattern, then the six option bytes whose
// set values become FindText's flags 0x01 to 0x20.
struct SearchOptions {
  char16_t pattern[256] = {};
  uint8_t options[6] = {};
};

bool IDEApi_HasValidBlock(RunEntry run, ViewPosition* view);
uint16_t IDEApi_InsertText(RunEntry run, ViewPosition* view, const char16_t* text);
int32_t IDEApi_GetBlockTextLength(RunEntry run, ViewPosition* view);
// Copies at most n characters of the block and terminates them (n + 1 cells).
bool IDEApi_GetBlockText(RunEntry run, ViewPosition* view, int32_t n, char16_t* buffer);
uint16_t IDEApi_OpenUndoGroup(RunEntry run, ViewPosition* view);
uint16_t IDEApi_CloseUndoGroup(RunEntry run, ViewPosition* view);
uint16_t IDEApi_Refresh(RunEntry run, ViewPosition* view);
uint16_t IDEApi_Undo(RunEntry run, ViewPosition* view);
uint16_t IDEApi_Redo(RunEntry run, ViewPosition* view);
// Empties the undo stack and restores the configured limit.
uint16_t IDEApi_ClearUndo(RunEntry run, ViewPosition* view);
// 0 inclusive, 1 line, 2 column, 3 non-inclusive.
uint8_t IDEApi_GetBlockType(RunEntry run, ViewPosition* view);
// Whether the cursor lies inside the shown block.
bool IDEApi_TestCondition(RunEntry run, ViewPosition* view);
uint16_t IDEApi_SetBlockType(RunEntry run, ViewPosition* view, uint8_t type);
uint8_t IDEApi_GetSyntaxMode(RunEntry run, ViewPosition* view);
uint16_t IDEApi_DeleteBlock(RunEntry run, ViewPosition* view);
uint16_t IDEApi_RevealMatchEnds(RunEntry run, ViewPosition* view);
// On a failed run: code = FindText's result byte (a pattern error), false;
// else code 0 and whether the text was found. The search handle stays in
// `handle` for FindNext, ReplaceText and EndSearch.
bool IDEApi_Find(RunEntry run, ViewPosition* view, bool flag, uint8_t* code, Search** handle,
                 const SearchOptions& options);
bool IDEApi_FindNext(RunEntry run, ViewPosition* view, uint8_t* code, Search** handle, const SearchOptions& options);
uint16_t IDEApi_EndSearch(RunEntry run, ViewPosition* view, Search** handle);

}  // namespace vorn::editor
