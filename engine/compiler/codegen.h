// The code buffer, the emitter and the compiler state that every statement and
// expression routine shares. The buffer holds instruction words growing up
// from its start and literal cells (20-byte stored cells, string characters
// below their cell) growing down from its end. Object-file mode cuts code into
// blocks of 4076 bytes for a compiled program file; buffer mode keeps one
// growing buffer (command lines, run-time compiles, code blocks).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiler/lexer.h"
#include "engine/interp/frames.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/value.h"

namespace vorn {

constexpr uint16_t kObjectBlockCapacity = 4076;
constexpr uint32_t kLargestCodeBuffer = 0xFFFF;  // a buffer-mode capacity still fits its 16-bit word
constexpr int kMaxCodeBlocks = 124;
constexpr int kMaxProcedures = 184;
constexpr uint16_t kLiteralFalse = 20, kLiteralTrue = 40, kLiteralNull = 60;

// A routine of the procedure directory as the routine compilers fill it.
struct ProcedureDirectoryEntry {
  uint8_t block = 0;
  uint8_t kind = 0;       // 1 FUNCTION or class constructor, 2 PROCEDURE
  uint16_t position = 0;  // first instruction in its block
  uint16_t nameId = 0;
};

struct CodeGenState {
  uint8_t* codeStart = nullptr;
  uint8_t* codeEnd = nullptr;  // literal cells are placed below it
  uint16_t position = 0;
  uint16_t literalSize = 0;
  uint16_t statementPosition = 0;
  uint16_t statementLiteralSize = 0;
  int32_t reserveWords = 3;
  uint32_t capacity = 0;
  int32_t lastOperandCount = 0;
  std::vector<CodeBlockSlot> blockTable;  // object-file mode: code is the block's file offset
  int32_t blockNumber = 0;
  std::vector<ProcedureDirectoryEntry> procedureDirectory;
  int32_t objectFileMode = 0;
  void* bufferOwner = nullptr;  // the memory block behind codeStart
};
CodeGenState& CodeGen();

// Where the last APPEND BLANK's instruction starts and ends in its code block
// (a REPLACE directly after it takes the append over).
struct AppendBlankPlace {
  int block = -1;
  uint16_t start = 0, end = 0;
};

// Why the statements up to the next CLASS, FUNCTION or PROCEDURE are
// skipped (warning 200 tells which).
enum SkipCause : int32_t {
  kSkipNone = 0,
  kSkipUnreachable = 1,     // after a RETURN or ENDCLASS outside every block
  kSkipBuiltinRoutine = 2,  // inside a routine named like a built-in function
};

struct CompilerState {
  TokenRecord* cursor = nullptr;
  TokenRecord* firstToken = nullptr;
  int32_t expressionMacro = 0;
  int32_t statementMacro = 0;
  int32_t lineMacro = 0;
  int32_t emit = 1;
  int32_t guardedCompile = 0;
  int32_t skip = 0;  // a SkipCause: the statements up to the next routine or class compile to nothing
  int32_t constructorOpen = 0;
  int32_t inClass = 0;
  int32_t inWith = 0;
  // The loop depth at each open WITH, innermost last: LOOP and EXIT end the
  // WITHs opened inside the loop they leave.
  std::vector<int32_t> withLoopDepths;
  int32_t tryContext = 0;
  int32_t routineKind = 0;
  int32_t coverageUsed = 0;
  int32_t coverageBlockOpen = 0;
  uint16_t statementTextSlot[2] = {0, 0};
  int32_t statementStartCopies[5] = {0, 0, 0, 0, 0};
  int32_t appendFlag = 0;
  AppendBlankPlace appendBlank;
  int32_t parametersOpen = 0;
  int32_t blockDepth = 0;
  int32_t coverageCounter = 0;
  int32_t exitDepth = 0;
  int32_t stackCapacity = 200;
  int32_t loopDepth = 0;
  int32_t ifDepth = 0;
  int32_t forDepth = 0;
  int32_t scanDepth = 0;
  uint32_t expressionTraits = 0;
  int32_t inlineBlockCounter = 0;
  void* declaredNames = nullptr;
  int16_t currentRoutine = -1;
  uint16_t currentLine = 0;
  uint8_t* restoreDestination = nullptr;
  const uint8_t* restoreSource = nullptr;
  int32_t restoreBytes = 0;
  std::u16string objectFileName;
  int16_t lastParseError = 0;
  uint8_t functionUse[34] = {};  // bit n: the code calls built-in function n
  // The control-flow statements' block stack and exit stack (depths above).
  uint16_t blockStack[500] = {};
  uint16_t exitStack[500] = {};
};
CompilerState& Compiler();

// The state a tentative parse may change: code position, literal area, the
// last instruction's shape, token cursor, emission switch, macro flags,
// expression traits, the recorded parse error and the built-in function
// marks. A parse that is abandoned goes back to it and leaves no trace (a
// stale parse error would be reported against the statement that replaced
// it).
class CompileCheckpoint {
 public:
  CompileCheckpoint();
  void Restore() const;

 private:
  uint16_t position_, literalSize_;
  int32_t lastOperandCount_;
  TokenRecord* cursor_;
  int32_t emit_, expressionMacro_, statementMacro_;
  uint32_t expressionTraits_;
  int16_t lastParseError_;
  uint8_t functionUse_[34];
};

// Buffer set-up.
uint8_t* NewCodeBuffer(uint32_t size);
void ReleaseCodeBufferMemory();
void BeginCodeBlock(uint32_t capacity);

// Emission. Operands are truncated to 16 bits.
uint16_t EmitCode(unsigned opcode, std::initializer_list<int> operands = {});
uint16_t EmitCodeAlways(unsigned opcode, std::initializer_list<int> operands = {});
void EmitCount(int n);
uint16_t EmitJumpPlaceholder(int target);
void PatchCodeWord(uint16_t position, int value);
uint16_t CodeWordAt(uint16_t position);
uint16_t SetCodePosition(uint16_t position);
void SetLastOpcode(unsigned opcode);
unsigned LastOpcode();
void RetargetLastReference(unsigned opcode);
void EnsureCodeRoom(int words);
void EmitCoveragePoint();
[[noreturn]] void CodeBlockOverflow();
// After a body compiled out of line (an inline block's statements, an ON
// command's routine) failed with `error` (0: it compiled): a full buffer grows
// and the statement restarts; any other failure is error 63 at the command.
void EndOutOfLineCompile(unsigned error);
// Patches a jump in a code block already written to the compiled program
// file and turns it into its cross-block form into the current block: the
// opcode becomes `opcode` (when opcodeA == opcodeB), else opcodeA when the
// stored opcode is `opcode` and opcodeB otherwise; then the target and the
// current block number follow.
void PatchWrittenJump(int block, uint16_t operandPosition, int target, unsigned opcode, unsigned opcodeA,
                      unsigned opcodeB);

// Literals; each returns the literal index (byte distance back from the end).
uint16_t InternCodeString(const char16_t* text, uint32_t length);
uint16_t InternEscapedString(const char16_t* text, uint32_t length, uint32_t escapes);
uint16_t InternCodeValue(const VarType& cell);
uint16_t InternNullLiteral();
uint16_t InternLogicalLiteral(bool value);
uint16_t InternDateLiteral(const char16_t* text, uint32_t length);

// Marks built-in function n as used by the compiled code.
void MarkFunctionUse(unsigned n);

// Object-file mode: writes a finished block through the registered writer
// (the compiled-program file writer registers it).
using BlockWriter = void (*)(int blockNumber);
void SetBlockWriter(BlockWriter writer);

}  // namespace vorn
