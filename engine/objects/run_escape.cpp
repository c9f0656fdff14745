/*
 * Sends an Escape through a fixed order of checks, where the first that applies settles it. The
 * one ON ESCAPE callback sits in a file-level pointer that SetOnEscapeRunner replaces.
 */
#include "engine/objects/run_escape.h"

#include <string>

#include "engine/compiler/compile_manager.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/run_context.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextInterrupted = 20549, kTextCancelQuestion = 20550, kTextInterruptedProgram = 20551;
constexpr int kEscapeFromInterruptCheck = 6, kEscapeOther = 11;

OnEscapeRunner onEscape = nullptr;

bool RunOnEscape(int escapeKind) {
  // Any nonzero kind is passed on as 6, and 0 as 11.
  return onEscape && onEscape(escapeKind ? kEscapeFromInterruptCheck : kEscapeOther);
}

}  // namespace

void SetOnEscapeRunner(OnEscapeRunner runner) { onEscape = runner; }

bool IsProgramExecuting() { return !IsAtCommandLevel(); }

bool AskStopCompile() { return ConfirmInterruptCompile(); }

int ReturnToPrompt(int escapeKind, int showMessage) {
  GetOutputDevices().CloseRedirectedOutput();
  // The redirected output is already closed here, even when the compile goes on.
  if (CurrentRunContext()->Has(RunFlag::Compiling) && !AskStopCompile()) return 1;
  if (IsProgramExecuting()) {
    // No runner set and a runner that answers false end the same way.
    if (!RunOnEscape(escapeKind)) {
      GetOutputDevices().SetStatusText(ResourceString(kTextInterrupted));
      throw CEndPromptException(0);
    }
    return 0;
  }
  if (!RunOnEscape(escapeKind))
    HandleRuntimeError(ResourceString(showMessage ? kTextCancelQuestion : kTextInterruptedProgram));
  return 0;
}

}  // namespace vorn
