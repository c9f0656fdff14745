/*
 * Writes instructions and literals into one buffer from opposite ends and handles the moment they
 * would meet. EmitCode and the Intern functions test for room first. When there is none,
 * object-file mode hands the block to the registered writer and starts the next one, while buffer
 * mode allocates a larger buffer. CodeBlockOverflow then throws CEndParsingException so that the
 * work is compiled again. All functions work on the two state objects behind CodeGen and Compiler,
 * and with the emit switch off the ordinary emitters write nothing.
 */
#include "engine/compiler/codegen.h"

#include <cstring>

#include "engine/builtins/set_state.h"
#include "engine/compiler/object_file.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/literals.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/run_context.h"
#include "engine/objects/date_text.h"
#include "engine/services/memory_blocks.h"

namespace vorn {

namespace {

// While no writer is registered, a full block is not stored and the next one simply takes over the
// buffer.
BlockWriter blockWriter = nullptr;

// Words are stored low byte first, so 0x1234 becomes 34 12. Higher bits of a larger value are
// lost.
void PutWord(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t GetLong(const uint8_t* at) { return uint32_t(GetWord(at)) | uint32_t(GetWord(at + 2)) << 16; }

bool Fits(int extraBytes) {
  CodeGenState& g = CodeGen();
  // The comparison is strict. With a capacity of 4076, 3000 bytes of code and 1000 of literals, 75
  // more bytes fit and 76 do not.
  return g.position + g.literalSize + extraBytes < static_cast<int>(g.capacity);
}

// A literal of `bytes` (with its margin) must fit beside the code and the
// reserved words; otherwise the block overflows.
void EnsureLiteralRoom(int bytes) {
  if (!Fits(2 * CodeGen().reserveWords + bytes)) CodeBlockOverflow();
}

// Writes a literal cell below the literal area and answers its index.
uint16_t PlaceCell(const VarType& cell) {
  CodeGenState& g = CodeGen();
  // The size grows first, so the index is the distance from codeEnd back to the cell's first byte:
  // 20, 40, 60 for the first three. Room is not tested here; callers do that.
  g.literalSize = static_cast<uint16_t>(g.literalSize + kStoredCellSize);
  WriteLiteralCell(g.codeEnd - g.literalSize, cell);
  return g.literalSize;
}

// Walks the literal area from the fourth cell downward (object-file mode
// sharing): answers the index of the first cell `match` accepts, or 0.
template <class Match>
uint16_t FindLiteral(Match match) {
  CodeGenState& g = CodeGen();
  // Indices 20, 40 and 60 belong to the reserved false, true and null cells, so the search starts
  // at the next one.
  uint16_t index = 80;
  while (index <= g.literalSize) {
    const uint8_t* cell = g.codeEnd - index;
    if (match(cell)) return index;
    uint8_t type = cell[16];
    uint16_t skip = kStoredCellSize;
    // A string's characters and zero word lie below its cell and must be jumped over. A string of
    // 3 characters at 80 takes 20 + 6 + 2 bytes, which puts the next cell at 108.
    if (type == kTypeString) skip = static_cast<uint16_t>(skip + 2 * GetLong(cell + 4) + 2);
    index = static_cast<uint16_t>(index + skip);
  }
  return 0;
}

}  // namespace

CodeGenState& CodeGen() {
  static CodeGenState state;
  return state;
}

CompilerState& Compiler() {
  static CompilerState state;
  return state;
}

void SetBlockWriter(BlockWriter writer) { blockWriter = writer; }

// The first 4 bytes stay in front of the code, so the usable capacity is size - 4. The old buffer
// is not released here, and BeginCodeBlock must follow to set the capacity and positions.
uint8_t* NewCodeBuffer(uint32_t size) {
  CodeGenState& g = CodeGen();
  auto* block = static_cast<uint8_t*>(MemBlockAlloc(size, 6));
  std::memset(block, 0, size);
  g.bufferOwner = block;
  g.codeStart = block + 4;
  g.codeEnd = block + size;
  return g.codeStart;
}

void ReleaseCodeBufferMemory() {
  CodeGenState& g = CodeGen();
  if (g.bufferOwner) MemBlockRelease(g.bufferOwner);
  g.bufferOwner = nullptr;
  g.codeStart = g.codeEnd = nullptr;
}

void BeginCodeBlock(uint32_t capacity) {
  CodeGenState& g = CodeGen();
  g.capacity = capacity & 0xFFFF;
  g.position = 0;
  g.literalSize = 0;
  if (g.objectFileMode) {
    // The order false, true, null is fixed, because kLiteralFalse, kLiteralTrue and kLiteralNull
    // name these cells by index.
    CVar reserved{};
    reserved.SetLogical(0);
    PlaceCell(reserved);
    reserved.SetLogical(1);
    PlaceCell(reserved);
    PlaceCell(SharedUntypedNull());
    // The reserve keeps room for the block switch, whose 3 words are written without a test when
    // the block is already full.
    g.reserveWords = GetSetState().switches[kSwitchCoverage] ? 12 : 6;
  } else {
    g.reserveWords = 3;
  }
  // The statement marks are taken after the reserved cells, so rolling back the first statement of
  // a block does not drop them.
  g.statementPosition = g.position;
  g.statementLiteralSize = g.literalSize;
}

// The saved positions are offsets into the current block, so a checkpoint is of use only until the
// block or the buffer changes.
CompileCheckpoint::CompileCheckpoint() {
  const CodeGenState& g = CodeGen();
  const CompilerState& c = Compiler();
  position_ = g.position;
  literalSize_ = g.literalSize;
  lastOperandCount_ = g.lastOperandCount;
  cursor_ = c.cursor;
  emit_ = c.emit;
  expressionMacro_ = c.expressionMacro;
  statementMacro_ = c.statementMacro;
  expressionTraits_ = c.expressionTraits;
  lastParseError_ = c.lastParseError;
  std::memcpy(functionUse_, c.functionUse, sizeof functionUse_);
}

void CompileCheckpoint::Restore() const {
  CodeGenState& g = CodeGen();
  CompilerState& c = Compiler();
  g.position = position_;
  // Going back to the old size is enough to drop literals added since; their bytes are overwritten
  // by the next ones.
  g.literalSize = literalSize_;
  g.lastOperandCount = lastOperandCount_;
  c.cursor = cursor_;
  c.emit = emit_;
  c.expressionMacro = expressionMacro_;
  c.statementMacro = statementMacro_;
  c.expressionTraits = expressionTraits_;
  c.lastParseError = lastParseError_;
  std::memcpy(c.functionUse, functionUse_, sizeof functionUse_);
}

static uint16_t Write(unsigned opcode, std::initializer_list<int> operands) {
  CodeGenState& g = CodeGen();
  uint8_t* at = g.codeStart + g.position;
  PutWord(at, static_cast<uint16_t>(opcode));
  int i = 1;
  for (int operand : operands) PutWord(at + 2 * i++, static_cast<uint16_t>(operand));
  // The result is the position behind the instruction. Two operands make 6 bytes, so one written
  // at 100 answers 106. The operand count is kept because LastOpcode finds the instruction's start
  // through it.
  g.position = static_cast<uint16_t>(g.position + 2 * operands.size() + 2);
  g.lastOperandCount = static_cast<int32_t>(operands.size());
  return g.position;
}

uint16_t EmitCode(unsigned opcode, std::initializer_list<int> operands) {
  CodeGenState& g = CodeGen();
  // With emission off the position is answered unchanged, so callers can go on computing with it.
  if (!Compiler().emit) return g.position;
  if (!Fits(2 * (static_cast<int>(operands.size()) + g.reserveWords + 1))) CodeBlockOverflow();
  return Write(opcode, operands);
}

// Tests neither the emit switch nor the room, so it depends on the reserve that EmitCode keeps
// free.
uint16_t EmitCodeAlways(unsigned opcode, std::initializer_list<int> operands) { return Write(opcode, operands); }

unsigned LastOpcode() {
  CodeGenState& g = CodeGen();
  // Steps back over the operands and the opcode word: position 106 with 2 operands gives 100. At
  // the start of a block the result is negative, and 0xFFFF stands for no instruction.
  int at = g.position - 2 * g.lastOperandCount - 2;
  return at >= 0 ? GetWord(g.codeStart + at) : 0xFFFF;
}

void EmitCount(int n) {
  if (!Compiler().emit) return;
  if (n >= 9) {
    EmitCode(OP_POP_TO_SLOT_N, {n - 1});
    return;
  }
  // A small count is folded into the previous instruction by adding it to that opcode, which works
  // only while the opcode numbers stay laid out for it. Opcodes above the limit cannot take it and
  // get a separate instruction.
  unsigned last = LastOpcode();
  if (last <= OP_CODE_ADDRESS_SLOT7 && CodeGen().position > 0) {
    SetLastOpcode(last + n);
    return;
  }
  EmitCode(OP_POP_TO_SLOT_N + n);
}

// Answers the position of the target word, ready for PatchCodeWord: a jump written at 100 ends at
// 104 and gives 102.
uint16_t EmitJumpPlaceholder(int target) { return static_cast<uint16_t>(EmitCode(OP_JUMP_IN_BLOCK, {target}) - 2); }

void PatchCodeWord(uint16_t position, int value) {
  if (Compiler().emit) PutWord(CodeGen().codeStart + position, static_cast<uint16_t>(value));
}

uint16_t CodeWordAt(uint16_t position) { return GetWord(CodeGen().codeStart + position); }

uint16_t SetCodePosition(uint16_t position) {
  // Only the position moves. lastOperandCount still describes the instruction written last, so
  // LastOpcode is reliable again only after the next emission.
  if (Compiler().emit) CodeGen().position = position;
  return CodeGen().position;
}

void SetLastOpcode(unsigned opcode) {
  if (!Compiler().emit) return;
  CodeGenState& g = CodeGen();
  PutWord(g.codeStart + g.position - 2 * g.lastOperandCount - 2, static_cast<uint16_t>(opcode));
}

// Only the opcode word changes and the operands stay, so the replacement must take the same
// operands. Any other last instruction is left as it is.
void RetargetLastReference(unsigned opcode) {
  if (!Compiler().emit) return;
  unsigned last = LastOpcode();
  if (last == OP_PUSH_NAME_VALUE)
    SetLastOpcode(OP_PUSH_VAR_VALUE);
  else if (last == OP_RT_EVAL_TEXT)
    SetLastOpcode(opcode);
}

static void CloseBlockAndStartNext() {
  CodeGenState& g = CodeGen();
  // The switch instruction has to be in the old block before the writer stores it, and the block
  // number rises only afterwards, so the writer still gets the old number.
  EmitCodeAlways(OP_SWITCH_CODE_BLOCK, {g.blockNumber + 1, Compiler().currentLine});
  // Numbers run from 0 to 123; leaving block 123 raises error 106.
  if (g.blockNumber + 1 > kMaxCodeBlocks - 1) {
    RaiseError(106);
  }
  if (blockWriter) blockWriter(g.blockNumber);
  BeginCodeBlock(kObjectBlockCapacity);
  g.blockNumber += 1;
  g.statementPosition = g.position;
  g.statementLiteralSize = g.literalSize;
}

static void GrowBuffer() {
  CodeGenState& g = CodeGen();
  RunContext* rc = CurrentRunContext();
  bool runtimeCompile = rc->Has(RunFlag::NestedEval) || rc->Has(RunFlag::EmbeddedStatement);
  // A capacity of 750 becomes 4076, and each later step adds 4080: 4076, 8156 and so on up to
  // 65276. The step after that would pass 65535 and raises error 149.
  uint32_t size = g.capacity == 750 ? 4080 : g.capacity + 4084;
  // Code positions and literal indices are 16-bit words: a buffer beyond
  // them cannot grow, the statement is too large for it.
  if (runtimeCompile || size - 4 > kLargestCodeBuffer) RaiseError(149);
  // The old code is not copied over. Both callers throw BufferGrown, and the code is emitted again
  // from position 0.
  ReleaseCodeBufferMemory();
  NewCodeBuffer(size);
  BeginCodeBlock(size - 4);
}

// The statements of a `{; ...}` block compile inside the statement that
// holds the block: when they overflow, that whole statement must move to the
// next code block (the block's compile passes the restart out to it), never
// the inner statement alone, which would split the block's code and its
// jumps over two code blocks.
static bool InsideEmbeddedStatement() { return CurrentRunContext()->Has(RunFlag::EmbeddedStatement); }

void CodeBlockOverflow() {
  CodeGenState& g = CodeGen();
  CompilerState& c = Compiler();
  if (g.objectFileMode) {
    if (InsideEmbeddedStatement()) throw CEndParsingException(ParseRestart::NextBlock);
    // The unfinished statement will run through the compiler again, so the counters it may have
    // changed return to their values from its start; otherwise a block it opened would be counted
    // twice.
    c.coverageBlockOpen = c.statementStartCopies[0];
    c.parametersOpen = c.statementStartCopies[1];
    c.blockDepth = c.statementStartCopies[2];
    c.coverageCounter = c.statementStartCopies[3];
    c.exitDepth = c.statementStartCopies[4];
    // The partial code and its literals are dropped before the block is closed, so the switch
    // instruction lands where the statement began.
    g.position = g.statementPosition;
    g.literalSize = g.statementLiteralSize;
    CloseBlockAndStartNext();
    if (c.restoreBytes > 0) std::memcpy(c.restoreDestination, c.restoreSource, static_cast<size_t>(c.restoreBytes));
    throw CEndParsingException(ParseRestart::NextBlock);
  }
  GrowBuffer();
  throw CEndParsingException(ParseRestart::BufferGrown);
}

void EndOutOfLineCompile(unsigned error) {
  // 149 is the error GrowBuffer raises when a nested compile runs out of room; here, back in the
  // outer compile, the overflow can be handled.
  if (error == 149) CodeBlockOverflow();
  if (error) ParseError(63);
}

void EnsureCodeRoom(int words) {
  CodeGenState& g = CodeGen();
  if (!Compiler().emit || Fits(2 * (words + g.reserveWords + 1))) return;
  if (g.objectFileMode) {
    if (InsideEmbeddedStatement()) throw CEndParsingException(ParseRestart::NextBlock);
    // Unlike CodeBlockOverflow, this keeps the code written so far and returns normally in the new
    // block. Positions taken before the call belong to the old block afterwards.
    CloseBlockAndStartNext();
    return;
  }
  GrowBuffer();
  throw CEndParsingException(ParseRestart::BufferGrown);
}

void PatchWrittenJump(int block, uint16_t operandPosition, int target, unsigned opcode, unsigned opcodeA,
                      unsigned opcodeB) {
  if (!Compiler().emit) return;
  // The jump's opcode word lies just before its first operand.
  const uint32_t at = WrittenBlockOffset(block) + operandPosition - 2;
  uint8_t words[6];
  unsigned chosen = opcode;
  // Equal alternatives leave nothing to choose, so the file is read only when they differ. All 6
  // bytes are then overwritten: opcode, target and block number.
  if (opcodeA != opcodeB) {
    ReadObjectFileBytes(at, words, sizeof words);
    chosen = GetWord(words) == opcode ? opcodeA : opcodeB;
  }
  PutWord(words, static_cast<uint16_t>(chosen));
  PutWord(words + 2, static_cast<uint16_t>(target));
  PutWord(words + 4, static_cast<uint16_t>(CodeGen().blockNumber));
  WriteObjectFileBytes(at, words, sizeof words);
}

void EmitCoveragePoint() {
  CompilerState& c = Compiler();
  if (!GetSetState().switches[kSwitchCoverage]) return;
  // Use is recorded even when a point is already open; just one counter is emitted until
  // coverageBlockOpen is cleared.
  c.coverageUsed = 1;
  if (c.coverageBlockOpen) return;
  EmitCode(OP_COVERAGE_COUNT_2, {c.coverageCounter, c.currentLine - 1});
  // The number advances after the emission, because an overflow throws out of EmitCode and the
  // restarted statement must use the same number.
  ++c.coverageCounter;
  c.coverageBlockOpen = 1;
}

uint16_t InternCodeString(const char16_t* text, uint32_t length) {
  CodeGenState& g = CodeGen();
  if (!Compiler().emit) return g.literalSize;
  if (g.objectFileMode) {
    uint16_t found = FindLiteral([&](const uint8_t* cell) {
      return cell[16] == kTypeString && GetLong(cell + 4) == length &&
             std::memcmp(LiteralText(cell), text, 2 * size_t(length)) == 0;
    });
    if (found) return found;
  }
  // The cell, characters and zero word take 2 * length + 22 bytes; the other 4 are margin.
  EnsureLiteralRoom(2 * int(length) + 26);
  // The characters and a zero word go directly below the cell.
  uint16_t cellIndex = static_cast<uint16_t>(g.literalSize + kStoredCellSize);
  VarType cell{};
  cell.type = kTypeString;
  cell.w[1] = length;
  cell.flags = kOwnBorrowed;
  PlaceCell(cell);
  // With the cell at index 80 and 3 characters, the text starts 88 bytes before codeEnd and its
  // zero word lies at 82, directly below the cell.
  uint8_t* chars = g.codeEnd - cellIndex - (2 * length + 2);
  std::memcpy(chars, text, 2 * size_t(length));
  PutWord(chars + 2 * length, 0);
  g.literalSize = static_cast<uint16_t>(g.literalSize + 2 * length + 2);
  return cellIndex;
}

uint16_t InternEscapedString(const char16_t* text, uint32_t length, uint32_t) {
  std::u16string resolved;
  for (uint32_t i = 0; i < length; ++i) {
    char16_t ch = text[i];
    // A backslash as the last character has nothing to escape and is kept. An unlisted escape
    // yields the character itself, so a doubled backslash gives one.
    if (ch == u'\\' && i + 1 < length) {
      char16_t e = text[++i];
      switch (e) {
        case u'b': ch = 8; break;
        case u'f': ch = 12; break;
        case u'n': ch = 10; break;
        case u'r': ch = 13; break;
        case u't': ch = 9; break;
        default: ch = e; break;
      }
    }
    resolved.push_back(ch);
  }
  return InternCodeString(resolved.data(), static_cast<uint32_t>(resolved.size()));
}

uint16_t InternCodeValue(const VarType& value) {
  CodeGenState& g = CodeGen();
  if (!Compiler().emit) return g.literalSize;
  if (value.type == kTypeString) return InternCodeString(value.Text(), value.Len());
  if (g.objectFileMode && (value.type == kTypeInteger || value.type == kTypeNumber)) {
    StoredCell wanted;
    StoreCellWords(value, wanted);
    // Sharing needs the same type and the same stored bytes, 4 for an integer and 8 for a number,
    // so an integer 1 and a number 1 keep separate cells.
    uint16_t found = FindLiteral([&](const uint8_t* cell) {
      if (cell[16] != value.type) return false;
      return std::memcmp(cell, wanted.bytes, value.type == kTypeInteger ? 4 : 8) == 0;
    });
    if (found) return found;
  }
  EnsureLiteralRoom(24);
  return PlaceCell(value);
}

uint16_t InternNullLiteral() {
  // Object-file mode answers the reserved cell's index and uses no space; buffer mode has no such
  // cells and places a new one at each call.
  if (CodeGen().objectFileMode) return kLiteralNull;
  return InternCodeValue(SharedUntypedNull());
}

uint16_t InternLogicalLiteral(bool value) {
  if (CodeGen().objectFileMode) return value ? kLiteralTrue : kLiteralFalse;
  VarType cell{};
  cell.type = kTypeLogical;
  cell.w[0] = value ? 1 : 0;
  return InternCodeValue(cell);
}

uint16_t InternDateLiteral(const char16_t* text, uint32_t length) {
  std::u16string s(text, length);
  const char16_t* rest = nullptr;
  int32_t day = TextToDate(s.c_str(), &rest);
  VarType cell{};
  // Text left over after the date is read as a time and makes the value a date-time; with nothing
  // left it is a plain date.
  if (rest && *rest) {
    cell.type = kTypeDateTime;
    cell.w[0] = static_cast<uint32_t>(day);
    cell.w[1] = static_cast<uint32_t>(ParseTime(rest));
  } else {
    cell.type = kTypeDate;
    cell.w[0] = static_cast<uint32_t>(day);
  }
  return InternCodeValue(cell);
}

void MarkFunctionUse(unsigned n) {
  // The 34 bytes hold 272 bits, and larger numbers are ignored. Function 19 sets bit 3 of byte 2.
  if (n < 272) Compiler().functionUse[n >> 3] |= static_cast<uint8_t>(1u << (n & 7));
}

}  // namespace vorn
