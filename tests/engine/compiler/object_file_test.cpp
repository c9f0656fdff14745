// Compiled program files: the bytes the writer produces and what the loader
// makes of them, including damaged files.
#include "engine/compiler/object_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/literals.h"
#include "engine/interp/loader.h"
#include "engine/interp/opcode_info.h"
#include "engine/services/app.h"
#include "engine/services/memory_blocks.h"
#include "engine/services/output.h"
#include "host/os/global_memory.h"
#include "tests/engine/test_support.h"
#include "platform/file_kinds.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// The high word is widened before the shift, because a 16-bit value promoted to int could overflow
// when moved up 16 bits.
uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | uint32_t(U16(b, at + 2)) << 16; }
void SetU16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Also stands in for a new run of the system in the middle of a test: names interned afterwards
// are numbered from 0 again.
void FreshNameTable() {
  NameTable& t = TheNameTable();
  GlobalUnlockFree(t.entries);
  t.entries = nullptr;
  t.capacity = 0;
  t.areaBytes = 0x4000;
  InitNameTable();
}

// Warnings go here instead of the terminal; the overwrite question answers `answer`.
struct TestApp final : testing::TestApplication, testing::CaptureOutput {
  int answer = kIdNo;
  int questions = 0;
  TestApp() { ready = false; }
  int MessageBox(std::u16string_view, std::u16string_view, unsigned) override {
    ++questions;
    return answer;
  }
};

// The sample block: every operand kind the writer and the loader relocate.
//   0   PUSH_NAME_VALUE X
//   4   PUSH_LITERAL "ab"
//   8   WITH_NAME_TARGET Y X 0
//   16  JUMP_IN_BLOCK 0
//   20  PUSH_NAME_VALUE X
//   24  END_OF_PROGRAM
constexpr uint16_t kSampleCodeLength = 26;
// Literal offsets count bytes back from the end of the block: the three reserved cells of 20 bytes
// take 60, so this cell starts 80 before the end. Its text lies in front of the cell.
constexpr uint16_t kSampleLiteral = 80;        // after the three reserved cells
constexpr uint16_t kSampleLiteralLength = 86;  // 60 reserved + 20 cell + "ab" and its zero

// Gives each test a compile in progress and checks afterwards that the number of live memory
// blocks is back at the count taken in SetUp. Tests write a small program, often with WriteSample
// or WriteBlocks, and look at it as raw bytes or through the loader; compiled carries the file's
// name from one step to the other.
class ObjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshNameTable();
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&app);
    GetSetState().switches[kSwitchCoverage] = 0;
    StartCompile();  // shared cells made on first use are not the loader's
    ReleaseCodeBufferMemory();
    // The baseline is taken while no code buffer is held, since TearDown also counts after
    // releasing it.
    liveBlocks = MemBlockLiveCount();
    StartCompile();
  }
  void TearDown() override {
    // Loaded programs hold memory blocks and may be linked from name entries, so they go before
    // the count and before the name table is reset.
    FreeLoaded();
    AbandonObjectFile();
    ReleaseCodeBufferMemory();
    CodeGen() = CodeGenState{};
    Compiler() = CompilerState{};
    EXPECT_EQ(MemBlockLiveCount(), liveBlocks);
    // app is a member of this fixture and is about to be destroyed, so the global registrations
    // must not keep its address.
    RegisterOutputDevices(nullptr);
    RegisterApplicationServices(nullptr);
    FreshNameTable();
  }

  // Tests call this again when they need a further compile. objectFileMode is set after the states
  // are replaced, as the new CodeGenState would wipe it out.
  void StartCompile() {
    ReleaseCodeBufferMemory();
    CodeGen() = CodeGenState{};
    Compiler() = CompilerState{};
    CodeGen().objectFileMode = 1;
    NewCodeBuffer(4080);
    BeginCodeBlock(kObjectBlockCapacity);
  }

  // Loads and remembers the program made, so that it is freed afterwards.
  int Load(int mode, const std::u16string& name, bool resolve = true) {
    const int result = LoadObjectFile(mode, name, resolve);
    // A negative mode creates a new program. Loading a single block fills a slot of the current
    // program, and remembering that program again would free it twice.
    if (result == kObjectLoaded && mode < 0) loaded.push_back(CurrentCodeObject().program);
    return result;
  }
  void FreeLoaded() {
    for (ProcedureRecord* p : loaded) FreeLoadedProgram(p);
    loaded.clear();
    EXPECT_EQ(LoadedProgramCount(), 0u);
  }

  std::u16string Path(const char* name) const { return FromUtf8((folder / name).string()); }

  // The order matters: the tests rely on the operand positions that follow from it, X at 2, 12 and
  // 22, Y at 10 and the literal at 6.
  void EmitSampleBlock() {
    const uint16_t x = NameTableInternSz(u"x"), y = NameTableInternSz(u"y");
    EmitCode(OP_PUSH_NAME_VALUE, {x});
    EXPECT_EQ(InternCodeString(u"ab", 2), kSampleLiteral);
    EmitCode(OP_PUSH_LITERAL, {kSampleLiteral});
    EmitCode(OP_WITH_NAME_TARGET, {y, x, 0});
    EmitCode(OP_JUMP_IN_BLOCK, {0});
    EmitCode(OP_PUSH_NAME_VALUE, {x});
    EmitCode(OP_END_OF_PROGRAM);
  }

  // A one-block program with the routine MAIN at 0; answers the file's bytes.
  Bytes WriteSample(const char* source = "sample.prg") {
    std::u16string name = Path(source);
    // CreateObjectFile changes name from the source name to that of the compiled file, which is
    // why the variable is kept in compiled afterwards.
    CreateObjectFile(name);
    EmitSampleBlock();
    CodeGen().procedureDirectory.push_back({0, 2, 0, NameTableInternSz(u"Main")});
    MarkFunctionUse(3);
    // Completes the file and also writes the block that is still open, so no WriteObjectCode is
    // needed before it.
    WriteObjectNameTable(0, 0);
    compiled = name;
    return Read(name);
  }

  // A program of `blocks` blocks, each closed by the block switch as the
  // emitter closes it; MAIN starts in the last block.
  void WriteBlocks(int blocks, uint32_t directoryInLastBlock, const char* source = "many.prg") {
    std::u16string name = Path(source);
    CreateObjectFile(name);
    CodeGenState& g = CodeGen();
    // Writes the blocks before the last. A finished block is stored before BeginCodeBlock opens
    // the next, and the block number goes up after both.
    for (int k = 0; k + 1 < blocks; ++k) {
      EmitCode(OP_PUSH_NAME_VALUE, {NameTableInternSz(u"x")});
      EmitCodeAlways(OP_SWITCH_CODE_BLOCK, {k + 1, 7});
      WriteObjectCode();
      BeginCodeBlock(kObjectBlockCapacity);
      ++g.blockNumber;
    }
    EmitCode(OP_PUSH_NAME_VALUE, {NameTableInternSz(u"last")});
    EmitCode(OP_END_OF_PROGRAM);
    g.procedureDirectory.push_back({static_cast<uint8_t>(blocks - 1), 1, 4, NameTableInternSz(u"main")});
    WriteObjectNameTable(directoryInLastBlock, 0);
    compiled = name;
  }

  Bytes Read(const std::u16string& name) const {
    std::ifstream in(ToUtf8(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::u16string& name, const Bytes& bytes) const {
    std::ofstream out(ToUtf8(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const testing::ScratchFolder folder{"objfile"};
  TestApp app;
  std::u16string compiled;
  std::vector<ProcedureRecord*> loaded;
  size_t liveBlocks = 0;
};

// The third letter of the extension becomes a small "o", so "wfm" gives "wfo" and "REP" gives
// "REo". A name with no extension, or with just a point, gets "pro"; a point in a folder name does
// not count. The result 1 means that the name was already that of a compiled file and stays
// unchanged.
TEST(ObjectFileNames, CompiledNameRule) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
    bool replacesItself;
  } cases[] = {
      {u"prog", u"prog.pro", false},
      {u"a.prg", u"a.pro", false},
      {u"form.wfm", u"form.wfo", false},
      {u"rep.REP", u"rep.REo", false},
      {u"x.pro", u"x.pro", true},
      {u"X.PRO", u"X.PRO", true},
      {u"name.", u"name.pro", false},
      {u"C:\\dir.d\\prog", u"C:\\dir.d\\prog.pro", false},
      {u"dir.d/prog", u"dir.d/prog.pro", false},
  };
  for (const Case& c : cases) {
    std::u16string s = c.in;
    EXPECT_EQ(MakeCompiledFileName(s) == 1, c.replacesItself) << ToUtf8(c.in);
    EXPECT_EQ(s, c.out) << ToUtf8(c.in);
  }
}

// The parts add up to fixed positions: a header of 51 bytes, 12 for the one block entry, a gap of
// 69 and a bitmap of 34 put the code at 166. Code of 26 bytes and literals of 86 put the fix-ups
// at 278, and their 16 bytes put the directory at 294.
TEST_F(ObjectFileTest, OneBlockFileBytes) {
  const Bytes b = WriteSample();
  EXPECT_EQ(compiled, Path("sample.pro"));
  // Header.
  EXPECT_EQ(U16(b, 0), 0x163A);
  EXPECT_EQ(U16(b, 2), 171);
  EXPECT_EQ(U16(b, 4), 1);          // blocks
  EXPECT_EQ(U16(b, 6), 1);          // directory entries
  // Text lengths are counted in characters, so these 5 take 10 bytes in the file.
  EXPECT_EQ(U16(b, 8), 5);          // "MAIN" and its zero
  EXPECT_EQ(U32(b, 14), 63u);       // header cut to 51 + 12
  EXPECT_EQ(U16(b, 18), 0);         // no coverage
  EXPECT_EQ(U32(b, 20), 0u);
  EXPECT_EQ(U32(b, 24), 0u);
  EXPECT_EQ(U32(b, 28), 1u);
  for (size_t i = 32; i < 51; ++i) EXPECT_EQ(b[i], 0) << i;
  // Block entry.
  EXPECT_EQ(U16(b, 51), kSampleCodeLength);
  EXPECT_EQ(U16(b, 53), kSampleLiteralLength);
  EXPECT_EQ(U16(b, 55), 2);   // X and Y
  EXPECT_EQ(U16(b, 57), 4);   // "X\0Y\0"
  EXPECT_EQ(U32(b, 59), 166u);
  // Gap and bitmap.
  for (size_t i = 63; i < 132; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[132], 0x08);  // built-in 3
  for (size_t i = 133; i < 166; ++i) EXPECT_EQ(b[i], 0) << i;

  // Code: X is named at 2, 12 and 22 (each link names the previous
  // reference, the first holds 0xFFFF); Y only at 10.
  const size_t code = 166;
  // Read from the end, the chain of X runs 22, 12, 2 and stops at 0xFFFF, so the loader can reach
  // and patch the three references from the last one alone.
  const uint16_t expectedCode[] = {OP_PUSH_NAME_VALUE, 0xFFFF, OP_PUSH_LITERAL, kSampleLiteral, OP_WITH_NAME_TARGET,
                                   0xFFFF, 2, 0, OP_JUMP_IN_BLOCK, 0, OP_PUSH_NAME_VALUE, 12, OP_END_OF_PROGRAM};
  for (size_t i = 0; i < std::size(expectedCode); ++i) EXPECT_EQ(U16(b, code + 2 * i), expectedCode[i]) << i;
  // Literals as they lie in memory: "ab" and its zero, its cell, null, true, false.
  const size_t lit = code + kSampleCodeLength;
  EXPECT_EQ(U16(b, lit), u'a');
  EXPECT_EQ(U16(b, lit + 2), u'b');
  EXPECT_EQ(U16(b, lit + 4), 0);
  // The text takes 6 bytes in front of its cell; inside the cell the length is at 4 and the type
  // byte at 16.
  EXPECT_EQ(b[lit + 6 + 16], kTypeString);
  EXPECT_EQ(U32(b, lit + 6 + 4), 2u);
  EXPECT_EQ(b[lit + 26 + 16], kTypeNull);
  EXPECT_EQ(b[lit + 46 + 16], kTypeLogical);
  EXPECT_EQ(U32(b, lit + 46), 1u);
  EXPECT_EQ(b[lit + 66 + 16], kTypeLogical);
  EXPECT_EQ(U32(b, lit + 66), 0u);
  // Fix-ups {text offset, last reference} and their texts.
  const size_t fix = lit + kSampleLiteralLength;
  EXPECT_EQ(U16(b, fix), 0);
  EXPECT_EQ(U16(b, fix + 2), 22);
  EXPECT_EQ(U16(b, fix + 4), 2);
  EXPECT_EQ(U16(b, fix + 6), 10);
  const uint16_t texts[] = {u'X', 0, u'Y', 0};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(U16(b, fix + 8 + 2 * i), texts[i]);
  // Directory.
  const size_t directory = fix + 16;
  EXPECT_EQ(U32(b, 10), directory);
  // An entry is 22 bytes: the block, the byte given as 2, the position, 16 zero bytes and the
  // offset of the name in the texts that follow.
  EXPECT_EQ(b[directory], 0);
  EXPECT_EQ(b[directory + 1], 2);
  EXPECT_EQ(U16(b, directory + 2), 0);
  for (size_t i = 4; i < 20; ++i) EXPECT_EQ(b[directory + i], 0);
  EXPECT_EQ(U16(b, directory + 20), 0);
  const uint16_t name[] = {u'M', u'A', u'I', u'N', 0};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(U16(b, directory + 22 + 2 * i), name[i]);
  EXPECT_EQ(b.size(), directory + 32);
}

// Up to 16 blocks the header holds just the entries in use: 51 + 12 * 16 = 243. With 17 it has its
// full 124 places: 51 + 12 * 124 = 1539.
TEST_F(ObjectFileTest, HeaderIsCutUpToSixteenBlocks) {
  struct Case {
    int blocks;
    uint32_t header;
  } cases[] = {{2, 75}, {16, 243}, {17, 1539}, {20, 1539}};
  for (const Case& c : cases) {
    StartCompile();
    WriteBlocks(c.blocks, 0);
    const Bytes b = Read(compiled);
    SCOPED_TRACE(c.blocks);
    EXPECT_EQ(U16(b, 4), c.blocks);
    EXPECT_EQ(U32(b, 14), c.header);
    for (size_t i = c.header; i < c.header + 69; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(U32(b, 51 + 8), c.header + 103);  // block 0's data follows the bitmap
    // Every block entry points at its data: the block switch is the second instruction.
    for (int k = 0; k + 1 < c.blocks; ++k) {
      const uint32_t at = U32(b, 51 + 12 * k + 8);
      EXPECT_EQ(U16(b, at + 4), OP_SWITCH_CODE_BLOCK);
      EXPECT_EQ(U16(b, at + 6), k + 1);
    }
    const uint32_t directory = U32(b, 10);
    EXPECT_EQ(b[directory], c.blocks - 1);
    EXPECT_EQ(b.size(), directory + 22 + 10);  // "MAIN" and its zero
  }
}

// The names are accepted one by one; the error comes when the block is written. Their code takes
// 513 * 4 = 2052 bytes, so it is the number of names and not the length of the code that is
// refused.
TEST_F(ObjectFileTest, TooManyNamesInOneBlock) {
  std::u16string name = Path("names.prg");
  CreateObjectFile(name);
  for (int i = 0; i < 513; ++i) {
    std::u16string n = u"N" + FromUtf8(std::to_string(i));
    EmitCode(OP_PUSH_NAME_VALUE, {InternNameString(n)});
  }
  try {
    WriteObjectCode();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 318);
  }
}

TEST_F(ObjectFileTest, CompiledNameThatReplacesItsSourceAsks) {
  std::u16string name = Path("self.pro");
  Write(name, Bytes{1, 2, 3});
  GetSetState().switches[kSetSafety] = 1;
  GetSetState().switches[kSetConsole] = 1;
  app.answer = kIdNo;
  // Answering No ends the compile with an exception and leaves the file as it was.
  EXPECT_THROW(CreateObjectFile(name), CEndIntExecException);
  EXPECT_EQ(app.questions, 1);
  EXPECT_EQ(Read(name), (Bytes{1, 2, 3}));
  app.answer = kIdYes;
  CreateObjectFile(name);
  EXPECT_EQ(app.questions, 2);
  // The file is replaced only once the compiled file is complete; a compile
  // that fails leaves the source that is its own compiled name as it was.
  EXPECT_EQ(Read(name), (Bytes{1, 2, 3}));
  AbandonObjectFile();
  EXPECT_EQ(Read(name), (Bytes{1, 2, 3}));
  CreateObjectFile(name);
  EXPECT_EQ(app.questions, 3);
  WriteObjectNameTable(0, 0);
  EXPECT_EQ(U16(Read(name), 0), kObjectFileMagic);
  // These switches are global and would stay on for the following tests.
  GetSetState().switches[kSetSafety] = GetSetState().switches[kSetConsole] = 0;
}

// Until a routine is in the directory, the name reported is the source file's without its folder;
// afterwards it is the routine's.
TEST_F(ObjectFileTest, CurrentCompileFileName) {
  std::u16string name = Path("Prog.prg");
  CreateObjectFile(name);
  EXPECT_EQ(CurrentCompileFileName(), u"Prog.prg");
  CodeGen().procedureDirectory.push_back({0, 2, 0, NameTableInternSz(u"First")});
  EXPECT_EQ(CurrentCompileFileName(), u"FIRST");
}

TEST_F(ObjectFileTest, RoundTripReinternsNames) {
  WriteSample();
  // A new run of the system: the same names get other ids.
  FreshNameTable();
  // The two names take ids 0 and 1, so X becomes 2, and an id carried over from the writing run
  // would show up as a wrong operand.
  NameTableInternSz(u"PAD1");
  NameTableInternSz(u"PAD2");
  const uint16_t x = NameTableInternSz(u"X");
  ASSERT_EQ(Load(kLoadWholeProgram, Path("sample"), true), kObjectLoaded);
  // Looked up after the load, because it is the loader that adds Y to this new table.
  const uint16_t y = static_cast<uint16_t>(NameTableFind(u"Y"));

  const CodeObjectState& co = CurrentCodeObject();
  ASSERT_EQ(co.count, 1);
  const CodeBlockSlot& block = co.table[0];
  EXPECT_EQ(block.loaded, 1);
  // The block has its full capacity, not the length of its code, since literals are addressed back
  // from its end.
  EXPECT_EQ(block.size, kObjectBlockCapacity);
  EXPECT_EQ(block.codeBytes, kSampleCodeLength);
  EXPECT_EQ(block.literalLength, kSampleLiteralLength);
  EXPECT_EQ(block.useCount, 1);
  const uint16_t expectedCode[] = {OP_PUSH_NAME_VALUE, x, OP_PUSH_LITERAL, kSampleLiteral, OP_WITH_NAME_TARGET,
                                   y, x, 0, OP_JUMP_IN_BLOCK, 0, OP_PUSH_NAME_VALUE, x, OP_END_OF_PROGRAM};
  for (size_t i = 0; i < std::size(expectedCode); ++i) EXPECT_EQ(Word(block.code + 2 * i), expectedCode[i]) << i;
  CVar literal{};
  ReadLiteral(LiteralCellAt(block.code + block.size, kSampleLiteral), literal);
  ASSERT_EQ(literal.type, kTypeString);
  EXPECT_EQ(std::u16string(literal.Text(), literal.Len()), u"ab");
  ReadLiteral(LiteralCellAt(block.code + block.size, kLiteralTrue), literal);
  EXPECT_EQ(literal.type, kTypeLogical);
  EXPECT_EQ(literal.w[0], 1u);

  // The directory: the program's record, then MAIN, ready to be chained.
  ProcedureRecord* program = co.program;
  // Record 0 stands for the program itself and is named after the file; the routines of the
  // directory start at record 1.
  EXPECT_EQ(program->offset, 1);
  EXPECT_EQ(program->block, 0);
  EXPECT_EQ(program->name, NameTableFind(u"SAMPLE"));
  EXPECT_EQ(program[1].name, NameTableFind(u"MAIN"));
  EXPECT_EQ(program[1].defined, 2);
  EXPECT_EQ(program[1].block, 0);
  EXPECT_EQ(program[1].offset, 0);
  EXPECT_EQ(co.kindWord, 1u);
  EXPECT_EQ(ObjectLoader().coverageCount, -1);
  // Chaining makes the name entry point at the record. Freeing the program has to clear that
  // pointer again, or the entry would refer to freed memory.
  ChainProcedures(false);
  EXPECT_EQ(NameTableEntry(program[1].name)->procedure, &program[1]);
  EXPECT_EQ(program[1].table, co.table);
  FreeLoaded();
  EXPECT_EQ(NameTableEntry(NameTableFind(u"MAIN"))->procedure, nullptr);
  EXPECT_EQ(CurrentCodeObject().program, nullptr);

  // The same file by its source name; the code kept as stored.
  ASSERT_EQ(Load(kLoadWholeProgram, Path("SAMPLE.PRG"), false), kObjectLoaded);
  // With resolve off the operand still holds its link to the reference at 12 instead of an id.
  EXPECT_EQ(Word(CurrentCodeObject().table[0].code + 22), 12);
}

// A whole load brings in block 0 and, because of the directory flag, the last block; the other two
// modes here bring in just the last. The middle block waits until it is asked for.
TEST_F(ObjectFileTest, BlocksLoadedByMode) {
  WriteBlocks(3, 1);
  struct Case {
    int mode;
    bool loaded[3];
  } cases[] = {{kLoadWholeProgram, {true, false, true}}, {kLoadDirectoryOnly, {false, false, true}}, {-7, {false, false, true}}};
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.mode, compiled, true), kObjectLoaded);
    const CodeObjectState& co = CurrentCodeObject();
    ASSERT_EQ(co.count, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(co.table[k].loaded != 0, c.loaded[k]) << c.mode << " " << k;
      EXPECT_EQ(co.table[k].discardable, 1);
      EXPECT_EQ(co.table[k].blockNumber, k);
    }
    EXPECT_EQ(co.program->block, 2);
    EXPECT_EQ(co.program[1].block, 2);
    EXPECT_EQ(co.program[1].offset, 4);
    EXPECT_EQ(ObjectLoader().lastBlockIndex, 2);
  }
  // One block more on demand, into the current table, and again after its memory was dropped.
  CodeBlockSlot& middle = CurrentCodeObject().table[1];
  // Mode 1 is the number of the block to load. The directory is not read for a single block, hence
  // the count of 0 below.
  ASSERT_EQ(LoadObjectFile(1, compiled, true), kObjectLoaded);
  ASSERT_EQ(middle.loaded, 1);
  EXPECT_EQ(Word(middle.code + 2), NameTableFind(u"X"));
  EXPECT_EQ(Word(middle.code + 6), 2);  // the switch to block 2
  EXPECT_EQ(ObjectLoader().directoryCount, 0);
  // Releasing the memory also resets the slot that refers to it, so the slot shows that the block
  // must be loaded again.
  MemBlockRelease(middle.code);
  EXPECT_EQ(middle.loaded, 0);
  EXPECT_EQ(middle.code, nullptr);
  ASSERT_EQ(LoadObjectBlock(middle, compiled, true), kObjectLoaded);
  EXPECT_EQ(middle.loaded, 1);

  // The interpreter reloads a dropped block through the registered loader.
  MemBlockRelease(middle.code);
  const InterpreterRegisters saved = Regs;
  const char16_t* savedSource = Interp().sourceFile;
  Regs.codeBlockTable = CurrentCodeObject().table;
  Regs.codeBlockCount = CurrentCodeObject().count;
  Regs.codeBlock = nullptr;
  Interp().sourceFile = CurrentCodeObject().program->sourceFile;
  // Block 1, position 4: the block switch behind the first instruction, as the check on pc
  // confirms.
  SwitchCodeBlock(1, 4);
  EXPECT_EQ(middle.loaded, 1);
  EXPECT_EQ(Regs.codeBlock, &middle);
  EXPECT_EQ(*Regs.pc, OP_SWITCH_CODE_BLOCK);
  // A file that went bad meanwhile stops the program.
  MemBlockRelease(middle.code);
  Write(compiled, Bytes{0, 1, 2});
  EXPECT_THROW(SwitchCodeBlock(1, 4), RuntimeError);
  EXPECT_EQ(middle.loaded, 0);
  Regs = saved;
  Interp().sourceFile = savedSource;
}

// Without the flag the directory is still read, so MAIN is known although the block holding it is
// not in memory.
TEST_F(ObjectFileTest, WithoutTheDirectoryFlagOnlyBlockZero) {
  WriteBlocks(2, 0);
  ASSERT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoaded);
  EXPECT_EQ(CurrentCodeObject().table[0].loaded, 1);
  EXPECT_EQ(CurrentCodeObject().table[1].loaded, 0);
  ASSERT_EQ(Load(kLoadDirectoryOnly, compiled, true), kObjectLoaded);
  EXPECT_EQ(CurrentCodeObject().table[0].loaded, 0);
  EXPECT_EQ(CurrentCodeObject().table[1].loaded, 0);
  EXPECT_EQ(CurrentCodeObject().program[1].name, NameTableFind(u"MAIN"));
}

TEST_F(ObjectFileTest, Coverage) {
  GetSetState().switches[kSwitchCoverage] = 1;
  StartCompile();
  // Set after StartCompile, which clears it. The file stores the counter plus one, 3 as 4, so that
  // 0 can mean no coverage; the loader reports 3 again, and -1 for a file without coverage.
  Compiler().coverageCounter = 3;
  WriteSample("covered.prg");
  EXPECT_EQ(U16(Read(compiled), 18), 4);
  ASSERT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoaded);
  EXPECT_EQ(ObjectLoader().coverageCount, 3);

  // Compiled without coverage while SET COVERAGE is ON: warning 203, the program still loads.
  GetSetState().switches[kSwitchCoverage] = 0;
  StartCompile();
  WriteSample("plain.prg");
  // The switch is off while compiling and on while loading; this mismatch is what the warning
  // reports.
  GetSetState().switches[kSwitchCoverage] = 1;
  app.warnings.clear();
  EXPECT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoaded);
  EXPECT_NE(app.warnings.find(u"error 203: Warning: Program was compiled without coverage"), std::u16string::npos)
      << ToUtf8(app.warnings);
  EXPECT_EQ(ObjectLoader().coverageCount, -1);
  GetSetState().switches[kSwitchCoverage] = 0;
}

TEST_F(ObjectFileTest, HeaderAndIndexErrors) {
  Bytes b = WriteSample();
  // A name with "::" gets a result of its own instead of the error for a missing file.
  EXPECT_EQ(LoadObjectFile(0, u"Form::Init", true), kObjectClassMember);
  try {
    Load(kLoadWholeProgram, Path("missing"), true);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 7);
  }

  SetU16(b, 0, 0x1234);
  Write(compiled, b);
  app.out.clear();
  app.warnings.clear();
  // Damaged contents are reported through the result and a warning, whereas a missing file throws.
  EXPECT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoadFailed);
  EXPECT_EQ(ObjectLoader().lastError, 17u);
  // The warning is an error report, never output of the program.
  EXPECT_NE(app.warnings.find(u"error 17: Warning: Invalid compiled program file:  "), std::u16string::npos);
  EXPECT_NE(app.warnings.find(u"sample.pro"), std::u16string::npos);
  EXPECT_EQ(app.out, u"");
  EXPECT_EQ(LoadedProgramCount(), 0u);
  // A single block is loaded without looking at the magic again.
  CodeBlockSlot slot{};
  EXPECT_EQ(LoadObjectBlock(slot, compiled, true), kObjectLoaded);
  EXPECT_EQ(slot.loaded, 1);
  // This slot is a local that FreeLoaded does not know, so its block is released by hand.
  MemBlockRelease(slot.code);

  CodeBlockSlot beyond{};
  beyond.blockNumber = 1;
  try {
    LoadObjectBlock(beyond, compiled, true);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 152);
    EXPECT_EQ(e.argument, compiled);
  }
  EXPECT_EQ(beyond.loaded, 0);
}

// Damage that the loader must see, each as a word written into the sample file.
TEST_F(ObjectFileTest, DamagedFilesGiveError17) {
  const Bytes good = WriteSample();
  const size_t code = 166, fix = code + kSampleCodeLength + kSampleLiteralLength, dirAt = U32(good, 10);
  // Some values make sense only against the sample. The link 22 at 22 would send a walk round in
  // circles; 0xFFFF at 12 ends the chain of X before its reference at 2. Literal offset 70 lies
  // between the cells at 60 and 80. Target 2 is the operand of the first instruction, and
  // PUSH_NAME_VALUE at 24 needs 4 bytes where 2 are left. The word 0x0205 names block 5 and leaves
  // the byte behind it at 2.
  struct Case {
    const char* what;
    size_t at;
    uint16_t value;
  } cases[] = {
      {"more blocks than the header holds", 4, 2},
      {"more blocks than a file can have", 4, 125},
      {"code longer than a block", 51, 4000},
      {"odd code length", 51, kSampleCodeLength - 1},
      {"block data past the end", 59, 0x4000},
      {"chain link loops on itself", code + 22, 22},
      {"chain link to a literal operand", code + 22, 6},
      {"chain link past the code", code + 22, 200},
      {"chain ends early, leaving a name unpatched", code + 12, 0xFFFF},
      {"fix-up text offset past the texts", fix, 9},
      {"name text without its zero", fix + 8 + 6, u'Z'},
      {"opcode that does not exist", code + 24, static_cast<uint16_t>(kOpcodeCount)},
      {"instruction running past the code", code + 24, OP_PUSH_NAME_VALUE},
      {"literal operand inside a cell", code + 6, 70},
      {"literal operand past the area", code + 6, 200},
      {"string length past the area", code + kSampleCodeLength + 6 + 4, 40},
      {"literal of a kind holding a pointer", code + kSampleCodeLength + 26 + 16, kTypeObject},
      {"jump into an instruction", code + 18, 2},
      {"jump past the code", code + 18, 40},
      {"directory past the end", 10, 0x7000},
      {"directory entry in a missing block", dirAt, 0x0205},
      {"routine position past its code", dirAt + 2, 30},
      {"routine position inside an instruction", dirAt + 2, 2},
      {"directory text offset past the texts", dirAt + 20, 7},
      {"more routines than a program has", 6, 185},
  };
  for (const Case& c : cases) {
    Bytes b = good;
    SetU16(b, c.at, c.value);
    Write(compiled, b);
    EXPECT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoadFailed) << c.what;
    EXPECT_EQ(ObjectLoader().lastError, 17u) << c.what;
  }
  EXPECT_EQ(LoadedProgramCount(), 0u);
  // The intact file loads again, so the failures before it leave nothing behind that hinders a
  // later load.
  Write(compiled, good);
  EXPECT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoaded);
}

TEST_F(ObjectFileTest, TruncatedAndFlippedFilesNeverCrash) {
  const Bytes good = WriteSample();
  // Cuts the file at every length short of the full one; even a single missing byte at the end
  // must be noticed.
  for (size_t size = 0; size < good.size(); ++size) {
    Write(compiled, Bytes(good.begin(), good.begin() + static_cast<long>(size)));
    ASSERT_EQ(Load(kLoadWholeProgram, compiled, true), kObjectLoadFailed) << size;
    ASSERT_EQ(ObjectLoader().lastError, 17u) << size;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    // The masks turn over all bits, the lowest or the highest of a byte. A changed file may still
    // load; otherwise the outcome must be error 17, not a crash or an exception.
    for (uint8_t mask : {uint8_t(0xFF), uint8_t(0x01), uint8_t(0x80)}) {
      Bytes b = good;
      b[at] ^= mask;
      Write(compiled, b);
      const int result = Load(kLoadWholeProgram, compiled, true);
      ASSERT_TRUE(result == kObjectLoaded || (result == kObjectLoadFailed && ObjectLoader().lastError == 17u))
          << at << " " << int(mask);
      // Freed in each round, so that unloading is also tried on whatever a changed file produced.
      FreeLoaded();
    }
  }
}

}  // namespace
}  // namespace vorn
