/*
 * Fills the compiler's table of statement routines by calling each family's register function
 * once. It keeps no state and answers nothing, so a family missing from the list leaves its
 * keywords without the routines it would have registered.
 */
#include "engine/compiler/compiler_startup.h"

#include "engine/compiler/assignments.h"
#include "engine/compiler/class_statements.h"
#include "engine/compiler/compile_statements.h"
#include "engine/compiler/control_flow.h"
#include "engine/compiler/external_statements.h"
#include "engine/compiler/browse_statements.h"
#include "engine/compiler/file_statements.h"
#include "engine/compiler/form_statements.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/listing_statements.h"
#include "engine/compiler/memory_statements.h"
#include "engine/compiler/on_statements.h"
#include "engine/compiler/output_statements.h"
#include "engine/compiler/aggregate_statements.h"
#include "engine/compiler/record_statements.h"
#include "engine/compiler/transfer_statements.h"
#include "engine/compiler/sql_statements.h"
#include "engine/compiler/close_statements.h"
#include "engine/compiler/keyboard_statements.h"
#include "engine/compiler/routines.h"
#include "engine/compiler/set_statements.h"
#include "engine/compiler/try_statements.h"

namespace vorn {

// Has to run before the first statement is compiled. A new family needs its include above and its
// call here.
void InitCompiler() {
  // Statement families, in a fixed order.
  RegisterInlineBlocks();
  RegisterAssignmentStatements();
  RegisterOutputStatements();
  RegisterKeyboardStatements();
  RegisterCloseStatements();
  RegisterListingStatements();
  RegisterFormStatements();
  RegisterBrowseStatements();
  RegisterExternalStatements();
  RegisterRecordStatements();
  RegisterTransferStatements();
  RegisterAggregateStatements();
  RegisterSqlStatements();
  RegisterFileStatements();
  RegisterMemoryStatements();
  RegisterRoutineStatements();
  // Besides its keywords, this one installs the query through which the compile manager learns of
  // a block left open at the end of a file.
  RegisterControlFlowStatements();
  RegisterTryStatements();
  RegisterClassStatements();
  // Chooses its routines by RunningAsRuntime at this moment, so that answer must be settled before
  // the start-up runs.
  RegisterCompileStatements();
  RegisterOnStatements();
  RegisterSetStatements();
}

}  // namespace vorn
