// The number prompt: one whole number within a range asked of the user, for
// the editors' go to line, the formatted text's go to line and the count of
// records GENERATE makes. The dialog kit registers its prompt at start-up;
// without one the question cannot be asked and raises 198 naming it.
#pragma once
#include <cstdint>
#include <string>

#include "host/os/user_types.h"

namespace vorn {

struct NumberQuestion {
  std::u16string caption, prompt;
  int32_t minimum = 1, maximum = 1;
  int32_t value = 1;  // in: the number shown first; out: the number chosen
  uint32_t helpContext = 0;
  HWND owner = nullptr;
};

// True with `question.value` the number chosen; false when cancelled.
using NumberPromptRunner = bool (*)(NumberQuestion& question);
void SetNumberPromptRunner(NumberPromptRunner runner);  // null: none again
bool AskNumber(NumberQuestion& question);

}  // namespace vorn
