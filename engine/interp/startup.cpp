/*
 * Brings the interpreter up in one straight list of calls: locale, cells and stack, names and
 * system variables, opcode handlers, then the object model and its classes. Later steps rest on
 * earlier ones, as the system variables do on the name table, so the order matters. The locale
 * step hands its result to ReportLocaleStartup, which shows message boxes and, after a fatal
 * failure, shuts the application down.
 */
#include "engine/interp/startup.h"

#include "engine/compiler/compile_manager.h"
#include "engine/compiler/executable_builder.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/execute.h"
#include "engine/interp/file_commands.h"
#include "engine/interp/calls.h"
#include "engine/interp/declarations.h"
#include "engine/interp/display_status.h"
#include "engine/interp/loops.h"
#include "engine/interp/macro_text.h"
#include "engine/interp/keyboard_commands.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/output_files.h"
#include "engine/interp/print_jobs.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/try_runtime.h"
#include "engine/interp/operators.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/value_access.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/function_table.h"
#include "engine/builtins/outside_programs.h"
#include "engine/builtins/set_commands.h"
#include "engine/interp/stack.h"
#include "engine/interp/task_queue.h"
#include "engine/interp/folder_commands.h"
#include "engine/interp/memory_files.h"
#include "engine/interp/memory_listing.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/edit_command.h"
#include "engine/interp/form_commands.h"
#include "engine/interp/coverage.h"
#include "engine/interp/define_object.h"
#include "engine/interp/short_commands.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/objects/array_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/notify.h"
#include "engine/objects/date_object.h"
#include "engine/objects/date_text.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/math_class.h"
#include "engine/objects/timer_object.h"
#include "engine/objects/file_object.h"
#include "engine/objects/string_class.h"
#include "platform/locale.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/object_base.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "resources/strings.h"

namespace vorn {

namespace {
// The language-driver start-up says what failed; showing it is the start-up's.
void ReportLocaleStartup(const LocaleStartupResult& result) {
  // The two texts are independent: a warning alone is shown and start-up goes on, and when both
  // are set two boxes appear in turn.
  if (!result.warning.empty()) App().MessageBox(result.warning, u"VORN", 0);
  if (result.fatal.empty()) return;
  std::u16string format(ResourceString(30057));
  // Used when the resource text is empty, so that the failure can still be told. A fatal text "No
  // driver" then shows as "No driver", a line break and "VORN cannot start."
  if (format.empty()) format = u"%s\r\nVORN cannot start.";
  App().MessageBox(FormatMessageText(format, {result.fatal}), u"VORN", 0);
  App().Shutdown();
}
}  // namespace

void InitInterpreter() {
  ReportLocaleStartup(InitLocaleServices());
  // InitValueStack calls this as well, so the pool's set-up has to stand being run twice.
  InitTempCellPool();
  InitValueStack();
  BuildKeywordHashIndex();
  InitNameTable();
  // Needs name ids 0 to 29 for its variables and raises error 192 when another name has taken one
  // of them. A step that interns other names must therefore come after this call.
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
  RegisterMacroHandlers();
  RegisterOnCommandHandlers();
  RegisterKeyboardCommandHandlers();
  RegisterOutputFileHandlers();
  RegisterFormCommandHandlers();
  RegisterPrintJobHandlers();
  RegisterTryHandlers();
  RegisterCompileManagerHandlers();
  RegisterExecutableBuilderHandlers();
  RegisterPrintHandlers();
  RegisterFunctionCallHandlers();
  RegisterBuiltinFunctions();
  RegisterSetCommandHandlers();
  RegisterFileCommandHandlers();
  RegisterFolderCommandHandlers();
  // CLOSE ALL and LOGOUT also use two hooks that have setters of their own; while a hook is unset,
  // its handler skips that part.
  RegisterShortCommandHandlers();
  RegisterProcedureFileHandlers();
  RegisterEditCommandHandlers();
  RegisterCoverageHandlers();
  RegisterMemoryFileHandlers();
  RegisterMemoryListingHandler();
  RegisterDefineObjectHandler();
  RegisterOutsideProgramHandlers();
  RegisterDisplayStatusHandler();
  RegisterTaskQueue();
  InitObjectModel();
  InstallNotifySinks();
  InitEventNameTable();
  RegisterClassMaps();
  RegisterEnumClass();
  RegisterArrayClass();
  RegisterDateClass();
  ReadTimeLocale();
  RegisterAssocArrayClass();
  RegisterStringClass();
  RegisterMathClass();
  RegisterTimerClass();
  RegisterFileClass();
}

}  // namespace vorn
