// The compiled program loader: brings code blocks of a compiled program file
// into memory, interns the names they use and patches every name operand,
// loads the procedure directory into procedure records and sets up the
// program's code-block table in CurrentCodeObject(). Also re-loads a block
// that the memory manager discarded (registered with SetCodeBlockLoader).
// Called by the DO/compile driver, the call opcodes, frame returns and the
// code inspectors. Files are outside input: every count, length, offset,
// chain link and operand is checked before use; a damaged file fails with
// error 17, never a crash.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/frames.h"

namespace vorn {

// Block index modes of LoadObjectFile; k >= 0 loads block k only.
constexpr int kLoadWholeProgram = -1;  // table, block 0 (+ the last block), directory
constexpr int kLoadDirectoryOnly = -2; // table, the last block only when it holds the directory

// Results of LoadObjectFile.
enum : int {
  kObjectLoaded = 0,
  kObjectLoadFailed = 1,   // a warning-category error (17) was reported and returned
  kObjectClassMember = 2,  // "Class::Member": nothing was opened
};

// Loads from the compiled file of `fileName` (the compiled-name rule is
// applied). Whole-program loads make a new program current; k >= 0 loads
// block k into the current code-object's table. With resolve false the code
// is kept as stored (name operands keep their chain links).
// Errors: the mapped file error, 17 (bad header or damaged file), 152 (no
// such block), 107 (memory), 203 (warning: no coverage data while SET
// COVERAGE is ON; the program still loads, without coverage).
int LoadObjectFile(int blockIndex, std::u16string_view fileName, bool resolve);

// Loads block `slot.blockNumber` of the file into `slot` (nothing when it is
// loaded already). Same errors as LoadObjectFile.
int LoadObjectBlock(CodeBlockSlot& slot, std::u16string_view fileName, bool resolve);

// Whether the program never goes on at the next word after `op`: the end of
// the program and the switch to the next block (what the compiler ends a
// block with), the returns and the jumps. The last instruction of every
// loaded block is one of them.
bool EndsCode(unsigned op);

// The loader's record of the last load.
struct ObjectLoaderState {
  uint16_t directoryCount = 0;
  int lastBlockIndex = 0;
  int currentBlockIndex = 0;
  int coverageCount = -1;  // -1: compiled without coverage
  unsigned lastError = 0;  // error that made the last load fail, 0 when it loaded
};
ObjectLoaderState& ObjectLoader();

// Releases a program made by a whole-program load: its loaded blocks, its
// table and its procedure records (taken out of their names' chains first).
void FreeLoadedProgram(ProcedureRecord* program);
size_t LoadedProgramCount();
// The block count and procedure count of the loaded program whose
// code-block table `table` is; false when no loaded program has it.
bool LoadedProgramOfTable(const CodeBlockSlot* table, uint16_t& blocks, uint32_t& procedures);

// A program is in use while the running code or a call frame runs one of
// its blocks. A locked program (an open procedure file) is never unloaded.
bool ProgramInUse(const ProcedureRecord* program);
void LockProgram(ProcedureRecord* program, bool locked);
// CLEAR PROGRAM: every program neither locked nor in use is unloaded; the
// number unloaded.
size_t UnloadUnusedPrograms();
// The loaded copies of one program file (source or compiled name) that
// nothing runs or holds are unloaded (after its source was edited).
void UnloadProgramFile(std::u16string_view fileName);
// DO of a file already loaded: the loaded copy (not locked, not in use)
// becomes the current program, its first block loaded again when it was
// dropped. False when there is none.
bool ReuseLoadedProgram(std::u16string_view fileName);

// Registers the block re-loader (also done by every whole-program load).
void InstallObjectLoader();

}  // namespace vorn
