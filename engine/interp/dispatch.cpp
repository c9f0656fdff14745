#include "engine/interp/dispatch.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/interp/errors.h"
#include "engine/interp/frames.h"

namespace vorn {

OpcodeHandler OpcodeHandlerTable[kOpcodeCount];

namespace {
struct FillTable {
  FillTable() {
    for (auto& h : OpcodeHandlerTable) h = UnboundOpcodeHandler;
  }
} fillTable;

// Statements that compile but whose run-time side is not built yet: their
// instruction stops with error 198 naming the statement, so a user knows what
// is missing, and a program that holds one where it is not reached runs. The
// unit that builds one registers its handler and drops the row. A row with a
// mask names the statement when operand word 1 has those bits (one opcode
// serves several statements); the first row that fits names it.
struct UnbuiltStatement {
  uint16_t op;
  uint16_t mask;
  const char16_t* keyword;
};
constexpr UnbuiltStatement kUnbuiltStatements[] = {
    // opcode                    word 1 bits  keyword
    {OP_CLOSE_FORM,              0,           u"CLOSE FORM"},
    {OP_OPEN_FORM,               0,           u"OPEN FORM"},
    {OP_SET_PROCEDURE_TO,        0,           u"SET PROCEDURE TO"},
};
}  // namespace

void UnboundOpcodeHandler() {
  const unsigned op = Regs.pc ? Regs.pc[0] : 0u;
  for (const UnbuiltStatement& s : kUnbuiltStatements)
    if (s.op == op && (Regs.pc[1] & s.mask) == s.mask) RaiseNotAvailable(s.keyword);
  RaiseNotAvailable(op);
}

namespace {
// Compiled code marks the end of each statement, not its start: the
// instruction that carries the line (a command, an assignment, a loop or
// branch step) comes after the code of the statement's expressions. One that
// moves the program counter on by itself has, once its handler has come
// back, finished its statement: the next one starts after it, and RETRY of
// an error there must run that one again, never the command before it. The
// table reaches the handlers of these through EndStatement, which moves the
// restart point there for every command alike; the instructions that set
// the program counter themselves (jumps, calls, returns) set the restart
// point where they go.
constexpr bool kEndsStatement[] = {
#define OPCODE(name, number, advance, length, operands, line) (line) != 0 && (advance) != 0,
#include "engine/interp/opcode_list.h"
#undef OPCODE
};
static_assert(sizeof kEndsStatement == kOpcodeCount);

// The registered handlers of the statement-ending opcodes.
OpcodeHandler statementHandlers[kOpcodeCount];

template <unsigned op>
void EndStatement() {
  statementHandlers[op]();
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[op].advance;
}

template <unsigned... ops>
constexpr std::array<OpcodeHandler, kOpcodeCount> StatementEnders(std::integer_sequence<unsigned, ops...>) {
  return {(kEndsStatement[ops] ? &EndStatement<ops> : nullptr)...};
}
constexpr std::array<OpcodeHandler, kOpcodeCount> kStatementEnders =
    StatementEnders(std::make_integer_sequence<unsigned, kOpcodeCount>{});

struct Registration {
  const char* file = nullptr;
  const char* function = nullptr;
};
Registration registrations[kOpcodeCount];
std::vector<unsigned> replaced;

std::string LastTwoPathParts(const char* path) {
  const std::string p = path ? path : "";
  const size_t last = p.rfind('/');
  if (last == std::string::npos || last == 0) return p;
  const size_t before = p.rfind('/', last - 1);
  return before == std::string::npos ? p : p.substr(before + 1);
}

// "void vorn::RegisterLoopHandlers()" -> "RegisterLoopHandlers".
std::string BareFunctionName(const char* signature) {
  std::string s = signature ? signature : "";
  const size_t paren = s.find('(');
  if (paren != std::string::npos) s.resize(paren);
  const size_t start = s.find_last_of(": ");
  return start == std::string::npos ? s : s.substr(start + 1);
}
}  // namespace

void RegisterOpcodeHandler(unsigned op, OpcodeHandler handler, std::source_location where) {
  if (op >= kOpcodeCount) return;
  OpcodeHandler& slot = OpcodeHandlerTable[op];
  if (!handler) {
    slot = UnboundOpcodeHandler;
    registrations[op] = {};
    return;
  }
  OpcodeHandler& own = kEndsStatement[op] ? statementHandlers[op] : slot;
  if (slot != UnboundOpcodeHandler && own != handler) replaced.push_back(op);
  own = handler;
  slot = kEndsStatement[op] ? kStatementEnders[op] : handler;
  registrations[op] = {where.file_name(), where.function_name()};
}

OpcodeHandlerOrigin OpcodeHandlerOriginOf(unsigned op) {
  if (!OpcodeHasHandler(op) || !registrations[op].file) return {};
  return {LastTwoPathParts(registrations[op].file), BareFunctionName(registrations[op].function)};
}

std::vector<unsigned> OpcodesRegisteredTwice() { return replaced; }

void ResetOpcodeHandlers() {
  for (unsigned op = 0; op < kOpcodeCount; ++op) {
    OpcodeHandlerTable[op] = statementHandlers[op] = UnboundOpcodeHandler;
    registrations[op] = {};
  }
  replaced.clear();
}

std::string OpcodeHandlerMap() {
  std::string text;
  char line[160];
  for (unsigned op = 0; op < kOpcodeCount; ++op) {
    const OpcodeHandlerOrigin origin = OpcodeHandlerOriginOf(op);
    const std::string where = origin.file.empty() ? "unbuilt" : origin.file + " " + origin.function;
    std::snprintf(line, sizeof line, "%3u %-28s %s\n", op, OpcodeName(op), where.c_str());
    text += line;
  }
  return text;
}

bool OpcodeHasHandler(unsigned op) { return op < kOpcodeCount && OpcodeHandlerTable[op] != UnboundOpcodeHandler; }

}  // namespace vorn
