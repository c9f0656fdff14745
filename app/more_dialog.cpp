/*
 * Holds one registered callback and maps its answer to 1, 0 or -1.
 */
#include "app/more_dialog.h"

namespace vorn {

namespace {
MorePrompt registered = nullptr;
}  // namespace

void SetMorePrompt(MorePrompt prompt) { registered = prompt; }

int RunMorePrompt() { return registered ? (registered() ? 1 : 0) : -1; }

}  // namespace vorn
