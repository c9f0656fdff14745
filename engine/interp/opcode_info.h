// The opcode information table: for each of the 551 opcodes of compiled Qel
// code, the 4-byte record that tells how far the program counter moves after
// the handler, how many words the instruction takes, which operand words the
// compiled-program writer and loader relocate, and whether the instruction
// marks a statement start. Also the opcode numbers by name (shared by the code
// emitter and the interpreter) and their mnemonics for code listings; the
// rows themselves, with what each opcode does, are in opcode_list.h.
// Read by the execution loop (advance, line marker), the code emitter, the
// compiled-program writer and loader, the code-snippet copier and the
// statement and line-number searches. Numbers and values never change: they
// are stored in compiled program files.
#pragma once
#include <array>
#include <cstdint>

namespace vorn {

constexpr int kOpcodeCount = 551;

// Operand flags (byte 2). Bits combine: 0x03 = name in word 1 and literal in
// word 2; 0x06 = name in word 1 and code position in word 3.
enum : uint8_t {
  kOperandNone = 0x00,          // plain numbers only (nothing to relocate)
  kOperandLiteral = 0x01,       // offset back from the block end to a literal cell
  kOperandName = 0x02,          // name id in word 1
  kOperandCodePosition = 0x04,  // offset from the start of the code block
  kOperandFarPosition = 0x08,   // position in another block: offset, block index
  kOperandSecondName = 0x10,    // with kOperandName: a second name id in word 2
  kOperandTwoNames = 0x12,
};

// One record, 4 bytes, as the table stores it.
struct OpcodeInfo {
  uint8_t advance;       // words added to the program counter after the handler
                         // (0: the handler sets the program counter itself)
  uint8_t length;        // instruction length in words, opcode word included
  uint8_t operandFlags;  // kOperand... bits
  uint8_t lineMarker;    // non-zero: a statement starts here

  constexpr unsigned Advance() const { return advance; }
  constexpr unsigned Length() const { return length; }
  constexpr unsigned OperandWordCount() const { return length - 1u; }
  constexpr unsigned OperandFlags() const { return operandFlags; }
  constexpr unsigned LineMarker() const { return lineMarker; }
  constexpr bool HasLineMarker() const { return lineMarker != 0; }
  constexpr bool SetsProgramCounter() const { return advance == 0; }

  constexpr bool HasLiteral() const { return operandFlags & kOperandLiteral; }
  constexpr bool HasName() const { return operandFlags & kOperandName; }
  constexpr bool HasTwoNames() const {
    return (operandFlags & kOperandTwoNames) == kOperandTwoNames;
  }
  constexpr bool HasCodePosition() const { return operandFlags & kOperandCodePosition; }
  constexpr bool HasFarPosition() const { return operandFlags & kOperandFarPosition; }

  // Word index (1 = the word after the opcode) of the literal operand and of
  // the code-position operand; both move when a name operand comes first.
  constexpr unsigned LiteralWord() const { return HasName() ? 2 : 1; }
  constexpr unsigned CodePositionWord() const { return HasName() ? 3 : 1; }
};
static_assert(sizeof(OpcodeInfo) == 4);

// Indexed by opcode. The execution loop indexes it directly (the opcode came
// from compiled code); everything else goes through GetOpcodeInfo.
extern const std::array<OpcodeInfo, kOpcodeCount> OpcodeInfoTable;

constexpr bool IsOpcode(unsigned op) { return op < unsigned(kOpcodeCount); }

// The record of op; a number that is not an opcode raises run-time error 198
// with the number in parentheses, as an opcode that cannot run does.
const OpcodeInfo& GetOpcodeInfo(unsigned op);

// The mnemonic of op without its OP_ prefix ("STATEMENT_START"); "?" for a
// number that is not an opcode.
const char* OpcodeName(unsigned op);

// Word index of the code-block index of a far position: word 2 after the
// offset, except for the block switch, which carries only the index (word 1).
// 0 when op has no far position.
unsigned FarBlockIndexWord(unsigned op);

// Word index of the source line number of a statement-start instruction: its
// last word, when that word is not an operand the flags relocate. 0 when op
// carries no line number (no marker, a one-word instruction, or the last word
// holds the literal of the run-time statement text, whose line follows in the
// statement marker after it).
unsigned LineNumberWord(unsigned op);

// The opcode numbers by name, one per row of opcode_list.h, where each row
// says what its opcode does.
enum Opcode : uint16_t {
#define OPCODE(name, number, advance, length, operands, line) OP_##name = number,
#include "engine/interp/opcode_list.h"
#undef OPCODE
};

}  // namespace vorn
