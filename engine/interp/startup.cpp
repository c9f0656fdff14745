#include "engine/interp/startup.h"

#include "engine/compiler/name_table.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/execute.h"
#include "engine/interp/operators.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"

namespace vorn {

void InitInterpreter() {
  InitTempCellPool();
  InitValueStack();
  BuildKeywordHashIndex();
  InitNameTable();
  InitSystemMemoryVariables();
  // Opcode handler families, lowest first.
  RegisterLoopHandlers();
  RegisterOperatorHandlers();
}

}  // namespace vorn
