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
  std::string text = "(" + std::to_string(Regs.pc ? Regs.pc[0] : 0) + ")";
  RaiseErrorArg(198, std::string_view(text));
}

void RegisterOpcodeHandler(unsigned op, OpcodeHandler handler) {
  if (op < kOpcodeCount) OpcodeHandlerTable[op] = handler ? handler : UnboundOpcodeHandler;
}

bool OpcodeHasHandler(unsigned op) { return op < kOpcodeCount && OpcodeHandlerTable[op] != UnboundOpcodeHandler; }

}  // namespace vorn
