// The opcode handler table: one parameterless handler per opcode (0-548).
// Handlers read their operands through Regs.pc (Regs.pc[0] is the opcode word,
// Regs.pc[1] the first operand), work on the value stack, and may change the
// program counter or throw. Each unit that owns handlers offers a
// Register...Handlers() function; the interpreter's start-up list calls them
// in one fixed order. An opcode without a handler raises error 198 "(n)", or
// "(KEYWORD)" for a statement whose run-time side is not built yet.
// An opcode that ends a statement and moves on by itself (every command, an
// assignment) has its handler reached through a step that, after it, moves
// the restart point past the instruction: RETRY of a later error then never
// runs it again.
// Each registration keeps where it was made, so OpcodeHandlerMap() lists
// opcode -> registering unit in one place and a test checks that no opcode
// gets two different handlers.
#pragma once
#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

#include "engine/interp/opcode_info.h"
#include "engine/interp/stack.h"

namespace vorn {

using OpcodeHandler = void (*)();
extern OpcodeHandler OpcodeHandlerTable[kOpcodeCount];

void RegisterOpcodeHandler(unsigned op, OpcodeHandler handler,
                           std::source_location where = std::source_location::current());
bool OpcodeHasHandler(unsigned op);

// Where the handler of an opcode was registered: the source file (its last
// two path parts) and the registering function; both empty when it has none.
struct OpcodeHandlerOrigin {
  std::string file;
  std::string function;
};
OpcodeHandlerOrigin OpcodeHandlerOriginOf(unsigned op);
// Opcodes whose handler a later registration replaced by a different one.
std::vector<unsigned> OpcodesRegisteredTwice();
// Every opcode back to no handler, the registrations forgotten: the state
// before start-up, for a check of what start-up registers.
void ResetOpcodeHandlers();
// One line per opcode: number, mnemonic and the file and function that
// registered its handler, or "unbuilt".
std::string OpcodeHandlerMap();
// The handler every opcode has until its owner registers one.
void UnboundOpcodeHandler();

// Operand word i of the running instruction (1 is the first operand).
inline uint16_t OperandWord(int i) { return Regs.pc[i]; }

}  // namespace vorn
