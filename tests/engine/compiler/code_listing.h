// Test helper: a line compiled into the code buffer, read back as a list of
// instructions (opcode and operand words, lengths from the opcode table).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/codegen.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"

namespace vorn::testing {

struct Instruction {
  unsigned op;
  std::vector<uint16_t> operands;
};

inline std::vector<Instruction> ListCode(const uint8_t* start, size_t bytes) {
  std::vector<Instruction> out;
  const uint8_t* p = start;
  const uint8_t* end = start + bytes;
  while (p < end) {
    auto word = [&](int i) { return static_cast<uint16_t>(p[2 * i] | p[2 * i + 1] << 8); };
    Instruction ins{word(0), {}};
    unsigned length = ins.op < static_cast<unsigned>(kOpcodeCount) ? OpcodeInfoTable[ins.op].Length() : 1;
    for (unsigned i = 1; i < length; ++i) ins.operands.push_back(word(static_cast<int>(i)));
    out.push_back(ins);
    p += 2 * length;
  }
  return out;
}

// Compiles one line (kept alive by the caller) into an empty buffer.
inline std::vector<Instruction> CompileToListing(const std::u16string& line) {
  BeginCodeBlock(4076);
  CompileLine(line.c_str(), 7);
  return ListCode(CodeGen().codeStart, CodeGen().position);
}

// A fixture with a freshly started interpreter (its name table with it), a
// fresh code buffer and compiler state for each test: listings carry name
// ids, so they must not depend on what an earlier test interned.
class CodeBufferFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitCompiler(); }
  void SetUp() override {
    InitInterpreter();
    CodeGen() = CodeGenState{};
    Compiler() = CompilerState{};
    NewCodeBuffer(4080);
    BeginCodeBlock(4076);
  }
  void TearDown() override { ReleaseCodeBufferMemory(); }
};

// A fixture that compiles single lines into a fresh code buffer.
class LineCompileTest : public CodeBufferFixture {
 protected:
  std::vector<Instruction> Compile(const std::u16string& line) {
    text_ = line;
    return CompileToListing(text_);
  }
  std::vector<unsigned> Ops(const std::u16string& line) {
    std::vector<unsigned> ops;
    for (const Instruction& i : Compile(line)) ops.push_back(i.op);
    return ops;
  }
  // The parse error of a line (0 when it compiles) and its argument text.
  unsigned ErrorOf(const std::u16string& line, std::u16string* argument = nullptr) {
    try {
      Compile(line);
    } catch (const RuntimeError& e) {
      if (argument) *argument = e.argument;
      return e.number;
    }
    return 0;
  }
  std::u16string text_;
};

// The same for the lines of a program file ("PROG").
class ProgramFileCode : public LineCompileTest {
 protected:
  void SetUp() override {
    LineCompileTest::SetUp();
    ProgramDriver().moduleName = u"PROG";
    savedFlags_ = CurrentRunContext()->flags[0];
    CurrentRunContext()->Set(RunFlag::Compiling);  // a program file is compiled
  }
  void TearDown() override {
    CurrentRunContext()->flags[0] = savedFlags_;
    Compiler() = CompilerState{};
    LineCompileTest::TearDown();
  }

 private:
  uint8_t savedFlags_ = 0;
};

}  // namespace vorn::testing
