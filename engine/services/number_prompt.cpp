/*
 * Forwards a number question to the one prompt function registered last.
 */
#include "engine/services/number_prompt.h"

#include "engine/interp/errors.h"

namespace vorn {

namespace {
NumberPromptRunner g_numberPrompt = nullptr;
}  // namespace

void SetNumberPromptRunner(NumberPromptRunner runner) { g_numberPrompt = runner; }

bool AskNumber(NumberQuestion& question) {
  if (!g_numberPrompt) RaiseErrorArg(198, u"number prompt");
  // Keeping the value within minimum and maximum is the runner's job.
  return g_numberPrompt(question);
}

}  // namespace vorn
