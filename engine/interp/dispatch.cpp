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
}  // namespace

void UnboundOpcodeHandler() {
  RaiseNotAvailable(Regs.pc ? Regs.pc[0] : 0u);
}

void RegisterOpcodeHandler(unsigned op, OpcodeHandler handler) {
  if (op < kOpcodeCount) OpcodeHandlerTable[op] = handler ? handler : UnboundOpcodeHandler;
}

bool OpcodeHasHandler(unsigned op) { return op < kOpcodeCount && OpcodeHandlerTable[op] != UnboundOpcodeHandler; }

}  // namespace vorn
