#include "engine/interp/startup.h"

#include "engine/compiler/compile_manager.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/execute.h"
#include "engine/interp/calls.h"
#include "engine/interp/declarations.h"
#include "engine/interp/display_status.h"
#include "engine/interp/loops.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/try_runtime.h"
#include "engine/interp/operators.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/value_access.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/function_table.h"
#include "engine/builtins/set_commands.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/objects/array_object.h"
#include "engine/objects/date_object.h"
#include "engine/objects/date_text.h"
#include "engine/objects/locale.h"
#include "engine/objects/object_base.h"

namespace vorn {

void InitInterpreter() {
  InitLocaleServices();
  InitTempCellPool();
  InitValueStack();
  BuildKeywordHashIndex();
  InitNameTable();
  InitSystemMemoryVariables();
  // Opcode handler families, lowest first.
  RegisterLoopHandlers();
  RegisterLoopCommandHandlers();
  RegisterValueAccessHandlers();
  RegisterOperatorHandlers();
  RegisterDeclarationHandlers();
  RegisterProgramDriverHandlers();
  RegisterCallHandlers();
  RegisterNestedEvaluation();
  RegisterTryHandlers();
  RegisterCompileManagerHandlers();
  RegisterPrintHandlers();
  RegisterFunctionCallHandlers();
  RegisterBuiltinFunctions();
  RegisterSetCommandHandlers();
  RegisterDisplayStatusHandler();
  InitObjectModel();
  RegisterArrayClass();
  RegisterDateClass();
  ReadTimeLocale();
}

}  // namespace vorn
