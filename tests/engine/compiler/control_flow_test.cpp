// The code that the control-flow statements compile into: jump shapes and
// their targets, the compile errors of badly nested structures, and loops
// whose ends fall into a later code block of a compiled program file.
#include "engine/compiler/control_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/object_file.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/loader.h"
#include "engine/interp/loops.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/stack.h"
#include "engine/interp/startup.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

struct Ins {
  unsigned op;
  uint16_t at;   // byte position of the opcode word
  uint16_t end;  // byte position after the instruction
  std::vector<uint16_t> operands;
};

// Code words are stored low byte first: the bytes 2C 01 give 300.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Positions count from the start of the given code, as jump operands do, so the two can be
// compared directly.
std::vector<Ins> Decode(const uint8_t* code, uint16_t length) {
  std::vector<Ins> out;
  for (uint16_t at = 0; at + 2 <= length;) {
    Ins ins{Word(code + at), at, 0, {}};
    // The table length counts words and includes the opcode itself; an opcode outside the table is
    // taken as one word. With a length of 4, an instruction at 10 has three operands and ends at
    // 18.
    const unsigned n = ins.op < static_cast<unsigned>(kOpcodeCount) ? OpcodeInfoTable[ins.op].Length() : 1;
    for (unsigned i = 1; i < n; ++i) ins.operands.push_back(Word(code + at + 2 * i));
    ins.end = static_cast<uint16_t>(at + 2 * n);
    out.push_back(ins);
    at = ins.end;
  }
  return out;
}

// Keeps code order, so index 0 is the first such instruction in the buffer, and the copies keep
// their positions.
std::vector<Ins> All(const std::vector<Ins>& code, unsigned op) {
  std::vector<Ins> out;
  for (const Ins& i : code)
    if (i.op == op) out.push_back(i);
  return out;
}

std::vector<unsigned> Ops(const std::vector<Ins>& code) {
  std::vector<unsigned> ops;
  for (const Ins& i : code) ops.push_back(i.op);
  return ops;
}

using Lines = std::vector<std::u16string>;
using Codes = std::vector<unsigned>;

class ControlFlowCode : public testing::QelTest {
 protected:
  void SetUp() override {
    // Several tests call SetUp again to start over within one test, so the old buffer is released
    // before the state that points to it is replaced.
    ReleaseCodeBufferMemory();
    CodeGen() = CodeGenState{};
    Compiler() = CompilerState{};
    NewCodeBuffer(16320);
    BeginCodeBlock(16316);
  }
  void TearDown() override { ReleaseCodeBufferMemory(); }

  // Compiles the lines one after the other into the same buffer.
  std::vector<Ins> Compile(const Lines& lines) {
    // Holds the texts while their raw pointers are in use. Code is appended to what the buffer
    // already has, so a later call can close structures that an earlier one opened.
    texts_ = lines;
    uint16_t number = 1;
    for (const std::u16string& text : texts_) CompileLine(text.c_str(), number++);
    // With an object file this covers just the block being filled; finished blocks are read back
    // through WrittenBlock.
    return Decode(CodeGen().codeStart, CodeGen().position);
  }
  // Returns the number of the first error, with the remaining lines left uncompiled, or 0 when
  // there is none.
  unsigned ErrorOf(const Lines& lines) {
    try {
      Compile(lines);
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0;
  }
  // A jump to this position reaches whatever is compiled next.
  uint16_t End() const { return CodeGen().position; }

  Lines texts_;
};

TEST_F(ControlFlowCode, IfElseIfElseJumpTargets) {
  auto code = Compile({u"IF x = 1", u"? 1", u"ELSEIF x = 2", u"? 2", u"ELSE", u"? 3", u"ENDIF"});
  // Each condition has a 102, taken when it is false. The IF and ELSEIF bodies each close with a
  // 95 to the end, so a false condition must land just past that 95; the ELSE body is last and
  // needs none.
  auto tests = All(code, 102), exits = All(code, 95);
  ASSERT_EQ(tests.size(), 2u);
  ASSERT_EQ(exits.size(), 2u);
  EXPECT_EQ(tests[0].operands[0], exits[0].end);  // to the ELSEIF condition
  EXPECT_EQ(tests[1].operands[0], exits[1].end);  // to the ELSE body
  EXPECT_EQ(exits[0].operands[0], End());
  EXPECT_EQ(exits[1].operands[0], End());
  EXPECT_EQ(tests[0].operands[2], 1);  // line numbers
  EXPECT_EQ(tests[1].operands[2], 3);
  EXPECT_EQ(Compiler().blockDepth, 0);
  EXPECT_EQ(Compiler().ifDepth, 0);
}

TEST_F(ControlFlowCode, EmptyIfJumpsToTheNextInstruction) {
  auto code = Compile({u"IF x", u"ENDIF"});
  // The 0 loads x. Without an ELSE or ELSEIF the body gets no closing 95.
  EXPECT_EQ(Ops(code), (Codes{0, 102}));
  EXPECT_EQ(code[1].operands[0], End());
}

TEST_F(ControlFlowCode, DoCaseShapes) {
  auto code = Compile({u"DO CASE", u"CASE x = 1", u"? 1", u"CASE x = 2", u"? 2", u"OTHERWISE", u"? 3", u"ENDCASE"});
  auto tests = All(code, 102), jumps = All(code, 95);
  ASSERT_EQ(tests.size(), 2u);
  // One initial jump plus one at the end of each CASE body; OTHERWISE comes last and adds none.
  ASSERT_EQ(jumps.size(), 3u);
  EXPECT_EQ(jumps[0].at, 0);
  EXPECT_EQ(jumps[0].operands[0], jumps[0].end);  // the initial jump to the first CASE
  EXPECT_EQ(tests[0].operands[0], jumps[1].end);  // to the second CASE
  EXPECT_EQ(tests[1].operands[0], jumps[2].end);  // to the OTHERWISE body
  EXPECT_EQ(jumps[1].operands[0], End());
  EXPECT_EQ(jumps[2].operands[0], End());

  // DO CASE straight to ENDCASE leaves only the initial jump, to what follows.
  SetUp();
  code = Compile({u"DO CASE", u"ENDCASE"});
  EXPECT_EQ(Ops(code), (Codes{95}));
  EXPECT_EQ(code[0].operands[0], End());
}

TEST_F(ControlFlowCode, ForShapeAndDefaultStep) {
  auto code = Compile({u"FOR i = 1 TO 3", u"? i", u"ENDFOR"});
  auto ops = Ops(code);
  // Guards the iterator arithmetic and the fixed indexes below.
  ASSERT_GE(ops.size(), 9u);
  EXPECT_EQ((Codes(ops.begin(), ops.begin() + 9)), (Codes{9, 18, 54, 54, 54, 236, 95, 100, 234}));
  EXPECT_EQ((Codes(ops.end() - 3, ops.end())), (Codes{260, 235, 101}));
  const Ins& begin = code[5];
  const Ins& skip = code[6];
  const Ins& record = code[7];
  const Ins& test = code[8];
  const Ins& step = code[code.size() - 3];
  const Ins& forEnd = code[code.size() - 2];
  // The 236 either jumps over the 95 into the loop or falls into it, and the 95 leaves a loop that
  // runs no pass.
  EXPECT_EQ(begin.operands[0], skip.end);
  // A loop that was never entered goes past the 235, while one that was entered leaves through it:
  // the record and the test both aim at the 235 itself.
  EXPECT_EQ(skip.operands[0], forEnd.end);
  EXPECT_EQ(record.operands[0], step.end);
  EXPECT_EQ(test.operands[0], step.end);
  EXPECT_EQ(step.operands[0], record.end);  // back to the test
  // Without STEP the step is the integer literal 1.
  const uint8_t* cell = CodeGen().codeEnd - code[4].operands[0];
  EXPECT_EQ(cell[16], kTypeInteger);
  EXPECT_EQ(Word(cell), 1);
}

TEST_F(ControlFlowCode, InnerLoopEndRecordsTheOuterLoopEnd) {
  auto code = Compile({u"DO WHILE .T.", u"FOR i = 1 TO 2", u"EXIT", u"ENDFOR", u"LOOP", u"ENDDO"});
  auto records = All(code, 100);
  ASSERT_EQ(records.size(), 3u);  // DO WHILE's, FOR's, and the one after the FOR
  auto loopBack = All(code, 95);
  // The FOR emits a 95 of its own, so the jump of ENDDO is the last one.
  const Ins& back = loopBack.back();
  EXPECT_EQ(back.operands[0], records[0].end);  // to the condition
  EXPECT_EQ(records[0].operands[0], back.end);
  // The FOR's record names the FOR's end, so the outer end has to be recorded again before the
  // LOOP that follows ENDFOR.
  EXPECT_EQ(records[2].operands[0], back.end);  // after the FOR: the DO WHILE's end again
  EXPECT_EQ(All(code, 102)[0].operands[0], back.end);
  EXPECT_EQ(code.back().op, 101u);
  // EXIT compiles to the 229 and LOOP to the 256, not to plain jumps.
  EXPECT_EQ(All(code, 229).size(), 1u);
  EXPECT_EQ(All(code, 256).size(), 1u);
}

TEST_F(ControlFlowCode, UntilTestsAgainThroughTheJumpBeforeTheEnd) {
  auto code = Compile({u"DO", u"? 1", u"UNTIL x"});
  const Ins& record = code[0];
  auto until = All(code, 103);
  ASSERT_EQ(until.size(), 1u);
  // This 95 sits between the 103 and the closing 101. Neither target of the 103 leads to it: one
  // is the body, the other the place just after it.
  const Ins& again = code[code.size() - 2];
  ASSERT_EQ(again.op, 95u);
  EXPECT_EQ(until[0].operands[0], record.end);  // repeat: the body
  EXPECT_EQ(until[0].operands[1], again.end);   // exit: the loop end
  EXPECT_EQ(record.operands[0], again.end);
  // Loading x is one opcode word and one operand, 4 bytes, so the condition starts 4 bytes before
  // the 103.
  EXPECT_EQ(again.operands[0], until[0].at - 4);  // the condition (x) before the 103
  EXPECT_EQ(code.back().op, 101u);
}

TEST_F(ControlFlowCode, ScanShapeAndClauses) {
  auto code = Compile({u"SCAN", u"ENDSCAN"});
  EXPECT_EQ(Ops(code), (Codes{84, 27, 318, 100, 317, 227, 101}));
  EXPECT_EQ(code[1].operands[0], 1);  // ALL by default
  // An empty scope jumps past the 317 to the 227, which is also the recorded loop end, so both
  // routes pass through the 227. The 317 goes back to the body.
  EXPECT_EQ(code[2].operands[0], code[4].end);
  EXPECT_EQ(code[3].operands[0], code[4].end);
  EXPECT_EQ(code[4].operands[0], code[3].end);

  // The operand of 27 adds up the clauses: 1 ALL, 2 REST, 4 NEXT, 32 FOR, 64 WHILE. SCAN FOR x > 1
  // names no scope, so ALL stays set and the sum is 33.
  struct Case {
    const char16_t* line;
    uint16_t bits;
  };
  // clauses              bits
  const Case cases[] = {
      {u"SCAN FOR x > 1", 1 | 32},
      {u"SCAN REST WHILE x", 2 | 64},
      {u"SCAN NEXT 3", 4},
      {u"SCAN NEXT 3 FOR x", 4 | 32},
  };
  for (const Case& c : cases) {
    SetUp();
    code = Compile({c.line, u"ENDSCAN"});
    auto bits = All(code, 27);
    ASSERT_FALSE(bits.empty()) << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
    EXPECT_EQ(bits.back().operands[0], c.bits);
  }
}

TEST_F(ControlFlowCode, WithAndLoopExitForms) {
  auto code = Compile({u"WITH o", u"ENDWITH"});
  EXPECT_EQ(Ops(code), (Codes{0, 529, 530}));
  EXPECT_EQ(Compiler().inWith, 0);
  // LOOP inside an IF that is in no loop compiles; the run time reports it.
  SetUp();
  // A bare LOOP with no structure open is refused at compile time with 219, as NestingErrors
  // shows; the enclosing IF is enough to let it through.
  code = Compile({u"IF .T.", u"LOOP", u"ENDIF"});
  EXPECT_EQ(All(code, 256).size(), 1u);
}

// When a closing statement meets the wrong structure, the error follows the innermost open one:
// ENDFOR inside an IF gives 73, ENDIF inside a FOR gives 79. With nothing open, the closing
// statement decides: ENDIF gives 72, ENDDO 76.
TEST_F(ControlFlowCode, NestingErrors) {
  struct Case {
    Lines lines;
    unsigned error;
  };
  // Twenty-one loops opened without an end exceed the nesting limit, which has its own error for
  // FOR (95) and for SCAN (96).
  Lines twentyOneFors, twentyOneScans;
  for (int i = 0; i < 21; ++i) twentyOneFors.push_back(u"FOR i = 1 TO 2");
  for (int i = 0; i < 21; ++i) twentyOneScans.push_back(u"SCAN");
  // statements                                      error
  const Case cases[] = {
      {{u"IF .T.", u"ELSE", u"ELSE"}, 73},
      {{u"IF .T.", u"ELSE", u"ELSEIF .T."}, 73},
      {{u"ELSE"}, 72},
      {{u"ENDIF"}, 72},
      {{u"FOR i = 1 TO 2", u"IF .T.", u"ENDFOR"}, 73},
      {{u"IF .T.", u"FOR i = 1 TO 2", u"ENDIF"}, 79},
      {{u"DO CASE", u"OTHERWISE", u"CASE .T."}, 63},
      {{u"DO CASE", u"OTHERWISE", u"OTHERWISE"}, 63},
      {{u"CASE .T."}, 84},
      {{u"LOOP"}, 219},
      {{u"EXIT"}, 219},
      {{u"ENDDO"}, 76},
      {{u"NEXT"}, 78},
      {{u"ENDSCAN"}, 80},
      {{u"UNTIL .T."}, 82},
      {{u"ENDWITH"}, 74},
      {{u"DO WHILE .T.", u"ENDSCAN"}, 77},
      {{u"DO", u"ENDDO"}, 83},
      {{u"DO CASE", u"ENDIF"}, 85},
      {twentyOneFors, 95},
      {twentyOneScans, 96},
      {{u"SCAN ALL REST"}, 98},
      {{u"SCAN FOR x FOR y"}, 98},
      {{u"FOR i 1 TO 2"}, 67},
      {{u"FOR i = 1 2"}, 67},
  };
  for (const Case& c : cases) {
    // A failed case leaves its structures open, so each case needs a fresh compiler state.
    SetUp();
    EXPECT_EQ(ErrorOf(c.lines), c.error) << std::string(c.lines.back().begin(), c.lines.back().end());
  }
}

TEST_F(ControlFlowCode, AStructureLeftOpenIsReported) {
  Compile({u"FOR i = 1 TO 2", u"IF .T."});
  // The innermost open structure is reported, here the IF and not the FOR around it.
  EXPECT_EQ(OpenBlockKindOnStack(), kBlockIf);
  // Continues in the same buffer and closes from the inside out, after which -1 means that nothing
  // is open.
  Compile({u"ENDIF", u"ENDFOR"});
  EXPECT_EQ(OpenBlockKindOnStack(), -1);
}

// Object-file mode: code blocks of 4076 bytes written to a compiled file.
class ControlFlowBlocks : public ControlFlowCode {
 protected:
  void SetUp() override {
    CodeGen() = CodeGenState{};
    Compiler() = CompilerState{};
    Compiler().stackCapacity = 500;
    // Must come after the CodeGen() reset above, which would wipe it out.
    CodeGen().objectFileMode = 1;
    NewCodeBuffer(4080);
    BeginCodeBlock(kObjectBlockCapacity);
    std::u16string name = FromUtf8((folder_ / "t.prg").string());
    CreateObjectFile(name);
  }
  void TearDown() override {
    AbandonObjectFile();
    ReleaseCodeBufferMemory();
    // CodeGen() is shared between tests, so the mode is switched off for fixtures that compile in
    // memory.
    CodeGen().objectFileMode = 0;
  }
  // Reads a finished block from the object file. Tests call it after the structure is closed, when
  // the forward jumps in the earlier block have received their targets.
  std::vector<Ins> WrittenBlock(int block) {
    const uint16_t length = CodeGen().blockTable[block].codeBytes;
    std::vector<uint8_t> bytes(length);
    ReadObjectFileBytes(WrittenBlockOffset(block), bytes.data(), length);
    return Decode(bytes.data(), length);
  }
  static Lines Loop(const std::u16string& head, const std::u16string& tail) {
    Lines lines{head};
    // The filler is long enough to overflow the first 4076-byte block, so that the tail is
    // compiled in the next one.
    for (int i = 0; i < 360; ++i) lines.push_back(u"s = s + 1");
    lines.push_back(tail);
    return lines;
  }
  const testing::ScratchFolder folder_{"cflow"};
};

TEST_F(ControlFlowBlocks, DoWhileEndInTheNextBlock) {
  auto current = Compile(Loop(u"DO WHILE n < 3", u"ENDDO"));
  ASSERT_EQ(CodeGen().blockNumber, 1);
  auto first = WrittenBlock(0);
  ASSERT_GE(first.size(), 5u);
  EXPECT_EQ(first.back().op, 99u);  // continue in block 1
  // The loop record and the condition jump now name block 1.
  EXPECT_EQ(first[0].op, 475u);
  EXPECT_EQ(first[0].operands[1], 1);
  auto test = All(first, 473);
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test[0].operands[1], 1);
  // The back jump goes to block 0 just after the loop record.
  ASSERT_GE(current.size(), 2u);
  const Ins& back = current[current.size() - 2];
  EXPECT_EQ(back.op, 474u);
  EXPECT_EQ(back.operands[0], first[0].end);
  EXPECT_EQ(back.operands[1], 0);
  EXPECT_EQ(first[0].operands[0], back.end);
  EXPECT_EQ(test[0].operands[0], back.end);
  EXPECT_EQ(current.back().op, 101u);
}

TEST_F(ControlFlowBlocks, ForEndInTheNextBlock) {
  auto current = Compile(Loop(u"FOR i = 1 TO 3", u"ENDFOR"));
  ASSERT_EQ(CodeGen().blockNumber, 1);
  auto first = WrittenBlock(0);
  // The 95, 100 and 234 take their cross-block forms 474, 475 and 476 because their targets lie in
  // block 1. The 236 stays as it is, since it only skips the jump next to it.
  EXPECT_EQ((Codes{first[5].op, first[6].op, first[7].op, first[8].op}), (Codes{236, 474, 475, 476}));
  for (int i = 6; i <= 8; ++i) EXPECT_EQ(first[i].operands[1], 1);
  const Ins& step = current[current.size() - 3];
  // The 261 is the cross-block form of 260, going back to the test in block 0.
  EXPECT_EQ(step.op, 261u);
  EXPECT_EQ(step.operands[0], first[7].end);
  EXPECT_EQ(step.operands[1], 0);
  EXPECT_EQ(first[7].operands[0], step.end);
  EXPECT_EQ(first[8].operands[0], step.end);
  EXPECT_EQ(first[6].operands[0], current[current.size() - 2].end);  // after the 235
}

TEST_F(ControlFlowBlocks, IfBranchesInTheNextBlock) {
  Lines lines = Loop(u"IF x", u"ELSE");
  lines.push_back(u"? 1");
  lines.push_back(u"ENDIF");
  auto current = Compile(lines);
  auto first = WrittenBlock(0);
  auto test = All(first, 473);
  ASSERT_EQ(test.size(), 1u);
  // ELSE and ENDIF fall into the same block, so the exit before the ELSE body stays a plain 95;
  // only the condition in block 0 needs the long form.
  auto exits = All(current, 95);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(test[0].operands[0], exits[0].end);
  EXPECT_EQ(test[0].operands[1], CodeGen().blockNumber);
  EXPECT_EQ(exits[0].operands[0], CodeGen().position);
}

TEST_F(ControlFlowBlocks, ScanAndUntilEndInTheNextBlock) {
  auto current = Compile(Loop(u"SCAN", u"ENDSCAN"));
  auto first = WrittenBlock(0);
  // The 318 and the 100 become 477 and 475, and further down the 317 becomes 478.
  EXPECT_EQ((Codes{first[2].op, first[3].op}), (Codes{477, 475}));
  EXPECT_EQ(current[current.size() - 3].op, 478u);

  // This fixture's SetUp does not release the old buffer or object file, so TearDown has to come
  // first.
  TearDown();
  SetUp();
  current = Compile(Loop(u"DO", u"UNTIL n > 2"));
  first = WrittenBlock(0);
  EXPECT_EQ(first[0].op, 475u);
  // The 479 is the cross-block form of 103, and the jump before the loop end turns into a 474 as
  // well.
  EXPECT_EQ(All(current, 479).size(), 1u);
  EXPECT_EQ(current[current.size() - 2].op, 474u);
}

// SCAN at run time over a scope of three records that the test stands in for.
struct ThreeRecordScope final : IScanScope {
  int record = 0, ends = 0;
  unsigned clauses = 0;
  int32_t next = 0;
  std::vector<ProcedureRecord*> programs;  // the programs that scanned, freed after the test
  bool BeginScan(unsigned c, CVar* operands) override {
    // TearDown frees one program per entry, so each program run here contains a single SCAN.
    programs.push_back(Regs.program);
    clauses = c;
    // The first operand is read as a count only when bit 4, NEXT, is set; FOR .T. alone passes no
    // count.
    next = (c & 4) ? CountOf(operands[0]) : 0;
    record = 1;
    return true;
  }
  // Moves on before testing: from record 1 it returns true for 2 and 3, then false at 4.
  bool NextScanRecord() override { return ++record <= 3; }
  void EndScan() override { ++ends; }
  // Looks at the record number alone; the NEXT count is stored for the test to check but does not
  // shorten the scan.
  bool ScopeHolds(unsigned, CVar*) override { return record <= 3; }
};

class ScanRun : public testing::QelTest {
 protected:
  void SetUp() override {
    talk_ = GetSetState().switches[kSwitchTalk];
    // Saved and turned off because the tests compare the complete output; TearDown puts the old
    // value back.
    GetSetState().switches[kSwitchTalk] = 0;
    RegisterOutputDevices(&output_);
    RegisterScanScope(&scope_);
  }
  void TearDown() override {
    for (ProcedureRecord* program : scope_.programs) FreeLoadedProgram(program);
    // The registered scope and output device are members of this fixture, so they are unregistered
    // before it goes away.
    RegisterScanScope(nullptr);
    RegisterOutputDevices(nullptr);
    GetSetState().switches[kSwitchTalk] = talk_;
  }
  // Each program gets a name of its own: a compiled file is used again.
  std::u16string Run(const std::string& program) {
    const std::string name = "scan" + std::to_string(++runs_);
    folder_.Write(name + ".prg", program);
    // Drops the output of an earlier run, so the result holds this program's output alone.
    output_.out.clear();
    RunProgramFile(std::u16string(name.begin(), name.end()));
    return output_.out;
  }
  int runs_ = 0;
  testing::ScratchFolder folder_{"scan", testing::ScratchFolder::kEnter};
  int32_t talk_ = 0;
  testing::CaptureOutput output_;
  ThreeRecordScope scope_;
};

TEST_F(ScanRun, BodyRunsOncePerRecordAndLoopExitKeepTheScope) {
  // The ? starts a new line and prints the number right-aligned in ten columns, nine spaces and
  // the digit.
  EXPECT_EQ(Run("n = 0\nSCAN\n  n = n + 1\nENDSCAN\n? n\n"), u"\n         3");
  EXPECT_EQ(scope_.clauses, 1u);
  EXPECT_EQ(scope_.ends, 1);
  // LOOP moves to the next record; EXIT still ends the scan scope.
  EXPECT_EQ(Run("n = 0\nSCAN NEXT 2 FOR .T.\n  n = n + 1\n  IF n = 1\n    LOOP\n  ENDIF\n"
                "  IF n = 2\n    EXIT\n  ENDIF\n  ? \"never\"\nENDSCAN\n? n\n"),
            u"\n         2");
  EXPECT_EQ(scope_.clauses, 4u | 32u);
  EXPECT_EQ(scope_.next, 2);
  // The scope object is shared by both runs, so the count goes from 1 to 2. In the second run n =
  // 1 takes LOOP and n = 2 takes EXIT, which leaves n at 2 and still ends the scan.
  EXPECT_EQ(scope_.ends, 2);
}

}  // namespace
}  // namespace vorn
