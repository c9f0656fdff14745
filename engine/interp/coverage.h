// Coverage counting: a program compiled under SET COVERAGE ON counts how
// often each of its code blocks runs (opcodes 481 and 482); its counts are
// added to its coverage file (.cov beside the source) when the program is
// unloaded and at QUIT, then start again from 0. The loader tells the unit
// about instrumented programs; the interpreter's start-up calls
// RegisterCoverageHandlers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct CodeBlockSlot;

// A program with `count` counters was loaded (its block table, its block
// count and its compiled file's name); one without counters is not counted.
void CoverageProgramLoaded(CodeBlockSlot* table, uint16_t blocks, std::u16string_view objectFile, int count);
// The program goes: its counts are saved first. Errors of the file are
// raised with its name (the program goes all the same).
void CoverageProgramUnloaded(CodeBlockSlot* table);
// Every counted program's counts are saved (QUIT).
void SaveAllCoverage();
// QUIT: the counters right after the current instruction (one 481, then one
// 482) counted as if they ran; answers the words they take.
unsigned CountSkippedCounters();
// The coverage file of a compiled or source file name.
std::u16string CoverageFileName(std::u16string_view file);

void RegisterCoverageHandlers();

}  // namespace vorn
