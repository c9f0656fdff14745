// Qel code run on demand from native code while the interpreter may be in the
// middle of a statement: the light run in the caller's frame (expressions
// that call nothing), the full run of a code object under its own activation
// of the execution loop and its own frame, the call of a code block value,
// the compile of an expression given as text, the code-object memory block
// and the opcodes 98 (end of nested code) and 512 (make a code block).
// Callers: TYPE() (through the expression-text evaluator), the call opcode
// (code-block callees), index keys, filters, conditions and ON commands.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/interp/frames.h"
#include "engine/interp/value.h"

namespace vorn {

// Expression traits (the compiler's) and the code-block trait of a code object.
constexpr uint32_t kTraitAliasField = 0x01, kTraitUserCall = 0x02, kTraitMacro = 0x04, kTraitBuiltinCall = 0x08,
                   kTraitCodeblockValue = 0x10, kTraitExpressionBlock = 0x20, kTraitArrayElement = 0x40;
// Traits that need a full run (a frame and the execution loop).
constexpr uint32_t kTraitsNeedingFullRun = 0x1B;
// Size of the work buffer of a run-time compile.
constexpr uint32_t kNestedBufferSize = 8192;

// ---- code objects ----
// A code object is one block of the memory-block allocator (kind 5):
//   offset  size  meaning
//   0       4     traits (little-endian)
//   4       4     combined code and literal length n
//   8       4     literal length
//   12      4     code length
//   16      n     the code, then the literal area (cells downward from its end)
//   16+n    2m+2  code blocks: the display text, UTF-16, zero-terminated
constexpr uint16_t kCodeObjectKind = 5;
constexpr uint32_t kCodeObjectHeader = 16;
void* NewCodeObject(uint32_t traits, const uint8_t* code, uint32_t codeLength, const uint8_t* literalEnd,
                    uint32_t literalLength, std::u16string_view displayText);
uint32_t CodeObjectTraits(const void* object);
uint32_t CodeObjectLength(const void* object);         // code + literals
uint32_t CodeObjectCodeLength(const void* object);
uint32_t CodeObjectLiteralLength(const void* object);
const uint8_t* CodeObjectCode(const void* object);
std::u16string_view CodeObjectText(const void* object);

// Literal cells need no fix-up here (a string finds its characters from its
// cell's position); kept for callers that expect the step.
inline void FixupCodeLiterals(uint8_t*, uint32_t) {}

// ---- runs ----
// The error that ended the last run, 0 when none (the interpreter's pending
// error number).
uint16_t PendingErrorNumber();

// Runs code in the caller's frame until opcode 98; results stay on the stack.
// A run-time error ends it quietly with the error pending.
void RunNested(const uint16_t* code);
// The light run of code whose literal area ends at code + codeLength. Answers
// the popped result (valid until the next push), or null with an error pending.
CVar* EvaluateCompiledExpression(const uint8_t* code, uint32_t codeLength, uint32_t literalSize);

// Flags of RunCodeObject.
constexpr unsigned kRunCopyCode = 1, kRunOwnLevel = 2, kRunUnmarked = 4;
// Our own: errors inside end the run quietly (the caller decides).
constexpr unsigned kRunQuietErrors = 8;
// Full run: length > 0 runs a code object or snippet (code + literals) under a
// frame of its own and answers the result cell just above the stack top
// (type 62 when the code left nothing), or null with an error pending;
// length 0 or -1 runs inline code of the current block in place (results stay
// on the stack; answers null).
CVar* RunCodeObject(const uint8_t* code, int32_t length, uint32_t codeLength, unsigned flags);

// What a run-time compile produced in its buffer.
struct CompiledText {
  bool ok = false;
  uint32_t codeLength = 0;
  uint32_t literalSize = 0;
  uint32_t traits = 0;
};
// Compiles an expression text into an 8192-byte buffer (code from its start,
// literals down from its end) followed by 98. On failure the pending error
// number is set (56 empty, 63 syntax, 97 with the rest of the text, 72 + kind)
// and the shared message text holds the argument. With `list` the text is an
// expression list (expressions separated by commas) that leaves each value
// and then their count.
CompiledText CompileExpressionText(std::u16string_view text, uint8_t* buffer, unsigned mode, bool list);
// Evaluates a list compiled into its buffer: answers the number of values,
// left on the stack (the first deepest), or -1 with an error pending.
int32_t EvaluateCompiledList(const uint8_t* code, const CompiledText& compiled);
// Compiles and evaluates; the result cell or null with an error pending.
CVar* EvaluateExpressionText(std::u16string_view text, uint8_t* buffer);
// The condition of inline code at entry (the traits are the operand of the
// 27 instruction before it); false with an error pending.
bool EvaluateLogicalCode(const uint16_t* entry);
// The value of inline code at entry, left on the stack; false with an error pending.
bool EvaluateInlineCode(const uint16_t* entry);

// The code a piece of inline code belongs to (its block, with the literals it
// reads, and its program, whose routines it calls), taken while that code is
// current, so that it can be evaluated later while other code runs (a scope
// condition that stays installed while a command runs another program).
struct InlineCodeContext {
  bool taken = false;
  CodeBlockSlot block;  // a copy: the entry may be reloaded elsewhere meanwhile
  CodeBlockSlot* codeBlockTable = nullptr;
  uint16_t codeBlockCount = 0;
  ProcedureRecord* program = nullptr;
  uint32_t procedureCount = 0;
  void* literalList = nullptr;
};
InlineCodeContext CurrentInlineCodeContext();
// EvaluateInlineCode under the code context (the current one when not taken).
bool EvaluateInlineCodeIn(const InlineCodeContext& context, const uint16_t* entry);

// Calls a code block with the `argumentCount` cells on the stack above its
// callee cell (the cell just above the arguments). An expression block's
// result replaces the callee cell; a statement block leaves it empty.
// Errors travel as in any routine; an expression block's error is raised
// again in the caller.
void CallCodeblock(void* block, unsigned argumentCount, ISupports* owner);

// Copies inline code from `code` up to the 98 of its block into a buffer:
// code first, its literals (each once) down from the buffer's end; 149 when
// they do not fit.
struct CodeSnippet {
  uint32_t codeLength = 0;
  uint32_t literalSize = 0;
  uint32_t traits = 0;
};
// The buffer holds `size` bytes (the nested-evaluation size unless given);
// its positions and literal indices are 16-bit words, so at most
// kLargestSnippetBuffer.
CodeSnippet ExtractCodeSnippet(uint8_t* buffer, const uint16_t* code, unsigned endOpcode,
                               uint32_t size = kNestedBufferSize);
// The room a code block's inline code is taken into when the block is made:
// nested blocks each keep their source text, so their code grows faster
// than the line that holds them.
constexpr uint32_t kLargestSnippetBuffer = 0xFFF0;

// Makes a code-block value of source text: the body of a brace block
// (isStatement) or an expression. Answers false with an error pending.
bool CompileCodeBlock(std::u16string_view text, CVar& cell, bool isStatement);

// Registers 98 and 512, the code-block caller of the call opcode, the source
// reader of code-block texts and the expression-text evaluator of TYPE().
void RegisterNestedEvaluation();

}  // namespace vorn
