// The opcode handler table: one parameterless handler per opcode (0-548).
// Handlers read their operands through Regs.pc (Regs.pc[0] is the opcode word,
// Regs.pc[1] the first operand), work on the value stack, and may change the
// program counter or throw. Each unit that owns handlers offers a
// Register...Handlers() function; the interpreter's start-up list calls them
// in one fixed order. An opcode without a handler raises error 198 "(n)", or
// "(KEYWORD)" for a statement whose run-time side is not built yet.
#pragma once
#include <cstdint>

#include "engine/interp/opcode_info.h"
#include "engine/interp/stack.h"

namespace vorn {

using OpcodeHandler = void (*)();
extern OpcodeHandler OpcodeHandlerTable[kOpcodeCount];

void RegisterOpcodeHandler(unsigned op, OpcodeHandler handler);
bool OpcodeHasHandler(unsigned op);
// The handler every opcode has until its owner registers one.
void UnboundOpcodeHandler();

// Operand word i of the running instruction (1 is the first operand).
inline uint16_t OperandWord(int i) { return Regs.pc[i]; }


}  // namespace vorn
