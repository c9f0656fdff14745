// The run state services that many parts of the engine call: whether a
// program is running, the Escape interrupt (back to the command prompt, or
// the program's ON ESCAPE command) and the compiler's stop question. The
// run-context records themselves are the interpreter's (run_context.h).
// The interrupt check of long operations calls ReturnToPrompt when ESCAPE
// is on and an Escape key waits.
#pragma once

namespace vorn {

// True while a program runs (not at the interactive command level).
bool IsProgramExecuting();

// The Escape interrupt: the redirected output is closed; while a compile
// runs, the compiler's stop question decides (answer 1 when it goes on);
// with ON ESCAPE stored that command runs; otherwise a running program ends
// back at the command prompt (CEndPromptException, code 0, after the status
// text "Interrupted"), and at the prompt the interruption is only reported.
// Answers 0 when it returns.
int ReturnToPrompt(int escapeKind, int showMessage);

// Runs the stored ON ESCAPE command with the kind (6 for an Escape of the
// interrupt check, 11 otherwise); false when none is stored. The ON command
// runtime sets it; without it no ON ESCAPE command is ever stored.
using OnEscapeRunner = bool (*)(int kind);
void SetOnEscapeRunner(OnEscapeRunner runner);

// The compiler's stop question (the compile manager's): true to stop the
// running compilation, without asking while a compile list shows progress.
bool AskStopCompile();

}  // namespace vorn
