#include "engine/interp/dispatch.h"

#include <string>

#include "engine/interp/errors.h"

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
// is missing. The unit that builds one registers its handler and drops the row.
struct UnbuiltStatement {
  uint16_t op;
  const char16_t* keyword;
};
constexpr UnbuiltStatement kUnbuiltStatements[] = {
    // opcode                    keyword
    {OP_RECORD_STATEMENT_TEXT,   u"&"},                 // a statement holding a macro
    {OP_RUN_STATEMENT_TEXT,      u"&"},
    {OP_RUN_STATEMENT_TEXT_2,    u"&"},
    {OP_CANCEL,                  u"CANCEL"},
    {OP_DISPLAY_MEMORY,          u"DISPLAY MEMORY"},
    {OP_EJECT,                   u"EJECT"},
    {OP_EJECT_PAGE,              u"EJECT PAGE"},
    {OP_ON_ERROR,                u"ON ERROR"},
    {OP_ON_ESCAPE,               u"ON ESCAPE"},
    {OP_ON_KEY,                  u"ON KEY"},
    {OP_PRINT_RAW,               u"???"},
    {OP_RELEASE_OBJECT,          u"RELEASE OBJECT"},
    {OP_TYPE,                    u"TYPE"},
    {OP_SET_ALTERNATE_TO,        u"SET ALTERNATE TO"},
    {OP_SET_PROCEDURE_TO,        u"SET PROCEDURE TO"},
};
}  // namespace

void UnboundOpcodeHandler() {
  const unsigned op = Regs.pc ? Regs.pc[0] : 0u;
  for (const UnbuiltStatement& s : kUnbuiltStatements)
    if (s.op == op) RaiseNotAvailable(s.keyword);
  RaiseNotAvailable(op);
}

void RegisterOpcodeHandler(unsigned op, OpcodeHandler handler) {
  if (op < kOpcodeCount) OpcodeHandlerTable[op] = handler ? handler : UnboundOpcodeHandler;
}

bool OpcodeHasHandler(unsigned op) { return op < kOpcodeCount && OpcodeHandlerTable[op] != UnboundOpcodeHandler; }

}  // namespace vorn
