#include "engine/interp/startup.h"

#include "engine/compiler/name_table.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/execute.h"
#include "engine/interp/declarations.h"
#include "engine/interp/operators.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/value_access.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/function_table.h"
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
  RegisterValueAccessHandlers();
  RegisterOperatorHandlers();
  RegisterDeclarationHandlers();
  RegisterProgramDriverHandlers();
  RegisterPrintHandlers();
  RegisterFunctionCallHandlers();
  RegisterBuiltinFunctions();
}

}  // namespace vorn
