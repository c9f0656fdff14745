// Command text compiled at run time and macro operands: the run of a
// statement's text in a frame of its own (RunTextAsCode), the record of a
// statement's text that lets a failing macro operand run the statement again
// from its text, the opcodes that push macro variables' texts, and the names
// and expressions given as text at run time. The interpreter's start-up calls
// RegisterMacroHandlers; the error raiser asks MacroFallbackApplies and the
// execution loop calls RunMacroFallback; the ON commands run their text
// handlers through RunTextAsCode.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorn {

// The longest command text a run-time compile takes (error 55 above it).
constexpr size_t kMaxCommandText = 4096;

// Compiles a statement text (mode 0: simple statements only; mode 1: a
// control statement's condition, the rest of it was compiled ahead) and
// positions the interpreter at the first instruction of the new code, under a
// frame of its own whose leaving frees the code. Compile errors are raised
// with nothing run.
void RunTextAsCode(std::u16string_view text, int mode);

// Code and literals of a compiled command text; the literal area ends the
// bytes (literal operands count back from the end).
struct CommandCode {
  std::vector<uint8_t> bytes;
  uint32_t codeLength = 0;
};
// The compile of RunTextAsCode; an error handler's text (ON ERROR) refuses
// RETRY with 199 and ends with the return from the handler.
CommandCode CompileCommandText(std::u16string_view text, int mode, bool errorHandler);
// Pushes a frame that runs the code (the program counter at its first
// instruction); leaving the frame frees the code.
void EnterCodeFrame(CommandCode code);

// True (and the macro-evaluation flag cleared) when an error raised now is to
// rerun the recorded statement from its text instead of being reported.
bool MacroFallbackApplies();
// The execution loop's part of the rerun: takes the recorded text, clears the
// record and runs the text (the program counter already at the next
// statement).
void RunMacroFallback();

void RegisterMacroHandlers();

}  // namespace vorn
